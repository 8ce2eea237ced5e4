#include "platform/qt/GridView.h"

#include "platform/qt/GridViewModel.h"
#include "platform/ui/UiService.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QHash>
#include <QStyle>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <set>
#include <tuple>
#include <vector>

namespace fluvanta {

using gridview::GridSheetModel;
using gridview::fromAnsi;
using gridview::toAnsi;

namespace gridview {

// ---- Keys -----------------------------------------------------------------
// The Windows virtual-key code of a key, as the keyDown handlers expect it;
// 0 for keys that have none.
int windowsKeyCode(const QKeyEvent* e) {
    const int k = e->key();
    const bool pad = e->modifiers() & Qt::KeypadModifier;
    if (pad && k >= Qt::Key_0 && k <= Qt::Key_9) return 96 + (k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 65 + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return 48 + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Alt: return 18;
        case Qt::Key_Pause: return 19;
        case Qt::Key_CapsLock: return 20;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        case Qt::Key_Asterisk: return pad ? 106 : 56;
        case Qt::Key_Plus: return pad ? 107 : 187;
        case Qt::Key_Minus: return pad ? 109 : 189;
        case Qt::Key_Period: return pad ? 110 : 190;
        case Qt::Key_Slash: return pad ? 111 : 191;
        case Qt::Key_Semicolon: return 186;
        case Qt::Key_Equal: return 187;
        case Qt::Key_Comma: return 188;
        case Qt::Key_QuoteLeft: return 192;
        case Qt::Key_BracketLeft: return 219;
        case Qt::Key_Backslash: return 220;
        case Qt::Key_BracketRight: return 221;
        case Qt::Key_Apostrophe: return 222;
        default: return 0;
    }
}

int shiftBits(Qt::KeyboardModifiers m) {
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
           ((m & Qt::AltModifier) ? 4 : 0);
}

// The Windows-1252 byte of a typed character, or -1 when the key typed no
// single character that 1252 holds (or typed a control character).
int typedAnsi(const QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return -1;
    const QString t = e->text();
    if (t.size() != 1 || !t.at(0).isPrint()) return -1;
    const std::string b = toAnsi(t);
    if (b.size() != 1 || (b[0] == '?' && t.at(0) != QLatin1Char('?'))) return -1;
    return static_cast<unsigned char>(b[0]);
}

// A Masked cell's mask in the characters of a QLineEdit input mask: '9' or
// '#' a digit, '?' a letter, 'A' a letter or digit, '&' any character;
// anything else stands as itself.
QString qtInputMask(const std::string& mask) {
    QString out;
    for (char c : mask) {
        switch (c) {
            case '9':
            case '#': out += QLatin1Char('9'); break;
            case '?': out += QLatin1Char('a'); break;
            case 'A': out += QLatin1Char('N'); break;
            case '&': out += QLatin1Char('X'); break;
            default:
                if (QStringLiteral("AaNnXx90Dd#HhBb><!{}[];\\").contains(QLatin1Char(c))) out += QLatin1Char('\\');
                out += fromAnsi(std::string_view(&c, 1));
        }
    }
    return out;
}

// A line editor's text as an edit starts, the caret after it. Through an
// input mask the text goes in as typing puts it, from the mask's first place
// on (setText would leave the caret where the text's length says, and the
// mask's literals count in that length: the next key would land past them).
void PutEditorText(QLineEdit& le, const QString& text) {
    if (le.inputMask().isEmpty()) {
        le.setText(text);  // the caret at its end
    } else {
        le.clear();
        le.insert(text);
    }
}

// The first key of an edit started by typing, put over the cell's old text
// as typing over it all would: Ctrl+Z in the editor then gives the old text
// back (a text set outright could not be undone past). The caret after it;
// the editor's signals held, as the grid has the typed text already.
void PutTypedOverOld(QLineEdit& le, const QString& old, const QString& typed) {
    const QSignalBlocker hold(le);
    le.setText(old);
    le.selectAll();
    if (typed.isEmpty()) le.del();
    else le.insert(typed);
}

// What the list adds to the text typed into a list cell that also takes
// typing: nothing when an item is the text itself (letter case aside), else
// the rest of the first item that begins with it. An ID that is the start of
// a longer one (F1A_1200 and F1A_1200BRICK) so stays as typed.
QString completionTail(const QComboBox& list, const QString& typed) {
    if (typed.isEmpty()) return {};
    const int n = list.count();
    for (int i = 0; i < n; ++i)
        if (list.itemText(i).compare(typed, Qt::CaseInsensitive) == 0) return {};
    for (int i = 0; i < n; ++i) {
        const QString item = list.itemText(i);
        if (item.size() > typed.size() && item.startsWith(typed, Qt::CaseInsensitive)) return item.mid(typed.size());
    }
    return {};
}

// The typed text of an editable list cell completed in place: the rest of
// the item follows the caret, selected, so that typing on replaces it and
// Delete or Backspace drops it.
void completeTyped(QComboBox& list) {
    QLineEdit* le = list.lineEdit();
    if (!le || le->hasSelectedText() || le->cursorPosition() != le->text().size()) return;
    const QString typed = le->text();
    const QString tail = completionTail(list, typed);
    if (tail.isEmpty()) return;
    le->setText(typed + tail);
    le->setSelection(static_cast<int>(le->text().size()), -static_cast<int>(tail.size()));
}

// What a number cell's editor lets the user type: an optional minus, digits
// and, when the cell shows decimals, a point followed by no more of them.
QRegularExpression numberEntryPattern(int decimals) {
    const QString frac = decimals > 0 ? QStringLiteral("(\\.\\d{0,%1})?").arg(decimals) : QString();
    return QRegularExpression(QStringLiteral("^-?\\d*") + frac + QStringLiteral("$"));
}

class GridTableView;
class GridHeaderView;
class GridItemDelegate;
class GridSelectionModel;

}  // namespace gridview

using namespace gridview;

// ---- The view's state -------------------------------------------------------
struct GridView::Impl {
    GridView* q;
    Grid& g;
    GridSheetModel* model = nullptr;
    GridTableView* table = nullptr;
    GridTableView* frozen = nullptr;      // the frozen columns
    GridTableView* frozenTop = nullptr;   // the frozen rows
    GridTableView* frozenCorner = nullptr;  // where frozen rows and columns meet
    GridHeaderView* header = nullptr;
    GridHeaderView* frozenHeader = nullptr;
    GridSelectionModel* sel = nullptr;
    QTabBar* tabs = nullptr;
    int listenerId = 0;

    // Guards: `bypass` while the view itself moves the current index (no
    // user event); `userDepth` while a user* call runs (cursor reports are
    // then synced once it returns); `applyingLayout` while the grid's layout
    // is copied into the views (no write-back of sizes).
    bool bypass = false;
    int userDepth = 0;
    bool cursorDirty = false;
    bool applyingLayout = false;
    bool tabsGuard = false;
    bool tabsShown = true;
    bool pushingSelection = false;
    // Scroll positions: `scrollGuard` while the view scrolls to the grid's
    // top row / left column (or resets on a sheet change), `changeDepth`
    // while a change report is handled; a scroll met then is written back
    // to the grid once the report is done.
    bool scrollGuard = false;
    int changeDepth = 0;
    bool scrollPending = false;
    // The grid's topRow/leftCol as the view last wrote or showed them: a
    // different value was set by the program and is scrolled to.
    std::int32_t knownTop = 1, knownLeft = 1;

    // The open editor, and how it starts.
    QPointer<QWidget> editor;
    GridTableView* editorView = nullptr;
    QString editInitText;
    bool editInitSelectAll = false;
    bool editInitTyped = false;  // the edit began with a typed character
    QString editOldText;         // the cell's text as the edit began

    std::vector<CellSpan> appliedSpans;
    // The view has been on the screen (showEvent): its row headers show.
    bool shown = false;
    int frozenCols = 0;
    int frozenRows = 0;
    CellRange pushedSelection = CellRange::cell(0, 0);

    struct UserScope {
        Impl* d;
        explicit UserScope(Impl* dd) : d(dd) { ++d->userDepth; }
        ~UserScope() { --d->userDepth; }
    };
    struct Snapshot {
        int sheet;
        std::int32_t col, row;
        bool editing;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const { return {g.activeSheet(), g.activeCol(), g.activeRow(), g.editMode()}; }

    Impl(GridView* qq, Grid& gg) : q(qq), g(gg) {}

    int sheet() const { return model->sheet(); }
    double dpiX() const { return q->logicalDpiX() > 0 ? q->logicalDpiX() : 96.0; }
    double dpiY() const { return q->logicalDpiY() > 0 ? q->logicalDpiY() : 96.0; }
    int pxX(double twips) const { return twipsToPixels(twips, dpiX()); }
    int pxY(double twips) const { return twipsToPixels(twips, dpiY()); }

    void build();
    void onChange(const GridChange& c);
    void handleChange(const GridChange& c);
    void rebuildTabs();
    void showSheet(int s);
    void applyLayout(const CellRange& range);
    void applySpans();
    void layoutFrozen();
    int frozenWidth() const;
    int frozenHeight() const;
    // The room the frozen rows take below the header rows, their edge
    // line included (0 when none).
    int frozenRoom() const;
    // Every table of the view: the scrolling one, then the overlays, when
    // they have been made (makeOverlays).
    struct Views {
        std::array<GridTableView*, 4> list{};
        std::size_t count = 0;
        GridTableView* const* begin() const { return list.data(); }
        GridTableView* const* end() const { return list.data() + count; }
    };
    Views views() const {
        if (!frozen) return {{table, nullptr, nullptr, nullptr}, 1};
        return {{table, frozen, frozenTop, frozenCorner}, 4};
    }
    // A table set up as every table of the view is.
    void setUpTable(GridTableView* v);
    void watchColumnWidths(GridHeaderView* h);
    void watchRowHeaderClicks(GridTableView* v);
    // The overlays of the frozen rows and columns are made the first time a
    // sheet has any (or a caller asks for one): a sheet without them never
    // pays for three more tables. Made, they are laid out as the sheet asks.
    void makeOverlays();
    void ensureOverlays() {
        if (!frozen) {
            makeOverlays();
            applyLayout(CellRange::all());
        }
    }
    void syncCursor();
    // The first row and column shown in the scrolling part of the table
    // (1-based; 0 when the sheet has none), and the two directions of
    // keeping them in step with the grid's topRow/leftCol.
    std::int32_t shownTopRow() const;
    std::int32_t shownLeftCol() const;
    void pushScroll();
    void applyScroll();
    // Focus went from a widget of the view to one outside it.
    void focusMoved(QWidget* old, QWidget* now);
    bool inside(const QWidget* w) const;
    void afterUser() {
        if (cursorDirty && userDepth == 0) syncCursor();
        if (userDepth == 0) showNote();
    }
    // The note of the active cell on the status bar (setCellNotes).
    void showNote();
    std::string shownNote;
    std::tuple<int, std::int32_t, std::int32_t> noteCell{0, 0, 0};
    // A key is being handed from the table to the cell editor.
    bool forwardingKey = false;
    // The key press the cell editor was given and left to the keyDown
    // handler and itself: one it does not use goes on up to the table, which
    // must not offer it to the program a second time. Only compared, never
    // read: it is forgotten at the key's release.
    const QEvent* keyFromEditor = nullptr;
    // The table that shows a cell: an overlay for a frozen one.
    GridTableView* viewFor(std::int32_t col, std::int32_t row) const;

