// The CAD side file of 50 MB read into a model's three dictionaries (the
// file parsed once for the three readers), a DXF drawing of 200,000
// entities read and imported, and drawings of many blocks read, against
// the bare reading of their group codes.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

#include "ground/cad/CadBlock.h"
#include "ground/cad/CadImportLayers.h"
#include "ground/cad/CadSideFile.h"
#include "platform/cad/DxfReader.h"
#include "platform/runtime/TextFile.h"

#include "BenchAnchors.h"

using namespace fluvanta;

namespace {

std::string Num(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", v);
    return b;
}

// A side file of about `megabytes` MB: blocks of polylines, and entity data.
std::string SideFile(double megabytes) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CadData>\n";
    const std::size_t target = static_cast<std::size_t>(megabytes * 1024 * 1024);
    int block = 0, handle = 0;
    while (s.size() < target * 7 / 10) {
        s += "<Block Name=\"BLOCK " + std::to_string(++block) + "\" Units=\"1\" Count=\"50\" CountPolyLine=\"50\">\n";
        for (int e = 0; e < 50; ++e) {
            s += "  <POLYLINE Handle=\"" + std::to_string(++handle) +
                 "\" Layer=\"KERBS\" Linetype=\"DASHED\" Linewidth=\"25\" Colour=\"ByLayer\" MinX=\"-1.5\" "
                 "MinY=\"-1.5\" MaxX=\"1.5\" MaxY=\"1.5\">\n";
            for (int v = 0; v < 5; ++v)
                s += "    <V>X=" + Num(412000 + v * 0.5) + " Y=" + Num(286000 + e * 0.25) + " Z=" + Num(47.25) +
                     "</V>\n";
            s += "  </POLYLINE>\n";
        }
        s += "</Block>\n";
    }
    s += "<CadLineType Name=\"DASHED\" Description=\"__ __\" Data=\"A,.5,-.25\"/>\n";
    while (s.size() < target) {
        ++handle;
        s += "<EntityData Handle=\"" + std::to_string(handle) +
             "\" KeyType=\"LINE\" LayerName=\"KERBS\" Linetype=\"DASHED\" LineWidth=\"25\" Colour=\"-1\" "
             "Breakline=\"1\" MinX=\"412000.125\" MinY=\"286000.250\" MaxX=\"412010.5\" MaxY=\"286020.75\"/>\n";
    }
    s += "</CadData>\n";
    return s;
}

struct TempFile {
    std::string path;
    TempFile(const std::string& name, const std::string& bytes)
        : path((std::filesystem::temp_directory_path() / name).string()) {
        WriteFileAtomic(path, bytes);
    }
    ~TempFile() { std::filesystem::remove(path); }
};

void BM_SideFile50MBThreeReaders(benchmark::State& state) {
    TempFile f("fluvanta_bench_side.CAD", SideFile(50));
    std::size_t parses = 0;
    long blocks = 0, entities = 0;
    for (auto _ : state) {
        std::size_t before = CadSideFileParseCount();
        CadBlocks b;
        CadLineTypesDictionary l;
        CadEntityData e;
        ReadBlocksFromXml(f.path, b);
        ReadLineTypesFromXml(f.path, l);
        ReadDataFromXml(f.path, e);
        parses = CadSideFileParseCount() - before;
        blocks = b.Count();
        entities = e.Count();
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(f.path)) / (1024 * 1024);
    state.counters["parses"] = static_cast<double>(parses);
    state.counters["blocks"] = static_cast<double>(blocks);
    state.counters["entity data"] = static_cast<double>(entities);
}
BENCHMARK(BM_SideFile50MBThreeReaders)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SideFile50MBOnePass(benchmark::State& state) {
    TempFile f("fluvanta_bench_side1.CAD", SideFile(50));
    for (auto _ : state) {
        CadBlocks b;
        CadLineTypesDictionary l;
        CadEntityData e;
        ReadCadDictionariesFromXml(f.path, b, l, e);
        benchmark::DoNotOptimize(b.Count());
    }
}
BENCHMARK(BM_SideFile50MBOnePass)->Unit(benchmark::kMillisecond)->Iterations(3);

