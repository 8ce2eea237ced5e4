#pragma once
// Small networks for the tests of the network edits: laid out with the
// worksheet set-up and filled through the row adders.
#include <cstdint>
#include <string>
#include <vector>

#include "CalcTestSupport.h"
#include "network/calc/AddRows.h"
#include "network/calc/PlanPainter.h"
#include "network/calc/Selections.h"
#include "network/worksheets/Lookups.h"

namespace fluvanta::test {

class EditTest : public CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        ResetSelections();
        ReplaceDefinitionCollections({Manhole("MH1200", 0, 1.2, 0.1, "Manhole", 0.15, 0.15, 0.3),
                                      Manhole("BOX", 1.2, 0.9, 0.1)},
                                     {Pipe("P300", 0.3, 0.05), Pipe("P150", 0.15, 0.025)}, {}, {});
    }
    void TearDown() override {
        ResetSelections();
        CalcTest::TearDown();
    }

    // A node through the row adder; levels -999 = not given.
    std::int32_t addNode(const std::string& id, double e, double n, double cover = -999, double invert = -999,
                         const std::string& type = "MH1200", double rotation = 0) {
        bool modified = false;
        return AddNodeRow(*g, e, n, modified, id, type, cover, invert, -999, rotation, "", "", "");
    }
    // A pipe from the node of downRow to that of upRow; returns its Pipes row.
    std::int32_t addPipe(std::int32_t downRow, std::int32_t upRow, const std::string& type = "P300") {
        bool modified = false;
        return AddPipeRow(*g, downRow, upRow, modified, type, 0, -999, 0, 0);
    }
    std::string guidOf(std::int32_t pipeRow) const { return pipeText(gColPipeGuid, pipeRow); }
    // A junction pipe typed straight into the sheet.
    std::int32_t addJunction(const std::string& junctionId, const std::string& upNode, std::int32_t mainRow) {
        const std::int32_t row = g->dataRowCnt(kPipesSheet) + 1;
        if (row > g->maxRows(kPipesSheet)) g->setMaxRows(kPipesSheet, row);
        SetPipe(*g, row, junctionId, upNode, "{J" + std::to_string(row) + "}", guidOf(mainRow));
        return row;
    }
    std::vector<std::string> nodeIds(const std::vector<std::int32_t>& rows) const {
        std::vector<std::string> ids;
        for (std::int32_t r : rows) ids.push_back(nodeText(gColNodeId, r));
        return ids;
    }
};

// A plan that records what it was asked to draw.
struct RecordingPainter : PlanPainter {
    std::vector<std::int32_t> rowsDrawn;
    std::vector<Pen> pens;
    std::vector<double> radii;
    // Each line as "x1,y1 x2,y2", its ends in whole units.
    std::vector<std::string> lines;
    void drawPipeRow(const Grid&, std::int32_t row) override { rowsDrawn.push_back(row); }
    void drawPipe(double x1, double y1, double x2, double y2, std::string_view, Pen pen, double radius,
                  std::string_view, std::string_view) override {
        pens.push_back(pen);
        radii.push_back(radius);
        auto whole = [](double v) { return std::to_string(static_cast<long long>(v < 0 ? v - 0.5 : v + 0.5)); };
        lines.push_back(whole(x1) + "," + whole(y1) + " " + whole(x2) + "," + whole(y2));
    }
};

}  // namespace fluvanta::test
