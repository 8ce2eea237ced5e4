#include "reports/forms/PipeSeriesForms.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QTableWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/window/MainWindowState.h"
#include "common/window/MainWindowView.h"
#include "common/commands/CommandRegistry.h"
#include "common/DialogResult.h"
#include "common/ProjectSettings.h"
#include "platform/grid/Grid.h"
#include "platform/ui/UiService.h"
#include "reports/forms/DepthBandForms.h"
#include "reports/schedules/DepthBands.h"
#include "reports/series/DesignSheetWindow.h"
#include "reports/series/PreviewPicks.h"
#include "reports/series/SeriesPreview.h"
#include "platform/qt/QtCanvas.h"
#include "network/calc/Selections.h"
#include "platform/canvas/Canvas.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta::forms {

using reports::ExclusionKind;
using reports::SeriesItem;

namespace {
QWidget* gOwnerPipeSeriesForms = nullptr;
}

// The plan preview: the preview drawing on a canvas over the widget, the
// zoom and pan tools, and the pick tools' pointer handling.
class SeriesPreview : public QWidget {
public:
    explicit SeriesPreview(Pvx_PipeSeriesDlg2& dlg) : QWidget(&dlg), dlg_(dlg) {
        setMinimumSize(320, 280);
        setMouseTracking(true);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        fit();
        // The drawing itself is the preview's own, on a canvas scaled to
        // the view: world units, y up.
        QtCanvas c(std::max(1, width()), std::max(1, height()));
        c.setBackColor(0xFFFFFF);
        const double halfW = width() / 2.0 / scale_, halfH = height() / 2.0 / scale_;
        c.Scale(cx_ - halfW, cy_ + halfH, cx_ + halfW, cy_ - halfH);
        auto& logic = dlg_.logic();
        reports::RedrawSeriesPreview(c, logic.grid(), logic.list, dlg_.chkText && dlg_.chkText->isChecked());
        // The pipe or node under the pointer of the pick tools.
        const auto& all = logic.list.items();
        if (tool == 4 && hoverPipe >= 0 && hoverPipe < static_cast<std::int64_t>(all.size()))
            reports::ToggleHoverPipe(c, logic.grid(), all[static_cast<std::size_t>(hoverPipe)]);
        if (tool == 5 && !hoverNode.empty()) reports::ToggleHoverNode(c, hoverNode);
        QPainter painter(this);
        painter.drawImage(0, 0, c.image());
        if (dragging_ && tool == 1) {
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(down_, band_).normalized());
        }
        // Legend.
        painter.setPen(Qt::black);
        painter.fillRect(QRectF(width() - 140, 6, 10, 10), QColor(189, 183, 107));
        painter.drawText(QPointF(width() - 126, 15), QStringLiteral("below a head pipe"));
        painter.fillRect(QRectF(width() - 140, 22, 10, 10), QColor(0, 255, 0));
        painter.drawText(QPointF(width() - 126, 31), QStringLiteral("other nodes"));
    }
    void mousePressEvent(QMouseEvent* e) override {
        fit();
        down_ = e->position();
        band_ = down_;
        dragging_ = e->button() == Qt::LeftButton && (tool == 1 || tool == 2 || tool == 3);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (dragging_ && (e->buttons() & Qt::LeftButton)) {
            const QPointF at = e->position();
            if (tool == 2) {
                // Drag up to zoom in, down to zoom out, about the centre.
                scale_ *= std::exp((band_.y() - at.y()) / 100.0);
                zoomed = true;
            } else if (tool == 3) {
                cx_ -= (at.x() - band_.x()) / scale_;
                cy_ += (at.y() - band_.y()) / scale_;
                zoomed = true;
            }
            band_ = at;
            update();
            return;
        }
        if (e->buttons() != Qt::NoButton || tool < 4) return;
        fit();
        const double x = cx_ + (e->position().x() - width() / 2.0) / scale_;
        const double y = cy_ - (e->position().y() - height() / 2.0) / scale_;
        if (tool == 4) hoverPipe = reports::PickListedPipe(dlg_.logic().list, x, y);
        if (tool == 5) hoverNode = reports::FindNearestListedNode(dlg_.logic().list, x, y, hoverNode);
        update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        if (dragging_) {
            dragging_ = false;
            if (tool == 1) {
                // The window dragged becomes the view.
                const QRectF r = QRectF(down_, e->position()).normalized();
                if (r.width() > 2 && r.height() > 2) {
                    const double ex = cx_ + (r.center().x() - width() / 2.0) / scale_;
                    const double ny = cy_ - (r.center().y() - height() / 2.0) / scale_;
                    scale_ *= std::min(width() / r.width(), height() / r.height());
                    cx_ = ex;
                    cy_ = ny;
                    zoomed = true;
                }
            }
            update();
            return;
        }
        fit();
        if (tool == 4) {
            // The pipe under the pointer changes its pick; the tool stays.
            auto& items = dlg_.logic().list.items();
            if (hoverPipe >= 0 && hoverPipe < static_cast<std::int64_t>(items.size())) {
                items[static_cast<std::size_t>(hoverPipe)].selected = !items[static_cast<std::size_t>(hoverPipe)].selected;
                dlg_.refreshView();
            }
            return;
        }
        if (tool == 5) {
            // One node per use of the tool.
            const std::string node = reports::NodeOfHover(hoverNode);
            dlg_.releaseTool();
            if (!node.empty()) dlg_.nodePicked(node);
            return;
        }
        std::string best;
        double bestD = 8.0;  // pixels
        for (const SeriesItem& it : dlg_.logic().list.items()) {
            const std::pair<const std::string*, QPointF> ends[] = {{&it.upId, map(it.upEast, it.upNorth)},
                                                                   {&it.downId, map(it.downEast, it.downNorth)}};
            for (const auto& [id, p] : ends) {
                const double d = std::hypot(p.x() - e->position().x(), p.y() - e->position().y());
                if (d < bestD) {
                    bestD = d;
                    best = *id;
                }
            }
        }
        if (!best.empty()) dlg_.nodePicked(best);
    }

