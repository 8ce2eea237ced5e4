#include "exchange/imports/forms/ImportWizardForms.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "common/window/MainWindowState.h"
#include "common/commands/CommandRegistry.h"
#include "network/support/SupportHelpers.h"
#include "common/DialogResult.h"
#include "common/dialogs/forms/FormSupport.h"
#include "platform/grid/Grid.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta::forms {

namespace {

const char* const kNodeLabels[] = {"NODE ID", "EASTING", "NORTHING", "COVER LEVEL", "INVERT LEVEL", "DEPTH", "TYPE"};
const char* const kPipeLabels[] = {"DOWN NODE ID", "DOWN NODE INLET LEVEL", "UP NODE ID", "RADIUS", "TYPE"};

// A whole number from a row box; text that is none reads 0.
std::int32_t RowBox(const QLineEdit* box) {
    const double v = LeadingNumber(fromQString(box->text()));
    return static_cast<std::int32_t>(std::clamp(std::floor(v), -1.0e9, 1.0e9));
}

// The association list: an empty entry, then the letters of every column of
// the sample grid holding data (entry k is column k).
void FillColumnList(QComboBox* list, std::int32_t columns) {
    list->clear();
    list->addItem(QString());
    for (std::int32_t c = 1; c <= columns; ++c) list->addItem(toQString(GetColumnLetters(c)));
    list->setCurrentIndex(0);
}

QToolButton* FileButton(QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("btnFileOpen"));
    b->setIcon(parent->style()->standardIcon(QStyle::SP_DirOpenIcon));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(QStringLiteral("Choose the file to import"));
    return b;
}

QLineEdit* RowEdit(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setValidator(new QIntValidator(0, 1048576, e));
    e->setMaximumWidth(toPixels(900));
    selectAllOnFocus(e);
    return e;
}

GridView* SampleGrid(Grid& grid, QWidget* parent) {
    auto* v = new GridView(grid, parent);
    v->setTabsShown(false);
    return v;
}

// The read-only sample grid with its two font buttons beside it.
QHBoxLayout* SampleGridRow(Grid& grid, QWidget* parent, GridView*& view, QPushButton*& up, QPushButton*& down) {
    auto* row = new QHBoxLayout;
    view = SampleGrid(grid, parent);
    row->addWidget(view, 1);
    auto* fontButtons = new QVBoxLayout;
    up = new QPushButton(QStringLiteral("A+"), parent);
    down = new QPushButton(QStringLiteral("A-"), parent);
    up->setToolTip(QStringLiteral("Larger font"));
    down->setToolTip(QStringLiteral("Smaller font"));
    fontButtons->addWidget(up);
    fontButtons->addWidget(down);
    fontButtons->addStretch();
    row->addLayout(fontButtons);
    return row;
}

}  // namespace

// ---- Pvx_ImportAscii ---------------------------------------------------------------

