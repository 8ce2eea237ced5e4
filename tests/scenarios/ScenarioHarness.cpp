#include "scenarios/ScenarioHarness.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/forms/FluvantaMain.h"
#include "app/forms/ProgramModules.h"
#include "app/forms/ProgramWindow.h"
#include "platform/profile/Profile.h"
#include "plan/forms/PlanPicture.h"
#include "platform/qt/GridView.h"
#include "support/AppTestSupport.h"

namespace fluvanta::scenario {

namespace fs = std::filesystem;

namespace {

// A caption as the user reads it: no "&" marks, no "...", no shortcut text.
QString plainCaption(QString c) {
    c.remove(QLatin1Char('&'));
    const qsizetype tab = c.indexOf(QLatin1Char('\t'));
    if (tab >= 0) c.truncate(tab);
    c = c.trimmed();
    while (c.endsWith(QLatin1Char('.'))) c.chop(1);
    return c.trimmed();
}

QAction* actionNamed(const QList<QAction*>& actions, const QString& caption) {
    const QString want = plainCaption(caption);
    for (QAction* a : actions)
        if (!a->isSeparator() && plainCaption(a->text()).compare(want, Qt::CaseInsensitive) == 0) return a;
    return nullptr;
}

QString captionsOf(const QList<QAction*>& actions) {
    QStringList names;
    for (QAction* a : actions)
        if (!a->isSeparator()) names << plainCaption(a->text());
    return names.join(QStringLiteral(", "));
}

}  // namespace

Scenario::Scenario() = default;
Scenario::~Scenario() = default;

void Scenario::SetUp() {
    // A home of the test's own: nothing of the user's, nothing of another test's.
    const fs::path h = home();
    fs::create_directories(h / ".config");
    fs::create_directories(h / ".local/share");
    fs::create_directories(h / ".cache");
    env_.push_back(std::make_unique<test::ScopedEnv>("HOME", h.string()));
    env_.push_back(std::make_unique<test::ScopedEnv>("XDG_CONFIG_HOME", (h / ".config").string()));
    env_.push_back(std::make_unique<test::ScopedEnv>("XDG_DATA_HOME", (h / ".local/share").string()));
    env_.push_back(std::make_unique<test::ScopedEnv>("XDG_CACHE_HOME", (h / ".cache").string()));
    env_.push_back(std::make_unique<test::ScopedEnv>("XDG_DESKTOP_DIR", (h / "Desktop").string()));
    env_.push_back(std::make_unique<test::ScopedEnv>("XDG_DOCUMENTS_DIR", (h / "Documents").string()));
    env_.push_back(std::make_unique<test::ScopedEnv>("FLUVANTA_USER_REGISTRY",
                                                     (h / ".config/fluvanta/user-registry.txt").string()));
    test::ResetProgramState();

    // The samples, copied as scripts/run copies them; a second copy of the
    // program finds them where the first one's test put them.
    if (!sharedHome()) {
        const fs::path scratch = h / "Fluvanta";
        fs::create_directories(scratch);
        fs::copy(::fluvanta::test::fixturePath("../../samples"), scratch, fs::copy_options::recursive);
        const std::string recent = "[Sample]\r\n1=" + samplePvx().string() + "\r\n";
        std::ofstream(settingsFolder() / "recentfiles.ini", std::ios::binary | std::ios::app) << recent;
    }

    modalTimer_ = new QTimer(qApp);
    QObject::connect(modalTimer_, &QTimer::timeout, modalTimer_, [this] { serviceModals(); });
    modalTimer_->start(20);
}

void Scenario::TearDown() {
    endProgram();
    delete modalTimer_;
    modalTimer_ = nullptr;
    for (const QString& u : unexpected_) ADD_FAILURE() << "A box or dialog nobody expected: " << u.toStdString();
    for (const Answer& a : answers_)
        ADD_FAILURE() << "An expected box never came: \"" << a.match.toStdString() << "\"";
    for (const auto& h : boxHandlers_)
        ADD_FAILURE() << "An expected box never came: \"" << h.first.toStdString() << "\"";
    test::ResetProgramState();
    env_.clear();
    test::ResetProgramState();
}

// ---- folders --------------------------------------------------------------------------

bool Scenario::sharedHome() {
    const char* shared = std::getenv("FLUVANTA_SCENARIO_HOME");
    return shared && *shared;
}

fs::path Scenario::home() const {
    if (sharedHome()) return fs::path(std::getenv("FLUVANTA_SCENARIO_HOME"));
    return dir.path() / "home";
}
fs::path Scenario::settingsFolder() const { return home() / "Fluvanta" / "settings"; }
fs::path Scenario::projectFolder() const { return home() / "Fluvanta" / "projects" / "Sample"; }
fs::path Scenario::samplePvx() const { return projectFolder() / "Sample.pvx"; }
fs::path Scenario::fluvantaIni() const { return settingsFolder() / "fluvanta.ini"; }
fs::path Scenario::kyrIni() const { return settingsFolder() / "kyr.ini"; }

std::string Scenario::commandLine() const {
    return "Demo," + projectFolder().string() + ",Sample,,1," + settingsFolder().string() + "/,1,Fluvanta Editor";
}

std::string Scenario::iniValue(const fs::path& file, const std::string& section, const std::string& key) {
    return ProfileValue(file.string(), section, key).value_or(std::string());
}

std::string Scenario::fileText(const fs::path& file) { return test::readFileBytes(file.string()); }

// ---- the program ----------------------------------------------------------------------

FluvantaMain& Scenario::start() {
    if (program_) return main();
    // A new process starts from the globals' start values.
    test::ResetProgramState();
    services_ = std::make_unique<ProgramServices>();
    program_ = std::make_unique<ProgramWindow>(*services_, commandLine());
    modules_ = std::make_unique<ProgramModules>(program_->window());
    program_->load();
    FluvantaMain& w = program_->window();
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    settle(100);
    return w;
}

FluvantaMain& Scenario::main() {
    if (!program_) throw std::logic_error("the program is not running");
    return program_->window();
}

PlanPicture& Scenario::plan() { return *main().picMain; }

QPoint Scenario::planPoint(double easting, double northing) {
    const QtCanvas& c = plan().canvas();
    return QPointF((easting - c.ScaleLeft()) * plan().width() / c.ScaleWidth(),
                   (northing - c.ScaleTop()) * plan().height() / c.ScaleHeight())
        .toPoint();
}

void Scenario::pointerOver(QWidget* picture, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
    settle(20);
}

bool Scenario::running() const { return program_ != nullptr; }

void Scenario::openSample() {
    chooseMenu({"File", "Recent", "Sample.pvx"});
    ASSERT_TRUE(waitFor([this] { return main().windowTitle().contains(QStringLiteral("Sample")); }))
        << "the caption is " << main().windowTitle().toStdString();
    settle(100);
}

void Scenario::exitProgram() {
    ASSERT_TRUE(running());
    chooseMenu({"File", "Exit"});
    waitFor([this] { return !main().isVisible(); });
    const bool closed = !main().isVisible();
    endProgram();
    EXPECT_TRUE(closed) << "File > Exit left the main window open";
}

void Scenario::endProgram() {
    if (!program_) return;
    // The test is over: a question the close asks is answered No (nothing
    // is saved over the scratch copy), and is no fault of the scenario.
    ending_ = true;
    if (program_->window().isVisible()) program_->window().close();
    settle(20);
    ending_ = false;
    // The end of main(): the modules and the window go, then the services.
    modules_.reset();
    program_.reset();
    services_.reset();
    settle(20);
}

// ---- menus -----------------------------------------------------------------------------

QMenu* Scenario::openTopMenu(QMainWindow* window, const QString& caption) {
    QMenuBar* bar = window->menuBar();
    QAction* top = actionNamed(bar->actions(), caption);
    if (!top) {
        ADD_FAILURE() << "no menu \"" << caption.toStdString() << "\" in the menu bar: " << captionsOf(bar->actions()).toStdString();
        return nullptr;
    }
    const QPoint at = bar->actionGeometry(top).center();
    QTest::mouseMove(bar, at);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at);
    if (!waitFor([top] { return top->menu() && top->menu()->isVisible(); }, 2000)) {
        ADD_FAILURE() << "the menu \"" << caption.toStdString() << "\" did not open";
        return nullptr;
    }
    return top->menu();
}

