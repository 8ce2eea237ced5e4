#pragma once
// The live section window ("Section"): the section picture with its zoom,
// full view and pan tools and the vertical exaggeration box, the info list
// and grid beside it behind a splitter, the status bar with the cursor
// readouts, and the View, Settings and Info List menus. A thin face over
// sections::LiveSectionWindow; the one-line input box (Pvx_GeneralInput)
// beside it.
//
// InstallLiveSectionForms serves Tools > Cross Section and the plan's
// section tool with this window (sections/live/LiveSectionSession.h).
#include <QDialog>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

#include "sections/live/LiveSectionWindow.h"
#include "sections/live/SectionWindowLayout.h"
#include "common/commands/Module.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QSplitter;
class QTableWidget;
class QMenu;

namespace fluvanta {
class QtCanvas;
class MainWindowForm;
}

namespace fluvanta::forms {

// The section picture: the canvas the logic draws on, with the zoom band and
// the cursor marker over it (on the screen only).
class SectionPicture : public QWidget {
public:
    explicit SectionPicture(QWidget* parent);
    ~SectionPicture() override;
    QtCanvas& canvas() { return *canvas_; }
    std::function<void(int kind, int button, double x, double y)> mouse;  // 0 down, 1 move, 2 up, 3 double
    std::function<void()> resized;
    const sections::LiveSectionWindow* logic = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void report(int kind, QMouseEvent* e);
    std::unique_ptr<QtCanvas> canvas_;
};

class Pvx_GeneralInput : public QDialog {
public:
    Pvx_GeneralInput(GeneralInput& box, QWidget* owner);
    QLabel* lblMessage = nullptr;
    QLineEdit* txtInput = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    GeneralInput& box_;
};

class Pvx_CrossSection : public QMainWindow, public sections::LiveSectionView {
public:
    explicit Pvx_CrossSection(QWidget* owner, std::string iniFile);
    ~Pvx_CrossSection() override;

    sections::LiveSectionWindow& logic() { return logic_; }

    // LiveSectionView
    Canvas& picture() override;
    void pictureChanged() override;
    void controlsChanged() override;
    void layoutChanged() override;
    bool chooseColour(Colour& colour) override;
    void showInputBox(GeneralInput& box) override;
    void copyPicture() override;
    void closeWindow() override;

    // Controls, by their names.
    SectionPicture* Picture1 = nullptr;
    QLineEdit* ExagerateBox = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* ScaleLabel = nullptr;
    QLabel* ModCol = nullptr;
    QLabel* SOCol = nullptr;  // never shown
    QSplitter* splitter = nullptr;
    QListWidget* lstDetails = nullptr;
    QTableWidget* details = nullptr;
    std::array<QLabel*, 6> StatusPanels{};  // 1..5
    std::array<QAction*, 4> Toolbar1{};     // 1 zoom, 2 unzoom, 3 pan
    std::array<QAction*, sections::LiveSectionWindow::kViewItems> mnuView{};
    QAction *mnuViewInfoList = nullptr, *mnuInfoLines = nullptr, *mnuSnap = nullptr;
    QMenu* viewMenu = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    sections::LiveSectionWindow logic_;
    std::string ini_;
    bool unloading_ = false;
    // The window's layout in twips from its present sizes.
    sections::SectionWindowLayout currentLayout() const;
    bool syncing_ = false;
};

// Tools > Cross Section and the plan's section tool served by this window,
// owned by the main window.
void InstallLiveSectionForms(MainWindowForm* main);
void RemoveLiveSectionForms();
// Loads them for its lifetime.
using LiveSectionFormsModule = Module<InstallLiveSectionForms, RemoveLiveSectionForms>;

}  // namespace fluvanta::forms
