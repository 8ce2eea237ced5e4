#include "exchange/imports/ImportViewer.h"
#include "common/Folders.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/files/PathHelpers.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "exchange/imports/ImportSelectionDialogs.h"
#include "ground/alignment/ChainageOffset.h"
#include "ground/alignment/StringSlots.h"
#include "network/worksheets/PolygonGeometry.h"
#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta {

namespace {
constexpr int kData = 1, kRaw = 2;
constexpr const char* kDefaultTitles[] = {"ID",         "Easting",    "Northing",   "Cover Level",
                                          "Invert Level", "Depth",    "Type",       "Rotation",
                                          "Cover Angle", "Cover Type", "CoverSlab", "ReduceSlab"};
constexpr const char* kNumericRoles[] = {"EASTING", "NORTHING", "LEVEL",  "CHAINAGE", "OFFSET",
                                         "COVER LEVEL", "INVERT LEVEL", "ROTATION", "DEPTH"};

// The number a cell begins with, blanks skipped; 0 for none.
double cellNumber(const std::string& text) { return LeadingNumber(text); }

// Whether a cell holds a number the viewer reads whole. A comma makes none:
// the row point and the Nodes sheet take the number a cell begins with, 400
// of a grouped "400,040.000" and 1 of a decimal comma's "1,5", so such a row
// is refused rather than placed hundreds of metres away.
bool isNumber(const std::string& text) {
    return !Trim(text).empty() && IsNumeric(text) && text.find(',') == std::string::npos;
}
}  // namespace

ImportViewer::ImportViewer() : grid_(std::make_unique<Grid>(2)) {
    grid_->setSheetName(kData, "Data");
    grid_->setSheetName(kRaw, "Raw");
    grid_->setMaxCols(kData, 12);
    setDefaultTitles();
    MNU_Coord_Click(1);
}

ImportViewer::~ImportViewer() = default;

void ImportViewer::setDefaultTitles() {
    for (int c = 1; c <= 12; ++c) grid_->setText(kData, c, grid::kTitleRow, kDefaultTitles[c - 1]);
}

std::string ImportViewer::GetDelimiter() const {
    if (delimiterChoice == "Comma") return ",";
    if (delimiterChoice == "Space(s)") return " ";
    if (delimiterChoice == "Tab") return "\t";
    if (delimiterChoice == "Other") return otherDelimiter;
    return {};
}

void ImportViewer::LoadFile(const std::string& path) {
    const std::string log = AddBackslash(gProjectFolder) + "importerrors.log";
    Grid& g = *grid_;
    if (g.sheetCount() < 2) g.setSheetCount(2);
    g.setMaxRows(kData, 0);
    g.setMaxRows(kRaw, 0);
    columnDelimiter_ = GetDelimiter();
    currentFile_ = path;
    const std::string file = ResolvePath(path);
    // The file's own name tells a workbook from a text file: a folder named
    // "Survey.xls exports" holds text files like any other.
    if (InStr(1, FileNameFromPath(path), ".xls", true) == 0) {
        g.setSheetName(kData, "Data");
        loadTextFile(g, kData, file, "", columnDelimiter_, "\r", textload::kClearDataOnly, log);
        g.setSheetName(kRaw, "Raw");
        loadTextFile(g, kRaw, file, "", "", "\r", textload::kClearDataOnly, log);
    } else if (EqualsNoCase(Right(path, 4), ".xls") || EqualsNoCase(Right(path, 5), ".xlsx")) {
        // The workbook's own sheets; its failures leave what the grid holds.
        std::vector<std::string> titles;
        for (std::int32_t c = 1; c <= g.maxCols(kData); ++c) titles.push_back(g.text(kData, c, grid::kTitleRow));
        readExcelSheet(g, kData, file, WorkbookSheetRef{}, log);
        for (std::size_t c = 0; c < titles.size(); ++c)
            g.setText(kData, static_cast<std::int32_t>(c + 1), grid::kTitleRow, titles[c]);
    }
    g.setMaxRows(kData, g.dataRowCnt(kData));
    for (std::int32_t r = 1; r <= g.maxRows(kData); ++r) g.setRowItemData(kData, r, 0);
    g.setActiveSheet(kData);
    g.setActiveCell(kData, 1, 1);
    rejected_.clear();
}

void ImportViewer::delimiterChanged() {
    if (!currentFile_.empty()) LoadFile(currentFile_);
}

