#pragma once
// The grid report window that the schedules and measure reports fill
// (Pvx_DrainReport), as those reports see it: a caption, the File and main
// menu items they hide, a status text, a modeless showing, and its report
// grid volGrid. The window is loaded on first use and stays open after a
// report; a report run refills its grid from empty sheets. Its own "Save
// as..." writes the grid as a workbook and "Exit" closes it.
//
// The Qt window installs its factory (reports/forms/ReportForms.h); without
// one (tests, a program without windows) a headless window keeps the grid
// and the settings in memory.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/grid/Grid.h"

namespace fluvanta::reports {

class DesignSheetWindow;

// Items of the File menu (MNU_File) and of the main menu (MNU_Main).
enum DrainReportFileMenu : int {
    kFileSaveAs = 1,
    kFileApplyPipeChanges = 2,
    kFileImportIdfTable = 3,
    kFileLoadImpermeabilityModel = 4,
    kFileExit = 5,
};
enum DrainReportMainMenu : int { kMainFile = 1, kMainEdit = 2, kMainPipeSizes = 3 };

class DrainReportWindow {
public:
    virtual void setCaption(const std::string& caption) = 0;
    virtual std::string caption() const = 0;
    virtual void setFileMenuVisible(int item, bool visible) = 0;
    virtual void setMainMenuVisible(int item, bool visible) = 0;
    // The status bar's simple text.
    virtual void setStatusText(const std::string& text) = 0;
    virtual void showModeless() = 0;
    virtual Grid& volGrid() = 0;
    // Lets the window repaint once (between the sheets of a report).
    virtual void pumpEvents() {}
    // The grid's cell (col, row) of the current sheet scrolled into view at
    // the middle of the left edge, so that the window follows the rows as
    // they are written.
    virtual void showCell(std::int32_t /*col*/, std::int32_t /*row*/) {}

    // A surface water design sheet's own work (its IDF table, sizes, marks,
    // saving), handed over once its sheet is built; the window then routes
    // its File and Edit items and its cell events there. Null for the
    // schedules and the measure report.
    virtual void attachDesign(std::unique_ptr<DesignSheetWindow> design);
    DesignSheetWindow* design() const { return design_.get(); }
    // The window's activation: a surface water design sheet shows "Pipe
    // Sizes" and "Load Impermeability Model" and re-marks every row's peak
    // flow; the schedules and the measure report hide both items.
    void Form_Activate();
    // Edit > Fill Down on the block of `sheet` from column `col`, rows r1 to
    // r2, for every kind of report (FillDownColumn); a surface water design
    // sheet also checks a filled pipe size and marks its rows again
    // (DesignSheetWindow::FillDown).
    void FillDown(int sheet, std::int32_t col, std::int32_t r1, std::int32_t r2);
    virtual ~DrainReportWindow();

private:
    std::unique_ptr<DesignSheetWindow> design_;
};

// A window that keeps everything in memory.
class HeadlessDrainReport : public DrainReportWindow {
public:
    HeadlessDrainReport();
    void setCaption(const std::string& caption) override { caption_ = caption; }
    std::string caption() const override { return caption_; }
    void setFileMenuVisible(int item, bool visible) override;
    void setMainMenuVisible(int item, bool visible) override;
    void setStatusText(const std::string& text) override { status_ = text; }
    void showModeless() override { shown_ = true; }
    Grid& volGrid() override { return grid_; }
    bool fileMenuVisible(int item) const;
    bool mainMenuVisible(int item) const;
    const std::string& statusText() const { return status_; }
    bool shown() const { return shown_; }

private:
    Grid grid_{1};
    std::string caption_;
    std::array<bool, 6> fileMenu_{};
    std::array<bool, 4> mainMenu_{};
    std::string status_;
    bool shown_ = false;
};

// The report window: created on first use through the installed factory (a
// headless one when none is installed) and kept until ReleaseDrainReport.
DrainReportWindow& DrainReport();
// The window, or null while none was created.
DrainReportWindow* DrainReportIfLoaded();
inline std::function<std::unique_ptr<DrainReportWindow>()> gDrainReportFactory;
// Drops the window (closing it, tests).
void ReleaseDrainReport();

}  // namespace fluvanta::reports