void Scenario::chooseMenu(const QStringList& path) { chooseMenuOf(&main(), path); }

void Scenario::chooseMenuOf(QMainWindow* window, const QStringList& path) {
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(path.isEmpty());
    QMenu* menu = openTopMenu(window, path.front());
    ASSERT_NE(menu, nullptr);
    for (qsizetype i = 1; i < path.size(); ++i) {
        QAction* a = actionNamed(menu->actions(), path[i]);
        ASSERT_NE(a, nullptr) << "no item \"" << path[i].toStdString() << "\" in " << path[i - 1].toStdString()
                              << ": " << captionsOf(menu->actions()).toStdString();
        ASSERT_TRUE(a->isVisible() && a->isEnabled()) << "the item \"" << path[i].toStdString() << "\" is "
                                                      << (a->isVisible() ? "disabled" : "hidden");
        const QPoint at = menu->actionGeometry(a).center();
        // Asked before the click: the command may rebuild the menu (Recent
        // files after an open) and free the item.
        QMenu* const sub = a->menu();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
        if (sub) {
            ASSERT_TRUE(waitFor([sub] { return sub->isVisible(); }, 2000))
                << "the sub-menu \"" << path[i].toStdString() << "\" did not open";
            menu = sub;
        } else {
            ASSERT_EQ(i, path.size() - 1) << "\"" << path[i].toStdString() << "\" opens no sub-menu";
        }
    }
    settle(30);
    // A desktop's menus never take the activation from their window; the
    // offscreen platform's do, and may hand it on late, to nobody.
    if (running() && !QApplication::activePopupWidget() && !QApplication::activeModalWidget() &&
        !QApplication::activeWindow() && main().isVisible()) {
        main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main(), 1000)) << "the main window stays inactive after a menu";
    }
}

