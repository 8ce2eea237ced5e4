#pragma once
// The About box: logo, product title, version and build date, the maker's
// contact lines, OK and "Check For Updates". Shown modally over its owner.
#include <QDialog>
#include <vector>

#include "common/dialogs/AboutBox.h"

class QLabel;
class QPushButton;

namespace fluvanta::forms {

class Kyr_About : public QDialog {
    Q_OBJECT
public:
    Kyr_About(const AboutBoxTexts& texts, QWidget* owner = nullptr);

    QLabel* Kyr_Logo_Box = nullptr;
    QLabel* Label1 = nullptr;
    std::vector<QLabel*> About;  // 0 "Version", 1 "Compilation Date", 3 and 4 the values (2 unused)
    QPushButton* OKButton = nullptr;
    QPushButton* updatesButton = nullptr;
    QLabel* Label = nullptr;  // the contact lines

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Shows the About box for the program's version text, owned by `owner`.
void ShowAboutBox(const std::string& versionText, QWidget* owner);

}  // namespace fluvanta::forms
