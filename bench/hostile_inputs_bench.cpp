// Memory the readers take on hostile inputs, against the size of the file:
// each case runs in a child process of its own, and reports the growth of
// that process's peak resident memory (and the peak of any helper program it
// started) while it reads. Counters:
//   file_kb       the file's size
//   peak_kb       the reader's peak memory above what the process held before
//   helper_kb     the largest helper program's peak (0 when none ran)
//   per_file_byte peak_kb / file_kb
//   ok            1 when the file was read, 0 when refused
// Time is that of the whole case (file made beforehand).
#include <benchmark/benchmark.h>

#include <zip.h>

#include <cstdio>
#include <malloc.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/printing/PictureLoading.h"
#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/registry/RegistryFile.h"
#include "platform/runtime/RuntimeError.h"

using namespace fluvanta;
namespace fs = std::filesystem;

namespace {

const std::string kFixtures = FLUVANTA_SOURCE_DIR "/tests/fixtures/";

std::string scratch() {
    static const std::string dir = [] {
        std::string d = fs::temp_directory_path().string() + "/fluvanta-bench-XXXXXX";
        if (!::mkdtemp(d.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(scratch(), ec);
        });
        return d;
    }();
    return dir;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

long statusKb(const char* field) {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return 0;
}

struct Measure {
    long peakKb = 0, helperKb = 0;
    bool ok = false;
};

// Runs `read` in a child process; its peak memory growth and its helpers'.
Measure measure(const std::function<bool()>& read) {
    int fds[2];
    if (::pipe(fds) != 0) std::abort();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // Gives back the free memory the benchmark's own work left in the
        // heap (the inputs it made), so the reader's use is counted afresh.
        ::malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak to the present
        const long before = statusKb("VmRSS:");
        Measure m;
        m.ok = read();
        m.peakKb = statusKb("VmHWM:") - before;
        rusage ru{};
        ::getrusage(RUSAGE_CHILDREN, &ru);
        m.helperKb = ru.ru_maxrss;
        (void)!::write(fds[1], &m, sizeof m);
        ::_exit(0);
    }
    ::close(fds[1]);
    Measure m;
    (void)!::read(fds[0], &m, sizeof m);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return m;
}

void report(benchmark::State& state, const std::string& file, const std::function<bool()>& read) {
    const double fileKb = static_cast<double>(fs::file_size(file)) / 1024.0;
    Measure m;
    for (auto _ : state) m = measure(read);
    state.counters["file_kb"] = fileKb;
    state.counters["peak_kb"] = static_cast<double>(m.peakKb);
    state.counters["helper_kb"] = static_cast<double>(m.helperKb);
    state.counters["per_file_byte"] = static_cast<double>(m.peakKb) / fileKb;
    state.counters["ok"] = m.ok ? 1 : 0;
}

// A package whose one sheet part is `sheetXml` (deflated by libzip).
std::string makeXlsx(const std::string& name, const std::string& sheetXml, const std::string& sharedStrings = {}) {
    const std::string path = scratch() + "/" + name;
    fs::remove(path);
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    auto add = [&](const char* part, const std::string& text) {
        auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
        std::memcpy(copy, text.data(), text.size());
        zip_source_t* src = zip_source_buffer(z, copy, text.size(), 1);
        zip_int64_t i = zip_file_add(z, part, src, ZIP_FL_OVERWRITE);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 9);
    };
    add("[Content_Types].xml", "<Types/>");
    add("_rels/.rels",
        "<Relationships><Relationship Id=\"r\" Type=\"x/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    add("xl/workbook.xml", "<workbook><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"s1\"/></sheets></workbook>");
    std::string rels = "<Relationships><Relationship Id=\"s1\" Type=\"x/worksheet\" Target=\"sheet1.xml\"/>";
    if (!sharedStrings.empty()) {
        rels += "<Relationship Id=\"ss\" Type=\"x/sharedStrings\" Target=\"sst.xml\"/>";
        add("xl/sst.xml", sharedStrings);
    }
    add("xl/_rels/workbook.xml.rels", rels + "</Relationships>");
    add("xl/sheet1.xml", sheetXml);
    zip_close(z);
    return path;
}

std::string repeated(const std::string& unit, std::size_t bytes) {
    std::string s;
    s.reserve(bytes + unit.size());
    while (s.size() < bytes) s += unit;
    return s;
}

bool loadWorkbook(const std::string& path) {
    Grid g;
    return importExcelBook(g, path).ok;
}

// ---- the cases -----------------------------------------------------------------

void BM_PictureHugeHeaderPpm(benchmark::State& state) {
    const std::string file = kFixtures + "pictures/ppm-1073741823x1-3GB.ppm";
    report(state, file, [&] {
        try {
            return LoadPictureFile(file) != nullptr;
        } catch (const RuntimeError&) {
            return false;
        }
    });
}

void BM_XlsxSheetInflatingTo300MB(benchmark::State& state) {
    static const std::string file = makeXlsx("inflate-300.xlsx", "<worksheet><sheetData>" +
                                                                     repeated("<row/>", 300u << 20) +
                                                                     "</sheetData></worksheet>");
    report(state, file, [&] { return loadWorkbook(file); });
}

void BM_XlsxMillionsOfCells(benchmark::State& state) {
    static const std::string file = makeXlsx(
        "cells.xlsx", "<worksheet><sheetData><row>" + repeated("<c><v>1</v></c>", 150u << 20) + "</row></sheetData></worksheet>");
    report(state, file, [&] { return loadWorkbook(file); });
}

void BM_XlsxSharedStringAmplified(benchmark::State& state) {
    static const std::string file =
        makeXlsx("sst.xlsx", "<worksheet><sheetData>" + repeated("<row><c t=\"s\"><v>0</v></c></row>", 20u << 20) +
                                 "</sheetData></worksheet>",
                 "<sst><si><t>" + std::string(32767, 'x') + "</t></si></sst>");
    report(state, file, [&] { return loadWorkbook(file); });
}

void BM_XlsReproducers(benchmark::State& state) {
    const std::string file =
        kFixtures + (state.range(0) == 0 ? "workbooks/segv-wild-read-open-info.xls" : "workbooks/stack-overread-iconv.min.xls");
    report(state, file, [&] { return loadWorkbook(file); });
}

void BM_TextTenMegabytesOfCommas(benchmark::State& state) {
    static const std::string oneLine = [] {
        std::string p = scratch() + "/commas.csv";
        writeFile(p, std::string(10u << 20, ','));
        return p;
    }();
    static const std::string lines = [] {
        std::string p = scratch() + "/comma-lines.csv";
        writeFile(p, repeated(",\n", 10u << 20));
        return p;
    }();
    const std::string& file = state.range(0) == 0 ? oneLine : lines;
    report(state, file, [&] {
        Grid g;
        g.setSheetCount(1);
        return loadTextFile(g, 1, file, "", ",", "", textload::kReplace).ok;
    });
}

void BM_RegistryDeepKeys(benchmark::State& state) {
    const std::string file = kFixtures + "registry/deep-key-20k.txt";
    report(state, file, [&] {
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        regfile::RegKey root;
        regfile::ParseError err;
        const bool ok = regfile::parseRegistryText(text, root, err);
        (void)regfile::formatRegistryText(root, "");
        return ok;
    });
}

}  // namespace

BENCHMARK(BM_PictureHugeHeaderPpm)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsxSheetInflatingTo300MB)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsxMillionsOfCells)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsxSharedStringAmplified)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsReproducers)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextTenMegabytesOfCommas)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistryDeepKeys)->Iterations(1)->Unit(benchmark::kMillisecond);
