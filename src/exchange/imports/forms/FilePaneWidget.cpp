#include "exchange/imports/forms/FilePaneWidget.h"

#include <QActionGroup>
#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QLocale>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include <set>

#include "common/files/forms/FileListView.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kFolderRole = Qt::UserRole + 1;
constexpr int kCustomEntries = 17;
// The Thumbnails view reads at most this many pictures of a folder, so that
// a folder of thousands of photographs stays quick to open.
constexpr int kMostThumbnails = 200;

// The list's items: what a drag of them carries is the files themselves.
class FileItems : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;
    QStringList mimeTypes() const override { return {QStringLiteral("text/uri-list")}; }
    QMimeData* mimeData(const QModelIndexList& indexes) const override {
        QList<QUrl> urls;
        std::set<int> rows;
        for (const QModelIndex& i : indexes) {
            if (!rows.insert(i.row()).second) continue;
            const QModelIndex name = index(i.row(), 0);
            if (!name.data(kFolderRole).toBool()) urls << QUrl::fromLocalFile(name.data(kPathRole).toString());
        }
        auto* data = new QMimeData;
        data->setUrls(urls);
        return data;
    }
};

// A picture file's own small picture, read at the size shown; none for a
// file that is no picture.
QIcon Thumbnail(const QString& path, int side) {
    QImageReader reader(path);
    if (!reader.canRead()) return {};
    const QSize size = reader.size();
    if (size.isValid()) reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatio));
    const QImage img = reader.read();
    return img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img));
}

QString SizeText(const QFileInfo& f) {
    const qint64 kb = (f.size() + 1023) / 1024;
    return QStringLiteral("%1 KB").arg(QLocale().toString(kb));
}

QString TypeText(const QFileInfo& f, bool folder) {
    if (folder) return QStringLiteral("File folder");
    const QString ext = f.suffix().toUpper();
    return ext.isEmpty() ? QStringLiteral("File") : ext + QStringLiteral(" File");
}

// The details view. A press starts afresh: a mouse action whose release the
// view never saw (its rows replaced under a double click, a window coming up
// between press and release) would otherwise leave it refusing every press.
class DetailsView : public QTreeView {
public:
    using QTreeView::QTreeView;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (state() != NoState && state() != EditingState) setState(NoState);
        QTreeView::mousePressEvent(e);
    }
};

// The view codes' buttons, as FilePaneView numbers them.
const char* const kViewKeys[] = {"View Large Icons", "View Small Icons", "View List", "View Details", "Thumbnails"};

}  // namespace

const std::vector<QString>& FilePaneWidget::toolKeys() {
    static const std::vector<QString> keys = {
        QStringLiteral("Back"),      QStringLiteral("Up One Level"), QStringLiteral("View Large Icons"),
        QStringLiteral("View Small Icons"), QStringLiteral("View List"), QStringLiteral("View Details"),
        QStringLiteral("Thumbnails"), QStringLiteral("Customize"),   QStringLiteral("NewDir")};
    return keys;
}

