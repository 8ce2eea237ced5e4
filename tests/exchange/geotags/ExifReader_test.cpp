#include "exchange/geotags/ExifReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "exchange/geotags/ExifTagNames.h"
#include "exchange/geotags/ExifPictures.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

using test::Entry;
using test::TiffBuilder;
using test::jpeg;
using test::segment;
using test::sitePhoto;

std::vector<std::string> items(const ExifReader& r) {
    std::vector<std::string> out;
    for (int i = 1; i <= r.Count(); ++i) out.push_back(r.Item(i));
    return out;
}

TEST(ExifReader, ReadsEveryDirectoryInOrderWithTheGpsPosition) {
    ExifReader r;
    r.LoadBytes(sitePhoto(true));
    ASSERT_TRUE(r.loaded());
    const std::vector<std::string> expected{
        "Make|Fluvanta Cam",
        "Orientation|1",
        "XResolution|72/1",
        "DateTime|2019:03:05 14:22:10",
        "ExifOffset|" + std::to_string(std::get<std::int64_t>(r.tag(34665, 0))),
        "GpsInfo|" + std::to_string(std::get<std::int64_t>(r.tag(34853, 0))),
        "XResolution|72/1",  // IFD1's twin takes the same name
        "JPEGInterchangeFormat|1234",
        "DateTimeOriginal|2019:03:05 14:22:10",
        "ExposureBiasValue|-1/3",
        "ExifVersion|0220",
        "|Lens 18-55mm",  // a tag the table does not know
        "GPSVersionID|02020000",
        std::string("GPSLatitudeRef|S\0\0\0", 19),
        "GPSLatitude|51/1,30/1,1234/100",
        std::string("GPSLongitudeRef|W\0\0\0", 20),
        "GPSLongitude|0/1,7/1,3900/100",
        "GPSAltitudeRef|01000000",
        "GPSAltitude|12345/100"};
    EXPECT_EQ(items(r), expected);
    EXPECT_NEAR(r.LATasDecimal(), -(51 + 30.0 / 60 + 12.34 / 3600), 1e-12);
    EXPECT_NEAR(r.LATasDecimal(), -51.503427, 1e-6);
    EXPECT_NEAR(r.LNGasDecimal(), -0.1275, 1e-12);
    EXPECT_NEAR(r.ALTasDecimal(), -123.45, 1e-12);
    EXPECT_EQ(std::get<std::int64_t>(r.tag(0, 0)), r.Count());
    EXPECT_EQ(std::get<std::string>(r.tag(2, kGpsInfoTag)), "51/1,30/1,1234/100");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r.tag(2, 0)));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r.MakerNoteTag(37500)));
    EXPECT_EQ(r.Item(0), "");
    EXPECT_EQ(r.Item(r.Count() + 1), "");
}

TEST(ExifReader, BothByteOrdersGiveTheSameItems) {
    ExifReader ii, mm;
    ii.LoadBytes(sitePhoto(true));
    mm.LoadBytes(sitePhoto(false));
    ASSERT_GT(ii.Count(), 10);
    EXPECT_EQ(items(ii), items(mm));
    EXPECT_EQ(ii.LATasDecimal(), mm.LATasDecimal());
    EXPECT_EQ(ii.ALTasDecimal(), mm.ALTasDecimal());
}

TEST(ExifReader, AltitudeAboveSeaAndGpsWithoutExifDirectory) {
    ExifReader above;
    above.LoadBytes(sitePhoto(true, true, false));
    EXPECT_NEAR(above.ALTasDecimal(), 123.45, 1e-12);
    // No Exif directory: the GPS directory is still read.
    ExifReader noExif;
    noExif.LoadBytes(sitePhoto(false, false));
    EXPECT_NEAR(noExif.LATasDecimal(), -51.503427, 1e-6);
}

