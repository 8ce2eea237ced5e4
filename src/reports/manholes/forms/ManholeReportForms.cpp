#include "reports/manholes/forms/ManholeReportForms.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QPainter>
#include <QGridLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/dialogs/forms/WindowPlacement.h"
#include "common/window/MainWindowState.h"
#include "common/commands/CommandRegistry.h"
#include "platform/qt/GridView.h"
#include "common/dialogs/forms/Pvx_FontHelp.h"
#include "common/dialogs/forms/FormSupport.h"
#include "common/printing/PictureLoading.h"
#include "common/resources/ProgramResources.h"
#include "network/calc/Selections.h"
#include "printing/plot_settings/TextStylesDialog.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/FlagScope.h"

namespace fluvanta::forms {

namespace {

QWidget* gManholeOwner = nullptr;

// The report's logic and its window live together from one Report menu
// command to the next.
struct ManholeReportInstance {
    reports::ManholeReportWindow logic;
    std::unique_ptr<Pvx_MHBuilderReport2> form;
};
std::unique_ptr<ManholeReportInstance> gManholeReport;

// The box layout under `layout` that holds `w`, and its place there.
QBoxLayout* BoxHolding(QLayout* layout, QWidget* w, int& index) {
    if (!layout) return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) {
            index = i;
            return qobject_cast<QBoxLayout*>(layout);
        }
        if (QBoxLayout* inner = BoxHolding(item->layout(), w, index)) return inner;
    }
    return nullptr;
}

constexpr double kTwipsPerPixelManholeReportForms = 15;

}  // namespace

Pvx_MHBuilderReport2::Pvx_MHBuilderReport2(reports::ManholeReportWindow& logic, QWidget* parent)
    : ReportWindowForm(logic, parent), mh_(logic) {
    setObjectName(QStringLiteral("Pvx_MHBuilderReport2"));
    lvPages->setHeaderLabels({QStringLiteral("Pg"), QStringLiteral("Title")});
    // The multi-select note above the page list.
    noteCtrlShift = new QLabel(QStringLiteral("Use CTRL or SHIFT for multi-select."), lvPages->parentWidget());
    noteCtrlShift->setObjectName(QStringLiteral("noteCtrlShift"));
    noteCtrlShift->setWordWrap(true);
    int at = 0;
    if (QBoxLayout* box = BoxHolding(lvPages->parentWidget()->layout(), lvPages, at)) {
        box->removeWidget(lvPages);
        auto* column = new QVBoxLayout;
        column->addWidget(noteCtrlShift);
        column->addWidget(lvPages, 1);
        box->insertLayout(at, column);
    }
    lvPages->header()->setSectionsClickable(true);
    connect(lvPages->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        syncSelection();
        mh_.lvPages_ColumnClick(section + 1);
        fillPageList();
    });
    connect(lvPages, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (filling_) return;
        syncSelection();
        showStatus();
    });

    const char* captions[] = {"", "Pipes Incoming (elev)", "Compass", "Pipe Components graphic"};
    for (int i : {2, 1, 3}) {
        chkShow[static_cast<std::size_t>(i)] = new QCheckBox(QString::fromLatin1(captions[i]), optionsBox);
        chkShow[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("chkShow%1").arg(i));
        chkShow[static_cast<std::size_t>(i)]->setChecked(mh_.chkShow[static_cast<std::size_t>(i)]);
        optionsBox->layout()->addWidget(chkShow[static_cast<std::size_t>(i)]);
        connect(chkShow[static_cast<std::size_t>(i)], &QCheckBox::toggled, this, [this, i](bool on) {
            mh_.chkShow[static_cast<std::size_t>(i)] = on;
            mh_.showCompass = mh_.chkShow[reports::kManholeShowCompass];
            Form_Resize();
        });
    }
    btnExport = new QPushButton(QStringLiteral("XML Export"), optionsBox);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    optionsBox->layout()->addWidget(btnExport);
    connect(btnExport, &QPushButton::clicked, this, [this] {
        syncSelection();
        mh_.ExportSupplierOrder();
        showStatus();
    });

    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    QMenu* exportMenu = file->addMenu(QStringLiteral("Export"));
    QAction* xml = exportMenu->addAction(QStringLiteral("XML Order Form"));
    connect(xml, &QAction::triggered, this, [this] {
        syncSelection();
        mh_.ExportSupplierOrder();
    });
    QAction* exitAction = file->addAction(QStringLiteral("Exit"));
    connect(exitAction, &QAction::triggered, this, &QWidget::hide);

    // Page Fonts: the four text styles (one styles dialog whichever is
    // chosen), then "Font Help" with the page sketch.
    QMenu* fonts = menuBar()->addMenu(QStringLiteral("Page Fonts"));
    for (int i = 0; i <= 3; ++i) {
        Mnu_Fonts[static_cast<std::size_t>(i)] = fonts->addAction(toQString(reports::ManholeReportWindow::FontMenuCaption(i)));
        connect(Mnu_Fonts[static_cast<std::size_t>(i)], &QAction::triggered, this, [this] {
            ShowTextStylesDialog();
            for (int k = 0; k <= 3; ++k)
                Mnu_Fonts[static_cast<std::size_t>(k)]->setText(toQString(reports::ManholeReportWindow::FontMenuCaption(k)));
            mh_.ApplyHeadingStyleToLabels();
            Form_Resize();
        });
    }
    fonts->addSeparator();
    Mnu_Fonts[5] = fonts->addAction(QStringLiteral("Font Help"));
    connect(Mnu_Fonts[5], &QAction::triggered, this, [this] { ShowHelpPicture("HELP_MDR", this); });

    // "Print" runs the manhole report's own run (range checked first, progress
    // with Cancel, settings stored when it completes).
    disconnect(OKButton, nullptr, nullptr, nullptr);
    connect(OKButton, &QPushButton::clicked, this, [this] { printManholes(); });
}

