// The set-up a report window runs when it opens.
#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "common/Globals.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"
#include "reports/framework/ReportWindow.h"

namespace fluvanta::reports {
namespace {

using test::ReportFrameworkTest;

TEST_F(ReportFrameworkTest, HeadingLabelsTheirTextsAndStyles) {
    gProjectName = "Site";
    gOperator = "A Person";
    gVersionText = "2.05 Build 17";
    gReportFontNames = {"Times New Roman", "Arial", "Courier New", "Arial", "Arial"};
    gReportFontSizes = {16, 11, 9, 8, 7};
    gReportFontBold = {true, false, false, true, false};
    gReportFontItalic = {true, false, false, false, false};
    const double when = DateSerial(2024, 12, 16) + TimeSerial(14, 5, 9);
    struct Font {
        std::string name;
        float size;
        bool bold;
    };
    struct Case {
        ReportWindowTraits traits;
        std::string date;
        std::string titleFont;
        bool titleBold;
        Font dateFont, operatorFont;  // the Report and Caption styles, or the Heading style
    } cases[] = {
        {ReportWindowTraits::PipeDetails(), "Date Printed: 16/12/2024 14:05  ", "Times New Roman", true,
         {"Courier New", 9, false}, {"Arial", 8, true}},
        {ReportWindowTraits::Clash(), "Date Printed: 16/12/2024 14:05:09  ", "Times New Roman", true,
         {"Courier New", 9, false}, {"Arial", 8, true}},
        {ReportWindowTraits::Manhole(), "Date Printed: 16/12/2024 14:05:09  ", "Arial", false, {"Arial", 11, false},
         {"Arial", 11, false}},
    };
    for (auto& c : cases) {
        ReportWindow w(c.traits);
        w.parentDataFile = "C:\\jobs\\site.pvx";
        w.SetupHeadingLabels(when);
        EXPECT_EQ(w.lblHead[1].caption, "Project: Site");
        EXPECT_EQ(w.lblHead[1].fontName, c.titleFont) << c.traits.caption;
        EXPECT_EQ(w.lblHead[1].fontBold, c.titleBold);
        EXPECT_EQ(w.lblHead[1].fontItalic, c.titleBold);
        EXPECT_EQ(w.lblHead[2].caption, "     File: site.pvx");
        EXPECT_EQ(w.lblHead[2].fontSize, 11);
        EXPECT_EQ(w.lblHead[3].caption, c.date);
        EXPECT_EQ(w.lblHead[4].caption, "    Operator: A Person");
        for (auto [label, font] : {std::pair{&w.lblHead[3], c.dateFont}, {&w.lblHead[4], c.operatorFont}}) {
            EXPECT_EQ(label->fontName, font.name) << label->caption;
            EXPECT_EQ(label->fontSize, font.size) << label->caption;
            EXPECT_EQ(label->fontBold, font.bold) << label->caption;
            EXPECT_FALSE(label->fontItalic) << label->caption;
        }
        EXPECT_EQ(w.lblFooter.caption, "Report compiled using ");
        EXPECT_EQ(w.lblFooter.fontName, "Arial");
        EXPECT_EQ(w.lblFooter.fontSize, 7);
        EXPECT_FALSE(w.lblFooter.fontBold);
        EXPECT_EQ(w.lblFooter2.caption.rfind("  Fluvanta v2.05 Build 17   ", 0), 0u);
        // The "Page Fonts" menu gives all four the Heading style.
        w.ApplyHeadingStyleToLabels();
        EXPECT_EQ(w.lblHead[1].fontName, "Arial");
        EXPECT_EQ(w.lblHead[3].fontSize, 11);
        EXPECT_EQ(w.lblHead[1].caption, "Project: Site");
    }
    struct PathCase {
        const char* path;
        const char* caption;
    } paths[] = {{"C:\\jobs\\site.pvx", "     File: site.pvx"},
                 {"site.pvx", "     File: site.pvx"},
                 {"C:\\jobs\\", "     File: "}};
    for (const auto& p : paths) {
        ReportWindow w(ReportWindowTraits::Clash());
        w.parentDataFile = p.path;
        w.SetupHeadingLabels(when);
        EXPECT_EQ(w.lblHead[2].caption, p.caption);
    }
}

// The date printed is the general date and time text; the pipe details
// window leaves out the seconds. At midnight that text is the date alone,
// and the date stays whole.
TEST_F(ReportFrameworkTest, DatePrintedAtEveryTimeOfDay) {
    const double day = DateSerial(2024, 12, 16);
    struct Case {
        double when;
        const char* withoutSeconds;  // pipe details
        const char* whole;           // clash
    } cases[] = {
        {day, "Date Printed: 16/12/2024  ", "Date Printed: 16/12/2024  "},
        {day + TimeSerial(0, 0, 1), "Date Printed: 16/12/2024 00:00  ", "Date Printed: 16/12/2024 00:00:01  "},
        {day + TimeSerial(0, 1, 0), "Date Printed: 16/12/2024 00:01  ", "Date Printed: 16/12/2024 00:01:00  "},
        {day + TimeSerial(23, 59, 59), "Date Printed: 16/12/2024 23:59  ", "Date Printed: 16/12/2024 23:59:59  "},
    };
    for (const auto& c : cases) {
        ReportWindow details(ReportWindowTraits::PipeDetails());
        details.SetupHeadingLabels(c.when);
        EXPECT_EQ(details.lblHead[3].caption, c.withoutSeconds);
        ReportWindow clash(ReportWindowTraits::Clash());
        clash.SetupHeadingLabels(c.when);
        EXPECT_EQ(clash.lblHead[3].caption, c.whole);
    }
}

TEST_F(ReportFrameworkTest, ListsAfterTheSetUpAndAfterARetry) {
    installNoPrinter();
    ReportWindow w(ReportWindowTraits::PipeDetails());
    for (int run = 0; run < 2; ++run) {
        w.RunSetup();
        EXPECT_FALSE(w.loadAborted);
        EXPECT_EQ(w.cboNearest.items, (std::vector<std::string>{"", "5", "10", "25", "50", "100"}));
        EXPECT_EQ(w.cboNearest.listIndex, 0);
        EXPECT_FALSE(w.cboNearest.enabled);
        EXPECT_EQ(w.cboScale.listCount(), 13);
        EXPECT_EQ(w.cboScale.text(), "auto");
        EXPECT_EQ(w.cboPrintRange.listCount(), 4);
        EXPECT_EQ(w.cboPrintRange.text(), "Current Page");
        EXPECT_FALSE(w.txtPrintPages.visible);
        EXPECT_TRUE(w.OKButtonEnabled);
    }
    EXPECT_EQ(gPrinterName, "Kyr");
    EXPECT_EQ(gPageWidth, 11906);
    EXPECT_FLOAT_EQ(w.pageRight, 11546);
    EXPECT_EQ(w.compassPic1Width * 3, w.compassPic0.pixelWidth() * 15);
    // "nearest..." enables the step list; "auto" disables it again.
    w.loadingWindow = false;
    w.cboScale.listIndex = 1;
    w.cboScale_Click();
    EXPECT_TRUE(w.cboNearest.enabled);
    w.cboScale.listIndex = 0;
    w.cboScale_Click();
    EXPECT_FALSE(w.cboNearest.enabled);
    // The manhole window has no scale lists.
    ReportWindow manhole(ReportWindowTraits::Manhole());
    manhole.RunSetup();
    EXPECT_EQ(manhole.cboScale.listCount(), 0);
}

// With printers installed the set-up lists them and chooses the current
// one, with its paper.
TEST_F(ReportFrameworkTest, TheSetUpListsThePrintersAndChoosesTheCurrentOne) {
    installPrinters({officePrinter("Site Office", "LPT1:"), officePrinter("Plan Room", "NE01:")});
    ASSERT_TRUE(SelectPrinter("Plan Room", "NE01:"));
    ReportWindow w(ReportWindowTraits::PipeDetails());
    w.RunSetup();
    EXPECT_EQ(w.PrinterList.items, (std::vector<std::string>{"Site Office", "Plan Room"}));
    EXPECT_EQ(w.PrinterList.listIndex, 1);
    EXPECT_EQ(w.PrinterList.text(), "Plan Room");
    EXPECT_TRUE(gPrinterAvailable);
    EXPECT_TRUE(w.OKButtonEnabled);
}

// A window whose settings reader fails its first `failures` calls.
class FailingSettingsWindow : public ReportWindow {
public:
    FailingSettingsWindow(ReportWindowTraits traits, int failures) : ReportWindow(std::move(traits)), failures_(failures) {}
    int calls = 0;
    void LoadSettings() override {
        if (++calls <= failures_) throw RuntimeError(7, "Out of memory");
    }

private:
    int failures_;
};

TEST_F(ReportFrameworkTest, AFailedSetUpStepIsRetriedSkippedOrLeft) {
    struct Case {
        const char* name;
        ReportWindowTraits traits;
        std::vector<int> answers;  // to the error box, one per failure
        int settingsCalls;
        bool aborted;
        bool restRan;  // the printer defaults after the failing step
        bool okEnabled;
    } cases[] = {
        {"pipe details retry", ReportWindowTraits::PipeDetails(), {vbRetry}, 2, false, true, true},
        {"pipe details next", ReportWindowTraits::PipeDetails(), {vbIgnore}, 1, false, true, true},
        {"pipe details leave", ReportWindowTraits::PipeDetails(), {vbAbort}, 1, true, false, false},
        {"clash leave", ReportWindowTraits::Clash(), {vbAbort}, 1, true, false, false},
        // The manhole window stays open with what was set up before the error.
        {"manhole leave", ReportWindowTraits::Manhole(), {vbAbort}, 1, false, false, false},
        {"manhole retry twice", ReportWindowTraits::Manhole(), {vbRetry, vbRetry}, 3, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        installNoPrinter();
        ScriptedUi user;
        UiOverride scope{user};
        for (int a : c.answers) user.pushAnswer(a);
        FailingSettingsWindow w(c.traits, static_cast<int>(c.answers.size()));
        w.RunSetup();
        EXPECT_EQ(user.pending(), 0u);
        ASSERT_EQ(user.boxes().size(), c.answers.size());
        EXPECT_EQ(user.boxes().front().title, "Error in " + c.traits.loadContext);
        EXPECT_EQ(w.calls, c.settingsCalls);
        EXPECT_EQ(w.loadAborted, c.aborted);
        EXPECT_EQ(w.cboPrintRange.text(), "Current Page");  // set up before the error
        EXPECT_EQ(gPrinterName == "Kyr", c.restRan);
        EXPECT_EQ(w.OKButtonEnabled, c.okEnabled);
    }
}

TEST_F(ReportFrameworkTest, ExclusionSettingsFillTheWindowsLists) {
    test::TempDir dir;
    const std::string file = dir.file("site.pvx");
    test::writeFileBytes(file, "[Clash Report]\r\nexclude pipe classes=storm\r\nexclude node types=Not Found\r\n");
    Grid grid(4);
    ReportWindow clash(ReportWindowTraits::Clash());
    clash.parentDataFile = file;
    clash.LoadExclusionSettings(grid, "Clash Report");
    EXPECT_EQ(clash.exclPipeClasses, "storm");
    EXPECT_EQ(clash.exclNodeTypes, "");
    ReportWindow pipes(ReportWindowTraits::PipeDetails());
    EXPECT_TRUE(pipes.hasPipeLists());
    EXPECT_FALSE(pipes.hasNodeLists());
    ReportWindow manhole(ReportWindowTraits::Manhole());
    EXPECT_FALSE(manhole.hasPipeLists());
    EXPECT_EQ(manhole.exclNodeClassesLV.columns, (std::vector<std::string>{"Class"}));
}

}  // namespace
}  // namespace fluvanta::reports