TEST(ExifReader, SegmentsAreWalkedFromTheStartOfImage) {
    const std::string photo = sitePhoto(true);
    // Not a JPEG at the start: nothing, even with EXIF further on.
    ExifReader notJpeg;
    notJpeg.LoadBytes("xx" + photo);
    EXPECT_FALSE(notJpeg.loaded());
    EXPECT_EQ(notJpeg.Count(), 0);
    EXPECT_EQ(notJpeg.LATasDecimal(), 0);
    // An XMP segment first: the EXIF segment after it is still found.
    TiffBuilder b(true);
    const std::string xmp = segment(0xE1, std::string("http://ns.adobe.com/xap/1.0/\0<x/>", 33));
    ExifReader afterXmp;
    afterXmp.LoadBytes(jpeg(b.build({{b.shortv(274, 6)}}, {0}), xmp));
    EXPECT_EQ(items(afterXmp), std::vector<std::string>{"Orientation|6"});
    // FF E1 "Exif" inside another segment's data is not a segment.
    std::string fake = std::string{char(0xFF), char(0xD8)} +
                       segment(0xE0, std::string("JFIF\0", 5) + std::string{char(0xFF), char(0xE1), 0, 20} +
                                         std::string("Exif\0\0", 6) + "II*\0\x08\0\0\0\1\0") +
                       std::string{char(0xFF), char(0xDA), 0, 2, char(0xFF), char(0xD9)};
    ExifReader inData;
    inData.LoadBytes(fake);
    EXPECT_FALSE(inData.loaded());
}

TEST(ExifReader, GpsWithOnlyTheVersionAndAUnknownFixGiveZero) {
    TiffBuilder b(true);
    ExifReader versionOnly;
    versionOnly.LoadBytes(jpeg(b.build({{b.pointer(34665, 1), b.pointer(34853, 2)}, {b.shortv(41987, 0)},
                                        {b.bytes(0, std::string("\2\2\0\0", 4))}},
                                       {0})));
    EXPECT_EQ(versionOnly.LATasDecimal(), 0);
    EXPECT_EQ(versionOnly.LNGasDecimal(), 0);
    EXPECT_EQ(versionOnly.ALTasDecimal(), 0);
    ExifReader noFix;
    noFix.LoadBytes(jpeg(b.build({{b.pointer(34853, 1)}, {b.rationals(2, {{0, 0}, {0, 0}, {0, 0}})}}, {0})));
    EXPECT_EQ(noFix.LATasDecimal(), 0);
}

TEST(ExifReader, RationalsToDecimal) {
    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c : {Case{"51/1,30/1,1234/100", 51.50342777777778}, Case{"0/1,7/1,3900/100", 0.1275},
                          Case{"51/1,30/1,2634/100", 51 + 0.5 + 26.34 / 3600}, Case{"", 0}, Case{"0/0,0/0,0/0", 0},
                          Case{"12345/100", 123.45}, Case{"51", 51}, Case{"1/2,,", 0.5}, Case{" 51/1, 30/1", 51.5}, Case{"0/1,2,3/4", 2 / 60.0 + 0.75 / 3600}, Case{"1/1,1/1,1/1,99/1", 1 + 1.0 / 60 + 1.0 / 3600},
                          // A fourth item of any size is passed over.
                          Case{"1/1,1/1,1/1,1e300/1", 1 + 1.0 / 60 + 1.0 / 3600},
                          // A hostile text that names no finite number gives 0, not a pin at infinity.
                          Case{"inf", 0}, Case{"nan", 0}, Case{"51/1,inf", 51},
                          // A quotient beyond the range of a number gives 0 too.
                          Case{"1e308/1e-308", 0}, Case{"51/1,1e308/1e-308", 51}})
        EXPECT_NEAR(RationalsToDecimal(c.text), c.value, 1e-12) << c.text;
    // A text cut from a longer one ends where it was cut: 1234/1, not 1234/100.
    EXPECT_NEAR(RationalsToDecimal(std::string_view("51/1,30/1,1234/100").substr(0, 16)), 51 + 0.5 + 1234.0 / 3600,
                1e-9);
}

