#include "common/printing/PictureLoading.h"
#include "common/printing/PictureReceiver.h"

#include <FreeImage.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/resources/ProgramResources.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/runtime/RuntimeError.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

using test::TempDir;

constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00;

// A 400 x 300 picture: left half red, right half blue, the top left pixel
// green (so a picture turned upside down is caught), written as `format`.
std::string writeTestPicture(const TempDir& dir, const std::string& name, FREE_IMAGE_FORMAT format,
                             int bpp = 24) {
    FIBITMAP* dib = FreeImage_Allocate(400, 300, bpp);
    for (unsigned y = 0; y < 300; ++y) {
        BYTE* line = FreeImage_GetScanLine(dib, y);
        for (unsigned x = 0; x < 400; ++x) {
            BYTE* px = line + x * (bpp / 8);
            bool topLeft = x == 0 && y == 299;  // FreeImage rows run bottom-up
            px[FI_RGBA_RED] = (!topLeft && x < 200) ? 255 : 0;
            px[FI_RGBA_GREEN] = topLeft ? 255 : 0;
            px[FI_RGBA_BLUE] = (!topLeft && x >= 200) ? 255 : 0;
            if (bpp == 32) px[FI_RGBA_ALPHA] = 255;
        }
    }
    std::string path = dir.file(name);
    EXPECT_TRUE(FreeImage_Save(format, dib, path.c_str(), 0));
    FreeImage_Unload(dib);
    return path;
}

std::uint32_t pixel(const Picture& p, int x, int y) {
    return p.pixels[static_cast<std::size_t>(y) * p.width + x];
}

void expectInvalidPicture(const std::string& path, const std::string& mentioned = {}) {
    try {
        LoadPictureFile(path);
        ADD_FAILURE() << "no error for " << path;
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrInvalidPicture) << path;
        EXPECT_NE(e.description().find(path), std::string::npos) << e.description();
        if (!mentioned.empty()) {
            EXPECT_NE(e.description().find(mentioned), std::string::npos) << e.description();
        }
    }
}

TEST(PictureLoading, PngAndBmpLoadTheirPixelsTopRowFirst) {
    TempDir dir;
    for (auto [name, format, bpp] : {std::tuple{"a.png", FIF_PNG, 32}, std::tuple{"a.BMP", FIF_BMP, 24},
                                     std::tuple{"a.bmp", FIF_BMP, 32}}) {
        SCOPED_TRACE(name);
        std::string path = writeTestPicture(dir, name, format, bpp);
        int found = -5;
        PicturePtr p = LoadPictureFile(path, 0, {}, {}, false, 0, &found);
        ASSERT_TRUE(p);
        EXPECT_EQ(found, format);
        EXPECT_EQ(p->width, 400);
        EXPECT_EQ(p->height, 300);
        ASSERT_EQ(p->pixels.size(), 400u * 300u);
        EXPECT_EQ(pixel(*p, 0, 0), kGreen);
        EXPECT_EQ(pixel(*p, 1, 0), kRed);
        EXPECT_EQ(pixel(*p, 199, 299), kRed);
        EXPECT_EQ(pixel(*p, 200, 0), kBlue);
        EXPECT_EQ(pixel(*p, 399, 299), kBlue);
    }
}

