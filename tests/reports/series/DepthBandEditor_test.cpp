// The depth band editor over a settings file: the default set, new, edited
// and deleted sets, the stored text, and the measure report reading back
// what the editor wrote.
#include "reports/series/DepthBandEditor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "platform/profile/Profile.h"
#include "platform/ui/RecordingUi.h"
#include "reports/schedules/DepthBands.h"
#include "support/TestSupport.h"

namespace fluvanta::reports {
namespace {

class DepthBandEditorTest : public ::testing::Test {
protected:
    std::string ini() const { return dir.file("fluvanta.ini"); }
    std::string stored(const char* key) const {
        return ProfileValue(ini(), "DEPTH BANDS", key).value_or("<absent>");
    }
    DepthBandEditor open() {
        DepthBandEditor e(ini());
        e.Form_Load();
        e.Form_Activate();
        return e;
    }
    // Types a new set row by row, pressing Down after each TO.
    void typeNewSet(DepthBandEditor& e, const std::string& name, const std::vector<std::string>& depths) {
        e.mnuNewTable();
        e.txtNewName = name;
        e.fpRange[0].text[0] = depths[0];
        for (std::size_t i = 1; i < depths.size(); ++i) {
            e.fpRange[static_cast<std::size_t>(e.activeRow - 1)].text[1] = depths[i];
            e.fpRange_KeyDown(40);
        }
    }
    fluvanta::test::TempDir dir;
    ScriptedUi ui;
    UiOverride over{ui};
};

TEST_F(DepthBandEditorTest, FirstOpeningWritesAndShowsTheDefaultSet) {
    DepthBandEditor e = open();
    EXPECT_EQ(stored("0"), DepthBandEditor::kDefaultSet);
    ASSERT_EQ(e.lvwAvail.size(), 1u);
    EXPECT_EQ(e.lvwAvail[0].name, "default");
    EXPECT_EQ(e.selected, 0);
    ASSERT_EQ(e.fpRange.size(), 10u);
    EXPECT_EQ(e.fpRange[9].text[0], "9");
    EXPECT_EQ(e.fpRange[9].text[1], "10");
    EXPECT_FALSE(e.fpRange[0].editable[0]);
    // A click past the one set (or before it) selects nothing else.
    e.lvwAvail_Click(1);
    e.lvwAvail_Click(-1);
    EXPECT_EQ(e.selected, 0);
    EXPECT_EQ(e.fpRange.size(), 10u);
}

TEST_F(DepthBandEditorTest, EmptyValuesListNothingAndWriteNoDefault) {
    SetProfileValue(ini(), "DEPTH BANDS", "0", "");
    SetProfileValue(ini(), "DEPTH BANDS", "1", "");
    DepthBandEditor e = open();
    EXPECT_TRUE(e.lvwAvail.empty());
    EXPECT_EQ(stored("0"), "");
}

TEST_F(DepthBandEditorTest, NewSetTypedRowByRow) {
    DepthBandEditor e = open();
    typeNewSet(e, "Sewer, deep", {"0", "1.5", "3.00"});
    ASSERT_EQ(e.fpRange.size(), 3u);
    EXPECT_EQ(e.fpRange[1].text[0], "1.5");
    EXPECT_FALSE(e.fpRange[1].editable[0]);  // FROM follows the row above
    EXPECT_TRUE(e.fpRange[1].editable[1]);
    // A TO not above its FROM: warned, no row added, the user kept in that
    // TO cell.
    e.fpRange[2].text[1] = "1";
    ui.pushAnswer(vbOK);
    EXPECT_TRUE(e.fpRange_KeyDown(40));
    EXPECT_EQ(e.fpRange.size(), 3u);
    EXPECT_EQ(e.activeRow, 3);
    EXPECT_EQ(e.activeCol, 2);
    EXPECT_EQ(ui.events().back().text, "The TO value must be larger than the FROM value.");
    // Back on the first band, a new TO goes on into the FROM of the band
    // below, and the grid's own Down takes the user there.
    e.activeRow = 1;
    e.fpRange[0].text[1] = "1.2";
    EXPECT_FALSE(e.fpRange_KeyDown(40));
    EXPECT_EQ(e.fpRange[1].text[0], "1.2");
    EXPECT_EQ(e.fpRange.size(), 3u);
    e.fpRange[0].text[1] = "1.5";
    e.fpRange_KeyDown(40);
    e.activeRow = 3;
    e.fpRange[2].text[1] = "";  // the last row with only FROM adds nothing
    e.btnOK_Click();            // Save
    EXPECT_EQ(e.tableMode, DepthBandEditor::kBrowsing);
    EXPECT_TRUE(e.fpRange.empty());
    ASSERT_EQ(e.lvwAvail.size(), 2u);
    EXPECT_EQ(e.lvwAvail[1].bands, "0;1.5,1.5;3");
    e.btnOK_Click();  // OK: written
    EXPECT_TRUE(e.closed);
    EXPECT_EQ(stored("1"), "\"Sewer, deep\",0;1.5,1.5;3");
    // The measure report reads it back whole, comma in the name included.
    const auto sets = ListBandSets(ini());
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[1].name, "Sewer, deep");
    const BandSet bands = ReadDepthBands(ini(), 2);
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[2].fromDepth, 1.5);
    EXPECT_EQ(bands[2].toDepth, 3);
}