QAction* Scenario::menuAction(const QStringList& path) const {
    if (!program_ || path.isEmpty()) return nullptr;
    QAction* a = actionNamed(program_->window().menuBar()->actions(), path.front());
    for (qsizetype i = 1; a && i < path.size(); ++i) a = a->menu() ? actionNamed(a->menu()->actions(), path[i]) : nullptr;
    return a;
}

void Scenario::pressButton(QWidget* window, const QString& caption) {
    QPushButton* button = nullptr;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isVisible() && plainCaption(b->text()) == plainCaption(caption)) button = b;
    ASSERT_NE(button, nullptr) << "no button \"" << caption.toStdString() << "\" in \""
                               << window->windowTitle().toStdString() << "\"";
    ASSERT_TRUE(button->isEnabled()) << "the button \"" << caption.toStdString() << "\" is disabled";
    click(button, button->rect().center());
}

// ---- keyboard ---------------------------------------------------------------------------

QWidget* Scenario::focusWidget() const {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    if (QWidget* f = QApplication::focusWidget()) return f;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

void Scenario::key(int k, Qt::KeyboardModifiers modifiers, QWidget* to) {
    QWidget* target = to ? to : focusWidget();
    ASSERT_NE(target, nullptr) << "nothing has the keyboard focus";
    QTest::keyClick(target, static_cast<Qt::Key>(k), modifiers);
    settle(5);
}

void Scenario::modifierAlone(Qt::Key modifier) {
    QWidget* target = focusWidget();
    ASSERT_NE(target, nullptr);
    const Qt::KeyboardModifier held = modifier == Qt::Key_Shift     ? Qt::ShiftModifier
                                      : modifier == Qt::Key_Control ? Qt::ControlModifier
                                      : modifier == Qt::Key_Alt     ? Qt::AltModifier
                                                                    : Qt::NoModifier;
    QTest::keyPress(target, modifier, Qt::NoModifier);
    QTest::keyRelease(focusWidget() ? focusWidget() : target, modifier, held);
    settle(5);
}

void Scenario::type(const QString& text) {
    static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    static const QString plain = QStringLiteral("`1234567890-=[]\\;',./");
    for (const QChar c : text) {
        QWidget* target = focusWidget();
        ASSERT_NE(target, nullptr) << "nothing has the keyboard focus";
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(target, Qt::Key_Return);
        } else if (c == QLatin1Char('\t')) {
            QTest::keyClick(target, Qt::Key_Tab);
        } else {
            Qt::KeyboardModifiers mods;
            int k = 0;
            if (c.isLetter() && c.unicode() < 128) {
                k = Qt::Key_A + (c.toUpper().unicode() - 'A');
                if (c.isUpper()) mods |= Qt::ShiftModifier;
            } else if (c.isDigit()) {
                k = Qt::Key_0 + (c.unicode() - '0');
            } else if (const qsizetype s = shifted.indexOf(c); s >= 0) {
                k = c.unicode();
                mods |= Qt::ShiftModifier;
            } else if (plain.contains(c) || c == QLatin1Char(' ')) {
                k = c.unicode();
            } else {
                k = c.unicode();
            }
            // With Shift held the Shift key itself goes down first and comes
            // up last, as from a keyboard.
            if (mods & Qt::ShiftModifier) QTest::keyPress(target, Qt::Key_Shift, Qt::NoModifier);
            QWidget* t2 = focusWidget() ? focusWidget() : target;
            QTest::sendKeyEvent(QTest::Press, t2, static_cast<Qt::Key>(k), QString(c), mods);
            QWidget* t3 = focusWidget() ? focusWidget() : t2;
            QTest::sendKeyEvent(QTest::Release, t3, static_cast<Qt::Key>(k), QString(c), mods);
            if (mods & Qt::ShiftModifier)
                QTest::keyRelease(focusWidget() ? focusWidget() : t3, Qt::Key_Shift, Qt::ShiftModifier);
        }
        settle(2);
    }
    settle(20);
}

