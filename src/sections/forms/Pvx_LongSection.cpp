#include "sections/forms/Pvx_LongSection.h"
#include "common/commands/CommandRegistry.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

#include "common/dialogs/HelpPicture.h"
#include "common/dialogs/forms/FormSupport.h"
#include "common/dialogs/forms/Pvx_FontHelp.h"
#include "common/dialogs/forms/WindowPlacement.h"
#include "common/printing/PrintingState.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/Format.h"
#include "sections/forms/Pvx_LongsectionDlg.h"
#include "sections/long/LongSectionEntry.h"

namespace fluvanta::forms {

using sections::LongSectionWindow;

namespace {
QWidget* gLongSectionOwner = nullptr;
std::function<void()> gLongSectionFontSetup;
}  // namespace

// ---- pictures ------------------------------------------------------------------------

LsPicture::LsPicture(QWidget* parent, bool overlay)
    : QWidget(parent), canvas_(std::make_unique<QtCanvas>(100, 100)) {
    canvas_->setBackColor(0xFFFFFF);
    canvas_->setAntialiasing(true);
    canvas_->setOverlayEnabled(overlay);
    setMouseTracking(true);
    setMinimumSize(60, 40);
}

LsPicture::~LsPicture() = default;

void LsPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, canvas_->composed());
    p.setPen(QColor(128, 128, 128));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LsPicture::resizeEvent(QResizeEvent*) {
    canvas_->resize(std::max(1, width()), std::max(1, height()));
    if (resized) resized();
}

void LsPicture::report(int kind, QMouseEvent* e) {
    if (!mouse) return;
    int button = 0;
    const Qt::MouseButtons held = kind == 1 ? e->buttons() : Qt::MouseButtons(e->button());
    if (held & Qt::LeftButton) button = 1;
    else if (held & Qt::RightButton) button = 2;
    const QPointF at = e->position();
    mouse(kind, button, canvas_->fromDeviceX(at.x()), canvas_->fromDeviceY(at.y()));
}
void LsPicture::mousePressEvent(QMouseEvent* e) { report(0, e); }
void LsPicture::mouseMoveEvent(QMouseEvent* e) { report(1, e); }
void LsPicture::mouseReleaseEvent(QMouseEvent* e) { report(2, e); }

// ---- the window ------------------------------------------------------------------------

