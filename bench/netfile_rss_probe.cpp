// Peak memory and time of opening a network file, for bench/netfile_bench
// (which starts this program once per measure, so that each peak is its own
// and each opening fills memory the process has not touched before, as an
// opening does in a program just started):
//   netfile_rss_probe open   <file.pvx> <fluvanta.ini>  the worksheets laid out, the file opened
//   netfile_rss_probe split  <file.pvx>                 the anchor: the file read into one buffer
//                                                       and split into lines and comma fields
//                                                       (string_views)
//   netfile_rss_probe fields <file.pvx>                 the file's lines split into comma fields,
//                                                       each field a string of its own
//   netfile_rss_probe setup  <file.pvx> <fluvanta.ini>  the worksheets laid out only
//   netfile_rss_probe check  <file.pvx> <fluvanta.ini> [<saved.pvx>]
//                                                       opened as by open, then prints a 64-bit
//                                                       check of each worksheet: its counts,
//                                                       column widths, and every cell's text and
//                                                       format, header rows and row headers
//                                                       included, to compare two builds; with
//                                                       <saved.pvx>, also saves the network there
//   netfile_rss_probe write  <file.pvx> <fluvanta.ini> <n>
//                                                       saves the benchmarks' network of n nodes
//                                                       (NetfileNetwork.h)
// Prints the peak resident set size in KiB (VmHWM: this program's own; the
// run time's ru_maxrss would count the memory of the process that started it),
// what it holds (pipes, or fields), and the wall-clock and processor
// milliseconds of the step measured (the opening alone, without laying the
// worksheets out; the read and split).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "BenchAnchors.h"
#include "NetfileNetwork.h"
#include "network/file/NetworkFileLoading.h"
#include "network/file/NetworkFileWriter.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/TextFile.h"

using namespace fluvanta;

namespace {

// FNV-1a over bytes.
struct Check {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void add(T v) {
        bytes(&v, sizeof v);
    }
    void text(std::string_view t) {
        add(t.size());
        bytes(t.data(), t.size());
    }
};

void AddFormat(Check& c, const CellFormat& f) {
    c.add(static_cast<int>(f.type));
    c.add(static_cast<int>(f.decimals));
    c.add(static_cast<int>(f.hAlign));
    c.add(f.locked);
    c.add(f.bold);
    c.add(f.italic);
    c.add(f.wrap);
    c.add(f.backColor);
    c.add(f.foreColor);
    c.add(f.fontSize);
    c.text(f.fontName);
    c.text(f.comboList);
    c.text(f.mask);
    c.text(f.buttonText);
}

// One line per worksheet: its counts, then the checks of its texts and of its
// formats (column widths, hidden columns and rows, row heights, every cell).
void PrintChecks(const Grid& g) {
    for (int s = 1; s <= g.sheetCount(); ++s) {
        Check texts, formats;
        const std::int32_t rows = g.maxRows(s), cols = g.maxCols(s);
        for (std::int32_t c = 0; c <= cols; ++c) {
            formats.add(g.colWidth(s, c));
            formats.add(g.colHidden(s, c));
        }
        std::vector<std::int32_t> order;
        for (int h = 0; h < g.colHeaderRows(s); ++h) order.push_back(grid::kHeaderRow1 + h);
        for (std::int32_t r : order) {
            for (std::int32_t c = 0; c <= cols; ++c) {
                texts.text(g.text(s, c, r));
                AddFormat(formats, g.format(s, c, r));
            }
        }
        for (std::int32_t r = 1; r <= rows; ++r) {
            formats.add(g.rowHeight(s, r));
            formats.add(g.rowHidden(s, r));
            formats.add(g.rowItemData(s, r));
            for (std::int32_t c = 0; c <= cols; ++c) {
                texts.text(g.text(s, c, r));
                texts.text(g.cellTag(s, c, r));
                AddFormat(formats, g.format(s, c, r));
            }
        }
        std::printf("sheet %d %s: %d rows (%d with text), %d columns, texts %016llx, formats %016llx\n", s,
                    g.sheetName(s).c_str(), rows, g.dataRowCnt(s), cols, static_cast<unsigned long long>(texts.h),
                    static_cast<unsigned long long>(formats.h));
    }
}

long PeakKiB() {
    long peak = -1;
    std::ifstream status("/proc/self/status");
    for (std::string l; std::getline(status, l);)
        if (l.rfind("VmHWM:", 0) == 0) peak = std::atol(l.c_str() + 6);
    return peak;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string mode = argv[1], path = argv[2];
    std::size_t held = 0;
    bench::Timing timing;
    std::vector<std::vector<std::string>> lines;
    if (mode == "fields") {
        std::string bytes;
        if (!ReadFileBytes(path, bytes)) return 3;
        LineCursor cursor(bytes);
        std::string_view line;
        while (cursor.next(line)) {
            auto& fields = lines.emplace_back();
            std::size_t from = 0;
            for (std::size_t comma; (comma = line.find(',', from)) != std::string_view::npos; from = comma + 1)
                fields.emplace_back(line.substr(from, comma - from));
            if (from < line.size()) fields.emplace_back(line.substr(from));
            held += fields.size();
        }
    } else if (mode == "split") {
        std::string buffer;
        std::vector<std::string_view> fields;
        timing = bench::Timed([&] { held = bench::ReadAndSplit(path, buffer, fields); });
    } else if (mode == "open" || mode == "setup" || mode == "check") {
        if (argc < 4) return 2;
        SetupGrids(WorksheetGrid(), argv[3], 75);
        if (mode != "setup") {
            bool opened = false;
            timing = bench::Timed([&] { opened = LoadNetworkFile(WorksheetGrid(), path); });
            if (!opened) return 4;
        }
        held = static_cast<std::size_t>(WorksheetGrid().dataRowCnt(kPipesSheet));
        if (mode == "check") {
            PrintChecks(WorksheetGrid());
            if (argc > 4) SaveNetworkFile(WorksheetGrid(), argv[4]);
            return 0;
        }
    } else if (mode == "write") {
        if (argc < 5) return 2;
        Grid g(4);
        bench::BuildNetfileNetwork(g, argv[3], std::atoi(argv[4]));
        SaveNetworkFile(g, path);
        return 0;
    } else {
        return 2;
    }
    std::printf("%ld %zu %.3f %.3f\n", PeakKiB(), held, timing.wall * 1e3, timing.cpu * 1e3);
    return 0;
}
