#include "platform/profile/Profile.h"

#include "platform/profile/ProfileLock.h"

#include "platform/runtime/RuntimeError.h"
#include "support/TestSupport.h"

#include <fcntl.h>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace fluvanta;
using fluvanta::test::FilePermissionsHold;
using fluvanta::test::readFileBytes;
using fluvanta::test::TempDir;
using fluvanta::test::writeFileBytes;

namespace {

using NamesProfile = std::vector<std::string>;

// The buffer of a Windows-shaped call, NULs included.
std::string bufferText(const std::vector<char>& b, std::size_t n) { return std::string(b.data(), n); }

// Sets a file's modification time a given number of seconds into the past.
void ageFile(const std::string& path, int seconds) {
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    timespec times[2] = {st.st_atim, st.st_mtim};
    times[0].tv_sec -= seconds;
    times[1].tv_sec -= seconds;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Overwrites a file in place (same inode), as an editor or another program may.
void overwriteInPlace(const std::string& path, const std::string& bytes) { writeFileBytes(path, bytes); }

class Profile : public testing::Test {
protected:
    void SetUp() override { ResetProfileState(); }
    void TearDown() override { ResetProfileState(); }
    TempDir dir;
};

}  // namespace

TEST_F(Profile, GetPrivateProfileStringValuesDefaultsAndCutting) {
    std::string path = dir.file("fluvanta.ini");
    writeFileBytes(path, "[Display]\r\nEmpty=\r\nName=\"Arial\"\r\nLong=" + std::string(1500, 'x') + "\r\n");
    std::vector<char> buf(1024);
    EXPECT_EQ(GetPrivateProfileString("display", "name", "Not Found", buf.data(), 1024, path), 5u);
    EXPECT_STREQ(buf.data(), "Arial");
    EXPECT_EQ(GetPrivateProfileString("Display", "Empty", "Not Found", buf.data(), 1024, path), 0u);
    EXPECT_STREQ(buf.data(), "");
    EXPECT_EQ(GetPrivateProfileString("Display", "Absent", "Not Found", buf.data(), 1024, path), 9u);
    EXPECT_STREQ(buf.data(), "Not Found");
    EXPECT_EQ(GetPrivateProfileString("Display", "Absent", "dflt   ", buf.data(), 1024, path), 4u);
    EXPECT_STREQ(buf.data(), "dflt");
    EXPECT_EQ(GetPrivateProfileString("Display", "Absent", nullptr, buf.data(), 1024, path), 0u);
    EXPECT_EQ(GetPrivateProfileString("Display", "Long", "", buf.data(), 1024, path), 1023u);
    EXPECT_EQ(std::string(buf.data()), std::string(1023, 'x'));
    EXPECT_EQ(GetPrivateProfileString("Display", "Name", "", buf.data(), 3, path), 2u);
    EXPECT_STREQ(buf.data(), "Ar");
    // Room for the value and its NUL, with one byte to spare and without.
    EXPECT_EQ(GetPrivateProfileString("Display", "Name", "", buf.data(), 7, path), 5u);
    EXPECT_EQ(std::string(buf.data(), 6), std::string("Arial\0", 6));
    EXPECT_EQ(GetPrivateProfileString("Display", "Name", "", buf.data(), 6, path), 5u);
    EXPECT_EQ(GetPrivateProfileString("Display", "Name", "", buf.data(), 5, path), 4u);
    EXPECT_STREQ(buf.data(), "Aria");
    // A buffer of no bytes takes nothing; lists in buffers of one and two
    // bytes are cut to nothing, ended by the NULs that fit.
    buf.assign(8, 'x');
    EXPECT_EQ(GetPrivateProfileString("Display", "Name", "", buf.data(), 0, path), 0u);
    EXPECT_EQ(GetPrivateProfileSectionNames(buf.data(), 0, path), 0u);
    EXPECT_EQ(buf[0], 'x');
    EXPECT_EQ(GetPrivateProfileSectionNames(buf.data(), 2, path), 0u);
    EXPECT_EQ(bufferText(buf, 3), std::string("\0\0x", 3));
    buf.assign(8, 'x');
    EXPECT_EQ(GetPrivateProfileSectionNames(buf.data(), 1, path), 0u);
    EXPECT_EQ(bufferText(buf, 2), std::string("\0x", 2));
    buf.assign(8, 'x');
    EXPECT_EQ(GetPrivateProfileSectionNames(buf.data(), 2, dir.file("none.ini")), 0u);
    EXPECT_EQ(bufferText(buf, 3), std::string("\0\0x", 3));
    // A list that fits to its last NUL is given whole.
    buf.assign(16, 'x');
    EXPECT_EQ(GetPrivateProfileSectionNames(buf.data(), 9, path), 8u);
    EXPECT_EQ(bufferText(buf, 10), std::string("Display\0\0x", 10));
    EXPECT_EQ(GetPrivateProfileSectionNames(buf.data(), 8, path), 6u);
    EXPECT_EQ(bufferText(buf, 8), std::string("Displa\0\0", 8));
    buf.assign(1024, '\0');
    EXPECT_EQ(GetPrivateProfileString("None", "Name", "Not Found", buf.data(), 1024, dir.file("none.ini")), 9u);
    EXPECT_STREQ(buf.data(), "Not Found");
}

// The reads of one opened file: values, defaults and cutting as by name,
// and the listings of a null section or key.
TEST_F(Profile, GetPrivateProfileStringFromAnOpenedFile) {
    std::string path = dir.file("fluvanta.ini");
    writeFileBytes(path, "[Display]\r\nEmpty=\r\nName=\"Arial\"\r\n[Print]\r\nCopies=2\r\n[Empty]\r\n");
    const IniFile file(path);
    struct Case {
        const char *section, *key, *defaultValue;
        std::size_t size;
        std::string buffer;  // up to and with the NUL that ends it
    } cases[] = {
        {"display", "name", "Not Found", 64, std::string("Arial\0", 6)},
        {"Display", "Empty", "Not Found", 64, std::string("\0", 1)},
        {"Display", "Absent", "dflt   ", 64, std::string("dflt\0", 5)},
        {"Display", "Absent", nullptr, 64, std::string("\0", 1)},
        {"Display", "Name", "", 3, std::string("Ar\0", 3)},
        {nullptr, nullptr, "", 64, std::string("Display\0Print\0Empty\0\0", 21)},
        {"DISPLAY", nullptr, "Not Found", 64, std::string("Empty\0Name\0\0", 12)},
        {"Empty", nullptr, "Not Found", 64, std::string("Not Found\0", 10)},
    };
    for (const Case& c : cases) {
        std::vector<char> buf(c.size, '?');
        const std::size_t n = GetPrivateProfileString(c.section, c.key, c.defaultValue, buf.data(), c.size, file);
        EXPECT_EQ(n, c.buffer.size() - 1) << (c.key ? c.key : "(list)");
        EXPECT_EQ(bufferText(buf, c.buffer.size()), c.buffer) << (c.key ? c.key : "(list)");
    }
}

// A file read whole through the shared copy: the text on the disc, the
// edits of an open batch left out; nothing for a missing file or a folder.
TEST_F(Profile, FileOnDiscIsTheTextOnTheDisc) {
    std::string path = dir.file("Sample.ndf");
    const std::string text = "Pvx definitions file version 2.1\r\n[Library]\r\nwide trench=1.5\r\n";
    writeFileBytes(path, text);
    EXPECT_EQ(ProfileFileOnDisc(dir.file("missing.ndf")), nullptr);
    EXPECT_EQ(ProfileFileOnDisc(dir.path().string()), nullptr);
    // A folder named as a settings file reads as no file, however it is read.
    EXPECT_EQ(ProfileString(dir.path().string(), "Library", "wide trench", "Not Found"), "Not Found");
    EXPECT_FALSE(IniFile(dir.path().string()).existed());
    writeFileBytes(dir.file("empty.ndf"), "");
    ASSERT_NE(ProfileFileOnDisc(dir.file("empty.ndf")), nullptr);
    EXPECT_EQ(ProfileFileOnDisc(dir.file("empty.ndf"))->bytes(), "");
    {
        ProfileWriteBatch batch;
        SetProfileValue(path, "Library", "wide trench", "2");
        const auto onDisc = ProfileFileOnDisc(dir.file("SAMPLE.NDF"));
        ASSERT_NE(onDisc, nullptr);
        EXPECT_EQ(onDisc->bytes(), text);
        EXPECT_EQ(ProfileString(path, "Library", "wide trench", ""), "2");
    }
    EXPECT_EQ(ProfileFileOnDisc(path)->value("library", "WIDE TRENCH"), "2");
    // An old file, read again from the copy the first read trusted: still on the disc.
    ageFile(path, 60);
    ASSERT_NE(ProfileFileOnDisc(path), nullptr);
    const auto again = ProfileFileOnDisc(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->value("Library", "wide trench"), "2");
    EXPECT_TRUE(IniFile(path).existed());
}

TEST_F(Profile, SectionAndKeyListings) {
    std::string path = dir.file("list.ini");
    writeFileBytes(path, "[alpha]\r\nk1=1\r\nrow,1,2\r\nk2=\r\n[beta]\r\n[alpha]\r\nk3=3\r\n");
    std::vector<char> buf(256, '?');
    std::size_t n = GetPrivateProfileString(nullptr, nullptr, "", buf.data(), 256, path);
    EXPECT_EQ(bufferText(buf, n + 1), std::string("alpha\0beta\0alpha\0\0", 18));
    n = GetPrivateProfileSectionNames(buf.data(), 256, path);
    EXPECT_EQ(n, 17u);
    n = GetPrivateProfileString("ALPHA", nullptr, "Not Found", buf.data(), 256, path);
    EXPECT_EQ(bufferText(buf, n + 1), std::string("k1\0k2\0\0", 7));
    // No keys (or no section): the default, as the settings readers expect.
    n = GetPrivateProfileString("beta", nullptr, "Not Found", buf.data(), 256, path);
    EXPECT_EQ(bufferText(buf, n + 1), std::string("Not Found\0", 10));
    n = GetPrivateProfileString("gamma", nullptr, "Not Found", buf.data(), 256, path);
    EXPECT_EQ(n, 9u);
    // A list that does not fit is cut, ends with two NULs and gives size - 2.
    n = GetPrivateProfileString(nullptr, nullptr, "", buf.data(), 8, path);
    EXPECT_EQ(n, 6u);
    EXPECT_EQ(bufferText(buf, 8), std::string("alpha\0\0\0", 8));
    // The whole section, rows included.
    n = GetPrivateProfileSection("alpha", buf.data(), 256, path);
    EXPECT_EQ(bufferText(buf, n + 1), std::string("k1=1\0row,1,2\0k2=\0\0", 18));
    n = GetPrivateProfileSection("beta", buf.data(), 256, path);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(bufferText(buf, 2), std::string("\0\0", 2));

    EXPECT_EQ(ProfileSectionNames(path), (NamesProfile{"alpha", "beta", "alpha"}));
    EXPECT_EQ(ProfileKeyNames(path, "Alpha"), (NamesProfile{"k1", "k2"}));
    EXPECT_EQ(ProfileSectionLines(path, "alpha"), (NamesProfile{"k1=1", "row,1,2", "k2="}));
    EXPECT_TRUE(ProfileKeyNames(dir.file("missing.ini"), "alpha").empty());
}

// A section as Windows lists it: each key as name=value with the blanks
// around "=" gone (quotes kept), plain lines trimmed, comments and blank lines
// left out.
TEST_F(Profile, SectionListingAsWindowsGivesIt) {
    std::string path = dir.file("spaced.ini");
    writeFileBytes(path, "[Spaced]\r\n  Spaced Key  =  spaced value  \r\n\tTab\t=\t\"q v\"\r\n; note = 1\r\n"
                         "\r\n  plain row  \r\n=orphan\r\n");
    std::vector<char> buf(256, '?');
    const std::size_t n = GetPrivateProfileSection("spaced", buf.data(), 256, path);
    EXPECT_EQ(bufferText(buf, n + 1),
              std::string("Spaced Key=spaced value\0Tab=\"q v\"\0plain row\0=orphan\0\0", 53));
    EXPECT_EQ(ProfileSectionLines(path, "SPACED"),
              (NamesProfile{"Spaced Key=spaced value", "Tab=\"q v\"", "plain row", "=orphan"}));
}

// A key whose name starts with ";" is read as Windows reads it.
TEST_F(Profile, AKeyNamedWithASemicolonIsRead) {
    std::string path = dir.file("semi.ini");
    writeFileBytes(path, "[Options]\r\n;comment=yes\r\nshown=1\r\n");
    std::vector<char> buf(64);
    EXPECT_EQ(GetPrivateProfileString("Options", ";comment", "default", buf.data(), 64, path), 3u);
    EXPECT_STREQ(buf.data(), "yes");
    std::size_t n = GetPrivateProfileString("Options", nullptr, "", buf.data(), 64, path);
    EXPECT_EQ(bufferText(buf, n + 1), std::string("shown\0\0", 7));
    EXPECT_TRUE(WritePrivateProfileString("Options", ";comment", "no", path));
    EXPECT_EQ(readFileBytes(path), "[Options]\r\n;comment=no\r\nshown=1\r\n");
}

TEST_F(Profile, Integers) {
    std::string path = dir.file("int.ini");
    writeFileBytes(path, "[S]\nn=42\nneg=-17\nq=\"12\"\ntext=yes\nmixed=8mm\nempty=\nquoted=\"\"\nblank=\" \"\n");
    EXPECT_EQ(GetPrivateProfileInt("S", "n", 5, path), 42);
    EXPECT_EQ(GetPrivateProfileInt("s", "NEG", 5, path), -17);
    EXPECT_EQ(GetPrivateProfileInt("S", "q", 5, path), 12);
    EXPECT_EQ(GetPrivateProfileInt("S", "text", 5, path), 0);
    EXPECT_EQ(GetPrivateProfileInt("S", "mixed", 5, path), 8);
    EXPECT_EQ(GetPrivateProfileInt("S", "empty", 5, path), 5);
    EXPECT_EQ(GetPrivateProfileInt("S", "quoted", 5, path), 5);
    EXPECT_EQ(GetPrivateProfileInt("S", "blank", 5, path), 0);
    EXPECT_EQ(GetPrivateProfileInt("S", "absent", -1, path), -1);
    EXPECT_EQ(GetPrivateProfileInt("S", "n", 5, dir.file("none.ini")), 5);
    writeFileBytes(path, "[S]\nhex=0x1F\nmask= 0xff00 \n");
    EXPECT_EQ(GetPrivateProfileInt("S", "hex", 5, path), 31);
    EXPECT_EQ(GetPrivateProfileInt("S", "mask", 5, path), 0xff00);
    // No section or no key names no value: the default.
    EXPECT_EQ(GetPrivateProfileInt("S", nullptr, 5, path), 5);
    EXPECT_EQ(GetPrivateProfileInt(nullptr, "hex", 5, path), 5);
}

TEST_F(Profile, MissingFileReadsDefaultsAndIsCreatedByAWrite) {
    std::string path = dir.file("new.ini");
    EXPECT_EQ(ProfileString(path, "S", "k", "Not Found"), "Not Found");
    EXPECT_FALSE(IniFile(path).existed());
    EXPECT_TRUE(WritePrivateProfileString("Window", "Left", "120", path));
    EXPECT_EQ(readFileBytes(path), "[Window]\r\nLeft=120\r\n");
    // Written moments ago: the cached copy, found to be the file's bytes
    // still, is of a file that exists.
    EXPECT_TRUE(IniFile(path).existed());
    EXPECT_EQ(ProfileValue(path, "window", "left"), "120");
    // Deleting from a file that does not exist creates nothing.
    EXPECT_TRUE(WritePrivateProfileString("S", "k", nullptr, dir.file("other.ini")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("other.ini")));
    // The cache flush call does nothing and succeeds.
    EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, path));
}