public:
    // The preview tool: 0 select, 1 zoom window, 2 drag zoom, 3 pan, 4 pick
    // pipe, 5 pick node. `zoomed`: a zoom or pan holds the view (zoom
    // extents clears it).
    int tool = 0;
    bool zoomed = false;
    QPointF down_, band_;
    bool dragging_ = false;
    std::int64_t hoverPipe = -1;
    std::string hoverNode;

private:
    // The listed pipes' extents with a margin of 5 per cent, equal scales.
    void fit() {
        if (zoomed) return;  // a zoom or pan holds the view
        double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
        for (const SeriesItem& it : dlg_.logic().list.items()) {
            x0 = std::min({x0, it.upEast, it.downEast});
            x1 = std::max({x1, it.upEast, it.downEast});
            y0 = std::min({y0, it.upNorth, it.downNorth});
            y1 = std::max({y1, it.upNorth, it.downNorth});
        }
        if (x0 > x1) x0 = y0 = 0, x1 = y1 = 1;
        const double w = std::max(x1 - x0, 1.0) * 1.1, h = std::max(y1 - y0, 1.0) * 1.1;
        scale_ = std::min(width() / w, height() / h);
        cx_ = (x0 + x1) / 2;
        cy_ = (y0 + y1) / 2;
    }
    QPointF map(double e, double n) const {
        return {width() / 2.0 + (e - cx_) * scale_, height() / 2.0 - (n - cy_) * scale_};
    }
    Pvx_PipeSeriesDlg2& dlg_;
    double scale_ = 1, cx_ = 0, cy_ = 0;
};

namespace {

QTreeWidget* CheckList(QWidget* parent, const reports::ExclusionList& list) {
    auto* v = new QTreeWidget(parent);
    QStringList headers;
    for (const std::string& c : list.columns) headers << toQString(c);
    v->setHeaderLabels(headers);
    v->setRootIsDecorated(false);
    return v;
}

}  // namespace

