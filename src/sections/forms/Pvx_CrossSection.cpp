#include "sections/forms/Pvx_CrossSection.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "common/window/MainWindowState.h"
#include "common/window/forms/MainWindowForm.h"
#include "common/dialogs/forms/WindowPlacement.h"
#include "platform/qt/GridViewModel.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"
#include "sections/live/LiveSectionSession.h"
#include "platform/runtime/FlagScope.h"

namespace fluvanta::forms {

using sections::LiveSectionWindow;

// ---- the picture -----------------------------------------------------------------------

SectionPicture::SectionPicture(QWidget* parent) : QWidget(parent), canvas_(std::make_unique<QtCanvas>(100, 100)) {
    canvas_->setBackColor(0xFFFFFF);
    canvas_->setAntialiasing(true);
    setMouseTracking(true);
    setMinimumSize(60, 40);
}

SectionPicture::~SectionPicture() = default;

void SectionPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, canvas_->composed());
    if (logic) {
        // The cursor marker and the zoom band stand on the screen only.
        if (logic->cursorMarker) {
            const double x = canvas_->toDeviceX(*logic->cursorMarker);
            p.setPen(QPen(gridview::toQColor(static_cast<std::int32_t>(canvas_->ForeColor() & 0xFFFFFF)), 1));
            p.drawLine(QPointF(x, 0), QPointF(x, height()));
        }
        if (logic->zoomBandActive()) {
            const auto b = logic->zoomBand();
            const QPointF a(canvas_->toDeviceX(b[0]), canvas_->toDeviceY(b[1]));
            const QPointF c(canvas_->toDeviceX(b[2]), canvas_->toDeviceY(b[3]));
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.drawRect(QRectF(a, c).normalized());
        }
    }
    p.setPen(QColor(128, 128, 128));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SectionPicture::resizeEvent(QResizeEvent*) {
    canvas_->resize(std::max(1, width()), std::max(1, height()));
    if (resized) resized();
}

void SectionPicture::report(int kind, QMouseEvent* e) {
    if (!mouse) return;
    int button = 0;
    const Qt::MouseButtons held = kind == 1 ? e->buttons() : Qt::MouseButtons(e->button());
    if (held & Qt::LeftButton)
        button = 1;
    else if (held & Qt::RightButton)
        button = 2;
    const QPointF at = e->position();
    mouse(kind, button, canvas_->fromDeviceX(at.x()), canvas_->fromDeviceY(at.y()));
}
void SectionPicture::mousePressEvent(QMouseEvent* e) { report(0, e); }
void SectionPicture::mouseMoveEvent(QMouseEvent* e) { report(1, e); }
void SectionPicture::mouseReleaseEvent(QMouseEvent* e) { report(2, e); }
void SectionPicture::mouseDoubleClickEvent(QMouseEvent* e) { report(3, e); }

// ---- the one-line input box ----------------------------------------------------------------

