// The section's pipe geometry: chord, arc, the nine lines along the pipe and
// the trench layer levels.
#include "sections/live/SectionPipe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fluvanta::sections {
namespace {

SectionPipe Straight(double radius = 0) {
    SectionPipe p;
    p.upEast = 0;
    p.upNorth = 0;
    p.downEast = 0;
    p.downNorth = 10;
    p.upOutInvert = 10;
    p.downInInvert = 9;
    p.pInternalDia = 0.3;
    p.pWallWidth = 0.05;
    p.pShallowDepth = 0.6;
    p.pDeepDepth = 1.0;
    p.pipeArcRadius = radius;
    p.CalcTheParallels();
    return p;
}

TEST(SectionPipe, StraightPipeLines) {
    const SectionPipe p = Straight();
    EXPECT_DOUBLE_EQ(p.pipeChordBrg(), 0);
    EXPECT_DOUBLE_EQ(p.pipeArcLength(), 10);
    EXPECT_DOUBLE_EQ(p.pipeEntryBrg(), 0);
    EXPECT_DOUBLE_EQ(p.pInternalRadius(), 0.15);
    const double east[10] = {0, -0.5, -0.3, -0.2, -0.15, 0, 0.15, 0.2, 0.3, 0.5};
    for (int i = 1; i <= 9; ++i) {
        double ue = 9, un = 9, de = 9, dn = 9, r = 9;
        p.ReturnLine(i, ue, un, de, dn, r);
        EXPECT_NEAR(ue, east[i], 1e-12) << i;
        EXPECT_NEAR(de, east[i], 1e-12) << i;
        EXPECT_NEAR(un, 0, 1e-12) << i;
        EXPECT_NEAR(dn, 10, 1e-12) << i;
        EXPECT_EQ(r, 0) << i;
    }
    // Wider trenches: the edges stand at half their widths.
    SectionPipe wide = Straight();
    wide.pDeepDepth = 1.2;
    wide.pShallowDepth = 0.8;
    wide.CalcTheParallels();
    const double edges[][2] = {{1, -0.6}, {2, -0.4}, {8, 0.4}, {9, 0.6}};
    for (const auto& e : edges) {
        double ue = 9, un = 9, de = 9, dn = 9, r = 9;
        wide.ReturnLine(static_cast<int>(e[0]), ue, un, de, dn, r);
        EXPECT_NEAR(ue, e[1], 1e-12) << e[0];
        EXPECT_NEAR(de, e[1], 1e-12) << e[0];
    }
}

TEST(SectionPipe, CurvedPipeLinesAroundTheCentre) {
    const SectionPipe p = Straight(10);
    EXPECT_GT(p.pipeCenterX(), 0);  // to the east of a chord running north
    EXPECT_GT(p.pipeArcLength(), 10);
    double ue = 0, un = 0, de = 0, dn = 0, r = 0;
    p.ReturnLine(1, ue, un, de, dn, r);
    EXPECT_DOUBLE_EQ(r, 10.5);
    EXPECT_NEAR(std::hypot(ue - p.pipeCenterX(), un - p.pipeCenterY()), 10.5, 1e-9);
    p.ReturnLine(9, ue, un, de, dn, r);
    EXPECT_DOUBLE_EQ(r, 9.5);
    EXPECT_NEAR(std::hypot(de - p.pipeCenterX(), dn - p.pipeCenterY()), 9.5, 1e-9);
    p.ReturnLine(5, ue, un, de, dn, r);
    EXPECT_DOUBLE_EQ(r, 10);
    EXPECT_DOUBLE_EQ(dn, 10);
    // The pipe leaves its up end half the swept angle off its chord, to the
    // left for a right-hand curve (not brought back into 0..2 pi).
    EXPECT_NEAR(p.pipeEntryBrg(), -std::asin(0.5), 1e-12);
    EXPECT_NEAR(Straight(-10).pipeEntryBrg(), std::asin(0.5), 1e-12);
    // A radius too small to span the chord (4 on a chord of 10) lays no arc;
    // its entry direction is still a number: the chord turned a quarter left.
    EXPECT_NEAR(Straight(4).pipeEntryBrg(), -std::asin(1.0), 1e-12);
    EXPECT_NEAR(Straight(-4).pipeEntryBrg(), std::asin(1.0), 1e-12);
}

// The nine lines of a curved pipe, the 10 m chord north from (0, 0) to
// (0, 10) bent to a radius of 10 either way: curving right (+10) its centre
// stands east of the chord at (5 √3, 5), the up end at 240° from it and the
// down end at 300°, the arc sweeping 60° clockwise, 10 π / 3 long; curving
// left (-10) the centre stands at (-5 √3, 5), the ends at 120° and 60°.
// Line k stands off the pipe by o (positive to the left: 0.5, 0.3, 0.2,
// 0.15, 0, -0.15, -0.2, -0.3, -0.5), radius R + o, at (-o √3 / 2) east,
// from 5 - |R + o| / 2 to 5 + |R + o| / 2 north: line 1 to the west, the
// left, whichever way the pipe curves.
TEST(SectionPipe, TheLinesOfACurvedPipeEitherWay) {
    const double root3 = std::sqrt(3.0), pi = std::acos(-1.0);
    const double offset[10] = {0, 0.5, 0.3, 0.2, 0.15, 0, -0.15, -0.2, -0.3, -0.5};
    struct Case {
        double radius, centreX, startBrg, endBrg;
    } cases[] = {{10, 5 * root3, 4 * pi / 3, 5 * pi / 3}, {-10, -5 * root3, 2 * pi / 3, pi / 3}};
    for (const Case& c : cases) {
        const SectionPipe p = Straight(c.radius);
        EXPECT_NEAR(p.pipeChordLength(), 10, 1e-12) << c.radius;
        EXPECT_NEAR(p.pipeCenterX(), c.centreX, 1e-9) << c.radius;
        EXPECT_NEAR(p.pipeCenterY(), 5, 1e-9) << c.radius;
        EXPECT_NEAR(p.pipeStartBrg(), c.startBrg, 1e-9) << c.radius;
        EXPECT_NEAR(p.pipeEndBrg(), c.endBrg, 1e-9) << c.radius;
        EXPECT_NEAR(p.pipeInternalAng(), pi / 3, 1e-9) << c.radius;
        EXPECT_NEAR(p.pipeArcLength(), 10 * pi / 3, 1e-9) << c.radius;
        for (int i = 1; i <= 9; ++i) {
            double ue = 0, un = 0, de = 0, dn = 0, r = 0;
            p.ReturnLine(i, ue, un, de, dn, r);
            const double radius = c.radius + offset[i];
            EXPECT_NEAR(r, radius, 1e-12) << c.radius << " line " << i;
            EXPECT_NEAR(ue, -offset[i] * root3 / 2, 1e-9) << c.radius << " line " << i;
            EXPECT_NEAR(de, -offset[i] * root3 / 2, 1e-9) << c.radius << " line " << i;
            EXPECT_NEAR(un, 5 - std::fabs(radius) / 2, 1e-9) << c.radius << " line " << i;
            EXPECT_NEAR(dn, 5 + std::fabs(radius) / 2, 1e-9) << c.radius << " line " << i;
        }
    }
}

// A straight pipe at survey coordinates running 6 m east and 8 m north from
// its up end (bearing atan(3 / 4), 10 m long): its lines stand off it by
// the same widths as the pipe running north, along (-0.8, 0.6) on its left
// and (0.8, -0.6) on its right. Its build height is the selected fill and
// the bed, 0.3 + 0.1.
TEST(SectionPipe, TheLinesOfAStraightPipeOnABearing) {
    SectionPipe p = Straight();
    p.upEast = 412100;
    p.upNorth = 305200;
    p.downEast = 412106;
    p.downNorth = 305208;
    p.pDepthSurround = 0.3;
    p.pBedDepth = 0.1;
    p.CalcTheParallels();
    EXPECT_NEAR(p.pipeChordBrg(), std::atan2(3.0, 4.0), 1e-12);
    EXPECT_NEAR(p.pipeEntryBrg(), std::atan2(3.0, 4.0), 1e-12);
    EXPECT_NEAR(p.pipeChordLength(), 10, 1e-9);
    EXPECT_NEAR(p.pipeArcLength(), 10, 1e-9);
    EXPECT_NEAR(p.pipeBuildHeight(), 0.4, 1e-12);
    const double offset[10] = {0, 0.5, 0.3, 0.2, 0.15, 0, -0.15, -0.2, -0.3, -0.5};
    for (int i = 1; i <= 9; ++i) {
        double ue = 0, un = 0, de = 0, dn = 0, r = 9;
        p.ReturnLine(i, ue, un, de, dn, r);
        EXPECT_NEAR(ue, 412100 - 0.8 * offset[i], 1e-9) << i;
        EXPECT_NEAR(un, 305200 + 0.6 * offset[i], 1e-9) << i;
        EXPECT_NEAR(de, 412106 - 0.8 * offset[i], 1e-9) << i;
        EXPECT_NEAR(dn, 305208 + 0.6 * offset[i], 1e-9) << i;
        EXPECT_EQ(r, 0) << i;
    }
}

TEST(SectionPipe, UnsetEndsComputeNothing) {
    SectionPipe p;
    p.upEast = 0;
    p.upNorth = 0;
    p.downNorth = 10;  // downEast left unset
    p.CalcTheParallels();
    EXPECT_EQ(p.pipeChordBrg(), kUnset);
    double ue = 7, un = 7, de = 7, dn = 7, r = 7;
    p.ReturnLine(1, ue, un, de, dn, r);
    EXPECT_EQ(ue, 0);
    EXPECT_EQ(dn, 0);
}

TEST(SectionPipe, LinesOutsideOneToNineChangeNothing) {
    const SectionPipe p = Straight();
    for (int i : {0, 10, -1}) {
        double ue = 7, un = 7, de = 7, dn = 7, r = 7;
        p.ReturnLine(i, ue, un, de, dn, r);
        EXPECT_EQ(ue + un + de + dn + r, 35) << i;
    }
}

TEST(SectionPipe, LayerLevels) {
    SectionPipe p = Straight();
    p.currentInvertLevel = 10.0;
    p.currentInvertLevel2 = 9.0;
    p.pBedDepth = 0.1;
    p.pDepthSurround = 0.3;
    p.pDepthAboveTop = 0.3;
    double bottom = 0, top = 0, surround = 0;
    bool wide = true;
    p.getPipeLayeringLevels(bottom, top, surround, wide, 1, 1.0);
    EXPECT_NEAR(bottom, 9.85, 1e-12);
    EXPECT_NEAR(top, 9.95, 1e-12);
    EXPECT_NEAR(surround, 10.55, 1e-12);
    EXPECT_FALSE(wide);  // no covers
    p.getPipeLayeringLevels(bottom, top, surround, wide, 2, 1.0);
    EXPECT_NEAR(bottom, 8.85, 1e-12);
    // Covers 12 and 10: halfway along the 10 m pipe the cover is 11, 1 above
    // invert 10.
    p.upCover = 12;
    p.downCover = 10;
    p.arcDistFromUp = 5;
    p.getPipeLayeringLevels(bottom, top, surround, wide, 1, 0.9);
    EXPECT_TRUE(wide);
    p.getPipeLayeringLevels(bottom, top, surround, wide, 1, 1.0);
    EXPECT_FALSE(wide);  // equal is not deeper
    p.getPipeLayeringLevels(bottom, top, surround, wide, 2, 0.9);
    EXPECT_TRUE(wide);  // the cover at the first crossing, against invert 9
    p.downCover = 0;  // one cover alone decides nothing
    p.getPipeLayeringLevels(bottom, top, surround, wide, 1, 1.0);
    EXPECT_FALSE(wide);
    // At the up end the cover stands 1.0 above the invert by the levels
    // (64.498 over 63.498), though the difference comes out
    // 1.000000000000007: equal, so not deeper.
    p.upCover = 64.498;
    p.downCover = 64.0;
    p.arcDistFromUp = 0;
    p.currentInvertLevel = 63.498;
    p.getPipeLayeringLevels(bottom, top, surround, wide, 1, 1.0);
    EXPECT_FALSE(wide);
}

TEST(SectionPipe, WideTrenchByTheCoverAtTheCrossing) {
    // The 10 m pipe; the cover is interpolated between the two covers by the
    // first crossing's distance from the up end, then set against the
    // crossing's invert. Both covers are needed.
    struct Case {
        const char* name;
        double upCover, downCover, distance, invert1, invert2;
        int index;
        double wideDepth;
        bool wide;
    };
    const Case cases[] = {
        {"up cover alone", 12, 0, 1, 10, 9, 1, 0.5, false},          // 10.8 would stand 0.8 above
        {"down cover alone", 0, 11.5, 9, 10, 9, 2, 1.0, false},      // 10.35 would stand 1.35 above 9
        {"covers near datum", 1.0, 0.6, 5, -0.5, -0.9, 1, 1.0, true},  // 0.8 is 1.3 above -0.5
        {"covers near datum, shallow", 1.0, 0.6, 5, -0.1, -0.9, 1, 1.0, false},  // 0.9 above
        {"at the up end", 12, 11, 0, 10.5, 9, 1, 1.45, true},                     // 12 is 1.5 above
        {"a metre along", 12, 11, 1, 10.5, 9, 1, 1.45, false},                    // 11.9 is 1.4 above
    };
    for (const Case& c : cases) {
        SectionPipe p = Straight();
        p.upCover = c.upCover;
        p.downCover = c.downCover;
        p.arcDistFromUp = c.distance;
        p.currentInvertLevel = c.invert1;
        p.currentInvertLevel2 = c.invert2;
        double bottom = 0, top = 0, surround = 0;
        bool wide = !c.wide;
        p.getPipeLayeringLevels(bottom, top, surround, wide, c.index, c.wideDepth);
        EXPECT_EQ(wide, c.wide) << c.name;
    }
    // A connection 1 m long, covers 12 and 10: half way along the cover is
    // 11, 1 m above invert 10, shallower than 1.5 (the up cover would stand
    // 2 m above).
    SectionPipe shortOne = Straight();
    shortOne.downNorth = 1;
    shortOne.CalcTheParallels();
    shortOne.upCover = 12;
    shortOne.downCover = 10;
    shortOne.arcDistFromUp = 0.5;
    shortOne.currentInvertLevel = 10;
    double bottom = 0, top = 0, surround = 0;
    bool wide = true;
    shortOne.getPipeLayeringLevels(bottom, top, surround, wide, 1, 1.5);
    EXPECT_FALSE(wide);
}

TEST(SectionPipe, InvertAlongThePipe) {
    const SectionPipe p = Straight();
    const double cases[][2] = {{0, 10}, {4, 9.6}, {10, 9}, {2.5, 9.75}};
    for (const auto& c : cases) EXPECT_NEAR(p.invertAt(c[0]), c[1], 1e-12) << c[0];
    // A short connection, 0.8 long from 10.00 to 9.96, falls along it too.
    SectionPipe shortOne = Straight();
    shortOne.downNorth = 0.8;
    shortOne.downInInvert = 9.96;
    shortOne.CalcTheParallels();
    EXPECT_NEAR(shortOne.invertAt(0.4), 9.98, 1e-12);
    EXPECT_NEAR(shortOne.invertAt(0.8), 9.96, 1e-12);
    // Two ends at one place (a connection whose nodes stand on each other):
    // no length to fall along, so the up invert, never a level of no number.
    SectionPipe none = Straight();
    none.downNorth = 0;
    none.CalcTheParallels();
    EXPECT_EQ(none.pipeArcLength(), 0);
    EXPECT_DOUBLE_EQ(none.invertAt(0), 10);
}

}  // namespace
}  // namespace fluvanta::sections
