#include "network/calc/Recalc.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "network/calc/CalcCells.h"
#include "network/calc/CellChecks.h"
#include "network/calc/ComponentSync.h"
#include "network/calc/JunctionLevels.h"
#include "network/calc/MakeUp.h"
#include "network/calc/PipeCalc.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/PipeWallLine.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/NodeIds.h"
#include "network/worksheets/RowFormats.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/StoredText.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

using namespace calc;

namespace {

constexpr int kNRecalc = kNodesSheet, kPRecalc = kPipesSheet, kNCRecalc = kNodeCompSheet, kPCRecalc = kPipeCompSheet;

void FormatRow(Grid& g, int sheet, std::int32_t row) { FormatSheetRow(g, sheet, row); }

// What the Pipes pass of a recalculation of all sheets found, handed to the
// component passes after it so that they need not search for it again: the
// Nodes rows of each pipe's two IDs (FindNodeRow's answers; -1 where the pass
// did not look) and, by Nodes row, the pipes whose up ID is that node. Neither
// the Nodes nor the Pipes sheet changes after the Pipes pass, so the answers
// hold until the recalculation ends.
//
// It also knows whether every node ID and every pipe GUID is held by one row
// only (without regard to case). Where they are, a row guessed from the order
// of the rows and found to hold the key is the row a search would find, so
// the passes try the likely row before they search.
struct PipeLinks {
    bool filled = false;         // by the Pipes pass
    bool nodeIdsUnique = true;   // no Nodes row kept an ID that another row holds
    bool guidsUnique = false;    // no two Pipes rows hold the same GUID
    std::int32_t lastNode = 0;   // the Nodes row found last, by the Node Components pass
    std::int32_t lastPipe = 0;   // the Pipes row found last, by the Pipe Components pass
    std::int32_t lastDown = 0, lastUp = 0;  // the nodes of the pipe before, by the Pipes pass
    std::vector<std::int32_t> downNode, upNode;  // by Pipes row
    // By Nodes row, the pipes whose up ID (outlets) or down ID (inlets) is
    // that node, each list in the order of their rows.
    struct ByNode {
        std::vector<std::int32_t> start;  // by Nodes row: where its pipes start in rows
        std::vector<std::int32_t> rows;
        std::vector<std::int32_t> next;  // scratch
        void list(const std::vector<std::int32_t>& nodeOfPipe, std::int32_t nodeRows) {
            start.assign(static_cast<std::size_t>(nodeRows) + 2, 0);
            for (std::int32_t u : nodeOfPipe)
                if (u > 0 && u <= nodeRows) ++start[static_cast<std::size_t>(u) + 1];
            for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
            rows.assign(static_cast<std::size_t>(start.back()), 0);
            next.assign(start.begin(), start.end() - 1);
            for (std::size_t r = 1; r < nodeOfPipe.size(); ++r) {
                const std::int32_t u = nodeOfPipe[r];
                if (u > 0 && u <= nodeRows)
                    rows[static_cast<std::size_t>(next[static_cast<std::size_t>(u)]++)] = static_cast<std::int32_t>(r);
            }
        }
        std::span<const std::int32_t> of(std::int32_t nodeRow) const {
            if (nodeRow < 1 || static_cast<std::size_t>(nodeRow) + 1 >= start.size()) return {};
            const auto a = static_cast<std::size_t>(start[static_cast<std::size_t>(nodeRow)]);
            const auto b = static_cast<std::size_t>(start[static_cast<std::size_t>(nodeRow) + 1]);
            return std::span<const std::int32_t>(rows).subspan(a, b - a);
        }
    };
    ByNode outletsByNode, inletsByNode;

    void reset(const Grid& g, std::int32_t pipeRows) {
        downNode.assign(static_cast<std::size_t>(pipeRows) + 1, -1);
        upNode.assign(static_cast<std::size_t>(pipeRows) + 1, -1);
        // The end levels, node ends and offset lines of this recalculation
        // are kept under a taking of their own: those of the last are not
        // given again, and their room need not be cleared.
        ++taking;
        pipeLevels.resize(static_cast<std::size_t>(pipeRows) + 1);
        if (offsetLines.size() < static_cast<std::size_t>(pipeRows) + 1)
            offsetLines.resize(static_cast<std::size_t>(pipeRows) + 1);
        junctionPoints.clear();
        inverts.assign(static_cast<std::size_t>(g.maxRows(kNRecalc)) + 1, Invert{});
        const std::int32_t cols = g.maxCols(kPRecalc);
        outletsInSheet = gColPipeDownOutlet >= 1 && gColPipeDownOutlet <= cols && gColPipeUpOutlet >= 1 &&
                         gColPipeUpOutlet <= cols;
    }
    // The levels the Pipes pass took for a row.
    void took(std::int32_t pipeRow, const PipeEndLevels& lv) {
        pipeLevels[static_cast<std::size_t>(pipeRow)] = {true, lv.down, lv.up, taking};
    }
    // Lists the pipes leaving and entering each node. A junction pipe's down
    // ID names no node: it enters none.
    void listByNode(std::int32_t nodeRows) {
        outletsByNode.list(upNode, nodeRows);
        inletsByNode.list(downNode, nodeRows);
    }
    // The pipes whose up ID is the node of Nodes row `nodeRow`.
    std::span<const std::int32_t> outlets(std::int32_t nodeRow) const { return outletsByNode.of(nodeRow); }
    // The pipes whose down ID is that node; a junction ID as a node's ID
    // could name junction pipes' down ends too, so it is not answered here.
    std::span<const std::int32_t> inlets(std::int32_t nodeRow) const { return inletsByNode.of(nodeRow); }
    // What the pipes' ends read at their nodes, kept by NodeEndMemo from the
    // Pipes pass (the nodes' positions) through the Pipe Components pass.
    std::vector<NodeEndMemo::Entry> nodeEnds;
    // By Pipes row, the end levels the Pipes pass took for the length and
    // the gradient (their cells are not written after), for the Pipe
    // Components pass; `pipesStamp`, the Pipes sheet's stamp when the pass
    // ended: the levels hold while it stands.
    std::vector<NodeEndMemo::PipeLevels> pipeLevels;
    std::uint64_t pipesStamp = 0;
    // By Pipes row, the offset line of the pipe's ends that the length
    // started from, for the wall-to-wall length of the Pipe Components pass
    // (taken again only for the same centres and offsets).
    std::vector<NodeEndMemo::OffsetLine> offsetLines;
    // The recalculation the node ends, end levels and offset lines were
    // kept for (counted up by reset).
    std::uint64_t taking = 0;
    // The junction pipes' points on their main pipes as the junction steps
    // of the Pipes pass found them, ascending by Pipes row, for the
    // wall-to-wall lengths of the Pipe Components pass.
    std::vector<NodeEndMemo::KeptJunctionPoint> junctionPoints;
    // By Nodes row, the node's Invert Level as a level cell reads it, read
    // once in the Pipes pass for all the pipe ends that copy it.
    struct Invert {
        bool read = false;
        double level = 0;
    };
    std::vector<Invert> inverts;
    // Whether the outlet level cells lie inside the Pipes sheet (a text put
    // there then reads back as it was put).
    bool outletsInSheet = false;
    double invertOf(const Grid& g, std::int32_t nodeRow) {
        if (nodeRow < 1 || static_cast<std::size_t>(nodeRow) >= inverts.size())
            return LevelCell(g, kNRecalc, gColNodeInvertLevel, nodeRow);
        Invert& i = inverts[static_cast<std::size_t>(nodeRow)];
        if (!i.read) {
            i.level = LevelCell(g, kNRecalc, gColNodeInvertLevel, nodeRow);
            i.read = true;
        }
        return i.level;
    }

