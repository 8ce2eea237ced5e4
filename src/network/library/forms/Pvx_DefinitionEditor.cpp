#include "network/library/forms/Pvx_DefinitionEditor.h"

#include <QAction>
#include <QClipboard>
#include <QColorDialog>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QVBoxLayout>

#include "network/library/LibrarySheets.h"
#include "common/dialogs/forms/FormSupport.h"
#include "common/dialogs/forms/Pvx_FontHelp.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtText.h"

namespace fluvanta {

namespace {

QColor toColor(std::int32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }
std::int32_t fromColor(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

}  // namespace

Pvx_DefinitionEditor::Pvx_DefinitionEditor(QWidget* owner) : QDialog(owner) {
    setObjectName("Pvx_DefinitionEditor");
    setWindowTitle(QStringLiteral("Nodes and Pipes Library Editor"));
    setModal(true);

    // The menu bar above, and under it the client area, in which every
    // control stands where the editor's layout (in twips) puts it.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    outer->setMenuBar(menuBar_);
    client_ = new QWidget(this);
    client_->setObjectName("clientArea");
    client_->installEventFilter(this);
    outer->addWidget(client_, 1);

    frameMH_ = new QFrame(client_);
    frameMH_->setObjectName("frameMH");
    frameMH_->setFrameShape(QFrame::StyledPanel);
    fileLabel_ = new QLabel(frameMH_);
    fileLabel_->setObjectName("fileLabel");
    drainGrid_ = new GridView(editor_.drainGrid, frameMH_);
    drainGrid_->setObjectName("drainGrid");

    trenchFrame_ = new QGroupBox(QStringLiteral("Trench Type"), frameMH_);
    trenchFrame_->setObjectName("trenchFrame");
    trenchLabel_ = new QLabel(QStringLiteral("Use wide trench where average depth is below:"), trenchFrame_);
    trenchLabel_->setWordWrap(true);
    trenchLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The frame is as small as the window was drawn with its 8-point font.
    QFont small = trenchFrame_->font();
    small.setPointSizeF(8);
    trenchFrame_->setFont(small);
    depthBox_ = new QLineEdit(trenchFrame_);
    depthBox_->setObjectName("depthBox");

    finishButton_ = new QPushButton(QStringLiteral("OK"), client_);
    finishButton_->setObjectName("FinishButton");
    cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), client_);
    cancelButton_->setObjectName("cancelButton");
    finishButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);

    statusBar1_ = new QStatusBar(client_);
    statusBar1_->setSizeGripEnabled(false);

    buildMenus();

    applyWindowSize();

    // Hooks from the logic to the window.
    editor_.chooseColour = [this](std::int32_t preset) -> std::optional<std::int32_t> {
        const QColor c = QColorDialog::getColor(toColor(preset), this, QStringLiteral("Colour"));
        if (!c.isValid()) return std::nullopt;
        return fromColor(c);
    };
    editor_.readClipboard = [] { return fromQString(QGuiApplication::clipboard()->text()); };
    editor_.writeClipboard = [](const std::string& t) { QGuiApplication::clipboard()->setText(toQString(t)); };
    editor_.showHelpPicture = [this](const std::string& name) { forms::ShowHelpPicture(name, this); };
    editor_.menusChanged = [this] { updateMenus(); };
    editor_.focusGrid = [this] { drainGrid_->setFocus(); };
    editor_.hideWindow = [this] {
        if (closing_ || !isVisible()) return;
        closing_ = true;
        done(editor_.ok() ? QDialog::Accepted : QDialog::Rejected);
        closing_ = false;
    };

    // Copy, cut, paste and Delete go to the editor's own commands, which
    // keep the library cells valid; the view's own handling is not used.
    GridEvents& ev = editor_.drainGrid.events();
    auto logicKeyDown = ev.keyDown;
    ev.keyDown = [this, logicKeyDown](int& key, int shift) {
        if (logicKeyDown) logicKeyDown(key, shift);
        if ((shift & 2) && !(shift & 4)) {
            switch (key) {
                case 'C': runEdit(libmenu::Copy); key = 0; return;
                case 'V': runEdit(libmenu::Paste); key = 0; return;
                case 'X': editor_.Form_KeyPress(24); key = 0; return;
                default: break;
            }
        }
        // The active cell only, emptied by the editor (outside typing).
        if (key == 46 && !editor_.drainGrid.editMode()) key = 0;
    };
    ev.rightClick = [this](int, std::int32_t, std::int32_t, int, int) { mnuEdit_->popup(QCursor::pos()); };

    connect(depthBox_, &QLineEdit::textEdited, this, [this](const QString& t) { editor_.depthBox = fromQString(t); });
    connect(finishButton_, &QPushButton::clicked, this, [this] {
        editor_.FinishButton_Click();
        refresh();
    });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { editor_.CancelButton_Click(); });
    refresh();
}

