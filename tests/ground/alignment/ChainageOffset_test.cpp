#include "ground/alignment/ChainageOffset.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

#include "common/ProjectSettings.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/printing/PrintingState.h"
#include "ground/alignment/StringFiles.h"
#include "ground/alignment/StringSlots.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;

namespace {

struct Row {
    double chainage, start, e, n, bearing, radius, transition;
};

void Put(std::int16_t slot, const std::vector<Row>& rows) {
    StringSlot& s = StringSlotAt(slot);
    s.slotUsed = true;
    std::int32_t n = static_cast<std::int32_t>(rows.size());
    for (auto* t : {&s.horzChainage, &s.horzStartChainage, &s.horzEasting, &s.horzNorthing, &s.horzBearing,
                    &s.horzRadius, &s.horzTransition})
        if (t->upper() < n) t->redimPreserve(n + 10);
    for (std::int32_t i = 1; i <= n; ++i) {
        const Row& r = rows[static_cast<std::size_t>(i - 1)];
        s.horzChainage[i] = r.chainage;
        s.horzStartChainage[i] = r.start;
        s.horzEasting[i] = r.e;
        s.horzNorthing[i] = r.n;
        s.horzBearing[i] = r.bearing;
        s.horzRadius[i] = r.radius;
        s.horzTransition[i] = r.transition;
    }
    s.horzCount = n;
}

class Chainage : public testing::Test {
protected:
    void SetUp() override {
        ResetStringSlots();
        gStringScaleFactor = 1.0;
        gNoStringScale = false;
    }
    void TearDown() override {
        ResetStringSlots();
        gStringScaleFactor = 1.0;
        gNoStringScale = false;
    }
    ScriptedUi ui;
    UiOverride guard{ui};
};

// The road string of the fixture: straight, arc of 200 right, entry
// transition to 500 right, arc of 500, end.
void LoadRoad(std::int16_t& slot) {
    bool ok = false;
    std::int16_t code = 0;
    ReadDesignString(test::fixturePath("strings"), "ML01", false, -1, slot, ok, code);
    ASSERT_TRUE(ok);
}

}  // namespace

TEST_F(Chainage, StraightElementOffsetsAndTheirSign) {
    // North along x = 412000 from chainage 0 to 100, and the same line run south.
    Put(0, {{0, 0, 412000, 286000, 0, 0, 0}, {100, 100, 412000, 286100, 0, 0, 0}});
    Put(1, {{0, 0, 412000, 286100, PI, 0, 0}, {100, 100, 412000, 286000, PI, 0, 0}});
    double ch = 0, off = 0, rad = 777;
    std::int32_t el = 0;
    bool within = false;
    ElementChainageAndOffset(0, 412003, 286040, 1, ch, off, rad, el, within);
    EXPECT_NEAR(ch, 40, 1e-9);
    EXPECT_NEAR(off, 3, 1e-9);
    EXPECT_TRUE(within);
    EXPECT_EQ(el, 1);
    EXPECT_EQ(rad, 777);  // written by transitions only
    ElementChainageAndOffset(1, 412003, 286040, 1, ch, off, rad, el, within);
    EXPECT_NEAR(ch, 60, 1e-9);
    EXPECT_NEAR(off, -3, 1e-9);
    // The last row is never "within".
    ElementChainageAndOffset(0, 412003, 286100, 2, ch, off, rad, el, within);
    EXPECT_FALSE(within);
    // An unused slot gives a straight element no offset.
    gStringSlots[2] = gStringSlots[0];
    gStringSlots[2].slotUsed = false;
    ElementChainageAndOffset(2, 412003, 286040, 1, ch, off, rad, el, within);
    EXPECT_EQ(off, kNoOffset);
}

TEST_F(Chainage, ArcInverse) {
    // Radius 50 to the right starting east from (0, 0): centre (0, -50).
    Put(0, {{10, 10, 0, 0, HALF_PI, 50, 0}, {10 + 50 * HALF_PI, 10 + 50 * HALF_PI, 50, -50, PI, 0, 0}});
    double ch = 0, off = 0, rad = 0;
    std::int32_t el = 0;
    bool within = false;
    ElementChainageAndOffset(0, 0, 0, 1, ch, off, rad, el, within);
    EXPECT_EQ(ch, 10);  // the anchor exactly
    EXPECT_NEAR(off, 0, 1e-9);
    EXPECT_TRUE(within);
    // Half way round, 3 m outside the curve (to the left).
    double a = PI / 4;
    double px = 53 * std::sin(a), py = -50 + 53 * std::cos(a);
    ElementChainageAndOffset(0, px, py, 1, ch, off, rad, el, within);
    EXPECT_NEAR(ch, 10 + 50 * a, 1e-9);
    EXPECT_NEAR(off, -3, 1e-9);
    // Just behind the anchor: almost a whole circle, beyond the element.
    ElementChainageAndOffset(0, -0.001, 0, 1, ch, off, rad, el, within);
    EXPECT_GT(ch, 10 + 50 * (TWO_PI - 0.001));
    EXPECT_FALSE(within);
    // A left-hand arc: radius -50 starting east, centre (0, 50).
    Put(1, {{0, 0, 0, 0, HALF_PI, -50, 0}, {50 * HALF_PI, 50 * HALF_PI, 50, 50, 0, 0, 0}});
    ElementChainageAndOffset(1, 47 * std::sin(a), 50 - 47 * std::cos(a), 1, ch, off, rad, el, within);
    EXPECT_NEAR(ch, 50 * a, 1e-9);
    EXPECT_NEAR(off, -3, 1e-9);  // inside a left curve is to the left
}

// Arcs set out from every quarter of the compass. The centre lies |R| to the
// right of the start bearing for a right-hand arc and to the left for a
// left-hand one; a point turned t round it from the anchor, 2 m beyond the
// circle, is at chainage start + |R| t and offset -2 (right-hand: outside is
// to the left) or +2 (left-hand: outside is to the right). Start bearings a
// hair either side of east and west catch the turn through north.
TEST_F(Chainage, ArcInverseFromEveryStartBearing) {
    struct Case {
        double radius, bearing, turned;
    } cases[] = {{80, HALF_PI, 0.6},       {80, PI / 4, 0.6},          {80, 0.1, 0.6},
                 {80, THREE_HALF_PI, 0.6}, {80, HALF_PI - 0.005, 0.003}, {0.75, HALF_PI, 0.6},
                 {-80, HALF_PI, 0.6},      {-80, 7 * PI / 4, 0.6},     {-80, TWO_PI - 0.1, 0.6},
                 {-80, PI, 0.6},           {-80, THREE_HALF_PI + 0.005, 0.003}};
    const double out = 2;
    for (const Case& c : cases) {
        const double R = std::fabs(c.radius);
        const double side = c.radius > 0 ? HALF_PI : -HALF_PI;
        const double cE = 412000 + R * std::sin(c.bearing + side), cN = 286000 + R * std::cos(c.bearing + side);
        // From the centre the anchor lies back across the radius; the arc turns
        // the way of its radius.
        auto round = [&](double turned, double distance, double& e, double& n) {
            const double toPoint = c.bearing + side + PI + (c.radius > 0 ? turned : -turned);
            e = cE + distance * std::sin(toPoint);
            n = cN + distance * std::cos(toPoint);
        };
        double px = 0, py = 0, endE = 0, endN = 0;
        round(c.turned, R + out, px, py);
        round(2 * c.turned, R, endE, endN);
        const double length = R * 2 * c.turned;
        Put(0, {{100, 100, 412000, 286000, c.bearing, c.radius, 0},
                {100 + length, 100 + length, endE, endN, c.bearing + (c.radius > 0 ? 2 : -2) * c.turned, 0, 0}});
        double ch = 0, off = 0, rad = 0;
        std::int32_t el = 0;
        bool within = false;
        ElementChainageAndOffset(0, px, py, 1, ch, off, rad, el, within);
        EXPECT_NEAR(ch, 100 + R * c.turned, 1e-9) << c.radius << " " << c.bearing;
        EXPECT_NEAR(off, c.radius > 0 ? -out : out, 1e-9) << c.radius << " " << c.bearing;
        EXPECT_TRUE(within) << c.radius << " " << c.bearing;
    }
}

