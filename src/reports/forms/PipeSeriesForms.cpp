#include "reports/forms/PipeSeriesForms.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QTableWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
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
#include "common/dialogs/forms/FormSupport.h"
#include "common/dialogs/forms/WindowPlacement.h"
#include "platform/grid/Grid.h"
#include "platform/ui/UiService.h"
#include "reports/forms/ExclusionListLabel.h"
#include "reports/forms/DepthBandForms.h"
#include "reports/schedules/DepthBands.h"
#include "reports/series/DesignSheetWindow.h"
#include "reports/series/PreviewPicks.h"
#include "reports/series/SeriesPreview.h"
#include "common/printing/PlotState.h"
#include "common/printing/PrintingState.h"
#include "common/printing/PrinterSetup.h"
#include "platform/qt/QtCanvas.h"
#include "network/calc/Selections.h"
#include "platform/canvas/Canvas.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/FlagScope.h"

namespace fluvanta::forms {

using reports::ExclusionKind;
using reports::SeriesItem;

namespace {
QWidget* gOwnerPipeSeriesForms = nullptr;
}

namespace {

QTreeWidget* CheckList(QWidget* parent, const reports::ExclusionList& list) {
    auto* v = new QTreeWidget(parent);
    QStringList headers;
    for (const std::string& c : list.columns) headers << toQString(c);
    v->setHeaderLabels(headers);
    v->setRootIsDecorated(false);
    return v;
}

// The toolbar: key, caption, tooltip, and whether the button is a tool that
// stays pressed (the others are commands).
struct ToolbarButton {
    const char* key;
    const char* caption;
    const char* tip;
    bool tool;
};
constexpr ToolbarButton kToolbar[] = {
    {"selectpt", "Select", "", true},
    {"zoomin", "Zoom window", "Click to draw zoom window.", true},
    {"zoomreal", "Drag zoom", "Click to zoom in/out.", true},
    {"zoomextents", "Extents", "Click to zoom to drawing extents.", false},
    {"pan", "Pan", "Click to pan drawing.", true},
    {"selectPipe", "Pick pipe", "Click to select a pipe series.", true},
    {"selectNode", "Pick node", "Click to select a node.", true},
    {"selectAll", "Select all", "Click to select all pipes.", false},
    {"clearAll", "Clear all", "Click to unselect all pipes.", false},
};
// The button of each tool state 1 to 5.
constexpr const char* kToolKeys[] = {"", "zoomin", "zoomreal", "pan", "selectPipe", "selectNode"};

constexpr const char* kPickPipePrompt = "Click drawing to select pipe series in list box.";
constexpr const char* kPickNodePrompt = "Click drawing to select node for pipe series in list box.";

// The legend beside the toolbar: the two node colours.
class SeriesLegend : public QWidget {
public:
    explicit SeriesLegend(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("picLegend"));
        setFixedSize(120, 36);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        p.fillRect(QRect(4, 4, 10, 10), QColor(128, 255, 128));
        p.drawText(QPoint(16, 14), QStringLiteral("  top node"));
        p.fillRect(QRect(4, 21, 10, 10), QColor(192, 192, 0));
        p.drawText(QPoint(16, 31), QStringLiteral("  lower node"));
    }
};

}  // namespace

