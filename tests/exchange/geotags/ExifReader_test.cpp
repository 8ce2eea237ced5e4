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
                          Case{"12345/100", 123.45}, Case{"51", 51}, Case{"1/2,,", 0.5}, Case{"1/1,1/1,1/1,99/1", 1 + 1.0 / 60 + 1.0 / 3600}})
        EXPECT_NEAR(RationalsToDecimal(c.text), c.value, 1e-12) << c.text;
}

TEST(ExifReader, GpsValueIsKnown) {
    struct Case {
        const char* text;
        bool known;
    };
    for (const Case& c : {Case{"51/1,30/1,1234/100", true}, Case{"0/1,0/1,0/1", true}, Case{"", false},
                          Case{"0/0,0/0,0/0", false}, Case{"0/0", false}, Case{"0/0,0/0,0/0,5/1", false},
                          Case{"0/0,30/1,0/0", true}, Case{"51", true}, Case{",,", false}, Case{"12345/100", true},
                          Case{"1/0", false}})
        EXPECT_EQ(GpsValueIsKnown(c.text), c.known) << c.text;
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
