#include "FuzzSupport.h"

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
    std::string base = std::filesystem::temp_directory_path().string() + "/fluvanta-fuzz-XXXXXX";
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

void Fail(const char* target, const std::string& what) {
    std::fprintf(stderr, "\n%s: %s\n", target, what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace fluvanta::fuzz