Pvx_PipeSeriesDlg2::Pvx_PipeSeriesDlg2(MainWindowState& main, int mode, const std::string& caption, QWidget* parent)
    : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("Pvx_PipeSeriesDlg2"));
    setWindowTitle(toQString(caption));
    setModal(false);
    logic_ = std::make_unique<reports::PipeSeriesBuilder>(main.fpS(), mode, main.networkFile);
    auto* outer = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    Mnu_File[1] = file->addAction(QStringLiteral("Printer Setup"));
    Mnu_File[2] = file->addAction(QStringLiteral("Exit"));
    connect(Mnu_File[1], &QAction::triggered, this, [this] { Mnu_File_Click(1); });
    connect(Mnu_File[2], &QAction::triggered, this, [this] { Mnu_File_Click(2); });
    outer->setMenuBar(menuBar);
    auto* row = new QHBoxLayout;
    outer->addLayout(row, 1);
    auto* left = new QVBoxLayout;
    exclPipeClassesLV = CheckList(this, logic_->exclPipeClassesLV);
    exclPipeTypesLV = CheckList(this, logic_->exclPipeTypesLV);
    exclNodeClassesLV = CheckList(this, logic_->exclNodeClassesLV);
    exclNodeTypesLV = CheckList(this, logic_->exclNodeTypesLV);
    left->addWidget(ExclusionListLabel(this, "lblExcludePipeClasses", "Exclude these pipe classes:"));
    left->addWidget(exclPipeClassesLV);
    left->addWidget(ExclusionListLabel(this, "lblExcludePipeTypes", "Exclude these pipe types:"));
    left->addWidget(exclPipeTypesLV);
    left->addWidget(ExclusionListLabel(this, "lblExcludeNodeClasses", "Exclude these node classes:"));
    left->addWidget(exclNodeClassesLV);
    left->addWidget(ExclusionListLabel(this, "lblExcludeNodeTypes", "Exclude these node types:"));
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
    // frameOptions: the printer and font, and OK, Cancel.
    auto* options = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        lblPrinterO[static_cast<std::size_t>(i)] = new QLabel(this);
        lblPrinterO[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("lblPrinterO%1").arg(i));
    }
    btnPrinterOsetup = new QPushButton(QStringLiteral("Printer Setup"), this);
    btnFontsOsetup = new QPushButton(QStringLiteral("Fonts..."), this);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Enter in the lists must not stand for OK.
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    btnPrinterOsetup->setAutoDefault(false);
    btnFontsOsetup->setAutoDefault(false);
    options->addWidget(lblPrinterO[0], 0, 0);
    options->addWidget(btnPrinterOsetup, 0, 1);
    options->addWidget(lblPrinterO[1], 1, 0);
    options->addWidget(btnFontsOsetup, 1, 1);
    options->addWidget(btnOK, 2, 0);
    options->addWidget(btnCancel, 2, 1);
    middle->addLayout(options);
    row->addLayout(middle);
    // Frame1: the toolbar, the legend, "Display Text" and the preview.
    auto* right = new QVBoxLayout;
    auto* tools = new QHBoxLayout;
    for (const ToolbarButton& t : kToolbar) {
        auto* b = new QPushButton(QString::fromLatin1(t.caption), this);
        b->setObjectName(QString::fromLatin1(t.key));
        b->setAutoDefault(false);
        if (*t.tip) b->setToolTip(QString::fromLatin1(t.tip));
        b->setCheckable(t.tool);
        Toolbar1_.emplace_back(t.key, b);
        tools->addWidget(b);
        const std::string key = t.key;
        connect(b, &QPushButton::clicked, this, [this, b, key] {
            // The button's own toggle is undone: the handler decides.
            if (b->isCheckable()) b->setChecked(!b->isChecked());
            Toolbar1_ButtonClick(key);
        });
    }
    selectPipe = toolButton("selectPipe");
    selectNode = toolButton("selectNode");
    tools->addStretch();
    picLegend = new SeriesLegend(this);
    tools->addWidget(picLegend);
    right->addLayout(tools);
    chkText = new QCheckBox(QStringLiteral("Display Text"), this);
    right->addWidget(chkText);
    picPreview = new SeriesPreview(*this, this);
    right->addWidget(picPreview, 1);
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
    connect(btnPrinterOsetup, &QPushButton::clicked, this, [this] { Mnu_File_Click(1); });
    connect(btnFontsOsetup, &QPushButton::clicked, this, [this] { btnFontsOsetup_Click(); });
}

Pvx_PipeSeriesDlg2::~Pvx_PipeSeriesDlg2() = default;

void Pvx_PipeSeriesDlg2::showEvent(QShowEvent* event) {
    if (firstActivation_ && !event->spontaneous()) {
        // Over the main window, 250 twips in from each of its edges, and
        // wholly on its screen.
        const ReportPlacement place = main_.reportPlacement();
        if (place.width > 0 && place.height > 0)
            PlaceFrameOnOwnerScreen(*this, parentWidget(),
                                    toPixels(place.left, place.top, place.width, place.height));
    }
    QDialog::showEvent(event);
    // Every activation: the two pick commands that serve one run at a time,
    // and the printer and font.
    const bool longSection = logic_->finishedReport() == reports::kSeriesModeLongSection;
    selectPipe->setEnabled(!longSection);
    toolButton("selectAll")->setEnabled(!longSection);
    showPrinterLabels();
    if (!firstActivation_) return;
    firstActivation_ = false;
    logic_->buildList();
    StatusBar1->showMessage(toQString(logic_->statusText));
    refreshView();
    if (!logic_->list.items().empty()) Toolbar1_ButtonClick("zoomextents");
}

