// Geotag pins drawn on the plan, and EXIF blocks read from photographs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "../tests/exchange/geotags/ExifPictures.h"
#include "exchange/geotags/ExifReader.h"
#include "exchange/geotags/GeoRefStuff.h"
#include "platform/canvas/RecordingCanvas.h"

namespace {

using namespace fluvanta;

GeotagPinList makePins(int n) {
    GeotagPinList pins;
    for (int i = 0; i < n; ++i) {
        GeoRefPin2 p;
        p.Name = "MH" + std::to_string(i) + ".jpg";
        p.icon = i % 3 ? "redcam" : "bluecam";
        p.east = 412000 + (i * 37) % 1000;
        p.north = 286000 + (i * 53) % 1000;
        p.showarrow = i % 2;
        p.east_offset = 2;
        pins.add(p);
    }
    return pins;
}

// The plan redraw's geotag step: icons (built once, shared), labels, lines.
void BM_PlanRedrawPins(benchmark::State& state) {
    GeotagPinList pins = makePins(int(state.range(0)));
    RecordingCanvas plan;
    plan.Scale(412000, 287000, 413000, 286000);
    for (auto _ : state) {
        geoRefStuff::RenderGeopinsToScreen(plan, pins);
        plan.clearRecord();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlanRedrawPins)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();

// EXIF of photographs on disc: each a 1.5 MB JPEG whose EXIF segment lies at
// its start (the reader reads only as far as the segments need).
void BM_ExifOfPhotos(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("fluvanta-exif-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const int n = int(state.range(0));
    const std::string photo = test::sitePhoto(true) + std::string(1500000, '\x55');
    for (int i = 0; i < n; ++i) std::ofstream(dir / ("p" + std::to_string(i) + ".jpg"), std::ios::binary) << photo;
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            ExifReader r;
            r.Load((dir / ("p" + std::to_string(i) + ".jpg")).string());
            sum += r.LATasDecimal();
        }
        benchmark::DoNotOptimize(sum);
    }
    std::filesystem::remove_all(dir);
    state.SetComplexityN(n);
}
BENCHMARK(BM_ExifOfPhotos)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