Pvx_LongSection::Pvx_LongSection(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Pvx_LongSection"));
    setWindowTitle(toQString(LongSectionWindow::kCaption));
    setWindowModality(Qt::ApplicationModal);
    resize(DesignedSize());

    // Menus.
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    const char* fileItems[] = {"", "Printer Setup", "Font Setup", "Banner Setup", "Exit"};
    for (int i = 1; i <= 4; ++i) {
        mnuFile[i] = file->addAction(QString::fromLatin1(fileItems[i]));
        connect(mnuFile[i], &QAction::triggered, this, [this, i] { logic_.Mnu_File_Click(i); });
    }
    QMenu* fonts = menuBar()->addMenu(QStringLiteral("Page Fonts"));
    const char* fontItems[] = {"Title", "Heading", "Report", "Caption"};
    for (int i = 0; i < 4; ++i) {
        mnuFonts[i] = fonts->addAction(QString::fromLatin1(fontItems[i]));
        connect(mnuFonts[i], &QAction::triggered, this, [this] { logic_.Mnu_File_Click(2); });
    }
    fonts->addSeparator();
    mnuFonts[5] = fonts->addAction(QStringLiteral("Font Help"));
    connect(mnuFonts[5], &QAction::triggered, this, [this] { showFontHelp(); });
    QMenu* settings = menuBar()->addMenu(QStringLiteral("Settings"));
    QMenu* colours = settings->addMenu(QStringLiteral("Drag Window Colours"));
    connect(colours->addAction(QStringLiteral("Plot 1")), &QAction::triggered, this,
            [this] { logic_.Mnu_Colours_Click(1); });
    connect(colours->addAction(QStringLiteral("Plot >1")), &QAction::triggered, this,
            [this] { logic_.Mnu_Colours_Click(2); });

    // Toolbar: three tools of one group and Refresh.
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar1"));
    auto* tools = new QActionGroup(this);
    const char* captions[] = {"Default", "Draw Window", "Move Window", "Refresh"};
    const char* tips[] = {"", "Click to draw selection window.", "Click to move the selection window.",
                          "Click to refresh section."};
    for (int i = 0; i < 4; ++i) {
        toolButtons[i] = bar->addAction(QString::fromLatin1(captions[i]));
        toolButtons[i]->setToolTip(QString::fromLatin1(tips[i]));
        if (i < 3) {
            toolButtons[i]->setCheckable(true);
            tools->addAction(toolButtons[i]);
        }
        connect(toolButtons[i], &QAction::triggered, this, [this, i] { logic_.Toolbar1_ButtonClick(i + 1); });
    }

    // The top strip holds the output settings, the cursor readout and the
    // screen profile; below it the printout frame and the set-up buttons,
    // and the page preview.
    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    auto* frameFull = new QWidget(central);
    frameFull->setObjectName(QStringLiteral("frameFull"));
    auto* fl = new QHBoxLayout(frameFull);
    fl->setContentsMargins(0, 0, 0, 0);
    auto* settingsColumn = new QVBoxLayout;
    auto* scaling = new QGroupBox(QStringLiteral("Output Settings"), frameFull);
    scaling->setObjectName(QStringLiteral("frameOutputSet"));
    auto* sl = new QGridLayout(scaling);
    optScaling[0] = new QRadioButton(QStringLiteral("Auto scale"), scaling);
    optScaling[1] = new QRadioButton(QStringLiteral("Manual scale"), scaling);
    sl->addWidget(optScaling[0], 0, 0, 1, 2);
    sl->addWidget(new QLabel(QStringLiteral("X scale must be Y scale times"), scaling), 1, 0, 1, 3);
    txtAutoscaleXY = new QLineEdit(scaling);
    txtAutoscaleXY->setMaximumWidth(70);
    sl->addWidget(txtAutoscaleXY, 1, 3);
    sl->addWidget(optScaling[1], 2, 0, 1, 2);
    chkManualAutoCtrY = new QCheckBox(QStringLiteral("Auto-center Y axis"), scaling);
    sl->addWidget(chkManualAutoCtrY, 2, 2, 1, 2);
    txtHS = new QLineEdit(scaling);
    txtVS = new QLineEdit(scaling);
    txtHS->setMaximumWidth(70);
    txtVS->setMaximumWidth(70);
    sl->addWidget(new QLabel(QStringLiteral("X Scale  1: "), scaling), 3, 0);
    sl->addWidget(txtHS, 3, 1);
    sl->addWidget(new QLabel(QStringLiteral("Y Scale  1: "), scaling), 3, 2);
    sl->addWidget(txtVS, 3, 3);
    sl->addWidget(new QLabel(QStringLiteral("Plot Spaces:"), scaling), 4, 0);
    cboSpaces = new QComboBox(scaling);
    for (int i = 1; i <= 9; ++i) cboSpaces->addItem(QString::number(i));
    sl->addWidget(cboSpaces, 4, 1);
    settingsColumn->addWidget(scaling);
    lblCH = new QLabel(QStringLiteral("Ch: \nLv: "), frameFull);
    lblCH->setObjectName(QStringLiteral("lblCH"));
    lblCH->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    settingsColumn->addWidget(lblCH);
    settingsColumn->addStretch();
    fl->addLayout(settingsColumn);
    picFullBox = new LsPicture(frameFull, true);
    picFullBox->setObjectName(QStringLiteral("picFull"));
    picFullBox->setMinimumHeight(160);
    fl->addWidget(picFullBox, 1);
    v->addWidget(frameFull, 1);

    auto* lower = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* framePrintout = new QGroupBox(QStringLiteral("Printout"), central);
    framePrintout->setObjectName(QStringLiteral("framePrintout"));
    auto* pl = new QVBoxLayout(framePrintout);
    const char* ranges[] = {"Print Current Page", "Print Current to End", "Print Full Series"};
    for (int i = 0; i < 3; ++i) {
        optPrintout[i] = new QRadioButton(QString::fromLatin1(ranges[i]), framePrintout);
        pl->addWidget(optPrintout[i]);
        connect(optPrintout[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !syncing_) logic_.optPrintout = i;
        });
    }
    auto* pb = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("Print"), framePrintout);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), framePrintout);
    pb->addWidget(btnOK);
    pb->addWidget(btnCancel);
    pl->addLayout(pb);
    left->addWidget(framePrintout);
    auto* setup = new QHBoxLayout;
    btnPrinterOsetup = new QPushButton(QStringLiteral("Printer Setup"), central);
    btnFontsOsetup = new QPushButton(QStringLiteral("Fonts..."), central);
    btnBannerOsetup = new QPushButton(QStringLiteral("Report Setup"), central);
    setup->addWidget(btnPrinterOsetup);
    setup->addWidget(btnFontsOsetup);
    setup->addWidget(btnBannerOsetup);
    left->addLayout(setup);
    left->addStretch();
    lower->addLayout(left);
    // The preview sits in a holder that takes the room the layout gives it;
    // the page is fitted into the holder with the paper's shape, so the
    // preview's size never feeds back into the window's.
    previewHolder = new QWidget(central);
    previewHolder->setObjectName(QStringLiteral("previewHolder"));
    previewHolder->setMinimumSize(120, 90);
    previewHolder->installEventFilter(this);
    picPreviewBox = new LsPicture(previewHolder, false);
    picPreviewBox->setObjectName(QStringLiteral("picPreview"));
    lower->addWidget(previewHolder, 1);
    v->addLayout(lower, 1);
    setCentralWidget(central);

    statusPrinter = new QLabel(this);
    statusBar()->addWidget(statusPrinter, 1);

    // Events to logic.
    connect(optScaling[0], &QRadioButton::clicked, this, [this] { logic_.optScaling_Click(0); });
    connect(optScaling[1], &QRadioButton::clicked, this, [this] { logic_.optScaling_Click(1); });
    connect(chkManualAutoCtrY, &QCheckBox::clicked, this, [this](bool on) { logic_.chkManualAutoCtrY_Click(on); });
    connect(cboSpaces, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { logic_.cboSpaces_Click(index + 1); });
    connect(txtAutoscaleXY, &QLineEdit::textEdited, this,
            [this](const QString& t) { logic_.txtAutoscaleXY = fromQString(t); });
    connect(txtHS, &QLineEdit::textEdited, this, [this](const QString& t) { logic_.txtHS = fromQString(t); });
    connect(txtVS, &QLineEdit::textEdited, this, [this](const QString& t) { logic_.txtVS = fromQString(t); });
    // A scale typed waits for its key's release; one pasted, cut, dropped or
    // undone is taken at once.
    forms::takeEditsNotTyped(txtAutoscaleXY, [this] { logic_.txtAutoscaleXY_Change(); });
    forms::takeEditsNotTyped(txtHS, [this] { logic_.txtHS_Change(); });
    forms::takeEditsNotTyped(txtVS, [this] { logic_.txtVS_Change(); });
    for (QLineEdit* e : {txtAutoscaleXY, txtHS, txtVS}) e->installEventFilter(this);
    connect(btnOK, &QPushButton::clicked, this, [this] { logic_.btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { logic_.btnCancel_Click(); });
    connect(btnPrinterOsetup, &QPushButton::clicked, this, [this] { logic_.Mnu_File_Click(1); });
    connect(btnFontsOsetup, &QPushButton::clicked, this, [this] { logic_.Mnu_File_Click(2); });
    connect(btnBannerOsetup, &QPushButton::clicked, this, [this] { logic_.Mnu_File_Click(3); });
    picFullBox->mouse = [this](int kind, int button, double x, double y) {
        if (kind == 0) logic_.picFull_MouseDown(button, x, y);
        else if (kind == 1) logic_.picFull_MouseMove(button, x, y);
        else logic_.picFull_MouseUp(button, x, y);
        // In the move tool the pointer shows where a move can start: inside plot space 1.
        bool inside = false;
        if (logic_.toolMode == 2 && logic_.HasPlotArea()) {
            const auto& l = logic_.spaceLeft;
            const auto& r = logic_.spaceRight;
            const auto& t = logic_.spaceTop;
            const auto& b = logic_.spaceBottom;
            inside = x >= std::min(l[1], r[1]) && x <= std::max(l[1], r[1]) && y >= std::min(t[1], b[1]) &&
                     y <= std::max(t[1], b[1]);
        }
        picFullBox->setCursor(inside ? Qt::SizeAllCursor : Qt::ArrowCursor);
    };
    picFullBox->resized = [this] {
        if (logic_.built) logic_.RefreshLongSection(true);
    };
    picPreviewBox->resized = [this] {
        if (!logic_.built) return;
        logic_.plot.SetDocScales(&picPreviewBox->canvas());
        logic_.RefreshLongSection(true);
    };
}