TEST(ExifReader, GpsValueIsKnown) {
    struct Case {
        const char* text;
        bool known;
    };
    for (const Case& c : {Case{"51/1,30/1,1234/100", true}, Case{"0/1,0/1,0/1", true}, Case{"", false},
                          Case{"0/0,0/0,0/0", false}, Case{"0/0", false}, Case{"0/0,0/0,0/0,5/1", false},
                          Case{"0/0,30/1,0/0", true}, Case{"51", true}, Case{",,", false}, Case{"12345/100", true},
                          Case{"1/0", false},
                          // A reading in the seconds alone, or a minute without "/".
                          Case{"0/0,0/0,5/1", true}, Case{"0/0,5", true}})
        EXPECT_EQ(GpsValueIsKnown(c.text), c.known) << c.text;
    // "0/0,0/0" cut from "0/0,0/05": no fix, whatever follows the cut.
    EXPECT_FALSE(GpsValueIsKnown(std::string_view("0/0,0/05").substr(0, 7)));
}

// Where the TIFF header and the end of the EXIF segment lie, worked by hand:
// the APP1 segment FF E1 00 10 "Exif" 0 0 followed by an 8-byte TIFF header
// is 18 bytes; its header starts 10 bytes after the marker.
TEST(ExifReader, FindExifSegmentWalksTheMarkers) {
    const std::string soi{char(0xFF), char(0xD8)};
    const std::string app1 = std::string{char(0xFF), char(0xE1), 0, 16} + std::string("Exif\0\0II*\0\x08\0\0\0", 14);
    const auto marker = [](int m) { return std::string{char(0xFF), char(m)}; };
    struct Case {
        const char* what;
        std::string bytes;
        bool found;
        std::size_t tiffStart, end;
        bool more = false;  // not found for now: more of the file could hold it
    } cases[] = {
        {"at once", soi + app1, true, 12, 20},
        {"after a restart marker", soi + marker(0xD7) + app1, true, 14, 22},
        {"after the first restart marker", soi + marker(0xD0) + app1, true, 14, 22},
        {"after a marker without length", soi + marker(0x01) + app1, true, 14, 22},
        {"after an empty segment", soi + marker(0xE0) + std::string{0, 2} + app1, true, 16, 24},
        {"after a fill byte", soi + std::string(1, char(0xFF)) + app1, true, 13, 21},
        {"not a JPEG", "xx" + app1, false, 0, 0},
        {"only the start of image", soi, false, 0, 0, true},
        {"segment cut short", soi + app1.substr(0, app1.size() - 1), false, 0, 0, true},
        {"length cut short", soi + app1.substr(0, 3), false, 0, 0, true},
        {"length below two", soi + marker(0xE0) + std::string{0, 1} + app1, false, 0, 0},
        {"too short for a header", soi + std::string{char(0xFF), char(0xE1), 0, 12} + std::string("Exif\0\0II*\0", 10),
         false, 0, 0, true},
        {"not Exif", soi + std::string{char(0xFF), char(0xE1), 0, 16} + std::string("Exig\0\0II*\0\x08\0\0\0", 14),
         false, 0, 0, true},
        {"end of image first", soi + marker(0xD9) + app1, false, 0, 0},
        {"image data first", soi + marker(0xDA) + app1, false, 0, 0},
        {"no marker where one belongs", soi + std::string(1, '\0') + app1, false, 0, 0},
        {"fill bytes to the end", soi + std::string(3, char(0xFF)), false, 0, 0, true},
    };
    for (const Case& c : cases) {
        std::size_t start = 0, end = 0;
        bool more = !c.more;
        EXPECT_EQ(FindExifSegment(c.bytes, start, end, &more), c.found) << c.what;
        EXPECT_EQ(more, c.more) << c.what;
        if (!c.found) continue;
        EXPECT_EQ(start, c.tiffStart) << c.what;
        EXPECT_EQ(end, c.end) << c.what;
    }
    // Bytes that end after fill bytes, with an end-of-image marker just
    // beyond them: the walk stops at the end and could read on, it does not
    // take the byte past the end for the marker.
    const std::string longer = soi + std::string(2, char(0xFF)) + marker(0xD9).substr(1);
    std::size_t start = 0, end = 0;
    bool more = false;
    EXPECT_FALSE(FindExifSegment(std::string_view(longer).substr(0, 4), start, end, &more));
    EXPECT_TRUE(more);
}

