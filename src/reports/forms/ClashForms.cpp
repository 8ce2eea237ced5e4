#include "reports/forms/ClashForms.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWheelEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/window/MainWindowState.h"
#include "common/window/MainWindowView.h"
#include "common/commands/CommandRegistry.h"
#include "common/DialogResult.h"
#include "common/dialogs/GeneralDialogs.h"
#include "common/dialogs/forms/FormSupport.h"
#include "common/dialogs/forms/Pvx_FontHelp.h"
#include "common/drawing/DrawingTarget.h"
#include "common/printing/PrintingState.h"
#include "platform/runtime/Format.h"
#include "printing/plot_settings/TextStylesDialog.h"
#include "platform/canvas/Canvas.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"
#include "platform/ui/UiService.h"
#include "reports/clash/ClashDetection.h"

namespace fluvanta::forms {

namespace {
QWidget* gClashOwner = nullptr;
Pvx_ClashSeriesDlg2* gClashWindow = nullptr;
}  // namespace

// The map: the network as a base image drawn once per size, view or check,
// and the clash marks, the hover mark and the zoom window's rubber band over
// it at every paint. With no tool a click picks the nearest clash, a drag
// pans, the wheel zooms; the toolbar's tools take the clicks otherwise.
class ClashMap : public QWidget {
public:
    explicit ClashMap(Pvx_ClashSeriesDlg2& dlg) : QWidget(&dlg), dlg_(dlg) {
        setObjectName(QStringLiteral("picPlay"));
        setMinimumSize(448, 267);
        setMouseTracking(true);
    }
    void invalidate() {
        base_ = QImage();
        update();
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        // The page's map inset takes the map's proportions.
        auto& w = dlg_.clash();
        w.picPlayWidth = width() * 1440.0 / std::max(1, logicalDpiX());
        w.picPlayHeight = height() * 1440.0 / std::max(1, logicalDpiY());
        QWidget::resizeEvent(e);
    }
    void paintEvent(QPaintEvent*) override {
        auto& w = dlg_.clash();
        if (base_.size() != size()) {
            QtCanvas c(width(), height());
            c.setBackColor(0xFFFFFF);
            c.Cls();
            scale(c);
            w.DrawClashMap(c, true, false);
            base_ = c.image().copy();
        }
        QtCanvas marks(width(), height());
        marks.setImage(base_);
        scale(marks);
        w.DrawClashMap(marks, false, true);
        const auto& tools = dlg_.mapTools;
        w.DrawHoverMark(marks, tools.hoverRow);
        QPainter p(this);
        p.drawImage(0, 0, marks.image());
        if (tools.HasBand()) {
            p.setPen(QPen(Qt::black, 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(toScreen(tools.mapFirstX, tools.mapFirstY), toScreen(tools.mapLastX, tools.mapLastY)));
        }
    }
    static int buttonOf(Qt::MouseButton b) {
        return b == Qt::LeftButton ? reports::kMapLeftButton : b == Qt::RightButton ? reports::kMapRightButton : 3;
    }
    void mousePressEvent(QMouseEvent* e) override {
        double x = 0, y = 0;
        toPlan(e->position(), x, y);
        pressedAt_ = e->position();
        clickButton_ = e->button();
        dlg_.mapTools.MouseDown(buttonOf(e->button()), x, y);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        double x = 0, y = 0;
        toPlan(e->position(), x, y);
        if ((e->position() - pressedAt_).manhattanLength() > QApplication::startDragDistance()) clickButton_ = Qt::NoButton;
        const int held = e->buttons() == Qt::NoButton ? reports::kMapNoButton
                         : e->buttons() == Qt::LeftButton ? reports::kMapLeftButton
                                                          : reports::kMapRightButton;
        auto& tools = dlg_.mapTools;
        const bool band = tools.HasBand();
        if (tools.MouseMove(held, x, y, dlg_.clash())) {
            if (tools.mapTool == reports::kMapToolSelectNode) update();  // the focus mark only
            else invalidate();
        } else if (band) {
            update();  // the band on the overlay; the base image stays
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        double x = 0, y = 0;
        toPlan(e->position(), x, y);
        auto& tools = dlg_.mapTools;
        auto& w = dlg_.clash();
        const int toolBefore = tools.mapTool;
        const std::string keyBefore = tools.PressedKey();
        if (tools.MouseUp(buttonOf(e->button()), x, y, w)) invalidate();
        if (e->button() == clickButton_) {
            const auto before = w.selected;
            // The list follows; with exactly one clash selected its page is shown.
            if (tools.Click(x, y, 10 * unitsPerPixel(), w) || w.selected != before) {
                dlg_.showLogicSelection();
                invalidate();
            }
        }
        clickButton_ = Qt::NoButton;
        if (tools.mapTool != toolBefore || tools.PressedKey() != keyBefore) dlg_.showMapTools();
        update();
    }

private:
    double unitsPerPixel() const {
        const auto& w = dlg_.clash();
        return std::max((w.mapMaxX - w.mapMinX) / std::max(1, width()), (w.mapMaxY - w.mapMinY) / std::max(1, height()));
    }
    void toPlan(QPointF at, double& x, double& y) const {
        const auto& w = dlg_.clash();
        const double s = unitsPerPixel();
        x = (w.mapMinX + w.mapMaxX) / 2 + (at.x() - width() / 2.0) * s;
        y = (w.mapMinY + w.mapMaxY) / 2 - (at.y() - height() / 2.0) * s;
    }
    QPointF toScreen(double x, double y) const {
        const auto& w = dlg_.clash();
        const double s = unitsPerPixel();
        if (!(s > 0)) return {};
        return {width() / 2.0 + (x - (w.mapMinX + w.mapMaxX) / 2) / s, height() / 2.0 - (y - (w.mapMinY + w.mapMaxY) / 2) / s};
    }
    void scale(Canvas& c) const {
        const auto& w = dlg_.clash();
        if (w.mapMaxX > w.mapMinX && w.mapMaxY > w.mapMinY) {
            // Equal scales in x and y, the view centred.
            const double s = unitsPerPixel();
            const double cx = (w.mapMinX + w.mapMaxX) / 2, cy = (w.mapMinY + w.mapMaxY) / 2;
            c.Scale(cx - s * width() / 2, cy + s * height() / 2, cx + s * width() / 2, cy - s * height() / 2);
        }
    }
    Pvx_ClashSeriesDlg2& dlg_;
    QImage base_;
    QPointF pressedAt_;
    Qt::MouseButton clickButton_ = Qt::NoButton;  // a press not yet dragged
};

namespace {
reports::ClashReportWindow* NewClashLogic() { return new reports::ClashReportWindow(); }
}  // namespace

Pvx_ClashSeriesDlg2::Pvx_ClashSeriesDlg2(QWidget* parent) : Pvx_ClashSeriesDlg2(NewClashLogic(), parent) {}

Pvx_ClashSeriesDlg2::Pvx_ClashSeriesDlg2(reports::ClashReportWindow* logic, QWidget* parent)
    : ReportWindowForm(*logic, parent), logic_(logic) {
    setObjectName(QStringLiteral("Pvx_ClashSeriesDlg2"));
    setWindowTitle(QStringLiteral("Printing... Clash Report"));
    // The map with its ticks above the clash list.
    auto* row = qobject_cast<QHBoxLayout*>(centralWidget()->layout());
    auto* left = new QWidget(centralWidget());
    leftPanel = left;
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    auto* ticks = new QHBoxLayout();
    chkText = new QCheckBox(QStringLiteral("Display Text"), left);
    chkText->setObjectName(QStringLiteral("chkText"));
    chkClashImg = new QCheckBox(QStringLiteral("Display Clash"), left);
    chkClashImg->setObjectName(QStringLiteral("chkClashImg"));
    chkClashImg->setChecked(true);
    chkLegend = new QCheckBox(QStringLiteral("Scale Legend"), left);
    chkLegend->setObjectName(QStringLiteral("chkShow1"));
    chkLegend->setChecked(true);
    ticks->addWidget(chkText);
    ticks->addWidget(chkClashImg);
    ticks->addWidget(chkLegend);
    ticks->addStretch(1);
    column->addLayout(ticks);
    auto* legend = new QLabel(QStringLiteral("<span style='color:#808080'>&#9679;</span> focused point &nbsp; "
                                             "<span style='color:#00ff00'>&#9679;</span> clash point &nbsp; "
                                             "<span style='color:#ff00ff'>&#9679;</span> selected point"),
                              left);
    column->addWidget(legend);
    picPlay = new ClashMap(*this);
    column->addWidget(picPlay, 1);
    noteCount = new QLabel(QStringLiteral("Selected count: 0"), left);
    noteCount->setObjectName(QStringLiteral("noteCount"));
    auto* note = new QLabel(QStringLiteral("Use CTRL or SHIFT for multi-select."), left);
    auto* notes = new QHBoxLayout();
    notes->addWidget(note);
    notes->addStretch(1);
    notes->addWidget(noteCount);
    column->addLayout(notes);
    row->removeWidget(lvPages);
    lvPages->setParent(left);
    lvPages->setObjectName(QStringLiteral("seriesLV"));
    lvPages->setMaximumWidth(QWIDGETSIZE_MAX);
    lvPages->setHeaderLabels({QStringLiteral(" "), QStringLiteral("Rows"), QStringLiteral("Primary Up"),
                              QStringLiteral("Primary Down"), QStringLiteral("Second Up"),
                              QStringLiteral("Second Down")});
    column->addWidget(lvPages, 1);
    row->insertWidget(0, left, 1);
    // Menus: File, Page Fonts; the clash list's pop-up; the map's extents.
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Exit"), this, &QWidget::close);
    QMenu* fonts = menuBar()->addMenu(QStringLiteral("Page Fonts"));
    for (int i = 0; i < 4; ++i)
        Mnu_Fonts[static_cast<std::size_t>(i)] = fonts->addAction(QString(), this, [this] {
            IgnoringErrors([] { ShowTextStylesDialog(); });
            refreshStyleCaptions();
            logic_->ApplyHeadingStyleToLabels();
            Form_Resize();
        });
    fonts->addSeparator();
    fonts->addAction(QStringLiteral("Font Help"), this, [this] {
        Pvx_FontHelp help(this);
        help.picName = "HELP_CLASH";
        help.exec();
    });
    refreshStyleCaptions();
    Toolbar1 = new QToolBar(left);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    // Key and button caption; the tips are the tools' own.
    static const char* const kTools[][2] = {
        {"selectpt", "Select"}, {"zoomextents", "Extents"}, {"zoomin", "Window"}, {"zoomreal", "Zoom"},
        {"pan", "Pan"},         {"selectPipe", "Pipe"},     {"selectNode", "Clash"}, {"clearAll", "Clear All"},
    };
    for (const auto& t : kTools) {
        const std::string key = t[0];
        QAction* a = Toolbar1->addAction(QString::fromLatin1(t[1]));
        a->setToolTip(toQString(reports::ClashMapTools::ToolTip(key)));
        a->setObjectName(QString::fromLatin1(t[0]));
        a->setCheckable(key != "zoomextents" && key != "clearAll");
        connect(a, &QAction::triggered, this, [this, key] { mapToolClicked(key); });
    }
    column->insertWidget(0, Toolbar1);
    auto* escape = new QAction(this);
    escape->setObjectName(QStringLiteral("escapeMapTool"));
    escape->setShortcut(Qt::Key_Escape);
    escape->setShortcutContext(Qt::WindowShortcut);
    addAction(escape);
    // Cancel under Print. Escape drops an active map tool first, then cancels.
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), OKButton->parentWidget());
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    if (auto* box = qobject_cast<QBoxLayout*>(OKButton->parentWidget()->layout())) {
        const int at = box->indexOf(OKButton);
        if (at >= 0) box->insertWidget(at + 1, CancelButton);
    }
    connect(CancelButton, &QPushButton::clicked, this, [this] { cancelWindow(); });
    connect(escape, &QAction::triggered, this, [this] {
        if (mapTools.mapTool == reports::kMapToolNone && !mapTools.mapDragging) {
            CancelButton->click();
            return;
        }
        mapTools.Escape();
        showMapTools();
        picPlay->update();
    });
    lvPages->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvPages, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QTreeWidgetItem* item = lvPages->itemAt(at);
        if (!item) return;  // below the last row: no menu
        const int popupRow = lvPages->indexOfTopLevelItem(item) + 1;
        QMenu menu(this);
        menu.addAction(QStringLiteral("Select All"), this, [this] { lvPages->selectAll(); });
        menu.addAction(QStringLiteral("Center Map on this"), this, [this, popupRow] {
            logic_->CentreMapOnClash(popupRow);
            picPlay->invalidate();
        });
        menu.addAction(QStringLiteral("Clear All"), this, [this] { lvPages->clearSelection(); });
        menu.exec(lvPages->viewport()->mapToGlobal(at));
    });
    connect(lvPages, &QTreeWidget::itemSelectionChanged, this, [this] { selectionChanged(); });
    // A row or a column heading clicked ends the map's active tool (its
    // button clicked again); the list is never sorted.
    const auto restoreToolState = [this] {
        if (mapTools.mapTool != reports::kMapToolNone) {
            static const char* const kKeys[] = {"", "zoomin", "zoomreal", "pan", "selectPipe", "selectNode"};
            mapToolClicked(kKeys[mapTools.mapTool]);
        }
    };
    connect(lvPages, &QTreeWidget::itemClicked, this, restoreToolState);
    connect(lvPages->header(), &QHeaderView::sectionClicked, this, restoreToolState);
    const auto redraw = [this] {
        logic_->chkText = chkText->isChecked();
        logic_->chkClashImg = chkClashImg->isChecked();
        logic_->showLegend = chkLegend->isChecked();
        picPlay->update();
        Form_Resize();
    };
    connect(chkText, &QCheckBox::toggled, this, redraw);
    connect(chkClashImg, &QCheckBox::toggled, this, redraw);
    connect(chkLegend, &QCheckBox::toggled, this, redraw);
    designedSize = toPixels(0, 0, 19080, 10260).size();
    resize(designedSize);
}

