#include "users/history/HistoryGrid.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "common/ErrorHandler.h"
#include "common/Globals.h"
#include "common/ProjectSettings.h"
#include "common/printing/ListPrinting.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"
#include "users/history/HistoryDisplay.h"
#include "users/history/HistorySearch.h"
#include "users/history/HistoryStore.h"
#include "users/history/ProjectHistory.h"

namespace fluvanta {
namespace {

constexpr int kColumns = 7;
constexpr int kColFile = 1, kColDate = 2, kColTime = 3, kColUser = 4, kColEvent = 5, kColDetail = 6, kColHidden = 7;
constexpr const char* kTitles[kColumns] = {"File", "Date", "Time", "User", "Event", "Detail", "Hidden"};
constexpr const char* kSheetNames[3] = {"History", "Notes", "Results"};
constexpr std::int32_t kWhite = 0x00FFFFFF;

// The first and last moments a date cell can show.
constexpr double kFirstDate = -657434;
constexpr double kLastDate = 2958465.99998843;

struct SortState {
    std::int32_t primary = 0;
    SortOrder primaryOrder = SortOrder::None;
    std::int32_t secondary = 0;
    SortOrder secondaryOrder = SortOrder::None;
    int primaryIndicator = 0, secondaryIndicator = 0;
};

void setIndicator(Grid& g, int sheet, std::int32_t col, int order) {
    if (col >= 1) g.setCellTag(sheet, col, grid::kTitleRow, std::to_string(order));
}

// A sortable number for the Date (dd/mm/yyyy) and Time (hh:nn:ss) texts the
// fill writes; -1 for a text of another form.
long long digitsAt(const std::string& t, std::size_t at, std::size_t n) {
    long long v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (i >= t.size() || t[i] < '0' || t[i] > '9') return -1;
        v = v * 10 + (t[i] - '0');
    }
    return v;
}
long long dateKey(const std::string& t) {
    const long long d = digitsAt(t, 0, 2), m = digitsAt(t, 3, 2), y = digitsAt(t, 6, 4);
    return t.size() != 10 || d < 0 || m < 0 || y < 0 ? -1 : y * 10000 + m * 100 + d;
}
long long timeKey(const std::string& t) {
    const long long h = digitsAt(t, 0, 2), n = digitsAt(t, 3, 2), s = digitsAt(t, 6, 2);
    return t.size() != 8 || h < 0 || n < 0 || s < 0 ? -1 : h * 10000 + n * 100 + s;
}

struct Row {
    std::array<std::string, kColumns> cells;
    std::int32_t eventColour = kWhite;
    long long date = -1, time = -1;  // sortable forms of the Date and Time cells
    void keys() {
        date = dateKey(cells[kColDate - 1]);
        time = timeKey(cells[kColTime - 1]);
    }
};

int compareCells(std::int32_t col, const Row& a, const Row& b) {
    const std::string& x = a.cells[static_cast<std::size_t>(col - 1)];
    const std::string& y = b.cells[static_cast<std::size_t>(col - 1)];
    if (col == kColDate || col == kColTime) {
        const long long kx = col == kColDate ? a.date : a.time;
        const long long ky = col == kColDate ? b.date : b.time;
        return kx < ky ? -1 : kx > ky ? 1 : 0;
    }
    return CompareNoCase(x, y);
}

// Sorts rows by the keys; equal rows keep their order, empty cells go last
// in either order.
void sortRows(std::vector<Row>& all, std::int32_t primary, SortOrder primaryOrder, std::int32_t secondary,
              SortOrder secondaryOrder) {
    if (primary <= 0 || primaryOrder == SortOrder::None) return;
    auto key = [&](const Row& a, const Row& b, std::int32_t col, SortOrder order) {
        if (col <= 0 || col > kColumns || order == SortOrder::None) return 0;
        const bool ea = a.cells[static_cast<std::size_t>(col - 1)].empty();
        const bool eb = b.cells[static_cast<std::size_t>(col - 1)].empty();
        if (ea || eb) return ea == eb ? 0 : (ea ? 1 : -1);
        const int c = compareCells(col, a, b);
        return order == SortOrder::Descending ? -c : c;
    };
    std::stable_sort(all.begin(), all.end(), [&](const Row& a, const Row& b) {
        int c = key(a, b, primary, primaryOrder);
        if (c == 0) c = key(a, b, secondary, secondaryOrder);
        return c < 0;
    });
}

// Writes rows 1.. of a sheet (the sheet already has room for them).
void writeRows(Grid& g, int sheet, const std::vector<Row>& all, bool coloured) {
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Row& row = all[i];
        const std::int32_t r = static_cast<std::int32_t>(i) + 1;
        for (int c = 1; c <= kColumns; ++c) g.setText(sheet, c, r, row.cells[static_cast<std::size_t>(c - 1)]);
        if (coloured) g.setBackColor(sheet, CellRange::cell(kColEvent, r), row.eventColour);
    }
}

