// The sample survey's feature lines on a printed plan page: drawn through
// the printer layer (no picture) to the PDF printer at 1:1250. With
// FLUVANTA_SCREENSHOT_DIR naming a folder the PDF is kept there for a person
// to look at (render it with pdftoppm).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ground/features/forms/SampleSurvey.h"
#include "ground/models/ModelPlanDrawing.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/printer/Printer.h"
#include "platform/qt/QtPrinter.h"

using namespace fluvanta;
using namespace fluvanta::ground;
namespace fs = std::filesystem;

using FeaturePlanPdf = fluvanta::test::SampleSurveyFixture;

TEST_F(FeaturePlanPdf, TheSampleSurveysLinesPrintOnAPlanPage) {
    KyrBackgroundModel& m = openSurvey();
    ASSERT_EQ(gModelCount, 1);
    m.setShowPoints(false);
    m.setShowLines(true);
    m.setColour(0x000000);

    const char* keep = std::getenv("FLUVANTA_SCREENSHOT_DIR");
    const std::string out = keep ? std::string(keep) + "/sample-survey-features.pdf" : dir.file("plan.pdf");
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(out));
    ASSERT_TRUE(SelectPrinter(kPdfPrinterName));
    Printer& printer = CurrentPrinter();
    printer.setOrientation(2);
    // 1:1250, the page's top left 10 m beyond the survey's corner.
    gPrintingPlan = true;
    gPrinterTwipsPerPixelX = static_cast<float>(printer.TwipsPerPixelX());
    gPrinterTwipsPerPixelY = static_cast<float>(printer.TwipsPerPixelY());
    gDrawScale = kTwipsPerMetre / 1250;
    gDrawOriginX = 399965;
    gDrawOriginY = 200155;
    gPrintBoxX1 = 399975;
    gPrintBoxY1 = 199975;
    gPrintBoxX2 = 400315;
    gPrintBoxY2 = 200145;
    DrawBackgroundModels(nullptr, gPrintBoxX1, gPrintBoxY1, gPrintBoxX2, gPrintBoxY2);
    const std::size_t drawn = static_cast<RecordingCanvas&>(printer.page()).primitives().size();
    printer.EndDoc();
    EXPECT_GT(drawn, 50u);
    EXPECT_EQ(ui.boxes().size(), 1u);  // the question whether to model it
    ASSERT_TRUE(fs::exists(out));
    EXPECT_EQ(fluvanta::test::readFileBytes(out).rfind("%PDF", 0), 0u);

    ResetPrinters();
}