Pvx_PipeSeriesDlg2::Pvx_PipeSeriesDlg2(MainWindowState& main, int mode, const std::string& caption, QWidget* parent)
    : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("Pvx_PipeSeriesDlg2"));
    setWindowTitle(toQString(caption));
    setModal(false);
    logic_ = std::make_unique<reports::PipeSeriesBuilder>(main.fpS(), mode, main.networkFile);
    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    outer->addLayout(row, 1);
    auto* left = new QVBoxLayout;
    exclPipeClassesLV = CheckList(this, logic_->exclPipeClassesLV);
    exclPipeTypesLV = CheckList(this, logic_->exclPipeTypesLV);
    exclNodeClassesLV = CheckList(this, logic_->exclNodeClassesLV);
    exclNodeTypesLV = CheckList(this, logic_->exclNodeTypesLV);
    left->addWidget(new QLabel(QStringLiteral("Exclude these pipe classes:"), this));
    left->addWidget(exclPipeClassesLV);
    left->addWidget(new QLabel(QStringLiteral("Exclude these pipe types:"), this));
    left->addWidget(exclPipeTypesLV);
    left->addWidget(new QLabel(QStringLiteral("Exclude these node classes:"), this));
    left->addWidget(exclNodeClassesLV);
    left->addWidget(new QLabel(QStringLiteral("Exclude these node types:"), this));
    left->addWidget(exclNodeTypesLV);
    row->addLayout(left);
    auto* middle = new QVBoxLayout;
    middle->addWidget(new QLabel(QStringLiteral("Use CTRL or SHIFT for multi-select."), this));
    seriesLV = new QTreeWidget(this);
    seriesLV->setObjectName(QStringLiteral("seriesLV"));
    seriesLV->setHeaderLabels({QStringLiteral(" "), QStringLiteral("(Down Node~Up Node)")});
    seriesLV->setRootIsDecorated(false);
    seriesLV->setSelectionMode(QAbstractItemView::ExtendedSelection);
    middle->addWidget(seriesLV, 1);
    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    middle->addLayout(buttons);
    row->addLayout(middle);
    auto* right = new QVBoxLayout;
    chkText = new QCheckBox(QStringLiteral("Display Text"), this);
    right->addWidget(chkText);
    auto* tools = new QHBoxLayout;
    const char* viewTools[][2] = {{"Zoom window", "Click to draw zoom window."},
                                  {"Drag zoom", "Click to zoom in/out."},
                                  {"Pan", "Click to pan drawing."}};
    for (int t = 0; t < 3; ++t) {
        auto* b = new QPushButton(QString::fromLatin1(viewTools[t][0]), this);
        b->setCheckable(true);
        b->setToolTip(QString::fromLatin1(viewTools[t][1]));
        viewButtons[static_cast<std::size_t>(t)] = b;
        tools->addWidget(b);
        const int tool = t + 1;
        connect(b, &QPushButton::clicked, this, [this, tool](bool on) { setTool(on ? tool : 0); });
    }
    auto* extents = new QPushButton(QStringLiteral("Extents"), this);
    extents->setToolTip(QStringLiteral("Click to zoom to drawing extents."));
    tools->addWidget(extents);
    connect(extents, &QPushButton::clicked, this, [this] {
        picPreview->zoomed = false;
        picPreview->update();
    });
    selectPipe = new QPushButton(QStringLiteral("Pick pipe"), this);
    selectPipe->setCheckable(true);
    selectPipe->setToolTip(QStringLiteral("Click to select a pipe series."));
    selectNode = new QPushButton(QStringLiteral("Pick node"), this);
    selectNode->setCheckable(true);
    selectNode->setToolTip(QStringLiteral("Click to select a node."));
    auto* selectAll = new QPushButton(QStringLiteral("Select all"), this);
    selectAll->setToolTip(QStringLiteral("Click to select all pipes."));
    auto* clearAll = new QPushButton(QStringLiteral("Clear all"), this);
    clearAll->setToolTip(QStringLiteral("Click to unselect all pipes."));
    // One run at a time in the long section.
    const bool longSection = mode == reports::kSeriesModeLongSection;
    selectPipe->setEnabled(!longSection);
    selectAll->setEnabled(!longSection);
    for (QPushButton* b : {selectPipe, selectNode, selectAll, clearAll}) tools->addWidget(b);
    tools->addStretch();
    right->addLayout(tools);
    picPreview = new SeriesPreview(*this);
    right->addWidget(picPreview, 1);
    connect(selectPipe, &QPushButton::clicked, this, [this](bool on) { setTool(on ? 4 : 0); });
    connect(selectNode, &QPushButton::clicked, this, [this](bool on) { setTool(on ? 5 : 0); });
    connect(selectAll, &QPushButton::clicked, this, [this] {
        logic_->list.selectAll(true);
        refreshView();
    });
    connect(clearAll, &QPushButton::clicked, this, [this] {
        logic_->list.selectAll(false);
        logic_->list.clearLongSectionGuids();
        refreshView();
    });
    row->addLayout(right, 2);
    StatusBar1 = new QStatusBar(this);
    outer->addWidget(StatusBar1);
    resize(1100, 640);

    logic_->load();
    chkText->setChecked(logic_->displayText);
    fillExclusion(exclPipeClassesLV, logic_->exclPipeClassesLV);
    fillExclusion(exclPipeTypesLV, logic_->exclPipeTypesLV);
    fillExclusion(exclNodeClassesLV, logic_->exclNodeClassesLV);
    fillExclusion(exclNodeTypesLV, logic_->exclNodeTypesLV);

    const std::pair<QTreeWidget*, ExclusionKind> lists[] = {{exclPipeClassesLV, ExclusionKind::PipeClasses},
                                                           {exclPipeTypesLV, ExclusionKind::PipeTypes},
                                                           {exclNodeClassesLV, ExclusionKind::NodeClasses},
                                                           {exclNodeTypesLV, ExclusionKind::NodeTypes}};
    for (const auto& [view, kind] : lists) {
        QTreeWidget* v = view;
        const ExclusionKind k = kind;
        connect(v, &QTreeWidget::itemChanged, this, [this, v, k](QTreeWidgetItem* item, int) {
            if (updating_) return;
            exclusionChanged(k, v, v->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
        });
    }
    connect(seriesLV, &QTreeWidget::itemSelectionChanged, this, [this] { listSelectionChanged(); });
    connect(chkText, &QCheckBox::toggled, this, [this](bool on) {
        logic_->displayText = on;
        picPreview->update();
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

Pvx_PipeSeriesDlg2::~Pvx_PipeSeriesDlg2() = default;

void Pvx_PipeSeriesDlg2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!firstActivation_) return;
    firstActivation_ = false;
    logic_->buildList();
    refreshView();
}

void Pvx_PipeSeriesDlg2::fillExclusion(QTreeWidget* view, const reports::ExclusionList& list) {
    updating_ = true;
    view->clear();
    for (const auto& e : list.entries) {
        auto* item = new QTreeWidgetItem(view);
        item->setText(0, toQString(e.text));
        if (list.isTypeList()) item->setText(1, toQString(e.typeClass));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, e.checked ? Qt::Checked : Qt::Unchecked);
    }
    updating_ = false;
}

