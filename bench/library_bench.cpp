// Reading, putting in use and writing a definitions library of 2,000
// definitions.
//
// Each figure is timed beside a floor of its own (SideBySide.h), one pass over
// the same data with no rules and none of the program's code: reading beside
// the lines split into comma fields (a comma inside double quotes not
// splitting) and each field written into a plain table of strings, a table
// per section; opening beside the file read whole, split the same way and
// its fields written the same way; writing beside every cell of the four
// sheets (copied into plain tables before the timing) appended to a text,
// quoted and comma-separated. The counters give min and median of both (ms) and
// their ratios.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "BenchAnchors.h"
#include "ScratchFolder.h"
#include "SideBySide.h"

#include "network/library/DefinitionCollections.h"
#include "network/library/DefinitionEditor.h"
#include "network/library/LibraryFileFormat.h"
#include "network/library/LibrarySheets.h"
#include "platform/runtime/TextFile.h"

using namespace fluvanta;
using fluvanta::bench::ScratchFolder;

namespace {

// 1,000 nodes, 800 pipes with two extra columns, 100 covers, 100 slabs.
std::string makeLibrary() {
    std::string s = "Pvx definitions file version 2.1\r\n[manholes]\r\nheader list=Name,Class,Length(m),Width(m) (blank "
                    "if circular),Wall Width(m),CAD Layer,Colour,Measure To Center,Feature,First Ring "
                    "dimension(m),Base dimension(m),Base Depth(m),notes\r\n";
    for (int i = 0; i < 1000; ++i)
        s += "\"MH" + std::to_string(i) + "\",\"storm\",1.200,0.750,0.090,\"unknown\",12615680,,Inspection,0.000,"
             "0.000,0.150,\"no rings\",\r\n";
    s += "[pipes]\r\nheader list=Name,Class,Internal Diameter(m),Wall Width(m),Shallow Trench Width(m),Deep Trench "
         "Width(m),CAD Layer,Colour,Line Style,Bedding,Bed Depth (below pipe)(m),Side Fill,Side Fill "
         "Depth(m),Selected Fill,Selected Fill Depth(m),\"Roughness Coefficient (k,mm)\",notes,Supplier,Code\r\n";
    for (int i = 0; i < 800; ++i)
        s += "P" + std::to_string(i) + ",\"storm\",0.150,0.015,0.480,0.630,\"unknown\",12615705,SOLID,\"ST2 concrete\","
             "0.075,\"ST2 concrete\",0.09,\"filter type A\",0,0.600,\"\",\"Acme\",\"X1\",\r\n";
    s += "[covers]\r\nheader list=Name,Shape,Length(m),Width(m) (blank if circular),Depth(m),notes\r\n";
    for (int i = 0; i < 100; ++i) s += "C" + std::to_string(i) + ",circle,0.600,0.000,0.100,\"\",\r\n";
    s += "[slabs]\r\nheader list=Name,Node Length(m),Node Width(m),Slab Depth(m),notes\r\n";
    for (int i = 0; i < 100; ++i) s += "S" + std::to_string(i) + ",1.200,0.000,0.150,\"\",\r\n";
    s += "\r\n[Library]\r\nwide trench=1.2\r\n[ColWidths]\r\nsheetNodes=2000\r\n\r\n\r\n";
    return s;
}

// The fields of one line, a comma inside double quotes not splitting.
void SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t f = 0;
    bool quoted = false;
    for (std::size_t c = 0; c < line.size(); ++c) {
        if (line[c] == '"') quoted = !quoted;
        else if (line[c] == ',' && !quoted) {
            fields.push_back(line.substr(f, c - f));
            f = c + 1;
        }
    }
    if (f < line.size()) fields.push_back(line.substr(f));
}

// Fields written into plain tables (rows of strings): a new table at each
// line starting with '[', the rows of a table in turn.
class FieldsIntoTables {
public:
    void line(std::string_view l, const std::vector<std::string_view>& fields) {
        if (!l.empty() && l.front() == '[') {
            sheet_ = sheet_ % 4 + 1;
            return;
        }
        std::vector<std::string>& row = tables_[static_cast<std::size_t>(sheet_ - 1)].emplace_back();
        row.reserve(fields.size());
        for (std::string_view f : fields) row.emplace_back(f);
    }
    std::size_t rows() const { return tables_[0].size() + tables_[1].size() + tables_[2].size() + tables_[3].size(); }

private:
    std::vector<std::vector<std::string>> tables_[4];
    int sheet_ = 4;
};

