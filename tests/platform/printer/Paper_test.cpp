// The paper table: every Windows paper number with the sheet it stands for,
// measured from the published sizes (ISO 216 / 269, JIS B, US inches).
#include "platform/printer/Paper.h"

#include <gtest/gtest.h>

#include <string>

namespace fluvanta {
namespace {

struct Sheet {
    int number;
    const char* name;
    double widthMm, heightMm;  // portrait
};

constexpr double kInch = 25.4;

const Sheet kSheets[] = {
    {1, "Letter", 8.5 * kInch, 11 * kInch},
    {2, "Letter Small", 8.5 * kInch, 11 * kInch},
    {3, "Tabloid", 11 * kInch, 17 * kInch},
    {4, "Ledger", 17 * kInch, 11 * kInch},  // the tabloid sheet, long side across
    {5, "Legal", 8.5 * kInch, 14 * kInch},
    {6, "Statement", 5.5 * kInch, 8.5 * kInch},
    {7, "Executive", 7.25 * kInch, 10.5 * kInch},
    {8, "A3", 297, 420},
    {9, "A4", 210, 297},
    {10, "A4 Small", 210, 297},
    {11, "A5", 148, 210},
    {12, "B4 (JIS)", 257, 364},
    {13, "B5 (JIS)", 182, 257},
    {14, "Folio", 8.5 * kInch, 13 * kInch},
    {15, "Quarto", 215, 275},
    {16, "10x14", 10 * kInch, 14 * kInch},
    {17, "11x17", 11 * kInch, 17 * kInch},
    {18, "Note", 8.5 * kInch, 11 * kInch},
    {19, "Envelope #9", 3.875 * kInch, 8.875 * kInch},
    {20, "Envelope #10", 4.125 * kInch, 9.5 * kInch},
    {27, "Envelope DL", 110, 220},
    {28, "Envelope C5", 162, 229},
    {29, "Envelope C3", 324, 458},
    {30, "Envelope C4", 229, 324},
    {31, "Envelope C6", 114, 162},
    {66, "A2", 420, 594},
    {70, "A6", 105, 148},
    {257, "A1", 594, 841},
    {258, "A0", 841, 1189},
};

TEST(PaperTable, EveryNumberIsItsOwnSheet) {
    for (const Sheet& s : kSheets) {
        SCOPED_TRACE(s.name);
        const auto paper = StandardPaper(s.number);
        ASSERT_TRUE(paper.has_value());
        EXPECT_EQ(paper->number, s.number);
        EXPECT_EQ(paper->name, s.name);
        // The envelopes' inch sizes are kept to a tenth of a millimetre.
        EXPECT_NEAR(paper->widthMm, s.widthMm, 0.05);
        EXPECT_NEAR(paper->heightMm, s.heightMm, 0.05);
    }
    for (int unknown : {0, -1, 21, 65, 256, 259, 9999}) EXPECT_FALSE(StandardPaper(unknown).has_value()) << unknown;
}

TEST(PaperTable, ListsEveryPaperOnceInNumberOrder) {
    const std::vector<PaperInfo>& all = StandardPapers();
    ASSERT_EQ(all.size(), std::size(kSheets));
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].number, kSheets[i].number) << i;
    EXPECT_EQ(AutomaticBin(), (BinInfo{7, "Automatic"}));
}

TEST(PaperTable, SheetsInTwipsAndDevicePixels) {
    struct Case {
        double mm, dpi;
        double twips;  // mm / 25.4 * 1440, rounded
        int pixels;    // mm / 25.4 * dpi, part pixels dropped
    };
    const Case cases[] = {
        {841, 600, 47679, 19866},   // A1 long side: 47678.7 twips, 19866.1 pixels
        {594, 600, 33676, 14031},   // A1 short side: 33675.6, 14031.5
        {420, 300, 23811, 4960},    // A3 long side: 23811.02, 4960.6
        {1189, 600, 67408, 28086},  // A0 long side: 67408.0, 28086.6
        {279.4, 600, 15840, 6600},  // Letter long side: exactly 11 inches
        {0, 600, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mm);
        EXPECT_EQ(MillimetresToWholeTwips(c.mm), c.twips);
        EXPECT_EQ(MillimetresToDevicePixels(c.mm, c.dpi), c.pixels);
    }
}

}  // namespace
}  // namespace fluvanta