// A settings file saved by an editor that puts a UTF-8 byte-order mark
// first: its first section is read and written as any other, the mark left
// where it stands.
TEST_F(Profile, AByteOrderMarkBeforeTheFirstSectionHidesNothing) {
    const std::string path = dir.file("kyr.ini");
    writeFileBytes(path, "\xEF\xBB\xBF[settings]\r\nNorth East=1\r\nchainage name=Ch\r\n[Printer]\r\ntop margin=567\r\n");
    EXPECT_EQ(ProfileString(path, "settings", "North East", "Not Found"), "1");
    EXPECT_EQ(ProfileString(path, "Printer", "top margin", "Not Found"), "567");
    EXPECT_TRUE(WritePrivateProfileString("settings", "chainage name", "Chainage", path));
    EXPECT_TRUE(WritePrivateProfileString("settings", "number format", "0.00", path));
    EXPECT_EQ(readFileBytes(path), "\xEF\xBB\xBF[settings]\r\nNorth East=1\r\nchainage name=Chainage\r\n"
                                   "number format=0.00\r\n[Printer]\r\ntop margin=567\r\n");
    EXPECT_TRUE(WritePrivateProfileString("settings", nullptr, nullptr, path));
    EXPECT_EQ(readFileBytes(path), "\xEF\xBB\xBF[Printer]\r\ntop margin=567\r\n");
}