    // Ready for a recalculation, the memory of the last one kept.
    void begin() {
        filled = false;
        nodeIdsUnique = true;
        guidsUnique = false;
        lastNode = lastPipe = lastDown = lastUp = 0;
        downNode.clear();
        upNode.clear();
    }

    // Whether every GUID of the Pipes sheet's rows is on one row only.
    static bool GuidsUnique(const Grid& g) { return gColPipeGuid >= 1 && g.colTextsDistinct(kPRecalc, gColPipeGuid); }
    std::int32_t down(std::int32_t pipeRow) const { return at(downNode, pipeRow); }
    std::int32_t up(std::int32_t pipeRow) const { return at(upNode, pipeRow); }

private:
    static std::int32_t at(const std::vector<std::int32_t>& v, std::int32_t row) {
        return row >= 1 && static_cast<std::size_t>(row) < v.size() ? v[static_cast<std::size_t>(row)] : -1;
    }
};

// Whether the row holds the key in the column (without regard to case).
// A row outside the sheet reads empty, and no row holds the empty key.
bool RowHolds(const Grid& g, int sheet, std::int32_t col, std::int32_t row, std::string_view key) {
    return !key.empty() && EqualsNoCase(Cell(g, sheet, col, row), key);
}

// FindNodeRow's answer, the rows `guesses` tried first when node IDs are
// known to be unique.
std::int32_t NodeRowOf(const Grid& g, std::string_view id, const PipeLinks* links,
                       std::initializer_list<std::int32_t> guesses) {
    if (links && links->nodeIdsUnique && !id.empty())
        for (std::int32_t r : guesses)
            if (RowHolds(g, kNRecalc, gColNodeId, r, id)) return r;
    return FindNodeRow(g, id);
}

// ---- Nodes ---------------------------------------------------------------------

// `components`: also bring the node's Node Components row up to date (its
// cover, slab and taper depths and Make Up). A recalculation of all sheets
// leaves that to the Node Components pass, which rewrites every one of those
// cells anyway.
// False when the row's ID stayed held by another row as well.
// `idsDistinct`, in a pass over the whole sheet: true while no two rows are
// known to hold the same ID (none did when the pass began, and no ID has
// been made since); the row's ID is then not looked for in the other rows.
bool RecalcNodeRow(Grid& g, std::int32_t row, bool components = true, bool* idsDistinct = nullptr) {
    const bool alone = idsDistinct && *idsDistinct && !Cell(g, kNRecalc, gColNodeId, row).empty();
    if (idsDistinct && !alone) *idsDistinct = false;
    const bool unique = MakeNodeIdUnique(g, row, alone);
    const CellView held = Cell(g, kNRecalc, gColNodeId, row);
    if (held.empty()) return unique;
    // Copied for the Node Components row, looked for after the row's cells
    // are written.
    const std::string id = components ? std::string(held) : std::string();
    CheckNodeLibraryCells(g, gColNodeType, row);

    // The levels read in place, the row looked up once for them (nothing is
    // written before they are read).
    const RowView cells(g, kNRecalc, row);
    const double c = LevelCell(cells, gColNodeCoverLevel);
    const double i = LevelCell(cells, gColNodeInvertLevel);
    // The depth counts only where the cover or the invert is missing.
    const bool both = !IsMissingLevel(c) && !IsMissingLevel(i);
    const double d = both ? 0.0 : LevelCell(cells, gColNodeDepth);
    if (IsMissingLevel(c) && IsMissingLevel(i) && IsMissingLevel(d)) {
        for (std::int32_t col : {gColNodeCoverLevel, gColNodeInvertLevel, gColNodeDepth}) PutText(g, kNRecalc, col, row, "-999");
        return unique;
    }
    // The third level by the rule typed and pasted levels share: a number
    // on white, or, from two levels so far apart that it cannot be held, the
    // cell's text kept and marked orange.
    if (both)
        PutWorkedOutLevel(g, kNRecalc, gColNodeDepth, row, c - i);
    else if (!IsMissingLevel(c) && !IsMissingLevel(d))
        PutWorkedOutLevel(g, kNRecalc, gColNodeInvertLevel, row, c - d);

    if (!components) return unique;
    const std::int32_t nc = FindNodeCompRow(g, id);
    if (nc > 0) {
        // Each write would recompute the Make Up; the last one stands, so it
        // is computed once, after all three.
        bool any = false;
        any |= SetNodeCompValue(g, false, gColNodeCompCoverDepth, Cell(g, kNRecalc, gColNodeCoverType, row), nc, false) >= 1;
        any |= SetNodeCompValue(g, false, gColNodeCompSlabDepth, Cell(g, kNRecalc, gColNodeCoverSlab, row), nc, false) >= 1;
        any |= SetNodeCompValue(g, false, gColNodeCompTaperDepth, Cell(g, kNRecalc, gColNodeReduceSlab, row), nc, false) >= 1;
        if (any) WriteNodeMakeUp(g, nc);
    }
    return unique;
}

// ---- Pipes ---------------------------------------------------------------------

void SetJunctionLocks(Grid& g, std::int32_t row, bool locked) {
    const std::int32_t cols[] = {gColPipeDownOffset, gColPipeDownInlet, gColPipeRadius};
    // Mostly a pipe that is no junction pipe, its cells unlocked already.
    if (!locked && !g.anyLocked(kPRecalc, row, cols)) return;
    for (std::int32_t col : cols) {
        if (col < 1) continue;
        const CellRange cell = CellRange::cell(col, row);
        if (g.locked(kPRecalc, col, row) != locked) g.setLocked(kPRecalc, cell, locked);
        if (locked) Paint(g, kPRecalc, col, row, gCellShadeColour);
    }
}

void CalcPipeCells(Grid& g, std::int32_t row) {
    bool changed = false;
    CheckPipeTypeCell(g, row);
    CalcPipeLength(g, row, changed);
    CalcPipeGradient(g, row, changed);
}

// The same for a pipe whose two nodes are found already; with `ends`, the
// nodes' positions are read through it.
// With `levels`, the pipe's end levels as its cells hold them.
void CalcPipeCells(Grid& g, std::int32_t row, std::int32_t downNodeRow, std::int32_t upNodeRow,
                   NodeEndMemo* ends = nullptr, const PipeEndLevels* levels = nullptr) {
    CheckPipeTypeCell(g, row);
    CalcPipeLengthAndGradient(g, row, nullptr, downNodeRow, upNodeRow, ends, levels);
}

// The row steps of one pipe; true when it is a junction pipe left for the
// junction pass.
bool RecalcPipeRow(Grid& g, std::int32_t row, PipeLinks* links = nullptr, NodeEndMemo* ends = nullptr) {
    // Read in place: the row's texts are written only once both nodes are
    // found, and the look-ups and the junction test ignore the case of
    // letters.
    const CellView down = Cell(g, kPRecalc, gColPipeDownId, row);
    const CellView up = Cell(g, kPRecalc, gColPipeUpId, row);
    if (down.empty() && up.empty()) return false;

    bool downFound = false;
    const bool junction = IsJunctionID(down);
    std::int32_t nr = 0;
    // The two outlet levels, written once both are known (nothing reads
    // them in between): together when the pass knows their cells lie
    // inside the sheet, else one after the other.
    const bool together = links && links->outletsInSheet;
    Grid::CellText outlets[2];
    std::size_t nOutlets = 0;
    const auto putOutlet = [&](std::int32_t col, std::string_view text) { outlets[nOutlets++] = {col, text}; };
    if (junction) {
        putOutlet(gColPipeDownOutlet, "");
    } else {
        SetJunctionLocks(g, row, false);
        // Pipes mostly follow one another up a run: this pipe's down node is
        // often the last pipe's up node, or the node after the last one's.
        nr = links ? NodeRowOf(g, down, links, {links->lastUp, links->lastDown + 1}) : FindNodeRow(g, down);
        if (links) links->lastDown = nr;
        if (nr > 0) {
            downFound = true;
            putOutlet(gColPipeDownOutlet, Cell(g, kNRecalc, gColNodeInvertLevel, nr));
        } else {
            for (std::int32_t col : {gColPipeDownId, gColPipeGradient, gColPipeRadius, gColPipeLength})
                Paint(g, kPRecalc, col, row, kCellOrange);
        }
    }
    bool upFound = false;
    const std::int32_t ur = links ? NodeRowOf(g, up, links, {nr + 1, links->lastUp + 1}) : FindNodeRow(g, up);
    if (links) links->lastUp = ur;
    if (links) {
        if (!junction) links->downNode[static_cast<std::size_t>(row)] = nr;
        links->upNode[static_cast<std::size_t>(row)] = ur;
    }
    if (ur > 0 && !EqualsNoCase(up, down)) {
        upFound = true;
        putOutlet(gColPipeUpOutlet, Cell(g, kNRecalc, gColNodeInvertLevel, ur));
    } else {
        Paint(g, kPRecalc, gColPipeUpId, row, kCellOrange);
    }
    // The texts are the nodes' (the Nodes sheet is not written here).
    if (together && nOutlets > 0)
        g.replaceRowTexts(kPRecalc, row, std::span<const Grid::CellText>(outlets, nOutlets));
    else
        for (std::size_t i = 0; i < nOutlets; ++i) PutText(g, kPRecalc, outlets[i].col, row, outlets[i].text);
    if (downFound && upFound) {
        if (links && links->outletsInSheet) {
            // The outlet cells hold the nodes' invert texts just put there:
            // the levels are the nodes' inverts, each node read once.
            PipeEndLevels lv;
            const double inlet = LevelCell(g, kPRecalc, gColPipeDownInlet, row);
            lv.down = (inlet != 0 && !IsMissingLevel(inlet)) ? inlet : links->invertOf(g, nr);
            lv.up = links->invertOf(g, ur);
            links->took(row, lv);
            CalcPipeCells(g, row, nr, ur, ends, &lv);
        } else {
            CalcPipeCells(g, row, nr, ur, ends);
        }
    }
    FillPipeGUID(g, row, kPRecalc);
    return junction;
}

void JunctionPass(Grid& g, std::int32_t row, PipeLinks* links = nullptr, NodeEndMemo* ends = nullptr) {
    SetJunctionLocks(g, row, true);
    // With `ends`, the main pipe's nodes as the Pipes pass found them.
    CalcJunctionInletLevel(g, row, Cell(g, kPRecalc, gColPipeConnectsTo, row), ends);
    const std::int32_t up = links ? links->up(row) : -1;
    if (up >= 0) {
        // The levels as they stand now that the inlet is written, kept for
        // the Pipe Components pass.
        const PipeEndLevels lv = ReadPipeEndLevels(g, row);
        links->took(row, lv);
        CalcPipeCells(g, row, 0, up, ends, &lv);  // the down end is the junction point
    } else {
        CalcPipeCells(g, row);
    }
}

// ---- Node Components -------------------------------------------------------------

// `texts`, with `links`: the row's texts are gathered there and written in
// one go before its Make Up is worked out from them. `levels`, with
// `links`: the pipes' end levels the Pipes pass took (the Pipes sheet
// unwritten since).
void RecalcNodeCompRow(Grid& g, std::int32_t row, PipeLinks* links = nullptr, RowTexts* texts = nullptr,
                       const NodeEndMemo* levels = nullptr) {
    const std::string id = UCase(Cell(g, kNCRecalc, gColNodeCompId, row));
    if (id.empty()) return;
    // Node Components rows mostly follow the Nodes rows.
    const std::int32_t nr = links ? NodeRowOf(g, id, links, {links->lastNode + 1}) : FindNodeRow(g, id);
    if (links && nr > 0) links->lastNode = nr;
    if (nr < 1) {
        Paint(g, kNCRecalc, gColNodeCompId, row, kCellOrange);
        return;
    }
    // The pipes at the node as the Pipes pass found them (a junction ID as
    // the node's ID is searched for).
    const PipeLinks* atNode = links && !IsJunctionID(id) ? links : nullptr;
    RowTexts* put = atNode ? texts : nullptr;
    // The node's cells, read in place: this pass writes the Node Components
    // sheet only.
    const std::span<const StoredText> node = g.rowTexts(kNRecalc, nr);
    const auto at = [&node](std::int32_t col) {
        return col >= 1 && static_cast<std::size_t>(col) < node.size() ? node[static_cast<std::size_t>(col)].view()
                                                                       : CellView();
    };
    const std::string type = UCase(at(gColNodeType));
    // The Type's definition, found once (without regard to case) for the
    // Type's own cells and the node rules.
    const ManholeDetails* def = type.empty() ? nullptr : FindManholeDef(type);
    if (gColNodeCompType >= 1) PutNodeCompType(g, row, type, def, put);
    const CellView depthText = at(gColNodeDepth);
    // As LevelCell reads it; the pass's depths are mostly a few texts, each
    // read once.
    const double depth = depthText.empty() ? kMissingValue
                         : texts           ? texts->leadingNumber(depthText)
                                           : LeadingNumber(depthText);
    if (IsMissingLevel(depth))
        SetNodeCompValue(g, false, gColNodeCompCover, std::string(), row, false, nullptr, put);
    else
        PutNodeCompNumber(g, gColNodeCompCover, row, depth, put);
    // Covers, slabs and pipe types are found without regard to case.
    SetNodeCompValue(g, false, gColNodeCompCoverDepth, at(gColNodeCoverType), row, false, nullptr, put);
    SetNodeCompValue(g, false, gColNodeCompSlabDepth, at(gColNodeCoverSlab), row, false, nullptr, put);
    SetNodeCompValue(g, false, gColNodeCompTaperDepth, at(gColNodeReduceSlab), row, false, nullptr, put);
    const std::span<const std::int32_t> outlets = atNode ? atNode->outlets(nr) : std::span<const std::int32_t>();
    const std::span<const std::int32_t> inlets = atNode ? atNode->inlets(nr) : std::span<const std::int32_t>();
    const std::int32_t outlet = !atNode ? FindOutletPipeRow(g, id) : outlets.empty() ? -1 : outlets.front();
    SetNodeCompValue(g, false, gColNodeCompOutletDia,
                     outlet > 0 ? std::string_view(Cell(g, kPRecalc, gColPipeType, outlet)) : std::string_view("**"), row,
                     false, atNode ? &inlets : nullptr, put);
    if (atNode)
        WriteNodeCompRules(g, row, id, nr, outlets, inlets, put, levels, def);
    else
        WriteNodeCompRules(g, row, id, nr);
    if (put) put->write(g, kNCRecalc, row);
    WriteNodeMakeUp(g, row, put);
}

// ---- Pipe Components -------------------------------------------------------------

// Whether a Pipe Components row's Down~Up names both ends: text on either
// side of its first "~". A row that does not is left as it is.
bool NamesBothEnds(std::string_view key) {
    const auto p = key.find('~');
    return !(p == std::string::npos || p == 0 || p + 1 >= key.size());
}

// The Pipes row of a Pipe Components row's GUID (FindPipeRowByGuid's
// answer); with `links`, the row after the one found last is tried first.
std::int32_t PipeRowOfComp(const Grid& g, std::string_view guid, PipeLinks* links) {
    // Pipe Components rows mostly follow the Pipes rows.
    std::int32_t pr = 0;
    if (links && links->guidsUnique && !guid.empty() && RowHolds(g, kPRecalc, gColPipeGuid, links->lastPipe + 1, guid))
        pr = links->lastPipe + 1;
    else
        pr = FindPipeRowByGuid(g, guid);
    if (links && pr > 0) links->lastPipe = pr;
    return pr;
}

void RecalcPipeCompRow(Grid& g, std::int32_t row, PipeLinks* links = nullptr, NodeEndMemo* ends = nullptr) {
    // The GUID copied into room kept from row to row (the row's own cells
    // are written below).
    thread_local std::string kept;
    // The row's two keys read in place (nothing is written before both are
    // read).
    const worksheets::RowView cells(g, kPCRecalc, row);
    kept.assign(cells.text(gColPipeCompGuidRef));
    const std::string& guid = kept;
    if (!NamesBothEnds(cells.text(gColPipeCompDownUp))) return;
    const std::int32_t pr = PipeRowOfComp(g, guid, links);
    if (pr < 1) {
        Paint(g, kPCRecalc, gColPipeCompDownUp, row, kCellOrange);
        return;
    }
    // Without `links` the nodes are looked up (read through `ends` when given).
    WritePipeCompRow(g, row, UCase(Cell(g, kPRecalc, gColPipeType, pr)), guid, pr, links ? links->down(pr) : -1,
                     links ? links->up(pr) : -1, ends);
}

}  // namespace

