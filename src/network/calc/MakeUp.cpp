#include "network/calc/MakeUp.h"

#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "network/calc/CalcCells.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeWallLine.h"
#include "network/worksheets/RowFormats.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using namespace calc;

namespace {

constexpr int kNC = kNodeCompSheet;

// The texts of one data row, looked up once and read by column as Cell and
// CellNumber read them (empty for a column below 1 or beyond the row).
class RowCells {
public:
    // `reads`: where the texts are read once for the pass (nullptr: each time).
    RowCells(const Grid& g, int sheet, std::int32_t row, RowTexts* reads = nullptr)
        : cells_(g.rowTexts(sheet, row)), reads_(reads) {}
    CellView text(std::int32_t col) const {
        return col >= 1 && static_cast<std::size_t>(col) < cells_.size() ? cells_[static_cast<std::size_t>(col)].view()
                                                                          : CellView();
    }
    double number(std::int32_t col) const {
        const CellView t = text(col);
        return t.empty() ? 0.0 : reads_ ? reads_->leadingNumber(t) : LeadingNumber(t);
    }
    // Val of the cell's text.
    double val(std::int32_t col) const { return reads_ ? reads_->val(text(col)) : Val(text(col)); }

private:
    std::span<const StoredText> cells_;
    RowTexts* reads_;
};

// The unit size that titles a column (second header row).
double ColumnUnit(const Grid& g, int sheet, std::int32_t col) { return LeadingNumber(g.text(sheet, col, grid::kHeaderRow2)); }

enum class Kind { None, Catchpit, Gully, Other, PreCastBase, Inspection, Manhole };

Kind KindOfFeature(std::string_view feature) {
    if (EqualsNoCase(feature, "CATCHPIT")) return Kind::Catchpit;
    if (EqualsNoCase(feature, "GULLY")) return Kind::Gully;
    if (EqualsNoCase(feature, "OTHER")) return Kind::Other;
    if (EqualsNoCase(feature, "PRE-CAST BASE")) return Kind::PreCastBase;
    if (EqualsNoCase(feature, "INSPECTION")) return Kind::Inspection;
    if (EqualsNoCase(feature, "MANHOLE")) return Kind::Manhole;
    return Kind::None;
}

// KindOfFeature, the answer for the feature text met last kept: the nodes of
// a pass are mostly of the same few chambers.
Kind KindOf(std::string_view feature) {
    struct Last {
        std::string feature;
        Kind kind = Kind::None;
        bool made = false;
    };
    thread_local Last last;
    if (!(last.made && last.feature == feature)) {
        last.feature.assign(feature);
        last.kind = KindOfFeature(feature);
        last.made = true;
    }
    return last.kind;
}

// The manhole definition of a Nodes row's Type; nullptr when the row, its
// Type or the definition is missing.
const ManholeDetails* NodeRowManholeDef(const Grid& g, std::int32_t nodeRow) {
    if (nodeRow < 1) return nullptr;
    const CellView type = Cell(g, kNodesSheet, gColNodeType, nodeRow);
    return type.empty() ? nullptr : FindManholeDef(type);  // found without regard to case
}

// d and w of the node's outlet pipe (its widest inlet when it has none).
// `known`: the rows of the pipes leaving the node, ascending, when the caller
// has them; else they are looked up.
// `levels`: the up levels of the pipes it knows, as their up Outlet Level
// cells read.
void OutletPipeSize(const Grid& g, std::string_view nodeId, double& d, double& w,
                    const std::span<const std::int32_t>* known, const std::span<const std::int32_t>* knownInlets,
                    const NodeEndMemo* levels) {
    d = w = 0;
    std::int32_t best = 0;
    double bestLevel = 0;
    std::vector<std::int32_t> found;
    if (!known && gColPipeUpId >= 1) g.searchColAll(kPipesSheet, gColPipeUpId, nodeId, found);
    const std::span<const std::int32_t> outlets = known ? *known : std::span<const std::int32_t>(found);
    for (std::int32_t r : outlets) {
        const NodeEndMemo::PipeLevels* took = levels ? levels->pipeLevels(r) : nullptr;
        const double level = took ? took->up : LevelCell(g, kPipesSheet, gColPipeUpOutlet, r);
        const bool known = !IsMissingLevel(level);
        // A known level beats an unknown one; among known ones the lowest,
        // the first of equals.
        if (best == 0 || (known && (IsMissingLevel(bestLevel) || level < bestLevel))) {
            best = r;
            bestLevel = level;
        }
    }
    // The outlet's type read in place (found without regard to case).
    std::string largestInlet;
    std::string_view type;
    if (best > 0) {
        type = Cell(g, kPipesSheet, gColPipeType, best);
    } else {
        std::int32_t row = 0;
        if (knownInlets)
            GetLargestInletPipe(g, *knownInlets, largestInlet, row);
        else
            GetLargestInletPipe(g, nodeId, largestInlet, row);
        type = largestInlet;
    }
    if (const PipeDetails* p = type.empty() ? nullptr : FindPipeDef(type)) {
        d = p->pInternalDia;
        w = p->pWallWidth;
    }
}

// FormatNumber, through the pass's memory of the texts when there is one.
std::string Num(double value, RowTexts* texts) { return texts ? texts->number(value) : FormatNumber(value); }

// PutText of the number's text, put into `texts` when given.
void PutNumber(Grid& g, int sheet, std::int32_t col, std::int32_t row, double value, RowTexts* texts) {
    if (texts && row >= 1)
        texts->putNumber(col, value);
    else
        PutText(g, sheet, col, row, FormatNumber(value));
}

// Grid::showCellFormats of a cell, gathered into `texts` when given.
void ShowCell(Grid& g, int sheet, std::int32_t col, std::int32_t row, std::optional<CellType> type,
              std::optional<HAlign> align, std::optional<std::int32_t> backColor, RowTexts* texts) {
    if (texts && row >= 1)
        texts->show(col, type, align, backColor);
    else
        g.showCellFormats(sheet, col, row, type, align, backColor);
}

// Paint, gathered into `texts` when given (showing the back colour alone
// is what Paint does).
void PaintCell(Grid& g, int sheet, std::int32_t col, std::int32_t row, std::int32_t colour, RowTexts* texts) {
    if (texts && col >= 1 && row >= 1)
        texts->show(col, std::nullopt, std::nullopt, colour);
    else
        Paint(g, sheet, col, row, colour);
}

// The colour of a written Make Up: grey when it is 0 or more (as judged),
// orange when it is negative or not computed.
std::int32_t MakeUpColour(double value, double judged) {
    return value != kMakeUpNotComputed && judged >= 0 ? gCellShadeColour : kCellOrange;
}

// The text of a written Make Up: empty when it is not computed.
std::string MakeUpText(double value) { return value == kMakeUpNotComputed ? std::string() : FormatNumber(value); }

// The written Make Up and its colour; with `numbers`, the colour is
// gathered there.
void PutMakeUp(Grid& g, int sheet, std::int32_t col, std::int32_t row, double value, bool judgeFormatted,
               RowTexts* numbers = nullptr) {
    if (value == kMakeUpNotComputed) {
        PutText(g, sheet, col, row, "");
        PaintCell(g, sheet, col, row, MakeUpColour(value, value), numbers);
        return;
    }
    double judged = value;
    if (numbers) {
        const std::string_view text = numbers->numberText(value);
        PutText(g, sheet, col, row, text);
        if (judgeFormatted) judged = numbers->val(text);
    } else {
        const std::string text = MakeUpText(value);
        PutText(g, sheet, col, row, text);
        if (judgeFormatted) judged = Val(text);
    }
    PaintCell(g, sheet, col, row, MakeUpColour(value, judged), numbers);
}

std::string NumberOrEmpty(std::string_view value, RowTexts* texts = nullptr) {
    return value.empty() ? std::string() : Num(Val(value), texts);
}

// The node rules of one node, its definition and kind found once and its
// outlet pipe read when a rule first needs it.
class NodeRules {
public:
    // `def`: the node's definition when the caller has found it.
    NodeRules(const Grid& g, std::string_view nodeId, std::int32_t nodeRow,
              const std::span<const std::int32_t>* outletRows = nullptr,
              const std::span<const std::int32_t>* inletRows = nullptr, const NodeEndMemo* levels = nullptr,
              std::optional<const ManholeDetails*> def = std::nullopt)
        : g_(g), id_(nodeId), def_(def ? *def : nodeId.empty() ? nullptr : NodeRowManholeDef(g, nodeRow)),
          kind_(def_ ? KindOf(def_->mhFeature) : Kind::None), outletRows_(outletRows), inletRows_(inletRows),
          levels_(levels) {}
    NodeRules(const Grid& g, std::string_view nodeId)
        : NodeRules(g, nodeId, nodeId.empty() ? 0 : FindNodeRow(g, nodeId)) {}

