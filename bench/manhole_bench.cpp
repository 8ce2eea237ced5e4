// The manhole details report on a 10,000-node network: the page list, 2,000
// make-ups, a 2,000-manhole supplier order, and 200 pages printed to PDF.
// Every node has a Node Components row with chamber rings, a landing, shaft
// rings and others, so each make-up lays out its rings.
//
// Each figure is timed beside a floor or peer of its own (SideBySide.h):
//  - the page list: one pass over the node rows reading the ID and Type;
//  - the make-ups: one pass over the same Node Components rows reading every
//    cell and parsing its number;
//  - the order: the same rows' cells written as XML elements by plain
//    appends, with no rules;
//  - the PDF: the same pages, recorded once, drawn to a PDF by Qt alone
//    (PdfPeer.h).
// The counters give min and median of both (ms) and their ratios.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ChainNetwork.h"
#include "PdfPeer.h"
#include "ScratchFolder.h"
#include "SideBySide.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/GridSetup.h"
#include "platform/printer/Printer.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtPrinter.h"
#include "platform/ui/RecordingUi.h"
#include "reports/manholes/ManholeReportWindow.h"
#include "reports/manholes/SupplierOrder.h"
#include "platform/runtime/Numbers.h"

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

// One pass over Node Components rows reading every cell and parsing each
// number; the sum of the numbers.
double ReadNodeCompRows(const Grid& g, const std::vector<std::int32_t>& rows) {
    double sum = 0;
    const std::int32_t cols = g.maxCols(kNodeCompSheet);
    for (std::int32_t r : rows)
        for (std::int32_t c = 1; c <= cols; ++c) {
            const CellView t = g.text(kNodeCompSheet, c, r);
            if (!t.empty()) sum += Val(t);
        }
    return sum;
}

std::vector<std::int32_t> EveryFifthRow() {
    std::vector<std::int32_t> rows;
    for (std::int32_t r = 1; r <= 2000; ++r) rows.push_back(r * 5);
    return rows;
}

void BM_PageList10000Nodes(benchmark::State& state) {
    Grid& g = Network();
    reports::ManholeReportWindow w;
    w.parentGrid = &g;
    std::vector<std::string> ids;
    bench::SideBySide(
        state, "pass_over_nodes",
        [&] {
            w.LoadReportPages();
            benchmark::DoNotOptimize(w.pages.data());
        },
        [&] {
            ids.clear();
            for (std::int32_t r = 1, n = g.dataRowCnt(kNodesSheet); r <= n; ++r)
                if (!g.text(kNodesSheet, gColNodeType, r).empty()) ids.emplace_back(g.text(kNodesSheet, gColNodeId, r));
            benchmark::DoNotOptimize(ids.data());
        });
    state.counters["pages"] = static_cast<double>(w.pages.size());
}
BENCHMARK(BM_PageList10000Nodes)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MakeUps2000(benchmark::State& state) {
    Grid& g = Network();
    reports::ManholePage page;
    const std::vector<std::int32_t> rows = EveryFifthRow();
    bench::SideBySide(
        state, "read_rows",
        [&] {
            for (std::int32_t r : rows) {
                reports::BuildNodeMakeUp(g, r, page);
                benchmark::DoNotOptimize(page.pagePipes.data());
            }
        },
        [&] { benchmark::DoNotOptimize(ReadNodeCompRows(g, rows)); });
    state.counters["makeups/s"] = benchmark::Counter(2000, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MakeUps2000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Order2000Manholes(benchmark::State& state) {
    Grid& g = Network();
    std::vector<std::int32_t> rows;
    for (std::int32_t r = 1; r <= 2000; ++r) rows.push_back(r * 5);
    reports::OrderHeader header{"PO-4471", "Merchant", "Riverside", "2027-03-01", "North", "DR-102", "KM-88", "Plot 14", ""};
    reports::ManholePage page;
    std::size_t bytes = 0;
    std::string plain;
    bench::SideBySide(
        state, "plain_xml",
        [&] {
            std::string error;
            const auto xml = reports::BuildOrderXml(g, rows, header, page, error);
            bytes = xml ? xml->size() : 0;
        },
        [&] {
            plain.clear();
            plain += "<?xml version=\"1.0\"?>\n<Order>\n";
            const std::int32_t cols = g.maxCols(kNodeCompSheet);
            for (std::int32_t r : rows) {
                plain += " <Manhole>\n";
                for (std::int32_t c = 1; c <= cols; ++c) {
                    const CellView t = g.text(kNodeCompSheet, c, r);
                    if (t.empty()) continue;
                    plain += "  <Item column=\"";
                    plain += std::to_string(c);
                    plain += "\">";
                    plain += t;
                    plain += "</Item>\n";
                }
                plain += " </Manhole>\n";
            }
            plain += "</Order>\n";
            benchmark::DoNotOptimize(plain.data());
        });
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["plain_bytes"] = static_cast<double>(plain.size());
}
BENCHMARK(BM_Order2000Manholes)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Print200PagesToPdf(benchmark::State& state) {
    Grid& g = Network();
    const std::string pdf = (Folder().dir / "manholes.pdf").string();
    const std::string peerPdf = (Folder().dir / "peer.pdf").string();
    auto window = [&](reports::ManholeReportWindow& w) {
        w.parentGrid = &g;
        w.RunSetup();
        w.loadingWindow = false;
        w.InitPrinterChoice();
        w.LoadReportPages();
        w.cboPrintRange.listIndex = reports::kTypedPages;
        w.txtPrintPages.text = "1-200";
    };
    const std::vector<RecordedPage> pages = bench::RecordedDocument([&] {
        reports::ManholeReportWindow w;
        window(w);
        w.OKButton_Click();
    });
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(pdf));
    SelectPrinter(kPdfPrinterName, kPdfPrinterPort);
    reports::ManholeReportWindow w;
    window(w);
    bench::SideBySide(
        state, "qt_pdf_of_same_pages",
        [&] {
            if (!w.OKButton_Click()) state.SkipWithError("print run failed");
        },
        [&] { bench::PagesToPdf(pages, peerPdf); });
    state.counters["peer_pages"] = static_cast<double>(pages.size());
    state.counters["pages/s"] = benchmark::Counter(200, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(pdf));
    ResetPrinters();
}
BENCHMARK(BM_Print200PagesToPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace fluvanta