// A string that loops back across itself: east 100, north 50, west 50, then
// south over its own first leg. A point exactly on the last leg, 5 mm north of
// the first, belongs to the last leg; within a tenth of a millimetre of the
// first leg the first leg takes it, the earliest element so close winning.
TEST_F(Chainage, AStringCrossingItselfTakesThePointOnTheLine) {
    Put(0, {{0, 0, 412000, 286000, HALF_PI, 0, 0},
            {100, 100, 412100, 286000, 0, 0, 0},
            {150, 150, 412100, 286050, THREE_HALF_PI, 0, 0},
            {200, 200, 412050, 286050, PI, 0, 0},
            {260, 260, 412050, 285990, PI, 0, 0}});
    struct Case {
        double n;
        std::int32_t element;
        double chainage, offset;
    } cases[] = {{286000.005, 4, 249.995, 0}, {286000.00005, 1, 50, -0.00005}};
    for (const Case& c : cases) {
        double ch = 0, off = 0;
        std::int32_t el = 0;
        ASSERT_TRUE(StringChainageAndOffset(0, 412050, c.n, 0.001, ch, off, el)) << c.n;
        EXPECT_EQ(el, c.element) << c.n;
        EXPECT_NEAR(ch, c.chainage, 1e-9) << c.n;
        EXPECT_NEAR(off, c.offset, 1e-9) << c.n;
        ASSERT_TRUE(StringChainageAndOffsetByScan(0, 412050, c.n, 0.001, ch, off, el)) << c.n;
        EXPECT_EQ(el, c.element) << c.n;
        EXPECT_NEAR(ch, c.chainage, 1e-9) << c.n;
    }
}

// L-shaped strings whose first leg is narrow (north, then east; east, then
// north; and the same walked from the far corner), of 100 m and of 1.5 m legs:
// a point 3 % of a leg beside the middle of the first leg is found on it.
TEST_F(Chainage, APointBesideTheNarrowFirstLegOfAnLShapedString) {
    const double E0 = 412000, N0 = 286000;
    struct Corner {
        double e, n;  // in legs from (E0, N0)
        double bearing;
    };
    struct Case {
        Corner a, b, c;
        double e, n;  // the middle of the first leg, in legs
    } cases[] = {
        {{0, 0, 0}, {0, 1, HALF_PI}, {1, 1, HALF_PI}, 0, 0.5},
        {{0, 0, HALF_PI}, {1, 0, 0}, {1, 1, 0}, 0.5, 0},
        {{1, 1, PI}, {1, 0, THREE_HALF_PI}, {0, 0, THREE_HALF_PI}, 1, 0.5},
        {{1, 1, THREE_HALF_PI}, {0, 1, PI}, {0, 0, PI}, 0.5, 1},
    };
    for (double leg : {100.0, 1.5}) {
        for (const Case& c : cases) {
            auto row = [&](double chainage, const Corner& k) {
                return Row{chainage, chainage, E0 + k.e * leg, N0 + k.n * leg, k.bearing, 0, 0};
            };
            Put(0, {row(0, c.a), row(leg, c.b), row(2 * leg, c.c)});
            const double side = 0.03 * leg;  // to the right of the first leg
            const double e = E0 + c.e * leg + side * std::sin(c.a.bearing + HALF_PI);
            const double n = N0 + c.n * leg + side * std::cos(c.a.bearing + HALF_PI);
            double ch = 0, off = 0;
            std::int32_t el = 0;
            ASSERT_TRUE(StringChainageAndOffset(0, e, n, 0.001, ch, off, el)) << leg << " " << e << " " << n;
            EXPECT_EQ(el, 1) << leg << " " << e << " " << n;
            EXPECT_NEAR(ch, leg / 2, 1e-9) << leg << " " << e << " " << n;
            EXPECT_NEAR(off, side, 1e-9) << leg << " " << e << " " << n;
        }
    }
}

TEST_F(Chainage, ScaledArcsMeasureOffsetsFromTheScaledCircle) {
    Put(0, {{0, 0, 0, 0, HALF_PI, 1000, 0}, {100, 100, 99.833, -4.996, HALF_PI + 0.1, 0, 0}});
    double ch = 0, off = 0, rad = 0;
    std::int32_t el = 0;
    bool within = false;
    gStringScaleFactor = 0.9996;
    // The anchor lies on the centre line: offset 0, not R (1 - s) = 0.4.
    ElementChainageAndOffset(0, 0, 0, 1, ch, off, rad, el, within);
    EXPECT_EQ(ch, 0);
    EXPECT_NEAR(off, 0, 1e-9);
    // A point 3 m outside the scaled circle, a tenth of a radian round.
    double rs = 1000 * 0.9996;
    double px = (rs + 3) * std::sin(0.1), py = -rs + (rs + 3) * std::cos(0.1);
    ElementChainageAndOffset(0, px, py, 1, ch, off, rad, el, within);
    EXPECT_NEAR(off, -3, 1e-9);
    EXPECT_NEAR(ch, 1000 * 0.1, 1e-9);  // chainage runs with the radius itself
    // No scale while plot geometry is computed: the circle of the radius.
    gNoStringScale = true;
    ElementChainageAndOffset(0, 1003 * std::sin(0.1), -1000 + 1003 * std::cos(0.1), 1, ch, off, rad, el, within);
    EXPECT_NEAR(off, -3, 1e-9);
}

// A point a hair behind the start radial of an arc is on that radial: the
// anchor chainage, not a whole turn on. Radius 100 to the right heading east
// from (412000, 286000), centre 100 south; the point 5e-9 rad round the
// centre behind the radial is 5e-7 m west of the anchor. Further round
// (1e-7 rad, 1e-5 m west) it is almost a whole turn on:
// 10 + 100 (2 pi - 1e-7) = 638.3185207.
TEST_F(Chainage, APointAHairBehindTheStartRadialOfAnArc) {
    Put(0, {{10, 10, 412000, 286000, HALF_PI, 100, 0},
            {10 + 100 * 0.5, 10 + 100 * 0.5, 412000 + 100 * std::sin(0.5), 286000 - 100 + 100 * std::cos(0.5),
             HALF_PI + 0.5, 0, 0}});
    struct Case {
        double turned, chainage;
        bool within;
    } cases[] = {{5e-9, 10, true}, {1e-7, 638.3185207, false}};
    for (const Case& c : cases) {
        const double e = 412000 - 100 * std::sin(c.turned), n = 286000 - 100 + 100 * std::cos(c.turned);
        double ch = 0, off = 0, rad = 0;
        std::int32_t el = 0;
        bool within = false;
        ElementChainageAndOffset(0, e, n, 1, ch, off, rad, el, within);
        EXPECT_NEAR(ch, c.chainage, 1e-6) << c.turned;
        EXPECT_NEAR(off, 0, 1e-6) << c.turned;
        EXPECT_EQ(within, c.within) << c.turned;
    }
}

// An arc of radius 100000000 is still an arc to the inverse; only a larger
// one counts as a straight. Heading east from (0, 0), a point 10 m behind the
// anchor: on the straight it is at chainage -10; round the arc (centre 1e8
// south, the point 1e-7 rad behind the start radial) it is almost a whole
// turn on, 1e8 (2 pi - 1e-7) = 628318520.7179586, and not within.
TEST_F(Chainage, ArcsAtTheLargestRadiusAreStillArcs) {
    struct Case {
        double radius, chainage;
        bool within;
    } cases[] = {{1e8, 628318520.7179586, false}, {1e8 + 1, -10, false}, {2e8, -10, false},
                 // The same to the left: 10 m behind the anchor is most of a turn round.
                 {-1e8, 628318520.7179586, false}, {-1e8 - 1, -10, false}, {-2e8, -10, false}};
    for (const Case& c : cases) {
        Put(0, {{0, 0, 0, 0, HALF_PI, c.radius, 0}, {100, 100, 100, 0, HALF_PI, 0, 0}});
        double ch = 0, off = 0, rad = 0;
        std::int32_t el = 0;
        bool within = true;
        ElementChainageAndOffset(0, -10, 0, 1, ch, off, rad, el, within);
        EXPECT_NEAR(ch, c.chainage, 1e-4) << c.radius;
        EXPECT_NEAR(off, 0, 1e-6) << c.radius;
        EXPECT_EQ(within, c.within) << c.radius;
    }
}

