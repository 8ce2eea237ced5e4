#include "plan/forms/Pvx_DisplaySettings.h"

#include <QColorDialog>
#include <QEvent>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/dialogs/forms/FormSupport.h"
#include "common/dialogs/forms/Pvx_PelfHelp.h"
#include "plan/drawing/DisplaySettingsDialog.h"
#include "platform/qt/GridViewModel.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta {

namespace {
QLineEdit* Edit(const char* name) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setMaximumWidth(90);
    return e;
}
QSlider* Slider(int lo, int hi) {
    auto* s = new QSlider(Qt::Horizontal);
    s->setRange(lo, hi);
    return s;
}
QLabel* Preview(const char* name) {
    auto* l = new QLabel;
    l->setObjectName(name);
    l->setFixedSize(forms::toPixels(800), forms::toPixels(800));
    l->setFrameShape(QFrame::Box);
    return l;
}
void SetText(QLineEdit* e, const std::string& t) {
    if (e->text() != toQString(t)) e->setText(toQString(t));
}
}  // namespace

Pvx_DisplaySettings::Pvx_DisplaySettings(DisplaySettingsDialog& model, std::string fluvantaIni, QWidget* owner)
    : QDialog(owner), model_(model), fluvantaIni_(std::move(fluvantaIni)) {
    setObjectName("Pvx_DisplaySettings");
    setWindowTitle("Default Display Settings");
    setWindowFlags(forms::fixedDialogFlags());
    resize(forms::toPixels(7620), forms::toPixels(8160));
    build();
    // What is typed in the boxes and ticked in the options is the logic's
    // before the controls show it again, so that a slider moved, a colour
    // or font chosen or a grid cell edited keeps every box as the user left
    // it.
    model_.changed = [this] {
        takeTexts();
        follow();
    };
    model_.focusTo = [this](const std::string& c) {
        if (QWidget* w = named(c)) {
            tabs->setCurrentIndex(c.rfind("txtPelf", 0) == 0 ? 4 : 3);
            w->setFocus();
        }
    };
    for (QLineEdit* box : checkedBoxes()) box->installEventFilter(this);
    fpDialogs->installEventFilter(this);
    follow();
}

Pvx_DisplaySettings::~Pvx_DisplaySettings() {
    for (QLineEdit* box : checkedBoxes()) box->removeEventFilter(this);
    fpDialogs->removeEventFilter(this);
    model_.changed = nullptr;
    model_.focusTo = nullptr;
}

std::array<QLineEdit*, 11> Pvx_DisplaySettings::checkedBoxes() const {
    return {arrowDistance, fontOffset[0], fontOffset[1], defTextHeight[0], defTextHeight[1], mhcWidth,
            mhcLength,     mhcDiameter,   mhShaft,       txtPelf,          txtPelfProj};
}

