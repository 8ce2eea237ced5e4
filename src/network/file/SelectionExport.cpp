#include "network/file/SelectionExport.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

#include "common/document/DocumentState.h"
#include "common/document/FileVersion.h"
#include "network/file/SaveNetwork.h"
#include "common/ErrorHandler.h"
#include "network/calc/JunctionPositions.h"
#include "network/file/NetworkFileText.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/profile/IniDocument.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

using namespace netfile;
using grid::kHeaderRow1;
using grid::kHeaderRow2;

namespace {
void Line(std::string& text, std::string_view line) {
    text += line;
    text += "\r\n";
}

// One exported sheet: the text's titles and rows, and the output grid's.
class SheetOut {
public:
    SheetOut(Grid& out, int sheet) : out_(out), s_(sheet) {}
    void title(std::int32_t col, const std::string& fileTitle, const std::string& gridTitle) {
        titles_ += fileTitle + ",";
        grid(col, 1, gridTitle);
    }
    // A group without columns keeps its place as an empty field ("" in the
    // titles, "," alone in a row), as the network file writer writes it:
    // dropped, the reader would take the next group's titles and cells for it.
    void group(const ColumnList& cols, const std::vector<std::string>& fileTitles,
               const std::vector<std::string>& gridTitles) {
        if (cols.empty()) {
            titles_ += TitleText("") + ",";
            return;
        }
        std::string joined;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            if (i) joined += ';';
            joined += TitleText(fileTitles[i]);
            grid(cols[i], 1, gridTitles[i]);
        }
        titles_ += joined + ",";
    }
    void cell(std::int32_t col, std::int32_t outRow, const std::string& v) {
        line_ += QuoteCell(v) + ",";
        grid(col, outRow, v);
    }
    void groupCells(const ColumnList& cols, std::int32_t outRow, const std::vector<std::string>& values) {
        if (cols.empty()) {
            line_ += ",";
            return;
        }
        for (std::size_t i = 0; i < cols.size(); ++i) {
            if (i) line_ += ';';
            line_ += QuoteCell(values[i]);
            grid(cols[i], outRow, values[i]);
        }
        line_ += ",";
    }
    std::string takeLine() { return std::exchange(line_, {}); }
    const std::string& titles() const { return titles_; }

private:
    void grid(std::int32_t col, std::int32_t row, const std::string& v) {
        if (col < 1) return;
        if (col > out_.maxCols(s_)) out_.setMaxCols(s_, col);
        if (row > out_.maxRows(s_)) out_.setMaxRows(s_, row);
        out_.setText(s_, col, row, v);
    }
    Grid& out_;
    int s_;
    std::string titles_;
    std::string line_;
};

// The selected node IDs, upper-cased: looked up once per pipe end, so the
// export stays linear in the rows however many nodes are selected.
using SelectionIds = std::unordered_set<std::string>;

SelectionIds SelectionKey(const Grid& g, const NodeRowSelection& selection) {
    SelectionIds key;
    key.reserve(selection.size());
    for (std::int32_t r : selection) key.insert(UCase(Text(g, kNodesSheet, gColNodeId, r)));
    return key;
}

bool InKey(const SelectionIds& key, const std::string& id) { return key.count(UCase(id)) > 0; }

// Deeper than this no chain of junction pipes on junction pipes is followed.
constexpr int kDeepestJunctionChain = 64;

// Whether the main pipe a junction ID names goes with the selection: its up
// node selected, and its down end a selected node or, for a junction pipe on
// a junction pipe, the junction ID of a pipe that goes itself.
bool MainPipeSelected(const SelectionIds& key, const std::string& up, const std::string& down, int depth = 0) {
    if (!InKey(key, up)) return false;
    if (!IsJunctionID(down)) return InKey(key, down);
    std::string innerUp, distance, innerDown;
    return depth < kDeepestJunctionChain && JunctionIdFields(down, innerUp, distance, innerDown) &&
           MainPipeSelected(key, innerUp, innerDown, depth + 1);
}

std::vector<std::string> Titles(const Grid& g, int s, const ColumnList& cols, std::string_view prefix = {}) {
    std::vector<std::string> t;
    for (std::int32_t c : cols) t.push_back(std::string(prefix) + Text(g, s, c, kHeaderRow2));
    return t;
}

std::vector<std::string> Cells(const Grid& g, int s, const ColumnList& cols, std::int32_t row) {
    std::vector<std::string> v;
    for (std::int32_t c : cols) v.push_back(Text(g, s, c, row));
    return v;
}

}  // namespace