// A radius beyond the largest arc, to the right or to the left (an infinite
// radius of 1E38 either way), is a straight: north along x = 412000 from
// chainage 0 to 100, the point 3 m east of chainage 40 is at chainage 40,
// offset 3, and found there by the string search as well.
TEST_F(Chainage, AHugeRadiusEitherWayIsAStraight) {
    for (double radius : {1e8 + 1, -1e8 - 1, 5e9, -5e9, 1e38, -1e38}) {
        Put(0, {{0, 0, 412000, 286000, 0, radius, 0}, {100, 100, 412000, 286100, 0, 0, 0}});
        double ch = 0, off = 0, rad = 0;
        std::int32_t el = 0;
        bool within = false;
        ElementChainageAndOffset(0, 412003, 286040, 1, ch, off, rad, el, within);
        EXPECT_NEAR(ch, 40, 1e-9) << radius;
        EXPECT_NEAR(off, 3, 1e-9) << radius;
        EXPECT_TRUE(within) << radius;
        ch = off = 0;
        ASSERT_TRUE(StringChainageAndOffset(0, 411998, 286075, 0.001, ch, off, el)) << radius;
        EXPECT_NEAR(ch, 75, 1e-9) << radius;
        EXPECT_NEAR(off, -2, 1e-9) << radius;
        EXPECT_EQ(el, 1) << radius;
    }
}

// The last row only marks the end of the string: a point beyond it is never
// within it, even when the slot held a longer string before and its old
// rows still lie past the count. Slot 0 first holds 0-100-200 north along
// x = 412000, then the string 0-100 alone; a point 3 m right of chainage
// 150, seen from row 2, is at chainage 150, offset 3, and not within.
TEST_F(Chainage, TheLastRowIsNotWithinThoughOlderRowsLieBeyondIt) {
    Put(0, {{0, 0, 412000, 286000, 0, 0, 0}, {100, 100, 412000, 286100, 0, 0, 0}, {200, 200, 412000, 286200, 0, 0, 0}});
    Put(0, {{0, 0, 412000, 286000, 0, 0, 0}, {100, 100, 412000, 286100, 0, 0, 0}});
    ASSERT_EQ(gStringSlots[0].horzChainage[3], 200);  // the earlier string's row, past the count
    double ch = 0, off = 0, rad = 0;
    std::int32_t el = 0;
    bool within = true;
    ElementChainageAndOffset(0, 412003, 286150, 2, ch, off, rad, el, within);
    EXPECT_NEAR(ch, 150, 1e-9);
    EXPECT_NEAR(off, 3, 1e-9);
    EXPECT_FALSE(within);
}

TEST_F(Chainage, ElementsOfChainages) {
    Put(0, {{100, 100, 0, 0, 0, 0, 0}, {200, 200, 0, 100, 0, 0, 0}, {300, 300, 0, 200, 0, 0, 0},
            {300, 300, 0, 200, 0, 0, 0}, {450, 450, 0, 350, 0, 0, 0}});
    struct Case {
        double chainage;
        std::int32_t element;
    } cases[] = {{100, 1},   {99.9999995, 1}, {99.999998, 0}, {150, 1}, {200, 2}, {299.999, 2},
                 {300, 4},   {449.9, 4},      {450, 4},       {450.0000005, 4}, {450.000002, 0}};
    for (const Case& c : cases) EXPECT_EQ(ElementAtChainage(c.chainage, 0), c.element) << c.chainage;
    // Chainages that fall (a faulty file) are searched row by row, with the same rule.
    Put(1, {{0, 0, 0, 0, 0, 0, 0}, {50, 50, 0, 50, 0, 0, 0}, {20, 20, 0, 60, 0, 0, 0}, {100, 100, 0, 100, 0, 0, 0}});
    EXPECT_EQ(ElementAtChainage(30, 1), 1);
    EXPECT_EQ(ElementAtChainage(60, 1), 3);
    EXPECT_EQ(ElementAtChainage(50, 1), 3);  // rows 2 (50) and 3 (20) at or below 50
    EXPECT_EQ(ElementAtChainage(100, 1), 3);  // its end: the last element, never the end row
    EXPECT_EQ(ElementAtChainage(5, 2), 0);  // no rows
    // One straight (its row and the end row): every chainage along it, its
    // end among them, is on element 1.
    Put(3, {{0, 0, 0, 0, 0, 0, 0}, {100, 100, 0, 100, 0, 0, 0}});
    for (double c : {0.0, 50.0, 100.0, 100.0000005}) EXPECT_EQ(ElementAtChainage(c, 3), 1) << c;
    EXPECT_EQ(ElementAtChainage(100.000002, 3), 0);
    // Exactly 0.000001 before the start, or beyond the end, is still on the
    // string (a string from chainage 0, and one ending at chainage 0).
    EXPECT_EQ(ElementAtChainage(-0.000001, 3), 1);
    Put(4, {{-100, -100, 0, 0, 0, 0, 0}, {0, 0, 0, 100, 0, 0, 0}});
    EXPECT_EQ(ElementAtChainage(0.000001, 4), 1);
    EXPECT_EQ(ElementAtChainage(0.0000011, 4), 0);
}

// A string that turns at right angles: 20 m north from (0, 490), 1000 m
// east, 1000 m north. A point 50 m west of its first, short leg lies beside
// that leg alone, west of everything the string's search grid covers: 10 m
// along it, 50 m to its left.
TEST_F(Chainage, APointWestOfAShortFirstLegFindsIt) {
    Put(0, {{0, 0, 0, 490, 0, 0, 0},
            {20, 20, 0, 510, HALF_PI, 0, 0},
            {1020, 1020, 1000, 510, 0, 0, 0},
            {2020, 2020, 1000, 1510, 0, 0, 0}});
    double chainage = 0, offset = 0;
    std::int32_t element = 0;
    ASSERT_TRUE(StringChainageAndOffset(0, -50, 500, 0.001, chainage, offset, element));
    EXPECT_EQ(element, 1);
    EXPECT_NEAR(chainage, 10, 1e-9);
    EXPECT_NEAR(offset, -50, 1e-9);
}

// A string of a single row (a point with a direction: east from (412000,
// 286000) at chainage 50): its own chainage is on it, as element 1, and
// points are measured from it as from a straight.
TEST_F(Chainage, AStringOfOneRow) {
    Put(0, {{50, 50, 412000, 286000, HALF_PI, 0, 0}});
    EXPECT_EQ(ElementAtChainage(50, 0), 1);
    EXPECT_EQ(ElementAtChainage(50.1, 0), 0);
    double off = 2.5, e = 0, n = 0;
    ASSERT_TRUE(CoordsFromChainageOffset(50, off, 0, "", false, e, n));
    EXPECT_NEAR(e, 412000, 1e-9);
    EXPECT_NEAR(n, 285997.5, 1e-9);  // 2.5 to the right of east: south
    // 2.5 south of the row: chainage 50, offset 2.5, by the grid and by the scan.
    for (bool scan : {false, true}) {
        double ch = 0, o = 0;
        std::int32_t el = 0;
        ASSERT_TRUE(scan ? StringChainageAndOffsetByScan(0, 412000, 285997.5, 0.001, ch, o, el)
                         : StringChainageAndOffset(0, 412000, 285997.5, 0.001, ch, o, el))
            << scan;
        EXPECT_EQ(el, 1);
        EXPECT_NEAR(ch, 50, 1e-9);
        EXPECT_NEAR(o, 2.5, 1e-9);
    }
    // A slot no longer in use gives no coordinates, whatever its rows.
    gStringSlots[1] = gStringSlots[0];
    gStringSlots[1].slotUsed = false;
    EXPECT_FALSE(CoordsFromChainageOffset(50, off, 1, "", false, e, n));
}

// The outline of a traffic island on the site grid, 50 by 100, walked from
// its south-west corner (0, 0) north, east, south and back west to it. A
// point 0.1 mm east of that corner lies on the last side, 49.9999 along it
// (chainage 299.9999, offset 0), and exactly 0.0001 right of the first side
// at its start: the search goes on past an offset of 0.0001 and takes the
// side the point is on.
TEST_F(Chainage, APointOnTheLastSideIsNotTakenForOneATenthOfAMillimetreOffTheFirst) {
    Put(0, {{0, 0, 0, 0, 0, 0, 0},
            {100, 100, 0, 100, HALF_PI, 0, 0},
            {150, 150, 50, 100, PI, 0, 0},
            {250, 250, 50, 0, 3 * HALF_PI, 0, 0},
            {300, 300, 0, 0, 0, 0, 0}});
    for (bool scan : {false, true}) {
        double ch = 0, o = 0;
        std::int32_t el = 0;
        ASSERT_TRUE(scan ? StringChainageAndOffsetByScan(0, 0.0001, 0, 0.001, ch, o, el)
                         : StringChainageAndOffset(0, 0.0001, 0, 0.001, ch, o, el))
            << scan;
        EXPECT_EQ(el, 4) << scan;
        EXPECT_NEAR(ch, 299.9999, 1e-9) << scan;
        EXPECT_NEAR(o, 0, 1e-9) << scan;
    }
}

