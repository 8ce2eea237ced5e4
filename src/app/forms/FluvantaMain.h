#pragma once
// The main window of Fluvanta Editor: the menu bar, four toolbars with the
// background-model list beside them, the plan picture, the splitter bar, the
// worksheets and the status bar.
//
// A thin Qt face over the main window's logic (app/MainWindow.h), which it
// owns: it builds its controls from the logic's tables (menus, toolbars),
// implements MainWindowView for it, places its controls where the logic's
// layout says, and hands every event (menu and toolbar clicks, resizes, the
// splitter, activation, closing) to the logic.
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "app/MainWindow.h"
#include "common/window/forms/MainWindowForm.h"
#include "app/ModelsWindowHost.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace fluvanta {

class GridView;
class Grid;
class PlanPicture;
class QtCanvas;

namespace mainwindow {
class SplitterBar;
}  // namespace mainwindow

class FluvantaMain : public MainWindowForm {
    Q_OBJECT
public:
    FluvantaMain(Grid& worksheets, const std::string& commandLine, QWidget* parent = nullptr);
    ~FluvantaMain() override;

    MainWindow& logic() { return *logic_; }
    MainWindowState& state() override;
    QWidget* clientArea() override { return surface; }
    QStatusBar* statusBarWidget() override { return StatusBar; }
    QWidget* planWidget() override;
    // The start-up (the window's load), run before the window is first shown.
    void load();

    // ---- controls, by their names --------------------------------------------
    QWidget* surface = nullptr;  // the window's client area
    std::array<QToolBar*, 5> Toolbar{};
    QFrame* frameGround = nullptr;
    QPushButton* ShowModels = nullptr;
    QComboBox* PrimaryList = nullptr;
    QFrame* frameCad = nullptr;
    PlanPicture* picMain = nullptr;
    mainwindow::SplitterBar* resizebar = nullptr;
    GridView* fpS = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLineEdit* txtRulerDist = nullptr;

    // The menus, for tests.
    QMenu* menu(Menu m) const;
    QAction* action(Menu m, int index) const;

    // ---- MainWindowView ------------------------------------------------------------
    void setCaption(const std::string& text) override;
    std::string caption() const override;
    double captionTextWidth(const std::string& text) const override;
    WindowGeometry geometry() const override;
    void moveTo(double left, double top) override;
    void resize(double width, double height) override;
    bool setWindowState(int state) override;
    ScreenMetrics screen() const override;
    LayoutMetrics layoutMetrics() const override;
    void applyLayout(const MainLayout& layout) override;
    void setPanelText(std::string_view panel, const std::string& text) override;
    std::string panelText(std::string_view panel) const override;
    void setPanelPicture(std::string_view panel, bool shown) override;
    void setStatusBarSimple(bool simple) override;
    void showMenus(const MenuBarState& menus) override;
    void showToolbars(const ToolbarState& toolbars) override;
    void showModelList(const ModelListState& list) override;
    void popupMenu(Menu menu) override;
    void setRulerBoxVisible(bool visible) override;
    void setRulerText(const std::string& text) override;
    Canvas& planCanvas() override;
    void planChanged() override;
    void setPlanPointer(PlanPointer pointer) override;
    void focusWorksheets() override;
    void focusPlan() override;
    LibraryEditorOutcome showLibraryEditor(const std::string& libraryFile, const std::string& projectFolder) override;
    void showSetStartupLibrary(const std::string& projectFolder, const std::string& projectName,
                               const std::string& startupLibrary) override;
    void showAbout() override;
    int closeOtherWindows() override;
    void closeMainWindow() override;

    // Twips of a pixel, and back.
    double tpp() const;
    int px(double twips) const;
    // The splitter bar was let go at a point of the screen.
    void splitterDroppedAt(const QPoint& globalPos);

    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenus();
    QMenu* buildMenu(Menu id, QWidget* parent);
    void buildToolbars();
    void buildFrames();
    void buildStatusBar();
    void rebuildRecentMenu(const MenuBarState& menus);
    void activate();
    // The caption's mark of unsaved changes follows the network's.
    void showModified();
    void settleLayout();
    void takeOpenEdit();
    // The screen's working area; the window moved back into it where it stands out.
    QRect workArea() const;
    void keepOnScreen();
    void applyFramedSize();
    void applyFramedSize(QSize frame);

    Grid& worksheets_;
    std::unique_ptr<MainWindow> logic_;
    std::unique_ptr<MainWindowModelsHost> modelsHost_;  // for the Background Models window
    std::map<Menu, QMenu*> menus_;
    std::map<std::pair<Menu, int>, QAction*> actions_;
    std::map<std::pair<int, std::string>, QToolButton*> buttons_;
    std::map<std::string, QLabel*, std::less<>> panels_;
    QLabel* msgPicture_ = nullptr;
    std::optional<QSize> pendingFramedSize_;  // the framed size asked for before the first showing
    bool loaded_ = false;
    bool poppingUp_ = false;  // a menu is opening as a context menu
    bool activating_ = false;
    bool activatedOnce_ = false;
};

}  // namespace fluvanta
