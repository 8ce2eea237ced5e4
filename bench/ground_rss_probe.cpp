// Peak memory and CPU time of opening a survey, for bench/ground_models_bench
// (which starts this program once per measure, so that each peak is its own):
//   ground_rss_probe open  <file.GPF>  read as the user opens a survey: with
//                                      its triangle file (<name>.TRI beside
//                                      it) when there is one, else modelled
//                                      in-house; its features examined,
//                                      loaded into a model
//   ground_rss_probe parse <file.GPF>  the anchor: the file's bytes read whole
//                                      and each line's X, Y and Z parsed in
//                                      place into three arrays of doubles
//                                      (SurveyAnchor.h)
//   ground_rss_probe cgal  <file.GPF>  the parse, then CGAL's Delaunay
//                                      triangulation of the same points and
//                                      its tables of corners and neighbours
//                                      (SurveyAnchor.h)
//   ground_rss_probe check <file.GPF>  read and modelled as by open, then
//                                      prints a 64-bit check of the points
//                                      read and one of the triangle tables
//                                      (corners and neighbours in triangle
//                                      order, flags and layers), to compare
//                                      two builds
//   ground_rss_probe tri   <file.GPF>  modelled in-house, then writes its
//                                      triangles as <name>.TRI beside it, so
//                                      that the next open reads them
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
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"
#include "SurveyAnchor.h"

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
        Check marks;
        for (std::int32_t t = 1; t <= gModelNumTris; ++t) {
            marks.add(static_cast<std::uint16_t>(gModelTriFlags[t]));
            marks.add(static_cast<std::uint16_t>(gModelTriLayers[t]));
        }
        Check records;
        const auto addText = [&records](std::string_view text) {
            records.add(text.size());
            for (char c : text) records.add(static_cast<unsigned char>(c));
        };
        for (std::int32_t i = 1; i <= gModelNumPts; ++i) {
            addText(gModelLabels[i]);
            const std::string number(gModelPointRecs.pointNumber(i));
            addText(number);
            records.add(static_cast<std::uint32_t>(gModelPointRecs.flags(i)));
        }
        std::printf("%d points %016llx, records %016llx, %d triangles %016llx, flags and layers %016llx\n",
                    gModelNumPts, static_cast<unsigned long long>(points.h),
                    static_cast<unsigned long long>(records.h), gModelNumTris,
                    static_cast<unsigned long long>(tables.h), static_cast<unsigned long long>(marks.h));
        return 0;
    }
    if (mode == "tri") {
        ScriptedUi ui;
        UiOverride guard(ui);
        ui.pushAnswer(vbYes);
        if (!ReadModelFile(path)) return 4;
        std::string text = "0," + std::to_string(gModelNumTris) + "\r\n";
        for (std::int32_t t = 1; t <= gModelNumTris; ++t) {
            for (int k = 0; k < 3; ++k) text += std::to_string(gModelTri[t][k]) + ",";
            for (int k = 0; k < 3; ++k) text += std::to_string(gModelAdj[t][k]) + ",";
            text += std::to_string(gModelTriFlags[t]) + "\r\n";
        }
        const std::size_t dot = path.rfind('.');
        WriteFileAtomic(path.substr(0, dot) + ".TRI", text);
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
        bench::SurveyPoints parsed;
        if (!bench::ParseSurveyFile(path, parsed)) return 3;
        points = static_cast<long>(parsed.x.size());
        if (mode == "cgal") {
            bench::SurveyTriangles made;
            bench::TriangulateWithCgal(parsed, made);
            triangles = static_cast<long>(made.corners.size());
        }
    } else {
        return 2;
    }
    std::printf("%ld %.3f %ld %ld\n", PeakKiB(), CpuSeconds() - start, points, triangles);
    return 0;
}
