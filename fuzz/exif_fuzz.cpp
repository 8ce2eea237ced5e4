// The EXIF reader of geotag pictures: no picture crashes it or makes it read
// outside its bytes, what it reads is consistent (its count, its items, GPS
// positions as finite degrees), and the file route of the Geotag Manager
// reads the same picture the same way.
#include "FuzzSupport.h"
#include "GroundFuzz.h"

#include <cmath>

#include "exchange/geotags/ExifReader.h"
#include "exchange/geotags/GeotagManager.h"

using namespace fluvanta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    static fuzz::EscapeUi escape;
    setUi(&escape);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t tiffStart = 0, end = 0;
    if (FindExifSegment(bytes, tiffStart, end))
        FUZZ_EXPECT(tiffStart <= end && end <= size, "the EXIF segment lies outside the bytes");

    ExifReader r;
    r.LoadBytes(bytes);
    FUZZ_EXPECT(r.Count() == (r.loaded() ? static_cast<std::int32_t>(r.tags().size()) : 0), "a count of other items");
    // An entry takes 12 bytes of the segment; directories that overlap may
    // read some bytes twice, but never each byte many times over.
    FUZZ_EXPECT(r.tags().size() <= size / 2 + 16, "far more entries than the bytes hold");
    for (std::int32_t i = 1; i <= r.Count(); ++i) FUZZ_EXPECT(!r.Item(i).empty(), "an entry without its item");
    FUZZ_EXPECT(r.Item(0).empty() && r.Item(r.Count() + 1).empty(), "an item outside 1..Count");
    FUZZ_EXPECT(std::isfinite(r.LATasDecimal()) && std::isfinite(r.LNGasDecimal()) && std::isfinite(r.ALTasDecimal()),
                "a GPS position that is no number");
    (void)ExifValueText(r.tag(0, 0));
    for (const ExifReader::ExifTag& t : r.tags()) (void)ExifValueText(r.tag(t.tagNumber, t.parentTag));

    // The file route: the picture's start read from the disc.
    ExifReader again;
    again.Load(fuzz::WriteFile("input.jpg", bytes));
    FUZZ_EXPECT(again.Count() == r.Count(), "the file reads otherwise than its bytes");
    for (std::int32_t i = 1; i <= r.Count(); ++i) FUZZ_EXPECT(again.Item(i) == r.Item(i), "an item differs by route");
    const PictureExif exif = ReadPictureExif(fuzz::Folder() + "/input.jpg");
    for (const std::optional<double>& v : {exif.latitude, exif.longitude, exif.altitude})
        FUZZ_EXPECT(!v || std::isfinite(*v), "a picture position that is no number");
    return 0;
}
