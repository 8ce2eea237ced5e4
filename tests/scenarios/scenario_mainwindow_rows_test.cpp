// Rows added to the worksheets and values replaced in them, as a designer
// does it in the real window: a new row takes the formats of the rows above
// it at once, the cursor stays where the designer was, a Replace All of a
// node type leaves the status bar telling the truth and the pipes' make-ups
// following the new chambers, and Help says plainly what it has.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "app/forms/FluvantaMain.h"
#include "network/worksheets/WorksheetColumns.h"
#include "platform/qt/GridView.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

const QColor kMarkedOrange(255, 128, 0);
const QColor kWorkedOutGrey(225, 225, 225);

Qt::Alignment HorizontalOf(const QModelIndex& idx) {
    return idx.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
}

// One way of adding a row, on one sheet of the sample network.
struct RowAdding {
    const char* name;
    int sheet;
    const char* how;    // "menu": Edit > Add Row; "down": Down on the last row
};

void PrintTo(const RowAdding& r, std::ostream* os) { *os << r.name; }

const RowAdding kAddings[] = {
    {"NodesByTheMenu", 1, "menu"},
    {"NodesByDownOnTheLastRow", 1, "down"},
    {"PipesByTheMenu", 2, "menu"},
    {"PipesByDownOnTheLastRow", 2, "down"},
};

class ScenarioAddedRow : public Scenario, public ::testing::WithParamInterface<RowAdding> {
protected:
    // The column, row of the worksheet's current cell.
    std::pair<int, int> currentCell() {
        const QModelIndex cur = worksheets().tableView()->currentIndex();
        for (int row = 1; row <= 40; ++row)
            for (int col = 1; col <= 16; ++col)
                if (worksheets().cellIndex(col, row) == cur) return {col, row};
        return {0, 0};
    }
};

TEST_P(ScenarioAddedRow, TakesTheFormatsOfTheRowsAboveAndTheCursorStays) {
    const RowAdding& r = GetParam();
    start();
    openSample();
    chooseSheet(r.sheet);
    int last = 1;
    while (worksheets().cellIndex(1, last + 1).isValid()) ++last;
    const int added = last + 1;
    ASSERT_FALSE(cellText(1, 1).isEmpty());
    clickCell(3, last);
    if (std::string(r.how) == "menu") {
        chooseMenu({"Edit", "Add Row"});
        // The cursor stays on the cell it was on.
        EXPECT_EQ(currentCell(), std::make_pair(3, last));
    } else {
        key(Qt::Key_Down);
        EXPECT_EQ(currentCell(), std::make_pair(3, added));
    }
    ASSERT_TRUE(worksheets().cellIndex(1, added).isValid()) << "no row was added";
    // Every cell of the new row is formatted as the cell above it: its
    // alignment, colour and what an empty cell shows.
    const int cols = r.sheet == 1 ? 12 : 15;
    for (int col = 1; col <= cols; ++col) {
        const QModelIndex above = worksheets().cellIndex(col, last), below = worksheets().cellIndex(col, added);
        SCOPED_TRACE("column " + std::to_string(col));
        EXPECT_EQ(HorizontalOf(below), HorizontalOf(above));
        if (!cellText(col, last).isEmpty() && cellBackground(col, last) != kMarkedOrange) {
            EXPECT_EQ(cellBackground(col, added), cellBackground(col, last));
        }
        EXPECT_EQ(bool(below.flags() & Qt::ItemIsEditable), bool(above.flags() & Qt::ItemIsEditable));
    }
    if (r.sheet == 1) {
        // A number typed into the new row stands right, formatted as it is typed.
        EXPECT_TRUE(HorizontalOf(worksheets().cellIndex(2, added)) & Qt::AlignRight);
        // The angle cells show the angle pattern, empty or not.
        EXPECT_EQ(cellText(8, added), cellText(8, last));
        EXPECT_EQ(cellText(9, added), cellText(9, last));
    } else {
        EXPECT_EQ(cellBackground(10, added), kWorkedOutGrey);  // Gradient 1:n is worked out
        EXPECT_FALSE(worksheets().cellIndex(10, added).flags() & Qt::ItemIsEditable);
    }
}

INSTANTIATE_TEST_SUITE_P(Added, ScenarioAddedRow, ::testing::ValuesIn(kAddings),
                         [](const ::testing::TestParamInfo<RowAdding>& info) { return std::string(info.param.name); });

