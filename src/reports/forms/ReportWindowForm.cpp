#include "reports/forms/ReportWindowForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

#include "common/ErrorHandler.h"
#include "common/dialogs/forms/FormSupport.h"
#include "common/dialogs/forms/WindowPlacement.h"
#include "common/printing/PrintingState.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/UiService.h"
#include "reports/forms/ExclusionListLabel.h"
#include "platform/runtime/FlagScope.h"

namespace fluvanta::forms {

using reports::ExclusionList;
using reports::ListControl;

PreviewPicture::PreviewPicture(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignLeft | Qt::AlignTop); }
void PreviewPicture::mousePressEvent(QMouseEvent* e) { report(true, e); }
void PreviewPicture::mouseReleaseEvent(QMouseEvent* e) { report(false, e); }
void PreviewPicture::report(bool down, QMouseEvent* e) {
    if (!mouse || width() <= 0 || height() <= 0) return;
    const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 0;
    mouse(down, button, e->position().x() * pageWidth / width(), e->position().y() * pageHeight / height());
}

namespace {

constexpr double kTwipsPerPixel = 15;

QImage OrientationPicture(bool landscape) {
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(QColor(240, 240, 240));
    QPainter p(&img);
    const QRect sheet = landscape ? QRect(3, 10, 34, 22) : QRect(10, 3, 22, 34);
    p.fillRect(sheet, Qt::white);
    p.setPen(Qt::black);
    p.drawRect(sheet);
    p.setPen(QColor(120, 120, 120));
    for (int y = sheet.top() + 5; y < sheet.bottom() - 3; y += 4) p.drawLine(sheet.left() + 4, y, sheet.right() - 4, y);
    return img;
}

QTreeWidget* MakeCheckList(QWidget* parent, const char* name) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setMinimumHeight(90);
    return list;
}

}  // namespace

ReportWindowForm::ReportWindowForm(reports::ReportWindow& logic, QWidget* parent)
    : QMainWindow(parent), logic_(logic) {
    setWindowTitle(toQString(logic.traits().caption));
    designedSize = toPixels(0, 0, 15960, 10230).size();
    buildControls();
    logic_.setView(this);
}

ReportWindowForm::~ReportWindowForm() {
    if (attached_) logic_.setView(nullptr);
}

