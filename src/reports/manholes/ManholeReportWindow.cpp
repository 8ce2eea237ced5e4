#include "reports/manholes/ManholeReportWindow.h"
#include "common/Folders.h"

#include <algorithm>
#include <cmath>

#include "common/files/FileDialogWrappers.h"
#include "common/files/PathHelpers.h"
#include "common/DialogResult.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "common/TextHelpers.h"
#include "common/printing/PrintingState.h"
#include "platform/runtime/DateTime.h"
#include "network/calc/Selections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/canvas/Canvas.h"
#include "platform/grid/Grid.h"
#include "platform/printer/Printer.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/shell/Shell.h"
#include "platform/ui/UiService.h"
#include "reports/manholes/ElevationStack.h"
#include "reports/manholes/ManholeDrawings.h"
#include "reports/manholes/PipeTable.h"
#include "reports/manholes/SupplierOrderForm.h"
#include "reports/pipedetails/PipePageList.h"

namespace fluvanta::reports {

namespace {

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace

void LayOutPageAreas(double L, double R, double B, double headingBottom, double h, std::array<PageArea, 6>& a) {
    PageArea& a1 = a[1];
    a1.left = L;
    a1.right = 0.45 * (L + R);
    a1.top = headingBottom + h;
    a1.bottom = 0.55 * (a1.top + B - 3 * h);
    a1.centreX = (a1.left + a1.right) / 2;
    a1.centreY = (a1.top + a1.bottom) / 2;
    PageArea& a2 = a[2];
    a2.left = a1.right;
    a2.right = R;
    a2.top = a1.top;
    a2.bottom = a1.bottom;
    a2.startX = a2.left;
    PageArea& a3 = a[3];
    a3.left = L;
    a3.bottom = B - 3 * h;
    a3.top = a3.bottom - 0.55 * (a3.bottom - a1.bottom);
    a3.right = a3.left + (a3.bottom - a3.top);
    a3.centreX = (a3.left + a3.right) / 2;
    a3.centreY = (a3.top + a3.bottom) / 2;
    PageArea& a4 = a[4];
    a4.left = a3.right;
    a4.right = R;
    a4.top = a3.top;
    a4.bottom = a3.bottom;
    a4.startX = a4.left;
    a4.centreX = (a4.left + a4.right) / 2;
    a4.centreY = (a4.top + a4.bottom) / 2;
    PageArea& a5 = a[5];
    a5.left = L;
    a5.right = R;
    a5.top = a1.bottom;
    a5.bottom = a3.top;
    a5.startX = a5.left;
}

double PlanScale(const ManholePage& page, double areaWidth) {
    float m = 0;
    for (std::size_t i = 1; i < page.pagePipes.size(); ++i)
        m = std::max(m, static_cast<float>(page.pagePipes[i].stubLength + page.pagePipes[i].rockerLength));
    const double mm = m == 0 ? 1.0 : static_cast<double>(m);
    const ManholeDetails& n = *page.pageNode;
    const double extent = std::max(2 * mm + n.mhWidth, 2 * mm + n.mhLength);
    return areaWidth / extent;
}

bool ElevationAcrossWidth(const ManholeDetails& node, double outletAngle) {
    if (node.mhWidth == 0) return false;
    const double a = std::atan(node.mhWidth / node.mhLength);
    // A rectangle turned a half turn is the same rectangle: the chamber's
    // rotation is taken against the outlet's bearing to the nearest half turn.
    const double d = std::remainder(node.mhRotation - std::fabs(outletAngle), kPagePi);
    return d >= -a && d <= a;
}

ManholeReportWindow::ManholeReportWindow() : ReportWindow(ReportWindowTraits::Manhole()) {
    chooseOrderFile = [] {
        int typeIndex = 0, appendMode = 0;
        bool toggle = false, cancelled = false;
        const std::string folder = AddBackslash(gProjectFolder) + AddBackslash(gFluvantaFolder);
        return SaveFileAsWithTypes({"*.xml"}, {"XML Files (*.xml)"}, {folder}, 1, typeIndex, false, appendMode,
                                   toggle, "", cancelled);
    };
    openFolder = [](const std::string& folder) {
        const ShellStartResult r = OpenDocument(folder);
        if (!r.started) ui().msgBox(r.message, vbOKOnly | vbExclamation, "View XML File");
    };
}

// ---- page list -------------------------------------------------------------

bool ManholeReportWindow::IsNodeSelected(std::int32_t row, const std::string& nodeId) const {
    // By ID when one is given: the selection keeps each node's ID, which
    // stays right when rows have moved since the nodes were picked.
    if (!nodeId.empty()) {
        const std::string id = Upper(nodeId);
        for (const auto& e : gSelectedNodes.entries())
            if (e.id == id) return parentGrid ? FindNodeRow(*parentGrid, nodeId) > 0 : true;
        return false;
    }
    if (row <= 0) return false;
    for (const auto& e : gSelectedNodes.entries())
        if (e.row == row) return true;
    return false;
}

void ManholeReportWindow::LoadReportPages() {
    pages.clear();
    current = 0;
    if (!parentGrid) return;
    const Grid& g = *parentGrid;
    const std::int32_t rowCount = g.maxRows(kNodeCompSheet);
    const bool selection = !gSelectedNodes.empty();
    for (std::int32_t r = 1; r <= rowCount; ++r) {
        const std::string id = gColNodeCompId > 0 ? Upper(g.text(kNodeCompSheet, gColNodeCompId, r)) : std::string();
        if (id.empty()) continue;
        if (!NodeIdExists(g, id)) continue;
        if (!NodeTypeInLibrary(g, id)) continue;
        std::string type = gColNodeCompType > 0 ? g.text(kNodeCompSheet, gColNodeCompType, r) : std::string();
        if (type.empty()) type = kBlankClass;
        // Whole names only: "MH1" does not leave out "XMH1".
        if (ListHoldsName(exclNodeTypes, type)) continue;
        ManholePageEntry e;
        e.text = PageText(static_cast<std::int32_t>(pages.size()) + 1);
        e.title = id;
        e.row = r;
        e.selected = selection && IsNodeSelected(0, id);
        pages.push_back(std::move(e));
    }
    if (!selection && !pages.empty()) pages.front().selected = true;
    // Rows holding data: any row with a non-empty cell (not the last such row).
    std::int32_t withData = 0;
    for (std::int32_t r = 1, last = g.dataRowCnt(kNodeCompSheet); r <= last; ++r)
    {
        const auto cells = g.rowTexts(kNodeCompSheet, r);
        for (std::size_t c = 1; c < cells.size(); ++c)
            if (!cells[c].empty()) {
                ++withData;
                break;
            }
    }
    const std::int32_t missing = withData - static_cast<std::int32_t>(pages.size());
    msg = missing > 0 ? "Missing " + CStrWhole(missing) + " nodes.  Check that node type is valid, build information correct."
                      : std::string();
    sortColumn = 1;
    sortDescending = false;
}

void ManholeReportWindow::RefreshPageList() {
    LoadReportPages();
    current = 0;
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].selected) {
            current = static_cast<int>(i) + 1;
            break;
        }
    if (pages.empty()) {
        page = ManholePage{};
        focusPageList();
        return;
    }
    if (current == 0) current = 1;
    pages[static_cast<std::size_t>(current) - 1].selected = true;
    BuildPage(current);
    formResize();
}