// ---- mouse -------------------------------------------------------------------------------

QWidget* Scenario::widgetUnder(QWidget* w, QPoint at) {
    QWidget* top = w->window();
    const QPoint inTop = w->mapTo(top, at);
    QWidget* child = top->childAt(inTop);
    return child ? child : top;
}

namespace {

// A pointer's click brings its window to the front and makes it the active
// one, as a desktop does; QTest's events go to the widget alone. Without
// this a window could take clicks while another (a closed menu, on the
// offscreen platform, which activates pop-ups) held the keyboard. A window
// behind a modal one is left alone: the desktop keeps the modal one active.
void activateUnderPointer(QWidget* target) {
    QWidget* window = target->window();
    if (window->isActiveWindow() || (window->windowFlags() & Qt::WindowType_Mask) == Qt::Popup) return;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) return;
    window->activateWindow();
    // The click lands all the same; what it does there is the scenario's check.
    static_cast<void>(QTest::qWaitForWindowActive(window, 1000));
}

}  // namespace

void Scenario::click(QWidget* w, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    QWidget* target = widgetUnder(w, at);
    activateUnderPointer(target);
    const QPoint p = target->mapFrom(w->window(), w->mapTo(w->window(), at));
    QTest::mouseMove(target, p);
    QTest::mouseClick(target, button, modifiers, p);
    settle(20);
}

void Scenario::doubleClick(QWidget* w, QPoint at) {
    QWidget* target = widgetUnder(w, at);
    activateUnderPointer(target);
    const QPoint p = target->mapFrom(w->window(), w->mapTo(w->window(), at));
    QTest::mouseMove(target, p);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, p);
    settle(20);
}

void Scenario::moveMouse(QWidget* w, QPoint at) {
    QWidget* target = widgetUnder(w, at);
    QTest::mouseMove(target, target->mapFrom(w->window(), w->mapTo(w->window(), at)));
    settle(5);
}