TEST(PictureLoading, RescaleFiguresOnA400By300Picture) {
    using S = PictureSize;
    struct Case {
        const char* what;
        S w, h;
        bool percent, force;
        int expectW, expectH;  // 400 x 300 = unchanged
    } cases[] = {
        {"half both", S::factor(0.5), S::factor(0.5), false, false, 200, 150},
        {"half width, height by aspect", S::factor(0.5), {}, false, false, 200, 150},
        {"height only", {}, S::pixels(150), false, false, 200, 150},
        {"50 per cent as a fraction", S::factor(50.0), {}, true, false, 200, 150},
        {"50 as whole pixels with percent", S::pixels(50), {}, true, false, 50, 38},  // 37.5 to even
        {"50 as whole pixels", S::pixels(50), {}, false, false, 50, 38},
        {"one side differs only", S::pixels(400), S::pixels(200), false, false, 400, 300},
        {"one side differs, forced", S::pixels(400), S::pixels(200), false, true, 400, 200},
        {"same width", S::pixels(400), {}, false, false, 400, 300},
        {"same width forced", S::pixels(400), {}, false, true, 400, 300},
        {"zero and negative are not given", S::pixels(0), S::factor(-0.5), false, false, 400, 300},
        {"both differ", S::pixels(40), S::pixels(20), false, false, 40, 20},
        {"one pixel high", {}, S::pixels(1), false, false, 1, 1},  // 400 / 300 = 1.33 wide
        {"one pixel wide", S::pixels(1), {}, false, false, 1, 1},   // 300 / 400 = 0.75 high
        {"one pixel both ways", S::pixels(1), S::pixels(1), false, false, 1, 1},
        {"one pixel wide, five high", S::pixels(1), S::pixels(5), false, false, 1, 5},
    };
    TempDir dir;
    std::string path = writeTestPicture(dir, "r.png", FIF_PNG);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto target = RescaleTarget(400, 300, c.w, c.h, c.percent, c.force);
        int tw = target ? target->first : 400, th = target ? target->second : 300;
        EXPECT_EQ(tw, c.expectW);
        EXPECT_EQ(th, c.expectH);

        int format = 0;
        FIBITMAP* dib = LoadFreeImageFile(path, 0, {}, {}, false, 0, format);
        dib = RescaleFreeImage(dib, c.w, c.h, c.percent, true, FILTER_BILINEAR, c.force);
        EXPECT_EQ(FreeImageWidth(dib), c.expectW);
        EXPECT_EQ(FreeImageHeight(dib), c.expectH);
        PicturePtr p = FreeImageToPicture(dib, true);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->width, c.expectW);
        EXPECT_EQ(p->height, c.expectH);
    }
    // Through LoadPictureFile: a size asked for rescales before conversion.
    PicturePtr half = LoadPictureFile(path, 0, PictureSize::factor(0.5), {});
    ASSERT_TRUE(half);
    EXPECT_EQ(half->width, 200);
    EXPECT_EQ(half->height, 150);
    EXPECT_EQ(pixel(*half, 10, 75), kRed);
    EXPECT_EQ(pixel(*half, 190, 75), kBlue);
}

// A strip one pixel high (a scanned kerb line) or wide rescales like any
// picture: 800 pixels wide keeps 400 x 1 at 1 to 400, so 800 / 400 = 2 high.
TEST(PictureLoading, AStripOnePixelThickRescalesToo) {
    using S = PictureSize;
    const auto wide = RescaleTarget(400, 1, S::pixels(800), {}, false, false);
    ASSERT_TRUE(wide);
    EXPECT_EQ(*wide, (std::pair{800, 2}));
    const auto tall = RescaleTarget(1, 400, {}, S::pixels(800), false, false);
    ASSERT_TRUE(tall);
    EXPECT_EQ(*tall, (std::pair{2, 800}));
    EXPECT_FALSE(RescaleTarget(400, 0, S::pixels(800), {}, false, false));
    EXPECT_FALSE(RescaleTarget(0, 400, S::pixels(800), {}, false, false));
}

