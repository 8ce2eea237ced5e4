// The add point, shift, range selection and general dialogs.
#include <gmock/gmock.h>

#include <functional>

#include "DialogTestSupport.h"
#include "network/support/CoverLevelFromModel.h"
#include "common/SuiteSettings.h"
#include "network/calc/Selections.h"
#include "plan/dialogs/AddPointDialog.h"
#include "plan/dialogs/GeneralForms.h"
#include "plan/dialogs/RangeSelectDialog.h"
#include "plan/dialogs/ShiftDialog.h"

namespace fluvanta {
namespace {

using test::DialogTest;

// ---- Add Point -------------------------------------------------------------------------

class AddPointTest : public DialogTest {
protected:
    AddPointDialog d;
    AddPointChoices remembered;
    void SetUp() override {
        DialogTest::SetUp();
        addNode("MH1", 100, 100, 12.0, 10.0);
        d.load();
        FillAddPointDialog(d, *g, 412345.6789, 278901.2345, remembered);
    }
};

TEST_F(AddPointTest, FilledForTheClick) {
    EXPECT_EQ(d.NewPt[0], "412345.679");
    EXPECT_EQ(d.NewPt[1], "278901.235");
    // A remembered option of 0 counts as "Null level".
    EXPECT_EQ(d.levelOpt, AddPointDialog::kLevelNull);
    EXPECT_EQ(d.NewPt[2], "0");
    EXPECT_FALSE(d.coverEnabled);
    EXPECT_FALSE(d.levelOptVisible[AddPointDialog::kLevelModel]);
    EXPECT_FALSE(d.levelOptVisible[AddPointDialog::kLevelLine]);
    ASSERT_EQ(d.codeList.ListCount(), 3);  // blank, MH1200, BOX
    EXPECT_EQ(d.codeList.List(0), "");
    EXPECT_EQ(d.codeList.ListIndex(), 0);
    EXPECT_TRUE(d.Invert.empty());
}

TEST_F(AddPointTest, NullLevelRemembersTheTypedLevel) {
    d.clickLevelOpt(AddPointDialog::kLevelEnter);
    d.NewPt[2] = "12.3";
    d.clickLevelOpt(AddPointDialog::kLevelNull);
    EXPECT_EQ(d.NewPt[2], "0");
    d.clickLevelOpt(AddPointDialog::kLevelEnter);
    EXPECT_EQ(d.NewPt[2], "12.300");
    EXPECT_TRUE(d.coverEnabled);
    // An empty box stays empty: a missing level, not 0.000.
    d.NewPt[2] = "";
    d.clickLevelOpt(AddPointDialog::kLevelNull);
    d.clickLevelOpt(AddPointDialog::kLevelEnter);
    EXPECT_EQ(d.NewPt[2], "");
}

// "Enter level" clicked again while it is chosen keeps the level typed; OK
// passes it on.
TEST_F(AddPointTest, EnterLevelClickedAgainKeepsTheTypedLevel) {
    d.clickLevelOpt(AddPointDialog::kLevelEnter);
    d.NewPt[2] = "12.3";
    d.clickLevelOpt(AddPointDialog::kLevelEnter);
    EXPECT_EQ(d.NewPt[2], "12.3");
    EXPECT_TRUE(d.coverEnabled);
    // Through "Null level" and back the level typed before comes back.
    d.clickLevelOpt(AddPointDialog::kLevelNull);
    d.clickLevelOpt(AddPointDialog::kLevelNull);
    EXPECT_EQ(d.NewPt[2], "0");
    d.clickLevelOpt(AddPointDialog::kLevelEnter);
    EXPECT_EQ(d.NewPt[2], "12.300");
    d.clickOK();
    EXPECT_EQ(ReadAddPointDialog(d, remembered).coverLevel, 12.3);
}

// Types remembered from a library that has since lost entries: each list
// opens on its blank entry.
TEST_F(AddPointTest, RememberedTypesBeyondTheListsOpenOnTheBlankEntry) {
    AddPointChoices old;
    old.typeIndex = 5;
    old.coverIndex = 3;
    old.slabIndex = 2;
    old.reducerIndex = 1;
    AddPointDialog other;
    other.load();
    FillAddPointDialog(other, *g, 100, 200, old);
    ASSERT_EQ(other.codeList.ListCount(), 3);  // blank, MH1200, BOX
    EXPECT_EQ(other.codeList.ListIndex(), 0);
    EXPECT_EQ(other.cboCovers.ListIndex(), 0);
    EXPECT_EQ(other.cboSlabs.ListIndex(), 0);
    EXPECT_EQ(other.cboReducers.ListIndex(), 0);
}

TEST_F(AddPointTest, ADuplicateIdAsksAndNoKeepsItUnique) {
    d.NodeID = "mh1";
    int shown = 0;  // the form is told to show the ID box focused
    d.onChanged = [&] { ++shown; };
    user.pushAnswer(vbYes);
    d.clickOK();
    EXPECT_TRUE(d.okTag.empty());
    EXPECT_TRUE(d.focusNodeId);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].title, "Duplicate ID");
    EXPECT_EQ(user.boxes()[0].text,
              "The node ID you have chosen is already in use.  Would you like to enter a different ID?");
    user.pushAnswer(vbCancel);
    d.clickOK();
    EXPECT_TRUE(d.okTag.empty());
    user.pushAnswer(vbNo);
    d.clickOK();
    EXPECT_EQ(d.okTag, "Ok");
    // The ID the network will take, shown and passed on: never a second MH1.
    EXPECT_EQ(d.NodeID, "MH1_A");
}

