// A designer's seventh day on the sample network, in the real window: a
// manhole and a pipe added on the plan with the mouse, the manhole moved and
// the plan centred on it, the pipe deleted, with Ctrl+Z and Ctrl+Y pressed
// between; the network saved and opened again. The live section open while
// a level is typed into the Nodes sheet; the long section of the edited
// network previewed and closed by File > Exit, Cancel and its title bar.
// Numbers at the edges - huge, negative, emptied - typed into the Pipes and
// the components sheets. The program closed with an edit unsaved, the save
// question answered each way with the mouse and with the keyboard, and
// started again. The worksheets show what was clicked, worked out from the
// clicked pixel and the plan's scale; the sections show the network as the
// sheets hold it; no cell shows a number no one can read; the file on disc
// is what the answer promised, and the next start opens it.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/forms/FluvantaMain.h"
#include "network/worksheets/WorksheetColumns.h"
#include "plan/forms/PlanPicture.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtCanvas.h"
#include "scenarios/ScenarioHarness.h"
#include "sections/forms/Pvx_CrossSection.h"
#include "sections/forms/Pvx_LongSection.h"

namespace fluvanta::scenario {
namespace {

namespace fs = std::filesystem;

class ScenarioSeventhDay : public Scenario {
protected:
    // The plan's scale as it stands: the point a pixel of the plan stands for.
    double eastAt(QPoint px) {
        const QtCanvas& c = plan().canvas();
        return c.ScaleLeft() + px.x() * c.ScaleWidth() / plan().width();
    }
    double northAt(QPoint px) {
        const QtCanvas& c = plan().canvas();
        return c.ScaleTop() + px.y() * c.ScaleHeight() / plan().height();
    }
    // The caption as the window system shows it: a "*" at its end while
    // there are changes unsaved.
    QString shownCaption() { return main().windowHandle() ? main().windowHandle()->title() : QString(); }
    bool markedChanged() {
        return waitFor([this] { return shownCaption().endsWith('*'); }, 1000);
    }
    static QString threePlaces(double v) { return QString::number(v, 'f', 3); }
    // White pixels of the plan in the 5 x 5 square about a pixel (25: nothing drawn there).
    int whiteAbout(QPoint at) {
        return countPixels(grabPlan(), QColor(255, 255, 255), 8, QRect(at.x() - 2, at.y() - 2, 5, 5));
    }

