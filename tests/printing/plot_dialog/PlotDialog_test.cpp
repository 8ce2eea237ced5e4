// The plot dialog's banner list, its print-area list and picks, the notes
// step and the save question of Print, and the full preview's hand-over.
#include <gtest/gtest.h>

#include "common/TextHelpers.h"

#include <clocale>
#include <locale>
#include <unistd.h>
#include <filesystem>
#include <map>

#include "common/DialogResult.h"
#include "common/IniSettings.h"
#include "users/accounts/UserFile.h"
#include "printing/plot_settings/PlotSettingsFile.h"
#include "common/Folders.h"
#include "common/ProjectSettings.h"
#include "common/printing/PageMetrics.h"
#include "common/printing/PrintingState.h"
#include "plan/PlanTestSupport.h"
#include "platform/printer/Printer.h"
#include "common/printing/PlotState.h"
#include "printing/plan/PlotRun.h"
#include "printing/plot_dialog/FullPreview.h"
#include "printing/plot_dialog/PlotDialog.h"
#include "plan/tools/PrintAreaSelection.h"
#include "printing/plot_settings/PlotSettingsDialog.h"
#include "support/TestSupport.h"

namespace fluvanta::test {
namespace {

constexpr double kMm = 56.693;  // twips

class PlotDialogTest : public PlanTest {
protected:
    TempDir dir;
    std::string banners;
    // Banner files by name: their layout, or none for an unreadable file.
    std::map<std::string, std::optional<CustomBannerLayout>> files;
    std::map<std::string, int> reads;

    void SetUp() override {
        PlanTest::SetUp();
        ResetPlotState();
        ResetPlotRun();
        ResetPrintingState();
        ResetPrinters();
        InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
        gSysPath = dir.path().string();
        gProjectFolder = dir.path().string();
        banners = (dir.path() / "banners").string() + "/";
        std::filesystem::create_directories(banners);
        gReadCustomBanner = [this](const std::string& path) -> std::optional<CustomBannerLayout> {
            const std::string name = std::filesystem::path(path).filename().string();
            ++reads[name];
            const auto it = files.find(name);
            if (it == files.end() || !it->second) {
                ui().msgBox("Banner file " + path + " cannot be read.", vbExclamation, "Define Banner");
                return std::nullopt;
            }
            return it->second;
        };
    }
    void TearDown() override {
        gReadCustomBanner = nullptr;
        gEditBannerNotes = nullptr;
        gShowPlotSettingsDialog = nullptr;
        gShowFullPreview = nullptr;
        ResetPrinters();
        ResetPlotState();
        ResetPlotRun();
        ResetPrintingState();
        gSysPath.clear();
        gProjectFolder.clear();
        PlanTest::TearDown();
    }
    // A banner for A3 landscape paper (420 x 297 mm) with `spaces` plot
    // spaces side by side, its paper off by dx, dy millimetres.
    void banner(const std::string& name, double dx = 0, double dy = 0, int spaces = 1, bool rotated = false) {
        CustomBannerLayout b;
        b.paperWidth = (420 + dx) * kMm;
        b.paperHeight = (297 + dy) * kMm;
        if (rotated) std::swap(b.paperWidth, b.paperHeight);
        b.rotated = rotated;
        b.hasPlotArea = spaces > 0;
        for (int i = 0; i < spaces; ++i) b.plotSpaces.push_back({(10 + 130.0 * i) * kMm, 10 * kMm, (130 + 130.0 * i) * kMm, 250 * kMm});
        files[name] = b;
        writeFileBytes(banners + name, "banner");
    }
    void unreadable(const std::string& name) {
        files[name] = std::nullopt;
        writeFileBytes(banners + name, "not a banner");
    }
    // The dialog on an A3 landscape page, banners from our folder.
    void open(PlotDialog& d) {
        d.Form_Load();
        d.CustomBannerPath = banners;
        d.parentGrid = g;
        CurrentPrinter().setPaperSize(DMPAPER_A3);
        CurrentPrinter().setOrientation(2);
        d.Form_Activate();
    }
    static void area(int window, double x, double y, double scale, double rotation = 0) {
        EnsurePlotWindow(window);
        gPlotWindows[window] = PlotWindowRecord{x, y, rotation, scale, 0};
    }
};

TEST_F(PlotDialogTest, BannersAreListedWhenTheirPaperFitsWithin40mm) {
    banner("fits.ban");
    banner("39mm wide.ban", 39, 0);
    banner("39mm long.ban", 0, -39);
    banner("41mm wide.ban", 41, 0);
    banner("41mm short.ban", 0, -41);
    banner("portrait turned.ban", 0, 0, 1, true);
    banner("no plot space.ban", 0, 0, 0);
    PlotDialog d;
    open(d);
    std::vector<std::string> listed(d.cboBannerList.begin(), d.cboBannerList.end());
    std::sort(listed.begin() + 1, listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"No Banner", "39mm long.ban", "39mm wide.ban", "fits.ban",
                                                "portrait turned.ban"}));
    EXPECT_EQ(d.cboBanner, "No Banner");
    EXPECT_EQ(d.Plot_Count, 1);
}

TEST_F(PlotDialogTest, AnUnreadableBannerWarnsOnceAndLeavesTheOthersAndThePosition) {
    banner("a.ban");
    unreadable("broken.ban");
    user.pushAnswer(vbOK);
    PlotDialog d;
    open(d);
    gBannerPosition = 5;
    d.OrientOpt_Click(2);
    d.SizeList_Click(d.sizeIndex);
    EXPECT_EQ(reads["broken.ban"], 1);
    EXPECT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(gBannerPosition, 5);  // not "no banner" for every print
    EXPECT_NE(std::find(d.cboBannerList.begin(), d.cboBannerList.end(), "a.ban"), d.cboBannerList.end());
}

TEST_F(PlotDialogTest, ChoosingABannerLaysOutItsWindowsAndNoBannerGoesBackToOne) {
    banner("three.ban", 0, 0, 3);
    area(0, 1000, 2000, 500);
    PlotDialog d;
    open(d);
    int redraws = 0;
    d.previewChanged = [&] { ++redraws; };
    d.cboBanner_Click("three.ban");
    EXPECT_GE(redraws, 1);  // the page is drawn again with the banner
    EXPECT_EQ(d.Plot_Count, 3);
    EXPECT_EQ(d.cboListEntries(), (std::vector<std::string>{"Plot Area 1", "Plot Area 2", "Plot Area 3"}));
    EXPECT_EQ(gPlotWindows.size(), 3u);
    EXPECT_EQ(d.Location, 5);
    EXPECT_TRUE(d.mSettingsChanged);
    EXPECT_EQ(d.CustomBannerLabel(), banners + "three.ban");
    d.cboList_Click(2);
    EXPECT_EQ(d.PlotWindow, 2);
    EXPECT_FLOAT_EQ(gBannerPlotSpace[0], float(270 * kMm));
    EXPECT_EQ(gBannerPlotSpace[4], 0);  // only the box is the dialog's to set
    d.cboBanner_Click("No Banner");
    EXPECT_EQ(d.Plot_Count, 1);
    EXPECT_EQ(d.PlotWindow, 0);
    EXPECT_EQ(d.Location, 4);
    EXPECT_FALSE(d.mBanner.has_value());
    // The banner's spaces have gone with it: a press on the page where its
    // third space lay picks nothing.
    d.PaperPic_MouseDown(330, 150);
    EXPECT_EQ(d.PlotWindow, 0);
    // A banner whose file has gone is ignored.
    d.cboBanner_Click("gone.ban");
    EXPECT_EQ(d.cboBanner, "No Banner");
}

// A new banner choice starts at the first plot window; a banner that no
// longer fits once the paper is turned leaves the list, and the page (and
// the print that follows) goes without a banner.
TEST_F(PlotDialogTest, TheBannerChoiceSettlesTheLocationAndTheFirstWindow) {
    banner("three.ban", 0, 0, 3);
    banner("three more.ban", 0, 0, 3);
    area(0, 1000, 2000, 500);
    area(1, 3000, 4000, 250);
    PlotDialog d;
    open(d);
    d.cboBanner_Click("three.ban");
    d.cboList_Click(1);
    d.cboBanner_Click("three more.ban");
    EXPECT_EQ(d.PlotWindow, 0);
    EXPECT_EQ(d.PrintAreaLabel, PrintAreaText(gPlotWindows[0]));
    d.cboList_Click(2);
    ASSERT_EQ(d.Location, 5);
    d.OrientOpt_Click(1);  // A3 upright: the banners are for paper across
    EXPECT_EQ(d.cboBanner, "No Banner");
    EXPECT_EQ(d.CustomBannerLabel(), "No Banner");
    EXPECT_EQ(d.Location, 4);
    EXPECT_EQ(gBannerPosition, 4);
    EXPECT_EQ(d.Plot_Count, 1);
    EXPECT_EQ(d.PlotWindow, 0);
}

