#include "reports/forms/PipeDetailsForms.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPointer>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "common/window/MainWindowState.h"
#include "common/DialogResult.h"
#include "common/dialogs/forms/FormSupport.h"
#include "common/dialogs/forms/Pvx_FontHelp.h"
#include "common/drawing/DrawingTarget.h"
#include "common/printing/PrintingState.h"
#include "platform/runtime/Format.h"
#include "printing/plot_settings/TextStylesDialog.h"
#include "common/commands/CommandRegistry.h"
#include "network/calc/Selections.h"
#include "common/ErrorHandler.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta::forms {

namespace {

QWidget* gOwner = nullptr;
// The window the item opened last, while it is open.
QPointer<Pvx_PipeDetailsReport2> gPipeDetailsWindow;

// The key code as the keyboard reports it, the keypad's digits (96..105)
// and decimal point (110) apart from the main keys.
int TravellerKeyCode(const QKeyEvent& key) {
    if (key.modifiers() & Qt::KeypadModifier) {
        if (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9) return 96 + (key.key() - Qt::Key_0);
        if (key.key() == Qt::Key_Period || key.key() == Qt::Key_Comma) return 110;
    }
    if (key.key() == Qt::Key_Period) return 190;
    return runtimeKeyCode(key);
}

const char* const kShowCaptions[10] = {"",
                                       "Scale Legend",
                                       "Compass",
                                       "Gradient in Header",
                                       "Junction Connections text",
                                       "10m Invert Levels text",
                                       "Cross Section graphic",
                                       "Pipe Flow graphic",
                                       "",
                                       "Pipe Components graphic"};

}  // namespace