std::vector<std::int32_t> SelectedPipeRows(const Grid& g, const NodeRowSelection& selection) {
    std::vector<std::int32_t> rows;
    const SelectionIds key = SelectionKey(g, selection);
    const std::int32_t last = g.dataRowCnt(kPipesSheet);
    for (std::int32_t r = 1; r <= last; ++r) {
        // A pipe that cannot be judged is reported and left out; the others still go.
        ErrorTrap trap(HandlerFor("Somewhere"));
        trap.step([&] {
            const std::string down = UCase(Text(g, kPipesSheet, gColPipeDownId, r));
            const std::string up = UCase(Text(g, kPipesSheet, gColPipeUpId, r));
            if (IsJunctionID(down)) {
                std::string mainUp, distance, mainDown;
                if (!JunctionIdFields(down, mainUp, distance, mainDown))
                    throw RuntimeError(err::SubscriptOutOfRange,
                                       "The junction ID \"" + down + "\" of pipe row " + std::to_string(r) +
                                           " does not name its main pipe's two nodes.");
                if (InKey(key, up) && MainPipeSelected(key, mainUp, mainDown)) rows.push_back(r);
            } else if (InKey(key, down) && InKey(key, up)) {
                rows.push_back(r);
            }
        });
    }
    return rows;
}

std::vector<std::int32_t> PipeComponentRows(const Grid& g, const std::vector<std::int32_t>& pipeRows) {
    std::vector<std::int32_t> rows;
    for (std::int32_t p : pipeRows) {
        const CellView guid = Text(g, kPipesSheet, gColPipeGuid, p);
        const std::int32_t r = worksheets::SearchColumn(g, kPipeCompSheet, gColPipeCompGuidRef, guid);
        if (r > 0) rows.push_back(r);
    }
    return rows;
}

