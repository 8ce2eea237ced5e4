// The Hz Offset test against a chamber, curved pipes trimmed at their
// chambers, and the wall-to-wall length with the bedding type.
#include <cmath>

#include "common/geometry/PlaneGeometry.h"
#include "network/calc/EditTestSupport.h"
#include "network/calc/JunctionPositions.h"
#include "network/worksheets/ChamberTest.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/PipeWallLength.h"

namespace fluvanta {
namespace {

class ChamberTestTest : public test::EditTest {};

TEST_F(ChamberTestTest, OffsetsInsideRoundAndRectangularChambers) {
    const auto round = addNode("R", 100, 100, 12, 10, "MH1200");           // 1.2 across
    const auto westOfRound = addNode("W1", 90, 100, 12, 10.5, "MH1200");
    const auto box = addNode("BX", 200, 100, 12, 10, "BOX");               // 1.2 wide, 0.9 long
    const auto turned = addNode("BT", 300, 100, 12, 10, "BOX", HALF_PI);
    const auto west = addNode("W2", 190, 100, 12, 10.5, "MH1200");
    const auto west3 = addNode("W3", 290, 100, 12, 10.5, "MH1200");
    const auto plain = addNode("X", 400, 100, 12, 10, "NOSUCHTYPE");
    const auto narrow = addNode("NB", 500, 100, 12, 10, "NARROW");  // 0.9 wide, 1.5 long
    const auto west5 = addNode("W5", 490, 100, 12, 10.5, "MH1200");
    const auto roundPipe = addPipe(round, westOfRound, "P150");
    const auto boxPipe = addPipe(box, west, "P150");
    const auto turnedPipe = addPipe(turned, west3, "P150");
    const auto plainPipe = addPipe(plain, west, "P150");
    const auto narrowPipe = addPipe(narrow, west5, "P150");
    const auto fromFirstRow = addPipe(round, box, "P150");  // the box at its up end, R on row 1
    const auto toFirstRow = addPipe(box, round, "P150");    // the box at its down end, R on row 1
    const auto ring1000 = addNode("R10", 600, 100, 12, 10, "MH1000");
    const auto ring1000Pipe = addPipe(ring1000, west5, "P150");
    // Pipes whose other end names no node: a box end cannot be placed.
    const auto boxToNowhere = addPipe(box, west, "P150");
    g->setText(kPipesSheet, gColPipeUpId, boxToNowhere, "GONE");
    const auto nowhereToBox = addPipe(west, box, "P150");
    g->setText(kPipesSheet, gColPipeDownId, nowhereToBox, "GONE");
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1), test::Manhole("BOX", 1.2, 0.9, 0.1),
                                  test::Manhole("NARROW", 0.9, 1.5, 0.1), test::Manhole("MH1000", 0, 1.0, 0.1)},
                                 {test::Pipe("P150", 0.15, 0.025)}, {}, {});

    struct Case {
        const char* name;
        std::int32_t row;
        double offset;
        bool downEnd, inside;
    } cases[] = {
        {"round, at the wall", roundPipe, 0.525, true, true},
        {"round, other side", roundPipe, -0.525, true, true},
        {"round, through the wall", roundPipe, 0.53, true, false},
        {"round, up end", roundPipe, 0.53, false, false},
        {"box across its length", boxPipe, 0.44, true, true},
        {"box, south", boxPipe, -0.44, true, true},
        {"box, beyond", boxPipe, 0.46, true, false},
        {"turned box", turnedPipe, 0.59, true, true},
        {"turned box, beyond", turnedPipe, -0.61, true, false},
        // A box under a metre wide is a box: 0.7 of its 0.75 half length,
        // where a round chamber of 1.5 would hold no more than 0.675.
        {"narrow box", narrowPipe, 0.7, true, true},
        {"box at the up end", fromFirstRow, 0.44, false, true},
        {"box at the up end, beyond", fromFirstRow, 0.46, false, false},
        {"box at the down end, up node on row 1", toFirstRow, 0.44, true, true},
        {"box at the down end, beyond", toFirstRow, -0.46, true, false},
        // A metre across: 0.5 holds 0.4 and half the 0.15 bore, not 0.43.
        {"round 1.0", ring1000Pipe, 0.4, true, true},
        {"round 1.0, through the wall", ring1000Pipe, -0.43, true, false},
        {"box, its pipe's up node unknown", boxToNowhere, 0.2, true, false},
        {"box, its pipe's down node unknown", nowhereToBox, 0.2, false, false},
        {"the end's own node unknown", nowhereToBox, 0.2, true, false},
        // Offsets bigger than any round chamber no longer fail.
        {"huge", roundPipe, 5, true, false},
        // No chamber: the centre line is always fine, anything else not.
        {"no definition, centre", plainPipe, 0, true, true},
        {"no definition", plainPipe, 0.1, true, false},
        {"row 0", 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsOffsetInsideChamber(*g, c.row, c.offset, c.downEnd), c.inside);
    }

    // A junction pipe's down end has no chamber.
    const std::int32_t j = addJunction("J(W1,5,R)", "W2", roundPipe);
    EXPECT_TRUE(IsOffsetInsideChamber(*g, j, 0, true));
    EXPECT_FALSE(IsOffsetInsideChamber(*g, j, 0.01, true));
    // A junction pipe up to the box BX from its junction point due south of
    // it: an offset there runs east-west, across the box's 1.2 width.
    const std::int32_t jb = addJunction("J(W1,5,R)", "BX", roundPipe);
    SetPipeJNode(*g, jb, 200, 90);
    EXPECT_TRUE(IsOffsetInsideChamber(*g, jb, 0.59, false));
    EXPECT_FALSE(IsOffsetInsideChamber(*g, jb, -0.61, false));
    // Without its junction point the pipe's line is not known.
    g->setText(kPipesSheet, gColPipeJNode, jb, "");
    EXPECT_FALSE(IsOffsetInsideChamber(*g, jb, 0.2, false));
}

