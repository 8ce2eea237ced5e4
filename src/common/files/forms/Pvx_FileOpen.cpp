#include "common/files/forms/Pvx_FileOpen.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QCursor>
#include <QDir>
#include <QStringListModel>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/files/FileDialogModel.h"
#include "common/files/Thumbnails.h"
#include "common/files/HistoryPanel.h"
#include "common/files/PathHelpers.h"
#include "common/files/PlacesCommands.h"
#include "common/files/forms/DesignFont.h"
#include "common/files/forms/FileListView.h"
#include "common/files/forms/PlacesBar.h"
#include "common/ErrorHandler.h"
#include "common/dialogs/forms/FormSupport.h"
#include "common/printing/PictureLoading.h"
#include "common/printing/PrinterSetup.h"
#include "platform/canvas/WidgetPixels.h"
#include "platform/runtime/TextFile.h"
#include "common/Globals.h"
#include "common/ProjectSettings.h"
#include "platform/grid/Grid.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

int PxPvxFileOpen(double twips) { return WidgetPixels(twips / kTwipsPerPixel); }
double Twips(int px) { return px * kTwipsPerPixel; }

void PlacePvxFileOpen(QWidget* w, const TwipsRect& r) {
    if (w) w->setGeometry(PxPvxFileOpen(r.left), PxPvxFileOpen(r.top), PxPvxFileOpen(r.width), PxPvxFileOpen(r.height));
}

// The key code of a function key as the helper-program keys count them.
int FunctionKeyCode(int qtKey) {
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
    return 0;
}

}  // namespace

// ---- PreviewBox ---------------------------------------------------------------------

PreviewBox::PreviewBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void PreviewBox::clear() {
    picture_ = QImage();
    painted_ = false;
    update();
}

bool PreviewBox::DrawRasterImage(const std::string& path) {
    if (path.empty() || !FileExists(path)) return false;
    // Through the program's picture loader (FreeImage), at the picture's own
    // size; a file it cannot read raises 481 to the caller's handler.
    const PicturePtr loaded = LoadPictureFile(path);
    if (!loaded || loaded->width <= 0 || loaded->height <= 0) raiseError(kErrInvalidPicture, "DrawRasterImage");
    const QImage image = forms::toQImage(*loaded);
    const PictureRect fit = FitPictureRect(0, 0, width(), height(), image.width(), image.height());
    if (fit.width <= 0 || fit.height <= 0) return false;
    picture_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    picture_.fill(palette().color(QPalette::HighlightedText));
    QPainter painter(&picture_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(fit.left, fit.top, fit.width, fit.height), image);
    painter.end();
    painted_ = true;
    update();
    return true;
}

void PreviewBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::HighlightedText));
    if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- Pvx_FileOpen: building ------------------------------------------------------------

Pvx_FileOpen::PopupChooser& Pvx_FileOpen::popupChooser() {
    static PopupChooser chooser = &Pvx_FileOpen::ShowPopupMenu;
    return chooser;
}

int Pvx_FileOpen::ShowPopupMenu(QWidget* owner, const std::vector<std::string>& entries, QPoint at) {
    QMenu menu(owner);
    std::vector<QAction*> actions;
    for (const std::string& text : entries)
        actions.push_back(text.empty() ? menu.addSeparator() : menu.addAction(toQString(text)));
    QAction* chosen = menu.exec(at);
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (chosen && actions[i] == chosen) return static_cast<int>(i) + 1;
    return 0;
}

Pvx_FileOpen::Pvx_FileOpen(FileDialogModel& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("Pvx_FileOpen");
    setSizeGripEnabled(true);
    ApplyDesignFont(this);
    if (parent) setWindowIcon(parent->windowIcon());
    buildControls();
    fillPlaces();
    applyStoredGeometry();
    showModelState();
    layOut();
}

Pvx_FileOpen::~Pvx_FileOpen() {
    // The model may outlive the form: its history grid no longer reports to it.
    model_.historyGrid().events().click = nullptr;
    model_.historyGrid().events().rightClick = nullptr;
}