// An EXIF block cut short (a tool that shortened the segment): the entries
// whose data lay beyond its end stay listed with no value and give no
// position; what lies inside still reads.
TEST(ExifReader, DataBeyondACutShortBlockReadsAsNothing) {
    for (bool intel : {true, false}) {
        TiffBuilder b(intel);
        std::string tiff = b.build({{b.pointer(34853, 1)},
                                    {{3, 2, 2, std::string("W\0", 2)}, b.rationals(4, {{0, 1}, {7, 1}, {3900, 100}}),
                                     {1, 2, 2, std::string("N\0", 2)}, b.rationals(2, {{51, 1}, {30, 1}, {2634, 100}})}},
                                   {0});
        tiff.resize(tiff.size() - 8);  // the latitude's seconds
        ExifReader r;
        r.LoadBytes(jpeg(tiff));
        ASSERT_TRUE(r.loaded());
        const std::vector<std::string> got = items(r);
        ASSERT_EQ(got.size(), 5u);
        EXPECT_EQ(got[2], "GPSLongitude|0/1,7/1,3900/100") << intel;
        EXPECT_EQ(got[4], "GPSLatitude|") << intel;
        EXPECT_EQ(r.LATasDecimal(), 0) << intel;
        EXPECT_NEAR(r.LNGasDecimal(), -(7 / 60.0 + 39 / 3600.0), 1e-12) << intel;
    }
}

// One reader loading two pictures in turn reads the second whole.
TEST(ExifReader, ASecondLoadReadsTheSecondPicture) {
    TiffBuilder b(true);
    ExifReader r;
    r.LoadBytes(jpeg(b.build({{b.pointer(34853, 1)}, {b.rationals(2, {{51, 1}, {30, 1}, {0, 1}})}}, {0})));
    EXPECT_NEAR(r.LATasDecimal(), 51.5, 1e-12);
    r.LoadBytes(jpeg(b.build({{b.pointer(34853, 1)}, {b.rationals(2, {{52, 1}, {15, 1}, {0, 1}})}}, {0})));
    EXPECT_EQ(r.Count(), 2);
    EXPECT_NEAR(r.LATasDecimal(), 52.25, 1e-12);
}

