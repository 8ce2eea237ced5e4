#include "network/worksheets/PipeSegments.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

TEST(PipeSegmentsTest, KeysAndJunctionLists) {
    SinglePipeSegment p;
    EXPECT_EQ(p.get_pipeID(), "");
    EXPECT_EQ(p.juncCount(), 0);
    EXPECT_EQ(p.GetJunc(1), "");
    p.let_pipeID("mh1", "Mh2");
    EXPECT_EQ(p.get_pipeID(), "MH1~MH2");
    p.AddJunc("J(A,5,B)", "G1");
    p.AddJunc("J(A,9,B)", "G2");
    EXPECT_EQ(p.juncCount(), 2);
    EXPECT_EQ(p.GetJunc(2), "J(A,9,B)");
    EXPECT_EQ(p.GetJuncGuid(1), "G1");
    EXPECT_EQ(p.GetJunc(3), "");
    EXPECT_EQ(p.GetJunc(0), "");

    SingleJunctionSegment j;
    j.let_parentPipe("mh1", "Mh2");
    EXPECT_EQ(j.get_parentPipe(), "mh1~Mh2");
    auto def = std::make_shared<PipeDetails>();
    j.pipeSection = def;
    def->ID = "P1";
    EXPECT_EQ(j.pipeSection->ID, "P1");  // shared with the filler
}

}  // namespace
}  // namespace fluvanta
