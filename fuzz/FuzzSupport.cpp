#include "FuzzSupport.h"

#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/ui/RecordingUi.h"
#include "platform/ui/UiService.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace fluvanta::fuzz {
namespace {

std::string gFolder;

void removeFolder() {
    std::error_code ec;
    if (!gFolder.empty()) std::filesystem::remove_all(gFolder, ec);
}

}  // namespace

void Init() {
    if (!gFolder.empty()) return;
    // A folder in memory when there is one: every save syncs its file to the
    // disc, which would make the targets that save crawl.
    std::error_code ec;
    const std::string root = std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                 ? std::string("/dev/shm")
                                 : std::filesystem::temp_directory_path().string();
    std::string base = root + "/fluvanta-fuzz-XXXXXX";
    if (!::mkdtemp(base.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    gFolder = base;
    std::atexit(removeFolder);
    for (const char* sub : {"home", "config", "data", "cache", "state"})
        std::filesystem::create_directories(gFolder + "/" + sub);
    ::setenv("HOME", (gFolder + "/home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (gFolder + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (gFolder + "/data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (gFolder + "/cache").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (gFolder + "/state").c_str(), 1);
    ::setenv("FLUVANTA_USER_REGISTRY", (gFolder + "/config/user-registry.txt").c_str(), 1);
    ::setenv("FLUVANTA_MACHINE_REGISTRY", (gFolder + "/machine-registry.txt").c_str(), 1);
    static HeadlessUi quiet(false);
    setUi(&quiet);
}

const std::string& Folder() { return gFolder; }

std::string WriteFile(std::string_view name, std::string_view bytes) {
    std::string path = gFolder + "/" + std::string(name);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) Fail("FuzzSupport", "cannot write " + path);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) Fail("FuzzSupport", "cannot write " + path);
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return path;
}

std::string WriteFile(std::string_view name, const std::uint8_t* data, std::size_t size) {
    return WriteFile(name, std::string_view(reinterpret_cast<const char*>(data), size));
}

std::string FirstDifference(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    auto lineAt = [i](std::string_view s) {
        std::size_t start = s.rfind('\n', i == 0 ? 0 : i - 1);
        start = start == std::string_view::npos || i == 0 ? 0 : start + 1;
        std::size_t end = s.find('\n', i);
        return std::string(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    };
    std::size_t line = 1;
    for (std::size_t k = 0; k < i; ++k) line += a[k] == '\n';
    return "line " + std::to_string(line) + ":\n  first:  " + lineAt(a) + "\n  second: " + lineAt(b);
}

void CheckWorkbookRead(const std::string& path) {
    Grid g;
    g.setSheetCount(2);
    g.setText(1, 1, 1, "kept");
    WorkbookResult r = importExcelBook(g, path);
    if (!r.ok) {
        FUZZ_EXPECT(g.sheetCount() == 2 && g.text(1, 1, 1) == "kept", "a failed read changed the grid");
        FUZZ_EXPECT(!r.message.empty(), "a failure without a message");
    } else {
        for (int s = 1; s <= g.sheetCount(); ++s)
            FUZZ_EXPECT(g.maxRows(s) <= workbook_limits::kMaxRows && g.maxCols(s) <= workbook_limits::kMaxCols,
                        "a sheet grew beyond its limits");
    }
}

void Fail(const char* target, const std::string& what) {
    std::fprintf(stderr, "\n%s: %s\n", target, what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace fluvanta::fuzz