// A DXF drawing (AutoCAD 2000) of `count` entities in model space, of six
// kinds, and a block for the inserts.
std::string Dxf(int count) {
    std::string s = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$HANDSEED\n5\nFFFFFF\n0\nENDSEC\n";
    s += "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n5\n20\n8\n0\n2\nTREE\n70\n0\n10\n0\n20\n0\n30\n0\n"
         "0\nCIRCLE\n5\n21\n8\nTREES\n10\n0\n20\n0\n30\n0\n40\n0.5\n0\nENDBLK\n5\n22\n8\n0\n0\nENDSEC\n";
    s += "0\nSECTION\n2\nENTITIES\n";
    char buf[512];
    for (int i = 0; i < count; ++i) {
        double x = 412000 + (i % 1000) * 0.75, y = 286000 + (i / 1000) * 0.75;
        unsigned h = 0x100 + static_cast<unsigned>(i);
        switch (i % 6) {
            case 0:
                std::snprintf(buf, sizeof buf, "0\nLINE\n5\n%X\n8\nKERB\n10\n%.3f\n20\n%.3f\n30\n47.25\n11\n%.3f\n21\n%.3f\n31\n47.5\n",
                              h, x, y, x + 0.5, y + 0.25);
                break;
            case 1:
                std::snprintf(buf, sizeof buf,
                              "0\nLWPOLYLINE\n5\n%X\n8\nKERB\n90\n3\n70\n1\n38\n47.0\n10\n%.3f\n20\n%.3f\n10\n%.3f\n20\n%.3f\n42\n0.5\n10\n%.3f\n20\n%.3f\n",
                              h, x, y, x + 0.5, y, x + 0.5, y + 0.5);
                break;
            case 2:
                std::snprintf(buf, sizeof buf, "0\nCIRCLE\n5\n%X\n8\nTREES\n62\n3\n10\n%.3f\n20\n%.3f\n30\n46.0\n40\n0.35\n", h, x, y);
                break;
            case 3:
                std::snprintf(buf, sizeof buf,
                              "0\nARC\n5\n%X\n8\nKERB\n10\n%.3f\n20\n%.3f\n30\n46.0\n40\n1.5\n50\n10.0\n51\n100.0\n", h, x, y);
                break;
            case 4:
                std::snprintf(buf, sizeof buf,
                              "0\nTEXT\n5\n%X\n8\nSPOT HTS\n10\n%.3f\n20\n%.3f\n30\n47.125\n40\n0.25\n1\n47.125\n", h, x, y);
                break;
            default:
                std::snprintf(buf, sizeof buf,
                              "0\nINSERT\n5\n%X\n8\nTREES\n2\nTREE\n10\n%.3f\n20\n%.3f\n30\n45.5\n41\n2\n42\n2\n43\n1\n50\n30\n",
                              h, x, y);
                break;
        }
        s += buf;
    }
    s += "0\nENDSEC\n0\nEOF\n";
    return s;
}

// A DXF drawing (AutoCAD 2000) of `count` blocks, each holding a line and an
// insert of the block before it (so they nest `count` deep), and one insert
// of the last block in model space.
std::string DxfOfBlocks(int count) {
    std::string s = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$HANDSEED\n5\nFFFFFF\n0\nENDSEC\n";
    s += "0\nSECTION\n2\nBLOCKS\n";
    char buf[512];
    unsigned h = 0x100;
    for (int i = 1; i <= count; ++i) {
        std::snprintf(buf, sizeof buf,
                      "0\nBLOCK\n5\n%X\n8\n0\n2\nMH-DETAIL-%d\n70\n0\n10\n0\n20\n0\n30\n0\n"
                      "0\nLINE\n5\n%X\n8\nKERB\n10\n0\n20\n0\n30\n0\n11\n1.5\n21\n0.75\n31\n0\n",
                      h, i, h + 1);
        s += buf;
        if (i > 1) {
            std::snprintf(buf, sizeof buf, "0\nINSERT\n5\n%X\n8\nKERB\n2\nMH-DETAIL-%d\n10\n0.5\n20\n0.5\n30\n0\n",
                          h + 2, i - 1);
            s += buf;
        }
        std::snprintf(buf, sizeof buf, "0\nENDBLK\n5\n%X\n8\n0\n", h + 3);
        s += buf;
        h += 4;
    }
    s += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    std::snprintf(buf, sizeof buf, "0\nINSERT\n5\n%X\n8\nKERB\n2\nMH-DETAIL-%d\n10\n412000\n20\n286000\n30\n0\n", h,
                  count);
    s += buf;
    s += "0\nENDSEC\n0\nEOF\n";
    return s;
}