// Sorts the data rows of a sheet in the grid by the keys; whole rows move.
void sortSheet(Grid& g, int sheet, std::int32_t primary, SortOrder primaryOrder, std::int32_t secondary,
               SortOrder secondaryOrder) {
    if (primary <= 0 || primaryOrder == SortOrder::None) return;
    const std::int32_t rows = g.maxRows(sheet);
    std::vector<Row> all(static_cast<std::size_t>(std::max(rows, 0)));
    bool coloured = false;
    for (std::int32_t r = 1; r <= rows; ++r) {
        Row& row = all[static_cast<std::size_t>(r - 1)];
        for (int c = 1; c <= kColumns; ++c) row.cells[static_cast<std::size_t>(c - 1)] = g.text(sheet, c, r);
        row.eventColour = g.backColor(sheet, kColEvent, r);
        row.keys();
        coloured = coloured || row.eventColour != kWhite;
    }
    sortRows(all, primary, primaryOrder, secondary, secondaryOrder);
    writeRows(g, sheet, all, coloured);
}

SortState readSortState(const Grid& g, int sheet) {
    SortState s;
    const SortKey p = g.sortKey(sheet, 1);
    s.primary = p.col;
    if (s.primary == 0) return s;
    s.primaryOrder = p.order;
    s.primaryIndicator = HistorySortIndicator(g, sheet, p.col);
    const SortKey q = g.sortKey(sheet, 2);
    s.secondary = q.col;
    if (s.secondary != 0) {
        s.secondaryOrder = q.order;
        s.secondaryIndicator = HistorySortIndicator(g, sheet, q.col);
    }
    return s;
}

// Puts a sheet's remembered keys back (the default newest-first order when
// it had none) and sorts its rows by them.
void applySortState(Grid& g, int sheet, const SortState& s, std::vector<Row>& rows) {
    if (s.primary < 0) {
        g.setSortKey(sheet, 1, SortKey{kColDate, SortOrder::Descending});
        setIndicator(g, sheet, kColDate, static_cast<int>(SortOrder::Descending));
        g.setSortKey(sheet, 2, SortKey{kColTime, SortOrder::Descending});
        sortRows(rows, kColDate, SortOrder::Descending, kColTime, SortOrder::Descending);
        return;
    }
    g.setSortKey(sheet, 1, SortKey{s.primary, s.primaryOrder});
    setIndicator(g, sheet, s.primary, s.primaryIndicator);
    g.setSortKey(sheet, 2, SortKey{s.secondary, s.secondaryOrder});
    setIndicator(g, sheet, s.secondary, s.secondaryIndicator);
    sortRows(rows, s.primary, s.primaryOrder, s.secondary, s.secondaryOrder);
}

bool listed(const HistoryRecord& r) {
    if (r.eventGroup < 0 || r.eventGroup > 22 || r.eventNumber < 0 || r.eventNumber > 29) return false;
    return HistoryEventSettings(r.eventGroup, r.eventNumber).shown;
}

std::string fileColumn(const std::string& name) {
    if (name.empty()) return {};
    const auto cut = name.find_last_of('\\');
    if (cut == std::string::npos) return name;
    if (cut + 1 == name.size()) return gProjectName;
    return name.substr(cut + 1);
}

Row makeRow(const HistoryRecord& r, std::int32_t number, const std::string& event, const std::string& detail) {
    Row row;
    const std::string name = HistoryFileName(r.fileIndex);
    row.cells[kColFile - 1] = fileColumn(name);
    row.cells[kColHidden - 1] = name + "\\" + std::to_string(number);
    if (r.when >= kFirstDate && r.when <= kLastDate) {
        const DateParts p = SplitDate(r.when);
        char date[16], time[16];
        std::snprintf(date, sizeof date, "%02d/%02d/%04d", p.day, p.month, p.year);
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", p.hour, p.minute, p.second);
        row.cells[kColDate - 1] = date;
        row.cells[kColTime - 1] = time;
        row.date = p.year * 10000LL + p.month * 100 + p.day;
        row.time = p.hour * 10000LL + p.minute * 100 + p.second;
    }
    row.cells[kColUser - 1] = HistoryUserName(r.userIndex);
    if (!event.empty()) {
        row.cells[kColEvent - 1] = event;
        row.eventColour = HistoryEventSettings(r.eventGroup, r.eventNumber).colour;
        row.cells[kColDetail - 1] = detail == event ? std::string() : detail;
    }
    return row;
}