void Pvx_FileOpen::buildControls() {
    VerticalMenu1 = new PlacesBar(this);
    VerticalMenu1->setObjectName("VerticalMenu1");

    HistoryFramePic = new QWidget(this);
    HistoryFramePic->setObjectName("HistoryFramePic");
    Toolbar1 = new QToolBar(HistoryFramePic);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setIconSize(QSize(16, 16));
    buildToolbar();

    FileView1 = new FileListView(HistoryFramePic);
    FileView1->setObjectName("FileView1");
    connect(FileView1, &FileListView::selectionChanged, this, &Pvx_FileOpen::onListSelection);
    connect(FileView1, &FileListView::itemClicked, this, &Pvx_FileOpen::onListClick);
    connect(FileView1, &FileListView::itemDoubleClicked, this, &Pvx_FileOpen::onListDoubleClick);
    connect(FileView1, &FileListView::keyStroke, this, &Pvx_FileOpen::onListKey);
    connect(FileView1, &FileListView::contextMenuAt, this, &Pvx_FileOpen::onListContextMenu);

    Picture1 = new PreviewBox(HistoryFramePic);
    Picture1->setObjectName("Picture1");

    buildHistory();

    FileTypePic = new QWidget(this);
    FileTypePic->setObjectName("FileTypePic");
    Label1 = new QLabel("File &Name", FileTypePic);
    txtFileName = new QLineEdit(FileTypePic);
    txtFileName->setObjectName("txtFileName");
    Label1->setBuddy(txtFileName);
    Label2 = new QLabel("File &Type", FileTypePic);
    cboFileTypes = new QComboBox(FileTypePic);
    cboFileTypes->setObjectName("cboFileTypes");
    Label2->setBuddy(cboFileTypes);
    btnOpen = new QPushButton("Open", FileTypePic);
    btnOpen->setObjectName("btnOpen");
    btnOpen->setDefault(true);
    btnOpen->setEnabled(false);
    CancelButton = new QPushButton("Cancel", FileTypePic);
    CancelButton->setObjectName("CancelButton");
    // Enter on the focused Cancel button cancels, as on any focused button;
    // elsewhere Enter presses Open/Save.
    CancelButton->setAutoDefault(true);

    // Completion of folder and file names in the name box: suggestions
    // below the box as the user types; Enter takes the highlighted one, if
    // any, and presses OK.
    completions_ = new QStringListModel(this);
    auto* completer = new QCompleter(completions_, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    txtFileName->setCompleter(completer);

    connect(txtFileName, &QLineEdit::textEdited, this, &Pvx_FileOpen::refreshCompletions);
    connect(txtFileName, &QLineEdit::textChanged, this, &Pvx_FileOpen::onNameEdited);
    connect(cboFileTypes, &QComboBox::activated, this, &Pvx_FileOpen::onTypeChosen);
    connect(btnOpen, &QPushButton::clicked, this, &Pvx_FileOpen::okClicked);
    // Enter in the name box (also while the suggestions are open, which
    // keep the key from the dialog) presses OK.
    connect(txtFileName, &QLineEdit::returnPressed, this, [this] {
        if (btnOpen->isEnabled()) okClicked();
    });
    connect(CancelButton, &QPushButton::clicked, this, &Pvx_FileOpen::cancelClicked);

    setTabOrder(txtFileName, cboFileTypes);
    setTabOrder(cboFileTypes, btnOpen);
    setTabOrder(btnOpen, CancelButton);
    setTabOrder(CancelButton, FileView1);
    setTabOrder(FileView1, VerticalMenu1);
    setTabOrder(VerticalMenu1, Description);
    setTabOrder(Description, ListHistory);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
}

void Pvx_FileOpen::buildToolbar() {
    QStyle* st = style();
    auto add = [&](const QString& key, const QString& tip, QStyle::StandardPixmap icon) {
        QAction* a = Toolbar1->addAction(st->standardIcon(icon), tip);
        a->setObjectName(key);
        a->setToolTip(tip);
        buttons_[key] = a;
        return a;
    };
    QAction* back = add("Back", "Go To Last Folder Visited", QStyle::SP_ArrowBack);
    connect(back, &QAction::triggered, this, [this] { toolbarClick("Back"); });
    QAction* up = add("Up One Level", "Up One Level", QStyle::SP_FileDialogToParent);
    connect(up, &QAction::triggered, this, [this] { toolbarClick("Up One Level"); });
    Toolbar1->addSeparator();

    auto* views = new QActionGroup(this);
    views->setExclusive(true);
    struct View { const char* key; QStyle::StandardPixmap icon; };
    for (const View& v : {View{"View Large Icons", QStyle::SP_FileDialogContentsView},
                          View{"View Small Icons", QStyle::SP_FileDialogInfoView},
                          View{"View List", QStyle::SP_FileDialogListView},
                          View{"View Details", QStyle::SP_FileDialogDetailedView},
                          View{"Thumbnails", QStyle::SP_DesktopIcon}}) {
        const QString key = v.key;
        QAction* a = add(key, key, v.icon);
        a->setCheckable(true);
        views->addAction(a);
        connect(a, &QAction::triggered, this, [this, key] { toolbarClick(key); });
    }
    Toolbar1->addSeparator();

    QAction* customize = add("Customize", "Customize", QStyle::SP_DirLinkIcon);
    customizeMenu_ = new QMenu(this);
    for (int n = 1; n <= kCustomizeMenuEntries; ++n) {
        QAction* e = customizeMenu_->addAction(QString("Custom %1").arg(n));
        e->setObjectName(QString("Customize%1").arg(n));
        customizeEntries_.push_back(e);
        connect(e, &QAction::triggered, this, [this, n] {
            CustomizeMenuClick(model_, n);
            FillCustomGroup();
            showModelState();
        });
    }
    customize->setMenu(customizeMenu_);
    if (auto* button = qobject_cast<QToolButton*>(Toolbar1->widgetForAction(customize)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    connect(customize, &QAction::triggered, this, [this] { toolbarClick("Customize"); });

    QAction* newDir = add("NewDir", "New Folder", QStyle::SP_FileDialogNewFolder);
    connect(newDir, &QAction::triggered, this, [this] { toolbarClick("NewDir"); });

    QAction* sepx = Toolbar1->addSeparator();
    sepx->setObjectName("sepx");
    buttons_["sepx"] = sepx;
    QAction* showImage = add("showimage", "Show Thumbnail", QStyle::SP_FileDialogContentsView);
    showImage->setCheckable(true);
    connect(showImage, &QAction::triggered, this, [this] { toolbarClick("showimage"); });

    buttons_["View Details"]->setChecked(true);
}

void Pvx_FileOpen::buildHistory() {
    HistoryFrame = new QGroupBox("History", HistoryFramePic);
    HistoryFrame->setObjectName("HistoryFrame");
    HistoryToolbar = new QToolBar(HistoryFrame);
    HistoryToolbar->setObjectName("HistoryToolbar");
    HistoryToolbar->setIconSize(QSize(16, 16));
    QStyle* st = style();
    struct Button { const char* key; const char* tip; QStyle::StandardPixmap icon; };
    for (const Button& b : {Button{"print", "Print", QStyle::SP_DialogSaveButton},
                            Button{"settings", "Printer Settings", QStyle::SP_FileDialogDetailedView},
                            Button{"refresh", "Refresh History", QStyle::SP_BrowserReload},
                            Button{"archive", "Archive History", QStyle::SP_DriveFDIcon},
                            Button{"undoarchive", "", QStyle::SP_ArrowBack},
                            Button{"options", "History Options", QStyle::SP_FileDialogDetailedView},
                            Button{"dispopt", "Display Options", QStyle::SP_FileDialogListView},
                            Button{"search", "Search History", QStyle::SP_FileDialogContentsView},
                            Button{"notes", "Add Notes", QStyle::SP_FileDialogInfoView}}) {
        const QString key = b.key;
        QAction* a = HistoryToolbar->addAction(st->standardIcon(b.icon), b.tip);
        a->setObjectName(key);
        a->setToolTip(b.tip);
        connect(a, &QAction::triggered, this, [this, key] { onHistoryButton(key); });
    }
    Label3 = new QLabel("Notes:", HistoryFrame);
    Description = new QLineEdit(HistoryFrame);
    Description->setObjectName("Description");
    Description->installEventFilter(this);
    connect(Description, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.setNotes(fromQString(text)); });

    ListHistoryPic = new QWidget(HistoryFrame);
    ListHistoryPic->setObjectName("ListHistoryPic");
    ListHistory = new GridView(model_.historyGrid(), ListHistoryPic);
    ListHistory->setObjectName("ListHistory");
    Grid& grid = model_.historyGrid();
    // A click in the title row sorts by that column; a right click opens the
    // row's menu.
    grid.events().click = [this](std::int32_t col, std::int32_t row) {
        if (row < 1 && col >= 1) SortHistoryPanel(model_.historyGrid(), col);
    };
    grid.events().rightClick = [this](int, std::int32_t col, std::int32_t row, int, int) {
        onHistoryRightClick(col, row);
    };
}

void Pvx_FileOpen::fillPlaces() {
    std::vector<QString> groups;
    for (const std::string& g : PlacesGroupCaptions()) groups.push_back(toQString(g));
    VerticalMenu1->setGroups(groups);
    QStyle* st = style();
    const QIcon folder = st->standardIcon(QStyle::SP_DirIcon);
    const std::vector<QIcon> windowsIcons = {
        st->standardIcon(QStyle::SP_DirHomeIcon),  st->standardIcon(QStyle::SP_DesktopIcon),
        folder,                                    st->standardIcon(QStyle::SP_DriveHDIcon),
        st->standardIcon(QStyle::SP_FileDialogContentsView), st->standardIcon(QStyle::SP_DirOpenIcon), folder};
    for (int g = kPlacesWindows; g <= kPlacesKyr; ++g) {
        std::vector<QString> captions;
        for (const std::string& c : PlacesEntryCaptions(model_, g)) captions.push_back(toQString(c));
        std::vector<QIcon> icons(captions.size(), folder);
        if (g == kPlacesWindows)
            for (std::size_t i = 0; i < icons.size() && i < windowsIcons.size(); ++i) icons[i] = windowsIcons[i];
        VerticalMenu1->setEntries(g, captions, icons);
    }
    FillCustomGroup();
    FillRecentFoldersGroup();
    VerticalMenu1->setMenuGroup(model_.placesGroup());
    connect(VerticalMenu1, &PlacesBar::MenuItemClick, this, &Pvx_FileOpen::onPlaceClick);
    connect(VerticalMenu1, &PlacesBar::MenuItemContext, this, &Pvx_FileOpen::onPlaceContext);
    connect(VerticalMenu1, &PlacesBar::MenuContext, this, &Pvx_FileOpen::onPlacesContext);
}

void Pvx_FileOpen::FillRecentFoldersGroup() {
    // One entry per visited folder, captioned by its last two parts, its
    // full path as the tool tip.
    std::vector<QString> captions, tips;
    for (const std::string& c : PlacesEntryCaptions(model_, kPlacesRecent)) captions.push_back(DiscTextToQString(c));
    for (const std::string& f : model_.visitedFolders())
        if (!f.empty()) tips.push_back(DiscTextToQString(f));
    VerticalMenu1->setEntries(kPlacesRecent, captions,
                              std::vector<QIcon>(captions.size(), style()->standardIcon(QStyle::SP_DirIcon)), tips);
}

void Pvx_FileOpen::FillCustomGroup() {
    std::vector<QString> captions;
    for (const std::string& c : PlacesEntryCaptions(model_, kPlacesCustom)) captions.push_back(DiscTextToQString(c));
    std::vector<QString> tips;
    for (int n = 1; n <= kCustomFolderCount; ++n)
        if (!model_.customFolders()[n].empty()) tips.push_back(DiscTextToQString(model_.customFolders()[n]));
    VerticalMenu1->setEntries(kPlacesCustom, captions,
                              std::vector<QIcon>(captions.size(), style()->standardIcon(QStyle::SP_DirIcon)), tips);
    for (int n = 1; n <= static_cast<int>(customizeEntries_.size()); ++n)
        customizeEntries_[n - 1]->setText(DiscTextToQString(CustomizeMenuText(model_, n)));
}

void Pvx_FileOpen::applyStoredGeometry() {
    const FileDialogGeometry& g = model_.geometry();
    const int w = g.width && *g.width > 0 ? PxPvxFileOpen(*g.width) : PxPvxFileOpen(kFileDialogInnerWidth);
    const int h = g.height && *g.height > 0 ? PxPvxFileOpen(*g.height) : PxPvxFileOpen(kFileDialogInnerHeight);
    resize(w, h);
    if (g.left && g.top) {
        const QPoint at(PxPvxFileOpen(*g.left), PxPvxFileOpen(*g.top));
        // A stored place off every screen (a screen since removed) is not
        // used: the window then opens centred over its owner.
        if (QGuiApplication::screenAt(at + QPoint(w / 2, 20)) != nullptr) move(at);
    }
}

QAction* Pvx_FileOpen::toolbarButton(const QString& key) const {
    auto it = buttons_.find(key);
    return it == buttons_.end() ? nullptr : it->second;
}

QAction* Pvx_FileOpen::customizeEntry(int n) const {
    return n >= 1 && n <= static_cast<int>(customizeEntries_.size()) ? customizeEntries_[n - 1] : nullptr;
}

// ---- showing the model ------------------------------------------------------------------

void Pvx_FileOpen::showModelState() {
    setWindowTitle(toQString(model_.caption()));
    btnOpen->setText(toQString(model_.okButtonCaption()));
    btnOpen->setEnabled(model_.okEnabled());
    buttons_["Back"]->setEnabled(model_.backEnabled());
    StatusBar1->showMessage(DiscTextToQString(model_.statusText()));

    const QString name = DiscTextToQString(model_.txtFileName());
    if (txtFileName->text() != name) {
        const QSignalBlocker block(txtFileName);
        txtFileName->setText(name);
    }

    QStringList types;
    for (const std::string& t : model_.typeNames()) types << toQString(t);
    {
        const QSignalBlocker block(cboFileTypes);
        QStringList shown;
        for (int i = 0; i < cboFileTypes->count(); ++i) shown << cboFileTypes->itemText(i);
        if (shown != types) {
            cboFileTypes->clear();
            cboFileTypes->addItems(types);
        }
        cboFileTypes->setCurrentIndex(model_.typeIndex());
    }

    QAction* showImage = buttons_["showimage"];
    showImage->setVisible(model_.showImageVisible());
    buttons_["sepx"]->setVisible(model_.showImageVisible());
    showImage->setChecked(model_.showImagePressed());
    updatePreviewVisibility();

    reloadList(false);
}

void Pvx_FileOpen::updatePreviewVisibility() {
    const bool on = model_.showImageVisible() && model_.showImagePressed();
    if (Picture1->isVisibleTo(this) != on) {
        Picture1->setVisible(on);
        layOut();
    }
}

void Pvx_FileOpen::reloadList(bool force) {
    const std::string folder = model_.list().CurrentFolder();
    const std::string mask = model_.list().FileMask();
    if (!force && listShown_ && folder == shownFolder_ && mask == shownMask_) return;
    shownFolder_ = folder;
    shownMask_ = mask;
    listShown_ = true;
    FileView1->setItems(model_.list().Items());
}

// ---- layout -----------------------------------------------------------------------------

namespace {

// The dialog's controls as the layout routine moves them.
class LayoutWindow : public FileDialogLayoutWindow {
public:
    explicit LayoutWindow(Pvx_FileOpen& dialog) : d_(dialog) {}
    void setPlacesBarVisible(bool visible) override { d_.VerticalMenu1->setVisible(visible); }
    // The history grid view keeps the size it is placed at; it never sizes itself to its
    // contents, so there is nothing to switch off while the regions move.
    void setHistoryAutoSize(bool) override {}
    void placeControls(const FileDialogLayout& l) override {
        PlacePvxFileOpen(d_.VerticalMenu1, l.VerticalMenu1);
        PlacePvxFileOpen(d_.HistoryFramePic, l.HistoryFramePic);
        PlacePvxFileOpen(d_.Toolbar1, l.Toolbar1);
        PlacePvxFileOpen(d_.FileView1, l.FileView1);
        PlacePvxFileOpen(d_.Picture1, l.Picture1);
        PlacePvxFileOpen(d_.HistoryFrame, l.HistoryFrame);
        PlacePvxFileOpen(d_.HistoryToolbar, l.HistoryToolbar);
        PlacePvxFileOpen(d_.Label3, l.Label3);
        PlacePvxFileOpen(d_.Description, l.Description);
        PlacePvxFileOpen(d_.ListHistoryPic, l.ListHistoryPic);
        PlacePvxFileOpen(d_.ListHistory, l.ListHistory);
        PlacePvxFileOpen(d_.FileTypePic, l.FileTypePic);
        PlacePvxFileOpen(d_.Label1, l.Label1);
        PlacePvxFileOpen(d_.txtFileName, l.txtFileName);
        PlacePvxFileOpen(d_.Label2, l.Label2);
        PlacePvxFileOpen(d_.cboFileTypes, l.cboFileTypes);
        PlacePvxFileOpen(d_.btnOpen, l.btnOpen);
        PlacePvxFileOpen(d_.CancelButton, l.CancelButton);
        const int statusPx = PxPvxFileOpen(l.statusBarHeight);
        d_.StatusBar1->setGeometry(0, d_.height() - statusPx, d_.width(), statusPx);
    }
    void redrawPlacesBar() override { d_.VerticalMenu1->update(); }

private:
    Pvx_FileOpen& d_;
};

}  // namespace

void Pvx_FileOpen::layOut() {
    if (!StatusBar1) return;
    LayoutWindow window(*this);
    FileDialogResize(layout_, Twips(width()), Twips(height()), isMinimized(),
                     model_.showImageVisible() && model_.showImagePressed(), window);
}

void Pvx_FileOpen::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layOut();
}

void Pvx_FileOpen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Thumbnails made since the last showing are found again.
    model_.thumbnails().clear();
    layOut();
    // The first showing puts the focus into the name box. A dialog shown
    // again is a new window here, with no focus of its own to keep, so the
    // name box (where the caller may have put a new name) takes it again.
    model_.activate();
    txtFileName->setFocus();
}

