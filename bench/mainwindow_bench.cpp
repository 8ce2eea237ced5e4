// Speed of the main window's document and worksheet commands on a network of
// 10,000 nodes and 10,000 pipes, each run the way the user runs it (through
// MainWindow, headless):
//   - File > Open: the file probed, a new document, the library, the file
//     read, the four sheets recalculated, the menus set for the sheet;
//   - File > Save under its name (body and settings in one write);
//   - Edit > Paste of 10,000 new Eastings into the Nodes sheet (nodes move,
//     pipes get their lengths again, component rows checked, extents
//     widened);
//   - Select > Delete Selected of 5,000 nodes with their pipes;
//   - the pipes collected by type for the series builder.
// Opening, pasting and deleting are also run at 2,500 and 5,000 nodes so the
// figures show how the time grows.
//
// The network: nodes on a grid 20 m apart at survey coordinates, levels
// falling towards the first, typed from the default library; a chain of
// pipes from node i (down) to i + 1 (up), one junction pipe for every 33
// chain pipes.
#include <benchmark/benchmark.h>

#include "ChainNetwork.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessMainWindow.h"
#include "app/MainWindow.h"
#include "common/document/DocumentState.h"
#include "network/file/SaveNetwork.h"
#include "common/window/MainMenus.h"
#include "network/support/SupportHelpers.h"
#include "common/ProjectSettings.h"
#include "network/calc/Recalc.h"
#include "network/calc/Selections.h"
#include "network/library/DefaultLibrary.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/grid/Grid.h"
#include "platform/profile/Profile.h"
#include "platform/ui/RecordingUi.h"

namespace {

using namespace fluvanta;
namespace fs = std::filesystem;

using bench::FillChainNetwork;
using bench::Id;

// A settings folder and a project of the benchmark's own, removed at exit,
// and a started main window over them.
class Bench {
public:
    Bench() {
        std::string pattern = (fs::temp_directory_path() / "mainwindow_bench_XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) dir_ = made;
        settings_ = dir_ + "/settings/";
        project_ = dir_ + "/Site";
        fs::create_directories(settings_);
        fs::create_directories(project_);
        writeText(settings_ + "FEATDATA.DAT", "\".MH\",1\r\n-0.5,0,0.5,0\r\n");
        writeText(project_ + "/Site.ini", "[settings]\r\n");
        gWinIniPath = dir_ + "/win.ini";
        setUi(&quiet_);
        view_ = std::make_unique<HeadlessMainWindow>();
        window_ = std::make_unique<MainWindow>(*view_, WorksheetGrid(),
                                               "bench," + project_ + ",Site,,1," + settings_ + ",1,x");
        window_->Form_Load();
        window_->Form_Activate();
    }
    ~Bench() {
        window_.reset();
        view_.reset();
        setUi(nullptr);
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    MainWindow& window() { return *window_; }
    std::string file(const std::string& name) const { return project_ + "/" + name; }
    std::string ini() const { return settings_ + "fluvanta.ini"; }

    // The network of n nodes, recalculated and saved as `name`.
    std::string network(int n, const std::string& name) {
        Grid& g = WorksheetGrid();
        window_->NewNetwork(ini());
        FillChainNetwork(g, n,
                         {[](int i) { return i % 3 == 0 ? "F3B_1500" : "F3A_1200"; },
                          [](int i) { return i % 5 == 0 ? "FD_0150G" : "FD_0225G"; }, "FD_0150G", "D400", ".000"});
        RecalcAllSheets(g);
        const std::string path = file(name);
        Savefile(g, path);
        gNetworkModified = false;
        window_->networkFile = path;
        return path;
    }

    // An empty network, so that opening asks nothing.
    void empty() {
        window_->NewNetwork(ini());
        gNetworkModified = false;
    }

private:
    static void writeText(const std::string& path, const std::string& text) {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return;
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    std::string dir_, settings_, project_;
    HeadlessUi quiet_{false};  // answers every question with its default button
    std::unique_ptr<HeadlessMainWindow> view_;
    std::unique_ptr<MainWindow> window_;
};

Bench& TheBench() {
    static Bench bench;
    return bench;
}

void BM_OpenNetwork(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Bench& b = TheBench();
    const std::string path = b.network(n, "open" + std::to_string(n) + ".pvx");
    for (auto _ : state) {
        state.PauseTiming();
        b.empty();
        state.ResumeTiming();
        b.window().OpenNetworkFile(path);
        b.window().Mnu_Main_Click(2);  // the Edit menu opens: its items set for the sheet
    }
    state.counters["nodes"] = WorksheetGrid().dataRowCnt(kNodesSheet);
    state.counters["pipes"] = WorksheetGrid().dataRowCnt(kPipesSheet);
    state.SetComplexityN(n);
}
BENCHMARK(BM_OpenNetwork)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Complexity(benchmark::oN);

void BM_SaveNetwork(benchmark::State& state) {
    Bench& b = TheBench();
    const std::string path = b.network(10000, "save.pvx");
    for (auto _ : state) {
        gNetworkModified = true;
        benchmark::DoNotOptimize(b.window().SaveCommand(false));
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(path));
}
BENCHMARK(BM_SaveNetwork)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PasteEastings(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Bench& b = TheBench();
    MemoryClipboard board;
    ClipboardOverride boardScope(board);
    for (auto _ : state) {
        state.PauseTiming();
        b.network(n, "paste.pvx");
        Grid& g = WorksheetGrid();
        std::string text;
        for (int i = 1; i <= n; ++i) text += std::to_string(g.value(kNodesSheet, gColNodeEasting, i) + 1.5) + "\r\n";
        board.setText(text);
        g.setActiveSheet(kNodesSheet);
        g.setActiveCell(kNodesSheet, gColNodeEasting, 1);
        g.clearSelection(kNodesSheet);
        b.window().currentSheet = kNodesSheet;
        state.ResumeTiming();
        b.window().Mnu_Grid_Click(gMnuGridPaste);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_PasteEastings)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Complexity(benchmark::oN);

void BM_DeleteSelected(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Bench& b = TheBench();
    for (auto _ : state) {
        state.PauseTiming();
        b.network(n, "delete.pvx");
        std::vector<std::int32_t> rows;
        for (int i = 1; i <= n; i += 2) rows.push_back(i);  // every other node: no runs to delete at once
        gSelectedNodes.assign(WorksheetGrid(), rows);
        state.ResumeTiming();
        b.window().MNU_Select_Click(gMnuSelectDelete);
    }
    state.counters["nodesLeft"] = WorksheetGrid().dataRowCnt(kNodesSheet);
    state.SetComplexityN(n);
}
BENCHMARK(BM_DeleteSelected)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Complexity(benchmark::oN);

void BM_CollectPipesByTypes(benchmark::State& state) {
    Bench& b = TheBench();
    b.network(10000, "collect.pvx");
    std::vector<std::string> guids;
    for (auto _ : state) {
        CollectPipesByTypes(WorksheetGrid(), guids, "FD_0150G|SW", "GULLY");
        benchmark::DoNotOptimize(guids.data());
    }
    state.counters["pipes"] = static_cast<double>(guids.size());
}
BENCHMARK(BM_CollectPipesByTypes)->Unit(benchmark::kMillisecond);

}  // namespace