Pvx_GeneralInput::Pvx_GeneralInput(GeneralInput& box, QWidget* owner) : QDialog(owner), box_(box) {
    setObjectName(QStringLiteral("Pvx_GeneralInput"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(toQString(box.caption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lblMessage = new QLabel(toQString(box.lblMessage), this);
    lblMessage->setWordWrap(true);
    lblMessage->setMinimumWidth(360);
    layout->addWidget(lblMessage);
    auto* textRow = new QHBoxLayout;
    txtInput = new QLineEdit(toQString(box.txtInput), this);
    if (box.centreText) txtInput->setAlignment(Qt::AlignHCenter);
    if (box.textWidth > 0) {
        textRow->addStretch(static_cast<int>(box.textLeft * 100));
        textRow->addWidget(txtInput, static_cast<int>(box.textWidth * 100));
        textRow->addStretch(static_cast<int>((1 - box.textLeft - box.textWidth) * 100));
    } else {
        textRow->addWidget(txtInput);
    }
    layout->addLayout(textRow);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        box_.txtInput = fromQString(txtInput->text());
        box_.OKButton_Click();
        hide();
        done(QDialog::Accepted);
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        box_.CancelButton_Click();
        done(QDialog::Rejected);
    });
    txtInput->selectAll();
    txtInput->setFocus();
}

void Pvx_GeneralInput::closeEvent(QCloseEvent* e) {
    box_.Form_QueryUnload();
    QDialog::closeEvent(e);
}

void Pvx_GeneralInput::reject() {
    box_.CancelButton_Click();
    QDialog::reject();
}

// ---- the window ----------------------------------------------------------------------------

Pvx_CrossSection::Pvx_CrossSection(QWidget* owner, std::string iniFile)
    : QMainWindow(owner), logic_(sections::gLiveSection), ini_(std::move(iniFile)) {
    setObjectName(QStringLiteral("Pvx_CrossSection"));
    setWindowTitle(QString::fromLatin1(LiveSectionWindow::kCaption));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    logic_.setView(this);

    // Menus.
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    connect(file->addAction(QStringLiteral("Exit")), &QAction::triggered, this, [this] { close(); });
    viewMenu = menuBar()->addMenu(QStringLiteral("View"));
    const char* viewItems[] = {"Background model", "Cursor position", "Line intersections",
                               "Text",             "Pipe details",    "Chamber details"};
    for (int i = 0; i < LiveSectionWindow::kViewItems; ++i) {
        mnuView[static_cast<std::size_t>(i)] = viewMenu->addAction(QString::fromLatin1(viewItems[i]));
        mnuView[static_cast<std::size_t>(i)]->setCheckable(true);
        connect(mnuView[static_cast<std::size_t>(i)], &QAction::triggered, this,
                [this, i] { logic_.mnuView_Click(static_cast<LiveSectionWindow::ViewItem>(i)); });
    }
    mnuView[LiveSectionWindow::kChamberDetails]->setVisible(false);
    QMenu* settings = menuBar()->addMenu(QStringLiteral("Settings"));
    mnuSnap = settings->addAction(QStringLiteral("Snap section to point"));
    mnuSnap->setCheckable(true);
    connect(mnuSnap, &QAction::triggered, this, [this] { logic_.mnuSnap_Click(); });
    connect(settings->addAction(QStringLiteral("Text colour")), &QAction::triggered, this,
            [this] { logic_.mnuTextColour_Click(); });
    connect(settings->addAction(QStringLiteral("Text size")), &QAction::triggered, this,
            [this] { logic_.mnuTextSize_Click(); });
    connect(settings->addAction(QStringLiteral("Line thickness")), &QAction::triggered, this,
            [this] { logic_.mnuLineThickness_Click(); });
    QMenu* info = menuBar()->addMenu(QStringLiteral("Info List"));
    mnuViewInfoList = info->addAction(QStringLiteral("View info list"));
    mnuViewInfoList->setCheckable(true);
    connect(mnuViewInfoList, &QAction::triggered, this, [this] { logic_.mnuViewInfoList_Click(); });
    mnuInfoLines = info->addAction(QStringLiteral("View line intersections"));
    mnuInfoLines->setCheckable(true);
    connect(mnuInfoLines, &QAction::triggered, this, [this] { logic_.mnuInfoLineIntersections_Click(); });

    // Toolbar: zoom, full view, pan, the exaggeration box, the scale.
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    Toolbar1[1] = bar->addAction(QStringLiteral("Zoom"));
    Toolbar1[1]->setCheckable(true);
    Toolbar1[1]->setToolTip(QStringLiteral("Zoom"));
    Toolbar1[2] = bar->addAction(QStringLiteral("Unzoom"));
    Toolbar1[2]->setToolTip(QStringLiteral("Unzoom"));
    Toolbar1[3] = bar->addAction(QStringLiteral("Pan"));
    Toolbar1[3]->setCheckable(true);
    Toolbar1[3]->setToolTip(QStringLiteral("Pan"));
    for (int i = 1; i <= 3; ++i)
        connect(Toolbar1[static_cast<std::size_t>(i)], &QAction::triggered, this,
                [this, i](bool on) { logic_.Toolbar1_ButtonClick(i, on); });
    bar->addSeparator();
    Label13 = new QLabel(QStringLiteral(" Vertical Exageration "), bar);
    bar->addWidget(Label13);
    ExagerateBox = new QLineEdit(QStringLiteral("1"), bar);
    ExagerateBox->setMaximumWidth(60);
    ExagerateBox->installEventFilter(this);
    bar->addWidget(ExagerateBox);
    connect(ExagerateBox, &QLineEdit::textEdited, this, [this](const QString& t) {
        logic_.ExagerateBox = fromQString(t);
        logic_.ExagerateBox_Change();
    });
    bar->addSeparator();
    ModCol = new QLabel(bar);
    ModCol->setFixedSize(16, 16);
    ModCol->setVisible(false);
    bar->addWidget(ModCol);
    SOCol = new QLabel(bar);
    SOCol->setObjectName(QStringLiteral("SOCol"));
    SOCol->setFixedSize(16, 16);
    SOCol->setVisible(false);
    ScaleLabel = new QLabel(bar);
    bar->addWidget(ScaleLabel);

    // The picture and, behind the splitter, the info list and grid.
    splitter = new QSplitter(Qt::Horizontal, this);
    Picture1 = new SectionPicture(splitter);
    Picture1->logic = &logic_;
    auto* infoPanel = new QWidget(splitter);
    auto* infoLayout = new QVBoxLayout(infoPanel);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    lstDetails = new QListWidget(infoPanel);
    details = new QTableWidget(0, 4, infoPanel);
    details->setHorizontalHeaderLabels({QStringLiteral("Off"), QStringLiteral("Level"), QStringLiteral("Code"),
                                        QStringLiteral("Grade")});
    details->verticalHeader()->setVisible(false);
    details->setEditTriggers(QAbstractItemView::NoEditTriggers);
    infoLayout->addWidget(lstDetails, 1);
    infoLayout->addWidget(details, 1);
    splitter->addWidget(Picture1);
    splitter->addWidget(infoPanel);
    splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background: #E0E0E0; }"));
    connect(splitter, &QSplitter::splitterMoved, this, [this](int pos, int) {
        if (width() > 0) logic_.SplitterDropped(double(pos) / width());
    });
    setCentralWidget(splitter);
    // The full view is drawn again only when the layout gave the picture
    // its height (room below the bars).
    Picture1->resized = [this] {
        if (!unloading_ && currentLayout().fullView) logic_.RedrawSectionFull();
    };
    Picture1->mouse = [this](int kind, int button, double x, double y) {
        if (kind == 0 && button == 2) {
            viewMenu->popup(QCursor::pos());
        } else if (kind == 0) {
            logic_.Picture1_MouseDown(button, x, y);
        } else if (kind == 1) {
            logic_.Picture1_MouseMove(button, x, y);
        } else if (kind == 3) {
            logic_.Picture1_DblClick();
        }
    };

    // Status bar: five panels.
    for (int i = 1; i <= 5; ++i) {
        StatusPanels[static_cast<std::size_t>(i)] = new QLabel(statusBar());
        statusBar()->addWidget(StatusPanels[static_cast<std::size_t>(i)], i == 5 ? 3 : 1);
    }
    controlsChanged();
}

Pvx_CrossSection::~Pvx_CrossSection() { logic_.setView(nullptr); }

Canvas& Pvx_CrossSection::picture() { return Picture1->canvas(); }

void Pvx_CrossSection::pictureChanged() { Picture1->update(); }

void Pvx_CrossSection::controlsChanged() {
    syncing_ = true;
    for (int i = 0; i < LiveSectionWindow::kViewItems; ++i)
        mnuView[static_cast<std::size_t>(i)]->setChecked(logic_.viewTicks[static_cast<std::size_t>(i)]);
    mnuViewInfoList->setChecked(logic_.viewInfoList);
    mnuInfoLines->setChecked(logic_.viewInfoLineIntersections);
    mnuSnap->setChecked(logic_.snapToPoint);
    Toolbar1[1]->setChecked(logic_.zoomPressed);
    Toolbar1[3]->setChecked(logic_.panPressed);
    if (ExagerateBox->text() != toQString(logic_.ExagerateBox)) ExagerateBox->setText(toQString(logic_.ExagerateBox));
    for (int i = 1; i <= 5; ++i)
        StatusPanels[static_cast<std::size_t>(i)]->setText(toQString(logic_.statusPanels[static_cast<std::size_t>(i)]));
    ScaleLabel->setText(logic_.ScaleLabel.empty() ? QString() : QStringLiteral(" 1:") + toQString(logic_.ScaleLabel));
    ModCol->setVisible(logic_.modColVisible);
    const QColor swatch = gridview::toQColor(static_cast<std::int32_t>(logic_.modColour & 0xFFFFFF));
    ModCol->setStyleSheet(QStringLiteral("background: %1; border: 1px solid gray;").arg(swatch.name()));
    SOCol->setStyleSheet(QStringLiteral("background: %1; border: 1px solid gray;")
                             .arg(gridview::toQColor(static_cast<std::int32_t>(logic_.soColour & 0xFFFFFF)).name()));
    lstDetails->clear();
    for (const std::string& line : logic_.lstDetails) lstDetails->addItem(toQString(line));
    details->setRowCount(static_cast<int>(logic_.details.size()));
    for (int r = 0; r < static_cast<int>(logic_.details.size()); ++r)
        for (int c = 0; c < 4; ++c)
            details->setItem(r, c, new QTableWidgetItem(toQString(logic_.details[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
    syncing_ = false;
}

sections::SectionWindowLayout Pvx_CrossSection::currentLayout() const {
    constexpr double kTwips = 15;  // twips a pixel
    sections::SectionWindowMetrics m;
    const QWidget* inside = centralWidget();
    m.insideWidth = width() * kTwips;
    m.insideHeight = height() * kTwips;
    m.outsideWidth = frameGeometry().width() * kTwips;
    m.insideTop = inside ? inside->y() * kTwips : 0;
    const auto bars = findChildren<QToolBar*>();
    m.toolbarHeight = bars.isEmpty() ? 0 : bars.front()->height() * kTwips;
    m.statusBarHeight = statusBar()->height() * kTwips;
    m.splitterWidth = splitter->handleWidth() * kTwips;
    m.pictureHeight = Picture1->height() * kTwips;
    m.listVisible = logic_.viewInfoList;
    return sections::LayOutSectionWindow(m, logic_.infoProp);
}

void Pvx_CrossSection::layoutChanged() {
    QWidget* panel = splitter->widget(1);
    panel->setVisible(logic_.viewInfoList);
    const sections::SectionWindowLayout l = currentLayout();
    if (l.infoPlaced) {
        const int picture = static_cast<int>(std::lround(l.pictureWidth / 15));
        const int rest = std::max(0, splitter->width() - splitter->handleWidth() - picture);
        splitter->setSizes({picture, rest});
    }
}

void Pvx_CrossSection::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    layoutChanged();
}

bool Pvx_CrossSection::chooseColour(Colour& colour) {
    const QColor start(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                       static_cast<int>((colour >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(start, this);
    if (!chosen.isValid()) return false;
    colour = RGB(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

void Pvx_CrossSection::showInputBox(GeneralInput& box) {
    Pvx_GeneralInput dialog(box, this);
    dialog.exec();
}

void Pvx_CrossSection::copyPicture() { QApplication::clipboard()->setImage(Picture1->canvas().composed()); }

void Pvx_CrossSection::closeWindow() { hide(); }

void Pvx_CrossSection::closeEvent(QCloseEvent* e) {
    if (!unloading_) {
        const FlagScope unloading(unloading_);
        logic_.formHeight = height() * 15.0;
        logic_.formWidth = width() * 15.0;
        logic_.formLeft = x() * 15.0;
        logic_.formTop = y() * 15.0;
        logic_.Form_Unload(ini_);
    }
    QMainWindow::closeEvent(e);
}

void Pvx_CrossSection::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        logic_.Form_KeyPress(27);
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void Pvx_CrossSection::mousePressEvent(QMouseEvent* e) {
    logic_.Form_MouseDown();
    QMainWindow::mousePressEvent(e);
}

void Pvx_CrossSection::mouseReleaseEvent(QMouseEvent* e) {
    logic_.Form_MouseUp(e->button() == Qt::LeftButton ? 1 : 2);
    QMainWindow::mouseReleaseEvent(e);
}

bool Pvx_CrossSection::eventFilter(QObject* watched, QEvent* e) {
    if (watched == ExagerateBox) {
        if (e->type() == QEvent::FocusIn) {
            logic_.ExagerateBox_GotFocus();
        } else if (e->type() == QEvent::FocusOut && !syncing_) {
            logic_.ExagerateBox = fromQString(ExagerateBox->text());
            logic_.ExagerateBox_LostFocus();
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

// ---- the host ----------------------------------------------------------------------------

namespace {

class QtSectionHost : public sections::LiveSectionHost {
public:
    explicit QtSectionHost(MainWindowForm* main) : main_(main) {}
    sections::LiveSectionWindow& window(MainWindowState& main) override {
        if (!form_) form_ = std::make_unique<Pvx_CrossSection>(main_, main.fluvantaIni());
        return form_->logic();
    }
    sections::LiveSectionWindow* current() override { return form_ ? &form_->logic() : nullptr; }
    void show(MainWindowState&) override {
        if (!form_) return;
        sections::LiveSectionWindow& w = form_->logic();
        form_->picture().setBackColor(w.backColour);
        form_->resize(static_cast<int>(w.formWidth / 15), static_cast<int>(w.formHeight / 15));
        // Its frame in the main window's lower right corner, just above its
        // status bar; placed again once shown, when its frame is known. A main
        // window larger than its screen, or a size kept from a bigger screen,
        // must not put the section out of reach.
        const auto place = [this] {
            const QRect inside = main_->QMainWindow::geometry();
            const int statusHeight = main_->statusBarWidget() ? main_->statusBarWidget()->height() : 0;
            const QSize frameSize = form_->frameGeometry().size().expandedTo(form_->size());
            form_->move(inside.x() + inside.width() - frameSize.width(),
                        inside.y() + inside.height() - statusHeight - frameSize.height());
            KeepOnOwnerScreen(*form_, main_);
        };
        place();
        form_->controlsChanged();
        form_->layoutChanged();
        form_->show();
        place();
        form_->raise();
    }
    bool showing() const override { return form_ && form_->isVisible(); }
    void close() override {
        if (form_) form_->close();
    }
    void scheduleFlush() override {
        if (!form_) return;
        Pvx_CrossSection* form = form_.get();
        QTimer::singleShot(0, form, [form] { form->logic().flushPending(); });
    }
    Pvx_CrossSection* form() { return form_.get(); }

private:
    MainWindowForm* main_;
    std::unique_ptr<Pvx_CrossSection> form_;
};

std::unique_ptr<QtSectionHost> gHost;

}  // namespace

void InstallLiveSectionForms(MainWindowForm* main) {
    gHost = std::make_unique<QtSectionHost>(main);
    sections::InstallLiveSectionHooks(*gHost);
}

void RemoveLiveSectionForms() {
    sections::RemoveLiveSectionHooks();
    gHost.reset();
}

}  // namespace fluvanta::forms
