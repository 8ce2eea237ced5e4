#include "ground/forms/bgModelDlg.h"

#include <QAction>
#include <QCloseEvent>
#include <QColorDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

QRect twips(const QWidget* w, double left, double top, double width, double height) {
    const double x = w->logicalDpiX() / 1440.0, y = w->logicalDpiY() / 1440.0;
    return QRect(static_cast<int>(left * x), static_cast<int>(top * y), static_cast<int>(width * x),
                 static_cast<int>(height * y));
}

QColor fromBgr(std::int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
std::int32_t toBgr(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// The list's two small icons: 1 shown, 2 hidden.
QIcon shownIcon(bool shown) {
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (shown) {
        p.setBrush(QColor(40, 150, 60));
        p.setPen(QColor(20, 90, 30));
    } else {
        p.setBrush(Qt::NoBrush);
        p.setPen(QColor(150, 150, 150));
    }
    p.drawEllipse(QRectF(2.5, 2.5, 9, 9));
    return QIcon(pm);
}

}  // namespace

// ---- bgCurrentFileDlg ------------------------------------------------------------

bgCurrentFileDlg::bgCurrentFileDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("bgCurrentFileDlg");
    setWindowTitle(QStringLiteral("Current Features File"));
    setModal(true);
    Prompt_ = new QLabel(this);
    Prompt_->setObjectName("Prompt");
    Prompt_->setWordWrap(true);
    Prompt_->move(twips(this, 120, 120, 0, 0).topLeft());
    ChangeButton_ = new QPushButton(QStringLiteral("Change"), this);
    ChangeButton_->setObjectName("ChangeButton");
    OKButton_ = new QPushButton(QStringLiteral("OK"), this);
    OKButton_->setObjectName("OKButton");
    OKButton_->setDefault(true);
    CancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton_->setObjectName("CancelButton");
    connect(ChangeButton_, &QPushButton::clicked, this, [this] {
        FileDialogRequest request;
        request.mode = FileDialogRequest::Mode::Open;
        request.filter = ground::CurrentFeaturesFileDialog::kFilter;
        request.initialFolder = ground::CurrentFeaturesFileDialog::startFolder();
        const std::string chosen = ui().chooseFile(request);
        if (chosen.empty()) return;
        logic_.changed(chosen);
        layoutPrompt();
    });
    connect(OKButton_, &QPushButton::clicked, this, [this] {
        logic_.ok = true;
        accept();
    });
    connect(CancelButton_, &QPushButton::clicked, this, [this] {
        logic_.ok = false;
        reject();
    });
    resize(twips(this, 0, 0, 5640, 1380).size());
    layoutPrompt();
}

void bgCurrentFileDlg::setFileName(const std::string& name) {
    logic_.setFileName(name);
    layoutPrompt();
}

void bgCurrentFileDlg::layoutPrompt() {
    Prompt_->setText(toQString(logic_.prompt()));
    Prompt_->adjustSize();
    const double twipsPerPixelX = 1440.0 / logicalDpiX();
    const auto layout = ground::CurrentFeaturesFileDialog::layoutFor(Prompt_->width() * twipsPerPixelX);
    const QRect prompt = Prompt_->geometry();
    ChangeButton_->setGeometry(twips(this, layout.changeLeft, 120, 975, 375));
    const double top = std::max(960.0, (prompt.bottom() + 12) * twipsPerPixelX);
    OKButton_->setGeometry(twips(this, layout.okLeft, top, 975, 375));
    CancelButton_->setGeometry(twips(this, layout.cancelLeft, top, 975, 375));
    resize(twips(this, 0, 0, layout.width, top + 375 + 240).size());
}

// ---- bgModelDlg -------------------------------------------------------------------

