#include "common/document/GeotagPins.h"

#include "common/IniSettings.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {

// The collection while the geotag module is not installed: always there,
// never holding a pin.
class EmptyGeotagPins final : public GeotagPinCollection {
public:
    bool exists() const override { return true; }
    int count() const override { return 0; }
    void clear() override {}
    void init() override {}
    void readPins(const std::string&) override {}
};

EmptyGeotagPins& emptyPins() {
    static EmptyGeotagPins pins;
    return pins;
}

GeotagPinCollection* gInstalled = nullptr;

}  // namespace

GeotagPinCollection& geotagPins() { return gInstalled ? *gInstalled : emptyPins(); }

bool GeotagModuleInstalled() { return gInstalled != nullptr; }

std::string GeotagLibraryOf(const std::string& networkFile) {
    if (networkFile.empty()) return {};
    const std::string value = ReadIniString(kGeotagSection, kGeotagLibKey, networkFile);
    return value.empty() || EqualsNoCase(value, "Not Found") ? std::string() : value;
}

GeotagPinCollection* setGeotagPins(GeotagPinCollection* pins) {
    GeotagPinCollection* previous = gInstalled;
    gInstalled = pins;
    return previous;
}

}  // namespace fluvanta
