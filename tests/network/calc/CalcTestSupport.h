#pragma once
// Shared set-up of the calculation tests: the worksheet grid laid out from
// the default templates, a small definitions library, and row writers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/document/DocumentState.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/PipeWallLine.h"
#include "network/worksheets/WorksheetTestSupport.h"
#include "platform/ui/RecordingUi.h"
#include "platform/ui/UiService.h"

namespace fluvanta::test {

inline ManholeDetails Manhole(std::string id, double width, double length, double wall = 0,
                              std::string feature = "", double T = 0, double B = 0, double F = 0) {
    ManholeDetails m;
    m.ID = std::move(id);
    m.mhWidth = width;
    m.mhLength = length;
    m.mhWallWidth = wall;
    m.mhFeature = std::move(feature);
    m.mhTopBaseDim = T;
    m.mhBaseDepth = B;
    m.mhFirstRingDim = F;
    return m;
}

inline PipeDetails Pipe(std::string id, double dia, double wall = 0) {
    PipeDetails p;
    p.ID = std::move(id);
    p.pInternalDia = dia;
    p.pWallWidth = wall;
    return p;
}

inline CoverDetails Cover(std::string id, double depth) {
    CoverDetails c;
    c.ID = std::move(id);
    c.cvDepth = depth;
    return c;
}

inline SlabDetails Slab(std::string id, double depth) {
    SlabDetails s;
    s.ID = std::move(id);
    s.slabDepth = depth;
    return s;
}

// A fixture with the laid-out grid, a scripted user and every global reset.
class CalcTest : public ::testing::Test {
protected:
    WorksheetFixtureState st;
    ScriptedUi user;
    UiOverride userScope{user};
    Grid* g = nullptr;

    void SetUp() override {
        g = &st.layOut(20);
        ResetDocumentState();
        ResetPipeLengthSettings();
    }
    void TearDown() override {
        ResetDefinitionCollections();
        ResetDocumentState();
        ResetPipeLengthSettings();
    }

    void node(std::int32_t row, const std::string& id, const std::string& e, const std::string& n,
              const std::string& cover = "", const std::string& invert = "", const std::string& depth = "",
              const std::string& type = "") {
        SetNode(*g, row, id, e, n);
        g->setText(kNodesSheet, gColNodeCoverLevel, row, cover);
        g->setText(kNodesSheet, gColNodeInvertLevel, row, invert);
        g->setText(kNodesSheet, gColNodeDepth, row, depth);
        g->setText(kNodesSheet, gColNodeType, row, type);
    }
    // A pipe row with its outlet levels typed directly.
    void pipe(std::int32_t row, const std::string& down, const std::string& up, const std::string& guid,
              const std::string& downOutlet = "", const std::string& upOutlet = "", const std::string& radius = "",
              const std::string& type = "") {
        SetPipe(*g, row, down, up, guid);
        g->setText(kPipesSheet, gColPipeDownOutlet, row, downOutlet);
        g->setText(kPipesSheet, gColPipeUpOutlet, row, upOutlet);
        g->setText(kPipesSheet, gColPipeRadius, row, radius);
        g->setText(kPipesSheet, gColPipeType, row, type);
    }
    CellView text(int sheet, std::int32_t col, std::int32_t row) const { return g->text(sheet, col, row); }
    CellView pipeText(std::int32_t col, std::int32_t row) const { return text(kPipesSheet, col, row); }
    CellView nodeText(std::int32_t col, std::int32_t row) const { return text(kNodesSheet, col, row); }
    // The colour as the user sees it: on the Pipes sheet's locked columns the
    // lock colour stands in for a plain background.
    bool orange(int sheet, std::int32_t col, std::int32_t row) const {
        return g->shownBackColor(sheet, col, row) == kCellOrange;
    }
    bool grey(int sheet, std::int32_t col, std::int32_t row) const {
        return g->shownBackColor(sheet, col, row) == gCellShadeColour;
    }
};

}  // namespace fluvanta::test