void ManholeReportWindow::lvPages_ColumnClick(int column) {
    if (column != 1 && column != 2) return;
    if (column == sortColumn) sortDescending = !sortDescending;
    else {
        sortColumn = column;
        sortDescending = false;
    }
    const ManholePageEntry* cur = current > 0 ? &pages[static_cast<std::size_t>(current) - 1] : nullptr;
    const std::int32_t curRow = cur ? cur->row : 0;
    const std::string curText = cur ? cur->text : std::string();
    std::stable_sort(pages.begin(), pages.end(), [&](const ManholePageEntry& a, const ManholePageEntry& b) {
        const std::string& x = sortColumn == 1 ? a.text : a.title;
        const std::string& y = sortColumn == 1 ? b.text : b.title;
        return sortDescending ? y < x : x < y;
    });
    current = 0;
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].row == curRow && pages[i].text == curText) current = static_cast<int>(i) + 1;
}

void ManholeReportWindow::lvPages_ItemClick(int position) {
    if (position < 1 || position > PageCount()) return;
    for (auto& p : pages) p.selected = false;
    pages[static_cast<std::size_t>(position) - 1].selected = true;
    current = position;
    BuildPage(position);
}

std::vector<int> ManholeReportWindow::selectedPositions() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].selected) out.push_back(static_cast<int>(i) + 1);
    return out;
}

