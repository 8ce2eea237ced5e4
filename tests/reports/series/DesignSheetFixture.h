#pragma once
// A small network whose levels fall to the outfall, for the design sheet's
// tests: two heads A and B meet at C, which drains through D to the outfall
// E; S225 above C, S300 below, all with k = 0.6 mm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/calc/EditTestSupport.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/WorksheetColumns.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "reports/series/SurfaceWaterDesign.h"

namespace fluvanta::reports {

inline PipeDetails RoughPipe(std::string id, double dia, double k) {
    PipeDetails p = test::Pipe(std::move(id), dia, 0.03);
    p.pRoughCoeff = k;
    return p;
}

class DesignSheetTest : public test::EditTest {
protected:
    static constexpr double E0 = 412500, N0 = 286300;
    std::int32_t pAC = 0, pBC = 0, pCD = 0, pDE = 0;
    Grid vol{1}, saveAs{1};
    void SetUp() override {
        EditTest::SetUp();
        ReplaceDefinitionCollections({test::Manhole("MH1200", 0, 1.2, 0.1)},
                                     {RoughPipe("S300", 0.3, 0.6), RoughPipe("S225", 0.225, 0.6),
                                      RoughPipe("S300B", 0.3, 0.6), RoughPipe("S1200", 1.2, 0.6)},
                                     {}, {});
        const auto e = addNode("E", E0, N0, 51.0, 49.000, "MH1200");
        const auto d = addNode("D", E0, N0 + 60, 51.6, 49.600, "MH1200");
        const auto c = addNode("C", E0, N0 + 120, 52.2, 50.200, "MH1200");
        const auto a = addNode("A", E0 - 45, N0 + 120, 52.8, 50.650, "MH1200");
        const auto b = addNode("B", E0 + 30, N0 + 120, 52.6, 50.500, "MH1200");
        pAC = addPipe(c, a, "S225");
        pBC = addPipe(c, b, "S225");
        pCD = addPipe(d, c, "S300");
        pDE = addPipe(e, d, "S300");
        RecalcAllSheets(*g);
    }
    std::string cell(std::int32_t col, std::int32_t row) const { return vol.text(kDesignSheet, col, row); }
    double num(std::int32_t col, std::int32_t row) const { return Val(cell(col, row)); }
    std::vector<std::string> runs() const {
        return {"[" + guidOf(pAC) + "|T]A~C|T", "[" + guidOf(pBC) + "|T]B~C|T",
                "[" + guidOf(pCD) + "~" + guidOf(pDE) + "]C~D~E"};
    }
};

}  // namespace fluvanta::reports