void ReportWindowForm::detachLogic() {
    if (!attached_) return;
    attached_ = false;
    logic_.setView(nullptr);
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void ReportWindowForm::buildControls() {
    Toolbar1 = addToolBar(QStringLiteral("Zoom"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    zoomin = Toolbar1->addAction(QStringLiteral("Zoom In"));
    zoomout = Toolbar1->addAction(QStringLiteral("Zoom Out"));
    pan = Toolbar1->addAction(QStringLiteral("Pan"));
    pan->setCheckable(true);
    zoomBox = new QLineEdit(Toolbar1);
    zoomBox->setObjectName(QStringLiteral("zoomBox"));
    zoomBox->setEnabled(false);
    zoomBox->setMaximumWidth(80);
    Toolbar1->addWidget(zoomBox);

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    setCentralWidget(central);

    // The page list.
    lvPages = new QTreeWidget(central);
    lvPages->setObjectName(QStringLiteral("lvPages"));
    lvPages->setRootIsDecorated(false);
    lvPages->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvPages->setHeaderLabels({QStringLiteral("Pg"), QStringLiteral("Page")});
    lvPages->setColumnWidth(0, std::max(int(400 / kTwipsPerPixel), lvPages->fontMetrics().horizontalAdvance(QStringLiteral("00000"))));
    lvPages->setMaximumWidth(230);
    row->addWidget(lvPages);

    // The preview.
    framePreview = new QScrollArea(central);
    framePreview->setObjectName(QStringLiteral("framePreview"));
    framePreview->setBackgroundRole(QPalette::Dark);
    picPreview = new PreviewPicture(framePreview);
    picPreview->setObjectName(QStringLiteral("picPreview"));
    framePreview->setWidget(picPreview);
    framePreview->setWidgetResizable(false);
    // A plain frame: the page is moved in it by the pan tool, and the
    // picture's size follows the frame's (scroll bars coming and going
    // would change the frame at every layout).
    framePreview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    framePreview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    framePreview->setMinimumSize(200, 200);
    framePreview->viewport()->installEventFilter(this);
    row->addWidget(framePreview, 1);

    // The side panel.
    auto* side = new QWidget(central);
    auto* panel = new QVBoxLayout(side);
    panel->setContentsMargins(0, 0, 0, 0);
    side->setMaximumWidth(320);
    row->addWidget(side);

    frameSelectedPrinter = new QGroupBox(QStringLiteral("Selected Printer"), side);
    auto* printer = new QFormLayout(frameSelectedPrinter);
    PrinterList = new QComboBox(frameSelectedPrinter);
    PrinterList->setObjectName(QStringLiteral("PrinterList"));
    Label4_1 = new QLabel(frameSelectedPrinter);
    Label4_1->setObjectName(QStringLiteral("Label4_1"));
    SizeList = new QComboBox(frameSelectedPrinter);
    SizeList->setObjectName(QStringLiteral("SizeList"));
    SourceList = new QComboBox(frameSelectedPrinter);
    SourceList->setObjectName(QStringLiteral("SourceList"));
    printer->addRow(QStringLiteral("Name:"), PrinterList);
    printer->addRow(QStringLiteral("Where:"), Label4_1);
    printer->addRow(QStringLiteral("Si&ze:"), SizeList);
    printer->addRow(QStringLiteral("&Source:"), SourceList);
    auto* orient = new QWidget(frameSelectedPrinter);
    auto* orientRow = new QHBoxLayout(orient);
    orientRow->setContentsMargins(0, 0, 0, 0);
    auto* options = new QVBoxLayout;
    OrientOpt1 = new QRadioButton(QStringLiteral("P&ortrait"), orient);
    OrientOpt1->setObjectName(QStringLiteral("OrientOpt1"));
    OrientOpt2 = new QRadioButton(QStringLiteral("&Landscape"), orient);
    OrientOpt2->setObjectName(QStringLiteral("OrientOpt2"));
    options->addWidget(OrientOpt1);
    options->addWidget(OrientOpt2);
    orientRow->addLayout(options);
    OrientImage = new QLabel(orient);
    OrientImage->setObjectName(QStringLiteral("OrientImage"));
    orientRow->addWidget(OrientImage);
    printer->addRow(QStringLiteral("Orientation:"), orient);
    panel->addWidget(frameSelectedPrinter);

    auto* range = new QGroupBox(QStringLiteral("Print Range"), side);
    auto* rangeLayout = new QVBoxLayout(range);
    cboPrintRange = new QComboBox(range);
    cboPrintRange->setObjectName(QStringLiteral("cboPrintRange"));
    txtPrintPages = new QLineEdit(range);
    txtPrintPages->setObjectName(QStringLiteral("txtPrintPages"));
    rangeLayout->addWidget(cboPrintRange);
    rangeLayout->addWidget(txtPrintPages);
    panel->addWidget(range);

    framePlotScale = new QGroupBox(QStringLiteral("Plot Scale Change"), side);
    auto* scaleLayout = new QHBoxLayout(framePlotScale);
    cboScale = new QComboBox(framePlotScale);
    cboScale->setObjectName(QStringLiteral("cboScale"));
    cboNearest = new QComboBox(framePlotScale);
    cboNearest->setObjectName(QStringLiteral("cboNearest"));
    cboNearest->setEditable(true);
    // A step typed is the box's own text: it is not added to the entries.
    cboNearest->setInsertPolicy(QComboBox::NoInsert);
    scaleLayout->addWidget(cboScale);
    scaleLayout->addWidget(cboNearest);
    framePlotScale->setVisible(logic_.traits().hasScaleLists);
    panel->addWidget(framePlotScale);

    optionsBox = new QGroupBox(QStringLiteral("Show"), side);
    auto* optionsLayout = new QVBoxLayout(optionsBox);
    chkShowCompass = new QCheckBox(QStringLiteral("Compass"), optionsBox);
    chkShowCompass->setObjectName(QStringLiteral("chkShow2"));
    chkShowCompass->setVisible(logic_.traits().kind != reports::ReportWindowKind::Manhole);
    optionsLayout->addWidget(chkShowCompass);
    panel->addWidget(optionsBox);

    // The exclusion lists scroll, so that the window fits a small screen
    // with the printer frame and the Print button in sight.
    auto* exclusionsScroll = new QScrollArea(side);
    exclusionsScroll->setObjectName(QStringLiteral("exclusionsScroll"));
    exclusionsScroll->setFrameShape(QFrame::NoFrame);
    exclusionsScroll->setWidgetResizable(true);
    exclusionsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    exclusionsScroll->setMinimumHeight(60);
    auto* exclusions = new QWidget(exclusionsScroll);
    auto* grid = new QVBoxLayout(exclusions);
    grid->setContentsMargins(0, 0, 0, 0);
    // A window with one kind of list names its captions lblExcludeClasses
    // and lblExcludeTypes; one with both says which kind.
    const bool both = logic_.hasPipeLists() && logic_.hasNodeLists();
    const auto addList = [&](QTreeWidget*& list, const char* name, const char* labelName, const char* label) {
        grid->addWidget(ExclusionListLabel(exclusions, labelName, label));
        list = MakeCheckList(exclusions, name);
        grid->addWidget(list);
        connect(list, &QTreeWidget::itemChanged, this,
                [this, list](QTreeWidgetItem* item, int) { exclusionClicked(list, item); });
    };
    if (logic_.hasPipeLists()) {
        addList(exclPipeClassesLV, "exclPipeClassesLV", both ? "lblExcludePipeClasses" : "lblExcludeClasses",
                "Exclude these pipe classes:");
        addList(exclPipeTypesLV, "exclPipeTypesLV", both ? "lblExcludePipeTypes" : "lblExcludeTypes",
                "Exclude these pipe types:");
    }
    if (logic_.hasNodeLists()) {
        addList(exclNodeClassesLV, "exclNodeClassesLV", both ? "lblExcludeNodeClasses" : "lblExcludeClasses",
                "Exclude these node classes:");
        addList(exclNodeTypesLV, "exclNodeTypesLV", both ? "lblExcludeNodeTypes" : "lblExcludeTypes",
                "Exclude these node types:");
    }
    exclusionsScroll->setWidget(exclusions);
    panel->addWidget(exclusionsScroll, 1);

    OKButton = new QPushButton(QStringLiteral("Print"), side);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    panel->addWidget(OKButton);

    StatusBar1 = new QStatusBar(this);
    setStatusBar(StatusBar1);

    // ---- events to the logic ---------------------------------------------------------
    connect(zoomin, &QAction::triggered, this, [this] {
        if (logic_.zoom.zoomIn()) Form_Resize();
    });
    connect(zoomout, &QAction::triggered, this, [this] {
        if (logic_.zoom.zoomOut()) Form_Resize();
    });
    connect(pan, &QAction::toggled, this, [this](bool on) {
        logic_.zoom.setPanMode(on);
        picPreview->setCursor(on ? Qt::OpenHandCursor : Qt::ArrowCursor);
    });
    picPreview->mouse = [this](bool down, int button, double x, double y) { previewMouse(down, button, x, y); };
    connect(PrinterList, &QComboBox::activated, this, [this](int i) {
        logic_.PrinterList.listIndex = i;
        logic_.PrinterList_Click();
    });
    connect(SizeList, &QComboBox::activated, this, [this](int i) { logic_.SelectSizeEntry(i); });
    connect(SourceList, &QComboBox::activated, this, [this](int i) { logic_.SelectSourceEntry(i); });
    connect(OrientOpt1, &QRadioButton::clicked, this, [this] { logic_.SelectOrientOption(1); });
    connect(OrientOpt2, &QRadioButton::clicked, this, [this] { logic_.SelectOrientOption(2); });
    connect(cboPrintRange, &QComboBox::activated, this, [this](int i) {
        logic_.cboPrintRange.listIndex = i;
        logic_.cboPrintRange_Click();
        if (i == reports::kTypedPages) {
            txtPrintPages->selectAll();
            txtPrintPages->setFocus();
        }
    });
    connect(txtPrintPages, &QLineEdit::textEdited, this, [this](const QString& text) {
        logic_.txtPrintPages.text = fromQString(text);
        logic_.txtPrintPages.hint = false;
    });
    connect(cboScale, &QComboBox::activated, this, [this](int i) {
        logic_.cboScale.listIndex = i;
        logic_.cboScale_Click();
        if (i == 1) cboNearest->setFocus();
    });
    connect(cboNearest, &QComboBox::activated, this, [this](int i) {
        logic_.cboNearest.choose(i);
        if (!logic_.loadingWindow) redrawPreview();
    });
    // A step typed is the one the page and its print take; Enter shows it.
    connect(cboNearest->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& t) { logic_.cboNearest.typed = fromQString(t); });
    connect(cboNearest->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (logic_.cboNearest.typed && !logic_.loadingWindow) redrawPreview();
    });
    connect(chkShowCompass, &QCheckBox::toggled, this, [this](bool on) {
        logic_.showCompass = on;
        if (!syncing_) redrawPreview();
    });
    connect(lvPages, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!syncing_) redrawPreview();
    });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        // A click that comes in while pages go out starts nothing.
        if (!reports::ReportWindow::PrintRunUnderWay()) printRange();
    });
}