// Each step says where the keys go next, as the user meets it: a new set
// in its name box, over one band row whose two cells take typing; a set
// edited, and a save with no band, in the grid's first cell (none when the
// grid holds no row); a save with no name, or a name no file can hold, back
// in the name box. Browsing and a step refused before it starts say
// nothing.
TEST_F(DepthBandEditorTest, EachStepSaysWhereTheKeysGo) {
    using Focus = DepthBandEditor::Focus;
    const auto newSetThenSave = [this](const std::string& name) {
        return [this, name](DepthBandEditor& e) {
            e.mnuNewTable();
            e.focus = Focus::None;
            e.txtNewName = name;
            e.activeCol = 2;
            ui.pushAnswer(vbOK);
            e.btnOK_Click();
        };
    };
    const struct {
        const char* name;
        std::function<void(DepthBandEditor&)> step;
        Focus focus;
        std::int32_t row, col;  // the active cell afterwards
        bool nameShown;
    } cases[] = {
        {"New table", [](DepthBandEditor& e) { e.mnuNewTable(); }, Focus::NameBox, 1, 1, true},
        {"Edit table", [](DepthBandEditor& e) { e.mnuEditTable(); }, Focus::Grid, 1, 1, true},
        {"Save without a name", newSetThenSave(""), Focus::NameBox, 1, 2, true},
        {"Save a name with a quote", newSetThenSave("6\" trench"), Focus::NameBox, 1, 2, true},
        {"Save without a band", newSetThenSave("Trench"), Focus::Grid, 1, 1, true},
        // After a save the grid is empty until a set is clicked: the set
        // edited then has no row to be in, and saving it finds no band.
        {"Edit table over an empty grid",
         [](DepthBandEditor& e) {
             e.fpRange.clear();
             e.mnuEditTable();
         },
         Focus::Grid, 0, 1, true},
        {"Save an edited set over an empty grid",
         [this](DepthBandEditor& e) {
             e.fpRange.clear();
             e.mnuEditTable();
             e.focus = Focus::None;
             e.activeCol = 2;
             ui.pushAnswer(vbOK);
             e.btnOK_Click();
         },
         Focus::Grid, 0, 1, true},
        {"A set shown", [](DepthBandEditor& e) { e.lvwAvail_Click(0); }, Focus::None, 1, 1, false},
        {"Edit table with none selected",
         [](DepthBandEditor& e) {
             e.selected = -1;
             e.mnuEditTable();
         },
         Focus::None, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DepthBandEditor e = open();
        ASSERT_EQ(e.focus, Focus::None);
        c.step(e);
        EXPECT_EQ(e.focus, c.focus);
        EXPECT_EQ(e.nameVisible, c.nameShown);
        if (c.focus != Focus::None) {
            EXPECT_EQ(e.activeRow, c.row);
            EXPECT_EQ(e.activeCol, c.col);
        }
    }
    // The new set's one row takes a FROM and a TO.
    DepthBandEditor e = open();
    e.mnuNewTable();
    ASSERT_EQ(e.fpRange.size(), 1u);
    EXPECT_TRUE(e.fpRange[0].editable[0]);
    EXPECT_TRUE(e.fpRange[0].editable[1]);
    EXPECT_EQ(e.selected, -1);
}

TEST_F(DepthBandEditorTest, StoredDepthTexts) {
    DepthBandEditor e = open();
    e.mnuNewTable();
    e.txtNewName = "odd cells";
    e.fpRange = {{{"0", "1.50"}, {true, true}}, {{"", ""}, {true, true}}, {{"  2", "x3"}, {true, true}},
                 {{"4", ""}, {true, true}}};
    EXPECT_EQ(e.GridBandText(), "0;1.5,2;0");
    // No valid row, no name: refused with their messages.
    e.fpRange = {{{"4", ""}, {true, true}}};
    ui.pushAnswer(vbOK);
    e.btnOK_Click();
    EXPECT_EQ(ui.events().back().text, "No valid data in the data table.");
    EXPECT_EQ(e.tableMode, DepthBandEditor::kCreating);
    e.txtNewName.clear();
    ui.pushAnswer(vbOK);
    e.btnOK_Click();
    EXPECT_EQ(ui.events().back().text, "Missing the table name for this data.");
    e.txtNewName = "say \"deep\"";
    e.fpRange = {{{"0", "1"}, {true, true}}};
    ui.pushAnswer(vbOK);
    e.btnOK_Click();  // a quote cannot be stored
    EXPECT_EQ(e.tableMode, DepthBandEditor::kCreating);
    e.btnCancel_Click();  // back to browsing, nothing kept
    EXPECT_EQ(e.lvwAvail.size(), 1u);
    EXPECT_FALSE(e.closed);
    // The grid stands empty until a set is clicked: Delete and Down there
    // find no cell and change nothing.
    ASSERT_TRUE(e.fpRange.empty());
    EXPECT_FALSE(e.fpRange_KeyDown(46));
    EXPECT_FALSE(e.fpRange_KeyDown(40));
    EXPECT_TRUE(e.fpRange.empty());
}

// A set of many narrow bands (120 of 0.025 m to 3 m, some 1,450 characters)
// opened and another set deleted: OK writes the long set back whole, its
// last band 2.975 to 3 still there.
TEST_F(DepthBandEditorTest, ALongSetIsKeptWholeWhenAnotherIsDeleted) {
    std::string bands;
    char field[32];
    for (int k = 0; k < 120; ++k) {
        std::snprintf(field, sizeof field, "%s%.3f;%.3f", k ? "," : "", k * 0.025, (k + 1) * 0.025);
        bands += field;
    }
    ASSERT_GT(bands.size(), 1024u);
    SetProfileValue(ini(), "DEPTH BANDS", "0", "\"Fine\"," + bands);
    SetProfileValue(ini(), "DEPTH BANDS", "1", "\"B\",0;2");
    DepthBandEditor e = open();
    ASSERT_EQ(e.lvwAvail.size(), 2u);
    e.lvwAvail_Click(0);
    ASSERT_EQ(e.fpRange.size(), 120u);
    EXPECT_EQ(e.fpRange[119].text[1], "3.000");
    e.lvwAvail_Click(1);
    ui.pushAnswer(vbYes);
    e.mnuDeleteTable();
    e.btnOK_Click();
    EXPECT_EQ(stored("0"), "\"Fine\"," + bands);
    const BandSet read = ReadDepthBands(ini(), 1);
    ASSERT_EQ(read.size(), 121u);
    EXPECT_DOUBLE_EQ(read[120].toDepth, 3.0);
}

TEST_F(DepthBandEditorTest, DeletingTheSecondOfThreeLeavesAnEmptyThirdKey) {
    SetProfileValue(ini(), "DEPTH BANDS", "0", "\"A\",0;1");
    SetProfileValue(ini(), "DEPTH BANDS", "1", "\"B\",0;2");
    SetProfileValue(ini(), "DEPTH BANDS", "2", "\"C\",0;3");
    DepthBandEditor e = open();
    e.lvwAvail_Click(1);
    ui.pushAnswer(vbNo);
    e.mnuDeleteTable();
    EXPECT_EQ(e.lvwAvail.size(), 3u);
    ui.pushAnswer(vbYes);
    e.mnuDeleteTable();
    EXPECT_EQ(ui.events().back().text, "Are you sure you want to delete the selected Depth table (B)?");
    EXPECT_TRUE(e.fpRange.empty());
    e.btnOK_Click();
    EXPECT_EQ(stored("0"), "\"A\",0;1");
    EXPECT_EQ(stored("1"), "\"C\",0;3");
    EXPECT_EQ(stored("2"), "");
    EXPECT_EQ(open().lvwAvail.size(), 2u);
    // The report's list skips the empty key: set 2 is C.
    EXPECT_EQ(ReadDepthBands(ini(), 2)[1].toDepth, 3);
}

// Every set deleted: OK empties every key, the first included, so no
// deleted set comes back at the next opening (and no default is written over
// the user's choice, as the keys are still there).
TEST_F(DepthBandEditorTest, DeletingEverySetEmptiesEveryKey) {
    SetProfileValue(ini(), "DEPTH BANDS", "0", "\"A\",0;1");
    SetProfileValue(ini(), "DEPTH BANDS", "1", "\"B\",0;2");
    DepthBandEditor e = open();
    ASSERT_EQ(e.lvwAvail.size(), 2u);
    for (int n = 0; n < 2; ++n) {
        e.lvwAvail_Click(0);
        ui.pushAnswer(vbYes);
        e.mnuDeleteTable();
    }
    ASSERT_TRUE(e.lvwAvail.empty());
    e.btnOK_Click();
    EXPECT_EQ(stored("0"), "");
    EXPECT_EQ(stored("1"), "");
    EXPECT_TRUE(open().lvwAvail.empty());
}

// The first of everything: a set that reads "Not Found" is not listed; the
// first set selected is the one deleted; the first row clears; a second
// activation keeps the set the user chose; an empty new table sends the
// cursor back to its first row.
TEST_F(DepthBandEditorTest, TheFirstSetAndTheFirstRow) {
    SetProfileValue(ini(), "DEPTH BANDS", "0", "\"A\",0;1");
    SetProfileValue(ini(), "DEPTH BANDS", "1", "Not Found");
    SetProfileValue(ini(), "DEPTH BANDS", "2", "\"B\",0;2,2;4");
    DepthBandEditor e = open();
    ASSERT_EQ(e.lvwAvail.size(), 2u);
    e.lvwAvail_Click(1);
    e.Form_Activate();
    EXPECT_EQ(e.selected, 1);
    EXPECT_EQ(e.fpRange.size(), 2u);
    e.lvwAvail_Click(0);
    ui.pushAnswer(vbYes);
    e.mnuDeleteTable();
    ASSERT_EQ(e.lvwAvail.size(), 1u);
    EXPECT_EQ(e.lvwAvail[0].name, "B");
    e.lvwAvail_Click(0);
    e.mnuEditTable();
    e.activeRow = 1;
    e.mnuClearRow();
    EXPECT_EQ(e.fpRange[0].text, (std::array<std::string, 2>{"", ""}));
    e.mnuNewTable();
    e.txtNewName = "Empty";
    ui.pushAnswer(vbOK);
    e.btnOK_Click();
    EXPECT_EQ(ui.events().back().text, "No valid data in the data table.");
    EXPECT_EQ(e.activeRow, 1);
}

// The grid's pop-up acts on the last row as on any other, and the list
// takes clicks again after a Save or a Cancel.
TEST_F(DepthBandEditorTest, TheLastRowIsClearedAndDeletedAndTheListComesBack) {
    SetProfileValue(ini(), "DEPTH BANDS", "0", "\"Trench\",0;2,2;4,4;6");
    DepthBandEditor e = open();
    e.mnuEditTable();
    ASSERT_EQ(e.fpRange.size(), 3u);
    e.activeRow = 3;
    e.mnuClearRow();
    EXPECT_EQ(e.fpRange[2].text, (std::array<std::string, 2>{"", ""}));
    e.mnuDeleteRow();
    EXPECT_EQ(e.fpRange.size(), 2u);
    EXPECT_EQ(e.activeRow, 2);  // the row above becomes the active one
    // A row with its FROM cleared keeps nothing, though its TO is filled.
    e.fpRange[1].text[0] = " ";
    e.btnOK_Click();
    EXPECT_EQ(e.lvwAvail[0].bands, "0;2");
    EXPECT_TRUE(e.listEnabled);
    EXPECT_FALSE(e.nameVisible);
    e.mnuNewTable();
    EXPECT_FALSE(e.listEnabled);
    e.btnCancel_Click();
    EXPECT_TRUE(e.listEnabled);
    EXPECT_EQ(e.tableMode, DepthBandEditor::kBrowsing);
}

// Bands as the measure report reads them: FROM the part before the first
// ";", TO the part after it up to a second ";" (0;1.5;9 is 0 to 1.5), and a
// band without ";" shows an empty TO.
TEST_F(DepthBandEditorTest, ABandShowsItsFirstTwoParts) {
    SetProfileValue(ini(), "DEPTH BANDS", "0", "\"Trench\",0;1.5;9,1.5;3,3");
    DepthBandEditor e = open();
    ASSERT_EQ(e.fpRange.size(), 3u);
    EXPECT_EQ(e.fpRange[0].text, (std::array<std::string, 2>{"0", "1.5"}));
    EXPECT_EQ(e.fpRange[1].text, (std::array<std::string, 2>{"1.5", "3"}));
    EXPECT_EQ(e.fpRange[2].text, (std::array<std::string, 2>{"3", ""}));
}

TEST_F(DepthBandEditorTest, EditRenameClearAndDeleteRows) {
    DepthBandEditor e = open();
    e.mnuEditTable();
    EXPECT_EQ(e.txtNewName, "default");
    EXPECT_TRUE(e.fpRange[0].editable[0]);
    EXPECT_FALSE(e.listEnabled);
    e.txtNewName = "Shallow";
    e.activeRow = 1;
    e.mnuDeleteRow();
    e.activeRow = 2;
    e.mnuClearRow();
    e.activeRow = 9;
    e.activeCol = 2;
    e.fpRange_KeyDown(46);  // Delete: the TO cell of the last row empties
    e.btnOK_Click();
    ASSERT_EQ(e.lvwAvail.size(), 1u);
    EXPECT_EQ(e.lvwAvail[0].name, "Shallow");
    EXPECT_EQ(e.lvwAvail[0].bands, "1;2,3;4,4;5,5;6,6;7,7;8,8;9");
    // The grid stays empty after the Save until a set is clicked: Edit table
    // then shows the set's name over no bands, and Save finds nothing to keep.
    EXPECT_TRUE(e.fpRange.empty());
    e.mnuEditTable();
    EXPECT_EQ(e.txtNewName, "Shallow");
    EXPECT_TRUE(e.fpRange.empty());
    ui.pushAnswer(vbOK);
    e.btnOK_Click();
    EXPECT_EQ(ui.events().back().text, "No valid data in the data table.");
    EXPECT_EQ(e.lvwAvail[0].bands, "1;2,3;4,4;5,5;6,6;7,7;8,8;9");
    e.btnCancel_Click();
    // Cancel and Exit write nothing.
    e.mnuExit();
    EXPECT_EQ(stored("0"), DepthBandEditor::kDefaultSet);
}

}  // namespace
}  // namespace fluvanta::reports
