#include "common/drawing/PictureScaling.h"

#include "DrawingTestSupport.h"

namespace fluvanta {
namespace {

using test::Device;

struct FitCase {
    double minX, maxX, minY, maxY, margin;
    double left, top, width, height;  // expected scale
};

TEST(FitPictureToExtents, FitsTheDecidingAxisAndCentresTheOther) {
    // A box 4000 x 2000 twips.
    const FitCase cases[] = {
        {0, 100, 0, 100, 0, -50, 100, 200, -100},  // height decides
        {0, 100, 0, 10, 10, -10, 35, 120, -60},    // width decides, margins 10 and 1
        {0, 0, 0, 100, 5, -110, 105, 220, -110},   // a vertical line borrows the y margin
        // Margins 1 and 10, height decides: W 12, H 120; 4000 * 120 / 2000 wide about x 5.
        {0, 10, 0, 100, 10, -115, 110, 240, -120},
        // Away from the origin: 100 by 100 about (1050, 550).
        {1000, 1100, 500, 600, 0, 950, 600, 200, -100},
        // Less than a unit high, width decides: 0.5 * 2000 / 4000 high about y 0.05.
        {0, 0.5, 0, 0.1, 0, 0, 0.175, 0.5, -0.25},
        // Both axes given the wrong way round: W -100, H -10, width decides;
        // the scale runs right to left, still y up.
        {100, 0, 10, 0, 0, 100, 30, -100, -50},
        // Both axes the wrong way round and equally tight (200 / 4000 =
        // 100 / 2000): a tie goes to the height, which sets the width from
        // |H| (4000 * 100 / 2000 = 200 about x 100) and the height to -H.
        {200, 0, 100, 0, 0, 0, 0, 200, 100},
    };
    for (const auto& k : cases) {
        RecordingCanvas box(Device(4000, 2000, 1440));
        FitPictureToExtents(box, k.minX, k.maxX, k.minY, k.maxY, k.margin);
        EXPECT_DOUBLE_EQ(box.ScaleLeft(), k.left) << k.maxY;
        EXPECT_DOUBLE_EQ(box.ScaleTop(), k.top) << k.maxY;
        EXPECT_DOUBLE_EQ(box.ScaleWidth(), k.width) << k.maxY;
        EXPECT_DOUBLE_EQ(box.ScaleHeight(), k.height) << k.maxY;
    }
}

TEST(FitPictureToExtents, LeavesTwipsWhenNothingCanBeFitted) {
    struct Bad {
        double minX, maxX, minY, maxY;
        double margin = 5;
    } cases[] = {
        {5, 5, 7, 7, },         // a single point
        {1e38, -1e38, 1e38, -1e38},  // extents not yet set
        {0, 1e21, 0, 1e21},     // too large
        {0, 100, 100, 0},       // one axis upside down
        // With no margin the widened sides are the extents themselves: a
        // side of exactly 1e20 is already too large.
        {0, 1e20, 0, 1, 0},
        {0, 1, 0, 1e20, 0},
        // Levels stretched past any number: infinite sides, and margins of
        // infinity less infinity that are no number at all.
        {0, 100, 1e308 * 10, 1e308 * 10},
        {0, 100, 0, 1e308 * 10},
        {0, 100, -1e308 * 10, 1e308 * 10, 0},
    };
    for (const auto& k : cases) {
        RecordingCanvas box(Device(4000, 2000, 1440));
        box.Scale(0, 10, 10, 0);
        FitPictureToExtents(box, k.minX, k.maxX, k.minY, k.maxY, k.margin);
        EXPECT_EQ(box.ScaleMode(), vbTwips);
        EXPECT_DOUBLE_EQ(box.ScaleWidth(), 4000);
        EXPECT_DOUBLE_EQ(box.ScaleHeight(), 2000);
    }
}

// Only a box of no area at all is left in twips: one a single twip square
// (the smallest a window reports) still takes the extents, 0..100 square with
// no margin: a tie, so the height decides, 1 * 100 / 1 = 100 wide about x 50.
TEST(FitPictureToExtents, ABoxOfOneTwipIsStillFitted) {
    RecordingCanvas box(Device(1, 1, 1440));
    FitPictureToExtents(box, 0, 100, 0, 100, 0);
    EXPECT_EQ(box.ScaleMode(), vbUser);
    EXPECT_DOUBLE_EQ(box.ScaleLeft(), 0);
    EXPECT_DOUBLE_EQ(box.ScaleTop(), 100);
    EXPECT_DOUBLE_EQ(box.ScaleWidth(), 100);
    EXPECT_DOUBLE_EQ(box.ScaleHeight(), -100);
}

// A horizontal line (minY = maxY) borrows the x margin, as a vertical one
// borrows the y margin; and a rectangle of exactly the least area that can be
// shown (1 by 0.00001, no margin) is still fitted.
TEST(FitPictureToExtents, AHorizontalLineAndTheLeastAreaAreFitted) {
    const FitCase cases[] = {
        // Margins 10 and 10: W 120, H 20, width decides; 120 * 2000 / 4000 =
        // 60 high about y 50.
        {0, 100, 50, 50, 10, -10, 80, 120, -60},
        // W 1, H 0.00001: width decides, 0.5 high about y 0.000005.
        {0, 1, 0, 0.00001, 0, 0, 0.250005, 1, -0.5},
    };
    for (const auto& k : cases) {
        RecordingCanvas box(Device(4000, 2000, 1440));
        FitPictureToExtents(box, k.minX, k.maxX, k.minY, k.maxY, k.margin);
        EXPECT_EQ(box.ScaleMode(), vbUser) << k.maxY;
        EXPECT_DOUBLE_EQ(box.ScaleLeft(), k.left) << k.maxY;
        EXPECT_DOUBLE_EQ(box.ScaleTop(), k.top) << k.maxY;
        EXPECT_DOUBLE_EQ(box.ScaleWidth(), k.width) << k.maxY;
        EXPECT_DOUBLE_EQ(box.ScaleHeight(), k.height) << k.maxY;
    }
}

// A picture showing a view keeps it when the rectangle asked for cannot be
// shown, and takes the rectangle when it can (as FitPictureToExtents does);
// a picture still in twips stays in twips.
TEST(FitPictureKeepingView, KeepsTheViewWhenNothingCanBeFitted) {
    const double inf = 1e308 * 10;
    struct Case {
        double minX, maxX, minY, maxY;
        bool fitted;
    } cases[] = {
        {5, 5, 7, 7, false},          // a single point
        {0, 1e21, 0, 1e21, false},    // too large
        {0, 100, inf, inf, false},    // no number
        {0, 100, 0, 100, true},       // 100 square, height decides: 200 wide about x 50
    };
    for (const auto& k : cases) {
        RecordingCanvas box(Device(4000, 2000, 1440));
        box.Scale(400000, 200100, 400200, 200000);
        FitPictureKeepingView(box, k.minX, k.maxX, k.minY, k.maxY, 0);
        EXPECT_EQ(box.ScaleMode(), vbUser) << k.maxX;
        EXPECT_DOUBLE_EQ(box.ScaleLeft(), k.fitted ? -50 : 400000) << k.maxX;
        EXPECT_DOUBLE_EQ(box.ScaleTop(), k.fitted ? 100 : 200100) << k.maxX;
        EXPECT_DOUBLE_EQ(box.ScaleWidth(), 200) << k.maxX;
        EXPECT_DOUBLE_EQ(box.ScaleHeight(), -100) << k.maxX;
    }
    RecordingCanvas twips(Device(4000, 2000, 1440));
    FitPictureKeepingView(twips, 5, 5, 7, 7, 0);
    EXPECT_EQ(twips.ScaleMode(), vbTwips);
    EXPECT_DOUBLE_EQ(twips.ScaleWidth(), 4000);
}

TEST(ContrastColour, ComplementsOnlyColoursCloseToTheBackground) {
    struct Case {
        Colour colour, background;
        bool keep;
        Colour expected;
    } cases[] = {
        {128, 0, false, 128},                   // red 128 is not within 0 +- 50
        {128, 100, false, 0xFFFF7F},            // the complement
        {128, 100, true, 128},                  // kept
        {RGB(10, 20, 30), RGB(60, 70, 80), false, RGB(245, 235, 225)},  // +50 is still close
        {RGB(10, 20, 30), RGB(61, 20, 30), false, RGB(10, 20, 30)},
        {RGB(60, 70, 80), RGB(10, 20, 30), false, RGB(195, 185, 175)},  // -50 is still close
        {RGB(61, 70, 80), RGB(10, 20, 30), false, RGB(61, 70, 80)},
        {128, 0x8000000F, false, 128},          // a system colour is never close
    };
    for (const auto& k : cases)
        EXPECT_EQ(ContrastColour(k.colour, k.background, k.keep), k.expected) << k.colour << " on " << k.background;
}

TEST(FadeColour, BlendsTowardsWhite) {
    struct Case {
        Colour colour;
        float percent;
        Colour expected;
    } cases[] = {
        {255, 50, RGB(255, 128, 128)},  // 127.5 rounds to the even 128
        {255, 100, 255},
        {255, 150, 255},
        // From 100 per cent on the colour itself, not a blend pushed past it
        // (at 150: 255 - 245 * 1.5 would be held to 0, 255 - 155 * 1.5 = 22.5).
        {RGB(10, 100, 200), 150, RGB(10, 100, 200)},
        {RGB(10, 100, 200), 100.5f, RGB(10, 100, 200)},
        {RGB(0, 0, 0), 0, RGB(255, 255, 255)},
        {RGB(0, 0, 0), -20, RGB(255, 255, 255)},  // held to 255
        {RGB(10, 100, 200), 25, RGB(194, 216, 241)},
        {RGB(0, 0, 0), 99.9f, RGB(0, 0, 0)},  // 255 - 254.745 rounds to 0
    };
    for (const auto& k : cases) EXPECT_EQ(FadeColour(k.colour, k.percent), k.expected) << k.colour;
    // A system colour is resolved first.
    EXPECT_EQ(FadeColour(SystemColour(COLOR_WINDOWTEXT), 100), Colour(GetSysColor(COLOR_WINDOWTEXT)));
    EXPECT_EQ(FadeColour(Colour(0x80000000u) | COLOR_BTNFACE, 100), Colour(GetSysColor(COLOR_BTNFACE)));
}

TEST(DrawQuadrilateral, DrawsFourSidesRoundTheCorners) {
    RecordingCanvas box;
    box.Scale(0, 10, 10, 0);
    DrawQuadrilateral(box, 1, 1, 9, 1, 9, 9, 1, 9, RGB(255, 0, 0));
    const auto& p = box.primitives();
    ASSERT_EQ(p.size(), 4u);
    const PointD corners[] = {{1, 1}, {9, 1}, {9, 9}, {1, 9}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p[i].kind, Primitive::Line);
        EXPECT_EQ(p[i].world[0], corners[i]);
        EXPECT_EQ(p[i].world[1], corners[(i + 1) % 4]);
        EXPECT_EQ(p[i].pen.colour, RGB(255, 0, 0));
    }
}

}  // namespace
}  // namespace fluvanta