TEST_F(Profile, WritesDeleteKeysAndSectionsOfAHybridFile) {
    const std::string rows = "\"N1\",\"1.000\",\r\n\"N2\",\"2.000\",\r\n";
    const std::string original = "Pvx file version 1.85\r\n[nodes]\r\n" + rows +
                                 "[Library]\r\ndata file=\r\nwide trench=\r\n[pipes]\r\n" + rows +
                                 "[Trenches]\r\ncolor=1\r\n";
    std::string path = dir.file("NET.pvx");
    writeFileBytes(path, original);
    EXPECT_TRUE(WritePrivateProfileString("Library", "wide trench", "1.2", path));
    EXPECT_TRUE(WritePrivateProfileString("Library", "data file", nullptr, path));
    EXPECT_TRUE(WritePrivateProfileString("trenches", nullptr, nullptr, path));
    EXPECT_EQ(readFileBytes(path), "Pvx file version 1.85\r\n[nodes]\r\n" + rows +
                                       "[Library]\r\nwide trench=1.2\r\n[pipes]\r\n" + rows);
    EXPECT_TRUE(WritePrivateProfileString("Library", nullptr, nullptr, path));
    EXPECT_EQ(readFileBytes(path), "Pvx file version 1.85\r\n[nodes]\r\n" + rows + "[pipes]\r\n" + rows);
}

TEST_F(Profile, StoredWindowsPathsFindTheFile) {
    std::filesystem::create_directories(dir.file("Job1"));
    writeFileBytes(dir.file("Job1/Job1.INI"), "[settings]\r\nbearing=1\r\n");
    std::string stored = dir.path().string();
    for (char& c : stored)
        if (c == '/') c = '\\';
    stored = "C:" + stored + "\\JOB1\\job1.ini";
    EXPECT_EQ(ProfileInt(stored, "Settings", "Bearing", 0), 1);
    EXPECT_TRUE(WritePrivateProfileString("settings", "scale", "2", stored));
    EXPECT_EQ(readFileBytes(dir.file("Job1/Job1.INI")), "[settings]\r\nbearing=1\r\nscale=2\r\n");
}

TEST_F(Profile, AnotherWritersChangeIsSeenThroughTheCache) {
    std::string path = dir.file("kyr.ini");
    writeFileBytes(path, "[jobs]\r\nlast=A\r\n");
    EXPECT_EQ(ProfileValue(path, "jobs", "last"), "A");
    // Same size, same inode, most likely inside the same clock tick.
    overwriteInPlace(path, "[jobs]\r\nlast=B\r\n");
    EXPECT_EQ(ProfileValue(path, "jobs", "last"), "B");
    // Our write keeps the other writer's latest change.
    EXPECT_TRUE(WritePrivateProfileString("jobs", "count", "1", path));
    overwriteInPlace(path, "[jobs]\r\nlast=C\r\ncount=1\r\n");
    EXPECT_TRUE(WritePrivateProfileString("jobs", "user", "kb", path));
    EXPECT_EQ(readFileBytes(path), "[jobs]\r\nlast=C\r\ncount=1\r\nuser=kb\r\n");
    EXPECT_EQ(ProfileValue(path, "jobs", "user"), "kb");

    // An old file, trusted from the cache, then changed: the stamp differs.
    ageFile(path, 60);
    EXPECT_EQ(ProfileValue(path, "jobs", "last"), "C");
    EXPECT_EQ(ProfileValue(path, "jobs", "last"), "C");
    overwriteInPlace(path, "[jobs]\r\nlast=D\r\ncount=1\r\nuser=kb\r\n");
    ageFile(path, 30);  // same size, a different (still old) time
    EXPECT_EQ(ProfileValue(path, "jobs", "last"), "D");
    // Replaced by rename, as our own writer and most editors do.
    writeFileBytes(dir.file("tmp"), "[jobs]\r\nlast=E\r\n");
    std::filesystem::rename(dir.file("tmp"), path);
    EXPECT_EQ(ProfileValue(path, "jobs", "last"), "E");
    std::filesystem::remove(path);
    EXPECT_FALSE(ProfileValue(path, "jobs", "last").has_value());
    // Made again by another program: read as it now stands.
    writeFileBytes(path, "[jobs]\r\nlast=F\r\n");
    EXPECT_EQ(ProfileValue(path, "jobs", "last"), "F");
}

// Two copies of the program change the project settings file at one time:
// the other copy (a child process) has read the file and stops before it
// writes, and tells this copy so; this copy then writes its own key. Each
// copy's key is kept: this copy waits for the other and reads what it wrote.
// The child goes on when told, or by itself after a while when this copy is
// kept waiting.
TEST_F(Profile, TwoCopiesChangingOneFileAtOnceKeepBothKeys) {
    const std::string path = dir.file("Job1.ini");
    writeFileBytes(path, "[settings]\r\nUnits=Metric\r\nDefaultPipe=150 uPVC\r\n");
    EXPECT_EQ(ProfileValue(path, "settings", "Units"), "Metric");  // this copy has the file cached
    const mode_t mask = ::umask(0);
    int link[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, link), 0);
    static int childEnd = -1;
    childEnd = link[1];
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(link[0]);
        gProfileChangeBeforeWrite = [](const std::string&) {
            char c = 'w';
            if (::write(childEnd, &c, 1) != 1) ::_exit(4);
            pollfd p{childEnd, POLLIN, 0};
            ::poll(&p, 1, 500);
        };
        ::_exit(WritePrivateProfileString("settings", "LastNetwork", "Site2.pvx", path) ? 0 : 3);
    }
    ::close(link[1]);
    char c = 0;
    ASSERT_EQ(::read(link[0], &c, 1), 1);  // the child has read the file and not yet written it
    const bool written = WritePrivateProfileString("settings", "Designer", "A. Khan", path);
    ::send(link[0], "g", 1, MSG_NOSIGNAL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(link[0]);
    ::umask(mask);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(written);
    EXPECT_EQ(readFileBytes(path),
              "[settings]\r\nUnits=Metric\r\nDefaultPipe=150 uPVC\r\nLastNetwork=Site2.pvx\r\nDesigner=A. Khan\r\n");
    EXPECT_EQ(ProfileValue(path, "settings", "LastNetwork"), "Site2.pvx");
    // The lock is a hidden file beside the settings file that any
    // colleague's copy can open.
    struct stat lock {};
    ASSERT_EQ(::stat(dir.file(".Job1.ini.lock").c_str(), &lock), 0);
    EXPECT_EQ(lock.st_mode & 07777, 0666u);
}