// The fill both routines share: `list` holds the records to list in the
// order of their record numbers (from 1). The rows are built and sorted in
// memory and written once.
void fill(Grid& g, const std::vector<const HistoryRecord*>& list, ErrorTrap& trap) {
    const int sheets = std::min(g.sheetCount(), 2);
    int noted = g.activeSheet();
    if (noted == kResultsSheet) noted = kHistorySheet;
    SortState state[3];
    for (int s = 1; s <= sheets; ++s) trap.step([&] { state[s] = readSortState(g, s); });
    for (int s = 1; s <= sheets; ++s)
        trap.step([&] {
            for (int c = 1; c <= 6; ++c) g.setColHidden(s, c, false);
            g.setColHidden(s, kColHidden, true);
        });
    g.setActiveSheet(kHistorySheet);
    g.setReDraw(false);
    std::vector<Row> rows[3];
    bool coloured[3] = {false, false, false};
    const std::int32_t n = static_cast<std::int32_t>(list.size());
    {
        std::unique_ptr<ProgressScope> progress;
        if (n > 20000) progress = std::make_unique<ProgressScope>("Listing the project history");
        rows[kHistorySheet].reserve(static_cast<std::size_t>(n));
        std::string event, detail;
        for (std::int32_t i = 0; i < n && !trap.left(); ++i) {
            const HistoryRecord& r = *list[static_cast<std::size_t>(i)];
            trap.step([&] {
                if (!listed(r)) return;
                DescribeHistoryRecord(r, event, detail);
                Row row = makeRow(r, i + 1, event, detail);
                const bool colour = row.eventColour != kWhite;
                if (sheets > 1 && r.eventGroup == 14 && !detail.empty()) {
                    rows[kNotesSheet].push_back(row);
                    coloured[kNotesSheet] = coloured[kNotesSheet] || colour;
                }
                rows[kHistorySheet].push_back(std::move(row));
                coloured[kHistorySheet] = coloured[kHistorySheet] || colour;
            });
            if (progress && i % 10000 == 0) progress->update(static_cast<int>(100LL * i / n));
        }
    }
    for (int s = 1; s <= sheets; ++s) {
        trap.step([&] { applySortState(g, s, state[s], rows[s]); });
        trap.step([&] {
            // Row counts set once; the cells' contents cleared, their formats kept
            // apart from the event colours, which every row writes again.
            const std::int32_t count = std::max<std::int32_t>(static_cast<std::int32_t>(rows[s].size()), 1);
            g.setMaxRows(s, count);
            g.clearRange(s, CellRange::all(), true);
            const bool anyColourShown = coloured[s] || [&] {
                for (std::int32_t r = 1; r <= count; ++r)
                    if (g.backColor(s, kColEvent, r) != kWhite) return true;
                return false;
            }();
            writeRows(g, s, rows[s], anyColourShown);
        });
    }
    g.setActiveSheet(noted);
    g.setActiveCell(noted, 1, g.activeRow(noted) < 1 ? 1 : g.activeRow(noted));
    g.setReDraw(true);
    g.refresh();
}

}  // namespace

int HistorySortIndicator(const Grid& grid, int sheet, std::int32_t column) {
    const std::string& tag = grid.cellTag(sheet, column, grid::kTitleRow);
    return tag.empty() ? 0 : tag[0] - '0';
}

void ClearHistoryGrid(Grid& grid) {
    grid.setReDraw(false);
    for (int s = 1; s <= grid.sheetCount(); ++s) {
        grid.setActiveSheet(s);
        grid.clearRange(s, CellRange::all(), false);
        grid.setMaxCols(s, 1);
        grid.setMaxRows(s, 1);
    }
    grid.setSheetCount(1);
}