TEST_F(Chainage, CoordsFromChainageOffset) {
    Put(0, {{0, 0, 412000, 286000, HALF_PI, 0, 0}, {100, 100, 412100, 286000, HALF_PI, 0, 0}});
    double off = -2.5, e = 0, n = 0;
    ASSERT_TRUE(CoordsFromChainageOffset(40, off, 0, "", true, e, n));
    EXPECT_NEAR(e, 412040, 1e-9);
    EXPECT_NEAR(n, 286002.5, 1e-9);  // 2.5 to the left of an eastward line
    EXPECT_EQ(off, -2.5);
    ASSERT_TRUE(CoordsFromChainageOffset(100, off, 0, "", true, e, n));
    EXPECT_NEAR(e, 412100, 1e-9);
    gChainageName = "Chainage";
    EXPECT_FALSE(CoordsFromChainageOffset(100.000002, off, 0, "", false, e, n));
    EXPECT_TRUE(ui.boxes().empty());
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(CoordsFromChainageOffset(100.000002, off, 0, "", true, e, n));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Coordinates from String.");
    EXPECT_EQ(ui.boxes()[0].text, "Chainage is outside string.");
}

TEST_F(Chainage, TheFirstElementReachesBackATenThousandth) {
    Put(0, {{0, 0, 0, 0, 0, 0, 0}, {100, 100, 0, 100, 0, 0, 0}, {200, 200, 0, 200, 0, 0, 0}});
    double ch = 0, off = 0, rad = 0;
    std::int32_t el = 0;
    bool within = false;
    ElementChainageAndOffset(0, 1, -0.00005, 1, ch, off, rad, el, within);
    EXPECT_TRUE(within);
    ElementChainageAndOffset(0, 1, 99.99995, 2, ch, off, rad, el, within);
    EXPECT_FALSE(within);
    // The bounds, on the centre line (due south of the start the chainage is
    // 0 - 0.0001 exactly): 0.0001 before the start is still element 1; the
    // row at chainage 100 starts element 2 and ends element 1, which does
    // not hold it.
    ElementChainageAndOffset(0, 0, -0.0001, 1, ch, off, rad, el, within);
    EXPECT_EQ(ch, -0.0001);
    EXPECT_TRUE(within);
    ElementChainageAndOffset(0, 0, 100, 1, ch, off, rad, el, within);
    EXPECT_EQ(ch, 100);
    EXPECT_FALSE(within);
    ElementChainageAndOffset(0, 0, 100, 2, ch, off, rad, el, within);
    EXPECT_EQ(ch, 100);
    EXPECT_TRUE(within);
    // The string search still takes it for element 2 when the tolerance covers it.
    // (Element 1 holds the point; nudge the string so only element 2 can.)
    Put(1, {{0, 0, 0, 0, 0, 0, 0}, {100, 100, 5, 100, 0, 0, 0}, {200, 200, 5, 200, 0, 0, 0}});
    std::int32_t element = 0;
    ASSERT_TRUE(StringChainageAndOffset(1, 5.001, 99.99995, 0.002, ch, off, element));
    EXPECT_EQ(element, 2);
    // Without the tolerance element 1, which holds it 5 m away, is all that fits.
    ASSERT_TRUE(StringChainageAndOffset(1, 5.001, 99.99995, 0.00001, ch, off, element));
    EXPECT_EQ(element, 1);
    EXPECT_NEAR(off, 5.001, 1e-9);
}

TEST_F(Chainage, NoRowsNoSearch) {
    double ch = 0, off = 0;
    std::int32_t el = 0;
    EXPECT_FALSE(StringChainageAndOffset(3, 0, 0, 0.001, ch, off, el));
    EXPECT_FALSE(StringChainageAndOffsetByScan(3, 0, 0, 0.001, ch, off, el));
    EXPECT_FALSE(StringChainageAndOffset(-1, 0, 0, 0.001, ch, off, el));
}

// A reverse curve: an arc of 300 to the left, then an entry transition
// (spiral constant 50000) into an arc of 500 to the right. The transition
// turns the way of the arc it leads into. 100 m along it, from the clothoid
// series: x = l - l^5 / (40 K^2) + l^9 / (3456 K^4) = 99.900046 along the
// tangent, y = l^3 / (6 K) - l^7 / (336 K^3) + l^11 / (42240 K^5) = 3.330953
// to the right, tangent turned l^2 / (2 K) = 0.1, radius K / l = 500.
TEST_F(Chainage, AnEntryTransitionTurnsTheWayOfTheArcItLeadsInto) {
    Put(0, {{0, 0, 1000, 1800, 0, -300, 0},
            {100, 100, 1000, 2000, 0, 0, 50000},
            {200, 200, 1003.330953, 2099.900046, 0.1, 500, 0},
            {300, 300, 1020, 2200, 0.3, 0, 0}});
    double e = 0, n = 0, b = 0, r = 0;
    ASSERT_TRUE(StringPointAtChainage(200, 2, 0, e, n, b, r));
    EXPECT_NEAR(e - 1000, 3.330953, 1e-5);
    EXPECT_NEAR(n - 2000, 99.900046, 1e-5);
    EXPECT_NEAR(b, 0.1, 1e-12);
    EXPECT_NEAR(r, 500, 1e-9);
}

TEST_F(Chainage, TransitionAtItsAnchor) {
    std::int16_t slot = -1;
    LoadRoad(slot);
    double e = 0, n = 0, b = 0, r = 0;
    ASSERT_TRUE(StringPointAtChainage(200, 3, slot, e, n, b, r));
    const StringSlot& s = gStringSlots[static_cast<std::size_t>(slot)];
    EXPECT_EQ(e, s.horzEasting[3]);
    EXPECT_EQ(n, s.horzNorthing[3]);
    EXPECT_EQ(b, s.horzBearing[3]);
    EXPECT_EQ(std::fabs(r), 1e38);
    EXPECT_FALSE(StringPointAtChainage(200, 0, slot, e, n, b, r));
    EXPECT_FALSE(StringPointAtChainage(200, 3, -1, e, n, b, r));
}

// A string of one row that is a transition (spiral constant 50000, anchor
// at chainage 100 heading east): behind its anchor there is no element to
// give it a hand, so it runs straight back along its tangent. At chainage
// 90, l = -10 and the radius there C = 5000: the distance along the tangent
// is l - l^3 / (40 C^2) = -10 + 0.000001 (the fifth-power term is below
// 1e-13), worked by hand.
TEST_F(Chainage, AOneRowTransitionRunsBackAlongItsTangent) {
    Put(2, {{100, 100, 412000, 305000, HALF_PI, 0, 50000}});
    double e = 0, n = 0, b = 0, r = 0;
    ASSERT_TRUE(StringPointAtChainage(90, 1, 2, e, n, b, r));
    EXPECT_NEAR(e, 412000 - 9.999999, 1e-9);
    EXPECT_NEAR(n, 305000, 1e-9);
    EXPECT_NEAR(b, HALF_PI, 1e-12);
    EXPECT_EQ(r, 1e38);
}

// The inverse on a transition stops once its step falls below 2 mm, at
// the chainage it has: a point 0.02667 right of the tangent of an entry
// transition (spiral constant 50000, anchor at chainage 200, turning right
// into an arc of 500) and 19.99997 along it lies within a millimetre of the
// curve's foot at 20 m, so its first estimate, the distance along the
// tangent, 19.99997, is taken: chainage 219.99997 (the foot itself lies
// 0.00003 further on).
TEST_F(Chainage, TheTransitionInverseKeepsAnEstimateWithinItsStep) {
    const double b0 = 2.070796326795, e0 = 412195.885107721, n0 = 285975.516512378;
    Put(1, {{200, 200, e0, n0, b0, 500, 50000}, {300, 300, 412281.958702271, 285924.698692492, 2.170796326795, 500, 0}});
    const double e = e0 + 19.99997 * std::sin(b0) + 0.02667 * std::sin(b0 + HALF_PI);
    const double n = n0 + 19.99997 * std::cos(b0) + 0.02667 * std::cos(b0 + HALF_PI);
    double chainage = 0, offset = 0, radius = 0;
    std::int32_t element = 0;
    bool within = false;
    ElementChainageAndOffset(1, e, n, 1, chainage, offset, radius, element, within);
    EXPECT_NEAR(chainage, 219.99997, 1e-7);
    EXPECT_NEAR(offset, 0, 0.0001);
    EXPECT_NEAR(radius, 2500, 0.01);
    EXPECT_TRUE(within);
}

