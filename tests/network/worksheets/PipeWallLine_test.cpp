#include "network/worksheets/PipeWallLine.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "network/library/DefinitionCollections.h"
#include "platform/runtime/RuntimeError.h"
#include "WorksheetTestSupport.h"

namespace fluvanta {
namespace {

constexpr double kPiPipeWall = 3.14159265358979;

ManholeDetails Chamber(std::string id, double width, double length, double wall) {
    ManholeDetails m;
    m.ID = std::move(id);
    m.mhWidth = width;
    m.mhLength = length;
    m.mhWallWidth = wall;
    return m;
}

class PipeWallLineTest : public ::testing::Test {
protected:
    test::WorksheetFixtureState st;
    Grid* g = nullptr;
    double dx = -1, dy = -1, ux = -1, uy = -1, plan = -1;

    void SetUp() override {
        g = &st.layOut(10);
        ResetPipeLengthSettings();
        PipeDetails p;
        p.ID = "P200";
        p.pInternalDia = 0.2;
        PipeDetails walled;  // 0.15 inside, 0.025 walls: 0.1 from its line to its outside
        walled.ID = "P150W";
        walled.pInternalDia = 0.15;
        walled.pWallWidth = 0.025;
        ReplaceDefinitionCollections({Chamber("ROUND", 0, 1.2, 0.1), Chamber("SQ", 1.0, 1.0, 0.1),
                                      Chamber("WIDE", 2.0, 1.0, 0), Chamber("BIG", 3.0, 3.0, 0),
                                      Chamber("LONG", 5.0, 1.0, 0)},
                                     {p, walled}, {}, {});
        // Down node D at (0, 0), up node U at (10, 0): the pipe runs east from D.
        node(1, "D", "0", "0", "");
        node(2, "U", "10", "0", "");
        test::SetPipe(*g, 1, "D", "U", "{P}");
        pipe(gColPipeDownOutlet, "10");
        pipe(gColPipeUpOutlet, "10");
    }
    void TearDown() override {
        ResetDefinitionCollections();
        ResetPipeLengthSettings();
    }
    void node(std::int32_t row, const std::string& id, const std::string& e, const std::string& n,
              const std::string& type, const std::string& rotation = "") {
        test::SetNode(*g, row, id, e, n);
        g->setText(kNodesSheet, gColNodeType, row, type);
        g->setText(kNodesSheet, gColNodeRotation, row, rotation);
    }
    void pipe(std::int32_t col, const std::string& t) { g->setText(kPipesSheet, col, 1, t); }
    double run(int rule) { return PipeLineBetweenWalls(*g, "{P}", rule, dx, dy, ux, uy, "", plan); }
};

TEST_F(PipeWallLineTest, CentresAndEndsWithoutChambers) {
    pipe(gColPipeUpOutlet, "11");
    EXPECT_DOUBLE_EQ(run(kLengthCentres), std::sqrt(101.0));
    EXPECT_DOUBLE_EQ(plan, 10);
    // An end without a level: the length is taken in plan, never from level 0
    // up to the other end's level.
    for (std::int32_t col : {gColPipeUpOutlet, gColPipeDownOutlet}) {
        const std::string was = g->text(kPipesSheet, col, 1);
        pipe(col, "");
        EXPECT_DOUBLE_EQ(run(kLengthCentres), 10);
        pipe(col, was);
    }
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(ux, 10);
    // Without chambers a straight pipe's ends stay at the centres, offsets or not.
    pipe(gColPipeDownOffset, "0.5");
    run(kLengthInnerWalls);
    EXPECT_EQ(dy, 0);
    EXPECT_EQ(uy, 0);
    // Empty GUID: nothing touched; unknown GUID: zeros.
    dx = 7;
    EXPECT_EQ(PipeLineBetweenWalls(*g, "", 2, dx, dy, ux, uy, "", plan), 0);
    EXPECT_EQ(dx, 7);
    // The same by its row (a row whose GUID cell is empty).
    EXPECT_EQ(PipeLineBetweenWalls(*g, 1, "", 2, dx, dy, ux, uy, "", plan), 0);
    EXPECT_EQ(dx, 7);
    EXPECT_EQ(PipeLineBetweenWalls(*g, "{NONE}", 2, dx, dy, ux, uy, "", plan), 0);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(plan, 0);
    // A node that is not there: no length (never one measured from 0, 0).
    g->setText(kNodesSheet, gColNodeId, 2, "");
    dx = 7;
    EXPECT_EQ(run(kLengthCentres), kWallLengthNotComputed);
    EXPECT_EQ(dx, 7);
}

TEST_F(PipeWallLineTest, RoundChambersInnerAndOuterWalls) {
    node(1, "D", "0", "0", "ROUND");
    node(2, "U", "10", "0", "round");
    EXPECT_NEAR(run(kLengthInnerWalls), 10 - 2 * 0.6, 1e-12);
    EXPECT_NEAR(dx, 0.6, 1e-12);
    EXPECT_NEAR(ux, 9.4, 1e-12);
    EXPECT_NEAR(run(kLengthOuterWalls), 10 - 2 * 0.7, 1e-12);
    EXPECT_NEAR(dx, 0.7, 1e-12);
    // Rule 4: |offset| + half the outer width reaching the wall leaves the offset point.
    pipe(gColPipeType, "P200");
    pipe(gColPipeDownOffset, "0.55");
    run(kLengthInnerWallsPelf);
    EXPECT_NEAR(dx, 0, 1e-12);
    EXPECT_NEAR(dy, -0.55, 1e-12);
    // An offset beyond the chamber's wall cannot be measured to the inner wall.
    pipe(gColPipeDownOffset, "0.7");
    EXPECT_EQ(run(kLengthInnerWalls), kWallLengthNotComputed);
}

// A chamber given by its inside diameter alone (no width, no wall) is a
// round chamber all the same: 1.0 across, its inner wall 0.5 from each
// centre, so the pipe 10 long between centres is 9 between the walls.
TEST_F(PipeWallLineTest, AChamberGivenByItsDiameterAloneIsRound) {
    ReplaceDefinitionCollections({Chamber("D1000", 0, 1.0, 0)}, {}, {}, {});
    node(1, "D", "0", "0", "D1000");
    node(2, "U", "10", "0", "D1000");
    EXPECT_NEAR(run(kLengthInnerWalls), 9, 1e-12);
    EXPECT_NEAR(dx, 0.5, 1e-12);
    EXPECT_NEAR(ux, 9.5, 1e-12);
}

TEST_F(PipeWallLineTest, RectangularChamberTurnedAndTheProtrusion) {
    node(1, "D", "0", "0", "WIDE");
    EXPECT_NEAR(run(kLengthInnerWalls), 9.0, 1e-9);  // half the width, 1.0, east of D
    EXPECT_NEAR(dx, 1.0, 1e-9);
    node(1, "D", "0", "0", "WIDE", "90");  // decimal degrees in the default bearing mode
    run(kLengthInnerWalls);
    EXPECT_NEAR(dx, 0.5, 1e-9);  // turned a quarter: half the length now lies east
    // Rule 4 with a 0.2 pipe in a 1.0 square: the wall at 0.5, less the protrusion.
    node(1, "D", "0", "0", "SQ");
    pipe(gColPipeType, "P200");
    gDefaultPelf = 0.05;
    run(kLengthInnerWallsPelf);
    EXPECT_NEAR(dx, 0.45, 1e-9);
    EXPECT_NEAR(dy, 0, 1e-9);
    gLocalPelf = 0.6;  // the project's value wins; larger than the wall distance
    run(kLengthInnerWallsPelf);
    EXPECT_NEAR(dx, -0.1, 1e-9);  // behind the offset point
    EXPECT_NEAR(dy, 0, 1e-9);
}

// The down end under the outer-wall and effective-length rules, worked by
// hand: D's chamber in turn (U has none, so the up end stays at (10, 0)),
// both ends offset alike (the line stays parallel, `offset` south of D), a
// P150W pipe 0.1 from its line to its outside, a protrusion of `pelf`.
TEST_F(PipeWallLineTest, OuterWallAndEffectiveLengthEnds) {
    struct Case {
        const char* what;
        const char* type;
        const char* rotation;
        int rule;
        double offset, pelf, x, y;
        const char* pipeType = "P150W";
    };
    const double s2 = std::sqrt(0.5);  // a 1.0 square turned 45 degrees reaches s2 along the line
    const Case cases[] = {
        {"round, outer wall", "ROUND", "", kLengthOuterWalls, 0, 0, 0.7, 0},
        {"round, outer wall, offset", "ROUND", "", kLengthOuterWalls, 0.3, 0, std::sqrt(0.49 - 0.09), -0.3},
        {"round, inner wall, offset", "ROUND", "", kLengthInnerWalls, 0.3, 0, std::sqrt(0.36 - 0.09), -0.3},
        // The pipe's outside (0.1 from its line) meets the inner wall; the
        // protrusion further in.
        {"round, effective", "ROUND", "", kLengthInnerWallsPelf, 0, 0.05, std::sqrt(0.36 - 0.01) - 0.05, 0},
        {"round, effective, offset", "ROUND", "", kLengthInnerWallsPelf, 0.3, 0.05, std::sqrt(0.36 - 0.16) - 0.05,
         -0.3},
        {"round, effective, the outside at the wall", "ROUND", "", kLengthInnerWallsPelf, 0.5, 0.05, 0, -0.5},
        {"square, outer wall", "SQ", "", kLengthOuterWalls, 0, 0, 0.6, 0},
        {"square, outer wall, offset", "SQ", "", kLengthOuterWalls, 0.3, 0, 0.6, -0.3},
        {"square turned, inner wall", "SQ", "45", kLengthInnerWalls, 0, 0, s2, 0},
        {"square turned, outer wall", "SQ", "45", kLengthOuterWalls, 0, 0, std::sqrt(0.72), 0},
        // A rotation that reads as no angle leaves the chamber square to the grid.
        {"square, a rotation that is no angle", "SQ", "NE", kLengthInnerWalls, 0, 0, 0.5, 0},
        // Both outsides meet the diamond 0.1 short of the line's point.
        {"square turned, effective", "SQ", "45", kLengthInnerWallsPelf, 0, 0.05, s2 - 0.1 - 0.05, 0},
        // Offset 0.2: the south outside (at -0.3) meets the wall first, at
        // s2 - 0.3; the end is the protrusion short of that, back on the line.
        {"square turned, effective, offset", "SQ", "45", kLengthInnerWallsPelf, 0.2, 0.05, s2 - 0.3 - 0.05, -0.2},
        {"square turned, protrusion past the wall", "SQ", "45", kLengthInnerWallsPelf, 0.2, 0.6, s2 - 0.3 - 0.6,
         -0.2},
        // Offset north: the north outside (at 0.3) meets the wall first.
        {"square turned, effective, offset north", "SQ", "45", kLengthInnerWallsPelf, -0.2, 0.05, s2 - 0.3 - 0.05,
         0.2},
        // A 3 m square turned 45 degrees reaches 1.5 x sqrt 2 along the line.
        {"big square turned, effective, offset", "BIG", "45", kLengthInnerWallsPelf, 0.2, 0.05,
         3 * s2 - 0.3 - 0.05, -0.2},
        // A pipe type the library lacks has no outside: its line meets the wall.
        {"round, effective, no such pipe", "ROUND", "", kLengthInnerWallsPelf, 0, 0.05, 0.6 - 0.05, 0, "NOPE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pipe(gColPipeType, c.pipeType);
        node(1, "D", "0", "0", c.type, c.rotation);
        pipe(gColPipeDownOffset, std::to_string(c.offset));
        pipe(gColPipeUpOffset, std::to_string(c.offset));
        gLocalPelf = c.pelf;
        const double length = run(c.rule);
        EXPECT_NEAR(dx, c.x, 1e-9);
        EXPECT_NEAR(dy, c.y, 1e-9);
        EXPECT_EQ(ux, 10);  // no chamber at U: its centre
        EXPECT_EQ(uy, 0);
        EXPECT_NEAR(length, std::hypot(10 - c.x, c.y), 1e-9);
    }
}

// A pipe leaving a square chamber at a slant: its two outsides (0.1 either
// side of its line, P150W) meet the east wall x = 0.5 of the 1.0 square SQ
// at different distances, and the effective end is the protrusion short of
// the nearer one, back on the pipe's line. The two wall points share their
// easting (both on the east wall) but not their northing: they are not one
// point. Worked independently: the direction u from D (0, 0) to U, each
// outside's start h n (n the unit normal to the left or right), its distance
// to the wall t = (0.5 - h n.x) / u.x; the end (min t - p) u.
TEST_F(PipeWallLineTest, ASlantedPipeMeetsTheWallWithItsNearerOutside) {
    struct Case {
        const char* what;
        double upNorthing;
    };
    const Case cases[] = {
        {"up node north of east: the right outside is nearer", 3},
        {"up node south of east: the left outside is nearer", -3},
    };
    const double h = 0.1, pelf = 0.05;
    node(1, "D", "0", "0", "SQ");
    pipe(gColPipeType, "P150W");
    gLocalPelf = pelf;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        node(2, "U", "10", std::to_string(c.upNorthing), "");
        const double len = std::hypot(10.0, c.upNorthing);
        const double ux0 = 10 / len, uy0 = c.upNorthing / len;
        double nearest = 1e9;
        for (double side : {1.0, -1.0}) {
            const double sx = side * -uy0 * h, sy = side * ux0 * h;
            const double t = (0.5 - sx) / ux0;
            ASSERT_LE(std::fabs(sy + t * uy0), 0.5);  // on the east wall itself
            nearest = std::min(nearest, t);
        }
        const double ex = (nearest - pelf) * ux0, ey = (nearest - pelf) * uy0;
        const double length = run(kLengthInnerWallsPelf);
        EXPECT_NEAR(dx, ex, 1e-9);
        EXPECT_NEAR(dy, ey, 1e-9);
        EXPECT_NEAR(ux, 10, 1e-12);
        EXPECT_NEAR(uy, c.upNorthing, 1e-12);
        EXPECT_NEAR(length, std::hypot(10 - ex, c.upNorthing - ey), 1e-9);
    }
}

// A curved pipe of radius 10 over the 10 m from D to U leaves D at 30
// degrees to the chord (half the 60 degrees it turns through): its end at a
// chamber lies along that tangent, on the side the curve bends. A positive
// Radius puts the centre right of U -> D (heading west: north of the chord),
// so the arc bows south and leaves D heading south of east; a negative one
// bows north. U has no chamber, so the up end stays at (10, 0); the length
// is the arc of 10 over the chord between the two ends.
TEST_F(PipeWallLineTest, CurvedPipeEndsAlongTheTangentAtTheChamber) {
    struct Case {
        const char* what;
        const char* type;
        int rule;
        double along;  // from D's centre to the end, along the tangent
    };
    const double c30 = std::cos(kPiPipeWall / 6);
    const Case cases[] = {
        {"round, inner wall", "ROUND", kLengthInnerWalls, 0.6},
        {"round, outer wall", "ROUND", kLengthOuterWalls, 0.7},
        {"square, inner wall at x = 0.5", "SQ", kLengthInnerWalls, 0.5 / c30},
        {"square, outer wall at x = 0.6", "SQ", kLengthOuterWalls, 0.6 / c30},
        {"3 m square, inner wall at x = 1.5", "BIG", kLengthInnerWalls, 1.5 / c30},
    };
    for (const Case& c : cases) {
        for (const char* radius : {"10", "-10"}) {
            SCOPED_TRACE(std::string(c.what) + ", radius " + radius);
            const double side = radius[0] == '-' ? 1.0 : -1.0;  // north +, south -
            pipe(gColPipeRadius, radius);
            node(1, "D", "0", "0", c.type);
            const double length = run(c.rule);
            EXPECT_NEAR(dx, c.along * c30, 1e-9);
            EXPECT_NEAR(dy, side * c.along / 2, 1e-9);
            EXPECT_NEAR(ux, 10, 1e-9);
            EXPECT_NEAR(uy, 0, 1e-9);
            const double chord = std::hypot(10 - dx, dy);
            EXPECT_NEAR(length, 20 * std::asin(chord / 20), 1e-9);
        }
    }
}

// A chamber more than twice as wide as it is long: a curved pipe of radius
// 100 over the 10 m chord leaves D at asin(0.05), about 2.87 degrees, and
// its tangent meets the east wall at x = 2.5, beyond twice the chamber's
// length (2 m) from the centre. Its end is there, not at the centre.
TEST_F(PipeWallLineTest, ACurvedPipeInAChamberMoreThanTwiceAsWideAsLongEndsAtItsWall) {
    pipe(gColPipeRadius, "100");
    node(1, "D", "0", "0", "LONG");
    const double t = std::tan(std::asin(0.05));
    const double length = run(kLengthInnerWalls);
    EXPECT_NEAR(dx, 2.5, 1e-9);
    EXPECT_NEAR(std::fabs(dy), 2.5 * t, 1e-9);
    EXPECT_NEAR(length, 200 * std::asin(std::hypot(7.5, 2.5 * t) / 200), 1e-9);  // about 7.503
    // So do the pipe's outsides, 0.1 either side of its line: the nearer
    // one starts 0.1 sin(a) east of D and meets the wall (2.5 - 0.1 sin(a)) /
    // cos(a) along, and the end is the protrusion, 0.05, short of that.
    pipe(gColPipeType, "P200");
    gDefaultPelf = 0.05;
    run(kLengthInnerWallsPelf);
    EXPECT_NEAR(dx, 2.5 - 0.1 * 0.05 - 0.05 * std::cos(std::asin(0.05)), 1e-9);
}

TEST_F(PipeWallLineTest, CurvedPipeScaledByTheChordRatio) {
    pipe(gColPipeRadius, "10");
    pipe(gColPipeUpOutlet, "11");
    plan = 123;
    const double arc = 20 * std::asin(0.5);
    EXPECT_NEAR(run(kLengthCentres), arc * std::sqrt(101.0) / 10, 1e-9);
    EXPECT_EQ(plan, 123);
    pipe(gColPipeRadius, "4");  // cannot span 10
    EXPECT_EQ(run(kLengthCentres), kWallLengthNotComputed);
    // A 1 m chord on radius 1 subtends 60 degrees: an arc of pi/3, level
    // ends flat so no 3D stretch.
    node(2, "U", "1", "0", "");
    pipe(gColPipeRadius, "1");
    pipe(gColPipeUpOutlet, "10");
    EXPECT_NEAR(run(kLengthCentres), kPiPipeWall / 3, 1e-9);
    // Both ends at one place: no arc, the length is the fall between them.
    node(2, "U", "0", "0", "");
    pipe(gColPipeUpOutlet, "11");
    EXPECT_DOUBLE_EQ(run(kLengthCentres), 1.0);
}

// A junction pipe (row 2) joins the main pipe D -> U 4 m from its down end
// D, at (4, 0), and runs up to K at (4, 6), a 1.2 round chamber. Its down
// end is the junction point itself (no chamber, no offset) and the pipe
// counts as straight whatever its Radius cell holds: inner wall to junction
// point 6 - 0.6 = 5.4, the ends level.
TEST_F(PipeWallLineTest, AJunctionPipeRunsStraightFromItsJunctionPoint) {
    node(3, "K", "4", "6", "ROUND");
    test::SetPipe(*g, 2, "J(U,4,D)", "K", "{J}", "{P}");
    g->setText(kPipesSheet, gColPipeDownOutlet, 2, "10");
    g->setText(kPipesSheet, gColPipeUpOutlet, 2, "10");
    g->setText(kPipesSheet, gColPipeRadius, 2, "25");
    const struct {
        int rule;
        double upY, length;
    } cases[] = {{kLengthCentres, 6, 6}, {kLengthInnerWalls, 5.4, 5.4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        plan = -1;
        EXPECT_NEAR(PipeLineBetweenWalls(*g, "{J}", c.rule, dx, dy, ux, uy, "", plan), c.length, 1e-9);
        EXPECT_NEAR(dx, 4, 1e-9);
        EXPECT_NEAR(dy, 0, 1e-9);
        EXPECT_NEAR(ux, 4, 1e-9);
        EXPECT_NEAR(uy, c.upY, 1e-9);
        EXPECT_NEAR(plan, c.length, 1e-9);  // straight: the plan length is given
    }
}

TEST_F(PipeWallLineTest, InfoAgreesAtTheOldPosition) {
    node(1, "D", "0", "0", "ROUND");
    node(2, "U", "10", "3", "SQ");
    pipe(gColPipeType, "P200");
    pipe(gColPipeUpOffset, "0.2");
    gDefaultPelf = 0.02;
    double centre = 0, inner = 0, effective = 0;
    PipeLineBetweenWallsInfo(*g, 1, 0, 0, true, "D", "U", 0, "P200", centre, inner, effective);
    EXPECT_DOUBLE_EQ(centre, run(kLengthCentres));
    EXPECT_DOUBLE_EQ(inner, run(kLengthInnerWalls));
    EXPECT_DOUBLE_EQ(effective, run(kLengthInnerWallsPelf));
    // The up node dragged 10 further east.
    PipeLineBetweenWallsInfo(*g, 1, 20, 3, false, "D", "U", 0, "P200", centre, inner, effective);
    EXPECT_NEAR(centre, std::hypot(20.0, 3.0), 1e-3);
    // The down node dragged to (-10, 3), level with U: the line runs east,
    // so U's offset of 0.2 puts the up end at (10, 2.8) (right of east is
    // south); between the centres 20 across and 0.2 down, the ends level.
    PipeLineBetweenWallsInfo(*g, 1, -10, 3, true, "D", "U", 0, "P200", centre, inner, effective);
    EXPECT_NEAR(centre, std::sqrt(400.04), 1e-9);
    // Either ID empty: the outputs stay as they were.
    for (const auto& [down, up] : {std::pair{"D", ""}, std::pair{"", "U"}}) {
        centre = inner = effective = 7;
        PipeLineBetweenWallsInfo(*g, 1, 0, 0, true, down, up, 0, "P200", centre, inner, effective);
        EXPECT_EQ(centre, 7);
        EXPECT_EQ(inner, 7);
        EXPECT_EQ(effective, 7);
    }
}

TEST_F(PipeWallLineTest, LevelsAPassKnowsStandForTheRowsCells) {
    // Cells: down 10, up 11. A 3-D length between centres: 10 across, the fall above.
    pipe(gColPipeUpOutlet, "11");
    std::vector<NodeEndMemo::Entry> entries;
    NodeEndMemo memo(entries, 2);
    const auto measured = [&](const std::vector<NodeEndMemo::PipeLevels>* known, std::uint64_t taking = 0) {
        memo.knowPipeLevels(known, taking);
        return PipeLineBetweenWalls(*g, 1, "{P}", kLengthCentres, dx, dy, ux, uy, "", plan, -1, -1, &memo);
    };
    struct Case {
        const char* what;
        std::vector<NodeEndMemo::PipeLevels> known;
        double length;
        std::uint64_t taking = 0;  // the pass asking
    };
    const Case cases[] = {
        {"none known: the cells", {}, std::sqrt(101.0)},
        {"row 1 known, 3 m of fall", {{}, {true, 10, 13}}, std::sqrt(109.0)},
        {"row 1 known, the up level missing: in plan", {{}, {true, 10, kMissingValue}}, 10},
        {"row 1 listed but not known: the cells", {{}, {false, 10, 13}}, std::sqrt(101.0)},
        {"only row 2 known: the cells", {{}, {}, {true, 10, 13}}, std::sqrt(101.0)},
        {"row 1 kept for this pass", {{}, {true, 10, 13, 2}}, std::sqrt(109.0), 2},
        {"row 1 kept for the pass before: the cells", {{}, {true, 10, 13, 1}}, std::sqrt(101.0), 2},
        {"row 1 kept for a pass, asked without one: the cells", {{}, {true, 10, 13, 2}}, std::sqrt(101.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(measured(&c.known, c.taking), c.length);
    }
    // Levels a pass keeps are kept for it, and known to it only.
    std::vector<NodeEndMemo::PipeLevels> kept(2);
    memo.keepPipeLevels(&kept, 3);
    memo.tookPipeLevels(1, 10, 13);
    EXPECT_EQ(kept[1].taking, 3u);
    EXPECT_DOUBLE_EQ(measured(&kept, 3), std::sqrt(109.0));
    EXPECT_DOUBLE_EQ(measured(&kept, 4), std::sqrt(101.0));
    EXPECT_DOUBLE_EQ(measured(nullptr), std::sqrt(101.0));
}

// Node ends kept in a vector from pass to pass: an entry kept for another
// pass is read again from the sheet, one kept for the same pass is given.
TEST_F(PipeWallLineTest, NodeEndsKeptForAnotherPassAreReadAgain) {
    std::vector<NodeEndMemo::Entry> entries;
    double x = 0, y = 0;
    {
        NodeEndMemo memo(entries, 2, 7);
        ASSERT_TRUE(memo.position(*g, 2, x, y));
        EXPECT_EQ(x, 10);  // U at (10, 0)
        EXPECT_EQ(entries[2].taking, 7u);
        EXPECT_TRUE(entries[2].placed);
    }
    // A position no sheet holds, kept as if for pass 7, shows which asks take it.
    entries[2].x = 99;
    // The next pass does not take it: U is read again and kept for pass 8.
    {
        NodeEndMemo memo(entries, 2, 8);
        ASSERT_TRUE(memo.position(*g, 2, x, y));
        EXPECT_EQ(x, 10);
        EXPECT_EQ(entries[2].taking, 8u);
    }
    // A memo of the same pass on the same vector takes what the first kept.
    entries[2].x = 99;
    {
        NodeEndMemo memo(entries, 2, 8);
        ASSERT_TRUE(memo.position(*g, 2, x, y));
        EXPECT_EQ(x, 99);
    }
    // The wall-to-wall length through such a memo: the ends of pass 8 moved
    // (U kept at 99), those of pass 9 read again from the sheet.
    {
        NodeEndMemo memo(entries, 2, 9);
        EXPECT_DOUBLE_EQ(PipeLineBetweenWalls(*g, 1, "{P}", kLengthCentres, dx, dy, ux, uy, "", plan, 1, 2, &memo), 10);
    }
    // A memo that empties its vector keeps nothing of any pass.
    entries[2].x = 99;
    entries[2].taking = 0;
    NodeEndMemo fresh(entries, 2);
    ASSERT_TRUE(fresh.position(*g, 2, x, y));
    EXPECT_EQ(x, 10);
}

TEST_F(PipeWallLineTest, OffsetLinesKeptAreGivenAgainForTheSameEndsOnly) {
    // Down (0, 0) and up (10, 0), both offset 0.5: a pipe running east moves
    // right, to the south, at either end.
    std::vector<NodeEndMemo::Entry> entries;
    NodeEndMemo memo(entries, 2);
    std::vector<NodeEndMemo::OffsetLine> lines(3);
    memo.keepOffsetLines(&lines);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const auto ends = [&](std::int32_t row, std::array<double, 6> in) {
        memo.offsetLineEnds(row, in[0], in[1], in[2], in[3], in[4], in[5], x1, y1, x2, y2);
        return std::array<double, 4>{x1, y1, x2, y2};
    };
    const std::array<double, 6> east{0, 0, 0.5, 10, 0, 0.5};
    const std::array<double, 4> south{0, -0.5, 10, -0.5};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(ends(1, east)[i], south[i], 1e-12);
    EXPECT_EQ(lines[1].taking, 1u);
    EXPECT_EQ(lines[2].taking, 0u);
    // A kept answer that no line could give shows which asks take it.
    lines[1].out[0] = lines[1].out[1] = lines[1].out[2] = lines[1].out[3] = 99;
    const std::array<double, 4> kept{99, 99, 99, 99};
    EXPECT_EQ(ends(1, east), kept);
    struct Case {
        const char* what;
        std::int32_t row;
        std::array<double, 6> in;
        std::array<double, 4> out;
    };
    const Case cases[] = {
        {"down easting moved", 1, {5, 0, 0.5, 10, 0, 0.5}, {5, -0.5, 10, -0.5}},
        {"down northing moved", 1, {0, 1, 0.5, 10, 1, 0.5}, {0, 0.5, 10, 0.5}},
        {"down offset to the left", 1, {0, 0, -0.5, 10, 0, 0.5}, {0, 0.5, 10, -0.5}},
        {"up easting moved", 1, {0, 0, 0.5, 20, 0, 0.5}, {0, -0.5, 20, -0.5}},
        // Running north the right hand is the east.
        {"up northing moved", 1, {0, 0, 0.5, 0, 10, 0.5}, {0.5, 0, 0.5, 10}},
        {"up offset to the left", 1, {0, 0, 0.5, 10, 0, -0.5}, {0, -0.5, 10, 0.5}},
        {"row 2 keeps nothing yet", 2, east, south},
        {"row 0 is no row", 0, east, south},
        {"row 3 is beyond the rows kept", 3, east, south},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines[1] = {1, {0, 0, 0.5, 10, 0, 0.5}, {99, 99, 99, 99}};
        const std::array<double, 4> got = ends(c.row, c.in);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.out[i], 1e-12);
    }
    // Each ask keeps its own answer; row 0 and a row beyond keep none.
    EXPECT_EQ(lines[2].taking, 1u);
    EXPECT_EQ(lines.size(), 3u);
    // A line kept for another pass (the lines not cleared since) is not
    // given, and the answer worked out is kept for this one.
    lines[1] = {2, east, kept};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(ends(1, east)[i], south[i], 1e-12);
    EXPECT_EQ(lines[1].taking, 1u);
    memo.keepOffsetLines(&lines, 3);
    lines[1].out = kept;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(ends(1, east)[i], south[i], 1e-12);
    EXPECT_EQ(lines[1].taking, 3u);
    lines[1].out = kept;  // and given again in that pass
    EXPECT_EQ(ends(1, east), kept);
    memo.keepOffsetLines(&lines);
    EXPECT_EQ(ends(1, {0, 0, 0.5, 10, 0, -0.5})[3], 0.5);
    lines[1].out[3] = 99;
    EXPECT_EQ(ends(1, {0, 0, 0.5, 10, 0, -0.5})[3], 99);
    // Without kept lines every ask is worked out.
    NodeEndMemo bare(entries, 2);
    bare.offsetLineEnds(1, 0, 0, 0.5, 10, 0, 0.5, x1, y1, x2, y2);
    EXPECT_NEAR(y2, -0.5, 1e-12);

    // The wall-to-wall length starts from the line kept for its row: square
    // chambers at both ends, the line kept 0.25 to the south of the centres.
    node(1, "D", "0", "0", "SQ");
    node(2, "U", "10", "0", "SQ");
    lines.assign(3, {});
    lines[1] = {true, {0, 0, 0, 10, 0, 0}, {0, -0.25, 10, -0.25}};
    EXPECT_NEAR(PipeLineBetweenWalls(*g, 1, "{P}", kLengthCentres, dx, dy, ux, uy, "", plan, 1, 2, &memo), 10, 1e-12);
    EXPECT_NEAR(dy, -0.25, 1e-12);
    EXPECT_NEAR(uy, -0.25, 1e-12);
}

}  // namespace
}  // namespace fluvanta