    double excavation() {
        if (!def_) return 0;
        const double T = def_->mhTopBaseDim, B = def_->mhBaseDepth;
        switch (kind_) {
            case Kind::Catchpit:
            case Kind::Gully:
            case Kind::Other:
            case Kind::PreCastBase: return T - std::fabs(B);
            case Kind::Inspection:
            case Kind::Manhole: outlet(); return T - std::fabs(B) - std::fabs(w_);
            default: return 0;
        }
    }
    double firstRing() {
        if (!def_) return 0;
        const double F = def_->mhFirstRingDim;
        if (kind_ == Kind::None) return 0;
        if (kind_ != Kind::Inspection && kind_ != Kind::Manhole) return F;
        outlet();
        return kind_ == Kind::Inspection ? F - std::fabs(w_) : F + std::fabs(d_) + std::fabs(w_);
    }
    double baseToFirstRing(std::int32_t nodeCompRow) {
        if (nodeCompRow < 1 || !def_) return 0;
        const double T = def_->mhTopBaseDim, F = def_->mhFirstRingDim;
        const double adj = CellNumber(g_, kNC, gColNodeCompFirstRingAdjust, nodeCompRow);
        if (kind_ == Kind::None) return 0;
        if (kind_ == Kind::Catchpit || kind_ == Kind::Gully || kind_ == Kind::Other || kind_ == Kind::Inspection)
            return std::fabs(T) + F + adj;
        outlet();
        if (kind_ == Kind::PreCastBase) return d_ - T + F + adj;
        return 2 * std::fabs(w_) + std::fabs(T) + std::fabs(d_) + F + adj;
    }

private:
    void outlet() {
        if (outletRead_) return;
        OutletPipeSize(g_, id_, d_, w_, outletRows_, inletRows_, levels_);
        outletRead_ = true;
    }
    const Grid& g_;
    std::string_view id_;
    const ManholeDetails* def_;
    Kind kind_;
    const std::span<const std::int32_t>* outletRows_;
    const std::span<const std::int32_t>* inletRows_;
    const NodeEndMemo* levels_;
    bool outletRead_ = false;
    double d_ = 0, w_ = 0;
};

// A number for the Cover, Excavation, First ring or Base to First Ring cell,
// as SetNodeCompValue writes the shortest text of it.
std::string NodeCompNumberText(double value, RowTexts* texts) {
    return std::isfinite(value) ? Num(value, texts) : NumberOrEmpty(NumberText(value), texts);
}

// A Cover, Slab or Taper Depth cell that holds a depth the designer typed:
// a number in a cell not shaded as a named part's depth. Formatting a row
// again leaves the back colour as it was, and a network read from its file
// holds no shaded cell.
// (A cell holding the 0 that would be written is left to the write.)
bool HoldsTypedDepth(const Grid& g, std::int32_t col, std::int32_t row, RowTexts* texts) {
    const CellView text = Cell(g, kNC, col, row);
    if (text.empty() || (texts ? std::string_view(text) == texts->numberText(0.0) : text == FormatNumber(0.0)))
        return false;
    return g.backColor(kNC, col, row) != gCellShadeColour && IsNumeric(text);
}

}  // namespace

