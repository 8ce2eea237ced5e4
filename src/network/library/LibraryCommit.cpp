#include "network/library/LibraryCommit.h"

#include <algorithm>
#include <unordered_set>

#include "network/library/LibrarySheets.h"
#include "network/library/LibraryTables.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

constexpr std::string_view kCrLfLibraryCommit = "\r\n";

// Each rule below reads the editor's grid or the plain tables
// (LibraryTables) alike.
template <class Sheets>
double numberOf(const Sheets& g, int sheet, std::int32_t col, std::int32_t row) {
    return LeadingNumber(g.text(sheet, col, row));
}

template <class Sheets>
bool checkOf(const Sheets& g, int sheet, std::int32_t col, std::int32_t row) {
    const std::string_view t = g.text(sheet, col, row);
    if (t.empty()) return false;
    try {
        return CBool(t);
    } catch (const RuntimeError&) {
        return false;  // a box that reads neither way counts as not ticked
    }
}

// Every used row has a Name, and no two rows share one without regard to
// case (the names equal by EqualsNoCase are those equal in upper case).
struct NameHashLibraryCommit {
    std::size_t operator()(std::string_view name) const { return std::hash<std::string>()(UCase(name)); }
};
struct NameEqualLibraryCommit {
    bool operator()(std::string_view a, std::string_view b) const { return EqualsNoCase(a, b); }
};

template <class Sheets>
bool sheetNamesPass(const Sheets& g, int sheet) {
    const std::int32_t last = g.dataRowCnt(sheet);
    std::unordered_set<std::string_view, NameHashLibraryCommit, NameEqualLibraryCommit> seen;
    seen.reserve(static_cast<std::size_t>(std::max(last, 0)));
    for (std::int32_t i = 1; i <= last; ++i) {
        const std::string_view name = g.text(sheet, 1, i);
        if (name.empty() || !seen.insert(name).second) return false;
    }
    return true;
}

}  // namespace

bool CheckSheetNames(Grid& g, int sheet, std::string& message) {
    message.clear();
    g.pointers().sheet = sheet;
    g.setBackColor(sheet, CellRange::column(1), Rgb(255, 255, 255));
    if (sheetNamesPass(g, sheet)) return true;
    const std::int32_t last = g.dataRowCnt(sheet);
    const std::int32_t rowCount = g.maxRows(sheet);
    std::string lines;
    for (std::int32_t i = 1; i <= last; ++i) {
        const CellView name = g.text(sheet, 1, i);
        if (name.empty()) {
            g.setBackColor(sheet, CellRange::cell(1, i), kNameProblemColour);
            lines += "Missing Name in Row " + CStr(i) + std::string(kCrLfLibraryCommit);
            continue;
        }
        // The pair is reported at its first row only.
        if (i > 1 && g.searchCol(sheet, 1, 0, i - 1, name) > 0) continue;
        const std::int32_t j = g.searchCol(sheet, 1, i, rowCount, name);
        if (j > 0) {
            g.setBackColor(sheet, CellRange::cell(1, i), kNameProblemColour);
            g.setBackColor(sheet, CellRange::cell(1, j), kNameProblemColour);
            lines += "Rows " + CStr(i) + " and " + CStr(j) + std::string(kCrLfLibraryCommit);
        }
    }
    if (lines.empty()) return true;
    message = "Problems encountered with following rows: " + std::string(kCrLfLibraryCommit) + std::string(kCrLfLibraryCommit) + lines;
    return false;
}

bool LibrarySheetNamesPass(const LibraryTables& t, int sheet) { return sheetNamesPass(t, sheet); }

namespace {

template <class Sheets>
std::string dataProblemsOf(const Sheets& g) {
    struct Check {
        int sheet;
        const char* prefix;
        int comboCol;
        const char* comboText;
    };
    static const Check checks[] = {
        {kSheetNodes, "Nodes row ", colMhFeature, ", Feature column shows 'select...', needs changing."},
        {kSheetPipes, "Pipes row ", colPipeLineStyle, ", Line Style column shows 'select...', needs changing."},
        {kSheetCovers, "Covers row ", colCoverShape, ", Shape column shows 'select...', needs changing."},
    };
    std::string lines;
    for (const Check& c : checks) {
        for (std::int32_t i = 1; i <= g.maxRows(c.sheet); ++i) {
            if (g.text(c.sheet, 1, i).empty() && !g.text(c.sheet, 3, i).empty())
                lines += c.prefix + CStr(i) + ", Name column is blank." + std::string(kCrLfLibraryCommit);
            if (EqualsNoCase(g.text(c.sheet, c.comboCol, i), kSelectPrompt))
                lines += c.prefix + CStr(i) + c.comboText + std::string(kCrLfLibraryCommit);
        }
    }
    return lines;
}

}  // namespace

std::string LibraryDataProblems(const Grid& g) { return dataProblemsOf(g); }
std::string LibraryDataProblems(const LibraryTables& t) { return dataProblemsOf(t); }

bool CheckLibraryData(const Grid& g) {
    const std::string problems = LibraryDataProblems(g);
    if (problems.empty()) return true;
    ui().msgBox(problems, vbCritical + vbOKOnly, "Nodes & Pipes Library Errors");
    return false;
}

