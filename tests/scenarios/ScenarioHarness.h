#pragma once
// Scenario tests: the real program, driven as a user drives it.
//
// A scenario runs the real main window (FluvantaMain with every form the
// program installs, through app/forms/ProgramWindow.h, exactly as main()
// does) under Qt's offscreen platform, and drives it only with QTest mouse
// and key events sent to the widget a real pointer or keyboard would reach.
// It checks what the user sees: the texts of cells and windows, the plan's
// pixels, where windows stand on the screen, the files written.
//
//   class ScenarioMainWindowTyping : public fluvanta::scenario::Scenario {};
//   TEST_F(ScenarioMainWindowTyping, ANodeTypedIntoTheNodesSheet) {
//       start();
//       openSample();
//       clickCell(1, 14);                 // Nodes sheet, column 1, row 14
//       type("MH14\n");
//       EXPECT_EQ(cellText(1, 14), "MH14");
//   }
//
// Each test gets, under the test program's sandbox (support/TestSandbox.h):
//   home()               a fresh, empty home folder; HOME, the XDG folders
//                        and the user registry point into it for the test
//                        (Documents and Desktop do not exist until made)
//   settingsFolder()     a scratch copy of samples/settings
//   projectFolder()      a scratch copy of samples/projects/Sample
//   samplePvx()          the sample network in that copy
// and the command line that scripts/run gives the program. The project's
// recent files start with the sample network, so File > Recent opens it.
//
// The screen is the offscreen platform's: 1920 x 1080 at 96 dpi unless the
// variable FLUVANTA_SCENARIO_SCREEN says otherwise ("1366x768"); the
// scenario program sets it up before Qt starts (ScenarioMain.cpp).
//
// Message boxes are the program's real QMessageBoxes. Queue the answers
// before the action that shows them (expectBox); each box that comes up is
// recorded (boxesSeen) and answered by clicking its button. A box nobody
// expected is answered with its Escape button and fails the test at its
// end, so that a scenario never hangs and never misses a message. Other
// modal dialogs are handed to whenDialog's handlers in order; one with no
// handler is rejected and fails the test likewise.
//
// Windows are closed as a user closes them: closeByTitleBar asks for the
// close as the window manager's close button does. The suite also runs on a
// real X server with a window manager (tests/scenarios/run-on-x); there the
// request goes to the window manager, which passes it on to the program.
//
// Screenshots: screenshot(widget, name) saves a PNG in the test's folder, or
// in FLUVANTA_SCREENSHOT_DIR when set (to look at them after a run).
#include <gtest/gtest.h>

#include <QImage>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/TestSandbox.h"
#include "support/TestSupport.h"

class QAction;
class QLineEdit;
class QMainWindow;
class QMenu;
class QTimer;

namespace fluvanta {
class FluvantaMain;
class GridView;
class PlanPicture;
class ProgramServices;
class ProgramModules;
class ProgramWindow;
}  // namespace fluvanta

namespace fluvanta::scenario {

// One message box as the user saw it.
struct SeenBox {
    QString title;
    QString text;
    QString answer;   // the caption of the button pressed
    bool expected = false;
};

// How a user puts a box away.
enum class Dismiss { ClickOk, Enter, TitleBar };

class Scenario : public ::testing::Test {
protected:
    Scenario();
    ~Scenario() override;
    void SetUp() override;
    void TearDown() override;

    // ---- folders ------------------------------------------------------------------
    // A test program started by a scenario as a second copy of the program
    // (FLUVANTA_SCENARIO_HOME names the first one's home) works in that home,
    // on the first one's samples, instead of a fresh one.
    static bool sharedHome();
    std::filesystem::path home() const;
    std::filesystem::path settingsFolder() const;  // ends without a separator
    std::filesystem::path projectFolder() const;
    std::filesystem::path samplePvx() const;
    std::filesystem::path fluvantaIni() const;
    std::filesystem::path kyrIni() const;
    // The program's command line for the scratch copy.
    std::string commandLine() const;
    // A value of an ini file as the program would read it ("" when absent).
    static std::string iniValue(const std::filesystem::path& file, const std::string& section,
                                const std::string& key);
    static std::string fileText(const std::filesystem::path& file);