// A chosen banner's paper, turned as the banner lies on the page, is what
// the print-area tool compares with the printer's paper: a banner that fits
// is not questioned there. Both banners are 10 mm wider and 20 mm longer
// than A3 across; the turned one is defined on upright paper.
TEST_F(PlotDialogTest, AChosenBannerGivesItsPaperAsItLiesOnThePage) {
    banner("across.ban", 10, 20);
    banner("turned.ban", 10, 20, 1, true);
    PlotDialog d;
    open(d);
    for (const char* name : {"across.ban", "turned.ban"}) {
        SCOPED_TRACE(name);
        gBannerWidth = gBannerHeight = 0;
        for (float& v : gBannerPlotSpace) v = 0;
        d.cboBanner_Click(name);
        EXPECT_NEAR(gBannerWidth, 430 * kMm, 0.5);
        EXPECT_NEAR(gBannerHeight, 317 * kMm, 0.5);
        // The first plot space sizes the print area on the plan.
        const float space[4] = {float(10 * kMm), float(10 * kMm), float(130 * kMm), float(250 * kMm)};
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(gBannerPlotSpace[i], space[i]) << i;
        EXPECT_EQ(gBannerRotated, std::string(name) == "turned.ban");
    }
}

// The last print's banner is for A3 across; the dialog opens on A3 upright:
// the page goes without a banner (the print would look for a file called
// "No Banner" otherwise) until the paper is turned and the banner fits.
TEST_F(PlotDialogTest, TheLastPrintsBannerIsTakenOnlyWhenItFitsThePaper) {
    banner("across.ban");
    gBannerFile = banners + "across.ban";
    PlotDialog d;
    d.Form_Load();
    d.CustomBannerPath = banners;
    CurrentPrinter().setPaperSize(DMPAPER_A3);
    CurrentPrinter().setOrientation(1);
    d.Form_Activate();
    EXPECT_EQ(d.cboBanner, "No Banner");
    EXPECT_EQ(d.Location, 4);
    EXPECT_EQ(gBannerPosition, 4);
    d.OrientOpt_Click(2);
    EXPECT_EQ(d.cboBanner, "across.ban");
    EXPECT_EQ(d.Location, 5);
    EXPECT_EQ(gBannerPosition, 5);
}

TEST_F(PlotDialogTest, TheListShowsEachWindowsPrintArea) {
    area(0, 1000, 2000, 500, 0.5);
    PlotDialog d;
    open(d);
    int redraws = 0;
    d.previewChanged = [&] { ++redraws; };
    d.cboList_Click(0);
    EXPECT_GE(redraws, 1);  // the form shows the window's text and mark
    EXPECT_EQ(d.PrintAreaLabel,
              " Origin X = 1000.000\r\n  Origin Y = 2000.000\r\n  Scale = 1: 500.000\r\n  Rotation = 28.648");
    d.cboList_Click(1);  // a new window: made, all 0
    EXPECT_EQ(gPlotWindows.size(), 2u);
    EXPECT_EQ(d.PrintAreaLabel,
              " Origin X = 0.000\r\n  Origin Y = 0.000\r\n  Scale = 1: 0.000\r\n  Rotation = 0.000");
}

TEST_F(PlotDialogTest, APressPicksTheNearestWindowAndAClickLeavesForItsArea) {
    banner("two.ban", 0, 0, 2);
    PlotDialog d;
    open(d);
    d.cboBanner_Click("two.ban");
    // Space 2 runs from 140 to 260 mm across the page.
    d.PaperPic_MouseDown(265, 100);
    EXPECT_EQ(d.PlotWindow, 1);
    d.PaperPic_MouseDown(5, 100);
    EXPECT_EQ(d.PlotWindow, 0);
    d.ObsPreview_Click(1);
    EXPECT_EQ(d.PlotWindow, 1);
    EXPECT_EQ(d.setPrintAreaTag, "SetArea");
    EXPECT_FALSE(d.visible);
}

// A press beside a window's picture makes it current as the list does: the
// list, its print area and the plot space the print-area tool sizes the
// frame by are all that window's, also when its space differs in size.
TEST_F(PlotDialogTest, APressBesideAWindowMakesItCurrentWithItsAreaAndSpace) {
    banner("two.ban", 0, 0, 2);
    // Space 2 narrowed to 140 .. 200 mm across and 10 .. 150 mm down.
    files["two.ban"]->plotSpaces[1] = {140 * kMm, 10 * kMm, 200 * kMm, 150 * kMm};
    area(0, 400100, 200000, 500);
    area(1, 400300, 200000, 250);
    PlotDialog d;
    open(d);
    d.cboBanner_Click("two.ban");
    ASSERT_EQ(d.PlotWindow, 0);
    // 5 mm right of space 2's right edge, level with its middle (page y
    // = 297 - 80 = 217 mm up from the bottom).
    d.PaperPic_MouseDown(205, 217);
    EXPECT_EQ(d.PlotWindow, 1);
    const std::string second =
        " Origin X = 400300.000\r\n  Origin Y = 200000.000\r\n  Scale = 1: 250.000\r\n  Rotation = 0.000";
    EXPECT_EQ(d.PrintAreaLabel, second);
    // A press on a window's own picture does the same.
    d.ObsPreview_MouseDown(0);
    EXPECT_EQ(d.PlotWindow, 0);
    EXPECT_EQ(d.PrintAreaLabel,
              " Origin X = 400100.000\r\n  Origin Y = 200000.000\r\n  Scale = 1: 500.000\r\n  Rotation = 0.000");
    EXPECT_FLOAT_EQ(gBannerPlotSpace[2], static_cast<float>(130 * kMm));
    d.ObsPreview_MouseDown(1);
    EXPECT_EQ(d.PlotWindow, 1);
    EXPECT_EQ(d.PrintAreaLabel, second);
    d.SetPrintAreaButton_Click();
    EXPECT_EQ(d.setPrintAreaTag, "SetArea");
    EXPECT_FLOAT_EQ(gBannerPlotSpace[0], static_cast<float>(140 * kMm));
    EXPECT_FLOAT_EQ(gBannerPlotSpace[2], static_cast<float>(200 * kMm));
    EXPECT_FLOAT_EQ(gBannerPlotSpace[3], static_cast<float>(150 * kMm));
}

// A press beside a window's edge but within 5 mm of paper of its corner is
// measured to that corner. The press lies 3 mm above the main space's top
// edge and 2 mm in from its right corner (3.606 mm to the corner) and 3.3 mm
// under the edge of a strip across the page's top: the strip is the nearer.
TEST_F(PlotDialogTest, APressWithinFiveMillimetresOfACornerIsMeasuredToIt) {
    CustomBannerLayout b;
    b.paperWidth = 420 * kMm;
    b.paperHeight = 297 * kMm;
    b.hasPlotArea = true;
    b.plotSpaces = {{10 * kMm, 10 * kMm, 130 * kMm, 250 * kMm}, {10 * kMm, 1 * kMm, 400 * kMm, 3.7 * kMm}};
    files["strip.ban"] = b;
    writeFileBytes(banners + "strip.ban", "banner");
    PlotDialog d;
    open(d);
    d.cboBanner_Click("strip.ban");
    ASSERT_EQ(d.Plot_Count, 2);
    ASSERT_EQ(d.PlotWindow, 0);
    ASSERT_NEAR(d.mPageHeight, 297, 0.1);
    d.PaperPic_MouseDown(128, 290);
    EXPECT_EQ(d.PlotWindow, 1);
}

// That distance is 5 mm of paper in page units: 5 thousandths of a metre,
// or 283.465 twips / 17.28 twips a thousandth of a foot = 16.404.
TEST_F(PlotDialogTest, ThePickToleranceIsFiveMillimetresOfPaper) {
    struct Case {
        double twipsPerUnit;
        double tolerance;
    };
    const double kept = gTwipsPerUnit;
    for (const Case c : {Case{56693, 5}, Case{17280, 16.404224537037038}}) {
        gTwipsPerUnit = c.twipsPerUnit;
        PlotDialog d;
        d.Form_Load();
        EXPECT_NEAR(d.mPickTolerance, c.tolerance, 1e-9) << c.twipsPerUnit;
    }
    gTwipsPerUnit = kept;
}

// Print does nothing, and says nothing, while the printer is not available
// or no printer is installed.
TEST_F(PlotDialogTest, PrintDoesNothingWithoutAnAvailablePrinter) {
    area(0, 400100, 200000, 500);
    struct Case {
        const char* what;
        bool installed, available;
    };
    const Case cases[] = {{"printer not available", true, false}, {"no printer installed", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.installed) InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{}));
        gPrinterAvailable = c.available;
        PlotDialog d;
        d.Form_Load();
        d.visible = true;
        EXPECT_FALSE(d.printEnabled);
        EXPECT_FALSE(d.OKButton_Click());
        EXPECT_TRUE(d.okTag.empty());
        EXPECT_TRUE(d.visible);
        EXPECT_TRUE(user.boxes().empty());
    }
    gPrinterAvailable = true;
}

