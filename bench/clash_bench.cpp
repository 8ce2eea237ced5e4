// The clash checks on 5,000 pipes (a tenth curved): pipes against pipes
// through the grid index, beside the all-pairs check (12.5 million pairs);
// the pipe table read from the worksheets; and 5,000 pipes against 200,000
// straight pieces of model lines; one clash page composed, and 2,000 pages
// printed to PDF beside Qt's PDF writer writing the same primitives.
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchAnchors.h"
#include "ScratchFolder.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "reports/clash/BackgroundClashes.h"
#include "reports/clash/ClashDetection.h"
#include "reports/clash/ClashReportWindow.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/qt/QtCanvas.h"
#include "platform/printer/Printer.h"
#include "platform/qt/QtPrinter.h"

namespace {

// The benchmark's own folder for the settings file and the PDF, removed at
// exit.
const fluvanta::bench::ScratchFolder& Scratch() {
    static const fluvanta::bench::ScratchFolder folder("clash_bench");
    return folder;
}

using namespace fluvanta;

constexpr double E0 = 412000, N0 = 286000;

// 5,000 pipes over 5,100 nodes scattered on a 1.5 km square: each pipe joins
// a node to one of its near neighbours, so pipes are 10 to 40 m long and
// cross where a real network's services would.
Grid& Network(int pipes) {
    static bool ready = false;
    Grid& g = WorksheetGrid();
    if (ready) return g;
    ready = true;
    ManholeDetails mh;
    mh.ID = "MH1200";
    mh.mhLength = 1.2;
    mh.mhWidth = 1.2;
    mh.mhWallWidth = 0.1;
    PipeDetails p;
    p.ID = "P300";
    p.pInternalDia = 0.3;
    p.pWallWidth = 0.05;
    p.pColor = 255;
    ReplaceDefinitionCollections({mh}, {p}, {}, {});
    const std::string ini = (Scratch().dir / "fluvanta.ini").string();
    SetupGrids(g, ini, 20);
    const int nodes = pipes + 100;
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> jitter(-6, 6), unit(0, 1);
    const int across = static_cast<int>(std::ceil(std::sqrt(nodes)));
    g.setMaxRows(kNodesSheet, nodes);
    for (int i = 1; i <= nodes; ++i) {
        const double e = E0 + 20 * ((i - 1) % across) + jitter(rng), n = N0 + 20 * ((i - 1) / across) + jitter(rng);
        g.setText(kNodesSheet, gColNodeId, i, "MH" + std::to_string(i));
        g.setText(kNodesSheet, gColNodeEasting, i, Format(e, "0.000"));
        g.setText(kNodesSheet, gColNodeNorthing, i, Format(n, "0.000"));
        g.setText(kNodesSheet, gColNodeType, i, "MH1200");
    }
    g.setMaxRows(kPipesSheet, pipes);
    const int offsets[] = {1, across, across + 1, across - 1, 2, 2 * across + 1};
    for (int r = 1; r <= pipes; ++r) {
        const int down = r, up = (r - 1 + offsets[r % 6]) % nodes + 1;
        g.setText(kPipesSheet, gColPipeDownId, r, "MH" + std::to_string(down));
        g.setText(kPipesSheet, gColPipeUpId, r, "MH" + std::to_string(up));
        g.setText(kPipesSheet, gColPipeType, r, "P300");
        g.setText(kPipesSheet, gColPipeGuid, r, "{5E1F0C2A-" + std::to_string(1000000 + r) + "-4B7D-9A31-C0FFEE123456}");
        if (r % 10 == 0) g.setText(kPipesSheet, gColPipeRadius, r, unit(rng) < 0.5 ? "-60" : "45");
    }
    reports::SetClashAreaToNetwork(g, reports::BuildClashPipes(g));
    return g;
}

void BM_PipeTableFromWorksheets(benchmark::State& state) {
    Grid& g = Network(5000);
    for (auto _ : state) benchmark::DoNotOptimize(reports::BuildClashPipes(g).data());
}
BENCHMARK(BM_PipeTableFromWorksheets)->Unit(benchmark::kMillisecond);

void BM_PipeClashesIndexed(benchmark::State& state) {
    Grid& g = Network(5000);
    const auto pipes = reports::BuildClashPipes(g);
    for (auto _ : state) {
        const auto r = reports::FindPipeClashes(g, pipes);
        state.counters["clashes"] = static_cast<double>(r.rows.size());
        state.counters["pairs_tested"] = static_cast<double>(r.pairsTested);
    }
    state.SetLabel("goal 100 ms on 5,000 pipes");
}
BENCHMARK(BM_PipeClashesIndexed)->Unit(benchmark::kMillisecond);

void BM_PipeClashesAllPairs(benchmark::State& state) {
    Grid& g = Network(5000);
    const auto pipes = reports::BuildClashPipes(g);
    for (auto _ : state) {
        const auto r = reports::FindPipeClashesAllPairs(g, pipes);
        state.counters["clashes"] = static_cast<double>(r.rows.size());
        state.counters["pairs_tested"] = static_cast<double>(r.pairsTested);
    }
    state.SetLabel("every pair, for comparison");
}
BENCHMARK(BM_PipeClashesAllPairs)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BackgroundClashes(benchmark::State& state) {
    Grid& g = Network(5000);
    const auto pipes = reports::BuildClashPipes(g);
    // 2,000 survey lines of 100 pieces each, wandering across the site.
    std::vector<ground::SingleBGSegment> segs(1);
    segs.reserve(200001);
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> coord(0, 1440), step(-4, 4);
    for (int line = 0; line < 2000; ++line) {
        double x = E0 + coord(rng), y = N0 + coord(rng);
        for (int k = 0; k < 100; ++k) {
            ground::SingleBGSegment s;
            s.startX = x;
            s.startY = y;
            x += step(rng);
            y += step(rng);
            s.endX = x;
            s.endY = y;
            s.Label = line % 3 ? "KERB" : "WALL";
            s.fullLabel = s.Label + std::to_string(line);
            s.startCoordIndex = line * 101 + k + 1;
            s.endCoordIndex = s.startCoordIndex + 1;
            segs.push_back(std::move(s));
        }
    }
    for (auto _ : state) {
        const auto rows = reports::FindBackgroundClashes(g, pipes, segs);
        state.counters["clashes"] = static_cast<double>(rows.size());
    }
    state.SetLabel("goal 1 s on 5,000 pipes x 200,000 segments");
}
BENCHMARK(BM_BackgroundClashes)->Unit(benchmark::kMillisecond);

// The clash window over the 5,000-pipe network, its pages going to the PDF
// printer.
struct WindowSetup {
    std::string pdf = (Scratch().dir / "clash_pages.pdf").string();
    reports::ClashReportWindow w;
    WindowSetup() {
        static int argc = 1;
        static char name[] = "clash_bench";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        new QGuiApplication(argc, argv);
        Grid& g = Network(5000);
        InstallPrinterSystem(std::make_unique<QtPrinterSystem>(pdf));
        SelectPrinter(kPdfPrinterName);
        reports::RunPipeClashCheck(g, "", reports::kClashAllPipes, 0, 0, 0, 0, w);
        w.RunSetup();
        w.loadingWindow = false;
    }
    ~WindowSetup() { std::filesystem::remove(pdf); }
};

WindowSetup& Window() {
    static WindowSetup s;
    return s;
}

void BM_ClashPageComposed(benchmark::State& state) {
    auto& s = Window();
    int page = 0;
    for (auto _ : state) {
        RecordingCanvas c(s.w.PageDevice());
        s.w.ComposePage(c, 1 + page++ % s.w.PageCount());
        benchmark::DoNotOptimize(c.primitives().size());
    }
    state.counters["pages_in_list"] = s.w.PageCount();
    state.SetLabel("goal 20 ms a page");
}
BENCHMARK(BM_ClashPageComposed)->Unit(benchmark::kMillisecond);

// The anchor: Qt's PDF writer alone writing as many pages of the same
// primitives - the first 20 clash pages, composed beforehand and written in
// turn - each drawn with a plain QPainter call (lines, boxes, circles,
// texts, pictures), with no report, no worksheet and no canvas in between.
// The page content goes through the writer's own compression, which is most
// of the cost: the map inset draws all 5,000 pipes on every page.
struct PdfAnchor {
    std::vector<std::vector<Primitive>> pages;
    DeviceInfo device;
    explicit PdfAnchor(WindowSetup& s) {
        device = s.w.PageDevice();
        const RecordedTextMeasures before = InstallQtRecordedTextMeasures();
        for (int p = 1; p <= 20 && p <= s.w.PageCount(); ++p) {
            RecordingCanvas c(device);
            s.w.BeginPage(c);
            s.w.ComposePage(c, p);
            pages.push_back(c.takePrimitives());
        }
        SetRecordedTextMeasures(before);
    }
    static QColor colour(std::int64_t c) {
        const auto v = std::uint32_t(c);
        return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
    }
    void write(const std::string& path, int count) const {
        QPdfWriter writer(QString::fromStdString(path));
        writer.setResolution(int(std::lround(device.dpiX)));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter g(&writer);
        QFont font;
        for (int n = 0; n < count; ++n) {
            if (n > 0) writer.newPage();
            for (const Primitive& q : pages[std::size_t(n) % pages.size()]) {
                if (q.device.empty()) continue;
                const QPointF a(q.device[0].x, q.device[0].y);
                const QPointF b = q.device.size() > 1 ? QPointF(q.device[1].x, q.device[1].y) : a;
                QPen pen(colour(q.pen.colour));
                pen.setWidth(std::max(1, q.pen.width));
                g.setPen(pen);
                switch (q.kind) {
                    case Primitive::Line: g.drawLine(a, b); break;
                    case Primitive::Lines:
                        for (std::size_t k = 0; k + 1 < q.device.size(); k += 2)
                            g.drawLine(QPointF(q.device[k].x, q.device[k].y),
                                       QPointF(q.device[k + 1].x, q.device[k + 1].y));
                        break;
                    case Primitive::Polyline: {
                        QPolygonF poly;
                        for (const PointD& d : q.device) poly << QPointF(d.x, d.y);
                        g.drawPolyline(poly);
                        break;
                    }
                    case Primitive::Polygon: {
                        QPolygonF poly;
                        for (const PointD& d : q.device) poly << QPointF(d.x, d.y);
                        g.setBrush(q.brush.style == Brush::Solid ? QBrush(colour(q.brush.colour)) : QBrush());
                        g.drawPolygon(poly);
                        break;
                    }
                    case Primitive::Rectangle:
                        g.setBrush(q.brush.style == Brush::Solid ? QBrush(colour(q.brush.colour)) : QBrush());
                        g.drawRect(QRectF(a, b));
                        break;
                    case Primitive::Ellipse:
                        g.setBrush(q.brush.style == Brush::Solid ? QBrush(colour(q.brush.colour)) : QBrush());
                        g.drawEllipse(QRectF(a, b));
                        break;
                    case Primitive::Text:
                        if (font.pixelSize() != std::max(1, int(std::lround(q.font.pixelHeight))) ||
                            font.family() != QString::fromStdString(q.font.family)) {
                            font = QtCanvas::toQFont(q.font);
                            g.setFont(font);
                        }
                        g.setPen(colour(q.textColour));
                        g.drawText(a + QPointF(0, QFontMetricsF(font).ascent()), QString::fromLatin1(q.text.c_str()));
                        break;
                    case Primitive::Image:
                        if (q.picture && q.picture->width > 0)
                            g.drawImage(QRectF(a, b),
                                        QImage(reinterpret_cast<const uchar*>(q.picture->pixels.data()),
                                               q.picture->width, q.picture->height, QImage::Format_ARGB32));
                        break;
                    default: break;
                }
            }
        }
    }
};

// 2,000 clash pages printed to PDF, beside the anchor (PdfAnchor).
void BM_TwoThousandClashPagesToPdf(benchmark::State& state) {
    auto& s = Window();
    const PdfAnchor anchor(s);
    const std::string anchorPdf = s.pdf + ".anchor.pdf";
    std::vector<int> pages;
    for (int p = 1; p <= 2000 && p <= s.w.PageCount(); ++p) pages.push_back(p);
    bench::Samples samples;
    for (auto _ : state) {
        const bench::Timing op = bench::Timed([&] { benchmark::DoNotOptimize(s.w.PrintPages(pages)); });
        const bench::Timing qt = bench::Timed([&] { anchor.write(anchorPdf, int(pages.size())); });
        samples.add(op, qt);
    }
    samples.report(state, "qt_pdf_only");
    state.counters["pages"] = static_cast<double>(pages.size());
    state.counters["pdf_MB"] = static_cast<double>(std::filesystem::file_size(s.pdf)) / 1e6;
    state.counters["anchor_pdf_MB"] = static_cast<double>(std::filesystem::file_size(anchorPdf)) / 1e6;
    std::filesystem::remove(anchorPdf);
    state.SetLabel("goal 10 s");
}
BENCHMARK(BM_TwoThousandClashPagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
