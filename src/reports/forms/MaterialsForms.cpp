#include "reports/forms/MaterialsForms.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/dialogs/forms/WindowPlacement.h"
#include "common/window/MainWindowState.h"
#include "common/commands/CommandRegistry.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/UiService.h"

namespace fluvanta::forms {

namespace {
QWidget* gMaterialsOwner = nullptr;
}

// ---- the report window ---------------------------------------------------------------------

Pvx_MaterialsReport::Pvx_MaterialsReport(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Form1"));
    resize(1233, 606);  // 18495 x 9090 twips
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    Mnu_File = {nullptr, file->addAction(QStringLiteral("Save as...")), file->addAction(QStringLiteral("Exit"))};
    connect(Mnu_File[1], &QAction::triggered, this, [this] {
        fpMaterialsView->commitOpenEdit();  // a value still being typed goes in first
        reports::MaterialsSaveAs(grid_);
    });
    connect(Mnu_File[2], &QAction::triggered, this, &QWidget::close);
    fpMaterialsView = new GridView(grid_, this);
    fpMaterialsView->setObjectName(QStringLiteral("fpMaterials"));
    setCentralWidget(fpMaterialsView);
    StatusBar = new QStatusBar(this);
    setStatusBar(StatusBar);
}

Pvx_MaterialsReport::~Pvx_MaterialsReport() {
    delete fpMaterialsView;  // the view leaves the grid's listeners before the grid goes
    fpMaterialsView = nullptr;
}

void Pvx_MaterialsReport::setCaption(const std::string& caption) { setWindowTitle(toQString(caption)); }

void Pvx_MaterialsReport::setStatusText(const std::string& text) { StatusBar->showMessage(toQString(text)); }

void Pvx_MaterialsReport::showModeless() { ShowOverOwner(*this); }

// ---- the options dialog --------------------------------------------------------------------

Pvx_MaterialsDlg::Pvx_MaterialsDlg(reports::MaterialsOptionsDialog& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setWindowTitle(QStringLiteral("Report Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    auto* outer = new QVBoxLayout(this);
    frame = new QGroupBox(QStringLiteral("Materials Report"), this);
    QFont bold = frame->font();
    bold.setBold(true);
    frame->setFont(bold);
    outer->addWidget(frame);
    auto* grid = new QGridLayout(frame);
    QFont plain = font();
    plain.setBold(false);
    const auto classList = [&](const char* caption, int col, QLabel*& label, const reports::ExclusionList& entries) {
        label = new QLabel(QString::fromLatin1(caption), frame);
        grid->addWidget(label, 0, col);
        auto* list = new QListWidget(frame);
        list->setFont(plain);
        list->setMinimumSize(177, 62);
        for (const auto& e : entries.entries) {
            auto* item = new QListWidgetItem(toQString(e.text), list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(e.checked ? Qt::Checked : Qt::Unchecked);
        }
        list->setCurrentRow(-1);
        grid->addWidget(list, 1, col);
        return list;
    };
    lstNodeClasses = classList("Include these Node Classes:", 0, lblNodeClasses, logic.lstNodeClasses);
    lstNodeClasses->setObjectName(QStringLiteral("lstNodeClasses"));
    lstPipeClasses = classList("Include these Pipe Classes:", 1, lblPipeClasses, logic.lstPipeClasses);
    lstPipeClasses->setObjectName(QStringLiteral("lstPipeClasses"));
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
        const auto take = [](QListWidget* view, reports::ExclusionList& list) {
            for (int i = 0; i < view->count() && i < static_cast<int>(list.entries.size()); ++i)
                list.entries[static_cast<std::size_t>(i)].checked = view->item(i)->checkState() == Qt::Checked;
        };
        take(lstNodeClasses, logic_.lstNodeClasses);
        take(lstPipeClasses, logic_.lstPipeClasses);
        try {
            logic_.NextButton_Click();
        } catch (const RuntimeError& e) {
            ui().msgBox(e.description(), vbOKOnly + vbExclamation, "Report Options");
            return;
        }
        accept();
    });
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        logic_.CancelButton_Click();
        reject();
    });
}

// ---- installation ----------------------------------------------------------------------------

void InstallMaterialsForms(QWidget* owner) {
    gMaterialsOwner = owner;
    reports::InstallMaterialsOptions();
    reports::gShowMaterialsOptions = [](reports::MaterialsOptionsDialog& logic) {
        Pvx_MaterialsDlg dialog(logic, gMaterialsOwner);
        dialog.exec();
    };
    reports::gMaterialsReportFactory = [] {
        auto* w = new Pvx_MaterialsReport(gMaterialsOwner);
        w->setWindowFlag(Qt::Window, true);
        return std::unique_ptr<reports::MaterialsReportWindow>(w);
    };
    gCommands.materialsReport = [](MainWindowState& w) { reports::MaterialsScheduleReport(w.fpS(), w.networkFile); };
}

void RemoveMaterialsForms() {
    reports::ReleaseMaterialsReport();
    reports::gMaterialsReportFactory = nullptr;
    reports::gShowMaterialsOptions = nullptr;
    reports::gAskMaterialsOptions = nullptr;
    gCommands.materialsReport = nullptr;
    gMaterialsOwner = nullptr;
}

}  // namespace fluvanta::forms