bool Pvx_DisplaySettings::eventFilter(QObject* watched, QEvent* event) {
    // Delete on a window place that is not being edited empties the cell
    // (an editor open takes its keys itself).
    if (watched == fpDialogs && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (fpDialogs->currentRow() >= 0 && fpDialogs->currentColumn() >= 0)
            model_.dialogsDeleteKey(fpDialogs->currentRow(), fpDialogs->currentColumn());
        return true;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    const QEvent::Type type = event->type();
    if (!box || (type != QEvent::FocusIn && type != QEvent::FocusOut)) return QDialog::eventFilter(watched, event);
    const bool guarded = box == arrowDistance || box == fontOffset[0] || box == fontOffset[1] ||
                         box == defTextHeight[0] || box == defTextHeight[1];
    std::string text = fromQString(box->text());
    if (type == QEvent::FocusIn) {
        if (guarded) model_.guardedGotFocus(text);
    } else {
        const std::string typed = text;
        if (guarded) model_.guardedLostFocus(text);
        else model_.sizeLostFocus(text);
        if (text != typed) {
            SetText(box, text);
            takeTexts();
        }
    }
    return QDialog::eventFilter(watched, event);
}

QWidget* Pvx_DisplaySettings::named(const std::string& c) const {
    if (c == "mhcWidth") return mhcWidth;
    if (c == "mhcLength") return mhcLength;
    if (c == "mhcDiameter") return mhcDiameter;
    if (c == "mhShaft") return mhShaft;
    if (c == "txtPelf") return txtPelf;
    if (c == "txtPelfProj") return txtPelfProj;
    return nullptr;
}

void Pvx_DisplaySettings::build() {
    auto* outer = new QVBoxLayout(this);
    tabs = new QTabWidget;
    outer->addWidget(tabs);

    // General.
    auto* general = new QWidget;
    auto* g = new QVBoxLayout(general);
    auto* angular = new QGroupBox("Angular Input");
    auto* al = new QHBoxLayout(angular);
    const char* angles[] = {"Degrees", "Radians", "Grads"};
    for (int i = 0; i < 3; ++i) {
        optAngular[std::size_t(i)] = new QRadioButton(angles[i]);
        optAngular[std::size_t(i)]->setEnabled(false);
        al->addWidget(optAngular[std::size_t(i)]);
    }
    auto* intl = new QGroupBox("International");
    auto* il = new QHBoxLayout(intl);
    const char* countries[] = {"United Kingdom", "United States", "Custom"};
    for (int i = 0; i < 3; ++i) {
        optInternational[std::size_t(i)] = new QRadioButton(countries[i]);
        optInternational[std::size_t(i)]->setEnabled(false);
        il->addWidget(optInternational[std::size_t(i)]);
    }
    auto* precision = new QGroupBox("Precision (decimals)");
    auto* pl = new QFormLayout(precision);
    const char* precisionLabels[] = {"General:", "Radians:", "Grads:"};
    for (int i = 0; i < 3; ++i) {
        precisionBox[std::size_t(i)] = Edit("precisionBox");
        pl->addRow(precisionLabels[i], precisionBox[std::size_t(i)]);
    }
    g->addWidget(angular);
    g->addWidget(intl);
    g->addWidget(precision);
    g->addStretch();
    tabs->addTab(general, "General");

    // Drawing.
    auto* drawing = new QWidget;
    auto* d = new QGridLayout(drawing);
    auto* trenches = new QGroupBox("Trenches");
    auto* tl = new QHBoxLayout(trenches);
    auto* trenchColour = new QPushButton("Colour");
    trenchPic = Preview("trenchPic");
    tl->addWidget(trenchColour);
    tl->addWidget(trenchPic);
    auto* sel = new QGroupBox("Selected Points");
    auto* sl = new QGridLayout(sel);
    selpoints[0] = Slider(1, 50);
    selpoints[1] = Slider(1, 10);
    sl->addWidget(new QLabel("Size: "), 0, 0);
    sl->addWidget(selpoints[0], 0, 1);
    sl->addWidget(new QLabel("Thickness: "), 1, 0);
    sl->addWidget(selpoints[1], 1, 1);
    sl->addWidget(new QLabel("(pixels)"), 2, 1);
    auto* selColour = new QPushButton("Colour");
    sl->addWidget(selColour, 3, 0);
    selpointsPic = Preview("selpointsPic");
    sl->addWidget(selpointsPic, 0, 2, 4, 1);
    auto* extents = new QGroupBox("Zoom Extents");
    auto* el = new QVBoxLayout(extents);
    auto* extentsLabel = new QLabel("Select which drawing dictates Min and Max limits of drawing window.");
    extentsLabel->setWordWrap(true);
    el->addWidget(extentsLabel);
    optExtentsGrid = new QRadioButton("Fluvanta Grid");
    optExtentsModel = new QRadioButton("Background Model");
    optExtentsModel->setEnabled(false);
    el->addWidget(optExtentsGrid);
    el->addWidget(optExtentsModel);
    auto* arrows = new QGroupBox("Arrows");
    auto* arl = new QGridLayout(arrows);
    arrowSlider[0] = Slider(1, 50);
    arrowSlider[1] = Slider(1, 10);
    arl->addWidget(new QLabel("Size: "), 0, 0);
    arl->addWidget(arrowSlider[0], 0, 1);
    arl->addWidget(new QLabel("Thickness: "), 1, 0);
    arl->addWidget(arrowSlider[1], 1, 1);
    arl->addWidget(new QLabel("(pixels)"), 2, 1);
    arrowDistance = Edit("arrowBox");
    auto* dist = new QHBoxLayout;
    dist->addWidget(new QLabel("Distance from Down Node: "));
    dist->addWidget(arrowDistance);
    dist->addWidget(new QLabel("% "));
    arl->addLayout(dist, 3, 0, 1, 2);
    arrowPic = Preview("arrowPic");
    arl->addWidget(arrowPic, 0, 2, 4, 1);
    d->addWidget(trenches, 0, 0);
    d->addWidget(extents, 0, 1);
    d->addWidget(sel, 1, 0, 1, 2);
    d->addWidget(arrows, 2, 0, 1, 2);
    tabs->addTab(drawing, "Drawing");

    // Text.
    auto* text = new QWidget;
    auto* t = new QVBoxLayout(text);
    auto* plan = new QGroupBox("Drawing");
    auto* pg = new QGridLayout(plan);
    fontLabel = new QLabel;
    auto* fontButton = new QPushButton("Change...");
    pg->addWidget(fontLabel, 0, 0, 1, 2);
    pg->addWidget(fontButton, 0, 2);
    pg->addWidget(new QLabel("Default offset: "), 1, 0);
    fontOffset[0] = Edit("fontOffset");
    fontOffset[1] = Edit("fontOffset");
    auto* offsets = new QHBoxLayout;
    offsets->addWidget(new QLabel("X"));
    offsets->addWidget(fontOffset[0]);
    offsets->addWidget(new QLabel("Y"));
    offsets->addWidget(fontOffset[1]);
    pg->addLayout(offsets, 1, 1, 1, 2);
    pg->addWidget(new QLabel("Default annotation size:"), 2, 0);
    defAnnoOpt[0] = new QRadioButton("World Units");
    defAnnoOpt[1] = new QRadioButton("Font Points");
    defTextHeight[0] = Edit("defTextHeight");
    defTextHeight[1] = Edit("defTextHeight");
    pg->addWidget(defAnnoOpt[0], 3, 0);
    pg->addWidget(defTextHeight[0], 3, 1);
    pg->addWidget(defAnnoOpt[1], 4, 0);
    pg->addWidget(defTextHeight[1], 4, 1);
    auto* reports = new QGroupBox("Reports");
    auto* rg = new QGridLayout(reports);
    StylesList = new QListWidget;
    StylesList->addItems({"Title", "Heading", "Report", "Caption"});
    auto* change = new QPushButton("&Change...");
    PurposeLabel = new QLabel;
    FontLabel2 = new QLabel;
    SampleText = new QLabel("Kyr Survey System");
    rg->addWidget(StylesList, 0, 0, 3, 1);
    rg->addWidget(PurposeLabel, 0, 1);
    rg->addWidget(FontLabel2, 1, 1);
    rg->addWidget(SampleText, 2, 1);
    rg->addWidget(change, 3, 0);
    t->addWidget(plan);
    t->addWidget(reports);
    tabs->addTab(text, "Text");

    // Node Components.
    auto* nodes = new QWidget;
    auto* n = new QVBoxLayout(nodes);
    auto* nodeReports = new QGroupBox("Reports");
    auto* nl = new QFormLayout(nodeReports);
    auto* nodeNote = new QLabel("Manhole Details report will use the details below if specific information not available.");
    nodeNote->setWordWrap(true);
    nl->addRow(nodeNote);
    mhcWidth = Edit("mhcWidth");
    mhcLength = Edit("mhcLength");
    mhcDiameter = Edit("mhcDiameter");
    mhShaft = Edit("mhShaft");
    nl->addRow(new QLabel("Node Cover Sizes"));
    auto* rect = new QHBoxLayout;
    rect->addWidget(mhcWidth);
    rect->addWidget(new QLabel("x"));
    rect->addWidget(mhcLength);
    nl->addRow("Rectangle (WxL)", rect);
    nl->addRow("Circle (dia)", mhcDiameter);
    nl->addRow(new QLabel("Node Shaft Sizes"));
    nl->addRow("Diameter", mhShaft);
    n->addWidget(nodeReports);
    n->addStretch();
    tabs->addTab(nodes, "Node Components");

    // Pipe Components.
    auto* pipes = new QWidget;
    auto* pp = new QVBoxLayout(pipes);
    auto* pipeBox = new QGroupBox("Pipe Components");
    auto* pf = new QFormLayout(pipeBox);
    auto* pel = new QHBoxLayout;
    pel->addWidget(new QLabel("Pipe Effective Length  (PEL)"));
    auto* pelHelp = new QPushButton("?");
    pelHelp->setObjectName("btnPelfHelp");
    connect(pelHelp, &QPushButton::clicked, this, [this] {
        forms::Pvx_PelfHelp help(this);
        help.exec();
    });
    pel->addWidget(pelHelp);
    pf->addRow(pel);
    txtPelf = Edit("txtPelf");
    txtPelfProj = Edit("txtPelfProj");
    pf->addRow("Protrusion (default)", txtPelf);
    pf->addRow("Protrusion (project)", txtPelfProj);
    pf->addRow(new QLabel("Calculate lengths by using: "));
    const char* rules[] = {"", "center to center of nodes", "inner walls of nodes", "outer walls of nodes",
                           "node inner walls + PEL protrusion"};
    for (int i = 1; i <= 4; ++i) {
        optCalcLengths[std::size_t(i)] = new QRadioButton(rules[i]);
        pf->addRow(optCalcLengths[std::size_t(i)]);
    }
    pf->addRow(new QLabel("* Pipe Components tab will auto-recalculate as required "));
    pp->addWidget(pipeBox);
    pp->addStretch();
    tabs->addTab(pipes, "Pipe Components");

    // Dialogs.
    auto* dialogs = new QWidget;
    auto* dl = new QVBoxLayout(dialogs);
    auto* note = new QLabel(
        "If a dialog box or form doesn't show on-screen, change the anchor point here.  All sizing is in twips.");
    note->setWordWrap(true);
    dl->addWidget(note);
    fpDialogs = new QTableWidget(5, 5);
    fpDialogs->setObjectName("fpDialogs");
    fpDialogs->setHorizontalHeaderLabels({"Dialog/Form", "Left (X)", "Top (Y)", "Width", "Height"});
    fpDialogs->verticalHeader()->hide();
    fpDialogs->setColumnWidth(0, 120);
    for (int c = 1; c < 5; ++c) fpDialogs->setColumnWidth(c, 75);
    dl->addWidget(fpDialogs);
    tabs->addTab(dialogs, "Dialogs");

    auto* buttons = new QHBoxLayout;
    OKButton = new QPushButton("OK");
    CancelButton = new QPushButton("Cancel");
    OKButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    outer->addLayout(buttons);

    // Events.
    for (int i = 0; i < 2; ++i) {
        connect(arrowSlider[std::size_t(i)], &QSlider::valueChanged, this, [this, i](int v) {
            if (!following_) model_.arrowSlider_Scroll(i, v);
        });
        connect(selpoints[std::size_t(i)], &QSlider::valueChanged, this, [this, i](int v) {
            if (!following_) model_.selpoints_Scroll(i, v);
        });
    }
    connect(selColour, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(gridview::toQColor(std::int32_t(LeadingNumber(model_.selpointsBox[2]))), this);
        if (c.isValid()) model_.selPointColourChosen(std::int32_t(RGB(c.red(), c.green(), c.blue())));
    });
    connect(trenchColour, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(gridview::toQColor(std::int32_t(LeadingNumber(model_.selpointsBox[3]))), this);
        if (c.isValid()) model_.trenchColourChosen(std::int32_t(RGB(c.red(), c.green(), c.blue())));
    });
    connect(fontButton, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, QFont(toQString(model_.fontLabel)), this, "Set Text Font");
        if (ok) model_.planFontChosen(fromQString(f.family()));
    });
    connect(StylesList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!following_) model_.StylesList_Click(row);
    });
    connect(change, &QPushButton::clicked, this, [this] {
        const ReportTextStyle& s = model_.styles[std::size_t(model_.selectedStyle)];
        QFont start(toQString(s.name), std::max(1, int(s.size)));
        start.setBold(s.bold);
        start.setItalic(s.italic);
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, start, this, "Set Text Font");
        if (ok)
            model_.reportStyleChosen(model_.selectedStyle, fromQString(f.family()), float(f.pointSizeF()), f.bold(),
                                     f.italic());
    });
    // The logic still holds the cell's text from before the edit, however
    // its editing began (a double click, F2 or a key typed over the cell).
    connect(fpDialogs, &QTableWidget::cellChanged, this, [this](int row, int col) {
        if (following_) return;
        model_.dialogsEditBegins(row, col);
        model_.dialogs[std::size_t(row)][std::size_t(col)] = fromQString(fpDialogs->item(row, col)->text());
        model_.dialogsEditEnds(row, col);
    });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        takeTexts();
        model_.OKButton_Click(fluvantaIni_);
        if (model_.hidden) accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        model_.CancelButton_Click();
        reject();
    });
}