Pvx_PipeDetailsReport2::Pvx_PipeDetailsReport2(const Grid& worksheets, const std::string& networkFile,
                                               QWidget* parent)
    : ReportWindowForm(PipeDetailsLogic::details, parent) {
    auto& d = details();
    d.parentGrid = &worksheets;
    d.parentDataFile = networkFile;
    d.setView(this);
    setWindowTitle(QStringLiteral("Pipe Details Report"));
    setObjectName(QStringLiteral("Pvx_PipeDetailsReport2"));
    // The pipe page's options stand under the page list, the compass tick
    // staying in the common Show box.
    auto* column = new QWidget(lvPages->parentWidget());
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    if (auto* row = qobject_cast<QBoxLayout*>(lvPages->parentWidget()->layout())) {
        const int at = row->indexOf(lvPages);
        row->removeWidget(lvPages);
        row->insertWidget(at, column);
    }
    lvPages->setParent(column);
    columnLayout->addWidget(lvPages, 1);
    auto* frameShow = new QGroupBox(QStringLiteral("Page"), column);
    frameShow->setMaximumWidth(lvPages->maximumWidth());
    columnLayout->addWidget(frameShow);
    auto* grid = new QGridLayout(frameShow);
    int row = 0;
    for (int i = 1; i <= 9; ++i) {
        if (i == 2 || i == 8) continue;  // the compass has its own tick
        chkShow[static_cast<std::size_t>(i)] = new QCheckBox(QString::fromLatin1(kShowCaptions[i]), frameShow);
        chkShow[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("chkShow%1").arg(i));
        grid->addWidget(chkShow[static_cast<std::size_t>(i)], row++, 0, 1, 2);
    }
    const char* const graphics[3] = {"Traveller graphic", "Junction Connections graphic", "None"};
    for (int i = 0; i < 3; ++i) {
        optTrJcGraphic[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromLatin1(graphics[i]), frameShow);
        optTrJcGraphic[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("optTrJcGraphic%1").arg(i));
        grid->addWidget(optTrJcGraphic[static_cast<std::size_t>(i)], row++, 0, 1, 2);
    }
    auto* data = new QGroupBox(QStringLiteral("Pipe Data Choices"), frameShow);
    auto* dataLayout = new QVBoxLayout(data);
    auto* gradient = new QGroupBox(QStringLiteral("Pipe Gradient"), data);
    auto* gradientLayout = new QVBoxLayout(gradient);
    const char* const gradients[2] = {"Chambers Center-Center", "Chosen pipe length"};
    for (int i = 0; i < 2; ++i) {
        optPipeGradient[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromLatin1(gradients[i]), gradient);
        optPipeGradient[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("optPipeGradient%1").arg(i));
        gradientLayout->addWidget(optPipeGradient[static_cast<std::size_t>(i)]);
    }
    dataLayout->addWidget(gradient);
    chkPipeCompShow = new QCheckBox(QStringLiteral("Show Pipe Components"), data);
    chkPipeVolShow = new QCheckBox(QStringLiteral("Show Pipe Volumes"), data);
    dataLayout->addWidget(chkPipeCompShow);
    dataLayout->addWidget(chkPipeVolShow);
    grid->addWidget(data, row++, 0, 1, 2);
    // The traveller: the upper chamber's depth above the height box, the
    // lower chamber's below it, all to the right.
    frameTraveller = new QGroupBox(QStringLiteral("Traveller"), frameShow);
    frameTraveller->setObjectName(QStringLiteral("frameTraveller"));
    auto* travellerLayout = new QGridLayout(frameTraveller);
    // Compact: the column of page options must still fit a 768-pixel screen.
    travellerLayout->setContentsMargins(6, 0, 6, 2);
    travellerLayout->setVerticalSpacing(0);
    lblUpperDepth = new QLabel(QStringLiteral("0"), frameTraveller);
    lblUpperDepth->setObjectName(QStringLiteral("lblUpperDepth"));
    lblUpperDepth->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblTrvHt = new QLabel(QStringLiteral("Height ?"), frameTraveller);
    lblTrvHt->setObjectName(QStringLiteral("lblTrvHt"));
    txtTrvHt = new QLineEdit(QStringLiteral("2.5"), frameTraveller);
    txtTrvHt->setObjectName(QStringLiteral("txtTrvHt"));
    txtTrvHt->setAlignment(Qt::AlignRight);
    lblLowerDepth = new QLabel(QStringLiteral("0"), frameTraveller);
    lblLowerDepth->setObjectName(QStringLiteral("lblLowerDepth"));
    lblLowerDepth->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    travellerLayout->addWidget(lblUpperDepth, 0, 0, 1, 2);
    travellerLayout->addWidget(lblTrvHt, 1, 0);
    travellerLayout->addWidget(txtTrvHt, 1, 1);
    travellerLayout->addWidget(lblLowerDepth, 2, 0, 1, 2);
    grid->addWidget(frameTraveller, row++, 0, 1, 2);
    // The nested gradient options need more than the page list's width to
    // show their captions whole.
    frameShow->setMaximumWidth(std::max(lvPages->maximumWidth(), frameShow->sizeHint().width()));
    if (lvPages) lvPages->setHeaderLabels({QStringLiteral("Pg"), QStringLiteral("(Down Node~Up Node)")});
    lvPages->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Exit"), this, &QWidget::close);
    // Cancel below Print, answering Esc.
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), OKButton->parentWidget());
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setShortcut(QKeySequence(Qt::Key_Escape));
    if (auto* box = qobject_cast<QBoxLayout*>(OKButton->parentWidget()->layout())) {
        const int at = box->indexOf(OKButton);
        if (at >= 0) box->insertWidget(at + 1, CancelButton);
    }
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        gDialogOK = false;
        close();
    });
    // The report text styles: every item opens the Text Styles dialog; the
    // captions and the heading labels follow the styles afterwards.
    QMenu* fonts = menuBar()->addMenu(QStringLiteral("Page Fonts"));
    for (int i = 0; i < 4; ++i)
        Mnu_Fonts[static_cast<std::size_t>(i)] = fonts->addAction(QString(), this, [this] {
            IgnoringErrors([] { ShowTextStylesDialog(); });
            RefreshStyleCaptions();
            details().ApplyHeadingStyleToLabels();
        });
    fonts->addSeparator();
    Mnu_Fonts[5] = fonts->addAction(QStringLiteral("Font Help"), this, [this] {
        Pvx_FontHelp help(this);
        help.picName = "HELP_PDR";
        help.exec();
    });
    RefreshStyleCaptions();
    load();
    // With nodes selected on the plan the print range starts at their pages.
    if (!gSelectedNodes.empty()) {
        d.cboPrintRange.listIndex = reports::kSelectedPages;
        controlsChanged();
    }
    // The options as the network file keeps them.
    for (std::size_t i = 1; i < chkShow.size(); ++i)
        if (chkShow[i]) chkShow[i]->setChecked(d.options.chkShow[i]);
    const int graphic = d.options.optTrJcGraphic;
    if (graphic >= 0 && graphic < 3) optTrJcGraphic[static_cast<std::size_t>(graphic)]->setChecked(true);
    // Five characters are typed at most; a longer height the network file
    // holds is shown and kept whole (the box would cut it otherwise).
    const QString storedHeight = toQString(d.options.txtTrvHt);
    txtTrvHt->setMaxLength(std::max<int>(5, static_cast<int>(storedHeight.size())));
    txtTrvHt->setText(storedHeight);
    connect(txtTrvHt, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.size() <= 5 && txtTrvHt->maxLength() > 5) txtTrvHt->setMaxLength(5);
    });
    const int gradientChoice = d.options.optPipeGradient == 0 ? 0 : 1;
    optPipeGradient[static_cast<std::size_t>(gradientChoice)]->setChecked(true);
    chkPipeCompShow->setChecked(d.options.chkPipeCompShow);
    chkPipeVolShow->setChecked(d.options.chkPipeVolShow);
    for (QCheckBox* b : {chkPipeCompShow, chkPipeVolShow})
        connect(b, &QCheckBox::toggled, this, [this] { optionsChanged(); });
    for (QRadioButton* b : optPipeGradient)
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) optionsChanged();
        });
    connect(lvPages->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        auto& w = details();
        w.pages.current = currentPage();
        for (std::size_t i = 0; i < w.pages.rows.size(); ++i)
            w.pages.rows[i].selected = lvPages->topLevelItem(static_cast<int>(i))->isSelected();
        reports::SortPageList(w.pages, column + 1);
        showPageRows();
    });
    connect(lvPages, &QTreeWidget::itemSelectionChanged, this, [this] { showSelectedPages(); });
    for (std::size_t i = 1; i < chkShow.size(); ++i)
        if (chkShow[i]) connect(chkShow[i], &QCheckBox::toggled, this, [this] { optionsChanged(); });
    for (QRadioButton* b : optTrJcGraphic)
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) optionsChanged();
        });
    txtTrvHt->installEventFilter(this);
    // A height pasted, cut, dropped or undone is the one the pages take, as
    // a typed digit's is.
    takeEditsNotTyped(txtTrvHt, [this] {
        if (!txtTrvHt->text().isEmpty()) optionsChanged();
    });
    Form_Resize();
    showDepths();
}