void Pvx_PipeSeriesDlg2::keyPressEvent(QKeyEvent* event) {
    // Esc ends the preview's tool; it does not close the window.
    if (event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    SeriesPreview& p = *picPreview;
    const int tool = p.toolState;
    if (tool == 4) p.hoverPipe = -1;
    p.toolState = 0;
    // The zoom tools keep the status text; the others clear it.
    if (tool != 1 && tool != 2) StatusBar1->clearMessage();
    setPointer(Qt::ArrowCursor);
    ClearToolButtons();
    p.downX = p.downY = p.bandStartX = p.bandStartY = p.bandEndX = p.bandEndY = p.lastDragY = 1e38;
    p.update();
    event->accept();
}

QPushButton* Pvx_PipeSeriesDlg2::toolButton(const std::string& key) const {
    for (const auto& [k, b] : Toolbar1_)
        if (k == key) return b;
    return nullptr;
}

bool Pvx_PipeSeriesDlg2::pressed(const std::string& key) const {
    const QPushButton* b = toolButton(key);
    return b && b->isChecked();
}

void Pvx_PipeSeriesDlg2::setPressed(const std::string& key, bool on) {
    if (QPushButton* b = toolButton(key)) b->setChecked(on);
}

void Pvx_PipeSeriesDlg2::setPointer(Qt::CursorShape shape) { picPreview->setCursor(shape); }

void Pvx_PipeSeriesDlg2::ClearToolButtons() {
    for (const auto& [k, b] : Toolbar1_) b->setChecked(false);
    picPreview->dragActive = false;
    QApplication::processEvents();
}

void Pvx_PipeSeriesDlg2::RestoreToolState() {
    const int tool = picPreview->toolState;
    if (tool >= 1 && tool <= 5) Toolbar1_ButtonClick(kToolKeys[tool]);
}

void Pvx_PipeSeriesDlg2::Toolbar1_ButtonClick(const std::string& key) {
    SeriesPreview& p = *picPreview;
    auto eraseHoverNode = [&p] { p.hoverNode.clear(); };
    auto takeTool = [&](int tool, Qt::CursorShape pointer) {
        ClearToolButtons();
        setPressed(key, true);
        p.toolState = tool;
        setPointer(pointer);
    };
    auto endTool = [&] {
        setPressed(key, false);
        p.toolState = 0;
        setPointer(Qt::ArrowCursor);
    };
    // Zoom extents, select all and clear all show the network and leave the
    // select tool on.
    auto toNetworkExtents = [&] {
        p.fitToNetworkExtents();
        p.toolState = 0;
    };
    if (key == "selectpt") {
        if (!pressed(key))
            takeTool(0, Qt::ArrowCursor);
        else
            endTool();
    } else if (key == "zoomin" || key == "zoomreal") {
        eraseHoverNode();
        if (!pressed(key))
            takeTool(key == "zoomin" ? 1 : 2, key == "zoomin" ? Qt::CrossCursor : Qt::SizeVerCursor);
        else
            endTool();
    } else if (key == "pan") {
        eraseHoverNode();
        if (pressed(key))
            endTool();
        else
            takeTool(3, Qt::OpenHandCursor);
    } else if (key == "selectPipe") {
        if (logic_->list.items().empty()) return;
        if (!pressed(key)) {
            StatusBar1->showMessage(QString::fromLatin1(kPickPipePrompt));
            takeTool(4, Qt::UpArrowCursor);
        } else {
            endTool();
            StatusBar1->clearMessage();
        }
    } else if (key == "selectNode") {
        if (logic_->list.items().empty()) return;
        if (pressed(key)) {
            endTool();
            p.hoverNode.clear();
            StatusBar1->clearMessage();
        } else {
            StatusBar1->showMessage(QString::fromLatin1(kPickNodePrompt));
            takeTool(5, Qt::UpArrowCursor);
        }
    } else if (key == "zoomextents") {
        ClearToolButtons();
        toNetworkExtents();
        eraseHoverNode();
        Toolbar1_ButtonClick("selectpt");
    } else if (key == "selectAll") {
        ClearToolButtons();
        logic_->list.selectAll(true);
        toNetworkExtents();
        refreshView();
        Toolbar1_ButtonClick("selectpt");
        seriesLV->setFocus();
    } else if (key == "clearAll") {
        ClearToolButtons();
        logic_->list.selectAll(false);
        toNetworkExtents();
        eraseHoverNode();
        refreshView();
        Toolbar1_ButtonClick("selectpt");
    }
    p.update();
}

void Pvx_PipeSeriesDlg2::showPrinterLabels() {
    lblPrinterO[0]->setText(toQString(gPaperSizeName + (gPaperOrientation == 1 ? " Portrait" : " Landscape")));
    const std::size_t report = rsReport;
    QFont font(toQString(gReportFontNames[report]));
    if (gReportFontSizes[report] > 0) font.setPointSizeF(gReportFontSizes[report]);
    font.setBold(gReportFontBold[report]);
    font.setItalic(gReportFontItalic[report]);
    lblPrinterO[1]->setFont(font);
    lblPrinterO[1]->setText(QStringLiteral("Reports: \n") + toQString(gReportFontNames[report]) + QLatin1Char(' ') +
                            QString::number(static_cast<double>(gReportFontSizes[report])));
}

void Pvx_PipeSeriesDlg2::Mnu_File_Click(int index) {
    if (index == 2) {
        close();
        return;
    }
    if (index != 1) return;
    ShowPrinterSetup(OwnerPlacement{}, true);
    QApplication::processEvents();
    if (gPrintToWindowsPrinter) {
        gPageDrawWidth = gPageWidth - gLeftMargin - gRightMargin;
        gPrintableHeight = gPageHeight - gTopMargin - gBottomMargin;
    }
    showPrinterLabels();
}

void Pvx_PipeSeriesDlg2::btnFontsOsetup_Click() {
    if (gCommands.displaySettingsDialog) gCommands.displaySettingsDialog(main_);
    QApplication::processEvents();
    showPrinterLabels();
    update();
}

void Pvx_PipeSeriesDlg2::fillExclusion(QTreeWidget* view, const reports::ExclusionList& list) {
    const FlagScope updating(updating_);
    view->clear();
    for (const auto& e : list.entries) {
        auto* item = new QTreeWidgetItem(view);
        item->setText(0, toQString(e.text));
        if (list.isTypeList()) item->setText(1, toQString(e.typeClass));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, e.checked ? Qt::Checked : Qt::Unchecked);
    }
}