TEST_F(Profile, FailedWritesReportTheErrorAndChangeNothing) {
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", dir.file("no/folder/x.ini")));
    EXPECT_EQ(gProfileLastError, err::PathNotFound);
    EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", dir.file("x.ini")));
    EXPECT_FALSE(WritePrivateProfileString("S", "a=b", "v", dir.file("x.ini")));
    EXPECT_EQ(gProfileLastError, 5);
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.ini")));
    EXPECT_TRUE(WritePrivateProfileString("S", "k", "v", dir.file("x.ini")));
    EXPECT_EQ(gProfileLastError, 0);
    try {
        SetProfileValue(dir.file("no/folder/x.ini"), "S", "k", "v");
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::PathNotFound);
    }
    if (::geteuid() != 0) {
        std::filesystem::create_directory(dir.file("ro"));
        std::string path = dir.file("ro/a.ini");
        writeFileBytes(path, "[S]\r\nk=1\r\n");
        ::chmod(dir.file("ro").c_str(), 0555);
        EXPECT_FALSE(WritePrivateProfileString("S", "k", "2", path));
        EXPECT_EQ(gProfileLastError, err::PermissionDenied);
        EXPECT_EQ(readFileBytes(path), "[S]\r\nk=1\r\n");
        ::chmod(dir.file("ro").c_str(), 0755);
    }
    // A read-only settings file stays as it is, whoever runs the program.
    std::string readOnly = dir.file("readonly.ini");
    writeFileBytes(readOnly, "[S]\r\nk=1\r\n");
    ::chmod(readOnly.c_str(), 0444);
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "2", readOnly));
    EXPECT_EQ(gProfileLastError, err::PermissionDenied);
    EXPECT_FALSE(WritePrivateProfileString("S", nullptr, nullptr, readOnly));
    EXPECT_EQ(readFileBytes(readOnly), "[S]\r\nk=1\r\n");
    EXPECT_EQ(ProfileString(readOnly, "S", "k", ""), "1");
}

// A settings file that stands on the disc but may not be read (write-only to
// its owner) reads as if it were empty, but is never written over by an edit
// made from that emptiness: every road of writing refuses with the reading
// error and the file keeps every setting it holds.
TEST_F(Profile, AFileThatCannotBeReadIsNeverWrittenOver) {
    const std::string path = dir.file("fluvanta.ini");
    const std::string held = "[Plot A]\r\nscale=500\r\n[Recent]\r\nfile1=/jobs/A1/site.pvx\r\n";
    writeFileBytes(path, held);
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    {
        FilePermissionsHold hold;
        ASSERT_TRUE(hold.active() || ::geteuid() != 0);
        EXPECT_EQ(ProfileString(path, "Plot A", "scale", "none"), "none");
        EXPECT_FALSE(IniFile(path).existed());

        EXPECT_FALSE(WritePrivateProfileString("Plot A", "scale", "200", path));
        EXPECT_EQ(gProfileLastError, err::PermissionDenied);
        EXPECT_FALSE(WritePrivateProfileString("Plot A", nullptr, nullptr, path));
        EXPECT_FALSE(WritePrivateProfileString("Plot B", "paper", "A1", path));
        EXPECT_EQ(gProfileLastError, err::PermissionDenied);
        const std::function<void()> writes[] = {
            [&] { SetProfileValue(path, "Plot A", "scale", "200"); },
            [&] { DeleteProfileSection(path, "Recent"); },
            [&] {
                IniFile f(path);
                f.setValue("Plot B", "paper", "A1");
                f.save();
            },
            [&] {
                ProfileWriteBatch batch;
                SetProfileValue(path, "Plot A", "scale", "200");
                batch.commit();
            },
        };
        for (std::size_t k = 0; k < std::size(writes); ++k) {
            int error = 0;
            try {
                writes[k]();
            } catch (const RuntimeError& e) {
                error = e.number();
            }
            EXPECT_EQ(error, err::PermissionDenied) << "write " << k;
        }
        // Inside a batch, an IniFile's save is refused at once too, and keeps
        // its edits for another try.
        {
            ProfileWriteBatch batch;
            IniFile f(path);
            f.setValue("Plot B", "paper", "A1");
            int error = 0;
            try {
                f.save();
            } catch (const RuntimeError& e) {
                error = e.number();
            }
            EXPECT_EQ(error, err::PermissionDenied);
            EXPECT_TRUE(f.modified());
            batch.commit();
        }
        // A batch that is refused the file writes the others it holds.
        const std::string other = dir.file("kyr.ini");
        {
            ProfileWriteBatch batch;
            EXPECT_TRUE(WritePrivateProfileString("settings", "last", "B", other));
            EXPECT_FALSE(WritePrivateProfileString("Plot A", "scale", "200", path));
            batch.commit();
        }
        EXPECT_EQ(readFileBytes(other), "[settings]\r\nlast=B\r\n");
    }
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(readFileBytes(path), held);
    EXPECT_EQ(ProfileString(path, "Plot A", "scale", "none"), "500");
    // Readable again, it is written as any other.
    EXPECT_TRUE(WritePrivateProfileString("Plot A", "scale", "200", path));
    EXPECT_EQ(readFileBytes(path), "[Plot A]\r\nscale=200\r\n[Recent]\r\nfile1=/jobs/A1/site.pvx\r\n");
}

TEST_F(Profile, IniFileBatchesEditsIntoOneWrite) {
    std::string path = dir.file("PlotManager.ini");
    writeFileBytes(path, "[Plot A]\nscale=500\n");
    IniFile f(path);
    EXPECT_TRUE(f.existed());
    f.setValue("Plot A", "scale", "200");
    f.setValue("Plot A", "paper", "A1");
    f.setValue("Plot B", "scale", "1000");
    EXPECT_EQ(readFileBytes(path), "[Plot A]\nscale=500\n");  // nothing written yet
    EXPECT_TRUE(f.modified());
    f.save();
    EXPECT_FALSE(f.modified());
    EXPECT_EQ(readFileBytes(path), "[Plot A]\nscale=200\npaper=A1\n[Plot B]\nscale=1000\n");
    EXPECT_EQ(ProfileSectionNames(path), (NamesProfile{"Plot A", "Plot B"}));
    DeleteProfileSection(path, "plot a");
    DeleteProfileKey(path, "plot b", "SCALE");
    EXPECT_EQ(readFileBytes(path), "[Plot B]\n");
}