TEST_F(AddPointTest, AnEmptyIdClosesAtOnceAndTheResultKeepsMissingLevels) {
    d.clickOK();
    EXPECT_EQ(d.okTag, "Ok");
    EXPECT_TRUE(d.cancelTag.empty());
    const AddPointResult r = ReadAddPointDialog(d, remembered);
    ASSERT_TRUE(r.ok);
    EXPECT_DOUBLE_EQ(r.easting, 412345.679);
    EXPECT_EQ(r.coverLevel, -999);  // "Null level"
    EXPECT_EQ(r.invertLevel, -999);  // empty
    EXPECT_EQ(remembered.levelOption, AddPointDialog::kLevelNull);
}

TEST_F(AddPointTest, ALevelOfZeroIsALevel) {
    d.clickLevelOpt(AddPointDialog::kLevelEnter);
    d.NewPt[2] = "0";
    d.Invert = "-1.5";
    d.codeList.setListIndex(2);
    d.clickOK();
    const AddPointResult r = ReadAddPointDialog(d, remembered);
    EXPECT_EQ(r.coverLevel, 0);
    EXPECT_EQ(r.invertLevel, -1.5);
    EXPECT_EQ(r.nodeType, "BOX");
    EXPECT_EQ(remembered.typeIndex, 2);
    EXPECT_EQ(remembered.levelOption, AddPointDialog::kLevelEnter);
}

TEST_F(AddPointTest, APositionOrLevelThatIsNotANumberIsRefused) {
    d.clickLevelOpt(AddPointDialog::kLevelEnter);
    d.Invert = "low";
    user.pushAnswer(vbOK);
    d.clickOK();
    EXPECT_TRUE(d.okTag.empty());
    EXPECT_EQ(user.boxes().back().text, "Invert must be numeric");
}

