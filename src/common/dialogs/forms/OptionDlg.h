#pragma once
// The option chooser form: a prompt, one option button per entry, OK and
// Cancel. Its logic is OptionDlgModel; the form places its controls where
// the model's layout says and forwards each event.
#include <QDialog>
#include <vector>

#include "common/dialogs/GeneralDialogs.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QFrame;

namespace fluvanta::forms {

class OptionDlg : public QDialog {
    Q_OBJECT
public:
    OptionDlg(OptionDlgModel& model, const DialogMetrics& metrics, QWidget* parent = nullptr);

    QLabel* CaptionLabel = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    std::vector<QRadioButton*> Option;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void reject() override;  // Escape and the desktop's close: Cancel
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    OptionDlgModel& model_;
};

}  // namespace fluvanta::forms