TEST_F(PlotDialogTest, APressOnAPageWithoutBannerChangesNothing) {
    PlotDialog d;
    open(d);
    d.PlotWindow = 0;
    d.PaperPic_MouseDown(5, 5);
    EXPECT_EQ(d.PlotWindow, 0);
}

TEST_F(PlotDialogTest, PrintAsksToSaveChangedSettings) {
    area(0, 1000, 2000, 500);
    struct Case {
        int answer;
        bool saveConfirmed;
        bool prints;
    };
    for (const Case c : {Case{vbCancel, false, false}, Case{vbNo, false, true}, Case{vbYes, false, false},
                         Case{vbYes, true, true}}) {
        PlotDialog d;
        open(d);
        d.OrientOpt_Click(1);
        user.pushAnswer(c.answer);
        bool saveShown = false;
        gShowPlotSettingsDialog = [&](PlotSettingsDialog& s) {
            saveShown = true;
            if (c.saveConfirmed) {
                user.pushText("Sheet " + std::to_string(c.answer));
                s.Command1_Click();
            } else {
                s.btnCancel_Click();
            }
        };
        d.visible = true;
        EXPECT_EQ(d.OKButton_Click(), c.prints) << c.answer << " " << c.saveConfirmed;
        EXPECT_EQ(d.okTag == "Ok", c.prints);
        EXPECT_EQ(d.visible, !c.prints);  // Print hides the dialog
        EXPECT_EQ(saveShown, c.answer == vbYes);
        const auto boxes = user.boxes();
        EXPECT_NE(std::find_if(boxes.begin(), boxes.end(),
                               [](const auto& b) { return b.title == "Changes Have Been Made"; }),
                  boxes.end());
        user.clearEvents();
    }
    // Saved and unchanged since: no question.
    PlotDialog d;
    open(d);
    const std::size_t asked = user.boxes().size();
    EXPECT_TRUE(d.OKButton_Click());
    EXPECT_EQ(user.boxes().size(), asked);
}

// Print refuses a page without size and a first window without area: the
// dialog stays open with its message; the first window becomes current for
// the area. A 1:1 area is an area.
TEST_F(PlotDialogTest, PrintRefusesAPageWithoutSizeOrAFirstWindowWithoutArea) {
    struct Case {
        const char* what;
        float pageWidth, pageHeight;
        double scale;
        const char* message;  // none: prints
    };
    const std::string noSize = "Cannot get printer paper size and so cannot print.\r\nCheck the printer set-up.";
    const std::string noArea = "Please select print area before printing.";
    const Case cases[] = {
        {"no page width", 0, 16838, 500, noSize.c_str()},
        {"no page height", 23811, 0, 500, noSize.c_str()},
        {"no area", 23811, 16838, 0, noArea.c_str()},
        {"1:1", 23811, 16838, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user.clearEvents();
        area(0, 400100, 200000, c.scale);
        area(1, 400310, 200000, 500);
        PlotDialog d;
        open(d);
        d.mSettingsChanged = false;
        d.PlotWindow = 1;
        d.visible = true;
        gPageWidth = c.pageWidth;
        gPageHeight = c.pageHeight;
        gPrintAreaSet = false;
        if (c.message) user.pushAnswer(vbOK);
        const bool printed = d.OKButton_Click();
        EXPECT_EQ(printed, c.message == nullptr);
        EXPECT_EQ(d.visible, !printed);
        EXPECT_EQ(d.okTag.empty(), !printed);
        EXPECT_EQ(gPrintAreaSet, printed);
        const auto boxes = user.boxes();
        if (!c.message) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_EQ(boxes[0].title, "Print");
        const bool areaMissing = std::string(c.message) == noArea;
        EXPECT_EQ(boxes[0].icon, areaMissing ? MsgIcon::Exclamation : MsgIcon::Critical);
        EXPECT_EQ(d.PlotWindow, areaMissing ? 0 : 1);
        EXPECT_EQ(d.focusSetPrintArea, areaMissing);
    }
}

TEST_F(PlotDialogTest, TheNotesStepEditsTheTextsAndItsCancelKeepsTheDialogOpen) {
    area(0, 1000, 2000, 500);
    banner("a.ban");
    PlotDialog d;
    open(d);
    d.cboBanner_Click("a.ban");
    d.mSettingsChanged = false;
    std::string asked;
    gEditBannerNotes = [&](const std::string& path, BannerNoteTexts& t) {
        asked = path;
        if (t.DrawingNum.empty()) return false;
        t.Title[0] = "Mill Lane";
        t.NotesData[9] = "Levels in metres";
        return true;
    };
    EXPECT_FALSE(d.OKButton_Click());
    EXPECT_TRUE(d.okTag.empty());
    EXPECT_EQ(asked, banners + "a.ban");
    d.DrawingNum = "D-104";
    EXPECT_TRUE(d.OKButton_Click());
    EXPECT_EQ(d.Title[0], "Mill Lane");
    EXPECT_EQ(d.NotesData[9], "Levels in metres");
    EXPECT_EQ(gBannerFile, banners + "a.ban");
}

// Cancel (and File > Close, which runs it) leaves without a result, also
// after a confirmed notes step left the shared flag set.
TEST_F(PlotDialogTest, CancelLeavesWithoutAResult) {
    PlotDialog d;
    open(d);
    d.visible = true;
    gDialogOK = true;
    d.CancelButton_Click();
    EXPECT_FALSE(gDialogOK);
    EXPECT_TRUE(d.okTag.empty());
    EXPECT_FALSE(d.visible);
}

// Looking at a saved setting in File > Open applies it to the printer, and
// Cancel leaves it so. Set Print Area applies the dialog's own printer,
// paper and orientation again (PDF printer, A3 landscape: 420 x 297 mm), so
// the area is chosen for the page the dialog shows, and marks the settings
// changed.
TEST_F(PlotDialogTest, SetPrintAreaAppliesTheDialogsOwnPaperAgain) {
    PlotSetting s;
    s.DeviceName = kPdfPrinterName;
    s.Port = kPdfPrinterPort;
    s.PaperSize = DMPAPER_A4;
    s.Orientation = 1;
    s.BannerDetails = "No Banner";
    SetPlotWindowList(s, "400100,200000,0,250|", 46000);
    WritePlotSetting(PlotSettingsFilePath(), s, "Mill Lane A4");
    area(0, 400100, 200000, 500);
    PlotDialog d;
    open(d);
    d.mSettingsChanged = false;
    gShowPlotSettingsDialog = [](PlotSettingsDialog& w) {
        w.List1_Click(1);
        w.btnCancel_Click();
    };
    d.MMNU_File_Open_Click();
    ASSERT_EQ(CurrentPrinter().Orientation(), 1);
    ASSERT_EQ(CurrentPrinter().PaperSize(), DMPAPER_A4);
    ASSERT_EQ(d.Orientation, 2);
    d.SetPrintAreaButton_Click();
    EXPECT_EQ(d.setPrintAreaTag, "SetArea");
    EXPECT_EQ(CurrentPrinter().Orientation(), 2);
    EXPECT_EQ(CurrentPrinter().PaperSize(), DMPAPER_A3);
    EXPECT_NEAR(d.mPageWidth, 420, 0.1);
    EXPECT_NEAR(d.mPageHeight, 297, 0.1);
    EXPECT_TRUE(d.mSettingsChanged);
}

TEST_F(PlotDialogTest, SetPrintAreaWithoutPrintersDoesNothing) {
    PlotDialog d;
    open(d);
    d.PrinterList.clear();
    d.visible = true;
    d.SetPrintAreaButton_Click();
    EXPECT_TRUE(d.setPrintAreaTag.empty());
    EXPECT_TRUE(d.visible);
}

TEST_F(PlotDialogTest, EditWithoutAConfiguredEditorSaysWhereToSetIt) {
    PlotDialog d;
    open(d);
    user.pushAnswer(vbOK);
    d.btnBanner_Click();
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].title, "Edit Custom Banner");
    EXPECT_EQ(user.boxes()[0].text.rfind("Cannot find the custom banner executable at location:", 0), 0u);
    EXPECT_EQ(gBannerFile, banners + "No Banner");
}

TEST_F(PlotDialogTest, ARebuildOfTheListKeepsTheUsersChoice) {
    banner("a.ban");
    banner("b.ban");
    gBannerFile = banners + "a.ban";  // the last print's banner
    PlotDialog d;
    open(d);
    EXPECT_EQ(d.cboBanner, "a.ban");
    d.cboBanner_Click("b.ban");
    d.OrientOpt_Click(2);
    EXPECT_EQ(d.cboBanner, "b.ban");
    d.cboBanner_Click("No Banner");
    d.OrientOpt_Click(2);
    EXPECT_EQ(d.cboBanner, "No Banner");
}

