#include "platform/runtime/FileStamp.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace fluvanta;
using fluvanta::test::readFileBytes;
using fluvanta::test::TempDir;
using fluvanta::test::writeFileBytes;
namespace fs = std::filesystem;

namespace {

// Sets the file's modification time `seconds` away from what it is.
void shiftModified(const std::string& path, int seconds) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    timespec times[2] = {st.st_atim, st.st_mtim};
    times[1].tv_sec += seconds;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

}  // namespace

TEST(FileStamp, TellsAFileFromAFolderAndFromNothing) {
    TempDir dir;
    const std::string file = dir.file("net.pvx");
    writeFileBytes(file, "Pvx file version 1.85\r\n");
    const FileStamp s = StampOfFile(file);
    EXPECT_TRUE(s.exists);
    EXPECT_EQ(s.size, 23);
    EXPECT_GT(s.modifiedNs, 0);
    EXPECT_FALSE(StampOfFile(dir.path().string()).exists);
    EXPECT_FALSE(StampOfFile(dir.file("none.pvx")).exists);
    EXPECT_FALSE(StampOfFile("").exists);
    // The same file, looked at again, has the same stamp; moved in time, another.
    EXPECT_EQ(StampOfFile(file), s);
    shiftModified(file, 2);
    EXPECT_NE(StampOfFile(file), s);
}

TEST(FileStamp, TheHashOfBytesTellsEveryChange) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += static_cast<char>('A' + (i * 7) % 26);
    // Every length has its own hash, so do the tails of every loop.
    std::set<std::uint64_t> hashes;
    for (std::size_t n = 0; n <= text.size(); ++n) hashes.insert(HashOfBytes(std::string_view(text).substr(0, n)));
    EXPECT_EQ(hashes.size(), text.size() + 1);
    // Any one bit changed anywhere changes the hash: in whole blocks of 32,
    // in 8-byte words and in the single bytes after them (203 = 6 x 32 + 8 + 3;
    // 5 bytes are single bytes only).
    for (const std::size_t length : {std::size_t(5), std::size_t(203)}) {
        const std::string part = text.substr(0, std::min(length, text.size())) +
                                 (length > text.size() ? text.substr(0, length - text.size()) : std::string());
        const std::uint64_t partHash = HashOfBytes(part);
        for (std::size_t at = 0; at < part.size(); ++at)
            for (int bit = 0; bit < 8; ++bit) {
                std::string changed = part;
                changed[at] = static_cast<char>(changed[at] ^ (1 << bit));
                ASSERT_NE(HashOfBytes(changed), partHash) << length << " bytes: byte " << at << " bit " << bit;
            }
    }
    const std::uint64_t whole = HashOfBytes(text);
    for (std::size_t at = 0; at < text.size(); ++at)
        for (int bit = 0; bit < 8; ++bit) {
            std::string changed = text;
            changed[at] = static_cast<char>(changed[at] ^ (1 << bit));
            ASSERT_NE(HashOfBytes(changed), whole) << "byte " << at << " bit " << bit;
        }
    // Two bytes swapped: the same bytes in another order.
    std::string swapped = text;
    std::swap(swapped[40], swapped[41]);
    EXPECT_NE(HashOfBytes(swapped), whole);
    // The bytes decide, not where they lie.
    EXPECT_EQ(HashOfBytes(std::string(text)), whole);
}

// What happens to the file between its stamp being taken and the write.
TEST(FileStamp, AWriteReplacesTheFileOnlyWhenItIsTheOneStamped) {
    const std::string mine = "\"MH02\",\"51.189\",\r\n";
    struct Case {
        const char* what;
        bool existed;
        std::function<void(const std::string& path, const TempDir& dir)> meanwhile;
        bool written;
        const char* after;  // the file's bytes; nullptr: no file
    } cases[] = {
        {"nothing", true, [](const std::string&, const TempDir&) {}, true, nullptr},
        {"nothing, no file", false, [](const std::string&, const TempDir&) {}, true, nullptr},
        {"rewritten in place, same size, later",
         true,
         [](const std::string& p, const TempDir&) {
             writeFileBytes(p, "\"MH03\",\"49.250\",\r\n");
             shiftModified(p, 3);
         },
         false, "\"MH03\",\"49.250\",\r\n"},
        {"replaced by another file of the same size and time",
         true,
         [](const std::string& p, const TempDir& d) {
             const std::string other = d.file("other.pvx");
             writeFileBytes(other, "\"MH03\",\"49.250\",\r\n");
             struct stat st {};
             ::stat(p.c_str(), &st);
             timespec times[2] = {st.st_atim, st.st_mtim};
             ::utimensat(AT_FDCWD, other.c_str(), times, 0);
             fs::rename(other, p);
         },
         false, "\"MH03\",\"49.250\",\r\n"},
        {"grown",
         true,
         [](const std::string& p, const TempDir&) {
             writeFileBytes(p, readFileBytes(p) + "\"MH04\",\"48.100\",\r\n");
         },
         false, "\"MH01\",\"52.000\",\r\n\"MH04\",\"48.100\",\r\n"},
        {"removed", true, [](const std::string& p, const TempDir&) { fs::remove(p); }, false, nullptr},
        {"made where there was none",
         false,
         [](const std::string& p, const TempDir&) { writeFileBytes(p, "\"MH09\",\r\n"); },
         false, "\"MH09\",\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("net.pvx");
        if (c.existed) writeFileBytes(path, "\"MH01\",\"52.000\",\r\n");
        const FileStamp stamp = StampOfFile(path);
        c.meanwhile(path, dir);
        EXPECT_EQ(WriteFileIfUnchanged(path, mine, stamp), c.written);
        if (c.written) {
            EXPECT_EQ(readFileBytes(path), mine);
        } else if (c.after) {
            EXPECT_EQ(readFileBytes(path), c.after);
        } else {
            EXPECT_FALSE(fs::exists(path));
        }
        // Nothing is left behind beside the file.
        int entries = 0;
        for (const auto& e : fs::directory_iterator(dir.path())) entries += e.path().filename() != "other.pvx";
        EXPECT_EQ(entries, fs::exists(path) ? 1 : 0);
    }
}