// Every box is checked whatever the level option: a position that is no
// number is refused with "Null level" chosen as well, a cover level that is
// none with "Enter level"; the result carries both coordinates.
TEST_F(AddPointTest, EachBoxIsCheckedAndTheResultCarriesThePosition) {
    struct Case {
        int option;
        std::string east, north, cover;
        const char* refusal;  // nullptr: accepted
    } cases[] = {
        {AddPointDialog::kLevelNull, "abc", "278901.235", "", "East must be numeric"},
        {AddPointDialog::kLevelNull, "412345.679", "n", "", "North must be numeric"},
        {AddPointDialog::kLevelEnter, "412345.679", "278901.235", "high", "Cover must be numeric"},
        {AddPointDialog::kLevelNull, "412345.679", "278901.235", "", nullptr},
        // Thousands separators are a number the check takes, so the position
        // is read whole, not cut at the comma.
        {AddPointDialog::kLevelNull, "412,345.679", "278,901.235", "", nullptr},
        {AddPointDialog::kLevelNull, "1e400", "278901.235", "", "East must be numeric"},
        {AddPointDialog::kLevelNull, "412345.679", "", "", "North must be numeric"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.east + " " + c.north + " " + c.cover);
        AddPointDialog p;
        p.load();
        FillAddPointDialog(p, *g, 0, 0, remembered);
        p.clickLevelOpt(c.option);
        p.NewPt[0] = c.east;
        p.NewPt[1] = c.north;
        if (c.option == AddPointDialog::kLevelEnter) p.NewPt[2] = c.cover;
        const std::size_t boxes = user.boxes().size();
        if (c.refusal) user.pushAnswer(vbOK);
        p.clickOK();
        if (c.refusal) {
            ASSERT_EQ(user.boxes().size(), boxes + 1);
            EXPECT_EQ(user.boxes().back().text, c.refusal);
            EXPECT_TRUE(p.okTag.empty());
        } else {
            EXPECT_EQ(p.okTag, "Ok");
            const AddPointResult r = ReadAddPointDialog(p, remembered);
            EXPECT_DOUBLE_EQ(r.easting, 412345.679);
            EXPECT_DOUBLE_EQ(r.northing, 278901.235);
        }
    }
}

TEST_F(AddPointTest, CancelAddsNothing) {
    d.clickCancel();
    EXPECT_EQ(d.cancelTag, "Cancelled");
    EXPECT_FALSE(ReadAddPointDialog(d, remembered).ok);
}

TEST_F(AddPointTest, NorthAboveEastWhenTheSuiteSaysSo) {
    gNorthEast = true;
    AddPointDialog other;
    other.load();
    EXPECT_TRUE(other.northFirst);
    gNorthEast = false;
}

// ---- Shift ---------------------------------------------------------------------------------

TEST_F(DialogTest, ShiftBoxesAreFormattedOrRefusedButCancelIsNeverBlocked) {
    ShiftDialog d;
    d.load();
    d.east = "1.5";
    EXPECT_TRUE(d.leaveBox(ShiftDialog::East, false));
    EXPECT_EQ(d.east, "1.500");
    d.north = "abc";
    user.pushAnswer(vbOK);
    EXPECT_FALSE(d.leaveBox(ShiftDialog::North, false));
    EXPECT_EQ(user.boxes().back().text, "North must be numeric");
    EXPECT_EQ(d.focusBox, ShiftDialog::North);
    EXPECT_TRUE(d.leaveBox(ShiftDialog::North, true));
    d.clickCancel();
    EXPECT_FALSE(gDialogOK);
}

TEST_F(DialogTest, TheModelOptionNeedsAModelAndAChoiceBeyondIt) {
    ShiftDialog d;
    d.load();
    d.lblModel = "<None>";
    d.levelCover = "2";
    // There are three cover options: a fourth is no choice at all.
    d.clickCover(3);
    EXPECT_EQ(d.optCover, 0);
    d.clickCover(2);
    EXPECT_TRUE(d.modelVisible);
    EXPECT_FALSE(d.okEnabled);
    EXPECT_EQ(d.levelCover, "0.000");
    d.clickCover(0);
    EXPECT_TRUE(d.okEnabled);
    d.lblModel = "ground.tin";
    d.clickCover(2);
    ASSERT_TRUE(d.okEnabled);
    user.pushAnswer(vbOK);
    d.clickOK();
    EXPECT_EQ(user.boxes().back().text, "You need to select a Model Level option.");
    EXPECT_EQ(user.boxes().back().title, "Missing option");
    EXPECT_TRUE(d.visible() || !gDialogOK);
    d.clickOtherModel(2);
    d.clickOK();
    EXPECT_TRUE(gDialogOK);
}