std::string ManholeReportWindow::selectedPagesText() const {
    std::string out;
    for (int p : selectedPositions()) out += (out.empty() ? "" : ",") + CStrWhole(p);
    return out;
}

// ---- settings and exclusions ------------------------------------------------

void ManholeReportWindow::LoadSettings() {
    const char* keys[] = {"", "showPipeElev", "showCompass", "showCompGraphic"};
    for (int i = 1; i <= 3; ++i) {
        const std::string v = parentDataFile.empty() ? std::string(kAbsent)
                                                     : ReadIniString(kNodeReportSection, keys[i], parentDataFile);
        if (v.empty() || IsAbsent(v)) continue;
        chkShow[static_cast<std::size_t>(i)] = IsNumeric(v) && std::nearbyint(Val(v)) == 1;
    }
    showCompass = chkShow[kManholeShowCompass];
    exclNodeClasses = parentDataFile.empty() ? std::string()
                                             : ReadExclusionSetting(parentDataFile, kNodeReportSection, "exclude node classes");
    exclNodeTypes = parentDataFile.empty() ? std::string()
                                           : ReadExclusionSetting(parentDataFile, kNodeReportSection, "exclude node types");
    if (parentGrid) {
        FillNodeClassList(exclNodeClasses);
        FillNodeTypeList(exclNodeTypes);
    }
}

void ManholeReportWindow::SaveNodeReportSettings() {
    if (parentDataFile.empty()) return;
    exclNodeClasses = GetCheckedNodeClasses();
    exclNodeTypes = GetCheckedNodeTypes();
    WriteSettingsTogether(parentDataFile, [&](const SettingsKeyWriter& put) {
        const char* keys[] = {"", "showPipeElev", "showCompass", "showCompGraphic"};
        for (int i = 1; i <= 3; ++i)
            put(kNodeReportSection, keys[i], chkShow[static_cast<std::size_t>(i)] ? "1" : "0");
        put(kNodeReportSection, "exclude node classes", exclNodeClasses);
        put(kNodeReportSection, "exclude node types", exclNodeTypes);
    });
}

void ManholeReportWindow::exclClassesLV_ItemCheck(std::size_t index, bool checked) {
    ClickEntry(exclNodeClassesLV, index, checked, &exclNodeTypesLV);
    exclNodeClasses = GetCheckedNodeClasses();
    exclNodeTypes = GetCheckedNodeTypes();
    ExclusionsChanged();
}

void ManholeReportWindow::exclTypesLV_ItemCheck(std::size_t index, bool checked) {
    ClickEntry(exclNodeTypesLV, index, checked, nullptr);
    exclNodeTypes = GetCheckedNodeTypes();
    ExclusionsChanged();
}

void ManholeReportWindow::ExclusionsChanged() { RefreshPageList(); }

// ---- page ------------------------------------------------------------------------

void ManholeReportWindow::BuildPage(int position) {
    if (!parentGrid || position < 1 || position > PageCount()) return;
    BuildNodeMakeUp(*parentGrid, pages[static_cast<std::size_t>(position) - 1].row, page);
    if (!page.ringsLeftOut.empty()) {
        std::string sizes;
        for (double h : page.ringsLeftOut) sizes += (sizes.empty() ? "" : ", ") + Format(h, gNumberFormat);
        msg = "Chamber rings left out of the layout of " + pages[static_cast<std::size_t>(position) - 1].title +
              " (higher than a section may be): " + sizes;
    }
}