bool ImportViewer::MNU_Cols_Click(int index) {
    Grid& g = *grid_;
    const std::int32_t col = g.activeCol(kData);
    if (col < 1 || col > g.maxCols(kData) || index < 1 || index > 11) return false;
    const std::string title = index == 11 ? std::string() : kImportRoles[index - 1];
    g.setText(kData, col, grid::kTitleRow, title);
    if (!title.empty())
        for (std::int32_t c = 1; c <= g.maxCols(kData); ++c)
            if (c != col && g.text(kData, c, grid::kTitleRow) == title) g.setText(kData, c, grid::kTitleRow, "");
    return index == 2 || index == 3 || index == 9 || index == 10;
}

void ImportViewer::MNU_Coord_Click(int index) { chainageMode_ = index == 2; }

bool ImportViewer::chooseString(const std::string& name) {
    std::int16_t slot = -1;
    if (!ReadImportString(name, slot)) return false;
    stringName_ = name;
    stringUnreadable_ = false;
    return true;
}

std::int16_t ImportViewer::alignmentSlot() const {
    if (stringName_.empty()) return -1;
    for (std::int16_t s = 0; s < kStringSlotCount; ++s) {
        const StringSlot& held = StringSlotAt(s);
        if (held.slotUsed && EqualsNoCase(held.slotName, stringName_)) return s;
    }
    if (stringUnreadable_) return -1;
    std::int16_t slot = -1;
    if (ReadImportString(stringName_, slot)) return slot;
    stringUnreadable_ = true;
    return -1;
}

std::int32_t ImportViewer::rowCount() const { return grid_->maxRows(kData); }

bool ImportViewer::selected(std::int32_t row) const { return grid_->rowItemData(kData, row) != 0; }

void ImportViewer::setFlag(std::int32_t row, std::int32_t flag) { grid_->setRowItemData(kData, row, flag); }

bool ImportViewer::findCoordColumns(std::int32_t& xCol, std::int32_t& yCol) const {
    xCol = yCol = 0;
    const char* xs = chainageMode_ ? "Chainage" : "Easting";
    const char* ys = chainageMode_ ? "Offset" : "Northing";
    for (std::int32_t c = 1; c <= grid_->maxCols(kData) && (!xCol || !yCol); ++c) {
        const CellView t = grid_->text(kData, c, grid::kTitleRow);
        if (!xCol && t == xs) xCol = c;
        if (!yCol && t == ys) yCol = c;
    }
    return xCol && yCol;
}

std::optional<ViewerPoint> ImportViewer::rowPoint(std::int32_t row) const {
    std::int32_t xc = 0, yc = 0;
    if (!findCoordColumns(xc, yc)) return std::nullopt;
    const double a = cellNumber(grid_->text(kData, xc, row));
    double b = cellNumber(grid_->text(kData, yc, row));
    if (!chainageMode_) return ViewerPoint{a, b};
    const std::int16_t slot = alignmentSlot();
    ViewerPoint p;
    if (slot < 0 || !CoordsFromChainageOffset(a, b, slot, "", false, p.x, p.y)) return std::nullopt;
    return p;
}

std::optional<ViewerPoint> ImportViewer::surveyedPoint(std::int32_t row) const {
    std::int32_t xc = 0, yc = 0;
    if (!findCoordColumns(xc, yc)) return std::nullopt;
    if (!isNumber(grid_->text(kData, xc, row)) || !isNumber(grid_->text(kData, yc, row))) return std::nullopt;
    return rowPoint(row);
}

void ImportViewer::ShowSelection() {
    const std::int32_t cols = grid_->maxCols(kData);
    for (std::int32_t r = 1; r <= rowCount(); ++r)
        grid_->setBackColor(kData, CellRange::block(1, r, std::max<std::int32_t>(1, cols), r),
                            selected(r) ? rowColour : 0xFFFFFF);
}

void ImportViewer::selectAll() {
    for (std::int32_t r = 1; r <= rowCount(); ++r) setFlag(r, -1);
}
void ImportViewer::clearSelection() {
    for (std::int32_t r = 1; r <= rowCount(); ++r) setFlag(r, 0);
}
void ImportViewer::reverseSelection() {
    for (std::int32_t r = 1; r <= rowCount(); ++r) setFlag(r, ~grid_->rowItemData(kData, r));
}