Pvx_LongSection::~Pvx_LongSection() = default;

Canvas* Pvx_LongSection::picFull() { return &picFullBox->canvas(); }
Canvas* Pvx_LongSection::picPreview() { return &picPreviewBox->canvas(); }

void Pvx_LongSection::layoutPreview() {
    // The preview keeps the paper's shape (landscape 1.4142 times as wide as
    // high) and fills the height it is given, narrowed to fit the width.
    double width = 0, height = 0;
    LongSectionWindow::FitPreview(previewHolder->width(), previewHolder->height(), gPaperOrientation, width, height);
    const QSize size(std::max(1, static_cast<int>(width)), std::max(1, static_cast<int>(height)));
    if (picPreviewBox->size() != size) picPreviewBox->setGeometry(QRect(QPoint(0, 0), size));
}

void Pvx_LongSection::load() {
    logic_.Form_Load();
    layoutPreview();
    logic_.plot.SetDocScales(&picPreviewBox->canvas());
    controlsChanged();
    logic_.RefreshLongSection(true);
}

QSize Pvx_LongSection::DesignedSize() { return toPixels(0, 0, 15090, 10215).size(); }

void Pvx_LongSection::showPlaced() {
    load();
    PlaceOverOwner(*this, parentWidget(), DesignedSize());
    show();
}

