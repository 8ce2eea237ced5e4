#pragma once
// The help picture window (common/dialogs/HelpPicture.h): a small tool
// window, the picture box `pic` and the status bar `Sbar`. The caller makes
// one, sets picName, shows it modally over itself and lets it go.
#include <QDialog>
#include <string>

class QStatusBar;

namespace fluvanta::forms {

class Pvx_FontHelp : public QDialog {
    Q_OBJECT
public:
    explicit Pvx_FontHelp(QWidget* owner = nullptr);

    std::string picName;  // the picture to show; empty: none

    QWidget* pic = nullptr;
    QStatusBar* Sbar = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};

// Shows the help picture `name` modally over `owner`.
void ShowHelpPicture(const std::string& name, QWidget* owner);

}  // namespace fluvanta::forms