void Pvx_DisplaySettings::takeTexts() {
    for (std::size_t i = 0; i < 3; ++i) model_.precisionBox[i] = fromQString(precisionBox[i]->text());
    model_.arrowBox[2] = fromQString(arrowDistance->text());
    model_.extentsGrid = optExtentsGrid->isChecked();
    model_.extentsModel = optExtentsModel->isChecked();
    for (std::size_t i = 0; i < 2; ++i) {
        model_.fontOffset[i] = fromQString(fontOffset[i]->text());
        model_.defTextHeight[i] = fromQString(defTextHeight[i]->text());
    }
    model_.annoWorldUnits = defAnnoOpt[0]->isChecked();
    model_.annoFontPoints = defAnnoOpt[1]->isChecked();
    model_.mhcWidth = fromQString(mhcWidth->text());
    model_.mhcLength = fromQString(mhcLength->text());
    model_.mhcDiameter = fromQString(mhcDiameter->text());
    model_.mhShaft = fromQString(mhShaft->text());
    model_.txtPelf = fromQString(txtPelf->text());
    model_.txtPelfProj = fromQString(txtPelfProj->text());
    for (int i = 1; i <= 4; ++i)
        if (optCalcLengths[std::size_t(i)]->isChecked()) model_.calcLengths = i;
}