// Round chambers move each end's bearing along the arc by
// asin((L + 2 wall) / (2 |R|)), towards the other end; a bearing below 0 is
// taken a turn up first, one of 0 or more as it is.
TEST_F(ChamberTestTest, RoundChamberTrimsByRadiusAndSide) {
    ReplaceDefinitionCollections({test::Manhole("R1000", 0, 1.0, 0.1)}, {}, {}, {});
    struct Case {
        double radius, toEnd1, toEnd2;
        double start, end;
    };
    const double t20 = std::asin(1.2 / 40), t1 = std::asin(0.6);
    const Case cases[] = {
        {20, 0, 0.5, t20, 0.5 - t20},
        {20, -0.2, 0, TWO_PI - 0.2 + t20, -t20},
        {-20, 0.5, -0.3, 0.5 - t20, TWO_PI - 0.3 + t20},
        {1, 1, 2, 1 + t1, 2 - t1},
        // A chamber wider than the arc's diameter: a quarter turn.
        {0.5, 1, 2, 1 + HALF_PI, 2 - HALF_PI},
        {-0.5, 2, 1, 2 - HALF_PI, 1 + HALF_PI},
        // A radius of 0 is not above 0: the trims go the negative radius's
        // way, each a quarter turn.
        {0, 1, 2, 1 - HALF_PI, 2 + HALF_PI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        double start = 7, end = 8, drawR = 0;
        CurvedPipeDrawPoints(false, 0, 0, 0, 0, c.radius, 0, 0, c.toEnd1, c.toEnd2, 0, "R1000", "r1000", start, end,
                             drawR, 0, 0);
        EXPECT_NEAR(start, c.start, 1e-12);
        EXPECT_NEAR(end, c.end, 1e-12);
    }
    // With a drawing target the extra radius (half a trench width) is added,
    // and the trim is taken on the radius drawn: 20.5 here.
    double start = 7, end = 8, drawR = 0;
    CurvedPipeDrawPoints(true, 0, 0, 0, 0, 20, 0, 0, 0.5, 1.5, 0.5, "R1000", "R1000", start, end, drawR, 0, 0);
    EXPECT_EQ(drawR, 20.5);
    EXPECT_NEAR(start, 0.5 + std::asin(1.2 / 41), 1e-12);
    EXPECT_NEAR(end, 1.5 - std::asin(1.2 / 41), 1e-12);
}

TEST_F(ChamberTestTest, CurvedPipesTrimmedAtRoundChambers) {
    ReplaceDefinitionCollections({test::Manhole("R1000", 0, 1.0, 0.1), test::Manhole("SQ", 1.0, 2.0, 0.0),
                                  test::Manhole("SQW", 1.0, 2.0, 0.1), test::Manhole("BIG", 50, 50, 0),
                                  test::Manhole("SQW16", 1.0, 2.0, 0.16)},
                                 {}, {}, {});
    const double trim = std::asin(0.03);  // (1.0 + 2 x 0.1) / (2 x 20)
    double start = 7, end = 8, drawR = 0;
    CurvedPipeDrawPoints(false, 0, 0, 0, 0, 20, 0, 0, 1.0, -0.1, 5.0, "r1000", "R1000", start, end, drawR, 0, 0);
    EXPECT_EQ(drawR, 20);  // no target: the extra radius plays no part
    EXPECT_NEAR(start, 1.0 + trim, 1e-12);
    EXPECT_NEAR(end, TWO_PI - 0.1 - trim, 1e-12);
    EXPECT_NEAR(trim, 0.030005, 1e-6);

    start = 7, end = 8;
    CurvedPipeDrawPoints(true, 0, 0, 0, 0, -20, 0, 0, 1.0, 2.0, 0, "NONE", "R1000", start, end, drawR, 0, 0);
    EXPECT_NEAR(start, 1.0 - trim, 1e-12);
    EXPECT_EQ(end, 8);  // no definition: the caller's bearing stays

    // A quarter circle of radius 20 about the origin, clockwise from (0, 20)
    // to (20, 0). A box 1 wide and 2 long at end 1 is left through its east
    // wall, half a metre along (a round chamber 2 across would be left a
    // metre along); its 0.1 walls add 0.1. A box at end 2, turned a quarter,
    // is entered through its north wall (its 1.0 side), half a metre before
    // the end. The arc is cut at its first point (every gCurveStep along it)
    // beyond the wall; one holding the whole arc is left at its far end.
    // The same about a centre at survey coordinates, where no bearing of the
    // arc's own points is that of a point at the origin.
    for (const double shift : {0.0, 1.0}) {
        SCOPED_TRACE(shift);
        const double cx = shift * 400123.456, cy = shift * 300987.654;
        const double b1 = 0, b2 = HALF_PI;
        double e1x, e1y, e2x, e2y, r1;
        Polar(cx, cy, b1, 20, e1x, e1y);
        Polar(cx, cy, b2, 20, e2x, e2y);
        const struct {
            const char *end2, *end1;
            double rotation2, startAlong, endBefore;  // metres along the arc; -1: left as it was
        } boxes[] = {
            {"", "SQ", 0, 0.5, -1},
            {"", "SQW", 0, 0.6, -1},
            {"SQ", "", HALF_PI, -1, 0.5},
            {"", "BIG", 0, 20 * HALF_PI, -1},
            // Walls of 0.16 on the east wall at end 1 and the north wall (its
            // 2.0 side, unturned) at end 2.
            {"", "SQW16", 0, 0.66, -1},
            {"SQW16", "", 0, -1, 1.16},
            {"BIG", "", 0, -1, 20 * HALF_PI},
        };
        for (const auto& c : boxes) {
            SCOPED_TRACE(std::string(c.end1) + " / " + c.end2);
            start = end = -1;
            CurvedPipeDrawPoints(false, e1x, e1y, e2x, e2y, 20, cx, cy, b1, b2, 0, c.end2, c.end1, start, end, r1,
                                 c.rotation2, 0);
            const auto expectBeyond = [](double along, double wall) {
                if (wall >= 20 * HALF_PI) {
                    EXPECT_NEAR(along, wall, 1e-9);
                } else {
                    EXPECT_GT(along, wall);
                    EXPECT_LE(along, wall + gCurveStep + 1e-9);
                }
            };
            if (c.startAlong < 0)
                EXPECT_EQ(start, -1);
            else
                expectBeyond(start * 20, c.startAlong);
            if (c.endBefore < 0)
                EXPECT_EQ(end, -1);
            else
                expectBeyond((HALF_PI - end) * 20, c.endBefore);
        }
    }
}

TEST_F(ChamberTestTest, WallLengthAndBedding) {
    PipeDetails bedded = test::Pipe("P300", 0.3, 0.05);
    bedded.pBedType = "Granular";
    ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1)}, {bedded}, {}, {});
    const auto a = addNode("A", 100, 100, 12, 10, "MH1200");
    const auto b = addNode("B", 130, 140, 12, 10, "MH1200");
    const auto p = addPipe(a, b, "p300");
    const auto q = addPipe(b, a, "OTHER");

    std::optional<double> length;
    std::string bed;
    EXPECT_TRUE(GetPipeWallLengthAndBedding(*g, kLengthCentres, p, length, bed));
    EXPECT_EQ(length, 50.0);  // (30, 40) between the centres
    EXPECT_EQ(bed, "granular");
    EXPECT_TRUE(GetPipeWallLengthAndBedding(*g, kLengthInnerWalls, p, length, bed));
    ASSERT_TRUE(length);
    EXPECT_NEAR(*length, 48.8, 1e-9);  // less half of 1.2 at each end
    EXPECT_TRUE(GetPipeWallLengthAndBedding(*g, kLengthInnerWalls, q, length, bed));
    EXPECT_EQ(bed, "none");

    // An offset beyond the round chamber: no wall to meet, no error, and
    // the length is not known (never 0).
    g->setText(kPipesSheet, gColPipeDownOffset, p, "0.8");
    EXPECT_FALSE(GetPipeWallLengthAndBedding(*g, kLengthInnerWalls, p, length, bed));
    EXPECT_FALSE(length);
    EXPECT_EQ(bed, "granular");
    // A node level no Double holds is no number: the length is worked out
    // as for an empty cell, and nothing is raised.
    g->setText(kPipesSheet, gColPipeDownOffset, p, "0");
    g->setText(kNodesSheet, gColNodeCoverLevel, b, "");
    std::optional<double> withEmpty;
    EXPECT_TRUE(GetPipeWallLengthAndBedding(*g, kLengthInnerWalls, p, withEmpty, bed));
    g->setText(kNodesSheet, gColNodeCoverLevel, b, "1e999");
    EXPECT_TRUE(GetPipeWallLengthAndBedding(*g, kLengthInnerWalls, p, length, bed));
    ASSERT_TRUE(length && withEmpty);
    EXPECT_EQ(*length, *withEmpty);
    EXPECT_FALSE(GetPipeWallLengthAndBedding(*g, kLengthInnerWalls, 0, length, bed));
    // A junction end whose ID holds no distance ("J(A)" names no main pipe
    // node pair) cannot be placed: no length, and not a success.
    g->setText(kPipesSheet, gColPipeDownId, q, "J(A)");
    g->setText(kPipesSheet, gColPipeConnectsTo, q, g->text(kPipesSheet, gColPipeGuid, p));
    length = 1.0;
    EXPECT_FALSE(GetPipeWallLengthAndBedding(*g, kLengthCentres, q, length, bed));
    EXPECT_FALSE(length);
    // A pipe without a GUID cannot be traced to its walls: no length, though
    // its bedding is still read from its type.
    g->setText(kPipesSheet, gColPipeGuid, p, "");
    length = 1.0;
    bed.clear();
    EXPECT_FALSE(GetPipeWallLengthAndBedding(*g, kLengthCentres, p, length, bed));
    EXPECT_FALSE(length);
    EXPECT_EQ(bed, "granular");
}

}  // namespace
}  // namespace fluvanta
