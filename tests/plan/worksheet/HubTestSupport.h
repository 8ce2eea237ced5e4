#pragma once
// A small network on the laid-out worksheets with the cell-edit hub and the
// worksheet events on the grid, so that a test types into cells through the
// grid model exactly as the user types into the grid view.
#include <cstdint>
#include <memory>
#include <string>

#include "common/document/DocumentState.h"
#include "network/calc/EditTestSupport.h"
#include "plan/worksheet/WorksheetEditHub.h"
#include "plan/worksheet/WorksheetEvents.h"

namespace fluvanta::test {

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
