// Peak memory and CPU time of opening a survey, for bench/ground_models_bench
// (which starts this program once per measure, so that each peak is its own):
//   ground_rss_probe open  <file.GPF>  read as the user opens a survey without
//                                      triangle file: modelled in-house, its
//                                      features examined, loaded into a model
//   ground_rss_probe parse <file.GPF>  the anchor: the file's bytes read whole
//                                      and each line's X, Y and Z parsed into
//                                      three arrays of doubles
//   ground_rss_probe cgal  <file.GPF>  the parse, then CGAL's Delaunay
//                                      triangulation of the same points
//   ground_rss_probe check <file.GPF>  read and modelled as by open, then
//                                      prints a 64-bit check of the points
//                                      read and one of the triangle tables
//                                      (corners and neighbours in triangle
//                                      order), to compare two builds
// Prints the peak resident set size in KiB (VmHWM, this program's own), the
// CPU seconds (user + system), and the points and triangles made; the peak
// and time after each step of an opening go to the standard error.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "ground/models/BackgroundModel.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/ModelFileReading.h"
#include "ground/models/ModelLayers.h"
#include "ground/triangulation/ExternalTriangulator.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

long PeakKiB() {
    long peak = -1;
    std::ifstream status("/proc/self/status");
    for (std::string l; std::getline(status, l);)
        if (l.rfind("VmHWM:", 0) == 0) peak = std::atol(l.c_str() + 6);
    return peak;
}

// Every line's last three comma fields as X, Y, Z (element 0 unused).
bool Parse(const std::string& path, std::vector<double>& X, std::vector<double>& Y, std::vector<double>& Z) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return false;
    LineCursor cursor(bytes);
    std::string_view line;
    X.assign(1, 0);
    Y.assign(1, 0);
    Z.assign(1, 0);
    std::vector<double>* to[3] = {&X, &Y, &Z};
    while (cursor.next(line)) {
        if (line.empty() || line[0] == ';') continue;
        std::size_t from = line.find(',', line.find(',') + 1) + 1;
        for (int k = 0; k < 3; ++k) {
            const std::size_t comma = std::min(line.find(',', from), line.size());
            to[k]->push_back(std::strtod(std::string(line.substr(from, comma - from)).c_str(), nullptr));
            from = comma + 1;
        }
    }
    return true;
}

// FNV-1a over 64-bit words.
struct Check {
    std::uint64_t h = 1469598103934665603ull;
    void add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    }
};

// Reports the peak so far whenever a step of the opening begins.
class StepPeaks : public ScriptedUi {
public:
    bool updateProgress(const std::string& text, int percent) override {
        if (text != last_) {
            std::fprintf(stderr, "before \"%s\": peak %ld KiB, %.3f s\n", text.c_str(), PeakKiB(), CpuSeconds());
            last_ = text;
        }
        return ScriptedUi::updateProgress(text, percent);
    }

private:
    std::string last_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string mode = argv[1], path = argv[2];
    const double start = CpuSeconds();
    long points = 0, triangles = 0;
    if (mode == "check") {
        ScriptedUi ui;
        UiOverride guard(ui);
        ui.pushAnswer(vbYes);
        if (!ReadModelFile(path)) return 4;
        Check points, tables;
        for (std::int32_t i = 1; i <= gModelNumPts; ++i)
            for (double d : {gModelX[i], gModelY[i], gModelZ[i]}) {
                std::uint64_t v;
                std::memcpy(&v, &d, sizeof v);
                points.add(v);
            }
        tables.add(static_cast<std::uint64_t>(gModelNumTris));
        for (std::int32_t t = 1; t <= gModelNumTris; ++t)
            for (int k = 0; k < 3; ++k) {
                tables.add(static_cast<std::uint32_t>(gModelTri[t][k]));
                tables.add(static_cast<std::uint32_t>(gModelAdj[t][k]));
            }
        std::printf("%d points %016llx, %d triangles %016llx\n", gModelNumPts,
                    static_cast<unsigned long long>(points.h), gModelNumTris,
                    static_cast<unsigned long long>(tables.h));
        return 0;
    }
    if (mode == "open") {
        StepPeaks ui;
        UiOverride guard(ui);
        ui.pushAnswer(vbYes);  // model it
        if (!ReadModelFile(path)) return 4;
        std::fprintf(stderr, "read and modelled: peak %ld KiB, %.3f s\n", PeakKiB(), CpuSeconds() - start);
        ExamineCoding(nullptr, nullptr, nullptr);
        std::fprintf(stderr, "features examined: peak %ld KiB, %.3f s\n", PeakKiB(), CpuSeconds() - start);
        KyrBackgroundModel model;
        model.setName(path);
        model.LoadModelData(gSurfaces);
        points = model.NumberOfPoints();
        triangles = model.NumberOfTrriangles();
    } else if (mode == "parse" || mode == "cgal") {
        std::vector<double> X, Y, Z;
        if (!Parse(path, X, Y, Z)) return 3;
        points = static_cast<long>(X.size()) - 1;
        if (mode == "cgal") {
            TriTable tri, adj;
            std::vector<std::int32_t> segments;
            std::int32_t count = 0;
            TriangulateExternal32(X, Y, Z, static_cast<std::int32_t>(points), tri, adj, count, segments, 0);
            triangles = count;
        }
    } else {
        return 2;
    }
    std::printf("%ld %.3f %ld %ld\n", PeakKiB(), CpuSeconds() - start, points, triangles);
    return 0;
}