namespace {

// One row as RecalcRow recalculates it, formatted through `format`; a Pipe
// Components row's nodes read through `ends` when given.
void RecalcOneRow(Grid& g, int sheet, std::int32_t row, SheetRowFormatter& format, NodeEndMemo* ends) {
    switch (sheet) {
        case kNRecalc:
            if (g.dataRowCnt(kNRecalc) > 0) {
                format.format(row);
                RecalcNodeRow(g, row);
            }
            break;
        case kPRecalc:
            format.format(row);
            if (g.dataRowCnt(kPRecalc) > 0 && RecalcPipeRow(g, row)) JunctionPass(g, row);
            break;
        case kNCRecalc:
            format.format(row);
            RecalcNodeCompRow(g, row);
            break;
        default:
            format.format(row);
            if (g.dataRowCnt(kPCRecalc) > 0) RecalcPipeCompRow(g, row, nullptr, ends);
            break;
    }
}

}  // namespace

void RecalcRow(Grid& g, int sheet, std::int32_t row) { RecalcRows(g, sheet, std::span<const std::int32_t>(&row, 1)); }

void RecalcRows(Grid& g, int sheet, std::span<const std::int32_t> rows) {
    if (sheet < kNRecalc || sheet > kPCRecalc || rows.empty()) return;
    BusyCursor busy;
    GridCursorGuard cursor(g);
    RedrawPause pause(g);
    SheetRowFormatter format(g, sheet);
    // Many Pipe Components rows (the edits of a batch): each node is read
    // once for all the pipes that end at it; these rows' steps write their
    // own sheet only. (Readying the memo costs a pass over the nodes.)
    std::optional<NodeEndMemo> ends;
    if (sheet == kPCRecalc && rows.size() > 1 &&
        rows.size() * 16 >= static_cast<std::size_t>(std::max(g.maxRows(kNRecalc), 0))) {
        thread_local std::vector<NodeEndMemo::Entry> kept;
        ends.emplace(kept, g.maxRows(kNRecalc));
    }
    for (std::int32_t row : rows)
        if (row >= 1) RecalcOneRow(g, sheet, row, format, ends ? &*ends : nullptr);
}