void ImportViewer::selectRows(double first, double last) {
    double f = std::max(1.0, std::nearbyint(first));
    double l = std::min<double>(rowCount(), std::nearbyint(last));
    if (l <= 0) return;
    if (f > l) std::swap(f, l);
    // Only rows that exist: a first row typed far beyond them, swapped in as
    // the last, would otherwise walk (or overflow) the whole number range.
    l = std::min<double>(l, rowCount());
    for (auto r = static_cast<std::int32_t>(f); r <= static_cast<std::int32_t>(l); ++r) setFlag(r, -1);
}

std::int32_t ImportViewer::columnTitled(const std::string& upper) const {
    std::int32_t found = 0;
    for (std::int32_t c = 1; c <= grid_->maxCols(kData); ++c)
        if (UCase(grid_->text(kData, c, grid::kTitleRow)) == upper) found = c;
    return found;
}

void ImportViewer::selectRange(double minX, double minY, double minZ, double maxX, double maxY, double maxZ) {
    std::int32_t levelCol = 0;
    for (std::int32_t c = 1; c <= grid_->maxCols(kData) && !levelCol; ++c) {
        const CellView t = grid_->text(kData, c, grid::kTitleRow);
        if (t == "Level" || t == "Cover Level") levelCol = c;
    }
    for (std::int32_t r = 1; r <= rowCount(); ++r) {
        const auto p = rowPoint(r);
        if (!p || p->x < minX || p->x > maxX || p->y < minY || p->y > maxY) continue;
        if (levelCol) {
            const double z = cellNumber(grid_->text(kData, levelCol, r));
            if (z < minZ || z > maxZ) continue;
        }
        setFlag(r, -1);
    }
}

bool ImportViewer::pointExtents(double& minX, double& minY, double& minZ, double& maxX, double& maxY,
                                double& maxZ) const {
    minX = minY = minZ = 1e38;
    maxX = maxY = maxZ = -1e38;
    std::int32_t levelCol = 0;
    for (std::int32_t c = 1; c <= grid_->maxCols(kData) && !levelCol; ++c) {
        const CellView t = grid_->text(kData, c, grid::kTitleRow);
        if (t == "Level" || t == "Cover Level") levelCol = c;
    }
    bool any = false;
    for (std::int32_t r = 1; r <= rowCount(); ++r) {
        if (const auto p = surveyedPoint(r)) {
            minX = std::min(minX, p->x);
            maxX = std::max(maxX, p->x);
            minY = std::min(minY, p->y);
            maxY = std::max(maxY, p->y);
            any = true;
        }
        if (levelCol && isNumber(grid_->text(kData, levelCol, r))) {
            const double z = cellNumber(grid_->text(kData, levelCol, r));
            minZ = std::min(minZ, z);
            maxZ = std::max(maxZ, z);
        }
    }
    return any;
}

void ImportViewer::selectInPolygon(const std::vector<double>& xs, const std::vector<double>& ys) {
    std::int32_t xc = 0, yc = 0;
    if (!findCoordColumns(xc, yc)) return;
    const auto n = static_cast<std::int32_t>(std::min(xs.size(), ys.size()));
    if (n < 2) return;
    for (std::int32_t r = 1; r <= rowCount(); ++r) {
        const auto p = rowPoint(r);
        if (p && PointInPolygonXY(xs, ys, n, false, 0, 0, 0, 0, p->x, p->y)) setFlag(r, -1);
    }
}

void ImportViewer::selectByChainageOffset(std::int16_t slot, double startCh, double endCh, double fromOffset,
                                          double toOffset) {
    if (startCh > endCh) std::swap(startCh, endCh);
    if (fromOffset > toOffset) std::swap(fromOffset, toOffset);
    std::int32_t xc = 0, yc = 0;
    if (!findCoordColumns(xc, yc)) return;
    for (std::int32_t r = 1; r <= rowCount(); ++r) {
        // The row's plan point (in Chainage / Offset mode along the viewer's
        // own string), then its chainage and offset along the chosen one.
        const auto p = rowPoint(r);
        if (!p) continue;
        const double x = p->x, y = p->y;
        double ch = 0, offset = 0;
        std::int32_t element = 0;
        if (!StringChainageAndOffset(slot, x, y, 0.002, ch, offset, element)) continue;
        if (ch >= startCh && ch <= endCh && offset >= fromOffset && offset <= toOffset) setFlag(r, -1);
    }
}

