// The manhole details report on a 10,000-node network: the page list, 2,000
// make-ups, a 2,000-manhole supplier order, and 200 pages printed to PDF.
// Every node has a Node Components row with chamber rings, a landing, shaft
// rings and others, so each make-up lays out its rings.
//
// Each figure is timed beside a floor or peer of its own (SideBySide.h), with
// none of the program's code (the sheets copied into plain tables before the
// timing, PlainSheets.h):
//  - the page list: one pass over the node rows reading the ID and Type;
//  - the make-ups: one pass over the same Node Components rows reading every
//    cell and parsing its number (std::from_chars);
//  - the order: the same document, its elements and texts taken from the
//    order once, written again by plain appends with the texts escaped
//    (plain_same_bytes = 1 when the bytes are the order's own);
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
#include "PlainSheets.h"
#include "SideBySide.h"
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

// The network's sheets as plain tables (PlainSheets.h), copied once.
const bench::PlainWorksheets& Plain() {
    static const bench::PlainWorksheets plain(Network());
    return plain;
}

// One pass over Node Components rows reading every cell and parsing each
// number; the sum of the numbers.
double ReadNodeCompRows(const std::vector<std::int32_t>& rows) {
    double sum = 0;
    for (std::int32_t r : rows) sum += bench::ReadNumbers(Plain().nodeComps, r, r);
    return sum;
}

// An XML document as the events a writer makes: an element opened, closed,
// or written whole with its text (empty: <Name/>); text kept unescaped.
struct XmlEvent {
    enum Kind { Open, Close, Leaf } kind;
    std::string name, text;
};

std::string Unescaped(std::string_view t) {
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '&') {
            out += t[i];
            continue;
        }
        static const std::pair<std::string_view, char> kEntities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        bool done = false;
        for (const auto& [entity, c] : kEntities)
            if (t.substr(i, entity.size()) == entity) {
                out += c;
                i += entity.size() - 1;
                done = true;
                break;
            }
        if (!done) out += '&';
    }
    return out;
}

// The events of a document written as "<?xml ...?>" then elements without
// attributes (the order's form); `prolog` gets the first line.
std::vector<XmlEvent> EventsOf(std::string_view xml, std::string& prolog) {
    std::vector<XmlEvent> events;
    std::size_t i = xml.find("?>");
    prolog = std::string(xml.substr(0, i + 2));
    i += 2;
    while (i < xml.size()) {
        const std::size_t lt = xml.find('<', i);
        if (lt == std::string_view::npos) break;
        const std::size_t gt = xml.find('>', lt);
        std::string_view tag = xml.substr(lt + 1, gt - lt - 1);
        if (tag.front() == '/') {
            events.push_back({XmlEvent::Close, std::string(tag.substr(1)), {}});
        } else if (tag.back() == '/') {
            events.push_back({XmlEvent::Leaf, std::string(tag.substr(0, tag.size() - 1)), {}});
        } else {
            const std::size_t next = xml.find('<', gt);
            if (next != std::string_view::npos && xml.substr(next, 2) == "</" &&
                xml.substr(next + 2, tag.size()) == tag) {
                events.push_back({XmlEvent::Leaf, std::string(tag), Unescaped(xml.substr(gt + 1, next - gt - 1))});
                i = xml.find('>', next) + 1;
                continue;
            }
            events.push_back({XmlEvent::Open, std::string(tag), {}});
        }
        i = gt + 1;
    }
    return events;
}

// The floor of writing the order: its events written by plain appends,
// texts escaped.
void WriteXmlEvents(const std::string& prolog, const std::vector<XmlEvent>& events, std::string& out) {
    out.clear();
    out += prolog;
    for (const XmlEvent& e : events) {
        out += '<';
        if (e.kind == XmlEvent::Close) out += '/';
        out += e.name;
        if (e.kind == XmlEvent::Leaf) {
            if (e.text.empty()) {
                out += "/>";
                continue;
            }
            out += '>';
            for (char c : e.text) {
                switch (c) {
                    case '&': out += "&amp;"; break;
                    case '<': out += "&lt;"; break;
                    case '>': out += "&gt;"; break;
                    default: out += c;
                }
            }
            out += "</";
            out += e.name;
        }
        out += '>';
    }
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
    Plain();
    std::vector<std::string> ids;
    bench::SideBySide(
        state, "pass_over_nodes",
        [&] {
            w.LoadReportPages();
            benchmark::DoNotOptimize(w.pages.data());
        },
        [&] {
            ids.clear();
            const bench::PlainSheet& nodes = Plain().nodes;
            for (std::int32_t r = 1; r <= nodes.rows; ++r)
                if (!nodes.at(gColNodeType, r).empty()) ids.push_back(nodes.at(gColNodeId, r));
            benchmark::DoNotOptimize(ids.data());
        });
    state.counters["pages"] = static_cast<double>(w.pages.size());
}
BENCHMARK(BM_PageList10000Nodes)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MakeUps2000(benchmark::State& state) {
    Grid& g = Network();
    reports::ManholePage page;
    const std::vector<std::int32_t> rows = EveryFifthRow();
    Plain();
    bench::SideBySide(
        state, "read_rows",
        [&] {
            for (std::int32_t r : rows) {
                reports::BuildNodeMakeUp(g, r, page);
                benchmark::DoNotOptimize(page.pagePipes.data());
            }
        },
        [&] { benchmark::DoNotOptimize(ReadNodeCompRows(rows)); });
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
    // The floor's events: those of the order itself, made once.
    std::string prolog, plain, error;
    const auto reference = reports::BuildOrderXml(g, rows, header, page, error);
    if (!reference) {
        state.SkipWithError("no order");
        return;
    }
    const std::vector<XmlEvent> events = EventsOf(*reference, prolog);
    bench::SideBySide(
        state, "plain_xml",
        [&] {
            const auto xml = reports::BuildOrderXml(g, rows, header, page, error);
            bytes = xml ? xml->size() : 0;
        },
        [&] {
            WriteXmlEvents(prolog, events, plain);
            benchmark::DoNotOptimize(plain.data());
        });
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["plain_same_bytes"] = plain == *reference ? 1 : 0;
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
