// The start-up's readers of kyr.ini, fluvanta.ini and the network file's
// builder options.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <ostream>

#include "common/commands/CommandRegistry.h"
#include "common/document/DocumentState.h"
#include "app/startup/StartupSettings.h"
#include "common/SuiteSettings.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"
#include "ground/models/ModelLayers.h"
#include "network/worksheets/Worksheets.h"
#include "common/display/PlanDisplayState.h"
#include "platform/printer/Printer.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/RuntimeError.h"
#include "common/printing/PlotState.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using fluvanta::test::TempDir;

namespace {

class StartupSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSuiteSettings();
        ResetPlotState();
        ResetPrintingState();
        ResetDocumentState();
        ResetPlanDisplayState();
        ResetWorksheets();
        ground::ResetModelLayers();
        ResetCommands();
        ResetProfileState();
        kyr = dir.file("kyr.ini");
        fluvanta = dir.file("fluvanta.ini");
    }
    void TearDown() override { ResetCommands(); }
    void set(const std::string& file, const char* section, const char* key, const std::string& value) {
        SetProfileValue(file, section, key, value);
    }
    TempDir dir;
    std::string kyr, fluvanta;
};

}  // namespace

TEST_F(StartupSettingsTest, WithoutKyrIniEveryValueIsItsDefault) {
    gNorthEast = true;
    gNonMetricDistances = true;
    ReadChainageSettings(kyr);
    ReadNumberFormat(kyr);
    ReadPrinterMargins(kyr);
    ReadBannerSettings(kyr);
    std::vector<std::string> layers(4);
    std::int16_t count = 3;
    ReadDefaultText(kyr, layers, count);
    EXPECT_FALSE(gNorthEast);
    EXPECT_FALSE(gNonMetricDistances);
    EXPECT_DOUBLE_EQ(gTwipsPerUnit, 56693);
    EXPECT_EQ(gChainageName, "Chainage");
    EXPECT_EQ(gNumberFormat, "0.000");
    EXPECT_EQ(gTopMargin, 0);
    EXPECT_EQ(gBannerPosition, 0);
    EXPECT_EQ(gBannerFile, "");
    EXPECT_DOUBLE_EQ(gTextHeightWorld, 0.75);
    EXPECT_EQ(gPlanFontName, "Courier New");
    EXPECT_EQ(layers[0], "Text");
    EXPECT_EQ(layers[1], "Points");
    EXPECT_EQ(layers[2], "Model");
    EXPECT_EQ(count, 3);
}

TEST_F(StartupSettingsTest, NorthEastAndDistances) {
    const struct {
        const char* value;
        bool on;
    } cases[] = {{"1", true}, {"-1", true}, {" 2 ", true}, {"0", false}, {"yes", false}, {"", false}};
    for (const auto& c : cases) {
        set(kyr, "settings", "North East", c.value);
        set(kyr, "settings", "Non Metric Distances", c.value);
        ReadChainageSettings(kyr);
        EXPECT_EQ(gNorthEast, c.on) << c.value;
        EXPECT_EQ(gNonMetricDistances, c.on) << c.value;
        EXPECT_DOUBLE_EQ(gTwipsPerUnit, c.on ? 17280 : 56693) << c.value;
    }
    set(kyr, "settings", "chainage name", "Station");
    ReadChainageSettings(kyr);
    EXPECT_EQ(gChainageName, "Station");
    // A name left empty is the word "Chainage" again.
    set(kyr, "settings", "chainage name", "");
    ReadChainageSettings(kyr);
    EXPECT_EQ(gChainageName, "Chainage");
}