bgModelDlg::bgModelDlg(QWidget* owner, ground::BackgroundModelsHost* host)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("bgModelDlg");
    setWindowTitle(QStringLiteral("Background Models"));
    setAttribute(Qt::WA_DeleteOnClose);
    if (owner) setWindowIcon(owner->windowIcon());
    logic_ = std::make_unique<ground::BackgroundModelsWindow>(*this, host ? *host : defaultHost_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    layout->setMenuBar(menuBar_);
    QMenu* settings = menuBar_->addMenu(QStringLiteral("Settings"));
    settings->setObjectName("MNU_Settings");
    settings->addAction(QStringLiteral("Defaults"))->setEnabled(false);
    settings->addSeparator();
    settings->addAction(QStringLiteral("Surface Settings"))->setEnabled(false);
    connect(settings->addAction(QStringLiteral("Change Features File")), &QAction::triggered, this,
            [this] { logic_->settingsMenu(4); });
    connect(settings->addAction(QStringLiteral("Empty Recent Menu")), &QAction::triggered, this,
            [this] { logic_->settingsMenu(5); });
    MNU_Recent_ = new QMenu(QStringLiteral("Recent"), this);
    MNU_Recent_->setObjectName("MNU_Recent");
    recentMenuAction_ = menuBar_->addMenu(MNU_Recent_);
    for (int i = 0; i < 10; ++i) {
        MNU_RecentItems_[i] = MNU_Recent_->addAction(QString());
        MNU_RecentItems_[i]->setVisible(i == 0);
        connect(MNU_RecentItems_[i], &QAction::triggered, this, [this, i] { logic_->recentClicked(i + 1); });
    }

    Toolbar_ = new QToolBar(this);
    Toolbar_->setObjectName("Toolbar");
    Toolbar_->setIconSize(QSize(16, 16));
    auto button = [&](const char* key, QStyle::StandardPixmap icon, const char* tip) {
        QAction* a = Toolbar_->addAction(style()->standardIcon(icon), QString::fromLatin1(tip));
        a->setObjectName(QString::fromLatin1(key));
        connect(a, &QAction::triggered, this, [this, key] { logic_->toolbar(key); });
        return a;
    };
    button("add", QStyle::SP_FileDialogNewFolder, "Add Background Model");
    button("remove", QStyle::SP_TrashIcon, "Remove Background Model");
    button("refresh", QStyle::SP_BrowserReload, "Refresh Background Model");
    swap_ = button("swap", QStyle::SP_ArrowUp, "Move this model to foreground");
    swap_->setEnabled(false);
    layout->addWidget(Toolbar_);

    modelList_ = new QTreeWidget(this);
    modelList_->setObjectName("modelList");
    modelList_->setRootIsDecorated(false);
    modelList_->setUniformRowHeights(true);
    modelList_->setSelectionMode(QAbstractItemView::SingleSelection);
    modelList_->setHeaderLabels({"Model", "Points", "Lines", "Triangles", "Surfaces", "Sections", "Colour",
                                 "Feature File"});
    const double x = logicalDpiX() / 1440.0;
    modelList_->setColumnWidth(0, static_cast<int>(3750 * x));
    for (int c = 1; c <= 6; ++c) modelList_->setColumnWidth(c, static_cast<int>(900 * x));
    modelList_->viewport()->installEventFilter(this);
    layout->addWidget(modelList_);

    resize(twips(this, 0, 0, 9750, 2895).size());
    if (owner) move(owner->geometry().center() - rect().center());
    logic_->load();
}

bgModelDlg::~bgModelDlg() {
    if (logic_) logic_->unload();
}

void bgModelDlg::closeEvent(QCloseEvent* event) {
    logic_->unload();
    if (parentWidget()) parentWidget()->setFocus();
    QWidget::closeEvent(event);
}

bool bgModelDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == modelList_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        QTreeWidgetItem* item = modelList_->itemAt(pos);
        const int row = item ? modelList_->indexOfTopLevelItem(item) + 1 : 0;
        const int column = item ? std::max(0, modelList_->columnAt(pos.x())) : 0;
        logic_->clickCell(row, column);
    }
    return QWidget::eventFilter(watched, event);
}

void bgModelDlg::showRows(const std::vector<ground::ModelListRow>& rows) {
    modelList_->clear();
    const QIcon shown = shownIcon(true), hidden = shownIcon(false);
    for (const auto& r : rows) {
        auto* item = new QTreeWidgetItem(modelList_);
        item->setText(0, toQString(r.name));
        item->setIcon(0, shown);
        QFont font = modelList_->font();
        font.setBold(r.bold);
        item->setFont(0, font);
        for (int c = 0; c < 5; ++c) {
            item->setText(c + 1, r.shown[static_cast<std::size_t>(c)] ? "Show" : "Hide");
            item->setIcon(c + 1, r.shown[static_cast<std::size_t>(c)] ? shown : hidden);
        }
        item->setText(6, QStringLiteral("++++++++"));
        item->setForeground(6, fromBgr(r.colour));
        item->setText(7, toQString(r.featureFile));
    }
}

void bgModelDlg::selectRow(int row) {
    modelList_->clearSelection();
    if (row >= 1 && row <= modelList_->topLevelItemCount()) modelList_->topLevelItem(row - 1)->setSelected(true);
}

int bgModelDlg::selectedRow() const {
    const auto items = modelList_->selectedItems();
    if (items.isEmpty()) return 0;
    return modelList_->indexOfTopLevelItem(items.front()) + 1;
}

void bgModelDlg::showRecentMenu(const ground::RecentMenu& menu) {
    recentMenuAction_->setVisible(menu.visible);
    for (int i = 0; i < 10; ++i) {
        MNU_RecentItems_[i]->setText(toQString(menu.captions[static_cast<std::size_t>(i)]));
        if (menu.itemVisible[static_cast<std::size_t>(i)]) MNU_RecentItems_[i]->setVisible(true);
    }
}

void bgModelDlg::enableSwap(bool enable) { swap_->setEnabled(enable); }

void bgModelDlg::enableCommands(bool enable) {
    Toolbar_->setEnabled(enable);
    modelList_->setEnabled(true);
}

bool bgModelDlg::chooseColour(std::int32_t& colour) {
    const QColor chosen = QColorDialog::getColor(fromBgr(colour), this);
    if (!chosen.isValid()) return false;
    colour = toBgr(chosen);
    return true;
}

bool bgModelDlg::askFeaturesFile(std::string& file) {
    bgCurrentFileDlg dialog(this);
    dialog.setFileName(file);
    dialog.exec();
    if (!dialog.ok()) return false;
    file = dialog.fileName();
    return true;
}

bgModelDlg* ShowBackgroundModels(QWidget* owner, ground::BackgroundModelsHost* host) {
    static QPointer<bgModelDlg> window;
    if (!window) window = new bgModelDlg(owner, host);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace fluvanta
