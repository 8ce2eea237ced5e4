#include "reports/forms/ReportForms.h"

#include "reports/forms/ClashForms.h"
#include "reports/forms/PipeDetailsForms.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QKeySequence>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/dialogs/forms/WindowPlacement.h"
#include "common/window/MainWindowState.h"
#include "common/commands/CommandRegistry.h"
#include "common/printing/ListPrinting.h"
#include "reports/schedules/ReportPrinting.h"
#include "platform/grid/Workbook.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"
#include "platform/ui/UiService.h"
#include "reports/framework/ReportWorkbook.h"
#include "reports/schedules/GridReports.h"
#include "reports/series/DesignSheetWindow.h"
#include "reports/forms/MaterialsForms.h"

namespace fluvanta::forms {

using reports::ReportOptionsDialog;

namespace {
QWidget* gOwnerReportForms = nullptr;
}

// ---- the report grid window ------------------------------------------------------------

Pvx_DrainReport::Pvx_DrainReport(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Pvx_DrainReport"));
    setWindowTitle(QStringLiteral("Report"));
    resize(1000, 640);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    editMenu = menuBar()->addMenu(QStringLiteral("&Edit"));
    // "Pipe Sizes" is an item of the menu bar itself.
    QAction* sizes = menuBar()->addAction(QStringLiteral("&Pipe Sizes"));
    MNU_Main = {nullptr, file->menuAction(), editMenu->menuAction(), sizes};
    MNU_File = {nullptr,
                file->addAction(QStringLiteral("Save as...")),
                file->addAction(QStringLiteral("Apply Pipe Changes")),
                file->addAction(QStringLiteral("Import IDF Table")),
                file->addAction(QStringLiteral("Load Impermeability Model")),
                file->addAction(QStringLiteral("Exit"))};
    // The surface water design's items have work only once a design sheet
    // is attached.
    for (int i = 2; i <= 4; ++i) MNU_File[static_cast<std::size_t>(i)]->setEnabled(false);
    // Each command takes a value still being typed into a cell first.
    const auto command = [this](QAction* action, auto run) {
        connect(action, &QAction::triggered, this, [this, run] {
            volGridView->commitOpenEdit();
            run();
        });
    };
    command(MNU_File[1], [this] { saveAs(); });
    command(MNU_File[2], [this] {
        if (design()) design()->ApplyPipeChanges();
    });
    command(MNU_File[3], [this] {
        if (design()) design()->ImportIdfTable();
    });
    command(MNU_File[4], [this] {
        if (design()) design()->LoadImpermeabilityModel();
    });
    connect(MNU_File[5], &QAction::triggered, this, &QWidget::close);
    command(sizes, [this] {
        if (design()) design()->ShowPipeSizes();
    });
    const char* editItems[] = {"Clear", "Copy", "Paste", "Fill Down", "Refresh"};
    MNU_Edit.assign(1, nullptr);
    for (int i = 0; i < 5; ++i) MNU_Edit.push_back(editMenu->addAction(QString::fromLatin1(editItems[i])));
    MNU_Edit[2]->setShortcut(QKeySequence::Copy);
    MNU_Edit[3]->setShortcut(QKeySequence::Paste);
    for (int i = 1; i <= 5; ++i) command(MNU_Edit[static_cast<std::size_t>(i)], [this, i] { editClick(i); });
    volGridView = new GridView(grid_, this);
    volGridView->setObjectName(QStringLiteral("volGrid"));
    setCentralWidget(volGridView);
    StatusBar = new QStatusBar(this);
    setStatusBar(StatusBar);
    // The right-click pop-up offers the Edit items for every kind of report.
    grid_.events().rightClick = [this](int clickType, std::int32_t col, std::int32_t row, int, int) {
        if (design()) design()->RightClick(col, row);
        if (clickType == 0) editMenu->popup(QCursor::pos());
    };
}

void Pvx_DrainReport::editClick(int item) {
    const int sheet = grid_.pointers().sheet;
    reports::DesignSheetWindow* d = design();
    if (item == 1) {
        if (d)
            d->EditClear();
        else
            grid_.setText(sheet, grid_.activeCol(), grid_.activeRow(), "");
    } else if (item == 2) {
        volGridView->copy();
    } else if (item == 3) {
        const std::int32_t col = grid_.activeCol(), row = grid_.activeRow();
        const std::string previous = grid_.text(sheet, col, row);
        volGridView->paste();
        if (d) d->AfterPaste(col, row, previous);
    } else if (item == 4) {
        const CellRange block = grid_.selection(sheet).normalised();
        FillDown(sheet, block.col, block.row, block.row2);
        volGridView->update();
    } else if (item == 5) {
        if (d) d->Refresh();
    }
}

void Pvx_DrainReport::attachDesign(std::unique_ptr<reports::DesignSheetWindow> d) {
    DrainReportWindow::attachDesign(std::move(d));
    for (int i = 2; i <= 4; ++i) MNU_File[static_cast<std::size_t>(i)]->setEnabled(true);
    grid_.events().editMode = [this](std::int32_t col, std::int32_t row, int mode, bool changed) {
        if (!design()) return;
        if (mode == 1)
            design()->EditModeEntered(col, row);
        else
            design()->EditModeLeft(col, row, changed);
    };
}

void Pvx_DrainReport::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
    QMainWindow::changeEvent(e);
}

