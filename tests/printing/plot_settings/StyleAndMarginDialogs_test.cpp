// "Text Styles" and "Margins".
#include <gtest/gtest.h>

#include "common/DialogResult.h"
#include "common/SuiteSettings.h"
#include "common/printing/PrintingState.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/RecordingUi.h"
#include "common/printing/PlotState.h"
#include "printing/plot_settings/MarginsDialog.h"
#include "printing/plot_settings/TextStylesDialog.h"

namespace fluvanta::test {
namespace {

class StyleDialogsTest : public ::testing::Test {
protected:
    ScriptedUi user;
    UiOverride scope{user};
    void SetUp() override {
        ResetPrintingState();
        ResetPlotState();
        gReportFontNames = {"Arial", "Arial", "Courier New", "Arial", "Arial"};
        gReportFontSizes = {14, 11, 10, 8, 7};
        gReportFontBold = {true, true, false, false, false};
        gFooterChoice = 0;
        gFooterText.clear();
        gNonMetricDistances = false;
    }
    void TearDown() override {
        ResetPrintingState();
        ResetPlotState();
        gNonMetricDistances = false;
    }
};

TEST_F(StyleDialogsTest, FontDescription) {
    EXPECT_EQ(FontDescription("Courier New", 10, false, false), "Courier New (10 pt)\r\n");
    EXPECT_EQ(FontDescription("Arial", 14, true, true), "Arial (14 pt)\r\nBold\r\nItalic\r\n");
    TextStylesDialog d;
    EXPECT_EQ(d.FontLabel(), "Arial (14 pt)\r\nBold\r\n");
    d.StylesList_Click(2);
    EXPECT_EQ(d.FontLabel(), "Courier New (10 pt)\r\n");
}

TEST_F(StyleDialogsTest, TheStyleShownFollowsTheListAndNeverTheFooter) {
    gReportFontNames[4] = "Footer Font";
    TextStylesDialog d;
    struct Step {
        int clicked;
        int shown;  // the style shown afterwards
    };
    // Entry 4 (the footer) and positions outside the list change nothing.
    const Step steps[] = {{2, 2}, {0, 0}, {3, 3}, {4, 3}, {-1, 3}, {1, 1}, {7, 1}};
    for (const Step& st : steps) {
        d.StylesList_Click(st.clicked);
        EXPECT_EQ(d.selected, st.shown) << st.clicked;
        EXPECT_EQ(d.FontLabel(),
                  FontDescription(gReportFontNames[static_cast<std::size_t>(st.shown)],
                                  gReportFontSizes[static_cast<std::size_t>(st.shown)],
                                  gReportFontBold[static_cast<std::size_t>(st.shown)], false))
            << st.clicked;
    }
}

TEST_F(StyleDialogsTest, TheFontsCommandIsAcceptedOnlyByOk) {
    // Left over from an earlier dialog.
    gDialogOK = true;
    gShowTextStyles = nullptr;
    EXPECT_FALSE(ShowTextStylesDialog());
    gDialogOK = true;
    gShowTextStyles = [](TextStylesDialog& d) { EXPECT_TRUE(d.CancelButton_Click()); };
    EXPECT_FALSE(ShowTextStylesDialog());
    gShowTextStyles = [](TextStylesDialog& d) {
        d.StylesList_Click(2);
        d.ChangeButton_Click([](TextStyle& s) {
            s.size = 12;
            return true;
        });
        d.OKButton_Click();
    };
    EXPECT_TRUE(ShowTextStylesDialog());
    EXPECT_EQ(gReportFontSizes[2], 12);
    EXPECT_EQ(gReportFontNames[2], "Courier New");
    gShowTextStyles = nullptr;
}

TEST_F(StyleDialogsTest, ChangeThenOkPutsTheStylesBackButNotTheFooter) {
    TextStylesDialog d;
    d.StylesList_Click(3);
    d.ChangeButton_Click([](TextStyle& s) {
        s.name = "Times New Roman";
        s.size = 9;
        s.italic = true;
        return true;
    });
    EXPECT_TRUE(d.StylesChanged);
    d.OKButton_Click();
    EXPECT_TRUE(gDialogOK);
    EXPECT_TRUE(d.closed);
    EXPECT_FALSE(d.StylesChanged);  // OK took the changes: leaving asks nothing more
    EXPECT_EQ(gReportFontNames[3], "Times New Roman");
    EXPECT_TRUE(gReportFontItalic[3]);
    EXPECT_EQ(gReportFontSizes[4], 7);
    EXPECT_EQ(gReportFontNames[4], "Arial");
}

TEST_F(StyleDialogsTest, CancelAfterAChangeAsks) {
    TextStylesDialog d;
    d.ChangeButton_Click([](TextStyle&) { return false; });  // the font dialog cancelled
    user.pushAnswer(vbCancel);
    EXPECT_FALSE(d.CancelButton_Click());
    EXPECT_FALSE(d.closed);
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, "You have changed the font settings.  Do you want to save the changes?");
    d.ChangeButton_Click([](TextStyle& s) {
        s.size = 30;
        return true;
    });
    user.pushAnswer(vbNo);
    EXPECT_TRUE(d.CancelButton_Click());
    EXPECT_TRUE(d.closed);
    EXPECT_FALSE(gDialogOK);
    EXPECT_EQ(gReportFontSizes[0], 14);
    TextStylesDialog e;
    e.ChangeButton_Click([](TextStyle& s) {
        s.size = 30;
        return true;
    });
    user.pushAnswer(vbYes);
    EXPECT_TRUE(e.CancelButton_Click());
    EXPECT_TRUE(gDialogOK);
    EXPECT_EQ(gReportFontSizes[0], 30);
}

TEST_F(StyleDialogsTest, MarginsRefuseNoRoomAndTakeMillimetres) {
    gPageWidth = static_cast<float>(190 * kTwipsPerMetre / 1000);
    gPageHeight = static_cast<float>(277 * kTwipsPerMetre / 1000);
    gLeftMargin = static_cast<float>(10 * kTwipsPerMetre / 1000);
    MarginsDialog d;
    EXPECT_EQ(d.unit, "mm");
    EXPECT_EQ(d.WidthValue, "190");
    EXPECT_EQ(d.NumberBox[1], "10.");  // "0.##" keeps its point
    d.NumberBox = {"", "100", "90", "5"};
    user.pushAnswer(vbOK);
    EXPECT_FALSE(d.OKButton_Click());
    EXPECT_EQ(d.focus, 1);
    EXPECT_EQ(user.boxes().at(0).text, "Left/right margins too wide - no space left to print.");
    d.NumberBox[2] = "89";
    d.footerOption = 1;
    d.FooterBox = "ignored";
    gFooterText = "kept";
    EXPECT_TRUE(d.OKButton_Click());
    EXPECT_EQ(gTopMargin, 0);  // an empty box is 0
    EXPECT_NEAR(gRightMargin, 89 * kTwipsPerMetre / 1000, 0.01);
    EXPECT_EQ(gFooterChoice, 1);
    EXPECT_EQ(gFooterText, "kept");
    d.NumberBox = {"x", "1", "1", "1"};
    user.pushAnswer(vbOK);
    EXPECT_FALSE(d.OKButton_Click());
    EXPECT_EQ(d.focus, 0);
    d.NumberBox = {"200", "1", "1", "100"};
    user.pushAnswer(vbOK);
    EXPECT_FALSE(d.OKButton_Click());
    EXPECT_EQ(user.boxes().back().text, "Top/bottom margins too deep - no space left to print.");
}

TEST_F(StyleDialogsTest, MarginsInInchesAndAnOddFooterChoice) {
    gNonMetricDistances = true;
    gTwipsPerUnit = kTwipsPerFoot;
    gPageWidth = 1440 * 8;
    gTopMargin = 720;
    gFooterChoice = 7;
    MarginsDialog d;
    EXPECT_EQ(d.unit, "in.");
    EXPECT_EQ(d.WidthValue, "8.");
    EXPECT_EQ(d.NumberBox[0], "0.5");
    EXPECT_EQ(d.footerOption, 0);
}

TEST_F(StyleDialogsTest, MarginsFooterChoiceAtLoad) {
    struct Case {
        int choice;
        int option;
        const char* box;
    };
    // Only the "Specify footer" choice shows the footer kept; a choice the
    // dialog does not know shows the default footer.
    const Case cases[] = {{0, 0, ""}, {1, 1, ""}, {2, 2, "Mill Lane outfall - issue B"}, {3, 0, ""}, {-1, 0, ""}};
    for (const Case& c : cases) {
        gFooterChoice = static_cast<std::int16_t>(c.choice);
        gFooterText = "Mill Lane outfall - issue B";
        MarginsDialog d;
        EXPECT_EQ(d.footerOption, c.option) << c.choice;
        EXPECT_EQ(d.FooterBox, c.box) << c.choice;
    }
}

TEST_F(StyleDialogsTest, MarginsLeavingOneMillimetreArePrintable) {
    // A4 portrait less the printer's edges: 190 x 277 mm printable.
    gPageWidth = static_cast<float>(190 * kTwipsPerMetre / 1000);
    gPageHeight = static_cast<float>(277 * kTwipsPerMetre / 1000);
    struct Case {
        std::array<std::string, 4> boxes;  // top, left, right, bottom
        bool taken;
        int focus;
    };
    const Case cases[] = {
        {{"200", "10", "10", "77"}, false, 0},  // 277 - 200 - 77 = 0: no room
        {{"200", "10", "10", "76"}, true, -1},  // 1 mm of room
        {{"10", "100", "90", "10"}, false, 1},
        {{"10", "100", "89", "10"}, true, -1},
    };
    for (const Case& c : cases) {
        MarginsDialog d;
        d.NumberBox = c.boxes;
        if (!c.taken) user.pushAnswer(vbOK);
        EXPECT_EQ(d.OKButton_Click(), c.taken) << c.boxes[0] << " " << c.boxes[3];
        EXPECT_EQ(d.focus, c.focus);
        EXPECT_EQ(d.closed, c.taken);
        if (!c.taken) continue;
        const double mm = kTwipsPerMetre / 1000;
        EXPECT_NEAR(gTopMargin, LeadingNumber(c.boxes[0]) * mm, 0.01);
        EXPECT_NEAR(gLeftMargin, LeadingNumber(c.boxes[1]) * mm, 0.01);
        EXPECT_NEAR(gRightMargin, LeadingNumber(c.boxes[2]) * mm, 0.01);
        EXPECT_NEAR(gBottomMargin, LeadingNumber(c.boxes[3]) * mm, 0.01);
    }
}

TEST_F(StyleDialogsTest, MarginsSpecifiedFooterIsKeptOnOk) {
    gPageWidth = static_cast<float>(190 * kTwipsPerMetre / 1000);
    gPageHeight = static_cast<float>(277 * kTwipsPerMetre / 1000);
    gFooterText = "old footer";
    MarginsDialog d;
    d.footerOption = 2;
    d.FooterBox = "Mill Lane outfall - issue B";
    EXPECT_TRUE(d.OKButton_Click());
    EXPECT_EQ(gFooterChoice, 2);
    EXPECT_EQ(gFooterText, "Mill Lane outfall - issue B");
}

}  // namespace
}  // namespace fluvanta::test

