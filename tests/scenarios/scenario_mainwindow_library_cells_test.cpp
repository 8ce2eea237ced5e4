// The worksheet cells that name a library entry (a node's Type, Cover Type,
// CoverSlab and ReduceSlab, a pipe's Type), typed into as a designer types:
// an ID of the library is kept, in the library's capitals; one the library
// lacks is kept as typed and marked orange, with the reason on the status
// bar; what is typed is completed from the library's list as it is typed.
#include <QComboBox>
#include <QLineEdit>

#include <ostream>
#include <string>

#include "app/forms/FluvantaMain.h"
#include "platform/qt/GridView.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

const QColor kNotInLibraryOrange(255, 128, 0);

// One typing into a library cell of the sample network.
struct LibraryTyping {
    const char* name;
    int sheet, col, row;  // the sample's MH01 row (Nodes) or MH02~MH01 (Pipes); slabs empty
    const char* typed;    // "\n" is Enter
    const char* kept;     // the cell's text afterwards
    bool orange;          // marked as not in the library
};

void PrintTo(const LibraryTyping& t, std::ostream* os) { *os << t.name; }

// Nodes: 7 Type, 10 Cover Type, 11 CoverSlab, 12 ReduceSlab; Pipes: 8 Type.
const LibraryTyping kTypings[] = {
    {"NodeTypeOverAnother", 1, 7, 1, "F3B_1500\n", "F3B_1500", false},
    {"NodeTypeInSmallLetters", 1, 7, 1, "f3c_1800\n", "F3C_1800", false},
    {"NodeTypeTheLibraryLacks", 1, 7, 1, "F9Z_1200\n", "F9Z_1200", true},
    // F1A_1200 is the start of F1A_1200BRICK: the shorter is meant.
    {"NodeTypeThatStartsALongerOne", 1, 7, 1, "F1A_1200\n", "F1A_1200", false},
    // The list completes a start that only one entry has.
    {"NodeTypeCompletedFromItsStart", 1, 7, 1, "s3c\n", "S3C_1800", false},
    // Delete drops what the list offered, leaving what was typed.
    {"NodeTypeCompletionDropped", 1, 7, 1, "S3C\x7f\n", "S3C", true},
    {"CoverType", 1, 10, 1, "d400hd\n", "D400HD", false},
    {"CoverTypeTheLibraryLacks", 1, 10, 1, "B125\n", "B125", true},
    {"CoverSlab", 1, 11, 1, "CS1200 ECC600\n", "CS1200 ECC600", false},
    {"ReduceSlab", 1, 12, 1, "cs900 cen675\n", "CS900 CEN675", false},
    {"PipeType", 2, 8, 1, "FD_0225G\n", "FD_0225G", false},
    {"PipeTypeInSmallLetters", 2, 8, 1, "fw_0150a\n", "FW_0150A", false},
    {"PipeTypeTheLibraryLacks", 2, 8, 1, "PVC150\n", "PVC150", true},
};

class ScenarioLibraryCells : public Scenario, public ::testing::WithParamInterface<LibraryTyping> {
protected:
    // Types into the focused cell editor; "\x7f" presses Delete.
    void typeKeys(const QString& text) {
        for (const QChar c : text) {
            if (c == QChar(0x7f)) key(Qt::Key_Delete);
            else type(QString(c));
        }
    }
};

TEST_P(ScenarioLibraryCells, TypedIdIsKeptAndCheckedAgainstTheLibrary) {
    const LibraryTyping& t = GetParam();
    start();
    openSample();
    chooseSheet(t.sheet);
    ASSERT_FALSE(cellText(1, t.row).isEmpty()) << "the sample's row is there";
    clickCell(t.col, t.row);
    typeKeys(QString::fromLatin1(t.typed));
    EXPECT_FALSE(worksheets().isEditing());
    EXPECT_EQ(cellText(t.col, t.row), QString::fromLatin1(t.kept));
    if (t.orange) {
        EXPECT_EQ(cellBackground(t.col, t.row), kNotInLibraryOrange);
        // The reason names the library, not numbers.
        clickCell(t.col, t.row);
        const QString why = statusText();
        EXPECT_TRUE(why.contains(QString::fromLatin1(t.kept)) && why.contains(QStringLiteral("library")))
            << why.toStdString();
        EXPECT_FALSE(why.contains(QStringLiteral("not a number"))) << why.toStdString();
    } else {
        EXPECT_NE(cellBackground(t.col, t.row), kNotInLibraryOrange);
    }
    // The row stays where it was: the next row is untouched.
    EXPECT_NE(cellText(t.col, t.row + 1), QString::fromLatin1(t.kept));
}