Pvx_ClashSeriesDlg2::~Pvx_ClashSeriesDlg2() {
    if (gClashWindow == this) gClashWindow = nullptr;
    // The logic is a member and goes before the report window base does.
    detachLogic();
}

// ---- the background window -------------------------------------------------------------------

namespace {
Pvx_ClashSeriesBGDlg2* gBackgroundWindow = nullptr;
}  // namespace

Pvx_ClashSeriesBGDlg2::Pvx_ClashSeriesBGDlg2(QWidget* parent)
    : Pvx_ClashSeriesDlg2(new reports::BackgroundClashWindow(), parent) {
    setObjectName(QStringLiteral("Pvx_ClashSeriesBGDlg2"));
    setWindowTitle(QStringLiteral("Printing... Clash BG Report"));
    // The second member is a model line from its end B to its end A.
    lvPages->setHeaderLabels({QStringLiteral(" "), QStringLiteral("Rows"), QStringLiteral("Primary Up"),
                              QStringLiteral("Primary Down"), QStringLiteral("Second B"), QStringLiteral("Second A")});
    auto* column = qobject_cast<QVBoxLayout*>(leftPanel->layout());
    auto* frame = new QWidget(leftPanel);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    cboBGModels = new QComboBox(frame);
    cboBGModels->setObjectName(QStringLiteral("cboBGModels"));
    lvwFeatures = new QListWidget(frame);
    lvwFeatures->setObjectName(QStringLiteral("lvwFeatures"));
    lvwFeatures->setMaximumHeight(90);
    auto* pick = new QVBoxLayout();
    pick->addWidget(new QLabel(QStringLiteral("Backgrounds"), frame));
    pick->addWidget(cboBGModels);
    pick->addStretch(1);
    row->addLayout(pick);
    auto* codes = new QVBoxLayout();
    codes->addWidget(new QLabel(QStringLiteral("Select feature code(s) to analyze"), frame));
    codes->addWidget(lvwFeatures);
    row->addLayout(codes, 1);
    column->insertWidget(0, frame);
    connect(cboBGModels, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (syncing_) return;
        auto& w = background();
        w.cboBGModels.listIndex = index;
        w.cboBGModels_Click();
        showFeatures();
        clashesChanged();
    });
    connect(lvwFeatures, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (syncing_) return;
        background().FeatureChecked(lvwFeatures->row(item), item->checkState() == Qt::Checked);
        fillPageList();
        if (lvPages->topLevelItemCount() > 0) lvPages->topLevelItem(0)->setSelected(true);
        picPlay->update();
        Form_Resize();
    });
}