    // User actions.
    QModelIndex userMoveRequest(const QModelIndex& to);
    void pushSelection();
    bool beginEdit(int action, const QString& typed);
    void endEdit(bool commit);
    void editorClosing(QWidget* ed);
    bool tableKey(GridTableView* v, QKeyEvent* e);
    bool editorKey(QWidget* ed, QKeyEvent* e);
    enum Dir { Up, Down, Left, Right, Next, Previous };
    void moveBy(Dir dir);
    void toggleCheck(const QModelIndex& idx);
    void cellPressed(GridTableView* v, QMouseEvent* e, const QModelIndex& idx);
    void cellDoubleClicked(GridTableView* v, QMouseEvent* e, const QModelIndex& idx);
    void headerPressed(std::int32_t col, std::int32_t headerRow);
    CellRange selectedBlock() const;
    void userClick(std::int32_t col, std::int32_t row) {
        {
            UserScope u(this);
            g.userClick(col, row);
        }
        afterUser();
    }
};

namespace gridview {

// ---- The table ---------------------------------------------------------------
// The sheet is shown by one scrolling table and, over it, up to three
// overlays sharing its model and selection (Qt's "frozen column" way): the
// frozen columns down the left, the frozen rows across the top and, when
// both are frozen, the corner where they meet. The frozen rows stand in the
// lower part of a column header made taller by their height, so the cells of
// the scrolling part never hide under them.
class GridTableView : public QTableView {
public:
    enum Kind { Main, Cols, Rows, Corner };
    GridTableView(GridView::Impl* d, Kind kind, QWidget* parent) : QTableView(parent), d_(d), kind_(kind) {}

    Kind kind() const { return kind_; }
    bool isFrozen() const { return kind_ != Main; }
    QModelIndex move(GridView::Impl::Dir dir) {
        static constexpr CursorAction kAction[] = {MoveUp, MoveDown, MoveLeft, MoveRight, MoveNext, MovePrevious};
        return moveCursor(kAction[dir], Qt::NoModifier);
    }
    void commitAndClose(QWidget* ed) {
        commitData(ed);
        if (d_->editor == ed) closeEditor(ed, QAbstractItemDelegate::NoHint);
    }
    void close(QWidget* ed) { closeEditor(ed, QAbstractItemDelegate::RevertModelCache); }
    void relayout() { updateGeometries(); }
    bool openEditor(const QModelIndex& idx) { return edit(idx, AllEditTriggers, nullptr); }

    // The dark lines that mark where an overlay's frozen cells end: down
    // the overlay at x, across it at y (-1: none).
    static constexpr int kEdge = 2;
    void placeEdges(int x, int y) {
        auto place = [this](QWidget*& line, bool on, const QRect& r) {
            if (!on) {
                if (line) line->hide();
                return;
            }
            if (!line) {
                line = new QWidget(this);
                line->setAutoFillBackground(true);
                QPalette pal = line->palette();
                pal.setColor(QPalette::Window, QColor(128, 128, 128));
                line->setPalette(pal);
            }
            line->setGeometry(r);
            line->show();
            line->raise();
        };
        place(edgeDown_, x >= 0, QRect(x, 0, kEdge, height()));
        place(edgeAcross_, y >= 0, QRect(0, y, width(), kEdge));
    }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override {
        // An overlay's cell comes into view as the table scrolls.
        if (kind_ != Main) {
            d_->table->scrollTo(index, hint);
            return;
        }
        if (!index.isValid()) return;
        // A frozen row or column is always in view: no scrolling that way.
        const bool rowFrozen = index.row() < d_->frozenRows, colFrozen = index.column() < d_->frozenCols;
        if (rowFrozen && colFrozen) return;
        QScrollBar* vb = verticalScrollBar();
        QScrollBar* hb = horizontalScrollBar();
        const int v = vb->value(), h = hb->value();
        {
            const QSignalBlocker keepV(rowFrozen ? vb : nullptr), keepH(colFrozen ? hb : nullptr);
            QTableView::scrollTo(index, hint);
            vb->setValue(rowFrozen ? v : vb->value());
            hb->setValue(colFrozen ? h : hb->value());
        }
        // Elsewhere keep the cell clear of the frozen columns' overlay.
        if (colFrozen || d_->frozenCols <= 0) return;
        const QRect r = visualRect(index);
        const int fw = d_->frozenWidth();
        if (r.left() < fw) hb->setValue(hb->value() - (fw - r.left()));
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (!d_->tableKey(this, e)) QTableView::keyPressEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        const QModelIndex idx = indexAt(e->position().toPoint());
        d_->cellPressed(this, e, idx);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        const QModelIndex idx = indexAt(e->position().toPoint());
        d_->cellDoubleClicked(this, e, idx);
    }
    void wheelEvent(QWheelEvent* e) override {
        // The wheel over the frozen rows scrolls the sheet.
        if (kind_ == Rows || kind_ == Corner) QApplication::sendEvent(d_->table->viewport(), e);
        else QTableView::wheelEvent(e);
    }
    void closeEditor(QWidget* ed, QAbstractItemDelegate::EndEditHint) override {
        // What the editor reports while it goes is no longer the user's edit.
        if (ed) ed->blockSignals(true);
        d_->editorClosing(ed);
        QTableView::closeEditor(ed, QAbstractItemDelegate::NoHint);
        if (d_->editor == ed || !d_->editor) {
            d_->editor = nullptr;
            d_->editorView = nullptr;
        }
        d_->afterUser();
    }
    void updateGeometries() override {
        QTableView::updateGeometries();
        QScrollBar* vb = verticalScrollBar();
        if (kind_ == Rows || kind_ == Corner) {
            vb->setRange(0, 0);  // always the sheet's first rows
        } else if (const int f = d_->frozenRows; f > 0) {
            // The scrolling part starts below the frozen rows, which the
            // overlay shows: they never show twice.
            vb->setRange(f, std::max(f, vb->maximum()));
            keepFrozenRowsAbove();
        }
        if (kind_ == Main) d_->layoutFrozen();
    }
    void scrollContentsBy(int dx, int dy) override {
        QTableView::scrollContentsBy(dx, dy);
        keepFrozenRowsAbove();
    }
    void doItemsLayout() override {
        QTableView::doItemsLayout();
        keepFrozenRowsAbove();
    }
    // Scrolled to its end, the table puts its last row at the bottom, and
    // when the rows after the frozen ones do not fill it, that would show
    // frozen rows (or nothing) at its top: the first row after them goes
    // to the top instead.
    void keepFrozenRowsAbove() {
        const int f = d_->frozenRows;
        if (kind_ == Rows || kind_ == Corner || f <= 0 || f >= model()->rowCount()) return;
        QHeaderView* vh = verticalHeader();
        const int first = vh->sectionPosition(vh->logicalIndex(f));
        if (vh->offset() >= first) return;
        vh->setOffset(first);
        viewport()->update();
        updateEditorGeometries();
    }
    // Only our own calls open editors (see Impl::beginEdit), so that the
    // grid's before-edit event runs first and may refuse.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        if (trigger != AllEditTriggers) {
            // Still let the delegate see mouse events (check boxes).
            return QTableView::edit(index, NoEditTriggers, event);
        }
        return QTableView::edit(index, trigger, event);
    }

    friend struct fluvanta::GridView::Impl;

private:
    GridView::Impl* d_;
    Kind kind_;
    QWidget* edgeDown_ = nullptr;
    QWidget* edgeAcross_ = nullptr;
};

// ---- Selection model: moves of the current cell go through the grid -------
class GridSelectionModel : public QItemSelectionModel {
public:
    GridSelectionModel(GridView::Impl* d, QAbstractItemModel* m) : QItemSelectionModel(m), d_(d) {}

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override {
        if (d_->bypass || !index.isValid() || index == currentIndex()) {
            QItemSelectionModel::setCurrentIndex(index, command);
            return;
        }
        const QModelIndex target = d_->userMoveRequest(index);
        if (!target.isValid()) {
            d_->afterUser();
            return;  // the program kept the cursor where it was
        }
        QItemSelectionModel::setCurrentIndex(target, target == index ? command : ClearAndSelect);
        d_->afterUser();
    }

private:
    GridView::Impl* d_;
};

// ---- Header with one or two rows ------------------------------------------
// The column header paints the sheet's header rows itself, one above the
// other, with their spans (a span may cover both rows), because QHeaderView
// knows a single row of sections. Section sizes, hiding and scrolling stay
// QHeaderView's, so the header lines up with the cells. Below the header
// rows it leaves room for the frozen rows, which their overlay fills.
// Header sections measured from their contents (a title in the header's
// bold font, with the style's margins), remembered for the run: every table
// of every sheet measures the same row and column titles again at each of
// its lay-outs, and the measuring is most of what a lay-out costs. A size
// is kept with all it is measured from: the text, the font, the font's
// resolution, the header's direction, its sort indicator and the style. A
// section with a size or a picture of its own, or a header under a style
// sheet, is measured afresh each time.
class SectionSizes {
public:
    template <typename Measure>
    QSize of(const QHeaderView& h, int logical, Measure&& measure) {
        const QAbstractItemModel* m = h.model();
        const Qt::Orientation o = h.orientation();
        QStyle* style = h.style();
        if (!m || !style || h.testAttribute(Qt::WA_StyleSheet) || style->inherits("QStyleSheetStyle") ||
            m->headerData(logical, o, Qt::SizeHintRole).isValid() ||
            m->headerData(logical, o, Qt::DecorationRole).isValid())
            return measure();
        const QVariant given = m->headerData(logical, o, Qt::FontRole);
        QFont font = given.isValid() && given.canConvert<QFont>() ? qvariant_cast<QFont>(given) : h.font();
        font.setBold(true);
        const qreal dpi = QFontMetricsF(font).fontDpi();
        const bool sort = h.isSortIndicatorShown();
        const QString text = m->headerData(logical, o, Qt::DisplayRole).toString();
        if (auto found = sizes_.constFind(text); found != sizes_.constEnd())
            for (const Entry& e : *found)
                if (e.style == style && e.font == font && e.dpi == dpi && e.orientation == o && e.sort == sort)
                    return e.size;
        const QSize size = measure();
        // A long run meets many row counts (the last hundred titles of each):
        // the sizes start again rather than grow without end.
        if (kept_ >= kMostKept) {
            sizes_.clear();
            kept_ = 0;
        }
        sizes_[text].push_back(Entry{QPointer<QStyle>(style), font, dpi, o, sort, size});
        ++kept_;
        return size;
    }

private:
    struct Entry {
        QPointer<QStyle> style;  // null once that style is gone: never met again
        QFont font;
        qreal dpi;
        Qt::Orientation orientation;
        bool sort;
        QSize size;
    };
    static constexpr int kMostKept = 8192;
    QHash<QString, QList<Entry>> sizes_;
    int kept_ = 0;
};

SectionSizes& KeptSectionSizes() {
    static SectionSizes sizes;
    return sizes;
}

// The row header of a table: Qt's own, its sections measured once.
class RowHeaderView : public QHeaderView {
public:
    explicit RowHeaderView(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
        // As a table makes its own.
        setSectionsClickable(true);
        setHighlightSections(true);
        connect(this, &QHeaderView::sectionPressed, this, [this] { pressTaken_ = true; });
    }

protected:
    QSize sectionSizeFromContents(int logical) const override {
        return KeptSectionSizes().of(*this, logical, [&] { return QHeaderView::sectionSizeFromContents(logical); });
    }
    // Qt takes a press near the line between two rows for a grip to drag
    // the row's height by, and as the rows' heights are fixed it then does
    // nothing at all: that press chooses its row as any other.
    void mousePressEvent(QMouseEvent* e) override {
        pressTaken_ = false;
        QHeaderView::mousePressEvent(e);
        if (pressTaken_ || e->button() != Qt::LeftButton || !sectionsClickable()) return;
        const int logical = logicalIndexAt(e->position().toPoint());
        if (logical >= 0 && sectionResizeMode(logical) == Fixed) emit sectionPressed(logical);
    }

private:
    bool pressTaken_ = false;
};

class GridHeaderView : public QHeaderView {
public:
    GridHeaderView(GridView::Impl* d, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), d_(d) {
        setSectionsClickable(true);
        setHighlightSections(true);
        setMinimumSectionSize(0);
        setDefaultAlignment(Qt::AlignCenter);
    }

