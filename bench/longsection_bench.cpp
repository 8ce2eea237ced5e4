// Long sections: a run of 500 pipes of a 10,000-pipe network over two
// ground models of a million points each (1001 x 1001, two million
// triangles): the window's build (band arrays, string slot 0, both models
// cut once along the run), a refresh of the screen profile and of a page
// preview of nine plot windows, and the full-series print (recorded pages;
// the PDF encoding of the Qt printer is not part of it).
//
// The models are cut by the tests' stand-in section service
// (tests/sections/long/StringCutter.h), sampling string slot 0 every 0.5 and
// asking the model for its level (the section service along strings is
// another subsystem's); its cost stands for the cut.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "common/ProjectSettings.h"
#include "common/printing/PageMetrics.h"
#include "common/printing/PrintingState.h"
#include "ground/alignment/ChainageOffset.h"
#include "ground/alignment/StringSlots.h"
#include "ground/models/BackgroundModel.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/OpenBackgroundModel.h"
#include "ground/sections/ModelSectionServices.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/printer/Printer.h"
#include "platform/runtime/Format.h"
#include "platform/ui/RecordingUi.h"
#include "common/printing/PlotState.h"
#include "sections/long/LongSectionWindow.h"
#include "../tests/sections/long/StringCutter.h"

using namespace fluvanta;

namespace {

constexpr int kSide = 100;  // 100 x 100 nodes, 20 m apart
constexpr double kSpacing = 20;
constexpr int kModelCells = 1000;
constexpr double kE0 = 400000, kN0 = 200000;
constexpr int kRunPipes = 500;

std::string Folder() {
    static const std::string path = [] {
        auto dir = std::filesystem::temp_directory_path() /
                   ("fluvanta_longsection_bench_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        return dir.string() + "/";
    }();
    return path;
}

std::string NodeId(int i) { return "MH" + std::to_string(i); }
std::string PipeGuid(int p) { return "{00000000-0000-4000-8000-" + std::to_string(100000000000 + p) + "}"; }

Grid& Network() {
    static Grid* g = [] {
        ResetWorksheets();
        Grid& grid = WorksheetGrid();
        SetupGrids(grid, Folder() + "fluvanta.ini", kSide * kSide);
        ManholeDetails mh;
        mh.ID = "MH1200";
        mh.mhClassType = "Manhole";
        mh.mhLength = 1.2;
        mh.mhWallWidth = 0.1;
        PipeDetails pipe;
        pipe.ID = "S150";
        pipe.pClassType = "Storm";
        pipe.pInternalDia = 0.15;
        pipe.pWallWidth = 0.01;
        pipe.pBedDepth = 0.1;
        ReplaceDefinitionCollections({mh}, {pipe}, {}, {});
        int p = 0;
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i) {
                const int r = j * kSide + i + 1;
                grid.setText(kNodesSheet, gColNodeId, r, NodeId(r));
                grid.setText(kNodesSheet, gColNodeEasting, r, Format(kE0 + 10 + i * kSpacing, "0.000"));
                grid.setText(kNodesSheet, gColNodeNorthing, r, Format(kN0 + 10 + j * kSpacing, "0.000"));
                grid.setText(kNodesSheet, gColNodeCoverLevel, r, Format(10.0 + 0.002 * r, "0.000"));
                grid.setText(kNodesSheet, gColNodeInvertLevel, r, Format(8.5 + 0.002 * r, "0.000"));
                grid.setText(kNodesSheet, gColNodeDepth, r, "1.500");
                grid.setText(kNodesSheet, gColNodeType, r, "MH1200");
                const int up = i + 1 < kSide ? r + 1 : (j + 1 < kSide ? r + kSide : 1);
                ++p;
                grid.setText(kPipesSheet, gColPipeDownId, p, NodeId(r));
                grid.setText(kPipesSheet, gColPipeUpId, p, NodeId(up));
                grid.setText(kPipesSheet, gColPipeDownOutlet, p, Format(8.5 + 0.002 * r, "0.000"));
                grid.setText(kPipesSheet, gColPipeUpOutlet, p, Format(8.5 + 0.002 * up, "0.000"));
                grid.setText(kPipesSheet, gColPipeType, p, "S150");
                grid.setText(kPipesSheet, gColPipeLength, p, "20.000");
                grid.setText(kPipesSheet, gColPipeGradient, p, "1:500");
                grid.setText(kPipesSheet, gColPipeGuid, p, PipeGuid(p));
            }
        return &grid;
    }();
    return *g;
}

// A model of 1001 x 1001 points over the network, level `base` falling to the east.
std::shared_ptr<ground::KyrBackgroundModel> GroundModel(double base) {
    using namespace ground;
    ResetModelReadingBuffers();
    const int n = kModelCells;
    const double step = kSide * kSpacing / n;
    std::int32_t count = 0;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            ++count;
            gModelX.ensureElement(count);
            gModelY.ensureElement(count);
            gModelZ.ensureElement(count);
            gModelLabels.ensureElement(count);
            gModelPointRecs.ensureElement(count);
            gModelX[count] = kE0 + i * step;
            gModelY[count] = kN0 + j * step;
            gModelZ[count] = base - 0.0001 * i * step + 0.05 * ((i + j) % 7);
        }
    gModelNumPts = count;
    std::int32_t t = 0;
    const auto id = [&](int i, int j) { return j * (n + 1) + i + 1; };
    const auto add = [&](std::int32_t a, std::int32_t b, std::int32_t c, std::int16_t layer) {
        ++t;
        gModelTri.ensureElement(t);
        gModelAdj.ensureElement(t);
        gModelTriFlags.ensureElement(t);
        gModelTriLayers.ensureElement(t);
        gModelTri[t] = {a, b, c};
        gModelAdj[t] = {0, 0, 0};
        gModelTriFlags[t] = -1;
        gModelTriLayers[t] = layer;
    };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const std::int16_t layer = static_cast<std::int16_t>(1 + (i / 50) % 2);
            add(id(i, j), id(i + 1, j), id(i + 1, j + 1), layer);
            add(id(i, j), id(i + 1, j + 1), id(i, j + 1), layer);
        }
    gModelNumTris = t;
    const auto lower = [&](int i, int j) { return i < 0 || j < 0 || i >= n || j >= n ? 0 : 2 * (j * n + i) + 1; };
    const auto upper = [&](int i, int j) { return i < 0 || j < 0 || i >= n || j >= n ? 0 : 2 * (j * n + i) + 2; };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            gModelAdj[lower(i, j)] = {upper(i, j - 1), upper(i + 1, j), upper(i, j)};
            gModelAdj[upper(i, j)] = {lower(i, j), lower(i, j + 1), lower(i - 1, j)};
        }
    gModelMaxLayer = 2;
    auto model = std::make_shared<KyrBackgroundModel>();
    model->LoadModelData(gSurfaces);
    return model;
}