reports::BackgroundClashWindow& Pvx_ClashSeriesBGDlg2::background() {
    return static_cast<reports::BackgroundClashWindow&>(clash());
}

void Pvx_ClashSeriesBGDlg2::showModels() {
    syncing_ = true;
    auto& w = background();
    cboBGModels->clear();
    for (const auto& item : w.cboBGModels.items) cboBGModels->addItem(toQString(item));
    cboBGModels->setCurrentIndex(std::max(0, w.cboBGModels.listIndex));
    syncing_ = false;
    showFeatures();
}

void Pvx_ClashSeriesBGDlg2::showFeatures() {
    syncing_ = true;
    lvwFeatures->clear();
    for (const auto& e : background().lvwFeatures) {
        auto* item = new QListWidgetItem(toQString(e.text), lvwFeatures);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(e.checked ? Qt::Checked : Qt::Unchecked);
    }
    syncing_ = false;
}

void Pvx_ClashSeriesDlg2::refreshStyleCaptions() {
    static const char* const prefixes[4] = {"Title: ", "Heading: ", "Report: ", "Caption: "};
    for (std::size_t i = 0; i < 4; ++i)
        if (Mnu_Fonts[i])
            Mnu_Fonts[i]->setText(QString::fromLatin1(prefixes[i]) + toQString(gReportFontNames[i]) + QStringLiteral(" ") +
                                  toQString(Format(static_cast<double>(gReportFontSizes[i]))));
}