TEST_F(DialogTest, ShiftSelectedMovesTheSelectedNodesByTheDialogsValues) {
    const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.0);
    const auto mh2 = addNode("MH2", 100, 130, 12.0, 10.3);
    const auto pipe = addPipe(mh1, mh2);
    gSelectedNodes.add(*g, mh2);
    dialogs.push<ShiftDialog>([](ShiftDialog& d) {
        EXPECT_EQ(d.east, "0.000");
        EXPECT_EQ(d.optInvert, 0);
        d.east = "10";
        d.levelInvert = "-0.5";
        d.clickOK();
    });
    window->Mnu_Edit_Click(gMnuEditShiftSelected);
    EXPECT_EQ(nodeText(gColNodeEasting, mh2), "110.000");
    EXPECT_EQ(nodeText(gColNodeNorthing, mh2), "130.000");
    EXPECT_EQ(nodeText(gColNodeInvertLevel, mh2), "9.800");
    EXPECT_EQ(nodeText(gColNodeEasting, mh1), "100.000");
    EXPECT_EQ(pipeText(gColPipeUpOutlet, pipe), "9.800");
    EXPECT_TRUE(gNetworkModified);
    // The values are remembered for the next use.
    EXPECT_EQ(window->shiftSettings.eastShift, 10);
    dialogs.push<ShiftDialog>([](ShiftDialog& d) {
        EXPECT_EQ(d.east, "10.000");
        d.clickCancel();
    });
    window->Mnu_Edit_Click(gMnuEditShiftSelected);
    EXPECT_EQ(nodeText(gColNodeEasting, mh2), "110.000");
}

// Four uses on MH1: its invert set to 9.8; back to "Shift Invert levels by:"
// with -0.5 and 10 East; both boxes emptied, which shifts nothing (an empty
// box is no shift, and the next use opens on 0); a Northing that is no
// number, refused at OK although the box was never left.
TEST_F(DialogTest, ShiftOptionsAndBoxesAsTheUserLeavesThem) {
    const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.0);
    gSelectedNodes.add(*g, mh1);
    const auto run = [&](std::function<void(ShiftDialog&)> act) {
        dialogs.push<ShiftDialog>(std::move(act));
        window->Mnu_Edit_Click(gMnuEditShiftSelected);
    };
    run([](ShiftDialog& d) {
        d.clickInvert(1);
        d.levelInvert = "9.8";
        d.clickOK();
    });
    EXPECT_EQ(nodeText(gColNodeInvertLevel, mh1), "9.800");
    run([](ShiftDialog& d) {
        EXPECT_EQ(d.optInvert, 1);
        d.clickInvert(0);
        d.levelInvert = "-0.5";
        d.east = "10";
        d.clickOK();
    });
    EXPECT_EQ(nodeText(gColNodeInvertLevel, mh1), "9.300");
    EXPECT_EQ(nodeText(gColNodeEasting, mh1), "110.000");
    EXPECT_EQ(window->shiftSettings.invertMode, 0);
    run([](ShiftDialog& d) {
        EXPECT_EQ(d.east, "10.000");
        d.east = "";
        d.levelInvert = "";
        d.clickOK();
        EXPECT_TRUE(gDialogOK);
    });
    EXPECT_EQ(nodeText(gColNodeEasting, mh1), "110.000");
    EXPECT_EQ(nodeText(gColNodeInvertLevel, mh1), "9.300");
    EXPECT_EQ(window->shiftSettings.eastShift, 0);
    EXPECT_EQ(window->shiftSettings.invertValue, 0);
    user.pushAnswer(vbOK);
    run([](ShiftDialog& d) {
        EXPECT_EQ(d.east, "0.000");
        d.north = "abc";
        d.clickOK();
        EXPECT_FALSE(gDialogOK);
        EXPECT_EQ(d.focusBox, ShiftDialog::North);
        d.clickCancel();
    });
    EXPECT_EQ(user.boxes().back().text, "North must be numeric");
    EXPECT_EQ(nodeText(gColNodeNorthing, mh1), "100.000");
}