Pvx_ImportAscii::Pvx_ImportAscii(QWidget* owner, int typeofImport) : QDialog(owner), logic_(typeofImport) {
    setObjectName(QStringLiteral("Pvx_ImportAscii"));
    // No control box: Cancel and Finish close the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (owner) setWindowIcon(owner->windowIcon());
    auto* layout = new QVBoxLayout(this);
    pages = new QStackedWidget(this);
    pages->addWidget(new QWidget(pages));  // no page visible
    buildLocate();
    buildParse();
    buildMapping();
    layout->addWidget(pages, 1);
    auto* buttons = new QHBoxLayout;
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    BackButton = new QPushButton(QStringLiteral("< Back"), this);
    NextButton = new QPushButton(QStringLiteral("Next >"), this);
    OKButton = new QPushButton(QStringLiteral("Finish"), this);
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    buttons->addWidget(BackButton);
    buttons->addWidget(NextButton);
    buttons->addWidget(OKButton);
    layout->addLayout(buttons);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    layout->addWidget(StatusBar);
    connect(btnFileOpen, &QToolButton::clicked, this, [this] { clickFileOpen(); });
    connect(NextButton, &QPushButton::clicked, this, [this] { clickNext(); });
    connect(BackButton, &QPushButton::clicked, this, [this] { clickBack(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { clickFinish(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { clickCancel(); });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { clickRefresh(); });
    connect(btnFontUp, &QPushButton::clicked, this, [this] { logic_.changeFont(true); });
    connect(btnFontDown, &QPushButton::clicked, this, [this] { logic_.changeFont(false); });
    // Option clicks show, hide, enable and empty their boxes.
    connect(optCellDelim[1], &QRadioButton::toggled, frameTextQual, &QWidget::setVisible);
    connect(optDelim[4], &QRadioButton::toggled, this, [this](bool other) {
        txtDelim->setEnabled(other);
        if (!other) txtDelim->clear();
    });
    connect(optHdr[1], &QRadioButton::toggled, this, [this](bool yes) {
        lblHdrRow->setVisible(yes);
        txtHdr->setVisible(yes);
        if (!yes) txtHdr->clear();
    });
    // Presets of the parsing page: no qualifier, comma, no header row.
    optCellDelim[0]->setChecked(true);
    frameTextQual->setVisible(false);
    optTextQual[0]->setChecked(true);
    optDelim[0]->setChecked(true);
    txtDelim->setEnabled(false);
    optHdr[0]->setChecked(true);
    lblHdrRow->setVisible(false);
    txtHdr->setVisible(false);
    txtSrcSample->clear();
    resize(toPixels(6885), toPixels(8490));
    showState();
}

Pvx_ImportAscii::~Pvx_ImportAscii() {
    // The views go before the grids they show.
    delete importGrid;
    delete sourceGrid;
    importGrid = sourceGrid = nullptr;
}

void Pvx_ImportAscii::buildLocate() {
    frameLocate = new QGroupBox(QStringLiteral("Locate File to Import"), pages);
    auto* l = new QVBoxLayout(frameLocate);
    auto* top = new QHBoxLayout;
    btnFileOpen = FileButton(frameLocate);
    lblSrcFile = new QLabel(frameLocate);
    lblSrcFile->setWordWrap(true);
    top->addWidget(btnFileOpen);
    top->addWidget(lblSrcFile, 1);
    l->addLayout(top);
    txtSrcSample = new QPlainTextEdit(frameLocate);
    txtSrcSample->setReadOnly(true);
    txtSrcSample->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtSrcSample->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtSrcSample->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtSrcSample->setFont(QFont(QStringLiteral("Liberation Mono"), 9));
    l->addWidget(txtSrcSample, 1);
    lblPreview = new QLabel(QStringLiteral("* Preview has been limited to 30 rows"), frameLocate);
    l->addWidget(lblPreview);
    pages->addWidget(frameLocate);
}

void Pvx_ImportAscii::buildParse() {
    frameParse = new QGroupBox(QStringLiteral("File Parsing Options"), pages);
    auto* l = new QVBoxLayout(frameParse);
    auto* panels = new QHBoxLayout;

    auto* qual = new QGroupBox(QStringLiteral("Text Qualifier"), frameParse);
    auto* ql = new QVBoxLayout(qual);
    optCellDelim = {new QRadioButton(QStringLiteral("No"), qual), new QRadioButton(QStringLiteral("Yes"), qual)};
    for (auto* o : optCellDelim) ql->addWidget(o);
    frameTextQual = new QGroupBox(QStringLiteral("Character used?"), qual);
    auto* tl = new QVBoxLayout(frameTextQual);
    optTextQual = {new QRadioButton(QStringLiteral("\""), frameTextQual),
                   new QRadioButton(QStringLiteral("'"), frameTextQual)};
    for (auto* o : optTextQual) tl->addWidget(o);
    ql->addWidget(frameTextQual);
    ql->addStretch();
    panels->addWidget(qual);

    auto* delim = new QGroupBox(QStringLiteral("Column Delimiter"), frameParse);
    auto* dl = new QGridLayout(delim);
    const char* captions[] = {"comma (,)", "tab", "semi-colon (;)", "colon (:)", "other"};
    for (int i = 0; i < 5; ++i) {
        optDelim[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromLatin1(captions[i]), delim);
        dl->addWidget(optDelim[static_cast<std::size_t>(i)], i, 0);
    }
    txtDelim = new QLineEdit(delim);
    txtDelim->setMaxLength(1);
    txtDelim->setAlignment(Qt::AlignCenter);
    txtDelim->setMaximumWidth(toPixels(400));
    selectAllOnFocus(txtDelim);
    dl->addWidget(txtDelim, 4, 1);
    panels->addWidget(delim);

    auto* hdr = new QGroupBox(QStringLiteral("Header Row"), frameParse);
    auto* hl = new QVBoxLayout(hdr);
    optHdr = {new QRadioButton(QStringLiteral("No"), hdr), new QRadioButton(QStringLiteral("Yes"), hdr)};
    for (auto* o : optHdr) hl->addWidget(o);
    lblHdrRow = new QLabel(QStringLiteral("How many rows?"), hdr);
    txtHdr = RowEdit(hdr);
    hl->addWidget(lblHdrRow);
    hl->addWidget(txtHdr);
    hl->addStretch();
    panels->addWidget(hdr);
    l->addLayout(panels);

    auto* refresh = new QHBoxLayout;
    btnRefresh = new QPushButton(QStringLiteral("Refresh"), frameParse);
    refresh->addWidget(btnRefresh);
    refresh->addStretch();
    l->addLayout(refresh);
    importGrid = SampleGrid(logic_.importGrid(), frameParse);
    l->addWidget(importGrid, 1);
    l->addWidget(new QLabel(QStringLiteral("* Blank data rows have been removed"), frameParse));
    pages->addWidget(frameParse);
}

void Pvx_ImportAscii::buildMapping() {
    frameMapping = new QGroupBox(QStringLiteral("Map Columns"), pages);
    auto* l = new QVBoxLayout(frameMapping);
    l->addLayout(SampleGridRow(logic_.sourceGrid(), frameMapping, sourceGrid, btnFontUp, btnFontDown), 1);

    auto* frameQuestions = new QWidget(frameMapping);
    auto* halves = new QHBoxLayout(frameQuestions);
    halves->setContentsMargins(0, 0, 0, 0);
    auto half = [&](const QString& tick, QCheckBox*& chk, QLineEdit*& start, QLineEdit*& stop, auto& lists,
                    const char* const* labels, QCheckBox*& append) {
        auto* box = new QGroupBox(frameQuestions);
        auto* g = new QGridLayout(box);
        g->setVerticalSpacing(2);
        g->setContentsMargins(6, 4, 6, 4);
        chk = new QCheckBox(tick, box);
        g->addWidget(chk, 0, 0, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Start data import at row: "), box), 1, 0);
        start = RowEdit(box);
        g->addWidget(start, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Stop data import at row: "), box), 2, 0);
        stop = RowEdit(box);
        g->addWidget(stop, 2, 1);
        auto* head = new QLabel(QStringLiteral("Associate"), box);
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);
        g->addWidget(head, 3, 1);
        int row = 4;
        for (std::size_t i = 0; i < lists.size(); ++i, ++row) {
            g->addWidget(new QLabel(QString::fromLatin1(labels[i]), box), row, 0);
            lists[i] = new QComboBox(box);
            lists[i]->setEditable(false);
            g->addWidget(lists[i], row, 1);
        }
        append = new QCheckBox(QStringLiteral("Append to existing grid data"), box);
        append->setChecked(true);
        g->addWidget(append, row, 0, 1, 2);
        g->setRowStretch(row + 1, 1);
        halves->addWidget(box, 1);
    };
    half(QStringLiteral("Import Nodes Data"), chkNodes, txtNstartrow, txtNstoprow, cboNcolumn, kNodeLabels,
         chkNappend);
    half(QStringLiteral("Import Pipes Data"), chkPipes, txtPstartrow, txtPstoprow, cboPcolumn, kPipeLabels,
         chkPappend);
    chkNodes->setChecked(true);
    chkPipes->setChecked(false);
    l->addWidget(frameQuestions);
    pages->addWidget(frameMapping);
}

void Pvx_ImportAscii::pullOptions() {
    static const char* const delimiters[] = {",", "\t", ";", ":"};
    logic_.delimiter = fromQString(txtDelim->text());
    for (std::size_t i = 0; i < 4; ++i)
        if (optDelim[i]->isChecked()) logic_.delimiter = delimiters[i];
    logic_.headerRows = optHdr[1]->isChecked() ? std::max(0, RowBox(txtHdr)) : 0;
    logic_.qualifier = optCellDelim[0]->isChecked() ? "" : (optTextQual[1]->isChecked() ? "'" : "\"");
}

void Pvx_ImportAscii::pullMapping() {
    logic_.nodes = {chkNodes->isChecked(), chkNappend->isChecked(), RowBox(txtNstartrow), RowBox(txtNstoprow)};
    logic_.pipes = {chkPipes->isChecked(), chkPappend->isChecked(), RowBox(txtPstartrow), RowBox(txtPstoprow)};
    for (std::size_t i = 0; i < cboNcolumn.size(); ++i) logic_.nodeColumns[i] = std::max(0, cboNcolumn[i]->currentIndex());
    for (std::size_t i = 0; i < cboPcolumn.size(); ++i) logic_.pipeColumns[i] = std::max(0, cboPcolumn[i]->currentIndex());
}

void Pvx_ImportAscii::fillMapping() {
    txtNstartrow->setText(QString::number(logic_.nodes.startRow));
    txtNstoprow->setText(QString::number(logic_.nodes.stopRow));
    txtPstartrow->setText(QString::number(logic_.pipes.startRow));
    txtPstoprow->setText(QString::number(logic_.pipes.stopRow));
    const std::int32_t cols = logic_.sourceGrid().dataColCnt(1);
    for (QComboBox* c : cboNcolumn) FillColumnList(c, cols);
    for (QComboBox* c : cboPcolumn) FillColumnList(c, cols);
}

void Pvx_ImportAscii::showState() {
    setWindowTitle(toQString(logic_.title()));
    switch (logic_.page) {
    case WizardPage::None: pages->setCurrentIndex(0); break;
    case WizardPage::Locate: pages->setCurrentIndex(1); break;
    case WizardPage::Parse: pages->setCurrentIndex(2); break;
    case WizardPage::Mapping: pages->setCurrentIndex(3); break;
    }
    const bool excel = logic_.typeofImport() == 2;
    txtSrcSample->setVisible(!excel);
    lblPreview->setVisible(!excel);
    lblSrcFile->setText(toQString(logic_.currentFile));
    BackButton->setEnabled(logic_.backEnabled);
    NextButton->setEnabled(logic_.nextEnabled);
    OKButton->setEnabled(logic_.finishEnabled);
}

void Pvx_ImportAscii::clickFileOpen() {
    if (!logic_.chooseFile()) return;
    txtSrcSample->setPlainText(toQString(logic_.sample));
    if (logic_.page == WizardPage::Mapping) fillMapping();
    showState();
}

void Pvx_ImportAscii::clickNext() {
    pullOptions();
    logic_.next();
    if (logic_.page == WizardPage::Mapping) fillMapping();
    showState();
}

void Pvx_ImportAscii::clickBack() {
    logic_.back();
    showState();
}

void Pvx_ImportAscii::clickRefresh() {
    pullOptions();
    logic_.refresh();
}

void Pvx_ImportAscii::clickFinish() {
    pullMapping();
    if (logic_.finishClicked(masterGrid)) hide();
}

void Pvx_ImportAscii::clickCancel() {
    logic_.cancel();
    hide();
}

void Pvx_ImportAscii::reject() {
    logic_.cancel();
    QDialog::reject();
}

// ---- Pvx_ImportExcell -----------------------------------------------------------------

Pvx_ImportExcell::Pvx_ImportExcell(QWidget* owner, int numMapFields) : QDialog(owner), logic_(numMapFields) {
    setObjectName(QStringLiteral("Pvx_ImportExcell"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Import Excel Wizard"));
    if (owner) setWindowIcon(owner->windowIcon());
    gDialogOK = false;
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    btnFileOpen = FileButton(this);
    lblSrcFile = new QLabel(this);
    lblSrcFile->setWordWrap(true);
    top->addWidget(btnFileOpen);
    top->addWidget(lblSrcFile, 1);
    layout->addLayout(top);

    frameMap = new QGroupBox(QStringLiteral("Map Columns"), this);
    auto* ml = new QVBoxLayout(frameMap);
    ml->addLayout(SampleGridRow(logic_.sourceGrid(), frameMap, sourceGrid, btnFontUp, btnFontDown), 1);
    frameFields = new QGroupBox(QStringLiteral("Associate"), frameMap);
    auto* fl = new QGridLayout(frameFields);
    const int fields = std::max(0, numMapFields);
    for (int i = 0; i < fields; ++i) {
        lblHead.push_back(new QLabel(QStringLiteral("myHeader"), frameFields));
        myFields.push_back(new QComboBox(frameFields));
        fl->addWidget(lblHead.back(), i, 0);
        fl->addWidget(myFields.back(), i, 1);
    }
    fl->addWidget(new QLabel(QStringLiteral("Start data import at row: "), frameFields), fields, 0);
    txtNstartrow = RowEdit(frameFields);
    fl->addWidget(txtNstartrow, fields, 1);
    fl->addWidget(new QLabel(QStringLiteral("Stop data import at row: "), frameFields), fields + 1, 0);
    txtNstoprow = RowEdit(frameFields);
    fl->addWidget(txtNstoprow, fields + 1, 1);
    ml->addWidget(frameFields);
    layout->addWidget(frameMap, 1);
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    OKButton = new QPushButton(QStringLiteral("Finish"), this);
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    layout->addLayout(buttons);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    layout->addWidget(StatusBar);
    connect(btnFileOpen, &QToolButton::clicked, this, [this] { clickFileOpen(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { clickFinish(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { clickCancel(); });
    connect(btnFontUp, &QPushButton::clicked, this, [this] { logic_.changeFont(true); });
    connect(btnFontDown, &QPushButton::clicked, this, [this] { logic_.changeFont(false); });
    resize(toPixels(6885), toPixels(8490));
    showState();
}

Pvx_ImportExcell::~Pvx_ImportExcell() {
    delete sourceGrid;
    sourceGrid = nullptr;
}

void Pvx_ImportExcell::pullMapping() {
    logic_.startRow = RowBox(txtNstartrow);
    logic_.stopRow = RowBox(txtNstoprow);
    for (std::size_t i = 0; i < myFields.size() && i < logic_.fields.size(); ++i)
        logic_.fields[i] = std::max(0, myFields[i]->currentIndex());
}

void Pvx_ImportExcell::fillMapping() {
    txtNstartrow->setText(QString::number(logic_.startRow));
    txtNstoprow->setText(QString::number(logic_.stopRow));
    for (QComboBox* c : myFields) FillColumnList(c, logic_.sourceGrid().dataColCnt(1));
}

void Pvx_ImportExcell::showState() {
    lblSrcFile->setText(toQString(logic_.lblSrcFile));
    frameMap->setVisible(logic_.finishEnabled);
    OKButton->setEnabled(logic_.finishEnabled);
}

void Pvx_ImportExcell::clickFileOpen() {
    if (!logic_.chooseFile()) return;
    if (logic_.loadOk) fillMapping();
    showState();
}

void Pvx_ImportExcell::clickFinish() {
    pullMapping();
    if (logic_.finishClicked(masterGrid)) hide();
}

void Pvx_ImportExcell::clickCancel() {
    logic_.cancel();
    hide();
}

void Pvx_ImportExcell::closeEvent(QCloseEvent* e) {
    logic_.cancel();  // the close box counts as Cancel
    QDialog::closeEvent(e);
}

// ---- the commands ---------------------------------------------------------------------

void InstallImportWizardForms(QWidget* owner) {
    gCommands.importColumnsWizard = [owner](MainWindowState& w, int typeofImport) {
        Pvx_ImportAscii dialog(owner, typeofImport);
        dialog.masterGrid = &w.fpS();
        dialog.exec();
        dialog.masterGrid = nullptr;
    };
    gCommands.importWorkbookColumns = [owner](Grid& master, const std::string& titleSuffix,
                                                    const std::vector<std::string>& fieldTitles,
                                                    std::string& chosenFile) {
        Pvx_ImportExcell dialog(owner, static_cast<int>(fieldTitles.size()));
        dialog.setWindowTitle(dialog.windowTitle() + toQString(titleSuffix));
        for (std::size_t i = 0; i < fieldTitles.size() && i < dialog.lblHead.size(); ++i)
            dialog.lblHead[i]->setText(toQString(fieldTitles[i]));
        dialog.masterGrid = &master;
        dialog.exec();
        chosenFile = dialog.logic().lblSrcFile;
        return gDialogOK;
    };
}

void RemoveImportWizardForms() {
    gCommands.importColumnsWizard = nullptr;
    gCommands.importWorkbookColumns = nullptr;
}

}  // namespace fluvanta::forms
