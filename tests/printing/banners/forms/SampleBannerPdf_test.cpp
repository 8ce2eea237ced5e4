// The sample network printed on A4 landscape to the PDF printer with the
// sample banner (samples/settings/Banners): texts, variables, pictures,
// plot key and plan on one sheet. With FLUVANTA_SCREENSHOT_DIR naming a
// folder the PDF is kept there (check it with pdftotext and pdftoppm).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "common/DialogResult.h"
#include "common/ProjectSettings.h"
#include "common/printing/PageMetrics.h"
#include "common/printing/PrintingState.h"
#include "network/file/NetworkFileLoading.h"
#include "network/library/DefaultLibrary.h"
#include "network/library/DefinitionEditor.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "common/display/PlanDisplayState.h"
#include "plan/drawing/RedrawPlan.h"
#include "platform/grid/Grid.h"
#include "platform/printer/Printer.h"
#include "platform/qt/QtPrinter.h"
#include "platform/ui/RecordingUi.h"
#include "common/printing/PlotState.h"
#include "printing/banners/BannerInstall.h"
#include "printing/banners/LegendTable.h"
#include "ground/features/ExamineFeatures.h"
#include "ground/features/FeatureCoding.h"
#include "ground/features/FeatureGraphics.h"
#include "ground/features/FeatureRecords.h"
#include "ground/models/ModelLayers.h"
#include "common/projects/FeatureFiles.h"
#include "printing/plan/PlanPage.h"
#include "printing/plan/PlotRun.h"
#include "reports/ReportsTestSupport.h"
#include "support/TestSupport.h"

namespace fluvanta::test {
namespace {

namespace fs = std::filesystem;

std::string SampleFile(const std::string& rel) { return fixturePath("../../samples/" + rel); }

class SampleBannerPdf : public ::testing::Test {
protected:
    TempDir dir;
    ReportWorksheets sheets;
    Grid& g = sheets.layOut(20);
    ScriptedUi ui;
    UiOverride over{ui};

    void SetUp() override {
        ResetProjectSettings();
        ResetPlotState();
        ResetPlotRun();
        ResetPrintingState();
        gProjectFolder = dir.path().string();
        gProjectName = "Sample";
        gOperator = "A Designer";
        // The settings folder with the sample banner and its pictures.
        fs::copy(SampleFile("settings"), dir.file("settings"), fs::copy_options::recursive);
        gSysPath = dir.file("settings") + "/";
        fs::copy_file(SampleFile("projects/Sample/Sample.pvx"), dir.file("Sample.pvx"));
        const std::string library = dir.file("defaultPvxlibrary.ndf");
        ASSERT_TRUE(WriteDefaultLibraryFile(library));
        {
            ScriptedUi quiet;
            UiOverride q(quiet);
            ASSERT_TRUE(PutLibraryInUse(library, dir.path().string()));
            ASSERT_TRUE(LoadNetworkFile(g, dir.file("Sample.pvx")));
        }
        // The sample's survey feature definitions, for the banner's legend.
        ground::ResetFeatureDefinitions();
        ground::ResetFeatureGraphics();
        ground::ResetModelLayers();
        std::string defs, ini, dat;
        LocateFeatureFiles(defs, ini, dat);
        ground::InstallSurveyFeatures();
        ground::featureCoding().ReadFeatureData(defs, ini, dat);
        ground::RemoveSurveyFeatures();
        InstallBanners();
    }
    void TearDown() override {
        RemoveBanners();
        ground::ResetFeatureDefinitions();
        ground::ResetFeatureGraphics();
        ground::ResetModelLayers();
        ResetPrinters();
        ResetPrintingState();
        ResetPlotState();
        ResetPlotRun();
        ResetDefinitionCollections();
        ResetProjectSettings();
        gSaveAsFileName.clear();
    }
};

TEST_F(SampleBannerPdf, TheSampleNetworkOnASheetWithTheSampleBanner) {
    const char* keep = std::getenv("FLUVANTA_SCREENSHOT_DIR");
    const std::string pdf = keep && *keep ? std::string(keep) + "/sample-banner.pdf" : dir.file("sheet.pdf");
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(pdf));
    ASSERT_TRUE(SelectPrinter(kPdfPrinterName, kPdfPrinterPort));
    CurrentPrinter().setOrientation(2);
    GetPageMetrics();

    // The network's extents, the sheet's window centred on them at 1:1250.
    double minE = 1e20, minN = 1e20, maxE = -1e20, maxN = -1e20;
    for (std::int32_t r = 1; r <= 200; ++r) {
        const std::string e = g.text(kNodesSheet, gColNodeEasting, r), n = g.text(kNodesSheet, gColNodeNorthing, r);
        if (e.empty() || n.empty()) continue;
        minE = std::min(minE, std::stod(e));
        maxE = std::max(maxE, std::stod(e));
        minN = std::min(minN, std::stod(n));
        maxN = std::max(maxN, std::stod(n));
    }
    ASSERT_LT(minE, maxE);
    // The smallest scale of 250s at which the plot space (11200 twips) holds them.
    const double span = std::max(maxE - minE, maxN - minN) * 1.15;
    const double scale = std::ceil(span / (11200.0 / 56693) / 250) * 250;
    const double ground = 11200.0 / 56693 * scale;
    gPlotWindows[0] = PlotWindowRecord{(minE + maxE - ground) / 2, (minN + maxN - ground) / 2, 0, scale, 0};
    gPlotWindowCount = 1;
    gBannerPosition = 5;
    gPlotOption2 = -1;
    gBannerFile = dir.file("settings/Banners/Site A4 landscape.ban");
    gSaveAsFileName = dir.file("Sample.pvx");
    gDrawingNumber = "FD-101";
    gDrawingTitleLines = {"Sample Estate", "Foul drainage layout", "Sheet 1 of 1"};
    gBannerClient = "Harbour Homes Ltd";
    gBannerNotes = {"Do not scale from this drawing", "Levels in metres above datum", "Pipes to BS EN 1401"};
    gBannerDatum = "OD Newlyn";
    gBannerGrid = "OSGB36";
    gBannerIssue = "C2";
    gBannerSurveyor = "J. Marsh";
    gShowOrder = {0, 1, 3, 2, 4};
    PlanLayerSwitches show;

    ASSERT_EQ(DrawPlanPage(nullptr, g, gShowOrder, show, -1, ""), PlanPageResult::Printed);
    EXPECT_TRUE(ui.boxes().empty());
    // The legend lists the sample's three point and six line features.
    EXPECT_EQ(CurrentLegendTable().symbolCells.size(), 9u);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(readFileBytes(pdf).rfind("%PDF", 0), 0u);
    EXPECT_GT(fs::file_size(pdf), 2000u);
}

}  // namespace
}  // namespace fluvanta::test