void Pvx_ClashSeriesDlg2::fillPageList() {
    lvPages->clear();
    for (const auto& r : logic_->seriesLV) {
        QStringList cells;
        for (int c = reports::kClashNumber; c <= reports::kClashSecondDown; ++c) cells << toQString(r.cell(c));
        lvPages->addTopLevelItem(new QTreeWidgetItem(cells));
    }
    lvPages->resizeColumnToContents(0);
}

void Pvx_ClashSeriesDlg2::exclusionsChanged() {
    logic_->FillClashList();
    fillPageList();
    if (lvPages->topLevelItemCount() > 0) lvPages->topLevelItem(0)->setSelected(true);
    picPlay->update();
    Form_Resize();
}

void Pvx_ClashSeriesDlg2::clashesChanged() {
    logic_->FillClashList();
    fillPageList();
    if (lvPages->topLevelItemCount() > 0) lvPages->topLevelItem(0)->setSelected(true);
    picPlay->invalidate();
    Form_Resize();
}

void Pvx_ClashSeriesDlg2::cancelWindow() { close(); }

void Pvx_ClashSeriesBGDlg2::cancelWindow() {
    gDialogOK = false;
    hide();  // stays loaded: the next check reuses it
}

void Pvx_ClashSeriesDlg2::controlsChanged() {
    ReportWindowForm::controlsChanged();
    const QSignalBlocker text(chkText), legend(chkLegend);
    chkText->setChecked(logic_->chkText);
    chkLegend->setChecked(logic_->showLegend);
}

