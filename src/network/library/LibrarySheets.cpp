#include "network/library/LibrarySheets.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {

enum class KindLibrarySheets { Text, Number, Colour, Check, Combo };

struct ColumnSpec {
    std::string_view title;
    KindLibrarySheets kind;
    bool wraps = false;  // the title shows over several lines
};

constexpr std::array<ColumnSpec, 13> kNodeColumns{{
    {"Name", KindLibrarySheets::Text},
    {"Class", KindLibrarySheets::Text},
    {"Length(m)", KindLibrarySheets::Number},
    {"Width(m) (blank if circular)", KindLibrarySheets::Number, true},
    {"Wall Width(m)", KindLibrarySheets::Number, true},
    {"CAD Layer", KindLibrarySheets::Text},
    {"Colour", KindLibrarySheets::Colour},
    {"Measure To Center", KindLibrarySheets::Check, true},
    {"Feature", KindLibrarySheets::Combo, true},
    {"First Ring dimension(m)", KindLibrarySheets::Number, true},
    {"Base dimension(m)", KindLibrarySheets::Number, true},
    {"Base Depth(m)", KindLibrarySheets::Number, true},
    {"notes", KindLibrarySheets::Text},
}};

constexpr std::array<ColumnSpec, 17> kPipeColumns{{
    {"Name", KindLibrarySheets::Text},
    {"Class", KindLibrarySheets::Text},
    {"Internal Diameter(m)", KindLibrarySheets::Number, true},
    {"Wall Width(m)", KindLibrarySheets::Number, true},
    {"Shallow Trench Width(m)", KindLibrarySheets::Number, true},
    {"Deep Trench Width(m)", KindLibrarySheets::Number, true},
    {"CAD Layer", KindLibrarySheets::Text},
    {"Colour", KindLibrarySheets::Colour},
    {"Line Style", KindLibrarySheets::Combo},
    {"Bedding", KindLibrarySheets::Text, true},
    {"Bed Depth (below pipe)(m)", KindLibrarySheets::Number, true},
    {"Side Fill", KindLibrarySheets::Text, true},
    {"Side Fill Depth(m)", KindLibrarySheets::Number, true},
    {"Selected Fill", KindLibrarySheets::Text, true},
    {"Selected Fill Depth(m)", KindLibrarySheets::Number, true},
    {"Roughness Coefficient (k,mm)", KindLibrarySheets::Number, true},
    {"notes", KindLibrarySheets::Text},
}};

constexpr std::array<ColumnSpec, 6> kCoverColumns{{
    {"Name", KindLibrarySheets::Text},
    {"Shape", KindLibrarySheets::Combo, true},
    {"Length(m)", KindLibrarySheets::Number, true},
    {"Width(m) (blank if circular)", KindLibrarySheets::Number, true},
    {"Depth(m)", KindLibrarySheets::Number, true},
    {"notes", KindLibrarySheets::Text},
}};

constexpr std::array<ColumnSpec, 5> kSlabColumns{{
    {"Name", KindLibrarySheets::Text},
    {"Node Length(m)", KindLibrarySheets::Number, true},
    {"Node Width(m)", KindLibrarySheets::Number, true},
    {"Slab Depth(m)", KindLibrarySheets::Number, true},
    {"notes", KindLibrarySheets::Text},
}};

struct SheetSpec {
    std::string_view name;
    const ColumnSpec* columns;
    int count;
    double nameWidth;
};

const SheetSpec* sheetSpec(int sheet) {
    static const std::array<SheetSpec, 4> specs{{
        {"Nodes", kNodeColumns.data(), static_cast<int>(kNodeColumns.size()), 2000},
        {"Pipes", kPipeColumns.data(), static_cast<int>(kPipeColumns.size()), 2000},
        {"Covers", kCoverColumns.data(), static_cast<int>(kCoverColumns.size()), 1500},
        {"Slabs", kSlabColumns.data(), static_cast<int>(kSlabColumns.size()), 1500},
    }};
    if (sheet < 1 || sheet > 4) return nullptr;
    return &specs[static_cast<std::size_t>(sheet - 1)];
}

constexpr double kNotesWidth = 2000;
constexpr int kNumberDecimals = 3;

std::string joinList(std::initializer_list<std::string_view> items) {
    std::string out;
    for (auto item : items) {
        if (!out.empty()) out += '\t';
        out += item;
    }
    return out;
}

