// Numbers that end odd after a designer's ordinary edits in the real window:
// a level typed with many digits, a minus nought, levels near the end of the
// range a number can hold, two manholes put at one place, a manhole moved
// far away, a radius too large for any arc. Each cell shows what its rule
// gives (a rounded number, "?", or the old text where nothing can be worked
// out: marked orange, on the Pipes sheet's locked columns too), and no cell
// of the four sheets ever shows Infinity or NaN.
#include <QColor>
#include <QRegularExpression>

#include <string>

#include "app/forms/FluvantaMain.h"
#include "network/worksheets/WorksheetColumns.h"
#include "platform/grid/Grid.h"
#include "platform/qt/GridView.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

const QColor kNotWorkedOutOrange(255, 128, 0);

class ScenarioOddNumbers : public Scenario {
protected:
    void SetUp() override {
        Scenario::SetUp();
        start();
        openSample();
        chooseSheet(1);
        // The sample's MH01 at 400000, 200000 (cover 12.400, invert 10.900)
        // and MH02 at 400040, 200005 (12.300, 10.600); the pipe MH02~MH01 on
        // the first Pipes row, MH03~MH02 on the second.
        ASSERT_EQ(cellText(gColNodeId, 2), "MH02");
        ASSERT_EQ(cellText(gColNodeInvertLevel, 2), "10.600");
    }
    void typeInto(int col, int row, const QString& text) {
        clickCell(col, row);
        type(text + "\n");
        settle(50);
    }
    // The cells of the four sheets that show a number no rule gives.
    std::string cellsOutOfRange() {
        static const QRegularExpression odd(QStringLiteral("inf|nan"), QRegularExpression::CaseInsensitiveOption);
        Grid& g = worksheets().grid();
        std::string out;
        for (int s = 1; s <= 4; ++s)
            for (int r = 1; r <= g.dataRowCnt(s); ++r)
                for (int c = 1; c <= g.maxCols(s); ++c) {
                    const QString t = QString::fromStdString(std::string(g.text(s, c, r)));
                    if (t.contains(odd))
                        out += std::to_string(s) + ":" + std::to_string(c) + ":" + std::to_string(r) + " \"" +
                               t.toStdString() + "\" ";
                }
        return out;
    }
};

// Levels typed into MH02's row (cover 12.300 over an invert of 10.600): the
// level rounded to three places, a nought without its sign, and the depth
// that follows, worked by hand.
TEST_F(ScenarioOddNumbers, LevelsTypedWithManyDigitsOrANoughtShowRoundedAndTheDepthFollows) {
    const struct {
        int col;
        const char* typed;
        const char* cover;
        const char* invert;
        const char* depth;
    } typings[] = {
        {4, "12.34567890123456789", "12.346", "10.600", "1.746"},  // 12.3456789 - 10.6
        {4, "-0", "0.000", "10.600", "-10.600"},                   // 0 - 10.6
        {4, "12.3", "12.300", "10.600", "1.700"},
        {5, "-0.0001", "12.300", "0.000", "12.300"},  // 12.3 + 0.0001, both to three places
        {5, "10.6", "12.300", "10.600", "1.700"},
    };
    for (const auto& t : typings) {
        SCOPED_TRACE(t.typed);
        typeInto(t.col, 2, QString::fromLatin1(t.typed));
        EXPECT_EQ(cellText(gColNodeCoverLevel, 2), t.cover);
        EXPECT_EQ(cellText(gColNodeInvertLevel, 2), t.invert);
        EXPECT_EQ(cellText(gColNodeDepth, 2), t.depth);
        EXPECT_NE(cellBackground(gColNodeDepth, 2), kNotWorkedOutOrange);
    }
    EXPECT_EQ(cellsOutOfRange(), "");
}

