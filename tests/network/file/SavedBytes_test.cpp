// The bytes a save gives are pinned: the benchmark networks of the network
// file and of the recalculation (2,000 nodes and pipes each) and the sample
// network, each saved, opened, recalculated and saved again, must give the
// very files the program gave before the speed work on opening,
// recalculating and saving. Each file is pinned by its size and a 64-bit
// FNV-1a hash of its bytes; a failure prints the figures found.
//
// The figures may change only with a deliberate change of what is written
// (a new column, a new setting); then the printed figures replace them.
//
// A large file goes to the disc a piece at a time as it is made: the file a
// save leaves must hold exactly the text made whole in memory, whatever cells
// stand where the pieces meet. The file benchmark's networks of every size
// and a network of awkward cells are pinned the same way.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/resource.h>

#include "NetworkFileTestSupport.h"
#include "network/calc/Recalc.h"
#include "network/file/NetworkFileLoading.h"
#include "network/file/NetworkFileWriter.h"
#include "network/library/DefaultLibrary.h"
#include "network/library/DefinitionCollections.h"
#include "network/library/DefinitionEditor.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta::test {
namespace {

struct Pinned {
    std::size_t size;
    std::uint64_t hash;
};

std::uint64_t Fnv1a(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

std::string Figures(const std::string& bytes) {
    char s[64];
    std::snprintf(s, sizeof s, "{%zu, 0x%016llxULL}", bytes.size(), static_cast<unsigned long long>(Fnv1a(bytes)));
    return s;
}

void ExpectPinned(const std::string& what, const std::string& bytes, Pinned p) {
    EXPECT_EQ(bytes.size(), p.size) << what << ": " << Figures(bytes);
    EXPECT_EQ(Fnv1a(bytes), p.hash) << what << ": " << Figures(bytes);
}

// The network of the file benchmark: n nodes, n pipes, a component row each.
void FileBenchNetwork(Grid& g, std::int32_t n) {
    const auto id = [](std::int32_t i) { return "MH" + std::to_string(i); };
    const auto guid = [](std::int32_t i) { return "{00000000-0000-4000-8000-" + std::to_string(100000000000 + i) + "}"; };
    g.setMaxRows(kNodesSheet, n);
    g.setMaxRows(kNodeCompSheet, n);
    for (std::int32_t r = 1; r <= n; ++r) {
        g.setText(kNodesSheet, gColNodeId, r, id(r));
        g.setText(kNodesSheet, gColNodeEasting, r, std::to_string(400000 + r) + ".125");
        g.setText(kNodesSheet, gColNodeNorthing, r, std::to_string(200000 + r % 97) + ".500");
        g.setText(kNodesSheet, gColNodeCoverLevel, r, "10.000");
        g.setText(kNodesSheet, gColNodeInvertLevel, r, "8.500");
        g.setText(kNodesSheet, gColNodeDepth, r, "1.500");
        g.setText(kNodesSheet, gColNodeType, r, "MH1200");
        g.setText(kNodeCompSheet, gColNodeCompId, r, id(r));
        g.setText(kNodeCompSheet, gColNodeCompType, r, "MH1200");
        g.setText(kNodeCompSheet, gColNodeCompTaperDepth, r, "0.300");
        g.setText(kNodeCompSheet, gColsNodeCompChamberRings[1], r, "2");
    }
    g.setMaxRows(kPipesSheet, n);
    g.setMaxRows(kPipeCompSheet, n);
    for (std::int32_t r = 1; r <= n; ++r) {
        g.setText(kPipesSheet, gColPipeDownId, r, id(r));
        g.setText(kPipesSheet, gColPipeDownOutlet, r, "8.500");
        g.setText(kPipesSheet, gColPipeUpId, r, id(r % n + 1));
        g.setText(kPipesSheet, gColPipeUpOutlet, r, "8.600");
        g.setText(kPipesSheet, gColPipeType, r, "PVC150");
        g.setText(kPipesSheet, gColPipeGradient, r, "1:100");
        g.setText(kPipesSheet, gColPipeLength, r, "10.000");
        g.setText(kPipesSheet, gColPipeGuid, r, guid(r));
        g.setText(kPipeCompSheet, gColPipeCompDownUp, r, id(r) + "~" + id(r % n + 1));
        g.setText(kPipeCompSheet, gColPipeCompGuidRef, r, guid(r));
        g.setText(kPipeCompSheet, gColPipeCompType, r, "PVC150");
        g.setText(kPipeCompSheet, gColsPipeCompItems[0], r, "0.600");
        g.setText(kPipeCompSheet, gColPipeCompMakeUp, r, "1.200");
    }
}

// The library of the recalculation benchmark.
void CalcBenchLibrary() {
    ManholeDetails mh;
    mh.ID = "MH1200";
    mh.mhLength = 1.2;
    mh.mhWallWidth = 0.1;
    mh.mhFeature = "Manhole";
    mh.mhTopBaseDim = 0.15;
    mh.mhBaseDepth = 0.15;
    mh.mhFirstRingDim = 0.3;
    ManholeDetails box = mh;
    box.ID = "BOX";
    box.mhWidth = 1.0;
    PipeDetails p;
    p.ID = "P300";
    p.pInternalDia = 0.3;
    p.pWallWidth = 0.05;
    ReplaceDefinitionCollections({mh, box}, {p}, {}, {});
}

// The network of the recalculation benchmark: nodes on a grid 100 wide, a
// chain of pipes and 3 in 100 junction pipes.
void CalcBenchNetwork(Grid& g, int n) {
    const auto id = [](int i) { return "MH" + std::to_string(i); };
    const auto guid = [](int i) { return "{0A1B2C3D-" + std::to_string(1000000 + i) + "-4E5F-8899-AABBCCDDEEFF}"; };
    const int junctions = n * 3 / 100, chain = n - junctions;
    g.setMaxRows(kNodesSheet, n);
    for (int i = 1; i <= n; ++i) {
        const int s = kNodesSheet;
        g.setText(s, gColNodeId, i, id(i));
        g.setText(s, gColNodeEasting, i, std::to_string(400000 + 20 * ((i - 1) % 100)));
        g.setText(s, gColNodeNorthing, i, std::to_string(300000 + 20 * ((i - 1) / 100)));
        g.setText(s, gColNodeCoverLevel, i, std::to_string(50.0 + i * 0.01));
        g.setText(s, gColNodeDepth, i, "1.500");
        g.setText(s, gColNodeType, i, i % 7 == 0 ? "BOX" : "MH1200");
    }
    g.setMaxRows(kPipesSheet, n);
    for (int i = 1; i <= chain; ++i) {
        const int s = kPipesSheet;
        g.setText(s, gColPipeDownId, i, id(i));
        g.setText(s, gColPipeUpId, i, id(i + 1));
        g.setText(s, gColPipeType, i, "P300");
        g.setText(s, gColPipeGuid, i, guid(i));
    }
    for (int k = 0; k < junctions; ++k) {
        const int s = kPipesSheet, row = chain + 1 + k, main = 1 + k * 30;
        g.setText(s, gColPipeDownId, row, "J(" + id(main + 1) + ",10," + id(main) + ")");
        g.setText(s, gColPipeUpId, row, id((main + 300 - 1) % n + 1));
        g.setText(s, gColPipeType, row, "P300");
        g.setText(s, gColPipeGuid, row, guid(row));
        g.setText(s, gColPipeConnectsTo, row, guid(main));
    }
}

class SavedBytes : public NetworkFileTest {
protected:
    // Saves the worksheets to `name` and answers the file's bytes.
    std::string save(const std::string& name) {
        const std::string path = file(name);
        SaveNetworkFile(grid(), path);
        return readFileBytes(path);
    }
    // Lays the sheets out afresh and opens `path` into them.
    void open(const std::string& path) {
        Setup(75);
        ScriptedUi ui;
        UiOverride over(ui);
        ASSERT_TRUE(LoadNetworkFile(grid(), path));
    }
};

TEST_F(SavedBytes, TheFileBenchmarkNetworkSavesAsItAlwaysDid) {
    Setup(75);
    FileBenchNetwork(grid(), 2000);
    const std::string first = save("first.pvx");
    ExpectPinned("built and saved", first, {826592, 0x33465437b90ed2d7ULL});
    std::filesystem::copy_file(file("first.pvx"), file("second.pvx"));
    open(file("first.pvx"));
    const std::string second = save("second.pvx");
    EXPECT_EQ(second, first);
}

// The file benchmark's networks of every size it times, built and saved.
TEST_F(SavedBytes, TheFileBenchmarkNetworksOfEverySizeSaveAsTheyAlwaysDid) {
    const struct {
        std::int32_t nodes;
        Pinned pinned;
    } cases[] = {
        {1000, {410592, 0xaab44e66e428d826ULL}},
        {10000, {4154598, 0xcfb0c7c2c19f9406ULL}},
        {100000, {42134604, 0x1342aca6c3668580ULL}},
    };
    for (const auto& c : cases) {
        Setup(75);
        FileBenchNetwork(grid(), c.nodes);
        ExpectPinned(std::to_string(c.nodes) + " nodes", save("bench.pvx"), c.pinned);
    }
}

// A network with the awkward cells spread through it: IDs with quotes and
// commas, notes with line breaks, texts longer than a cell holds in place,
// angles written empty and as they stand, empty rows between filled ones.
void AwkwardNetwork(Grid& g, std::int32_t n) {
    const std::string deg = "\xB0";
    const auto id = [](std::int32_t i) { return i % 13 == 0 ? "MH \"" + std::to_string(i) + "\", west" : "MH" + std::to_string(i); };
    const auto guid = [](std::int32_t i) { return "{5D0C6A7E-" + std::to_string(1000 + i % 9000) + "-4B2F-9C41-" + std::to_string(100000000000 + i) + "}"; };
    g.setMaxRows(kNodesSheet, n);
    g.setMaxRows(kNodeCompSheet, n);
    g.setMaxRows(kPipesSheet, n);
    g.setMaxRows(kPipeCompSheet, n);
    for (std::int32_t r = 1; r <= n; ++r) {
        if (r % 500 == 250) {  // a row the user emptied, once with a cell left over
            if (r % 1000 == 250) g.setText(kNodesSheet, gColNodeCoverSlab, r, "1");
            continue;
        }
        const double cover = 60.0 - r * 0.002, invert = cover - 1.2 - (r % 5) * 0.1;
        g.setText(kNodesSheet, gColNodeId, r, id(r));
        g.setText(kNodesSheet, gColNodeEasting, r, std::to_string(431200 + (r % 200) * 12) + ".250");
        g.setText(kNodesSheet, gColNodeNorthing, r, std::to_string(287400 + r / 200 * 12) + ".750");
        g.setText(kNodesSheet, gColNodeCoverLevel, r, Format(cover, "0.000"));
        g.setText(kNodesSheet, gColNodeInvertLevel, r, Format(invert, "0.000"));
        g.setText(kNodesSheet, gColNodeDepth, r, Format(cover - invert, "0.000"));
        g.setText(kNodesSheet, gColNodeType, r, r % 11 == 0 ? "Catchpit 1050 with silt trap" : "MH1200");
        if (r % 7 == 0) g.setText(kNodesSheet, gColNodeRotation, r, r % 14 == 0 ? "000" + deg + "00'00.0" : "045" + deg + "30'00.0");
        if (r % 9 == 0) g.setText(kNodesSheet, gColNodeCoverAngle, r, "0");
        if (r % 17 == 0) g.setText(kNodesSheet, gColNodeCoverType, r, "D400 ductile iron, \"locking\"");
        g.setText(kNodeCompSheet, gColNodeCompId, r, id(r));
        g.setText(kNodeCompSheet, gColNodeCompType, r, "MH1200");
        g.setText(kNodeCompSheet, gColNodeCompTaperDepth, r, "0.300");
        g.setText(kNodeCompSheet, gColsNodeCompChamberRings[r % 3], r, std::to_string(1 + r % 4));
        if (r % 101 == 0) g.setText(kNodeCompSheet, gColsNodeCompCustom[0], r, "step irons\r\nchecked 2024");
        if (r % 103 == 0) g.setText(kNodeCompSheet, gColsNodeCompCustom[0], r, "Benching to be checked,\nsee photo 14");
        g.setText(kPipesSheet, gColPipeDownId, r, id(r));
        g.setText(kPipesSheet, gColPipeDownOutlet, r, Format(invert, "0.000"));
        g.setText(kPipesSheet, gColPipeUpId, r, id(r % n + 1));
        g.setText(kPipesSheet, gColPipeUpOutlet, r, Format(invert - 0.1, "0.000"));
        g.setText(kPipesSheet, gColPipeType, r, r % 19 == 0 ? "Twinwall HDPE 225 perforated" : r % 23 == 0 ? "Clay 6\"" : "PVC150");
        g.setText(kPipesSheet, gColPipeGradient, r, "1:" + std::to_string(80 + r % 120));
        g.setText(kPipesSheet, gColPipeLength, r, Format(12.0 + (r % 40) * 0.5, "0.000"));
        g.setText(kPipesSheet, gColPipeGuid, r, guid(r));
        g.setText(kPipeCompSheet, gColPipeCompDownUp, r, id(r) + "~" + id(r % n + 1));
        g.setText(kPipeCompSheet, gColPipeCompGuidRef, r, guid(r));
        g.setText(kPipeCompSheet, gColPipeCompType, r, "PVC150");
        g.setText(kPipeCompSheet, gColsPipeCompItems[0], r, "0.600");
        g.setText(kPipeCompSheet, gColPipeCompMakeUp, r, "1.200");
    }
}

// The awkward network saved afresh and over a copy that other owners have
// added their sections to: the file holds the text made whole, and both are
// pinned.
TEST_F(SavedBytes, AFileWrittenPieceByPieceHoldsTheWholeText) {
    const struct {
        std::int32_t nodes;
        Pinned fresh, over;
    } cases[] = {
        {1500, {638732, 0xed4805235cc4df9bULL}, {638798, 0x3aab2643327a55ceULL}},
        {12000, {5159984, 0x217623c96ad4c03aULL}, {5160050, 0xcfc44f23028c82b7ULL}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nodes);
        Setup(75);
        AwkwardNetwork(grid(), c.nodes);
        const std::string path = file("awkward.pvx");
        std::filesystem::remove(path);
        SaveNetworkFile(grid(), path);
        const std::string first = readFileBytes(path);
        EXPECT_TRUE(first == BuildNetworkFileText(grid()));
        ExpectPinned("saved afresh", first, c.fresh);
        const std::string previous =
            first + "[Clash Report]\r\nmin gap=0.05\r\n[GEOTAG LIB]\r\nlib=C:\\Jobs\\Pins.JQV\r\n";
        writeFileBytes(path, previous);
        SaveNetworkFile(grid(), path);
        const std::string second = readFileBytes(path);
        EXPECT_TRUE(second == BuildNetworkFileText(grid(), previous));
        ExpectPinned("saved over", second, c.over);
    }
}

// A disc that fills up anywhere in a large save, at its first piece, after
// pieces already on their way to the disc, or at its very last byte: the
// save fails with the disc-full error, the last good file stays byte for
// byte and no temporary file is left beside it. Once there is room again
// the same save succeeds.
TEST_F(SavedBytes, ASaveTheDiscCannotHoldLeavesTheLastGoodFile) {
    Setup(75);
    AwkwardNetwork(grid(), 500);
    const std::string path = file("job.pvx");
    SaveNetworkFile(grid(), path);
    const std::string good = readFileBytes(path);

    Setup(75);
    AwkwardNetwork(grid(), 12000);
    const std::string text = BuildNetworkFileText(grid(), good);
    ASSERT_GT(text.size(), std::size_t{4} << 20);
    const struct {
        const char* where;
        rlim_t room;
    } cases[] = {
        {"in the first piece", 1024},
        {"in the second piece", 300 << 10},
        {"after writing has begun on the disc", 5 << 19},
        {"at the last byte", static_cast<rlim_t>(text.size() - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = c.room;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        int error = 0;
        try {
            SaveNetworkFile(grid(), path);
        } catch (const RuntimeError& e) {
            error = e.number();
        }
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(error, err::DiskFull);
        EXPECT_TRUE(readFileBytes(path) == good);
        for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
    SaveNetworkFile(grid(), path);
    EXPECT_TRUE(readFileBytes(path) == text);
}

TEST_F(SavedBytes, TheRecalculationBenchmarkNetworkSavesAsItAlwaysDid) {
    CalcBenchLibrary();
    Setup(75);
    CalcBenchNetwork(grid(), 2000);
    RecalcAllSheets(grid());
    const std::string first = save("first.pvx");
    ExpectPinned("recalculated and saved", first, {914074, 0xc778fc77f6ad2a1fULL});
    std::filesystem::copy_file(file("first.pvx"), file("second.pvx"));
    open(file("first.pvx"));
    RecalcAllSheets(grid());
    const std::string second = save("second.pvx");
    ExpectPinned("opened, recalculated and saved", second, {924074, 0x1956e598a8d55c81ULL});
    ResetDefinitionCollections();
}

TEST_F(SavedBytes, TheSampleNetworkSavesAsItAlwaysDid) {
    TempDir libDir;
    const std::string library = libDir.file("defaultPvxlibrary.ndf");
    ASSERT_TRUE(WriteDefaultLibraryFile(library));
    {
        ScriptedUi quiet;
        UiOverride over(quiet);
        ASSERT_TRUE(PutLibraryInUse(library, libDir.path().string()));
    }
    const std::string sample = file("Sample.pvx");
    std::filesystem::copy_file(fixturePath("../../samples/projects/Sample/Sample.pvx"), sample);
    open(sample);
    RecalcAllSheets(grid());
    const std::string saved = save("Sample.pvx");
    // The sample links its geotag library ("[GEOTAG LIB]" "lib", kept by the save).
    ExpectPinned("sample opened, recalculated and saved", saved, {7521, 0x0ffaf11802e7bee9ULL});
    ResetDefinitionCollections();
}

}  // namespace
}  // namespace fluvanta::test
