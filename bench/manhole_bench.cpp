// The manhole details report on a 10,000-node network: the page list, 2,000
// make-ups, a 2,000-manhole supplier order, and 200 pages printed to PDF.
// Every node has a Node Components row with chamber rings, a landing, shaft
// rings and others, so each make-up lays out its rings.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ChainNetwork.h"
#include "ScratchFolder.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/GridSetup.h"
#include "platform/printer/Printer.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtPrinter.h"
#include "platform/ui/RecordingUi.h"
#include "reports/manholes/ManholeReportWindow.h"
#include "reports/manholes/SupplierOrder.h"

namespace fluvanta {
namespace {

constexpr int kNodes = 10000;

const bench::ScratchFolder& Folder() {
    static const bench::ScratchFolder s("manhole_bench_");
    return s;
}

Grid& Network() {
    static Grid* grid = [] {
        static int argc = 1;
        static char name[] = "manhole_bench";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        new QGuiApplication(argc, argv);
        InstallQtRecordedTextMeasures();
        static HeadlessUi quiet;
        setUi(&quiet);
        ManholeDetails mh;
        mh.ID = "MH1200";
        mh.mhClassType = "storm";
        mh.mhLength = 1.2;
        mh.mhWallWidth = 0.1;
        PipeDetails s150;
        s150.ID = "S150";
        s150.pClassType = "storm";
        s150.pInternalDia = 0.15;
        s150.pWallWidth = 0.015;
        ReplaceDefinitionCollections({mh}, {s150}, {}, {});
        Grid& g = WorksheetGrid();
        SetupGrids(g, (Folder().dir / "fluvanta.ini").string(), 75);
        bench::ChainNetworkTypes types;
        types.nodeType = [](int) { return std::string("MH1200"); };
        types.pipeType = [](int) { return std::string("S150"); };
        types.junctionPipeType = "S150";
        bench::FillChainNetwork(g, kNodes, types);
        g.setMaxRows(kNodeCompSheet, kNodes);
        for (int i = 1; i <= kNodes; ++i) {
            const int s = kNodeCompSheet;
            g.setText(s, gColNodeCompId, i, bench::Id(i));
            g.setText(s, gColNodeCompType, i, "MH1200");
            g.setText(s, gColNodeCompCover, i, "1.500");
            g.setText(s, gColNodeCompBaseDepth, i, "0.200");
            g.setText(s, gColNodeCompSlabDepth, i, "0.150");
            g.setText(s, gColsNodeCompChamberRings[2], i, "2");
            g.setText(s, gColsNodeCompChamberRings[4], i, "3");
            g.setText(s, gColsNodeCompLandings[0], i, "1");
            g.setText(s, gColsNodeCompShaftRings[1], i, "2");
        }
        return &g;
    }();
    return *grid;
}

void BM_PageList10000Nodes(benchmark::State& state) {
    Grid& g = Network();
    reports::ManholeReportWindow w;
    w.parentGrid = &g;
    for (auto _ : state) {
        w.LoadReportPages();
        benchmark::DoNotOptimize(w.pages.data());
    }
    state.counters["pages"] = static_cast<double>(w.pages.size());
}
BENCHMARK(BM_PageList10000Nodes)->Unit(benchmark::kMillisecond);

void BM_MakeUps2000(benchmark::State& state) {
    Grid& g = Network();
    reports::ManholePage page;
    for (auto _ : state)
        for (std::int32_t r = 1; r <= 2000; ++r) {
            reports::BuildNodeMakeUp(g, r * 5, page);
            benchmark::DoNotOptimize(page.pagePipes.data());
        }
    state.counters["makeups/s"] = benchmark::Counter(2000, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MakeUps2000)->Unit(benchmark::kMillisecond);

void BM_Order2000Manholes(benchmark::State& state) {
    Grid& g = Network();
    std::vector<std::int32_t> rows;
    for (std::int32_t r = 1; r <= 2000; ++r) rows.push_back(r * 5);
    reports::OrderHeader header{"PO-4471", "Merchant", "Riverside", "2027-03-01", "North", "DR-102", "KM-88", "Plot 14", ""};
    reports::ManholePage page;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string error;
        const auto xml = reports::BuildOrderXml(g, rows, header, page, error);
        bytes = xml ? xml->size() : 0;
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Order2000Manholes)->Unit(benchmark::kMillisecond);

void BM_Print200PagesToPdf(benchmark::State& state) {
    Grid& g = Network();
    const std::string pdf = (Folder().dir / "manholes.pdf").string();
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(pdf));
    SelectPrinter(kPdfPrinterName, kPdfPrinterPort);
    reports::ManholeReportWindow w;
    w.parentGrid = &g;
    w.RunSetup();
    w.loadingWindow = false;
    w.InitPrinterChoice();
    w.LoadReportPages();
    w.cboPrintRange.listIndex = reports::kTypedPages;
    w.txtPrintPages.text = "1-200";
    for (auto _ : state) {
        if (!w.OKButton_Click()) state.SkipWithError("print run failed");
    }
    state.counters["pages/s"] = benchmark::Counter(200, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(pdf));
    ResetPrinters();
}
BENCHMARK(BM_Print200PagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace fluvanta
