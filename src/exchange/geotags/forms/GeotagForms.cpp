#include "exchange/geotags/forms/GeotagForms.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "common/window/MainWindowState.h"
#include "common/window/MainWindowView.h"
#include "common/commands/CommandRegistry.h"
#include "exchange/geotags/GeotagAtPoint.h"
#include "exchange/geotags/GeoRefStuff.h"
#include "exchange/geotags/forms/ShowGeopinProperties.h"
#include "exchange/imports/forms/FilePaneWidget.h"
#include "common/ProjectSettings.h"
#include "common/dialogs/forms/FormSupport.h"
#include "common/dialogs/forms/WindowPlacement.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/Text.h"

namespace fluvanta::forms {

namespace {
QPointer<geotagEditor> gEditor;
QPointer<ShowGeopinProperties> gGeopinWindow;

}  // namespace

std::vector<std::string> PathsOfMimeData(const QMimeData* data) {
    std::vector<std::string> out;
    if (!data || !data->hasUrls()) return out;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) out.push_back(fromQString(url.toLocalFile()));
    return out;
}

// ---- Pvx_DragDropFileViewer -------------------------------------------------------------

namespace {
// The window's design size (outer, twips) and the least inner size it lays out at.
constexpr double kPaneWidth = 8880, kPaneHeight = 6885, kSmallestInside = 1000;
constexpr double kInfoHeight = 435, kShortestList = 500;
}  // namespace

Pvx_DragDropFileViewer::Pvx_DragDropFileViewer(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Pvx_DragDropFileViewer"));
    setWindowTitle(QString::fromLatin1(kCaption));
    if (owner) setWindowIcon(owner->window()->windowIcon());
    filePane = new FilePaneWidget(this);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    lblInfo->setFont(QFont(QStringLiteral("Arial"), 9));
    sbar = new QStatusBar(this);
    sbar->setObjectName(QStringLiteral("sbar"));
    sbar->setSizeGripEnabled(true);
    // Centred on its owner, wholly on the screen.
    PlaceOverOwner(*this, owner ? owner->window() : nullptr, clientSize(kPaneWidth, kPaneHeight));
    filePane->open(gProjectFolder.empty() ? fromQString(QDir::homePath()) : gProjectFolder);
    layOut();
}

void Pvx_DragDropFileViewer::setInstruction(const std::string& text) {
    lblInfo->setText(toQString(text));
    layOut();
}

std::string Pvx_DragDropFileViewer::currentFolder() const { return filePane->pane().list().CurrentFolder(); }

void Pvx_DragDropFileViewer::setCurrentFolder(const std::string& folder) {
    filePane->pane().list().setCurrentFolder(folder);
    filePane->refill();
}

std::vector<std::string> Pvx_DragDropFileViewer::selectedPaths() const { return filePane->selectedPaths(); }

void Pvx_DragDropFileViewer::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    layOut();
}

// The list under the toolbar across the window, the instruction over the
// status bar; a window made too small keeps its last layout.
void Pvx_DragDropFileViewer::layOut() {
    if (isMinimized() || width() < toPixels(kSmallestInside) || height() < toPixels(kSmallestInside)) return;
    const int w = width();
    const int barHeight = sbar->sizeHint().height();
    sbar->setGeometry(0, height() - barHeight, w, barHeight);
    const int infoHeight = std::max(toPixels(kInfoHeight), lblInfo->heightForWidth(w));
    lblInfo->setGeometry(0, sbar->y() - infoHeight, w, infoHeight);
    const int toolHeight = filePane->fileTool->sizeHint().height();
    const int listHeight = lblInfo->y() - toolHeight > 0 ? lblInfo->y() - toolHeight : toPixels(kShortestList);
    filePane->setGeometry(0, 0, w, toolHeight + listHeight);
}

// ---- geotagEditor ---------------------------------------------------------------------------