void ManholeReportWindow::ComposePage(Canvas& surface, int pagePosition) {
    // The page's node is built when it is not the one built last (a redraw
    // of the current page does not build it again).
    if (pagePosition >= 1 && pagePosition <= PageCount() &&
        (page.nodeCompRow != pages[static_cast<std::size_t>(pagePosition) - 1].row || printingToPrinter))
        BuildPage(pagePosition);
    if (printingToPrinter && printProgress_) printProgress_(pagePosition);
    BeginPage(surface);
    surface.setDrawStyle(0);
    surface.setFillStyle(1);
    if (!page.pageNode) {
        if (printingToPrinter) pagesPrintedWithoutNode.push_back(pagePosition);
        return;
    }
    const ManholeDetails& node = *page.pageNode;
    const double h = headingTextHeight * previewScaleY;
    LayOutPageAreas(pageLeft, pageRight, pageBottom, headingBottom, h, pageAreas);
    const std::string title = "Manhole Details: " + node.chamberName;
    PrintPageTitle(surface, title);
    PrintHeaderCaption(surface, title);

    const PageArea& plan = pageAreas[3];
    const double planScale = PlanScale(page, plan.right - plan.left);
    dashStep = 0.05 * planScale;
    const double rotation = PlanRotation(page);
    double coverE = 0, coverN = 0;
    DrawManholePlan(surface, page, plan, pageAreas[4], planScale, chkShow[kManholeShowCompGraphic], printingToPrinter,
                    previewScaleY, coverE, coverN, parentGrid);
    if (chkShow[kManholeShowCompass] && static_cast<int>(pageFrames.size()) > 4) {
        PageFrame& f = pageFrames[4];
        f.left = pageAreas[4].startX;
        f.top = pageAreas[4].top;
        DrawCompass(surface, planScale, planScale, rotation, 4);
    }
    pageAreas[5].startX = DrawPipeTable(surface, page, pageAreas[5].left, pageAreas[5].right, pageAreas[5].top,
                                        printingToPrinter, previewScaleY);

    const bool across = ElevationAcrossWidth(node, page.outletAngle);
    const double w = (across ? node.mhWidth : node.mhLength) + 1;
    const double v = node.bld_Height + 1;
    const PageArea& a1 = pageAreas[1];
    const double elevationScale = std::min((a1.right - a1.left) / w, (a1.bottom - a1.top) / v);
    dashStep = 0.05 * elevationScale;
    DrawManholeElevation(surface, page, a1, pageAreas[2], elevationScale, across, chkShow[kManholeShowPipeElev], printingToPrinter,
                         previewScaleY, coverE, dashStep);
}

std::string ManholeReportWindow::FontMenuCaption(int style) {
    static const char* names[] = {"Title: ", "Heading: ", "Report: ", "Caption: "};
    if (style < 0 || style > 3) return {};
    const auto i = static_cast<std::size_t>(style);
    return std::string(names[i]) + gReportFontNames[i] + " " + CStr(gReportFontSizes[i]);
}

void ManholeReportWindow::RefreshPrintDate(double now) {
    lblHead[3].caption = "Date Printed: " + HeadingDateText(now != 0 ? now : Now(), traits().dateWithoutSeconds) + "  ";
}

// ---- print run and order -------------------------------------------------------

bool ManholeReportWindow::RangeRows(std::vector<std::int32_t>& rows) {
    rows.clear();
    const std::optional<std::vector<int>> positions =
        PagesToPrint(cboPrintRange.listIndex, txtPrintPages, PageCount(), current, selectedPositions());
    if (!positions) {
        ui().msgBox(kPrintRangeErrorText, vbOKOnly | vbExclamation, kPrintRangeErrorTitle);
        return false;
    }
    for (int p : *positions) rows.push_back(pages[static_cast<std::size_t>(p) - 1].row);
    return true;
}