// Values as the reader gives them, worked from the bytes: four BYTEs as hex
// in stored order, an ASCII of four with its NUL kept, several LONGs and
// SLONGs, a pointer that is no number, a GPS value without its reference.
TEST(ExifReader, MoreValueDecodingAndGpsEdges) {
    for (bool intel : {true, false}) {
        TiffBuilder b(intel);
        ExifReader r;
        r.LoadBytes(jpeg(b.build({{b.bytes(0, "\1\2\3\4"), b.ascii(271, "abc"), b.ascii(272, "Fluv"),
                                   Entry{256, 4, 2, b.u32(0xFFFFFFFFu) + b.u32(2)},
                                   Entry{257, 9, 2, b.u32(0xFFFFFFFFu) + b.u32(2)},
                                   Entry{34665, 2, 4, std::string("abc\0", 4)}, b.pointer(34853, 1)},
                                  {b.rationals(2, {{51, 1}, {30, 1}, {0, 1}})}},
                                 {0})));
        const std::vector<std::string> got = items(r);
        ASSERT_EQ(got.size(), 8u) << intel;  // no directory read at the text's "offset"
        EXPECT_EQ(got[0], "|01020304") << intel;
        EXPECT_EQ(got[1], std::string("Make|abc\0", 9)) << intel;
        EXPECT_EQ(got[2], "Model|Fluv") << intel;  // five bytes: held outside the entry
        EXPECT_EQ(got[3], "ImageWidth|4294967295,2") << intel;
        EXPECT_EQ(got[4], "ImageHeight|-1,2") << intel;
        EXPECT_EQ(got[5], std::string("ExifOffset|abc\0", 15)) << intel;
        // No reference: the value as it stands, north.
        EXPECT_NEAR(r.LATasDecimal(), 51.5, 1e-12) << intel;
        EXPECT_EQ(r.LNGasDecimal(), 0) << intel;
    }
    // A reference whose NUL comes first: the NULs go before its letter is
    // read, so the latitude is still south.
    for (bool intel : {true, false}) {
        TiffBuilder b(intel);
        ExifReader r;
        r.LoadBytes(jpeg(b.build({{b.shortv(274, 1), b.pointer(34665, 1), b.pointer(34853, 2)},
                                  {b.ascii(36867, "2019:03:05 14:22:10")},
                                  {Entry{1, 2, 4, std::string("\0S\0\0", 4)}, b.rationals(2, {{51, 1}, {30, 1}, {1234, 100}})}},
                                 {0})));
        EXPECT_NEAR(r.LATasDecimal(), -51.50342777777778, 1e-12) << intel;
    }
    ExifReader never;
    EXPECT_EQ(never.LATasDecimal(), 0);
    EXPECT_EQ(never.LNGasDecimal(), 0);
    EXPECT_EQ(never.ALTasDecimal(), 0);
}

// A file that is not there loads nothing; a single SHORT is a number, not
// its text.
TEST(ExifReader, AMissingFileLoadsNothingAndOneShortIsANumber) {
    test::TempDir dir;
    ExifReader missing;
    missing.Load(dir.file("MH9 not taken.jpg"));
    EXPECT_FALSE(missing.loaded());
    EXPECT_EQ(missing.Count(), 0);
    TiffBuilder b(false);
    ExifReader r;
    r.LoadBytes(jpeg(b.build({{b.shortv(274, 6)}}, {0})));
    const ExifReader::Value v = r.tag(274, 0);
    ASSERT_TRUE(std::holds_alternative<std::int64_t>(v));
    EXPECT_EQ(std::get<std::int64_t>(v), 6);
}

TEST(ExifReader, ValueDecodingEdges) {
    TiffBuilder b(false);
    ExifReader r;
    r.LoadBytes(jpeg(b.build({{b.bytes(700, "\1\2\36\4\5"),          // five bytes: 1 2 30 4 5
                               Entry{37510, 7, 8, std::string("\0\0\0\0\0\0\0\0", 8)},  // begins with NUL
                               b.rationals(33434, {}),                // no components
                               Entry{11, 12, 1, std::string(8, '\0')},  // DOUBLE: empty
                               Entry{258, 3, 3, b.u16(8) + b.u16(8) + b.u16(8)}}},
                             {0})));
    EXPECT_EQ(items(r), (std::vector<std::string>{"|123045", "UserComment|", "ExposureTime|", "|", "BitsPerSample|8,8,8"}));
    // The same two bytes FF FF: 65535 as one of several SHORTs, -1 as one of
    // several SSHORTs.
    ExifReader shorts;
    shorts.LoadBytes(jpeg(b.build({{Entry{258, 3, 2, b.u16(65535) + b.u16(8)}, Entry{700, 8, 2, b.u16(65535) + b.u16(2)}}},
                                  {0})));
    EXPECT_EQ(items(shorts), (std::vector<std::string>{"BitsPerSample|65535,8", "|-1,2"}));
    // And one LONG or SLONG of the bytes FF FF FF FF: 4294967295 and -1.
    ExifReader longs;
    longs.LoadBytes(jpeg(b.build({{Entry{700, 4, 1, b.u32(0xFFFFFFFFu)}, Entry{700, 9, 1, b.u32(0xFFFFFFFFu)}}}, {0})));
    EXPECT_EQ(items(longs), (std::vector<std::string>{"|4294967295", "|-1"}));
}