    // ---- the program ---------------------------------------------------------------
    // Starts the program as main() does: its services, the main window with
    // every form, the start-up, show; waits until the window is on the
    // screen and active. The program's globals start as in a new process.
    FluvantaMain& start();
    FluvantaMain& main();
    bool running() const;
    // The main window's plan, and the pixel of it that shows a point.
    PlanPicture& plan();
    QPoint planPoint(double easting, double northing);
    // The pointer moved over a picture with no button held. The offscreen
    // platform hands a bare pointer move to whichever window it finds first
    // at the point, which need not be the one on top: the move goes to the
    // picture as the window system gives it to the window on top.
    static void pointerOver(QWidget* picture, QPoint at);
    // File > Recent > Sample.pvx, with the mouse; waits until it is open.
    void openSample();
    // File > Exit, with the mouse; the program then ends as main() ends
    // (the window and its forms removed). Boxes the exit shows must be
    // queued first.
    void exitProgram();
    // Ends the program without the menu (the main window's close, then the
    // end of main()); nothing when it is not running. A question the close
    // asks is answered No. TearDown ends the program this way.
    void endProgram();

    // ---- menus ---------------------------------------------------------------------
    // Clicks through the menu bar and menus by caption ("&" and "..."
    // ignored, compared without regard to case): {"File", "Save"}.
    void chooseMenu(const QStringList& path);
    // The same in the menu bar of another window (a report, the section).
    void chooseMenuOf(QMainWindow* window, const QStringList& path);
    // The action a path names, without clicking (null when there is none).
    QAction* menuAction(const QStringList& path) const;

    // The shown push button of `window` with this caption ("&" and "..."
    // ignored), clicked; fails when there is none or it is disabled.
    void pressButton(QWidget* window, const QString& caption);

    // ---- keyboard ------------------------------------------------------------------
    // Types text into whatever has the keyboard focus, as a keyboard does:
    // capitals and shifted signs with Shift held down, "\n" as Enter, "\t"
    // as Tab.
    void type(const QString& text);
    // One key with modifiers, to the focus widget (or `to`); shortcuts and
    // menu mnemonics work as with a real keyboard.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* to = nullptr);
    // A modifier key alone, pressed and released (Shift, Control, Alt).
    void modifierAlone(Qt::Key modifier);
    QWidget* focusWidget() const;