    int headerRows() const { return std::clamp(d_->g.colHeaderRows(d_->sheet()), 1, grid::kMaxHeaderRows); }
    int rowHeightPx(int k) const {
        return std::clamp(d_->pxY(d_->g.rowHeight(d_->sheet(), grid::kHeaderRow1 + k)), 1, maximumSectionSize());
    }
    int totalHeight() const {
        int h = 0;
        for (int k = 0; k < headerRows(); ++k) h += rowHeightPx(k);
        return h;
    }
    // The height of the header rows as shown (none when the sheet hides
    // its column headers).
    int titleHeight() const { return d_->g.colHeadersShown(d_->sheet()) ? totalHeight() : 0; }
    // The header row under a y coordinate (kHeaderRow1 or kHeaderRow2).
    std::int32_t headerRowAt(int y) const {
        int top = 0;
        for (int k = 0; k < headerRows(); ++k) {
            top += rowHeightPx(k);
            if (y < top) return grid::kHeaderRow1 + k;
        }
        return grid::kHeaderRow1 + headerRows() - 1;
    }

    // The table reads only the height of its column header: the header
    // rows and the room below them for the frozen rows. Qt's own hint
    // would measure every title in the header's bold font for a width
    // that nothing reads; the width given is the sections' length.
    QSize sizeHint() const override { return QSize(length(), titleHeight() + d_->frozenRoom()); }

protected:
    QSize sectionSizeFromContents(int logical) const override {
        return KeptSectionSizes().of(*this, logical, [&] { return QHeaderView::sectionSizeFromContents(logical); });
    }

public:

    // Calls fn(rect, col, row, logical, selected) for each header cell shown
    // between viewport x positions left and right, spans counted once.
    template <typename Fn>
    void forEachTitle(int left, int right, Fn&& fn) const {
        const int n = count();
        if (n == 0 || titleHeight() == 0) return;
        const int s = d_->sheet();
        int vFirst = visualIndexAt(left);
        int vLast = visualIndexAt(right);
        if (vFirst < 0) vFirst = 0;
        if (vLast < 0) vLast = n - 1;
        const int rows = headerRows();
        const QItemSelectionModel* sm = d_->table->selectionModel();
        int y = 0;
        for (int k = 0; k < rows; ++k) {
            const std::int32_t hr = grid::kHeaderRow1 + k;
            std::set<std::int32_t> done;
            for (int v = vFirst; v <= vLast; ++v) {
                const int li = logicalIndex(v);
                if (li < 0 || isSectionHidden(li)) continue;
                std::int32_t anchorCol = li + 1, anchorRow = hr, cols = 1, spanRows = 1;
                if (auto sp = d_->g.cellSpan(s, li + 1, hr)) {
                    if (sp->row < hr) continue;  // painted with the row above
                    anchorCol = sp->col;
                    anchorRow = sp->row;
                    cols = std::max(1, sp->cols);
                    spanRows = std::clamp(sp->rows, 1, rows - k);
                }
                if (!done.insert(anchorCol).second) continue;
                int x = sectionViewportPosition(anchorCol - 1);
                int w = 0;
                bool selected = sm != nullptr;
                for (std::int32_t c = anchorCol; c < anchorCol + cols && c <= n; ++c) {
                    if (isSectionHidden(c - 1)) continue;
                    w += sectionSize(c - 1);
                    if (selected && !sm->isColumnSelected(c - 1, QModelIndex())) selected = false;
                }
                if (w <= 0) continue;
                int h = 0;
                for (int r = 0; r < spanRows; ++r) h += rowHeightPx(k + r);
                fn(QRect(x, y, w, h), anchorCol, anchorRow, li, selected);
            }
            y += rowHeightPx(k);
        }
    }

    static QRect textRect(const QRect& cell) { return cell.adjusted(3, 1, -3, -1); }
    static constexpr int kTitleFlags = Qt::AlignCenter | Qt::TextWordWrap;

    // The cell's font, made smaller until the title fits its cell whole, so
    // that a long title in a narrow column is not cut off.
    static constexpr double kSmallestTitleSize = 4.0;
    static QFont titleFont(const CellFormat& f, const QString& text, const QRect& cell) {
        QFont font = fontFor(f);
        const QRect room = textRect(cell);
        if (text.isEmpty() || room.width() <= 0 || room.height() <= 0) return font;
        for (double pt = font.pointSizeF(); pt > kSmallestTitleSize; pt -= 0.5) {
            font.setPointSizeF(pt);
            const QRect need = QFontMetrics(font).boundingRect(room, kTitleFlags, text);
            if (need.width() <= room.width() && need.height() <= room.height()) return font;
        }
        font.setPointSizeF(kSmallestTitleSize);
        return font;
    }

    std::vector<GridView::ColumnTitle> shownTitles() const {
        std::vector<GridView::ColumnTitle> out;
        const int s = d_->sheet();
        forEachTitle(0, viewport()->width() - 1,
                     [&](const QRect& r, std::int32_t col, std::int32_t row, int, bool) {
                         const QString text = fromAnsi(d_->g.text(s, col, row));
                         out.push_back({text, textRect(r), titleFont(d_->g.format(s, col, row), text, r)});
                     });
        return out;
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(viewport());
        const int s = d_->sheet();
        forEachTitle(e->rect().left(), e->rect().right(),
                     [&](const QRect& r, std::int32_t col, std::int32_t row, int li, bool selected) {
                         paintCell(p, r, s, col, row, li, selected);
                     });
    }

    // Most titles fit their cells at the cells' own font size: such a title
    // is drawn at that size straight away, and the room the drawing took
    // tells whether it fitted, with no measuring of it beforehand. A title
    // that did not fit is drawn over, its whole cell again, in the font
    // titleFont finds for it.
    void paintCell(QPainter& p, const QRect& r, int s, std::int32_t col, std::int32_t row, int logical,
                   bool selected) {
        const CellFormat f = d_->g.format(s, col, row);
        const QString text = fromAnsi(d_->g.text(s, col, row));
        const QRect room = textRect(r);
        const QFont font = fontFor(f);
        if (!text.isEmpty() && room.width() > 0 && room.height() > 0 && font.pointSizeF() > kSmallestTitleSize) {
            QRect need;
            if (paintTitleCell(p, r, f, logical, selected, font, text, &need) && need.width() <= room.width() &&
                need.height() <= room.height())
                return;
        }
        paintTitleCell(p, r, f, logical, selected, titleFont(f, text, r), text, nullptr);
    }

    // Paints one header cell with its title in `font`. Given `need`, tells
    // whether it holds the room the title took, as titleFont measures it
    // (the painter draws in that very font at the screen's resolution).
    bool paintTitleCell(QPainter& p, const QRect& r, const CellFormat& f, int logical, bool selected,
                        const QFont& font, const QString& text, QRect* need) {
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = r;
        opt.section = logical;
        opt.position = QStyleOptionHeader::Middle;
        if (selected) opt.state |= QStyle::State_On;
        style()->drawControl(QStyle::CE_HeaderSection, &opt, &p, this);
        // A header cell given a colour of its own shows it.
        if (f.backColor != Rgb(255, 255, 255)) p.fillRect(r.adjusted(0, 0, -1, -1), toQColor(f.backColor));
        p.save();
        p.setPen(QColor(160, 160, 160));
        p.drawLine(r.topRight(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.setFont(font);
        p.setPen(toQColor(f.foreColor));
        const bool measured = need && p.font() == font && QFontMetrics(font, p.device()) == QFontMetrics(font);
        p.drawText(textRect(r), kTitleFlags, text, measured ? need : nullptr);
        p.restore();
        return measured;
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->position().y() >= titleHeight()) return;  // the frozen rows' room
        const int li = logicalIndexAt(e->position().toPoint());
        const std::int32_t hr = headerRowAt(e->position().toPoint().y());
        if (e->button() == Qt::RightButton) {
            if (li >= 0) {
                {
                    GridView::Impl::UserScope u(d_);
                    d_->g.userRightClick(0, li + 1, hr, 0, 0);
                }
                d_->afterUser();
            }
            return;
        }
        d_->endEdit(true);
        QHeaderView::mousePressEvent(e);
        if (li >= 0 && e->button() == Qt::LeftButton) d_->headerPressed(li + 1, hr);
    }

private:
    GridView::Impl* d_;
};

// ---- Painting and editors ------------------------------------------------------
class GridItemDelegate : public QStyledItemDelegate {
public:
    GridItemDelegate(GridView::Impl* d, QObject* parent) : QStyledItemDelegate(parent), d_(d) {}