namespace fluvanta::test {
namespace {

TEST_F(StyleDialogsTest, MarginsTypedOutOfAnyRangeAreRefusedAndTheOldOnesKept) {
    // A4 portrait less the printer's edges: 190 x 277 mm printable; every
    // margin 10 mm (566.93 twips) before.
    gPageWidth = static_cast<float>(190 * kTwipsPerMetre / 1000);
    gPageHeight = static_cast<float>(277 * kTwipsPerMetre / 1000);
    const float before = static_cast<float>(10 * kTwipsPerMetre / 1000);
    struct Case {
        std::array<std::string, 4> boxes;  // top, left, right, bottom
        int focus;
        const char* warning;
    };
    const Case cases[] = {
        {{"abc", "10", "10", "10"}, 0, "abc is not a valid number."},
        {{"10", "1e400", "10", "10"}, 1, "1e400 is not a valid number."},
        // Room is left to print, but no margin holds 10^300 mm.
        {{"10", "-1e300", "10", "10"}, 1, "-1e300 is not a valid number."},
        {{"10", "10", "10", "-1e300"}, 3, "-1e300 is not a valid number."},
        {{"10", "10", "1e300", "10"}, 1, "Left/right margins too wide - no space left to print."},
    };
    for (const Case& c : cases) {
        gTopMargin = gLeftMargin = gRightMargin = gBottomMargin = before;
        MarginsDialog d;
        d.NumberBox = c.boxes;
        user.pushAnswer(vbOK);
        EXPECT_FALSE(d.OKButton_Click()) << c.warning;
        EXPECT_FALSE(d.closed);
        EXPECT_EQ(d.focus, c.focus) << c.warning;
        ASSERT_FALSE(user.boxes().empty());
        EXPECT_EQ(user.boxes().back().text, c.warning);
        EXPECT_EQ(user.boxes().back().icon, MsgIcon::Exclamation) << c.warning;
        EXPECT_EQ(gTopMargin, before);
        EXPECT_EQ(gLeftMargin, before);
        EXPECT_EQ(gRightMargin, before);
        EXPECT_EQ(gBottomMargin, before);
    }
    // "-0" is a number: no margin at all.
    MarginsDialog d;
    d.NumberBox = {"-0", "10", "10", "10"};
    EXPECT_TRUE(d.OKButton_Click());
    EXPECT_EQ(gTopMargin, 0);
    EXPECT_NEAR(gLeftMargin, 566.93, 0.01);
}

}  // namespace
}  // namespace fluvanta::test
