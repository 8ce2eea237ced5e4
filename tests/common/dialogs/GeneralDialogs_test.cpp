#include "common/dialogs/GeneralDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/dialogs/DialogPresenter.h"
#include "common/dialogs/DialogState.h"
#include "common/dialogs/ScriptedDialogs.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

// 90 twips a character, 195 a line, a 19200 x 10800 twip screen.
const FixedDialogMetrics kMetrics;

class GeneralDialogs : public ::testing::Test {
protected:
    void SetUp() override { ResetDialogState(); }
    void TearDown() override { ResetDialogState(); }
    ScriptedDialogs script{&kMetrics};
    DialogPresenterOverride use{script};
};

// ---------------------------------------------------------------- ChooseOption

TEST_F(GeneralDialogs, ChooseOptionAnswersTheOptionChosenWithOK) {
    const std::vector<std::string> options{"All pipes", "Pipes in the current view", "Selected pipes"};
    script.push<OptionDlgModel>([](OptionDlgModel& d) {
        EXPECT_EQ(d.caption, "Clash Report");
        EXPECT_EQ(d.selectedOption(), 1);
        EXPECT_FALSE(gDialogOK);  // loading cleared it
        d.clickOption(2);
        d.clickOK();
        EXPECT_EQ(d.state(), DialogState::Hidden);
    });
    gDialogOK = true;
    EXPECT_EQ(ChooseOption("Clash Report", "Which pipes?", 2, options, 1), 2);
    EXPECT_FALSE(gDialogOK);  // read and cleared

    script.push<OptionDlgModel>([](OptionDlgModel& d) { d.pressEnter(); });
    EXPECT_EQ(ChooseOption("Clash Report", "Which pipes?", 2, options, 1), 1) << "OK without touching";

    script.push<OptionDlgModel>([](OptionDlgModel& d) {
        d.clickOption(0);
        d.pressEscape();
        EXPECT_EQ(d.state(), DialogState::Unloaded);
    });
    EXPECT_EQ(ChooseOption("Clash Report", "Which pipes?", 2, options, 1), -1);
    EXPECT_FALSE(gDialogOK);

    // A single option (last index 0) is shown and chosen like any other.
    script.push<OptionDlgModel>([](OptionDlgModel& d) {
        EXPECT_EQ(d.options.size(), 1u);
        d.clickOK();
    });
    EXPECT_EQ(ChooseOption("Clash Report", "Which pipes?", 0, options, 0), 0);
    EXPECT_EQ(script.pending(), 0u);
}

