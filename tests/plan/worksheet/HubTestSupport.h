#pragma once
// A small network on the laid-out worksheets with the cell-edit hub and the
// worksheet events on the grid, so that a test types into cells through the
// grid model exactly as the user types into the grid view.
#include <array>
#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/document/DocumentState.h"
#include "network/calc/EditTestSupport.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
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

// MH1..MH4 (MH1200) along a street 25 m apart, inverts falling towards MH1;
// P300 from MH2 and MH3 down, P150 from MH4; a side manhole SA north of the
// street with a P150 junction pipe onto the MH2-MH3 pipe, 10 m from MH3; all
// sheets worked out as on open.
class StreetTest : public HubTest {
protected:
    std::array<std::int32_t, 3> chain{};  // the Pipes rows MH1-MH2, MH2-MH3, MH3-MH4
    std::int32_t junction = 0;             // the junction pipe's row

    // `rule`: the pipe-length rule the make-ups follow.
    void buildStreet(int rule) {
        gUsersLengthChoice = static_cast<std::int16_t>(rule);
        std::array<std::int32_t, 4> mh{};
        for (int i = 0; i < 4; ++i)
            mh[static_cast<std::size_t>(i)] = addNode("MH" + std::to_string(i + 1), 451225 + 25.0 * i, 286400,
                                                      52.05 + 0.05 * i, 50.04 + 0.04 * i);
        chain[0] = addPipe(mh[0], mh[1], "P300");
        chain[1] = addPipe(mh[1], mh[2], "P300");
        chain[2] = addPipe(mh[2], mh[3], "P150");
        for (int i = 0; i < 3; ++i)
            g->setText(kPipesSheet, gColPipeGuid, chain[static_cast<std::size_t>(i)],
                       "{7A41C3E2-" + std::to_string(5100 + i) + "-4C2B-8E19-3D5F0B6A9C17}");
        addNode("SA", 451262.5, 286418, 52.60, 50.70);
        junction = addJunction("J(MH3,10,MH2)", "SA", chain[1]);
        g->setText(kPipesSheet, gColPipeType, junction, "P150");
        RecalcAllSheets(*g);
    }

    // The Make Up of a pipe's Pipe Components row.
    std::string makeUp(std::int32_t pipeRow) const {
        const std::int32_t row = FindPipeCompRow(*g, pipeText(gColPipeGuid, pipeRow));
        return row > 0 ? std::string(g->text(kPipeCompSheet, gColPipeCompMakeUp, row)) : "no row";
    }
};

// A parameter's name as a test name: letters and digits, the rest '_'.
inline std::string TestNameOf(std::string name) {
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

}  // namespace fluvanta::test
