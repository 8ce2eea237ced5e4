#pragma once
// Shared set-up of the plan tests: the worksheet grid laid out from the
// default templates, a small definitions library, the plan's display state
// at its start values and a recording plan picture with a chosen view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/document/DocumentState.h"
#include "network/calc/Selections.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/PipeWallLine.h"
#include "network/worksheets/WorksheetTestSupport.h"
#include "common/display/PlanDisplayState.h"
#include "plan/drawing/PlanLayers.h"
#include "plan/drawing/PlanView.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/ui/RecordingUi.h"
#include "platform/ui/UiService.h"
#include "common/display/LiveSectionState.h"

namespace fluvanta::test {

inline ManholeDetails PlanManhole(std::string id, double width, double length, double wall = 0,
                                  std::int32_t colour = 0) {
    ManholeDetails m;
    m.ID = std::move(id);
    m.mhWidth = width;
    m.mhLength = length;
    m.mhWallWidth = wall;
    m.mhColor = colour;
    return m;
}

inline PipeDetails PlanPipe(std::string id, double dia, double wall, std::string feature = "SOLID",
                            std::int32_t colour = 0xFF0000, double shallow = 0.6, double deep = 0.9) {
    PipeDetails p;
    p.ID = std::move(id);
    p.pInternalDia = dia;
    p.pWallWidth = wall;
    p.pFeature = std::move(feature);
    p.pColor = colour;
    p.pShallowDepth = shallow;
    p.pDeepDepth = deep;
    return p;
}

inline CoverDetails PlanCover(std::string id, std::string shape, double length, double width) {
    CoverDetails c;
    c.ID = std::move(id);
    c.cvShape = std::move(shape);
    c.cvLength = length;
    c.cvWidth = width;
    return c;
}

// The plan's display state at the start values the main window sets.
inline void ResetPlanDrawingState() {
    ResetPlanDisplayState();
    ResetPlanView();
    ResetSelections();
    ResetSectionLine();
    gShowOrder = {0, 1, 3, 2, 4, 5, 6};
    gPlanModels = nullptr;
    gRenderGeotagPins = nullptr;
    gGeotagPinsStamp = nullptr;
    gCurveStep = 0.1;
}

// A recording picture of w x h pixels (15 twips a pixel) showing the plan
// window minX..maxX with y up, the window's height following the aspect.
inline void ShowWindow(Canvas& c, double minX, double minY, double width) {
    const double height = width * c.pixelHeight() / c.pixelWidth();
    c.Scale(minX, minY + height, minX + width, minY);
}

class PlanTest : public ::testing::Test {
protected:
    WorksheetFixtureState st;
    ScriptedUi user;
    UiOverride userScope{user};
    Grid* g = nullptr;
    RecordingCanvas plan{DeviceInfo{1000, 800, 96, 96}};

    void SetUp() override {
        g = &st.layOut(40);
        ResetDocumentState();
        ResetPipeLengthSettings();
        ResetPlanDrawingState();
        plan.setBackColor(0xFFFFFF);
        plan.setForeColor(0);
        ReplaceDefinitionCollections(
            {PlanManhole("MH1200", 0, 1.2, 0.1, 0x008000), PlanManhole("BOX", 1.2, 0.9, 0.1, 0x800000)},
            {PlanPipe("PVC150", 0.15, 0.025), PlanPipe("CLAY300", 0.3, 0.025, "DASH", 0x0000FF)},
            {PlanCover("C600", "circle", 0.6, 0), PlanCover("R600", "rectangle", 0.6, 0.45)}, {});
        plan.clearRecord();
    }
    void TearDown() override {
        ResetDefinitionCollections();
        ResetDocumentState();
        ResetPlanDrawingState();
    }

    void node(std::int32_t row, const std::string& id, double e, double n, const std::string& type = "MH1200") {
        SetNode(*g, row, id, Num(e), Num(n));
        g->setText(kNodesSheet, gColNodeType, row, type);
    }
    void pipe(std::int32_t row, const std::string& down, const std::string& up, const std::string& type = "PVC150",
              const std::string& radius = "") {
        SetPipe(*g, row, down, up, Guid(row));
        g->setText(kPipesSheet, gColPipeType, row, type);
        g->setText(kPipesSheet, gColPipeRadius, row, radius);
    }
    static std::string Num(double v) {
        char b[64];
        std::snprintf(b, sizeof b, "%.3f", v);
        return b;
    }
    static std::string Guid(std::int32_t row) {
        char b[64];
        std::snprintf(b, sizeof b, "{6F1C2A3B-4D5E-4F60-8A7B-%012d}", row);
        return b;
    }

    // Primitives recorded since the last clear.
    std::vector<Primitive> drawn() const { return plan.primitives(); }
};

}  // namespace fluvanta::test
