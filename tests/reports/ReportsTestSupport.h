#pragma once
// Shared set-up of the report tests: the worksheets laid out from the default
// templates through a private settings file, a library to look types up in,
// and row writers.
#include <cstdint>
#include <string>
#include <vector>

#include "network/library/DefinitionCollections.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/profile/Profile.h"
#include "support/TestSupport.h"

namespace fluvanta::test {

struct ReportWorksheets {
    TempDir dir;
    std::string ini = dir.file("fluvanta.ini");

    // The library in use is left as it is (a test may have put one in use).
    ReportWorksheets() {
        ResetWorksheets();
        ResetProfileState();
    }
    ~ReportWorksheets() {
        ResetWorksheets();
        ResetProfileState();
        ResetDefinitionCollections();
    }
    Grid& layOut(std::int32_t rows = 20) {
        Grid& g = WorksheetGrid();
        SetupGrids(g, ini, rows);
        return g;
    }
};

inline ManholeDetails MakeManhole(std::string id, std::string cls, double length, double width, double wall) {
    ManholeDetails m;
    m.ID = std::move(id);
    m.mhClassType = std::move(cls);
    m.mhLength = length;
    m.mhWidth = width;
    m.mhWallWidth = wall;
    return m;
}

inline PipeDetails MakePipe(std::string id, std::string cls, double dia = 0.15, double wall = 0.01) {
    PipeDetails p;
    p.ID = std::move(id);
    p.pClassType = std::move(cls);
    p.pInternalDia = dia;
    p.pWallWidth = wall;
    return p;
}

inline void SetNodeType(Grid& g, std::int32_t row, const std::string& id, const std::string& type) {
    g.setText(kNodesSheet, gColNodeId, row, id);
    g.setText(kNodesSheet, gColNodeType, row, type);
}

inline void SetPipeType(Grid& g, std::int32_t row, const std::string& down, const std::string& up,
                        const std::string& type) {
    g.setText(kPipesSheet, gColPipeDownId, row, down);
    g.setText(kPipesSheet, gColPipeUpId, row, up);
    g.setText(kPipesSheet, gColPipeType, row, type);
}

}  // namespace fluvanta::test