void Pvx_PipeSeriesDlg2::exclusionChanged(ExclusionKind kind, QTreeWidget*, int index, bool checked) {
    if (index < 0) return;
    logic_->clickExclusion(kind, static_cast<std::size_t>(index), checked, planSelectedIds());
    fillExclusion(exclPipeTypesLV, logic_->exclPipeTypesLV);
    fillExclusion(exclNodeTypesLV, logic_->exclNodeTypesLV);
    refreshView();
}

std::vector<std::string> Pvx_PipeSeriesDlg2::planSelectedIds() const {
    std::vector<std::string> ids;
    for (const auto& e : gSelectedNodes.entries()) ids.push_back(e.id);
    return ids;
}

void Pvx_PipeSeriesDlg2::refreshView() {
    updating_ = true;
    seriesLV->clear();
    for (const SeriesItem& it : logic_->list.items()) {
        auto* item = new QTreeWidgetItem(seriesLV);
        item->setText(0, toQString(it.number));
        item->setText(1, toQString(it.nodesText()));
        item->setSelected(it.selected);
    }
    seriesLV->setColumnWidth(0, static_cast<int>(logic_->list.numberColumnWidth() / 15));
    seriesLV->setColumnWidth(1, static_cast<int>(logic_->list.nodesColumnWidth() / 15));
    StatusBar1->showMessage(toQString(logic_->statusText));
    updating_ = false;
    picPreview->update();
}

void Pvx_PipeSeriesDlg2::listSelectionChanged() {
    if (updating_) return;
    auto& items = logic_->list.items();
    for (int i = 0; i < seriesLV->topLevelItemCount() && i < static_cast<int>(items.size()); ++i)
        items[static_cast<std::size_t>(i)].selected = seriesLV->topLevelItem(i)->isSelected();
    // A list click ends the preview's tool. In the long section a clicked
    // pipe starts the run down from it; a pipe just deselected, from below it.
    releaseTool();
    if (logic_->finishedReport() == reports::kSeriesModeLongSection) {
        QTreeWidgetItem* current = seriesLV->currentItem();
        const int i = current ? seriesLV->indexOfTopLevelItem(current) : -1;
        if (i >= 0) {
            reports::ListItemReleased(logic_->list, i, logic_->finishedReport());
            refreshView();
            return;
        }
    }
    picPreview->update();
}

