#include "exchange/imports/forms/ImportSelectionForms.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/dialogs/forms/FormSupport.h"
#include "ground/alignment/StringSlots.h"
#include "network/worksheets/Worksheets.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta::forms {

namespace {

QHBoxLayout* Buttons(QDialog* d, QPushButton*& ok, QPushButton*& cancel) {
    auto* row = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("&OK"), d);
    cancel = new QPushButton(QStringLiteral("&Cancel"), d);
    ok->setDefault(true);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

}  // namespace

// Each dialog has no close box: OK and Cancel close it.

// ---- Select Rows ------------------------------------------------------------------

selectRowDlg::selectRowDlg(QWidget* owner) : QDialog(owner, fixedDialogFlags()) {
    setObjectName(QStringLiteral("selectRowDlg"));
    setWindowTitle(QStringLiteral("Select Rows"));
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    fromBox = new QLineEdit(QStringLiteral("1"), this);
    toBox = new QLineEdit(QStringLiteral("1"), this);
    f->addRow(QStringLiteral("Start Row"), fromBox);
    f->addRow(QStringLiteral("End Row"), toBox);
    l->addLayout(f);
    l->addLayout(Buttons(this, OKButton, CancelButton));
    for (QLineEdit* b : {fromBox, toBox}) selectAllOnFocus(b);
    toBox->installEventFilter(this);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        toBox->setText(toQString(ClampEndRowText(fromQString(toBox->text()), lastRow_)));
        ok = true;
        hide();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        ok = false;
        hide();
    });
}

void selectRowDlg::setLastRow(std::int32_t rows) {
    lastRow_ = rows;
    toBox->setText(QString::number(rows));
}

bool selectRowDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == toBox && event->type() == QEvent::FocusOut)
        toBox->setText(toQString(ClampEndRowText(fromQString(toBox->text()), lastRow_)));
    return false;
}

// ---- Select Range -------------------------------------------------------------------

selectRangeDlg::selectRangeDlg(QWidget* owner) : QDialog(owner, fixedDialogFlags()) {
    setObjectName(QStringLiteral("selectRangeDlg"));
    setWindowTitle(QStringLiteral("Select Range"));
    setModal(false);
    auto* l = new QVBoxLayout(this);
    auto* frames = new QHBoxLayout;
    const char* axis[] = {"X", "Y", "Level"};
    for (int side = 0; side < 2; ++side) {
        auto* g = new QGroupBox(side == 0 ? QStringLiteral("Min") : QStringLiteral("Max"), this);
        auto* f = new QFormLayout(g);
        for (std::size_t i = 0; i < 3; ++i) {
            auto* box = new QLineEdit(QStringLiteral("0.000"), g);
            (side == 0 ? minBox : maxBox)[i] = box;
            f->addRow(QString::fromLatin1(axis[i]), box);
            selectAllOnFocus(box);
            box->installEventFilter(this);
        }
        frames->addWidget(g);
    }
    l->addLayout(frames);
    l->addLayout(Buttons(this, OKButton, cancelButton));
    connect(OKButton, &QPushButton::clicked, this, [this] {
        ok = true;
        hide();
        if (done) done(true);
    });
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

void selectRangeDlg::reject() {
    // The viewer's Range tool waits for the answer: however the dialog goes,
    // it is told once.
    const bool shown = isVisible();
    ok = false;
    hide();
    if (shown && done) done(false);
}

void selectRangeDlg::closeEvent(QCloseEvent* event) {
    event->accept();
    reject();
}

void selectRangeDlg::setValues(const RangeValues& v) {
    const double mins[] = {v.minx, v.miny, v.minz}, maxs[] = {v.maxx, v.maxy, v.maxz};
    for (std::size_t i = 0; i < 3; ++i) {
        minBox[i]->setText(toQString(Format(mins[i], gNumberFormat)));
        maxBox[i]->setText(toQString(Format(maxs[i], gNumberFormat)));
    }
}

RangeValues selectRangeDlg::values() const {
    auto n = [](const QLineEdit* b) { return LeadingNumber(fromQString(b->text())); };
    return {n(minBox[0]), n(minBox[1]), n(minBox[2]), n(maxBox[0]), n(maxBox[1]), n(maxBox[2])};
}

bool selectRangeDlg::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) textOnFocus_ = fromQString(box->text());
    if (box && event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 3; ++i)
            if ((box == minBox[static_cast<std::size_t>(i)] || box == maxBox[static_cast<std::size_t>(i)]) &&
                RangeBoxMovesBox(i, textOnFocus_, fromQString(box->text())) && updateRange)
                updateRange();
    }
    return false;
}

// ---- Select Column Text -------------------------------------------------------------

selectColTextDlg::selectColTextDlg(QWidget* owner) : QDialog(owner, fixedDialogFlags()) {
    setObjectName(QStringLiteral("selectColTextDlg"));
    setWindowTitle(QStringLiteral("Select Column Text"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Column To Search"), this));
    colList = new QListWidget(this);
    l->addWidget(colList);
    l->addWidget(new QLabel(QStringLiteral("Search Text"), this));
    txtBox = new QLineEdit(this);
    l->addWidget(txtBox);
    l->addLayout(Buttons(this, OKButton, CancelButton));
    selectAllOnFocus(txtBox);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        ok = true;
        hide();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        ok = false;
        hide();
    });
}

// ---- Select By Chainage And Offset ------------------------------------------------------

selectChOffs::selectChOffs(QWidget* owner) : QDialog(owner, fixedDialogFlags()) {
    setObjectName(QStringLiteral("selectChOffs"));
    setWindowTitle(QStringLiteral("Select By Chainage And Offset"));
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    StringList = new QComboBox(this);
    startCh = new QLineEdit(this);
    endCh = new QLineEdit(this);
    fromOffs = new QLineEdit(this);
    toOffs = new QLineEdit(this);
    f->addRow(QStringLiteral("String:"), StringList);
    f->addRow(QStringLiteral("From Chainage"), startCh);
    f->addRow(QStringLiteral("To Chainage:"), endCh);
    f->addRow(QStringLiteral("From Offset"), fromOffs);
    f->addRow(QStringLiteral("To Offset"), toOffs);
    l->addLayout(f);
    l->addLayout(Buttons(this, OKButton, cancelButton));
    for (QLineEdit* b : {startCh, endCh, fromOffs, toOffs}) selectAllOnFocus(b);
    for (const std::string& name : ImportStringList()) StringList->addItem(toQString(name));
    // The string already in slot StringNumber is the first choice.
    const std::string held = gStringSlotName(choice_.StringNumber);
    const int at = held.empty() ? -1 : StringList->findText(toQString(held), Qt::MatchFixedString);
    if (at > 0) {
        StringList->setCurrentIndex(at);
        choice_.chooseString(at, held);
    }
    show_();
    connect(StringList, &QComboBox::activated, this, [this](int index) {
        pull();
        choice_.chooseString(index, fromQString(StringList->itemText(index)));
        show_();
    });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        pull();
        choice_.ok = true;
        hide();
    });
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        choice_.ok = false;
        hide();
    });
}

void selectChOffs::pull() {
    choice_.startCh = fromQString(startCh->text());
    choice_.endCh = fromQString(endCh->text());
    choice_.fromOffs = fromQString(fromOffs->text());
    choice_.toOffs = fromQString(toOffs->text());
}

void selectChOffs::show_() {
    startCh->setText(toQString(choice_.startCh));
    endCh->setText(toQString(choice_.endCh));
    fromOffs->setText(toQString(choice_.fromOffs));
    toOffs->setText(toQString(choice_.toOffs));
}

}  // namespace fluvanta::forms