// Every element kind against geometry worked out independently: the
// straight and arcs analytically, the clothoid by integration (fixture).
TEST_F(Chainage, PointsAgainstIndependentGeometry) {
    std::int16_t slot = -1;
    LoadRoad(slot);
    auto at = [&](double ch, double& e, double& n, double& b, double& r) {
        std::int32_t el = ElementAtChainage(ch, slot);
        ASSERT_GT(el, 0);
        ASSERT_TRUE(StringPointAtChainage(ch, el, slot, e, n, b, r));
    };
    double e, n, b, r;
    // Straight.
    at(37.5, e, n, b, r);
    EXPECT_NEAR(e, 412037.5, 1e-9);
    EXPECT_NEAR(n, 286000, 1e-9);
    EXPECT_EQ(r, 0);
    // Arc of 200 to the right: centre 200 south of (412100, 286000).
    for (double ch : {100.0, 125.0, 150.0, 199.999}) {
        at(ch, e, n, b, r);
        double t = (ch - 100) / 200;
        EXPECT_NEAR(e, 412100 + 200 * std::sin(t), 1e-8) << ch;
        EXPECT_NEAR(n, 286000 - 200 + 200 * std::cos(t), 1e-8) << ch;
        EXPECT_NEAR(b, HALF_PI + t, 1e-12) << ch;
        EXPECT_EQ(r, 200);
    }
    // The transition against the integrated clothoid.
    TextLines t = ReadTextLines(test::fixturePath("strings/ML01_clothoid.csv"));
    ASSERT_EQ(t.lines.size(), 12u);
    for (std::size_t i = 1; i < t.lines.size(); ++i) {
        std::vector<std::string> f = Split(t.lines[i], ",");
        double ch = std::stod(f[0]);
        std::int32_t el = ch >= 300 ? 3 : ElementAtChainage(ch, slot);
        ASSERT_TRUE(StringPointAtChainage(ch, el, slot, e, n, b, r));
        EXPECT_NEAR(e, std::stod(f[1]), 2e-6) << ch;
        EXPECT_NEAR(n, std::stod(f[2]), 2e-6) << ch;
        EXPECT_NEAR(NormaliseAngle(b, 0), NormaliseAngle(std::stod(f[3]), 0), 1e-9) << ch;
        double l = ch - 200;
        if (l > 0) { EXPECT_NEAR(r, 50000 / l, 1e-9) << ch; }  // turning right
    }
    // The arc of 500 takes over where the transition ends.
    at(300, e, n, b, r);
    const StringSlot& s = gStringSlots[static_cast<std::size_t>(slot)];
    EXPECT_NEAR(e, s.horzEasting[4], 1e-9);
    EXPECT_EQ(r, 500);
}

// A string that starts on a right-hand transition loosening into a straight:
// radius 500 at chainage 0, A^2 = 50000, its origin at chainage 100 where the
// road runs due east from (412100, 286000). Going back u from the origin the
// curve lies south of the straight, as it was turning right into it. By the
// clothoid series x = u - u^5/(40 A^4) + u^9/(3456 A^8) back along the
// straight and y = u^3/(6 A^2) - u^7/(336 A^6) south of it: u = 100 gives
// 99.9000463 and 3.3309524, u = 50 gives 49.996875 and 0.4166481; the bearing
// is u^2/(2 A^2) short of east and the radius A^2/u.
TEST_F(Chainage, AStringStartingOnATransitionLooseningIntoAStraight) {
    // Followed by a straight, and the string ending where the transition
    // does (its one element).
    for (const bool straightAfter : {true, false}) {
        std::vector<Row> rows{{0, 100, 412100, 286000, HALF_PI, 500, 50000}, {100, 100, 412100, 286000, HALF_PI, 0, 0}};
        if (straightAfter) rows.push_back({200, 200, 412200, 286000, HALF_PI, 0, 0});
        Put(0, rows);
        struct Case {
            double chainage, e, n, bearing;
        };
        for (const Case& c : {Case{0, 412000.0999537, 286000 - 3.3309524, HALF_PI - 0.1},
                              Case{50, 412050.003125, 286000 - 0.4166481, HALF_PI - 0.025}}) {
            double e = 0, n = 0, b = 0, r = 0;
            ASSERT_TRUE(StringPointAtChainage(c.chainage, 1, 0, e, n, b, r));
            EXPECT_NEAR(e, c.e, 1e-5) << c.chainage << " " << straightAfter;
            EXPECT_NEAR(n, c.n, 1e-5) << c.chainage << " " << straightAfter;
            EXPECT_NEAR(b, c.bearing, 1e-9) << c.chainage << " " << straightAfter;
            EXPECT_NEAR(r, 50000 / (100 - c.chainage), 1e-9) << c.chainage << " " << straightAfter;
        }
    }
}

TEST_F(Chainage, TransitionInverseFindsTheFoot) {
    std::int16_t slot = -1;
    LoadRoad(slot);
    // 3 m to the right of the middle of the entry transition.
    double e = 0, n = 0, b = 0, r = 0;
    ASSERT_TRUE(StringPointAtChainage(250, 3, slot, e, n, b, r));
    double px = 0, py = 0;
    Polar(e, n, b + HALF_PI, 3, px, py);
    double ch = 0, off = 0, rad = 0;
    std::int32_t el = 0;
    bool within = false;
    ElementChainageAndOffset(slot, px, py, 3, ch, off, rad, el, within);
    EXPECT_NEAR(ch, 250, 0.002);
    EXPECT_NEAR(off, 3, 0.002);
    EXPECT_TRUE(within);
    EXPECT_NEAR(rad, 1000, 1);
    // And through the whole string.
    std::int32_t element = 0;
    ASSERT_TRUE(StringChainageAndOffset(slot, px, py, 0.001, ch, off, element));
    EXPECT_EQ(element, 3);
    EXPECT_NEAR(ch, 250, 0.002);
}

// The steps the transition inverse may take, by the size of the spiral
// constant, at both edges of every band and in the gaps between the bands.
TEST_F(Chainage, TransitionInverseStepsBySpiralConstant) {
    struct Case {
        double a;
        int steps;
    } cases[] = {{0, 60},        {99.99, 60},   {100, 50},     {500, 50},     {500.5, 10},
                 {501, 40},      {1000, 40},    {1000.5, 10},  {1001, 30},    {10000, 30},
                 {10000.5, 10},  {10001, 20},   {50000, 20},   {50000.01, 10}, {1e6, 10}};
    for (const Case& c : cases) EXPECT_EQ(TransitionIterations(c.a), c.steps) << c.a;
}

// Points square to the road at the origin of its entry transition (chainage
// 200, where the arc of 200 gives way): the foot is the origin itself, and the
// offset is the distance placed, to the right positive. The curve there is
// straight (radius infinite), and must not be measured from a centre beyond
// the survey.
TEST_F(Chainage, PointsSquareToTheOriginOfATransition) {
    std::int16_t slot = -1;
    LoadRoad(slot);
    const StringSlot& s = gStringSlots[static_cast<std::size_t>(slot)];
    for (double placed : {0.0, 2.0, -3.0, 0.0004}) {
        double px = 0, py = 0;
        Polar(s.horzEasting[3], s.horzNorthing[3], s.horzBearing[3] + HALF_PI, placed, px, py);
        double ch = 0, off = 0, rad = 0;
        std::int32_t el = 0;
        bool within = false;
        ElementChainageAndOffset(slot, px, py, 3, ch, off, rad, el, within);
        EXPECT_NEAR(ch, 200, 1e-9) << placed;
        EXPECT_NEAR(off, placed, 1e-9) << placed;
        std::int32_t element = 0;
        ASSERT_TRUE(StringChainageAndOffset(slot, px, py, 0.001, ch, off, element)) << placed;
        EXPECT_EQ(element, 3) << placed;
        EXPECT_NEAR(ch, 200, 1e-9) << placed;
        EXPECT_NEAR(off, placed, 1e-9) << placed;
    }
    // 8 mm on from the origin, where the transition still runs on its
    // tangent (it leaves it by l^3 / 6A^2, under 1e-11 m): the inverse steps
    // on from the origin to the foot, within its 2 mm.
    for (double placed : {2.0, -3.0}) {
        double ax = 0, ay = 0, px = 0, py = 0;
        Polar(s.horzEasting[3], s.horzNorthing[3], s.horzBearing[3], 0.008, ax, ay);
        Polar(ax, ay, s.horzBearing[3] + HALF_PI, placed, px, py);
        double ch = 0, off = 0, rad = 0;
        std::int32_t el = 0;
        bool within = false;
        ElementChainageAndOffset(slot, px, py, 3, ch, off, rad, el, within);
        EXPECT_NEAR(ch, 200.008, 0.002) << placed;
        EXPECT_NEAR(off, placed, 1e-6) << placed;
    }
}