std::int32_t SetNodeCompValue(Grid& g, bool append, std::int32_t col, std::string_view value, std::int32_t row,
                              bool recalc, const std::span<const std::int32_t>* inletPipeRows, RowTexts* texts) {
    if (col < 1) return 0;
    std::int32_t result = 0;
    if (row < 1) {
        if (!append) return -1;
        const std::int32_t newRow = g.dataRowCnt(kNC) + 1;
        if (g.maxRows(kNC) < newRow) g.setMaxRows(kNC, newRow);
        g.setText(kNC, col, newRow, value);
        const GridPointers keep = g.pointers();
        FormatSheetRow(g, kNC, newRow);
        g.setPointers(keep);
        const std::string zero = FormatNumber(0);
        for (std::int32_t c : {gColNodeCompOutletDia, gColNodeCompTaperDepth, gColNodeCompSlabDepth,
                               gColNodeCompCoverDepth})
            PutText(g, kNC, c, newRow, zero);
        result = newRow;
    } else if (col == gColNodeCompType) {
        PutNodeCompType(g, row, value, value.empty() ? nullptr : FindManholeDef(value), texts);
        result = row;
    } else if (col == gColNodeCompCover || col == gColNodeCompExcavation || col == gColNodeCompFirstRing ||
               col == gColNodeCompBaseToFirstRing) {
        PutText(g, kNC, col, row, NumberOrEmpty(value, texts), texts);
        result = row;
    } else if (col == gColNodeCompId) {
        PutText(g, kNC, col, row, value, texts);
        result = row;
    } else if (col == gColNodeCompOutletDia) {
        std::string text;
        if (value.size() >= 1 && value.front() == '*' && value.back() == '*') {
            std::string type;
            std::int32_t pipeRow = 0;
            const double largest = inletPipeRows
                                       ? GetLargestInletPipe(g, *inletPipeRows, type, pipeRow)
                                       : GetLargestInletPipe(g, Cell(g, kNC, gColNodeCompId, row), type, pipeRow);
            text = "[" + Num(largest, texts) + "]";
        } else if (const PipeDetails* p = value.empty() ? nullptr : FindPipeDef(value)) {
            text = Num(p->pInternalDia, texts);
        } else {
            return 0;
        }
        PutText(g, kNC, col, row, text, texts);
        ShowCell(g, kNC, col, row, std::nullopt, HAlign::Right, gCellShadeColour, texts);
        result = row;
    } else if (col == gColNodeCompCoverDepth || col == gColNodeCompSlabDepth || col == gColNodeCompTaperDepth) {
        // With no part named the depth is the designer's: a number typed into
        // the open cell stays. A named part's depth shows grey, so it goes
        // when the part is no longer named.
        if (!(value.empty() && HoldsTypedDepth(g, col, row, texts))) {
            // No part named: no part's depth to look up.
            const double depth = value.empty()                 ? 0.0
                                 : col == gColNodeCompCoverDepth ? GetCoverDepth(value)
                                                                 : GetSlabDepth(value, 0, 0);
            PutNumber(g, kNC, col, row, depth, texts);
        }
        ShowCell(g, kNC, col, row, value.empty() ? CellType::Edit : CellType::Static, HAlign::Right,
                 value.empty() ? kCellWhite : gCellShadeColour, texts);
        result = row;
    } else {
        return 0;
    }
    if (recalc && result >= 1) {
        if (texts) texts->write(g, kNC, result);
        WriteNodeMakeUp(g, result, texts);
    }
    return result;
}