TEST(PictureLoading, BadFilesRaiseInvalidPictureAndNeverCrash) {
    TempDir dir;
    std::string good = writeTestPicture(dir, "good.png", FIF_PNG);
    std::string png = test::readFileBytes(good);
    std::string bmp = test::readFileBytes(writeTestPicture(dir, "good.bmp", FIF_BMP));

    test::writeFileBytes(dir.file("garbage.png"), "this is not a picture at all, just text\n");
    test::writeFileBytes(dir.file("empty.png"), "");
    test::writeFileBytes(dir.file("cut.png"), png.substr(0, png.size() / 3));
    test::writeFileBytes(dir.file("header.png"), png.substr(0, 40));
    test::writeFileBytes(dir.file("cut.bmp"), bmp.substr(0, 60));
    test::writeFileBytes(dir.file("lying.bmp"), png);  // a PNG named .bmp
    test::writeFileBytes(dir.file("notes.xyz"), png);

    expectInvalidPicture(dir.file("garbage.png"), "could not be read");
    expectInvalidPicture(dir.file("empty.png"));
    expectInvalidPicture(dir.file("header.png"));
    expectInvalidPicture(dir.file("lying.bmp"));
    expectInvalidPicture(dir.file("notes.xyz"), "format");
    expectInvalidPicture(dir.file("missing.png"), "not found");
    expectInvalidPicture(dir.file("drawing.WMF"), "metafile");
    expectInvalidPicture(dir.file("noextension"));
    // A PNG or BMP file cut short is refused like any other that cannot be
    // read, never shown with rows made up; a BMP that holds all its rows
    // (and more) is read.
    expectInvalidPicture(dir.file("cut.png"));
    expectInvalidPicture(dir.file("cut.bmp"), "cut short");
    test::writeFileBytes(dir.file("short.bmp"), bmp.substr(0, bmp.size() - 1));
    expectInvalidPicture(dir.file("short.bmp"), "cut short");
    test::writeFileBytes(dir.file("long.bmp"), bmp + std::string(10, '\0'));
    EXPECT_NE(LoadPictureFile(dir.file("long.bmp")), nullptr);
    // One bit a pixel: 400 pixels are 50 bytes, a row 52 with its padding.
    const std::string mono = test::readFileBytes(writeTestPicture(dir, "mono.bmp", FIF_BMP, 1));
    test::writeFileBytes(dir.file("mono-short.bmp"), mono.substr(0, mono.size() - 52));
    expectInvalidPicture(dir.file("mono-short.bmp"), "cut short");
    // The OS/2 layout (a 12-byte header of 16-bit sizes): 3 x 2 pixels of
    // 24 bits, rows of 9 bytes padded to 12, after 14 + 12 bytes of headers.
    std::string os2 = std::string("BM") + std::string("\x32\0\0\0\0\0\0\0\x1a\0\0\0", 12) +
                      std::string("\x0c\0\0\0\x03\0\x02\0\x01\0\x18\0", 12);
    for (int row = 0; row < 2; ++row) os2 += std::string("\x10\x20\x30\x10\x20\x30\x10\x20\x30\0\0\0", 12);
    ASSERT_EQ(os2.size(), 50u);
    test::writeFileBytes(dir.file("os2.bmp"), os2);
    const PicturePtr os2Picture = LoadPictureFile(dir.file("os2.bmp"));
    ASSERT_TRUE(os2Picture);
    EXPECT_EQ(os2Picture->width, 3);
    EXPECT_EQ(pixel(*os2Picture, 2, 1), 0xFF302010u);
    test::writeFileBytes(dir.file("os2-short.bmp"), os2.substr(0, 49));
    expectInvalidPicture(dir.file("os2-short.bmp"), "cut short");
}