    // A cell with nothing in it (most of a sheet) is its background alone:
    // painted here as the style paints an item with no text, picture, mark,
    // focus or highlight, without the style's measuring of where they would
    // go. True when the cell was painted so.
    static bool emptyCell(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) {
        if (o.features & QStyleOptionViewItem::Alternate) return false;
        if (o.state & (QStyle::State_Selected | QStyle::State_HasFocus)) return false;
        const QVariant text = index.data(Qt::DisplayRole);
        if (text.isValid() && (text.metaType().id() != QMetaType::QString || !text.toString().isEmpty())) return false;
        if (index.data(Qt::DecorationRole).isValid() || index.data(Qt::CheckStateRole).isValid()) return false;
        const QVariant back = index.data(Qt::BackgroundRole);
        if (back.canConvert<QBrush>()) {
            const QBrush brush = qvariant_cast<QBrush>(back);
            if (brush.style() != Qt::NoBrush) {
                const QPointF origin = p->brushOrigin();
                p->setBrushOrigin(o.rect.topLeft());
                p->fillRect(o.rect, brush);
                p->setBrushOrigin(origin);
            }
        }
        return true;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        const bool selected = o.state & QStyle::State_Selected;
        o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        const auto type = static_cast<CellType>(index.data(GridSheetModel::CellTypeRole).toInt());
        if (type == CellType::Button) {
            p->fillRect(o.rect, index.data(Qt::BackgroundRole).value<QBrush>());
            QStyleOptionButton b;
            b.rect = o.rect.adjusted(1, 1, -1, -1);
            b.text = index.data(Qt::DisplayRole).toString();
            b.state = QStyle::State_Enabled | QStyle::State_Raised;
            b.palette = o.palette;
            b.fontMetrics = o.fontMetrics;
            const QWidget* w = o.widget;
            (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &b, p, w);
        } else if (type == CellType::CheckBox) {
            // The mark stands where the cell's alignment puts it (the
            // style would always put it at the left).
            const QWidget* w = o.widget;
            QStyle* st = w ? w->style() : QApplication::style();
            QStyleOptionViewItem bo = o;
            initStyleOption(&bo, index);
            bo.features &= ~QStyleOptionViewItem::HasCheckIndicator;
            bo.text.clear();
            st->drawControl(QStyle::CE_ItemViewItem, &bo, p, w);
            QStyleOptionViewItem co = bo;
            co.rect = checkRect(o, index);
            co.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
            co.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
            st->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &co, p, w);
        } else if (index.data(GridSheetModel::WrapRole).toBool()) {
            // Text that wraps within its cell (the report grids' titles).
            QStyleOptionViewItem wo = o;
            initStyleOption(&wo, index);
            wo.features |= QStyleOptionViewItem::WrapText;
            const QWidget* w = o.widget;
            (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &wo, p, w);
        } else if (!emptyCell(p, o, index)) {
            QStyledItemDelegate::paint(p, o, index);
        }
        if (type == CellType::Picture) {
            const QImage img = index.data(GridSheetModel::PictureRole).value<QImage>();
            if (!img.isNull()) {
                // A centred picture cell (a thumbnail) fits its picture to
                // the cell; any other shows it at its own size from the
                // top left (a report's logo over its span).
                const bool fit = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHCenter;
                const QRect r = fit ? pictureRect(o.rect, img.size())
                                    : QRect(o.rect.topLeft() + QPoint(1, 1), img.size());
                if (!r.isEmpty()) {
                    p->save();
                    p->setRenderHint(QPainter::SmoothPixmapTransform);
                    p->drawImage(r, img);
                    p->restore();
                }
            }
        }
        if (const int sides = index.data(GridSheetModel::OutlineRole).toInt()) {
            p->save();
            p->setPen(QPen(QColor(0, 0, 0), 1));
            const QRect r = o.rect;
            if (sides & 1) p->drawLine(r.topLeft(), r.bottomLeft());
            if (sides & 2) p->drawLine(r.topLeft(), r.topRight());
            if (sides & 4) p->drawLine(r.topRight(), r.bottomRight());
            if (sides & 8) p->drawLine(r.bottomLeft(), r.bottomRight());
            p->restore();
        }
        if (type == CellType::ComboBox) {
            // The drop-down mark of a list cell.
            const int a = std::min(o.rect.height() - 4, 12);
            if (a > 3) {
                QStyleOption arrow;
                arrow.rect = QRect(o.rect.right() - a - 1, o.rect.center().y() - a / 2, a, a);
                arrow.palette = o.palette;
                const QWidget* w = o.widget;
                (w ? w->style() : QApplication::style())->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, p, w);
            }
        }
        if (selected) {
            QColor hl = o.palette.color(QPalette::Highlight);
            hl.setAlpha(70);
            p->fillRect(o.rect, hl);
        }
        const auto* view = qobject_cast<const QAbstractItemView*>(o.widget);
        if (view && view->currentIndex() == index) {
            p->save();
            p->setPen(QPen(QColor(0, 0, 0), 2));
            p->setBrush(Qt::NoBrush);
            p->drawRect(o.rect.adjusted(1, 1, -1, -1));
            p->restore();
        }
    }

    QRect checkRect(const QStyleOptionViewItem& o, const QModelIndex& index) const {
        const QWidget* w = o.widget;
        QStyle* st = w ? w->style() : QApplication::style();
        const QSize mark(st->pixelMetric(QStyle::PM_IndicatorWidth, &o, w),
                         st->pixelMetric(QStyle::PM_IndicatorHeight, &o, w));
        return checkMarkRect(o.rect, index.data(Qt::TextAlignmentRole).value<Qt::Alignment>(), mark);
    }

    // A click on the mark of a check-box cell ticks or clears it; the rest
    // of the cell only selects it.
    bool editorEvent(QEvent* e, QAbstractItemModel* m, const QStyleOptionViewItem& o,
                     const QModelIndex& index) override {
        if (static_cast<CellType>(index.data(GridSheetModel::CellTypeRole).toInt()) != CellType::CheckBox)
            return QStyledItemDelegate::editorEvent(e, m, o, index);
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease &&
            e->type() != QEvent::MouseButtonDblClick)
            return false;  // Space is the table's (tableKey)
        const auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() != Qt::LeftButton || !checkRect(o, index).contains(me->position().toPoint())) return false;
        if (e->type() == QEvent::MouseButtonRelease) d_->toggleCheck(index);
        return true;
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const int s = d_->sheet();
        const std::int32_t col = GridSheetModel::colOf(index), row = GridSheetModel::rowOf(index);
        const CellFormat f = d_->g.format(s, col, row);
        QWidget* ed = nullptr;
        if (f.type == CellType::ComboBox) {
            auto* cb = new QComboBox(parent);
            const QString items = fromAnsi(f.comboList);
            if (!items.isEmpty()) cb->addItems(items.split(QLatin1Char('\t')));
            cb->setMaxVisibleItems(20);
            if (f.comboEditable) {
                // Typed text is the cell's; the list completes it (no
                // completer of Qt's own: it would put its first match over
                // an ID that is the start of another).
                cb->setEditable(true);
                cb->setInsertPolicy(QComboBox::NoInsert);
                cb->setCompleter(nullptr);
                QLineEdit* le = cb->lineEdit();
                le->setFrame(false);
                QObject::connect(le, &QLineEdit::textEdited, le, [d = d_, cb](const QString& before) {
                    // Completed only while the text grows at its end.
                    const QString last = cb->property("gvTyped").toString();
                    if (before.size() > last.size() && before.startsWith(last, Qt::CaseSensitive)) completeTyped(*cb);
                    cb->setProperty("gvTyped", before);
                    GridView::Impl::UserScope u(d);
                    d->g.setEditText(toAnsi(cb->lineEdit()->text()));
                });
                QObject::connect(le, &QLineEdit::cursorPositionChanged, le, [d = d_](int, int pos) {
                    GridView::Impl::UserScope u(d);
                    d->g.setEditCaret(pos);
                });
            }
            QObject::connect(cb, &QComboBox::currentIndexChanged, cb, [d = d_, cb, col, row](int i) {
                // Only a choice made while the cell is edited is the user's
                // (a list that takes typing also matches its text to an item
                // as it loses the focus on closing).
                if (!cb->property("gvInit").toBool() || i < 0 || d->editor != cb || !d->g.editMode()) return;
                cb->setProperty("gvTyped", cb->currentText());
                {
                    GridView::Impl::UserScope u(d);
                    d->g.setEditText(toAnsi(cb->currentText()));
                    d->g.userComboSelChange(col, row);
                }
                d->afterUser();
            });
            ed = cb;
        } else {
            auto* le = new QLineEdit(parent);
            le->setFrame(false);
            if (f.type == CellType::Number) {
                le->setValidator(new QRegularExpressionValidator(numberEntryPattern(f.decimals), le));
            } else if (f.type == CellType::Masked && !f.mask.empty()) {
                le->setInputMask(qtInputMask(f.mask));
            }
            QObject::connect(le, &QLineEdit::textEdited, le, [d = d_](const QString& t) {
                GridView::Impl::UserScope u(d);
                d->g.setEditText(toAnsi(t));
            });
            QObject::connect(le, &QLineEdit::cursorPositionChanged, le, [d = d_](int, int pos) {
                GridView::Impl::UserScope u(d);
                d->g.setEditCaret(pos);
            });
            ed = le;
        }
        ed->setFont(fontFor(f));
        d_->editor = ed;
        return ed;
    }

    void setEditorData(QWidget* ed, const QModelIndex&) const override {
        // Filled once when the editor opens; later reports of the cell do
        // not overwrite what the user is typing.
        if (ed->property("gvInit").toBool()) return;
        if (auto* cb = qobject_cast<QComboBox*>(ed); cb && cb->isEditable()) {
            // The list shows the item the text names; the text stays as it is.
            const QString t = d_->editInitText;
            cb->setCurrentIndex(t.isEmpty() ? -1 : cb->findText(t, Qt::MatchFixedString));
            cb->setEditText(t);
            cb->setProperty("gvTyped", QString());
            if (d_->editInitSelectAll) {
                cb->lineEdit()->selectAll();
            } else {
                cb->lineEdit()->setCursorPosition(static_cast<int>(t.size()));
                if (d_->editInitTyped) {
                    cb->setProperty("gvInit", true);
                    completeTyped(*cb);
                    QMetaObject::invokeMethod(cb, [d = d_, cb] {
                        GridView::Impl::UserScope u(d);
                        if (d->editor == cb) d->g.setEditText(toAnsi(cb->lineEdit()->text()));
                    });
                }
            }
            cb->setProperty("gvTyped", t);
        } else if (auto* cb = qobject_cast<QComboBox*>(ed)) {
            const QString t = d_->editInitText;
            int i = cb->findText(t);
            if (i < 0 && !t.isEmpty()) {
                cb->insertItem(0, t);
                i = 0;
            }
            cb->setCurrentIndex(i);
        } else if (auto* le = qobject_cast<QLineEdit*>(ed)) {
            PutEditorText(*le, d_->editInitText);
            if (d_->editInitSelectAll) le->selectAll();
        }
        ed->setProperty("gvInit", true);
    }

    void setModelData(QWidget* ed, QAbstractItemModel* m, const QModelIndex& index) const override {
        QString t;
        if (auto* cb = qobject_cast<QComboBox*>(ed)) t = cb->currentText();
        else if (auto* le = qobject_cast<QLineEdit*>(ed)) t = le->text();
        // The grid's reports of the commit are synced when the editor has
        // closed (GridTableView::closeEditor), not in the middle of it.
        GridView::Impl::UserScope u(d_);
        m->setData(index, t, Qt::EditRole);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            // (A list that takes typing has the focus itself and hands the
            // keys on to its typing box: they all come here first.)
            auto* w = qobject_cast<QWidget*>(o);
            if (w && d_->editorKey(w, static_cast<QKeyEvent*>(e))) return true;
            if (w && w == d_->editor) d_->keyFromEditor = e;
        } else if (e->type() == QEvent::KeyRelease) {
            d_->keyFromEditor = nullptr;
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    GridView::Impl* d_;
};

}  // namespace gridview