namespace {

// What the Pipes pass of a recalculation of all sheets leaves in `links` for
// the component passes, found from the sheets as they stand and nothing
// written: each pipe's nodes (a junction pipe's down end none), the pipes at
// each node, and whether node IDs and pipe GUIDs are each on one row only.
void LinkPipesToNodes(const Grid& g, PipeLinks& links) {
    links.begin();
    const std::int32_t n = g.maxRows(kPRecalc);
    links.reset(g, n);
    // Distinct IDs: a row guessed that holds the ID is the row searched for.
    links.nodeIdsUnique = gColNodeId >= 1 && g.colTextsDistinct(kNRecalc, gColNodeId);
    for (std::int32_t r = 1; r <= n; ++r) {
        // The pipes mostly run up the nodes, row after row.
        g.prefetchRow(kPRecalc, r + 1);
        g.prefetchRow(kNRecalc, r + 2);
        // Read in place: nothing is written here, and the look-ups and the
        // junction test ignore the case of letters.
        const CellView down = Cell(g, kPRecalc, gColPipeDownId, r);
        const CellView up = Cell(g, kPRecalc, gColPipeUpId, r);
        if (down.empty() && up.empty()) continue;
        std::int32_t nr = 0;
        if (!IsJunctionID(down)) {
            nr = NodeRowOf(g, down, &links, {links.lastUp, links.lastDown + 1});
            links.lastDown = nr;
            links.downNode[static_cast<std::size_t>(r)] = nr;
        }
        const std::int32_t ur = NodeRowOf(g, up, &links, {nr + 1, links.lastUp + 1});
        links.lastUp = ur;
        links.upNode[static_cast<std::size_t>(r)] = ur;
    }
    links.listByNode(g.maxRows(kNRecalc));
    links.guidsUnique = PipeLinks::GuidsUnique(g);
    links.filled = true;
}

}  // namespace