// Targa and portable bitmap files carry no end marker: FreeImage reads one
// that has lost its tail and makes up the pixels it never held. A file that
// ends before its last pixel is refused; a whole one, of every layout these
// formats have, loads with its own pixels.
TEST(PictureLoading, TargaAndPortableBitmapsCutShortAreRefused) {
    TempDir dir;
    struct Written {
        const char* name;
        FREE_IMAGE_FORMAT format;
        int flags;
    };
    // Written by FreeImage: 400 x 300, red left half, blue right, green top
    // left pixel.
    const Written written[] = {
        {"plain.tga", FIF_TARGA, TARGA_DEFAULT}, {"coded.tga", FIF_TARGA, TARGA_SAVE_RLE},
        {"binary.ppm", FIF_PPMRAW, PNM_SAVE_RAW}, {"text.ppm", FIF_PPM, PNM_SAVE_ASCII},
    };
    for (const Written& w : written) {
        FIBITMAP* dib = FreeImage_Load(FIF_PNG, writeTestPicture(dir, "source.png", FIF_PNG).c_str(), 0);
        ASSERT_TRUE(dib);
        const std::string path = dir.file(w.name);
        ASSERT_TRUE(FreeImage_Save(w.format, dib, path.c_str(), w.flags)) << w.name;
        FreeImage_Unload(dib);
        const PicturePtr whole = LoadPictureFile(path);
        ASSERT_TRUE(whole) << w.name;
        EXPECT_EQ(whole->width, 400);
        EXPECT_EQ(whole->height, 300);
        EXPECT_EQ(pixel(*whole, 0, 0), kGreen) << w.name;
        EXPECT_EQ(pixel(*whole, 1, 299), kRed) << w.name;
        EXPECT_EQ(pixel(*whole, 399, 299), kBlue) << w.name;
        const std::string bytes = test::readFileBytes(path);
        // The last byte of the pixels: a Targa file ends in a 26-byte footer
        // after them, a text pixmap in a blank after its last number.
        const std::size_t shortBy = w.format == FIF_TARGA ? 27 : w.format == FIF_PPM ? 3 : 1;
        if (w.format == FIF_TARGA && w.flags == TARGA_DEFAULT) {
            EXPECT_EQ(bytes.size(), 18u + 400 * 300 * 3 + 26);
        }
        for (std::size_t keep : {bytes.size() - shortBy, bytes.size() / 2}) {
            const std::string cut = dir.file(std::string("cut-") + w.name);
            test::writeFileBytes(cut, bytes.substr(0, keep));
            expectInvalidPicture(cut, w.format == FIF_PPM ? "" : "cut short");
        }
        // Without its footer alone a Targa picture is whole.
        if (w.format == FIF_TARGA) {
            const std::string footless = dir.file(std::string("footless-") + w.name);
            test::writeFileBytes(footless, bytes.substr(0, bytes.size() - 26));
            EXPECT_NE(LoadPictureFile(footless), nullptr) << w.name;
        }
    }
    // Made by hand: a 4 x 2 grey map needs 8 sample bytes (16 at 16 bits a
    // sample), a 9 x 2 bitmap 2 bytes a row, a 2 x 2 Targa of 3-byte pixels
    // coded as one run of four needs the packet's count byte and one pixel.
    const std::string tgaHead = std::string("\0\0\x0a", 3) + std::string(9, '\0') +
                                std::string("\x02\0\x02\0\x18\x20", 6);
    const std::string tgaFooter = std::string(8, '\0') + std::string("TRUEVISION-XFILE.\0", 18);
    auto mappedHead = [](char type) {
        return std::string("\x03\x01", 2) + type + std::string("\0\0\x02\0\x18", 5) + std::string(4, '\0') +
               std::string("\x02\0\x02\0\x08\x20", 6);
    };
    const std::string palette("\x00\x00\x00\x40\x50\x60", 6);  // black, then RGB(96, 80, 64)
    // Stored as they are, 3 bytes a pixel, top row first.
    auto plainHead = [](char width, char height) {
        return std::string("\0\0\x02", 3) + std::string(9, '\0') + width + std::string(1, '\0') + height +
               std::string("\0\x18\x20", 3);
    };
    struct Made {
        const char* name;
        std::string bytes;
        bool whole;
        std::uint32_t firstPixel;
    };
    const Made made[] = {
        {"grey.pgm", "P5\n4 2\n255\n" + std::string("\x40\x80\xC0\xFF\0\0\0\0", 8), true, 0xFF404040u},
        {"grey.pgm", "P5\n4 2\n255\n" + std::string("\x40\x80\xC0\xFF\0\0\0", 7), false, 0},
        {"note.pgm", "P5\n# surveyed 2024\n4 2\n255\n" + std::string(8, '\x80'), true, 0xFF808080u},
        {"deep.pgm", "P5 4 2 65535 " + std::string(15, '\xFF'), false, 0},
        {"rows.pbm", "P4\n9 2\n" + std::string("\0\0\0\0", 4), true, 0xFFFFFFFFu},
        {"rows.pbm", "P4\n9 2\n" + std::string("\0\0\0", 3), false, 0},
        // One sample wide or one row high: 4 samples, 6 bytes of pixels.
        {"post.pgm", "P5\n1 4\n255\n" + std::string("\x40\x80\xC0\xFF", 4), true, 0xFF404040u},
        {"post.pgm", "P5\n1 4\n255\n" + std::string("\x40\x80\xC0", 3), false, 0},
        {"strip.tga", plainHead(2, 1) + std::string("\x10\x20\x30\x40\x40\x40", 6) + tgaFooter, true,
         0xFF302010u},
        {"strip.tga", plainHead(2, 1) + std::string("\x10\x20\x30\x40\x40", 5), false, 0},
        {"post.tga", plainHead(1, 2) + std::string("\x10\x20\x30\x40\x40\x40", 6) + tgaFooter, true,
         0xFF302010u},
        {"post.tga", plainHead(1, 2) + std::string("\x10\x20\x30\x40\x40", 5), false, 0},
        {"run.tga", tgaHead + std::string("\x83\x10\x20\x30", 4) + tgaFooter, true, 0xFF302010u},
        {"run.tga", tgaHead + std::string("\x83\x10\x20", 3), false, 0},
        {"run.tga", tgaHead, false, 0},
        // One packet of four pixels stored as they are (12 bytes).
        {"raw.tga", tgaHead + "\x03" + std::string("\x10\x20\x30", 3) + std::string(9, '\x40') + tgaFooter, true,
         0xFF302010u},
        {"raw.tga", tgaHead + "\x03" + std::string("\x10\x20\x30", 3) + std::string(8, '\x40'), false, 0},
        // Colour-mapped, with a 3-byte picture name and a palette of two
        // 24-bit colours (6 bytes) before the pixels: 4 one-byte indexes
        // stored as they are, or one run of four of index 1 (2 bytes).
        {"mapped.tga", mappedHead(1) + "DR1" + palette + std::string("\1\1\1\1", 4) + tgaFooter, true,
         0xFF605040u},
        {"mapped.tga", mappedHead(1) + "DR1" + palette + std::string("\1\1\1", 3), false, 0},
        {"mapped.tga", mappedHead(9) + "DR1" + palette + std::string("\x83\1", 2) + tgaFooter, true,
         0xFF605040u},
        {"mapped.tga", mappedHead(9) + "DR1" + palette + std::string("\x83", 1), false, 0},
        {"mapped.tga", mappedHead(9) + "DR1" + palette.substr(0, 4), false, 0},
    };
    for (const Made& m : made) {
        const std::string path = dir.file(m.name);
        test::writeFileBytes(path, m.bytes);
        if (m.whole) {
            const PicturePtr p = LoadPictureFile(path);
            ASSERT_TRUE(p) << m.name;
            EXPECT_EQ(pixel(*p, 0, 0), m.firstPixel) << m.name << std::hex << " " << pixel(*p, 0, 0);
        } else {
            expectInvalidPicture(path, "cut short");
        }
    }
}