    // The Nodes sheet takes keys: MH05's Cover Level typed 12.35 over its
    // invert of 9.700 gives a depth of 2.650 at once; then its level of
    // 11.800 is typed back, and its depth of 2.100 with it.
    void expectTheSheetTakesKeys(const char* after) {
        SCOPED_TRACE(after);
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "a modal window was left up";
        chooseSheet(1);
        ASSERT_EQ(cellText(1, 5), "MH05");
        ASSERT_EQ(cellText(5, 5), "9.700");
        clickCell(4, 5);
        type("12.35\n");
        EXPECT_EQ(cellText(4, 5), "12.350");
        EXPECT_EQ(cellText(6, 5), "2.650");
        clickCell(4, 5);
        type("11.8\n");
        EXPECT_EQ(cellText(4, 5), "11.800");
        EXPECT_EQ(cellText(6, 5), "2.100");
    }
    // Ctrl+Z and then Ctrl+Y, pressed on the plan and on the sheet: the
    // program keeps no plan edits to take back, and the keys change nothing.
    void pressUndoAndRedo(const char* after) {
        SCOPED_TRACE(after);
        const SheetTexts before = allSheets();
        chooseSheet(1);
        click(&plan(), QPoint(plan().width() - 5, plan().height() - 5));
        for (QWidget* to : {static_cast<QWidget*>(&plan()), static_cast<QWidget*>(&worksheets())}) {
            key(Qt::Key_Z, Qt::ControlModifier, to);
            key(Qt::Key_Y, Qt::ControlModifier, to);
        }
        settle(100);
        expectSameSheets(before, allSheets(), after);
    }
};

// ---- the plan with the mouse -----------------------------------------------------------------

// On the saved sample, zoomed to its extents: Draw > Add Node clicked at a
// pixel north-west of MH09, the Add Point dialog showing that pixel's place
// worked from the plan's scale, levels 12.800 over 11.600 typed; Draw > Add
// Pipe from the new MH13 to MH09; Draw > Shift Node dragging MH13 by a
// number of pixels; Draw > Center On Node with MH13's row picked; Draw >
// Delete Pipe taking the pipe away again. After each the sheets show what
// was clicked: the node where the pixel stands, the pipe's length and
// gradient from its ends; saved, the program ended and started again, the
// same cells come back.
TEST_F(ScenarioSeventhDay, ANodeAndAPipeClickedOnThePlanAreWhereClickedAndComeBackAfterASave) {
    start();
    openSample();
    chooseMenu({"Draw", "Zoom Extents"});
    const SheetTexts sample = allSheets();
    ASSERT_EQ(sample.at(1).size(), 14u);
    ASSERT_EQ(sample.at(2).size(), 12u);

    // MH13, some 25 m west of MH09 (400150, 200110), clear of every pipe.
    const QPoint at = planPoint(400128, 200098);
    const double clickedE = eastAt(at), clickedN = northAt(at);
    QString shownE, shownN;
    chooseMenu({"Draw", "Add Node"});
    bool added = false;
    whenDialog([&](QWidget* d) {
        added = true;
        settle(100);
        auto* east = d->findChild<QLineEdit*>("NewPt0");
        auto* north = d->findChild<QLineEdit*>("NewPt1");
        ASSERT_NE(east, nullptr);
        ASSERT_NE(north, nullptr);
        shownE = east->text();
        shownN = north->text();
        auto* enter = d->findChild<QRadioButton*>("levelOpt2");
        ASSERT_NE(enter, nullptr);
        click(enter, enter->rect().center());
        const struct {
            const char* box;
            const char* typed;
        } boxes[] = {{"NewPt2", "12.8"}, {"Invert", "11.6"}, {"NodeID", "MH13"}};
        for (const auto& b : boxes) {
            auto* edit = d->findChild<QLineEdit*>(b.box);
            ASSERT_NE(edit, nullptr) << b.box;
            click(edit, edit->rect().center());
            key(Qt::Key_A, Qt::ControlModifier);
            type(QString::fromLatin1(b.typed));
        }
        pressButton(d, "OK");
    });
    click(&plan(), at);
    ASSERT_TRUE(waitFor([&] { return added && QApplication::activeModalWidget() == nullptr; }, 5000));
    key(Qt::Key_Escape, Qt::NoModifier, &plan());
    settle(100);
    EXPECT_EQ(shownE, threePlaces(clickedE)) << "the dialog's East is not the clicked pixel's";
    EXPECT_EQ(shownN, threePlaces(clickedN)) << "the dialog's North is not the clicked pixel's";
    chooseSheet(1);
    ASSERT_EQ(cellText(1, 15), "MH13");
    EXPECT_EQ(cellText(2, 15), threePlaces(clickedE));
    EXPECT_EQ(cellText(3, 15), threePlaces(clickedN));
    EXPECT_EQ(cellText(4, 15), "12.800");
    EXPECT_EQ(cellText(5, 15), "11.600");
    EXPECT_EQ(cellText(6, 15), "1.200");
    chooseSheet(3);
    EXPECT_EQ(cellText(1, 15), "MH13");
    pressUndoAndRedo("the node added");
    chooseSheet(1);
    const double e = cellText(2, 15).toDouble(), n = cellText(3, 15).toDouble();

    // A pipe from MH13 to MH09: it falls from MH13's 11.600 to MH09's 11.200.
    const QPoint from = planPoint(e, n), to = planPoint(400150, 200110);
    EXPECT_EQ(whiteAbout((from + to) / 2), 25) << "the plan has something where the pipe is to run";
    chooseMenu({"Draw", "Add Pipe"});
    click(&plan(), from);
    pointerOver(&plan(), (from + to) / 2);
    pointerOver(&plan(), to);
    click(&plan(), to);
    ASSERT_TRUE(waitFor([] { return windowTitled("Add Pipe") != nullptr; })) << "no Add Pipe dialog";
    QWidget* dialog = windowTitled("Add Pipe");
    auto* ok = dialog->findChild<QPushButton*>("OkButton");
    ASSERT_NE(ok, nullptr);
    click(ok, ok->rect().center());
    ASSERT_TRUE(waitFor([] { return windowTitled("Add Pipe") == nullptr; }));
    key(Qt::Key_Escape, Qt::NoModifier, &plan());
    settle(100);
    const auto pipeLength = [](double de, double dn) { return std::sqrt(de * de + dn * dn + 0.4 * 0.4); };
    const auto gradient = [](double length) { return QStringLiteral("1:%1").arg(std::lround(length / 0.4)); };
    chooseSheet(2);
    ASSERT_EQ(cellText(1, 13), "MH09");
    EXPECT_EQ(cellText(2, 13), "11.200");
    EXPECT_EQ(cellText(5, 13), "MH13");
    EXPECT_EQ(cellText(6, 13), "11.600");
    const double length = pipeLength(400150 - e, 200110 - n);
    EXPECT_EQ(cellText(gColPipeLength, 13), threePlaces(length));
    EXPECT_EQ(cellText(gColPipeGradient, 13), gradient(length));
    chooseSheet(4);
    EXPECT_EQ(cellText(1, 13), "MH09~MH13");
    EXPECT_LT(whiteAbout((planPoint(e, n) + planPoint(400150, 200110)) / 2), 25) << "the pipe is not drawn";
    pressUndoAndRedo("the pipe added");

    // MH13 dragged with Shift Node: it moves by what the pointer moved.
    chooseMenu({"Draw", "Shift Node"});
    const QPoint grab = planPoint(e, n), drop = grab + QPoint(-24, -16);
    const double de = eastAt(drop) - eastAt(grab), dn = northAt(drop) - northAt(grab);
    drag(&plan(), grab, drop);
    settle(200);
    key(Qt::Key_Escape, Qt::NoModifier, &plan());
    chooseSheet(1);
    ASSERT_EQ(cellText(1, 15), "MH13");
    EXPECT_EQ(cellText(2, 15), threePlaces(e + de));
    EXPECT_EQ(cellText(3, 15), threePlaces(n + dn));
    EXPECT_EQ(cellText(5, 15), "11.600");
    const double e2 = cellText(2, 15).toDouble(), n2 = cellText(3, 15).toDouble();
    chooseSheet(2);
    const double length2 = pipeLength(400150 - e2, 200110 - n2);
    EXPECT_EQ(cellText(gColPipeLength, 13), threePlaces(length2));
    EXPECT_EQ(cellText(gColPipeGradient, 13), gradient(length2));
    pressUndoAndRedo("the node shifted");

    // MH13's row picked and the plan centred on it.
    chooseSheet(1);
    clickCell(1, 15);
    chooseMenu({"Draw", "Center On Node"});
    settle(200);
    {
        const QtCanvas& c = plan().canvas();
        const double halfPixel = std::fabs(c.ScaleWidth()) / plan().width();
        EXPECT_NEAR(c.ScaleLeft() + c.ScaleWidth() / 2, e2, halfPixel) << "the plan is not centred on MH13";
        EXPECT_NEAR(c.ScaleTop() + c.ScaleHeight() / 2, n2, std::fabs(c.ScaleHeight()) / plan().height());
    }
    const SheetTexts withPipe = allSheets();

    // The pipe deleted: asked, and answered Yes.
    expectBox("delete this pipe", QMessageBox::Yes);
    chooseMenu({"Draw", "Delete Pipe"});
    const QPoint mid = (planPoint(e2, n2) + planPoint(400150, 200110)) / 2;
    EXPECT_LT(whiteAbout(mid), 25) << "the pipe is not drawn after the plan was centred";
    pointerOver(&plan(), mid);
    click(&plan(), mid);
    chooseSheet(2);
    ASSERT_TRUE(waitFor([&] { return cellText(1, 13).isEmpty(); }, 5000)) << "the pipe stayed";
    key(Qt::Key_Escape, Qt::NoModifier, &plan());
    chooseSheet(4);
    EXPECT_TRUE(cellText(1, 13).isEmpty()) << "the pipe's components stayed";
    EXPECT_EQ(whiteAbout(mid), 25) << "the deleted pipe is still drawn";
    pressUndoAndRedo("the pipe deleted");
    const SheetTexts edited = allSheets();
    EXPECT_EQ(edited.at(1), withPipe.at(1)) << "deleting the pipe changed the nodes";
    EXPECT_EQ(edited.at(2), sample.at(2)) << "the pipes are not the sample's again";

    // Saved with File > Save, the program ended and started again.
    expectBox("Successfully Saved", QMessageBox::Ok);
    chooseMenu({"File", "Save"});
    ASSERT_TRUE(waitFor([this] { return !shownCaption().contains('*'); })) << shownCaption().toStdString();
    const std::string saved = fileText(samplePvx());
    EXPECT_NE(saved.find("\"MH13\",\"" + threePlaces(e2).toStdString() + "\",\"" + threePlaces(n2).toStdString() +
                         "\",\"12.800\",\"11.600\",\"1.200\""),
              std::string::npos)
        << "the file has not MH13 where it was moved to";
    exitProgram();
    start();
    openSample();
    // MH13's angles of nought (000°00'00.0) are written as none, and come
    // back empty.
    SheetTexts reopened = edited;
    ASSERT_GE(reopened[1].size(), 15u);
    EXPECT_EQ(reopened[1][14][7], QString::fromUtf8("000°00'00.0"));
    reopened[1][14][7].clear();
    reopened[1][14][8].clear();
    expectSameSheets(reopened, allSheets(), "opened again");
    expectTheSheetTakesKeys("opened again");
}

// ---- the sections on an edited network ---------------------------------------------------------

class ScenarioSeventhDaySections : public ScenarioSeventhDay {
protected:
    static forms::Pvx_CrossSection* sectionWindow() {
        for (QWidget* w : visibleWindows())
            if (w->objectName() == "Pvx_CrossSection") return dynamic_cast<forms::Pvx_CrossSection*>(w);
        return nullptr;
    }
    // Tools > Cross Section with the pipes it cuts shown, and a line drawn
    // across MH04~MH03 from (400050, 199995) to (400110, 200020).
    forms::Pvx_CrossSection* takeSection() {
        chooseMenu({"Tools", "Cross Section"});
        EXPECT_TRUE(waitFor([] { return sectionWindow() != nullptr; }));
        forms::Pvx_CrossSection* form = sectionWindow();
        if (!form) return nullptr;
        settle(200);
        QAction* lines = nullptr;
        for (QAction* a : form->viewMenu->actions())
            if (a->text() == "Line intersections") lines = a;
        EXPECT_NE(lines, nullptr);
        if (lines && !lines->isChecked()) chooseMenuOf(form, {"View", "Line intersections"});
        const QPoint from = planPoint(400050, 199995), to = planPoint(400110, 200020);
        click(&plan(), from);
        for (int i = 1; i <= 4; ++i) pointerOver(&plan(), from + (to - from) * i / 4);
        click(&plan(), to);
        settle(300);
        return form;
    }
    static QImage sectionPicture(forms::Pvx_CrossSection* form) {
        settle(50);
        return form->Picture1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Report > Long Section of the main run from MH02 (the head pipe
    // MH02~MH01 picked in the series list, the options taken as they stand),
    // handed to `act` while the window is up; `act` closes it. Returns once it
    // has gone and the series list has been put away by its Cancel.
    void runLongSection(const std::function<void(forms::Pvx_LongSection*)>& act) {
        const QString title = QStringLiteral("Pipe Series Selection - Long Section");
        chooseMenu({"Report", "Long Section"});
        ASSERT_TRUE(waitFor([&] { return windowTitled(title) != nullptr; }));
        QWidget* series = windowTitled(title);
        auto* list = series->findChild<QTreeWidget*>("seriesLV");
        ASSERT_NE(list, nullptr);
        QTreeWidgetItem* head = nullptr;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(1).contains("MH02~MH01")) head = list->topLevelItem(i);
        ASSERT_NE(head, nullptr);
        list->scrollToItem(head);
        click(list->viewport(), list->visualItemRect(head).center());
        bool shown = false, closed = false;
        whenDialog([this](QWidget* options) { pressButton(options, "OK"); });
        whenDialog([&](QWidget* window) {
            shown = true;
            auto* form = dynamic_cast<forms::Pvx_LongSection*>(window);
            ASSERT_NE(form, nullptr) << window->windowTitle().toStdString();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
            settle(200);
            QPointer<QWidget> guard = window;
            act(form);
            closed = waitFor([&] { return !guard || !guard->isVisible(); }, 5000);
        });
        pressButton(series, "OK");
        ASSERT_TRUE(waitFor([&] { return shown; }, 20000)) << "no long section window";
        ASSERT_TRUE(waitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
        EXPECT_TRUE(closed) << "the long section stayed up";
        ASSERT_NE(windowTitled(title), nullptr);
        pressButton(windowTitled(title), "Cancel");
        ASSERT_TRUE(waitFor([&] { return windowTitled(title) == nullptr; }, 3000));
        settle(100);
    }
    // MH03's Invert Level typed into the Nodes sheet; its pipes follow.
    void typeMh03Invert(const QString& level) {
        chooseSheet(1);
        clickCell(5, 3);
        type(level + "\n");
    }
};

// The live section across MH04~MH03 drawn; then MH03's Invert Level typed
// 10.1 in the Nodes sheet while the section stands open: the pipe's level at
// MH03 on the Pipes sheet follows, and the section shows the pipe where a
// section taken afresh shows it, not where it was. Closed by its title bar
// and by the Tools menu, the main window takes keys straight after.
TEST_F(ScenarioSeventhDaySections, ALevelTypedWhileTheLiveSectionIsOpenShowsInTheSection) {
    start();
    openSample();
    chooseMenu({"Draw", "Zoom Extents"});
    forms::Pvx_CrossSection* form = takeSection();
    ASSERT_NE(form, nullptr);
    const QImage before = sectionPicture(form);

    typeMh03Invert("10.1");
    chooseSheet(2);
    ASSERT_EQ(cellText(1, 3), "MH04");
    ASSERT_EQ(cellText(6, 3), "10.100") << "the pipe did not take MH03's level";
    ASSERT_EQ(sectionWindow(), form) << "typing closed the section";
    settle(200);
    const QImage whileOpen = sectionPicture(form);
    closeByTitleBar(form);
    ASSERT_TRUE(waitFor([] { return sectionWindow() == nullptr; }, 3000)) << "the title bar left the section open";
    expectTheSheetTakesKeys("the section closed by its title bar");

    forms::Pvx_CrossSection* again = takeSection();
    ASSERT_NE(again, nullptr);
    const QImage fresh = sectionPicture(again);
    EXPECT_NE(fresh, before) << "the section taken afresh does not show the level typed";
    EXPECT_EQ(whileOpen, fresh) << "the open section still showed the pipe at its old level";
    screenshot(again, "seventh-day-live-section.png");
    chooseMenu({"Tools", "Cross Section"});
    ASSERT_TRUE(waitFor([] { return sectionWindow() == nullptr; }, 3000)) << "the Tools menu left the section open";
    expectTheSheetTakesKeys("the section closed from the Tools menu");
}

// The long section of the sample, then of the network with MH03's Invert
// Level typed 10.1 (the run falls to it more steeply and leaves it less so):
// the profile drawn is another, and with the level typed back it is the
// first again. A plot area drawn on the profile shows its page in the
// preview. Each window is closed another way - File > Exit, its Cancel - and
// the main window takes keys straight after.
TEST_F(ScenarioSeventhDaySections, TheLongSectionOfTheEditedNetworkShowsTheEditAndClosesEveryWay) {
    start();
    openSample();
    const auto profileOf = [](forms::Pvx_LongSection* w) {
        settle(100);
        return w->picFullBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    QImage sample, edited, typedBack;
    runLongSection([&](forms::Pvx_LongSection* w) {
        sample = profileOf(w);
        chooseMenuOf(w, {"File", "Exit"});
    });
    expectTheSheetTakesKeys("the long section closed by File > Exit");

    typeMh03Invert("10.1");
    ASSERT_EQ(cellText(5, 3), "10.100");
    runLongSection([&](forms::Pvx_LongSection* w) {
        edited = profileOf(w);
        const QImage emptyPreview = w->picPreviewBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A plot area: the Draw Window tool and two clicks on the profile.
        auto* bar = w->findChild<QToolBar*>();
        ASSERT_NE(bar, nullptr);
        QWidget* drawButton = nullptr;
        for (QAction* a : bar->actions())
            if (a->text() == "Draw Window") drawButton = bar->widgetForAction(a);
        ASSERT_NE(drawButton, nullptr);
        click(drawButton, drawButton->rect().center());
        QWidget* profile = w->picFullBox;
        const QPoint first(profile->width() / 10, profile->height() / 5);
        const QPoint second(profile->width() / 2, profile->height() * 4 / 5);
        click(profile, first);
        for (int i = 1; i <= 4; ++i) pointerOver(profile, first + (second - first) * i / 4);
        click(profile, second);
        settle(200);
        const QImage preview = w->picPreviewBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_NE(preview, emptyPreview) << "the plot area drew no page in the preview";
        screenshot(w, "seventh-day-long-section.png");
        pressButton(w, "Cancel");
    });
    EXPECT_NE(edited, sample) << "the long section does not show the level typed";
    expectTheSheetTakesKeys("the long section closed by its Cancel");

    typeMh03Invert("10.3");
    runLongSection([&](forms::Pvx_LongSection* w) {
        typedBack = profileOf(w);
        closeByTitleBar(w);
    });
    EXPECT_EQ(typedBack, sample) << "the level typed back does not give the sample's long section";
    expectTheSheetTakesKeys("the long section closed by its title bar");
}

// ---- numbers at the edges in the Pipes and the components sheets ------------------------------

// A cell as the user reads it after the edit.
struct SeventhDayShown {
    int sheet = 0, col = 0, row = 0;
    const char* text = nullptr;
};

struct SeventhDayEdge {
    const char* name;
    int sheet, col, row;
    const char* typed;     // "" the cell emptied with Delete
    const char* box;       // the title of the box that refuses it ("" none)
    SeventhDayShown shown[7];
};

void PrintTo(const SeventhDayEdge& e, std::ostream* os) { *os << e.name; }

// MH03 (400080, 200012), cover 12.100 over 10.300, drains to MH04
// (400120, 200020) at 10.000 along Pipes row 3: 40 east and 8 north, a plan
// length of sqrt(1664) = 40.792, 40.793 along its fall of 0.3. MH02
// (400040, 200005) at 10.600 drains to MH03 along Pipes row 2: a plan length
// of sqrt(1649) = 40.608. Pipe Components row 3 is MH04~MH03, its Make Up
// 39.593 of pipe between the chamber walls; Node Components row 3 is MH03,
// Base to First Ring 0.275 and Make Up 1.450.
const SeventhDayEdge kSeventhDayEdges[] = {
    // A node's invert emptied: it has no level, its depth stays as it was,
    // its pipes have no level at it, their gradients cannot be worked out
    // ("?") and their lengths are the plan's.
    {"NodeInvertEmptied", 1, 5, 3, "", "",
     {{1, 5, 3, ""}, {1, 6, 3, "1.800"}, {2, 6, 3, ""}, {2, 10, 3, "?"}, {2, 11, 3, "40.792"}, {2, 10, 2, "?"},
      {2, 11, 2, "40.608"}}},
    // A million metres below: the depth is 1000012.100; MH04~MH03 climbs
    // 1000010 to MH04, sqrt(1664 + 1000010^2) = 1000010.001 long, 1:-1; MH03~MH02
    // falls 1000010.6 over sqrt(1649 + 1000010.6^2) = 1000010.601, 1:1.
    {"NodeInvertAMillionBelow", 1, 5, 3, "-1e6", "",
     {{1, 5, 3, "-1000000.000"}, {1, 6, 3, "1000012.100"}, {2, 6, 3, "-1000000.000"}, {2, 11, 3, "1000010.001"},
      {2, 10, 3, "1:-1"}, {2, 11, 2, "1000010.601"}, {2, 10, 2, "1:1"}}},
    // The Outlet Levels come from the nodes: locked, they take no typing.
    {"PipeOutletLevelLocked", 2, 6, 3, "-5", "", {{2, 6, 3, "10.300"}, {2, 10, 3, "1:136"}, {2, 11, 3, "40.793"}}},
    // An Inlet Level below the datum: the fall is 10.8, sqrt(1664 + 10.8^2) =
    // 42.198 long, 1:4 (42.198 / 10.8 = 3.9).
    {"PipeInletLevelNegative", 2, 3, 3, "-0.5", "", {{2, 3, 3, "-0.500"}, {2, 11, 3, "42.198"}, {2, 10, 3, "1:4"}}},
    // An offset far beyond any chamber is refused with a box; nothing changes.
    {"PipeHzOffsetVast", 2, 4, 3, "1e15", "Error with value", {{2, 4, 3, ""}, {2, 11, 3, "40.793"}}},
    // A radius of 10^15 m bends the pipe by nothing: its length is the chord's.
    {"PipeRadiusVast", 2, 9, 3, "-1e15", "", {{2, 9, 3, "-1000000000000000.000"}, {2, 11, 3, "40.793"}}},
    // The chamber's dimensions are worked out: display-only, they take no typing.
    {"OutletDiaDisplayOnly", 3, 3, 3, "-0.3", "", {{3, 3, 3, "0.225"}}},
    {"BaseDepthDisplayOnly", 3, 4, 3, "-1e15", "", {{3, 4, 3, "0.225"}}},
    // First Ring Adjust adds to Base to First Ring and takes from the Make Up.
    {"FirstRingAdjustHuge", 3, 9, 3, "99999999", "",
     {{3, 9, 3, "99999999.000"}, {3, 8, 3, "99999999.275"}, {3, 26, 3, "-99999997.550"}}},
    {"FirstRingAdjustNegative", 3, 9, 3, "-0.1", "", {{3, 9, 3, "-0.100"}, {3, 8, 3, "0.175"}, {3, 26, 3, "1.550"}}},
    // A stub's length is taken from the pipe's Make Up.
    {"StubNegative", 4, 4, 3, "-2", "", {{4, 4, 3, "-2.000"}, {4, 9, 3, "41.593"}}},
    {"StubHuge", 4, 4, 3, "99999999", "", {{4, 4, 3, "99999999.000"}, {4, 9, 3, "-99999959.407"}}},
    // A number cell takes digits only: the "e" of 1e15 never reaches it.
    {"StubWithALetter", 4, 4, 3, "1e15", "", {{4, 4, 3, "115.000"}, {4, 9, 3, "-75.407"}}},
};

class ScenarioSeventhDayEdges : public ScenarioSeventhDay, public ::testing::WithParamInterface<SeventhDayEdge> {};

// Each number typed into its cell and Enter pressed (or the cell emptied
// with Delete): the cells show what the rules give, worked by hand above; no
// cell of the four sheets and nothing on the status bar shows a number no
// one can read; saved, the file holds none either.
TEST_P(ScenarioSeventhDayEdges, EveryCellShowsAReadableNumber) {
    const SeventhDayEdge& c = GetParam();
    start();
    openSample();
    if (*c.box) expectBox(QString::fromLatin1(c.box), QMessageBox::Ok);
    chooseSheet(c.sheet);
    clickCell(c.col, c.row);
    if (*c.typed) {
        type(QString::fromLatin1(c.typed) + "\n");
    } else {
        key(Qt::Key_Delete);
        key(Qt::Key_Return);
    }
    settle(50);
    if (*c.box) {
        EXPECT_EQ(boxesMatching(QString::fromLatin1(c.box)), 1) << "no box refused it";
    }
    for (const SeventhDayShown& want : c.shown) {
        if (!want.text) break;
        chooseSheet(want.sheet);
        EXPECT_EQ(cellText(want.col, want.row).toStdString(), want.text)
            << "sheet " << want.sheet << ", column " << want.col << ", row " << want.row;
    }
    const QString said = statusText().toLower();
    EXPECT_FALSE(said.contains("inf") || said.contains("nan")) << said.toStdString();
    expectNoUnreadableNumber(c.name);

    expectBox("Successfully Saved", QMessageBox::Ok);
    chooseMenu({"File", "Save"});
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Successfully Saved") == 1; }));
    const std::string saved = fileText(samplePvx());
    for (const char* unreadable : {"inf\"", "nan\"", "INF\"", "NAN\"", "e+"})
        EXPECT_EQ(saved.find(unreadable), std::string::npos) << "the file holds " << unreadable;
    expectTheSheetTakesKeys(c.name);
}

INSTANTIATE_TEST_SUITE_P(SeventhDay, ScenarioSeventhDayEdges, ::testing::ValuesIn(kSeventhDayEdges),
                         [](const ::testing::TestParamInfo<SeventhDayEdge>& info) {
                             return std::string(info.param.name);
                         });

// ---- the save question when the program closes -------------------------------------------------

enum class SeventhDayClose { ExitMenu, ExitByKeys, TitleBar };
enum class SeventhDayAnswer { Yes, No, Cancel };

struct SeventhDayEnding {
    const char* name;
    SeventhDayClose close;
    SeventhDayAnswer answer;
    // By the keyboard: Enter for the default (Yes), the letter of Yes or No,
    // Tab to Cancel and Space; else the answer's button clicked.
    bool byKeyboard;
};

void PrintTo(const SeventhDayEnding& e, std::ostream* os) { *os << e.name; }

const SeventhDayEnding kSeventhDayEndings[] = {
    {"ExitClickedYes", SeventhDayClose::ExitMenu, SeventhDayAnswer::Yes, false},
    {"AltFXThenEnter", SeventhDayClose::ExitByKeys, SeventhDayAnswer::Yes, true},
    {"TitleBarThenY", SeventhDayClose::TitleBar, SeventhDayAnswer::Yes, true},
    {"TitleBarClickedNo", SeventhDayClose::TitleBar, SeventhDayAnswer::No, false},
    {"ExitThenN", SeventhDayClose::ExitMenu, SeventhDayAnswer::No, true},
    {"TitleBarClickedCancel", SeventhDayClose::TitleBar, SeventhDayAnswer::Cancel, false},
    {"AltFXThenTabToCancel", SeventhDayClose::ExitByKeys, SeventhDayAnswer::Cancel, true},
};

class ScenarioSeventhDayEnding : public ScenarioSeventhDay, public ::testing::WithParamInterface<SeventhDayEnding> {};

// MH03's Invert Level typed 10.25 over 10.300 (the depth 1.800 becomes
// 1.850), then the program closed. Yes saves the level and the program
// ends; No ends it with the file as it was; Cancel keeps the window with the
// level and the file as it was. The next start opens the file from the
// Recent list with what the answer kept.
TEST_P(ScenarioSeventhDayEnding, TheFileIsWhatTheAnswerPromisedAndTheNextStartOpensIt) {
    const SeventhDayEnding& p = GetParam();
    start();
    openSample();
    const std::string before = fileText(samplePvx());
    chooseSheet(1);
    clickCell(5, 3);
    type("10.25\n");
    ASSERT_EQ(cellText(6, 3), "1.850");
    ASSERT_TRUE(markedChanged()) << shownCaption().toStdString();

    bool asked = false;
    whenBox("Do you want to save the changes?", [&](QMessageBox* box) {
        asked = true;
        EXPECT_EQ(box->text(), "File has not been saved.  Do you want to save the changes?");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        settle(50);
        const QMessageBox::StandardButton which = p.answer == SeventhDayAnswer::Yes  ? QMessageBox::Yes
                                                  : p.answer == SeventhDayAnswer::No ? QMessageBox::No
                                                                                     : QMessageBox::Cancel;
        QAbstractButton* button = box->button(which);
        ASSERT_NE(button, nullptr);
        if (!p.byKeyboard) {
            clickFromScreen(button, button->rect().center());
        } else if (p.answer == SeventhDayAnswer::Yes && p.close == SeventhDayClose::ExitByKeys) {
            EXPECT_EQ(box->defaultButton(), button) << "Enter does not answer Yes";
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        } else if (p.answer == SeventhDayAnswer::Cancel) {
            // Cancel has no letter: Tab to it, then Space.
            for (int i = 0; i < 4 && QApplication::focusWidget() != button; ++i)
                QTest::keyClick(box->windowHandle(), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), button) << "Tab does not reach Cancel";
            QTest::keyClick(box->windowHandle(), Qt::Key_Space);
        } else {
            QTest::keyClick(box->windowHandle(), p.answer == SeventhDayAnswer::Yes ? Qt::Key_Y : Qt::Key_N);
        }
        // A letter presses its button as a click would, after a moment.
        QPointer<QMessageBox> guard(box);
        EXPECT_TRUE(waitFor([&guard] { return !guard || !guard->isVisible(); }, 3000)) << "the answer left the box up";
    });
    // The save a Yes makes says so.
    if (p.answer == SeventhDayAnswer::Yes) expectBox("Successfully Saved", QMessageBox::Ok);
    switch (p.close) {
        case SeventhDayClose::ExitMenu: chooseMenu({"File", "Exit"}); break;
        case SeventhDayClose::ExitByKeys:
            key(Qt::Key_F, Qt::AltModifier);
            ASSERT_TRUE(waitFor([this] { return menuAction({"File"})->menu()->isVisible(); })) << "Alt+F opened no menu";
            key(Qt::Key_X);
            break;
        case SeventhDayClose::TitleBar: closeByTitleBar(&main()); break;
    }
    ASSERT_TRUE(waitFor([&] { return asked; }, 5000)) << "closing with a change asked nothing";
    const bool ends = p.answer != SeventhDayAnswer::Cancel;
    waitFor([&] { return !main().isVisible(); }, ends ? 5000 : 500);
    settle(100);
    EXPECT_EQ(main().isVisible(), !ends);
    if (!ends) {
        EXPECT_EQ(cellText(5, 3), "10.250");
        EXPECT_EQ(cellText(6, 3), "1.850");
        EXPECT_TRUE(markedChanged()) << shownCaption().toStdString();
        expectTheSheetTakesKeys("after Cancel");
    }
    const std::string after = fileText(samplePvx());
    const std::string mh03 = "\"MH03\",\"400080.000\",\"200012.000\",\"12.100\",\"10.250\",\"1.850\"";
    if (p.answer == SeventhDayAnswer::Yes) {
        EXPECT_NE(after.find(mh03), std::string::npos) << "Yes did not save the level typed";
        // Whole: every section of the sample is there, the last one too.
        for (const char* section : {"[nodes]", "[pipes]", "[builder]", "[buildpipe]", "[Library]", "[STYLES]"})
            EXPECT_NE(after.find(section), std::string::npos) << section << " is missing from the file saved";
        for (const auto& entry : fs::directory_iterator(projectFolder()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
                << "a half-written file was left: " << entry.path();
    } else {
        EXPECT_EQ(after, before) << "the file changed";
    }
    endProgram();

    // The next start: the Recent list opens the file with what was kept.
    start();
    openSample();
    chooseSheet(1);
    EXPECT_EQ(cellText(5, 3), p.answer == SeventhDayAnswer::Yes ? "10.250" : "10.300");
    EXPECT_EQ(cellText(6, 3), p.answer == SeventhDayAnswer::Yes ? "1.850" : "1.800");
    EXPECT_FALSE(shownCaption().contains('*')) << shownCaption().toStdString();
    expectTheSheetTakesKeys("the next start");
}

INSTANTIATE_TEST_SUITE_P(SeventhDay, ScenarioSeventhDayEnding, ::testing::ValuesIn(kSeventhDayEndings),
                         [](const ::testing::TestParamInfo<SeventhDayEnding>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace fluvanta::scenario