TEST_F(StartupSettingsTest, MarginsTakeNumbersAndEmptyValuesAndKeepTheRest) {
    gTopMargin = gBottomMargin = gLeftMargin = gRightMargin = 99;
    set(kyr, "Printer", "top margin", "");
    set(kyr, "Printer", "bottom margin", "1440");
    set(kyr, "Printer", "left margin", "abc");
    ReadPrinterMargins(kyr);
    EXPECT_EQ(gTopMargin, 0);
    EXPECT_EQ(gBottomMargin, 1440);
    EXPECT_EQ(gLeftMargin, 99);   // not a number
    EXPECT_EQ(gRightMargin, 99);  // absent
    // A number too large for a margin (above 3.4E+38, the largest Single) is
    // no margin either: the one held stays.
    set(kyr, "Printer", "top margin", "1E+39");
    set(kyr, "Printer", "bottom margin", "-1E+39");
    set(kyr, "Printer", "left margin", "567");
    ReadPrinterMargins(kyr);
    EXPECT_EQ(gTopMargin, 0);
    EXPECT_EQ(gBottomMargin, 1440);
    EXPECT_EQ(gLeftMargin, 567);
    // The largest Single itself is still one.
    set(kyr, "Printer", "right margin", "3.4028234663852886E+38");
    ReadPrinterMargins(kyr);
    EXPECT_EQ(gRightMargin, 3.4028234663852886E+38f);
}

TEST_F(StartupSettingsTest, PaperSettingsKeepTheirValueWhenTheTextIsNoNumber) {
    gPaperSizeCode = 9;
    set(fluvanta, "PRINTER DATA", "paper size", "A3");
    set(fluvanta, "PRINTER DATA", "paper index", "A4 please");
    set(fluvanta, "PRINTER DATA", "paper orient", "2");
    ReadPaperSettings(fluvanta);
    EXPECT_EQ(gPaperSizeName, "A3");
    EXPECT_EQ(gPaperSizeCode, 9);  // a bad setting: the start-up goes on with the old value
    EXPECT_EQ(gPaperOrientation, 2);
    set(fluvanta, "PRINTER DATA", "paper index", "8");
    ReadPaperSettings(fluvanta);
    EXPECT_EQ(gPaperSizeCode, 8);
}

TEST_F(StartupSettingsTest, LastReportArea) {
    set(kyr, "FLUVANTA Report", "Last Area", "1,2,500");
    ReadLastReportArea(kyr);
    EXPECT_FALSE(gPlotAreaSet);
    EXPECT_DOUBLE_EQ(gPlotScale, 0);

    set(kyr, "FLUVANTA Report", "Last Area", "400100.5,200200.25,500,0");
    ReadLastReportArea(kyr);
    EXPECT_TRUE(gPlotAreaSet);
    EXPECT_DOUBLE_EQ(gPlotOriginX, 400100.5);
    EXPECT_DOUBLE_EQ(gPlotScale, 500);
    EXPECT_DOUBLE_EQ(gPlotFarX, 400100.5);  // the far corner defaults to the origin
    EXPECT_DOUBLE_EQ(gPlotFarY, 200200.25);

    set(kyr, "FLUVANTA Report", "Last Area", "1,2,250,0.5,3,4,0.25");
    ReadLastReportArea(kyr);
    EXPECT_DOUBLE_EQ(gPlotRotation, 0.5);
    EXPECT_DOUBLE_EQ(gPlotFarX, 3);
    EXPECT_DOUBLE_EQ(gPlotFarY, 4);
    EXPECT_DOUBLE_EQ(gPlotOverlap, 0.25);

    // Five values: the far X is given, the far Y is not (0), so the far
    // corner is not the origin's.
    set(kyr, "FLUVANTA Report", "Last Area", "1,2,250,0.5,3");
    ReadLastReportArea(kyr);
    EXPECT_DOUBLE_EQ(gPlotFarX, 3);
    EXPECT_DOUBLE_EQ(gPlotFarY, 0);
    EXPECT_DOUBLE_EQ(gPlotOverlap, 0);

    // Six values: both far coordinates, no overlap.
    set(kyr, "FLUVANTA Report", "Last Area", "1,2,250,0.5,3,4");
    ReadLastReportArea(kyr);
    EXPECT_DOUBLE_EQ(gPlotFarX, 3);
    EXPECT_DOUBLE_EQ(gPlotFarY, 4);
    EXPECT_DOUBLE_EQ(gPlotOverlap, 0);

    // An empty field keeps its place: the fourth value is still the rotation.
    set(kyr, "FLUVANTA Report", "Last Area", "1,2,,0.5");
    ReadLastReportArea(kyr);
    EXPECT_TRUE(gPlotAreaSet);
    EXPECT_DOUBLE_EQ(gPlotScale, 0);
    EXPECT_DOUBLE_EQ(gPlotRotation, 0.5);

    // Options fill 0, 5, 2, 3, 4, 1 in that order; empty fields read 0.
    gPlotOption3 = gPlotOption4 = gPlotOption1 = 7;
    set(kyr, "FLUVANTA Report", "Options", "1,,3");
    ReadLastReportArea(kyr);
    EXPECT_EQ(gPlotOption0, 1);
    EXPECT_EQ(gPlotOption5, 0);
    EXPECT_EQ(gPlotOption2, 3);
    EXPECT_EQ(gPlotOption3, 7);
    EXPECT_EQ(gPlotOption4, 7);
    EXPECT_EQ(gPlotOption1, 7);
    set(kyr, "FLUVANTA Report", "Options", "1,2,3,4,5,6");
    ReadLastReportArea(kyr);
    EXPECT_EQ(gPlotOption5, 2);
    EXPECT_EQ(gPlotOption1, 6);
    // Six options are read; a seventh field carries nothing.
    set(kyr, "FLUVANTA Report", "Options", "0,1,0,1,1,0,9");
    ReadLastReportArea(kyr);
    const std::array<std::int16_t, 6> options = {gPlotOption0, gPlotOption5, gPlotOption2,
                                                 gPlotOption3, gPlotOption4, gPlotOption1};
    EXPECT_EQ(options, (std::array<std::int16_t, 6>{0, 1, 0, 1, 1, 0}));
}

