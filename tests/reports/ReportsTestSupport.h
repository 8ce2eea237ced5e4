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
#include "platform/runtime/Format.h"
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

// A Nodes row as a user's sheet holds it (depth = cover - invert).
inline void SetNodeRow(Grid& g, std::int32_t r, const std::string& id, double e, double n, double cover,
                       double invert, const std::string& type) {
    g.setText(kNodesSheet, gColNodeId, r, id);
    g.setText(kNodesSheet, gColNodeEasting, r, Format(e, "0.000"));
    g.setText(kNodesSheet, gColNodeNorthing, r, Format(n, "0.000"));
    g.setText(kNodesSheet, gColNodeCoverLevel, r, Format(cover, "0.000"));
    g.setText(kNodesSheet, gColNodeInvertLevel, r, Format(invert, "0.000"));
    g.setText(kNodesSheet, gColNodeDepth, r, Format(cover - invert, "0.000"));
    g.setText(kNodesSheet, gColNodeType, r, type);
}

// A Pipes row: its nodes, type, GUID, outlet levels, length and gradient text.
inline void SetPipeRow(Grid& g, std::int32_t r, const std::string& down, const std::string& up,
                       const std::string& type, const std::string& guid, double downOutlet, double upOutlet,
                       double length, const std::string& grade) {
    SetPipeType(g, r, down, up, type);
    g.setText(kPipesSheet, gColPipeGuid, r, guid);
    g.setText(kPipesSheet, gColPipeDownOutlet, r, Format(downOutlet, "0.000"));
    g.setText(kPipesSheet, gColPipeUpOutlet, r, Format(upOutlet, "0.000"));
    g.setText(kPipesSheet, gColPipeLength, r, Format(length, "0.000"));
    g.setText(kPipesSheet, gColPipeGradient, r, grade);
}

}  // namespace fluvanta::test
