#include "reports/forms/ClashForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "app/NeighbourHooks.h"
#include "common/dialogs/GeneralDialogs.h"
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

// The map: the network as a base image drawn once per size or check, and
// the clash marks over it at every paint.
class ClashMap : public QWidget {
public:
    explicit ClashMap(Pvx_ClashSeriesDlg2& dlg) : QWidget(&dlg), dlg_(dlg) {
        setObjectName(QStringLiteral("picPlay"));
        setMinimumSize(448, 267);
    }
    void invalidate() {
        base_ = QImage();
        update();
    }
    std::function<void(int row)> rowPicked;

protected:
    void paintEvent(QPaintEvent*) override {
        auto& w = dlg_.clash();
        if (base_.size() != size()) {
            QtCanvas c(width(), height());
            c.setBackColor(0xFFFFFF);
            c.Cls();
            scale(c);
            w.DrawClashMap(c, true);
            base_ = c.image().copy();
        }
        QtCanvas marks(width(), height());
        marks.setImage(base_);
        scale(marks);
        w.DrawClashMap(marks, false);
        QPainter p(this);
        p.drawImage(0, 0, marks.image());
    }
    void mousePressEvent(QMouseEvent* e) override {
        auto& w = dlg_.clash();
        const double x = w.lockMinX + (w.lockMaxX - w.lockMinX) * e->position().x() / std::max(1, width());
        const double y = w.lockMaxY - (w.lockMaxY - w.lockMinY) * e->position().y() / std::max(1, height());
        int best = 0;
        double bestD = 1e300;
        for (std::size_t k = 0; k < w.seriesLV.size(); ++k) {
            const auto p = reports::PairNumbers(w.seriesLV[k].cell(reports::kClashIntersect));
            if (!p) continue;
            const double d = std::hypot(p->first - x, p->second - y);
            if (d < bestD) {
                bestD = d;
                best = static_cast<int>(k) + 1;
            }
        }
        if (best > 0 && rowPicked) rowPicked(best);
    }

private:
    void scale(Canvas& c) const {
        const auto& w = dlg_.clash();
        if (w.lockMaxX > w.lockMinX && w.lockMaxY > w.lockMinY) {
            // Equal scales in x and y, the area centred.
            const double sx = (w.lockMaxX - w.lockMinX) / std::max(1, width());
            const double sy = (w.lockMaxY - w.lockMinY) / std::max(1, height());
            const double s = std::max(sx, sy);
            const double cx = (w.lockMinX + w.lockMaxX) / 2, cy = (w.lockMinY + w.lockMaxY) / 2;
            c.Scale(cx - s * width() / 2, cy + s * height() / 2, cx + s * width() / 2, cy - s * height() / 2);
        }
    }
    Pvx_ClashSeriesDlg2& dlg_;
    QImage base_;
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
    picPlay->rowPicked = [this](int r) {
        lvPages->clearSelection();
        if (auto* item = lvPages->topLevelItem(r - 1)) {
            item->setSelected(true);
            lvPages->setCurrentItem(item);
        }
    };
    connect(lvPages, &QTreeWidget::itemSelectionChanged, this, [this] { selectionChanged(); });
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
    resize(1500, 820);
}

Pvx_ClashSeriesDlg2::~Pvx_ClashSeriesDlg2() {
    if (gClashWindow == this) gClashWindow = nullptr;
}

// ---- the background window -------------------------------------------------------------------

namespace {
Pvx_ClashSeriesBGDlg2* gBackgroundWindow = nullptr;
}  // namespace

Pvx_ClashSeriesBGDlg2::Pvx_ClashSeriesBGDlg2(QWidget* parent)
    : Pvx_ClashSeriesDlg2(new reports::BackgroundClashWindow(), parent) {
    setObjectName(QStringLiteral("Pvx_ClashSeriesBGDlg2"));
    setWindowTitle(QStringLiteral("Printing... Clash BG Report"));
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

void Pvx_ClashSeriesDlg2::selectionChanged() {
    auto& w = *logic_;
    w.selected.assign(w.seriesLV.size(), false);
    for (int p : selectedPages())
        if (p >= 1 && p <= static_cast<int>(w.selected.size())) w.selected[static_cast<std::size_t>(p) - 1] = true;
    w.currentRow = currentPage();
    noteCount->setText(QStringLiteral("Selected count: %1").arg(w.SelectedCount()));
    QString pages;
    for (int p : selectedPages()) pages += (pages.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(p);
    StatusBar1->showMessage(QStringLiteral("Selected pages: ") + pages);
    picPlay->update();
}

// ---- the Report menu ---------------------------------------------------------------------------

void InstallClashForms(QWidget* owner) {
    gClashOwner = owner;
    gNeighbourHooks.clashReport = [](MainWindow& main) {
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
        const std::string sameCircle =
            reports::RunPipeClashCheck(main.fpS(), main.networkFile, choice, plan.ScaleLeft(), plan.ScaleTop(),
                                       plan.ScaleWidth(), plan.ScaleHeight(), gClashWindow->clash());
        if (!sameCircle.empty()) ui().msgBox(sameCircle, vbOKOnly + vbInformation, "Clash Report");
        if (fresh) gClashWindow->load();
        // A repeated check shows its own clashes at once.
        gClashWindow->clashesChanged();
        gClashWindow->show();
        gClashWindow->raise();
    };
    gNeighbourHooks.backgroundClashReport = [](MainWindow& main) {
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
    gNeighbourHooks.clashReport = nullptr;
    gNeighbourHooks.backgroundClashReport = nullptr;
    gClashOwner = nullptr;
}

}  // namespace fluvanta::forms
