#pragma once
// The "Default Display Settings" dialog: six tabs (General, Drawing, Text,
// Node Components, Pipe Components, Dialogs) over DisplaySettingsDialog
// (plan/drawing/DisplaySettingsDialog.h), which holds its values and logic.
#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSlider;
class QTabWidget;
class QTableWidget;
class QPushButton;

namespace fluvanta {

class DisplaySettingsDialog;
class QtCanvas;

class Pvx_DisplaySettings : public QDialog {
public:
    Pvx_DisplaySettings(DisplaySettingsDialog& model, std::string fluvantaIni, QWidget* owner);
    ~Pvx_DisplaySettings() override;

    QTabWidget* tabs = nullptr;
    std::array<QLineEdit*, 3> precisionBox{};
    std::array<QRadioButton*, 3> optAngular{}, optInternational{};
    std::array<QSlider*, 2> arrowSlider{}, selpoints{};
    QLineEdit* arrowDistance = nullptr;
    QRadioButton* optExtentsGrid = nullptr;
    QRadioButton* optExtentsModel = nullptr;
    QLabel* fontLabel = nullptr;
    std::array<QLineEdit*, 2> fontOffset{}, defTextHeight{};
    std::array<QRadioButton*, 2> defAnnoOpt{};
    QListWidget* StylesList = nullptr;
    QLabel* PurposeLabel = nullptr;
    QLabel* FontLabel2 = nullptr;
    QLabel* SampleText = nullptr;
    QLineEdit *mhcWidth = nullptr, *mhcLength = nullptr, *mhcDiameter = nullptr, *mhShaft = nullptr;
    QLineEdit *txtPelf = nullptr, *txtPelfProj = nullptr;
    std::array<QRadioButton*, 5> optCalcLengths{};
    QTableWidget* fpDialogs = nullptr;
    QLabel *arrowPic = nullptr, *selpointsPic = nullptr, *trenchPic = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The controls from the model, the previews drawn again.
    void follow();

protected:
    // The checked boxes: leaving one with text that is no number puts its
    // text from when it got the focus back (the arrow distance, the text
    // offsets and sizes); leaving a size box writes it in the number format.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLineEdit*, 11> checkedBoxes() const;
    void build();
    void takeTexts();
    void drawPreviews();
    QWidget* named(const std::string& control) const;

    DisplaySettingsDialog& model_;
    std::string fluvantaIni_;
    bool following_ = false;
};

}  // namespace fluvanta
