#pragma once
// Shared set-up of the worksheet tests: a grid laid out from the default
// templates (through a private settings file) and small row writers.
#include <cstdint>
#include <string>

#include "network/worksheets/GridSetup.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/profile/Profile.h"
#include "support/TestSupport.h"

namespace fluvanta::test {

struct WorksheetFixtureState {
    TempDir dir;
    std::string ini = dir.file("fluvanta.ini");

    WorksheetFixtureState() {
        ResetWorksheets();
        ResetProfileState();
    }
    ~WorksheetFixtureState() {
        ResetWorksheets();
        ResetProfileState();
    }
    // Lays the worksheet grid out from the default templates.
    Grid& layOut(std::int32_t rows = 10) {
        Grid& g = WorksheetGrid();
        SetupGrids(g, ini, rows);
        return g;
    }
};

inline void SetNode(Grid& g, std::int32_t row, const std::string& id, const std::string& e = "",
                    const std::string& n = "") {
    g.setText(kNodesSheet, gColNodeId, row, id);
    g.setText(kNodesSheet, gColNodeEasting, row, e);
    g.setText(kNodesSheet, gColNodeNorthing, row, n);
}

inline void SetPipe(Grid& g, std::int32_t row, const std::string& down, const std::string& up,
                    const std::string& guid, const std::string& connectsTo = "") {
    g.setText(kPipesSheet, gColPipeDownId, row, down);
    g.setText(kPipesSheet, gColPipeUpId, row, up);
    g.setText(kPipesSheet, gColPipeGuid, row, guid);
    g.setText(kPipesSheet, gColPipeConnectsTo, row, connectsTo);
}

}  // namespace fluvanta::test
