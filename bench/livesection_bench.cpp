// The live cross section as the line is dragged: one move is the section of
// the network's 10,000 pipes and of a ground model of 1,002,001 surveyed
// points (2,000,000 triangles), drawn offscreen on the Qt picture with the
// pipes in their trenches; the goal is a frame, 16 ms. The line (60 m, and
// 1 km) moves 0.25 m a step, as a drag does; the cursor mark (a redraw at
// the full extent) is measured beside it.
//
//   bench/livesection_bench
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>
#include <random>

#include "ground/models/BackgroundModel.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/OpenBackgroundModel.h"
#include "platform/qt/QtCanvas.h"
#include "sections/live/LiveSectionWindow.h"

namespace fluvanta {
namespace {

constexpr int kCells = 1000;  // 1000 x 1000 cells of two triangles
constexpr double kStep = 2.0;  // metres a cell
constexpr double kE0 = 412000, kN0 = 286000;

QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "livesection_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QGuiApplication(argc, argv);
    }();
    return *app;
}

double Level(double x, double y) { return 50 + 0.004 * x - 0.002 * y + 1.5 * std::sin(x / 37) * std::cos(y / 53); }

// The grid model with its neighbours, loaded as background model 1.
void LoadModel() {
    using namespace ground;
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    ResetModelReadingBuffers();
    constexpr int n = kCells + 1;
    constexpr std::int32_t points = n * n, triangles = 2 * kCells * kCells;
    gModelX.redim(LastBlockFor(points));
    gModelY.redim(LastBlockFor(points));
    gModelZ.redim(LastBlockFor(points));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const std::int32_t k = j * n + i + 1;
            gModelX[k] = kE0 + i * kStep;
            gModelY[k] = kN0 + j * kStep;
            gModelZ[k] = Level(i * kStep, j * kStep);
        }
    gModelNumPts = points;
    gModelTri.redim(LastBlockFor(triangles));
    gModelAdj.redim(LastBlockFor(triangles));
    gModelTriFlags.redim(LastBlockFor(triangles));
    gModelTriLayers.redim(LastBlockFor(triangles));
    // Cell (i, j): A = (p00, p10, p01), B = (p10, p11, p01); the neighbour in
    // slot k lies across the edge from corner k to the next corner.
    const auto A = [](int i, int j) { return 2 * (j * kCells + i) + 1; };
    const auto B = [](int i, int j) { return 2 * (j * kCells + i) + 2; };
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i) {
            const std::int32_t p00 = j * n + i + 1, p10 = p00 + 1, p01 = p00 + n, p11 = p01 + 1;
            gModelTri[A(i, j)] = {p00, p10, p01};
            gModelAdj[A(i, j)] = {j > 0 ? B(i, j - 1) : 0, B(i, j), i > 0 ? B(i - 1, j) : 0};
            gModelTri[B(i, j)] = {p10, p11, p01};
            gModelAdj[B(i, j)] = {i + 1 < kCells ? A(i + 1, j) : 0, j + 1 < kCells ? A(i, j + 1) : 0, A(i, j)};
            for (int t : {A(i, j), B(i, j)}) {
                gModelTriFlags[t] = -1;
                gModelTriLayers[t] = 1;
            }
        }
    gModelNumTris = triangles;
    SurfaceTable surfaces;
    surfaces.fillColour.fill(0xC8DCC8);
    surfaces.hatch.fill(-1);
    auto model = std::make_shared<KyrBackgroundModel>();
    model->LoadModelData(surfaces);
    model->setColour(0x808080);
    model->setShowSection(true);
    model->locator();
    gBackgroundModels.assign(6, nullptr);
    gBackgroundModels[1] = model;
    gModelCount = 1;
    gPrimaryModel = 1;
}

// 10,000 pipes over the model, one in nine curved.
std::vector<sections::SectionPipe> Pipes() {
    std::mt19937 rng(13);
    std::uniform_real_distribution<double> at(0, kCells * kStep - 40), step(-30, 30);
    std::vector<sections::SectionPipe> pipes;
    for (int i = 0; i < 10000; ++i) {
        sections::SectionPipe p;
        p.pipeID = "P" + std::to_string(i);
        p.pInternalDia = 0.3;
        p.pWallWidth = 0.025;
        p.pShallowDepth = 0.9;
        p.pDeepDepth = 1.2;
        p.pBedDepth = 0.1;
        p.pDepthSurround = 0.3;
        p.upEast = kE0 + 20 + at(rng);
        p.upNorth = kN0 + 20 + at(rng);
        p.downEast = p.upEast + step(rng);
        p.downNorth = p.upNorth + step(rng);
        p.upOutInvert = 48;
        p.downInInvert = 47.8;
        p.pipeArcRadius = i % 9 == 0 ? 60 : 0;
        p.CalcTheParallels();
        pipes.push_back(p);
    }
    return pipes;
}

class Picture : public sections::LiveSectionView {
public:
    Picture() : canvas(1100, 300) { canvas.setBackColor(0xFFFFFF); }
    Canvas& picture() override { return canvas; }
    void pictureChanged() override {}
    void controlsChanged() override {}
    void layoutChanged() override {}
    bool chooseColour(Colour&) override { return false; }
    void showInputBox(GeneralInput&) override {}
    void copyPicture() override {}
    void closeWindow() override {}
    QtCanvas canvas;
};

void Setup(sections::LiveSectionState& state, sections::LiveSectionWindow& window, Picture& view) {
    App();
    LoadModel();
    std::vector<std::string> guids;
    std::vector<sections::SectionPipe> pipes = Pipes();
    for (std::size_t i = 0; i < pipes.size(); ++i) guids.push_back(std::to_string(i));
    state.gSectionPipes.assign(std::move(pipes), std::move(guids));
    window.setView(&view);
    using W = sections::LiveSectionWindow;
    for (auto item : {W::kBackgroundModel, W::kLineIntersections, W::kText, W::kPipeDetails, W::kCursorPosition})
        window.viewTicks[item] = true;
    window.viewInfoList = true;
}

void BM_SectionMove(benchmark::State& st) {
    sections::LiveSectionState state;
    sections::LiveSectionWindow window(state);
    Picture view;
    Setup(state, window, view);
    const double length = static_cast<double>(st.range(0));
    double y = kN0 + 500;
    double crossings = 0, ground = 0, moves = 0;
    for (auto _ : st) {
        y = y > kN0 + 1500 ? kN0 + 500 : y + 0.25;  // the line dragged a little each move
        window.requestSection(kE0 + 900, y, kE0 + 900 + length, y + length / 5, 0x808080, 0);
        window.flushPending();
        crossings += state.gSectionCrossCount;
        ground += state.gModelSec[1].count;
        ++moves;
    }
    st.counters["pipes_cut"] = crossings / moves;
    st.counters["ground_points"] = ground / moves;
}
// A 60 m line (a trench across a road) and one of 1 km across the whole site.
BENCHMARK(BM_SectionMove)->Arg(60)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CursorMark(benchmark::State& st) {
    sections::LiveSectionState state;
    sections::LiveSectionWindow window(state);
    Picture view;
    Setup(state, window, view);
    window.CalcAndDrawSectionInfo(kE0 + 900, kN0 + 700, kE0 + 960, kN0 + 712, 0x808080, 0);
    double x = kE0 + 900;
    for (auto _ : st) {
        x = x > kE0 + 960 ? kE0 + 900 : x + 0.5;
        window.requestCursor(x, kN0 + 706);
        window.flushPending();
    }
    st.counters["pipes_cut"] = state.gSectionCrossCount;
}
BENCHMARK(BM_CursorMark)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fluvanta