Pvx_DrainReport::~Pvx_DrainReport() {
    delete volGridView;  // the view leaves the grid's listeners before the grid goes
    volGridView = nullptr;
}

void Pvx_DrainReport::setCaption(const std::string& caption) { setWindowTitle(toQString(caption)); }
std::string Pvx_DrainReport::caption() const { return fromQString(windowTitle()); }

void Pvx_DrainReport::setFileMenuVisible(int item, bool visible) {
    if (item >= 1 && item <= 5) MNU_File[static_cast<std::size_t>(item)]->setVisible(visible);
}

void Pvx_DrainReport::setMainMenuVisible(int item, bool visible) {
    if (item >= 1 && item <= 3) MNU_Main[static_cast<std::size_t>(item)]->setVisible(visible);
}

void Pvx_DrainReport::setStatusText(const std::string& text) { StatusBar->showMessage(toQString(text)); }

void Pvx_DrainReport::showModeless() { ShowOverOwner(*this); }

// The window is painted between the sheets of a report being worked out;
// a click or a key meanwhile waits until the report is done, or it would
// start a second command over the half-written report.
void Pvx_DrainReport::pumpEvents() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void Pvx_DrainReport::showCell(std::int32_t col, std::int32_t row) {
    const int sheet = grid_.pointers().sheet;
    if (row % 50 == 0) grid_.setTopRow(sheet, std::max(1, row - 20));
    (void)col;
}

bool Pvx_DrainReport::saveAs(const std::string& path) {
    if (path.empty()) return design() ? design()->SaveAs() : reports::SaveReportAs(grid_);
    std::string message;
    const bool ok = design() ? design()->SaveTo(path, message) : reports::SaveReportWorkbook(grid_, path, message);
    if (!ok) ui().msgBox(message, vbOKOnly + vbExclamation, "Save as");
    return ok;
}

// ---- the options dialog -------------------------------------------------------------------