void PutNodeCompType(Grid& g, std::int32_t row, std::string_view type, const ManholeDetails* def, RowTexts* texts) {
    PutText(g, kNC, gColNodeCompType, row, def ? type : std::string_view(), texts);
    PutNumber(g, kNC, gColNodeCompBaseDepth, row, def ? def->mhBaseDepth : 0.0, texts);
}

double CalcNodeExcavation(const Grid& g, std::string_view nodeId) { return NodeRules(g, nodeId).excavation(); }

double CalcNodeFirstRing(const Grid& g, std::string_view nodeId) { return NodeRules(g, nodeId).firstRing(); }

double CalcNodeBaseToFirstRing(const Grid& g, std::int32_t nodeCompRow, std::string_view nodeId) {
    if (nodeCompRow < 1) return 0;
    return NodeRules(g, nodeId).baseToFirstRing(nodeCompRow);
}

void WriteNodeCompRules(Grid& g, std::int32_t row, std::string_view nodeId, std::int32_t nodeRow) {
    if (row < 1) return;
    NodeRules rules(g, nodeId, nodeRow);
    PutNodeCompNumber(g, gColNodeCompExcavation, row, rules.excavation());
    PutNodeCompNumber(g, gColNodeCompFirstRing, row, rules.firstRing());
    PutNodeCompNumber(g, gColNodeCompBaseToFirstRing, row, rules.baseToFirstRing(row));
}