// A settings dialog read the file when it opened; while it stood on the
// screen another copy of the program wrote the file. The dialog's OK (an
// IniFile saved, or a batch of writes committed) keeps what the other copy
// wrote and makes the dialog's own edits on it; a key both changed takes the
// dialog's value.
TEST_F(Profile, EditsSavedAfterAnotherCopyWroteTheFileKeepItsKeys) {
    struct Case {
        const char* what;
        const char* other;  // the file as the other copy left it
        std::vector<IniEdit> edits;
        const char* expected;
    };
    using K = IniEdit::Kind;
    const char* start = "[Plot A]\r\nscale=500\r\nnorth=0\r\n";
    const std::vector<Case> cases = {
        {"keys added elsewhere", "[Plot A]\r\nscale=500\r\nnorth=0\r\n[Plot B]\r\nscale=1000\r\n",
         {{K::SetValue, "Plot A", "scale", "200"}, {K::SetValue, "Plot A", "paper", "A1"}},
         "[Plot A]\r\nscale=200\r\nnorth=0\r\npaper=A1\r\n[Plot B]\r\nscale=1000\r\n"},
        {"one key both changed", "[Plot A]\r\nscale=1250\r\nnorth=0\r\nprinter=Plotter2\r\n",
         {{K::SetValue, "Plot A", "scale", "200"}},
         "[Plot A]\r\nscale=200\r\nnorth=0\r\nprinter=Plotter2\r\n"},
        {"a key deleted", "[Plot A]\r\nscale=500\r\nnorth=0\r\nprinter=Plotter2\r\n",
         {{K::DeleteKey, "Plot A", "north", ""}}, "[Plot A]\r\nscale=500\r\nprinter=Plotter2\r\n"},
        {"a section deleted", "[Plot A]\r\nscale=500\r\nnorth=0\r\n[Plot B]\r\nscale=1000\r\n",
         {{K::DeleteSection, "Plot A", "", ""}}, "[Plot B]\r\nscale=1000\r\n"},
        {"the same value written by both", "[Plot A]\r\nscale=200\r\nnorth=0\r\nprinter=Plotter2\r\n",
         {{K::SetValue, "Plot A", "scale", "200"}}, "[Plot A]\r\nscale=200\r\nnorth=0\r\nprinter=Plotter2\r\n"},
        {"the file deleted", nullptr, {{K::SetValue, "Plot A", "scale", "200"}}, "[Plot A]\r\nscale=200\r\n"},
    };
    for (const bool batch : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (batch ? " (batch)" : " (IniFile)"));
            ResetProfileState();
            const std::string path = dir.file("PlotManager.ini");
            writeFileBytes(path, start);
            ageFile(path, 60);
            auto otherCopyWrites = [&] {
                if (c.other)
                    writeFileBytes(path, c.other);
                else
                    std::filesystem::remove(path);
            };
            if (batch) {
                ProfileWriteBatch b;
                for (std::size_t i = 0; i < c.edits.size(); ++i) {
                    const IniEdit& e = c.edits[i];
                    if (e.kind == K::SetValue) SetProfileValue(path, e.section, e.key, e.value);
                    if (e.kind == K::DeleteKey) DeleteProfileKey(path, e.section, e.key);
                    if (e.kind == K::DeleteSection) DeleteProfileSection(path, e.section);
                    if (i == 0) otherCopyWrites();
                }
                b.commit();
            } else {
                IniFile f(path);
                otherCopyWrites();
                for (const IniEdit& e : c.edits) {
                    if (e.kind == K::SetValue) f.setValue(e.section, e.key, e.value);
                    if (e.kind == K::DeleteKey) f.deleteKey(e.section, e.key);
                    if (e.kind == K::DeleteSection) f.deleteSection(e.section);
                }
                f.save();
                EXPECT_FALSE(f.modified());
                EXPECT_EQ(f.document().bytes(), c.expected);
            }
            EXPECT_EQ(readFileBytes(path), c.expected);
        }
}

// A dialog that saves twice: what the first save wrote is not made again
// by the second, so another copy's change made in between stands.
TEST_F(Profile, ASecondSaveMakesOnlyItsOwnEditsAgain) {
    const std::string path = dir.file("PlotManager.ini");
    writeFileBytes(path, "[Plot A]\r\nscale=500\r\n");
    IniFile f(path);
    f.setValue("Plot A", "scale", "200");
    f.save();
    writeFileBytes(path, "[Plot A]\r\nscale=1250\r\n");  // the other copy
    f.setValue("Plot A", "paper", "A1");
    f.save();
    EXPECT_EQ(readFileBytes(path), "[Plot A]\r\nscale=1250\r\npaper=A1\r\n");
}

// A file that could be read when a dialog opened and cannot be read when its
// OK saves (its rights taken away meanwhile) is not written over with the
// dialog's keys alone: the save fails and the file keeps all it holds.
TEST_F(Profile, AFileThatCannotBeReadAtTheSaveIsNotWrittenOver) {
    const std::string path = dir.file("fluvanta.ini");
    const std::string held = "[Plot A]\r\nscale=500\r\n[Recent]\r\nfile1=/jobs/A1/site.pvx\r\n";
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "batch" : "IniFile");
        ResetProfileState();
        writeFileBytes(path, held);
        ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
        int error = 0;
        {
            FilePermissionsHold hold;
            ASSERT_TRUE(hold.active() || ::geteuid() != 0);
            try {
                if (batch) {
                    ProfileWriteBatch b;
                    SetProfileValue(path, "Plot A", "scale", "200");
                    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
                    b.commit();
                } else {
                    IniFile f(path);
                    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
                    f.setValue("Plot A", "scale", "200");
                    f.save();
                }
            } catch (const RuntimeError& e) {
                error = e.number();
            }
        }
        ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
        EXPECT_EQ(error, err::PermissionDenied);
        EXPECT_EQ(readFileBytes(path), held);
    }
}