FilePaneWidget::FilePaneWidget(QWidget* parent, std::unique_ptr<FileList> list)
    : QWidget(parent), pane_(std::move(list)) {
    setObjectName(QStringLiteral("filePane"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    fileTool = new QToolBar(QStringLiteral("fileTool"), this);
    fileTool->setObjectName(QStringLiteral("fileTool"));
    fileTool->setIconSize(QSize(16, 16));
    fileTool->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const QStyle::StandardPixmap icons[] = {
        QStyle::SP_ArrowBack,          QStyle::SP_FileDialogToParent,   QStyle::SP_FileDialogContentsView,
        QStyle::SP_FileIcon,           QStyle::SP_FileDialogListView,   QStyle::SP_FileDialogDetailedView,
        QStyle::SP_FileDialogInfoView, QStyle::SP_FileDialogStart,      QStyle::SP_FileDialogNewFolder};
    // Tool tips where they differ from the key.
    const QString tips[] = {QStringLiteral("Go To Last Folder Visited"), {}, {}, {}, {}, {}, {}, {},
                            QStringLiteral("New Folder")};
    auto* views = new QActionGroup(fileTool);
    views->setExclusive(true);
    const std::vector<QString>& keys = toolKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const QString& key = keys[i];
        auto* a = new QAction(style()->standardIcon(icons[i]), key == QLatin1String("NewDir") ? tips[i] : key, fileTool);
        a->setObjectName(key);
        a->setToolTip(tips[i].isEmpty() ? key : tips[i]);
        if (i >= 2 && i <= 6) {
            a->setCheckable(true);
            views->addAction(a);
        }
        connect(a, &QAction::triggered, this, [this, key] { buttonClick(key); });
        if (key == QLatin1String("Customize")) {
            auto* custom = new QMenu(this);
            custom->setObjectName(QStringLiteral("CustomizeMenu"));
            for (int n = 1; n <= kCustomEntries; ++n) {
                const QString entryKey = QStringLiteral("Customize%1").arg(n);
                QAction* entry = custom->addAction(QStringLiteral("Custom %1").arg(n));
                entry->setObjectName(entryKey);
                connect(entry, &QAction::triggered, this, [this, entryKey] { buttonClick(entryKey); });
            }
            a->setMenu(custom);
        }
        fileTool->addAction(a);
        if (auto* b = qobject_cast<QToolButton*>(fileTool->widgetForAction(a))) {
            b->setObjectName(key + QStringLiteral("Button"));
            if (a->menu()) b->setPopupMode(QToolButton::MenuButtonPopup);
        }
        buttons_.push_back(a);
        // Separators after "Up One Level", "Thumbnails", "Customize" and at the end.
        if (key == QLatin1String("Up One Level") || key == QLatin1String("Thumbnails") ||
            key == QLatin1String("Customize") || key == QLatin1String("NewDir"))
            fileTool->addSeparator();
    }

    items_ = new FileItems(0, 4, this);
    items_->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Type"), QStringLiteral("Date Modified")});

    stack_ = new QStackedWidget(this);
    iconView = new QListView(stack_);
    iconView->setObjectName(QStringLiteral("fileList"));
    detailsView = new DetailsView(stack_);
    detailsView->setObjectName(QStringLiteral("fileDetails"));
    detailsView->setRootIsDecorated(false);
    detailsView->setItemsExpandable(false);
    detailsView->setUniformRowHeights(true);
    detailsView->setAllColumnsShowFocus(true);
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(iconView), static_cast<QAbstractItemView*>(detailsView)}) {
        v->setModel(items_);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setSelectionMode(QAbstractItemView::ExtendedSelection);
        v->setDragEnabled(true);
        v->setDragDropMode(QAbstractItemView::DragOnly);
        v->setDefaultDropAction(Qt::CopyAction);
        connect(v, &QAbstractItemView::activated, this, [this](const QModelIndex& i) { itemActivated(i); });
        connect(v, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { itemClicked(i); });
        stack_->addWidget(v);
    }
    detailsView->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(fileTool);
    layout->addWidget(stack_, 1);
    showView();
}

void FilePaneWidget::open(const std::string& folder) {
    pane_.list().setCurrentFolder(folder);
    buttonClick(QStringLiteral("View Details"));
}

void FilePaneWidget::buttonClick(const QString& key) {
    const FilePaneView viewBefore = pane_.view;
    const bool changed = pane_.fileTool_ButtonClick(fromQString(key));
    // The view's button is the one pressed; Back as the pane says.
    for (QAction* a : buttons_) {
        if (a->objectName() == QLatin1String("Back")) a->setEnabled(pane_.backEnabled);
        if (a->objectName() == QLatin1String(kViewKeys[static_cast<int>(pane_.view)])) a->setChecked(true);
    }
    if (pane_.view != shownView_) showView();
    const bool thumbnailsChanged =
        (viewBefore == FilePaneView::Thumbnails) != (pane_.view == FilePaneView::Thumbnails);
    if (changed || thumbnailsChanged || pane_.list().CurrentFolder() != shownFolder_ || items_->rowCount() == 0)
        refill();
}

void FilePaneWidget::showView() {
    shownView_ = pane_.view;
    if (pane_.view == FilePaneView::Details) {
        stack_->setCurrentWidget(detailsView);
        return;
    }
    const bool icons = pane_.view == FilePaneView::LargeIcons || pane_.view == FilePaneView::Thumbnails;
    iconView->setViewMode(icons ? QListView::IconMode : QListView::ListMode);
    const int side = pane_.view == FilePaneView::Thumbnails ? 64 : pane_.view == FilePaneView::LargeIcons ? 32 : 16;
    iconView->setIconSize(QSize(side, side));
    iconView->setGridSize(icons ? QSize(side + 56, side + 36) : QSize());
    // Small icons run across the pane, the list down its columns.
    iconView->setFlow(pane_.view == FilePaneView::List ? QListView::TopToBottom : QListView::LeftToRight);
    iconView->setWrapping(true);
    iconView->setResizeMode(QListView::Adjust);
    iconView->setMovement(QListView::Static);
    iconView->setWordWrap(icons);
    stack_->setCurrentWidget(iconView);
}