void WriteNodeCompRules(Grid& g, std::int32_t row, std::string_view nodeId, std::int32_t nodeRow,
                        std::span<const std::int32_t> outletPipeRows, std::span<const std::int32_t> inletPipeRows,
                        RowTexts* texts, const NodeEndMemo* levels, std::optional<const ManholeDetails*> nodeDef) {
    if (row < 1) return;
    NodeRules rules(g, nodeId, nodeRow, &outletPipeRows, &inletPipeRows, levels, nodeDef);
    PutNodeCompNumber(g, gColNodeCompExcavation, row, rules.excavation(), texts);
    PutNodeCompNumber(g, gColNodeCompFirstRing, row, rules.firstRing(), texts);
    PutNodeCompNumber(g, gColNodeCompBaseToFirstRing, row, rules.baseToFirstRing(row), texts);
}

void PutNodeCompNumber(Grid& g, std::int32_t col, std::int32_t row, double value, RowTexts* texts) {
    if (col < 1 || row < 1) return;
    if (std::isfinite(value))
        PutNumber(g, kNC, col, row, value, texts);
    else
        PutText(g, kNC, col, row, NodeCompNumberText(value, texts), texts);
}

std::string DecimalsFormat(int decimals) {
    switch (decimals) {
        case 0: return "0";
        case 1: return "0.0";
        case 2: return "0.00";
        case 3: return "0.000";
        default: return {};
    }
}

namespace {

bool InColumnBlock(const ColumnList& cols, std::int32_t col) {
    return !cols.empty() && col >= cols.front() && col <= cols.back();
}

}  // namespace

void NormaliseNodeCompCell(Grid& g, std::int32_t col, std::int32_t row) {
    if (col < 1 || row < 1 || col == gColNodeCompId || col == gColNodeCompType) return;
    const std::string text = g.text(kNC, col, row);
    const double v = LeadingNumber(text);
    const auto emptyOrFormat = [&](const std::string& format) {
        g.setText(kNC, col, row, v != 0 ? Format(v, format) : std::string());
    };
    if (InColumnBlock(gColsNodeCompChamberRings, col) || InColumnBlock(gColsNodeCompShaftRings, col) ||
        InColumnBlock(gColsNodeCompLandings, col)) {
        emptyOrFormat("0");
    } else if (InColumnBlock(gColsNodeCompOthers, col)) {
        emptyOrFormat(gNumberFormat);
    } else if (col == gColNodeCompCoverDepth || col == gColNodeCompTaperDepth || col == gColNodeCompSlabDepth ||
               col == gColNodeCompMakeUp) {
        g.setText(kNC, col, row, FormatNumber(v));
    } else if (col == gColNodeCompFirstRingAdjust) {
        emptyOrFormat(gNumberFormat);
        const std::string id = UCase(g.text(kNC, gColNodeCompId, row));
        SetNodeCompValue(g, false, gColNodeCompBaseToFirstRing, NumberText(CalcNodeBaseToFirstRing(g, row, id)), row,
                         false);
    } else if (!text.empty()) {
        const CellType type = g.cellType(kNC, col, row);
        if (type == CellType::Edit) {
            g.setHAlign(kNC, CellRange::cell(col, row), HAlign::Left);
        } else if (type == CellType::Number) {
            const std::string format = DecimalsFormat(g.decimals(kNC, col, row));
            if (!format.empty()) g.setText(kNC, col, row, Format(std::string_view(text), format));
        }
    }
}

