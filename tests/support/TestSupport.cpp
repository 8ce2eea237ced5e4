#include "support/TestSupport.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fluvanta::test {

namespace {
__user_cap_header_struct CapabilityHeader() { return {_LINUX_CAPABILITY_VERSION_3, 0}; }
}  // namespace

FilePermissionsHold::FilePermissionsHold() {
    static_assert(sizeof(saved_) == 2 * sizeof(__user_cap_data_struct));
    __user_cap_header_struct header = CapabilityHeader();
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return;
    std::memcpy(saved_, data, sizeof saved_);
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    header = CapabilityHeader();
    active_ = ::syscall(SYS_capset, &header, data) == 0;
}

FilePermissionsHold::~FilePermissionsHold() {
    if (!active_) return;
    __user_cap_header_struct header = CapabilityHeader();
    __user_cap_data_struct data[2]{};
    std::memcpy(data, saved_, sizeof saved_);
    ::syscall(SYS_capset, &header, data);
}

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