namespace {

template <class Sheets>
LibraryRecords recordsOf(const Sheets& g) {
    LibraryRecords out;
    // Room for a record of every used row (rows without a Name give none).
    out.manholes.reserve(static_cast<std::size_t>(g.dataRowCnt(kSheetNodes)));
    out.pipes.reserve(static_cast<std::size_t>(g.dataRowCnt(kSheetPipes)));
    out.covers.reserve(static_cast<std::size_t>(g.dataRowCnt(kSheetCovers)));
    out.slabs.reserve(static_cast<std::size_t>(g.dataRowCnt(kSheetSlabs)));
    auto rows = [&](int sheet, auto&& fill) {
        const std::int32_t last = g.dataRowCnt(sheet);
        for (std::int32_t r = 1; r <= last; ++r)
            if (!g.text(sheet, 1, r).empty()) fill(r);
    };
    const int s1 = kSheetNodes;
    rows(s1, [&](std::int32_t r) {
        ManholeDetails m;
        m.ID = g.text(s1, colMhName, r);
        m.mhClassType = g.text(s1, colMhClass, r);
        m.mhLength = numberOf(g, s1, colMhLength, r);
        m.mhWidth = numberOf(g, s1, colMhWidth, r);
        m.mhWallWidth = numberOf(g, s1, colMhWallWidth, r);
        m.mhCADlayer = g.text(s1, colMhCadLayer, r);
        m.mhColor = g.backColor(s1, colMhColour, r);
        m.mhMeasureToCenter = checkOf(g, s1, colMhMeasureToCenter, r);
        m.mhFeature = g.text(s1, colMhFeature, r);
        m.mhFirstRingDim = numberOf(g, s1, colMhFirstRingDim, r);
        m.mhTopBaseDim = numberOf(g, s1, colMhTopBaseDim, r);
        m.mhBaseDepth = numberOf(g, s1, colMhBaseDepth, r);
        m.mhNotes = g.text(s1, colMhNotes, r);
        out.manholes.push_back(std::move(m));
    });
    const int s2 = kSheetPipes;
    const std::int32_t pipeCols = g.maxCols(s2);
    rows(s2, [&](std::int32_t r) {
        PipeDetails p;
        p.ID = g.text(s2, colPipeName, r);
        p.pClassType = g.text(s2, colPipeClass, r);
        p.pInternalDia = numberOf(g, s2, colPipeInternalDia, r);
        p.pWallWidth = numberOf(g, s2, colPipeWallWidth, r);
        p.pShallowDepth = numberOf(g, s2, colPipeShallowWidth, r);
        p.pDeepDepth = numberOf(g, s2, colPipeDeepWidth, r);
        p.pCADlayer = g.text(s2, colPipeCadLayer, r);
        p.pColor = g.backColor(s2, colPipeColour, r);
        p.pFeature = g.text(s2, colPipeLineStyle, r);
        p.pBedType = g.text(s2, colPipeBedding, r);
        p.pBedDepth = numberOf(g, s2, colPipeBedDepth, r);
        p.pBedtopMaterial = g.text(s2, colPipeSideFill, r);
        p.pDepthAboveBedtop = numberOf(g, s2, colPipeSideFillDepth, r);
        p.pSurroundMaterial = g.text(s2, colPipeSelectedFill, r);
        p.pDepthSurround = numberOf(g, s2, colPipeSelectedFillDepth, r);
        p.pRoughCoeff = numberOf(g, s2, colPipeRoughness, r);
        p.pNotes = g.text(s2, colPipeNotes, r);
        if (pipeCols > colPipeNotes) {
            const auto n = static_cast<std::size_t>(pipeCols - colPipeNotes);
            std::vector<std::string> values(n + 1), titles(n + 1);
            for (std::size_t k = 1; k <= n; ++k) {
                const auto col = static_cast<std::int32_t>(colPipeNotes + k);
                values[k] = g.text(s2, col, r);
                titles[k] = g.text(s2, col, grid::kTitleRow);
            }
            p.pExtraColumns = std::move(values);
            p.pExtraColHeaders = std::move(titles);
        }
        out.pipes.push_back(std::move(p));
    });
    const int s3 = kSheetCovers;
    rows(s3, [&](std::int32_t r) {
        CoverDetails c;
        c.ID = g.text(s3, 1, r);
        c.cvShape = g.text(s3, 2, r);
        c.cvLength = numberOf(g, s3, 3, r);
        c.cvWidth = numberOf(g, s3, 4, r);
        c.cvDepth = numberOf(g, s3, 5, r);
        c.cvNote = g.text(s3, 6, r);
        out.covers.push_back(std::move(c));
    });
    const int s4 = kSheetSlabs;
    rows(s4, [&](std::int32_t r) {
        SlabDetails s;
        s.ID = g.text(s4, 1, r);
        s.slabLength = numberOf(g, s4, 2, r);
        s.slabWidth = numberOf(g, s4, 3, r);
        s.slabDepth = numberOf(g, s4, 4, r);
        s.slabNote = g.text(s4, 5, r);
        out.slabs.push_back(std::move(s));
    });
    return out;
}

}  // namespace

LibraryRecords LibraryRecordsFromSheets(const Grid& g) { return recordsOf(g); }
LibraryRecords LibraryRecordsFromSheets(const LibraryTables& t) { return recordsOf(t); }

}  // namespace fluvanta
