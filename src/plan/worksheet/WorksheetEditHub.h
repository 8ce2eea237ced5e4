#pragma once
// The worksheet cell-edit hub: every change of a cell of the four network
// worksheets, typed by the user or made for the user by a command (find and
// replace, the Delete key, the dialogs that write one cell), ends here. When
// the cell leaves edit mode the hub formats and checks the value, derives the
// row's dependent values, recalculates what depends on them, redraws what
// changed on the plan and marks the network modified.
//
// It runs on the grid model's edit-mode event (GridEvents::editMode), so a
// test that edits a cell through Grid::userEditCell sees exactly what the user
// typing into the grid view sees. Sheets: 1 Nodes, 2 Pipes, 3 Node
// Components, 4 Pipe Components.
//
// What it keeps sound, whatever is typed:
//  - Nothing typed is lost: a value that is not valid (a level, coordinate,
//    offset or radius that is not a number, an angle that cannot be read)
//    stays as typed, its cell turns orange and nothing is derived from it.
//  - A level that is empty (or -999) is a missing level: it is never written
//    back as 0.000, and a level of 0 is a real level (a datum), never taken
//    for a missing one.
//  - Every change marks the network modified (gNetworkModified) and is
//    recalculated once: whole-sheet recalculations asked by the edits of a
//    Batch run once, at its end.
//  - A node's new ID reaches the pipes and junction IDs that named it.
//
// Levels in metres; angles in radians (typed and shown in the project's
// bearing mode). The grid's pointers are left where they were.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "network/calc/Recalc.h"

namespace fluvanta {

class Grid;
class MainWindowState;

class WorksheetEditHub {
public:
    // `window` (may be null) is the main window whose plan shows the edits.
    explicit WorksheetEditHub(Grid& grid, MainWindowState* window = nullptr);

    Grid& grid() { return grid_; }
    MainWindowState* window() { return window_; }

    // ---- the main window's variables that the worksheet events share ----------
    std::int32_t gridRow = 0;   // row of the current worksheet cell
    std::int32_t gridCol = 0;   // its column
    // The cell's text when it was about to enter edit mode (the before-edit
    // event sets it); emptied at the end of every leave-edit event.
    std::string textBeforeEdit;
    // The row's Invert Level before an edit of a Nodes level cell.
    double invertBeforeEdit = 0;
    // The cell type the before-edit event replaced by a drop-down list (the
    // hub puts it back when the edit ends); 0 when none was replaced.
    int comboReplacedType = 0;

    // The grid's edit-mode event for a cell of the active sheet: mode 1 the
    // cell enters edit mode, 0 it leaves it (changeMade: its text changed);
    // any other mode does nothing.
    void fpS_EditMode(std::int32_t col, std::int32_t row, int mode, bool changeMade);

    // An edit made for the user: `text` goes into the cell of `sheet` and the
    // hub runs as when the user types it. False, nothing written, when the
    // user could not edit the cell (locked or read-only) or it lies outside
    // the sheet's columns or rows.
    bool commitEdit(int sheet, std::int32_t col, std::int32_t row, std::string_view text);

    // While a Batch lives, the whole-sheet recalculations and plan redraws
    // that edits ask for wait and run once when the outermost Batch ends.
    class Batch {
    public:
        explicit Batch(WorksheetEditHub& hub) : hub_(hub) { ++hub_.batch_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        WorksheetEditHub& hub_;
    };

    // How many leave-edit events ran, and how many of them changed the
    // network (for tests and the benchmark).
    int edits() const { return edits_; }
    int changes() const { return changes_; }
    // How many type edits left their row's length and gradient standing.
    int lengthsLeft() const { return lengthsLeft_; }

private:
    struct Pending {
        // Nodes rows whose levels changed, and the IDs they held then: the
        // Pipes and Pipe Components rows at those nodes are recalculated.
        std::vector<std::int32_t> levelRows;
        std::vector<std::string> levelIds;
        // Component rows a Batch's pipe edits asked to recalculate, each
        // recalculated once when it ends; for a Node Components row, also
        // the outlet size written after its last recalculation (the hub's
        // row-by-row order, with the recalculations that order would repeat
        // left out).
        // Pipe Components rows: marked by row (a row asked twice is
        // recalculated once), with the count marked.
        std::vector<char> pipeCompRows;
        std::size_t pipeCompCount = 0;
        struct NodeCompRow {
            bool recalc = false;
            bool outlet = false;
            std::string outletType;
        };
        std::vector<NodeCompRow> nodeCompRows;  // by row
        bool junctionNodes = false;  // the junction points of every junction pipe
        bool plan = false;       // redraw the whole plan
    };

    void leaveEdit(int sheet, std::int32_t col, std::int32_t row, bool changeMade);
    void flush();
    // Before an edit writes its cell: whether anything other than the hub's
    // own level edits changed the sheets since the hub last left them settled.
    void beginEdit();

    // True while the Pipes and Pipe Components sheets stand as their whole
    // recalculations leave them, but for the rows at the nodes whose level
    // edits are pending: those rows alone then need recalculating. Edits of
    // any other kind, and changes made outside the hub, can leave other rows
    // that a whole recalculation would change (a pipe whose end ID was
    // emptied, say), so the level edit that follows them recalculates both
    // sheets whole.
    bool settled_ = false;
    bool begun_ = false;       // beginEdit ran for the edit now leaving its cell
    SheetStamps settledAt_{};  // the sheets' stamps when the hub last left them so