Pvx_DefinitionEditor::~Pvx_DefinitionEditor() {
    // The grid view shows the editor's grid, which goes before the window's
    // own teardown would hide and delete the view: let the views go now.
    hide();
    drainGrid_ = nullptr;
    forms::deleteChildWidgets(*this);
}

void Pvx_DefinitionEditor::buildMenus() {
    auto add = [this](QMenu* m, const QString& caption, int index, void (Pvx_DefinitionEditor::*run)(int),
                      const QKeySequence& key = {}) {
        QAction* a = m->addAction(caption);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        connect(a, &QAction::triggered, this, [this, run, index] { (this->*run)(index); });
        return a;
    };
    mnuFile_ = menuBar_->addMenu(QStringLiteral("&File"));
    add(mnuFile_, QStringLiteral("New"), libmenu::New, &Pvx_DefinitionEditor::runFile);
    add(mnuFile_, QStringLiteral("Open"), libmenu::Open, &Pvx_DefinitionEditor::runFile);
    actSave_ = add(mnuFile_, QStringLiteral("Save"), libmenu::Save, &Pvx_DefinitionEditor::runFile);
    actSaveAs_ = add(mnuFile_, QStringLiteral("Save As..."), libmenu::SaveAs, &Pvx_DefinitionEditor::runFile);

    mnuEdit_ = menuBar_->addMenu(QStringLiteral("&Edit"));
    add(mnuEdit_, QStringLiteral("Clear"), libmenu::Clear, &Pvx_DefinitionEditor::runEdit);
    // Copy and Paste keys reach the editor through the grid's key handler.
    QAction* copy = add(mnuEdit_, QStringLiteral("Copy"), libmenu::Copy, &Pvx_DefinitionEditor::runEdit);
    copy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    copy->setShortcutContext(Qt::WidgetShortcut);
    QAction* paste = add(mnuEdit_, QStringLiteral("Paste"), libmenu::Paste, &Pvx_DefinitionEditor::runEdit);
    paste->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    paste->setShortcutContext(Qt::WidgetShortcut);
    mnuEdit_->addSeparator();
    add(mnuEdit_, QStringLiteral("Fill Down"), libmenu::FillDown, &Pvx_DefinitionEditor::runEdit,
        QKeySequence(QStringLiteral("Ctrl+J")));
    add(mnuEdit_, QStringLiteral("Add Row"), libmenu::AddRow, &Pvx_DefinitionEditor::runEdit,
        QKeySequence(QStringLiteral("Ctrl+A")));
    add(mnuEdit_, QStringLiteral("Delete Row"), libmenu::DeleteRow, &Pvx_DefinitionEditor::runEdit,
        QKeySequence(QStringLiteral("Ctrl+D")));
    mnuEdit_->addSeparator();
    actAddCol_ = add(mnuEdit_, QStringLiteral("Add Column"), libmenu::AddColumn, &Pvx_DefinitionEditor::runEdit);
    actDelCol_ =
        add(mnuEdit_, QStringLiteral("Delete Column"), libmenu::DeleteColumn, &Pvx_DefinitionEditor::runEdit);
    actRenameCol_ =
        add(mnuEdit_, QStringLiteral("Rename Column"), libmenu::RenameColumn, &Pvx_DefinitionEditor::runEdit);
    mnuEdit_->addSeparator();
    actFreeze_ = add(mnuEdit_, QStringLiteral("Freeze Column"), libmenu::FreezeColumn, &Pvx_DefinitionEditor::runEdit);
    actFreeze_->setCheckable(true);
    add(mnuEdit_, QStringLiteral("Unfreeze Column"), libmenu::UnfreezeColumn, &Pvx_DefinitionEditor::runEdit);

    mnuHelp_ = menuBar_->addMenu(QStringLiteral("&Help"));
    add(mnuHelp_, QStringLiteral("Node, Cover && Slab tabs"), libmenu::NodeHelp, &Pvx_DefinitionEditor::runHelp);
    add(mnuHelp_, QStringLiteral("Node Feature Guide"), libmenu::FeatureHelp, &Pvx_DefinitionEditor::runHelp);
    add(mnuHelp_, QStringLiteral("Pipe tab"), libmenu::PipeHelp, &Pvx_DefinitionEditor::runHelp);
    add(mnuHelp_, QStringLiteral("About Library Editor"), libmenu::About, &Pvx_DefinitionEditor::runHelp);
}