// The model option and its choice beyond the model come back at the next use
// (with no model loaded the shift itself is refused, the choices are kept).
TEST_F(DialogTest, TheModelOptionAndItsChoiceBeyondTheModelAreRemembered) {
    window->primaryList.items = {"<None>", "ground.GPF"};
    window->primaryList.listIndex = 1;
    dialogs.push<ShiftDialog>([](ShiftDialog& d) {
        EXPECT_EQ(d.optCover, 0);
        EXPECT_FALSE(d.modelVisible);
        d.clickCover(2);
        d.clickOtherModel(2);  // "Use nearest level"
        d.clickOK();
    });
    user.pushAnswer(vbOK);
    window->Mnu_Edit_Click(gMnuEditShiftSelected);
    EXPECT_EQ(window->shiftSettings.coverMode, 2);
    EXPECT_EQ(window->shiftSettings.outsideModelMode, 2);
    dialogs.push<ShiftDialog>([](ShiftDialog& d) {
        EXPECT_EQ(d.optCover, 2);
        EXPECT_TRUE(d.modelVisible);
        EXPECT_EQ(d.lblModel, "ground.GPF");
        EXPECT_EQ(d.optOtherModel, 2);
        EXPECT_TRUE(d.okEnabled);
        d.clickCancel();
    });
    window->Mnu_Edit_Click(gMnuEditShiftSelected);
    // A remembered cover option that is none of the three opens on "shift by".
    window->shiftSettings.coverMode = 5;
    dialogs.push<ShiftDialog>([](ShiftDialog& d) {
        EXPECT_EQ(d.optCover, 0);
        EXPECT_FALSE(d.modelVisible);
        d.clickCancel();
    });
    window->Mnu_Edit_Click(gMnuEditShiftSelected);
}

// "Set Invert levels to:" 0 leaves the inverts; a shift of 10 East moves only
// the Eastings.
TEST_F(DialogTest, AnInvertSetToZeroIsLeftAndAnEastShiftLeavesTheNorthings) {
    const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.0);
    g->setText(kNodesSheet, gColNodeNorthing, mh1, "100.1234");  // as typed: a rewrite would format it
    gSelectedNodes.add(*g, mh1);
    const std::string northing = nodeText(gColNodeNorthing, mh1);
    dialogs.push<ShiftDialog>([](ShiftDialog& d) {
        d.clickInvert(1);
        d.levelInvert = "0";
        d.east = "10";
        d.clickOK();
    });
    window->Mnu_Edit_Click(gMnuEditShiftSelected);
    EXPECT_EQ(nodeText(gColNodeInvertLevel, mh1), "10.000");
    EXPECT_EQ(nodeText(gColNodeEasting, mh1), "110.000");
    EXPECT_EQ(nodeText(gColNodeNorthing, mh1), northing);  // not rewritten
}

// "Set Invert levels to:" with a level sets every selected node's invert to
// it; "Ignore point" beyond the model is a choice OK takes and the next use
// shows; the Northings box stands first when the suite's order says so.
TEST_F(DialogTest, AnInvertIsSetToTheLevelTypedAndIgnorePointIsAChoice) {
    const auto mh1 = addNode("MH1", 100, 100, 12.0, 10.0);
    const auto mh2 = addNode("MH2", 100, 130, 12.0, 10.3);
    gSelectedNodes.add(*g, mh1);
    gSelectedNodes.add(*g, mh2);
    gNorthEast = true;
    dialogs.push<ShiftDialog>([](ShiftDialog& d) {
        EXPECT_TRUE(d.northFirst);
        d.clickInvert(1);
        d.levelInvert = "9.5";
        d.clickOK();
    });
    window->Mnu_Edit_Click(gMnuEditShiftSelected);
    gNorthEast = false;
    EXPECT_EQ(nodeText(gColNodeInvertLevel, mh1), "9.500");
    EXPECT_EQ(nodeText(gColNodeInvertLevel, mh2), "9.500");
    EXPECT_EQ(window->shiftSettings.invertMode, 1);
    // The model option with "Ignore point": taken (no message), remembered.
    window->primaryList.items = {"<None>", "ground.GPF"};
    window->primaryList.listIndex = 1;
    dialogs.push<ShiftDialog>([](ShiftDialog& d) {
        EXPECT_FALSE(d.northFirst);
        EXPECT_EQ(d.optInvert, 1);
        d.clickInvert(0);
        d.levelInvert = "0";
        d.clickCover(2);
        d.clickOtherModel(0);
        d.clickOK();
        EXPECT_TRUE(gDialogOK);
    });
    user.pushAnswer(vbOK);  // no model loaded: the shift itself is refused
    const std::size_t boxes = user.boxes().size();
    window->Mnu_Edit_Click(gMnuEditShiftSelected);
    for (std::size_t k = boxes; k < user.boxes().size(); ++k)
        EXPECT_NE(user.boxes()[k].text, "You need to select a Model Level option.");
    EXPECT_EQ(window->shiftSettings.coverMode, 2);
    EXPECT_EQ(window->shiftSettings.outsideModelMode, 0);
    dialogs.push<ShiftDialog>([](ShiftDialog& d) {
        EXPECT_EQ(d.optOtherModel, 0);
        d.clickCancel();
    });
    window->Mnu_Edit_Click(gMnuEditShiftSelected);
}