void Pvx_PipeDetailsReport2::fillPageList() {
    details().LoadPages();
    showPageRows();
}

void Pvx_PipeDetailsReport2::showPageRows() {
    auto& d = details();
    const QSignalBlocker quiet(lvPages);
    lvPages->clear();
    for (const auto& row : d.pages.rows) {
        auto* item = new QTreeWidgetItem({toQString(row.text), toQString(row.key)});
        lvPages->addTopLevelItem(item);
        item->setSelected(row.selected);
    }
    if (d.pages.current > 0 && d.pages.current <= lvPages->topLevelItemCount()) {
        QTreeWidgetItem* current = lvPages->topLevelItem(d.pages.current - 1);
        lvPages->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
        if (lvPages->selectedItems().isEmpty()) current->setSelected(true);
    }
    showSelectedPages();
}

void Pvx_PipeDetailsReport2::showSelectedPages() {
    auto& d = details();
    for (std::size_t i = 0; i < d.pages.rows.size() && i < std::size_t(lvPages->topLevelItemCount()); ++i)
        d.pages.rows[i].selected = lvPages->topLevelItem(static_cast<int>(i))->isSelected();
    StatusBar1->showMessage(QStringLiteral("Selected page(s): ") + toQString(reports::SelectedPagesText(d.pages)) +
                            (d.pages.msg.empty() ? QString() : QStringLiteral("    ") + toQString(d.pages.msg)));
}

void Pvx_PipeDetailsReport2::exclusionsChanged() {
    auto& d = details();
    d.options.exclPipeClasses = d.exclPipeClasses;
    d.options.exclPipeTypes = d.exclPipeTypes;
    fillPageList();
    Form_Resize();
}

