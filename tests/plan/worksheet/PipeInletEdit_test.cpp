// A Down Inlet level typed into a pipe of the street network: a number (or
// an empty cell, the down node's invert again) measures the pipe's gradient
// again from it; a text that is no number is kept, marked, and measures
// nothing.
#include <gmock/gmock.h>

#include <ostream>
#include <string>

#include "HubTestSupport.h"
#include "network/worksheets/WorksheetColumns.h"

namespace fluvanta {
namespace {

struct InletCase {
    const char* name;
    const char* typed;     // into the Down Inlet of MH2-MH3
    const char* gradient;  // the pipe's gradient after it
};

void PrintTo(const InletCase& c, std::ostream* os) { *os << c.name; }

class PipeInletEditTest : public test::StreetTest, public ::testing::WithParamInterface<InletCase> {};

TEST_P(PipeInletEditTest, TheGradientIsMeasuredFromANumberOnly) {
    const InletCase& c = GetParam();
    buildStreet(kLengthInnerWalls);
    // MH2-MH3: 25 m between centres, from MH2's invert 50.080 up to MH3's
    // 50.120: 25 / 0.040 = 1:625.
    ASSERT_EQ(pipeText(gColPipeGradient, chain[1]), "1:625");
    // A level typed first, then the case's text.
    ASSERT_TRUE(typePipe(gColPipeDownInlet, chain[1], "50.095"));
    ASSERT_EQ(pipeText(gColPipeGradient, chain[1]), "1:1000");  // 25 / 0.025
    ASSERT_TRUE(typePipe(gColPipeDownInlet, chain[1], c.typed));
    EXPECT_EQ(pipeText(gColPipeGradient, chain[1]), c.gradient);
}

const InletCase kInletCases[] = {
    {"a level", "50.070", "1:500"},      // 25 / 0.050
    {"a level without decimals", "50", "1:208"},  // 25 / 0.120 = 208.3
    {"empty: the node's invert", "", "1:625"},
    {"not a number", "50.07x", "1:1000"},  // left as the last level measured it
};

INSTANTIATE_TEST_SUITE_P(Cases, PipeInletEditTest, ::testing::ValuesIn(kInletCases),
                         [](const ::testing::TestParamInfo<InletCase>& info) {
                             return test::TestNameOf(info.param.name);
                         });

}  // namespace
}  // namespace fluvanta