void RecalcNodeCompRowsOf(Grid& g, std::span<const std::string> nodeIds) {
    std::vector<std::int32_t> rows;
    for (const std::string& id : nodeIds)
        if (const std::int32_t r = id.empty() ? 0 : FindNodeCompRow(g, UCase(id)); r > 0) rows.push_back(r);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    RecalcComponentRows(g, {}, rows);
}

void RecalcComponentRows(Grid& g, std::span<const std::int32_t> pipeCompRows,
                         std::span<const std::int32_t> nodeCompRows) {
    // Finding every pipe's nodes is a pass over the pipes: worth it for rows
    // of a good share of them.
    const std::size_t rows = pipeCompRows.size() + nodeCompRows.size();
    if (g.dataRowCnt(kPRecalc) < 1 || rows * 8 < static_cast<std::size_t>(std::max(g.maxRows(kPRecalc), 0))) {
        RecalcRows(g, kPCRecalc, pipeCompRows);
        RecalcRows(g, kNCRecalc, nodeCompRows);
        return;
    }
    BusyCursor busy;
    GridCursorGuard cursor(g);
    RedrawPause pause(g);
    // Neither component sheet's rows write the Nodes or the Pipes sheet: what
    // is found holds for all of them.
    thread_local PipeLinks links;
    LinkPipesToNodes(g, links);
    // The pipes' end levels the Pipe Components rows read, kept for the
    // outlets of the Node Components rows while the Pipes sheet stays as it
    // was.
    const auto pipesStamp = g.changeStamp(kPRecalc);
    std::vector<NodeEndMemo::Entry> none;
    NodeEndMemo levels(none, 0);
    if (!pipeCompRows.empty()) {
        SheetRowFormatter format(g, kPCRecalc);
        thread_local std::vector<NodeEndMemo::Entry> kept;
        NodeEndMemo ends(kept, g.maxRows(kNRecalc));
        ends.keepPipeLevels(&links.pipeLevels, links.taking);
        for (std::size_t i = 0; i < pipeCompRows.size(); ++i) {
            const std::int32_t row = pipeCompRows[i];
            // The next row asked, brought nearer as the whole-sheet pass
            // brings it (component rows mostly follow their pipes and nodes).
            if (i + 1 < pipeCompRows.size()) {
                const std::int32_t next = pipeCompRows[i + 1];
                g.prefetchRow(kPCRecalc, next);
                g.prefetchRow(kPRecalc, next);
                g.prefetchRow(kNRecalc, next + 1);
            }
            if (row < 1) continue;
            format.format(row);
            if (g.dataRowCnt(kPCRecalc) > 0) RecalcPipeCompRow(g, row, &links, &ends);
        }
    }
    if (!nodeCompRows.empty()) {
        SheetRowFormatter format(g, kNCRecalc);
        RowTexts texts;
        const bool pipesAsRead = g.changeStamp(kPRecalc) == pipesStamp;
        if (pipesAsRead) levels.knowPipeLevels(&links.pipeLevels, links.taking);
        for (std::size_t i = 0; i < nodeCompRows.size(); ++i) {
            const std::int32_t row = nodeCompRows[i];
            if (i + 1 < nodeCompRows.size()) {
                const std::int32_t next = nodeCompRows[i + 1];
                g.prefetchRow(kNCRecalc, next);
                g.prefetchRow(kNRecalc, next);
                g.prefetchRow(kPRecalc, next);
            }
            if (row < 1) continue;
            format.format(row);
            RecalcNodeCompRow(g, row, &links, &texts, pipesAsRead ? &levels : nullptr);
        }
    }
}