void Pvx_ClashSeriesDlg2::mapToolClicked(const std::string& key) {
    const auto before = logic_->selected;
    const bool changed = mapTools.ButtonClick(key, *logic_);
    if (logic_->selected != before) showLogicSelection();
    if (changed) picPlay->invalidate();
    showMapTools();
    picPlay->update();
}

void Pvx_ClashSeriesDlg2::showMapTools() {
    const QString pressed = QString::fromStdString(mapTools.PressedKey());
    for (QAction* a : Toolbar1->actions())
        if (a->isCheckable()) a->setChecked(a->objectName() == pressed);
    StatusBar1->showMessage(QString::fromStdString(mapTools.statusText));
    const int tool = mapTools.mapTool;
    picPlay->setCursor(tool == reports::kMapToolZoomIn       ? Qt::CrossCursor
                       : tool == reports::kMapToolZoomReal   ? Qt::SizeVerCursor
                       : tool == reports::kMapToolPan        ? Qt::OpenHandCursor
                       : tool == reports::kMapToolSelectNode ? Qt::UpArrowCursor
                                                             : Qt::ArrowCursor);
}

void Pvx_ClashSeriesDlg2::showLogicSelection() {
    const std::vector<bool> wanted = logic_->selected;
    const auto count = std::count(wanted.begin(), wanted.end(), true);
    {
        // The rows take the selection quietly; the logic and the preview
        // follow once below, not once for every row selected.
        const QSignalBlocker quiet(lvPages);
        if (count == 1)
            lvPages->setCurrentItem(
                lvPages->topLevelItem(static_cast<int>(std::find(wanted.begin(), wanted.end(), true) - wanted.begin())),
                0, QItemSelectionModel::NoUpdate);
        lvPages->clearSelection();
        for (int i = 0; i < lvPages->topLevelItemCount(); ++i)
            if (static_cast<std::size_t>(i) < wanted.size() && wanted[static_cast<std::size_t>(i)])
                lvPages->topLevelItem(i)->setSelected(true);
    }
    selectionChanged();
    redrawPreview();
}