// A real JPEG (the help picture of the library editor's Nodes tab, written by
// another encoder than the one the tests write with): its size and colours;
// cut short, it still gives the whole picture, the part not received grey,
// as a JPEG that arrives in part is shown.
TEST(PictureLoading, ARealJpeg) {
    TempDir dir;
    const std::vector<std::uint8_t> jpeg = LoadResData("HELP_NODELIB", "CUSTOM");
    ASSERT_GT(jpeg.size(), 1000u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);  // a JPEG's start-of-image marker
    const std::string path = dir.file("nodes.JPG");
    test::writeFileBytes(path, std::string(jpeg.begin(), jpeg.end()));
    int format = 0;
    PicturePtr p = LoadPictureFile(path, 0, {}, {}, false, 0, &format);
    ASSERT_TRUE(p);
    EXPECT_EQ(format, FIF_JPEG);
    EXPECT_EQ(p->width, 560);
    EXPECT_EQ(p->height, 798);
    // The title band is dark blue (31, 78, 121), the page below it white; a
    // JPEG comes back within a few levels of what was drawn.
    auto near = [](std::uint32_t argb, int r, int g, int b) {
        return std::abs(int((argb >> 16) & 0xFF) - r) <= 6 && std::abs(int((argb >> 8) & 0xFF) - g) <= 6 &&
               std::abs(int(argb & 0xFF) - b) <= 6 && (argb >> 24) == 0xFF;
    };
    EXPECT_TRUE(near(pixel(*p, 5, 5), 31, 78, 121)) << std::hex << pixel(*p, 5, 5);
    EXPECT_TRUE(near(pixel(*p, 550, 790), 255, 255, 255)) << std::hex << pixel(*p, 550, 790);
    PicturePtr fromBytes = LoadPictureFromBytes(jpeg);
    ASSERT_TRUE(fromBytes);
    EXPECT_EQ(fromBytes->pixels, p->pixels);

    const std::string cut = dir.file("cut.jpg");
    test::writeFileBytes(cut, std::string(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2)));
    PicturePtr part = LoadPictureFile(cut);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->width, 560);
    EXPECT_EQ(part->height, 798);
    EXPECT_TRUE(near(pixel(*part, 5, 5), 31, 78, 121));
    EXPECT_TRUE(near(pixel(*part, 550, 790), 128, 128, 128)) << std::hex << pixel(*part, 550, 790);
}

TEST(PictureLoading, NoFileNameGivesNone) {
    int format = 7;
    EXPECT_EQ(LoadPictureFile(std::nullopt, 0, {}, {}, false, 0, &format), nullptr);
    EXPECT_EQ(format, kUnknownPictureFormat);
    EXPECT_EQ(FreeImageToPicture(nullptr, true), nullptr);
    EXPECT_FALSE(FreeImageCanRead(kUnknownPictureFormat));
    EXPECT_TRUE(FreeImageCanRead(FIF_PNG));
}

