#include "platform/shell/Shell.h"

#include "support/TestSupport.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

using namespace fluvanta;
using fluvanta::test::TempDir;
using fluvanta::test::writeFileBytes;
namespace fs = std::filesystem;

namespace {

// The started program runs on its own; wait (bounded) for what it leaves.
bool waitForFile(const fs::path& p) {
    for (int i = 0; i < 500; ++i) {
        if (fs::exists(p)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

TEST(Shell, SplitCommandLine) {
    using V = std::vector<std::string>;
    struct Case {
        const char* text;
        V parts;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"calc", {"calc"}},
        {"  /opt/x   -a  b ", {"/opt/x", "-a", "b"}},
        {"\"C:\\Program Files\\x.exe\" --job \"Job 12\"", {"C:\\Program Files\\x.exe", "--job", "Job 12"}},
        {"x \"\" y", {"x", "", "y"}},
        {"a;b $(rm) |c", {"a;b", "$(rm)", "|c"}},
        {"pre\"fix suf\"fix", {"prefix suffix"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.text), c.parts) << c.text;
}

TEST(Shell, StartsAProgramAndPassesArgumentsLiterally) {
    TempDir dir;
    ShellStartResult r = StartProgram("/bin/true", {});
    EXPECT_TRUE(r.started) << r.message;
    EXPECT_EQ(r.error, 0);

    // No shell: blanks, ";" and "$(...)" reach the program as they are.
    fs::path spaced = dir.path() / "a b";
    fs::path odd = dir.path() / "c;d $(touch x)";
    r = StartProgram("touch", {spaced.string(), odd.string()});
    ASSERT_TRUE(r.started) << r.message;
    EXPECT_TRUE(waitForFile(spaced));
    EXPECT_TRUE(waitForFile(odd));
    EXPECT_FALSE(fs::exists(dir.path() / "a"));
    EXPECT_FALSE(fs::exists("x"));
}

TEST(Shell, ReportsWhatCouldNotBeStarted) {
    TempDir dir;
    ShellStartResult r = StartProgram(dir.file("no-such-program"), {});
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.error, ENOENT);
    EXPECT_NE(r.message.find("no-such-program"), std::string::npos);

    EXPECT_FALSE(StartProgram("fluvanta-no-such-program-anywhere", {}).started);

    // Not executable.
    std::string plain = dir.file("plain");
    writeFileBytes(plain, "hello\n");
    EXPECT_FALSE(StartProgram(plain, {}).started);

    // Executable bits but no program inside: exec itself fails, and says so.
    fs::permissions(plain, fs::perms::owner_all);
    r = StartProgram(plain, {});
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.error, ENOEXEC);
    EXPECT_FALSE(r.message.empty());
}

TEST(Shell, OpenDocumentHandsTheOpenerTheNameAsAFileNeverAsAnOption) {
    TempDir dir;
    // A stand-in opener on PATH that writes down the argument it was given.
    fs::create_directories(dir.path() / "bin");
    const fs::path opener = dir.path() / "bin" / "xdg-open";
    const fs::path told = dir.path() / "told";
    writeFileBytes(opener.string(), "#!/bin/sh\nprintf '%s' \"$1\" > \"" + told.string() + ".tmp\" && /bin/mv \"" +
                                        told.string() + ".tmp\" \"" + told.string() + "\"\n");
    fs::permissions(opener, fs::perms::owner_all);
    struct PathKept {
        std::string before = std::getenv("PATH") ? std::getenv("PATH") : "";
        ~PathKept() { ::setenv("PATH", before.c_str(), 1); }
    } kept;
    ::setenv("PATH", (dir.path() / "bin").string().c_str(), 1);
    const std::pair<const char*, const char*> cases[] = {
        {"-Job 12.pvx", "./-Job 12.pvx"},
        {"--help", "./--help"},
        {"/home/designer/Job 12.pvx", "/home/designer/Job 12.pvx"},
        {"https://example.com/a-b", "https://example.com/a-b"},
        {"Notes.txt", "Notes.txt"},
    };
    for (const auto& [given, expected] : cases) {
        fs::remove(told);
        ShellStartResult r = OpenDocument(given);
        EXPECT_TRUE(r.started) << given << ": " << r.message;
        ASSERT_TRUE(waitForFile(told)) << given;
        EXPECT_EQ(fluvanta::test::readFileBytes(told.string()), expected) << given;
    }
}

TEST(Shell, FindProgramResolvesStoredPathsAndSearchesPath) {
    TempDir dir;
    fs::create_directories(dir.path() / "Tools");
    std::string tool = (dir.path() / "Tools" / "Helper").string();
    writeFileBytes(tool, "#!/bin/sh\nexit 0\n");
    fs::permissions(tool, fs::perms::owner_all);
    std::string stored = dir.path().string() + "\\TOOLS\\helper";
    EXPECT_EQ(FindProgram(stored), tool);
    EXPECT_TRUE(StartProgram(stored, {}).started);
    EXPECT_EQ(FindProgram("true").empty(), false);
    EXPECT_EQ(FindProgram(""), "");
}

// Each start uses a pipe to hear whether the program could be run; a program
// that starts many commands must not run out of file handles.
TEST(Shell, StartingAProgramLeavesNoHandleOpen) {
    auto openHandles = [] {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++n;
        return n;
    };
    const std::size_t before = openHandles();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(StartProgram("/bin/true", {}).started);
    TempDir dir;
    std::string plain = dir.file("plain");
    writeFileBytes(plain, "hello\n");
    fs::permissions(plain, fs::perms::owner_all);
    EXPECT_FALSE(StartProgram(plain, {}).started);  // exec fails: the error comes through the pipe
    EXPECT_EQ(openHandles(), before);
}