Pvx_ReportOptions::Pvx_ReportOptions(ReportOptionsDialog& logic, QWidget* parent) : QDialog(parent), logic_(logic) {
    setWindowTitle(toQString(logic.caption));
    auto* outer = new QVBoxLayout(this);
    frame = new QGroupBox(this);
    QFont bold = frame->font();
    bold.setBold(true);
    frame->setFont(bold);
    outer->addWidget(frame);
    auto* grid = new QGridLayout(frame);
    QFont plain = font();
    plain.setBold(false);  // the frame's caption is bold, its controls are not
    lblNote = new QLabel(frame);
    lblNote->setWordWrap(true);
    lblNote->setFont(plain);
    grid->addWidget(lblNote, 0, 0, 1, 4);
    const char* labels[] = {"Finished model", "Existing ground model", "Location model"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromLatin1(labels[i]), frame);
        label->setFont(plain);
        auto* optional = new QLabel(QStringLiteral("(optional)"), frame);
        optional->setFont(plain);
        auto* combo = new QComboBox(frame);
        combo->setFont(plain);
        combo->setObjectName(QStringLiteral("cboModels%1").arg(i));
        combo->setMinimumWidth(220);
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(optional, i + 1, 1);
        grid->addWidget(combo, i + 1, 2);
        cboModels.push_back(combo);
        if (i < 2) {
            auto* dips = new QCheckBox(QStringLiteral("apply dips"), frame);
            dips->setFont(plain);
            dips->setObjectName(QStringLiteral("chkUseDips%1").arg(i));
            grid->addWidget(dips, i + 1, 3);
            chkUseDips.push_back(dips);
            connect(dips, &QCheckBox::toggled, this, [this, i](bool on) {
                if (!syncing_) logic_.chkUseDips[static_cast<std::size_t>(i)] = on;
            });
        } else {
            locationRow_ = {label, optional, combo};
        }
        connect(combo, &QComboBox::activated, this, [this, i](int index) {
            logic_.cboModels[static_cast<std::size_t>(i)].listIndex = index;
            logic_.modelChosen(static_cast<int>(i));
            refresh();
        });
    }
    auto* measure = new QLabel(toQString(logic.lblMeasureUsing), frame);
    measure->setObjectName(QStringLiteral("lblMeasureUsing"));
    grid->addWidget(measure, 4, 0);
    auto* options = new QVBoxLayout;
    for (std::size_t i = 0; i < logic.optCaptions.size(); ++i) {
        auto* opt = new QRadioButton(toQString(logic.optCaptions[i]), frame);
        opt->setFont(plain);
        opt->setObjectName(QStringLiteral("optMeasures%1").arg(int(i)));
        options->addWidget(opt);
        optMeasures.push_back(opt);
        connect(opt, &QRadioButton::clicked, this, [this, i] {
            logic_.optMeasures = static_cast<int>(i);
            logic_.choiceChanged();
            refresh();
        });
    }
    grid->addLayout(options, 5, 0, 1, 2);
    lblDepthBanding = new QLabel(QStringLiteral("Depth Banding:"), frame);
    cboBanding = new QComboBox(frame);
    cboBanding->setFont(plain);
    cboBanding->setObjectName(QStringLiteral("cboBanding"));
    grid->addWidget(lblDepthBanding, 4, 2);
    grid->addWidget(cboBanding, 5, 2, 1, 2, Qt::AlignTop);
    connect(cboBanding, &QComboBox::activated, this, [this](int i) { logic_.cboBanding.listIndex = i; });
    const auto classList = [&](const char* caption, int col) {
        auto* label = new QLabel(QString::fromLatin1(caption), frame);
        grid->addWidget(label, 6, col, 1, 2);
        auto* list = new QListWidget(frame);
        list->setFont(plain);
        list->setMinimumHeight(90);
        grid->addWidget(list, 7, col, 1, 2);
        return list;
    };
    lstNodeClasses = classList("Include these Node Classes:", 0);
    lstNodeClasses->setObjectName(QStringLiteral("lstNodeClasses"));
    lstPipeClasses = classList("Include these Pipe Classes:", 2);
    lstPipeClasses->setObjectName(QStringLiteral("lstPipeClasses"));
    // A tick goes into the logic as it is set: a model or level chosen
    // afterwards shows the lists again from the logic.
    for (QListWidget* list : {lstNodeClasses, lstPipeClasses})
        connect(list, &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
            if (!syncing_) takeLists();
        });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    NextButton = new QPushButton(QStringLiteral("OK"), this);
    NextButton->setObjectName(QStringLiteral("NextButton"));
    NextButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(NextButton);
    buttons->addWidget(cancelButton);
    outer->addLayout(buttons);
    connect(NextButton, &QPushButton::clicked, this, [this] {
        takeLists();
        try {
            logic_.OKButton_Click();
        } catch (const RuntimeError& e) {
            ui().msgBox(e.description(), vbOKOnly + vbExclamation, "Report Options");
            return;
        }
        accept();
    });
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        logic_.cancelButton_Click();
        reject();
    });
    refresh();
}

void Pvx_ReportOptions::takeLists() {
    const auto take = [](QListWidget* view, reports::ExclusionList& list) {
        for (int i = 0; i < view->count() && i < static_cast<int>(list.entries.size()); ++i)
            list.entries[static_cast<std::size_t>(i)].checked = view->item(i)->checkState() == Qt::Checked;
    };
    take(lstNodeClasses, logic_.lstNodeClasses);
    take(lstPipeClasses, logic_.lstPipeClasses);
}

void Pvx_ReportOptions::refresh() {
    syncing_ = true;
    frame->setTitle(toQString(logic_.frameCaption));  // "&&" shows one ampersand
    lblNote->setText(toQString(logic_.lblNote));
    lblNote->setVisible(!logic_.lblNote.empty());
    for (std::size_t i = 0; i < cboModels.size(); ++i) {
        const auto& list = logic_.cboModels[i];
        cboModels[i]->clear();
        for (const auto& item : list.items) cboModels[i]->addItem(toQString(item));
        cboModels[i]->setCurrentIndex(list.listIndex);
    }
    for (QWidget* w : locationRow_) w->setVisible(logic_.locationVisible);
    for (std::size_t i = 0; i < chkUseDips.size(); ++i) {
        chkUseDips[i]->setChecked(logic_.chkUseDips[i]);
        chkUseDips[i]->setVisible(logic_.doVolumes);
    }
    for (std::size_t i = 0; i < optMeasures.size(); ++i) {
        optMeasures[i]->setChecked(logic_.optMeasures == static_cast<int>(i));
        optMeasures[i]->setEnabled(i < logic_.optEnabled.size() && logic_.optEnabled[i]);
    }
    cboBanding->clear();
    for (const auto& item : logic_.cboBanding.items) cboBanding->addItem(toQString(item));
    cboBanding->setCurrentIndex(logic_.cboBanding.listIndex);
    lblDepthBanding->setVisible(logic_.bandingVisible);
    cboBanding->setVisible(logic_.bandingVisible);
    const auto fill = [](QListWidget* view, const reports::ExclusionList& list) {
        view->clear();
        for (const auto& e : list.entries) {
            auto* item = new QListWidgetItem(toQString(e.text), view);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(e.checked ? Qt::Checked : Qt::Unchecked);
        }
    };
    fill(lstNodeClasses, logic_.lstNodeClasses);
    fill(lstPipeClasses, logic_.lstPipeClasses);
    NextButton->setEnabled(logic_.okEnabled);
    syncing_ = false;
}