// The integrated clothoid's points (mirrored east for west about `mirror`
// for a left-hand road, when it is not 0) with points laid off square from
// them, found again on element 3.
void ExpectTheClothoidFoundAgain(std::int16_t slot, double mirror) {
    const double hand = mirror != 0 ? -1 : 1;
    TextLines t = ReadTextLines(test::fixturePath("strings/ML01_clothoid.csv"));
    ASSERT_EQ(t.lines.size(), 12u);
    for (std::size_t i = 1; i < t.lines.size(); ++i) {
        std::vector<std::string> f = Split(t.lines[i], ",");
        const double c = std::stod(f[0]), n = std::stod(f[2]);
        const double e = mirror != 0 ? mirror - std::stod(f[1]) : std::stod(f[1]);
        const double b = mirror != 0 ? TWO_PI - std::stod(f[3]) : std::stod(f[3]);
        if (mirror != 0) {
            double fe = 0, fn = 0, fb = 0, fr = 0;
            ASSERT_TRUE(StringPointAtChainage(c, 3, slot, fe, fn, fb, fr));
            EXPECT_NEAR(fe, e, 2e-6) << c;
            EXPECT_NEAR(fn, n, 2e-6) << c;
        }
        for (double placed : {-20.0, -3.0, 0.0, 1.5, 20.0}) {
            double px = 0, py = 0;
            Polar(e, n, b + HALF_PI, placed, px, py);
            double ch = 0, off = 0, rad = 0;
            std::int32_t el = 0;
            bool within = false;
            ElementChainageAndOffset(slot, px, py, 3, ch, off, rad, el, within);
            EXPECT_NEAR(ch, c, 0.002) << c << " " << placed;
            EXPECT_NEAR(off, placed, 1e-5) << c << " " << placed;
            if (c > 200 && c < 300) {
                EXPECT_TRUE(within) << c << " " << placed;
                const double l = c - 200;  // radius A^2 / l, as far out as the 2 mm on l allows
                EXPECT_NEAR(rad, hand * 50000 / l, 50000 / l * 0.002 / l) << c << " " << placed;
            }
        }
    }
}

// Points laid off square to the integrated clothoid of the entry transition
// (fixture), on both sides and on the line: the inverse finds the foot to
// within its 2 mm step and the offset as laid off.
TEST_F(Chainage, TransitionInverseAgainstTheIntegratedClothoid) {
    std::int16_t slot = -1;
    LoadRoad(slot);
    ExpectTheClothoidFoundAgain(slot, 0);
}

// The same road mirrored east for west (a left-hand road: radii negative,
// bearings 2 PI - b), against the mirrored clothoid.
TEST_F(Chainage, LeftHandTransitionInverseAgainstTheMirroredClothoid) {
    std::int16_t slot = -1;
    LoadRoad(slot);
    StringSlot& s = gStringSlots[static_cast<std::size_t>(slot)];
    const double mirror = 2 * 412000;
    for (std::int32_t r = 1; r <= s.horzCount; ++r) {
        s.horzEasting[r] = mirror - s.horzEasting[r];
        s.horzBearing[r] = TWO_PI - s.horzBearing[r];
        s.horzRadius[r] = -s.horzRadius[r];
    }
    ExpectTheClothoidFoundAgain(slot, mirror);
}

TEST_F(Chainage, TheGridSearchAgreesWithAskingEveryElement) {
    std::int16_t slot = -1;
    LoadRoad(slot);
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> ch(-20, 370), side(-60, 60), far(-5000, 5000);
    int agreed = 0;
    for (int k = 0; k < 4000; ++k) {
        double e = 0, n = 0, b = 0, r = 0;
        double c = ch(rng);
        std::int32_t el = ElementAtChainage(std::clamp(c, 0.0, 350.0), slot);
        StringPointAtChainage(std::clamp(c, 0.0, 350.0), el, slot, e, n, b, r);
        double px = 0, py = 0;
        Polar(e, n, b + HALF_PI, k % 10 == 0 ? far(rng) : side(rng), px, py);
        if (k % 97 == 0) Polar(e, n, b + HALF_PI, 0.0, px, py);  // on the centre line
        for (double tol : {0.001, 0.002, 5.0}) {
            double c1 = 0, o1 = 0, c2 = 0, o2 = 0;
            std::int32_t e1 = 0, e2 = 0;
            bool f1 = StringChainageAndOffset(slot, px, py, tol, c1, o1, e1);
            bool f2 = StringChainageAndOffsetByScan(slot, px, py, tol, c2, o2, e2);
            ASSERT_EQ(f1, f2) << px << " " << py;
            if (f1) {
                ASSERT_EQ(e1, e2) << px << " " << py << " tol " << tol;
                ASSERT_EQ(c1, c2);
                ASSERT_EQ(o1, o2);
            }
            ++agreed;
        }
    }
    EXPECT_EQ(agreed, 12000);
}

// Strings of many short elements, where the grid's cells are small beside
// the elements and points near a bend lie almost as close to two of them:
// - a winding estate road of 80 runs of a 12 m straight, a 12 m entry
//   transition and a 14 m arc of 35 m, turning right and left by turns;
// - a kerb round parking bays: 240 straights of 5 m and 2.4 m at right
//   angles, as drawn from a survey, with no curve between them;
// - a kerb surveyed every half metre.
// Points laid off up to 8 m either side of every part of them get the scan's
// element, chainage and offset exactly.
TEST_F(Chainage, OnStringsOfManyShortElementsTheGridSearchAgreesWithTheScan) {
    const double e0 = 412000, n0 = 286000;
    // The winding road, each row's anchor where the element before it ends.
    std::vector<Row> road{{0, 0, e0, n0, 0.3, 0, 0}};
    for (int k = 0; k < 240; ++k) {
        const double hand = (k / 3) % 2 == 0 ? 1 : -1;
        Row& last = road.back();
        double length = 12;
        if (k % 3 == 1) last.transition = 35 * 12;
        if (k % 3 == 2) {
            last.radius = hand * 35;
            length = 14;
        }
        const double c = last.chainage + length;
        Row next{c, c, 0, 0, 0, k % 3 == 1 ? hand * 35 : 0, 0};
        road.push_back(next);
        Put(0, road);
        double e = 0, n = 0, b = 0, r = 0;
        const std::int32_t element = static_cast<std::int32_t>(road.size()) - 1;
        ASSERT_TRUE(StringPointAtChainage(c, element, 0, e, n, b, r));
        road.back().e = e;
        road.back().n = n;
        road.back().bearing = b;
    }
    Put(0, road);
    // The kerb: east 5 m, north 2.4 m, east 5 m, south 2.4 m, and so on.
    std::vector<Row> kerb;
    double e = e0, n = n0 - 500, c = 0;
    for (int k = 0; k <= 240; ++k) {
        const double de = k % 2 == 0 ? 5 : 0, dn = k % 2 == 0 ? 0 : (k % 4 == 1 ? 2.4 : -2.4);
        kerb.push_back({c, c, e, n, std::atan2(de, dn) < 0 ? std::atan2(de, dn) + TWO_PI : std::atan2(de, dn), 0, 0});
        e += de;
        n += dn;
        c += std::hypot(de, dn);
    }
    Put(1, kerb);
    // A kerb surveyed every 0.5 m along 300 m of a straight road, its points
    // off the line by up to 4 cm: the grid's cells come out far smaller than
    // a metre.
    std::vector<Row> surveyed;
    double last = 0;
    for (int k = 0; k <= 600; ++k) {
        const double se = e0 + 0.5 * k, sn = n0 + 500 + 0.04 * std::sin(k / 7.0);
        if (k > 0) {
            Row& before = surveyed.back();
            const double de = se - before.e, dn = sn - before.n;
            before.bearing = std::atan2(de, dn);
            last = before.chainage + std::hypot(de, dn);
        }
        surveyed.push_back({last, last, se, sn, HALF_PI, 0, 0});
    }
    Put(2, surveyed);
    std::mt19937 rng(20270102);
    for (std::int16_t slot : {0, 1, 2}) {
        const std::vector<Row>& rows = slot == 0 ? road : (slot == 1 ? kerb : surveyed);
        const double end = rows.back().chainage;
        std::uniform_real_distribution<double> along(0, end), side(-8, 8);
        int found = 0;
        for (int k = 0; k < 3000; ++k) {
            const double at = along(rng);
            const std::int32_t el = ElementAtChainage(at, slot);
            double pe = 0, pn = 0, b = 0, r = 0;
            ASSERT_TRUE(StringPointAtChainage(at, el, slot, pe, pn, b, r));
            double px = 0, py = 0;
            Polar(pe, pn, b + HALF_PI, k % 50 == 0 ? 0.0 : side(rng), px, py);
            for (double tol : {0.001, 2.0}) {
                double c1 = 0, o1 = 0, c2 = 0, o2 = 0;
                std::int32_t e1 = 0, e2 = 0;
                const bool f1 = StringChainageAndOffset(slot, px, py, tol, c1, o1, e1);
                const bool f2 = StringChainageAndOffsetByScan(slot, px, py, tol, c2, o2, e2);
                SCOPED_TRACE(testing::Message() << "slot " << slot << " point " << px << " " << py << " tol " << tol);
                ASSERT_EQ(f1, f2);
                if (!f1) continue;
                ++found;
                ASSERT_EQ(e1, e2);
                ASSERT_EQ(c1, c2);
                ASSERT_EQ(o1, o2);
            }
        }
        // Nearly every point lies square to some element.
        EXPECT_GT(found, 5500) << slot;
    }
}