namespace {

// `links`: with a recalculation of all sheets, what the Pipes pass finds is
// kept there for the component passes (nullptr: each looks for itself; left
// empty when the Pipes pass has no rows).
void RecalcWholeSheet(Grid& g, int sheet, bool keepRows, bool nodeComponents, PipeLinks* links = nullptr) {
    BusyCursor busy;
    GridCursorGuard cursor(g);
    RedrawPause pause(g);
    switch (sheet) {
        case kNRecalc: {
            const std::int32_t n = g.maxRows(kNRecalc);
            SheetRowFormatter(g, kNRecalc).formatRows(1, n);
            if (g.dataRowCnt(kNRecalc) > 0) {
                bool unique = true;
                bool distinct = gColNodeId >= 1 && g.colTextsDistinct(kNRecalc, gColNodeId);
                for (std::int32_t r = 1; r <= n; ++r) {
                    unique = RecalcNodeRow(g, r, nodeComponents, &distinct) && unique;
                }
                if (links) links->nodeIdsUnique = unique;
            }
            break;
        }
        case kPRecalc: {
            const std::int32_t n = g.maxRows(kPRecalc);
            SheetRowFormatter(g, kPRecalc).formatRows(1, n);
            if (g.dataRowCnt(kPRecalc) > 0) {
                if (links) links->reset(g, n);
                // The nodes' positions are read once for all the pipes at
                // them (this pass writes the Pipes sheet only).
                std::vector<NodeEndMemo::Entry> none;
                NodeEndMemo ends = links ? NodeEndMemo(links->nodeEnds, g.maxRows(kNRecalc), links->taking)
                                         : NodeEndMemo(none, 0);
                NodeEndMemo* kept = links ? &ends : nullptr;
                if (links) ends.keepOffsetLines(&links->offsetLines, links->taking);
                std::vector<std::int32_t> junctions;
                for (std::int32_t r = 1; r <= n; ++r) {
                    if (RecalcPipeRow(g, r, links, kept)) junctions.push_back(r);
                }
                OrderJunctionPipesAfterTheirMains(g, junctions);
                // Every pipe's nodes are found now: the junction points on
                // the main pipes take them.
                if (links) ends.knowPipeNodes(&links->downNode, &links->upNode);
                if (links) ends.keepJunctionPoints(&links->junctionPoints);
                for (std::int32_t r : junctions) JunctionPass(g, r, links, kept);
                if (links) {
                    std::sort(links->junctionPoints.begin(), links->junctionPoints.end(),
                              [](const auto& a, const auto& b) { return a.row < b.row; });
                    links->listByNode(g.maxRows(kNRecalc));
                    links->guidsUnique = PipeLinks::GuidsUnique(g);
                    links->pipesStamp = g.changeStamp(kPRecalc);
                    links->filled = true;
                }
            }
            break;
        }
        case kNCRecalc: {
            // Every row is recalculated below: the rows alone are rebuilt.
            const bool rebuilt = !keepRows || g.dataRowCnt(kNCRecalc) < 1;
            PipeLinks* found = links && links->filled ? links : nullptr;
            RowTexts texts;
            // The outlet pipes' levels as the Pipes pass took them, while
            // nothing has written the Pipes sheet since (this pass writes
            // its own sheet only).
            std::vector<NodeEndMemo::Entry> none;
            NodeEndMemo levels(none, 0);
            if (found && g.changeStamp(kPRecalc) == found->pipesStamp)
                levels.knowPipeLevels(&found->pipeLevels, found->taking);
            // Rows rebuilt from a Nodes sheet whose every row holds an ID are
            // one for every node, in step as they are made and formatted as
            // they are made: each is recalculated at once, while it and its
            // node are at hand (as the loop below would, in the same order).
            const std::int32_t nodeRows = g.maxRows(kNRecalc);
            if (rebuilt && gColNodeCompId >= 1 && nodeRows >= 1 &&
                g.colTextCount(kNRecalc, gColNodeId) == nodeRows) {
                RebuildNodeCompRows(g, [&](std::int32_t r) {
                    RecalcNodeCompRow(g, r, found, &texts, found ? &levels : nullptr);
                });
                break;
            }
            if (rebuilt) RebuildNodeCompRows(g);
            if (g.dataRowCnt(kNCRecalc) < 1) {
                g.setMaxRows(kNCRecalc, 1);
                FormatRow(g, kNCRecalc, 1);
                break;
            }
            // Rebuilt rows, one for every node and each holding its ID, are
            // in step already; with nodes without IDs the empty rows left at
            // the end go.
            const bool synced = !rebuilt || gColNodeCompId < 1 || g.dataRowCnt(kNCRecalc) != g.maxRows(kNCRecalc);
            if (synced) SyncNodeCompRows(g);
            // Rows rebuilt and left in step were formatted as they were
            // written, and nothing has formatted them since: formatting them
            // again would change nothing.
            const bool formatted = !synced;
            const std::int32_t n = g.maxRows(kNCRecalc);
            SheetRowFormatter format(g, kNCRecalc);
            for (std::int32_t r = 1; r <= n; ++r) {
                if (!formatted) format.format(r);
                RecalcNodeCompRow(g, r, found, &texts, found ? &levels : nullptr);
            }
            break;
        }
        default: {
            PipeLinks* found = links && links->filled ? links : nullptr;
            // Each node is read once for all the pipes that end at it;
            // the Pipes pass read their positions already (neither the
            // Nodes sheet nor the library has changed since).
            std::vector<NodeEndMemo::Entry> none;
            NodeEndMemo ends = found ? NodeEndMemo(found->nodeEnds, g.maxRows(kNRecalc), found->taking)
                                     : NodeEndMemo(none, 0);
            // The pipes' end levels as the Pipes pass took them, while
            // nothing has written the Pipes sheet since.
            // And the junction points the Pipes pass found, likewise.
            if (found && g.changeStamp(kPRecalc) == found->pipesStamp) {
                ends.knowPipeLevels(&found->pipeLevels, found->taking);
                ends.knowJunctionPoints(&found->junctionPoints);
            }
            // And the pipes' nodes as the Pipes pass found them (this
            // pass writes its own sheet only).
            if (found) ends.knowPipeNodes(&found->downNode, &found->upNode);
            // And the offset lines the lengths started from.
            if (found) ends.keepOffsetLines(&found->offsetLines, found->taking);
            // The rows alone are rebuilt: every row left after the syncing
            // below is recalculated, its Type and Make Up written. Rows
            // rebuilt for pipes that all have both IDs and a GUID are in
            // step already. With what the Pipes pass found, each rebuilt
            // row's Type and Make Up are worked out as its recalculation
            // below would, and written with its keys; its colour waits for
            // the rows' format. Where a row's are not (a row its
            // recalculation would leave, or not find the pipe of), every row
            // is recalculated below as without.
            const bool rebuild = !keepRows || g.dataRowCnt(kPCRecalc) < 1;
            const bool together = rebuild && found && gColPipeCompType >= 1 && gColPipeCompMakeUp >= 1;
            bool allTogether = together;
            std::vector<std::int32_t> colours;  // by row, the Make Up's
            std::string type;
            PipeMakeUpCell made;
            const PipeCompRowCells more = [&](std::int32_t row, std::string_view key, std::string_view guid,
                                              Grid::CellText* cells) -> std::size_t {
                const std::int32_t pr = NamesBothEnds(key) ? PipeRowOfComp(g, guid, found) : 0;
                if (pr < 1) {
                    allTogether = false;
                    return 0;
                }
                type = UCase(Cell(g, kPRecalc, gColPipeType, pr));
                made = PipeMakeUpOf(g, row, guid, pr, found->down(pr), found->up(pr), &ends);
                colours[static_cast<std::size_t>(row)] = made.colour;
                cells[0] = {gColPipeCompType, type};
                cells[1] = {gColPipeCompMakeUp, made.text};
                return 2;
            };
            if (together) colours.assign(static_cast<std::size_t>(g.maxRows(kPRecalc)) + 1, 0);
            const bool inStep = rebuild && (together ? RebuildPipeCompRows(g, more) : RebuildPipeCompRows(g));
            // The rows formatted as one block.
            SheetRowFormatter(g, kPCRecalc).formatRows(1, g.maxRows(kPCRecalc));
            if (g.dataRowCnt(kPCRecalc) > 0 && inStep && allTogether) {
                for (std::int32_t r = 1; r <= g.maxRows(kPCRecalc); ++r)
                    Paint(g, kPCRecalc, gColPipeCompMakeUp, r, colours[static_cast<std::size_t>(r)]);
            } else if (g.dataRowCnt(kPCRecalc) > 0) {
                if (!inStep) SyncPipeCompRows(g);
                const std::int32_t n = g.maxRows(kPCRecalc);
                if (found) found->lastPipe = 0;
                for (std::int32_t r = 1; r <= n; ++r) {
                    RecalcPipeCompRow(g, r, found, found ? &ends : nullptr);
                }
            }
            break;
        }
    }
}

}  // namespace