void ImportViewer::selectByColumnText(int columnIndex, const std::string& text) {
    lastTextColumn = columnIndex;
    lastSearchText = UCase(text);
    const std::int32_t col = columnIndex + 1;
    for (std::int32_t r = 1; r <= rowCount(); ++r)
        if (UCase(grid_->text(kData, col, r)).find(lastSearchText) != std::string::npos) setFlag(r, -1);
}

std::int32_t ImportViewer::toggleNearest(double x, double y) {
    const std::int32_t best = nearestRow(x, y);
    if (best) setFlag(best, selected(best) ? 0 : -1);
    return best;
}

std::int32_t ImportViewer::nearestRow(double x, double y) const {
    std::int32_t best = 0;
    double bestD = 1e300;
    for (std::int32_t r = 1; r <= rowCount(); ++r) {
        const auto p = rowPoint(r);
        if (!p) continue;
        const double d = std::hypot(p->x - x, p->y - y);
        if (d < bestD) {
            bestD = d;
            best = r;
        }
    }
    return best;
}

std::vector<std::int32_t> ImportViewer::numericColumns() const {
    std::vector<std::int32_t> cols;
    std::int32_t levelCol = 0;
    for (const char* role : kNumericRoles) {
        const std::string r = role;
        const std::int32_t c = columnTitled(r);
        if (!c) continue;
        if (r == "LEVEL" || r == "COVER LEVEL") {
            levelCol = std::max(levelCol, c);
            continue;
        }
        cols.push_back(c);
    }
    if (levelCol) cols.push_back(levelCol);
    std::sort(cols.begin(), cols.end());
    cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
    return cols;
}

std::int32_t ImportViewer::rejectingColumn(std::int32_t row, const std::vector<std::int32_t>& cols) const {
    for (std::int32_t c : cols)
        if (!isNumber(grid_->text(kData, c, row))) return c;
    return 0;
}

void ImportViewer::markRejectedRows() {
    rejected_.assign(static_cast<std::size_t>(rowCount()) + 1, false);
    const std::vector<std::int32_t> cols = numericColumns();
    for (std::int32_t r = 1; r <= rowCount(); ++r)
        if (rejectingColumn(r, cols)) rejected_[static_cast<std::size_t>(r)] = true;
}

std::string ImportViewer::nothingHandedOverReason() const {
    if (importScope_ == 0) return {};
    std::vector<std::string> values;
    std::int32_t count = 0;
    GetArrayData("NODE ID", values, count);
    if (count > 0) return {};
    if (currentFile_.empty()) return "No file was loaded: pick the file in the file list first.";
    const std::string file = FileNameFromPath(currentFile_);
    if (rowCount() == 0) return file + " gave no rows to import.";
    std::vector<std::int32_t> rows;
    for (std::int32_t r = 1; r <= rowCount(); ++r)
        if (importScope_ == 2 || selected(r)) rows.push_back(r);
    if (rows.empty()) return "No row was selected. Select rows first, or use Import All.";
    // A row left out for a bad number: the first one whose coordinates are
    // numbers tells most (a heading or title line above the data has none).
    const std::vector<std::int32_t> cols = numericColumns();
    std::int32_t xc = 0, yc = 0;
    const bool coords = findCoordColumns(xc, yc);
    std::int32_t badRow = 0, badCol = 0;
    for (std::int32_t r : rows) {
        const std::int32_t c = rejectingColumn(r, cols);
        if (!c) continue;
        const bool dataRow = coords && isNumber(grid_->text(kData, xc, r)) && isNumber(grid_->text(kData, yc, r));
        if (!badRow || dataRow) {
            badRow = r;
            badCol = c;
        }
        if (dataRow) break;
    }
    if (badRow) {
        return "Every row of " + file +
               " has a column of numbers that holds text or nothing, and such rows are left out: row " +
               std::to_string(badRow) + ", column " + std::to_string(badCol) + " \"" +
               std::string(grid_->text(kData, badCol, grid::kTitleRow)) + "\" holds \"" +
               std::string(grid_->text(kData, badCol, badRow)) +
               "\". Give each column its role from the Columns menu (a heading line of the file gives none; \"None\" "
               "for a column not to import).";
    }
    if (chainageMode_)
        return "No row has a point on the alignment string: check the Chainage and Offset columns and the "
               "string chosen.";
    return "No row of " + file + " could be handed over.";
}