void Pvx_PipeSeriesDlg2::setTool(int tool) {
    picPreview->tool = tool;
    picPreview->hoverPipe = -1;
    picPreview->hoverNode.clear();
    selectPipe->setChecked(tool == 4);
    selectNode->setChecked(tool == 5);
    for (int t = 0; t < 3; ++t) viewButtons[static_cast<std::size_t>(t)]->setChecked(tool == t + 1);
    picPreview->setCursor(tool == 1 ? Qt::CrossCursor : tool == 2 ? Qt::SizeVerCursor : tool == 3 ? Qt::OpenHandCursor
                          : tool >= 4 ? Qt::UpArrowCursor : Qt::ArrowCursor);
    StatusBar1->showMessage(tool == 4   ? QStringLiteral("Click drawing to select pipe series in list box.")
                            : tool == 5 ? QStringLiteral("Click drawing to select node for pipe series in list box.")
                                        : QString());
    picPreview->update();
}

void Pvx_PipeSeriesDlg2::releaseTool() {
    if (picPreview && picPreview->tool != 0) setTool(0);
}

void Pvx_PipeSeriesDlg2::nodePicked(const std::string& nodeId) {
    logic_->pickNode(nodeId, [] {
        return reports::AskUpstreamOrDownstream("Do you wish to select pipe runs going upstream or downstream?");
    });
    refreshView();
}

void Pvx_PipeSeriesDlg2::btnOK_Click() {
    std::vector<std::int32_t> rows;
    if (!logic_->ok(rows)) return;
    gSelectedNodes.assign(main_.fpS(), rows);
    main_.view().setPanelText(kPanelSelectedNodes, "# selected nodes: " + std::to_string(rows.size()) + " ");
    if (gCommands.redrawPlan) {
        const Canvas& plan = main_.view().planCanvas();
        gCommands.redrawPlan(main_, plan.ScaleLeft(), plan.ScaleTop() + plan.ScaleHeight(),
                                   plan.ScaleLeft() + plan.ScaleWidth(), plan.ScaleTop());
    }
    accept();
}

// ---- the model chooser ----------------------------------------------------------------------