int Pvx_LongSection::showModal() {
    showPlaced();
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
    return logic_.res;
}

void Pvx_LongSection::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    for (int i = 0; i < 4; ++i)
        mnuFonts[i]->setText(QString::fromLatin1(std::array{"Title: ", "Heading: ", "Report: ", "Caption: "}[i]) +
                             toQString(gReportFontNames[i]) + QStringLiteral(" ") +
                             toQString(Format(static_cast<double>(gReportFontSizes[i]))));
}


void Pvx_LongSection::controlsChanged() {
    syncing_ = true;
    optScaling[logic_.optScaling]->setChecked(true);
    // A box already showing its text keeps it (and its cursor) untouched.
    for (auto [box, text] : {std::pair{txtAutoscaleXY, &logic_.txtAutoscaleXY}, std::pair{txtHS, &logic_.txtHS},
                             std::pair{txtVS, &logic_.txtVS}})
        if (const QString q = toQString(*text); box->text() != q) box->setText(q);
    const bool manual = logic_.optScaling == 1;
    txtAutoscaleXY->setEnabled(!manual);
    txtHS->setEnabled(manual);
    txtVS->setEnabled(manual);
    chkManualAutoCtrY->setEnabled(manual);
    chkManualAutoCtrY->setChecked(logic_.chkManualAutoCtrY);
    cboSpaces->setCurrentIndex(logic_.cboSpaces - 1);
    optPrintout[logic_.optPrintout]->setChecked(true);
    for (int i = 0; i < 3; ++i) toolButtons[i]->setChecked(logic_.toolMode == i);
    toolButtons[1]->setEnabled(logic_.drawScaleEnabled);
    btnOK->setEnabled(logic_.btnOKEnabled);
    btnPrinterOsetup->setEnabled(logic_.printerSetupEnabled);
    mnuFile[1]->setEnabled(logic_.printerSetupEnabled);
    lblCH->setText(toQString(logic_.lblCH));
    statusPrinter->setText(toQString(logic_.statusPrinter));
    syncing_ = false;
}