    // ---- mouse ---------------------------------------------------------------------
    // A click at a point of a widget goes to the widget under that point (as
    // a real pointer: a child or an overlay standing there gets it).
    void click(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void doubleClick(QWidget* w, QPoint at);
    void moveMouse(QWidget* w, QPoint at);
    // Press at `from`, move in steps to `to`, release, with `button`.
    void drag(QWidget* w, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton);
    // A click that comes in from the window system to the window at the
    // point, as a real pointer's does: a window that a modal one blocks
    // does not get it.
    void clickFromScreen(QWidget* w, QPoint at);
    // Wheel turned by `steps` notches (positive: away from the user).
    void wheel(QWidget* w, QPoint at, int steps);
    // The widget a pointer at this point of `w` reaches.
    static QWidget* widgetUnder(QWidget* w, QPoint at);

    // ---- worksheets -----------------------------------------------------------------
    GridView& worksheets();
    // Chooses a worksheet tab (1 Nodes, 2 Pipes, 3 Node Components, 4 Pipe
    // Components) with the mouse.
    void chooseSheet(int sheet);
    // Scrolls the cell into view and clicks it.
    void clickCell(int col, int row);
    QRect cellRect(int col, int row);  // in the worksheet view's coordinates
    // The text the cell shows, its tooltip and its background.
    QString cellText(int col, int row) const;
    QString cellToolTip(int col, int row) const;
    QColor cellBackground(int col, int row) const;
    // The status bar's message as the user reads it.
    QString statusText() const;
    // Every row of the four sheets as the user reads them, by sheet (rows as
    // far as the first with an empty first cell).
    using SheetTexts = std::map<int, std::vector<QStringList>>;
    SheetTexts allSheets();
    // Expects `got` to hold the rows of `want`, cell for cell, each mismatch
    // named by `what`, its sheet, column and row.
    static void expectSameSheets(const SheetTexts& want, const SheetTexts& got, const char* what);
    // No cell of the four sheets shows a number no one can read (an
    // infinity, a NaN, an exponent or more than 40 characters), nor the
    // status bar an infinity or a NaN; `after` names the step.
    void expectNoUnreadableNumber(const std::string& after);
    // A box of a dialog by name, clicked and typed over; null (and a
    // failure) when the dialog has no such box.
    QLineEdit* typeIntoBox(QWidget* dialog, const char* name, const QString& typed);

    // ---- windows and the screen ----------------------------------------------------------
    // Every visible top-level window (menus and tool tips left out).
    static std::vector<QWidget*> visibleWindows();
    // The visible top-level window whose title contains `title` (null when none).
    static QWidget* windowTitled(const QString& title);
    static QRect screenRect();  // the available geometry of the main screen
    // True on a real X server with a window manager (run-on-x), false offscreen.
    static bool onRealDisplay();
    // Closes a top-level window as its title bar's close button does: the
    // close comes from the window system (the window manager on a real
    // display), not from the window's own code. Returns at once; wait for
    // what the close does.
    void closeByTitleBar(QWidget* window);
    // Checks that each visible window's frame lies wholly on the screen and
    // has a size where its content can be seen (at least `minimum`).
    void expectWindowsOnScreen(QSize minimum = QSize(120, 80)) const;
    // The plan as it is on the screen.
    QImage grabPlan();
    // Pixels of `image` (inside `area` when given) of about this colour.
    static int countPixels(const QImage& image, QColor colour, int tolerance = 40, QRect area = {});
    // Saves a picture of the widget; the path written.
    std::string screenshot(QWidget* w, const std::string& name);

    // ---- boxes and dialogs ------------------------------------------------------------
    // The next box whose title or text contains `match` ("" any) is answered
    // with `button` (a standard button) ...
    void expectBox(const QString& match, QMessageBox::StandardButton button);
    // ... or with the button of this caption ("&" ignored).
    void expectBox(const QString& match, const QString& caption);
    const std::vector<SeenBox>& boxesSeen() const { return seen_; }
    // Boxes seen whose title or text contains `match`.
    int boxesMatching(const QString& match) const;
    // The next modal dialog that is not a message box goes to `act`. While
    // `act` runs, the boxes and dialogs it opens are answered as usual and
    // the dialog itself is left to it.
    void whenDialog(std::function<void(QWidget*)> act);
    // The next message box whose title or text contains `match` goes to
    // `act`, which answers it (or not) itself; the box is recorded as seen.
    void whenBox(const QString& match, std::function<void(QMessageBox*)> act);
    // The box (in a whenBox handler) read as a user reads it, for longer
    // than any window due meanwhile takes to come up, then put away as `how`
    // says: OK clicked with the pointer, Enter pressed, or its title bar's
    // close. Checks that no progress box stands over it and that it goes.
    void readAndDismiss(QMessageBox* box, Dismiss how);
    // A progress box on the screen (null when none is).
    static QWidget* shownProgressBox();
    // Answers the boxes and dialogs that are up now (also done every 20 ms
    // by a timer while the program waits in a modal loop).
    void serviceModals();

    // ---- waiting ---------------------------------------------------------------------
    // Lets the program work until `done` (or the timeout); whether it became true.
    static bool waitFor(const std::function<bool()>& done, int timeoutMs = 5000);
    static void settle(int ms = 50);

    test::TempDir dir;

private:
    struct Answer {
        QString match;
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        QString caption;
    };
    void answerBox(QMessageBox* box);
    QMenu* openTopMenu(QMainWindow* window, const QString& caption);

    std::vector<std::unique_ptr<test::ScopedEnv>> env_;
    std::unique_ptr<ProgramServices> services_;
    std::unique_ptr<ProgramWindow> program_;
    std::unique_ptr<ProgramModules> modules_;
    std::deque<Answer> answers_;
    std::deque<std::function<void(QWidget*)>> dialogs_;
    std::deque<std::pair<QString, std::function<void(QMessageBox*)>>> boxHandlers_;
    std::vector<QWidget*> handling_;  // the dialogs whose handlers run now
    std::vector<SeenBox> seen_;
    std::vector<QString> unexpected_;
    QTimer* modalTimer_ = nullptr;
    // The box last answered and the button pressed: while it is still up the
    // click has not reached it yet, and it is pressed again, not seen twice.
    QPointer<QMessageBox> answeredBox_;
    QPointer<QAbstractButton> answeredButton_;
    // A modal window not yet on the screen is left until it is (or until a
    // while has passed): a click sent before then can be lost.
    QPointer<QWidget> unexposed_;
    QElapsedTimer unexposedFor_;
    bool servicing_ = false;
    bool ending_ = false;
};

}  // namespace fluvanta::scenario
