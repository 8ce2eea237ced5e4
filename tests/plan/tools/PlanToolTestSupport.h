#pragma once
// The plan tools on a headless main window: the start-up run, the plan
// installed in the window's hooks, the sample network open or a small
// network typed in, and synthetic mouse events in plan units.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "network/calc/Recalc.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "plan/drawing/HitTests.h"
#include "plan/drawing/PlanLayers.h"
#include "plan/drawing/PlanView.h"
#include "plan/tools/InfoWindows.h"
#include "plan/tools/PlanController.h"
#include "plan/tools/PlanDialogs.h"
#include "plan/tools/PlanEdits.h"
#include "plan/tools/PlanForms.h"
#include "plan/tools/PlanToolState.h"
#include "plan/tools/PrintAreaSelection.h"
#include "plan/tools/RangeSelection.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "common/display/LiveSectionState.h"
#include "support/AppTestSupport.h"

namespace fluvanta::test {

inline void ResetPlanTools() {
    ReleasePlanController();
    ResetPlanToolState();
    ResetPlanDialogHooks();
    ResetPlanFormHooks();
    ResetPrintAreaState();
    ResetRangeSelection();
    ForgetModelRendering();
    ResetAddPointMemory();
    ResetPlanView();
    ResetSectionLine();
    gPlanModels = nullptr;
}

class PlanToolTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ResetPlanTools();
        InstallPlanTools();
    }
    void TearDown() override {
        ResetPlanTools();
        AppTest::TearDown();
    }

    // The window started, with the sample network open.
    MainWindow& startWithSample() {
        const std::string sample = project + "/Sample.pvx";
        std::filesystem::copy_file(fixturePath("../../samples/projects/Sample/Sample.pvx"), sample,
                                   std::filesystem::copy_options::overwrite_existing);
        MainWindow& w = start();
        w.OpenNetworkFile(sample);
        ui->clearEvents();
        return w;
    }
    // The window started with an empty network and the default library.
    MainWindow& startEmpty() {
        MainWindow& w = start();
        ui->clearEvents();
        return w;
    }
    PlanController& plan() { return PlanControllerFor(window()); }
    Grid& g() { return window().fpS(); }
    RecordingCanvas& canvas() { return view->plan(); }

    // A node typed into Nodes row `row`.
    void node(std::int32_t row, const std::string& id, double e, double n, const std::string& type = "") {
        Grid& grid = g();
        if (grid.maxRows(kNodesSheet) < row) grid.setMaxRows(kNodesSheet, row);
        grid.setText(kNodesSheet, gColNodeId, row, id);
        grid.setText(kNodesSheet, gColNodeEasting, row, Format(e, "0.000"));
        grid.setText(kNodesSheet, gColNodeNorthing, row, Format(n, "0.000"));
        grid.setText(kNodesSheet, gColNodeType, row, type);
    }
    void pipe(std::int32_t row, const std::string& down, const std::string& up, const std::string& guid) {
        Grid& grid = g();
        if (grid.maxRows(kPipesSheet) < row) grid.setMaxRows(kPipesSheet, row);
        grid.setText(kPipesSheet, gColPipeDownId, row, down);
        grid.setText(kPipesSheet, gColPipeUpId, row, up);
        grid.setText(kPipesSheet, gColPipeGuid, row, guid);
    }
    // Shows the plan window minX.. with `width` across, y up.
    void view100(double minX, double minY, double width) {
        Canvas& c = canvas();
        const double height = width * c.pixelHeight() / c.pixelWidth();
        c.Scale(minX, minY + height, minX + width, minY);
    }

    // A left click: press, release, click.
    void click(double x, double y, int button = kLeftButton) {
        plan().picMain_MouseDown(button, x, y);
        plan().picMain_MouseUp(button, x, y);
        plan().picMain_Click();
    }
    std::int16_t mode() { return window().toolbarMode; }
    const ToolbarButtonState& button(int toolbar, const std::string& key) {
        return window().toolbars.button(toolbar, key);
    }
    bool checked(Menu m, int index) { return window().menus.checked(m, index); }
};

}  // namespace fluvanta::test
