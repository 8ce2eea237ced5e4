#include "reports/schedules/DrainReportWindow.h"

#include "reports/framework/ReportGridEdits.h"
#include "reports/series/DesignSheetWindow.h"

namespace fluvanta::reports {

namespace {
std::unique_ptr<DrainReportWindow>& SlotDrainReportWindow() {
    static std::unique_ptr<DrainReportWindow> window;
    return window;
}
}  // namespace

DrainReportWindow::~DrainReportWindow() = default;

void DrainReportWindow::attachDesign(std::unique_ptr<DesignSheetWindow> design) { design_ = std::move(design); }

void DrainReportWindow::Form_Activate() {
    const bool designSheet = design_ != nullptr;
    setMainMenuVisible(kMainPipeSizes, designSheet);
    setFileMenuVisible(kFileLoadImpermeabilityModel, designSheet);
    if (design_) design_->Activate();
}

void DrainReportWindow::FillDown(int sheet, std::int32_t col, std::int32_t r1, std::int32_t r2) {
    if (design_)
        design_->FillDown(col, r1, r2);
    else
        FillDownColumn(volGrid(), sheet, col, r1, r2);
}

HeadlessDrainReport::HeadlessDrainReport() {
    fileMenu_.fill(true);
    mainMenu_.fill(true);
}

void HeadlessDrainReport::setFileMenuVisible(int item, bool visible) {
    if (item >= 1 && item <= 5) fileMenu_[static_cast<std::size_t>(item)] = visible;
}

void HeadlessDrainReport::setMainMenuVisible(int item, bool visible) {
    if (item >= 1 && item <= 3) mainMenu_[static_cast<std::size_t>(item)] = visible;
}

bool HeadlessDrainReport::fileMenuVisible(int item) const {
    return item >= 1 && item <= 5 && fileMenu_[static_cast<std::size_t>(item)];
}

bool HeadlessDrainReport::mainMenuVisible(int item) const {
    return item >= 1 && item <= 3 && mainMenu_[static_cast<std::size_t>(item)];
}

DrainReportWindow& DrainReport() {
    auto& w = SlotDrainReportWindow();
    if (!w) w = gDrainReportFactory ? gDrainReportFactory() : nullptr;
    if (!w) w = std::make_unique<HeadlessDrainReport>();
    return *w;
}

DrainReportWindow* DrainReportIfLoaded() { return SlotDrainReportWindow().get(); }

void ReleaseDrainReport() { SlotDrainReportWindow().reset(); }

}  // namespace fluvanta::reports
