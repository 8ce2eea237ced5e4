#include "plan/forms/Pvx_EditNodeRotn.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include "common/ProjectSettings.h"
#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {

Pvx_EditNodeRotn::Pvx_EditNodeRotn(NodeRotationDialog& model, QWidget* parent)
    : NetworkForm(model, parent, fixedDialogFlags(), true), model_(model) {
    setObjectName(QStringLiteral("Pvx_EditNodeRotn"));
    setWindowTitle(toQString(model.caption));
    picNode = new PictureBox(this);
    picNode->setObjectName(QStringLiteral("picNode"));
    picNode->setGeometry(toPixels(60, 180, 3315, 3315));
    picNode->draw = [this](Canvas& c) { model_.drawPreview(c); };
    lvChoice = new QListWidget(this);
    lvChoice->setObjectName(QStringLiteral("lvChoice"));
    lvChoice->setGeometry(toPixels(3480, 180, 3195, 2895));
    mebRotn = MakeEdit(this, 3780, 3180, 1275, 315, "mebRotn");
    mebRotn->setAlignment(Qt::AlignRight);
    // Degrees, minutes and seconds ("###'##'##.#"), or a number in radians or grads.
    const QString pattern = gBearingMode == 0 ? QStringLiteral("[0-9_ ]{0,3}('[0-9_ ]{0,2}('[0-9_ ]{0,2}(\\.[0-9_]?)?)?)?")
                                              : QStringLiteral("-?[0-9]*\\.?[0-9]*");
    mebRotn->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), mebRotn));
    btnTest = MakeButton(this, "Try", 5340, 3180, 855, 315, "btnTest");
    OKButton = MakeButton(this, "OK", 4020, 3720, 975, 375, "OKButton");
    CancelButton = MakeButton(this, "Cancel", 5160, 3720, 975, 375, "CancelButton");
    Command1 = MakeButton(this, "redraw", 8160, 4140, 915, 315, "Command1");  // outside the visible part
    Command1->hide();
    connect(lvChoice, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { model_.clickItem(lvChoice->row(item)); });
    connect(mebRotn, &QLineEdit::textEdited, this, [this](const QString& t) { model_.mebRotn = fromQString(t); });
    WatchBox(mebRotn, nullptr, [this](bool) { model_.leaveRotation(); });
    connect(btnTest, &QPushButton::clicked, this, [this] { model_.clickTry(); });
    connect(Command1, &QPushButton::clicked, this, [this] { model_.clickRedraw(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { model_.clickOK(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { model_.clickCancel(); });
    fixClientSize(clientSize(NodeRotationDialog::kWidth, NodeRotationDialog::kHeight));
    refresh();
    lvChoice->setFocus();
}

void Pvx_EditNodeRotn::sync() {
    {
        const QSignalBlocker hold(lvChoice);
        if (lvChoice->count() != static_cast<int>(model_.lvChoice.size())) {
            lvChoice->clear();
            for (const auto& c : model_.lvChoice) lvChoice->addItem(toQString(c.text));
        }
        lvChoice->setCurrentRow(model_.selected);
    }
    ShowText(mebRotn, model_.mebRotn);
    mebRotn->setEnabled(model_.mebEnabled);
    btnTest->setEnabled(model_.btnTestEnabled);
    picNode->redraw();
}

}  // namespace fluvanta::forms