TEST_F(Chainage, PointsFarFromAStringOfFarFlungRows) {
    // Rows far apart (a damaged file) and points a thousand kilometres off:
    // the search looks at the grid's own cells only, and answers as the scan.
    Put(0, {{0, 412000, 286000, 0, 0, 0, 0}, {200, 200, 412000, 286200, 0, 0, 0}, {1000, 0, -5e6, 3e6, 1, 0, 0},
            {1200, 1200, 412000, 286200, 0, 0, 0}, {1300, 1300, 9.9e299, -9.9e299, 0, 0, 0},
            {1400, 1400, -9.9e299, 9.9e299, 0, 0, 0}});
    for (auto [e, n] : {std::pair{286001.5, -2.5}, {1e9, -1e9}, {-1e12, 5}, {412000.5, 286100.0}}) {
        double c1 = 0, o1 = 0, c2 = 0, o2 = 0;
        std::int32_t e1 = 0, e2 = 0;
        bool f1 = StringChainageAndOffset(0, e, n, 0.001, c1, o1, e1);
        bool f2 = StringChainageAndOffsetByScan(0, e, n, 0.001, c2, o2, e2);
        ASSERT_EQ(f1, f2) << e << " " << n;
        if (f1) {
            EXPECT_EQ(e1, e2);
            EXPECT_EQ(o1, o2);
        }
    }
}

TEST_F(Chainage, ArcsOfNoSizeOverLongElements) {
    // A radius of a micron over 100 km (a damaged file): the grid takes a
    // bounded number of samples and answers as the scan.
    Put(0, {{0, 0, 0, 0, 0, 1e-6, 0}, {1e5, 1e5, 0, 1e5, 0, 0, 0}, {2e5, 2e5, 0, 2e5, 0, 0, 0}});
    double c1 = 0, o1 = 0, c2 = 0, o2 = 0;
    std::int32_t e1 = 0, e2 = 0;
    bool f1 = StringChainageAndOffset(0, 3, 1.5e5, 0.001, c1, o1, e1);
    bool f2 = StringChainageAndOffsetByScan(0, 3, 1.5e5, 0.001, c2, o2, e2);
    ASSERT_EQ(f1, f2);
    EXPECT_EQ(e1, e2);
}

TEST_F(Chainage, ElementsWhosePointsAreNoNumbers) {
    // A transition 1e60 long (a damaged file) has points that are no numbers:
    // no grid is built and the scan answers.
    Put(0, {{0, 0, 0, 0, 0, 500, 50000}, {1e60, 1e60, 0, 1e60, 0, 500, 0}});
    double c1 = 0, o1 = 0, c2 = 0, o2 = 0;
    std::int32_t e1 = 0, e2 = 0;
    bool f1 = StringChainageAndOffset(0, 1, 1, 0.001, c1, o1, e1);
    bool f2 = StringChainageAndOffsetByScan(0, 1, 1, 0.001, c2, o2, e2);
    ASSERT_EQ(f1, f2);
    EXPECT_EQ(e1, e2);
}

TEST_F(Chainage, TheIndexFollowsChangesToTheTables) {
    Put(0, {{0, 0, 0, 0, 0, 0, 0}, {100, 100, 0, 100, 0, 0, 0}});
    double ch = 0, off = 0;
    std::int32_t el = 0;
    ASSERT_TRUE(StringChainageAndOffset(0, 2, 50, 0.001, ch, off, el));
    EXPECT_NEAR(off, 2, 1e-12);
    // The line moves 10 east: the next search sees it.
    gStringSlots[0].horzEasting[1] = 10;
    gStringSlots[0].horzEasting[2] = 10;
    ASSERT_TRUE(StringChainageAndOffset(0, 2, 50, 0.001, ch, off, el));
    EXPECT_NEAR(off, -8, 1e-12);
    EXPECT_EQ(ElementAtChainage(150, 0), 0);
    gStringSlots[0].horzChainage[2] = 200;
    EXPECT_EQ(ElementAtChainage(150, 0), 1);
}

TEST_F(Chainage, TheCogoPointAsksTheStrings) {
    Put(2, {{0, 0, 412000, 286000, HALF_PI, 0, 0}, {100, 100, 412100, 286000, HALF_PI, 0, 0}});
    cogoPoint p(412025, 285998.5, 47.5);
    double ch = 0, off = 0;
    ASSERT_TRUE(p.ChainageAndOffset(2, ch, off, StringChainageService()));
    EXPECT_NEAR(ch, 25, 1e-9);
    EXPECT_NEAR(off, 1.5, 1e-9);
    EXPECT_FALSE(p.ChainageAndOffset(-1, ch, off, StringChainageService()));
    EXPECT_FALSE(p.ChainageAndOffset(3, ch, off, StringChainageService()));
}

TEST_F(Chainage, DistanceAndOffsetFromALine) {
    double along = 0, off = 0;
    DistanceAndOffsetFromLine(412000, 286000, HALF_PI, 412010, 285997, along, off);
    EXPECT_NEAR(along, 10, 1e-9);
    EXPECT_NEAR(off, 3, 1e-9);
}

// The radius whose sign gives a transition its hand before its origin: for
// the first element the arc beyond it, or its own radius when a straight
// follows; for a later element the arc before it, or its own radius after a
// straight or an arc flatter than 999999. Every slot answers alike, the first
// (slot 0) as well; no slot (-1) gives 0.
TEST_F(Chainage, TheRadiusBeforeATransitionsOrigin) {
    struct Case {
        const char* what;
        std::vector<Row> rows;
        std::int32_t element;
        double radius;
    } cases[] = {
        {"first, an arc of 300 left beyond",
         {{0, 100, 412100, 286000, HALF_PI, 500, 50000}, {100, 100, 412100, 286000, HALF_PI, -300, 0},
          {200, 200, 412198.1584, 286016.5129, HALF_PI - 1.0 / 3, 0, 0}},
         1, -300},
        {"first, a straight beyond",
         {{0, 100, 412100, 286000, HALF_PI, 500, 50000}, {100, 100, 412100, 286000, HALF_PI, 0, 0},
          {200, 200, 412200, 286000, HALF_PI, 0, 0}},
         1, 500},
        {"second, after an arc of 300 left",
         {{0, 0, 412000, 286000, HALF_PI, -300, 0}, {100, 150, 412145.405, 286032.870, HALF_PI - 1.0 / 3, 500, 25000},
          {150, 150, 412145.405, 286032.870, HALF_PI - 1.0 / 3, 0, 0}},
         2, -300},
        {"second, after an arc of 1000000",
         {{0, 0, 412000, 286000, HALF_PI, 1000000, 0}, {100, 150, 412100, 286000, HALF_PI, -500, 25000},
          {150, 150, 412150, 286000, HALF_PI, 0, 0}},
         2, -500},
        {"second, after a straight",
         {{0, 0, 412000, 286000, HALF_PI, 0, 0}, {100, 150, 412100, 286000, HALF_PI, -500, 25000},
          {150, 150, 412150, 286000, HALF_PI, 0, 0}},
         2, -500},
    };
    for (const Case& c : cases)
        for (const std::int16_t slot : {std::int16_t{0}, std::int16_t{3}}) {
            ResetStringSlots();
            Put(slot, c.rows);
            EXPECT_EQ(TransitionRadiusBeforeOrigin(slot, c.element), c.radius) << c.what << ", slot " << slot;
        }
    EXPECT_EQ(TransitionRadiusBeforeOrigin(-1, 1), 0);
}

