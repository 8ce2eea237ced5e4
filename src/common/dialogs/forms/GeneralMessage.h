#pragma once
// The message window with one push button per caption. Its logic is
// GeneralMessageModel: the layout is computed each time the window becomes
// active; a button press hides the window with the button's index in the
// model's tag. A typed access letter presses its button, with or without
// Alt; Enter presses the default button, Escape the cancel button (when
// there is one). The window cannot be closed otherwise.
#include <QDialog>
#include <vector>

#include "common/dialogs/GeneralDialogs.h"

class QLabel;
class QPushButton;

namespace fluvanta::forms {

class GeneralMessage : public QDialog {
    Q_OBJECT
public:
    GeneralMessage(GeneralMessageModel& model, const DialogMetrics& metrics, QWidget* parent = nullptr);

    QLabel* Prompt = nullptr;
    std::vector<QPushButton*> Button;
    std::vector<QLabel*> colourButton;  // colour mode
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // Lays the window out from the model (done on each activation).
    void Form_Activate();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void press(int index);
    GeneralMessageModel& model_;
    const DialogMetrics& metrics_;
};

}  // namespace fluvanta::forms