// ---- Building -------------------------------------------------------------------
void GridView::Impl::setUpTable(GridTableView* v) {
    v->setVerticalHeader(new gridview::RowHeaderView(v));
    // Every header is hidden before the model comes, so that the tables do
    // not measure their headers' texts for each change of the row and
    // column counts on the way: a hidden header is not measured. The
    // overlays' headers that never show stay hidden; the sheet shown shows
    // the others as it asks (applyLayout).
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    // The headers' sizes come before the model, so that its sections are
    // made at the sheet's default sizes rather than each resized to them,
    // with a signal for every row. A minimum of none comes first: Qt holds
    // a default size to the header's minimum.
    QHeaderView* vh = v->verticalHeader();
    vh->setMinimumSectionSize(0);
    v->horizontalHeader()->setDefaultSectionSize(std::max(1, pxX(grid::kDefaultColWidth)));
    vh->setDefaultSectionSize(std::max(1, pxY(grid::kDefaultRowHeight)));
    v->setModel(model);
    v->setSelectionModel(sel);
    v->setItemDelegate(new GridItemDelegate(this, v));
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::ExtendedSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectItems);
    v->setTabKeyNavigation(true);
    v->setWordWrap(false);
    v->setCornerButtonEnabled(true);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    v->setGridStyle(Qt::SolidLine);
    vh->setSectionResizeMode(QHeaderView::Fixed);
    vh->setDefaultAlignment(Qt::AlignCenter);
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    v->horizontalHeader()->setStretchLastSection(false);
}

// The user's column widths go back to the grid (twips).
void GridView::Impl::watchColumnWidths(GridHeaderView* h) {
    QObject::connect(h, &QHeaderView::sectionResized, q, [this, h](int logical, int, int size) {
        if (applyingLayout) return;
        applyingLayout = true;
        for (GridTableView* v : views()) {
            QHeaderView* other = v->horizontalHeader();
            if (other != h && other->sectionSize(logical) != size) other->resizeSection(logical, size);
        }
        applyingLayout = false;
        // Only a width the grid does not already give is written back, so
        // that sections laid out by Qt (a reset) never round a width.
        const std::int32_t col = logical + 1;
        if (size > 0 && col <= model->columnCount() && pxX(g.colWidth(sheet(), col)) != size)
            g.setColWidth(sheet(), col, pixelsToTwips(size, dpiX()));
        layoutFrozen();
    });
}

// A click on the row header: the row's header cell (column 0).
void GridView::Impl::watchRowHeaderClicks(GridTableView* v) {
    QObject::connect(v->verticalHeader(), &QHeaderView::sectionPressed, q,
                     [this](int logical) { userClick(grid::kRowHeaderCol, logical + 1); });
}

// Frozen columns: a second table over the left of the first, as wide as
// the frozen columns, sharing model and selection, scrolled with it up
// and down. Frozen rows: a third across the top, below the header rows,
// with the row headers of its rows, scrolled with it sideways. Both
// frozen: a fourth in the corner, never scrolled.
void GridView::Impl::makeOverlays() {
    frozen = new GridTableView(this, GridTableView::Cols, table);
    frozenTop = new GridTableView(this, GridTableView::Rows, table);
    frozenCorner = new GridTableView(this, GridTableView::Corner, table);
    frozenHeader = new GridHeaderView(this, frozen);
    frozen->setHorizontalHeader(frozenHeader);
    for (GridTableView* v : {frozen, frozenTop, frozenCorner}) {
        setUpTable(v);
        v->setFocusPolicy(Qt::NoFocus);
        // A span crossing the frozen edge is drawn by both tables at the
        // same place: no "..." where the overlay cuts it.
        v->setTextElideMode(Qt::ElideNone);
        v->setFrameShape(QFrame::NoFrame);
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->hide();
    }
    table->viewport()->stackUnder(frozen);
    // The table scrolls them (see GridTableView::scrollTo), not the moves
    // of the current cell.
    frozenTop->setAutoScroll(false);
    frozenCorner->setAutoScroll(false);
    // (The table's own scrolling reaches them from build.)
    QObject::connect(frozen->verticalScrollBar(), &QScrollBar::valueChanged, table->verticalScrollBar(),
                     &QScrollBar::setValue);
    QObject::connect(frozenTop->horizontalScrollBar(), &QScrollBar::valueChanged, table->horizontalScrollBar(),
                     &QScrollBar::setValue);
    watchColumnWidths(frozenHeader);
    watchRowHeaderClicks(frozenTop);
    // The overlays take the sheet's spans afresh.
    appliedSpans.clear();
}

// ---- Building -------------------------------------------------------------------
void GridView::Impl::build() {
    model = new GridSheetModel(g, q);
    sel = new GridSelectionModel(this, model);

    table = new GridTableView(this, GridTableView::Main, q);
    header = new GridHeaderView(this, table);
    table->setHorizontalHeader(header);
    setUpTable(table);
    // The overlays, once made, scroll with the table: the frozen columns up
    // and down, the frozen rows sideways (before the scroll goes back to
    // the grid, below).
    QObject::connect(table->verticalScrollBar(), &QScrollBar::valueChanged, q, [this](int value) {
        if (frozen) frozen->verticalScrollBar()->setValue(value);
    });
    QObject::connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, q, [this](int value) {
        if (frozenTop) frozenTop->horizontalScrollBar()->setValue(value);
    });
    // The rows and columns the user scrolls to are the grid's topRow and
    // leftCol.
    for (QScrollBar* bar : {table->verticalScrollBar(), table->horizontalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, q, [this] { pushScroll(); });
    QObject::connect(qApp, &QApplication::focusChanged, q,
                     [this](QWidget* old, QWidget* now) { focusMoved(old, now); });

    watchColumnWidths(header);
    watchRowHeaderClicks(table);
    QObject::connect(sel, &QItemSelectionModel::selectionChanged, q, [this] { pushSelection(); });

    tabs = new QTabBar(q);
    tabs->setShape(QTabBar::RoundedSouth);
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    QObject::connect(tabs, &QTabBar::currentChanged, q, [this](int i) {
        if (tabsGuard || i < 0) return;
        endEdit(true);
        {
            UserScope u(this);
            g.userSelectSheet(i + 1);
        }
        cursorDirty = true;
        syncCursor();
    });

    auto* lay = new QVBoxLayout(q);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(table, 1);
    lay->addWidget(tabs, 0, Qt::AlignLeft);

    // Column widths that fit a text, measured with the cell's font.
    g.setTextMeasure([this](std::string_view text, const CellFormat& fmt) {
        QFontMetrics fm(fontFor(fmt));
        int w = 0;
        for (const QString& line : fromAnsi(text).split(QLatin1Char('\n')))
            w = std::max(w, fm.horizontalAdvance(line));
        return pixelsToTwips(w + 8, dpiX());
    });
    listenerId = g.addListener([this](const GridChange& c) { onChange(c); });

    rebuildTabs();
    showSheet(std::clamp(g.activeSheet(), 1, std::max(1, g.sheetCount())));
}

void GridView::Impl::rebuildTabs() {
    tabsGuard = true;
    const int n = g.sheetCount();
    while (tabs->count() > n) tabs->removeTab(tabs->count() - 1);
    while (tabs->count() < n) tabs->addTab(QString());
    for (int i = 0; i < n; ++i) {
        tabs->setTabText(i, fromAnsi(g.sheetName(i + 1)));
        tabs->setTabVisible(i, g.sheetVisible(i + 1));
    }
    tabs->setCurrentIndex(model ? sheet() - 1 : g.activeSheet() - 1);
    tabs->setVisible(tabsShown && n > 0);
    tabsGuard = false;
}

void GridView::Impl::showSheet(int s) {
    if (editor) {
        QWidget* ed = editor;
        editorView->close(ed);
    }
    // The reset scrolls the table to its top: that is not the user's scroll
    // of the new sheet, whose own top row is shown below (syncCursor).
    const bool guard = scrollGuard;
    scrollGuard = true;
    model->setSheet(s);
    appliedSpans.clear();
    for (GridTableView* v : views()) v->clearSpans();
    pushedSelection = CellRange::cell(0, 0);
    applyLayout(CellRange::all());
    tabsGuard = true;
    tabs->setCurrentIndex(s - 1);
    tabsGuard = false;
    scrollGuard = guard;
    // A sheet opens where it was scrolled to (its own top row and left
    // column), moved only as far as its cursor needs to be seen.
    knownTop = knownLeft = 0;
    cursorDirty = true;
    syncCursor();
}

// ---- Change reports -----------------------------------------------------------------
void GridView::Impl::onChange(const GridChange& c) {
    ++changeDepth;
    handleChange(c);
    --changeDepth;
    if (changeDepth == 0 && scrollPending) pushScroll();
}

void GridView::Impl::handleChange(const GridChange& c) {
    model->invalidateCache();
    if (c.what & GridChange::Sheets) {
        rebuildTabs();
        if (sheet() > g.sheetCount() && g.sheetCount() > 0) {
            showSheet(std::clamp(g.activeSheet(), 1, g.sheetCount()));
            return;
        }
    }
    if (c.what & GridChange::Cursor) {
        if (userDepth > 0) cursorDirty = true;
        else {
            cursorDirty = true;
            syncCursor();
        }
    }
    if (c.sheet != sheet()) return;
    if (c.what & GridChange::Structure) {
        model->syncCounts();
        applyLayout(CellRange::all());
        model->cellsChanged(CellRange::all());
    } else {
        if (c.what & GridChange::Format) applyLayout(c.range);
        if (c.what & (GridChange::Text | GridChange::Format)) model->cellsChanged(c.range);
    }
    if (c.what & (GridChange::Text | GridChange::Format | GridChange::Structure | GridChange::Repaint)) {
        header->viewport()->update();
        table->verticalHeader()->viewport()->update();
        if (frozen) {
            frozenHeader->viewport()->update();
            frozenTop->verticalHeader()->viewport()->update();
        }
    }
    if (c.what & GridChange::Repaint)
        for (GridTableView* v : views()) v->viewport()->update();
    // Rows replaced by the program (a network opened, a sheet rebuilt): a
    // note of the rows that were there goes with them.
    if ((c.what & GridChange::Structure) && userDepth == 0 && !shownNote.empty()) showNote();
}