void Pvx_DisplaySettings::follow() {
    following_ = true;
    for (std::size_t i = 0; i < 3; ++i) {
        SetText(precisionBox[i], model_.precisionBox[i]);
        optAngular[i]->setChecked(model_.angularInput == int(i));
        optInternational[i]->setChecked(model_.international == int(i));
    }
    for (std::size_t i = 0; i < 2; ++i) {
        arrowSlider[i]->setValue(model_.arrowSlider[i]);
        selpoints[i]->setValue(model_.selpoints[i]);
        SetText(fontOffset[i], model_.fontOffset[i]);
        SetText(defTextHeight[i], model_.defTextHeight[i]);
    }
    SetText(arrowDistance, model_.arrowBox[2]);
    optExtentsGrid->setChecked(model_.extentsGrid);
    optExtentsModel->setChecked(model_.extentsModel);
    fontLabel->setText(toQString(model_.fontLabel));
    fontLabel->setFont(QFont(toQString(model_.fontLabel)));
    defAnnoOpt[0]->setChecked(model_.annoWorldUnits);
    defAnnoOpt[1]->setChecked(model_.annoFontPoints);
    StylesList->setCurrentRow(model_.selectedStyle);
    PurposeLabel->setText(toQString(model_.purposeLabel));
    FontLabel2->setText(toQString(model_.fontLabel2));
    const ReportTextStyle& s = model_.styles[std::size_t(model_.selectedStyle)];
    QFont sample(toQString(s.name));
    if (s.size > 0) sample.setPointSizeF(s.size);
    sample.setBold(s.bold);
    sample.setItalic(s.italic);
    SampleText->setFont(sample);
    SetText(mhcWidth, model_.mhcWidth);
    SetText(mhcLength, model_.mhcLength);
    SetText(mhcDiameter, model_.mhcDiameter);
    SetText(mhShaft, model_.mhShaft);
    SetText(txtPelf, model_.txtPelf);
    SetText(txtPelfProj, model_.txtPelfProj);
    for (int i = 1; i <= 4; ++i) optCalcLengths[std::size_t(i)]->setChecked(model_.calcLengths == i);
    // The cells keep their items: a cell is shown again while its edit is
    // being taken in.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            const QString text = toQString(model_.dialogs[std::size_t(r)][std::size_t(c)]);
            if (QTableWidgetItem* item = fpDialogs->item(r, c)) {
                if (item->text() != text) item->setText(text);
                continue;
            }
            auto* item = new QTableWidgetItem(text);
            if (c == 0) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            fpDialogs->setItem(r, c, item);
        }
    tabs->setCurrentIndex(model_.tab);
    drawPreviews();
    following_ = false;
}

void Pvx_DisplaySettings::drawPreviews() {
    const int side = forms::toPixels(800);
    QtCanvas arrow(side, side), marker(side, side), trench(side, side);
    for (QtCanvas* c : {&arrow, &marker, &trench}) {
        c->setBackColor(0xFFFFFF);
        c->setScaleMode(vbPixels);
    }
    model_.DrawArrowPreview(arrow);
    model_.DrawSelPointPreview(marker);
    trench.setForeColor(std::int32_t(LeadingNumber(model_.selpointsBox[3])));
    model_.DrawTrenchPreview(trench);
    arrowPic->setPixmap(QPixmap::fromImage(arrow.image()));
    selpointsPic->setPixmap(QPixmap::fromImage(marker.image()));
    trenchPic->setPixmap(QPixmap::fromImage(trench.image()));
}

}  // namespace fluvanta