void Pvx_DefinitionEditor::runFile(int index) {
    drainGrid_->commitOpenEdit();
    editor_.Mnu_File_Click(index);
    refresh();
}

void Pvx_DefinitionEditor::runEdit(int index) {
    drainGrid_->commitOpenEdit();
    editor_.Mnu_Edit_Click(index);
    refresh();
}

void Pvx_DefinitionEditor::runHelp(int index) { editor_.Mnu_Help_Click(index); }

void Pvx_DefinitionEditor::updateMenus() {
    const DefinitionEditorMenus& m = editor_.menus;
    actSave_->setEnabled(m.saveEnabled);
    actSaveAs_->setEnabled(m.saveAsEnabled);
    actAddCol_->setEnabled(m.addColumnEnabled);
    actDelCol_->setEnabled(m.deleteColumnEnabled);
    actRenameCol_->setEnabled(m.renameColumnEnabled);
    actFreeze_->setChecked(m.freezeChecked);
}

void Pvx_DefinitionEditor::refresh() {
    fileLabel_->setText(toQString(editor_.fileLabel));
    depthBox_->setText(toQString(editor_.depthBox));
    frameMH_->setVisible(editor_.frameVisible);
    updateMenus();
}

void Pvx_DefinitionEditor::Form_Load() {
    editor_.Form_Load();
    refresh();
    // The load settles the window's height around the grid and the Trench
    // Type frame.
    applyWindowSize();
}

void Pvx_DefinitionEditor::applyWindowSize() {
    const DefinitionEditorLayout& L = editor_.layout;
    resize(forms::clientSize(L.windowWidth, L.windowHeight) + QSize(0, menuBar_->sizeHint().height()));
    applyLayout();
}

void Pvx_DefinitionEditor::applyLayout() {
    using forms::toPixels;
    const DefinitionEditorLayout& L = editor_.layout;
    frameMH_->setGeometry(toPixels(L.frameLeft, L.frameTop, L.frameWidth, L.frameHeight));
    fileLabel_->move(toPixels(180), toPixels(360));
    fileLabel_->adjustSize();
    drainGrid_->setGeometry(toPixels(L.gridLeft, L.gridTop, L.gridWidth, L.gridHeight));
    trenchFrame_->setGeometry(toPixels(L.trenchLeft, L.trenchTop, L.trenchWidth, L.trenchHeight));
    // The label keeps its place and size; its font shrinks, when it must,
    // until the wrapped text fits.
    trenchLabel_->setGeometry(toPixels(240, 240, 1935, 390));
    QFont labelFont = trenchFrame_->font();
    trenchLabel_->setFont(labelFont);
    while (trenchLabel_->heightForWidth(trenchLabel_->width()) > trenchLabel_->height() + 2 &&
           labelFont.pointSizeF() > 6) {
        labelFont.setPointSizeF(labelFont.pointSizeF() - 0.5);
        trenchLabel_->setFont(labelFont);
    }
    depthBox_->setGeometry(toPixels(2520, 300, 735, 285));
    // The buttons stand on the window, in front of the frame.
    cancelButton_->setGeometry(toPixels(L.cancelLeft, L.buttonTop, L.buttonWidth, L.buttonHeight));
    finishButton_->setGeometry(toPixels(L.finishLeft, L.buttonTop, L.buttonWidth, L.buttonHeight));
    cancelButton_->raise();
    finishButton_->raise();
    const int bar = std::max(toPixels(255), statusBar1_->sizeHint().height());
    statusBar1_->setGeometry(0, client_->height() - bar, client_->width(), bar);
}

bool Pvx_DefinitionEditor::eventFilter(QObject* watched, QEvent* e) {
    if (watched == client_ && e->type() == QEvent::Resize) {
        const double tpp = forms::twipsPerPixel();
        editor_.Form_Resize(client_->width() * tpp, client_->height() * tpp, windowState() & Qt::WindowMinimized);
        applyLayout();
    }
    return QDialog::eventFilter(watched, e);
}

void Pvx_DefinitionEditor::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    editor_.visible = true;
    if (!activated_) {
        activated_ = true;
        editor_.Form_Activate();
    }
}

void Pvx_DefinitionEditor::reject() {
    // Escape and the close box act as Cancel, once the user has said what
    // becomes of changes not saved yet.
    if (closing_) {
        QDialog::reject();
        return;
    }
    drainGrid_->commitOpenEdit();
    const bool close = editor_.QueryClose();
    refresh();
    if (close && isVisible()) QDialog::reject();
}

}  // namespace fluvanta