void GridView::Impl::applyLayout(const CellRange& range0) {
    const int s = sheet();
    const int rows = model->rowCount(), cols = model->columnCount();
    // A sheet with frozen rows or columns has its overlays, laid out whole
    // when they are new.
    const bool overlaysNew =
        !frozen && (std::clamp(g.colsFrozen(s), 0, cols) > 0 || std::clamp(g.rowsFrozen(s), 0, std::max(0, rows - 1)) > 0);
    if (overlaysNew) makeOverlays();
    const CellRange range = overlaysNew ? CellRange::all().normalised() : range0.normalised();
    applyingLayout = true;

    const int oldFrozenCols = frozenCols, oldFrozenRows = frozenRows;
    // The screen's resolution, asked once for the whole sheet: the widget
    // looks it up afresh at each asking.
    const double dpiAcross = dpiX(), dpiDown = dpiY();
    frozenCols = std::clamp(g.colsFrozen(s), 0, cols);
    // At least one row scrolls: the table cannot scroll past its last row
    // to leave its part empty. A sheet made of frozen rows alone shows its
    // last one in the scrolling part.
    frozenRows = std::clamp(g.rowsFrozen(s), 0, std::max(0, rows - 1));
    // The frozen rows stand in the column header's room: it stays while
    // they are there, even when the sheet hides its header rows.
    const bool headerShown = g.colHeadersShown(s) || frozenRows > 0;
    // The row headers come with the view's first showing (showEvent lays the
    // sheet out again): a hidden header is not measured, and the sheets a
    // view is made with are seldom those it first shows. The main window's
    // worksheets are set up after their view, which would otherwise measure
    // the row numbers of a default sheet nobody sees.
    const bool rowHeadersShown = g.rowHeadersShown(s) && shown;
    table->horizontalHeader()->setVisible(headerShown);
    table->verticalHeader()->setVisible(rowHeadersShown);
    if (frozen) {
        frozen->horizontalHeader()->setVisible(headerShown);
        frozenTop->verticalHeader()->setVisible(rowHeadersShown);
    }

    // Widths and hidden flags belong to whole columns, heights to whole
    // rows: a change of cell formats inside a block touches neither, so a
    // loop that formats rows one by one stays cheap.
    const bool columnsToo = range.allRows();
    const bool rowsToo = range.allCols();

    // Columns: widths in twips, hidden flags; the overlays of the frozen
    // columns show only those. Without frozen columns those overlays are
    // not shown, and their flags wait for the columns to be frozen (the
    // change of frozenCols below sets every column's): a wide sheet is not
    // hidden column by column in two tables nobody sees.
    auto applyCol = [&](int c, bool sizeToo) {
        const bool hidden = g.colHidden(s, c);
        const int w0 = std::max(0, twipsToPixels(g.colWidth(s, c), dpiAcross));
        for (GridTableView* v : views()) {
            // Wider than a table can show a column: as wide as it can.
            const int w = std::min(w0, v->horizontalHeader()->maximumSectionSize());
            const bool overlay = v == frozen || v == frozenCorner;
            const bool h = hidden || (overlay && c > frozenCols);
            if ((!overlay || frozenCols > 0) && v->isColumnHidden(c - 1) != h) v->setColumnHidden(c - 1, h);
            if (sizeToo && v->horizontalHeader()->sectionSize(c - 1) != w) v->horizontalHeader()->resizeSection(c - 1, w);
        }
    };
    const int c1 = !columnsToo ? 1 : range.allCols() ? 1 : std::max(1, range.col);
    const int c2 = !columnsToo ? 0 : range.allCols() ? cols : std::min(cols, range.col2);
    for (int c = c1; c <= c2; ++c) applyCol(c, true);
    if (frozenCols != oldFrozenCols)
        for (int c = 1; c <= cols; ++c) applyCol(c, false);

    // Rows: heights and hidden flags. Most rows keep one height: that is
    // the default section size, and only the others are sized one by one.
    // The overlays of the frozen rows need only those.
    auto applyRow = [&](int r) {
        const bool hidden = g.rowHidden(s, r);
        const int h0 = std::max(1, twipsToPixels(g.rowHeight(s, r), dpiDown));
        for (GridTableView* v : views()) {
            if ((v == frozenTop || v == frozenCorner) && r > frozenRows) continue;
            const int h = std::min(h0, v->verticalHeader()->maximumSectionSize());
            if (v->isRowHidden(r - 1) != hidden) v->setRowHidden(r - 1, hidden);
            if (v->verticalHeader()->sectionSize(r - 1) != h && !hidden) v->verticalHeader()->resizeSection(r - 1, h);
        }
    };
    if (!rowsToo || (!range.allRows() && range.row2 < 1)) {
        // no whole data rows changed
    } else {
        const int r1 = range.allRows() ? 1 : std::max(1, range.row);
        const int r2 = range.allRows() ? rows : std::min(rows, range.row2);
        if (range.allRows() && rows > 0) {
            const int def = std::max(1, twipsToPixels(g.rowHeight(s, 1), dpiDown));
            for (GridTableView* v : views())
                if (v->verticalHeader()->defaultSectionSize() != def) v->verticalHeader()->setDefaultSectionSize(def);
        }
        for (int r = r1; r <= r2; ++r) applyRow(r);
    }
    if (frozenRows > oldFrozenRows)
        for (int r = oldFrozenRows + 1; r <= frozenRows; ++r) applyRow(r);
    applySpans();
    for (GridTableView* v : views())
        if (v->showGrid() != g.gridLinesShown(s)) v->setShowGrid(g.gridLinesShown(s));
    applyingLayout = false;
    header->updateGeometry();
    if (frozenHeader) frozenHeader->updateGeometry();
    for (GridTableView* v : views()) v->relayout();
    layoutFrozen();
}

void GridView::Impl::applySpans() {
    const int s = sheet();
    std::vector<CellSpan> spans;
    for (const CellSpan& sp : g.spans(s))
        if (sp.row >= 1 && sp.col >= 1 && (sp.cols > 1 || sp.rows > 1)) spans.push_back(sp);
    if (spans == appliedSpans) return;
    const int rows = model->rowCount(), cols = model->columnCount();
    for (GridTableView* v : views()) {
        v->clearSpans();
        for (const CellSpan& sp : spans) {
            if (sp.row > rows || sp.col > cols) continue;
            v->setSpan(sp.row - 1, sp.col - 1, std::min(sp.rows, rows - sp.row + 1), std::min(sp.cols, cols - sp.col + 1));
        }
    }
    appliedSpans = std::move(spans);
}

int GridView::Impl::frozenWidth() const {
    int w = 0;
    for (int c = 0; c < frozenCols; ++c)
        if (!table->isColumnHidden(c)) w += table->columnWidth(c);
    return w;
}

int GridView::Impl::frozenHeight() const {
    if (!table) return 0;
    int h = 0;
    for (int r = 0; r < frozenRows; ++r)
        if (!table->isRowHidden(r)) h += table->rowHeight(r);
    return h;
}

int GridView::Impl::frozenRoom() const {
    const int h = frozenHeight();
    return h > 0 ? h + GridTableView::kEdge : 0;
}

void GridView::Impl::layoutFrozen() {
    if (!frozenCorner || !table) return;
    const int edge = table->frameWidth();
    const int rowHeaders = table->verticalHeader()->isHidden() ? 0 : table->verticalHeader()->width();
    const int left = edge + rowHeaders;
    const int hh = table->horizontalHeader()->isHidden() ? 0 : table->horizontalHeader()->height();
    const int fh = frozenHeight(), room = frozenRoom();
    // The frozen rows fill the header's room below its header rows.
    const int rowsTop = edge + std::max(0, hh - room);
    const int w = std::min(frozenWidth(), table->viewport()->width());
    const int k = GridTableView::kEdge;
    if (frozenCols > 0) {
        frozen->setGeometry(left, edge, w + k, table->viewport()->height() + hh);
        frozen->placeEdges(w, -1);
        frozen->show();
        frozen->raise();
        frozen->verticalScrollBar()->setValue(table->verticalScrollBar()->value());
    } else {
        frozen->hide();
    }
    if (room > 0) {
        // Its row headers as wide as the table's, so that the columns of
        // both line up and scroll alike.
        if (frozenTop->verticalHeader()->width() != rowHeaders && rowHeaders > 0)
            frozenTop->verticalHeader()->setFixedWidth(rowHeaders);
        frozenTop->setGeometry(edge, rowsTop, rowHeaders + table->viewport()->width(), room);
        frozenTop->placeEdges(-1, fh);
        frozenTop->show();
        frozenTop->raise();
        frozenTop->horizontalScrollBar()->setValue(table->horizontalScrollBar()->value());
    } else {
        frozenTop->hide();
    }
    if (frozenCols > 0 && room > 0) {
        frozenCorner->setGeometry(left, rowsTop, w + k, room);
        frozenCorner->placeEdges(w, fh);
        frozenCorner->show();
        frozenCorner->raise();
    } else {
        frozenCorner->hide();
    }
}

GridTableView* GridView::Impl::viewFor(std::int32_t col, std::int32_t row) const {
    if (!frozen) return table;
    const bool inCols = frozenCols > 0 && col <= frozenCols && frozen->isVisible();
    if (frozenRows > 0 && row <= frozenRows && frozenTop->isVisible())
        return inCols && frozenCorner->isVisible() ? frozenCorner : frozenTop;
    return inCols ? frozen : table;
}

// ---- Cursor and selection ---------------------------------------------------------
void GridView::Impl::syncCursor() {
    cursorDirty = false;
    if (g.activeSheet() != sheet() && g.activeSheet() >= 1 && g.activeSheet() <= g.sheetCount()) {
        showSheet(g.activeSheet());  // calls back here
        return;
    }
    if (editor && !g.editMode()) {
        QWidget* ed = editor;
        editorView->close(ed);
    }
    const int s = sheet();
    applyScroll();
    const QModelIndex idx = model->cellIndex(g.activeCol(), g.activeRow());
    if (idx.isValid() && sel->currentIndex() != idx) {
        bypass = true;
        sel->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
        bypass = false;
        // Before the first show the view has no size to scroll in; showEvent
        // brings the cell into view then.
        if (table->isVisible()) table->scrollTo(idx);
    }
    // A block selected by the program shows as the view's selection.
    const CellRange gs = g.isBlockSelected(s) ? g.selection(s).normalised() : CellRange::cell(0, 0);
    if (!(gs == pushedSelection) && g.isBlockSelected(s)) {
        const int rows = model->rowCount(), cols = model->columnCount();
        const int c1 = gs.allCols() ? 1 : std::clamp(gs.col, 1, cols), c2 = gs.allCols() ? cols : std::clamp(gs.col2, 1, cols);
        const int r1 = gs.allRows() ? 1 : std::clamp(gs.row, 1, rows), r2 = gs.allRows() ? rows : std::clamp(gs.row2, 1, rows);
        if (rows > 0 && cols > 0) {
            pushingSelection = true;
            sel->select(QItemSelection(model->index(r1 - 1, c1 - 1), model->index(r2 - 1, c2 - 1)),
                        QItemSelectionModel::ClearAndSelect);
            pushingSelection = false;
        }
        pushedSelection = gs;
    }
}

std::int32_t GridView::Impl::shownTopRow() const {
    const int r = table->rowAt(0);
    return r < 0 ? 0 : r + 1;
}

std::int32_t GridView::Impl::shownLeftCol() const {
    const int c = table->columnAt(frozenCols > 0 ? frozenWidth() : 0);
    return c < 0 ? 0 : c + 1;
}

void GridView::Impl::pushScroll() {
    if (scrollGuard || !table || !table->isVisible()) return;
    if (changeDepth > 0) {
        scrollPending = true;
        return;
    }
    scrollPending = false;
    const int s = sheet();
    const std::int32_t top = shownTopRow(), left = shownLeftCol();
    if (top >= 1) knownTop = top;
    if (left >= 1) knownLeft = left;
    if ((top < 1 || top == g.topRow(s)) && (left < 1 || left == g.leftCol(s))) return;
    UserScope u(this);
    if (top >= 1 && top != g.topRow(s)) g.setTopRow(s, top);
    if (left >= 1 && left != g.leftCol(s)) g.setLeftCol(s, left);
}

