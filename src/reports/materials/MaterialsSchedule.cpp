#include "reports/materials/MaterialsSchedule.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "common/document/DocumentState.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeWallLength.h"
#include "network/worksheets/PipeWallLine.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"
#include "reports/framework/ExclusionLists.h"
#include "reports/materials/MaterialsLists.h"
#include "reports/materials/MaterialsVolumes.h"
#include "reports/schedules/ReportSheet.h"

namespace fluvanta::reports {

namespace {

// Superscript three of the volume titles (Windows-1252).
const std::string kCubed = "\xB3";
const std::string kCubicMetres = " (m" + kCubed + ")";

double Chars(double n) { return n * kCharacterWidthTwips; }

// Cell helpers of one report sheet.
struct Sheet {
    Grid& g;
    int s;

    void text(std::int32_t c, std::int32_t r, const std::string& t, HAlign a = HAlign::Left, bool bold = false,
              bool wrap = false) {
        const CellRange cell = CellRange::cell(c, r);
        g.setCellType(s, cell, CellType::Static);
        g.setHAlign(s, cell, a);
        if (bold) g.setFontBold(s, cell, true);
        if (wrap) g.setWrap(s, cell, true);
        g.setText(s, c, r, t);
    }
    void number(std::int32_t c, std::int32_t r, const std::string& t, int decimals, HAlign a, bool bold = false) {
        const CellRange cell = CellRange::cell(c, r);
        g.setCellType(s, cell, CellType::Number);
        g.setDecimals(s, cell, decimals);
        g.setHAlign(s, cell, a);
        if (bold) g.setFontBold(s, cell, true);
        g.setText(s, c, r, t);
    }
    void count(std::int32_t c, std::int32_t r, const std::string& t, bool bold = false) {
        number(c, r, t, 0, HAlign::Centre, bold);
    }
    void length(std::int32_t c, std::int32_t r, const std::string& t, bool bold = false) {
        number(c, r, t, 3, HAlign::Right, bold);
    }
    void volume(std::int32_t c, std::int32_t r, double v, bool bold = false) {
        number(c, r, CStr(v), 2, HAlign::Right, bold);
    }
    void group(std::int32_t r, std::int32_t first, std::int32_t last, const std::string& t, bool wrap = false) {
        if (last < first) return;
        if (last > first) g.addCellSpan(s, first, r, last - first + 1, 1);
        text(first, r, t, HAlign::Centre, true, wrap);
    }
    void outline(std::int32_t c, std::int32_t r, std::int32_t c2, std::int32_t r2) {
        if (c2 < c || r2 < r) return;
        g.addOutline(s, CellRange::block(c, r, c2, r2), 0);
    }
    void respanHeader(std::int32_t lastRow, std::int32_t lastCol) {
        for (std::int32_t r = 2; r <= lastRow; ++r) {
            g.removeCellSpan(s, 2, r);
            g.addCellSpan(s, 2, r, std::max(1, lastCol - 1), 1);
        }
    }
};

// Set-up of a sheet: 20 rows, its header, then the rows of the worksheet
// sheet it is built from plus its frozen rows plus 2.
std::int32_t SetUpSheet(Grid& report, int sheet, std::int32_t dataRows) {
    report.setMaxRows(sheet, 20);
    WriteMaterialsSheetHeader(report, sheet);
    const std::int32_t rows = dataRows + report.rowsFrozen(sheet) + 2;
    report.setMaxRows(sheet, rows);
    return rows;
}

// A ring or landing size title: the second header row's text as a number.
std::string SizeTitle(const Grid& ws, std::int32_t col) {
    return Format(LeadingNumber(ws.text(kNodeCompSheet, col, grid::kHeaderRow2)), gNumberFormat);
}

std::string CountText(double v) { return CStr(v); }

// ---- sheet 1: the manholes ---------------------------------------------------------------

struct NodeLists {
    ItemList taperDepths, slabDepths, coverTypes;
};

void WriteNodesSheet(const Grid& ws, Grid& report, const MaterialsOptions& o, const NodeLists& lists) {
    const int S = 1;
    Sheet sh{report, S};
    const std::int32_t dataRows = ws.dataRowCnt(kNodeCompSheet);
    const std::int32_t tableRows = SetUpSheet(report, S, dataRows);
    const std::int32_t lastTableRow = tableRows - 1;

    // Column plan.
    const auto n = [](const auto& v) { return static_cast<std::int32_t>(v.size()); };
    const std::int32_t firstRing = 3;
    const std::int32_t firstLanding = firstRing + n(gColsNodeCompChamberRings);
    const std::int32_t firstTaper = firstLanding + n(gColsNodeCompLandings);
    const std::int32_t tapers = std::max<std::int32_t>(1, n(lists.taperDepths));
    const std::int32_t firstShaft = firstTaper + tapers;
    const std::int32_t firstSlab = firstShaft + n(gColsNodeCompShaftRings);
    const std::int32_t slabs = std::max<std::int32_t>(1, n(lists.slabDepths));
    const std::int32_t firstOther = firstSlab + slabs;
    const std::int32_t makeUpCol = firstOther + n(gColsNodeCompOthers);
    const std::int32_t firstCover = makeUpCol + 1;
    const std::int32_t covers = std::max<std::int32_t>(1, n(lists.coverTypes));
    const std::int32_t baseCol = firstCover + covers;
    const std::int32_t excavCol = baseCol + 1;
    const std::int32_t firstCustom = excavCol + 1;
    const std::int32_t lastCol = std::max(excavCol, firstCustom + n(gColsNodeCompCustom) - 1);
    if (report.maxCols(S) < lastCol) report.setMaxCols(S, lastCol);

    // Title rows 8 and 9.
    sh.text(1, 9, "Manhole ID", HAlign::Left, true, true);
    sh.text(2, 9, "Type", HAlign::Left, true, true);
    auto sizes = [&](std::int32_t first, const ColumnList& cols, const std::string& caption) {
        for (std::int32_t k = 0; k < n(cols); ++k)
            sh.text(first + k, 9, SizeTitle(ws, cols[static_cast<std::size_t>(k)]), HAlign::Centre, true);
        sh.group(8, first, first + n(cols) - 1, caption);
        sh.outline(first, 8, first + n(cols) - 1, lastTableRow);
    };
    auto depths = [&](std::int32_t first, std::int32_t count, const ItemList& list, const std::string& caption) {
        for (std::int32_t k = 0; k < n(list); ++k) {
            const std::string& e = list[static_cast<std::size_t>(k)];
            sh.text(first + k, 9, LeadingNumber(e) == 0 ? "none" : Format(LeadingNumber(e), gNumberFormat), HAlign::Centre, true);
        }
        sh.group(8, first, first + count - 1, caption);
        sh.outline(first, 8, first + count - 1, lastTableRow);
    };
    sizes(firstRing, gColsNodeCompChamberRings, "Rings in Chamber");
    sizes(firstLanding, gColsNodeCompLandings, "Landings");
    depths(firstTaper, tapers, lists.taperDepths, "Tapers");
    sizes(firstShaft, gColsNodeCompShaftRings, "Rings in Shaft");
    depths(firstSlab, slabs, lists.slabDepths, "Slabs");
    for (std::int32_t k = 0; k < n(gColsNodeCompOthers); ++k)
        sh.text(firstOther + k, 9, ws.text(kNodeCompSheet, gColsNodeCompOthers[static_cast<std::size_t>(k)], grid::kHeaderRow2),
                HAlign::Centre, true, true);
    sh.group(8, firstOther, makeUpCol - 1, "Others", true);
    sh.outline(firstOther, 8, makeUpCol - 1, lastTableRow);
    sh.text(makeUpCol, 9, "Make Up", HAlign::Right, true, true);
    sh.outline(makeUpCol, 8, makeUpCol, lastTableRow);
    for (std::int32_t k = 0; k < covers; ++k)
        sh.text(firstCover + k, 9, k < n(lists.coverTypes) ? lists.coverTypes[static_cast<std::size_t>(k)] : "none",
                HAlign::Centre, true);
    sh.group(8, firstCover, baseCol - 1, "Cover types");
    sh.outline(firstCover, 8, baseCol - 1, lastTableRow);
    sh.text(baseCol, 9, "Base\ndepth", HAlign::Right, true, true);
    sh.outline(baseCol, 8, baseCol, lastTableRow);
    sh.text(excavCol, 9, "Excavation\n (m" + kCubed + ")", HAlign::Right, true, true);
    report.setColWidth(S, excavCol, Chars(12));
    sh.outline(excavCol, 8, excavCol, lastTableRow);
    for (std::int32_t k = 0; k < n(gColsNodeCompCustom); ++k)
        sh.text(firstCustom + k, 9, ws.text(kNodeCompSheet, gColsNodeCompCustom[static_cast<std::size_t>(k)], grid::kHeaderRow2),
                HAlign::Centre, true);
    sh.group(8, firstCustom, lastCol, "Custom");
    if (n(gColsNodeCompCustom) > 0) sh.outline(firstCustom, 8, lastCol, lastTableRow);
    // Row 8 boxed on its own over the item groups, over the cover types and
    // Base depth, and over the Others to the last column: a rule under the
    // group titles.
    sh.outline(firstRing, 8, makeUpCol - 1, 8);
    sh.outline(firstCover, 8, baseCol, 8);
    sh.outline(firstOther, 8, lastCol, 8);
    sh.outline(1, 8, 2, 9);
    sh.outline(makeUpCol, 8, makeUpCol, 9);
    sh.outline(1, 8, lastCol, 9);
    sh.respanHeader(5, lastCol);
    ReportSheet(report, S).fitRowHeight(9);

    // Manhole rows.
    std::vector<double> ringTotals(gColsNodeCompChamberRings.size()), landingTotals(gColsNodeCompLandings.size()),
        shaftTotals(gColsNodeCompShaftRings.size()), othersTotals(gColsNodeCompOthers.size());
    std::vector<std::int64_t> taperCounts(lists.taperDepths.size()), slabCounts(lists.slabDepths.size()),
        coverCounts(lists.coverTypes.size());
    double excavationTotal = 0;
    std::int32_t row = 9;
    double typeWidth = report.colWidth(S, 2);
    for (std::int32_t r = 1; r <= dataRows; ++r) {
        const CellView type = ws.text(kNodeCompSheet, gColNodeCompType, r);
        if (ListHoldsName(o.exclNodeClasses, ClassOrBlank(GetManholeClassType(type)))) continue;
        ++row;
        const CellView id = ws.text(kNodeCompSheet, gColNodeCompId, r);
        sh.text(1, row, id);
        sh.text(2, row, type);
        typeWidth = std::max(typeWidth, report.measureText(type, report.format(S, 2, row)) + Chars(2));
        auto rings = [&](std::int32_t first, const ColumnList& cols, std::vector<double>& totals) {
            for (std::size_t k = 0; k < cols.size(); ++k) {
                const CellView t = ws.text(kNodeCompSheet, cols[k], r);
                sh.count(first + static_cast<std::int32_t>(k), row, t);
                totals[k] = RoundHalfEven(totals[k] + Val(t));
            }
        };
        auto mark = [&](std::int32_t first, const std::string& value, const ItemList& list,
                        std::vector<std::int64_t>& counts, bool zeroLeavesEmpty) {
            if (value.empty()) return;
            for (std::size_t k = 0; k < list.size(); ++k) {
                const std::int32_t c = first + static_cast<std::int32_t>(k);
                if (!EqualsNoCase(list[k], value)) {
                    sh.text(c, row, "");
                    continue;
                }
                sh.count(c, row, zeroLeavesEmpty && Val(value) == 0 ? "" : "1");
                ++counts[k];
                break;
            }
        };
        rings(firstRing, gColsNodeCompChamberRings, ringTotals);
        rings(firstLanding, gColsNodeCompLandings, landingTotals);
        // A taper or slab is looked up by its depth as the columns were made
        // (a 0.3 taper is one of the 0.300 column), none for a depth of 0; a
        // depth too small for the number format stays unmarked under "none".
        mark(firstTaper, DepthListText(ws.text(kNodeCompSheet, gColNodeCompTaperDepth, r)), lists.taperDepths,
             taperCounts, true);
        rings(firstShaft, gColsNodeCompShaftRings, shaftTotals);
        mark(firstSlab, DepthListText(ws.text(kNodeCompSheet, gColNodeCompSlabDepth, r)), lists.slabDepths, slabCounts,
             true);
        sh.length(makeUpCol, row, ws.text(kNodeCompSheet, gColNodeCompMakeUp, r));
        // The cover type of this manhole's own Nodes row; none when it has no row.
        NodeValues node;
        GetNodeValues(ws, id, node);
        mark(firstCover, node.row > 0 ? UCase(node.coverType) : std::string(), lists.coverTypes, coverCounts, false);
        sh.length(baseCol, row, ws.text(kNodeCompSheet, gColNodeCompBaseDepth, r));
        for (std::size_t k = 0; k < gColsNodeCompOthers.size(); ++k) {
            const CellView t = ws.text(kNodeCompSheet, gColsNodeCompOthers[k], r);
            sh.length(firstOther + static_cast<std::int32_t>(k), row, t);
            if (IsNumeric(t)) othersTotals[k] += Val(t);
        }
        const double depth =
            LeadingNumber(ws.text(kNodeCompSheet, gColNodeCompCover, r)) + std::abs(LeadingNumber(ws.text(kNodeCompSheet, gColNodeCompExcavation, r)));
        const double volume = ChamberOuterVolume(ws, id, std::abs(depth));
        sh.volume(excavCol, row, volume);
        excavationTotal += volume;
        for (std::size_t k = 0; k < gColsNodeCompCustom.size(); ++k) {
            const std::int32_t c = firstCustom + static_cast<std::int32_t>(k);
            const CellView t = ws.text(kNodeCompSheet, gColsNodeCompCustom[k], r);
            if (IsNumeric(t)) {
                const double v = Val(t);
                const bool fraction = std::abs(v) < 1 || CStr(v).find('.') != std::string::npos;
                sh.text(c, row, t, fraction ? HAlign::Right : HAlign::Centre);
            } else {
                sh.text(c, row, t, HAlign::Left);
            }
        }
    }
    // The Type column as wide as the widest type listed.
    report.setColWidth(S, 2, typeWidth);

    // Totals row.
    const std::int32_t totals = row + 1;
    sh.outline(1, totals, lastCol, totals);
    sh.text(1, totals, "Totals:", HAlign::Left, true);
    auto ringTotalsOut = [&](std::int32_t first, const std::vector<double>& t) {
        for (std::size_t k = 0; k < t.size(); ++k) {
            const std::int32_t c = first + static_cast<std::int32_t>(k);
            sh.count(c, totals, CountText(t[k]), true);
            if (t[k] == 0) report.setColHidden(S, c, true);
        }
    };
    auto depthCountsOut = [&](std::int32_t first, const ItemList& list, const std::vector<std::int64_t>& counts) {
        if (list.empty()) {
            report.setColHidden(S, first, true);
            return;
        }
        for (std::size_t k = 0; k < list.size(); ++k)
            sh.count(first + static_cast<std::int32_t>(k), totals,
                     LeadingNumber(list[k]) == 0 ? "0" : CountText(static_cast<double>(counts[k])), true);
    };
    ringTotalsOut(firstRing, ringTotals);
    ringTotalsOut(firstLanding, landingTotals);
    depthCountsOut(firstTaper, lists.taperDepths, taperCounts);
    ringTotalsOut(firstShaft, shaftTotals);
    depthCountsOut(firstSlab, lists.slabDepths, slabCounts);
    for (std::size_t k = 0; k < othersTotals.size(); ++k) {
        const std::int32_t c = firstOther + static_cast<std::int32_t>(k);
        sh.length(c, totals, "", true);
        if (othersTotals[k] == 0) report.setColHidden(S, c, true);
    }
    sh.text(makeUpCol, totals, "", HAlign::Right, true);
    for (std::size_t k = 0; k < lists.coverTypes.size(); ++k)
        sh.count(firstCover + static_cast<std::int32_t>(k), totals, CountText(static_cast<double>(coverCounts[k])), true);
    sh.volume(excavCol, totals, excavationTotal, true);
    sh.text(baseCol, totals, "", HAlign::Right, true);
    for (std::size_t k = 0; k < gColsNodeCompCustom.size(); ++k)
        sh.length(firstCustom + static_cast<std::int32_t>(k), totals, "", true);
    report.setMaxCols(S, lastCol);
    report.setMaxRows(S, std::max(totals, tableRows - 1));
}

// ---- sheet 2: the pipes --------------------------------------------------------------------

struct PipeLists {
    ItemList pipeTypes, bedTypes, bedTopMaterials, surroundMaterials, itemTitles;
    std::vector<PipeCompRow> compRows;
};

std::int32_t ListIndex(const ItemList& list, const std::string& text) {
    for (std::size_t k = 0; k < list.size(); ++k)
        if (EqualsNoCase(list[k], text)) return static_cast<std::int32_t>(k);
    return -1;
}

void WritePipesSheet(const Grid& ws, Grid& report, const MaterialsOptions& o, const PipeLists& lists) {
    const int S = 2;
    Sheet sh{report, S};
    const std::int32_t N = ws.dataRowCnt(kPipesSheet);
    const std::int32_t tableRows = SetUpSheet(report, S, N);
    const std::int32_t lastTableRow = tableRows - 1;
    const auto n = [](const auto& v) { return static_cast<std::int32_t>(v.size()); };

    // The item titles that have columns, with their slot in a component row.
    std::vector<std::size_t> itemSlots;
    for (std::size_t j = 0; j < lists.itemTitles.size(); ++j)
        if (lists.itemTitles[j] != kMergedTitle) itemSlots.push_back(j);
    const std::int32_t items = n(itemSlots);
    std::vector<bool> countColumn;  // per type-group column: a count (0 decimals), else a length
    std::vector<std::int32_t> groupStart;
    std::int32_t col = 2;
    for (const std::string& type : lists.pipeTypes) {
        groupStart.push_back(col);
        for (std::size_t j : itemSlots) {
            const std::string& title = lists.itemTitles[j];
            const bool numeric = IsNumeric(title);
            sh.text(col, 10, title + "\n" + (numeric ? "(no.)" : " (m)"), HAlign::Right, true, true);
            countColumn.push_back(numeric);
            ++col;
        }
        sh.text(col, 10, "Make Up\n (m)", HAlign::Right, true, true);
        report.setColWidth(S, col, Chars(8));
        countColumn.push_back(false);
        ++col;
        sh.group(9, groupStart.back(), col - 1, type);
    }
    const std::int32_t lengthCol = col;
    sh.text(lengthCol, 10, "Length\n (m)", HAlign::Right, true, true);
    report.setColWidth(S, lengthCol, Chars(8));
    const std::int32_t excavCol = lengthCol + 1, pipeVolCol = lengthCol + 2;
    const std::int32_t firstBed = pipeVolCol + 1;
    const std::int32_t firstSide = firstBed + n(lists.bedTypes);
    const std::int32_t firstSelected = firstSide + n(lists.bedTopMaterials);
    const std::int32_t backfillCol = firstSelected + n(lists.surroundMaterials);
    const std::int32_t arisingsCol = backfillCol + 1;
    const std::int32_t firstOther = arisingsCol + 1;
    const std::int32_t lastCol = std::max(arisingsCol, firstOther + n(gColsPipeCompOthers) - 1);
    if (report.maxCols(S) < lastCol) report.setMaxCols(S, lastCol);

    auto tall = [&](std::int32_t c, const std::string& t, double width) {
        report.addCellSpan(S, c, 9, 1, 2);
        sh.text(c, 9, t, c == 1 ? HAlign::Left : HAlign::Right, true, true);
        if (width > 0) report.setColWidth(S, c, Chars(width));
    };
    tall(1, "Pipe Segment (down~up)", 0);
    tall(excavCol, "Excavation " + kCubicMetres, 10);
    tall(pipeVolCol, "Pipe volume " + kCubicMetres, 10);
    auto fills = [&](std::int32_t first, const ItemList& list, const std::string& caption) {
        for (std::int32_t k = 0; k < n(list); ++k) tall(first + k, list[static_cast<std::size_t>(k)] + " " + kCubicMetres, 10);
        sh.group(8, first, first + n(list) - 1, caption, true);
        sh.outline(first, 8, first + n(list) - 1, 10);
        sh.outline(first, 8, first + n(list) - 1, 8);
        sh.outline(first, 11, first + n(list) - 1, lastTableRow);
    };
    fills(firstBed, lists.bedTypes, "Bedding types");
    fills(firstSide, lists.bedTopMaterials, "Side Fill types");
    fills(firstSelected, lists.surroundMaterials, "Selected Fill types");
    tall(backfillCol, "Backfill " + kCubicMetres, 0);
    tall(arisingsCol, "Arisings " + kCubicMetres, 0);
    for (std::int32_t k = 0; k < n(gColsPipeCompOthers); ++k)
        sh.text(firstOther + k, 9, ws.text(kPipeCompSheet, gColsPipeCompOthers[static_cast<std::size_t>(k)], grid::kHeaderRow2),
                HAlign::Centre, true);
    sh.group(8, 2, lengthCol, "Pipe types", true);
    sh.group(8, firstOther, lastCol, "Others");
    // Outlines.
    sh.outline(1, 8, 1, 10);
    sh.outline(2, 8, lengthCol, 10);
    for (std::int32_t c : {excavCol, pipeVolCol, backfillCol, arisingsCol}) sh.outline(c, 8, c, 10);
    if (n(gColsPipeCompOthers) > 0) {
        sh.outline(firstOther, 8, lastCol, 10);
        sh.outline(firstOther, 9, lastCol, 10);
        sh.outline(firstOther, 11, lastCol, lastTableRow);
    }
    sh.outline(1, 10, 1, lastTableRow);
    sh.outline(2, 8, lengthCol, 8);
    sh.outline(2, 9, lengthCol, 9);
    for (std::size_t i = 0; i < groupStart.size(); ++i)
        sh.outline(groupStart[i], 9, groupStart[i] + items, lastTableRow);
    for (std::int32_t c : {lengthCol, excavCol, pipeVolCol, backfillCol, arisingsCol}) sh.outline(c, 11, c, lastTableRow);
    ReportSheet(report, S).fitRowHeight(10);
    sh.respanHeader(6, lastCol);

    // The component rows by key and type, by key alone and by the GUID of
    // the pipe they belong to (first from the top).
    std::unordered_map<std::string, std::size_t> byKeyType, byKey, byGuid;
    for (std::size_t i = 0; i < lists.compRows.size(); ++i) {
        const PipeCompRow& c = lists.compRows[i];
        byKeyType.try_emplace(UCase(c.key) + '\n' + UCase(c.type), i);
        byKey.try_emplace(UCase(c.key), i);
        if (!c.guidRef.empty()) byGuid.try_emplace(UCase(c.guidRef), i);
    }
    // A pipe's own component row: the one that names its GUID; without one,
    // the first of its key (and type, for the items).
    auto componentRow = [&](const std::string& guid, const std::string& key,
                            const std::string* type) -> const PipeCompRow* {
        if (!guid.empty())
            if (auto it = byGuid.find(UCase(guid)); it != byGuid.end()) {
                const PipeCompRow& c = lists.compRows[it->second];
                if (!type || EqualsNoCase(c.type, *type)) return &c;
            }
        auto& index = type ? byKeyType : byKey;
        auto it = index.find(type ? key + '\n' + *type : key);
        return it == index.end() ? nullptr : &lists.compRows[it->second];
    };
    std::vector<double> columnTotals(countColumn.size()), bedTotals(lists.bedTypes.size()),
        sideTotals(lists.bedTopMaterials.size()), selectedTotals(lists.surroundMaterials.size());
    double excavationTotal = 0, pipeVolumeTotal = 0, backfillTotal = 0, arisingsTotal = 0;
    std::int32_t row = 10;
    for (std::int32_t r = 1; r <= N; ++r) {
        PipeValues p;
        GetPipeRowValues(ws, r, p);
        if (ListHoldsName(o.exclPipeClasses, ClassOrBlank(GetPipeClassType(p.type)))) continue;
        ++row;
        const std::string key = UCase(p.downId) + "~" + UCase(p.upId);
        const std::string type = UCase(p.type);
        sh.text(1, row, key);
        const std::int32_t typeIndex = type.empty() ? -1 : ListIndex(lists.pipeTypes, type);
        if (typeIndex >= 0) {
            if (const PipeCompRow* found = componentRow(p.guid, key, &type)) {
                const PipeCompRow& comp = *found;
                std::int32_t c = groupStart[static_cast<std::size_t>(typeIndex)];
                for (std::size_t j : itemSlots) {
                    const std::string& t = comp.items[j];
                    const std::size_t ti = static_cast<std::size_t>(c - 2);
                    columnTotals[ti] += Val(t);
                    const bool counts = countColumn[ti];
                    const bool nothing = counts ? t == "0" : Val(t) == 0;
                    sh.number(c, row, nothing ? std::string() : t, counts ? 0 : 3, HAlign::Right);
                    ++c;
                }
                sh.length(c, row, comp.makeUp);
                columnTotals[static_cast<std::size_t>(c - 2)] += Val(Format(Val(comp.makeUp), "0.000"));
            }
        }
        double length = 0, dX = 0, dY = 0, uX = 0, uY = 0, plan = 0;
        length = PipeLineBetweenWalls(ws, r, p.guid, gUsersLengthChoice, dX, dY, uX, uY, "", plan);
        sh.length(lengthCol, row, length == kWallLengthNotComputed ? std::string() : CStr(length));

        MaterialsVolumes mv;
        mv.parentGrid(&ws);
        mv.pipeRowNumber(r);
        const double excavation = mv.CalcVolume(kLayerExcavation);
        sh.volume(excavCol, row, excavation);
        excavationTotal += excavation;
        const double pipeVolume = mv.CalcVolume(kLayerPipe);
        sh.volume(pipeVolCol, row, pipeVolume);
        pipeVolumeTotal += pipeVolume;
        const PipeDetails* def = type.empty() ? nullptr : FindPipeDef(type);
        auto fill = [&](const std::string& material, const ItemList& list, std::int32_t first,
                        std::vector<double>& totals, std::int32_t layer) {
            if (material.empty()) return 0.0;
            const std::int32_t k = ListIndex(list, material);
            if (k < 0) return 0.0;
            const double v = mv.CalcVolume(layer);
            sh.volume(first + k, row, v);
            totals[static_cast<std::size_t>(k)] += v;
            return v;
        };
        const double bedding = fill(def ? LCase(def->pBedType) : "none", lists.bedTypes, firstBed, bedTotals, kLayerBedding);
        const double side =
            fill(def ? LCase(def->pBedtopMaterial) : "none", lists.bedTopMaterials, firstSide, sideTotals, kLayerSideFill);
        const double selected = fill(def ? LCase(def->pSurroundMaterial) : "none", lists.surroundMaterials,
                                     firstSelected, selectedTotals, kLayerSelectedFill);
        const double backfill = mv.CalcVolume(kLayerBackfill);
        sh.volume(backfillCol, row, backfill);
        backfillTotal += backfill;
        const double arisings = bedding + side + selected + pipeVolume;
        sh.volume(arisingsCol, row, arisings);
        arisingsTotal += arisings;
        // The other texts of the pipe's own component row.
        if (const PipeCompRow* comp = componentRow(p.guid, key, nullptr))
            for (std::size_t k = 0; k < comp->others.size(); ++k)
                sh.text(firstOther + static_cast<std::int32_t>(k), row, comp->others[k]);
    }

    // Totals row.
    const std::int32_t totals = row + 1;
    sh.outline(1, totals, lastCol, totals);
    sh.text(1, totals, "Totals:", HAlign::Left, true);
    for (std::size_t ti = 0; ti < columnTotals.size(); ++ti) {
        const std::int32_t c = static_cast<std::int32_t>(ti) + 2;
        sh.number(c, totals, CStr(columnTotals[ti]), countColumn[ti] ? 0 : 3, HAlign::Right, true);
        if (columnTotals[ti] == 0) report.setColHidden(S, c, true);
    }
    sh.volume(excavCol, totals, excavationTotal, true);
    sh.volume(pipeVolCol, totals, pipeVolumeTotal, true);
    auto fillTotals = [&](std::int32_t first, const std::vector<double>& t) {
        for (std::size_t k = 0; k < t.size(); ++k) {
            const std::int32_t c = first + static_cast<std::int32_t>(k);
            sh.volume(c, totals, t[k], true);
            if (t[k] == 0) report.setColHidden(S, c, true);
        }
    };
    fillTotals(firstBed, bedTotals);
    fillTotals(firstSide, sideTotals);
    fillTotals(firstSelected, selectedTotals);
    sh.volume(backfillCol, totals, backfillTotal, true);
    sh.volume(arisingsCol, totals, arisingsTotal, true);
    report.setMaxCols(S, lastCol);
    report.setMaxRows(S, std::max(totals, tableRows - 1));
}

// ---- sheets 3 and 4: types in use --------------------------------------------------------------

void WriteTypeTitle(Sheet& sh, const std::string& title) {
    sh.text(1, 9, title, HAlign::Left, true);
    sh.text(2, 9, "Count", HAlign::Centre, true);
    sh.outline(1, 8, 2, 9);
    ReportSheet(sh.g, sh.s).fitRowHeight(9);
}

void WriteTypeRow(Sheet& sh, std::int32_t& row, const std::string& type, std::int64_t count) {
    if (row > sh.g.maxRows(sh.s)) sh.g.setMaxRows(sh.s, row);
    sh.text(1, row, UCase(type));
    sh.count(2, row, CStr(static_cast<double>(count)));
    ++row;
}

void WriteNodeTypesSheet(const Grid& ws, Grid& report, const MaterialsOptions& o, const ItemList& manholeTypes) {
    const int S = 3;
    Sheet sh{report, S};
    const std::int32_t rows = ws.dataRowCnt(kNodesSheet);
    SetUpSheet(report, S, rows);
    WriteTypeTitle(sh, "Node types");
    std::vector<std::int64_t> counts(manholeTypes.size());
    for (std::int32_t r = 1; r <= rows; ++r) {
        const std::string type = UCase(ws.text(kNodesSheet, gColNodeType, r));
        if (type.empty()) continue;
        if (ListHoldsName(o.exclNodeClasses, ClassOrBlank(GetManholeClassType(type)))) continue;
        if (const std::int32_t k = ListIndex(manholeTypes, type); k >= 0) ++counts[static_cast<std::size_t>(k)];
    }
    std::int32_t row = 10;
    for (std::size_t k = 0; k < manholeTypes.size(); ++k) WriteTypeRow(sh, row, manholeTypes[k], counts[k]);
    report.setMaxCols(S, 10);
}

void WriteSlabTypesSheet(const Grid& ws, Grid& report) {
    const int S = 4;
    Sheet sh{report, S};
    const std::int32_t rows = ws.dataRowCnt(kNodesSheet);
    SetUpSheet(report, S, rows);
    WriteTypeTitle(sh, "Slab types");
    std::int32_t row = 10;
    for (std::int32_t column : {gColNodeCoverSlab, gColNodeReduceSlab}) {
        ItemList slabTypes;
        ListUsedDefinitionIds(ws, kNodesSheet, DefinitionKind::Slabs, slabTypes, column, {});
        std::vector<std::int64_t> counts(slabTypes.size());
        for (std::int32_t r = 1; r <= rows && column > 0; ++r) {
            const std::string slab = UCase(ws.text(kNodesSheet, column, r));
            if (slab.empty()) continue;
            if (const std::int32_t k = ListIndex(slabTypes, slab); k >= 0) ++counts[static_cast<std::size_t>(k)];
        }
        for (std::size_t k = 0; k < slabTypes.size(); ++k)
            if (!EqualsNoCase(slabTypes[k], "none")) WriteTypeRow(sh, row, slabTypes[k], counts[k]);
    }
    report.setMaxCols(S, 10);
}

std::unique_ptr<MaterialsReportWindow>& Window() {
    static std::unique_ptr<MaterialsReportWindow> window;
    return window;
}

}  // namespace

void BuildMaterialsSchedule(const Grid& ws, Grid& report, const MaterialsOptions& o) {
    PipeLists pipes;
    NodeLists nodes;
    ItemList manholeTypes;
    ListUsedDefinitionIds(ws, kPipesSheet, DefinitionKind::Pipes, pipes.pipeTypes, 0, {});
    ListUsedDefinitionIds(ws, kNodesSheet, DefinitionKind::Covers, nodes.coverTypes, gColNodeCoverType, {});
    ListDistinctColumnValues(ws, kNodeCompSheet, nodes.slabDepths, gColNodeCompSlabDepth);
    ListDistinctColumnValues(ws, kNodeCompSheet, nodes.taperDepths, gColNodeCompTaperDepth);
    ListPipeFillTypes(pipes.pipeTypes, pipes.bedTypes, FillKind::Bedding);
    ListPipeFillTypes(pipes.pipeTypes, pipes.bedTopMaterials, FillKind::SideFill);
    ListPipeFillTypes(pipes.pipeTypes, pipes.surroundMaterials, FillKind::SelectedFill);
    ListUsedDefinitionIds(ws, kNodesSheet, DefinitionKind::Manholes, manholeTypes, 0, o.exclNodeClasses);
    ReadPipeComponentItems(ws, pipes.compRows, pipes.itemTitles);

    report.setSheetCount(4);
    WriteNodesSheet(ws, report, o, nodes);
    WritePipesSheet(ws, report, o, pipes);
    WriteNodeTypesSheet(ws, report, o, manholeTypes);
    WriteSlabTypesSheet(ws, report);
    report.pointers().sheet = 1;
    report.setActiveSheet(1);
    report.setActiveCell(1, 1, 1);
}

bool MaterialsScheduleReport(const Grid& ws, const std::string& networkFile) {
    ReleaseMaterialsReport();
    static const struct {
        int sheet;
        const char* message;
    } sheets[] = {{kNodesSheet, "Nodes tab doesn't have any data."},
                  {kPipesSheet, "Pipes tab doesn't have any data."},
                  {kNodeCompSheet, "Node Components tab doesn't have any data."},
                  {kPipeCompSheet, "Pipe Components tab doesn't have any data."}};
    for (const auto& s : sheets)
        if (ws.dataRowCnt(s.sheet) < 1) {
            ui().msgBox(s.message, vbInformation, "Report Missing Data");
            return false;
        }
    MaterialsOptions options;
    if (!gAskMaterialsOptions || !gAskMaterialsOptions(ws, networkFile, options)) return false;
    if (!gMaterialsReportFactory) return false;
    Window() = gMaterialsReportFactory();
    MaterialsReportWindow& w = *Window();
    BusyCursor busy;
    w.setCaption("Report - Materials Schedule");
    w.setStatusText("");
    w.showModeless();
    BuildMaterialsSchedule(ws, w.fpMaterials(), options);
    return true;
}

MaterialsReportWindow* CurrentMaterialsReport() { return Window().get(); }

void ReleaseMaterialsReport() { Window().reset(); }

}  // namespace fluvanta::reports