TEST(PictureLoading, PicturesFromBytes) {
    TempDir dir;
    std::string png = test::readFileBytes(writeTestPicture(dir, "b.png", FIF_PNG));
    PicturePtr p = LoadPictureFromBytes(std::vector<std::uint8_t>(png.begin(), png.end()));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->width, 400);
    EXPECT_EQ(p->height, 300);
    EXPECT_EQ(pixel(*p, 0, 0), kGreen);

    EXPECT_EQ(LoadPictureFromBytes({}), nullptr);
    EXPECT_EQ(LoadPictureFromBytes({1, 2, 3, 4, 5}), nullptr);
    std::vector<std::uint8_t> cut(png.begin(), png.begin() + 30);
    EXPECT_EQ(LoadPictureFromBytes(cut), nullptr);

    // The built-in logo is a picture; an unknown resource gives no bytes.
    PicturePtr logo = LoadPictureFromBytes(LoadResData("KYRLOGONEW_JPG", "CUSTOM"));
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->width, 265);
    EXPECT_EQ(logo->height, 209);
    EXPECT_TRUE(LoadResData("kyrlogonew_jpg", "custom").size() > 0);
    EXPECT_TRUE(LoadResData("NOSUCH", "CUSTOM").empty());
}

// FreeImage is loaded with the first picture read, not with the program:
// run alone in a process of its own (the test program started afresh for
// this test), the library is not there until the built-in logo is read,
// and is there after.
TEST(PictureLoading, FreeImageIsLoadedWithTheFirstPictureRead) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto firstPicture = [] {
        const auto loaded = [] {
            void* lib = ::dlopen("libfreeimage.so.3", RTLD_LAZY | RTLD_NOLOAD);
            if (lib) ::dlclose(lib);
            return lib != nullptr;
        };
        if (loaded()) std::_Exit(2);
        const PicturePtr logo = LoadPictureFromBytes(LoadResData("KYRLOGONEW_JPG", "CUSTOM"));
        if (!logo || logo->width != 265 || logo->height != 209) std::_Exit(3);
        std::_Exit(loaded() ? 0 : 4);
    };
    EXPECT_EXIT(firstPicture(), ::testing::ExitedWithCode(0), "");
}

// Each built-in picture is, byte for byte, the image file it is kept as in
// src/common/resources, under every name it is asked for.
TEST(PictureLoading, BuiltInPicturesAreTheirFiles) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"KYRLOGONEW_JPG", "KyrLogo.png"},          {"KYR_LOGO", "KyrLogo.png"},
        {"HELP_NODELIB", "HelpNodeLib.jpg"},        {"HELP_FEATURE_P", "HelpFeature.jpg"},
        {"HELP_PIPELIB", "HelpPipeLib.jpg"},        {"HELP_MDR", "HelpManholeReport.jpg"},
        {"HELP_PDR", "HelpPipeDetailsReport.jpg"},  {"HELP_LSR", "HelpLongSectionReport.jpg"},
        {"REPORTLOGOSTAFF", "ReportLogo.jpg"},      {"REPORTEDGE", "ReportEdge.jpg"},
        {"COMPASS", "Compass.bmp"},                 {"ZIVIVIDA", "SheetLogo.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = test::readFileBytes(test::fixturePath("../../src/common/resources/") + c.file);
        ASSERT_GT(file.size(), 1000u);
        const std::vector<std::uint8_t> bytes = LoadResData(c.name, "CUSTOM");
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), file);
    }
    EXPECT_TRUE(LoadResData("COMPASS", "BITMAP").empty());
}