void BM_ReadLibrary2000(benchmark::State& state) {
    const std::string text = makeLibrary();
    const std::vector<std::string> lines = SplitLines(text);
    std::vector<std::string_view> fields;
    bench::SideBySide(
        state, "split_and_put",
        [&] {
            Grid g(4);
            ClearLibrarySheets(g);
            benchmark::DoNotOptimize(LoadLibraryLines(g, lines, LibraryLayout::Ver2_1));
        },
        [&] {
            FieldsIntoTables into;
            for (const std::string& l : lines) {
                SplitFields(l, fields);
                into.line(l, fields);
            }
            benchmark::DoNotOptimize(into.rows());
        });
}
BENCHMARK(BM_ReadLibrary2000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenLibraryFile2000(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() / "fluvanta_library_bench.ndf").string();
    WriteFileAtomic(path, makeLibrary());
    std::string buffer;
    std::vector<std::string_view> fields;
    bench::SideBySide(
        state, "read_split_put",
        [&] {
            DefinitionEditor ed;
            std::string p = path;
            ed.OpenLibraryFile(p);
            benchmark::DoNotOptimize(ed.drainGrid.maxRows(kSheetNodes));
        },
        [&] {
            bench::ReadWhole(path, buffer);
            FieldsIntoTables into;
            for (std::size_t p = 0; p < buffer.size();) {
                std::size_t e = buffer.find('\n', p);
                if (e == std::string::npos) e = buffer.size();
                std::string_view l(buffer.data() + p, e - p);
                if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
                SplitFields(l, fields);
                into.line(l, fields);
                p = e + 1;
            }
            benchmark::DoNotOptimize(into.rows());
        });
    std::filesystem::remove(path);
}
BENCHMARK(BM_OpenLibraryFile2000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Putting the library in use from its file, as the start-up does with the
// project's library: beside the file read whole, split and its fields
// written into plain tables as above.
void BM_PutLibraryInUse2000(benchmark::State& state) {
    const ScratchFolder folder("fluvanta_library_bench_");
    const std::string path = (folder.dir / "Estate.ndf").string();
    WriteFileAtomic(path, makeLibrary());
    std::string buffer;
    std::vector<std::string_view> fields;
    bool inUse = true;
    bench::SideBySide(
        state, "read_split_put",
        [&] { inUse = PutLibraryInUse(path, folder.dir.string()) && inUse; },
        [&] {
            bench::ReadWhole(path, buffer);
            FieldsIntoTables into;
            for (std::size_t p = 0; p < buffer.size();) {
                std::size_t e = buffer.find('\n', p);
                if (e == std::string::npos) e = buffer.size();
                std::string_view l(buffer.data() + p, e - p);
                if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
                SplitFields(l, fields);
                into.line(l, fields);
                p = e + 1;
            }
            benchmark::DoNotOptimize(into.rows());
        });
    if (!inUse) state.SkipWithError("the library was not put in use");
    ResetDefinitionCollections();
}
BENCHMARK(BM_PutLibraryInUse2000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WriteLibrary2000(benchmark::State& state) {
    Grid g(4);
    ClearLibrarySheets(g);
    LoadLibraryLines(g, SplitLines(makeLibrary()), LibraryLayout::Ver2_1);
    std::string plain;
    // The sheets' rows as plain tables, copied before the timing.
    std::vector<std::vector<std::vector<std::string>>> sheets(4);
    for (int sh = 1; sh <= 4; ++sh)
        for (std::int32_t r = 1, rows = g.dataRowCnt(sh), cols = g.maxCols(sh); r <= rows; ++r) {
            auto& row = sheets[static_cast<std::size_t>(sh - 1)].emplace_back();
            for (std::int32_t c = 1; c <= cols; ++c) row.emplace_back(g.text(sh, c, r));
        }
    bench::SideBySide(
        state, "cells_appended",
        [&] { benchmark::DoNotOptimize(LibraryFileText(g, "1.2")); },
        [&] {
            plain.clear();
            for (const auto& sheet : sheets)
                for (const auto& row : sheet) {
                    for (const std::string& cell : row) {
                        plain += '"';
                        plain += cell;
                        plain += "\",";
                    }
                    plain += "\r\n";
                }
            benchmark::DoNotOptimize(plain.data());
        });
}
BENCHMARK(BM_WriteLibrary2000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