class ScenarioReplaceAll : public Scenario {
protected:
    QPushButton* button(QWidget* dialog, const char* name) {
        auto* b = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    // Edit > Find & Replace, the replace controls shown, both boxes typed
    // into and Replace All pressed; the dialog closed with Cancel.
    void replaceAll(const QString& find, const QString& with) {
        chooseMenu({"Edit", "Find  Replace"});
        QWidget* dialog = nullptr;
        ASSERT_TRUE(waitFor([&] { return (dialog = windowTitled(QStringLiteral("Find & Replace"))) != nullptr; }));
        auto* findBox = dialog->findChild<QLineEdit*>(QStringLiteral("FindBox"));
        ASSERT_NE(findBox, nullptr);
        click(findBox, findBox->rect().center());
        type(find);
        QPushButton* replace = button(dialog, "Replace");
        ASSERT_TRUE(replace && replace->isEnabled());
        click(replace, replace->rect().center());  // shows the replace controls
        auto* withBox = dialog->findChild<QLineEdit*>(QStringLiteral("ReplaceBox"));
        ASSERT_TRUE(withBox && withBox->isVisible());
        click(withBox, withBox->rect().center());
        type(with);
        expectBox("Replace All completed", QMessageBox::Ok);
        QPushButton* all = button(dialog, "Replace_All");
        ASSERT_TRUE(all && all->isVisible());
        click(all, all->rect().center());
        ASSERT_TRUE(waitFor([this] { return boxesMatching("Replace All completed") == 1; }, 10000));
        QPushButton* cancel = button(dialog, "CancelButton");
        ASSERT_NE(cancel, nullptr);
        click(cancel, cancel->rect().center());
        ASSERT_TRUE(waitFor([] { return windowTitled(QStringLiteral("Find & Replace")) == nullptr; }));
    }
};

// Replaced by a type of the library, the node types stay white and nothing
// is said to be wrong with them.
TEST_F(ScenarioReplaceAll, ANodeTypeReplacedByAnotherOfTheLibrary) {
    start();
    openSample();
    chooseSheet(1);
    clickCell(1, 1);
    replaceAll(QStringLiteral("F3A_1200"), QStringLiteral("F3D_2100"));
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(cellText(7, row), "F3D_2100") << row;
        EXPECT_NE(cellBackground(7, row), kMarkedOrange) << row;
    }
    EXPECT_EQ(cellText(7, 5), "F3B_1500");
    clickCell(7, 2);
    EXPECT_FALSE(statusText().contains(QStringLiteral("not a number"))) << statusText().toStdString();
    EXPECT_FALSE(statusText().contains(QStringLiteral("library"))) << statusText().toStdString();
}

// The pipes at the nodes whose type was replaced show make-ups for their
// new chambers at once: a larger chamber leaves less pipe between the walls,
// and the network saved and opened again (which works every sheet out
// afresh) shows the same make-ups.
TEST_F(ScenarioReplaceAll, PipeMakeUpsFollowTheNodeTypesAsOpeningTheNetworkAgainGivesThem) {
    start();
    openSample();
    // The Pipe Components make-ups by pipe GUID, as the sheet shows them.
    auto makeUps = [this] {
        chooseSheet(4);
        std::map<std::string, std::string> m;
        for (int row = 1; worksheets().cellIndex(1, row).isValid(); ++row)
            if (!cellText(gColPipeCompGuidRef, row).isEmpty())
                m[cellText(gColPipeCompGuidRef, row).toStdString()] = cellText(gColPipeCompMakeUp, row).toStdString();
        return m;
    };
    const std::map<std::string, std::string> before = makeUps();
    ASSERT_GE(before.size(), 4u);
    chooseSheet(1);
    clickCell(1, 1);
    replaceAll(QStringLiteral("F3A_1200"), QStringLiteral("F3D_2100"));
    const std::map<std::string, std::string> replaced = makeUps();
    ASSERT_EQ(replaced.size(), before.size());
    int shorter = 0;
    for (const auto& [guid, was] : before) {
        const std::string& now = replaced.at(guid);
        if (now == was) continue;
        EXPECT_LT(std::stod(now), std::stod(was)) << guid << " " << was;
        ++shorter;
    }
    EXPECT_GE(shorter, 3) << "the make-ups did not follow the chambers";

    expectBox("Successfully Saved", QMessageBox::Ok);
    chooseMenu({"File", "Save"});
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Successfully Saved") == 1; }));
    expectBox("save any changes", QMessageBox::No);
    openSample();
    EXPECT_EQ(makeUps(), replaced);
}