void Scenario::drag(QWidget* w, QPoint from, QPoint to, Qt::MouseButton button) {
    QWidget* target = widgetUnder(w, from);
    activateUnderPointer(target);
    const auto local = [&](QPoint p) { return target->mapFrom(w->window(), w->mapTo(w->window(), p)); };
    QTest::mouseMove(target, local(from));
    QTest::mousePress(target, button, Qt::NoModifier, local(from));
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        const QPoint p = from + (to - from) * i / kSteps;
        // A move with a button held: QTest::mouseMove carries no buttons.
        QMouseEvent move(QEvent::MouseMove, local(p), target->mapToGlobal(local(p)), Qt::NoButton, button,
                         Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        settle(5);
    }
    QTest::mouseRelease(target, button, Qt::NoModifier, local(to));
    settle(30);
}

void Scenario::clickFromScreen(QWidget* w, QPoint at) {
    QWidget* top = w->window();
    QWindow* window = top->windowHandle();
    ASSERT_NE(window, nullptr) << "the window \"" << top->windowTitle().toStdString() << "\" is not on the screen";
    const QPoint p = w->mapTo(top, at);
    QTest::mouseMove(window, p);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, p);
    settle(20);
}

void Scenario::wheel(QWidget* w, QPoint at, int steps) {
    QWidget* target = widgetUnder(w, at);
    const QPoint p = target->mapFrom(w->window(), w->mapTo(w->window(), at));
    QWheelEvent e(QPointF(p), QPointF(target->mapToGlobal(p)), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &e);
    settle(30);
}

// ---- worksheets ---------------------------------------------------------------------------

GridView& Scenario::worksheets() { return *main().fpS; }

void Scenario::chooseSheet(int sheet) {
    QTabBar* tabs = worksheets().tabBar();
    ASSERT_NE(tabs, nullptr);
    ASSERT_GE(sheet, 1);
    ASSERT_LE(sheet, tabs->count());
    click(tabs, tabs->tabRect(sheet - 1).center());
    ASSERT_TRUE(waitFor([this, sheet] { return worksheets().shownSheet() == sheet; }));
}

QRect Scenario::cellRect(int col, int row) {
    QTableView* table = worksheets().tableView();
    const QModelIndex idx = worksheets().cellIndex(col, row);
    table->scrollTo(idx);
    settle(10);
    QRect r = table->visualRect(idx);
    // A frozen column or row stands in its overlay.
    for (QTableView* v : {worksheets().frozenCornerView(), worksheets().frozenView(), worksheets().frozenRowsView()}) {
        if (!v || !v->isVisible()) continue;
        const QRect fr = v->visualRect(idx);
        if (fr.isValid() && v->viewport()->rect().intersects(fr) && !v->isColumnHidden(idx.column())) {
            const QRect inView = QRect(v->viewport()->mapTo(&worksheets(), fr.topLeft()), fr.size());
            if (v->geometry().isValid()) return inView;
        }
    }
    return QRect(table->viewport()->mapTo(&worksheets(), r.topLeft()), r.size());
}

void Scenario::clickCell(int col, int row) {
    const QRect r = cellRect(col, row);
    click(&worksheets(), r.center());
}

QString Scenario::cellText(int col, int row) const {
    const QModelIndex idx = program_->window().fpS->cellIndex(col, row);
    return idx.data(Qt::DisplayRole).toString();
}

Scenario::SheetTexts Scenario::allSheets() {
    SheetTexts out;
    for (int sheet = 1; sheet <= 4; ++sheet) {
        chooseSheet(sheet);
        const int cols = worksheets().tableView()->model()->columnCount();
        for (int row = 1; worksheets().cellIndex(1, row).isValid() && !cellText(1, row).isEmpty(); ++row) {
            QStringList cells;
            for (int col = 1; col <= cols; ++col) cells << cellText(col, row);
            out[sheet].push_back(cells);
        }
    }
    return out;
}

void Scenario::expectSameSheets(const SheetTexts& want, const SheetTexts& got, const char* what) {
    for (const auto& [sheet, rows] : want) {
        const auto& other = got.count(sheet) ? got.at(sheet) : std::vector<QStringList>{};
        EXPECT_EQ(other.size(), rows.size()) << what << ": sheet " << sheet << " has another number of rows";
        for (std::size_t r = 0; r < std::min(rows.size(), other.size()); ++r)
            for (qsizetype col = 0; col < std::min(rows[r].size(), other[r].size()); ++col)
                EXPECT_EQ(other[r][col].toStdString(), rows[r][col].toStdString())
                    << what << ": sheet " << sheet << ", column " << col + 1 << ", row " << r + 1;
    }
}

