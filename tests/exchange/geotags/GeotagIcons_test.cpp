// The camera icons of geotag pins: their pictures, colours and the bitmap
// files the drawing exports link to.
#include "exchange/geotags/GeotagIcons.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/ProjectSettings.h"
#include "common/printing/PictureLoading.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

constexpr std::uint32_t kIconWhite = 0xFFFFFFFFu, kIconBlack = 0xFF000000u, kIconGrey = 0xFFCCCCCCu;

std::uint32_t iconPixel(const Picture& p, int x, int y) { return p.pixels[std::size_t(y) * p.width + x]; }

// Every icon is a 32-pixel square on white whose bubble points down to the
// bottom centre (the pin's point), with the camera in the icon's colour.
TEST(GeotagIcons, EachIconIsABubblePointingToTheBottomCentreWithItsCamera) {
    struct Case {
        const char* name;
        std::uint32_t camera;  // 0xAARRGGBB
        std::int32_t windowsColour;
    } cases[] = {
        {"redcam", 0xFFED1C24u, 237 + 256 * 28 + 65536 * 36},
        {"BlueCam", 0xFF00A2E8u, 0 + 256 * 162 + 65536 * 232},
        {"YELLOWCAM", 0xFFFFC90Eu, 255 + 256 * 201 + 65536 * 14},
        {"blackcam", 0xFF000000u, 0},
        {"moviecam", 0xFF000000u, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto icon = GeotagIconPicture(c.name);
        ASSERT_TRUE(icon);
        const Picture& p = *icon;
        ASSERT_EQ(p.width, 32);
        ASSERT_EQ(p.height, 32);
        ASSERT_EQ(p.pixels.size(), 32u * 32u);
        EXPECT_EQ(GeotagIconColour(c.name), c.windowsColour);
        // White corners, outside the bubble.
        for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}, {0, 13}}) EXPECT_EQ(iconPixel(p, x, y), kIconWhite);
        // The outline at the middle of the top, left and right sides.
        EXPECT_EQ(iconPixel(p, 16, 1), kIconBlack);
        EXPECT_EQ(iconPixel(p, 1, 13), kIconBlack);
        EXPECT_EQ(iconPixel(p, 30, 13), kIconBlack);
        // The pointer narrows a pixel a row each side to its tip, the two
        // middle pixels of the bottom row; white inside it.
        for (int y = 26; y <= 31; ++y) {
            const int half = 31 - y;
            EXPECT_EQ(iconPixel(p, 15 - half, y), kIconBlack) << y;
            EXPECT_EQ(iconPixel(p, 16 + half, y), kIconBlack) << y;
            if (half > 0) {
                EXPECT_EQ(iconPixel(p, 14 - half, y), kIconWhite) << y;
            }
            if (half > 1) {
                EXPECT_EQ(iconPixel(p, 16, y), kIconWhite) << y;
            }
        }
        EXPECT_EQ(iconPixel(p, 14, 31), kIconWhite);
        EXPECT_EQ(iconPixel(p, 17, 31), kIconWhite);
        // The camera's body in its colour; a white lens.
        EXPECT_EQ(iconPixel(p, 7, 20), c.camera);
        int grey = 0, white = 0;
        for (int y = 9; y <= 21; ++y)
            for (int x = 6; x <= 25; ++x) {
                grey += iconPixel(p, x, y) == kIconGrey;
                white += iconPixel(p, x, y) == kIconWhite;
            }
        EXPECT_GT(white, 0);
        if (std::string_view(c.name) == "moviecam") {
            EXPECT_EQ(grey, 0);
        } else {
            EXPECT_GT(grey, 0);
        }
    }
    // One picture for a name, whatever its case; none for a name that is no icon.
    EXPECT_EQ(GeotagIconPicture("REDCAM"), GeotagIconPicture("redcam"));
    EXPECT_NE(GeotagIconPicture("bluecam"), GeotagIconPicture("redcam"));
    EXPECT_FALSE(GeotagIconPicture("pinkcam"));
    EXPECT_FALSE(GeotagIconPicture(""));
    EXPECT_EQ(GeotagIconColour("pinkcam"), 0);
}