void GridView::Impl::applyScroll() {
    // Before the first show the table has no size to scroll in; showEvent
    // applies the grid's positions then.
    if (!table || !table->isVisible()) return;
    const int s = sheet();
    const std::int32_t top = g.topRow(s), left = g.leftCol(s);
    if (top == knownTop && left == knownLeft) return;
    const bool guard = scrollGuard;
    scrollGuard = true;
    if (top != knownTop && top <= model->rowCount() && top != shownTopRow())
        table->verticalScrollBar()->setValue(table->verticalHeader()->visualIndex(top - 1));
    if (left != knownLeft && left <= model->columnCount() && left > frozenCols && left != shownLeftCol()) {
        const int x = table->horizontalHeader()->sectionPosition(left - 1) - (frozenCols > 0 ? frozenWidth() : 0);
        table->horizontalScrollBar()->setValue(std::max(0, x));
    }
    scrollGuard = guard;
    // A position the table cannot reach (the last rows always fill the
    // view) goes back to the grid as the one shown.
    pushScroll();
}

bool GridView::Impl::inside(const QWidget* w) const {
    // Across windows too: a drop-down list's pop-up belongs to its editor.
    for (; w; w = w->parentWidget())
        if (w == q) return true;
    return false;
}

void GridView::Impl::focusMoved(QWidget* old, QWidget* now) {
    // Only a move of the keyboard focus to another control leaves the
    // grid: not a switch to another program (no new focus widget), and not
    // a box a handler of the grid shows while it runs.
    if (!old || !now || userDepth > 0 || !inside(old) || inside(now)) return;
    if (g.activeSheet() != sheet()) return;
    if (editor) endEdit(true);
    {
        UserScope u(this);
        g.userMoveTo(-1, -1);
    }
    afterUser();
}

QModelIndex GridView::Impl::userMoveRequest(const QModelIndex& to) {
    if (editor) endEdit(true);
    bool ok;
    {
        UserScope u(this);
        ok = g.userMoveTo(GridSheetModel::colOf(to), GridSheetModel::rowOf(to));
    }
    if (!ok || g.activeSheet() != sheet()) {
        cursorDirty = true;
        return {};
    }
    cursorDirty = false;
    pushedSelection = CellRange::cell(0, 0);
    return model->cellIndex(g.activeCol(), g.activeRow());
}

CellRange GridView::Impl::selectedBlock() const {
    const QItemSelection s = sel->selection();
    if (s.isEmpty()) {
        return CellRange::cell(g.activeCol(), g.activeRow());
    }
    int c1 = INT32_MAX, r1 = INT32_MAX, c2 = 0, r2 = 0;
    for (const QItemSelectionRange& r : s) {
        c1 = std::min(c1, r.left() + 1);
        r1 = std::min(r1, r.top() + 1);
        c2 = std::max(c2, r.right() + 1);
        r2 = std::max(r2, r.bottom() + 1);
    }
    CellRange b = CellRange::block(c1, r1, c2, r2);
    if (c1 == 1 && c2 == model->columnCount()) b.col = b.col2 = grid::kAll;
    if (r1 == 1 && r2 == model->rowCount()) b.row = b.row2 = grid::kAll;
    return b;
}

void GridView::Impl::pushSelection() {
    if (pushingSelection || bypass) return;
    const int s = sheet();
    const QItemSelection qs = sel->selection();
    const CellRange b = selectedBlock();
    const bool single = qs.isEmpty() || (!b.allCols() && !b.allRows() && b.col == b.col2 && b.row == b.row2);
    UserScope u(this);
    if (single) {
        if (g.isBlockSelected(s)) g.clearSelection(s);
        pushedSelection = CellRange::cell(0, 0);
    } else {
        g.setSelection(s, b);
        pushedSelection = b.normalised();
    }
    cursorDirty = false;
}

// ---- Editing -------------------------------------------------------------------------
bool GridView::Impl::beginEdit(int action, const QString& typed) {
    if (editor) return true;
    const int s = sheet();
    if (g.activeSheet() != s) return false;
    const std::int32_t col = g.activeCol(), row = g.activeRow();
    const QModelIndex idx = model->cellIndex(col, row);
    if (!idx.isValid() || !(model->flags(idx) & Qt::ItemIsEditable)) return false;
    // A key a number cell's editor would refuse does not start the edit
    // either: the cell keeps its number rather than taking a letter.
    if (action == 2) {
        const CellFormat f0 = g.format(s, col, row);
        if (f0.type == CellType::Number && !numberEntryPattern(f0.decimals).match(typed).hasMatch()) return false;
    }
    bool ok;
    {
        UserScope u(this);
        ok = g.userBeginEdit(col, row, action);
    }
    model->invalidateCache();
    if (!ok || !g.editMode()) {
        cursorDirty = true;
        syncCursor();
        return false;
    }
    // The before-edit handler may have changed the cell (a drop-down list,
    // its text): the editor starts from the cell as it is now.
    const CellFormat f = g.format(s, col, row);
    // A typed character replaces the text of a cell that takes typing; a
    // list that only offers its items starts from the cell's text.
    const bool takesTyping = f.type != CellType::ComboBox || f.comboEditable;
    editInitTyped = action == 2 && takesTyping;
    editOldText = fromAnsi(g.editText());
    if (editInitTyped) {
        editInitText = typed;
        editInitSelectAll = false;
        UserScope u(this);
        g.setEditText(toAnsi(typed));
    } else {
        editInitText = fromAnsi(g.editText());
        editInitSelectAll = action != 2 && g.editModeReplace();
    }
    cursorDirty = false;
    GridTableView* v = viewFor(col, row);
    editorView = v;
    v->scrollTo(idx);
    if (!v->openEditor(idx) || !editor) {
        editorView = nullptr;
        UserScope u(this);
        if (g.editMode()) g.userEndEdit(false);
        return false;
    }
    // The view selects a line editor's whole text on opening; the caret
    // goes where the way of starting the edit puts it.
    if (auto* le = qobject_cast<QLineEdit*>(editor.data())) {
        if (editInitTyped && le->inputMask().isEmpty()) PutTypedOverOld(*le, editOldText, editInitText);
        else if (editInitSelectAll) le->selectAll();
        else if (le->inputMask().isEmpty()) le->setCursorPosition(static_cast<int>(le->text().size()));
        else PutEditorText(*le, editInitText);
    }
    editor->setFocus();
    // A drop-down list cell opens its list, as the control's did; one that
    // takes typing opens it on demand (its button, Alt+Down or F4), so that
    // what is typed goes into the cell.
    if (auto* cb = qobject_cast<QComboBox*>(editor.data()); cb && !cb->isEditable()) cb->showPopup();
    return true;
}

void GridView::Impl::endEdit(bool commit) {
    if (editor && editorView) {
        QWidget* ed = editor;
        {
            UserScope u(this);
            if (commit) editorView->commitAndClose(ed);
            else editorView->close(ed);
        }
        if (editor == ed) {  // not closed by the view (should not happen)
            editor = nullptr;
            editorView = nullptr;
        }
        table->setFocus();
        afterUser();
    } else if (g.editMode()) {
        {
            UserScope u(this);
            g.userEndEdit(commit);
        }
        afterUser();
    }
}

void GridView::Impl::editorClosing(QWidget* ed) {
    if (ed != editor) return;
    // Closed without a commit (Escape, or the view went away): the grid's
    // edit ends with the old text kept.
    if (g.editMode()) {
        UserScope u(this);
        g.userEndEdit(false);
    }
}

void GridView::Impl::toggleCheck(const QModelIndex& idx) {
    if (!(model->flags(idx) & Qt::ItemIsUserCheckable)) return;
    const bool on = idx.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    {
        UserScope u(this);
        model->setData(idx, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    afterUser();
}

// ---- Keys ------------------------------------------------------------------------------
void GridView::Impl::moveBy(Dir dir) {
    const QModelIndex next = table->move(dir);
    if (next.isValid() && next != sel->currentIndex()) {
        sel->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect);
        table->scrollTo(sel->currentIndex());
    }
}

bool GridView::Impl::tableKey(GridTableView*, QKeyEvent* e) {
    if (editor) {
        // A key that reaches the table while a cell is edited belongs to
        // the editor. A key the editor leaves alone (a modifier pressed on
        // its own) is passed up by Qt to the editor's parents, this table
        // among them: handed over once, it ends here the second time, or
        // editor and table would hand it to each other without end.
        if (forwardingKey) return true;
        if (e == keyFromEditor) {
            // Come up from the editor, which had it first.
            keyFromEditor = nullptr;
            return true;
        }
        forwardingKey = true;
        QApplication::sendEvent(editor, e);
        forwardingKey = false;
        keyFromEditor = nullptr;
        return true;
    }
    const Snapshot before = snapshot();
    const int vk = windowsKeyCode(e);
    if (vk) {
        int k;
        {
            UserScope u(this);
            k = g.userKeyDown(vk, shiftBits(e->modifiers()));
        }
        if (k == 0 || !(snapshot() == before)) {
            // Swallowed, or the handler moved the cursor itself.
            cursorDirty = true;
            syncCursor();
            return true;
        }
        afterUser();
    }
    const QModelIndex cur = sel->currentIndex();
    if (e->matches(QKeySequence::Copy)) {
        q->copy();
        return true;
    }
    if (e->matches(QKeySequence::Cut)) {
        q->cut();
        return true;
    }
    if (e->matches(QKeySequence::Paste)) {
        q->paste();
        return true;
    }
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    switch (e->key()) {
        case Qt::Key_F2: beginEdit(0, {}); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: moveBy(shift ? Up : Down); return true;
        case Qt::Key_Tab: moveBy(shift ? Previous : Next); return true;
        case Qt::Key_Backtab: moveBy(Previous); return true;
        case Qt::Key_Delete: q->clearSelectedCells(); return true;
        case Qt::Key_Backspace: beginEdit(2, QString()); return true;
        case Qt::Key_Space:
            if (cur.isValid() && static_cast<CellType>(cur.data(GridSheetModel::CellTypeRole).toInt()) == CellType::CheckBox) {
                toggleCheck(cur);
                return true;
            }
            break;
        default: break;
    }
    const int ch = typedAnsi(e);
    if (ch >= 0) {
        int k;
        {
            UserScope u(this);
            k = g.userKeyPress(ch);
        }
        afterUser();
        if (k > 0 && k < 256) beginEdit(2, fromAnsi(std::string(1, static_cast<char>(k))));
        return true;
    }
    return false;
}

bool GridView::Impl::editorKey(QWidget* ed, QKeyEvent* e) {
    if (ed != editor) return false;
    const Snapshot before = snapshot();
    const int vk = windowsKeyCode(e);
    if (vk) {
        int k;
        {
            UserScope u(this);
            k = g.userKeyDown(vk, shiftBits(e->modifiers()));
        }
        if (k == 0) {
            afterUser();
            return true;
        }
        if (!(snapshot() == before) || !g.editMode()) {
            // The handler ended the edit or moved the cursor itself.
            cursorDirty = true;
            syncCursor();
            return true;
        }
        afterUser();
    }
    auto* le = qobject_cast<QLineEdit*>(ed);
    // The typing box of a list cell that takes typing.
    auto* cb = qobject_cast<QComboBox*>(ed);
    QLineEdit* typing = le ? le : cb ? cb->lineEdit() : nullptr;
    if (cb && typing && e->matches(QKeySequence::Undo)) {
        // The list's completions put whole texts in, which the typing box's
        // undo cannot step back through: Ctrl+Z gives back the text the cell
        // had as the edit began.
        typing->setText(editOldText);
        cb->setProperty("gvTyped", editOldText);
        UserScope u(this);
        g.setEditText(toAnsi(editOldText));
        g.setEditCaret(typing->cursorPosition());
        return true;
    }
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            endEdit(true);
            moveBy(shift ? Up : Down);
            return true;
        case Qt::Key_Tab:
            endEdit(true);
            moveBy(shift ? Previous : Next);
            return true;
        case Qt::Key_Backtab:
            endEdit(true);
            moveBy(Previous);
            return true;
        case Qt::Key_Escape: endEdit(false); return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (!le) return false;  // a list moves its choice
            endEdit(true);
            moveBy(e->key() == Qt::Key_Up ? Up : Down);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (typing && g.arrowsExitEditMode()) {
                endEdit(true);
                moveBy(e->key() == Qt::Key_Left ? Left : Right);
                return true;
            }
            return false;
        default: break;
    }
    const int ch = typedAnsi(e);
    if (ch >= 0) {
        int k;
        {
            UserScope u(this);
            k = g.userKeyPress(ch);
        }
        afterUser();
        if (k <= 0) return true;
        if (k != ch && typing && k < 256) {
            typing->insert(fromAnsi(std::string(1, static_cast<char>(k))));
            UserScope u(this);
            g.setEditText(toAnsi(typing->text()));
            g.setEditCaret(typing->cursorPosition());
            return true;
        }
    }
    return false;
}