void Pvx_PipeSeriesDlg2::exclusionChanged(ExclusionKind kind, QTreeWidget*, int index, bool checked) {
    if (index < 0) return;
    logic_->clickExclusion(kind, static_cast<std::size_t>(index), checked, planSelectedIds());
    fillExclusion(exclPipeTypesLV, logic_->exclPipeTypesLV);
    fillExclusion(exclNodeTypesLV, logic_->exclNodeTypesLV);
    StatusBar1->showMessage(toQString(logic_->statusText));
    refreshView();
}

std::vector<std::string> Pvx_PipeSeriesDlg2::planSelectedIds() const {
    std::vector<std::string> ids;
    for (const auto& e : gSelectedNodes.entries()) ids.push_back(e.id);
    return ids;
}

void Pvx_PipeSeriesDlg2::refreshView() {
    {
        const FlagScope updating(updating_);
        seriesLV->clear();
        for (const SeriesItem& it : logic_->list.items()) {
            auto* item = new QTreeWidgetItem(seriesLV);
            item->setText(0, toQString(it.number));
            item->setText(1, toQString(it.nodesText()));
            item->setSelected(it.selected);
        }
        seriesLV->setColumnWidth(0, static_cast<int>(logic_->list.numberColumnWidth() / 15));
        seriesLV->setColumnWidth(1, static_cast<int>(logic_->list.nodesColumnWidth() / 15));
    }
    picPreview->update();
}

void Pvx_PipeSeriesDlg2::listSelectionChanged() {
    if (updating_) return;
    auto& items = logic_->list.items();
    for (int i = 0; i < seriesLV->topLevelItemCount() && i < static_cast<int>(items.size()); ++i)
        items[static_cast<std::size_t>(i)].selected = seriesLV->topLevelItem(i)->isSelected();
    // A list click ends the preview's tool. In the long section a clicked
    // pipe starts the run down from it; a pipe just deselected, from below it.
    RestoreToolState();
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

bool Pvx_PipeSeriesDlg2::showNodeText() const { return chkText && chkText->isChecked(); }

void Pvx_PipeSeriesDlg2::pipePickChanged() {
    refreshView();
    seriesLV->setFocus();
}

void Pvx_PipeSeriesDlg2::nodePicked(const std::string& nodeId) {
    logic_->pickNode(nodeId, [] {
        return reports::AskUpstreamOrDownstream("Do you wish to select pipe runs going upstream or downstream?");
    });
    refreshView();
}

void Pvx_PipeSeriesDlg2::btnOK_Click() {
    RestoreToolState();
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