TEST_F(StartupSettingsTest, DefaultText) {
    std::vector<std::string> layers(4);
    std::int16_t count = 3;
    set(kyr, "COORDED", "Default text", "0,,,,");
    ReadDefaultText(kyr, layers, count);
    EXPECT_DOUBLE_EQ(gTextHeightWorld, 0.75);
    EXPECT_EQ(gDefaultTextItem3, 0);
    EXPECT_EQ(gPlanFontName, "Courier New");
    EXPECT_EQ(layers[0], "Text");

    set(kyr, "COORDED", "Default text", "1.5,x,2.5,Arial,Labels,extra");
    ReadDefaultText(kyr, layers, count);
    EXPECT_DOUBLE_EQ(gTextHeightWorld, 1.5);
    EXPECT_EQ(gDefaultTextItem3, 2);  // halves to even
    EXPECT_EQ(gPlanFontName, "Arial");
    EXPECT_EQ(layers[0], "Labels");
    EXPECT_EQ(ground::gSymbolsLayer, 1);
    EXPECT_EQ(ground::gDrawingLinesLayer, 1);

    // A height under one unit is a height; only 0 or less takes the default.
    set(kyr, "COORDED", "Default text", "0.5");
    ReadDefaultText(kyr, layers, count);
    EXPECT_DOUBLE_EQ(gTextHeightWorld, 0.5);
    set(kyr, "COORDED", "Default text", "-2");
    ReadDefaultText(kyr, layers, count);
    EXPECT_DOUBLE_EQ(gTextHeightWorld, 0.75);

    // A list not yet sized gets the four entries 0 to 3, the first three named.
    std::vector<std::string> unsized;
    count = 0;
    ReadDefaultText(kyr, unsized, count);
    EXPECT_EQ(unsized, (std::vector<std::string>{"Text", "Points", "Model", ""}));
    EXPECT_EQ(count, 3);
}

