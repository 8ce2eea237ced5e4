// Speed of the exports: 10,000 nodes and 10,000 pipes (1,000 of them curved)
// with flow arrows, and 500 geotag pins, written to the terrain map files
// and to a KML document; and the grid <-> WGS84 conversions one at a time.
// The files go to a scratch folder of their own.
//
// Each figure is timed beside a floor of its own (SideBySide.h): an export
// beside the same bytes it writes written to files of their own with write,
// fsync and rename (BenchAnchors.h's WriteSyncRename); the conversions, 1,000
// to an iteration, beside the one geodetic to geocentric conversion and back
// (closed form, Bowring's) that any change of datum makes at least. The
// counters give min and median of both (ms) and their ratios.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "SideBySide.h"
#include "common/ProjectSettings.h"
#include "common/geometry/GeometryConstants.h"
#include "exchange/geo/KmlExport.h"
#include "exchange/geo/KmlExportOptions.h"
#include "exchange/geo/Transformation.h"
#include "common/document/GeotagPins.h"
#include "exchange/terrain/TerrainExport.h"
#include "exchange/terrain/TerrainExportOptions.h"
#include "exchange/terrain/TrenchExport.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta {
namespace {

constexpr std::int32_t kNodes = 10000;
constexpr std::int32_t kPipes = 10000;
constexpr int kPins = 500;

const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("fluvanta_export_bench_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(d);
        gProjectFolder = d.string() + "/";
        gSysPath = d.string() + "/";
        return d;
    }();
    // The scratch folder goes with the program.
    static const struct Remover {
        ~Remover() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } remover;
    return dir;
}

std::string NodeId(std::int32_t i) { return "MH" + std::to_string(i); }
std::string PipeGuid(std::int32_t i) { return "{00000000-0000-4000-8000-" + std::to_string(100000000000 + i) + "}"; }

class BenchPins : public GeotagPinCollection {
public:
    bool exists() const override { return true; }
    int count() const override { return kPins; }
    void clear() override {}
    void init() override {}
    void readPins(const std::string&) override {}
    bool pinAt(int i, GeotagPinInfo& pin) const override {
        pin = {400000.0 + i * 7, 200000.0 + i * 3, 10.0, "Photo " + std::to_string(i), 0x00FF00};
        return true;
    }
};

Grid& Network() {
    static Grid* g = [] {
        Scratch();
        ManholeDetails mh;
        mh.ID = "MH1200";
        mh.mhClassType = "Storm";
        mh.mhLength = 1.2;
        mh.mhWallWidth = 0.1;
        mh.mhColor = 255;
        PipeDetails pd;
        pd.ID = "PVC150";
        pd.pClassType = "Storm";
        pd.pInternalDia = 0.15;
        pd.pColor = 65280;
        ReplaceDefinitionCollections({mh}, {pd}, {}, {});
        auto* grid = &WorksheetGrid();
        SetupGrids(*grid, (Scratch() / "fluvanta.ini").string(), std::max(kNodes, kPipes));
        // A chain of nodes 20 m apart, rows of 100.
        for (std::int32_t r = 1; r <= kNodes; ++r) {
            grid->setText(kNodesSheet, gColNodeId, r, NodeId(r));
            grid->setText(kNodesSheet, gColNodeEasting, r, std::to_string(400000 + 20 * ((r - 1) % 100)));
            grid->setText(kNodesSheet, gColNodeNorthing, r, std::to_string(200000 + 20 * ((r - 1) / 100)));
            grid->setText(kNodesSheet, gColNodeCoverLevel, r, "10.000");
            grid->setText(kNodesSheet, gColNodeInvertLevel, r, "8.500");
            grid->setText(kNodesSheet, gColNodeType, r, "MH1200");
            grid->setText(kNodeCompSheet, gColNodeCompId, r, NodeId(r));
        }
        for (std::int32_t r = 1; r <= kPipes; ++r) {
            grid->setText(kPipesSheet, gColPipeDownId, r, NodeId(r));
            grid->setText(kPipesSheet, gColPipeDownOutlet, r, "8.500");
            grid->setText(kPipesSheet, gColPipeUpId, r, NodeId(r % kNodes + 1));
            grid->setText(kPipesSheet, gColPipeUpOutlet, r, "8.600");
            grid->setText(kPipesSheet, gColPipeType, r, "PVC150");
            grid->setText(kPipesSheet, gColPipeGuid, r, PipeGuid(r));
            if (r % 10 == 0) grid->setText(kPipesSheet, gColPipeRadius, r, "40");
        }
        static BenchPins pins;
        setGeotagPins(&pins);
        return grid;
    }();
    return *g;
}

// The folder's files and their bytes.
std::map<std::string, std::string> FilesOf(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file()) ReadFileBytes(e.path().string(), files[e.path().filename().string()]);
    return files;
}

// The files an export wrote (new or changed by `write`), their bytes.
template <class Write>
std::vector<std::string> WrittenBytes(Write&& write) {
    const auto before = FilesOf(Scratch());
    write();
    std::vector<std::string> out;
    for (auto& [name, bytes] : FilesOf(Scratch())) {
        const auto it = before.find(name);
        if (it == before.end() || it->second != bytes) out.push_back(std::move(bytes));
    }
    return out;
}