void SetupHistoryGrid(Grid& grid, double fileWidth, double dateWidth, double timeWidth, double userWidth,
                      double eventWidth, double detailWidth, double hiddenWidth) {
    ClearHistoryGrid(grid);
    grid.setSheetCount(3);
    const double widths[kColumns] = {fileWidth, dateWidth, timeWidth, userWidth, eventWidth, detailWidth, hiddenWidth};
    for (int s = 1; s <= 3; ++s) {
        grid.setActiveSheet(s);
        grid.setSheetName(s, kSheetNames[s - 1]);
        grid.setMaxCols(s, kColumns);
        grid.setMaxRows(s, 1);
        grid.setRowHeadersShown(s, false);
        grid.setCellType(s, CellRange::all(), CellType::Static);
        for (int c = 1; c <= kColumns; ++c) {
            grid.setText(s, c, grid::kTitleRow, kTitles[c - 1]);
            setIndicator(grid, s, c, 0);
            double w = widths[c - 1];
            if (c == kColDetail && s == kNotesSheet) w *= 2;
            grid.setColWidth(s, c, w * kHistoryCharTwips);
        }
        grid.setColHidden(s, kColHidden, true);
        // No sort key yet: the first fill lists newest first.
        grid.setSortKey(s, 1, SortKey{-1, SortOrder::None});
        grid.setSortKey(s, 2, SortKey{0, SortOrder::None});
    }
    grid.setActiveSheet(kHistorySheet);
}

void FillHistoryGrid(Grid& grid) {
    // One bad record or grid call never stops the listing: a failing step is
    // passed over silently.
    ErrorTrap trap([](const RuntimeError&) { return 1; });
    std::vector<const HistoryRecord*> list;
    const std::int32_t n = std::min<std::int32_t>(gHistoryCount, static_cast<std::int32_t>(gHistoryRecords.size()));
    list.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (std::int32_t i = 0; i < n; ++i) list.push_back(&gHistoryRecords[static_cast<std::size_t>(i)]);
    fill(grid, list, trap);
}

void FillHistoryGridForFile(const std::string& filterText, Grid& grid, std::int16_t matchFlag) {
    ErrorTrap trap(HandlerFor("Display History File"));
    std::vector<HistoryRecord> found;
    std::int32_t n = 0;
    trap.step([&] { n = FindHistoryRecords(filterText, found, 2, matchFlag, 60); });
    if (trap.left()) return;
    std::vector<const HistoryRecord*> list;
    for (std::int32_t i = 1; i <= n && i < static_cast<std::int32_t>(found.size()); ++i)
        list.push_back(&found[static_cast<std::size_t>(i)]);
    fill(grid, list, trap);
}

void DisplayHistoryFile(const std::string& filterText, Grid& grid, ProgressScope* progress, std::int16_t matchFlag) {
    BusyCursor busy;
    if (gHistoryCount == 0) LoadProjectHistory(progress);
    if (filterText.empty())
        FillHistoryGrid(grid);
    else
        FillHistoryGridForFile(filterText, grid, matchFlag);
}

void SortHistoryGrid(Grid& grid, std::int32_t column) {
    const int sheet = grid.activeSheet();
    SortKey primary = grid.sortKey(sheet, 1);
    const bool dateTime = column == kColDate || column == kColTime;
    const SortOrder flipped = primary.order == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending;
    const std::int32_t primaryCol = dateTime ? kColDate : column;
    const std::int32_t secondaryCol = dateTime ? kColTime : 0;
    grid.setSortKey(sheet, 1, SortKey{primaryCol, flipped});
    grid.setSortKey(sheet, 2, SortKey{secondaryCol, dateTime ? flipped : SortOrder::None});
    setIndicator(grid, sheet, primaryCol, static_cast<int>(flipped));
    sortSheet(grid, sheet, primaryCol, flipped, secondaryCol, dateTime ? flipped : SortOrder::None);
}

std::string HistoryReportTitle(int sheet) {
    const char* names[] = {"History Report", "History Report - Notes", "History Report - Search Results"};
    if (sheet < 1 || sheet > 3) return {};
    return gCrLf + gChr3 + names[sheet - 1] + gCrLf;
}

std::string HistoryReportHeading() {
    return gCrLf + gTab + "Project: " + gProjectName + gChr18 + "Operator: " + gOperator + gCrLf;
}

std::string HistoryReportDateLine(double when) {
    return gCrLf + gTab + "Date: " + FormatDate(when, "ddddd hh:NN:SS") + gCrLf;
}

bool PrintHistoryReport(Grid& grid) {
    const int sheet = grid.activeSheet();
    return PrintListView(grid, 46, HistoryReportTitle(sheet), HistoryReportHeading(), HistoryReportDateLine(Now()), 46,
                         grid.maxCols(sheet) - 1);
}

}  // namespace fluvanta
