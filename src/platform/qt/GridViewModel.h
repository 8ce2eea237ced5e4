#pragma once
// Internal to the grid view: the item-model adapter over one sheet of a
// fluvanta::Grid, and the small conversions the view needs at the Qt
// boundary (Windows-1252 bytes <-> QString, twips <-> pixels, fonts and
// colours). Forms use GridView.h, not this header.
//
// The adapter never copies the sheet: every data() call reads the cell from
// the grid on demand. Row and column counts are cached only so that count
// changes can be announced to Qt as inserted/removed rows at the end.
#include "platform/grid/Grid.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace fluvanta::gridview {

// Windows-1252 bytes to text and back. Characters 1252 cannot hold become '?'.
QString fromAnsi(std::string_view bytes);
std::string toAnsi(const QString& text);

// Twips (1/1440 inch) to pixels at `dpi` dots per inch, and back.
int twipsToPixels(double twips, double dpi);
double pixelsToTwips(int pixels, double dpi);

// A grid colour (red in the low byte) as a QColor.
QColor toQColor(std::int32_t rgb);

// The installed family standing in for a Windows font name, and a QFont for
// a cell format.
QString fontFamilyFor(std::string_view windowsName);
QFont fontFor(const CellFormat& fmt);

// The text a cell shows: a Number cell whose whole text is a number shows
// it with the cell's decimal places; a Button shows its caption; a CheckBox
// shows no text. Anything else shows as stored.
QString displayText(const CellFormat& fmt, const std::string& text);

// Where the mark of a check-box cell stands in the cell's rectangle: at the
// left, the right or the centre as the cell is aligned, three pixels in from
// the side, centred vertically.
QRect checkMarkRect(const QRect& cell, Qt::Alignment align, const QSize& mark);

// A Number cell's typed text as stored: with the cell's decimal places when
// it reads as a number, else unchanged (empty stays empty).
std::string normaliseNumber(const std::string& typed, int decimals);

class GridSheetModel : public QAbstractTableModel {
public:
    // Roles the delegate reads.
    //  CellTypeRole: the cell's CellType as an int;
    //  WrapRole: the cell's text wraps within it;
    //  PictureRole: the cell's picture (a QImage; none when it has none);
    //  OutlineRole: the sides of the cell on an outline's edge (bits 1 left,
    //  2 top, 4 right, 8 bottom) - the cell of a span reports the span's.
    enum Role { CellTypeRole = Qt::UserRole + 1, WrapRole, PictureRole, OutlineRole };

    GridSheetModel(Grid& grid, QObject* parent = nullptr);

    Grid& grid() const { return grid_; }
    int sheet() const { return sheet_; }
    // Shows another sheet (a model reset).
    void setSheet(int sheet);

    // Grid addresses of an index and back (cells are 1-based in the grid).
    static std::int32_t colOf(const QModelIndex& i) { return i.column() + 1; }
    static std::int32_t rowOf(const QModelIndex& i) { return i.row() + 1; }
    QModelIndex cellIndex(std::int32_t col, std::int32_t row) const {
        return index(row - 1, col - 1);
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // EditRole: the user's edit of the cell. When the grid is editing this
    // cell, the text becomes the edit text and the edit ends (userEndEdit);
    // otherwise the whole edit runs through userEditCell. CheckStateRole
    // toggles a check box the same way. Refused edits return false.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Called by the view on the grid's change reports for this sheet.
    // Announces count changes as rows/columns added or removed at the end.
    void syncCounts();
    // Repaints the cells of `range` (grid addresses, -1 = all).
    void cellsChanged(const CellRange& range);
    // Why a cell is marked, in the user's words ("" when it is not): the
    // cell's tool tip (ToolTipRole).
    using NoteSource = std::function<std::string(int sheet, std::int32_t col, std::int32_t row)>;
    void setNoteSource(NoteSource source) { notes_ = std::move(source); }
    std::string note(std::int32_t col, std::int32_t row) const {
        return notes_ ? notes_(sheet_, col, row) : std::string();
    }

    // Forgets the cached format (after any change of the grid).
    void invalidateCache() const { cacheValid_ = false; }

    // Number of cell reads made through data() since the last reset of the
    // counter: lets tests prove that opening a large sheet reads only what
    // is shown.
    std::uint64_t cellReads() const { return cellReads_; }
    void resetCellReads() { cellReads_ = 0; }

private:
    const CellFormat& formatOf(std::int32_t col, std::int32_t row) const;

    Grid& grid_;
    NoteSource notes_;
    int sheet_ = 1;
    int rows_ = 0;
    int cols_ = 0;
    mutable bool cacheValid_ = false;
    mutable std::int32_t cacheCol_ = 0, cacheRow_ = 0;
    mutable CellFormat cache_;
    mutable std::uint64_t cellReads_ = 0;
    // Pictures decoded once per picture (the grid shares a picture's bytes;
    // the cache holds them so an address is never reused while cached).
    // Grids without pictures never fill it.
    struct DecodedPicture {
        CellPictureBytes bytes;
        QImage image;
    };
    mutable std::map<const void*, DecodedPicture> pictures_;
};

// Where the picture of a centred picture cell is drawn: as large as fits
// the cell less a pixel on each side, its shape kept, centred.
QRect pictureRect(const QRect& cell, const QSize& picture);

}  // namespace fluvanta::gridview
