// The geotag library a network file names, and the collection that stands in
// while the geotag module is not installed.
#include "common/document/GeotagPins.h"

#include <gtest/gtest.h>

#include "platform/profile/Profile.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using fluvanta::test::TempDir;
using fluvanta::test::writeFileBytes;

TEST(GeotagPins, TheLibraryANetworkFileNames) {
    TempDir dir;
    ResetProfileState();
    const std::string network = dir.file("Estate Road.pvx");
    const struct {
        const char* section;
        const char* library;  // "" when the file names none
    } cases[] = {
        {"[GEOTAG LIB]\r\nlib=/srv/photos/Estate Road.prs\r\n", "/srv/photos/Estate Road.prs"},
        {"[geotag lib]\r\nLIB=site.prs\r\n", "site.prs"},
        {"[GEOTAG LIB]\r\nlib=Not Found\r\n", ""},
        {"[GEOTAG LIB]\r\nlib=NOT FOUND\r\n", ""},
        {"[GEOTAG LIB]\r\nlib=\r\n", ""},
        {"[Library]\r\nlib=site.prs\r\n", ""},
    };
    for (const auto& c : cases) {
        writeFileBytes(network, std::string("Pvx file version 1.85\r\n") + c.section);
        EXPECT_EQ(GeotagLibraryOf(network), c.library) << c.section;
    }
    EXPECT_EQ(GeotagLibraryOf(dir.file("missing.pvx")), "");
    EXPECT_EQ(GeotagLibraryOf(""), "");
    ResetProfileState();
}

namespace {
class CountingPins final : public GeotagPinCollection {
public:
    bool exists() const override { return true; }
    int count() const override { return 3; }
    void clear() override {}
    void init() override {}
    void readPins(const std::string&) override {}
};
}  // namespace

TEST(GeotagPins, AnInstalledCollectionStandsInForTheEmptyOne) {
    EXPECT_FALSE(GeotagModuleInstalled());
    EXPECT_TRUE(geotagPins().exists());
    EXPECT_EQ(geotagPins().count(), 0);
    CountingPins pins;
    EXPECT_EQ(setGeotagPins(&pins), nullptr);
    EXPECT_TRUE(GeotagModuleInstalled());
    EXPECT_EQ(geotagPins().count(), 3);
    EXPECT_EQ(setGeotagPins(nullptr), &pins);
    EXPECT_FALSE(GeotagModuleInstalled());
    EXPECT_EQ(geotagPins().count(), 0);
}
