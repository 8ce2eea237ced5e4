#include "plan/tools/PlanController.h"

#include <cmath>

#include "common/window/MainWindowState.h"
#include "common/commands/CommandRegistry.h"
#include "common/window/MainMenus.h"
#include "network/calc/Selections.h"
#include "common/display/PlanDisplayState.h"
#include "plan/drawing/PlanCanvasPainter.h"
#include "plan/drawing/PlanView.h"
#include "plan/drawing/RedrawPlan.h"
#include "plan/tools/InfoWindows.h"
#include "plan/tools/PlanDialogs.h"
#include "plan/tools/PlanForms.h"
#include "plan/tools/PrintAreaSelection.h"
#include "plan/tools/RangeSelection.h"
#include "platform/canvas/Canvas.h"
#include "platform/grid/Grid.h"

namespace fluvanta {

PlanController::PlanController(MainWindowState& window) : w_(window) {
    painter_ = std::make_unique<PlanCanvasPainter>(
        window.view().planCanvas(),
        [this] { return w_.menus.checked(Menu::Show, gMnuShowArrows); }, [this] { w_.view().planChanged(); });
    printArea_ = std::make_unique<PrintAreaSelection>(*this);
    info_ = std::make_unique<InfoWindows>(*this);
    range_ = std::make_unique<RangeSelection>(*this);
}

PlanController::~PlanController() = default;

Canvas& PlanController::plan() { return w_.view().planCanvas(); }
Grid& PlanController::grid() { return w_.fpS(); }
PlanPainter& PlanController::painter() { return *painter_; }
PrintAreaSelection& PlanController::printArea() { return *printArea_; }
InfoWindows& PlanController::infoWindows() { return *info_; }
RangeSelection& PlanController::rangeSelection() { return *range_; }

PlanLayerSwitches PlanController::layerSwitches() const {
    const MenuBarState& m = w_.menus;
    PlanLayerSwitches s;
    s.nodes = m.checked(Menu::Show, gMnuShowNodes);
    s.pipes = m.checked(Menu::Show, gMnuShowPipes);
    s.trenches = m.checked(Menu::Show, gMnuShowTrenches);
    s.text = m.checked(Menu::Show, gMnuShowText);
    s.arrows = m.checked(Menu::Show, gMnuShowArrows);
    s.geotags = m.checked(Menu::Show, gMnuShowGeotagPins);
    return s;
}

void PlanController::RedrawPlan(bool quick) {
    Canvas& p = plan();
    const RedrawResult result =
        ::fluvanta::RedrawPlan(p, grid(), ViewWindowOf(p), gShowOrder, quick, layerSwitches(), cache_);
    if (result == RedrawResult::Drawn) {
        quickOnScreen_ = quick;
        if (p.ScaleMode() == vbUser)
            shown_ = {true, p.ScaleLeft(), p.ScaleTop(), p.ScaleLeft() + p.ScaleWidth(), p.ScaleTop() + p.ScaleHeight()};
        else
            shown_.set = false;
    } else if (result == RedrawResult::ZoomLimit && shown_.set) {
        // The picture still shows the last view drawn: clicks and the
        // pointer's position go by that view again, not by the one refused.
        p.Scale(shown_.left, shown_.top, shown_.right, shown_.bottom);
    }
    w_.view().planChanged();
}

void PlanController::FinishQuickRedraw() {
    if (quickOnScreen_) RedrawPlan(false);
}

void PlanController::MarkRowNode(int sheet, std::int32_t row, double x, double y, bool all) {
    ShowRowNodeMarker(plan(), grid(), sheet, row, x, y, all);
    w_.view().planChanged();
}

void PlanController::setPrompt(const std::string& text) {
    w_.view().setPanelText(kPanelMsg, text);
    w_.view().setPanelPicture(kPanelMsg, true);
}

void PlanController::clearPrompt() {
    w_.view().setPanelText(kPanelMsg, "");
    w_.view().setPanelPicture(kPanelMsg, false);
}

void PlanController::setPointer(PlanPointer pointer) { w_.view().setPlanPointer(pointer); }

// ---- the controller of the main window --------------------------------------------

namespace {
std::unique_ptr<PlanController> gController;
}

PlanController& PlanControllerFor(MainWindowState& window) {
    if (!gController || &gController->window() != &window) {
        gController = std::make_unique<PlanController>(window);
        if (gPlanForms.attachWindows) gPlanForms.attachWindows(*gController);
    }
    return *gController;
}

void ReleasePlanController() { gController.reset(); }

}  // namespace fluvanta