// Applies the cell type of one column to a range (whole column or one cell).
void applyKind(Grid& g, int sheet, const CellRange& r, KindLibrarySheets kind, const std::string* list) {
    switch (kind) {
        case KindLibrarySheets::Text:
        case KindLibrarySheets::Colour:
            g.setCellType(sheet, r, CellType::Edit);
            break;
        case KindLibrarySheets::Number:
            g.setCellType(sheet, r, CellType::Number);
            g.setDecimals(sheet, r, kNumberDecimals);
            break;
        case KindLibrarySheets::Check:
            g.setCellType(sheet, r, CellType::CheckBox);
            g.setHAlign(sheet, r, HAlign::Centre);
            break;
        case KindLibrarySheets::Combo:
            g.setCellType(sheet, r, CellType::ComboBox);
            if (list) g.setComboList(sheet, r, *list);
            break;
    }
}

void setCombo(Grid& g, int sheet, int col, std::int32_t first, std::int32_t last, const std::string& list) {
    if (first < 1) first = 1;
    if (last < first) return;
    CellRange r = CellRange::block(col, first, col, last);
    g.setCellType(sheet, r, CellType::ComboBox);
    g.setComboList(sheet, r, list);
}

}  // namespace

const std::string& FeatureList() {
    static const std::string list =
        joinList({kSelectPrompt, "Catchpit", "Gully", "Inspection", "Manhole", "Pre-cast base", "Other"});
    return list;
}

const std::string& LineStyleList() {
    static const std::string list = joinList({kSelectPrompt, "SOLID", "DASH", "DOT", "DASH-DOT", "DASH-DOT-DOT"});
    return list;
}

const std::string& ShapeList() {
    static const std::string list = joinList({kSelectPrompt, "circle", "rectangle", "triangle"});
    return list;
}

bool IsComboListItem(std::string_view list, std::string_view text) {
    std::string needle = "\t";
    needle += text;
    return InStr(1, list, needle, true) > 0;
}

int LibraryFixedColumns(int sheet) {
    const SheetSpec* s = sheetSpec(sheet);
    return s ? s->count : 0;
}

std::string_view LibraryColumnTitle(int sheet, int col) {
    const SheetSpec* s = sheetSpec(sheet);
    if (!s || col < 1 || col > s->count) return {};
    return s->columns[col - 1].title;
}

std::string_view LibrarySheetName(int sheet) {
    const SheetSpec* s = sheetSpec(sheet);
    return s ? s->name : std::string_view{};
}

bool IsLibraryColourColumn(int sheet, std::int32_t col) {
    return (sheet == kSheetNodes && col == colMhColour) || (sheet == kSheetPipes && col == colPipeColour);
}

int LibraryComboColumn(int sheet) {
    switch (sheet) {
        case kSheetNodes: return colMhFeature;
        case kSheetPipes: return colPipeLineStyle;
        case kSheetCovers: return colCoverShape;
        default: return 0;
    }
}

const std::string& LibraryComboList(int sheet) {
    static const std::string none;
    switch (sheet) {
        case kSheetNodes: return FeatureList();
        case kSheetPipes: return LineStyleList();
        case kSheetCovers: return ShapeList();
        default: return none;
    }
}

void SetupLibraryGrid(Grid& g) {
    g.setReDraw(false);
    g.setSheetCount(kLibrarySheetCount);
    for (int sheet = 1; sheet <= kLibrarySheetCount; ++sheet) {
        const SheetSpec& s = *sheetSpec(sheet);
        g.setSheetName(sheet, std::string(s.name));
        g.setColHeaderRows(sheet, 1);
        g.setMaxCols(sheet, s.count);
        g.setMaxRows(sheet, kLibraryPreparedRows);
        for (int c = 1; c <= s.count; ++c) {
            g.setText(sheet, c, grid::kTitleRow, s.columns[c - 1].title);
            applyKind(g, sheet, CellRange::column(c), s.columns[c - 1].kind, nullptr);
        }
        g.setColWidth(sheet, 1, s.nameWidth);
        g.setColWidth(sheet, s.count, kNotesWidth);
        for (int c = 1; c <= s.count; ++c)
            if (s.columns[c - 1].wraps) g.setWrap(sheet, CellRange::cell(c, grid::kTitleRow), true);
        // Three lines fit the longest titles ("Width(m) (blank if circular)").
        g.setRowHeight(sheet, grid::kTitleRow, 3 * grid::kDefaultRowHeight);
    }
    g.pointers().sheet = kSheetSlabs;
}

void PrepareLibrarySheets(Grid& g) {
    g.setReDraw(false);
    SetupLibraryGrid(g);
    for (int sheet = 1; sheet <= kLibrarySheetCount; ++sheet)
        FormatLibraryRows(g, sheet, 1, g.maxRows(sheet));
    g.setReDraw(true);
}

