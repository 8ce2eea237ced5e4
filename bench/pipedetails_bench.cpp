// Speed of the pipe details report on a network of 10,000 nodes and pipes:
// one page loaded and composed on a recorded printer page, and 1,000 pages
// printed to a PDF file (seconds and the file's size).
//
// Each figure is timed beside a peer (SideBySide.h): the composed page beside
// its primitives replayed onto a new recorded page (one pass over the same
// primitives), the PDF beside the same pages, recorded once, drawn to a PDF
// by Qt alone (PdfPeer.h). The counters give min and median of both (ms) and
// their ratios.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "MaterialsNetwork.h"
#include "PdfPeer.h"
#include "SideBySide.h"
#include "common/printing/PrintingState.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/printer/Printer.h"
#include "platform/qt/QtPrinter.h"
#include "reports/pipedetails/PipeDetailsWindow.h"

namespace fluvanta {
namespace {

void App() {
    static QGuiApplication* app = [] {
        static int argc = 1;
        static char name[] = "pipedetails_bench";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

void ReportStyles() {
    gReportFontNames = {"Arial", "Arial", "Arial", "Arial", "Arial"};
    gReportFontSizes = {14, 10, 8, 8, 7};
}

void BM_ComposeOnePipePage(benchmark::State& state) {
    App();
    ReportStyles();
    const Grid& ws = bench::MaterialsNetwork();
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>(std::vector<PrinterInfo>{PdfPrinterInfo()}));
    reports::PipeDetailsWindow w;
    w.parentGrid = &ws;
    w.RunSetup();
    w.loadingWindow = false;
    w.LoadPages();
    int position = 1;
    RecordedPage last = w.PreviewPage(position);
    bench::SideBySide(
        state, "replayed_primitives",
        [&] {
            last = w.PreviewPage(position);
            benchmark::DoNotOptimize(last.primitives.size());
            position = position % 9000 + 37;
        },
        [&] {
            // The page composed last (the one of the position before).
            RecordingCanvas copy(last.device);
            RecordingCanvas::replayOnto(last.primitives, last.device, copy);
            benchmark::DoNotOptimize(copy.primitives().size());
        });
    state.counters["pages"] = w.PageCount();
}
BENCHMARK(BM_ComposeOnePipePage)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ThousandPipePagesToPdf(benchmark::State& state) {
    App();
    ReportStyles();
    const Grid& ws = bench::MaterialsNetwork();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("fluvanta_pipedetails_bench_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    const std::string pdf = (dir / "pages.pdf").string();
    const std::string peerPdf = (dir / "peer.pdf").string();
    std::vector<int> positions;
    for (int p = 1; p <= 1000; ++p) positions.push_back(p * 7);
    auto window = [&](reports::PipeDetailsWindow& w) {
        w.parentGrid = &ws;
        w.RunSetup();
        w.loadingWindow = false;
        w.LoadPages();
    };
    const std::vector<RecordedPage> pages = bench::RecordedDocument([&] {
        reports::PipeDetailsWindow w;
        window(w);
        w.PrintPages(positions);
    });
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(pdf));
    SelectPrinter(kPdfPrinterName, kPdfPrinterPort);
    reports::PipeDetailsWindow w;
    window(w);
    double bytes = 0;
    bench::SideBySide(
        state, "qt_pdf_of_same_pages",
        [&] {
            w.PrintPages(positions);
            bytes = static_cast<double>(std::filesystem::file_size(pdf));
        },
        [&] { bench::PagesToPdf(pages, peerPdf); });
    state.counters["MB"] = bytes / 1e6;
    state.counters["peer_pages"] = static_cast<double>(pages.size());
    std::filesystem::remove_all(dir);
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
}
BENCHMARK(BM_ThousandPipePagesToPdf)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace fluvanta
