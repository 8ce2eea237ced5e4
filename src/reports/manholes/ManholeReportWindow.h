#pragma once
// The manhole details report window: one page per manhole node (its Node
// Components row), the node classes and types left out, three drawing
// options kept in the network file's "Node Details Report" section, the page
// composition (plan, compass, pipe table, elevation in five page areas), the
// print run over a print range, and the XML order for the precast supplier.
//
// The window's Qt form (forms/ManholeReportForm.h) shows the page list and
// the preview; everything it does goes through this class.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "reports/framework/ReportWindow.h"
#include "reports/manholes/ManholeDrawings.h"
#include "reports/manholes/MakeUpBuild.h"
#include "reports/manholes/SupplierOrder.h"

namespace fluvanta::reports {

// One page entry: the page number text, the node ID in capitals and the
// node's Node Components row.
struct ManholePageEntry {
    std::string text;
    std::string title;
    std::int32_t row = 0;
    bool selected = false;
};

// The five areas of a manhole page below the heading: 1 the elevation (upper
// left), 2 beside it, 3 the plan (a square, lower left), 4 the compass (lower
// right), 5 the pipe table (the full width between). h is the heading's text
// height on the target.
void LayOutPageAreas(double pageLeft, double pageRight, double pageBottom, double headingBottom, double h,
                     std::array<PageArea, 6>& areas);

// Plan scale: the area's width over the larger of 2m + width and 2m + length,
// m the longest stub and rocker (1 when none).
double PlanScale(const ManholePage& page, double areaWidth);
// Whether the elevation sees a rectangular chamber across its width: when
// its rotation lies within atan(width / length) of the outlet's bearing, to
// the nearest half turn.
bool ElevationAcrossWidth(const ManholeDetails& node, double outletAngle);

inline constexpr const char* kNodeReportSection = "Node Details Report";
inline constexpr const char* kOrderFolderQuestion = "Do you want to open the folder where the file is stored?";

// Show boxes: 1 "Pipes Incoming (elev)", 2 "Compass", 3 "Pipe Components graphic".
enum ShowBox { kManholeShowPipeElev = 1, kManholeShowCompass = 2, kManholeShowCompGraphic = 3 };

// The supplier order form as the window sees it: shown modally over the
// window with the header loaded; true when the user pressed Continue (the
// header then holds what was typed). The Qt form installs the real one.
using OrderFormPresenter = std::function<bool(const std::string& projectFile, OrderHeader& header)>;
inline OrderFormPresenter gShowSupplierOrderForm;

class ManholeReportWindow : public ReportWindow {
public:
    ManholeReportWindow();

    // ---- page list --------------------------------------------------------
    std::vector<ManholePageEntry> pages;
    int current = 0;          // position (1-based) of the current entry; 0 none
    std::string msg;          // the status panel "msg"
    int sortColumn = 1;
    bool sortDescending = false;
    std::string reportItemString;
    // Where the window opens (twips), set by the caller before it is shown.
    double parentLeft = 0, parentTop = 0, parentWidth = 0, parentHeight = 0;
    // The first activation only: true with the place and size the window
    // takes (none when the caller gave no size); later activations leave
    // the window where the user put it.
    bool FirstActivationPlace(double& left, double& top, double& width, double& height);

    void LoadReportPages();
    bool IsNodeSelected(std::int32_t row, const std::string& nodeId) const;
    void RefreshPageList();
    void lvPages_ColumnClick(int column);
    // A click on an entry: it becomes current and alone selected, its node is built.
    void lvPages_ItemClick(int position);
    std::vector<int> selectedPositions() const;
    std::string selectedPagesText() const;

    // ---- settings and exclusions -------------------------------------------
    std::array<bool, 4> chkShow{true, true, true, true};
    void LoadSettings() override;  // LoadNodeReportSettings
    void SaveNodeReportSettings();
    void exclClassesLV_ItemCheck(std::size_t index, bool checked);
    void exclTypesLV_ItemCheck(std::size_t index, bool checked);

    // ---- page ---------------------------------------------------------------
    ManholePage page;
    std::array<PageArea, 6> pageAreas{};
    double dashStep = 0;
    // Builds the make-up of the entry at `position` (nothing when out of range).
    void BuildPage(int position);
    int PageCount() const override { return static_cast<int>(pages.size()); }
    void ComposePage(Canvas& surface, int pagePosition) override;

    // The Page Fonts menu's caption of text style 0..3: "Title: Arial 14".
    static std::string FontMenuCaption(int style);
    // The heading's "Date Printed" of a print run: the time the run starts
    // (`now` a date serial; 0 the current time), not the window's opening.
    void RefreshPrintDate(double now = 0);

    // ---- print run and order ---------------------------------------------------
    // The rows of the print range in order; false (with the Print Range Error
    // box shown) when the page text is refused.
    bool RangeRows(std::vector<std::int32_t>& rows);
    // The "Print" button: the pages of the range, one job, progress with
    // Cancel; the settings saved when the run completes. False when nothing
    // was printed.
    bool OKButton_Click();
    // File > Export > "XML Order Form" and the "XML Export" button. False when
    // no file was written.
    bool ExportSupplierOrder();
    // The order file's choice (the file dialog by default; tests replace it).
    std::function<std::string()> chooseOrderFile;
    // Opens a folder in the desktop's file manager (the shell by default).
    std::function<void(const std::string&)> openFolder;
    std::vector<int> pagesPrintedWithoutNode;

private:
    void ExclusionsChanged();
    std::function<void(int)> printProgress_;
    bool activatedOnce_ = false;
};

}  // namespace fluvanta::reports
