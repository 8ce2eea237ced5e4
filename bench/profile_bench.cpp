// Reading and writing keys of the settings sections inside a large network
// file: about 5 MB, 50,000 worksheet rows, with INI sections among the rows
// (1,000 keys in 10 sections).
#include "BenchAnchors.h"
#include "platform/profile/IniDocument.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/TextFile.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace fluvanta;

namespace {

constexpr int kBlocks = 10;
constexpr int kRowsPerBlock = 5000;
constexpr int kKeysPerSection = 100;

std::string sectionName(int b) { return "Report Settings " + std::to_string(b); }
std::string keyName(int k) { return "option" + std::to_string(k); }

std::string makeNetworkText() {
    std::string t = "Pvx file version 1.85\r\n";
    char row[160];
    for (int b = 0; b < kBlocks; ++b) {
        t += "[block_titles" + std::to_string(b) + "]=ID,Easting,Northing,Cover Level,Invert Level,Depth,Type,\r\n";
        t += "[block" + std::to_string(b) + "]\r\n";
        for (int r = 0; r < kRowsPerBlock; ++r) {
            int n = b * kRowsPerBlock + r;
            std::snprintf(row, sizeof row,
                          "\"NODE_%05d\",\"%.3f\",\"%.3f\",\"%.3f\",\"%.3f\",\"1.500\",\"MH1200\",\"\",\"\",\"C1\",\"SLAB_A\",\"0.00\",\r\n",
                          n, 400000.0 + n * 0.731, 200000.0 + n * 0.417, 50.0 + (n % 97) * 0.01,
                          48.5 + (n % 89) * 0.01);
            t += row;
        }
        t += "[" + sectionName(b) + "]\r\n";
        for (int k = 0; k < kKeysPerSection; ++k) t += keyName(k) + "=" + std::to_string(k * 7) + "\r\n";
        t += "\r\n";
    }
    return t;
}

struct BenchFile {
    std::string dir;
    std::string path;
    std::size_t size = 0;
    BenchFile() {
        dir = (std::filesystem::temp_directory_path() / ("fluvanta-bench-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir);
        path = dir + "/NETWORK.PVX";
        rewrite();
    }
    ~BenchFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void rewrite() {
        std::string t = makeNetworkText();
        size = t.size();
        WriteFileAtomic(path, t);
    }
    // A file saved a while ago (outside the window in which the cache checks bytes).
    void age() {
        struct stat st;
        ::stat(path.c_str(), &st);
        timespec times[2] = {st.st_atim, st.st_mtim};
        times[0].tv_sec -= 3600;
        times[1].tv_sec -= 3600;
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
};

BenchFile& file() {
    static BenchFile f;
    return f;
}

// One read of one key, cycling through the 1,000 keys, the file unchanged
// since it was saved.
void BM_ReadKey(benchmark::State& state) {
    auto& f = file();
    f.rewrite();
    f.age();
    ResetProfileState();
    std::vector<char> buf(1024);
    int i = 0;
    for (auto _ : state) {
        int b = i % kBlocks, k = (i / kBlocks) % kKeysPerSection;
        benchmark::DoNotOptimize(GetPrivateProfileString(sectionName(b).c_str(), keyName(k).c_str(), "Not Found",
                                                         buf.data(), 1024, f.path));
        ++i;
    }
    state.counters["file_bytes"] = static_cast<double>(f.size);
}
BENCHMARK(BM_ReadKey);

// All 1,000 keys, the first read parsing the file (cold cache).
void BM_Read1000KeysColdCache(benchmark::State& state) {
    auto& f = file();
    f.rewrite();
    f.age();
    std::vector<char> buf(1024);
    for (auto _ : state) {
        ResetProfileState();
        for (int b = 0; b < kBlocks; ++b)
            for (int k = 0; k < kKeysPerSection; ++k)
                benchmark::DoNotOptimize(GetPrivateProfileString(sectionName(b).c_str(), keyName(k).c_str(),
                                                                 "Not Found", buf.data(), 1024, f.path));
    }
}
BENCHMARK(BM_Read1000KeysColdCache)->Unit(benchmark::kMillisecond);

// All 1,000 keys right after the file was written: within the first 0.1 s
// every read compares the file's bytes with the cached copy.
void BM_Read1000KeysJustWritten(benchmark::State& state) {
    auto& f = file();
    std::vector<char> buf(1024);
    for (auto _ : state) {
        state.PauseTiming();
        f.rewrite();
        ResetProfileState();
        state.ResumeTiming();
        for (int b = 0; b < kBlocks; ++b)
            for (int k = 0; k < kKeysPerSection; ++k)
                benchmark::DoNotOptimize(GetPrivateProfileString(sectionName(b).c_str(), keyName(k).c_str(),
                                                                 "Not Found", buf.data(), 1024, f.path));
    }
}
BENCHMARK(BM_Read1000KeysJustWritten)->Unit(benchmark::kMillisecond)->Iterations(3);

// One write of one key (a changed value), each a crash-safe rewrite of the
// whole file.
void BM_WriteKey(benchmark::State& state) {
    auto& f = file();
    f.rewrite();
    ResetProfileState();
    int i = 0;
    for (auto _ : state) {
        int b = i % kBlocks, k = (i / kBlocks) % kKeysPerSection;
        std::string value = std::to_string(i);
        if (!WritePrivateProfileString(sectionName(b).c_str(), keyName(k).c_str(), value.c_str(), f.path))
            state.SkipWithError("write failed");
        ++i;
    }
}
BENCHMARK(BM_WriteKey)->Unit(benchmark::kMillisecond);

// 1,000 keys written one call each.
void BM_Write1000Keys(benchmark::State& state) {
    auto& f = file();
    f.rewrite();
    ResetProfileState();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int b = 0; b < kBlocks; ++b)
            for (int k = 0; k < kKeysPerSection; ++k) {
                std::string value = std::to_string(round * 1000 + k);
                WritePrivateProfileString(sectionName(b).c_str(), keyName(k).c_str(), value.c_str(), f.path);
            }
    }
}
BENCHMARK(BM_Write1000Keys)->Unit(benchmark::kMillisecond)->Iterations(1);

// 1,000 keys written through one IniFile: one read, one write.
void BM_Write1000KeysBatched(benchmark::State& state) {
    auto& f = file();
    f.rewrite();
    ResetProfileState();
    int round = 0;
    for (auto _ : state) {
        ++round;
        IniFile ini(f.path);
        for (int b = 0; b < kBlocks; ++b)
            for (int k = 0; k < kKeysPerSection; ++k)
                ini.setValue(sectionName(b), keyName(k), std::to_string(round * 1000 + k));
        ini.save();
    }
}
BENCHMARK(BM_Write1000KeysBatched)->Unit(benchmark::kMillisecond);

// 1,000 keys written one call each by one command (a dialog's OK, the
// settings kept at exit): the calls edit the file in memory and the command
// writes it once. Anchor: the same bytes written to a temporary file, flushed
// and renamed over the file, the least a crash-safe write of them needs.
void BM_Write1000KeysInOneCommand(benchmark::State& state) {
    auto& f = file();
    f.rewrite();
    ResetProfileState();
    bench::Samples samples;
    int round = 0;
    for (auto _ : state) {
        ++round;
        const bench::Timing op = bench::Timed([&] {
            ProfileWriteBatch command;
            for (int b = 0; b < kBlocks; ++b)
                for (int k = 0; k < kKeysPerSection; ++k) {
                    std::string value = std::to_string(round * 1000 + k);
                    if (!WritePrivateProfileString(sectionName(b).c_str(), keyName(k).c_str(), value.c_str(), f.path))
                        state.SkipWithError("write failed");
                }
            command.commit();
        });
        std::string bytes;
        ReadFileBytes(f.path, bytes);
        const std::string anchorPath = f.dir + "/ANCHOR.PVX";
        const bench::Timing anchorTime = bench::Timed([&] { bench::WriteSyncRename(anchorPath, bytes); });
        samples.add(op, anchorTime);
    }
    samples.report(state, "write_sync_rename");
}
BENCHMARK(BM_Write1000KeysInOneCommand)->Unit(benchmark::kMillisecond)->Iterations(15);

// Parsing the 5 MB text alone.
void BM_ParseNetworkText(benchmark::State& state) {
    std::string text = makeNetworkText();
    for (auto _ : state) {
        IniDocument d(text);
        benchmark::DoNotOptimize(d.bytes().size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseNetworkText)->Unit(benchmark::kMillisecond);

}  // namespace
