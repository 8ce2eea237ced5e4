#pragma once
// The long section window: the screen profile of the run with the plot area
// drawn over it, the preview of the current page, the scales, the plot
// spaces per page, the print range and the set-up buttons. A thin face over
// sections::LongSectionWindow, which it owns the view side of.
#include <QMainWindow>

#include <functional>
#include <memory>

#include "sections/long/LongSectionWindow.h"
#include "common/commands/Module.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QEventLoop;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace fluvanta {
class QtCanvas;
}

namespace fluvanta::forms {

// A picture that keeps what logic drew on its canvas (persistent drawing),
// shows the canvas with its rubber-band overlay, and reports the mouse in
// the canvas's user units (button 0 none, 1 left, 2 right).
class LsPicture : public QWidget {
public:
    explicit LsPicture(QWidget* parent, bool overlay);
    ~LsPicture() override;
    QtCanvas& canvas() { return *canvas_; }
    std::function<void(int kind, int button, double x, double y)> mouse;  // kind 0 down, 1 move, 2 up
    std::function<void()> resized;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void report(int kind, QMouseEvent* e);
    std::unique_ptr<QtCanvas> canvas_;
};

class Pvx_LongSection : public QMainWindow, public sections::LongSectionView {
public:
    explicit Pvx_LongSection(QWidget* parent = nullptr);
    ~Pvx_LongSection() override;

    sections::LongSectionWindow& logic() { return logic_; }
    // Builds from the logic's public variables, shows the window and waits
    // until Print, Cancel or Exit ends it; answers res.
    int showModal();
    // The build and first refresh without waiting (tests, screenshots).
    void load();
    // The build, then the window shown at its designed size centred on its
    // owner, wholly on the owner's screen; does not wait.
    void showPlaced();
    // The window's size as designed, in pixels.
    static QSize DesignedSize();

    // LongSectionView
    Canvas* picFull() override;
    Canvas* picPreview() override;
    void controlsChanged() override;
    void picturesChanged() override;
    void hideWindow() override;
    bool showOptionsDialog(sections::LongSectionOptionsDialog& dialog) override;
    Colour chooseColour(Colour current) override;
    void showFontHelp() override;
    void showFontSetup() override;

    // Controls (their names as the logic's).
    LsPicture* picFullBox = nullptr;
    LsPicture* picPreviewBox = nullptr;
    QWidget* previewHolder = nullptr;  // the room the preview is fitted into
    QLabel* lblCH = nullptr;
    QRadioButton* optScaling[2] = {};
    QLineEdit* txtAutoscaleXY = nullptr;
    QLineEdit* txtHS = nullptr;
    QLineEdit* txtVS = nullptr;
    QCheckBox* chkManualAutoCtrY = nullptr;
    QComboBox* cboSpaces = nullptr;
    QRadioButton* optPrintout[3] = {};
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnPrinterOsetup = nullptr;
    QPushButton* btnFontsOsetup = nullptr;
    QPushButton* btnBannerOsetup = nullptr;
    QAction* toolButtons[4] = {};
    QAction* mnuFile[5] = {};
    QAction* mnuFonts[6] = {};
    QLabel* statusPrinter = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void layoutPreview();
    sections::LongSectionWindow logic_{*this};
    bool syncing_ = false;
    QEventLoop* loop_ = nullptr;
};

// Installs the options dialog and the window as the way a long section is
// opened (sections/long/LongSectionEntry.h), owned by `owner`; fontSetup
// shows the display settings dialog, where the text styles are set.
void InstallLongSectionForms(QWidget* owner, std::function<void()> fontSetup = {});
void RemoveLongSectionForms();
// Loads them for its lifetime.
using LongSectionFormsModule = Module<InstallLongSectionForms, RemoveLongSectionForms>;

}  // namespace fluvanta::forms
