#pragma once
// The GeoPin Properties window: the photograph of one geotag pin with its
// EXIF tags, a list of every pin's file to choose from, and the red frame
// on the plan around the shown pin's icon. A video pin's file plays in a
// player laid over the picture and the list; when it cannot be played, the
// window names the file and says why.
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "exchange/geotags/GeopinPlayer.h"
#include "exchange/geotags/GeotagAtPoint.h"

class QComboBox;
class QLabel;
class QTimer;
class QTreeWidget;

namespace fluvanta {
class Canvas;
}

namespace fluvanta::forms {

class ShowGeopinProperties : public QWidget {
    Q_OBJECT
public:
    // `plan` gives the plan's canvas for the frames (null: no frames) and
    // `refreshPlan` shows what was drawn on it. `player` plays videos (null:
    // the program's own player).
    ShowGeopinProperties(QWidget* owner, std::function<Canvas*()> plan, std::function<void()> refreshPlan,
                         std::unique_ptr<GeopinPlayer> player = nullptr);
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
    // The file and why, in place of a video that cannot be played.
    QLabel* videoNote = nullptr;
    // How long a video may take to open before the window gives up on it.
    int mediaOpenLimitMs = 15000;
    const GeopinPlayer& player() const { return *player_; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void showPinFile();
    void fillList();
    void parkPlayer();
    void videoStateChanged();
    void endVideo();
    std::function<Canvas*()> plan_;
    std::function<void()> refreshPlan_;
    PlanRect framedRect_;
    bool fillingList_ = false;
    std::unique_ptr<GeopinPlayer> player_;
    bool playerShown_ = false;
    QTimer* openLimit_ = nullptr;
    // The window's own "Missing file" message is up, and the keys went to
    // it: getting them back from it is no return to the window.
    bool askingUser_ = false;
    bool backFromOwnBox_ = false;
    std::string videoFile_;  // the video being opened or shown
    bool openTimedOut_ = false;
};

}  // namespace fluvanta::forms
