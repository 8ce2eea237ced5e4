// Geotag library files (.JQV): no library crashes the reading of the pins or
// makes it hang, no more pins come back than the library has lines, and each
// pin read is written as a line that reads back to the same pin.
#include "FuzzSupport.h"
#include "GroundFuzz.h"

#include "exchange/geotags/GeoRefPin2.h"
#include "exchange/geotags/GeoRefStuff.h"
#include "common/document/GeotagPins.h"

using namespace fluvanta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    static fuzz::EscapeUi escape;
    setUi(&escape);
    // The network file that links the library, as File > Open finds it.
    fuzz::WriteFile("site.pvx", std::string("[") + kGeotagSection + "]\r\n" + kGeotagLibKey + "=pins.JQV\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile("pins.JQV", data, size);
    GeotagPinList pins;
    geoRefStuff::ReadPRS(fuzz::Folder() + "/site.pvx", pins);
    std::size_t lines = 1;
    for (std::size_t i = 0; i < size; ++i) lines += data[i] == '\n' || data[i] == '\r';
    FUZZ_EXPECT(static_cast<std::size_t>(pins.count()) <= lines, "more pins than the library has lines");
    for (const GeoRefPin2& pin : pins.pins()) {
        const std::string line = pin.ScheduleLine();
        GeoRefPin2 again;
        FUZZ_EXPECT(again.ParseSchedData(line), "a written pin line does not read: " + line.substr(0, 200));
        const std::string back = again.ScheduleLine();
        FUZZ_EXPECT(back == line, "a pin reads back otherwise: " + fuzz::FirstDifference(line, back));
    }
    geoRefStuff::ClearCollection(pins);
    return 0;
}