double CalcNodeMakeUp(const Grid& g, std::int32_t row) { return CalcNodeMakeUp(g, row, nullptr); }

double CalcNodeMakeUp(const Grid& g, std::int32_t row, RowTexts* reads) {
    if (row < 1) return 0;
    // The row's texts are read in place, once: most of its many count and
    // height cells are empty.
    const RowCells cells(g, kNC, row, reads);
    if (cells.text(gColNodeCompId).empty()) return 0;
    const CellView coverText = cells.text(gColNodeCompCover);
    if (coverText.empty()) return kMakeUpNotComputed;
    const double D = std::fabs(cells.val(gColNodeCompCover));
    if (D == 0) return 0;
    double m = D + std::fabs(cells.number(gColNodeCompExcavation)) - cells.number(gColNodeCompCoverDepth) -
               cells.number(gColNodeCompSlabDepth) - cells.number(gColNodeCompTaperDepth);
    for (const ColumnList* group : {&gColsNodeCompChamberRings, &gColsNodeCompLandings, &gColsNodeCompShaftRings})
        for (std::int32_t c : *group) {
            const double count = cells.number(c);
            if (count != 0) m -= count * ColumnUnit(g, kNC, c);
        }
    for (std::int32_t c : gColsNodeCompOthers) m -= cells.number(c);
    const double R = cells.number(gColNodeCompBaseToFirstRing);
    const double Bd = cells.number(gColNodeCompBaseDepth);
    if (R > 0) return m - R - Bd;
    if (R < 0) return m - R - std::fabs(Bd);
    return m - Bd;
}

void WriteNodeMakeUp(Grid& g, std::int32_t row, RowTexts* numbers) {
    if (row >= 1 && gColNodeCompMakeUp >= 1)
        PutMakeUp(g, kNC, gColNodeCompMakeUp, row, CalcNodeMakeUp(g, row, numbers), true, numbers);
    // The row's cell formats gathered so far, its Make Up's colour last.
    if (numbers) numbers->showFormats(g, kNC, row);
}

double GetLargestInletPipe(const Grid& g, std::string_view nodeId, std::string& pipeType, std::int32_t& pipeRow) {
    std::vector<std::int32_t> inlets;
    if (gColPipeDownId >= 1) g.searchColAll(kPipesSheet, gColPipeDownId, nodeId, inlets);
    return GetLargestInletPipe(g, inlets, pipeType, pipeRow);
}

double GetLargestInletPipe(const Grid& g, std::span<const std::int32_t> inlets, std::string& pipeType,
                           std::int32_t& pipeRow) {
    double largest = 0;
    for (std::int32_t r : inlets) {
        const std::string type = UCase(Cell(g, kPipesSheet, gColPipeType, r));
        if (type.empty()) continue;
        const PipeDetails* p = FindPipeDef(type);
        if (p && p->pInternalDia > largest) {
            largest = p->pInternalDia;
            pipeType = p->ID;
            pipeRow = r;
        }
    }
    return largest;
}

double CalcPipeMakeUpLength(const Grid& g, std::int32_t row, std::string_view guid) {
    return CalcPipeMakeUpLength(g, row, guid, guid.empty() ? -1 : FindPipeRowByGuid(g, guid));
}

double CalcPipeMakeUpLength(const Grid& g, std::int32_t row, std::string_view guid, std::int32_t pipeRow) {
    return CalcPipeMakeUpLength(g, row, guid, pipeRow, -1, -1);
}

