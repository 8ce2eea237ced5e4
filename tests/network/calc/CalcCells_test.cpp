#include "network/calc/CalcCells.h"

#include <gtest/gtest.h>

#include <string>

#include "network/worksheets/Worksheets.h"

namespace fluvanta::calc {
namespace {

// A pass's number texts are its own memory of FormatNumber: whatever order
// the numbers come in, each gets the text of its own value. The component
// rows' base depth (0.15) and base-to-ring height (0.15 + 0.3 + 0.3 + 2 x
// 0.05, a hair over 0.85) share a place in that memory, as do 0.101 and
// 0.448: taken in turn, row after row, and with a third of the same place
// between, each still reads as itself.
TEST(RowTextsNumbers, EachNumberGetsItsOwnTextInAnyOrder) {
    const std::string kept = gNumberFormat;
    gNumberFormat = "0.000";
    const double baseToRing = 2 * 0.05 + 0.15 + 0.3 + 0.3;
    const double values[] = {0.15, baseToRing, 0.15, baseToRing, 0.101, 0.15, 0.448, baseToRing,
                             0.101, -0.0,  0.0,  1e6 + 0.0005, 0.448, 0.15};
    const char* texts[] = {"0.150", "0.850", "0.150", "0.850", "0.101", "0.150", "0.448", "0.850",
                           "0.101", nullptr, "0.000", nullptr, "0.448", "0.150"};
    RowTexts pass;
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < std::size(values); ++i)
            EXPECT_EQ(pass.number(values[i]), FormatNumber(values[i])) << i;
    // The texts themselves, worked by hand where the format leaves no doubt.
    RowTexts fresh;
    for (std::size_t i = 0; i < std::size(values); ++i) {
        if (!texts[i]) continue;
        EXPECT_EQ(fresh.number(values[i]), texts[i]) << i;
    }
    gNumberFormat = kept;
}

}  // namespace
}  // namespace fluvanta::calc