// A cover of 1e308 over an invert of -1e308: each a number, their difference
// too large for any. The depth keeps what it showed and turns orange, the
// pipes at MH02 keep their lengths and their make-ups are empty; levels put
// right, everything is worked out again.
TEST_F(ScenarioOddNumbers, LevelsAtTheEndsOfTheRangeGiveNoDepthAndNoLength) {
    typeInto(gColNodeCoverLevel, 2, "1e308");
    const QString depth = cellText(gColNodeDepth, 2);  // 1e308 - 10.6, as long as 1e308 is
    typeInto(gColNodeInvertLevel, 2, "-1e308");
    EXPECT_EQ(cellText(gColNodeDepth, 2), depth);
    EXPECT_EQ(cellBackground(gColNodeDepth, 2), kNotWorkedOutOrange);
    chooseSheet(2);
    EXPECT_EQ(cellText(gColPipeLength, 1), "40.312");
    EXPECT_EQ(cellText(gColPipeLength, 2), "40.609");
    EXPECT_EQ(cellsOutOfRange(), "");

    chooseSheet(1);
    typeInto(gColNodeCoverLevel, 2, "12.3");
    typeInto(gColNodeInvertLevel, 2, "10.6");
    EXPECT_EQ(cellText(gColNodeDepth, 2), "1.700");
    EXPECT_NE(cellBackground(gColNodeDepth, 2), kNotWorkedOutOrange);
    chooseSheet(2);
    EXPECT_EQ(cellText(gColPipeLength, 1), "40.312");
    EXPECT_EQ(cellText(gColPipeGradient, 1), "1:134");
    EXPECT_EQ(cellsOutOfRange(), "");
}

// MH02 put where MH01 stands: the pipe between them is vertical, 0.300 long
// (the fall from 10.900 to 10.600), a gradient of 1:1; with MH02's invert
// at 10.900 as well it has no length and its gradient is "?".
TEST_F(ScenarioOddNumbers, TwoManholesAtOnePlaceGiveAVerticalThenAZeroLengthPipe) {
    typeInto(gColNodeEasting, 2, "400000");
    typeInto(gColNodeNorthing, 2, "200000");
    chooseSheet(2);
    EXPECT_EQ(cellText(gColPipeLength, 1), "0.300");
    EXPECT_EQ(cellText(gColPipeGradient, 1), "1:1");
    chooseSheet(1);
    typeInto(gColNodeInvertLevel, 2, "10.9");
    chooseSheet(2);
    EXPECT_EQ(cellText(gColPipeLength, 1), "0.000");
    EXPECT_EQ(cellText(gColPipeGradient, 1), "?");
    EXPECT_EQ(cellsOutOfRange(), "");
}

// MH02 moved 1e300 m east (a slip of the keyboard): its two pipes cannot be
// measured, so they keep their lengths and show no make-up; moved back, both
// are measured again. A radius of 1e308 on MH03~MH02 likewise.
TEST_F(ScenarioOddNumbers, AManholeMovedFarAwayOrARadiusTooLargeLeavesTheLengthsAsTheyWere) {
    typeInto(gColNodeEasting, 2, "1e300");
    chooseSheet(2);
    EXPECT_EQ(cellText(gColPipeLength, 1), "40.312");
    EXPECT_EQ(cellText(gColPipeLength, 2), "40.609");
    // The old lengths are shown marked, not as lengths that stand.
    EXPECT_EQ(cellBackground(gColPipeLength, 1), kNotWorkedOutOrange);
    EXPECT_EQ(cellBackground(gColPipeLength, 2), kNotWorkedOutOrange);
    chooseSheet(4);
    EXPECT_EQ(cellText(gColPipeCompMakeUp, 1), "");
    EXPECT_EQ(cellText(gColPipeCompMakeUp, 2), "");
    EXPECT_EQ(cellBackground(gColPipeCompMakeUp, 1), kNotWorkedOutOrange);
    EXPECT_EQ(cellsOutOfRange(), "");
    chooseSheet(1);
    typeInto(gColNodeEasting, 2, "400040");
    chooseSheet(4);
    EXPECT_NE(cellText(gColPipeCompMakeUp, 1), "");
    chooseSheet(2);
    EXPECT_EQ(cellText(gColPipeLength, 1), "40.312");
    EXPECT_EQ(cellBackground(gColPipeLength, 1), QColor(225, 225, 225));

    typeInto(gColPipeRadius, 2, "1e308");
    EXPECT_EQ(cellText(gColPipeLength, 2), "40.609");
    EXPECT_EQ(cellBackground(gColPipeLength, 2), kNotWorkedOutOrange);
    // A radius of 10 cannot span MH03~MH02's 40 m: the length is marked, as
    // a length that cannot be worked out is.
    typeInto(gColPipeRadius, 2, "10");
    EXPECT_EQ(cellText(gColPipeLength, 2), "40.609");
    EXPECT_EQ(cellBackground(gColPipeLength, 2), kNotWorkedOutOrange);
    EXPECT_EQ(cellsOutOfRange(), "");
}

}  // namespace
}  // namespace fluvanta::scenario