TEST_F(StartupSettingsTest, VolumeShading) {
    gVolShading1 = 9;
    ReadVolumeSettings(kyr);
    EXPECT_DOUBLE_EQ(gVolShading1, 9);
    set(kyr, "COORDED", "Vol Shading", "0.5, 1.25");
    ReadVolumeSettings(kyr);
    EXPECT_DOUBLE_EQ(gVolShading1, 0.5);
    EXPECT_DOUBLE_EQ(gVolShading2, 1.25);
    // One value sets the first scale alone.
    set(kyr, "COORDED", "Vol Shading", "2.5");
    ReadVolumeSettings(kyr);
    EXPECT_DOUBLE_EQ(gVolShading1, 2.5);
    EXPECT_DOUBLE_EQ(gVolShading2, 1.25);
    // An empty first field keeps its place: it is the first scale, 0.
    set(kyr, "COORDED", "Vol Shading", ",0.75");
    ReadVolumeSettings(kyr);
    EXPECT_DOUBLE_EQ(gVolShading1, 0);
    EXPECT_DOUBLE_EQ(gVolShading2, 0.75);
}

TEST_F(StartupSettingsTest, BuilderOptionsFromTheNetworkOrTheSupportFile) {
    const std::string net = dir.file("site.pvx");
    const std::string builder = dir.file("support.ini");
    set(builder, "BUILDER OPTIONS", "coverWidth", "0.8");
    set(builder, "BUILDER OPTIONS", "coverLength", "0.9");
    set(builder, "BUILDER OPTIONS", "coverDiameter", "0.7");
    set(builder, "BUILDER OPTIONS", "shaftDiameter", "1.2");
    set(net, "Manhole_sizes", "coverWidth", "0.5");
    set(net, "Pipe_lengths", "usersLengthChoice", "4");
    ReadBuilderOptions(net, builder);
    // The network lacks coverLength: all four from the builder options, the
    // network's width overwritten; the pipe length rule unchanged.
    EXPECT_DOUBLE_EQ(gCoverWidth, 0.8);
    EXPECT_DOUBLE_EQ(gCoverLength, 0.9);
    EXPECT_DOUBLE_EQ(gShaftDiameter, 1.2);
    EXPECT_EQ(gUsersLengthChoice, 2);

    set(net, "Manhole_sizes", "coverLength", "0.55");
    set(net, "Manhole_sizes", "coverDiameter", "0.45");
    set(net, "Manhole_sizes", "shaftDiameter", "1.05");
    set(net, "Pipe_lengths", "default pelf", "0.1");
    set(net, "Pipe_lengths", "local pelf", "not a number");
    ReadBuilderOptions(net, builder);
    EXPECT_DOUBLE_EQ(gCoverWidth, 0.5);
    EXPECT_DOUBLE_EQ(gCoverLength, 0.55);
    EXPECT_DOUBLE_EQ(gCoverDiameter, 0.45);
    EXPECT_DOUBLE_EQ(gShaftDiameter, 1.05);
    EXPECT_DOUBLE_EQ(gDefaultPelf, 0.1);
    EXPECT_DOUBLE_EQ(gLocalPelf, 0);  // a bad value keeps what it was
    EXPECT_EQ(gUsersLengthChoice, 4);
    set(net, "Pipe_lengths", "local pelf", "0.075");
    ReadBuilderOptions(net, builder);
    EXPECT_DOUBLE_EQ(gLocalPelf, 0.075);
}

namespace {
struct BannerCase {
    int position;
    const char* file;
    bool readerInstalled;
    bool reads;
    float width, height;
    bool rotated, plotSpace;
    int expectPosition;
    bool expectFileKept;
};
}  // namespace