bool ManholeReportWindow::OKButton_Click() {
    // Print clicked again while the pages go out: the run under way goes on.
    if (PrintRunUnderWay()) return false;
    // The range is checked before any job is opened: a refused page text
    // leaves no print job behind.
    const std::optional<std::vector<int>> positions =
        PagesToPrint(cboPrintRange.listIndex, txtPrintPages, PageCount(), current, selectedPositions());
    if (!positions) {
        // The print run words it correctly; the order export and the other
        // report windows keep the shared text.
        ui().msgBox("A page value entered is not acceptable or not within the available page range.",
                    vbOKOnly | vbExclamation, kPrintRangeErrorTitle);
        return false;
    }
    if (positions->empty()) return false;
    pagesPrintedWithoutNode.clear();
    RefreshPrintDate();
    BusyCursor busy;
    ProgressScope progress("Printing manhole pages", true);
    std::size_t done = 0;
    const std::size_t total = positions->size();
    // Each page reports progress before it is composed; Cancel ends the run
    // and the job is killed, nothing of it printed.
    try {
        printProgress_ = [&](int) {
            ++done;
            if (progress.update("Printing manhole page " + CStrWhole(static_cast<long long>(done)) + " of " +
                                    CStrWhole(static_cast<long long>(total)),
                                static_cast<int>(done * 100 / total)))
                raiseError(18, "Print");
        };
        PrintPages(*positions);
        printProgress_ = nullptr;
    } catch (const RuntimeError& e) {
        printProgress_ = nullptr;
        if (progress.cancelled())
            ui().msgBox("Printing cancelled: nothing was sent to the printer.", vbOKOnly | vbInformation, "Print");
        else
            ui().msgBox("The pages could not be printed: nothing was sent to the printer.\n" + e.description() +
                            " (" + CStrWhole(e.number()) + ")",
                        vbOKOnly | vbExclamation, "Error in ManholeBuilderReport");
        return false;
    }
    gDialogOK = true;
    SaveNodeReportSettings();
    if (!pagesPrintedWithoutNode.empty()) {
        std::string list;
        for (int p : pagesPrintedWithoutNode) list += (list.empty() ? "" : ", ") + PageText(p);
        ui().msgBox("These pages were printed without their manhole, whose type is missing from the library: " + list,
                    vbOKOnly | vbExclamation, "Manhole Details");
    }
    return true;
}

bool ManholeReportWindow::ExportSupplierOrder() {
    if (!parentGrid) return false;
    OrderHeader header = LoadOrderHeader(parentDataFile);
    // The form's answer is this call's own: an earlier dialog's result never
    // lets the export run.
    const bool ok = gShowSupplierOrderForm ? gShowSupplierOrderForm(parentDataFile, header)
                                           : ShowSupplierOrderForm(parentDataFile, header);
    if (!ok) return false;
    std::vector<std::int32_t> rows;
    if (!RangeRows(rows)) return false;  // no file for a refused range
    const std::string chosen = chooseOrderFile ? chooseOrderFile() : std::string();
    if (chosen.empty()) return false;
    const std::string path = OrderFilePath(chosen);

    std::string error;
    std::optional<std::string> xml;
    bool cancelled = false;
    {
        BusyCursor busy;
        ProgressScope progress("Writing the supplier order", true);
        xml = BuildOrderXml(*parentGrid, rows, header, page, error, [&](std::size_t done, std::size_t total) {
            cancelled = progress.update("Writing the order of manhole " + CStrWhole(static_cast<long long>(done)) +
                                            " of " + CStrWhole(static_cast<long long>(total)),
                                        total ? static_cast<int>(done * 100 / total) : 100);
            return !cancelled;
        });
    }
    if (cancelled) {
        ui().msgBox("The order was cancelled: no file was written.", vbOKOnly | vbInformation, "XML Order Form");
        return false;
    }
    if (!xml) {
        ui().msgBox(error, vbOKOnly | vbExclamation, "XML Order Form");
        return false;
    }
    try {
        WriteFileAtomic(path, *xml);
    } catch (const RuntimeError& e) {
        ui().msgBox("The order could not be saved to " + path + ".\n" + e.description(), vbOKOnly | vbExclamation,
                    "XML Order Form");
        return false;
    }
    if (ui().msgBox(kOrderFolderQuestion, vbOKCancel | vbQuestion, "View XML File") == vbOK && FileExists(path)) {
        const std::size_t sep = path.find_last_of("/\\");
        const std::string folder = sep == std::string::npos ? std::string(".") : path.substr(0, sep + 1);
        if (DirExists(folder) && openFolder) openFolder(folder);
    }
    return true;
}

bool ManholeReportWindow::FirstActivationPlace(double& left, double& top, double& width, double& height) {
    if (activatedOnce_) return false;
    activatedOnce_ = true;
    if (parentWidth <= 0 || parentHeight <= 0) return false;
    left = parentLeft, top = parentTop, width = parentWidth, height = parentHeight;
    return true;
}

}  // namespace fluvanta::reports