// ---- OK, Cancel and closing ------------------------------------------------------------

void Pvx_FileOpen::reportWindowState() {
    FileDialogGeometry g;
    g.left = Twips(frameGeometry().x());
    g.top = Twips(frameGeometry().y());
    g.width = Twips(width());
    g.height = Twips(height());
    model_.setGeometry(g);
    model_.setPlacesGroup(VerticalMenu1->MenuGroup());
    model_.setShowImagePressed(buttons_["showimage"]->isChecked());
}

void Pvx_FileOpen::okClicked() {
    reportWindowState();
    if (model_.okClick()) {
        finishing_ = true;
        QDialog::accept();
        finishing_ = false;
        return;
    }
    showModelState();
}

void Pvx_FileOpen::cancelClicked() {
    reportWindowState();
    model_.cancelClick();
    finishing_ = true;
    QDialog::reject();
    finishing_ = false;
}

void Pvx_FileOpen::accept() {
    if (finishing_) {
        QDialog::accept();
        return;
    }
    okClicked();
}

void Pvx_FileOpen::reject() {
    if (finishing_) {
        QDialog::reject();
        return;
    }
    if (closingByBox_) {
        // The close box stores nothing and leaves the result as it stood.
        model_.closeBox();
        finishing_ = true;
        QDialog::reject();
        finishing_ = false;
        return;
    }
    cancelClicked();
}

