#include "common/files/forms/FileListView.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QListView>
#include <QLocale>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"

namespace fluvanta {

namespace {

constexpr int kColumns = 4;
constexpr int kThumbSize = 64;

QString SizeText(qint64 bytes) {
    if (bytes < 0) return {};
    const qint64 kb = (bytes + 1023) / 1024;
    return QString::number(kb) + " KB";
}

bool IsPictureFile(const QString& path) {
    static const QStringList kinds = {"png", "jpg", "jpeg", "gif", "bmp", "tif", "tiff"};
    return kinds.contains(QFileInfo(path).suffix().toLower());
}

}  // namespace

QString DiscTextToQString(std::string_view text) {
    if (HoldsUtf8(text)) return QFile::decodeName(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    return toQString(text);
}

std::string DiscTextFromQString(const QString& text) {
    std::string ansi = fromQString(text);
    if (toQString(ansi) == text) return ansi;
    const QByteArray bytes = QFile::encodeName(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// ---- FileListItemModel --------------------------------------------------------

FileListItemModel::FileListItemModel(QObject* parent) : QAbstractTableModel(parent) {}

void FileListItemModel::setItems(std::vector<FileListItem> items) {
    beginResetModel();
    items_ = std::move(items);
    facts_.clear();
    facts_.reserve(items_.size());
    thumbCache_.clear();
    for (const FileListItem& item : items_) {
        Facts f;
        const QFileInfo info(DiscTextToQString(item.path));
        if (item.isFolder) {
            f.type = "File Folder";
        } else {
            f.size = info.exists() ? info.size() : -1;
            const QString suffix = info.suffix().toUpper();
            f.type = suffix.isEmpty() ? QString("File") : suffix + " File";
        }
        if (info.exists()) f.modified = info.lastModified().toString("dd/MM/yyyy HH:mm");
        facts_.push_back(f);
    }
    endResetModel();
}

void FileListItemModel::setThumbnails(bool on) {
    if (on == thumbnails_) return;
    beginResetModel();
    thumbnails_ = on;
    endResetModel();
}

int FileListItemModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

int FileListItemModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QIcon FileListItemModel::iconFor(int row) const {
    const FileListItem& item = items_[row];
    const QString path = DiscTextToQString(item.path);
    if (thumbnails_ && !item.isFolder && IsPictureFile(path)) {
        auto it = thumbCache_.find(row);
        if (it != thumbCache_.end()) return *it;
        QImageReader reader(path);
        const QSize size = reader.size();
        if (size.isValid() && size.width() > 0 && size.height() > 0) {
            reader.setScaledSize(size.scaled(kThumbSize, kThumbSize, Qt::KeepAspectRatio));
            const QImage image = reader.read();
            if (!image.isNull()) {
                const QIcon icon(QPixmap::fromImage(image));
                thumbCache_.insert(row, icon);
                return icon;
            }
        }
    }
    if (item.isFolder && path == "/") return icons_.icon(QFileIconProvider::Drive);
    if (item.isFolder) return icons_.icon(QFileIconProvider::Folder);
    return icons_.icon(QFileInfo(path));
}

QVariant FileListItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
    const int row = index.row();
    const FileListItem& item = items_[row];
    const Facts& f = facts_[row];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case 0: return role == Qt::ToolTipRole ? DiscTextToQString(item.path) : DiscTextToQString(item.name);
        case 1: return SizeText(f.size);
        case 2: return f.type;
        case 3: return f.modified;
        default: return {};
        }
    }
    if (role == Qt::DecorationRole && index.column() == 0) return iconFor(row);
    if (role == Qt::TextAlignmentRole && index.column() == 1)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant FileListItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* titles[kColumns] = {"Name", "Size", "Type", "Date Modified"};
    return section >= 0 && section < kColumns ? QString(titles[section]) : QVariant();
}

// ---- FileListView --------------------------------------------------------------

FileListView::FileListView(QWidget* parent) : QWidget(parent) {
    model_ = new FileListItemModel(this);
    stack_ = new QStackedWidget(this);
    details_ = new QTreeView(stack_);
    icons_ = new QListView(stack_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    details_->setModel(model_);
    details_->setRootIsDecorated(false);
    details_->setItemsExpandable(false);
    details_->setUniformRowHeights(true);
    details_->setAllColumnsShowFocus(true);
    details_->header()->setStretchLastSection(false);
    details_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    details_->setColumnWidth(1, 70);
    details_->setColumnWidth(2, 90);
    details_->setColumnWidth(3, 110);
    icons_->setModel(model_);
    // One selection for both views, so switching views keeps it.
    icons_->setSelectionModel(details_->selectionModel());
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(details_), static_cast<QAbstractItemView*>(icons_)})
        wireView(view);
    stack_->addWidget(details_);
    stack_->addWidget(icons_);
    connect(details_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FileListView::onCurrentChanged);
    setViewMode(kViewDetails);
    setFocusProxy(details_);
}

