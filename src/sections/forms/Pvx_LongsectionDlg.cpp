#include "sections/forms/Pvx_LongsectionDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {

using sections::LongSectionOptionsDialog;

Pvx_LongsectionDlg::Pvx_LongsectionDlg(LongSectionOptionsDialog& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setObjectName(QStringLiteral("Pvx_LongsectionDlg"));
    setWindowTitle(toQString(LongSectionOptionsDialog::kCaption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    auto* main = new QVBoxLayout(this);

    auto* models = new QGroupBox(QStringLiteral("Long Section Models"), this);
    auto* mg = new QGridLayout(models);
    auto* note = new QLabel(QStringLiteral("Models are loaded using Background Models toolbar. \n"), models);
    note->setObjectName(QStringLiteral("lblNote"));
    mg->addWidget(note, 0, 0, 1, 5);
    const char* rowNames[2] = {"Finished model", "Existing ground model"};
    for (int r = 0; r < 2; ++r) {
        mg->addWidget(new QLabel(QString::fromLatin1(rowNames[r]), models), r + 1, 0);
        mg->addWidget(new QLabel(QStringLiteral("(optional)"), models), r + 1, 1);
        cboModels[r] = new QComboBox(models);
        cboModels[r]->setObjectName(QStringLiteral("cboModels%1").arg(r));
        mg->addWidget(cboModels[r], r + 1, 2);
        chkUseDips[r] = new QCheckBox(QStringLiteral("apply dips"), models);
        mg->addWidget(chkUseDips[r], r + 1, 3);
        chkUseColors[r] = new QCheckBox(QStringLiteral("use Layer colours"), models);
        mg->addWidget(chkUseColors[r], r + 1, 4);
        connect(cboModels[r], qOverload<int>(&QComboBox::activated), this, [this, r](int index) {
            if (syncing_) return;
            logic_.cboModels_Click(r, index);
            sync();
        });
        connect(chkUseDips[r], &QCheckBox::toggled, this, [this, r](bool on) {
            if (!syncing_) logic_.chkUseDips[r].value = on;
        });
        connect(chkUseColors[r], &QCheckBox::toggled, this, [this, r](bool on) {
            if (!syncing_) logic_.chkUseColors[r].value = on;
        });
    }
    main->addWidget(models);

    auto* banner = new QGroupBox(QStringLiteral("Banner Details"), this);
    auto* bg = new QGridLayout(banner);
    auto text = [&](const char* label, QLineEdit*& edit, int max, int row) {
        bg->addWidget(new QLabel(QString::fromLatin1(label), banner), row, 0);
        edit = new QLineEdit(banner);
        edit->setMaxLength(max);
        bg->addWidget(edit, row, 1, 1, 3);
        connect(edit, &QLineEdit::textEdited, this, [this] { takeTexts(); });
    };
    text("Title: ", txtTitle, 40, 0);
    text("Drawing Number: ", txtDrawNum, 40, 1);
    text("Note 1:", txtNote1, 200, 2);
    text("Note 2:", txtNote2, 200, 3);
    const char* logoNames[2] = {"Client Logo Header:", "Client Logo Footer:"};
    for (int i = 0; i < 2; ++i) {
        bg->addWidget(new QLabel(QString::fromLatin1(logoNames[i]), banner), 4 + i, 0);
        picLogo[i] = new QLabel(banner);
        picLogo[i]->setFixedSize(41, 29);  // 615 x 435 twips
        picLogo[i]->setFrameShape(QFrame::Box);
        picLogo[i]->setScaledContents(true);
        bg->addWidget(picLogo[i], 4 + i, 1);
        auto* select = new QPushButton(QStringLiteral("Select"), banner);
        auto* clear = new QPushButton(QStringLiteral("Clear"), banner);
        bg->addWidget(select, 4 + i, 2);
        bg->addWidget(clear, 4 + i, 3);
        connect(select, &QPushButton::clicked, this, [this, i] {
            logic_.SelectLogo(i);
            sync();
        });
        connect(clear, &QPushButton::clicked, this, [this, i] {
            logic_.ClearLogo(i);
            sync();
        });
    }
    main->addWidget(banner);

    auto* bands = new QGroupBox(QStringLiteral("Bars Data Headers"), this);
    auto* bd = new QGridLayout(bands);
    for (int i = 1; i <= 11; ++i) {
        chkLabels[i] = new QCheckBox(QString::fromLatin1(sections::kBandBoxCaptions[static_cast<std::size_t>(i)]), bands);
        chkLabels[i]->setObjectName(QStringLiteral("chkLabels%1").arg(i));
        bd->addWidget(chkLabels[i], (i - 1) % 6, ((i - 1) / 6) * 3);
        connect(chkLabels[i], &QCheckBox::toggled, this, [this, i](bool on) {
            if (syncing_) return;
            logic_.chkLabels_Click(i, on);
            sync();
        });
    }
    for (int k = 0; k < 2; ++k) {
        optFGL[k] = new QRadioButton(k == 0 ? QStringLiteral("dipped") : QStringLiteral("non-dipped"), bands);
        optOGL[k] = new QRadioButton(k == 0 ? QStringLiteral("dipped") : QStringLiteral("non-dipped"), bands);
        bd->addWidget(optFGL[k], 5, 4 + k);
        bd->addWidget(optOGL[k], 1, 4 + k);
    }
    // The rows of "FGL Level" (6) and "OGL Level" (8) carry their option buttons.
    bd->addWidget(chkLabels[6], 5, 0);
    bd->addWidget(chkLabels[8], 1, 3);
    auto* fglGroup = new QButtonGroup(this);
    fglGroup->addButton(optFGL[0]);
    fglGroup->addButton(optFGL[1]);
    auto* oglGroup = new QButtonGroup(this);
    oglGroup->addButton(optOGL[0]);
    oglGroup->addButton(optOGL[1]);
    connect(optFGL[0], &QRadioButton::toggled, this, [this](bool on) {
        if (!syncing_) logic_.optFGLDipped = on;
    });
    connect(optOGL[0], &QRadioButton::toggled, this, [this](bool on) {
        if (!syncing_) logic_.optOGLDipped = on;
    });
    main->addWidget(bands);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    NextButton = new QPushButton(QStringLiteral("OK"), this);
    NextButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addWidget(NextButton);
    buttons->addWidget(cancelButton);
    main->addLayout(buttons);
    connect(NextButton, &QPushButton::clicked, this, [this] {
        takeTexts();
        logic_.OK();
        accept();
    });
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        logic_.Cancel();
        reject();
    });
    // Escape and the title bar's close are Cancel too: the caller must not
    // read an earlier OK as this showing's answer.
    connect(this, &QDialog::rejected, this, [this] { logic_.Cancel(); });
    cancelButton->setFocus();
    sync();
    // 9165 x 6975 twips, or what the fonts of this machine need.
    setFixedSize(sizeHint().expandedTo(QSize(611, 465)));
}

