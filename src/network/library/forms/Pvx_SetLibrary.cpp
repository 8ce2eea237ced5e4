#include "network/library/forms/Pvx_SetLibrary.h"

#include "common/dialogs/forms/FormSupport.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "platform/qt/QtText.h"

namespace fluvanta {

namespace {
// Places in twips, as the window was designed.
QRect twips(const QWidget* w, int left, int top, int width, int height) {
    const double x = w->logicalDpiX() / 1440.0, y = w->logicalDpiY() / 1440.0;
    return QRect(static_cast<int>(left * x), static_cast<int>(top * y), static_cast<int>(width * x),
                 static_cast<int>(height * y));
}
}  // namespace

Pvx_SetLibrary::Pvx_SetLibrary(const std::string& projectFolder, const std::string& projectName,
                               const std::string& startupLibrary, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("Pvx_SetLibrary");
    setWindowTitle(QStringLiteral("Set Startup Library"));
    setModal(true);
    resize(twips(this, 0, 0, 7680, 4080).size());

    label1_ = new QLabel(QStringLiteral("Current startup library:"), this);
    label1_->setGeometry(twips(this, 180, 300, 2775, 255));
    btnFileOpen_ = new QToolButton(this);
    btnFileOpen_->setObjectName("btnFileOpen");
    btnFileOpen_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnFileOpen_->setToolTip(QStringLiteral("Choose a library file"));
    btnFileOpen_->setGeometry(twips(this, 3600, 180, 495, 375));
    txtCurrent_ = new QPlainTextEdit(this);
    txtCurrent_->setObjectName("txtCurrent");
    txtCurrent_->setFrameShape(QFrame::NoFrame);
    txtCurrent_->setReadOnly(true);
    txtCurrent_->setEnabled(false);
    txtCurrent_->setGeometry(twips(this, 300, 600, 7155, 555));
    chkCopy_ = new QCheckBox(QStringLiteral("Save copy to folder"), this);
    chkCopy_->setObjectName("chkCopy");
    chkCopy_->setGeometry(twips(this, 300, 1320, 2295, 255));
    label2_ = new QLabel(QStringLiteral("New startup library:"), this);
    label2_->setGeometry(twips(this, 180, 2160, 2775, 255));
    btnSavePath_ = new QToolButton(this);
    btnSavePath_->setObjectName("btnSavePath");
    btnSavePath_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnSavePath_->setToolTip(QStringLiteral("Choose where to keep a copy"));
    btnSavePath_->setGeometry(twips(this, 3600, 2100, 495, 375));
    txtNew_ = new QPlainTextEdit(this);
    txtNew_->setObjectName("txtNew");
    txtNew_->setGeometry(twips(this, 300, 2460, 7155, 615));
    // The box is tall so that a long path wraps onto a second line, but a
    // path holds no line break: Enter in it is OK.
    txtNew_->installEventFilter(this);
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName("OKButton");
    okButton_->setGeometry(twips(this, 4980, 3420, 975, 375));
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName("CancelButton");
    cancelButton_->setGeometry(twips(this, 6360, 3420, 975, 375));

    logic_.projectFolder = projectFolder;
    logic_.projectName = projectName;
    logic_.startupLibrary = startupLibrary;
    logic_.Form_Load();
    refresh();

    connect(btnFileOpen_, &QToolButton::clicked, this, [this] {
        pullNew();
        logic_.btnFileOpen_Click();
        refresh();
    });
    connect(chkCopy_, &QCheckBox::clicked, this, [this](bool checked) {
        pullNew();
        logic_.chkCopyChecked = checked;
        logic_.chkCopy_Click();
        refresh();
    });
    connect(btnSavePath_, &QToolButton::clicked, this, [this] {
        pullNew();
        logic_.btnSavePath_Click();
        refresh();
    });
    connect(okButton_, &QPushButton::clicked, this, [this] {
        pullNew();
        logic_.focusOnTxtNew = false;
        if (logic_.OKButton_Click()) {
            accept();
            return;
        }
        refresh();
        if (logic_.focusOnTxtNew) txtNew_->setFocus();
    });
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        logic_.CancelButton_Click();
        reject();
    });
}

// The controls (whose signals reach the logic) go while the logic lives.
Pvx_SetLibrary::~Pvx_SetLibrary() { forms::deleteChildWidgets(*this); }

bool Pvx_SetLibrary::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtNew_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            okButton_->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Pvx_SetLibrary::pullNew() { logic_.txtNew = fromQString(txtNew_->toPlainText()); }

void Pvx_SetLibrary::refresh() {
    txtCurrent_->setPlainText(toQString(logic_.txtCurrent));
    if (txtNew_->toPlainText() != toQString(logic_.txtNew)) txtNew_->setPlainText(toQString(logic_.txtNew));
    chkCopy_->setEnabled(logic_.chkCopyEnabled);
    chkCopy_->setChecked(logic_.chkCopyChecked);
}

}  // namespace fluvanta
