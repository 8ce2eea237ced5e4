#include "network/library/forms/Pvx_DefinitionEditor.h"

#include <QAction>
#include <QClipboard>
#include <QColorDialog>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/dialogs/forms/FormSupport.h"
#include "network/library/LibrarySheets.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtText.h"

namespace fluvanta {

namespace {

QColor toColor(std::int32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }
std::int32_t fromColor(const QColor& c) { return Rgb(c.red(), c.green(), c.blue()); }

// What each help picture explains, shown in place of the pictures.
QString helpText(const std::string& name) {
    if (name == "HELP_NODELIB")
        return QStringLiteral(
            "Nodes, Covers and Slabs\n\n"
            "Name: a unique name for each definition.\n"
            "Length: the internal diameter of a circular node, or its north-south size at zero rotation.\n"
            "Width: 0 (or blank) for a circular node, else its west-east size.\n"
            "Colour: double-click the cell to choose.\n"
            "Measure To Center: pipe lengths and volumes run to the node's centre.\n"
            "Notes: for your own use.");
    if (name == "HELP_FEATURE_P")
        return QStringLiteral(
            "Node Feature Guide\n\n"
            "First Ring and Base dimensions are measured from:\n"
            "Catchpit, Gully, Other: pipe invert + value (both)\n"
            "Inspection: pipe underside + value (both)\n"
            "Manhole: first ring from pipe crown, base from pipe underside\n"
            "Pre-cast base: first ring from pipe crown, base from pipe invert\n"
            "Base Depth is the thickness of the base. A negative value shifts below the starting point.");
    return QStringLiteral(
        "Pipes\n\n"
        "Name: a unique name for each pipe type.\n"
        "Shallow and Deep Trench Width: used below and above the wide-trench depth.\n"
        "Colour: double-click the cell to choose.\n"
        "Line Style: SOLID draws a line scaled to the pipe diameter, the others a thin patterned line.\n"
        "Roughness: for the surface water report.\n"
        "Edit > Add Column adds columns of your own; bedding, side fill and selected fill feed the materials "
        "report.");
}

}  // namespace

Pvx_DefinitionEditor::Pvx_DefinitionEditor(QWidget* owner) : QDialog(owner) {
    setObjectName("Pvx_DefinitionEditor");
    setWindowTitle(QStringLiteral("Nodes and Pipes Library Editor"));
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 0, 4, 0);
    menuBar_ = new QMenuBar(this);
    outer->setMenuBar(menuBar_);

    frameMH_ = new QFrame(this);
    frameMH_->setObjectName("frameMH");
    frameMH_->setFrameShape(QFrame::StyledPanel);
    auto* frame = new QVBoxLayout(frameMH_);
    fileLabel_ = new QLabel(frameMH_);
    fileLabel_->setObjectName("fileLabel");
    frame->addWidget(fileLabel_);
    drainGrid_ = new GridView(editor_.drainGrid, frameMH_);
    drainGrid_->setObjectName("drainGrid");
    frame->addWidget(drainGrid_, 1);

    auto* bottom = new QHBoxLayout;
    trenchFrame_ = new QGroupBox(QStringLiteral("Trench Type"), frameMH_);
    auto* trench = new QHBoxLayout(trenchFrame_);
    auto* trenchLabel = new QLabel(QStringLiteral("Use wide trench where average depth is below:"), trenchFrame_);
    trenchLabel->setWordWrap(true);
    depthBox_ = new QLineEdit(trenchFrame_);
    depthBox_->setObjectName("depthBox");
    depthBox_->setMaximumWidth(60);
    trench->addWidget(trenchLabel);
    trench->addWidget(depthBox_);
    bottom->addWidget(trenchFrame_);
    bottom->addSpacing(40);
    finishButton_ = new QPushButton(QStringLiteral("OK"), frameMH_);
    finishButton_->setObjectName("FinishButton");
    cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), frameMH_);
    cancelButton_->setObjectName("cancelButton");
    finishButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);
    bottom->addWidget(finishButton_);
    bottom->addSpacing(20);
    bottom->addWidget(cancelButton_);
    bottom->addStretch(1);
    frame->addLayout(bottom);
    outer->addWidget(frameMH_, 1);

    statusBar1_ = new QStatusBar(this);
    statusBar1_->setSizeGripEnabled(false);
    outer->addWidget(statusBar1_);

    buildMenus();

    const double dpiX = logicalDpiX(), dpiY = logicalDpiY();
    resize(static_cast<int>(editor_.layout.windowWidth / 1440.0 * dpiX),
           static_cast<int>(editor_.layout.windowHeight / 1440.0 * dpiY) + 120);

    // Hooks from the logic to the window.
    editor_.chooseColour = [this](std::int32_t preset) -> std::optional<std::int32_t> {
        const QColor c = QColorDialog::getColor(toColor(preset), this, QStringLiteral("Colour"));
        if (!c.isValid()) return std::nullopt;
        return fromColor(c);
    };
    editor_.readClipboard = [] { return fromQString(QGuiApplication::clipboard()->text()); };
    editor_.writeClipboard = [](const std::string& t) { QGuiApplication::clipboard()->setText(toQString(t)); };
    editor_.showHelpPicture = [this](const std::string& name) {
        QMessageBox box(QMessageBox::NoIcon, windowTitle(), helpText(name), QMessageBox::Ok, this);
        box.exec();
    };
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
        if (key == 46) key = 0;  // the active cell only, emptied by the editor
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

// The grid view must go while the editor's grid still lives.
Pvx_DefinitionEditor::~Pvx_DefinitionEditor() { forms::deleteChildWidgets(*this); }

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
    editor_.Mnu_File_Click(index);
    refresh();
}

void Pvx_DefinitionEditor::runEdit(int index) {
    if (drainGrid_->isEditing()) drainGrid_->endEdit(true);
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
}

void Pvx_DefinitionEditor::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    editor_.visible = true;
    if (!activated_) {
        activated_ = true;
        editor_.Form_Activate();
    }
}

void Pvx_DefinitionEditor::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    const double dpiX = logicalDpiX(), dpiY = logicalDpiY();
    editor_.Form_Resize(e->size().width() * 1440.0 / dpiX, e->size().height() * 1440.0 / dpiY,
                        windowState() & Qt::WindowMinimized);
}

void Pvx_DefinitionEditor::reject() {
    // Escape and the close box act as Cancel.
    if (closing_) {
        QDialog::reject();
        return;
    }
    editor_.CancelButton_Click();
    if (isVisible()) QDialog::reject();
}

}  // namespace fluvanta