TEST(PictureLoading, LoadedPicturesGoToTheCanvas) {
    TempDir dir;
    PicturePtr p = LoadPictureFile(writeTestPicture(dir, "c.png", FIF_PNG));
    DeviceInfo device;
    device.pixelWidth = 200;
    device.pixelHeight = 100;
    RecordingCanvas canvas(device);
    canvas.stretchPicture(p, 10, 20, 110, 95);
    ASSERT_FALSE(canvas.primitives().empty());
    const Primitive& last = canvas.primitives().back();
    EXPECT_EQ(last.kind, Primitive::Image);
    EXPECT_EQ(last.picture, p);
}

}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {

// A picture's size is read from its header and checked before anything is
// decoded: the 101-byte reproducer claiming 1073741823 x 1 pixels (3 GB to
// decode) is refused at once, and so is any header claiming more pixels than
// its file's bytes can describe; a file that holds its pixels loads.
TEST(PictureLoading, HeadersClaimingMorePixelsThanTheFileHoldsAreRefused) {
    expectInvalidPicture(test::fixturePath("pictures/ppm-1073741823x1-3GB.ppm"), "too large");
    TempDir dir;
    struct Case {
        std::string name;
        std::string bytes;
        bool loads;
    };
    const std::string grey2M = "P5\n2000 1000\n255\n";
    const std::vector<Case> cases = {
        {"short.pgm", grey2M + std::string(200, '\x80'), false},               // 2 M pixels in 217 bytes
        {"whole.pgm", grey2M + std::string(2000 * 1000, '\x80'), true},
        {"wide.ppm", "P6\n1025 1024\n255\n" + std::string(30, '\0'), false},   // just over a megapixel
        {"tall.pgm", "P5\n1 268435457\n255\n" + std::string(300000, '\0'), false},  // over any picture
    };
    for (const auto& c : cases) {
        test::writeFileBytes(dir.file(c.name), c.bytes);
        if (c.loads) {
            PicturePtr p = LoadPictureFile(dir.file(c.name));
            ASSERT_TRUE(p) << c.name;
            EXPECT_EQ(p->width, 2000);
            EXPECT_EQ(p->height, 1000);
            EXPECT_EQ(pixel(*p, 1999, 999), 0xFF808080u);
        } else {
            expectInvalidPicture(dir.file(c.name), "too large");
        }
    }
    using picture_transfer::MaxPicturePixelsForFile;
    EXPECT_EQ(MaxPicturePixelsForFile(0, kMaxPicturePixels), 1 << 20);
    EXPECT_EQ(MaxPicturePixelsForFile(1000, kMaxPicturePixels), 1000 * 8256);
    EXPECT_EQ(MaxPicturePixelsForFile(1ull << 40, kMaxPicturePixels), kMaxPicturePixels);
}

// A rescale asked of a long thin strip would make gigabytes of pixels out of
// a few bytes (the fuzzing finding: a 30-byte PPM whose thumbnail grew the
// program past 2 GB); such a picture is kept at its own size. A large
// picture may still be made smaller, and a small one larger within bounds.
TEST(PictureLoading, RescalingNeverGrowsAPictureBeyondItsBound) {
    const PicturePtr found = LoadPictureFile(test::fixturePath("pictures/ppm-thin-strip-rescale.ppm"), 0,
                                             PictureSize::pixels(64), PictureSize::missing());
    ASSERT_TRUE(found);
    EXPECT_LE(std::int64_t(found->width) * found->height, kMaxRescaledPixels);

    TempDir dir;
    test::writeFileBytes(dir.file("strip.pgm"), "P5\n2 20000\n255\n" + std::string(40000, '\x40'));
    test::writeFileBytes(dir.file("photo.pgm"), "P5\n100 2000\n255\n" + std::string(200000, '\x40'));
    struct Case {
        const char* file;
        PictureSize width, height;
        int expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {"strip.pgm", PictureSize::pixels(64), PictureSize::missing(), 2, 20000},  // 64 x 640,000: kept
        {"strip.pgm", PictureSize::missing(), PictureSize::pixels(10000), 1, 10000},  // smaller: scaled
        {"photo.pgm", PictureSize::pixels(200), PictureSize::missing(), 200, 4000},   // larger, in bounds
    };
    for (const Case& c : cases) {
        const PicturePtr p = LoadPictureFile(dir.file(c.file), 0, c.width, c.height);
        ASSERT_TRUE(p) << c.file;
        EXPECT_EQ(p->width, c.expectedWidth) << c.file;
        EXPECT_EQ(p->height, c.expectedHeight) << c.file;
    }
}

// The reader's stream is checked as untrusted: anything out of form, a
// format other than the one asked for, or a size beyond the limit gives no
// picture, and no memory is taken for a refused size.
TEST(PictureReceiver, TakesOnlyAWholeWellFormedPicture) {
    using namespace picture_transfer;
    auto head = [](std::int32_t format, std::uint32_t w, std::uint32_t h) {
        std::string s(kMagic);
        s.push_back('P');
        putU32(s, static_cast<std::uint32_t>(format));
        putU32(s, w);
        putU32(s, h);
        return s;
    };
    const std::string pixels(2 * 1 * 4, '\x7f');
    struct Case {
        std::string what;
        std::string stream;
        bool picture;
        std::uint32_t width = 2;
    };
    // The whole stream of a picture w x h, from its header on.
    auto whole = [&](std::uint32_t w, std::uint32_t h) {
        return head(FIF_PNG, w, h) + std::string(std::size_t{w} * h * 4, '\x40') + "E";
    };
    const std::vector<Case> cases = {
        {"as many pixels as allowed", whole(1000, 1), true, 1000},
        {"more pixels than allowed, in rows", whole(40, 30), false},  // 1,200
        {"another reader's stream", "FLUVANTA-PIC 2\n" + whole(2, 1).substr(kMagic.size()), false},
        {"whole", head(FIF_PNG, 2, 1) + pixels + "E", true},
        {"no end", head(FIF_PNG, 2, 1) + pixels, false},
        {"short", head(FIF_PNG, 2, 1) + pixels.substr(1), false},
        {"after the end", head(FIF_PNG, 2, 1) + pixels + "EE", false},
        {"other format", head(FIF_BMP, 2, 1) + pixels + "E", false},
        {"too many pixels", head(FIF_PNG, 1001, 1) + pixels + "E", false},
        {"no width", head(FIF_PNG, 0, 1) + "E", false},
        {"huge", head(FIF_PNG, 0xFFFFFFFF, 0xFFFFFFFF) + "E", false},
        {"wrong magic", "FLUVANTA-PIC 2\nP", false},
        {"unknown record", std::string(kMagic) + "Q", false},
        {"nothing", "", false},
    };
    for (const auto& c : cases) {
        PictureReceiver r(FIF_PNG, 1000);
        // Fed one byte at a time, as a pipe may hand it over.
        for (char ch : c.stream)
            if (!r.feed(std::string_view(&ch, 1))) break;
        FIBITMAP* b = r.take();
        EXPECT_EQ(b != nullptr, c.picture) << c.what;
        if (b) {
            EXPECT_EQ(FreeImage_GetWidth(b), c.width) << c.what;
            EXPECT_EQ(FreeImage_GetBPP(b), 32u);
            FreeImage_Unload(b);
        }
    }
    std::string refusal(kMagic);
    refusal += "F";
    refusal.push_back(static_cast<char>(Failure::TooLarge));
    putU32(refusal, 5);
    refusal += "big.!";
    PictureReceiver r(FIF_PNG, 1000);
    EXPECT_TRUE(r.feed(refusal.substr(0, refusal.size() - 1)));
    EXPECT_TRUE(r.feed("!"));
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.failure(), Failure::TooLarge);
    EXPECT_EQ(r.message(), "big.!");
    EXPECT_EQ(r.take(), nullptr);

    // A refusal is the end of the stream; its reason is at most 4096 bytes.
    auto refused = [](std::uint32_t length, const std::string& message) {
        std::string s(kMagic);
        s += "F";
        s.push_back(static_cast<char>(Failure::Unreadable));
        putU32(s, length);
        return s + message;
    };
    struct Refusal {
        std::string what;
        std::string stream;
        bool failed, broken;
        std::size_t messageBytes;
    };
    const std::vector<Refusal> refusals = {
        {"no reason", refused(0, ""), true, false, 0},
        {"the longest reason", refused(4096, std::string(4096, 'r')), true, false, 4096},
        {"a reason too long", refused(4097, std::string(4097, 'r')), false, true, 0},
        {"bytes after it", refused(3, "bad") + "P", true, true, 3},
        {"no reason, then bytes", refused(0, "") + "E", true, true, 0},
    };
    for (const auto& k : refusals) {
        PictureReceiver q(FIF_PNG, 1000);
        for (char ch : k.stream)
            if (!q.feed(std::string_view(&ch, 1))) break;
        EXPECT_EQ(q.failed(), k.failed) << k.what;
        EXPECT_EQ(q.broken(), k.broken) << k.what;
        EXPECT_EQ(q.message().size(), k.messageBytes) << k.what;
        EXPECT_EQ(q.take(), nullptr) << k.what;
    }
}

}  // namespace
}  // namespace fluvanta