namespace {
// The stamps of the four sheets when the Pipes and the Pipe Components sheet
// were last recalculated whole (stamps are never given twice, in any grid,
// so they name the grid as well).
thread_local SheetStamps gPipesRecalculated{}, gPipeCompsRecalculated{};
}  // namespace

void RecalcSheet(Grid& g, int sheet, bool keepRows) {
    if (sheet < kNRecalc || sheet > kPCRecalc) return;
    RecalcWholeSheet(g, sheet, keepRows, true);
    if (sheet == kPRecalc) gPipesRecalculated = NetworkSheetStamps(g);
    if (sheet == kPCRecalc) gPipeCompsRecalculated = NetworkSheetStamps(g);
}

void RecalcRowsAtNodes(Grid& g, std::span<const std::int32_t> nodeRows, std::span<const std::string> ids) {
    if (g.dataRowCnt(kPRecalc) < 1) return;
    // The pipes at the nodes.
    std::vector<std::int32_t> pipes;
    const auto atNode = [&](std::string_view id) {
        if (id.empty()) return;
        for (std::int32_t col : {gColPipeDownId, gColPipeUpId})
            for (std::int32_t r = SearchColumn(g, kPRecalc, col, id); r > 0; r = SearchColumn(g, kPRecalc, col, id, r))
                pipes.push_back(r);
    };
    for (std::int32_t r : nodeRows)
        if (r >= 1 && r <= g.maxRows(kNRecalc)) atNode(Cell(g, kNRecalc, gColNodeId, r));
    for (const std::string& id : ids) atNode(id);
    // The junction pipes on any of them, to any depth: each pipe is looked
    // at once.
    std::sort(pipes.begin(), pipes.end());
    pipes.erase(std::unique(pipes.begin(), pipes.end()), pipes.end());
    AddJunctionPipesOnThem(g, pipes);
    std::sort(pipes.begin(), pipes.end());
    if (pipes.empty()) return;

    BusyCursor busy;
    GridCursorGuard cursor(g);
    RedrawPause pause(g);
    // As the whole-sheet pass: every row formatted, every row's own steps,
    // then the junction pipes levelled on their main pipes.
    {
        SheetRowFormatter format(g, kPRecalc);
        for (std::int32_t r : pipes) format.format(r);
    }
    std::vector<std::int32_t> junctions;
    for (std::int32_t r : pipes)
        if (RecalcPipeRow(g, r)) junctions.push_back(r);
    OrderJunctionPipesAfterTheirMains(g, junctions);
    for (std::int32_t r : junctions) JunctionPass(g, r);

    // Their Pipe Components rows, in row order.
    if (g.dataRowCnt(kPCRecalc) < 1) return;
    std::vector<std::int32_t> comps;
    for (std::int32_t r : pipes) {
        const CellView guid = Cell(g, kPRecalc, gColPipeGuid, r);
        if (guid.empty()) continue;
        for (std::int32_t c = SearchColumn(g, kPCRecalc, gColPipeCompGuidRef, guid); c > 0;
             c = SearchColumn(g, kPCRecalc, gColPipeCompGuidRef, guid, c))
            comps.push_back(c);
    }
    std::sort(comps.begin(), comps.end());
    comps.erase(std::unique(comps.begin(), comps.end()), comps.end());
    SheetRowFormatter format(g, kPCRecalc);
    for (std::int32_t r : comps) format.format(r);
    for (std::int32_t r : comps) RecalcPipeCompRow(g, r);
}

