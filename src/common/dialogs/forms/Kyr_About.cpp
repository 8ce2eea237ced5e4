#include "common/dialogs/forms/Kyr_About.h"

#include <QFrame>
#include <algorithm>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "common/dialogs/DialogState.h"
#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {
namespace {

QFrame* line(QWidget* parent, double left, double right, double y, int width) {
    auto* l = new QFrame(parent);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Plain);
    l->setLineWidth(width);
    l->setGeometry(toPixels(left), toPixels(y) - width / 2, toPixels(right - left), width);
    l->setStyleSheet(QStringLiteral("color: palette(dark)"));
    return l;
}

QLabel* label(QWidget* parent, const std::string& text, double left, double top) {
    auto* l = new QLabel(toQString(text), parent);
    l->adjustSize();
    l->move(toPixels(left), toPixels(top));
    return l;
}

}  // namespace

Kyr_About::Kyr_About(const AboutBoxTexts& texts, QWidget* owner) : QDialog(owner, fixedDialogFlags()) {
    namespace A = about_layout;
    setObjectName(QStringLiteral("Kyr_About"));
    setWindowTitle(toQString(texts.caption));
    // The client area holds the contact strip whole, whatever the desktop's
    // caption and borders take.
    setFixedSize(clientSize(A::kWidth, A::kHeight).expandedTo(
        QSize(0, toPixels(A::kStripTop + A::kStripHeight + 60))));
    if (owner) setWindowIcon(owner->windowIcon());

    Kyr_Logo_Box = new QLabel(this);
    Kyr_Logo_Box->setObjectName(QStringLiteral("Kyr_Logo_Box"));
    Kyr_Logo_Box->setFrameShape(QFrame::Box);
    Kyr_Logo_Box->setLineWidth(1);
    Kyr_Logo_Box->setGeometry(toPixels(A::kLogoLeft, A::kLogoTop, A::kLogoWidth, A::kLogoHeight));
    Kyr_Logo_Box->setScaledContents(true);
    if (PicturePtr logo = AboutLogo()) Kyr_Logo_Box->setPixmap(QPixmap::fromImage(toQImage(*logo)));

    Label1 = label(this, texts.title, A::kTitleLeft, A::kTitleTop);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titleFont = Label1->font();
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    Label1->adjustSize();
    line(this, A::kLine1Left, A::kLine1Right, A::kLine1Y, 2);
    line(this, A::kLine2Left, A::kLine2Right, A::kLine2Y, 3);

    About.assign(5, nullptr);
    About[0] = label(this, texts.versionLabel, A::kVersionLabelLeft, A::kVersionTop);
    About[1] = label(this, texts.dateLabel, A::kVersionLabelLeft, A::kDateTop);
    // The values stand in their column, or just after the labels when the
    // font makes a label wider than the space before it.
    const int valueLeft = std::max(toPixels(A::kValueLeft), std::max(About[0]->geometry().right(),
                                                                    About[1]->geometry().right()) + toPixels(120));
    About[3] = label(this, texts.version, 0, A::kVersionValueTop);
    About[4] = label(this, texts.buildDate, 0, A::kDateValueTop);
    About[3]->move(valueLeft, About[3]->y());
    About[4]->move(valueLeft, About[4]->y());
    for (int i : {0, 1, 3, 4}) About[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("About%1").arg(i));
    // A wide font or a long version text widens the box rather than being cut.
    int right = Label1->geometry().right();
    for (int i : {3, 4}) right = std::max(right, About[static_cast<std::size_t>(i)]->geometry().right());
    if (right + toPixels(240) > width()) setFixedSize(right + toPixels(240), height());

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setGeometry(toPixels(A::kButtonLeft, A::kOKTop, A::kButtonWidth, A::kButtonHeight));
    updatesButton = new QPushButton(QStringLiteral("Check For Updates"), this);
    updatesButton->setObjectName(QStringLiteral("updatesButton"));
    updatesButton->setAutoDefault(false);
    updatesButton->setGeometry(toPixels(A::kButtonLeft, A::kUpdatesTop, A::kButtonWidth, A::kButtonHeight));
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(updatesButton, &QPushButton::clicked, this, [] { CheckForUpdates(); });

    // The contact strip: lines right-aligned against its right edge, in the
    // grey of disabled text.
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("ProcedurePic"));
    strip->setGeometry(toPixels(A::kStripLeft, A::kStripTop, A::kStripWidth, A::kStripHeight));
    QString contact;
    for (const auto& l : texts.contactLines) contact += (contact.isEmpty() ? "" : "\n") + toQString(l);
    Label = new QLabel(contact, strip);
    Label->setObjectName(QStringLiteral("Label"));
    Label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QFont small = Label->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    Label->setFont(small);
    Label->setStyleSheet(QStringLiteral("color: #808080"));
    Label->adjustSize();
    Label->move(strip->width() - Label->width(), 0);
}

void Kyr_About::keyPressEvent(QKeyEvent* event) {
    if (std::int16_t code = runtimeKeyCode(*event)) DialogKeyUp(code, runtimeShift(*event));
    QDialog::keyPressEvent(event);
}

void ShowAboutBox(const std::string& versionText, QWidget* owner) {
    Kyr_About box(MakeAboutBoxTexts(versionText, ProgramBuildDate()), owner);
    box.exec();
}

}  // namespace fluvanta::forms