TEST_F(PlotDialogTest, AnotherBannerFolderIsKeptAndListed) {
    PlotDialog d;
    open(d);
    const std::string other = (dir.path() / "Other Banners").string();
    std::filesystem::create_directories(other);
    const std::string saved = banners;
    banners = other + "/";
    banner("Site A3.ban");
    user.pushText("");  // cancelled: nothing changes
    d.MNU_Banner_Path_Click();
    EXPECT_EQ(d.CustomBannerPath, saved);
    user.pushText(other);
    d.MNU_Banner_Path_Click();
    EXPECT_EQ(d.CustomBannerPath, other);  // the letter case kept
    EXPECT_EQ(ReadIniString("Settings", "Last Banner Path", (dir.path() / "kyr.ini").string()), other);
    EXPECT_NE(std::find(d.cboBannerList.begin(), d.cboBannerList.end(), "Site A3.ban"), d.cboBannerList.end());
}

TEST_F(PlotDialogTest, ABannerWithoutPlotAreaIsRefusedWithItsWarning) {
    banner("empty.ban", 0, 0, 0);
    PlotDialog d;
    open(d);
    user.pushAnswer(vbOK);
    d.cboBanner_Click("empty.ban");
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].title, "Define Banner");
    EXPECT_EQ(user.boxes()[0].text, "Banner file " + banners + "empty.ban cannot be used.\r\n"
                                    "It does not contain a definition of the plot area.");
    EXPECT_FALSE(d.mBanner);
    EXPECT_EQ(d.Plot_Count, 1);
}

TEST_F(PlotDialogTest, OpeningASettingOfThreeWindowsForAOneSpaceBanner) {
    banner("one.ban");
    PlotSetting s;
    s.DeviceName = kPdfPrinterName;
    s.Port = kPdfPrinterPort;
    s.PaperSize = DMPAPER_A3;
    s.Orientation = 2;
    s.BannerDetails = banners + "one.ban";
    s.Titles[2] = "Sheet 3";
    SetPlotWindowList(s, "1000,2000,0,500|1200,2000,0.5,500|1400,2000,0,250|", 46000);
    WritePlotSetting(PlotSettingsFilePath(), s, "Three");
    PlotDialog d;
    open(d);
    d.mSettingsChanged = false;
    gShowPlotSettingsDialog = [](PlotSettingsDialog& w) {
        w.List1_Click(1);
        w.Command1_Click();
    };
    d.MMNU_File_Open_Click();
    ASSERT_EQ(gPlotWindows.size(), 3u);
    EXPECT_EQ(d.Plot_Count, 1);
    EXPECT_EQ(d.cboBanner, "one.ban");
    EXPECT_EQ(d.Title[2], "Sheet 3");
    // Each window where the setting put it, at its scale.
    const double origins[][2] = {{1000, 2000}, {1200, 2000}, {1400, 2000}};
    const double scales[] = {500, 500, 250};
    for (std::size_t w = 0; w < 3; ++w) {
        EXPECT_EQ(gPlotWindows[w].OriginX, origins[w][0]) << w;
        EXPECT_EQ(gPlotWindows[w].OriginY, origins[w][1]) << w;
        EXPECT_EQ(gPlotWindows[w].Scale, scales[w]) << w;
    }
    EXPECT_NEAR(gPlotWindows[1].Rotation, 0.5, 1e-6);  // kept as an angle to 0.1 second
    EXPECT_EQ(gPlotWindows[1].Overlap, 0);
    // The setting's paper (not the printer's first) is the one chosen.
    ASSERT_GE(d.sizeIndex, 1);
    ASSERT_LT(d.sizeIndex, static_cast<int>(d.SizeList.size()));
    EXPECT_EQ(d.SizeList[static_cast<std::size_t>(d.sizeIndex)].number, DMPAPER_A3);
    EXPECT_TRUE(d.mSettingsChanged);  // Print will offer to save
}

TEST_F(PlotDialogTest, ChoosingAPrinterPresetsItsPaperAndTheCurrentOneKeepsItsOwn) {
    PrinterInfo plotter;
    plotter.deviceName = "Site Plotter";
    plotter.port = "LPT1:";
    plotter.papers = {*StandardPaper(DMPAPER_A3), *StandardPaper(kPaperA1)};
    plotter.bins = {BinInfo{DMBIN_UPPER, "Roll"}, BinInfo{DMBIN_MANUAL, "Sheet"}};
    plotter.defaultPaper = DMPAPER_A4;  // a paper it does not list
    plotter.defaultBin = DMBIN_MANUAL;
    plotter.defaultOrientation = 2;
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{PdfPrinterInfo(), plotter}));
    PlotDialog d;
    open(d);
    const auto entry = std::find(d.PrinterList.begin(), d.PrinterList.end(), "Site Plotter on LPT1:");
    ASSERT_NE(entry, d.PrinterList.end());
    const int at = static_cast<int>(entry - d.PrinterList.begin());
    d.PrinterList_Click(at);
    ASSERT_GE(d.sizeIndex, 0);
    EXPECT_EQ(d.SizeList[d.sizeIndex].number, DMPAPER_A3);  // the first paper
    ASSERT_GE(d.sourceIndex, 0);
    EXPECT_EQ(d.SourceList[d.sourceIndex].code, DMBIN_MANUAL);
    EXPECT_EQ(d.Orientation, 2);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Site Plotter");
    EXPECT_EQ(CurrentPrinter().PaperSize(), DMPAPER_A3);
    d.SizeList_Click(1);
    ASSERT_EQ(CurrentPrinter().PaperSize(), kPaperA1);
    // Chosen again while it is the current printer: its own A1 stays.
    d.PrinterList_Click(at);
    ASSERT_GE(d.sizeIndex, 0);
    EXPECT_EQ(d.SizeList[d.sizeIndex].number, kPaperA1);
    EXPECT_EQ(CurrentPrinter().PaperSize(), kPaperA1);
}

// The page the previews work in is the printable page in millimetres: the
// PDF printer has no margins, so A3 landscape is 420 x 297 mm (to the 600 dpi
// pixel, 9921 x 7015 pixels of 2.4 twips, 56.693 twips a millimetre).
TEST_F(PlotDialogTest, ThePageIsInMillimetresAndFollowsTheOrientation) {
    CurrentPrinter().setPaperSize(DMPAPER_A3);  // the printer as the dialog opens on it
    CurrentPrinter().setOrientation(2);
    PlotDialog d;
    int redraws = 0;
    d.previewChanged = [&] { ++redraws; };
    open(d);
    EXPECT_NEAR(d.mPageWidth, 420, 0.1);
    EXPECT_NEAR(d.mPageHeight, 297, 0.1);
    redraws = 0;
    d.OrientOpt_Click(1);
    EXPECT_EQ(CurrentPrinter().Orientation(), 1);
    EXPECT_NEAR(d.mPageWidth, 297, 0.1);
    EXPECT_NEAR(d.mPageHeight, 420, 0.1);
    EXPECT_GE(redraws, 1);
    EXPECT_TRUE(d.mSettingsChanged);
}

// After the printer was changed outside the dialog (as Setup may leave it),
// a choice of orientation applies the printer the list names again, also
// the first one listed: the PDF printer, A3 portrait 297 x 420 mm. A choice
// of paper applies it, also the first one listed: the plotter on its own A1
// goes to A3.
TEST_F(PlotDialogTest, APaperOrOrientationChoiceAppliesTheListedPrinterAgain) {
    PrinterInfo plotter;
    plotter.deviceName = "Site Plotter";
    plotter.port = "LPT1:";
    plotter.papers = {*StandardPaper(DMPAPER_A3), *StandardPaper(kPaperA1)};
    plotter.bins = {BinInfo{DMBIN_UPPER, "Roll"}};
    plotter.defaultPaper = kPaperA1;
    plotter.defaultBin = DMBIN_UPPER;
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{PdfPrinterInfo(), plotter}));
    PlotDialog d;
    open(d);
    ASSERT_EQ(d.printerIndex, 0);
    SelectPrinterExact("Site Plotter", "LPT1:");
    ASSERT_EQ(CurrentPrinter().DeviceName(), "Site Plotter");
    d.OrientOpt_Click(1);
    EXPECT_EQ(CurrentPrinter().DeviceName(), kPdfPrinterName);
    EXPECT_EQ(CurrentPrinter().Orientation(), 1);
    EXPECT_EQ(CurrentPrinter().PaperSize(), DMPAPER_A3);
    EXPECT_NEAR(d.mPageWidth, 297, 0.1);
    EXPECT_NEAR(d.mPageHeight, 420, 0.1);
    d.PrinterList_Click(1);
    ASSERT_EQ(CurrentPrinter().PaperSize(), kPaperA1);
    ASSERT_EQ(d.SizeList[0].number, DMPAPER_A3);
    d.SizeList_Click(0);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Site Plotter");
    EXPECT_EQ(CurrentPrinter().PaperSize(), DMPAPER_A3);
}