void FilePaneWidget::refill() {
    items_->removeRows(0, items_->rowCount());
    const bool thumbnails = pane_.view == FilePaneView::Thumbnails;
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    int made = 0;
    for (const FileListItem& item : pane_.list().Items()) {
        // The path as the program holds it (the disc's bytes), which a pick
        // hands back; the file itself, for its size, date and picture, as
        // the disc names it.
        const QString path = toQString(item.path);
        const QString onDisc = DiscTextToQString(item.path);
        const QFileInfo info(onDisc);
        QIcon icon = item.isFolder ? folderIcon : fileIcon;
        if (thumbnails && !item.isFolder && made < kMostThumbnails) {
            const QIcon own = Thumbnail(onDisc, 64);
            if (!own.isNull()) {
                icon = own;
                ++made;
            }
        }
        auto* name = new QStandardItem(icon, toQString(item.name));
        name->setData(path, kPathRole);
        name->setData(item.isFolder, kFolderRole);
        name->setToolTip(onDisc);
        auto* size = new QStandardItem(item.isFolder ? QString() : SizeText(info));
        size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* type = new QStandardItem(TypeText(info, item.isFolder));
        auto* modified = new QStandardItem(QLocale().toString(info.lastModified(), QLocale::ShortFormat));
        QList<QStandardItem*> row{name, size, type, modified};
        for (QStandardItem* cell : row) {
            cell->setEditable(false);
            cell->setDragEnabled(!item.isFolder);
        }
        items_->appendRow(row);
    }
    shownFolder_ = pane_.list().CurrentFolder();
    const QString folder = toQString(shownFolder_);
    iconView->setToolTip(DiscTextToQString(shownFolder_));
    detailsView->setToolTip(DiscTextToQString(shownFolder_));
    detailsView->resizeColumnToContents(0);
    emit folderShown(folder);
}

QAbstractItemView* FilePaneWidget::shownView() const {
    return pane_.view == FilePaneView::Details ? static_cast<QAbstractItemView*>(detailsView) : iconView;
}

int FilePaneWidget::rowOf(const QString& name) const {
    for (int r = 0; r < items_->rowCount(); ++r)
        if (items_->item(r, 0)->text() == name) return r;
    return -1;
}

QRect FilePaneWidget::itemRect(const QString& name) const {
    const int row = rowOf(name);
    if (row < 0) return {};
    QAbstractItemView* v = shownView();
    const QModelIndex i = items_->index(row, 0);
    v->scrollTo(i);
    return v->visualRect(i);
}

QAction* FilePaneWidget::button(const QString& key) const {
    for (QAction* a : buttons_)
        if (a->objectName() == key) return a;
    return nullptr;
}

std::vector<std::string> FilePaneWidget::selectedPaths() const {
    std::set<int> rows;
    for (const QModelIndex& i : shownView()->selectionModel()->selectedIndexes()) rows.insert(i.row());
    std::vector<std::string> out;
    for (int r : rows) {
        const QModelIndex name = items_->index(r, 0);
        if (!name.data(kFolderRole).toBool()) out.push_back(fromQString(name.data(kPathRole).toString()));
    }
    return out;
}

void FilePaneWidget::itemActivated(const QModelIndex& index) {
    const QModelIndex name = items_->index(index.row(), 0);
    if (!name.isValid()) return;
    if (!name.data(kFolderRole).toBool()) {
        emit filePicked(name.data(kPathRole).toString());
        return;
    }
    // The list opens a folder by itself: the folder Back returns to stays.
    // (Once the mouse event that asked for it is over: a view whose rows
    // are replaced under a double click loses track of the button.)
    const std::string folder = fromQString(name.data(kPathRole).toString());
    QMetaObject::invokeMethod(
        this,
        [this, folder] {
            pane_.list().setCurrentFolder(folder);
            refill();
        },
        Qt::QueuedConnection);
}

void FilePaneWidget::itemClicked(const QModelIndex& index) {
    const QModelIndex name = items_->index(index.row(), 0);
    if (name.isValid() && !name.data(kFolderRole).toBool()) emit filePicked(name.data(kPathRole).toString());
}

}  // namespace fluvanta::forms
