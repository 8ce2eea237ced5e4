#include "common/files/forms/FileExistsDlg.h"

#include <QButtonGroup>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

#include "common/files/FileDialogLayout.h"
#include "common/files/FileExistsDialog.h"
#include "common/Globals.h"
#include "common/files/forms/DesignFont.h"
#include "platform/canvas/WidgetPixels.h"
#include "platform/qt/QtText.h"

namespace fluvanta {

namespace {

int Px(double twips) { return WidgetPixels(twips / kTwipsPerPixel); }

void Place(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

}  // namespace

FileExistsDlg::FileExistsDlg(FileExistsDialog& question, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), question_(question) {
    setObjectName("FileExistsDialog");
    setWindowTitle(FileExistsDialog::kCaption);
    ApplyDesignFont(this);
    if (parent) setWindowIcon(parent->windowIcon());

    Label1 = new QLabel(FileExistsDialog::kFileLabel, this);
    Place(Label1, 120, 120, 555, 225);
    fileName = new QLabel(toQString(question.fileName), this);
    fileName->setObjectName("fileName");
    fileName->setWordWrap(true);
    fileName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A long path breaks anywhere, not only at blanks.
    fileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Place(fileName, 180, 360, 6255, 1215);
    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Place(Line1, 300, 1650, 5160, 60);
    Label3 = new QLabel(toQString(question.label3), this);
    Place(Label3, 300, 1830, 4500, 255);
    Label2 = new QLabel(FileExistsDialog::kDoYouWant, this);
    Place(Label2, 300, 2100, 1905, 255);

    auto* group = new QButtonGroup(this);
    const double tops[3] = {2400, 2760, 3120};
    for (int i = 0; i < 3; ++i) {
        Opt[i] = new QRadioButton(FileExistsDialog::kOptionCaptions[i], this);
        Opt[i]->setObjectName(QString("Opt%1").arg(i));
        Place(Opt[i], 300, tops[i] - 30, 4500, 315);
        group->addButton(Opt[i], i);
        Opt[i]->setVisible(question.optVisible[i] || i == FileExistsDialog::kNewName);
    }
    const int selected = question.selected >= 0 && question.selected < 3 ? question.selected
                                                                        : FileExistsDialog::kNewName;
    Opt[selected]->setChecked(true);

    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    Place(OKButton, 4920, 1860, 1215, 375);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");
    // Enter on the focused Cancel button cancels, as on any focused button;
    // elsewhere Enter presses OK.
    CancelButton->setAutoDefault(true);
    Place(CancelButton, 4920, 2280, 1215, 375);
    connect(OKButton, &QPushButton::clicked, this, &FileExistsDlg::accept);
    connect(CancelButton, &QPushButton::clicked, this, &FileExistsDlg::reject);
    // The designed size, taken as the inner size so that the third answer
    // keeps its room below the frame's title bar.
    setFixedSize(Px(6450), Px(3540));
}

void FileExistsDlg::accept() {
    for (int i = 0; i < 3; ++i)
        if (Opt[i]->isChecked() && Opt[i]->isVisibleTo(this)) question_.selected = i;
    question_.okClick();
    QDialog::accept();
}

void FileExistsDlg::reject() {
    question_.cancelClick();
    QDialog::reject();
}

void FileExistsDlg::keyPressEvent(QKeyEvent* event) {
    // Every key reaches the form first: the helper programs' function keys.
    if (event->key() == Qt::Key_F8 || event->key() == Qt::Key_F12) {
        LaunchHelperProgram(static_cast<std::int16_t>(event->key() == Qt::Key_F8 ? vbKeyF8 : vbKeyF12),
                            (event->modifiers() & Qt::ShiftModifier) ? vbShiftMask : std::int16_t(0));
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace fluvanta