// The disc refuses the save (any file over 200 bytes): the file keeps what it
// had, the edits are still there, and saving again once there is room writes
// them.
TEST_F(Profile, AnIniFileWhoseSaveFailedSavesItsEditsWhenTriedAgain) {
    const std::string path = dir.file("Depot.ini");
    writeFileBytes(path, "[History Files]\r\noutfall.pvx=0\r\n");
    IniFile f(path);
    f.setValue("History Files", "mh1.pvx", "1");
    f.setValue("Project", "Notes", std::string(300, 'n'));
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    limit.rlim_cur = 200;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    int error = 0;
    try {
        f.save();
    } catch (const RuntimeError& e) {
        error = e.number();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(error, 0);
    EXPECT_EQ(readFileBytes(path), "[History Files]\r\noutfall.pvx=0\r\n");
    EXPECT_TRUE(f.modified());
    EXPECT_EQ(f.value("History Files", "mh1.pvx"), std::optional<std::string>("1"));
    f.save();
    EXPECT_FALSE(f.modified());
    EXPECT_EQ(readFileBytes(path), "[History Files]\r\noutfall.pvx=0\r\nmh1.pvx=1\r\n[Project]\r\nNotes=" +
                                       std::string(300, 'n') + "\r\n");
}

// A dialog's OK saves two settings files in one batch, and the project's
// folder is made read-only before the batch is written: the project file
// keeps what it had, its IniFile still holds the edits as unsaved, and a
// save once the folder can be written again writes them. The file that was
// written counts as saved, and a later save does not write it again.
TEST_F(Profile, AnIniFileWhoseBatchFailedAtCommitStillHoldsItsEdits) {
    const std::filesystem::path project = dir.path() / "A1 Riverside";
    std::filesystem::create_directory(project);
    const std::string job = (project / "Job1.ini").string(), plot = dir.file("fluvanta.ini");
    const std::string jobHeld = "[Plot A]\r\nscale=500\r\n[Recent]\r\nfile1=/jobs/A1/site.pvx\r\n";
    const std::string plotHeld = "[TEXT]\r\nfont=Arial\r\n";
    writeFileBytes(job, jobHeld);
    writeFileBytes(plot, plotHeld);
    IniFile jobFile(job), plotFile(plot);
    jobFile.setValue("Plot A", "scale", "200");
    jobFile.setValue("Plot A", "sheet", "A1");
    plotFile.setValue("TEXT", "font", "Courier New");
    int error = 0;
    {
        FilePermissionsHold hold;
        ASSERT_TRUE(hold.active() || ::geteuid() != 0);
        try {
            ProfileWriteBatch batch;
            jobFile.save();
            plotFile.save();
            EXPECT_TRUE(jobFile.modified());  // not on the disc yet
            ASSERT_EQ(::chmod(project.c_str(), 0555), 0);
            batch.commit();
        } catch (const RuntimeError& e) {
            error = e.number();
        }
        ASSERT_EQ(::chmod(project.c_str(), 0755), 0);
    }
    EXPECT_EQ(error, err::PermissionDenied);
    EXPECT_EQ(readFileBytes(job), jobHeld);
    EXPECT_EQ(readFileBytes(plot), "[TEXT]\r\nfont=Courier New\r\n");
    EXPECT_TRUE(jobFile.modified());
    EXPECT_FALSE(plotFile.modified());
    EXPECT_EQ(jobFile.value("Plot A", "scale"), std::optional<std::string>("200"));
    // Another copy changes the written file meanwhile; a save of an IniFile
    // with nothing unsaved leaves it so.
    writeFileBytes(plot, "[TEXT]\r\nfont=Times New Roman\r\n");
    plotFile.save();
    EXPECT_EQ(readFileBytes(plot), "[TEXT]\r\nfont=Times New Roman\r\n");
    jobFile.save();
    EXPECT_FALSE(jobFile.modified());
    EXPECT_EQ(readFileBytes(job),
              "[Plot A]\r\nscale=200\r\nsheet=A1\r\n[Recent]\r\nfile1=/jobs/A1/site.pvx\r\n");

    // Saved again in a batch that fails too, and then in one that is written.
    jobFile.setValue("Recent", "file2", "/jobs/A1/outfall.pvx");
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    error = 0;
    try {
        ProfileWriteBatch batch;
        jobFile.save();
        rlimit limit = old;
        limit.rlim_cur = 20;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        batch.commit();
    } catch (const RuntimeError& e) {
        error = e.number();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(error, err::DiskFull);
    EXPECT_TRUE(jobFile.modified());
    {
        ProfileWriteBatch batch;
        jobFile.save();
        batch.commit();
    }
    EXPECT_FALSE(jobFile.modified());
    EXPECT_EQ(readFileBytes(job), "[Plot A]\r\nscale=200\r\nsheet=A1\r\n[Recent]\r\nfile1=/jobs/A1/site.pvx\r\n"
                                  "file2=/jobs/A1/outfall.pvx\r\n");
}

namespace {
// Memory runs out as the first file of a batch has been written.
void outOfMemoryAfterAWrite(const std::string&, std::string_view, std::string_view) { throw std::bad_alloc(); }
}  // namespace

// A batch stopped by something other than a file error (memory running out)
// leaves the files it had not reached unwritten: their IniFiles hold the
// edits as unsaved, and a later save writes them.
TEST_F(Profile, AnIniFileOfABatchStoppedBeforeItsFileStillHoldsItsEdits) {
    const std::string plot = dir.file("fluvanta.ini"), job = dir.file("Job1.ini");
    writeFileBytes(plot, "[TEXT]\r\nfont=Arial\r\n");
    writeFileBytes(job, "[Plot A]\r\nscale=500\r\n");
    IniFile plotFile(plot), jobFile(job);
    plotFile.setValue("TEXT", "font", "Courier New");
    jobFile.setValue("Plot A", "scale", "200");
    SetProfileWriteWatcher(outOfMemoryAfterAWrite);
    bool stopped = false;
    try {
        ProfileWriteBatch batch;
        plotFile.save();
        jobFile.save();
        batch.commit();
    } catch (const std::bad_alloc&) {
        stopped = true;
    }
    SetProfileWriteWatcher(nullptr);
    ASSERT_TRUE(stopped);
    EXPECT_EQ(readFileBytes(job), "[Plot A]\r\nscale=500\r\n");
    EXPECT_TRUE(jobFile.modified());
    jobFile.save();
    EXPECT_FALSE(jobFile.modified());
    EXPECT_EQ(readFileBytes(job), "[Plot A]\r\nscale=200\r\n");
}

namespace {
struct WatchedWrite {
    std::string path, before, written;
};
std::vector<WatchedWrite> gWatched;
void watchWrite(const std::string& path, std::string_view before, std::string_view written) {
    gWatched.push_back({path, std::string(before), std::string(written)});
}
}  // namespace

// The watcher hears of each write once, with the text the edit started from
// and the text that went to the file.
TEST_F(Profile, TheWriteWatcherIsToldOfEachWrite) {
    const std::string path = dir.file("fluvanta.ini");
    writeFileBytes(path, "[TEXT]\r\nfont=Arial\r\n");
    gWatched.clear();
    SetProfileWriteWatcher(watchWrite);
    EXPECT_TRUE(WritePrivateProfileString("TEXT", "font", "Courier New", path));
    const std::string fresh = dir.file("recentfiles.ini");
    SetProfileValue(fresh, "A1", "1", "/jobs/A1/site.pvx");
    SetProfileWriteWatcher(nullptr);
    EXPECT_TRUE(WritePrivateProfileString("TEXT", "font", "Arial", path));  // no watcher: not told
    ASSERT_EQ(gWatched.size(), 2u);
    EXPECT_EQ(gWatched[0].path, path);
    EXPECT_EQ(gWatched[0].before, "[TEXT]\r\nfont=Arial\r\n");
    EXPECT_EQ(gWatched[0].written, "[TEXT]\r\nfont=Courier New\r\n");
    EXPECT_EQ(gWatched[1].path, fresh);
    EXPECT_EQ(gWatched[1].before, "");
    EXPECT_EQ(gWatched[1].written, "[A1]\r\n1=/jobs/A1/site.pvx\r\n");
}

// Nested batches closed with and without commit, in every combination: the
// outer one writes the inner one's edits too, no batch is left open on the
// thread, and the next write goes to the file at once.
TEST_F(Profile, NestedBatchesCloseWithOrWithoutCommit) {
    const std::string path = dir.file("fluvanta.ini");
    for (const bool innerCommits : {false, true})
        for (const bool outerCommits : {false, true}) {
            SCOPED_TRACE(std::string("inner ") + (innerCommits ? "commits" : "closes") + ", outer " +
                         (outerCommits ? "commits" : "closes"));
            writeFileBytes(path, "[Plot]\r\nscale=500\r\n");
            {
                ProfileWriteBatch outer;
                SetProfileValue(path, "Plot", "paper", "A1");
                {
                    ProfileWriteBatch inner;
                    SetProfileValue(path, "Plot", "scale", "200");
                    if (innerCommits) inner.commit();
                }
                EXPECT_TRUE(ProfileBatchOpen());
                EXPECT_EQ(readFileBytes(path), "[Plot]\r\nscale=500\r\n");
                if (outerCommits) outer.commit();
            }
            EXPECT_FALSE(ProfileBatchOpen());
            EXPECT_EQ(readFileBytes(path), "[Plot]\r\nscale=200\r\npaper=A1\r\n");
            SetProfileValue(path, "Plot", "pen", "0.35");
            EXPECT_EQ(readFileBytes(path), "[Plot]\r\nscale=200\r\npaper=A1\r\npen=0.35\r\n");
        }
}

TEST_F(Profile, ABatchWritesAllItsKeysAtOnceAndReadsSeeThemMeanwhile) {
    const std::string path = dir.file("NETWORK.PVX");
    const std::string before = "\"MH1\",\"1.000\"\r\n[Clash Report]\r\nshowLegend=0\r\n\"MH2\",\"2.000\"\r\n";
    writeFileBytes(path, before);
    const std::string other = dir.file("fluvanta.ini");
    {
        ProfileWriteBatch batch;
        EXPECT_TRUE(ProfileBatchOpen());
        for (int k = 0; k < 50; ++k)
            ASSERT_TRUE(WritePrivateProfileString("Clash Report", ("key" + std::to_string(k)).c_str(),
                                                  std::to_string(k * 3).c_str(), path));
        ASSERT_TRUE(WritePrivateProfileString("Clash Report", "showLegend", "1", path));
        SetProfileValue(other, "Display", "arrows", "-1");
        {
            ProfileWriteBatch inner;  // adds to the outer batch
            DeleteProfileKey(path, "Clash Report", "key49");
            inner.commit();
        }
        // Nothing on the disc yet; every read of this thread sees the edits.
        EXPECT_EQ(readFileBytes(path), before);
        EXPECT_FALSE(std::filesystem::exists(other));
        EXPECT_EQ(ProfileString(path, "clash report", "KEY7", ""), "21");
        EXPECT_EQ(ProfileString(path, "Clash Report", "showLegend", ""), "1");
        EXPECT_FALSE(ProfileValue(path, "Clash Report", "key49").has_value());
        // A reader that takes the whole file meanwhile starts from the edits,
        // and what it saves joins the batch.
        IniFile f(path);
        EXPECT_EQ(f.value("Clash Report", "key10"), "30");
        f.setValue("Clash Report", "showCompass", "1");
        f.save();
        EXPECT_EQ(readFileBytes(path), before);
        batch.commit();
        EXPECT_FALSE(ProfileBatchOpen());
    }
    std::string expected = "\"MH1\",\"1.000\"\r\n[Clash Report]\r\nshowLegend=1\r\n";
    for (int k = 0; k < 49; ++k) expected += "key" + std::to_string(k) + "=" + std::to_string(k * 3) + "\r\n";
    expected += "showCompass=1\r\n\"MH2\",\"2.000\"\r\n";
    EXPECT_EQ(readFileBytes(path), expected);
    EXPECT_EQ(readFileBytes(other), "[Display]\r\narrows=-1\r\n");
    // Without a batch each write goes straight to the disc again.
    SetProfileValue(other, "Display", "arrows", "0");
    EXPECT_EQ(readFileBytes(other), "[Display]\r\narrows=0\r\n");
}

// A dialog's OK changing many keys of a network file in one batch writes the
// very bytes the same writes give one at a time, each straight to the disc.
TEST_F(Profile, ChangedKeysInOneBatchWriteTheBytesOfOneWriteAtATime) {
    std::string text = "Pvx file version 1.85\r\n";
    for (int b = 0; b < 3; ++b) {
        text += "[block" + std::to_string(b) + "]\r\n";
        for (int r = 0; r < 40; ++r) text += "\"NODE_" + std::to_string(b * 40 + r) + "\",\"1.500\",\r\n";
        text += "[Settings " + std::to_string(b) + "]\r\n";
        for (int k = 0; k < 30; ++k)
            text += (k % 3 ? "option" : "Option ") + std::to_string(k) + (k % 4 ? "=" : " =  ") + std::to_string(k * 7) +
                    (k % 5 ? "" : "  ") + "\r\n";
        text += "\r\n";
    }
    const std::string batched = dir.file("BATCHED.PVX"), single = dir.file("SINGLE.PVX");
    writeFileBytes(batched, text);
    writeFileBytes(single, text);
    // Longer, shorter and unchanged values, keys changed twice, a key of
    // another spelling, one new key.
    auto writes = [&](const std::string& path) {
        for (int round = 0; round < 2; ++round)
            for (int b = 0; b < 3; ++b)
                for (int k = 0; k < 30; ++k) {
                    const std::string value = round == 1 && k % 2 ? std::to_string(k * 7)
                                              : k % 3 == 0       ? std::string(static_cast<std::size_t>(k % 7), 'x')
                                                                 : "v" + std::to_string(round * 1000 + k * 13);
                    const std::string key = (k % 3 ? "OPTION" : "option ") + std::to_string(k);
                    ASSERT_TRUE(WritePrivateProfileString(("Settings " + std::to_string(b)).c_str(), key.c_str(),
                                                          value.c_str(), path));
                }
        ASSERT_TRUE(WritePrivateProfileString("Settings 1", "added", "1", path));
        ASSERT_TRUE(WritePrivateProfileString("Settings 2", "option4", "last", path));
    };
    writes(single);
    {
        ProfileWriteBatch batch;
        writes(batched);
        EXPECT_EQ(ProfileString(batched, "Settings 2", "OPTION4", ""), "last");
        EXPECT_EQ(readFileBytes(batched), text);
        batch.commit();
    }
    EXPECT_NE(readFileBytes(single), text);
    EXPECT_EQ(readFileBytes(batched), readFileBytes(single));
}

// The copy a batch edits starts as the copy other threads read from the
// cache: while the batch is open they read the file as it is, its text and
// listings unmoved by the batch's changes, and after the commit what was
// written.
TEST_F(Profile, OtherThreadsReadTheFileAsItIsWhileABatchEditsIt) {
    const std::string path = dir.file("NETWORK.PVX");
    const std::string before =
        "Pvx file version 1.85\r\n[nodes]\r\n\"NODE_001\",\"1000.000\",\r\n[Report Settings]\r\n"
        "Scale=500\r\nTitle=Riverside\r\n\r\n[Other]\r\nWidth=12\r\n";
    writeFileBytes(path, before);
    ageFile(path, 60);  // trusted from the cache without reading it again
    EXPECT_EQ(ProfileString(path, "Report Settings", "Scale", ""), "500");
    struct Seen {
        std::string scale, title, width, added;
        std::vector<std::string> lines;
    };
    auto readElsewhere = [&] {
        Seen s;
        std::thread([&] {
            s.scale = ProfileString(path, "Report Settings", "Scale", "?");
            s.title = ProfileString(path, "Report Settings", "Title", "?");
            s.width = ProfileString(path, "Other", "Width", "?");
            s.added = ProfileString(path, "Other", "Added", "?");
            s.lines = ProfileSectionLines(path, "Report Settings");
        }).join();
        return s;
    };
    {
        ProfileWriteBatch batch;
        ASSERT_TRUE(WritePrivateProfileString("Report Settings", "Scale", "750", path));      // same length
        ASSERT_TRUE(WritePrivateProfileString("Report Settings", "Title", "Harbour Road", path));  // longer
        ASSERT_TRUE(WritePrivateProfileString("Other", "Added", "1", path));                   // a new line
        EXPECT_EQ(ProfileSectionLines(path, "Report Settings"), (NamesProfile{"Scale=750", "Title=Harbour Road"}));
        const Seen meanwhile = readElsewhere();
        EXPECT_EQ(meanwhile.scale, "500");
        EXPECT_EQ(meanwhile.title, "Riverside");
        EXPECT_EQ(meanwhile.width, "12");
        EXPECT_EQ(meanwhile.added, "?");
        EXPECT_EQ(meanwhile.lines, (NamesProfile{"Scale=500", "Title=Riverside"}));
        EXPECT_EQ(ProfileString(path, "Report Settings", "Scale", ""), "750");
        batch.commit();
    }
    const Seen after = readElsewhere();
    EXPECT_EQ(after.scale, "750");
    EXPECT_EQ(after.title, "Harbour Road");
    EXPECT_EQ(after.width, "12");
    EXPECT_EQ(after.added, "1");
    EXPECT_EQ(readFileBytes(path),
              "Pvx file version 1.85\r\n[nodes]\r\n\"NODE_001\",\"1000.000\",\r\n[Report Settings]\r\n"
              "Scale=750\r\nTitle=Harbour Road\r\n\r\n[Other]\r\nWidth=12\r\nAdded=1\r\n");
}

// A batch's changes settle into the text its file's cached copy held, once
// nothing else holds that text: a copy still held elsewhere keeps the old
// values, and a change by another program just after the commit is still
// seen by the next batch.
TEST_F(Profile, ACommittedBatchLeavesHeldCopiesAsTheyWereAndSeesTheNextWriter) {
    const std::string path = dir.file("NETWORK.PVX");
    const std::string rows = "Pvx file version 1.85\r\n[nodes]\r\n\"MH01\",\"52.300\",\r\n\"MH02\",\"51.850\",\r\n";
    writeFileBytes(path, rows + "[Report Settings]\r\nScale=500\r\nSheet=A1\r\n");
    const IniFile held(path);
    {
        ProfileWriteBatch batch;
        ASSERT_TRUE(WritePrivateProfileString("Report Settings", "Scale", "250", path));
        ASSERT_TRUE(WritePrivateProfileString("Report Settings", "Sheet", "A3", path));
        batch.commit();
    }
    EXPECT_EQ(readFileBytes(path), rows + "[Report Settings]\r\nScale=250\r\nSheet=A3\r\n");
    EXPECT_EQ(held.value("Report Settings", "Scale"), "500");
    EXPECT_EQ(held.document().bytes(), rows + "[Report Settings]\r\nScale=500\r\nSheet=A1\r\n");
    EXPECT_EQ(ProfileSectionLines(path, "Report Settings"), (NamesProfile{"Scale=250", "Sheet=A3"}));
    // Now the cached copy is the only other holder of the text.
    {
        ProfileWriteBatch batch;
        ASSERT_TRUE(WritePrivateProfileString("Report Settings", "Scale", "100", path));
        batch.commit();
    }
    EXPECT_EQ(readFileBytes(path), rows + "[Report Settings]\r\nScale=100\r\nSheet=A3\r\n");
    EXPECT_EQ(ProfileSectionLines(path, "Report Settings"), (NamesProfile{"Scale=100", "Sheet=A3"}));
    // Another program changes the file at once, in place and to the same size.
    overwriteInPlace(path, rows + "[Report Settings]\r\nScale=100\r\nSheet=A0\r\n");
    {
        ProfileWriteBatch batch;
        ASSERT_TRUE(WritePrivateProfileString("Report Settings", "Scale", "200", path));
        batch.commit();
    }
    EXPECT_EQ(readFileBytes(path), rows + "[Report Settings]\r\nScale=200\r\nSheet=A0\r\n");
    EXPECT_EQ(ProfileValue(path, "Report Settings", "Sheet"), "A0");
}

// A write to a file of no name is refused, and leaves nothing in the folder
// the program was started in: no lock file, no temporary file.
TEST_F(Profile, AWriteToNoFileNameLeavesTheCurrentFolderAlone) {
    const std::filesystem::path started = dir.path() / "started here";
    std::filesystem::create_directory(started);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(started);
    EXPECT_FALSE(WritePrivateProfileString("Plot A", "scale", "500", ""));
    EXPECT_EQ(gProfileLastError, err::PathNotFound);
    int error = 0;
    try {
        SetProfileValue("", "Plot A", "scale", "500");
    } catch (const RuntimeError& e) {
        error = e.number();
    }
    EXPECT_EQ(error, err::PathNotFound);
    {
        ProfileFileLock lock("");
    }
    std::filesystem::current_path(before);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(started)) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{});
}

