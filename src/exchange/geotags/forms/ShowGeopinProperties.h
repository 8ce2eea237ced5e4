#pragma once
// The GeoPin Properties window: the photograph of one geotag pin with its
// EXIF tags, a list of every pin's file to choose from, and the red frame
// on the plan around the shown pin's icon. Videos are named but not played
// here (the program has no media player).
#include <QWidget>

#include <functional>
#include <string>

#include "exchange/geotags/GeotagAtPoint.h"

class QComboBox;
class QLabel;
class QTreeWidget;

namespace fluvanta {
class Canvas;
}

namespace fluvanta::forms {

class ShowGeopinProperties : public QWidget {
    Q_OBJECT
public:
    // `plan` gives the plan's canvas for the frames (null: no frames) and
    // `refreshPlan` shows what was drawn on it.
    ShowGeopinProperties(QWidget* owner, std::function<Canvas*()> plan, std::function<void()> refreshPlan);
    ~ShowGeopinProperties() override;

    std::string fName;
    // Called when the window closes (the main window disables "Closest
    // GeoPin Data").
    std::function<void()> onClosed;
    // Shows fName (what activation does).
    void showFile();
    // Choosing entry `index` of cboFiles.
    void chooseFile(int index);

    QComboBox* cboFiles = nullptr;
    QLabel* geopinPic = nullptr;
    QTreeWidget* geopinProp = nullptr;
    QLabel* lblFNAME = nullptr;
    QLabel* videoNote = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void showPinFile();
    void fillList();
    std::function<Canvas*()> plan_;
    std::function<void()> refreshPlan_;
    PlanRect framedRect_;
    bool fillingList_ = false;
};

}  // namespace fluvanta::forms