void Pvx_MHBuilderReport2::showEvent(QShowEvent* e) {
    double left = 0, top = 0, width = 0, height = 0;
    if (!e->spontaneous() && mh_.FirstActivationPlace(left, top, width, height)) {
        // The place is the frame's: the window manager's frame is allowed for,
        // and the whole window is kept on the owner's screen.
        const QRect outer(int(left / kTwipsPerPixelManholeReportForms), int(top / kTwipsPerPixelManholeReportForms),
                          int(width / kTwipsPerPixelManholeReportForms), int(height / kTwipsPerPixelManholeReportForms));
        PlaceFrameOnOwnerScreen(*this, parentWidget(), outer);
        takePlaceItself();
    }
    ReportWindowForm::showEvent(e);
}

void Pvx_MHBuilderReport2::syncSelection() {
    const auto items = lvPages->selectedItems();
    for (int i = 0; i < lvPages->topLevelItemCount() && i < mh_.PageCount(); ++i)
        mh_.pages[static_cast<std::size_t>(i)].selected = lvPages->topLevelItem(i)->isSelected();
    mh_.current = currentPage();
}

void Pvx_MHBuilderReport2::showStatus() {
    StatusBar1->showMessage(QStringLiteral("Selected page(s): ") + toQString(mh_.selectedPagesText()) +
                            (mh_.msg.empty() ? QString() : QStringLiteral("    ") + toQString(mh_.msg)));
}

bool Pvx_MHBuilderReport2::printManholes() {
    syncSelection();
    const bool printed = mh_.OKButton_Click();
    Form_Resize();
    return printed;
}

void Pvx_MHBuilderReport2::fillPageList() {
    {
        const FlagScope filling(filling_);
        if (mh_.PageCount() == 0 && mh_.pages.empty()) mh_.RefreshPageList();
        // The rows come back with their selection quietly: the preview is
        // drawn once below, not once for every selected row.
        const QSignalBlocker quiet(lvPages);
        lvPages->clear();
        for (const auto& p : mh_.pages) {
            auto* item = new QTreeWidgetItem({toQString(p.text), toQString(p.title)});
            lvPages->addTopLevelItem(item);
            item->setSelected(p.selected);
        }
    }
    showStatus();
    redrawPreview();
}