void Pvx_FileOpen::closeEvent(QCloseEvent* event) {
    closingByBox_ = true;
    QDialog::closeEvent(event);
    closingByBox_ = false;
}

bool Pvx_FileOpen::eventFilter(QObject* watched, QEvent* event) {
    // Entering the notes box selects its whole text, so typing replaces it.
    if (watched == Description && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Description, [box = Description] { box->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

void Pvx_FileOpen::keyPressEvent(QKeyEvent* event) {
    // Enter in the name box was answered by its returnPressed already.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() == txtFileName) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Pvx_FileOpen::keyReleaseEvent(QKeyEvent* event) {
    const int code = FunctionKeyCode(event->key());
    if (code != 0) {
        LaunchHelperProgram(static_cast<std::int16_t>(code),
                            (event->modifiers() & Qt::ShiftModifier) ? vbShiftMask : std::int16_t(0));
        return;
    }
    QDialog::keyReleaseEvent(event);
}

// ---- toolbar ----------------------------------------------------------------------------

void Pvx_FileOpen::toolbarClick(const QString& key) {
    ErrorTrap trap(HandlerFor("File Open "));
    trap.step([&] {
        if (key == "showimage") {
            model_.setShowImagePressed(buttons_["showimage"]->isChecked());
            updatePreviewVisibility();
            layOut();
        } else if (key == "Up One Level") {
            model_.upOneLevelClick();
        } else if (key == "Back") {
            model_.backClick();
        } else if (key == "View Large Icons") {
            FileView1->setViewMode(kViewLargeIcons);
        } else if (key == "View Small Icons") {
            FileView1->setViewMode(kViewSmallIcons);
        } else if (key == "View List") {
            FileView1->setViewMode(kViewList);
        } else if (key == "View Details") {
            FileView1->setViewMode(kViewDetails);
        } else if (key == "Thumbnails") {
            FileView1->setViewMode(kViewThumbnails);
        } else if (key == "Customize") {
            CustomizeMenuClick(model_, 1);
            FillCustomGroup();
        } else if (key == "NewDir") {
            const std::string name = ui().inputBox("Add New Folder");
            model_.newFolderClick(name);
            reloadList(true);
        }
    });
    if (key.startsWith("View") || key == "Thumbnails") buttons_[key]->setChecked(true);
    model_.UpdateBackButton();
    showModelState();
}

// ---- the name box and the types -------------------------------------------------------

void Pvx_FileOpen::onNameEdited(const QString& text) {
    model_.setTxtFileName(DiscTextFromQString(text));
    btnOpen->setEnabled(model_.okEnabled());
}

void Pvx_FileOpen::refreshCompletions(const QString& text) {
    const int sep = std::max(text.lastIndexOf('/'), text.lastIndexOf('\\'));
    const QString folder = sep >= 0 ? text.left(sep + 1) : QString();
    // A bare name completes from the list; a path from its folder on disc.
    const QString key = sep >= 0 ? folder : "\x01" + toQString(shownFolder_ + "\x01" + shownMask_);
    if (key == completionKey_) return;
    completionKey_ = key;
    QStringList names;
    if (sep >= 0) {
        const QDir dir(folder);
        for (const QFileInfo& info : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
            names << folder + info.fileName() + (info.isDir() ? "/" : "");
    } else {
        for (const FileListItem& item : FileView1->items()) names << DiscTextToQString(item.name);
    }
    completions_->setStringList(names);
}

void Pvx_FileOpen::onTypeChosen(int index) {
    model_.selectType(index);
    showModelState();
}

// ---- the file list ----------------------------------------------------------------------

void Pvx_FileOpen::onListSelection(int row, bool selected) {
    const auto& items = FileView1->items();
    if (row < 0 || row >= static_cast<int>(items.size())) return;
    const FileListItem item = items[row];
    model_.onSelectionChange(item, selected);
    if (selected && !item.isFolder && model_.showImageVisible() && model_.showImagePressed())
        drawPreviewFor(FileNameFromPath(item.path));
    showModelState();
}

void Pvx_FileOpen::drawPreviewFor(const std::string& itemName) {
    std::optional<std::string> thumbnail;
    ErrorTrap find(HandlerFor("File Open - FindLocalThumnailDirectory"));
    find.step([&] {
        thumbnail = model_.thumbnails().Find(model_.list().CurrentFolder(), itemName, model_.list().FileMask());
    });
    if (find.left()) return;
    // A shell location keeps what the preview shows.
    if (!thumbnail) return;
    Picture1->clear();
    if (thumbnail->empty()) return;
    ErrorTrap draw(HandlerFor("Drawing Raster Image"));
    draw.step([&] { Picture1->DrawRasterImage(*thumbnail); });
}

void Pvx_FileOpen::onListClick(int row) {
    const auto& items = FileView1->items();
    if (row < 0 || row >= static_cast<int>(items.size())) return;
    model_.onItemClick(items[row]);
    showModelState();
}

void Pvx_FileOpen::onListDoubleClick(int row) {
    const auto& items = FileView1->items();
    if (row < 0 || row >= static_cast<int>(items.size())) return;
    const FileListItem item = items[row];
    if (item.isFolder) {
        // The list enters a folder by itself, then reports the change.
        model_.list().setCurrentFolder(item.path);
        model_.onFolderChange();
        showModelState();
        return;
    }
    reportWindowState();
    if (model_.onDblClick(&item)) {
        finishing_ = true;
        QDialog::accept();
        finishing_ = false;
        return;
    }
    showModelState();
}

void Pvx_FileOpen::onListKey(int key, Qt::KeyboardModifiers, const QString& text) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const FileListItem* selected = FileView1->selectedItem();
        if (selected && selected->isFolder && model_.txtFileName().empty()) {
            // Enter on a folder enters it, as the list does on a double click.
            onListDoubleClick(FileView1->selectedRow());
            return;
        }
        if (!model_.txtFileName().empty()) okClicked();
        return;
    }
    if (key == Qt::Key_Escape) {
        cancelClicked();
        return;
    }
    if (text.size() == 1) {
        const QChar c = text.at(0).toUpper();
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) FileView1->FindItemByInitial(c);
    }
}

void Pvx_FileOpen::onListContextMenu(int row, QPoint at) {
    const auto& items = FileView1->items();
    const FileListItem* item = row >= 0 && row < static_cast<int>(items.size()) ? &items[row] : nullptr;
    const bool onFolder = item && item->isFolder;
    const std::string add =
        onFolder ? "Add Selected Folder to Custom Folders" : "Add Current Folder to Custom Folders";
    const int command = popupChooser()(this, {add, "", "Refresh"}, at);
    if (command == 1) {
        model_.AddCustomFolder(onFolder ? item->path : model_.list().CurrentFolder());
        FillCustomGroup();
    } else if (command == 3) {
        model_.thumbnails().clear();
        reloadList(true);
    }
    showModelState();
}

// ---- the places bar ---------------------------------------------------------------------

void Pvx_FileOpen::onPlaceClick(int group, int entry) {
    model_.placeClick(group, entry);
    showModelState();
}

void Pvx_FileOpen::onPlaceContext(int group, int entry, QPoint at) {
    if (group != kPlacesCustom) return;
    const std::vector<std::string> menu = CustomEntryMenu(model_, entry);
    if (menu.empty()) return;
    const int command = popupChooser()(this, menu, at);
    CustomEntryMenuCommand(model_, entry, command);
    FillCustomGroup();
    showModelState();
}

void Pvx_FileOpen::onPlacesContext(QPoint at) {
    if (VerticalMenu1->MenuGroup() != kPlacesCustom) return;
    const int command = popupChooser()(this, CustomGroupMenu(model_), at);
    CustomGroupMenuCommand(model_, command);
    FillCustomGroup();
    showModelState();
}

// ---- the history panel ------------------------------------------------------------------

void Pvx_FileOpen::onHistoryButton(const QString& key) {
    ErrorTrap trap(HandlerFor("Form Unload"));
    trap.step([&] {
        if (key == "print") {
            PrintHistoryPanel(model_.historyGrid());
        } else if (key == "refresh") {
            ReloadHistoryPanel();
        } else if (key == "archive") {
            ArchiveHistory();
        } else if (key == "notes") {
            if (!model_.txtFileName().empty()) ArchiveHistory(model_.fileName());
        } else if (key == "settings") {
            // The printer the history prints on, set up over this dialog.
            const QPoint at = frameGeometry().topLeft();
            ShowPrinterSetup(OwnerPlacement{static_cast<float>(at.x() * forms::twipsPerPixel()),
                                            static_cast<float>(at.y() * forms::twipsPerPixel())},
                             true);
        }
        // "undoarchive", "options", "dispopt" and "search" have nothing to
        // do here.
    });
}

void Pvx_FileOpen::onHistoryRightClick(std::int32_t, std::int32_t row) {
    Grid& grid = model_.historyGrid();
    const int sheet = grid.activeSheet();
    if (row < 1 || row > grid.maxRows(sheet)) return;
    const std::string file = grid.text(sheet, 1, row);
    const std::vector<std::string> menu = HistoryRowMenu(model_.Set_Mode_As_Save_File(), file);
    const int command = popupChooser()(this, menu, QCursor::pos());
    if (command == 1) {
        ListHistory->copy();
    } else if (command == 3) {
        ArchiveHistory(HistoryRowFile(grid, sheet, row));
    } else if (command == 5) {
        model_.setTxtFileName(file);
        showModelState();
        okClicked();
    }
}

}  // namespace fluvanta