INSTANTIATE_TEST_SUITE_P(Typed, ScenarioLibraryCells, ::testing::ValuesIn(kTypings),
                         [](const ::testing::TestParamInfo<LibraryTyping>& info) {
                             return std::string(info.param.name);
                         });

class ScenarioLibraryCellRow : public Scenario {};

// A node typed into a new row, its Type among the rest.
TEST_F(ScenarioLibraryCellRow, ATypeTypedIntoANewRowIsKept) {
    start();
    openSample();
    chooseSheet(1);
    clickCell(1, 14);
    chooseMenu({"Edit", "Add Row"});
    clickCell(7, 15);
    type(QStringLiteral("F3A_1200\n"));
    EXPECT_EQ(cellText(7, 15), "F3A_1200");
    EXPECT_NE(cellText(7, 15), "BASEUNIT WW 1200 150");
    // Given an ID, the row's library cells are checked: the type stays white.
    clickCell(1, 15);
    type(QStringLiteral("MH15\n"));
    EXPECT_EQ(cellText(1, 15), "MH15");
    EXPECT_EQ(cellText(7, 15), "F3A_1200");
    EXPECT_NE(cellBackground(7, 15), kNotInLibraryOrange);
}

// While it is typed, the text the list completes is shown in the cell, the
// completed part selected; Escape gives the edit up and the old type stays.
TEST_F(ScenarioLibraryCellRow, TheCompletionIsShownWhileTypingAndEscapeKeepsTheOldType) {
    start();
    openSample();
    chooseSheet(1);
    clickCell(7, 5);  // MH05, F3B_1500
    ASSERT_EQ(cellText(7, 5), "F3B_1500");
    type(QStringLiteral("F3"));
    ASSERT_TRUE(worksheets().isEditing());
    auto* list = qobject_cast<QComboBox*>(focusWidget());
    ASSERT_NE(list, nullptr) << "the cell is edited in a list";
    ASSERT_NE(list->lineEdit(), nullptr) << "the list takes typing";
    EXPECT_EQ(list->lineEdit()->text(), "F3A_1200");
    EXPECT_EQ(list->lineEdit()->selectedText(), "A_1200");
    type(QStringLiteral("D"));
    EXPECT_EQ(list->lineEdit()->text(), "F3D_2100");
    key(Qt::Key_Escape);
    EXPECT_FALSE(worksheets().isEditing());
    EXPECT_EQ(cellText(7, 5), "F3B_1500");
}

// The list still offers its entries: opened with Alt+Down, an entry picked
// with the arrow keys and Enter.
TEST_F(ScenarioLibraryCellRow, AnEntryPickedFromTheOpenedList) {
    start();
    openSample();
    chooseSheet(1);
    clickCell(10, 3);  // MH03's Cover Type, D400
    key(Qt::Key_F2);
    ASSERT_TRUE(worksheets().isEditing());
    auto* list = qobject_cast<QComboBox*>(focusWidget());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 3);  // D400, D400HD, GRATE
    EXPECT_EQ(list->currentText(), "D400");
    key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(waitFor([list] { return list->view()->isVisible(); }, 2000)) << "the list did not open";
    key(Qt::Key_Down, Qt::NoModifier, list->view());
    key(Qt::Key_Return, Qt::NoModifier, list->view());
    ASSERT_TRUE(waitFor([list] { return !list->view()->isVisible(); }, 2000));
    EXPECT_EQ(list->currentText(), "D400HD");
    type(QStringLiteral("\n"));
    EXPECT_EQ(cellText(10, 3), "D400HD");
    EXPECT_NE(cellBackground(10, 3), kNotInLibraryOrange);
}

}  // namespace
}  // namespace fluvanta::scenario