void FileListView::wireView(QAbstractItemView* view) {
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setContextMenuPolicy(Qt::DefaultContextMenu);
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { emit itemClicked(i.row()); });
    connect(view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { emit itemDoubleClicked(i.row()); });
}

void FileListView::setItems(std::vector<FileListItem> items) {
    // Replacing the entries is no selection by the user: nothing is reported.
    resetting_ = true;
    model_->setItems(std::move(items));
    details_->selectionModel()->clear();
    resetting_ = false;
}

void FileListView::setViewMode(int mode) {
    mode_ = mode;
    model_->setThumbnails(mode == kViewThumbnails);
    switch (mode) {
    case kViewDetails:
        stack_->setCurrentWidget(details_);
        break;
    case kViewLargeIcons:
    case kViewThumbnails:
        icons_->setViewMode(QListView::IconMode);
        icons_->setIconSize(QSize(mode == kViewThumbnails ? kThumbSize : 32, mode == kViewThumbnails ? kThumbSize : 32));
        icons_->setGridSize(QSize(mode == kViewThumbnails ? 96 : 80, mode == kViewThumbnails ? 96 : 64));
        icons_->setFlow(QListView::LeftToRight);
        icons_->setWrapping(true);
        icons_->setWordWrap(true);
        icons_->setResizeMode(QListView::Adjust);
        icons_->setMovement(QListView::Static);
        stack_->setCurrentWidget(icons_);
        break;
    case kViewSmallIcons:
    case kViewList:
    default:
        icons_->setViewMode(QListView::ListMode);
        icons_->setIconSize(QSize(16, 16));
        icons_->setGridSize(QSize());
        icons_->setFlow(mode == kViewList ? QListView::TopToBottom : QListView::LeftToRight);
        icons_->setWrapping(true);
        icons_->setWordWrap(false);
        icons_->setResizeMode(QListView::Adjust);
        icons_->setMovement(QListView::Static);
        stack_->setCurrentWidget(icons_);
        break;
    }
    setFocusProxy(stack_->currentWidget());
}

QWidget* FileListView::currentView() const { return stack_->currentWidget(); }

int FileListView::selectedRow() const {
    const QModelIndexList rows = details_->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

const FileListItem* FileListView::selectedItem() const {
    const int row = selectedRow();
    return row >= 0 && row < static_cast<int>(items().size()) ? &items()[row] : nullptr;
}

void FileListView::selectRow(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const QModelIndex index = model_->index(row, 0);
    details_->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    static_cast<QAbstractItemView*>(stack_->currentWidget())->scrollTo(index);
}

int FileListView::FindItemByInitial(QChar initial) {
    const QChar wanted = initial.toLower();
    for (int row = 0; row < static_cast<int>(items().size()); ++row) {
        const QString name = DiscTextToQString(items()[row].name);
        if (!name.isEmpty() && name.at(0).toLower() == wanted) {
            selectRow(row);
            return row;
        }
    }
    return -1;
}

void FileListView::onCurrentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (resetting_) return;
    if (previous.isValid()) emit selectionChanged(previous.row(), false);
    if (current.isValid()) emit selectionChanged(current.row(), true);
}

bool FileListView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == details_ || watched == icons_)) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right:
        case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
        case Qt::Key_Tab: case Qt::Key_Backtab:
            return false;  // the view moves its own selection and focus
        default:
            emit keyStroke(key->key(), key->modifiers(), key->text());
            return true;
        }
    }
    if (event->type() == QEvent::ContextMenu &&
        (watched == details_->viewport() || watched == icons_->viewport())) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        auto* view = watched == details_->viewport() ? static_cast<QAbstractItemView*>(details_)
                                                     : static_cast<QAbstractItemView*>(icons_);
        const QModelIndex index = view->indexAt(menu->pos());
        if (index.isValid()) selectRow(index.row());
        emit contextMenuAt(index.isValid() ? index.row() : -1, menu->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace fluvanta