// The least a reader of the text does: every group's code read as a number
// and its value line found (the anchor of the block benchmark).
std::size_t ReadGroupCodes(std::string_view text) {
    std::size_t groups = 0, at = 0;
    long sum = 0;
    while (at < text.size()) {
        const std::size_t codeEnd = text.find('\n', at);
        if (codeEnd == std::string_view::npos) break;
        int code = 0;
        std::from_chars(text.data() + at, text.data() + codeEnd, code);
        const std::size_t valueEnd = text.find('\n', codeEnd + 1);
        sum += code + static_cast<long>((valueEnd == std::string_view::npos ? text.size() : valueEnd) - codeEnd);
        ++groups;
        at = valueEnd == std::string_view::npos ? text.size() : valueEnd + 1;
    }
    benchmark::DoNotOptimize(sum);
    return groups;
}

// Reading a drawing of n nested blocks; the ratio to the anchor stays flat
// as n grows when the read is linear in the number of blocks.
void BM_DxfBlocksRead(benchmark::State& state) {
    const std::string text = DxfOfBlocks(static_cast<int>(state.range(0)));
    bench::Samples samples;
    std::size_t blocks = 0;
    for (auto _ : state) {
        const bench::Timing anchor = bench::Timed([&] { benchmark::DoNotOptimize(ReadGroupCodes(text)); });
        const bench::Timing read = bench::Timed([&] {
            cad::Drawing d;
            cad::ReadDxfText(text, "blocks.dxf", d);
            blocks = d.blocks.size();
        });
        state.SetIterationTime(read.wall);
        samples.add(read, anchor);
    }
    samples.report(state, "group_codes");
    state.counters["blocks"] = static_cast<double>(blocks);
    state.counters["MB"] = static_cast<double>(text.size()) / (1024 * 1024);
}
BENCHMARK(BM_DxfBlocksRead)->Arg(5000)->Arg(20000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Dxf200kEntitiesRead(benchmark::State& state) {
    const std::string text = Dxf(200000);
    std::size_t entities = 0;
    for (auto _ : state) {
        cad::Drawing d;
        cad::ReadDxfText(text, "bench.dxf", d);
        entities = d.modelSpace()->entities.size();
    }
    state.counters["MB"] = static_cast<double>(text.size()) / (1024 * 1024);
    state.counters["entities"] = static_cast<double>(entities);
}
BENCHMARK(BM_Dxf200kEntitiesRead)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Dxf200kEntitiesImport(benchmark::State& state) {
    const std::string text = Dxf(200000);
    cad::Drawing d;
    cad::ReadDxfText(text, "bench.dxf", d);
    CadBlocks blocks;
    auto tree = std::make_shared<DWG_Block_Module>();
    CadImportLayerTable layers;
    tree->ImportBlock(d, *d.findBlock("TREE"), layers, 2, 36, 2, 36, nullptr, &blocks);
    blocks.Add("TREE", tree);
    std::int32_t stored = 0;
    for (auto _ : state) {
        DWG_Block_Module ms;
        CadEntityData data;
        ms.ImportBlock(d, *d.modelSpace(), layers, 2, 36, 2, 36, &data, &blocks);
        stored = ms.p_Count;
    }
    state.counters["stored"] = stored;
}
BENCHMARK(BM_Dxf200kEntitiesImport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
