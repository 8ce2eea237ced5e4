// One custom banner printed to the PDF printer on A4 landscape: the sample
// banner with its logo replaced by a photograph-like picture of 1000 x 700
// pixels (every pixel a different colour). The time of the whole sheet (job
// opened, banner drawn, PDF written), the size of the file and the number of
// drawing calls the page received - the picture is one image on the page,
// not a rectangle per run of pixels.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ScratchFolder.h"
#include "common/ProjectSettings.h"
#include "common/printing/PageMetrics.h"
#include "common/printing/PrintingState.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/printer/Printer.h"
#include "platform/qt/QtPrinter.h"
#include "common/printing/PlotState.h"
#include "printing/banners/BannerDefinition.h"
#include "printing/banners/CustomBanner.h"

namespace fluvanta {
namespace {

namespace fs = std::filesystem;

void WriteLogo(const std::string& path, int w, int h) {
    const int rowBytes = (w * 3 + 3) / 4 * 4;
    std::string b(54 + std::size_t(rowBytes) * h, '\0');
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, std::uint32_t(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, std::uint32_t(w));
    put32(22, std::uint32_t(h));
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t at = 54 + std::size_t(y) * rowBytes + std::size_t(x) * 3;
            b[at] = char(x * 7 + y);
            b[at + 1] = char(x + y * 3);
            b[at + 2] = char(x ^ y);
        }
    std::ofstream(path, std::ios::binary) << b;
}

struct Setup {
    const bench::ScratchFolder folder{"fluvanta_banner_bench_"};
    std::string pdf = (folder.dir / "banner.pdf").string();
    BannerDefinition def;
    Setup() {
        static int argc = 1;
        static char name[] = "banner_bench";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        new QGuiApplication(argc, argv);
        const fs::path banners = folder.dir / "Banners";
        fs::create_directories(banners);
        fs::copy(fs::path(FLUVANTA_SOURCE_DIR) / "samples/settings/Banners", banners,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        WriteLogo((banners / "fluvanta-logo.bmp").string(), 1000, 700);
        gSysPath = folder.dir.string() + "/";
        ReadBannerFile((banners / "Site A4 landscape.ban").string(), def);
        // The logo's box holds the whole picture (15 twips a pixel).
        def.graphics.at(0).x2 = def.graphics[0].x1 + 15000;
        def.graphics[0].y2 = def.graphics[0].y1 + 10500;
        InstallPrinterSystem(std::make_unique<QtPrinterSystem>(pdf));
        SelectPrinter(kPdfPrinterName);
        CurrentPrinter().setOrientation(2);
        GetPageMetrics();
        gPlotWindows.assign(1, PlotWindowRecord{400000, 200000, 0.3, 500, 0});
    }
};

void BM_BannerWithLogoToPdf(benchmark::State& state) {
    static Setup s;
    std::size_t calls = 0;
    for (auto _ : state) {
        Printer& printer = CurrentPrinter();
        gPrintingPlan = true;
        printer.page().Print("", false);
        PrintCustomBanner(printer.page(), s.def, 0.3, BannerPrintTexts{}, {"Text", "Points"});
        calls = static_cast<RecordingCanvas&>(printer.page()).primitives().size();
        printer.EndDoc();
        gPrintingPlan = false;
    }
    state.counters["pdf_bytes"] = double(fs::file_size(s.pdf));
    state.counters["page_calls"] = double(calls);
}
BENCHMARK(BM_BannerWithLogoToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace fluvanta
