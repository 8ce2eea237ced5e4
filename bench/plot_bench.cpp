// The plan printed on an A1 sheet at 1:500 to the PDF printer: 5,000 pipes
// over a ground model of 1,000,000 points (1,996,002 triangles shown). The
// time of one whole print (page set-up, layers, PDF written) and the size of
// the file; Arg 250 prints a quarter of the ground at 1:250 for comparison -
// the work follows what the sheet shows, not the size of the network.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>

#include "ChainNetwork.h"
#include "ScratchFolder.h"
#include "common/printing/PrintingState.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/OpenBackgroundModel.h"
#include "ground/models/PresentationFile.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/GridSetup.h"
#include "common/display/PlanDisplayState.h"
#include "plan/drawing/GroundModelSource.h"
#include "plan/drawing/RedrawPlan.h"
#include "platform/printer/Printer.h"
#include "platform/qt/QtPrinter.h"
#include "common/printing/PlotState.h"
#include "printing/plan/PlanPage.h"
#include "printing/plan/PlotRun.h"

namespace fluvanta {
namespace {

constexpr int kNodes = 5000;  // 100 x 50 nodes 20 m apart: 2,000 x 1,000 m
constexpr int kModelSide = 1000;  // 1,000 x 1,000 points

const bench::ScratchFolder& Scratch() {
    static const bench::ScratchFolder f("fluvanta_plot_bench_");
    return f;
}

Grid& Network() {
    static Grid* g = [] {
        ResetWorksheets();
        Grid& grid = WorksheetGrid();
        SetupGrids(grid, (Scratch().dir / "fluvanta.ini").string(), kNodes);
        ManholeDetails round;
        round.ID = "MH1200";
        round.mhLength = 1.2;
        round.mhWallWidth = 0.1;
        PipeDetails pipe;
        pipe.ID = "PVC150";
        pipe.pInternalDia = 0.15;
        pipe.pWallWidth = 0.01;
        pipe.pFeature = "SOLID";
        pipe.pColor = 0xFF0000;
        CoverDetails cover;
        cover.ID = "C600";
        cover.cvShape = "circle";
        cover.cvLength = 0.6;
        ReplaceDefinitionCollections({round}, {pipe}, {cover}, {});
        bench::FillChainNetwork(grid, kNodes,
                                {[](int) { return std::string("MH1200"); }, [](int) { return std::string("PVC150"); },
                                 "PVC150", "C600", ".000"});
        return &grid;
    }();
    return *g;
}

void LoadGroundModel() {
    using namespace ground;
    ResetModelReadingBuffers();
    constexpr int n = kModelSide;
    constexpr std::int32_t points = n * n;
    constexpr std::int32_t triangles = 2 * (n - 1) * (n - 1);
    gModelX.redim(LastBlockFor(points));
    gModelY.redim(LastBlockFor(points));
    gModelZ.redim(LastBlockFor(points));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const std::int32_t k = j * n + i + 1;
            gModelX[k] = 411990 + i * 2.02;
            gModelY[k] = 285990 + j * 1.02;
            gModelZ[k] = 12 + 0.001 * i - 0.002 * j;
        }
    gModelNumPts = points;
    gModelTri.redim(LastBlockFor(triangles));
    gModelAdj.redim(LastBlockFor(triangles));
    gModelTriFlags.redim(LastBlockFor(triangles));
    gModelTriLayers.redim(LastBlockFor(triangles));
    std::int32_t t = 0;
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const std::int32_t p00 = j * n + i + 1, p10 = p00 + 1, p01 = p00 + n, p11 = p01 + 1;
            for (const TriSlots& corners : {TriSlots{p00, p10, p01}, TriSlots{p10, p11, p01}}) {
                ++t;
                gModelTri[t] = corners;
                gModelAdj[t] = {0, 0, 0};
                gModelTriFlags[t] = -1;
                gModelTriLayers[t] = 1;
            }
        }
    gModelNumTris = triangles;
    SurfaceTable surfaces;
    surfaces.fillColour.fill(0xC8DCC8);
    surfaces.hatch.fill(-1);
    surfaces.name[1] = "Existing ground";
    auto model = std::make_shared<KyrBackgroundModel>();
    model->LoadModelData(surfaces);
    model->setColour(RGB(200, 220, 200));
    model->setShowPoints(false);
    model->setShowLines(false);
    model->setShowSection(false);
    model->setShowSurface(false);
    model->setShowTriangles(true);
    gBackgroundModels.assign(6, nullptr);
    gBackgroundModels[1] = model;
    gModelCount = 1;
    gPrimaryModel = 1;
}

struct Setup {
    std::string pdf = (Scratch().dir / "plan.pdf").string();
    Setup() {
        static int argc = 1;
        static char name[] = "plot_bench";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        new QGuiApplication(argc, argv);
        Network();
        LoadGroundModel();
        InstallGroundModelSource();
        InstallPrinterSystem(std::make_unique<QtPrinterSystem>(pdf));
        SelectPrinter(kPdfPrinterName);
        CurrentPrinter().setPaperSize(kPaperA1);
        gShowOrder = {0, 1, 3, 2, 4, 5, 6};
        gBannerPosition = 4;
    }
};

Setup& TheSetup() {
    static Setup s;
    return s;
}

void BM_PrintA1ToPdf(benchmark::State& state) {
    Setup& s = TheSetup();
    gPlotWindows.assign(1, PlotWindowRecord{412300, 286100, 0, double(state.range(0)), 0});
    for (auto _ : state) {
        if (DrawPlanPage(nullptr, Network(), gShowOrder, PlanLayerSwitches{}, -1, "") != PlanPageResult::Printed)
            state.SkipWithError("not printed");
        gPrintingPlan = false;
    }
    state.counters["pdf_bytes"] = double(std::filesystem::file_size(s.pdf));
}
BENCHMARK(BM_PrintA1ToPdf)->Arg(500)->Arg(250)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace fluvanta
