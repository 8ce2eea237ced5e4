#include "printing/plot_settings/PlotSettingGrid.h"

#include <optional>

#include "common/Globals.h"
#include "platform/printer/Printer.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/RuntimeError.h"
#include "printing/plot_settings/PlotSettingsFile.h"

namespace fluvanta {

namespace {
constexpr int kSheet = 1;
constexpr std::int32_t kFold = 1, kName = 2, kValue = 3;

std::optional<PrinterInfo> FindPrinter(const std::string& device, const std::string& port) {
    for (const PrinterInfo& p : Printers().printers())
        if (p.deviceName == device && p.port == port) return p;
    return std::nullopt;
}

// The part of a "device on port" text before and after its first " on ";
// false when it has none.
bool SplitOn(const std::string& text, std::string& device, std::string& port) {
    const auto at = text.find(" on ");
    if (at == std::string::npos) return false;
    device = text.substr(0, at);
    port = text.substr(at + 4);
    return true;
}
}  // namespace

std::vector<std::string> ListInstalledPrinters() {
    std::vector<std::string> out;
    for (const PrinterInfo& p : Printers().printers()) out.push_back(p.deviceName + " on " + p.port);
    return out;
}

PlotSettingGrid::PlotSettingGrid() : fpProp(1) {
    fpProp.setMaxCols(kSheet, 3);
    fpProp.setMaxRows(kSheet, kPlotGridRowsAtLoad);
    fpProp.setColWidth(kSheet, kFold, 2 * kPlotGridCharTwips);
    fpProp.setColWidth(kSheet, kName, 12 * kPlotGridCharTwips);
    fpProp.setColWidth(kSheet, kValue, 25 * kPlotGridCharTwips);
    fpProp.setText(kSheet, kName, grid::kHeaderRow1, "Property");
    fpProp.setText(kSheet, kValue, grid::kHeaderRow1, "Value");
    fpProp.setRowHeadersShown(kSheet, false);
}

void PlotSettingGrid::head(std::int32_t row, const char* name, std::int32_t& keep) {
    keep = row;
    const CellRange cells = CellRange::block(kFold, row, kValue, row);
    fpProp.setCellType(kSheet, CellRange::cell(kFold, row), CellType::Button);
    fpProp.setButtonText(kSheet, CellRange::cell(kFold, row), "-");
    fpProp.setCellType(kSheet, CellRange::block(kName, row, kValue, row), CellType::Static);
    fpProp.setText(kSheet, kName, row, name);
    fpProp.setBackColor(kSheet, cells, kPlotGridHeadColour);
    fpProp.setFontBold(kSheet, cells, true);
}

void PlotSettingGrid::property(std::int32_t row, const std::string& name, CellType kind) {
    fpProp.setCellType(kSheet, CellRange::block(kFold, row, kName, row), CellType::Static);
    fpProp.setText(kSheet, kFold, row, " ");
    fpProp.setText(kSheet, kName, row, name);
    fpProp.setCellType(kSheet, CellRange::cell(kValue, row), kind);
    if (kind == CellType::ComboBox) fpProp.setComboList(kSheet, CellRange::cell(kValue, row), "");
}

void PlotSettingGrid::Build() {
    fpProp.clearRange(kSheet, CellRange::all(), false);
    for (std::int32_t r = 1; r <= fpProp.maxRows(kSheet); ++r) fpProp.setRowHidden(kSheet, r, false);
    headMisc = headPrinter = headBanner = headTitles = headNotes = 0;
    std::int32_t r = 1;
    head(r++, "Misc", headMisc);
    property(r++, "Name", CellType::Edit);
    property(r, "Date", CellType::Static);
    fpProp.setText(kSheet, kValue, r++, FormatDate(Now(), "dd/MM/yyyy HH:mm:ss"));
    head(r++, "Printer", headPrinter);
    property(r++, "Printer", CellType::ComboBox);
    property(r++, "Paper Size", CellType::ComboBox);
    property(r++, "Orientation", CellType::ComboBox);
    head(r++, "Banner", headBanner);
    property(r++, "Banner", CellType::Edit);
    head(r++, "Titles", headTitles);
    for (int i = 1; i <= 3; ++i) property(r++, "Title " + std::to_string(i), CellType::Edit);
    for (const char* n : {"Drawing Number", "Client Info", "Datum", "Grid", "Issue", "Surveyor"})
        property(r++, n, CellType::Edit);
    head(r++, "Notes", headNotes);
    for (int i = 1; i <= 10; ++i) property(r++, "Note " + std::to_string(i), CellType::Edit);
    fpProp.setMaxRows(kSheet, kPlotGridRows);
}

std::int32_t PlotSettingGrid::rowOf(const std::string& property) const {
    if (!built()) return 0;
    // Group heads share their text with their first row: the row after a
    // head is the property.
    for (std::int32_t r = 1; r <= kPlotGridRows; ++r) {
        if (r == headMisc || r == headPrinter || r == headBanner || r == headTitles || r == headNotes) continue;
        if (fpProp.text(kSheet, kName, r) == property) return r;
    }
    return 0;
}

CellView PlotSettingGrid::value(const std::string& property) const {
    const std::int32_t r = rowOf(property);
    return r > 0 ? fpProp.text(kSheet, kValue, r) : CellView();
}

void PlotSettingGrid::FillSettingPaperLists(const PlotSetting& s) {
    papers.clear();
    paperIndex = -1;
    std::string list;
    // A setting that names no printer is shown with the current printer's papers.
    std::string device = s.DeviceName, port = s.Port;
    if (device.empty()) {
        try {
            device = CurrentPrinter().DeviceName();
            port = CurrentPrinter().Port();
        } catch (const RuntimeError&) {
        }
    }
    if (const std::optional<PrinterInfo> p = FindPrinter(device, port)) {
        papers = p->papers;
        for (std::size_t i = 0; i < papers.size(); ++i) {
            if (papers[i].number == p->defaultPaper) paperIndex = static_cast<int>(i);
            if (papers[i].name.empty()) continue;
            if (!list.empty()) list += gTab;
            list += papers[i].name;
        }
        if (paperIndex < 0 && !papers.empty()) paperIndex = 0;
    }
    if (built()) fpProp.setComboList(kSheet, CellRange::cell(kValue, headPrinter + 2), list);
}

void PlotSettingGrid::Show(PlotSetting& s) {
    if (!built()) return;
    auto put = [&](std::int32_t row, const std::string& text) { fpProp.setText(kSheet, kValue, row, text); };
    put(headMisc + 1, s.Name);
    put(headMisc + 2, FormatDate(s.SavedAt, "dd/MM/yyyy HH:mm:ss"));
    std::string printers;
    for (const std::string& p : ListInstalledPrinters()) printers += (printers.empty() ? "" : gTab) + p;
    fpProp.setComboList(kSheet, CellRange::cell(kValue, headPrinter + 1), printers);
    put(headPrinter + 1, s.DeviceName + " on " + s.Port);
    FillSettingPaperLists(s);
    int found = -1;
    for (std::size_t i = 0; i < papers.size(); ++i)
        if (papers[i].number == s.PaperSize) {
            found = static_cast<int>(i);
            break;
        }
    // A paper the printer does not offer becomes the printer's own.
    if (found < 0 && paperIndex >= 0) {
        found = paperIndex;
        s.PaperSize = papers[found].number;
    }
    put(headPrinter + 2, found >= 0 ? papers[found].name : std::string());
    if (s.PaperSource < 1)
        if (const std::optional<PrinterInfo> p = FindPrinter(s.DeviceName, s.Port)) s.PaperSource = p->defaultBin;
    fpProp.setComboList(kSheet, CellRange::cell(kValue, headPrinter + 3), std::string("Portrait") + gTab + "Landscape");
    put(headPrinter + 3, s.Orientation == 2 ? "Landscape" : "Portrait");
    put(headBanner + 1, s.BannerDetails);
    for (int i = 0; i < 3; ++i) put(headTitles + 1 + i, s.Titles[i]);
    put(headTitles + 4, s.DrawingNumber);
    put(headTitles + 5, s.Client);
    put(headTitles + 6, s.Datum);
    put(headTitles + 7, s.Grid);
    put(headTitles + 8, s.Issue);
    put(headTitles + 9, s.Surveyor);
    for (int i = 0; i < 10; ++i) put(headNotes + 1 + i, s.Notes[i]);
}

std::int32_t PlotSettingGrid::lastRowOfGroup(std::int32_t h) const {
    std::int32_t next = fpProp.maxRows(kSheet) + 1;
    for (std::int32_t other : {headMisc, headPrinter, headBanner, headTitles, headNotes})
        if (other > h && other < next) next = other;
    return next - 1;
}

bool PlotSettingGrid::ToggleGroup(std::int32_t col, std::int32_t row) {
    if (col != kFold || !built()) return false;
    if (row != headMisc && row != headPrinter && row != headBanner && row != headTitles && row != headNotes)
        return false;
    const CellRange button = CellRange::cell(kFold, row);
    const bool fold = fpProp.format(kSheet, kFold, row).buttonText != "+";
    fpProp.setButtonText(kSheet, button, fold ? "+" : "-");
    for (std::int32_t r = row + 1; r <= lastRowOfGroup(row); ++r) fpProp.setRowHidden(kSheet, r, fold);
    return true;
}

void PlotSettingGrid::StoreEdit(PlotSetting& s, std::int32_t col, std::int32_t row) {
    if (!built() || row < 1 || row > kPlotGridRows) return;
    const std::string text = fpProp.text(kSheet, col, row);
    if (row == headMisc + 1) {
        s.Name = text;
    } else if (row == headPrinter + 1) {
        std::string device, port;
        if (!text.empty() && SplitOn(text, device, port))
            if (const std::optional<PrinterInfo> p = FindPrinter(device, port)) {
                s.DeviceName = p->deviceName;
                s.Port = p->port;
            }
        if (!text.empty()) FillSettingPaperLists(s);
    } else if (row == headPrinter + 2) {
        if (!text.empty())
            for (const PaperInfo& p : papers)
                if (p.name == text) {
                    s.PaperSize = p.number;
                    break;
                }
    } else if (row == headPrinter + 3) {
        // An emptied cell keeps the orientation: it is not a choice of landscape.
        if (!text.empty()) s.Orientation = text == "Portrait" ? 1 : 2;
    } else if (!text.empty()) {
        if (row == headBanner + 1) s.BannerDetails = text;
        else if (row > headTitles && row <= headTitles + 3) s.Titles[row - headTitles - 1] = text;
        else if (row == headTitles + 4) s.DrawingNumber = text;
        else if (row == headTitles + 5) s.Client = text;
        else if (row == headTitles + 6) s.Datum = text;
        else if (row == headTitles + 7) s.Grid = text;
        else if (row == headTitles + 8) s.Issue = text;
        else if (row == headTitles + 9) s.Surveyor = text;
        else if (row > headNotes && row <= headNotes + 10) s.Notes[row - headNotes - 1] = text;
    }
}

}  // namespace fluvanta