// Two printers on one port are told apart by name: each choice presets the
// chosen printer's own orientation, paper and source, and a choice outside
// the list changes nothing.
TEST_F(PlotDialogTest, ChoosingOneOfTwoPrintersOnAPortPresetsItsOwnValues) {
    PrinterInfo plotter;
    plotter.deviceName = "Site Plotter";
    plotter.port = "LPT1:";
    plotter.papers = {*StandardPaper(DMPAPER_A3), *StandardPaper(kPaperA1)};
    plotter.bins = {BinInfo{DMBIN_UPPER, "Roll"}, BinInfo{DMBIN_MANUAL, "Sheet"}};
    plotter.defaultPaper = kPaperA1;
    plotter.defaultBin = DMBIN_MANUAL;
    plotter.defaultOrientation = 1;
    PrinterInfo laser;
    laser.deviceName = "Office Laser";
    laser.port = "LPT1:";
    laser.papers = {*StandardPaper(DMPAPER_A4), *StandardPaper(DMPAPER_A3)};
    laser.bins = {BinInfo{DMBIN_UPPER, "Tray 1"}, BinInfo{DMBIN_LOWER, "Tray 2"}};
    laser.defaultPaper = DMPAPER_A3;
    laser.defaultBin = DMBIN_LOWER;
    laser.defaultOrientation = 2;
    InstallPrinterSystem(
        std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{PdfPrinterInfo(), plotter, laser}));
    PlotDialog d;
    open(d);  // landscape
    const auto at = [&](const std::string& entry) {
        return static_cast<int>(std::find(d.PrinterList.begin(), d.PrinterList.end(), entry) - d.PrinterList.begin());
    };
    d.PrinterList_Click(at("Office Laser on LPT1:"));
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Office Laser");
    ASSERT_GE(d.sizeIndex, 0);
    EXPECT_EQ(d.SizeList[d.sizeIndex].number, DMPAPER_A3);
    ASSERT_GE(d.sourceIndex, 0);
    EXPECT_EQ(d.SourceList[d.sourceIndex].code, DMBIN_LOWER);
    EXPECT_EQ(d.Orientation, 2);
    d.PrinterList_Click(at("Site Plotter on LPT1:"));
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Site Plotter");
    EXPECT_EQ(d.Orientation, 1);  // its own portrait, not the landscape shown before
    EXPECT_EQ(CurrentPrinter().Orientation(), 1);
    EXPECT_EQ(CurrentPrinter().PaperSize(), kPaperA1);
    EXPECT_EQ(CurrentPrinter().PaperBin(), DMBIN_MANUAL);
    // The first source chosen is applied as any other.
    d.sourceIndex = 0;
    d.OrientOpt_Click(1);
    EXPECT_EQ(CurrentPrinter().PaperBin(), DMBIN_UPPER);
    const int before = d.printerIndex;
    d.PrinterList_Click(-1);
    d.PrinterList_Click(static_cast<int>(d.PrinterList.size()));
    EXPECT_EQ(d.printerIndex, before);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Site Plotter");
}

// Opening a setting for other paper lists the banners of that paper: on A3
// the list holds the A3 banner; a setting for A1 landscape with its A1
// banner leaves the A3 banner out and offers the A1 one, chosen.
TEST_F(PlotDialogTest, OpeningASettingForOtherPaperListsThatPapersBanners) {
    banner("Mill Lane A3.ban");
    // A1 landscape is 841 x 594 mm: 421 and 297 mm more than A3 landscape.
    banner("Mill Lane A1.ban", 421, 297);
    PlotDialog d;
    open(d);
    const std::vector<std::string> onA3 = {"No Banner", "Mill Lane A3.ban"};
    ASSERT_EQ(d.cboBannerList, onA3);
    PlotSetting s;
    s.DeviceName = kPdfPrinterName;
    s.Port = kPdfPrinterPort;
    s.PaperSize = kPaperA1;
    s.Orientation = 2;
    s.BannerDetails = banners + "Mill Lane A1.ban";
    SetPlotWindowList(s, "400100,200000,0,500|", 46000);
    WritePlotSetting(PlotSettingsFilePath(), s, "Mill Lane A1");
    gShowPlotSettingsDialog = [](PlotSettingsDialog& w) {
        w.List1_Click(1);
        w.Command1_Click();
    };
    d.MMNU_File_Open_Click();
    EXPECT_EQ(CurrentPrinter().PaperSize(), kPaperA1);
    const std::vector<std::string> onA1 = {"No Banner", "Mill Lane A1.ban"};
    EXPECT_EQ(d.cboBannerList, onA1);
    EXPECT_EQ(d.cboBanner, "Mill Lane A1.ban");
    EXPECT_EQ(d.Location, 5);
}

TEST_F(PlotDialogTest, OpeningASettingWhoseBannerHasGoneShowsItsName) {
    banner("one.ban");
    PlotSetting s;
    s.DeviceName = kPdfPrinterName;
    s.Port = kPdfPrinterPort;
    s.PaperSize = DMPAPER_A3;
    s.Orientation = 2;
    s.BannerDetails = banners + "gone.ban";
    SetPlotWindowList(s, "1000,2000,0,500|", 46000);
    WritePlotSetting(PlotSettingsFilePath(), s, "Old");
    PlotDialog d;
    open(d);
    d.cboBanner_Click("one.ban");
    ASSERT_EQ(d.cboBanner, "one.ban");
    gShowPlotSettingsDialog = [](PlotSettingsDialog& w) {
        w.List1_Click(1);
        w.Command1_Click();
    };
    d.MMNU_File_Open_Click();
    EXPECT_EQ(d.cboBanner, "gone.ban");
    // Listed, so that the combo can show it.
    EXPECT_NE(std::find(d.cboBannerList.begin(), d.cboBannerList.end(), "gone.ban"), d.cboBannerList.end());
    EXPECT_EQ(gBannerFile, banners + "gone.ban");
}

// Open takes the setting's printer, paper and orientation into the dialog's
// own choices and the page it previews. Two printers share a port and are
// told apart by name. Then the PDF printer (first listed), A4 (its first
// paper) portrait: 210 x 297 mm, as it has no margins.
TEST_F(PlotDialogTest, OpeningASettingTakesItsPrinterPaperAndOrientationIntoThePage) {
    PrinterInfo laser;
    laser.deviceName = "Office Laser";
    laser.port = "LPT1:";
    laser.papers = {*StandardPaper(DMPAPER_A4), *StandardPaper(DMPAPER_A3)};
    laser.bins = {BinInfo{DMBIN_UPPER, "Tray 1"}};
    laser.defaultPaper = DMPAPER_A4;
    laser.defaultBin = DMBIN_UPPER;
    PrinterInfo plotter;
    plotter.deviceName = "Site Plotter";
    plotter.port = "LPT1:";
    plotter.papers = {*StandardPaper(DMPAPER_A3), *StandardPaper(kPaperA1)};
    plotter.bins = {BinInfo{DMBIN_UPPER, "Roll"}};
    plotter.defaultPaper = DMPAPER_A3;
    plotter.defaultBin = DMBIN_UPPER;
    plotter.defaultOrientation = 1;
    InstallPrinterSystem(
        std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{PdfPrinterInfo(), laser, plotter}));
    PlotSetting s;
    s.BannerDetails = "No Banner";
    SetPlotWindowList(s, "400100,200000,0,250|", 46000);
    s.DeviceName = "Site Plotter";
    s.Port = "LPT1:";
    s.PaperSize = kPaperA1;
    s.Orientation = 2;
    WritePlotSetting(PlotSettingsFilePath(), s, "Site A1");
    s.DeviceName = kPdfPrinterName;
    s.Port = kPdfPrinterPort;
    s.PaperSize = DMPAPER_A4;
    s.Orientation = 1;
    WritePlotSetting(PlotSettingsFilePath(), s, "Mill Lane A4");
    PlotDialog d;
    open(d);
    const auto openSetting = [&](const std::string& name) {
        gShowPlotSettingsDialog = [name](PlotSettingsDialog& w) {
            const auto at = std::find(w.List1.begin(), w.List1.end(), name);
            ASSERT_NE(at, w.List1.end());
            w.List1_Click(static_cast<int>(at - w.List1.begin()));
            w.Command1_Click();
        };
        d.MMNU_File_Open_Click();
    };
    openSetting("Site A1");
    EXPECT_EQ(d.printerIndex, 2);
    EXPECT_EQ(CurrentPrinter().DeviceName(), "Site Plotter");
    ASSERT_EQ(d.sizeIndex, 1);
    EXPECT_EQ(d.SizeList[1].number, kPaperA1);
    EXPECT_EQ(d.Orientation, 2);
    EXPECT_EQ(CurrentPrinter().Orientation(), 2);
    // A1 landscape: 841 x 594 mm, the plotter having no margins.
    EXPECT_NEAR(d.mPageWidth, 841, 0.1);
    EXPECT_NEAR(d.mPageHeight, 594, 0.1);
    openSetting("Mill Lane A4");
    EXPECT_EQ(d.printerIndex, 0);
    EXPECT_EQ(CurrentPrinter().DeviceName(), kPdfPrinterName);
    ASSERT_EQ(d.sizeIndex, 0);
    EXPECT_EQ(d.SizeList[0].number, DMPAPER_A4);
    EXPECT_EQ(d.Orientation, 1);
    EXPECT_NEAR(d.mPageWidth, 210, 0.1);
    EXPECT_NEAR(d.mPageHeight, 297, 0.1);
    EXPECT_EQ(gBannerFile, "No Banner");
}

