#include "platform/qt/GridViewModel.h"
#include "platform/canvas/Fonts.h"
#include "platform/grid/CellNumbers.h"
#include "platform/qt/ProgramApplication.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/EventErrors.h"
#include "platform/runtime/Format.h"

#include "platform/runtime/Text.h"

#include <QBrush>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace fluvanta::gridview {

// ---- Windows-1252 --------------------------------------------------------
QString fromAnsi(std::string_view bytes) { return toQString(bytes); }

std::string toAnsi(const QString& text) { return fromQString(text); }

// ---- Units, colours, fonts ----------------------------------------------
int twipsToPixels(double twips, double dpi) {
    // A size beyond every int stops at the largest rather than wrapping
    // round to a negative or tiny one; one that is no number at all is none.
    constexpr double most = std::numeric_limits<int>::max();
    const double px = twips * dpi / 1440.0;
    if (std::isnan(px)) return 0;
    if (!(px < most)) return std::numeric_limits<int>::max();
    if (!(px > -most)) return -std::numeric_limits<int>::max();
    return static_cast<int>(std::lround(px));
}

double pixelsToTwips(int pixels, double dpi) {
    return dpi > 0 ? pixels * 1440.0 / dpi : pixels * 15.0;
}

QColor toQColor(std::int32_t rgb) {
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QString fontFamilyFor(std::string_view name) {
    // The worksheets name Windows faces; they are drawn in the families the
    // rest of the program draws them in.
    return fromAnsi(MapFontFamily(name));
}

QFont fontFor(const CellFormat& fmt) {
    QFont f(fontFamilyFor(fmt.fontName));
    f.setPointSizeF(fmt.fontSize > 0 ? std::min<double>(fmt.fontSize, kLargestFontSize) : kDefaultFontSize);
    f.setBold(fmt.bold);
    f.setItalic(fmt.italic);
    return f;
}

// ---- Numbers ---------------------------------------------------------------
QString displayText(const CellFormat& fmt, const std::string& text) {
    switch (fmt.type) {
        case CellType::CheckBox: return {};
        case CellType::Button: return fromAnsi(fmt.buttonText);
        case CellType::Number: {
            double v = 0;
            if (ReadCellNumber(text, v)) return QString::fromLatin1(CellNumberText(v, fmt.decimals));
            return fromAnsi(text);
        }
        default: return fromAnsi(text);
    }
}

QRect checkMarkRect(const QRect& cell, Qt::Alignment align, const QSize& mark) {
    constexpr int kInset = 3;
    int x = cell.left() + kInset;
    if (align & Qt::AlignRight) x = cell.right() + 1 - kInset - mark.width();
    else if (align & Qt::AlignHCenter) x = cell.left() + (cell.width() - mark.width()) / 2;
    const int y = cell.top() + (cell.height() - mark.height()) / 2;
    return QRect(QPoint(x, y), mark);
}

std::string normaliseNumber(const std::string& typed, int decimals) { return EnteredCellNumber(typed, decimals); }

// ---- The adapter -------------------------------------------------------------
GridSheetModel::GridSheetModel(Grid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {
    sheet_ = std::clamp(grid_.activeSheet(), 1, std::max(1, grid_.sheetCount()));
    rows_ = std::max(0, grid_.maxRows(sheet_));
    cols_ = std::max(0, grid_.maxCols(sheet_));
}

QRect pictureRect(const QRect& cell, const QSize& picture) {
    const QRect room = cell.adjusted(1, 1, -1, -1);
    if (picture.isEmpty() || room.isEmpty()) return {};
    const QSize size = picture.scaled(room.size(), Qt::KeepAspectRatio);
    return QRect(room.left() + (room.width() - size.width()) / 2, room.top() + (room.height() - size.height()) / 2,
                 size.width(), size.height());
}

void GridSheetModel::setSheet(int sheet) {
    beginResetModel();
    sheet_ = sheet;
    pictures_.clear();
    rows_ = std::max(0, grid_.maxRows(sheet_));
    cols_ = std::max(0, grid_.maxCols(sheet_));
    cacheValid_ = false;
    endResetModel();
}

int GridSheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int GridSheetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

const CellFormat& GridSheetModel::formatOf(std::int32_t col, std::int32_t row) const {
    // Painting asks for several roles of one cell in a row: resolve its
    // format once.
    if (!cacheValid_ || cacheCol_ != col || cacheRow_ != row) {
        cache_ = grid_.format(sheet_, col, row);
        cacheCol_ = col;
        cacheRow_ = row;
        cacheValid_ = true;
    }
    return cache_;
}

QVariant GridSheetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const std::int32_t col = colOf(index), row = rowOf(index);
    switch (role) {
        case Qt::DisplayRole:
            ++cellReads_;
            return displayText(formatOf(col, row), grid_.text(sheet_, col, row));
        case Qt::EditRole:
            ++cellReads_;
            return fromAnsi(grid_.text(sheet_, col, row));
        case Qt::CheckStateRole:
            if (formatOf(col, row).type != CellType::CheckBox) return {};
            ++cellReads_;
            return grid_.text(sheet_, col, row) == "1" ? Qt::Checked : Qt::Unchecked;
        case Qt::BackgroundRole:
            return QBrush(toQColor(grid_.shownBackColor(sheet_, col, row)));
        case Qt::ToolTipRole: {
            const std::string n = note(col, row);
            return n.empty() ? QVariant() : QVariant(fromAnsi(n));
        }
        case Qt::ForegroundRole:
            return QBrush(toQColor(formatOf(col, row).foreColor));
        case Qt::FontRole:
            return fontFor(formatOf(col, row));
        case Qt::TextAlignmentRole: {
            const CellFormat& f = formatOf(col, row);
            Qt::Alignment a = Qt::AlignVCenter;
            if (f.hAlign == HAlign::Right) a |= Qt::AlignRight;
            else if (f.hAlign == HAlign::Centre) a |= Qt::AlignHCenter;
            else a |= Qt::AlignLeft;
            return QVariant::fromValue(a);
        }
        case CellTypeRole:
            return static_cast<int>(formatOf(col, row).type);
        case WrapRole:
            return formatOf(col, row).wrap;
        case PictureRole: {
            const CellPictureBytes bytes = grid_.cellPicture(sheet_, col, row);
            if (!bytes) return {};
            auto found = pictures_.find(bytes.get());
            if (found == pictures_.end()) {
                if (pictures_.size() >= 1024) pictures_.clear();  // a bound, not an expected size
                QImage img;
                img.loadFromData(bytes->data(), static_cast<int>(bytes->size()));
                found = pictures_.emplace(bytes.get(), DecodedPicture{bytes, std::move(img)}).first;
            }
            const QImage& img = found->second.image;
            return img.isNull() ? QVariant() : QVariant(img);
        }
        case OutlineRole: {
            std::int32_t c1 = col, c2 = col, r1 = row, r2 = row;
            if (const auto span = grid_.cellSpan(sheet_, col, row)) {
                c1 = span->col;
                r1 = span->row;
                c2 = span->col + span->cols - 1;
                r2 = span->row + span->rows - 1;
            }
            int bits = 0;
            for (const auto& o : grid_.outlines(sheet_)) {
                const CellRange b = o.block;
                const bool rows = b.allRows() || (r1 <= b.row2 && r2 >= b.row);
                const bool cols = b.allCols() || (c1 <= b.col2 && c2 >= b.col);
                if (rows && c1 <= b.col && b.col <= c2) bits |= 1;
                if (cols && r1 <= b.row && b.row <= r2) bits |= 2;
                if (rows && c1 <= b.col2 && b.col2 <= c2) bits |= 4;
                if (cols && r1 <= b.row2 && b.row2 <= r2) bits |= 8;
            }
            return bits;
        }
        default:
            return {};
    }
}

QVariant GridSheetModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Vertical) {
        const CellView t = grid_.text(sheet_, grid::kRowHeaderCol, section + 1);
        return t.empty() ? QString::number(section + 1) : fromAnsi(t);
    }
    // The title row (the sheet's last header row); the header view paints
    // both rows itself.
    return fromAnsi(grid_.text(sheet_, section + 1, grid::kTitleRow));
}