TEST(ExifReader, ValuesAndLinksThatEndTheSegment) {
    TiffBuilder b(true);
    // A text without its closing NUL ends at its count, not in the next value.
    ExifReader unclosed;
    unclosed.LoadBytes(jpeg(b.build({{Entry{270, 2, 6, "Manhol"}, b.ascii(271, "Cover")}}, {0})));
    EXPECT_EQ(items(unclosed), (std::vector<std::string>{"ImageDescription|Manhol", "Make|Cover"}));
    // Directories laid out 0, 1, 2 and chained 0, 2, 1: the link of the
    // second in the chain is the segment's last four bytes.
    ExifReader chained;
    chained.LoadBytes(jpeg(b.build({{b.shortv(274, 6)}, {b.longv(513, 1234)}, {b.shortv(296, 2)}}, {0, 2, 1})));
    EXPECT_EQ(items(chained), (std::vector<std::string>{"Orientation|6", "ResolutionUnit|2", "JPEGInterchangeFormat|1234"}));
}

// Colour-profile segments before the EXIF segment can put it past the
// first part of the file read; the reader reads on until it finds it.
TEST(ExifReader, ExifBehindLargeSegmentsIsStillFoundInTheFile) {
    std::string profile;
    for (char part = 1; part <= 3; ++part)
        profile += segment(0xE2, std::string("ICC_PROFILE\0", 12) + part + char(3) + std::string(60000, 'p'));
    TiffBuilder b(true);
    const std::string tiff =
        b.build({{b.pointer(34853, 1)}, {{1, 2, 2, std::string("S\0", 2)}, b.rationals(2, {{51, 1}, {30, 1}, {1234, 100}})}}, {0});
    const std::string photo = jpeg(tiff, profile);
    ASSERT_GT(photo.size(), 180000u);
    test::TempDir dir;
    const std::string file = dir.file("MH7.jpg");
    test::writeFileBytes(file, photo);
    ExifReader r;
    r.Load(file);
    ASSERT_TRUE(r.loaded());
    EXPECT_NEAR(r.LATasDecimal(), -(51 + 30 / 60.0 + 12.34 / 3600), 1e-12);
}