// ---- Range selection ------------------------------------------------------------------------

TEST_F(DialogTest, RangeBoxesAreCheckedAndResetFromTheGivenExtents) {
    RangeSelectDialog d;
    d.load();
    int edits = 0;
    bool closedOk = false;
    d.onEdited = [&] { ++edits; };
    d.onClosed = [&](bool ok) { closedOk = ok; };
    d.dMinx = 100;
    d.dMaxX = 200;
    d.dMinY = 50.0005;
    d.dMaxY = 60;
    d.dMinZ = 12;  // given the wrong way round: kept as it is
    d.dMaxZ = 10;
    d.Min[2] = "9";
    d.clickResetMinMax();
    EXPECT_EQ(d.Min[0], "99.999");
    EXPECT_EQ(d.Max[0], "200.001");
    EXPECT_EQ(d.Min[1], "50.000");  // 49.9995 in the number format
    EXPECT_EQ(d.Min[2], "9");
    EXPECT_EQ(edits, 1);
    d.setText(RangeSelectDialog::Ctr0, "150");
    EXPECT_EQ(edits, 2);
    // Only the option newly set changes anything.
    d.clickRangeOpt(0);
    EXPECT_EQ(edits, 2);
    d.clickRangeOpt(1);
    EXPECT_TRUE(d.circleEnabled());
    EXPECT_FALSE(d.boundsEnabled());
    d.Radius = "ten";
    user.pushAnswer(vbOK);
    EXPECT_FALSE(d.leaveBox(RangeSelectDialog::RadiusBox, false));
    EXPECT_EQ(user.boxes().back().text, "Radius must be numeric");
    d.Min[0] = "x";
    user.pushAnswer(vbOK);
    EXPECT_FALSE(d.leaveBox(RangeSelectDialog::Min0, false));
    EXPECT_EQ(user.boxes().back().text, "Coordinate must be numeric");
    EXPECT_TRUE(d.leaveBox(RangeSelectDialog::Min0, true));  // to Cancel
    d.Min[1] = "";
    EXPECT_TRUE(d.leaveBox(RangeSelectDialog::Min1, false));
    // OK with the radius still no number is refused as leaving its box is;
    // the closed bounds ("x" in Min(0)) are not looked at.
    user.pushAnswer(vbOK);
    d.clickOK();
    EXPECT_EQ(user.boxes().back().text, "Radius must be numeric");
    EXPECT_FALSE(gDialogOK);
    EXPECT_FALSE(closedOk);
    EXPECT_EQ(d.focusBox, RangeSelectDialog::RadiusBox);
    d.Radius = "10";
    const std::size_t shown = user.boxes().size();
    d.clickOK();
    EXPECT_EQ(user.boxes().size(), shown);
    EXPECT_TRUE(gDialogOK);
    EXPECT_TRUE(closedOk);
    EXPECT_FALSE(d.visible());
}

// An axis whose smallest and largest values are equal (a network of one
// node, or nodes all at one level) is widened as any other: 0.001 each way.
TEST_F(DialogTest, RangeResetWidensAnAxisOfOneValue) {
    RangeSelectDialog d;
    d.load();
    d.dMinx = d.dMaxX = 451225;
    d.dMinY = 286400;
    d.dMaxY = 286450;
    d.dMinZ = d.dMaxZ = 52.6;
    d.clickResetMinMax();
    EXPECT_EQ(d.Min[0], "451224.999");
    EXPECT_EQ(d.Max[0], "451225.001");
    EXPECT_EQ(d.Min[2], "52.599");
    EXPECT_EQ(d.Max[2], "52.601");
}