TEST_F(StartupSettingsTest, CustomBannerIsCheckedAgainstThePaper) {
    gPaperWidth = 11906;  // A4 portrait
    gPaperHeight = 16838;
    const BannerCase cases[] = {
        {5, "t.ban", true, true, 11906, 16838, false, true, 5, true},
        {5, "t.ban", true, true, 11906 + 2835, 16838, false, true, 4, true},  // 50 mm wider: none
        {5, "t.ban", true, true, 16838, 11906, true, true, 5, true},          // rotated: exchanged
        {5, "t.ban", true, true, 11906, 16838, false, false, 4, true},        // no plot space
        {5, "t.ban", true, false, 0, 0, false, false, 4, false},              // not a banner file
        {5, "", true, true, 0, 0, false, false, 4, false},                    // no file named
        {5, "t.ban", false, false, 0, 0, false, false, 4, true},              // no banner reader here
        {2, "t.ban", true, true, 0, 0, false, false, 2, true},                // not custom: not checked
    };
    for (const BannerCase& c : cases) {
        SCOPED_TRACE(c.position);
        set(kyr, "COORDED", "banner", std::to_string(c.position));
        set(kyr, "COORDED", "banner file", c.file);
        ResetCommands();
        if (c.readerInstalled)
            gCommands.readBannerFile = [&](const std::string&, BannerFileInfo& info) {
                info.width = c.width;
                info.height = c.height;
                info.rotated = c.rotated;
                info.firstPlotSpaceSet = c.plotSpace;
                info.firstPlotSpace = {1, 2, 3, 4, 5, 6, 7, 8, 9};
                return c.reads;
            };
        ReadBannerSettings(kyr);
        EXPECT_EQ(gBannerPosition, c.position == 5 ? c.expectPosition : c.position);
        EXPECT_EQ(gBannerFile, c.expectFileKept ? std::string(c.file) : std::string());
        if (c.expectPosition == 5) {
            EXPECT_FLOAT_EQ(gBannerPlotSpace[8], 9);
            // The whole first plot space, its first value too.
            EXPECT_EQ(gBannerPlotSpace, (std::array<float, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        }
    }
    // A position beyond an Integer (-32768 to 32767) is no position: the
    // default, bottom (0), rather than the number wrapped round.
    const std::pair<const char*, int> positions[] = {{"32767", 32767}, {"32768", 0}, {"-32768", -32768}, {"-32769", 0}};
    for (const auto& [text, position] : positions) {
        set(kyr, "COORDED", "banner", text);
        ReadBannerSettings(kyr);
        EXPECT_EQ(gBannerPosition, position) << text;
    }
}

TEST_F(StartupSettingsTest, BannerUsesThePageLessTheMargins) {
    gPageWidth = 11000;
    gPageHeight = 16000;
    gLeftMargin = 500;
    gRightMargin = 300;
    gTopMargin = 200;
    gBottomMargin = 100;
    set(kyr, "COORDED", "rotate banner", "-1");
    ReadBannerSettings(kyr);
    EXPECT_DOUBLE_EQ(gPageDrawWidth, 10200);
    EXPECT_DOUBLE_EQ(gPrintableHeight, 15700);
    EXPECT_TRUE(gRotateBanner);
}

namespace {

// An office laser printer as the system's default beside the PDF printer:
// 300 dpi, black and white, A4 and A3, 4.233 mm it cannot print at each edge.
std::unique_ptr<PrinterSystem> OfficePrinters() {
    PrinterInfo laser;
    laser.deviceName = "Office Laser";
    laser.port = "USB001";
    laser.isDefault = true;
    laser.papers = {*StandardPaper(DMPAPER_A4), *StandardPaper(DMPAPER_A3)};
    laser.bins = {AutomaticBin()};
    laser.dpi = 300;
    laser.colour = false;
    laser.marginLeftMm = laser.marginTopMm = laser.marginRightMm = laser.marginBottomMm = 4.233;
    return std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{laser, PdfPrinterInfo()});
}

// What the start-up's printer steps leave behind.
struct PrinterStartState {
    float pageWidth, pageHeight, twipsX, twipsY;
    bool colour, setUp, available;
    double drawWidth, printableHeight;
    std::string device;
    int paper, orientation;
    bool operator==(const PrinterStartState&) const = default;
};

PrinterStartState PrinterStartNow() {
    PrinterStartState s{gPageWidth, gPageHeight, gPrinterTwipsPerPixelX, gPrinterTwipsPerPixelY, gColourPrinter,
                        gPrinterSetUp, gPrinterAvailable, gPageDrawWidth, gPrintableHeight, {}, 0, 0};
    try {
        s.device = CurrentPrinter().DeviceName();
        s.paper = CurrentPrinter().PaperSize();
        s.orientation = CurrentPrinter().Orientation();
    } catch (const RuntimeError&) {
        s.device = "(none)";
    }
    return s;
}

std::ostream& operator<<(std::ostream& o, const PrinterStartState& s) {
    return o << s.pageWidth << " x " << s.pageHeight << ", " << s.twipsX << "/" << s.twipsY << " twips a pixel, colour "
             << s.colour << ", set up " << s.setUp << ", available " << s.available << ", drawn " << s.drawWidth
             << " x " << s.printableHeight << ", " << s.device << " paper " << s.paper << " orientation "
             << s.orientation;
}

}  // namespace

// The start-up's printer steps wait for the printer's first use. Whatever
// that first use is, and whatever changed in between, it meets the printer
// and its page as they were when the steps ran at once: the default printer
// measured before the saved paper was put on it, the drawn page less the
// margins read at start-up.
TEST_F(StartupSettingsTest, PrinterStepsThatWaitLeaveWhatTheyLeftAtOnce) {
    set(fluvanta, "PRINTER DATA", "paper index", "8");  // A3
    set(fluvanta, "PRINTER DATA", "paper orient", "2");
    set(kyr, "Printer", "left margin", "567");
    set(kyr, "Printer", "right margin", "714");  // each margin its own, so none stands in for another
    set(kyr, "Printer", "top margin", "850");
    set(kyr, "Printer", "bottom margin", "283");
    const auto startUp = [&](bool waiting) {
        if (waiting)
            DeferStartupPrinter();
        else
            SelectDefaultPrinter();
        ReadPaperSettings(fluvanta);
        ReadPrinterMargins(kyr);
        ReadBannerSettings(kyr);
    };
    const struct {
        const char* use;
        std::function<void()> first;
        bool noPrinter;
    } uses[] = {
        {"the page width read", [] { static_cast<void>(static_cast<float>(gPageWidth)); }, false},
        {"the drawn width read after the margins changed",
         [] {
             gLeftMargin = 1000;
             static_cast<void>(static_cast<double>(gPageDrawWidth));
         },
         false},
        {"the printer asked whether it is there", [] { static_cast<void>(static_cast<bool>(gPrinterAvailable)); },
         false},
        {"the current printer", [] { static_cast<void>(CurrentPrinter()); }, false},
        {"the printer list", [] { static_cast<void>(Printers().printers()); }, false},
        {"the printer used after the paper setting changed",
         [] {
             gPaperSizeCode = DMPAPER_A4;
             static_cast<void>(CurrentPrinter());
         },
         false},
        {"no printer at all", [] { static_cast<void>(static_cast<float>(gPageWidth)); }, true},
    };
    for (const auto& u : uses) {
        SCOPED_TRACE(u.use);
        const auto printers = [&] {
            return u.noPrinter ? std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{})
                               : OfficePrinters();
        };
        ResetPrintingState();
        ResetPlotState();
        InstallPrinterSystem(printers());
        startUp(false);
        u.first();
        const PrinterStartState atOnce = PrinterStartNow();

        ResetPrintingState();
        ResetPlotState();
        InstallPrinterSystem(printers());
        startUp(true);
        EXPECT_TRUE(gPrinterStartPending);
        u.first();
        EXPECT_FALSE(gPrinterStartPending);
        EXPECT_EQ(PrinterStartNow(), atOnce);
        if (u.noPrinter) {
            EXPECT_FALSE(atOnce.available);
        } else {
            // The office printer at 300 dpi in black and white, given A3
            // landscape after its page was measured.
            EXPECT_FLOAT_EQ(atOnce.twipsX, 4.8f);
            EXPECT_FALSE(atOnce.colour);
            EXPECT_TRUE(atOnce.setUp);
            EXPECT_EQ(atOnce.device, "Office Laser");
            EXPECT_EQ(atOnce.paper, DMPAPER_A3);
            EXPECT_EQ(atOnce.orientation, 2);
            EXPECT_DOUBLE_EQ(atOnce.drawWidth, double(atOnce.pageWidth) - 567 - 714);
            EXPECT_DOUBLE_EQ(atOnce.printableHeight, double(atOnce.pageHeight) - 850 - 283);
        }
    }
    ResetPrinters();
}