TEST(ExifTagNames, TableRowsAndFirstMatchWins) {
    EXPECT_EQ(ExifTagNameCount(), 154);
    EXPECT_EQ(ExifTagName(282), "XResolution");
    EXPECT_EQ(ExifTagName(kGpsTagKeyBase + 1), "GPSLatitudeRef");
    EXPECT_EQ(ExifTagName(1), "InteroperabilityIndex");
    EXPECT_EQ(ExifTagName(kGpsTagKeyBase + 20), "GPSdestLatitude");
    EXPECT_EQ(ExifTagName(kGpsTagKeyBase + 31), "");
    EXPECT_EQ(ExifTagName(42016), "");
    EXPECT_EQ(ExifTagName(34853), "GpsInfo");
    EXPECT_EQ(ExifTagName(34665), "ExifOffset");
    long key = 0;
    std::string name;
    ASSERT_TRUE(ExifTagNameRow(69, key, name));
    EXPECT_EQ(key, 282);
    EXPECT_EQ(name, "XResolution2");
    ASSERT_TRUE(ExifTagNameRow(154, key, name));
    EXPECT_EQ(name, "CustomRendered");
    ASSERT_TRUE(ExifTagNameRow(117, key, name));
    EXPECT_EQ(key, kGpsTagKeyBase);
    EXPECT_FALSE(ExifTagNameRow(155, key, name));
    EXPECT_FALSE(ExifTagNameRow(0, key, name));
    ASSERT_TRUE(ExifTagNameRow(1, key, name));
    EXPECT_EQ(key, 270);
    EXPECT_EQ(name, "ImageDescription");
    // Names exactly as the table spells them, where they differ from the
    // standards' names, and the names the geotag windows look for.
    const std::pair<long, const char*> names[] = {{306, "DateTime"},
                                                  {257, "ImageHeight"},
                                                  {277, "SamplePerPixel"},
                                                  {40960, "FlashPixVersion"},
                                                  {40962, "ExifImageWidth"},
                                                  {40965, "ExifInteroperabilityOffset"},
                                                  {41990, "SceneCapture"},
                                                  {41989, "FocalLength35mmFormat"},
                                                  {33723, "IPTC_NAA"},
                                                  {529, "YCbCrCoefficients"},
                                                  {kGpsTagKeyBase + 2, "GPSLatitude"},
                                                  {kGpsTagKeyBase + 4, "GPSLongitude"},
                                                  {kGpsTagKeyBase + 6, "GPSAltitude"},
                                                  {kGpsTagKeyBase + 30, "GPSDifferential"},
                                                  {2, "InteroperabilityVersion"}};
    for (const auto& [tag, expected] : names) EXPECT_EQ(ExifTagName(tag), expected) << tag;
}

TEST(ExifReader, LoopsAndHostileOffsetsEndTheLoad) {
    TiffBuilder b(true);
    // IFD0 linked to itself.
    std::string looped = b.build({{b.shortv(274, 1)}}, {0, 0});
    ExifReader loop;
    loop.LoadBytes(jpeg(looped));
    EXPECT_EQ(loop.Count(), 1);
    // An entry count far beyond the segment, offsets pointing anywhere.
    std::string tiff = b.build({{b.shortv(274, 1), b.rationals(282, {{72, 1}}), b.pointer(34853, 0)}}, {0});
    tiff[8] = char(0xFF);
    tiff[9] = char(0x7F);
    ExifReader huge;
    huge.LoadBytes(jpeg(tiff));
    EXPECT_LE(huge.Count(), 5);
    // A chain of 70 directories, one entry each: no more than 64 are read.
    std::vector<std::vector<Entry>> dirs;
    std::vector<int> chain;
    for (int k = 0; k < 70; ++k) {
        dirs.push_back({b.shortv(274, 1)});
        chain.push_back(k);
    }
    ExifReader longChain;
    longChain.LoadBytes(jpeg(b.build(dirs, chain)));
    EXPECT_EQ(longChain.Count(), 64);
}