void Pvx_PipeDetailsReport2::optionsChanged() {
    auto& d = details();
    for (std::size_t i = 1; i < chkShow.size(); ++i)
        if (chkShow[i]) d.options.chkShow[i] = chkShow[i]->isChecked();
    for (int i = 0; i < 3; ++i)
        if (optTrJcGraphic[static_cast<std::size_t>(i)]->isChecked()) d.options.optTrJcGraphic = i;
    d.options.txtTrvHt = fromQString(txtTrvHt->text());
    d.options.optPipeGradient = optPipeGradient[0]->isChecked() ? reports::kGradientCentreToCentre
                                                                : reports::kGradientChosenLength;
    d.options.chkPipeCompShow = chkPipeCompShow->isChecked();
    d.options.chkPipeVolShow = chkPipeVolShow->isChecked();
    Form_Resize();
    showDepths();
}

void Pvx_PipeDetailsReport2::RefreshStyleCaptions() {
    static const char* const prefixes[4] = {"Title: ", "Heading: ", "Report: ", "Caption: "};
    for (std::size_t i = 0; i < 4; ++i)
        if (Mnu_Fonts[i])
            Mnu_Fonts[i]->setText(QString::fromLatin1(prefixes[i]) + toQString(gReportFontNames[i]) +
                                  QStringLiteral(" ") + toQString(Format(static_cast<double>(gReportFontSizes[i]))));
}

bool Pvx_PipeDetailsReport2::eventFilter(QObject* watched, QEvent* e) {
    // The height box takes the focus with its whole text selected, to be
    // typed over; the click that gave the focus places its cursor first.
    if (watched == txtTrvHt && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtTrvHt, [box = txtTrvHt] { box->selectAll(); });
    if (watched == txtTrvHt && e->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (reports::TravellerKeyRedraws(TravellerKeyCode(*key), fromQString(txtTrvHt->text()))) optionsChanged();
    }
    return ReportWindowForm::eventFilter(watched, e);
}

void Pvx_PipeDetailsReport2::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) RefreshStyleCaptions();
    ReportWindowForm::changeEvent(e);
}

void Pvx_PipeDetailsReport2::showDepths() {
    lblUpperDepth->setText(toQString(details().lblUpperDepth));
    lblLowerDepth->setText(toQString(details().lblLowerDepth));
}

bool Pvx_PipeDetailsReport2::printRange() {
    auto& d = details();
    // The list's selection as the page list holds it.
    d.pages.current = currentPage();
    for (std::size_t i = 0; i < d.pages.rows.size(); ++i)
        d.pages.rows[i].selected = lvPages->topLevelItem(static_cast<int>(i))->isSelected();
    const auto outcome = d.PrintRun();
    if (outcome == reports::ReportWindow::PrintOutcome::Cancelled)
        StatusBar1->showMessage(QStringLiteral("Printing cancelled: nothing was printed."));
    else if (outcome == reports::ReportWindow::PrintOutcome::Printed)
        StatusBar1->showMessage(QStringLiteral("Printed."));
    return outcome == reports::ReportWindow::PrintOutcome::Printed;
}

Pvx_PipeDetailsReport2* ShowPipeDetailsReport(const Grid& worksheets, const std::string& networkFile,
                                              QWidget* owner) {
    // The earlier window goes first: each choice of the item reads the rows
    // and the network file's settings afresh.
    if (gPipeDetailsWindow) gPipeDetailsWindow->close();
    auto* w = new Pvx_PipeDetailsReport2(worksheets, networkFile, owner);
    gPipeDetailsWindow = w;
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    w->setWindowFlag(Qt::Window, true);
    w->show();
    return w;
}

void InstallPipeDetailsForms(QWidget* owner) {
    gOwner = owner;
    gCommands.pipeDetailsReport = [](MainWindowState& w) { ShowPipeDetailsReport(w.fpS(), w.networkFile, gOwner); };
}

void RemovePipeDetailsForms() {
    gCommands.pipeDetailsReport = nullptr;
    gOwner = nullptr;
}

}  // namespace fluvanta::forms
