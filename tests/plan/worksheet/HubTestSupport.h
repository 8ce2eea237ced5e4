#pragma once
// A small network on the laid-out worksheets with the cell-edit hub and the
// worksheet events on the grid, so that a test types into cells through the
// grid model exactly as the user types into the grid view.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/document/DocumentState.h"
#include "network/calc/EditTestSupport.h"
#include "plan/worksheet/WorksheetEditHub.h"
#include "plan/worksheet/WorksheetEvents.h"

namespace fluvanta::test {

// Every cell of the four sheets: its text and back colour, one line each.
inline std::vector<std::string> SheetCells(const Grid& g) {
    std::vector<std::string> cells;
    for (int s : {kNodesSheet, kPipesSheet, kNodeCompSheet, kPipeCompSheet})
        for (std::int32_t r = 1; r <= g.maxRows(s); ++r)
            for (std::int32_t c = 1; c <= g.maxCols(s); ++c)
                cells.push_back(std::to_string(s) + ":" + std::to_string(c) + ":" + std::to_string(r) + " " +
                                std::string(g.text(s, c, r)) + " #" + std::to_string(g.backColor(s, c, r)));
    return cells;
}

// Each cell where two snapshots differ, up to a few ("" when none).
inline std::string CellDifferences(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return "cell counts differ";
    std::string out;
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && ++n <= 5) out += a[i] + "  vs  " + b[i] + "\n";
    return out;
}

class HubTest : public EditTest {
protected:
    std::unique_ptr<WorksheetEditHub> hub;
    std::unique_ptr<WorksheetEvents> events;

    void SetUp() override {
        EditTest::SetUp();
        hub = std::make_unique<WorksheetEditHub>(*g);
        events = std::make_unique<WorksheetEvents>(*g, *hub);
        gNetworkModified = false;
    }
    void TearDown() override {
        events.reset();
        hub.reset();
        gNetworkModified = false;
        EditTest::TearDown();
    }
    // The user types `text` into a cell of `sheet` and leaves it.
    bool type(int sheet, std::int32_t col, std::int32_t row, const std::string& text) {
        g->setActiveSheet(sheet);
        return g->userEditCell(col, row, text);
    }
    bool typeNode(std::int32_t col, std::int32_t row, const std::string& text) {
        return type(kNodesSheet, col, row, text);
    }
    bool typePipe(std::int32_t col, std::int32_t row, const std::string& text) {
        return type(kPipesSheet, col, row, text);
    }
};

}  // namespace fluvanta::test