std::string ImportViewer::dataRowsLeftOutReason() const {
    if (importScope_ == 0 || currentFile_.empty()) return {};
    std::vector<std::string> values;
    std::int32_t count = 0;
    GetArrayData("NODE ID", values, count);
    if (count == 0) return {};
    std::int32_t xc = 0, yc = 0;
    if (!findCoordColumns(xc, yc)) return {};
    const std::vector<std::int32_t> cols = numericColumns();
    std::int32_t left = 0, firstRow = 0, firstCol = 0;
    for (std::int32_t r = 1; r <= rowCount(); ++r) {
        if (importScope_ == 1 && !selected(r)) continue;
        if (static_cast<std::size_t>(r) >= rejected_.size() || !rejected_[static_cast<std::size_t>(r)]) continue;
        if (!isNumber(grid_->text(kData, xc, r)) && !isNumber(grid_->text(kData, yc, r))) continue;
        if (++left == 1) {
            firstRow = r;
            firstCol = rejectingColumn(r, cols);
        }
    }
    if (left == 0) return {};
    return std::to_string(left) + (left == 1 ? " row" : " rows") + " of " + FileNameFromPath(currentFile_) + " " +
           (left == 1 ? "was" : "were") + " left out, for a column of numbers that holds text or nothing: " +
           (left == 1 ? "row " : "the first, row ") + std::to_string(firstRow) +
           ", column " + std::to_string(firstCol) + " \"" +
           std::string(grid_->text(kData, firstCol, grid::kTitleRow)) + "\" holds \"" +
           std::string(grid_->text(kData, firstCol, firstRow)) + "\". Those nodes were not imported.";
}

void ImportViewer::command(int panel) {
    if (panel == 2) return;
    markRejectedRows();
    importScope_ = panel == 3 ? 1 : panel == 4 ? 2 : 0;
}

bool ImportViewer::GetArrayData(const std::string& column, std::vector<std::string>& values,
                                std::int32_t& count) const {
    count = 0;
    values.assign(static_cast<std::size_t>(rowCount()) + 1, std::string());
    const std::string want = UCase(column);
    std::int32_t col = 0;
    for (std::int32_t c = 1; c <= grid_->maxCols(kData) && !col; ++c)
        if (UCase(grid_->text(kData, c, grid::kTitleRow)) == want) col = c;
    if (importScope_ == 0) return true;
    for (std::int32_t r = 1; r <= rowCount(); ++r) {
        if (static_cast<std::size_t>(r) < rejected_.size() && rejected_[static_cast<std::size_t>(r)]) continue;
        if (importScope_ == 1 && !selected(r)) continue;
        std::optional<ViewerPoint> p;
        if (chainageMode_) {
            p = rowPoint(r);
            if (!p) continue;
        }
        ++count;
        std::string& v = values[static_cast<std::size_t>(count)];
        if (chainageMode_ && (want == "EASTING" || want == "NORTHING"))
            v = CStr(want == "EASTING" ? p->x : p->y);
        else if (col)
            v = grid_->text(kData, col, r);
    }
    return true;
}

void ImportViewer::readSettings(const std::string& kyrIni) {
    const std::string v = ReadIniString(kImportSettingsSection, "rowcolor", kyrIni, "");
    // A colour beyond what a colour value holds (a settings file edited by
    // hand) gives the default colour.
    rowColour = kDefaultRowColour;
    if (v.empty()) return;
    try {
        const double d = Val(v);
        if (d >= std::numeric_limits<std::int32_t>::min() && d <= std::numeric_limits<std::int32_t>::max())
            rowColour = static_cast<std::int32_t>(d);
    } catch (const RuntimeError&) {
    }
}

void ImportViewer::writeSettings(const std::string& kyrIni, const std::string& stringName) const {
    std::string format;
    for (std::int32_t c = 1; c <= grid_->maxCols(kData); ++c) {
        const CellView t = grid_->text(kData, c, grid::kTitleRow);
        if (!t.empty()) format += t + "=" + std::to_string(c) + ",";
    }
    const std::string file = ResolvePath(kyrIni);
    const std::pair<const char*, std::string> keys[] = {{"rowcolor", std::to_string(rowColour)},
                                                        {"format", format},
                                                        {"string", stringName},
                                                        {"coord option", chainageMode_ ? "1" : "0"}};
    // A key that cannot be written is passed over; the next is still tried.
    WriteSettingsTogether(file, [&](const SettingsKeyWriter& put) {
        for (const auto& [key, value] : keys) put(kImportSettingsSection, key, value);
    });
}

}  // namespace fluvanta