struct Fixture {
    HeadlessUi ui{false};
    UiOverride over{ui};
    test::StringCutter cutter;
    sections::HeadlessLongSectionView view;
    sections::LongSectionWindow window{view};
    Fixture() {
        gSysPath = Folder();
        cutter.step = 0.5;
        // The level from whichever loaded model asks (the one whose points these are).
        cutter.level = [](const ground::ModelView& m, double e, double n) {
            for (int k = 1; k <= ground::gModelCount; ++k)
                if (ground::gBackgroundModels[k]->X().data() == m.X.data())
                    return ground::gBackgroundModels[k]->CalcLevel(e, n);
            return -999.0;
        };
        Grid& g = Network();
        static bool models = [] {
            auto m1 = GroundModel(10.6);
            auto m2 = GroundModel(10.3);
            ground::gBackgroundModels = {nullptr, m1, m2};
            ground::gModelCount = 2;
            return true;
        }();
        (void)models;
        ground::setModelSections(&cutter);
        InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
        gPaperSizeName = "A3";
        GetPageMetrics();
        window.parentGrid = &g;
        for (int p = kRunPipes; p >= 1; --p) window.seriesString.push_back(PipeGuid(p));
        window.choices.fglIdx = 1;
        window.choices.oglIdx = 2;
        window.choices.fglDipit = true;
        window.choices.repHeaders = "Node~Pipe Type~Cover Level~Invert Level~Chainage~FGL Level~OGL Level";
    }
    ~Fixture() { ground::setModelSections(nullptr); }
    void PlotArea() {
        window.cboSpaces_Click(9);
        window.optScaling_Click(1);
        window.txtHS = "200";
        window.txtHS_KeyUp('0');
    }
};

void BM_LongSectionBuild500PipesTwoMillionPointModels(benchmark::State& state) {
    Fixture f;
    f.window.Form_Load();
    for (auto _ : state) f.window.BuildLongSection(true);
    state.counters["nodes"] = f.window.arrays.szArray;
    state.counters["ground points"] = f.window.fglProfile.count() + f.window.oglProfile.count();
}
BENCHMARK(BM_LongSectionBuild500PipesTwoMillionPointModels)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LongSectionRefreshNineWindowPage(benchmark::State& state) {
    Fixture f;
    f.window.Form_Load();
    f.PlotArea();
    for (auto _ : state) f.window.RefreshLongSection(true);
    state.counters["windows"] = f.window.cboSpaces;
}
BENCHMARK(BM_LongSectionRefreshNineWindowPage)->Unit(benchmark::kMillisecond);

void BM_LongSectionFullSeriesPrint(benchmark::State& state) {
    Fixture f;
    f.window.Form_Load();
    f.PlotArea();
    f.window.optPrintout = 2;
    for (auto _ : state) benchmark::DoNotOptimize(f.window.btnOK_Click());
    state.counters["pages"] =
        static_cast<double>(static_cast<RecordingPrinter&>(CurrentPrinter()).lastDocument().size());
}
BENCHMARK(BM_LongSectionFullSeriesPrint)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