// File > Save writes the page as the dialog shows it: the plotter, its
// first paper A3 (not its own A1), portrait, and the window's area.
TEST_F(PlotDialogTest, SavingWritesThePrinterPaperOrientationAndWindowChosen) {
    PrinterInfo plotter;
    plotter.deviceName = "Site Plotter";
    plotter.port = "LPT1:";
    plotter.papers = {*StandardPaper(DMPAPER_A3), *StandardPaper(kPaperA1)};
    plotter.bins = {BinInfo{DMBIN_UPPER, "Roll"}};
    plotter.defaultPaper = kPaperA1;
    plotter.defaultBin = DMBIN_UPPER;
    plotter.defaultOrientation = 2;
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{PdfPrinterInfo(), plotter}));
    area(0, 400100, 200000, 500);
    PlotDialog d;
    open(d);
    d.PrinterList_Click(1);
    d.SizeList_Click(0);
    d.OrientOpt_Click(1);
    ASSERT_EQ(d.SizeList[0].number, DMPAPER_A3);
    gShowPlotSettingsDialog = [this](PlotSettingsDialog& w) {
        user.pushText("Site A3 portrait");
        w.Command1_Click();
    };
    d.MMNU_File_Save_Click();
    const std::vector<PlotSetting> all = ReadPlotSettings(PlotSettingsFilePath());
    ASSERT_EQ(all.size(), 2u);
    const PlotSetting& saved = all[1];
    EXPECT_EQ(saved.Name, "Site A3 portrait");
    EXPECT_EQ(saved.DeviceName, "Site Plotter");
    EXPECT_EQ(saved.Port, "LPT1:");
    EXPECT_EQ(saved.PaperSize, DMPAPER_A3);
    EXPECT_EQ(saved.Orientation, 1);
    EXPECT_EQ(saved.BannerDetails, "No Banner");
    ASSERT_EQ(saved.WindowCount, 1);
    EXPECT_EQ(saved.OriginX[0], "400100");
    EXPECT_EQ(saved.OriginY[0], "200000");
    EXPECT_EQ(saved.Scale[0], "500");
    EXPECT_FALSE(d.mSettingsChanged);
}

// File > Save hands over the page's own windows, first to last, each with
// its origin, rotation and scale: one for a page without banner whatever
// gPlotWindows still holds, one per plot space of a two-space banner; with
// the printer listed first (the PDF printer), its bin and landscape.
TEST_F(PlotDialogTest, SavingHandsOverThePagesOwnWindowsAndTheFirstPrinter) {
    banner("two.ban", 0, 0, 2);
    struct Case {
        const char* banner;
        int windows;
    };
    for (const Case c : {Case{"No Banner", 1}, Case{"two.ban", 2}}) {
        SCOPED_TRACE(c.banner);
        std::filesystem::remove(PlotSettingsFilePath());
        area(0, 400100, 200000, 500);
        area(1, 400310, 200050, 250, 0.5);
        area(2, 400520, 200000, 1000);
        PlotDialog d;
        open(d);
        d.cboBanner_Click(c.banner);
        ASSERT_EQ(d.Plot_Count, c.windows);
        ASSERT_EQ(d.printerIndex, 0);
        gShowPlotSettingsDialog = [this](PlotSettingsDialog& w) {
            user.pushText("Mill Lane A3");
            w.Command1_Click();
        };
        d.MMNU_File_Save_Click();
        const std::vector<PlotSetting> all = ReadPlotSettings(PlotSettingsFilePath());
        ASSERT_EQ(all.size(), 2u);
        const PlotSetting& saved = all[1];
        EXPECT_EQ(saved.DeviceName, kPdfPrinterName);
        EXPECT_EQ(saved.Port, kPdfPrinterPort);
        EXPECT_EQ(saved.PaperSize, DMPAPER_A3);
        EXPECT_EQ(saved.PaperSource, DMBIN_AUTO);
        EXPECT_EQ(saved.Orientation, 2);
        ASSERT_EQ(saved.WindowCount, c.windows);
        EXPECT_EQ(saved.OriginX[0], "400100");
        EXPECT_EQ(saved.OriginY[0], "200000");
        EXPECT_EQ(saved.Scale[0], "500");
        if (c.windows < 2) continue;
        EXPECT_EQ(saved.OriginX[1], "400310");
        EXPECT_EQ(saved.OriginY[1], "200050");
        EXPECT_EQ(saved.Scale[1], "250");
        double x = 0, y = 0, scale = 0, rotation = 0;
        ASSERT_TRUE(PlotSettingWindow(saved, 1, x, y, scale, rotation));
        EXPECT_NEAR(rotation, 0.5, 1e-6);  // kept as an angle to 0.1 second
    }
}

// A saved plot setting holds at most 11 windows. A page of 11 plot spaces is
// saved whole; one of 12 is not saved at all, with a word to the user, rather
// than saved without its twelfth window as if whole: the file keeps what it
// had, the page stays marked as changed, and Print that was to save it first
// stops there.
TEST_F(PlotDialogTest, APageOfMoreWindowsThanASettingHoldsIsNotSavedAsIfWhole) {
    const std::string tooMany =
        "This page has 12 plot windows; a saved plot setting holds at most 11.\r\nThe setting is not saved.";
    struct Case {
        const char* banner;
        int spaces;
        bool saved;
    };
    for (const Case c : {Case{"eleven.ban", 11, true}, Case{"twelve.ban", 12, false}}) {
        SCOPED_TRACE(c.banner);
        banner(c.banner, 0, 0, c.spaces);
        std::filesystem::remove(PlotSettingsFilePath());
        for (int i = 0; i < c.spaces; ++i) area(i, 400100 + 200.0 * i, 200000 + 50.0 * i, 500);
        PlotDialog d;
        open(d);
        d.cboBanner_Click(c.banner);
        ASSERT_EQ(d.Plot_Count, c.spaces);
        const auto messages = [this] {
            std::vector<UiEvent> out;
            for (const UiEvent& e : user.events())
                if (e.kind == UiEvent::Kind::MessageBox) out.push_back(e);
            return out;
        };
        int shown = 0;
        gShowPlotSettingsDialog = [&](PlotSettingsDialog& w) {
            ++shown;
            user.pushText("Mill Lane sheets");
            w.Command1_Click();
        };
        user.clearEvents();
        if (!c.saved) user.pushAnswer(vbOK);
        d.MMNU_File_Save_Click();
        EXPECT_EQ(shown, c.saved ? 1 : 0);
        const std::vector<PlotSetting> all = ReadPlotSettings(PlotSettingsFilePath());
        EXPECT_EQ(d.mSettingsChanged, !c.saved);
        EXPECT_EQ(gDialogOK, c.saved);
        const auto boxes = messages();
        if (c.saved) {
            EXPECT_TRUE(boxes.empty());
            ASSERT_EQ(all.size(), 2u);
            ASSERT_EQ(all[1].WindowCount, 11);
            EXPECT_EQ(all[1].OriginX[10], "402100");  // 400100 + 200 x 10
            EXPECT_EQ(all[1].OriginY[10], "200500");
            continue;
        }
        EXPECT_LE(all.size(), 1u);  // nothing but the untitled entry, if any
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, tooMany);
        EXPECT_EQ(boxes[0].title, "Pvx Plot");
        EXPECT_EQ(boxes[0].icon, MsgIcon::Exclamation);
        // Print, answering Yes to saving the changes first: it stops there.
        user.clearEvents();
        user.pushAnswer(vbYes);
        user.pushAnswer(vbOK);
        d.visible = true;
        EXPECT_FALSE(d.OKButton_Click());
        EXPECT_TRUE(d.visible);
        EXPECT_EQ(shown, 0);
        ASSERT_EQ(messages().size(), 2u);
        EXPECT_EQ(messages()[0].text, "Save Print Settings?");
        EXPECT_EQ(messages()[1].text, tooMany);
    }
}

// A setting for a printer that is not installed leaves the dialog's printer
// (the PDF printer) and takes the setting's paper from that printer's list.
TEST_F(PlotDialogTest, ASettingsPrinterNotInstalledLeavesTheDialogsOwn) {
    PlotDialog d;
    open(d);
    ASSERT_EQ(d.printerIndex, 0);
    PlotSetting s;
    s.DeviceName = "Drawing Office Plotter";
    s.Port = kPdfPrinterPort;
    s.PaperSize = DMPAPER_A4;
    s.Orientation = 2;
    s.BannerDetails = "No Banner";
    SetPlotWindowList(s, "400100,200000,0,500|", 46000);
    d.TakeSetting(s);
    EXPECT_EQ(d.printerIndex, 0);
    ASSERT_GE(d.sizeIndex, 0);
    EXPECT_EQ(d.SizeList[static_cast<std::size_t>(d.sizeIndex)].number, DMPAPER_A4);
    EXPECT_EQ(CurrentPrinter().DeviceName(), kPdfPrinterName);
    EXPECT_EQ(CurrentPrinter().PaperSize(), DMPAPER_A4);
    EXPECT_EQ(gPlotWindows[0].OriginX, 400100);
}

