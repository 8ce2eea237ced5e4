// The test programs' sandbox: everything that leads to the user's own files
// points into the program's own folder, and a test that points it elsewhere
// fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "common/files/FileList.h"
#include "common/Folders.h"
#include "platform/profile/Profile.h"
#include "platform/registry/RegistryStore.h"
#include "support/TestSupport.h"

namespace fluvanta::test {
namespace {

namespace fs = std::filesystem;

bool InSandbox(const std::string& path) {
    const std::string root = SandboxRoot().string() + "/";
    return path.compare(0, root.size(), root) == 0;
}

TEST(TestSandbox, PointsEverythingAtTheProgramsOwnFolder) {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR",
                             "XDG_DESKTOP_DIR", "XDG_DOCUMENTS_DIR", "TMPDIR", "FLUVANTA_USER_REGISTRY",
                             "FLUVANTA_MACHINE_REGISTRY"}) {
        const char* v = std::getenv(name);
        ASSERT_NE(v, nullptr) << name;
        EXPECT_TRUE(InSandbox(v)) << name << "=" << v;
    }
    EXPECT_EQ(std::string(std::getenv("HOME")), SandboxHome().string());
    EXPECT_TRUE(fs::is_directory(SandboxHome()));
    const ShellFolderPaths shell = DefaultShellFolders();
    for (const std::string& path : {registry().paths().userFile, RegistryStore::defaultPaths().userFile,
                                    RegistryStore::defaultPaths().machineFile, WinIniPath(), RecentDocsFolder(),
                                    shell.desktop, shell.personal, shell.programFilesCommon,
                                    fs::temp_directory_path().string()})
        EXPECT_TRUE(InSandbox(path)) << path;
    TempDir dir;
    EXPECT_TRUE(InSandbox(dir.path().string()));
}

TEST(TestSandbox, ScopedEnvPutsBackWhatWasThere) {
    {
        ScopedEnv gone("HOME", std::nullopt);
        EXPECT_EQ(std::getenv("HOME"), nullptr);
        ScopedEnv set("FLUVANTA_SANDBOX_PROBE", "x");
        EXPECT_STREQ(std::getenv("FLUVANTA_SANDBOX_PROBE"), "x");
    }
    EXPECT_EQ(std::string(std::getenv("HOME")), SandboxHome().string());
    EXPECT_EQ(std::getenv("FLUVANTA_SANDBOX_PROBE"), nullptr);
}

// Tests that break the sandbox on purpose, in a program of their own started
// by the test below with FLUVANTA_BREAK_SANDBOX naming the test; in any other
// run they do nothing.
bool Breaking(const char* test) {
    const char* which = std::getenv("FLUVANTA_BREAK_SANDBOX");
    return which && std::string(which) == test;
}
TEST(TestSandboxBreaker, LeavesHomeElsewhere) {
    if (Breaking("LeavesHomeElsewhere")) ::setenv("HOME", "/root", 1);
}
TEST(TestSandboxBreaker, LeavesTheRegistryFileElsewhere) {
    if (Breaking("LeavesTheRegistryFileElsewhere"))
        ::setenv("FLUVANTA_USER_REGISTRY", "/root/.config/fluvanta/user-registry.txt", 1);
}
TEST(TestSandboxBreaker, PointsWinIniElsewhere) {
    if (Breaking("PointsWinIniElsewhere")) gWinIniPath = "/root/.config/fluvanta/win.ini";
}
TEST(TestSandboxBreaker, PointsTheRecentFolderElsewhere) {
    if (Breaking("PointsTheRecentFolderElsewhere")) gRecentDocsFolder = "/root/.local/share/fluvanta/Recent";
}

TEST(TestSandbox, ATestThatLeavesTheSandboxFails) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    TempDir dir;
    const struct {
        const char* test;
        const char* says;
    } cases[] = {
        {"LeavesHomeElsewhere", "HOME was left as /root"},
        {"LeavesTheRegistryFileElsewhere", "FLUVANTA_USER_REGISTRY was left as /root/"},
        {"PointsWinIniElsewhere", "win.ini is /root/.config/fluvanta/win.ini, outside"},
        {"PointsTheRecentFolderElsewhere", "the recent documents folder is /root/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.test);
        const std::string out = dir.file(std::string(c.test) + ".txt");
        const std::string command = "FLUVANTA_BREAK_SANDBOX=" + std::string(c.test) + " '" + self +
                                    "' --gtest_filter=TestSandboxBreaker." + c.test + " > '" + out + "' 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_NE(status, 0);
        const std::string text = readFileBytes(out);
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_NE(text.find("FAILED"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace fluvanta::test