QString Scenario::cellToolTip(int col, int row) const {
    const QModelIndex idx = program_->window().fpS->cellIndex(col, row);
    return idx.data(Qt::ToolTipRole).toString();
}

QColor Scenario::cellBackground(int col, int row) const {
    const QModelIndex idx = program_->window().fpS->cellIndex(col, row);
    return idx.data(Qt::BackgroundRole).value<QBrush>().color();
}

void Scenario::expectNoUnreadableNumber(const std::string& after) {
    for (const auto& [sheet, rows] : allSheets())
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (const QString& cell : rows[r]) {
                const QString low = cell.toLower();
                EXPECT_FALSE(low.contains("inf") || low.contains("nan") || low.contains("e+") || cell.size() > 40)
                    << after << ": sheet " << sheet << ", row " << r + 1 << " shows \"" << cell.toStdString() << "\"";
            }
    const QString said = statusText().toLower();
    EXPECT_FALSE(said.contains("inf") || said.contains("nan")) << after << ": " << said.toStdString();
}

QLineEdit* Scenario::typeIntoBox(QWidget* dialog, const char* name, const QString& typed) {
    auto* box = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
    EXPECT_NE(box, nullptr) << name << " in " << dialog->windowTitle().toStdString();
    if (!box) return nullptr;
    click(box, box->rect().center());
    EXPECT_TRUE(waitFor([box] { return box->hasFocus(); })) << name << " did not take the keys";
    key(Qt::Key_A, Qt::ControlModifier);
    type(typed);
    EXPECT_EQ(box->text(), typed);
    return box;
}

QString Scenario::statusText() const {
    QStatusBar* bar = program_->window().StatusBar;
    if (!bar->currentMessage().isEmpty()) return bar->currentMessage();
    // The "msg" panel: the first label of the bar's stretching part.
    const auto labels = bar->findChildren<QLabel*>();
    for (QLabel* l : labels)
        if (l->isVisible() && l->objectName().isEmpty() && !l->text().isEmpty()) return l->text();
    return {};
}

// ---- windows and the screen -------------------------------------------------------------------

std::vector<QWidget*> Scenario::visibleWindows() {
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || qobject_cast<QMenu*>(w)) continue;
        if (w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup) continue;
        out.push_back(w);
    }
    return out;
}

QWidget* Scenario::windowTitled(const QString& title) {
    for (QWidget* w : visibleWindows())
        if (w->windowTitle().contains(title, Qt::CaseInsensitive)) return w;
    return nullptr;
}

QRect Scenario::screenRect() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1920, 1080);
}

bool Scenario::onRealDisplay() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

void Scenario::closeByTitleBar(QWidget* window) {
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isWindow()) << "only a window has a title bar";
    ASSERT_TRUE(window->isVisible()) << "the window \"" << window->windowTitle().toStdString() << "\" is not shown";
    if (onRealDisplay()) {
        // The window manager's own close: it asks the program to close the
        // window (WM_DELETE_WINDOW), as its close button does.
        const QString id = QStringLiteral("0x%1").arg(static_cast<qulonglong>(window->winId()), 0, 16);
        ASSERT_EQ(QProcess::execute(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), id}), 0)
            << "wmctrl could not ask the window manager to close \"" << window->windowTitle().toStdString() << "\"";
        return;
    }
    // Offscreen the platform's close reaches the window as the window
    // manager's would, after what runs now.
    QPointer<QWindow> handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);
    QTimer::singleShot(0, qApp, [handle] {
        if (handle) handle->close();
    });
}