void Pvx_ClashSeriesDlg2::selectionChanged() {
    auto& w = *logic_;
    w.selected.assign(w.seriesLV.size(), false);
    for (int p : selectedPages())
        if (p >= 1 && p <= static_cast<int>(w.selected.size())) w.selected[static_cast<std::size_t>(p) - 1] = true;
    w.currentRow = currentPage();
    noteCount->setText(toQString(w.SelectedCountText()));
    StatusBar1->showMessage(QStringLiteral("Selected pages: ") + toQString(w.SelectedPagesText()));
    picPlay->update();
}

// ---- the Report menu ---------------------------------------------------------------------------

void InstallClashForms(QWidget* owner) {
    gClashOwner = owner;
    gCommands.clashReport = [](MainWindowState& main) {
        const int choice = ChooseOption(reports::kClashAreaCaption, reports::kClashAreaPrompt, 1,
                                        reports::ClashAreaOptions(), reports::kClashCurrentView, 0);
        if (choice < 0) return;
        Canvas& plan = main.view().planCanvas();
        const bool fresh = gClashWindow == nullptr;
        if (fresh) {
            gClashWindow = new Pvx_ClashSeriesDlg2(gClashOwner);
            gClashWindow->setAttribute(Qt::WA_DeleteOnClose, true);
            gClashWindow->setWindowFlag(Qt::Window, true);
        }
        const std::string notes =
            reports::RunPipeClashCheck(main.fpS(), main.networkFile, choice, plan.ScaleLeft(), plan.ScaleTop(),
                                       plan.ScaleWidth(), plan.ScaleHeight(), gClashWindow->clash());
        if (!notes.empty()) ui().msgBox(notes, vbOKOnly + vbInformation, "Clash Report");
        if (fresh) gClashWindow->load();
        // A repeated check shows its own clashes at once.
        gClashWindow->clashesChanged();
        gClashWindow->show();
        gClashWindow->raise();
    };
    gCommands.backgroundClashReport = [](MainWindowState& main) {
        const int choice = ChooseOption(reports::kClashAreaCaption, reports::kClashAreaPrompt, 1,
                                        reports::ClashAreaOptions(), reports::kClashCurrentView, 0);
        if (choice < 0) return;
        Canvas& plan = main.view().planCanvas();
        const bool fresh = gBackgroundWindow == nullptr;
        if (fresh) {
            gBackgroundWindow = new Pvx_ClashSeriesBGDlg2(gClashOwner);
            gBackgroundWindow->setAttribute(Qt::WA_DeleteOnClose, true);
            gBackgroundWindow->setWindowFlag(Qt::Window, true);
            QObject::connect(gBackgroundWindow, &QObject::destroyed, [] { gBackgroundWindow = nullptr; });
        }
        auto& w = gBackgroundWindow->background();
        reports::SetBackgroundClashArea(main.fpS(), main.networkFile, choice, plan.ScaleLeft(), plan.ScaleTop(),
                                        plan.ScaleWidth(), plan.ScaleHeight(), w);
        if (fresh) gBackgroundWindow->load();
        gBackgroundWindow->showModels();
        gBackgroundWindow->clashesChanged();
        gBackgroundWindow->show();
        gBackgroundWindow->raise();
    };
}

void RemoveClashForms() {
    delete gClashWindow;
    gClashWindow = nullptr;
    delete gBackgroundWindow;
    gBackgroundWindow = nullptr;
    gCommands.clashReport = nullptr;
    gCommands.backgroundClashReport = nullptr;
    gClashOwner = nullptr;
}

}  // namespace fluvanta::forms