namespace {

// A road starting on an entry transition: anchor at chainage 0 at
// (412000, 286000) heading due north, spiral constant 50000, 100 m long into
// an arc of 500 to the right. The clothoid series give its end 3.330953 east
// and 99.900046 north of the anchor, turned 0.1; the arc of 100 m turns 0.2
// more, its chord of 2 x 500 sin 0.1 = 99.833417 at bearing 0.2.
void PutEntryTransitionRoad(std::int16_t slot) {
    Put(slot, {{0, 0, 412000, 286000, 0, 0, 50000},
               {100, 100, 412003.330953, 286099.900046, 0.1, 500, 0},
               {200, 200, 412023.164791, 286197.743441, 0.3, 0, 0}});
}

}  // namespace

// Seen from the transition, a point its steps cannot bring back into the
// element before they run out is given up at once, at the chainage of the
// first step, and is not within it.
// - On the clothoid carried on to 110 m: its northing is the distance along
//   the tangent, x = l - l^5 / (40 A^2) + l^9 / (3456 A^4) = 109.8390582, and
//   its easting l^3 / (6 A) - l^7 / (336 A^3) + ... = 4.4320290. The first
//   estimate, 109.8390582, lies 0.1609418 short of it along the curve, and
//   the step (always against the hand of the curve) takes it 0.1609418 back,
//   to 109.6781164; twenty steps of that size cannot regain 100 from there,
//   so the search stops. The offset is that of the estimate, on the curve: 0.
// - 20 m west and 10 m south of the anchor: the first estimate is -10, where
//   the curve (C = 5000, tangent 0.001 west of north, x = -9.999999,
//   0.0033333 east) has its centre at (5000.0008333, -4.9999998). From there
//   the point lies 3 PI / 2 - atan(5.0000002 / 5020.0008333) = 3 PI / 2 -
//   0.000996015476, 3.984524e-6 short of the foot's radial: a step of
//   -5000 x 3.984524e-6 = -0.0199226 to -10.0199226, which twenty such steps
//   cannot bring back to 0. The offset, 5000 - 5020.0033234 = -20.0033234.
// - 100 m right of the curve at 103 m: the estimate 92.2950227 steps back
//   10.5644606 to 81.7305621, where the step grows to -20.7289018; that one
//   is undone and the last taken the other way, to 102.8594833, which steps
//   back 0.1404919 to 102.7189914. The eighteen steps left of that size make
//   2.53 m, short of the 2.72 m back to 100, so the search stops there, the
//   offset that of 102.8594833 (worked step by step on the series above).
TEST_F(Chainage, TheTransitionInverseGivesUpAPointItsStepsCannotBringIntoTheElement) {
    PutEntryTransitionRoad(0);
    struct Case {
        const char* what;
        double e, n, chainage, offset;
    } cases[] = {
        {"on the curve 10 m beyond its end", 412004.4320290, 286109.8390582, 109.6781164, 0},
        {"20 m west and 10 m south of its anchor", 412000 - 20, 286000 - 10, -10.0199226, -20.0033234},
        {"100 m right of the curve 3 m beyond its end", 412103.0772693, 286092.2950227, 102.7189914, 100},
    };
    for (const Case& c : cases) {
        double ch = 0, off = 0, rad = 0;
        std::int32_t el = 0;
        bool within = true;
        ElementChainageAndOffset(0, c.e, c.n, 1, ch, off, rad, el, within);
        EXPECT_NEAR(ch, c.chainage, 1e-6) << c.what;
        EXPECT_NEAR(off, c.offset, 1e-6) << c.what;
        EXPECT_FALSE(within) << c.what;
    }
}

// A point at the centre of curvature of the transition's point at 50 m
// (radius 50000 / 50 = 1000; the point 49.9968751 along the tangent and
// 0.4166481 east of it, turned 0.025) is as far from every nearby foot: the
// first estimate is its northing, 24.9994792, and each pair of steps only
// halves the way left to 50 (25, 37.5, 43.75, ...). After its twenty-one
// steps the search is still some centimetres short of 50, inside the
// element, but as it never settled the point is not taken as within.
TEST_F(Chainage, ATransitionInverseThatRunsOutOfStepsIsNotWithin) {
    PutEntryTransitionRoad(0);
    const double e = 412000.4166481 + 1000 * std::cos(0.025), n = 286049.9968751 - 1000 * std::sin(0.025);
    double ch = 0, off = 0, rad = 0;
    std::int32_t el = 0;
    bool within = true;
    ElementChainageAndOffset(0, e, n, 1, ch, off, rad, el, within);
    EXPECT_GT(ch, 49.9);
    EXPECT_LT(ch, 49.998);
    EXPECT_NEAR(off, 1000, 0.001);
    EXPECT_FALSE(within);
}

// Points of transitions by their series, l from the anchor, C = |A / l|:
// the chord leaves the anchor tangent at phi = atan(|t/3 + t^3/105 +
// t^5/5997|), t = l / 2C, and reaches x = l - l^3/(40 C^2) + l^5/(3456 C^4)
// along it (so x tan phi across); the tangent has turned l^2 / 2A.
// - A sharp entry transition (A = 10000) into an arc of 100 right, at its
//   end: t = 0.5, t/3 + t^3/105 + t^5/5997 = 0.1666666667 + 0.0011904762 +
//   0.0000052110 = 0.1678623539; x = 100 - 2.5 + 0.0289351852 = 97.5289351852,
//   across 97.5289351852 x 0.1678623539 = 16.3714366234; turned 0.5.
// - A string that ends where its entry transition (A = 50000) does, its last
//   row a straight's (radius 0): it turns right, as into an arc: t = 0.1,
//   0.0333428588; x = 99.9000462963, across 3.3309531388; radius +500.
// - A string that starts on a transition loosening into a straight, the
//   transition's own radius left 0: with no radius to give its hand it turns
//   left, so 100 back from its origin at (412100, 286000), heading east, it
//   lies 99.9000462963 back and 3.3309531388 north of the straight, heading
//   0.1 south of east (HALF_PI + 0.1), radius -500.
// - An exit transition after an arc of 300 left, at its anchor: the anchor
//   point and bearing, and the radius infinite on the hand of the arc
//   before it: -1e38.
TEST_F(Chainage, TransitionPointsTakeTheirSeriesAndTheirHand) {
    struct Case {
        const char* what;
        std::vector<Row> rows;
        double chainage;
        std::int32_t element;
        double e, n, bearing, radius;
    } cases[] = {
        {"the end of a sharp entry transition",
         {{0, 0, 412000, 286000, 0, 0, 10000}, {100, 100, 412016.371437, 286097.528935, 0.5, 100, 0},
          {150, 150, 412050.099463, 286133.733480, 1.0, 0, 0}},
         100, 1, 412016.3714366234, 286097.5289351852, 0.5, 100},
        {"the end of a string ending on its entry transition",
         {{0, 0, 412000, 286000, 0, 0, 50000}, {100, 100, 412003.330953, 286099.900046, 0.1, 0, 0}},
         100, 1, 412003.3309531388, 286099.9000462963, 0.1, 500},
        {"the start of a transition without a radius loosening into a straight",
         {{0, 100, 412100, 286000, HALF_PI, 0, 50000}, {100, 100, 412100, 286000, HALF_PI, 0, 0},
          {200, 200, 412200, 286000, HALF_PI, 0, 0}},
         0, 1, 412000.0999537037, 286003.3309531388, HALF_PI + 0.1, -500},
        {"the anchor of an exit transition after an arc of 300 left",
         {{0, 0, 412000, 286000, HALF_PI, -300, 0}, {100, 150, 412145.405, 286032.870, HALF_PI - 1.0 / 3, 500, 25000},
          {150, 150, 412145.405, 286032.870, HALF_PI - 1.0 / 3, 0, 0}},
         150, 2, 412145.405, 286032.870, HALF_PI - 1.0 / 3, -1e38},
    };
    for (const Case& c : cases) {
        ResetStringSlots();
        Put(1, c.rows);
        double e = 0, n = 0, b = 0, r = 0;
        ASSERT_TRUE(StringPointAtChainage(c.chainage, c.element, 1, e, n, b, r)) << c.what;
        EXPECT_NEAR(e, c.e, 1e-8) << c.what;
        EXPECT_NEAR(n, c.n, 1e-8) << c.what;
        EXPECT_NEAR(b, c.bearing, 1e-12) << c.what;
        EXPECT_EQ(r, c.radius) << c.what;
    }
}