// Four hundred entries that all point at the same 60,000 bytes: read in full
// they would make 72 MB of text from one 64 KB segment. Value data is read up
// to 1 MB a picture: after the date's 20 bytes, 17 of the 60,000-byte values
// fit (1,020,020 bytes; an 18th would need 1,080,020), the other 383 entries
// are listed empty, and the name's 9 bytes after them still fit.
TEST(ExifReader, EntriesSharingLargeDataReadItOnlyUpToTheLimit) {
    TiffBuilder b(false);
    const std::uint32_t shared = 400, blobSize = 60000;
    const std::uint32_t data = 8 + 2 + 12 * (shared + 2) + 4;  // 4838
    std::string tiff = "MM" + b.u16(42) + b.u32(8) + b.u16(shared + 2);
    tiff += b.u16(306) + b.u16(2) + b.u32(20) + b.u32(data);
    for (std::uint32_t k = 0; k < shared; ++k) tiff += b.u16(40092) + b.u16(1) + b.u32(blobSize) + b.u32(data + 20);
    tiff += b.u16(305) + b.u16(2) + b.u32(9) + b.u32(data + 20 + blobSize);
    tiff += b.u32(0) + std::string("2019:03:05 14:22:10\0", 20) + std::string(blobSize, '\xFF') +
            std::string("Fluvanta\0", 9);
    ExifReader r;
    r.LoadBytes(jpeg(tiff));
    ASSERT_EQ(r.Count(), 402);
    EXPECT_EQ(r.Item(1), "DateTime|2019:03:05 14:22:10");
    std::string full;
    for (std::uint32_t i = 0; i < blobSize; ++i) full += "255";
    int read = 0, empty = 0;
    for (int i = 2; i <= 401; ++i) {
        const std::string item = r.Item(i);
        if (item == "|" + full) ++read;
        if (item == "|") ++empty;
    }
    EXPECT_EQ(read, 17);
    EXPECT_EQ(empty, 383);
    EXPECT_EQ(r.Item(2).size(), 1 + 3 * blobSize);
    EXPECT_EQ(r.Item(19).size(), 1u);
    EXPECT_EQ(r.Item(402), "Software|Fluvanta");
    // 32 values of 32,768 bytes make exactly the 1,048,576 bytes that may be
    // read: the 32nd is still read, the 33rd is not.
    const std::uint32_t many = 40, each = 32768;
    const std::uint32_t at = 8 + 2 + 12 * many + 4;
    std::string exact = "MM" + b.u16(42) + b.u32(8) + b.u16(many);
    for (std::uint32_t k = 0; k < many; ++k) exact += b.u16(40092) + b.u16(1) + b.u32(each) + b.u32(at);
    exact += b.u32(0) + std::string(each, '\x07');
    ExifReader r2;
    r2.LoadBytes(jpeg(exact));
    ASSERT_EQ(r2.Count(), 40);
    EXPECT_EQ(r2.Item(32).size(), 1 + each);  // each byte 7 as "7"
    EXPECT_EQ(r2.Item(33), "|");
}

TEST(ExifReader, TruncatedAndMutatedPicturesNeverFail) {
    const std::string photos[] = {sitePhoto(true), sitePhoto(false)};
    for (const std::string& photo : photos) {
        for (std::size_t n = 0; n < photo.size(); ++n) {
            ExifReader r;
            r.LoadBytes(std::string_view(photo).substr(0, n));
            for (int i = 0; i <= r.Count() + 1; ++i) (void)r.Item(i);
            (void)r.LATasDecimal();
        }
        std::mt19937 rng(20191105);
        for (int round = 0; round < 3000; ++round) {
            std::string m = photo;
            const int flips = 1 + int(rng() % 8);
            for (int k = 0; k < flips; ++k) m[rng() % m.size()] = char(rng() & 0xFF);
            ExifReader r;
            r.LoadBytes(m);
            for (int i = 1; i <= r.Count(); ++i) (void)r.Item(i);
            (void)r.LATasDecimal();
            (void)r.LNGasDecimal();
            (void)r.ALTasDecimal();
            EXPECT_LE(r.Count(), 64 * 65535);
        }
    }
}

TEST(ExifReader, LoadsFromAFileOnlyOnceNamed) {
    test::TempDir dir;
    const std::string file = dir.file("MH1.jpg");
    test::writeFileBytes(file, sitePhoto(true));
    ExifReader r;
    r.Load("");
    EXPECT_FALSE(r.loaded());
    r.setPicFile(file);
    EXPECT_EQ(std::get<std::string>(r.tag(306, 0)), "2019:03:05 14:22:10");  // tag loads the named picture
    ExifReader missing;
    missing.Load(dir.file("gone.jpg"));
    EXPECT_EQ(missing.Count(), 0);
    ExifReader folder;
    folder.Load(dir.path().string());
    EXPECT_EQ(folder.Count(), 0);
}

}  // namespace
}  // namespace fluvanta