TEST_F(GeneralDialogs, ChooseOptionThatCannotBeShownAnswersMinusTwoWithoutAWindow) {
    const std::vector<std::string> options{"A", "B"};
    EXPECT_EQ(ChooseOption("c", "p", 1, options, 2), -2);
    EXPECT_EQ(ChooseOption("c", "p", 1, options, -1), -2);
    EXPECT_EQ(ChooseOption("c", "p", -1, options, 0), -2);
    // Entries past the end of the list are left out; the default must be
    // one that is shown.
    EXPECT_EQ(ChooseOption("c", "p", 5, options, 3), -2);
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(GeneralDialogs, OptionDlgGrowsWithItsTextsAndStaysOnTheScreen) {
    OptionDlgModel d;
    d.prompt = "Which pipes take part?";
    d.options = {"All", "Some"};
    OptionDlgLayout L = d.layout(kMetrics);
    EXPECT_DOUBLE_EQ(L.width, 2900 + 880);
    EXPECT_DOUBLE_EQ(L.innerWidth, 2900 + 880 - 370);
    EXPECT_DOUBLE_EQ(L.promptWidth, L.innerWidth);
    EXPECT_DOUBLE_EQ(L.line1Y, 780);  // a one-line prompt: the minimum
    ASSERT_EQ(L.optionTops.size(), 2u);
    EXPECT_DOUBLE_EQ(L.optionTops[0], 990);
    EXPECT_DOUBLE_EQ(L.optionTops[1], 1350);
    EXPECT_DOUBLE_EQ(L.height, 360 + 990 + 1800);
    EXPECT_DOUBLE_EQ(L.line2Y, L.height - 1320);
    EXPECT_DOUBLE_EQ(L.buttonTop, L.height - 1020);
    EXPECT_DOUBLE_EQ(L.okLeft, L.width / 2 - 850);
    EXPECT_DOUBLE_EQ(L.cancelLeft, L.width / 2 + 470);
    EXPECT_DOUBLE_EQ(L.left, (19200 - L.width) / 2);
    EXPECT_DOUBLE_EQ(L.top, (10800 - 3150) / 2);  // centred: (screen height - 3150) / 2

    // A 40-character option: 3600 + 200 wide.
    d.options.push_back(std::string(40, 'x'));
    EXPECT_DOUBLE_EQ(d.layout(kMetrics).width, 3800 + 880);

    // However long the text, the outer width is the screen width - 2120.
    d.options.push_back(std::string(1000, 'x'));
    EXPECT_DOUBLE_EQ(d.layout(kMetrics).width, 19200 - 2120);

    // A prompt that wraps pushes the options down.
    d.prompt = std::string(400, 'p');
    L = d.layout(kMetrics);
    EXPECT_GT(L.promptHeight, 195);
    EXPECT_DOUBLE_EQ(L.line1Y, L.promptHeight + 295);

    // Many options: never taller than the screen.
    d.options.assign(100, "option");
    EXPECT_DOUBLE_EQ(d.layout(kMetrics).height, 10800);
    EXPECT_DOUBLE_EQ(d.layout(kMetrics).top, 0);
}

// ----------------------------------------------------------- ShowButtonMessage

TEST_F(GeneralDialogs, NoButtonsShowsNothingAndAnswersZero) {
    EXPECT_EQ(ShowButtonMessage("Drawing Observations", "Draw?", 0, {}), 0);
    EXPECT_EQ(ShowButtonMessage("Drawing Observations", "Draw?", -3, {"a"}), 0);
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(GeneralDialogs, ButtonMessageAnswersThePressedButton) {
    const std::vector<std::string> captions{"&Draw", "&Skip", "Cancel"};
    gDialogOK = true;  // left by an earlier dialog
    script.push<GeneralMessageModel>([](GeneralMessageModel& d) {
        EXPECT_EQ(d.caption, "Drawing Observations");
        EXPECT_EQ(d.tag, "3");
        EXPECT_FALSE(gDialogOK);  // the window cleared it when it loaded
        d.clickButton(1);
    });
    EXPECT_EQ(ShowButtonMessage("Drawing Observations", "Draw the observations?", 3, captions, 0, 0, 2), 1);

    // Typed access letters press their buttons, in either case.
    script.push<GeneralMessageModel>([](GeneralMessageModel& d) { EXPECT_TRUE(d.keyPress('s')); });
    EXPECT_EQ(ShowButtonMessage("t", "p", 3, captions, 0, 0, 2), 1);
    script.push<GeneralMessageModel>([](GeneralMessageModel& d) {
        EXPECT_FALSE(d.keyPress('x'));
        EXPECT_EQ(d.state(), DialogState::Shown);
        EXPECT_TRUE(d.keyPress('D'));
    });
    EXPECT_EQ(ShowButtonMessage("t", "p", 3, captions, 0, 0, 2), 0);

    // Enter presses the default, Escape the cancel button.
    script.push<GeneralMessageModel>([](GeneralMessageModel& d) { d.pressEnter(); });
    EXPECT_EQ(ShowButtonMessage("t", "p", 3, captions, 0, 1, 2), 1);
    script.push<GeneralMessageModel>([](GeneralMessageModel& d) {
        d.pressEscape();
        EXPECT_EQ(d.state(), DialogState::Hidden);  // the key itself closes the box
    });
    EXPECT_EQ(ShowButtonMessage("t", "p", 3, captions, 0, 1, 2), 2);
    // The first button may be the cancel one.
    script.push<GeneralMessageModel>([](GeneralMessageModel& d) {
        d.pressEscape();
        EXPECT_EQ(d.state(), DialogState::Hidden);
    });
    EXPECT_EQ(ShowButtonMessage("t", "p", 3, captions, 0, 1, 0), 0);
    // With no cancel button, Escape does nothing.
    script.push<GeneralMessageModel>([](GeneralMessageModel& d) {
        d.pressEscape();
        EXPECT_EQ(d.state(), DialogState::Shown);
        d.clickButton(0);
    });
    EXPECT_EQ(ShowButtonMessage("t", "p", 3, captions, 0, 1, -1), 0);
    // Closed without a press: the cancel button, else the default.
    script.push<GeneralMessageModel>([](GeneralMessageModel&) {});
    EXPECT_EQ(ShowButtonMessage("t", "p", 3, captions, 0, 1, 2), 2);
    script.push<GeneralMessageModel>([](GeneralMessageModel&) {});
    EXPECT_EQ(ShowButtonMessage("t", "p", 3, captions, 0, 1, -1), 1);
}

TEST_F(GeneralDialogs, ButtonMessageWithABadIndexRaisesToTheCaller) {
    const std::vector<std::string> captions{"A", "B"};
    for (auto [def, cancel, count] : {std::tuple{2, -1, 2}, std::tuple{-1, -1, 2}, std::tuple{0, 2, 2},
                                      std::tuple{0, -1, 3}}) {
        try {
            ShowButtonMessage("t", "p", static_cast<std::int16_t>(count), captions, 0,
                              static_cast<std::int16_t>(def), static_cast<std::int16_t>(cancel));
            ADD_FAILURE() << def << " " << cancel << " " << count;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), kErrNoSuchControl);
        }
    }
    EXPECT_TRUE(script.shown().empty());
}