void Pvx_LongSection::picturesChanged() {
    picFullBox->update();
    picPreviewBox->update();
    statusPrinter->setText(toQString(logic_.statusPrinter));
}

void Pvx_LongSection::hideWindow() {
    hide();
    if (loop_) loop_->quit();
}

void Pvx_LongSection::closeEvent(QCloseEvent* e) {
    logic_.Form_Unload();
    if (loop_) loop_->quit();
    QMainWindow::closeEvent(e);
}

bool Pvx_LongSection::eventFilter(QObject* watched, QEvent* event) {
    if (watched == previewHolder && event->type() == QEvent::Resize) {
        layoutPreview();  // the preview's own resize lays the page out again
        return false;
    }
    if (event->type() == QEvent::KeyRelease) {
        const int code = runtimeKeyCode(*static_cast<QKeyEvent*>(event));
        if (watched == txtAutoscaleXY) logic_.txtAutoscaleXY_KeyUp(code);
        else if (watched == txtHS) logic_.txtHS_KeyUp(code);
        else if (watched == txtVS) logic_.txtVS_KeyUp(code);
    } else if (event->type() == QEvent::FocusIn && (watched == txtHS || watched == txtVS || watched == txtAutoscaleXY)) {
        logic_.SetToolMode(0);
    }
    return QMainWindow::eventFilter(watched, event);
}

bool Pvx_LongSection::showOptionsDialog(sections::LongSectionOptionsDialog& dialog) {
    dialog.Show();
    Pvx_LongsectionDlg form(dialog, this);
    form.exec();
    return dialog.ok;
}

Colour Pvx_LongSection::chooseColour(Colour current) {
    const QColor start(static_cast<int>(current & 0xFF), static_cast<int>((current >> 8) & 0xFF),
                       static_cast<int>((current >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(start, this);
    if (!chosen.isValid()) return current;
    return RGB(chosen.red(), chosen.green(), chosen.blue());
}

void Pvx_LongSection::showFontSetup() {
    if (gLongSectionFontSetup)
        gLongSectionFontSetup();
    else
        LongSectionView::showFontSetup();
}

void Pvx_LongSection::showFontHelp() {
    Pvx_FontHelp help(this);
    help.picName = "HELP_LSR";
    help.exec();
}

// ---- opening a long section -------------------------------------------------------------

void InstallLongSectionForms(QWidget* owner, std::function<void()> fontSetup) {
    gLongSectionOwner = owner;
    gLongSectionFontSetup = std::move(fontSetup);
    sections::gShowLongSectionOptions = [](sections::LongSectionOptionsDialog& dialog) {
        dialog.Show();
        Pvx_LongsectionDlg form(dialog, gLongSectionOwner);
        form.exec();
        return dialog.ok;
    };
    sections::gShowLongSectionWindow = [](const sections::LongSectionRequest& request,
                                          const sections::LongSectionChoices& choices) {
        Pvx_LongSection window(gLongSectionOwner);
        window.logic().parentGrid = request.grid;
        window.logic().parentDataFile = request.drainFile;
        window.logic().seriesString = request.series;
        window.logic().choices = choices;
        return window.showModal();
    };
    // The pipe series builder opens the long section of the run it picked.
    gCommands.longSectionOfSeries = [](Grid& worksheets, const std::string& dataFile,
                                       const std::vector<std::string>& guids) {
        sections::OpenLongSection({&worksheets, dataFile, guids});
    };
}

void RemoveLongSectionForms() {
    sections::gShowLongSectionOptions = nullptr;
    sections::gShowLongSectionWindow = nullptr;
    gCommands.longSectionOfSeries = nullptr;
    gLongSectionOwner = nullptr;
    gLongSectionFontSetup = nullptr;
}

}  // namespace fluvanta::forms