void Pvx_LongsectionDlg::takeTexts() {
    if (syncing_) return;
    logic_.txtTitle = fromQString(txtTitle->text());
    logic_.txtDrawNum = fromQString(txtDrawNum->text());
    logic_.txtNote1 = fromQString(txtNote1->text());
    logic_.txtNote2 = fromQString(txtNote2->text());
}

void Pvx_LongsectionDlg::sync() {
    syncing_ = true;
    for (int r = 0; r < 2; ++r) {
        cboModels[r]->clear();
        for (const auto& e : logic_.modelEntries) cboModels[r]->addItem(toQString(e));
        cboModels[r]->setCurrentIndex(logic_.cboModels[r]);
        chkUseDips[r]->setChecked(logic_.chkUseDips[r].value);
        chkUseDips[r]->setEnabled(logic_.chkUseDips[r].enabled);
        chkUseColors[r]->setChecked(logic_.chkUseColors[r].value);
        chkUseColors[r]->setEnabled(logic_.chkUseColors[r].enabled);
        if (logic_.picLogo[r])
            picLogo[r]->setPixmap(QPixmap::fromImage(toQImage(*logic_.picLogo[r])));
        else
            picLogo[r]->clear();
    }
    txtTitle->setText(toQString(logic_.txtTitle));
    txtDrawNum->setText(toQString(logic_.txtDrawNum));
    txtNote1->setText(toQString(logic_.txtNote1));
    txtNote2->setText(toQString(logic_.txtNote2));
    for (int i = 1; i <= 11; ++i) {
        chkLabels[i]->setChecked(logic_.chkLabels[i].value);
        chkLabels[i]->setEnabled(logic_.chkLabels[i].enabled);
    }
    optFGL[logic_.optFGLDipped ? 0 : 1]->setChecked(true);
    optOGL[logic_.optOGLDipped ? 0 : 1]->setChecked(true);
    for (int k = 0; k < 2; ++k) {
        optFGL[k]->setEnabled(logic_.optFGLEnabled);
        optOGL[k]->setEnabled(logic_.optOGLEnabled);
    }
    syncing_ = false;
}

}  // namespace fluvanta::forms