void ReportWindowForm::load() {
    {
        const FlagScope loading(logic_.loadingWindow);
        zoomout->setEnabled(false);
        zoomBox->setText(QStringLiteral("(height)"));
        logic_.RunSetup();
        fillPageList();
    }
    if (lvPages->topLevelItemCount() > 0 && lvPages->selectedItems().isEmpty())
        lvPages->topLevelItem(0)->setSelected(true);
    logic_.InitPrinterChoice();
    OKButton->setEnabled(gPrinterAvailable && logic_.OKButtonEnabled);
    controlsChanged();
}

void ReportWindowForm::fillPageList() {
    lvPages->clear();
    for (int p = 1; p <= logic_.PageCount(); ++p) {
        char number[16];
        std::snprintf(number, sizeof number, "%04d", p);
        lvPages->addTopLevelItem(new QTreeWidgetItem({QString::fromLatin1(number), QString()}));
    }
}

int ReportWindowForm::currentPage() const {
    if (lvPages->topLevelItemCount() == 0) return 0;
    const auto items = lvPages->selectedItems();
    if (items.isEmpty()) return 1;
    return lvPages->indexOfTopLevelItem(items.front()) + 1;
}

std::vector<int> ReportWindowForm::selectedPages() const {
    std::vector<int> pages;
    for (int i = 0; i < lvPages->topLevelItemCount(); ++i)
        if (lvPages->topLevelItem(i)->isSelected()) pages.push_back(i + 1);
    return pages;
}