TEST_F(PlotDialogTest, EditStartsTheConfiguredEditorWithTheFieldsAsItsLastArgument) {
    banner("Site A3.ban");
    const std::string script = (dir.path() / "editor.sh").string();
    const std::string log = (dir.path() / "editor.log").string();
    writeFileBytes(script, "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\" >> '" + log + "'; done\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    writeFileBytes((dir.path() / "fluvanta.ini").string(),
                   "[Helper Programs]\r\nbanner editor=" + script + " --banner\r\n");
    gOperator = "ann";
    gProjectName = "Mill Lane";
    gModuleRights[5] = 3;
    PlotDialog d;
    open(d);
    d.cboBanner_Click("Site A3.ban");
    d.btnBanner_Click();
    for (int i = 0; i < 100 && readFileBytes(log).empty(); ++i) usleep(20000);
    EXPECT_EQ(readFileBytes(log), "[--banner]\n[ann," + gProjectFolder + ",\"Mill Lane\",3," + banners +
                                      "Site A3.ban," + kPdfPrinterName + "," + std::to_string(DMPAPER_A3) + ",2]\n");
    EXPECT_TRUE(user.boxes().empty());
    gOperator.clear();
    gProjectName.clear();
    gModuleRights[5] = 0;
}

// Folders and names with commas or end blanks reach the editor whole: it
// reads its fields as the program reads its own command line.
TEST_F(PlotDialogTest, EditHandsEveryFieldWholeWhateverItHolds) {
    const std::string folder = (dir.path() / "Banners, A3 ").string() + "/";
    std::filesystem::create_directories(folder);
    writeFileBytes(folder + "Site A3.ban", "banner");
    const std::string script = (dir.path() / "editor.sh").string();
    const std::string log = (dir.path() / "editor.log").string();
    writeFileBytes(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + log + "'; done\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    writeFileBytes((dir.path() / "fluvanta.ini").string(), "[Helper Programs]\r\nbanner editor=" + script + "\r\n");
    const std::string project = (dir.path() / "Mill Lane, Phase 2 ").string();
    gOperator = "Smith, J";
    gProjectName = "Mill Lane, Phase 2";
    gModuleRights[5] = 9;
    PlotDialog d;
    open(d);
    gProjectFolder = project;
    d.CustomBannerPath = folder;
    d.cboBanner = "Site A3.ban";
    d.btnBanner_Click();
    for (int i = 0; i < 100 && readFileBytes(log).empty(); ++i) usleep(20000);
    std::string line = readFileBytes(log);
    ASSERT_FALSE(line.empty());
    line.pop_back();  // the line end the editor's log puts after it
    const std::vector<std::string> want = {"Smith, J", project, "Mill Lane, Phase 2", "9", folder + "Site A3.ban",
                                           kPdfPrinterName, std::to_string(DMPAPER_A3), "2"};
    EXPECT_EQ(CommandLineFields(line), want) << line;
    gOperator.clear();
    gProjectName.clear();
    gModuleRights[5] = 0;
}

TEST_F(PlotDialogTest, OpeningASettingWithoutWindowsLeavesOneEmptyWindow) {
    area(0, 1000, 2000, 500);
    area(1, 1200, 2000, 500);
    PlotSetting s;
    s.DeviceName = kPdfPrinterName;
    s.Port = kPdfPrinterPort;
    s.BannerDetails = "No Banner";
    WritePlotSetting(PlotSettingsFilePath(), s, "Empty");
    PlotDialog d;
    open(d);
    gShowPlotSettingsDialog = [](PlotSettingsDialog& w) {
        w.List1_Click(1);
        w.Command1_Click();
    };
    d.MMNU_File_Open_Click();
    ASSERT_EQ(gPlotWindows.size(), 1u);
    EXPECT_EQ(gPlotWindows[0].Scale, 0);  // Print will ask for an area
    EXPECT_EQ(d.Plot_Count, 1);
}

// The print-area text after Open is that of the opened setting's first
// window, not the one shown before, for a page without banner and for one
// whose banner has gone.
TEST_F(PlotDialogTest, OpeningASettingShowsItsFirstWindowsPrintArea) {
    banner("one.ban");
    for (const std::string& bannerDetails : {std::string("No Banner"), banners + "gone.ban"}) {
        SCOPED_TRACE(bannerDetails);
        std::filesystem::remove(PlotSettingsFilePath());
        area(0, 400100, 200000, 250);
        PlotSetting s;
        s.DeviceName = kPdfPrinterName;
        s.Port = kPdfPrinterPort;
        s.PaperSize = DMPAPER_A3;
        s.Orientation = 2;
        s.BannerDetails = bannerDetails;
        // pi / 6 radians: 30 degrees.
        SetPlotWindowList(s, "401250.5,201000,0.5235987755982988,500|", 46000);
        WritePlotSetting(PlotSettingsFilePath(), s, "Mill Lane A3");
        PlotDialog d;
        open(d);
        d.cboList_Click(0);
        ASSERT_EQ(d.PrintAreaLabel,
                  " Origin X = 400100.000\r\n  Origin Y = 200000.000\r\n  Scale = 1: 250.000\r\n  Rotation = 0.000");
        gShowPlotSettingsDialog = [](PlotSettingsDialog& w) {
            w.List1_Click(1);
            w.Command1_Click();
        };
        d.MMNU_File_Open_Click();
        EXPECT_EQ(d.PlotWindow, 0);
        EXPECT_EQ(d.PrintAreaLabel,
                  " Origin X = 401250.500\r\n  Origin Y = 201000.000\r\n  Scale = 1: 500.000\r\n  Rotation = 30.000");
    }
}

// OK on "Untitled" takes back what was typed into its grid: the setting
// shown is the one the plot dialog reads back, whichever it is.
TEST_F(PlotDialogTest, OpenOnUntitledTakesWhatWasTypedIntoItsGrid) {
    PlotSetting saved;
    saved.DeviceName = kPdfPrinterName;
    saved.Port = kPdfPrinterPort;
    saved.BannerDetails = "No Banner";
    WritePlotSetting(PlotSettingsFilePath(), saved, "Mill Lane A3");
    area(0, 400100, 200000, 250);
    PlotDialog d;
    open(d);
    d.Title[0] = "Sheet 1";
    ASSERT_EQ(d.Orientation, 2);
    gShowPlotSettingsDialog = [](PlotSettingsDialog& w) {
        ASSERT_EQ(w.CurrentSetting, 0);
        EXPECT_TRUE(w.grid.fpProp.userEditCell(3, w.grid.rowOf("Title 1"), "Sheet 2"));
        EXPECT_TRUE(w.grid.fpProp.userEditCell(3, w.grid.rowOf("Orientation"), "Portrait"));
        w.Command1_Click();
    };
    d.MMNU_File_Open_Click();
    EXPECT_EQ(d.Title[0], "Sheet 2");
    EXPECT_EQ(d.Orientation, 1);
    EXPECT_EQ(CurrentPrinter().Orientation(), 1);
    // The window handed over comes back as it was.
    ASSERT_EQ(gPlotWindows.size(), 1u);
    EXPECT_EQ(gPlotWindows[0].OriginX, 400100);
    EXPECT_EQ(gPlotWindows[0].OriginY, 200000);
    EXPECT_EQ(gPlotWindows[0].Scale, 250);
}

// ---- the full preview --------------------------------------------------------

// A decimal comma, as a German or French user's locale has.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(PlotDialogTest, FullPreviewGetsTheWindowsWithAFullStopInEveryLocale) {
    area(0, 12.5, 20, 500);
    PlotDialog d;
    open(d);
    const std::string before = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    const std::string list = PlotWindowList(1);
    FullPreview* shown = nullptr;
    gShowFullPreview = [&](FullPreview& w) { shown = &w; };
    d.btnPreview_Click();
    std::locale::global(previous);
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(list, "12.5,20,0,500|");
    ASSERT_NE(shown, nullptr);
}

// The full preview gets every window of the page and no more, and the
// banner as its full path: a page without banner has one window whatever
// gPlotWindows still holds; a banner of two plot spaces two; a page of
// three windows with two records makes the third, all 0.
TEST_F(PlotDialogTest, FullPreviewGetsTheWindowsOfThePageAndTheBannersPath) {
    banner("two.ban", 0, 0, 2);
    area(0, 400100, 200000, 500);
    area(1, 400300, 200000, 250);
    PlotDialog d;
    open(d);
    std::string bannerDetails;
    int windows = -1;
    std::string thirdOriginX, thirdScale;
    gShowFullPreview = [&](FullPreview& w) {
        bannerDetails = w.BannerDetails;
        windows = w.windowCount;
        thirdOriginX = w.OriginX[2];
        thirdScale = w.Scale[2];
    };
    d.btnPreview_Click();
    EXPECT_EQ(bannerDetails, "No Banner");
    EXPECT_EQ(windows, 1);
    d.cboBanner_Click("two.ban");
    d.btnPreview_Click();
    EXPECT_EQ(bannerDetails, banners + "two.ban");
    EXPECT_EQ(gBannerFile, banners + "two.ban");
    EXPECT_EQ(windows, 2);
    d.Plot_Count = 3;  // as a banner of three plot spaces lays out
    d.btnPreview_Click();
    ASSERT_EQ(gPlotWindows.size(), 3u);
    EXPECT_EQ(windows, 3);
    EXPECT_EQ(thirdOriginX, "0");
    EXPECT_EQ(thirdScale, "0");
}