// Each box the form names is its own.
TEST_F(DialogTest, RangeBoxesAreEachTheirOwn) {
    RangeSelectDialog d;
    d.load();
    using B = RangeSelectDialog;
    const std::pair<B::Box, std::string*> boxes[] = {
        {B::Min0, &d.Min[0]}, {B::Min1, &d.Min[1]}, {B::Min2, &d.Min[2]}, {B::Max0, &d.Max[0]},   {B::Max1, &d.Max[1]},
        {B::Max2, &d.Max[2]}, {B::Ctr0, &d.Ctr[0]}, {B::Ctr1, &d.Ctr[1]}, {B::RadiusBox, &d.Radius}};
    int n = 0;
    for (const auto& [box, text] : boxes) {
        const std::string value = std::to_string(++n) + ".5";
        d.setText(box, value);
        EXPECT_EQ(*text, value) << n;
    }
    // None wrote over another.
    n = 0;
    for (const auto& [box, text] : boxes) EXPECT_EQ(*text, std::to_string(++n) + ".5");
}

// ---- General forms ----------------------------------------------------------------------------

TEST_F(DialogTest, GeneralOkCancelCodes) {
    GeneralOkCancelDialog d;
    d.load();
    EXPECT_EQ(d.btnCode, -99);
    d.clickOK();
    EXPECT_EQ(d.btnCode, 1);
    for (const auto& o : d.opt) EXPECT_FALSE(o.value);
    d.pressEnter();  // Cancel is the default button
    EXPECT_EQ(d.btnCode, -99);
    d.clickOption(1);
    d.clickOption(0);
    EXPECT_TRUE(d.opt[0].value);
    EXPECT_FALSE(d.opt[1].value);
    d.clickOK();
    d.unload();
    EXPECT_EQ(d.btnCode, -99);
}

TEST_F(DialogTest, TheCoverQuestionIsAskedWithTheGeneralForm) {
    const CoverLevelQuestion q = CoverLevelQuestionFor("ground.tin", 100, 200, 12.5, 12.75, false);
    dialogs.push<GeneralOkCancelDialog>([&](GeneralOkCancelDialog& d) {
        EXPECT_EQ(d.caption, "Cover Level from background");
        EXPECT_EQ(d.lblQuestion, "Do you want to use this level as the cover level?");
        ASSERT_EQ(d.lblArray.size(), 3u);
        EXPECT_EQ(d.lblArray[1].alignment, 1);
        EXPECT_EQ(d.lblArray[2].alignment, 0);
        EXPECT_EQ(d.lblArray[2].caption, q.values);
        d.clickOK();
    });
    EXPECT_TRUE(AskCoverLevel(q));
    dialogs.push<GeneralOkCancelDialog>([](GeneralOkCancelDialog& d) { d.clickCancel(); });
    EXPECT_FALSE(AskCoverLevel(q));
}

TEST_F(DialogTest, TheGeneralDialogKeepsItsMargins) {
    GeneralDialog d;
    const ControlPlace p = d.resize(8190.4, 3195.6);
    EXPECT_EQ(d.clientWidth, 8190);
    EXPECT_EQ(d.clientHeight, 3196);
    EXPECT_EQ(p.left, 120);
    EXPECT_EQ(p.top, 120);
    EXPECT_EQ(p.width, 8190 - 240);
    EXPECT_EQ(p.height, 3196 - 240);
    ShowGeneralText("Available Pipe Sizes:", "150\r\n225", "Courier", 10);
    EXPECT_EQ(dialogs.shown().back(), "Pvx_GeneralDialog");
}

}  // namespace
}  // namespace fluvanta

namespace fluvanta {
namespace {

using test::DialogTest;

TEST_F(DialogTest, TheAddNodeToolsDialogRemembersItsChoices) {
    dialogs.push<AddPointDialog>([](AddPointDialog& d) {
        EXPECT_EQ(d.NewPt[0], "100.000");
        d.clickLevelOpt(AddPointDialog::kLevelEnter);
        d.NewPt[2] = "12.5";
        d.codeList.setListIndex(2);
        d.clickOK();
    });
    const AddPointResult r = RunAddPointDialog(*window, 100, 200);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.coverLevel, 12.5);
    EXPECT_EQ(r.nodeType, "BOX");
    dialogs.push<AddPointDialog>([](AddPointDialog& d) {
        EXPECT_EQ(d.levelOpt, AddPointDialog::kLevelEnter);
        EXPECT_EQ(d.codeList.ListIndex(), 2);
        d.clickCancel();
    });
    EXPECT_FALSE(RunAddPointDialog(*window, 100, 200).ok);
}

}  // namespace
}  // namespace fluvanta