Qt::ItemFlags GridSheetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const std::int32_t col = colOf(index), row = rowOf(index);
    if (!grid_.editable(sheet_, col, row)) return fl;
    switch (formatOf(col, row).type) {
        case CellType::CheckBox: return fl | Qt::ItemIsUserCheckable;
        case CellType::Button:
        case CellType::Picture:
        case CellType::Static: return fl;
        default: return fl | Qt::ItemIsEditable;
    }
}

bool GridSheetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    const std::int32_t col = colOf(index), row = rowOf(index);
    std::string text;
    if (role == Qt::CheckStateRole) {
        if (formatOf(col, row).type != CellType::CheckBox) return false;
        text.assign(1, value.toInt() == Qt::Checked ? '1' : '0');
    } else if (role == Qt::EditRole) {
        text = toAnsi(value.toString());
        const CellFormat& f = formatOf(col, row);
        if (f.type == CellType::Number) text = normaliseNumber(text, f.decimals);
    } else {
        return false;
    }
    // The user's edit: through the grid's user entry points, so the logic's
    // edit events run exactly as for any other edit of the user. An error
    // those events meet is reported here, and the editor closes as after any
    // edit: the cell keeps what was typed.
    try {
        if (grid_.activeSheet() == sheet_ && grid_.editMode() && grid_.activeCol() == col &&
            grid_.activeRow() == row) {
            grid_.setEditText(text);
            grid_.userEndEdit(true);
            return true;
        }
        if (grid_.activeSheet() != sheet_) return false;
        return grid_.userEditCell(col, row, text);
    } catch (...) {
        ReportEventError(fromQString(EventErrorContext(QObject::parent())));
        return true;
    }
}

void GridSheetModel::syncCounts() {
    const int rows = std::max(0, grid_.maxRows(sheet_));
    const int cols = std::max(0, grid_.maxCols(sheet_));
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
    if (cols > cols_) {
        beginInsertColumns({}, cols_, cols - 1);
        cols_ = cols;
        endInsertColumns();
    } else if (cols < cols_) {
        beginRemoveColumns({}, cols, cols_ - 1);
        cols_ = cols;
        endRemoveColumns();
    }
}

void GridSheetModel::cellsChanged(const CellRange& range) {
    cacheValid_ = false;
    if (rows_ == 0 || cols_ == 0) return;
    const CellRange r = range.normalised();
    const int c1 = range.allCols() ? 0 : std::clamp(r.col - 1, 0, cols_ - 1);
    const int c2 = range.allCols() ? cols_ - 1 : std::clamp(r.col2 - 1, 0, cols_ - 1);
    const int r1 = range.allRows() ? 0 : std::clamp(r.row - 1, 0, rows_ - 1);
    const int r2 = range.allRows() ? rows_ - 1 : std::clamp(r.row2 - 1, 0, rows_ - 1);
    emit dataChanged(index(r1, c1), index(r2, c2));
}

}  // namespace fluvanta::gridview