// Replaced by a type the library lacks, the types are marked and the status
// bar says why in the library's terms; after the network is saved and
// opened again the marks are there and a marked cell still says why.
TEST_F(ScenarioReplaceAll, ANodeTypeTheLibraryLacksIsMarkedAndExplained) {
    start();
    openSample();
    chooseSheet(1);
    clickCell(1, 1);
    replaceAll(QStringLiteral("F3A_1200"), QStringLiteral("F3Z_1200"));
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(cellText(7, row), "F3Z_1200") << row;
        EXPECT_EQ(cellBackground(7, row), kMarkedOrange) << row;
    }
    clickCell(7, 3);
    const QString why = statusText();
    EXPECT_TRUE(why.contains(QStringLiteral("F3Z_1200")) && why.contains(QStringLiteral("library"))) << why.toStdString();
    EXPECT_FALSE(why.contains(QStringLiteral("not a number"))) << why.toStdString();

    expectBox("Successfully Saved", QMessageBox::Ok);
    chooseMenu({"File", "Save"});
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Successfully Saved") == 1; }));
    EXPECT_TRUE(waitFor([this] { return !main().isWindowModified(); }, 2000)) << "the save left the network modified";
    // (Opening over a network that holds rows always asks.)
    expectBox("save any changes", QMessageBox::No);
    openSample();
    chooseSheet(1);
    EXPECT_EQ(cellText(7, 1), "F3Z_1200");
    EXPECT_FALSE(statusText().contains(QStringLiteral("not a number"))) << statusText().toStdString();
    clickCell(7, 2);
    EXPECT_EQ(cellBackground(7, 2), kMarkedOrange);
    EXPECT_TRUE(statusText().contains(QStringLiteral("\"F3Z_1200\" is not a node type of the library")))
        << statusText().toStdString();
}

// The reason goes with the network it was given for: the network opened
// again without saving has its types back, and nothing is said of them.
TEST_F(ScenarioReplaceAll, TheReasonDoesNotOutliveTheNetworkItWasGivenFor) {
    start();
    openSample();
    chooseSheet(1);
    clickCell(1, 1);
    replaceAll(QStringLiteral("F3A_1200"), QStringLiteral("F3Z_1200"));
    clickCell(7, 3);
    ASSERT_TRUE(statusText().contains(QStringLiteral("library"))) << statusText().toStdString();
    expectBox("Changes have been made", QMessageBox::No);
    openSample();
    chooseSheet(1);
    EXPECT_EQ(cellText(7, 3), "F3A_1200");
    EXPECT_NE(cellBackground(7, 3), kMarkedOrange);
    EXPECT_FALSE(statusText().contains(QStringLiteral("F3Z_1200"))) << statusText().toStdString();
    clickCell(7, 3);
    EXPECT_FALSE(statusText().contains(QStringLiteral("F3Z_1200"))) << statusText().toStdString();
}

class ScenarioEscapeInACell : public Scenario {};

// Escape while a value is typed gives the typing up, in a plain cell as in a
// list cell; the plan tool that was on is given up as well.
TEST_F(ScenarioEscapeInACell, GivesUpWhatWasTypedAndThePlanTool) {
    start();
    openSample();
    chooseSheet(1);
    chooseMenu({"Draw", "Add Node"});
    QAction* addNode = menuAction({"Draw", "Add Node"});
    ASSERT_NE(addNode, nullptr);
    ASSERT_TRUE(addNode->isChecked());
    const struct {
        int col, row;
        const char* typed;
        const char* kept;
    } cells[] = {{4, 2, "13.5", "12.300"}, {1, 3, "MH99", "MH03"}, {7, 4, "F3D", "F3A_1200"}, {10, 4, "GRA", "D400"}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.typed);
        clickCell(c.col, c.row);
        type(QString::fromLatin1(c.typed));
        ASSERT_TRUE(worksheets().isEditing());
        key(Qt::Key_Escape);
        EXPECT_TRUE(waitFor([this] { return !worksheets().isEditing(); }, 1000));
        settle(50);
        EXPECT_EQ(cellText(c.col, c.row), QString::fromLatin1(c.kept));
    }
    EXPECT_FALSE(main().isWindowModified()) << "nothing was changed";
    EXPECT_FALSE(addNode->isChecked());
}

class ScenarioHelp : public Scenario {};

// No help file comes with the program: Help > Contents says so, and where
// one would be read from.
TEST_F(ScenarioHelp, ContentsSaysThatNoHelpFileIsInstalled) {
    start();
    expectBox("Help", QMessageBox::Ok);
    chooseMenu({"Help", "Contents"});
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Help") == 1; }));
    const SeenBox& told = boxesSeen().back();
    EXPECT_TRUE(told.text.contains(QStringLiteral("No help file is installed"))) << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(QStringLiteral("Fluvanta.chm"))) << told.text.toStdString();
    EXPECT_FALSE(told.text.contains(QStringLiteral("was not found"))) << told.text.toStdString();
    EXPECT_TRUE(main().isVisible());
}

}  // namespace
}  // namespace fluvanta::scenario
