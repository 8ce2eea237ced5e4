#include "common/dialogs/forms/GeneralMessage.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {

GeneralMessage::GeneralMessage(GeneralMessageModel& model, const DialogMetrics& metrics, QWidget* parent)
    : QDialog(parent, fixedDialogFlags()), model_(model), metrics_(metrics) {
    setObjectName(QStringLiteral("GeneralMessage"));
    Prompt = new QLabel(this);
    Prompt->setObjectName(QStringLiteral("Prompt"));
    Prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const int n = model.buttonCount();
    const bool colour = model.colourMode();
    for (int i = 0; i < n; ++i) {
        const QString caption = i < static_cast<int>(model.captions.size())
                                    ? toQString(model.captions[static_cast<std::size_t>(i)])
                                    : QString();
        if (colour) {
            auto* swatch = new QLabel(caption, this);
            swatch->setObjectName(QStringLiteral("colourButton%1").arg(i));
            swatch->setFrameShape(QFrame::Box);
            swatch->setAlignment(Qt::AlignCenter);
            QFont f = swatch->font();
            f.setBold(true);
            f.setPointSize(12);
            swatch->setFont(f);
            const Colour c = i < static_cast<int>(model.swatchColours.size())
                                 ? model.swatchColours[static_cast<std::size_t>(i)]
                                 : 0xFFFFFF;
            const QColor background(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                                    static_cast<int>((c >> 16) & 0xFF));
            swatch->setStyleSheet(QStringLiteral("background:%1;color:%2")
                                      .arg(background.name(), SwatchTextIsBlack(c) ? "black" : "white"));
            colourButton.push_back(swatch);
            continue;
        }
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QStringLiteral("Button%1").arg(i));
        // Enter presses the button that has the focus, the default one
        // while no other has it: a question answered "No" from the keyboard
        // is never taken as its default "Yes".
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, [this, i] { press(i); });
        Button.push_back(button);
    }
    if (colour) {
        OKButton = new QPushButton(QStringLiteral("OK"), this);
        OKButton->setObjectName(QStringLiteral("OKButton"));
        OKButton->setDefault(true);
        CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
        CancelButton->setObjectName(QStringLiteral("CancelButton"));
        connect(OKButton, &QPushButton::clicked, this, [this] {
            model_.clickOK();
            done(QDialog::Accepted);
        });
        connect(CancelButton, &QPushButton::clicked, this, [this] {
            model_.clickCancel();
            QDialog::reject();
        });
    }
    Form_Activate();
}

void GeneralMessage::Form_Activate() {
    setWindowTitle(toQString(model_.caption));
    Prompt->setText(toQString(model_.prompt));
    const GeneralMessageLayout L = model_.activate(metrics_);
    setFixedSize(clientSize(L.width, L.height));
    Prompt->setGeometry(toPixels(L.promptLeft, L.promptTop, L.promptWidth + 60, L.promptHeight));
    for (std::size_t i = 0; i < L.buttons.size(); ++i) {
        QWidget* w = model_.colourMode() ? static_cast<QWidget*>(colourButton[i]) : Button[i];
        w->setGeometry(toPixels(L.buttons[i]));
        w->setVisible(true);
    }
    if (model_.colourMode()) {
        OKButton->setGeometry(toPixels(L.okButton));
        CancelButton->setGeometry(toPixels(L.cancelButton));
    } else {
        const int def = model_.defaultButton;
        if (def >= 0 && def < static_cast<int>(Button.size())) {
            Button[static_cast<std::size_t>(def)]->setDefault(true);
            Button[static_cast<std::size_t>(def)]->setFocus();
        }
    }
    if (parentWidget() == nullptr) move(toPixels(L.left), toPixels(L.top));
}

void GeneralMessage::showEvent(QShowEvent* event) {
    Form_Activate();
    QDialog::showEvent(event);
}

void GeneralMessage::press(int index) {
    model_.clickButton(index);
    done(QDialog::Accepted);
}

void GeneralMessage::reject() {
    // Escape: the cancel button, when the caller named one; otherwise the
    // window stays.
    model_.pressEscape();
    if (model_.state() == DialogState::Hidden) done(QDialog::Rejected);
}

void GeneralMessage::closeEvent(QCloseEvent* event) {
    if (model_.state() == DialogState::Hidden || model_.state() == DialogState::Unloaded) {
        QDialog::closeEvent(event);
        return;
    }
    model_.pressEscape();
    if (model_.state() == DialogState::Hidden) QDialog::closeEvent(event);
    else event->ignore();
}

void GeneralMessage::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (!model_.colourMode() && text.size() == 1 && text.at(0).isPrint()) {
        const std::string typed = fromQString(text);
        if (typed.size() == 1 && model_.keyPress(typed[0])) {
            done(QDialog::Accepted);
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void GeneralMessage::keyReleaseEvent(QKeyEvent* event) {
    if (std::int16_t code = runtimeKeyCode(*event)) model_.keyUp(code, runtimeShift(*event));
    QDialog::keyReleaseEvent(event);
}

}  // namespace fluvanta::forms