void Pvx_MHBuilderReport2::exclusionsChanged() {
    mh_.exclNodeClasses = mh_.GetCheckedNodeClasses();
    mh_.exclNodeTypes = mh_.GetCheckedNodeTypes();
    mh_.RefreshPageList();
    fillPageList();
    Form_Resize();
}

Pvx_SupplierOrderForm::Pvx_SupplierOrderForm(reports::SupplierOrderForm& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setObjectName(QStringLiteral("Pvx_SupplierOrderForm"));
    setWindowTitle(QStringLiteral("Order Form"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(462, 251);  // 6930 x 3765 twips
    auto* layout = new QVBoxLayout(this);
    fpOrders = new GridView(logic.fpOrders, this);
    fpOrders->setObjectName(QStringLiteral("fpOrders"));
    layout->addWidget(fpOrders);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnContinue = new QPushButton(QStringLiteral("Continue"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(btnContinue);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnContinue, &QPushButton::clicked, this, [this] {
        fpOrders->endEdit(true);
        if (logic_.btnContinue_Click()) accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        logic_.btnCancel_Click();
        reject();
    });
}

// The build box: the items' boxes drawn to scale (twips at the screen's 15
// a pixel). A box pressed is taken up and hidden; released over another box
// it moves to that place in the stack, released on the empty build box or
// where it was it is shown at the release point less where it was taken,
// released outside the build box it comes back where it was.
class BuildBoxView : public QWidget {
public:
    BuildBoxView(reports::ManholeBuilderEditor& logic, QWidget* parent) : QWidget(parent), logic_(logic) {
        setObjectName(QStringLiteral("BuildBox"));
        setFixedSize(int(reports::kBuildBoxWidth / 15), int(reports::kBuildBoxHeight / 15));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(64, 64, 64));
        for (std::size_t i = 0; i < logic_.items.size() && i < logic_.boxTops.size(); ++i) {
            if (i + 1 == dragged_) continue;  // taken up
            const BuildBoxItem& it = logic_.items[i];
            const QRectF r(it.left / 15, logic_.boxTops[i] / 15, it.Width / 15, (it.height + it.heightTolerance) / 15);
            const auto c = static_cast<std::uint32_t>(it.Colour);
            p.fillRect(r, QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
            p.setPen(Qt::black);
            p.drawRect(r);
            const std::string label = reports::ManholeBuilderEditor::BoxLabel(it);
            if (!label.empty()) p.drawText(r, Qt::AlignCenter, toQString(label));
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const double x = e->position().x() * 15, y = e->position().y() * 15;
        dragged_ = logic_.BoxAt(x, y);
        if (dragged_ > 0) grabY_ = y - logic_.boxTops[dragged_ - 1];
        update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || dragged_ == 0) return;
        const std::size_t dragged = dragged_;
        dragged_ = 0;
        if (rect().contains(e->position().toPoint())) {
            const double x = e->position().x() * 15, y = e->position().y() * 15;
            const std::size_t target = logic_.BoxAt(x, y, dragged);
            if (target > 0) logic_.RestackItems(dragged, target, y - logic_.boxTops[target - 1]);
            else logic_.DropBox(dragged, y, grabY_);
        }
        update();
    }

private:
    reports::ManholeBuilderEditor& logic_;
    std::size_t dragged_ = 0;
    double grabY_ = 0;
};

Pvx_MHBuilderEditor::Pvx_MHBuilderEditor(reports::ManholeBuilderEditor& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setObjectName(QStringLiteral("Pvx_MHBuilderEditor"));
    setWindowTitle(QStringLiteral("Manhole Builder Editor"));
    resize(731, 527);  // 10965 x 7905 twips
    auto* row = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    const int places[8][2] = {{0, 0}, {0, 0}, {0, 1}, {1, 0}, {2, 0}, {1, 1}, {2, 1}, {1, 2}};
    for (int k = 1; k <= 7; ++k) {
        const auto kind = static_cast<reports::BuilderList>(k);
        const reports::BuilderListInfo& info = reports::BuilderListOf(kind);
        auto* list = new QTreeWidget(this);
        list->setObjectName(QString::fromLatin1(info.control));
        list->setHeaderLabels({QString::fromLatin1(info.title)});
        list->setRootIsDecorated(false);
        list->setFixedWidth(101);
        for (const char* size : info.sizes) list->addTopLevelItem(new QTreeWidgetItem({QString::fromLatin1(size)}));
        connect(list, &QTreeWidget::itemClicked, this, [this, kind](QTreeWidgetItem* item, int) {
            logic_.AddItem(kind, item->text(0).toDouble());
            BuildBox->update();
        });
        lists[static_cast<std::size_t>(k)] = list;
        grid->addWidget(list, places[k][0], places[k][1]);
    }
    btnReset = new QPushButton(QStringLiteral("Reset"), this);
    connect(btnReset, &QPushButton::clicked, this, [this] {
        logic_.btnReset_Click();
        BuildBox->update();
    });
    grid->addWidget(btnReset, 3, 0);
    row->addLayout(grid);
    BuildBox = new BuildBoxView(logic_, this);
    row->addWidget(BuildBox);
    // The waste bin beside the build box (915 x 1035 twips); the editor
    // opens without it when the picture cannot be read.
    garbage = new QLabel(this);
    garbage->setObjectName(QStringLiteral("garbage"));
    garbage->setFixedSize(61, 69);
    garbage->setScaledContents(true);
    if (const PicturePtr bin = LoadPictureFromBytes(LoadResData("WASTEBIN", "CUSTOM")))
        garbage->setPixmap(QPixmap::fromImage(toQImage(*bin)));
    row->addWidget(garbage, 0, Qt::AlignTop);
}

void ShowManholeReport(MainWindowState& w) {
    gManholeReport.reset();  // the earlier window goes first
    auto inst = std::make_unique<ManholeReportInstance>();
    inst->logic.parentGrid = &w.fpS();
    inst->logic.parentDataFile = w.networkFile;
    inst->logic.reportItemString.clear();
    const ReportPlacement place = w.reportPlacement();
    inst->logic.parentLeft = place.left;
    inst->logic.parentTop = place.top;
    inst->logic.parentWidth = place.width;
    inst->logic.parentHeight = place.height;
    inst->form = std::make_unique<Pvx_MHBuilderReport2>(inst->logic, gManholeOwner);
    inst->form->setWindowFlag(Qt::Window, true);
    Pvx_MHBuilderReport2* form = inst->form.get();
    gManholeReport = std::move(inst);
    form->load();
    if (!gSelectedNodes.empty()) {
        gManholeReport->logic.cboPrintRange.listIndex = reports::kSelectedPages;
        form->controlsChanged();
    }
    form->show();
    form->Form_Resize();
}

Pvx_MHBuilderReport2* CurrentManholeReport() { return gManholeReport ? gManholeReport->form.get() : nullptr; }

void InstallManholeForms(QWidget* owner) {
    gManholeOwner = owner;
    gCommands.manholeDetailsReport = [](MainWindowState& w) { ShowManholeReport(w); };
    gCommands.manholeBuilderEditor = [](MainWindowState&) {
        reports::ManholeBuilderEditor logic;
        Pvx_MHBuilderEditor editor(logic, gManholeOwner);
        editor.exec();
    };
    reports::gSupplierOrderFormPresenter = [](reports::SupplierOrderForm& logic) {
        Pvx_SupplierOrderForm dialog(logic, gManholeOwner);
        if (dialog.exec() != QDialog::Accepted && !logic.inputOK) logic.btnCancel_Click();
    };
}

void RemoveManholeForms() {
    gManholeReport.reset();
    reports::gSupplierOrderFormPresenter = nullptr;
    gCommands.manholeDetailsReport = nullptr;
    gCommands.manholeBuilderEditor = nullptr;
    gManholeOwner = nullptr;
}

}  // namespace fluvanta::forms