TEST(AccessLetters, TheLetterAfterTheFirstSingleAmpersand) {
    struct Case {
        const char* caption;
        const char* letter;
    } cases[] = {{"&Yes", "Y"},       {"Save &As", "A"},    {"No letter", ""}, {"Fish && Chips", ""},
                 {"Ends with &", ""}, {"&&Both &Ways", ""}, {"A&b&c", "b"},    {"", ""},
                 {"&Y", "Y"},         {"&", ""}};
    for (const auto& c : cases) EXPECT_EQ(AccessLetter(c.caption), c.letter) << c.caption;
}

TEST(GeneralMessageLayouts, ShortCaptionsStandInACentredRow) {
    GeneralMessageModel d;
    d.prompt = "Draw the observations?";  // 22 characters: 1980 wide
    d.captions = {"&Draw", "&Skip", "Cancel"};
    d.tag = "3";
    GeneralMessageLayout L = d.activate(kMetrics);
    EXPECT_FALSE(L.column);
    EXPECT_DOUBLE_EQ(L.buttonWidth, 1245);  // button 0's own width is the least
    EXPECT_GE(L.width, (1245 + 245) * 3);
    EXPECT_DOUBLE_EQ(L.height, 195 + 1260);
    ASSERT_EQ(L.buttons.size(), 3u);
    // Centred in the client area: equal margins left and right.
    const double client = L.width - kFrameWidth;
    EXPECT_DOUBLE_EQ(L.buttons[0].left, client - (L.buttons[2].left + L.buttonWidth));
    EXPECT_DOUBLE_EQ(L.buttons[1].left - L.buttons[0].left, 1245 + 245);
    for (const auto& b : L.buttons) EXPECT_DOUBLE_EQ(b.top, 495);
    EXPECT_EQ(d.accessLetters(), (std::vector<std::string>{"D", "S", ""}));
    EXPECT_DOUBLE_EQ(L.left, (19200 - L.width) / 2 - 100);

    // A wide prompt sets the width; the buttons stay centred under it.
    d.prompt = std::string(100, 'w');
    L = d.activate(kMetrics);
    EXPECT_DOUBLE_EQ(L.width, 9000 + 400);
    EXPECT_NEAR(L.buttons[0].left, L.width - kFrameWidth - (L.buttons[2].left + L.buttonWidth), 1);

    // Captions wider than the button: BW = text + 300.
    d.prompt = "p";
    d.captions = {"&Continue without a banner", "No", "Cancel"};
    EXPECT_DOUBLE_EQ(d.activate(kMetrics).buttonWidth, 26 * 90 + 300);
}