// ---- Mouse -----------------------------------------------------------------------------
void GridView::Impl::cellPressed(GridTableView* v, QMouseEvent* e, const QModelIndex& idx) {
    if (v->isFrozen()) table->setFocus();
    if (editor) endEdit(true);
    if (idx.isValid() && e->button() == Qt::RightButton) {
        // The program's pop-up menu; the active cell stays.
        const QPoint p = v->viewport()->mapTo(q, e->position().toPoint());
        {
            UserScope u(this);
            g.userRightClick(0, GridSheetModel::colOf(idx), GridSheetModel::rowOf(idx),
                             static_cast<int>(pixelsToTwips(p.x(), dpiX())),
                             static_cast<int>(pixelsToTwips(p.y(), dpiY())));
        }
        afterUser();
        e->accept();
        return;
    }
    v->QTableView::mousePressEvent(e);
    if (!idx.isValid() || e->button() != Qt::LeftButton) return;
    if (sel->currentIndex() != idx) return;  // the move was refused
    const std::int32_t col = GridSheetModel::colOf(idx), row = GridSheetModel::rowOf(idx);
    userClick(col, row);
    if (static_cast<CellType>(idx.data(GridSheetModel::CellTypeRole).toInt()) == CellType::Button &&
        g.editable(sheet(), col, row)) {
        {
            UserScope u(this);
            g.userButtonClick(col, row);
        }
        afterUser();
    }
}

void GridView::Impl::cellDoubleClicked(GridTableView* v, QMouseEvent* e, const QModelIndex& idx) {
    if (!idx.isValid()) {
        v->QTableView::mouseDoubleClickEvent(e);
        return;
    }
    const std::int32_t col = GridSheetModel::colOf(idx), row = GridSheetModel::rowOf(idx);
    if (e->button() == Qt::RightButton) {
        const QPoint p = v->viewport()->mapTo(q, e->position().toPoint());
        {
            UserScope u(this);
            g.userRightClick(1, col, row, static_cast<int>(pixelsToTwips(p.x(), dpiX())),
                             static_cast<int>(pixelsToTwips(p.y(), dpiY())));
        }
        afterUser();
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    {
        UserScope u(this);
        g.userDblClick(col, row);
    }
    afterUser();
    if (sel->currentIndex() == idx) beginEdit(0, {});
}

void GridView::Impl::headerPressed(std::int32_t col, std::int32_t headerRow) { userClick(col, headerRow); }

// ---- GridView ------------------------------------------------------------------------------
GridView::GridView(Grid& grid, QWidget* parent) : QWidget(parent), grid_(grid), d_(std::make_unique<Impl>(this, grid)) {
    d_->build();
}

GridView::~GridView() {
    grid_.removeListener(d_->listenerId);
    grid_.setTextMeasure(nullptr);
    // The views go before the Impl they call back into.
    d_->editor = nullptr;
    d_->tabs->disconnect();
    d_->sel->disconnect();
    delete d_->tabs;
    delete d_->table;
    d_->table = nullptr;
    d_->frozen = nullptr;
    d_->frozenTop = nullptr;
    d_->frozenCorner = nullptr;
}

int GridView::shownSheet() const { return d_->sheet(); }
bool GridView::beginEdit(int action, const QString& typed) { return d_->beginEdit(action, typed); }
void GridView::endEdit(bool commit) { d_->endEdit(commit); }
bool GridView::isEditing() const { return d_->editor != nullptr; }
void GridView::commitOpenEdit() {
    if (isEditing()) endEdit(true);
}

void GridView::copy() {
    const int s = d_->sheet();
    CellRange b = d_->selectedBlock().normalised();
    // Whole rows or columns copy up to the last cell holding text.
    if (b.allCols()) b.col = 1, b.col2 = std::max<std::int32_t>(1, grid_.dataColCnt(s));
    if (b.allRows()) b.row = 1, b.row2 = std::max<std::int32_t>(1, grid_.dataRowCnt(s));
    QApplication::clipboard()->setText(fromAnsi(grid_.copyText(s, b)));
}

void GridView::cut() {
    copy();
    clearSelectedCells();
}

void GridView::paste() {
    const int s = d_->sheet();
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) return;
    d_->endEdit(true);
    const CellRange b = d_->selectedBlock().normalised();
    const std::int32_t col = b.allCols() ? 1 : b.col, row = b.allRows() ? 1 : b.row;
    std::optional<CellRange> done;
    {
        Impl::UserScope u(d_.get());
        done = grid_.pasteText(s, col, row, toAnsi(text), true);
    }
    d_->afterUser();
    if (!done) return;
    const CellRange r = done->normalised();
    d_->pushingSelection = true;
    d_->sel->select(QItemSelection(d_->model->cellIndex(r.col, r.row), d_->model->cellIndex(r.col2, r.row2)),
                    QItemSelectionModel::ClearAndSelect);
    d_->pushingSelection = false;
    d_->pushSelection();
    emit pasted(*done);
}

void GridView::clearSelectedCells() {
    const int s = d_->sheet();
    if (grid_.activeSheet() != s) return;
    d_->endEdit(true);
    CellRange b = d_->selectedBlock().normalised();
    if (b.allCols()) b.col = 1, b.col2 = grid_.maxCols(s);
    if (b.allRows()) b.row = 1, b.row2 = std::min(grid_.maxRows(s), std::max<std::int32_t>(1, grid_.dataRowCnt(s)));
    const std::int32_t activeCol = grid_.activeCol(), activeRow = grid_.activeRow();
    {
        Impl::UserScope u(d_.get());
        // Each emptied cell is the user's edit, with its events; cells the
        // user cannot edit, and empty ones, are left alone.
        for (std::int32_t r = b.row; r <= b.row2; ++r)
            for (std::int32_t c = b.col; c <= b.col2; ++c)
                if (!grid_.text(s, c, r).empty() && grid_.editable(s, c, r)) grid_.userEditCell(c, r, "");
        // The edits moved the active cell along; the cursor stays where the
        // user left it.
        if (grid_.activeCol() != activeCol || grid_.activeRow() != activeRow) {
            grid_.setActiveCell(activeCol, activeRow);
            if (b.col != b.col2 || b.row != b.row2) grid_.setSelection(s, d_->selectedBlock());
        }
    }
    d_->cursorDirty = false;
}

int GridView::twipsToPixelsX(double twips) const { return d_->pxX(twips); }
int GridView::twipsToPixelsY(double twips) const { return d_->pxY(twips); }
QTableView* GridView::tableView() const { return d_->table; }

std::vector<GridView::ColumnTitle> GridView::shownColumnTitles() const { return d_->header->shownTitles(); }
QTableView* GridView::frozenView() const {
    d_->ensureOverlays();
    return d_->frozen;
}
QTableView* GridView::frozenRowsView() const {
    d_->ensureOverlays();
    return d_->frozenTop;
}
QTableView* GridView::frozenCornerView() const {
    d_->ensureOverlays();
    return d_->frozenCorner;
}
QTabBar* GridView::tabBar() const { return d_->tabs; }
gridview::GridSheetModel* GridView::sheetModel() const { return d_->model; }
QModelIndex GridView::cellIndex(std::int32_t col, std::int32_t row) const { return d_->model->cellIndex(col, row); }

void GridView::setCellNotes(NoteSource source) {
    d_->model->setNoteSource(std::move(source));
    d_->shownNote.clear();
}

void GridView::Impl::showNote() {
    const int s = sheet();
    const std::int32_t col = g.activeCol(), row = g.activeRow();
    std::string n = g.activeSheet() == s && col >= 1 && row >= 1 ? model->note(col, row) : std::string();
    if (!n.empty()) {
        // A note is shown again for another cell: the status bar may have
        // said something else since.
        const std::tuple<int, std::int32_t, std::int32_t> cell{s, col, row};
        const bool moved = cell != noteCell;
        noteCell = cell;
        if (n == shownNote && !moved) return;
    } else if (!shownNote.empty()) {
        // The note stays while its cell is still marked (the user has moved
        // on from it with Enter); once that is put right, or the sheet holds
        // other rows, it goes.
        const auto [ns, nc, nr] = noteCell;
        if (ns == s && model->note(nc, nr) == shownNote) return;
    }
    if (n == shownNote) return;
    // Other texts of the status bar are left alone.
    ui().setStatusText(n);
    shownNote = n;
}

void GridView::setTabsShown(bool shown) {
    d_->tabsShown = shown;
    d_->rebuildTabs();
}

void GridView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    d_->layoutFrozen();
}

void GridView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Tab sizes worked out while the view was hidden leave out the sheet
    // names, and the layout keeps that narrow size, squeezing the names
    // behind scroll arrows. Now that the tabs know their sizes, let the
    // layout ask again so every tab gets the room it needs.
    d_->tabs->updateGeometry();
    d_->shown = true;
    d_->applyLayout(CellRange::all());
    d_->applyScroll();
    if (d_->sel->currentIndex().isValid()) d_->table->scrollTo(d_->sel->currentIndex());
}

}  // namespace fluvanta