void ReportWindowForm::syncList(QComboBox* box, const ListControl& list) {
    box->clear();
    for (const auto& item : list.items) box->addItem(toQString(item));
    box->setCurrentIndex(list.listIndex);
    box->setEnabled(list.enabled);
}

void ReportWindowForm::syncExclusions(QTreeWidget* view, const ExclusionList& list) {
    if (!view) return;
    view->clear();
    QStringList headers;
    for (const auto& c : list.columns) headers << toQString(c);
    view->setHeaderLabels(headers);
    view->header()->setVisible(list.columnHeadersShown);
    for (std::size_t c = 0; c < list.columnWidths.size(); ++c)
        view->setColumnWidth(int(c), int(list.columnWidths[c] / kTwipsPerPixel));
    for (const auto& e : list.entries) {
        auto* item = new QTreeWidgetItem(view, {toQString(e.text), toQString(e.typeClass)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, e.checked ? Qt::Checked : Qt::Unchecked);
    }
}

void ReportWindowForm::controlsChanged() {
    if (syncing_) return;
    syncing_ = true;
    syncList(PrinterList, logic_.PrinterList);
    Label4_1->setText(toQString(logic_.Label4_1));
    syncList(SizeList, logic_.SizeList);
    syncList(SourceList, logic_.SourceList);
    OrientOpt1->setChecked(logic_.orientOption == 1);
    OrientOpt2->setChecked(logic_.orientOption == 2);
    OrientOpt2->setEnabled(logic_.landscapeEnabled);
    const bool landscapePicture = logic_.orientImageVisible[2];
    OrientImage->setPixmap(QPixmap::fromImage(OrientationPicture(landscapePicture)));
    OrientImage->setVisible(logic_.orientImageVisible[1] || logic_.orientImageVisible[2]);
    syncList(cboPrintRange, logic_.cboPrintRange);
    txtPrintPages->setText(toQString(logic_.txtPrintPages.text));
    txtPrintPages->setVisible(logic_.txtPrintPages.visible);
    txtPrintPages->setEnabled(logic_.txtPrintPages.enabled);
    QPalette pal = txtPrintPages->palette();
    pal.setColor(QPalette::Text, logic_.txtPrintPages.hint ? QColor(128, 128, 128) : QColor(Qt::black));
    txtPrintPages->setPalette(pal);
    syncList(cboScale, logic_.cboScale);
    syncList(cboNearest, logic_.cboNearest);
    if (logic_.cboNearest.typed) cboNearest->setEditText(toQString(*logic_.cboNearest.typed));
    chkShowCompass->setChecked(logic_.showCompass);
    syncExclusions(exclPipeClassesLV, logic_.exclPipeClassesLV);
    syncExclusions(exclPipeTypesLV, logic_.exclPipeTypesLV);
    syncExclusions(exclNodeClassesLV, logic_.exclNodeClassesLV);
    syncExclusions(exclNodeTypesLV, logic_.exclNodeTypesLV);
    zoomin->setEnabled(logic_.zoom.zoomInEnabled());
    zoomout->setEnabled(logic_.zoom.zoomOutEnabled());
    pan->setChecked(logic_.zoom.panMode());
    zoomBox->setText(toQString(logic_.zoom.zoomText()));
    syncing_ = false;
}

void ReportWindowForm::exclusionClicked(QTreeWidget* view, QTreeWidgetItem* item) {
    if (syncing_) return;
    const int index = view->indexOfTopLevelItem(item);
    const bool checked = item->checkState(0) == Qt::Checked;
    auto& w = logic_;
    if (view == exclPipeClassesLV) {
        ClickEntry(w.exclPipeClassesLV, std::size_t(index), checked, &w.exclPipeTypesLV);
        w.exclPipeClasses = JoinCheckedItems(w.exclPipeClassesLV);
    } else if (view == exclPipeTypesLV) {
        ClickEntry(w.exclPipeTypesLV, std::size_t(index), checked, nullptr);
    } else if (view == exclNodeClassesLV) {
        ClickEntry(w.exclNodeClassesLV, std::size_t(index), checked, &w.exclNodeTypesLV);
        w.exclNodeClasses = JoinCheckedItems(w.exclNodeClassesLV);
    } else if (view == exclNodeTypesLV) {
        ClickEntry(w.exclNodeTypesLV, std::size_t(index), checked, nullptr);
    }
    w.exclPipeTypes = JoinCheckedItems(w.exclPipeTypesLV);
    w.exclNodeTypes = JoinCheckedItems(w.exclNodeTypesLV);
    // The type ticks a class carried are shown once the event is over.
    QMetaObject::invokeMethod(this, [this] { controlsChanged(); }, Qt::QueuedConnection);
    exclusionsChanged();
}

void ReportWindowForm::previewMouse(bool down, int button, double x, double y) {
    if (down) {
        logic_.zoom.mouseDown(button, x, y);
        return;
    }
    const double frameW = framePreview->viewport()->width() * kTwipsPerPixel;
    const double frameH = framePreview->viewport()->height() * kTwipsPerPixel;
    if (logic_.zoom.mouseUp(button, x, y, frameW, frameH, logic_.pageWidth, logic_.pageHeight)) {
        pan->setChecked(logic_.zoom.panMode());
        Form_Resize();
    }
}

void ReportWindowForm::Form_Resize() {
    if (logic_.loadAborted || isMinimized() || !picPreview) return;
    const double frameW = framePreview->viewport()->width() * kTwipsPerPixel;
    const double frameH = framePreview->viewport()->height() * kTwipsPerPixel;
    double w = 0, h = 0;
    const double pageW = logic_.pageWidth > 0 ? logic_.pageWidth : gPageWidth;
    const double pageH = logic_.pageHeight > 0 ? logic_.pageHeight : gPageHeight;
    logic_.zoom.pictureSize(frameW, frameH, pageW, pageH, w, h);
    picPreview->pageWidth = pageW;
    picPreview->pageHeight = pageH;
    picPreview->setFixedSize(std::max(1, int(w / kTwipsPerPixel)), std::max(1, int(h / kTwipsPerPixel)));
    picPreview->move(int(logic_.zoom.panOffsetX() / kTwipsPerPixel), int(logic_.zoom.panOffsetY() / kTwipsPerPixel));
    zoomBox->setText(toQString(logic_.zoom.zoomText()));
    zoomin->setEnabled(logic_.zoom.zoomInEnabled());
    zoomout->setEnabled(logic_.zoom.zoomOutEnabled());
    redrawPreview();
}

void ReportWindowForm::redrawPreview() {
    if (logic_.loadingWindow || !picPreview) return;
    const int page = currentPage();
    if (page < 1) {
        picPreview->clear();
        return;
    }
    try {
        const RecordedPage recorded = logic_.PreviewPage(page);
        const int sheetW =
            recorded.device.physicalWidth > 0 ? recorded.device.physicalWidth : recorded.device.pixelWidth;
        const double zoom = sheetW > 0 ? double(picPreview->width()) / sheetW : 1;
        picPreview->setPixmap(QPixmap::fromImage(RenderPagePreview(recorded, zoom)));
        previewDrawn();
    } catch (const RuntimeError& e) {
        // The picture of the page shown before is not this page's.
        picPreview->clear();
        StatusBar1->showMessage(toQString(e.description()));
    }
}

void ReportWindowForm::focusPageList() { lvPages->setFocus(); }

void ReportWindowForm::setHourglass(bool on) {
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void ReportWindowForm::resizeEvent(QResizeEvent* event) {
    // The preview follows its frame (eventFilter), which the layout sizes
    // after this.
    QMainWindow::resizeEvent(event);
}

bool ReportWindowForm::eventFilter(QObject* watched, QEvent* event) {
    if (framePreview && watched == framePreview->viewport() && event->type() == QEvent::Resize &&
        !logic_.loadingWindow)
        Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}

void ReportWindowForm::showEvent(QShowEvent* event) {
    // A set-up the user left after an error leaves nothing to show: the
    // window closes as it comes up.
    if (logic_.loadAborted) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    if (!event->spontaneous() && !placed_) {
        placed_ = true;
        placeOverOwner();
    }
    QMainWindow::showEvent(event);
}

void ReportWindowForm::placeOverOwner() {
    const QWidget* owner = parentWidget();
    QSize wanted = designedSize;
    if (owner && owner->isVisible()) {
        const int inset = toPixels(250);
        const QSize frameExtra = frameGeometry().size() - geometry().size();
        wanted = wanted.expandedTo(owner->frameGeometry().size() - QSize(2 * inset, 2 * inset) - frameExtra);
    }
    PlaceOverOwner(*this, owner, wanted);
}

bool ReportWindowForm::printRange() {
    const int pageCount = lvPages->topLevelItemCount();
    if (pageCount == 0 && !logic_.PrintsAnEmptyList()) return false;
    const auto pages = reports::PagesToPrint(logic_.cboPrintRange.listIndex, logic_.txtPrintPages, pageCount,
                                             currentPage(), selectedPages());
    if (!pages) {
        ui().msgBox(reports::kPrintRangeErrorText, vbOKOnly + vbExclamation, reports::kPrintRangeErrorTitle);
        return false;
    }
    try {
        return logic_.PrintPagesWithProgress(*pages) == reports::ReportWindow::PrintOutcome::Printed;
    } catch (const RuntimeError& e) {
        HandleError(e, logic_.traits().caption);
        return false;
    }
}

}  // namespace fluvanta::forms
