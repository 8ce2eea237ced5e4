// Reading and writing a definitions library of 2,000 definitions.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "network/library/DefinitionEditor.h"
#include "network/library/LibraryFileFormat.h"
#include "network/library/LibrarySheets.h"
#include "platform/runtime/TextFile.h"

using namespace fluvanta;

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

void BM_ReadLibrary2000(benchmark::State& state) {
    const std::string text = makeLibrary();
    const std::vector<std::string> lines = SplitLines(text);
    for (auto _ : state) {
        Grid g(4);
        ClearLibrarySheets(g);
        benchmark::DoNotOptimize(LoadLibraryLines(g, lines, LibraryLayout::Ver2_1));
    }
}
BENCHMARK(BM_ReadLibrary2000)->Unit(benchmark::kMillisecond);

void BM_OpenLibraryFile2000(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() / "fluvanta_library_bench.ndf").string();
    WriteFileAtomic(path, makeLibrary());
    for (auto _ : state) {
        DefinitionEditor ed;
        std::string p = path;
        ed.OpenLibraryFile(p);
        benchmark::DoNotOptimize(ed.drainGrid.maxRows(kSheetNodes));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_OpenLibraryFile2000)->Unit(benchmark::kMillisecond);

void BM_WriteLibrary2000(benchmark::State& state) {
    Grid g(4);
    ClearLibrarySheets(g);
    LoadLibraryLines(g, SplitLines(makeLibrary()), LibraryLayout::Ver2_1);
    for (auto _ : state) benchmark::DoNotOptimize(LibraryFileText(g, "1.2"));
}
BENCHMARK(BM_WriteLibrary2000)->Unit(benchmark::kMillisecond);

}  // namespace