Pvx_SWDmodels::Pvx_SWDmodels(reports::SurfaceWaterModelChooser& chooser, QWidget* owner)
    : QDialog(owner), chooser_(chooser) {
    setObjectName(QStringLiteral("Pvx_SWDmodels"));
    setWindowTitle(QString::fromLatin1(reports::SurfaceWaterModelChooser::kCaption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lblNote = new QLabel(toQString(reports::SurfaceWaterModelChooser::kNote), this);
    layout->addWidget(lblNote);
    auto* row = new QHBoxLayout;
    auto* lblBG = new QLabel(QStringLiteral("Impermeability model"), this);
    lblBG->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(lblBG);
    row->addWidget(new QLabel(QStringLiteral("(optional)"), this));
    cboModels = new QComboBox(this);
    cboModels->setMinimumWidth(240);
    for (const std::string& m : chooser.cboModels) cboModels->addItem(toQString(m));
    cboModels->setCurrentIndex(chooser.listIndex);
    row->addWidget(cboModels, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    NextButton = new QPushButton(QStringLiteral("OK"), this);
    NextButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addWidget(NextButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    connect(cboModels, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        chooser_.cboModels_Click(i);
        NextButton->setEnabled(chooser_.nextEnabled);
    });
    connect(NextButton, &QPushButton::clicked, this, [this] {
        chooser_.NextButton_Click();
        accept();
    });
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        chooser_.CancelButton_Click();
        reject();
    });
    resize(456, 165);
}

// ---- the pipe size changes --------------------------------------------------------------------

Pvx_SWDPipesDlg::Pvx_SWDPipesDlg(std::vector<reports::PipeSizeChange>& rows, QWidget* owner)
    : QDialog(owner), rows_(rows) {
    setObjectName(QStringLiteral("Pvx_SWDPipesDlg"));
    setWindowTitle(QStringLiteral("Pipe Size Changes"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lblInfo = new QLabel(toQString(reports::kPipeChangesInfo), this);
    lblInfo->setWordWrap(true);
    layout->addWidget(lblInfo);
    fpChanges = new QTableWidget(0, 8, this);
    fpChanges->setHorizontalHeaderLabels({QStringLiteral(" "), QStringLiteral("Report Row"),
                                          QStringLiteral("Down~Up Nodes"), QStringLiteral("New Size(mm)"),
                                          QStringLiteral("Pipe Row"), QStringLiteral("Old Type"),
                                          QStringLiteral("New Type (mm)"), QStringLiteral("Old Size(mm)")});
    fpChanges->setColumnHidden(7, true);
    fpChanges->verticalHeader()->setVisible(false);
    const int widths[] = {1000, 1000, 2000, 1250, 1000, 2000, 2000};
    for (int c = 0; c < 7; ++c) fpChanges->setColumnWidth(c, widths[c] / 15);
    fpChanges->setMinimumWidth(10250 / 15 + 30);
    layout->addWidget(fpChanges, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    fill();
}

void Pvx_SWDPipesDlg::fill() {
    fpChanges->setRowCount(static_cast<int>(rows_.size()));
    const QColor grey(211, 211, 211);
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const reports::PipeSizeChange& c = rows_[static_cast<std::size_t>(r)];
        auto* del = new QPushButton(QStringLiteral("Delete"), fpChanges);
        connect(del, &QPushButton::clicked, this, [this, del] {
            for (int k = 0; k < fpChanges->rowCount(); ++k)
                if (fpChanges->cellWidget(k, 0) == del) {
                    deleteRow(k);
                    return;
                }
        });
        fpChanges->setCellWidget(r, 0, del);
        const QString texts[] = {QString::number(c.reportRow), toQString(c.nodes), QString::number(c.newSize),
                                 QString::number(c.pipeRow), toQString(c.oldType)};
        for (int k = 0; k < 5; ++k) {
            auto* item = new QTableWidgetItem(texts[k]);
            item->setBackground(grey);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            fpChanges->setItem(r, k + 1, item);
        }
        auto* types = new QComboBox(fpChanges);
        for (const reports::SizeCandidate& s : c.candidates) types->addItem(toQString(s.text()));
        types->setCurrentIndex(c.candidates.empty() ? -1 : c.chosen);
        connect(types, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, types](int i) {
            for (int k = 0; k < fpChanges->rowCount(); ++k)
                if (fpChanges->cellWidget(k, 6) == types && i >= 0) rows_[static_cast<std::size_t>(k)].chosen = i;
        });
        fpChanges->setCellWidget(r, 6, types);
        fpChanges->setItem(r, 7, new QTableWidgetItem(QString::number(c.oldSize)));
    }
}

void Pvx_SWDPipesDlg::deleteRow(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    rows_.erase(rows_.begin() + row);
    fpChanges->removeRow(row);
}

void InstallSeriesForms(QWidget* owner) {
    gOwnerPipeSeriesForms = owner;
    reports::gShowSurfaceWaterModelChooser = [](reports::SurfaceWaterModelChooser& chooser) {
        Pvx_SWDmodels dialog(chooser, QApplication::activeWindow() ? QApplication::activeWindow() : gOwnerPipeSeriesForms);
        dialog.exec();
    };
    reports::gShowPipeSizeChanges = [](std::vector<reports::PipeSizeChange>& rows) {
        Pvx_SWDPipesDlg dialog(rows, QApplication::activeWindow() ? QApplication::activeWindow() : gOwnerPipeSeriesForms);
        return dialog.exec() == QDialog::Accepted;
    };
    gCommands.depthBandsDialog = [] {
        reports::DepthBandEditor editor(reports::DepthBandSettingsFile());
        editor.Form_Load();
        Pvx_DepthBandDlg dialog(editor, gOwnerPipeSeriesForms);
        dialog.exec();
    };
    gCommands.pipeSeriesBuilder = [](MainWindowState& w, int mode, const std::string& caption) {
        auto* dlg = new Pvx_PipeSeriesDlg2(w, mode, caption, gOwnerPipeSeriesForms);
        dlg->setAttribute(Qt::WA_DeleteOnClose, true);
        dlg->show();
    };
}

void RemoveSeriesForms() {
    gCommands.pipeSeriesBuilder = nullptr;
    reports::gShowSurfaceWaterModelChooser = nullptr;
    reports::gShowPipeSizeChanges = nullptr;
    gCommands.depthBandsDialog = nullptr;
    reports::ReleaseDesignReports();
    gOwnerPipeSeriesForms = nullptr;
}

}  // namespace fluvanta::forms