TEST_F(PlotDialogTest, FullPreviewTableOfTheWindows) {
    area(0, 12.5, 20, 500);
    PlotDialog d;
    open(d);
    bool shown = false;
    gShowFullPreview = [&](FullPreview& w) {
        shown = true;
        EXPECT_EQ(w.BannerDetails, "No Banner");
        EXPECT_EQ(w.windowCount, 1);
        EXPECT_EQ(w.OriginX[0], "12.5");
        EXPECT_EQ(w.OriginY[0], "20");
        EXPECT_EQ(w.Scale[0], "500");
    };
    EXPECT_FALSE(d.btnPreview_Click());
    EXPECT_TRUE(shown);
}

TEST_F(PlotDialogTest, FullPreviewTextsComeBackOnlyOnAPositiveClose) {
    area(0, 1000, 2000, 500);
    PlotDialog d;
    open(d);
    d.NotesData[9] = "tenth";
    // Closed by the title-bar box: nothing comes back.
    gShowFullPreview = [](FullPreview& w) {
        EXPECT_EQ(w.NotesData[9], "tenth");
        w.NotesData[0] = "changed";
    };
    EXPECT_FALSE(d.btnPreview_Click());
    EXPECT_EQ(d.NotesData[0], "");
    // Close: the texts come back.
    gShowFullPreview = [](FullPreview& w) {
        w.NotesData[0] = "changed";
        w.OKButton_Click();
    };
    EXPECT_FALSE(d.btnPreview_Click());
    EXPECT_EQ(d.NotesData[0], "changed");
    // Print: back and printed.
    gShowFullPreview = [](FullPreview& w) { w.Toolbar1_ButtonClick("Print"); };
    EXPECT_TRUE(d.btnPreview_Click());
    EXPECT_EQ(d.okTag, "Ok");
}

TEST(FullPreviewWindow, ListTextIntoTheTableAndTwelveWindowsRefused) {
    FullPreview w;
    w.PlotSettings("12.5,20,0,500|400100,200000,1.5707963267949,1250|");
    EXPECT_EQ(w.windowCount, 2);
    EXPECT_EQ(w.OriginX[0], "12.5");
    EXPECT_EQ(w.OriginY[0], "20");
    EXPECT_EQ(w.Scale[1], "1250");
    EXPECT_NE(w.Rotation[1].find("90"), std::string::npos);
    // No list, no window; a window without its closing bar is not counted.
    FullPreview none;
    none.PlotSettings("");
    EXPECT_EQ(none.windowCount, 0);
    FullPreview open;
    open.PlotSettings("12.5,20,0,500|400100,200000,0,1250");
    EXPECT_EQ(open.windowCount, 1);
    EXPECT_EQ(open.OriginX[1], "");
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += "1,2,0,500|";
    EXPECT_THROW(w.PlotSettings(twelve), RuntimeError);
}

// Eleven windows fit the table; a window of fewer than four values stays
// empty and the next one is still read.
TEST(FullPreviewWindow, ElevenWindowsFitAndAShortWindowStaysEmpty) {
    FullPreview w;
    std::string eleven;
    for (int i = 0; i < 11; ++i) eleven += "400100," + std::to_string(200000 + 100 * i) + ",0,500|";
    EXPECT_NO_THROW(w.PlotSettings(eleven));
    EXPECT_EQ(w.windowCount, 11);
    EXPECT_EQ(w.OriginY[10], "201000");
    FullPreview s;
    s.PlotSettings("400100,200000,500|400300,200000,0,250|");
    EXPECT_EQ(s.windowCount, 2);
    EXPECT_EQ(s.OriginX[0], "");
    EXPECT_EQ(s.Scale[0], "");
    EXPECT_EQ(s.OriginX[1], "400300");
    EXPECT_EQ(s.OriginY[1], "200000");
    EXPECT_EQ(s.Scale[1], "250");
}

TEST(FullPreviewWindow, ZoomBoxOnlyWhileZoomIsPressedAndUnzoomGoesBack) {
    FullPreview w;
    w.Form_Activate({0, 0, 100, 80});
    w.ObsPreview_MouseDown(10, 10);
    EXPECT_FALSE(w.ObsPreview_MouseMove(20, 20));
    w.ObsPreview_MouseUp(20, 20);
    EXPECT_FALSE(w.view);
    w.zoomPressed = true;
    w.ObsPreview_MouseDown(30, 10);
    EXPECT_TRUE(w.ObsPreview_MouseMove(20, 40));
    w.ObsPreview_MouseUp(10, 50);
    ASSERT_TRUE(w.view);
    EXPECT_EQ(*w.view, (std::array<double, 4>{10, 10, 30, 50}));
    // Released, the box is done: moving draws no band.
    EXPECT_FALSE(w.dragging());
    EXPECT_FALSE(w.ObsPreview_MouseMove(60, 60));
    // A click without movement keeps the view.
    w.ObsPreview_MouseDown(15, 15);
    w.ObsPreview_MouseUp(15, 15);
    EXPECT_EQ(*w.view, (std::array<double, 4>{10, 10, 30, 50}));
    w.Toolbar1_ButtonClick("UnZoom");
    EXPECT_EQ(*w.view, (std::array<double, 4>{0, 0, 100, 80}));
}

// On plan co-ordinates: a box of 0.1 by 0.05 m zooms in; one of a millimetre
// square (an area under 0.00001) keeps the view. Each redraws the page.
TEST(FullPreviewWindow, TheSmallestBoxThatZooms) {
    FullPreview w;
    int redraws = 0;
    w.changed = [&] { ++redraws; };
    w.Form_Activate({400100, 200000, 400190, 200064});
    w.zoomPressed = true;
    w.ObsPreview_MouseDown(400150.001, 200020.001);
    w.ObsPreview_MouseUp(400150.002, 200020.002);
    EXPECT_FALSE(w.view);
    EXPECT_EQ(redraws, 1);
    w.ObsPreview_MouseDown(400150.1, 200020);
    w.ObsPreview_MouseUp(400150, 200020.05);
    ASSERT_TRUE(w.view);
    EXPECT_EQ(*w.view, (std::array<double, 4>{400150, 200020, 400150.1, 200020.05}));
    EXPECT_EQ(redraws, 2);
    // "UnZoom" and "Refresh" redraw too.
    w.Toolbar1_ButtonClick("UnZoom");
    EXPECT_EQ(redraws, 3);
    w.Toolbar1_ButtonClick("Refresh");
    EXPECT_EQ(redraws, 4);
}

// The ways out: "Close" and "Print" end the window with a positive result,
// "Print" wanting the print at once; "Properties" marks the settings updated
// and leaves the window open; a confirmed notes edit redraws the page.
TEST(FullPreviewWindow, CloseAndPrintEndTheWindowPropertiesDoesNot) {
    struct Case {
        const char* key;
        bool ends, printNow, updated;
    } cases[] = {
        {"", true, false, false},  // the Close button
        {"Print", true, true, false},
        {"Properties", false, false, true},
        {"Zoom", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.key ? c.key : "Close");
        FullPreview w;
        EXPECT_FALSE(gDialogOK);
        if (*c.key) w.Toolbar1_ButtonClick(c.key);
        else w.OKButton_Click();
        EXPECT_EQ(gDialogOK, c.ends);
        EXPECT_EQ(w.dialogOK, c.ends);
        EXPECT_EQ(w.visible, !c.ends);
        EXPECT_EQ(w.PrintNow, c.printNow);
        EXPECT_EQ(w.UpdatePrintSetting, c.updated);
    }
    FullPreview w;
    int redraws = 0;
    w.changed = [&] { ++redraws; };
    gEditBannerNotes = [](const std::string&, BannerNoteTexts&) { return true; };
    w.Toolbar1_ButtonClick("Notes");
    gEditBannerNotes = nullptr;
    EXPECT_EQ(redraws, 1);
    gDialogOK = false;
}

TEST(FullPreviewWindow, NotesOverwriteTheResult) {
    FullPreview w;
    gEditBannerNotes = [](const std::string&, BannerNoteTexts& t) {
        t.Title[1] = "Outfall";
        return true;
    };
    w.Toolbar1_ButtonClick("Notes");
    EXPECT_TRUE(w.dialogOK);
    EXPECT_EQ(w.Title[1], "Outfall");
    gEditBannerNotes = [](const std::string&, BannerNoteTexts&) { return false; };
    w.Toolbar1_ButtonClick("Notes");
    EXPECT_FALSE(w.dialogOK);
    gEditBannerNotes = nullptr;
}

}  // namespace
}  // namespace fluvanta::test