    // True while every Pipes row that a whole recalculation of the Pipes
    // sheet measures holds the length and gradient that measuring it again
    // now would give. A length and a gradient read the nodes' positions and
    // the pipe's own ends, levels, offsets and radius (a junction pipe also
    // its main pipe's place), never a pipe type: a type edit that leaves
    // every other text of the Nodes and Pipes sheets as it stood, and the
    // place of each junction pipe it measures again, keeps this true, and
    // its row need not be measured again. Any other edit, or any other
    // change of the two sheets, ends it until the sheets stand as whole
    // recalculations leave them.
    //
    // lengthsHeld_: for the edit now leaving its cell, true at its start and
    // false as soon as it writes what a length reads; lengthsKept_: after the
    // hub's last edit, while the two sheets' stamps are still these.
    bool lengthsHeld_ = false;
    bool lengthsKept_ = false;
    std::uint64_t lengthsNodesAt_ = 0, lengthsPipesAt_ = 0;
    // `now`: the network sheets' stamps as they stand (NetworkSheetStamps).
    bool lengthsStand(const SheetStamps& now) const;
    // Whether the row's length and gradient, while lengthsHeld_, are surely
    // what measuring it gives, colours included.
    bool lengthCellsStand(std::int32_t row) const;

    // Nodes sheet.
    void nodeChange(std::int32_t col, std::int32_t row);
    void nodeIdChange(std::int32_t row);
    void nodePositionChange(std::int32_t col, std::int32_t row);
    void nodeLevelsChange(std::int32_t col, std::int32_t row);
    void nodeRotationChange(std::int32_t row);
    // After the node's Type changed: the make-ups of its pipes.
    void nodeTypeChange(std::int32_t row);
    void nodeCoverAngleChange(std::int32_t row);
    void nodeEveryEdit(std::int32_t col, std::int32_t row, bool changeMade);
    // Pipes sheet.
    void pipeChange(std::int32_t col, std::int32_t row);
    void pipeRecalcGroup(std::int32_t row, bool measure = true);
    // A component row recalculated now, or when the Batch ends.
    void recalcPipeCompRow(std::int32_t row);
    void recalcNodeCompRow(std::int32_t row);
    // The outlet size of a Node Components row from a pipe type, now or when
    // the Batch ends.
    void putOutletType(std::int32_t row, std::string type);
    Pending::NodeCompRow& pendingNodeCompRow(std::int32_t row);  // row >= 1
    void pipePlanRefresh();
    void pipeOffsetCheck(std::int32_t col, std::int32_t row);
    void pipeEveryEdit(std::int32_t col, std::int32_t row, bool changeMade);
    // Component sheets.
    void nodeCompEveryEdit(std::int32_t col, std::int32_t row);
    void pipeCompEveryEdit(std::int32_t col, std::int32_t row);

    // A look-up of a row by the text of one column (FindNodeRow, say), as
    // fast as it can be answered while the sheet stands unchanged: the last
    // IDs asked are remembered, and when the column's texts are all
    // different the row after the last one found is tried first (an edit's
    // steps, and the edit of the next pipe of a run, ask for the same nodes
    // and the rows that follow them).
    class RowMemo {
    public:
        // `find(id)` looks the row up; `key` is the text it searches the
        // column for, without regard to case.
        template <class Find>
        std::int32_t row(const Grid& grid, int sheet, std::int32_t col, std::string_view id, std::string_view key,
                         Find find);

    private:
        static constexpr std::size_t kKept = 2;
        std::uint64_t stamp_ = 0;
        int distinct_ = -1;  // the column's texts all different: 1, not: 0, not asked yet: -1
        std::int32_t last_ = 0;
        std::size_t held_ = 0, next_ = 0;
        std::array<std::string, kKept> ids_;
        std::array<std::int32_t, kKept> rows_{};
    };
    std::int32_t nodeRowOf(std::string_view id) const;
    std::int32_t nodeCompRowOf(std::string_view id);
    std::int32_t pipeCompRowOf(std::string_view guid);
    mutable RowMemo nodeRows_;
    RowMemo nodeCompRows_, pipeCompRows_;

    // A number cell of the Nodes or Pipes sheet that must hold a number when
    // it is not empty: formatted when it does, orange (text kept) when not.
    // True when the cell is empty or a number.
    bool checkNumberCell(int sheet, std::int32_t col, std::int32_t row, bool missingMarkerAllowed);

    Grid& grid_;
    MainWindowState* window_;
    Pending pending_;
    int batch_ = 0;
    int edits_ = 0;
    int changes_ = 0;
    int lengthsLeft_ = 0;
    // Set by the levels step: the junction pipes on the node's pipes are
    // levelled again at the end of the event.
    bool junctionUpdatePending_ = false;
    double invertAfterEdit_ = 0;
    // Room that each pipe edit reuses: pipeRecalcGroup's GUID, junction rows
    // and a junction pipe's place texts.
    std::array<std::string, 8> placeTexts_;
    std::string groupGuid_;
    std::vector<std::int32_t> junctionRows_;
};

}  // namespace fluvanta