// The floor: the same bytes to files of the anchor's own.
void WriteSame(const std::vector<std::string>& files) {
    for (std::size_t i = 0; i < files.size(); ++i)
        bench::WriteSyncRename((Scratch() / ("anchor" + std::to_string(i))).string(), files[i]);
}

void BM_TerrainMapFiles(benchmark::State& state) {
    Grid& g = Network();
    exchange::TerrainExportOptions o;
    for (int i : {1, 2, 3, 4, 5}) o.chkItems[i] = true;
    // The materials quantities stand in: a shallow trench everywhere.
    exchange::gTrenchPattern = [](const Grid&, std::int32_t, int& pattern, double& chainage) {
        pattern = 3;
        chainage = 0;
        return true;
    };
    const std::string gpf = (Scratch() / "bench.gpf").string();
    std::filesystem::remove(gpf);
    const auto files = WrittenBytes([&] { exchange::WriteTerrainMapFiles(g, o, gpf, ""); });
    bench::SideBySide(
        state, "same_bytes_written",
        [&] {
            auto r = exchange::WriteTerrainMapFiles(g, o, gpf, "");
            benchmark::DoNotOptimize(r);
        },
        [&] { WriteSame(files); });
    state.counters["files"] = static_cast<double>(files.size());
    state.SetLabel("nodes, pipes, trenches, text, arrows");
}
BENCHMARK(BM_TerrainMapFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Kml(benchmark::State& state) {
    Grid& g = Network();
    exchange::KmlExportOptions o;
    o.points = o.lines = o.geotags = true;
    o.chc = 2;
    const std::string path = (Scratch() / "bench.kml").string();
    auto write = [&] {
        std::vector<std::string> problems;
        bool cancelled = false;
        benchmark::DoNotOptimize(exchange::WriteKmlDocument(g, o, path, problems, cancelled));
    };
    std::filesystem::remove(path);
    const auto files = WrittenBytes(write);
    bench::SideBySide(state, "same_bytes_written", write, [&] { WriteSame(files); });
}
BENCHMARK(BM_Kml)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor of a change of datum: geodetic (radians) to geocentric on the
// GRS80 ellipsoid and back (Bowring's closed form).
struct Geocentric {
    static constexpr double a = 6378137.0, f = 1 / 298.257222101, e2 = f * (2 - f), b = a * (1 - f),
                            ep2 = (a * a - b * b) / (b * b);
    static void there(double lat, double lng, double h, double& x, double& y, double& z) {
        const double sl = std::sin(lat), cl = std::cos(lat);
        const double nu = a / std::sqrt(1 - e2 * sl * sl);
        x = (nu + h) * cl * std::cos(lng);
        y = (nu + h) * cl * std::sin(lng);
        z = (nu * (1 - e2) + h) * sl;
    }
    static void back(double x, double y, double z, double& lat, double& lng, double& h) {
        const double p = std::hypot(x, y), t = std::atan2(z * a, p * b);
        const double st = std::sin(t), ct = std::cos(t);
        lat = std::atan2(z + ep2 * b * st * st * st, p - e2 * a * ct * ct * ct);
        lng = std::atan2(y, x);
        const double sl = std::sin(lat);
        h = p / std::cos(lat) - a / std::sqrt(1 - e2 * sl * sl);
    }
};

void BM_GridToWgs84(benchmark::State& state) {
    Scratch();
    exchange::Transformation t;
    t.Init(false);
    double e = 400000, lat, lng, alt;
    double fl = 0.9, x, y, z;
    bench::SideBySide(
        state, "geocentric_there_and_back",
        [&] {
            for (int i = 0; i < 1000; ++i) {
                t.LatLongAltFromENL(e, 200000, 10, lat, lng, alt);
                benchmark::DoNotOptimize(lat);
                e += 0.5;
            }
        },
        [&] {
            for (int i = 0; i < 1000; ++i) {
                Geocentric::there(fl, -0.02, 10, x, y, z);
                Geocentric::back(x, y, z, lat, lng, alt);
                benchmark::DoNotOptimize(lat);
                fl += 1e-9;
            }
        });
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_GridToWgs84)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Wgs84ToGrid(benchmark::State& state) {
    Scratch();
    exchange::Transformation t;
    t.Init(false);
    double lat = 52.5 * PI / 180, e, n, h;
    double fl = lat, x, y, z, la, lo, al;
    bench::SideBySide(
        state, "geocentric_there_and_back",
        [&] {
            for (int i = 0; i < 1000; ++i) {
                t.ENLFromLatLongAlt(lat, -0.02, 50, e, n, h);
                benchmark::DoNotOptimize(e);
                lat += 1e-9;
            }
        },
        [&] {
            for (int i = 0; i < 1000; ++i) {
                Geocentric::there(fl, -0.02, 50, x, y, z);
                Geocentric::back(x, y, z, la, lo, al);
                benchmark::DoNotOptimize(la);
                fl += 1e-9;
            }
        });
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Wgs84ToGrid)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fluvanta
