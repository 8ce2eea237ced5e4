// Pipe and junction records filled from the Pipes sheet.
#include <string>
#include <vector>

#include "network/calc/EditTestSupport.h"
#include "network/calc/JunctionPositions.h"
#include "network/worksheets/PipeSegments.h"

namespace fluvanta {
namespace {

constexpr double E0PipeSegmentsFill = 400123.456;
constexpr double N0PipeSegmentsFill = 300987.654;

class PipeSegmentsFillTest : public test::EditTest {
protected:
    void set(std::int32_t col, std::int32_t row, const std::string& text) { g->setText(kPipesSheet, col, row, text); }
};

TEST_F(PipeSegmentsFillTest, PipeAndJunctionRecordsFromTheRows) {
    const auto mh1 = addNode("MH1", E0PipeSegmentsFill, N0PipeSegmentsFill, 12, 10.0);
    const auto mh2 = addNode("MH2", E0PipeSegmentsFill, N0PipeSegmentsFill + 20, 12, 10.2);
    addNode("MH3", E0PipeSegmentsFill + 10, N0PipeSegmentsFill + 7.5, 12, 10.5);
    addNode("MH4", E0PipeSegmentsFill - 10, N0PipeSegmentsFill + 12, 12, 10.6, "NOSUCHTYPE");
    const auto main = addPipe(mh1, mh2, "P300");
    set(gColPipeDownId, main, "mh1");  // as typed: the parent key keeps it
    set(gColPipeDownInlet, main, "");
    set(gColPipeDownOutlet, main, "10.000");
    set(gColPipeUpOutlet, main, "10.200");
    set(gColPipeRadius, main, "25");
    set(gColPipeLength, main, "20.000");
    set(gColPipeGradient, main, "1:100");
    set(gColPipeDownOffset, main, "0.1");
    set(gColPipeUpOffset, main, "-0.2");
    const auto j1 = addJunction("J(MH2,7.5,MH1)", "MH3", main);
    set(gColPipeType, j1, "p150");
    set(gColPipeDownInlet, j1, "10.3");
    set(gColPipeLength, j1, "10.000");
    SetPipeJNode(*g, j1, E0PipeSegmentsFill, N0PipeSegmentsFill + 7.5);
    const auto j2 = addJunction("J(MH2,12,MH1)", "MH4", main);
    set(gColPipeType, j2, "NOPE");

    SinglePipeSegment p;
    ASSERT_TRUE(FillPipeSegment(*g, main, p));
    EXPECT_EQ(p.get_pipeID(), "MH1~MH2");
    ASSERT_TRUE(p.pipeSection);
    EXPECT_EQ(p.pipeSection->ID, "P300");
    EXPECT_NE(p.pipeSection.get(), FindPipeDef("P300"));  // a copy, not the library's own
    EXPECT_EQ(p.pipeRadius, 25);
    EXPECT_EQ(p.pipeLength, 20);
    EXPECT_EQ(p.pipeGradient, "1:100");
    EXPECT_EQ(p.pipeDownInlet, 10.0);  // the down Outlet Level: the Inlet Level is empty
    EXPECT_EQ(p.pipeUpOutlet, 10.2);
    EXPECT_EQ(p.pipeDownOffset, 0.1);
    EXPECT_EQ(p.pipeUpOffset, -0.2);
    EXPECT_EQ(p.pipeGuid, guidOf(main));
    EXPECT_EQ(p.juncCount(), 0);

    std::vector<SingleJunctionSegment> js;
    FillJunctionSegments(*g, main, js, &p);
    ASSERT_EQ(js.size(), 2u);
    EXPECT_EQ(p.juncCount(), 2);
    EXPECT_EQ(p.GetJunc(1), "J(MH2,7.5,MH1)");
    EXPECT_EQ(p.GetJuncGuid(2), guidOf(j2));

    const SingleJunctionSegment& a = js[0];
    EXPECT_EQ(a.get_parentPipe(), "mh1~MH2");
    EXPECT_EQ(a.parentRow, main);
    EXPECT_EQ(a.juncRow, j1);
    EXPECT_EQ(a.pipeSection->ID, "P150");
    EXPECT_EQ(a.topNode->ID, "MH1200");
    const JunctionDetails& v = *a.virtualNode;
    EXPECT_EQ(v.juncGridRow, j1);
    EXPECT_EQ(v.mainPipeDownId, "mh1");
    EXPECT_EQ(v.mainPipeUpId, "MH2");
    EXPECT_EQ(v.juncNodeType, "P150");
    EXPECT_EQ(v.juncPipeDia, 0.15);
    EXPECT_EQ(v.juncNodeVDnDist, 7.5);
    EXPECT_EQ(v.juncNodeUpId, "MH3");
    EXPECT_EQ(v.juncNodeOutlet, 10.5);
    EXPECT_NEAR(v.juncNodeUpX, E0PipeSegmentsFill + 10, 1e-9);
    EXPECT_NEAR(v.juncNodeUpY, N0PipeSegmentsFill + 7.5, 1e-9);
    EXPECT_NEAR(v.juncNodeVX, E0PipeSegmentsFill, 1e-3);
    EXPECT_NEAR(v.juncNodeVY, N0PipeSegmentsFill + 7.5, 1e-3);
    EXPECT_EQ(v.juncNodeVinlet, 10.3);
    EXPECT_EQ(v.juncNodeVDist, 10);
    EXPECT_EQ(v.juncNodeVAngle, kMissingValue);  // the report's to set

    // Types the library does not hold: empty definitions, and the up node's
    // values are not taken.
    const SingleJunctionSegment& b = js[1];
    ASSERT_TRUE(b.pipeSection && b.topNode && b.virtualNode);
    EXPECT_EQ(b.pipeSection->ID, "");
    EXPECT_EQ(b.topNode->ID, "");
    EXPECT_EQ(b.virtualNode->juncNodeUpId, "MH4");
    EXPECT_EQ(b.virtualNode->juncNodeUpX, kMissingValue);
    EXPECT_EQ(b.virtualNode->juncNodeOutlet, 0);
    EXPECT_EQ(b.virtualNode->juncNodeVX, kMissingValue);  // no J Node
    EXPECT_EQ(b.virtualNode->juncNodeVinlet, kMissingValue);

    // Row 0 fills nothing.
    SinglePipeSegment none;
    none.pipeLength = 7;
    EXPECT_FALSE(FillPipeSegment(*g, 0, none));
    EXPECT_EQ(none.pipeLength, 7);
    SingleJunctionSegment noJ;
    EXPECT_FALSE(FillJunctionSegment(*g, main, 0, noJ));
    EXPECT_FALSE(noJ.virtualNode);
    // A junction pipe on the sheet's first row.
    g->insertRows(kPipesSheet, 1, 1);
    test::SetPipe(*g, 1, "J(MH2,3,MH1)", "MH3", "{6F0E1D2C-3B4A-4958-8776-A5B4C3D2E1F0}", guidOf(main + 1));
    SingleJunctionSegment first;
    ASSERT_TRUE(FillJunctionSegment(*g, main + 1, 1, first));
    EXPECT_EQ(first.juncRow, 1);
    EXPECT_EQ(first.virtualNode->juncNodeVDnDist, 3);
}

}  // namespace
}  // namespace fluvanta