void ExportSelectionText(const Grid& g, const NodeRowSelection& selection, std::string& text, Grid& out) {
    BusyCursor busy;
    const int sheets = g.sheetCount();
    out.setSheetCount(sheets);
    for (int s = 1; s <= sheets; ++s) {
        out.setSheetName(s, g.sheetName(s));
        out.setMaxRows(s, 1);
        out.setMaxCols(s, std::max<std::int32_t>(1, g.maxCols(s)));
    }
    text.clear();
    Line(text, kNetworkFileHeader);

    // Nodes and Pipes: every column, in sheet order.
    const auto plainSheet = [&](int s, std::string_view titlesKey, std::string_view marker,
                                const std::vector<std::int32_t>& rows, std::int32_t titleRow,
                                const auto& gridTitle) {
        SheetOut o(out, s);
        const std::int32_t cols = g.maxCols(s);
        for (std::int32_t c = 1; c <= cols; ++c) {
            const CellView t = Text(g, s, c, titleRow);
            o.title(c, TitleText(t), gridTitle(c, t));
        }
        Line(text, std::string(titlesKey) + o.titles());
        Line(text, marker);
        std::int32_t outRow = 1;
        for (std::int32_t r : rows) {
            ++outRow;
            for (std::int32_t c = 1; c <= cols; ++c) o.cell(c, outRow, Text(g, s, c, r));
            Line(text, o.takeLine());
        }
    };
    plainSheet(kNodesSheet, kNodeTitles, kNodesMarker, selection, kHeaderRow1,
               [](std::int32_t c, const std::string& t) { return c == 1 ? std::string("Node ID") : t; });
    const std::vector<std::int32_t> pipes = SelectedPipeRows(g, selection);
    plainSheet(kPipesSheet, kPipeTitles, kPipesMarker, pipes, kHeaderRow2, [](std::int32_t c, const std::string& t) {
        if (c == 1) return std::string("Down ID");
        if (c == gColPipeUpId) return std::string("Up ID");
        return t;
    });

    // Node Components.
    {
        const int s = kNodeCompSheet;
        SheetOut o(out, s);
        auto single = [&](std::int32_t col) {
            const CellView t = HeaderTitle(g, s, col);
            o.title(col, TitleText(t), col == gColNodeCompId ? std::string("Node ID") : t);
        };
        auto group = [&](const ColumnList& cols, std::string_view prefix) {
            o.group(cols, Titles(g, s, cols), Titles(g, s, cols, prefix));
        };
        for (std::int32_t c = gColNodeCompId; c > 0 && c <= gColNodeCompFirstRingAdjust; ++c) single(c);
        group(gColsNodeCompChamberRings, "RIC:");
        group(gColsNodeCompLandings, "LAND:");
        single(gColNodeCompTaperDepth);
        group(gColsNodeCompShaftRings, "RIS:");
        single(gColNodeCompSlabDepth);
        group(gColsNodeCompOthers, "");
        single(gColNodeCompMakeUp);
        single(gColNodeCompCoverDepth);
        single(gColNodeCompRingLayout);
        group(gColsNodeCompCustom, "");
        Line(text, std::string(kBuilderTitles) + o.titles());
        Line(text, kBuilderMarker);
        std::int32_t outRow = 1;
        for (std::int32_t node : selection) {
            const std::int32_t r =
                worksheets::SearchColumn(g, s, gColNodeCompId, Text(g, kNodesSheet, gColNodeId, node));
            if (r < 1) continue;
            ++outRow;
            auto cell = [&](std::int32_t col) { o.cell(col, outRow, Text(g, s, col, r)); };
            auto cells = [&](const ColumnList& cols) { o.groupCells(cols, outRow, Cells(g, s, cols, r)); };
            for (std::int32_t c = gColNodeCompId; c > 0 && c <= gColNodeCompFirstRingAdjust; ++c) cell(c);
            cells(gColsNodeCompChamberRings);
            cells(gColsNodeCompLandings);
            cell(gColNodeCompTaperDepth);
            cells(gColsNodeCompShaftRings);
            cell(gColNodeCompSlabDepth);
            cells(gColsNodeCompOthers);
            cell(gColNodeCompMakeUp);
            cell(gColNodeCompCoverDepth);
            cell(gColNodeCompRingLayout);
            cells(gColsNodeCompCustom);
            Line(text, o.takeLine());
        }
    }

    // Pipe Components.
    {
        const int s = kPipeCompSheet;
        SheetOut o(out, s);
        std::vector<std::int32_t> cols;
        auto fixed = [&](std::int32_t c) {
            const CellView t = Text(g, s, c, kHeaderRow1);
            o.title(c, TitleText(t) + ";-1", t);
            cols.push_back(c);
        };
        fixed(gColPipeCompDownUp);
        fixed(gColPipeCompGuidRef);
        fixed(gColPipeCompType);
        for (std::size_t k = 0; k < gColsPipeCompItems.size(); ++k) {
            const std::int32_t c = gColsPipeCompItems[k];
            const CellView t = Text(g, s, c, kHeaderRow2);
            const int code = k < gPipeCompItemCodes.size() ? gPipeCompItemCodes[k] : 3;
            o.title(c, TitleText(t) + ";" + CStr(code), t);
            cols.push_back(c);
        }
        fixed(gColPipeCompMakeUp);
        for (std::int32_t c : gColsPipeCompOthers) {
            const CellView t = Text(g, s, c, kHeaderRow2);
            o.title(c, TitleText(t) + ";-1", t);
            cols.push_back(c);
        }
        Line(text, std::string(kBuildPipeTitles) + o.titles());
        Line(text, kBuildPipeMarker);
        std::int32_t outRow = 1;
        for (std::int32_t r : PipeComponentRows(g, pipes)) {
            ++outRow;
            for (std::int32_t c : cols) o.cell(c, outRow, Text(g, s, c, r));
            Line(text, o.takeLine());
        }
    }

    Line(text, "[Library]");
    Line(text, "data file=" + gLibraryFile);
    Line(text, "wide trench=" + CStr(gWideTrenchDepth));
    Line(text, "[ColWidths]");
    Line(text, "sheetNode=" + Widths(g, kNodesSheet, gColNodeId, g.maxCols(kNodesSheet)));
    Line(text, "sheetPipe=" + Widths(g, kPipesSheet, gColPipeDownId, g.maxCols(kPipesSheet)));
    const std::int32_t lastCustom = gColsNodeCompCustom.empty() ? gColNodeCompRingLayout : gColsNodeCompCustom.back();
    Line(text, "sheetBuilder=" + Widths(g, kNodeCompSheet, gColNodeCompId, lastCustom));
    const std::int32_t lastOther = gColsPipeCompOthers.empty() ? gColPipeCompMakeUp : gColsPipeCompOthers.back();
    Line(text, "sheetBuildPipe=" + Widths(g, kPipeCompSheet, 1, lastOther));
}

void WriteSelectionNetworkFile(const std::string& text, const std::string& path, const std::string& geotagLibrary) {
    IniDocument doc(text);
    doc.setValue("Trenches", "color", CStr(gTrenchColour));
    AddDocumentSettings(doc);
    if (!geotagLibrary.empty()) doc.setValue("GEOTAG LIB", "lib", geotagLibrary);
    WriteFileAtomic(path, doc.bytes());
}

void WriteSelectionWorkbook(const Grid& output, const std::string& path) { saveExcelWorkbookOrRaise(output, path); }

}  // namespace fluvanta