TEST_F(Profile, ABatchThatCannotBeWrittenLeavesTheOldFile) {
    // A file that cannot be written is refused at its first write, as without a batch.
    {
        ProfileWriteBatch batch;
        EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", dir.file("no/folder/x.ini")));
        EXPECT_EQ(gProfileLastError, err::PathNotFound);
        const std::string readOnly = dir.file("readonly.ini");
        writeFileBytes(readOnly, "[S]\r\nk=1\r\n");
        ::chmod(readOnly.c_str(), 0444);
        EXPECT_FALSE(WritePrivateProfileString("S", "k", "2", readOnly));
        EXPECT_EQ(gProfileLastError, err::PermissionDenied);
        // An IniFile saved in the batch is refused at its save, and keeps its
        // edits: the batch would otherwise drop them at its commit.
        IniFile f(readOnly);
        f.setValue("S", "k", "3");
        int error = 0;
        try {
            f.save();
        } catch (const RuntimeError& e) {
            error = e.number();
        }
        EXPECT_EQ(error, err::PermissionDenied);
        EXPECT_TRUE(f.modified());
        // A folder, and no file name at all, are refused at once too.
        EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", dir.path().string()));
        EXPECT_EQ(gProfileLastError, err::PathFileAccess);
        EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", ""));
        EXPECT_EQ(gProfileLastError, err::PathNotFound);
        batch.commit();
        EXPECT_EQ(readFileBytes(readOnly), "[S]\r\nk=1\r\n");
    }
    // The disc runs out while the batch is written (any write past 1 KB fails,
    // even for root): both files keep what they had, the error is raised
    // after the other file was written, and no temporary file is left.
    const std::string path = dir.file("kyr.ini"), small = dir.file("small.ini");
    const std::string good = "[settings]\r\nlast=A\r\n";
    writeFileBytes(path, good);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    int error = 0;
    {
        ProfileWriteBatch batch;
        for (int k = 0; k < 200; ++k)
            SetProfileValue(path, "settings", "key" + std::to_string(k), std::string(20, 'x'));
        SetProfileValue(small, "settings", "last", "B");
        rlimit limit = old;
        limit.rlim_cur = 1024;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        try {
            batch.commit();
        } catch (const RuntimeError& e) {
            error = e.number();
        }
        ::setrlimit(RLIMIT_FSIZE, &old);
    }
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(error, err::DiskFull);
    EXPECT_EQ(readFileBytes(path), good);
    EXPECT_EQ(ProfileString(path, "settings", "key5", "none"), "none");
    EXPECT_EQ(readFileBytes(small), "[settings]\r\nlast=B\r\n");
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    // A batch left without commit writes as it closes, the error kept.
    ::setrlimit(RLIMIT_FSIZE, &old);
    {
        rlimit limit = old;
        limit.rlim_cur = 1024;
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ProfileWriteBatch batch;
        for (int k = 0; k < 200; ++k)
            ASSERT_TRUE(WritePrivateProfileString("settings", ("key" + std::to_string(k)).c_str(),
                                                  std::string(20, 'y').c_str(), path));
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(gProfileLastError, err::DiskFull);
    EXPECT_EQ(readFileBytes(path), good);
}

TEST_F(Profile, WinIniStandIn) {
    gWinIniPath = dir.file("win.ini");
    EXPECT_EQ(WinIniPath(), dir.file("win.ini"));
    std::vector<char> buf(256);
    EXPECT_EQ(GetProfileString("Kyr Programs", "varnel", "Not Found", buf.data(), 256), 9u);
    EXPECT_TRUE(WriteProfileString("Kyr Programs", "varnel", "/opt/kyr/varnel"));
    EXPECT_EQ(GetProfileString("kyr programs", "VARNEL", "Not Found", buf.data(), 256), 15u);
    EXPECT_STREQ(buf.data(), "/opt/kyr/varnel");
    ResetProfileState();
    EXPECT_NE(WinIniPath(), dir.file("win.ini"));
    EXPECT_NE(WinIniPath().find("fluvanta/win.ini"), std::string::npos);
}