std::uint32_t bmpWord(const std::string& s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) | std::uint32_t(std::uint8_t(s[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 16 | std::uint32_t(std::uint8_t(s[at + 3])) << 24;
}

// A picture three pixels wide and two high: rows of 9 bytes padded to 12,
// the bottom row first, each pixel blue, green, red.
TEST(GeotagIcons, ABitmapFileHoldsTheRowsBottomUpPaddedToFourBytes) {
    Picture p;
    p.width = 3;
    p.height = 2;
    p.pixels = {0xFF102030u, 0xFF405060u, 0xFF708090u,   // top row
                0xFFA0B0C0u, 0xFFD0E0F0u, 0xFF010203u};  // bottom row
    const std::string bmp = EncodeBmp(p);
    ASSERT_EQ(bmp.size(), 54u + 2 * 12);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(bmpWord(bmp, 2), 54u + 24);   // file size
    EXPECT_EQ(bmpWord(bmp, 6), 0u);        // reserved
    EXPECT_EQ(bmpWord(bmp, 10), 54u);       // pixels start
    EXPECT_EQ(bmpWord(bmp, 14), 40u);       // header size
    EXPECT_EQ(bmpWord(bmp, 18), 3u);        // width
    EXPECT_EQ(bmpWord(bmp, 22), 2u);        // height, positive: bottom-up
    EXPECT_EQ(bmpWord(bmp, 26) & 0xFFFF, 1u);
    EXPECT_EQ(bmpWord(bmp, 26) >> 16, 24u);  // bits a pixel
    EXPECT_EQ(bmpWord(bmp, 30), 0u);        // no compression
    EXPECT_EQ(bmpWord(bmp, 34), 24u);       // pixel bytes
    EXPECT_EQ(bmpWord(bmp, 38), 3780u);     // 96 dpi across
    EXPECT_EQ(bmpWord(bmp, 42), 3780u);     // and down
    EXPECT_EQ(bmpWord(bmp, 46), 0u);        // no palette
    EXPECT_EQ(bmpWord(bmp, 50), 0u);
    const std::string rows = bmp.substr(54);
    EXPECT_EQ(rows, std::string("\xC0\xB0\xA0\xF0\xE0\xD0\x03\x02\x01\0\0\0"
                                "\x30\x20\x10\x60\x50\x40\x90\x80\x70\0\0\0",
                                24));
    EXPECT_EQ(EncodeBmp(Picture{}), "");
    // A picture with no width is no bitmap, whatever its height.
    Picture flat;
    flat.height = 2;
    EXPECT_EQ(EncodeBmp(flat), "");
    // Nor is one with fewer pixels than its size; a single pixel is one row
    // of 3 bytes padded to 4.
    Picture shortOf;
    shortOf.width = 3;
    shortOf.height = 2;
    shortOf.pixels.assign(5, 0xFF000000u);
    EXPECT_EQ(EncodeBmp(shortOf), "");
    Picture dot;
    dot.width = dot.height = 1;
    dot.pixels = {0xFF102030u};
    EXPECT_EQ(EncodeBmp(dot).substr(54), std::string("\x30\x20\x10\0", 4));
}

// An icon as PNG reads back pixel for pixel, its top row at the top.
TEST(GeotagIcons, APngOfAnIconReadsBackAsTheIcon) {
    const auto icon = GeotagIconPicture("orangecam");
    ASSERT_TRUE(icon);
    const std::string png = EncodePng(*icon);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const PicturePtr back = LoadPictureFromBytes(std::vector<std::uint8_t>(png.begin(), png.end()));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width, 32);
    ASSERT_EQ(back->height, 32);
    EXPECT_EQ(back->pixels, icon->pixels);
    EXPECT_EQ(EncodePng(Picture{}), "");
}

// With a target path the picture goes beside it as a .bmp, its extension
// (of the file name, not of a folder) replaced; without one it goes into the
// project's work folder under the name given.
TEST(GeotagIcons, APictureFileTakesTheTargetsNameWithABmpExtension) {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    std::filesystem::create_directories(dir.path() / "out" / "v1.2");
    std::filesystem::create_directories(dir.path() / "Project");
    gProjectFolder = (dir.path() / "Project").string();
    const auto icon = GeotagIconPicture("greencam");
    ASSERT_TRUE(icon);
    struct Case {
        std::string target, written;
    } cases[] = {
        {dir.file("out/greencam.ico"), dir.file("out/greencam.bmp")},
        {dir.file("out/greencam"), dir.file("out/greencam.bmp")},
        {dir.file("out/v1.2/greencam"), dir.file("out/v1.2/greencam.bmp")},
        {dir.file("out/pin.photo.ico"), dir.file("out/pin.photo.bmp")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SavePicToFileForBlit(icon, "", c.target), c.written) << c.target;
        const std::string bytes = test::readFileBytes(c.written);
        EXPECT_EQ(bytes, EncodeBmp(*icon)) << c.target;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out" / "v1.bmp"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Project" / "OleHandling"));
    // No target: the work folder, made for it.
    EXPECT_EQ(SavePicToFileForBlit(icon, "pin 7.bmp", ""), gProjectFolder + "/OleHandling/pin 7.bmp");
    EXPECT_EQ(test::readFileBytes(gProjectFolder + "/OleHandling/pin 7.bmp"), EncodeBmp(*icon));
    // No picture: nothing written (the error box left).
    ui.pushAnswer(vbCancel);
    EXPECT_EQ(SavePicToFileForBlit(nullptr, "none.bmp", ""), "");
    EXPECT_FALSE(std::filesystem::exists(gProjectFolder + "/OleHandling/none.bmp"));
    gProjectFolder.clear();
}

}  // namespace
}  // namespace fluvanta
