#pragma once
// The Qt view of the worksheet grid: sheet tabs below a table that shows the
// active sheet of a fluvanta::Grid. The grid stays the one source of truth;
// the view reads cells on demand, repaints on the grid's change reports and
// reports every action of the user through the grid's user* entry points, so
// the program's handlers (GridEvents) run exactly as when a test drives the
// grid directly.
//
// What the view shows of a sheet: one or two column-header rows (with their
// spans, drawn by a header of our own above the cells), the row-header
// column (its text, else the row number), the cells with their shown
// background, text colour, font, bold/italic and alignment, check boxes,
// drop-down list cells, number cells with their decimal places, buttons,
// spans, hidden rows and columns, widths and heights (twips at the screen's
// DPI), frozen columns and frozen rows. The frozen parts are tables of their
// own laid over the scrolling one, sharing its model and selection: the
// frozen columns down its left, the frozen rows (with their row headers)
// across its top just below the header rows, and the corner where both
// meet. The frozen rows take their room from a taller column header, so no
// scrolling row hides under them; the scrolling part begins with the first
// row after them. Cells of the frozen parts are selected, edited and moved
// into and out of with the keyboard as any other.
//
// Scrolling: the first row and column shown in the scrolling part are the
// grid's topRow/leftCol (never a frozen one); the user's scrolling writes
// them, and the program setting them scrolls the view. A sheet opens at its
// own top row and left column, moved only as far as its active cell needs
// to be seen.
//
// When the keyboard focus goes from the grid to another control, an edit in
// progress is committed and leaveCell is raised with -1, -1 as the new cell
// (the active cell stays).
//
// The keyboard works as in a spreadsheet: arrows and Shift+arrows, Tab and
// Shift+Tab move right/left, Enter (Shift+Enter) commits and moves down (up),
// F2 or a double click edits keeping the text, typing starts an edit that
// replaces it, Escape cancels an edit, Delete empties the editable cells of
// the selection, Space ticks a check box, Ctrl+C / Ctrl+X / Ctrl+V copy, cut
// and paste blocks of TAB-separated text through the system clipboard.
// Every key is first offered to the grid's keyDown (and typed characters to
// keyPress) handler, which may swallow it.
//
// Locked cells of a protected sheet and static cells cannot be edited; a
// paste leaves them unchanged.
#include "platform/grid/Grid.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTabBar;
class QTableView;
class QModelIndex;

namespace fluvanta {

namespace gridview {
class GridSheetModel;
class GridTableView;
class GridHeaderView;
class GridItemDelegate;
class GridSelectionModel;
}  // namespace gridview

class GridView : public QWidget {
    Q_OBJECT
public:
    // The grid must outlive the view. The view installs itself as a listener
    // and as the grid's text measure (maxTextColWidth) until destroyed.
    explicit GridView(Grid& grid, QWidget* parent = nullptr);
    ~GridView() override;

    Grid& grid() const { return grid_; }
    // The sheet on show (the grid's active sheet).
    int shownSheet() const;

    // Starts editing the active cell as the user would: F2/mouse (action 0),
    // Enter (1) or typing (2, `typed` replaces the text). False when the
    // grid refuses (locked, static, or a handler cancelled).
    bool beginEdit(int action = 0, const QString& typed = QString());
    // Ends an edit in progress: commit stores the typed text (the grid's
    // editMode/change events run), else the old text stays.
    void endEdit(bool commit = true);
    bool isEditing() const;
    // A command chosen from a menu, a shortcut or a tool bar leaves the
    // keyboard focus in the grid: the text being typed goes into its cell
    // first, as leaving the cell puts it there, so that the command (a save
    // above all) works on what the sheet shows.
    void commitOpenEdit();

    // The selected block (or the active cell) to the clipboard; the
    // clipboard's text pasted with its top-left at the selection's top-left.
    void copy();
    void cut();
    void paste();
    // Empties the editable cells of the selection, as the user's Delete key.
    void clearSelectedCells();

    // Pixels of a width/height given in twips at this widget's DPI.
    int twipsToPixelsX(double twips) const;
    int twipsToPixelsY(double twips) const;

    // Parts, for forms that place or style them and for tests.
    QTableView* tableView() const;
    QTableView* frozenView() const;        // the overlay of the frozen columns
    QTableView* frozenRowsView() const;    // the overlay of the frozen rows
    QTableView* frozenCornerView() const;  // where frozen rows and columns meet
    QTabBar* tabBar() const;
    gridview::GridSheetModel* sheetModel() const;
    // The column titles the header shows in its viewport: each title's text,
    // the rectangle it is written in (header viewport coordinates) and the
    // font it is written with, smaller than the cell's when the title needs
    // that to fit.
    struct ColumnTitle {
        QString text;
        QRect rect;
        QFont font;
    };
    std::vector<ColumnTitle> shownColumnTitles() const;
    // The model index of a grid cell of the shown sheet.
    QModelIndex cellIndex(std::int32_t col, std::int32_t row) const;

    // Why a cell is marked (an orange cell of a value the program could not
    // use), in the user's words; "" when it is not. Shown as the cell's tool
    // tip, and on the status bar when the user's action leaves the active
    // cell marked.
    using NoteSource = std::function<std::string(int sheet, std::int32_t col, std::int32_t row)>;
    void setCellNotes(NoteSource source);

    // Whether the sheet tabs are shown (a one-sheet report grid hides them).
    void setTabsShown(bool shown);

signals:
    // The user pasted a block; `block` is the rectangle written (cells the
    // user cannot edit inside it kept their text).
    void pasted(const fluvanta::CellRange& block);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    friend class gridview::GridTableView;
    friend class gridview::GridHeaderView;
    friend class gridview::GridItemDelegate;
    friend class gridview::GridSelectionModel;
    struct Impl;
    Grid& grid_;
    std::unique_ptr<Impl> d_;
};

}  // namespace fluvanta