TEST(GeneralMessageLayouts, TooWideARowBecomesAColumnUnlessTooTall) {
    GeneralMessageModel d;
    d.prompt = "Choose";
    d.captions = {std::string(60, 'a'), std::string(60, 'b'), std::string(60, 'c')};
    d.tag = "3";
    // Row: (5700 + 245) x 3 + 245 > 0.75 x 19200.
    GeneralMessageLayout L = d.activate(kMetrics);
    ASSERT_TRUE(L.column);
    EXPECT_DOUBLE_EQ(L.buttonWidth, 5700);
    EXPECT_DOUBLE_EQ(L.width, 5700 + 300);
    EXPECT_DOUBLE_EQ(L.height, (405 + 150) * 2 + 195 + 1260);
    // A little above and left of the screen's centre: (19200 - 6000) / 2 - 100
    // and (10800 - 2565) / 2 - 100.
    EXPECT_DOUBLE_EQ(L.left, 6500);
    EXPECT_DOUBLE_EQ(L.top, 4017.5);
    ASSERT_EQ(L.buttons.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(L.buttons[i].left, (L.width - 5700) / 2 - 50);
        EXPECT_DOUBLE_EQ(L.buttons[i].top, 495 + 555.0 * static_cast<double>(i));
    }

    // Twenty such buttons would stand taller than the screen: a row again.
    d.captions.assign(20, std::string(60, 'z'));
    d.tag = "20";
    L = d.activate(kMetrics);
    EXPECT_FALSE(L.column);
    EXPECT_EQ(L.buttons.size(), 20u);
    EXPECT_DOUBLE_EQ(L.left, 0);  // wider than the screen: at the left edge
}

TEST(GeneralMessageLayouts, ColourModeShowsSwatchesWithOKAndCancelBelow) {
    GeneralMessageModel d;
    d.prompt = "Colours";
    d.captions = {"1", "2"};
    d.tag = "2c";
    ASSERT_TRUE(d.colourMode());
    EXPECT_EQ(d.buttonCount(), 2);
    GeneralMessageLayout L = d.activate(kMetrics);
    EXPECT_DOUBLE_EQ(L.buttonWidth, 675);
    EXPECT_DOUBLE_EQ(L.height, 195 + 1260 + 525);
    EXPECT_DOUBLE_EQ(L.okButton.top, 495 + 405 + 150);
    EXPECT_DOUBLE_EQ(L.okButton.left, RoundHalfEven(L.width / 2) - 1195);
    EXPECT_DOUBLE_EQ(L.cancelButton.left, RoundHalfEven(L.width / 2) + 100);
    EXPECT_TRUE(SwatchTextIsBlack(0xFFFFFF));
    EXPECT_FALSE(SwatchTextIsBlack(0x000000));
    // The sum of the three channels decides: 192 is dark, 384 light.
    EXPECT_FALSE(SwatchTextIsBlack(0x404040));
    EXPECT_TRUE(SwatchTextIsBlack(0x808080));
    // At the threshold of 200, one colour at a time (&HBBGGRR): red counts
    // as it is, green 256/255 of its value, blue 65536/65535 of it.
    struct Case {
        Colour colour;
        bool black;
    } edges[] = {{0x0000C8, true},  {0x0000C7, false}, {0x00C800, true},
                 {0x00C700, false}, {0xC80000, true},  {0xC70000, false}};
    for (const Case& c : edges) EXPECT_EQ(SwatchTextIsBlack(c.colour), c.black) << std::hex << c.colour;
}

TEST_F(GeneralDialogs, HeadlessMessagesGoThroughTheUserInterfaceService) {
    setDialogPresenter(nullptr);  // back to the headless presenter
    ScriptedUi scripted;
    UiOverride useUi(scripted);
    scripted.pushAnswer(2);
    EXPECT_EQ(ShowButtonMessage("Drawing Observations", "Draw them?", 3, {"&Yes", "&No", "Cancel"}, 0, 0, 2), 2);
    ASSERT_EQ(scripted.boxes().size(), 1u);
    const UiEvent box = scripted.boxes()[0];
    EXPECT_EQ(box.kind, UiEvent::Kind::ButtonBox);
    EXPECT_EQ(box.title, "Drawing Observations");
    EXPECT_EQ(box.captions, (std::vector<std::string>{"&Yes", "&No", "Cancel"}));
    // The option chooser answers its default at once.
    EXPECT_EQ(ChooseOption("c", "p", 2, {"a", "b", "c"}, 1), 1);
    setDialogPresenter(&script);
}