double CalcPipeMakeUpLength(const Grid& g, std::int32_t row, std::string_view guid, std::int32_t pipeRow,
                            std::int32_t downNodeRow, std::int32_t upNodeRow, NodeEndMemo* memo) {
    double dx = 0, dy = 0, ux = 0, uy = 0, plan = 0;
    double length = 0;
    try {
        length = PipeLineBetweenWalls(g, pipeRow, guid, gUsersLengthChoice, dx, dy, ux, uy, "", plan, downNodeRow,
                                      upNodeRow, memo);
    } catch (const RuntimeError&) {
        // An offset beyond a round chamber's wall: no wall-to-wall length.
        return kMakeUpNotComputed;
    }
    // Nor when the walls stand so far apart, or the arc is so wide, that
    // the length cannot be held.
    if (length == kWallLengthNotComputed || !std::isfinite(length)) return kMakeUpNotComputed;
    if (length <= 0 || row < 1) return length;
    const int s = kPipeCompSheet;
    const RowCells cells(g, s, row);
    for (std::int32_t c : gColsPipeCompItems) {
        double v = cells.number(c);
        if (v == 0) continue;
        if (g.cellType(s, c, row) == CellType::Number && g.decimals(s, c, row) <= 0) v *= ColumnUnit(g, s, c);
        length -= v;
    }
    return length;
}

void WritePipeMakeUp(Grid& g, std::int32_t row, std::string_view guid) {
    if (row < 1 || gColPipeCompMakeUp < 1) return;
    PutMakeUp(g, kPipeCompSheet, gColPipeCompMakeUp, row, CalcPipeMakeUpLength(g, row, guid), false);
}

void WritePipeMakeUp(Grid& g, std::int32_t row, std::string_view guid, std::int32_t pipeRow) {
    WritePipeMakeUp(g, row, guid, pipeRow, -1, -1);
}

void WritePipeMakeUp(Grid& g, std::int32_t row, std::string_view guid, std::int32_t pipeRow,
                     std::int32_t downNodeRow, std::int32_t upNodeRow, NodeEndMemo* memo) {
    if (row < 1 || gColPipeCompMakeUp < 1) return;
    PutMakeUp(g, kPipeCompSheet, gColPipeCompMakeUp, row,
              CalcPipeMakeUpLength(g, row, guid, pipeRow, downNodeRow, upNodeRow, memo), false);
}

PipeMakeUpCell PipeMakeUpOf(const Grid& g, std::int32_t row, std::string_view guid, std::int32_t pipeRow,
                            std::int32_t downNodeRow, std::int32_t upNodeRow, NodeEndMemo* memo) {
    const double value = CalcPipeMakeUpLength(g, row, guid, pipeRow, downNodeRow, upNodeRow, memo);
    return {MakeUpText(value), MakeUpColour(value, value)};
}

void WritePipeCompRow(Grid& g, std::int32_t row, std::string_view type, std::string_view guid, std::int32_t pipeRow,
                      std::int32_t downNodeRow, std::int32_t upNodeRow, NodeEndMemo* memo) {
    if (row < 1) return;
    const int s = kPipeCompSheet;
    if (gColPipeCompMakeUp < 1) {
        PutText(g, s, gColPipeCompType, row, type);
        return;
    }
    // The Make Up reads the row's item cells alone: the Type is written
    // with it, the two cells of the row in one go (each as PutText writes
    // it), and its colour after.
    const PipeMakeUpCell made = PipeMakeUpOf(g, row, guid, pipeRow, downNodeRow, upNodeRow, memo);
    const Grid::CellText cells[] = {{gColPipeCompType, type}, {gColPipeCompMakeUp, made.text}};
    if (gColPipeCompType >= 1)
        g.replaceRowTexts(s, row, cells);
    else
        PutText(g, s, gColPipeCompMakeUp, row, made.text);
    Paint(g, s, gColPipeCompMakeUp, row, made.colour);
}

void UpdatePipeCompMakeUp(Grid& g, std::string_view guid) {
    const std::int32_t row = FindPipeCompRow(g, guid);
    if (row < 1) return;
    WritePipeMakeUp(g, row, guid);
}

}  // namespace fluvanta
