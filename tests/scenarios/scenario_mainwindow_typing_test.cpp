// Typing into the worksheets as a designer does: a new manhole with its
// levels, capitals and all, with Shift and Ctrl pressed on their own between.
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTableView>
#include <QToolTip>

#include "app/forms/FluvantaMain.h"
#include "platform/qt/GridView.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

class ScenarioTyping : public Scenario {};

TEST_F(ScenarioTyping, ANodeTypedIntoTheNodesSheetWithItsLevels) {
    start();
    openSample();
    chooseSheet(1);
    // The sample holds MH01 to MH12, SW01 and SW02; a new row comes after them.
    ASSERT_EQ(cellText(1, 14), "SW02");
    clickCell(1, 14);
    chooseMenu({"Edit", "Add Row"});
    clickCell(1, 15);
    type("MH14\t400190\t200020\t11.7\t9.9\n");
    EXPECT_EQ(cellText(1, 15), "MH14");
    EXPECT_EQ(cellText(2, 15), "400190.000");
    EXPECT_EQ(cellText(3, 15), "200020.000");
    EXPECT_EQ(cellText(4, 15), "11.700");
    EXPECT_EQ(cellText(5, 15), "9.900");
    // The depth follows from the two levels.
    EXPECT_EQ(cellText(6, 15), "1.800");
}

// A level still being typed when another sheet's tab is clicked goes into
// its cell, as leaving the cell by a click on another cell puts it there.
TEST_F(ScenarioTyping, ALevelTypedThenAnotherSheetChosenIsKept) {
    start();
    openSample();
    chooseSheet(1);
    clickCell(4, 2);  // MH02's Cover Level
    type("12.35");
    chooseSheet(2);
    chooseSheet(1);
    EXPECT_EQ(cellText(4, 2), "12.350");
}

TEST_F(ScenarioTyping, ShiftAndCtrlAloneWhileACellIsEditedChangeNothing) {
    start();
    openSample();
    clickCell(1, 14);
    chooseMenu({"Edit", "Add Row"});
    clickCell(1, 15);
    type("mh");
    ASSERT_TRUE(worksheets().isEditing());
    // (Alt alone takes the keyboard to the menu bar, as on every desktop.)
    for (Qt::Key k : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Meta, Qt::Key_CapsLock, Qt::Key_Shift})
        modifierAlone(k);
    ASSERT_TRUE(worksheets().isEditing());
    type("15\n");
    EXPECT_EQ(cellText(1, 15), "mh15");
    EXPECT_EQ(cellText(1, 14), "SW02");
}

TEST_F(ScenarioTyping, ALetterInALevelCellTurnsItOrangeAndSaysWhy) {
    start();
    openSample();
    clickCell(4, 1);  // MH01's Cover Level, 12.400 over an invert of 10.900
    type("11.3a\n");
    EXPECT_EQ(cellText(4, 1), "11.3a");
    EXPECT_EQ(cellBackground(4, 1), QColor(255, 128, 0));
    EXPECT_EQ(cellText(6, 1), "1.500");  // the old depth stays
    // The status bar says why ...
    EXPECT_TRUE(statusText().contains("\"11.3a\" is not a number")) << statusText().toStdString();
    // ... and so does the cell's tool tip, where the pointer rests on it.
    QTableView* table = worksheets().tableView();
    const QRect r = table->visualRect(worksheets().cellIndex(4, 1));
    QHelpEvent help(QEvent::ToolTip, r.center(), table->viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(table->viewport(), &help);
    EXPECT_TRUE(QToolTip::text().contains("is not a number")) << QToolTip::text().toStdString();
    // Put right, the cell is white again and the note goes.
    clickCell(4, 1);
    type("11.3\n");
    EXPECT_EQ(cellText(4, 1), "11.300");
    EXPECT_EQ(cellText(6, 1), "0.400");
    EXPECT_NE(cellBackground(4, 1), QColor(255, 128, 0));
    EXPECT_FALSE(statusText().contains("not a number")) << statusText().toStdString();
}

}  // namespace
}  // namespace fluvanta::scenario