TEST_F(GeneralDialogs, ReleasedKeysGoToTheFunctionKeyHandler) {
    std::vector<std::pair<int, int>> keys;
    gDialogKeyHandler = [&](std::int16_t k, std::int16_t s) { keys.emplace_back(k, s); };
    script.push<GeneralMessageModel>([](GeneralMessageModel& d) {
        d.keyUp(119, 0);
        d.clickButton(0);
    });
    ShowButtonMessage("t", "p", 1, {"OK"});
    OptionDlgModel o;
    o.keyUp(123, kShiftMask);
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{119, 0}, {123, 1}}));
}

// ------------------------------------------------------------ string lists

class StringLists : public GeneralDialogs {
protected:
    void SetUp() override {
        GeneralDialogs::SetUp();
        for (const char* d : {"Road B", "a1", "old.bak", "Zeta"})
            std::filesystem::create_directory(dir.path() / d);
        test::writeFileBytes(dir.file("notes.txt"), "x");
    }
    test::TempDir dir;
    std::array<std::string, 5> slots{"", "road b", "", "", ""};
};

TEST_F(StringLists, SubFoldersWithoutAFullStopAreTheStrings) {
    std::vector<std::string> names{"kept"};
    GetStringList(dir.path().string(), names);
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "a1", "Road B", "Zeta"}));

    ItemList list;
    FillStringList(1, list, dir.path().string(), slots);
    ASSERT_EQ(list.ListCount(), 4);
    EXPECT_EQ(list.List(0), "<NONE>");
    EXPECT_EQ(list.List(1), "a1");
    EXPECT_EQ(list.ListIndex(), 2);  // "Road B", matched without regard to case
    // A negative slot selects nothing: the kept list keeps its selection.
    FillStringList(-1, list, dir.path().string(), slots);
    EXPECT_EQ(list.ListCount(), 4);
    EXPECT_EQ(list.ListIndex(), 2);
    // The first slot is a slot too: "ZETA" is the fourth entry, <NONE> first.
    const std::array<std::string, 5> first{"ZETA", "", "", "", ""};
    FillStringList(0, list, dir.path().string(), first);
    EXPECT_EQ(list.ListIndex(), 3);
}

TEST_F(StringLists, ALikeListIsKeptAndADifferentOneRebuilt) {
    ItemList list;
    for (const char* s : {"<NONE>", " A1 ", "road b", "ZETA"}) list.AddItem(s);
    FillStringList(-1, list, dir.path().string(), slots);
    ASSERT_EQ(list.ListCount(), 4);
    EXPECT_EQ(list.List(1), " A1 ");  // kept as it was

    ItemList other;
    for (const char* s : {"a1", "Zeta", "Road B"}) other.AddItem(s);
    FillStringList(-1, other, dir.path().string(), slots);
    EXPECT_EQ(other.List(2), "Road B");
    EXPECT_EQ(other.List(3), "Zeta");
}

TEST_F(StringLists, NoStringsGiveOnlyNoneAndABadSlotIsReported) {
    test::TempDir empty;
    ItemList list;
    list.AddItem("old");
    FillStringList(0, list, empty.path().string(), slots);
    ASSERT_EQ(list.ListCount(), 1);
    EXPECT_EQ(list.List(0), "<NONE>");
    FillStringList(0, list, (empty.path() / "missing").string(), slots);
    EXPECT_EQ(list.ListCount(), 1);

    std::vector<std::string> contexts;
    gDialogErrorHandler = [&](const RuntimeError&, std::string_view context) {
        contexts.emplace_back(context);
        return 2;
    };
    FillStringList(5, list, dir.path().string(), slots);
    EXPECT_EQ(contexts, (std::vector<std::string>{"Creating list of Strings"}));
    EXPECT_EQ(list.ListCount(), 4);  // filled before the error
}

}  // namespace
}  // namespace fluvanta