void Scenario::expectWindowsOnScreen(QSize minimum) const {
    const QRect screen = screenRect();
    for (QWidget* w : visibleWindows()) {
        const QRect f = w->frameGeometry();
        EXPECT_TRUE(screen.contains(f)) << "the window \"" << w->windowTitle().toStdString() << "\" ("
                                        << w->metaObject()->className() << ") stands at " << f.x() << "," << f.y()
                                        << " " << f.width() << "x" << f.height() << ", off the screen "
                                        << screen.width() << "x" << screen.height();
        EXPECT_GE(w->width(), minimum.width()) << "the window \"" << w->windowTitle().toStdString() << "\" is "
                                               << w->width() << " pixels wide";
        EXPECT_GE(w->height(), minimum.height()) << "the window \"" << w->windowTitle().toStdString() << "\" is "
                                                 << w->height() << " pixels high";
    }
}

QImage Scenario::grabPlan() {
    settle(30);
    QWidget* plan = main().picMain;
    return plan->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int Scenario::countPixels(const QImage& image, QColor colour, int tolerance, QRect area) {
    const QRect r = area.isNull() ? image.rect() : (area & image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                ++n;
        }
    return n;
}

std::string Scenario::screenshot(QWidget* w, const std::string& name) {
    settle(30);
    const std::string path = test::screenshotPath(dir, name);
    w->grab().save(QString::fromStdString(path));
    return path;
}

// ---- boxes and dialogs ----------------------------------------------------------------------------

void Scenario::expectBox(const QString& match, QMessageBox::StandardButton button) {
    answers_.push_back({match, button, {}});
}

void Scenario::expectBox(const QString& match, const QString& caption) {
    answers_.push_back({match, QMessageBox::NoButton, caption});
}

int Scenario::boxesMatching(const QString& match) const {
    int n = 0;
    for (const SeenBox& b : seen_)
        if (b.title.contains(match, Qt::CaseInsensitive) || b.text.contains(match, Qt::CaseInsensitive)) ++n;
    return n;
}

void Scenario::whenDialog(std::function<void(QWidget*)> act) { dialogs_.push_back(std::move(act)); }

void Scenario::whenBox(const QString& match, std::function<void(QMessageBox*)> act) {
    boxHandlers_.emplace_back(match, std::move(act));
}

QWidget* Scenario::shownProgressBox() {
    for (QWidget* w : visibleWindows())
        if (qobject_cast<QProgressDialog*>(w)) return w;
    return nullptr;
}

void Scenario::readAndDismiss(QMessageBox* box, Dismiss how) {
    ASSERT_NE(box, nullptr);
    QPointer<QMessageBox> guard(box);
    settle(900);  // a progress dialog shows itself after half a second
    if (QWidget* progress = shownProgressBox())
        ADD_FAILURE() << "the progress box \"" << progress->windowTitle().toStdString() << "\" ("
                      << static_cast<QProgressDialog*>(progress)->labelText().toStdString()
                      << ") stands over the box \"" << box->windowTitle().toStdString() << "\"";
    ASSERT_TRUE(guard && box->isVisible());
    switch (how) {
        case Dismiss::ClickOk: {
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            ASSERT_NE(ok, nullptr) << "the box has no OK";
            clickFromScreen(ok, ok->rect().center());
            break;
        }
        case Dismiss::Enter:
            ASSERT_NE(box->windowHandle(), nullptr);
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
            break;
        case Dismiss::TitleBar: closeByTitleBar(box); break;
    }
    const bool gone = waitFor([&guard] { return !guard || !guard->isVisible(); }, 3000);
    EXPECT_TRUE(gone) << "the box \"" << (guard ? guard->windowTitle().toStdString() : std::string()) << "\" stayed up";
    // So that the scenario goes on to its other checks.
    if (!gone && guard) guard->done(QMessageBox::Ok);
}

void Scenario::answerBox(QMessageBox* box) {
    SeenBox seen{box->windowTitle(), box->text(), {}, false};
    QAbstractButton* press = nullptr;
    if (ending_) {
        press = box->button(QMessageBox::No);
        if (!press) press = box->escapeButton();
        seen.expected = true;
    } else if (!answers_.empty()) {
        const Answer& a = answers_.front();
        if (a.match.isEmpty() || seen.title.contains(a.match, Qt::CaseInsensitive) ||
            seen.text.contains(a.match, Qt::CaseInsensitive)) {
            if (a.button != QMessageBox::NoButton) press = box->button(a.button);
            else
                for (QAbstractButton* b : box->buttons())
                    if (plainCaption(b->text()).compare(plainCaption(a.caption), Qt::CaseInsensitive) == 0) press = b;
            if (!press)
                unexpected_.push_back(QStringLiteral("the box \"%1\" has no button for the answer queued").arg(seen.title));
            seen.expected = press != nullptr;
            answers_.pop_front();
        }
    }
    if (!press) {
        if (!seen.expected && !ending_)
            unexpected_.push_back(QStringLiteral("message box \"%1\": %2").arg(seen.title, seen.text));
        press = box->escapeButton();
        if (!press && !box->buttons().isEmpty()) press = box->buttons().back();
    }
    seen.answer = press ? plainCaption(press->text()) : QString();
    seen_.push_back(seen);
    answeredBox_ = box;
    answeredButton_ = press;
    if (press) QTest::mouseClick(press, Qt::LeftButton);
    else box->reject();
}

void Scenario::serviceModals() {
    if (servicing_) return;
    servicing_ = true;
    if (answeredBox_ && !answeredBox_->isVisible()) answeredBox_ = nullptr;  // it took the click
    QWidget* modal = QApplication::activeModalWidget();
    // A window whose handler runs now is that handler's to answer.
    const bool handled = std::find(handling_.begin(), handling_.end(), modal) != handling_.end();
    if (modal && !handled && modal->isVisible() && !qobject_cast<QProgressDialog*>(modal)) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box && box == answeredBox_) {
            // Answered on an earlier tick and still up: the click was lost
            // (a window manager can still be mapping the box). Press again.
            if (answeredButton_ && modal->windowHandle() && modal->windowHandle()->isExposed())
                QTest::mouseClick(answeredButton_, Qt::LeftButton);
            servicing_ = false;
            return;
        }
        if (QWindow* w = modal->windowHandle(); w && !w->isExposed()) {
            if (unexposed_ != modal) {
                unexposed_ = modal;
                unexposedFor_.start();
            }
            constexpr qint64 kExposeWaitMs = 5000;
            if (unexposedFor_.elapsed() < kExposeWaitMs) {
                servicing_ = false;
                return;
            }
        }
        std::function<void()> handler;
        if (box && !boxHandlers_.empty() && !ending_ &&
            (boxHandlers_.front().first.isEmpty() ||
             box->windowTitle().contains(boxHandlers_.front().first, Qt::CaseInsensitive) ||
             box->text().contains(boxHandlers_.front().first, Qt::CaseInsensitive))) {
            auto act = std::move(boxHandlers_.front().second);
            boxHandlers_.pop_front();
            seen_.push_back({box->windowTitle(), box->text(), QStringLiteral("(handled)"), true});
            handler = [act = std::move(act), box] { act(box); };
        } else if (box) {
            answerBox(box);
        } else if (!dialogs_.empty()) {
            auto act = std::move(dialogs_.front());
            dialogs_.pop_front();
            handler = [act = std::move(act), modal] { act(modal); };
        }
        if (handler) {
            servicing_ = false;  // the handler may show boxes of its own
            // A timer does not fire again while its own slot runs: the boxes
            // and dialogs the handler opens are answered by a timer of their own.
            QTimer nested;
            QObject::connect(&nested, &QTimer::timeout, &nested, [this] { serviceModals(); });
            nested.start(20);
            handling_.push_back(modal);
            handler();
            handling_.erase(std::find(handling_.begin(), handling_.end(), modal));
            return;
        }
        if (auto* d = qobject_cast<QDialog*>(modal); d && !box) {
            unexpected_.push_back(QStringLiteral("dialog \"%1\" (%2)").arg(d->windowTitle(),
                                                                          QString::fromLatin1(d->metaObject()->className())));
            d->reject();
        }
    }
    servicing_ = false;
}

// ---- waiting -----------------------------------------------------------------------------------------

bool Scenario::waitFor(const std::function<bool()>& done, int timeoutMs) {
    return QTest::qWaitFor(done, timeoutMs);
}

void Scenario::settle(int ms) {
    QApplication::processEvents();
    QTest::qWait(ms);
}

}  // namespace fluvanta::scenario