void ClearLibrarySheets(Grid& g) {
    g.setReDraw(false);
    for (int sheet = 1; sheet <= std::min(g.sheetCount(), kLibrarySheetCount); ++sheet) {
        g.setMaxRows(sheet, 0);
        g.setMaxCols(sheet, 0);
    }
    // Prepared as PrepareLibrarySheets prepares them, but only the rows kept
    // are formatted: the rest would be cut away at once, with their formats.
    SetupLibraryGrid(g);
    for (int sheet = 1; sheet <= kLibrarySheetCount; ++sheet) {
        g.setMaxRows(sheet, kLibraryEmptyRows);
        FormatLibraryRows(g, sheet, 1, kLibraryEmptyRows);
    }
    g.setReDraw(true);
    g.setActiveSheet(kSheetNodes);
    g.pointers().sheet = kSheetNodes;
}

void FormatLibraryRow(Grid& g, int sheet, std::int32_t row) { FormatLibraryRows(g, sheet, row, row); }

void FormatLibraryRows(Grid& g, int sheet, std::int32_t first, std::int32_t last) {
    const SheetSpec* s = sheetSpec(sheet);
    if (!s || first < 1 || last < first) return;
    const std::string& list = LibraryComboList(sheet);
    // Neighbouring columns of one kind take it together, as one block of
    // the rows: each of their cells ends as it would one by one.
    for (int c = 1; c <= s->count;) {
        const KindLibrarySheets kind = s->columns[c - 1].kind;
        int end = c;
        while (end < s->count && s->columns[end].kind == kind) ++end;
        applyKind(g, sheet, CellRange::block(c, first, end, last), kind, &list);
        c = end + 1;
    }
}

void SetComboLists(Grid& g, std::int32_t firstRow, std::int32_t lastRow, int sheet) {
    const GridPointers saved = g.pointers();
    if (firstRow == 0 && lastRow == 0) {
        firstRow = 1;
        lastRow = g.maxRows(saved.sheet);
    }
    switch (sheet) {
        case kSheetNodes:
            setCombo(g, kSheetNodes, colMhFeature, firstRow, lastRow, FeatureList());
            break;
        case kSheetPipes:
            setCombo(g, kSheetPipes, colPipeLineStyle, firstRow, lastRow, LineStyleList());
            break;
        case kSheetCovers:
            setCombo(g, kSheetCovers, colCoverShape, firstRow, lastRow, ShapeList());
            break;
        case kSheetSlabs:
            break;
        default:
            setCombo(g, kSheetPipes, colPipeLineStyle, firstRow, lastRow, LineStyleList());
            setCombo(g, kSheetCovers, colCoverShape, firstRow, lastRow, ShapeList());
            break;
    }
    g.setPointers(saved);
    g.setReDraw(true);
}

void InitNewRow(Grid& g, int sheet, std::int32_t row) {
    switch (sheet) {
        case kSheetNodes: {
            CellRange check = CellRange::cell(colMhMeasureToCenter, row);
            g.setCellType(sheet, check, CellType::CheckBox);
            g.setHAlign(sheet, check, HAlign::Centre);
            setCombo(g, sheet, colMhFeature, row, row, FeatureList());
            break;
        }
        case kSheetPipes:
            setCombo(g, sheet, colPipeLineStyle, row, row, LineStyleList());
            break;
        case kSheetCovers:
            setCombo(g, sheet, colCoverShape, row, row, ShapeList());
            break;
        default:
            break;
    }
    PutNewRowTexts(g, sheet, row);
}

void SetColourCell(Grid& g, int sheet, std::int32_t col, std::int32_t row, std::int32_t colour) {
    CellRange r = CellRange::cell(col, row);
    g.setBackColor(sheet, r, colour);
    g.setForeColor(sheet, r, colour);
    g.setText(sheet, col, row, CStr(colour));
}

std::string ShownLibraryText(const Grid& g, int sheet, std::int32_t col, std::int32_t row) {
    const CellView text = g.text(sheet, col, row);
    if (text.empty() || g.cellType(sheet, col, row) != CellType::Number) return text;
    const std::optional<double> v = TryParseNumber(text);
    if (!v) return text;
    const int places = g.decimals(sheet, col, row);
    std::string pattern = places > 0 ? "0." + std::string(static_cast<std::size_t>(places), '0') : "0";
    return Format(*v, pattern);
}

std::int32_t LibraryLastDataRow(const Grid& g, int sheet) { return g.dataRowCnt(sheet); }

}  // namespace fluvanta
