#include "support/TestSupport.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace fluvanta::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    for (;;) {
        auto name = "fluvanta-test-" + std::to_string(::getpid()) + "-" +
                    std::to_string(counter++) + "-" + std::to_string(rd() % 100000);
        path_ = std::filesystem::temp_directory_path() / name;
        if (std::filesystem::create_directories(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string screenshotPath(const TempDir& dir, const std::string& name) {
    if (const char* shots = std::getenv("FLUVANTA_SCREENSHOT_DIR"); shots && *shots)
        return (std::filesystem::path(shots) / name).string();
    return dir.file(name);
}

std::string fixturePath(const std::string& name) {
    return std::string(FLUVANTA_FIXTURES) + "/" + name;
}

}  // namespace fluvanta::test
