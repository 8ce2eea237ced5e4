#include "platform/qt/QtUiService.h"

#include "platform/qt/QtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QWindow>

namespace fluvanta {

namespace {

QString toQ(std::string_view s) { return toQString(s); }

std::string fromQ(const QString& s) { return fromQString(s); }

// The arrow pointer while a box waits for the user, when the hourglass is up.
class ArrowWhileAsking {
public:
    explicit ArrowWhileAsking(bool busy) : active_(busy) {
        if (active_) QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~ArrowWhileAsking() {
        if (active_) QApplication::restoreOverrideCursor();
    }

private:
    bool active_;
};

QMessageBox::StandardButton standardButton(int answer) {
    switch (answer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon qtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Windows texts break lines with CR LF; Qt wants LF alone. The texts are
// plain: a node ID or layer name such as "<B>" is shown as it is, not taken
// for markup.
QString boxText(const std::string& text) {
    QString t = toQ(text);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

}  // namespace

QtUiService::QtUiService(QWidget* window) : window_(window) {}

QtUiService::~QtUiService() {
    while (busyDepth() > 0) popBusy();
}

QString QtUiService::title(const std::string& t) const {
    if (!t.empty()) return toQ(t);
    auto name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Fluvanta Editor") : name;
}

QWidget* QtUiService::boxOwner() const {
    QWidget* shown = QApplication::activeModalWidget();
    if (!shown || shown == progress_.get()) shown = QApplication::activeWindow();
    if (shown && shown != progress_.get() && shown->isVisible() && shown->isWindow() &&
        shown->windowType() != Qt::Popup && shown->windowType() != Qt::ToolTip)
        return shown;
    return window_;
}

int QtUiService::showBoxOver(QDialog& box, QWidget* owner) {
    setProgressAside();
    ArrowWhileAsking arrow(busyDepth() > 0);
    const int result = box.exec();
    // The window the box stood over has the keys again, also where the
    // window system gives them to none once the box has gone.
    const QWidget* active = QApplication::activeWindow();
    if (owner && owner->isVisible() && (!active || active == &box)) owner->activateWindow();
    return result;
}

int QtUiService::messageBox(const MessageBoxRequest& request) {
    QWidget* owner = boxOwner();
    QMessageBox box(qtIcon(request.icon), title(request.title), boxText(request.prompt), QMessageBox::NoButton,
                    owner);
    box.setTextFormat(Qt::PlainText);
    const auto answers = request.answers();
    std::vector<QPushButton*> buttons;
    for (int a : answers) buttons.push_back(box.addButton(standardButton(a)));
    std::size_t def = request.defaultButton >= 1 ? static_cast<std::size_t>(request.defaultButton - 1) : 0;
    box.setDefaultButton(buttons[def < buttons.size() ? def : 0]);
    box.setEscapeButton(box.button(standardButton(request.escapeAnswer())));
    showBoxOver(box, owner);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return answers[i];
    return request.escapeAnswer();
}

int QtUiService::buttonBox(const ButtonBoxRequest& request) {
    const int n = static_cast<int>(request.captions.size());
    if (n <= 0) return 0;
    QWidget* owner = boxOwner();
    QMessageBox box(QMessageBox::NoIcon, title(request.title), boxText(request.prompt), QMessageBox::NoButton,
                    owner);
    box.setTextFormat(Qt::PlainText);
    std::vector<QPushButton*> buttons;
    for (const auto& c : request.captions) buttons.push_back(box.addButton(toQ(c), QMessageBox::ActionRole));
    int def = request.defaultIndex >= 0 && request.defaultIndex < n ? request.defaultIndex : 0;
    box.setDefaultButton(buttons[static_cast<std::size_t>(def)]);
    if (request.cancelIndex >= 0 && request.cancelIndex < n)
        box.setEscapeButton(buttons[static_cast<std::size_t>(request.cancelIndex)]);
    showBoxOver(box, owner);
    for (int i = 0; i < n; ++i)
        if (box.clickedButton() == buttons[static_cast<std::size_t>(i)]) return i;
    return request.cancelIndex >= 0 && request.cancelIndex < n ? request.cancelIndex : def;
}

std::string QtUiService::inputBox(const InputBoxRequest& request) {
    QWidget* owner = boxOwner();
    QInputDialog dlg(owner);
    dlg.setWindowTitle(title(request.title));
    dlg.setLabelText(boxText(request.prompt));
    for (auto* label : dlg.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setTextValue(toQ(request.defaultText));
    if (showBoxOver(dlg, owner) != QDialog::Accepted) return {};
    return fromQ(dlg.textValue());
}

QStringList QtUiService::nameFilters(std::string_view windowsFilter) {
    QStringList out;
    for (const auto& f : parseFileFilter(windowsFilter)) {
        QString desc = toQ(f.description);
        // A description that already shows its patterns, "Text (*.txt)", loses
        // that part: Qt adds the patterns it filters by.
        if (desc.endsWith(QLatin1Char(')'))) {
            auto open = desc.lastIndexOf(QLatin1Char('('));
            if (open >= 0 && desc.mid(open).contains(QLatin1Char('*'))) desc = desc.left(open).trimmed();
        }
        QStringList patterns;
        for (const auto& p : f.patterns) patterns << toQ(p);
        // "*.*" means every file on Windows, also those without a dot.
        for (auto& p : patterns)
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");
        if (desc.isEmpty()) desc = patterns.join(QLatin1Char(' '));
        out << desc + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

std::string QtUiService::chooseFile(const FileDialogRequest& request) {
    const bool save = request.mode == FileDialogRequest::Mode::Save;
    QFileDialog dlg(window_, title(request.title), toQ(request.initialFolder));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save || !request.fileMustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !request.overwritePrompt) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    auto filters = nameFilters(request.filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        int i = request.filterIndex - 1;
        dlg.selectNameFilter(filters.value(i >= 0 && i < filters.size() ? i : 0));
    }
    if (!request.defaultExt.empty()) {
        QString ext = toQ(request.defaultExt);
        while (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
        dlg.setDefaultSuffix(ext);
    }
    if (!request.fileName.empty()) dlg.selectFile(toQ(request.fileName));
    setProgressAside();
    ArrowWhileAsking arrow(busyDepth() > 0);
    if (dlg.exec() != QDialog::Accepted) return {};
    auto files = dlg.selectedFiles();
    return files.isEmpty() ? std::string() : fromQ(files.first());
}

std::string QtUiService::chooseFolder(const FolderDialogRequest& request) {
    QFileDialog dlg(window_, title(request.title), toQ(request.initialFolder));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    setProgressAside();
    ArrowWhileAsking arrow(busyDepth() > 0);
    if (dlg.exec() != QDialog::Accepted) return {};
    auto files = dlg.selectedFiles();
    if (files.isEmpty()) return {};
    QString folder = files.first();
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    return fromQ(folder);
}

void QtUiService::beep() { QApplication::beep(); }

void QtUiService::setStatusText(const std::string& text, const std::string& panel) {
    if (!statusBar_) return;
    if (panel.empty()) {
        statusBar_->showMessage(toQ(text));
        return;
    }
    auto& label = panels_[panel];
    if (!label) {
        label = new QLabel(statusBar_);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(toQ(panel));
        statusBar_->addPermanentWidget(label);
    }
    label->setText(toQ(text));
}

bool QtUiService::onScreen() {
    if (!window_ || seenOnScreen_) return true;
    for (const QWindow* w : QGuiApplication::topLevelWindows())
        if (w->isExposed()) {
            seenOnScreen_ = true;
            break;
        }
    return seenOnScreen_;
}

void QtUiService::showBusy(bool busy) {
    if (busy) {
        // Before any window is on the screen there is no pointer over the
        // program to change (and the pointer's theme is not read for it):
        // the hourglass waits for the first window to come.
        if (!onScreen()) {
            busyWaiting_ = true;
            return;
        }
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        busyShown_ = true;
        return;
    }
    busyWaiting_ = false;
    if (busyShown_) QApplication::restoreOverrideCursor();
    busyShown_ = false;
}

void QtUiService::showWaitingBusy() {
    if (!busyWaiting_ || !onScreen()) return;
    busyWaiting_ = false;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    busyShown_ = true;
}

void QtUiService::beginProgress(const std::string& text, bool cancellable) {
    progressText_ = toQ(text);
    progressCancelled_ = progressAside_ = false;
    progress_ = std::make_unique<QProgressDialog>(window_);
    progress_->setWindowTitle(title({}));
    auto* label = new QLabel(progress_.get());
    label->setTextFormat(Qt::PlainText);
    progress_->setLabel(label);
    progress_->setLabelText(progressText_);
    progress_->setWindowModality(window_ ? Qt::WindowModal : Qt::ApplicationModal);
    progress_->setAutoReset(false);
    progress_->setAutoClose(false);
    progress_->setMinimumDuration(500);
    progress_->setRange(0, 100);
    if (!cancellable) progress_->setCancelButton(nullptr);
    progress_->setValue(0);
    sincePump_.start();
}

bool QtUiService::updateProgress(const std::string& text, int percent) {
    if (!progress_) return false;
    if (progress_->wasCanceled()) progressCancelled_ = true;
    // Cancelled work stays cancelled; its dialog is not shown again.
    if (progressCancelled_) return true;
    QString t = toQ(text);
    if (t != progressText_) {
        progressText_ = t;
        progress_->setLabelText(t);
    }
    if (percent < 0) {
        if (progress_->maximum() != 0) progress_->setRange(0, 0);
    } else {
        if (progress_->maximum() == 0) progress_->setRange(0, 100);
        if (percent != progress_->value()) progress_->setValue(std::min(percent, 100));
    }
    if (progressAside_) {
        // The work goes on after a box: its progress is seen again.
        progressAside_ = false;
        progress_->show();
    }
    if (sincePump_.elapsed() >= 50) {
        // Until its dialog is up, and holds the window's input as a modal
        // window does, no click or key reaches the windows: one would start
        // a second command while this work is still under way. What the user
        // does meanwhile waits in the window system's queue.
        QCoreApplication::processEvents(progress_->isVisible() ? QEventLoop::AllEvents
                                                               : QEventLoop::ExcludeUserInputEvents);
        sincePump_.restart();
    }
    // Work begun before the first window came: its hourglass shows once
    // a window is there.
    showWaitingBusy();
    if (progress_->wasCanceled()) progressCancelled_ = true;
    return progressCancelled_;
}

void QtUiService::endProgress() {
    progress_.reset();
    progressCancelled_ = progressAside_ = false;
}

void QtUiService::setProgressAside() {
    if (!progress_) return;
    if (progress_->wasCanceled()) progressCancelled_ = true;
    // A reset also stops the dialog's own timer, which would show it after
    // its minimum duration, over the box.
    progress_->reset();
    progress_->hide();
    progressAside_ = true;
}

}  // namespace fluvanta