geotagEditor::geotagEditor(QWidget* owner) : QMainWindow(owner, Qt::Window), logic_(this) {
    setObjectName(QStringLiteral("geotagEditor"));
    setWindowTitle(QStringLiteral("Geotag Manager"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(true);
    if (owner) setWindowIcon(owner->windowIcon());

    auto* client = new QWidget(this);
    setCentralWidget(client);
    frameEdit = new QWidget(client);
    frameEdit->setObjectName(QStringLiteral("frameEdit"));
    fpGeo = new GridView(logic_.fpGeo(), frameEdit);
    fpGeo->setObjectName(QStringLiteral("fpGeo"));
    fpGeo->setTabsShown(false);
    fpGeo->setAcceptDrops(false);  // drops reach the window
    lblSchedName = new QLabel(frameEdit);
    lblSchedName->setObjectName(QStringLiteral("lblSchedName"));
    lblSchedName->setWordWrap(true);
    lblSchedName->setAutoFillBackground(true);
    lblSchedName->setBackgroundRole(QPalette::Base);
    ApplyButton = new QPushButton(QStringLiteral("OK"), frameEdit);
    AbortButton = new QPushButton(QStringLiteral("Cancel"), frameEdit);
    connect(ApplyButton, &QPushButton::clicked, this, [this] { logic_.ApplyButton_Click(); });
    connect(AbortButton, &QPushButton::clicked, this, [this] { logic_.AbortButton_Click(); });

    frameColour = new QWidget(client);
    frameColour->setObjectName(QStringLiteral("frameColour"));
    frameColour->setAutoFillBackground(true);
    auto* label1 = new QLabel(QStringLiteral("What default icon colour do you want to use when adding new images?"),
                              frameColour);
    label1->setWordWrap(true);
    label1->setGeometry(toPixels(300, 300, 3615, 600));
    auto* okColour = new QPushButton(QStringLiteral("OK"), frameColour);
    okColour->setGeometry(toPixels(3180, 3600, 975, 375));
    connect(okColour, &QPushButton::clicked, this, [this] { closeColourFrame(); });
    frameColour->hide();

    // Menus: File, Edit, Report (never enabled), Default Colour.
    Mnu_File = menuBar()->addMenu(QStringLiteral("&File"));
    const char* fileItems[] = {"New Library", "Open Existing Library", "Import Pictures && MP4s",
                               "Import Existing Library", "Save Library", "Save Library As...", nullptr,
                               "Unlink Library", "Exit"};
    for (int i = 0; i < 9; ++i) {
        if (!fileItems[i]) {
            Mnu_File->addSeparator();
            continue;
        }
        QAction* a = Mnu_File->addAction(QString::fromLatin1(fileItems[i]));
        const int index = i + 1;
        connect(a, &QAction::triggered, this, [this, index] {
            fpGeo->commitOpenEdit();
            logic_.Mnu_File_Click(index);
        });
    }
    Mnu_Edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    const char* editItems[] = {"Cut", "Copy", "Paste", "Add Row(s)", "Delete Row(s)", "Delete Column(s)"};
    for (int i = 0; i < 6; ++i) {
        QAction* a = Mnu_Edit->addAction(QString::fromLatin1(editItems[i]));
        const int index = i + 1;
        connect(a, &QAction::triggered, this, [this, index] {
            fpGeo->commitOpenEdit();
            logic_.Mnu_Edit_Click(index);
        });
    }
    menuBar()->addMenu(QStringLiteral("Report"))->setEnabled(false);
    Mnu_DefaultColour = menuBar()->addMenu(QStringLiteral("Default Colour"));
    QAction* choose = Mnu_DefaultColour->addAction(QStringLiteral("Choose..."));
    connect(choose, &QAction::triggered, this, [this] { showColourFrame(); });

    // Keys go to the logic before the grid acts on them.
    logic_.fpGeo().events().keyDown = [this](int& key, int) { key = logic_.keyDown(key); };
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    resize(toPixels(11700), toPixels(5535));
}

geotagEditor::~geotagEditor() {
    logic_.fpGeo().events().keyDown = nullptr;
    // The view goes before the grid it shows (the logic's member).
    delete fpGeo;
    fpGeo = nullptr;
}

void geotagEditor::load() {
    logic_.Form_Load();
    layoutFrames();
}

void geotagEditor::showLibraryName(const std::string& name) { lblSchedName->setText(toQString(name)); }

void geotagEditor::setStatusText(const std::string& text) { statusBar()->showMessage(toQString(text)); }

void geotagEditor::showFilePane(const std::string& instruction) {
    auto* pane = new Pvx_DragDropFileViewer(this);
    pane->setAttribute(Qt::WA_DeleteOnClose);
    pane->setInstruction(instruction);
    panes_.push_back(pane);
    pane->show();
}

void geotagEditor::closeWindow() {
    if (closing_) return;
    closing_ = true;
    logic_.Form_Unload();
    if (parentWidget()) parentWidget()->activateWindow();
    hide();
    deleteLater();
}

void geotagEditor::showColourFrame() {
    const std::vector<std::string> names = Split(GetIconList(), "\t");
    int i = 0;
    for (const std::string& name : names) {
        if (name.empty()) continue;
        auto* opt = new QRadioButton(toQString(name), frameColour);
        opt->setGeometry(toPixels(420, 1000 + 220 * i, 1800, 220));
        opt->setChecked(EqualsNoCase(name, logic_.defaultColour));
        connect(opt, &QRadioButton::clicked, this, [this, name] { logic_.setDefaultColour(name); });
        opt->show();
        optDefColour_.push_back(opt);
        ++i;
    }
    frameColour->raise();
    frameColour->show();
    Mnu_File->setEnabled(false);
    Mnu_DefaultColour->setEnabled(false);
}

void geotagEditor::closeColourFrame() {
    Mnu_File->setEnabled(true);
    Mnu_DefaultColour->setEnabled(true);
    frameColour->hide();
    for (auto it = optDefColour_.rbegin(); it != optDefColour_.rend(); ++it) delete *it;
    optDefColour_.clear();
}

bool geotagEditor::colourFrameShown() const { return frameColour->isVisible(); }

void geotagEditor::dropPaths(const std::vector<std::string>& paths) {
    if (!paths.empty()) logic_.DropFiles(paths);
}

void geotagEditor::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData() && e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void geotagEditor::dropEvent(QDropEvent* e) {
    dropPaths(PathsOfMimeData(e->mimeData()));
    e->acceptProposedAction();
}

void geotagEditor::layoutFrames() {
    if (isMinimized() || isMaximized()) return;
    QWidget* client = centralWidget();
    const int w = client->width(), h = client->height();
    frameColour->setGeometry(0, 0, w, h);
    frameEdit->setGeometry(0, 0, w, h);
    const int margin = toPixels(120);
    const int labelHeight = toPixels(495);
    const int labelTop = h - margin - labelHeight;
    lblSchedName->setGeometry(toPixels(240), labelTop, toPixels(7215), labelHeight);
    ApplyButton->setGeometry(toPixels(9000), labelTop, toPixels(975), toPixels(375));
    AbortButton->setGeometry(toPixels(10140), labelTop, toPixels(975), toPixels(375));
    fpGeo->setGeometry(margin, margin, std::max(10, w - toPixels(240)), std::max(10, labelTop - toPixels(240) - margin));
    statusBar()->showMessage(toQString(logic_.statusText()));
}

void geotagEditor::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    layoutFrames();
}

void geotagEditor::closeEvent(QCloseEvent* e) {
    if (!closing_) logic_.Form_Unload();
    QMainWindow::closeEvent(e);
}

geotagEditor* CurrentGeotagEditor() { return gEditor.data(); }

void InstallGeotagForms(QWidget* owner) {
    gCommands.geotagManager = [owner](MainWindowState&, const std::string& prsFile, const std::string& colour,
                                            double obsX, double obsY) {
        if (gEditor) gEditor->close();
        auto* w = new geotagEditor(owner);
        w->logic().prsFilename = prsFile;
        w->logic().defaultColour = LCase(colour);
        w->logic().obsPointX = obsX;
        w->logic().obsPointY = obsY;
        w->load();
        w->show();
        gEditor = w;
    };
    gCommands.closestGeopinData = [owner](MainWindowState& main, double x, double y) {
        MainWindowView& view = main.view();
        const std::string file = ShowGeotagAtPoint(view.planCanvas(), gGeotagPins(), x, y);
        view.planChanged();
        if (file.empty()) return;
        if (!gGeopinWindow) {
            gGeopinWindow = new ShowGeopinProperties(
                owner, [&view]() -> Canvas* { return &view.planCanvas(); }, [&view] { view.planChanged(); });
            gGeopinWindow->setAttribute(Qt::WA_DeleteOnClose);
            gGeopinWindow->onClosed = [&main] {
                main.menus.setEnabled(Menu::Show, gMnuShowClosestGeoPin, false);
                main.menusChanged();
            };
        }
        gGeopinWindow->fName = file;
        gGeopinWindow->show();
        gGeopinWindow->raise();
        gGeopinWindow->activateWindow();
        gGeopinWindow->showFile();
    };
}

void RemoveGeotagForms() {
    if (gEditor) delete gEditor.data();
    if (gGeopinWindow) delete gGeopinWindow.data();
    gCommands.geotagManager = nullptr;
    gCommands.closestGeopinData = nullptr;
}

}  // namespace fluvanta::forms