// ---- the print preview -------------------------------------------------------------------------

spreadPreview::spreadPreview(const Grid& grid, int sheet, std::string title, QWidget* parent)
    : QDialog(parent), grid_(grid), sheet_(sheet), title_(std::move(title)) {
    setWindowTitle(QStringLiteral("Print Preview"));
    resize(5400 / 15, 5835 / 15);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    prev = new QLabel(this);
    prev->setObjectName(QStringLiteral("prev"));
    prev->setAlignment(Qt::AlignCenter);
    layout->addWidget(prev, 1);
    auto* row = new QHBoxLayout;
    back_ = new QPushButton(QStringLiteral("<"), this);
    next_ = new QPushButton(QStringLiteral(">"), this);
    row->addStretch();
    row->addWidget(back_);
    row->addWidget(next_);
    row->addStretch();
    layout->addLayout(row);
    connect(back_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    showPage(1);
}

void spreadPreview::showPage(int page) {
    if (pages_ > 0) page = std::clamp(page, 1, pages_);
    page_ = std::max(1, page);
    try {
        const auto layout = reports::ReportPrintColumns(grid_, sheet_);
        // An A4 page at 100 dots per inch, turned to landscape when the
        // columns are wider than the portrait page.
        const bool wide = layout.totalWidth > 11906 - 2 * kGridPrintMargin;
        QtCanvas box(wide ? 1169 : 827, wide ? 827 : 1169, 100);
        box.setBackColor(0xFFFFFF);
        const GridPrintResult r = Kyr_Grid_Print_Using_Dictionary(
            layout.columns, title_, layout.heading, "", layout.rowCount,
            static_cast<std::int32_t>(layout.columns.Count()), 0, &box, page_);
        pages_ = r.pages;
        const QImage img = box.image().scaled(std::max(1, prev->width() - 8), std::max(1, prev->height() - 8),
                                              Qt::KeepAspectRatio, Qt::SmoothTransformation);
        prev->setPixmap(QPixmap::fromImage(img));
    } catch (const RuntimeError& e) {
        prev->setText(toQString(e.description()));
        return;
    }
    back_->setEnabled(page_ > 1);
    next_->setEnabled(page_ < pages_);
}

void spreadPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    showPage(page_);
}

// ---- installation -----------------------------------------------------------------------------------

void InstallReportForms(QWidget* owner) {
    gOwnerReportForms = owner;
    reports::gDrainReportFactory = [] {
        auto* w = new Pvx_DrainReport(gOwnerReportForms);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->setWindowFlag(Qt::Window, true);
        return std::unique_ptr<reports::DrainReportWindow>(w);
    };
    reports::gShowReportOptions = [](ReportOptionsDialog& logic) {
        Pvx_ReportOptions dialog(logic, gOwnerReportForms);
        dialog.exec();
    };
    gCommands.scheduleReport = [](MainWindowState& w, int kind) { reports::ScheduleReport(w.fpS(), kind); };
    gCommands.measureReport = [](MainWindowState& w, int kind) { reports::MeasureReport(w.fpS(), kind); };
    InstallMaterialsForms(owner);
    InstallPipeDetailsForms(owner);
    InstallClashForms(owner);
}

void RemoveReportForms() {
    RemoveClashForms();
    RemovePipeDetailsForms();
    RemoveMaterialsForms();
    reports::ReleaseDrainReport();
    reports::gDrainReportFactory = nullptr;
    reports::gShowReportOptions = nullptr;
    gCommands.scheduleReport = nullptr;
    gCommands.measureReport = nullptr;
    gOwnerReportForms = nullptr;
}

}  // namespace fluvanta::forms
