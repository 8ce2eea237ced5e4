#pragma once
// The open network's geotag pins, as the main window and the document see
// them: whether the collection exists, how many pins it holds, emptying it
// for a new network and reading the pins of a network file.
//
// The pins themselves (pictures, videos, their library file) belong to the
// geotag module, which installs its collection here. Until it does, the
// collection always exists and is empty, and reading a network's pins reads
// nothing.
//
// A network file names its geotag library in key "lib" of section
// "GEOTAG LIB"; "Not Found" (any case) or an empty value means none.
#include <cstdint>
#include <string>

namespace fluvanta {

inline constexpr const char* kGeotagSection = "GEOTAG LIB";
inline constexpr const char* kGeotagLibKey = "lib";

// What the exports read of one pin: its grid position and level (-999 when
// unknown), name and colour (red in the lowest byte).
struct GeotagPinInfo {
    double east = 0;
    double north = 0;
    double Level = -999;
    std::string Name;
    std::int32_t Colour = 0;
};

class GeotagPinCollection {
public:
    virtual ~GeotagPinCollection() = default;
    // The collection is set up (it may still be empty).
    virtual bool exists() const = 0;
    virtual int count() const = 0;
    // Removes every pin and releases the collection (ClearCollection).
    virtual void clear() = 0;
    // Sets the collection up when it does not exist (Init).
    virtual void init() = 0;
    // Reads the pins of the geotag library that the file's "GEOTAG LIB" "lib"
    // names (ReadPRS); reports its own failures.
    virtual void readPins(const std::string& file) = 0;
    // Pin `index` (1..count()) in collection order; false when there is none.
    virtual bool pinAt(int index, GeotagPinInfo& pin) const {
        (void)index;
        (void)pin;
        return false;
    }
};

// The program's collection; an empty one until the geotag module installs
// its own.
GeotagPinCollection& geotagPins();
// Installs a collection (not owned; null returns to the empty one) and
// returns the one installed before.
GeotagPinCollection* setGeotagPins(GeotagPinCollection* pins);

// True once the geotag module has installed its collection.
bool GeotagModuleInstalled();

// The geotag library a network file names; "" for none (no file, no key,
// an empty value or "Not Found" in any case).
std::string GeotagLibraryOf(const std::string& networkFile);

// True when the collection exists and holds at least one pin.
inline bool HaveGeotagPins() { return geotagPins().exists() && geotagPins().count() > 0; }

}  // namespace fluvanta