void RecalcAllSheets(Grid& g) {
    // The Node Components pass recalculates every component row from its node,
    // so the Nodes pass need not touch them first.
    // Kept from one recalculation to the next: a network opened again and
    // again reuses the memory instead of the system giving it afresh.
    thread_local PipeLinks links;
    links.begin();
    for (int sheet : {kNRecalc, kPRecalc, kNCRecalc, kPCRecalc}) RecalcWholeSheet(g, sheet, true, false, &links);
    gPipesRecalculated = gPipeCompsRecalculated = NetworkSheetStamps(g);
}

SheetStamps NetworkSheetStamps(const Grid& g) {
    return {g.changeStamp(kNRecalc), g.changeStamp(kPRecalc), g.changeStamp(kNCRecalc), g.changeStamp(kPCRecalc)};
}

bool PipeSheetsAsRecalculated(const Grid& g) {
    // The Pipes pass reads the Nodes and Node Components sheets and writes
    // its own; the Pipe Components pass after it writes only its own sheet.
    const SheetStamps now = NetworkSheetStamps(g);
    return now == gPipeCompsRecalculated && gPipesRecalculated[0] == now[0] && gPipesRecalculated[1] == now[1] &&
           gPipesRecalculated[2] == now[2];
}

}  // namespace fluvanta
