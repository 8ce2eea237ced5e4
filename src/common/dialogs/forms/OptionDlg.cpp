#include "common/dialogs/forms/OptionDlg.h"

#include <QButtonGroup>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {
namespace {

QFrame* separator(QWidget* parent, double left, double right, double y) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(toPixels(left), toPixels(y) - 1, toPixels(right - left), 2);
    return line;
}

}  // namespace

OptionDlg::OptionDlg(OptionDlgModel& model, const DialogMetrics& metrics, QWidget* parent)
    : QDialog(parent, fixedDialogFlags()), model_(model) {
    setObjectName(QStringLiteral("OptionDlg"));
    setWindowTitle(toQString(model.caption));
    const OptionDlgLayout L = model.layout(metrics);
    setFixedSize(clientSize(L.width, L.height));

    CaptionLabel = new QLabel(toQString(model.prompt), this);
    CaptionLabel->setObjectName(QStringLiteral("CaptionLabel"));
    CaptionLabel->setWordWrap(true);
    CaptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CaptionLabel->setGeometry(toPixels(L.promptLeft, L.promptTop, L.promptWidth, L.promptHeight));

    Line1 = separator(this, L.lineLeft, L.lineRight, L.line1Y);
    Line2 = separator(this, L.lineLeft, L.lineRight, L.line2Y);

    // The options stand between the two lines; when there are more than fit
    // (the window never grows taller than the screen) they scroll.
    const double optionsTop = L.optionTops.empty() ? L.line1Y + 210 : L.optionTops.front();
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setGeometry(toPixels(L.optionLeft, optionsTop, L.optionWidth, std::max(0.0, L.line2Y - 60 - optionsTop)));
    auto* holder = new QWidget;
    auto* group = new QButtonGroup(this);
    const double span = L.optionTops.empty() ? 0 : L.optionTops.back() - optionsTop + L.optionHeight;
    holder->resize(toPixels(L.optionWidth) - 20, toPixels(span));
    for (std::size_t i = 0; i < model.options.size(); ++i) {
        auto* option = new QRadioButton(toQString(model.options[i]), holder);
        option->setObjectName(QStringLiteral("Option%1").arg(i));
        option->setGeometry(toPixels(0, L.optionTops[i] - optionsTop, L.optionWidth - 300, L.optionHeight));
        group->addButton(option, static_cast<int>(i));
        Option.push_back(option);
    }
    area->setWidget(holder);
    if (model.selectedOption() >= 0 && model.selectedOption() < static_cast<int>(Option.size()))
        Option[static_cast<std::size_t>(model.selectedOption())]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { model_.clickOption(id); });

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(toPixels(L.okLeft, L.buttonTop, L.buttonWidth, L.buttonHeight));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(toPixels(L.cancelLeft, L.buttonTop, L.buttonWidth, L.buttonHeight));
    connect(OKButton, &QPushButton::clicked, this, [this] {
        model_.clickOK();
        done(QDialog::Accepted);
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        model_.clickCancel();
        QDialog::reject();
    });
    if (!Option.empty() && model.selectedOption() >= 0) Option[static_cast<std::size_t>(model.selectedOption())]->setFocus();
}

void OptionDlg::reject() {
    model_.clickCancel();
    QDialog::reject();
}

void OptionDlg::keyReleaseEvent(QKeyEvent* event) {
    if (std::int16_t code = runtimeKeyCode(*event)) model_.keyUp(code, runtimeShift(*event));
    QDialog::keyReleaseEvent(event);
}

}  // namespace fluvanta::forms
