#include "platform/registry/RegistryStore.h"

#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fluvanta {
namespace {

using test::TempDir;

constexpr const char* kDialogKey = "SOFTWARE\\Kyr Surveys\\KyrV2010\\kyr\\File Open Dialog";

struct Stores {
    TempDir dir;
    RegistryStore::Paths paths{dir.file("cfg/user-registry.txt"), dir.file("machine-registry.txt")};
    RegistryStore store{paths};
};

TEST(RegistryStore, KeysAndValuesIgnoreCaseButKeepIt) {
    Stores s;
    auto& r = s.store;
    EXPECT_EQ(r.openKey(HKEY_CURRENT_USER, kDialogKey), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(r.createKey(HKEY_CURRENT_USER, kDialogKey), ERROR_SUCCESS);
    EXPECT_EQ(r.createKey(HKEY_CURRENT_USER, kDialogKey), ERROR_SUCCESS);  // exists already
    EXPECT_EQ(r.openKey(HKEY_CURRENT_USER, "software\\KYR SURVEYS\\kyrv2010\\KYR\\file open dialog\\"),
              ERROR_SUCCESS);
    ASSERT_EQ(r.setValue(HKEY_CURRENT_USER, kDialogKey, "LastDirUsed", RegValue::sz("C:\\Jobs")), ERROR_SUCCESS);

    RegValue v;
    ASSERT_EQ(r.queryValue(HKEY_CURRENT_USER, "Software\\kyr surveys\\KyrV2010\\kyr\\FILE OPEN DIALOG",
                           "lastdirused", v),
              ERROR_SUCCESS);
    EXPECT_EQ(v.type, REG_SZ);
    EXPECT_EQ(v.text(), "C:\\Jobs");

    // Writing under another case replaces the value and keeps the first name.
    ASSERT_EQ(r.setValue(HKEY_CURRENT_USER, kDialogKey, "LASTDIRUSED", RegValue::sz("D:\\")), ERROR_SUCCESS);
    std::vector<std::string> names;
    ASSERT_EQ(r.valueNames(HKEY_CURRENT_USER, kDialogKey, names), ERROR_SUCCESS);
    EXPECT_EQ(names, std::vector<std::string>{"LastDirUsed"});
    ASSERT_EQ(r.subKeyNames(HKEY_CURRENT_USER, "software\\kyr surveys\\kyrv2010", names), ERROR_SUCCESS);
    EXPECT_EQ(names, std::vector<std::string>{"kyr"});

    // A key that has sub-keys is not deleted; a whole tree is.
    EXPECT_EQ(r.deleteKey(HKEY_CURRENT_USER, "SOFTWARE\\Kyr Surveys\\KyrV2010\\kyr"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(r.deleteValue(HKEY_CURRENT_USER, kDialogKey, "lastDirUsed"), ERROR_SUCCESS);
    EXPECT_EQ(r.deleteValue(HKEY_CURRENT_USER, kDialogKey, "lastDirUsed"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(r.deleteKey(HKEY_CURRENT_USER, "software\\kyr surveys\\kyrv2010\\kyr\\file open dialog"),
              ERROR_SUCCESS);
    EXPECT_EQ(r.deleteKey(HKEY_CURRENT_USER, kDialogKey), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(r.deleteTree(HKEY_CURRENT_USER, "SOFTWARE\\Kyr Surveys"), ERROR_SUCCESS);
    EXPECT_EQ(r.openKey(HKEY_CURRENT_USER, "SOFTWARE\\Kyr Surveys"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(r.openKey(HKEY_CURRENT_USER, "SOFTWARE"), ERROR_SUCCESS);
    // The root itself always exists and cannot go.
    EXPECT_EQ(r.openKey(HKEY_CURRENT_USER, ""), ERROR_SUCCESS);
    EXPECT_EQ(r.deleteKey(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);
}

TEST(RegistryStore, MissingKeysAndValuesAndRoots) {
    Stores s;
    auto& r = s.store;
    RegValue v;
    EXPECT_EQ(r.queryValue(HKEY_CURRENT_USER, "Nope", "x", v), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(r.setValue(HKEY_CURRENT_USER, "Nope", "x", RegValue::sz("1")), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(r.createKey(HKEY_CURRENT_USER, "A"), ERROR_SUCCESS);
    EXPECT_EQ(r.queryValue(HKEY_CURRENT_USER, "A", "x", v), ERROR_FILE_NOT_FOUND);
    for (RegRoot bad : {RegRoot{0}, HKEY_USERS, RegRoot{12345}}) {
        EXPECT_EQ(r.openKey(bad, "A"), ERROR_INVALID_HANDLE);
        EXPECT_EQ(r.createKey(bad, "A"), ERROR_INVALID_HANDLE);
    }
    // Nothing was written by the failed calls but the one key.
    RegistryStore again(s.paths);
    std::vector<std::string> names;
    ASSERT_EQ(again.subKeyNames(HKEY_CURRENT_USER, "", names), ERROR_SUCCESS);
    EXPECT_EQ(names, std::vector<std::string>{"A"});
}

TEST(RegistryStore, EnumerationByIndexAndKeyInfo) {
    Stores s;
    auto& r = s.store;
    ASSERT_EQ(r.createKey(HKEY_CURRENT_USER, "K\\beta"), ERROR_SUCCESS);
    ASSERT_EQ(r.createKey(HKEY_CURRENT_USER, "K\\Alpha"), ERROR_SUCCESS);
    ASSERT_EQ(r.setValue(HKEY_CURRENT_USER, "K", "second", RegValue::sz("22")), ERROR_SUCCESS);
    ASSERT_EQ(r.setValue(HKEY_CURRENT_USER, "K", "first-longest", RegValue::binary("12345678")), ERROR_SUCCESS);
    ASSERT_EQ(r.setValue(HKEY_CURRENT_USER, "K", "", RegValue::dword(7)), ERROR_SUCCESS);

    std::string name;
    RegValue v;
    ASSERT_EQ(r.enumValue(HKEY_CURRENT_USER, "K", 0, name, &v), ERROR_SUCCESS);
    EXPECT_EQ(name, "second");  // values in the order written
    ASSERT_EQ(r.enumValue(HKEY_CURRENT_USER, "K", 2, name, &v), ERROR_SUCCESS);
    EXPECT_EQ(name, "");
    EXPECT_EQ(v.dwordValue(), 7u);
    EXPECT_EQ(r.enumValue(HKEY_CURRENT_USER, "K", 3, name), ERROR_NO_MORE_ITEMS);
    ASSERT_EQ(r.enumKey(HKEY_CURRENT_USER, "K", 0, name), ERROR_SUCCESS);
    EXPECT_EQ(name, "Alpha");  // sub-keys alphabetically, without case
    ASSERT_EQ(r.enumKey(HKEY_CURRENT_USER, "K", 1, name), ERROR_SUCCESS);
    EXPECT_EQ(name, "beta");
    EXPECT_EQ(r.enumKey(HKEY_CURRENT_USER, "K", 2, name), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(r.enumKey(HKEY_CURRENT_USER, "Missing", 0, name), ERROR_FILE_NOT_FOUND);

    RegKeyInfo info;
    ASSERT_EQ(r.queryInfoKey(HKEY_CURRENT_USER, "K", info), ERROR_SUCCESS);
    EXPECT_EQ(info.subKeyCount, 2u);
    EXPECT_EQ(info.valueCount, 3u);
    EXPECT_EQ(info.maxSubKeyLen, 5u);
    EXPECT_EQ(info.maxValueNameLen, 13u);
    EXPECT_EQ(info.maxValueLen, 8u);
}

TEST(RegistryStore, QueryValueExSizeProtocol) {
    Stores s;
    auto& r = s.store;
    ASSERT_EQ(r.createKey(HKEY_CURRENT_USER, "K"), ERROR_SUCCESS);
    ASSERT_EQ(r.setValue(HKEY_CURRENT_USER, "K", "v", RegValue::sz("abc")), ERROR_SUCCESS);
    std::uint32_t type = 99, size = 0;
    EXPECT_EQ(r.queryValueEx(HKEY_CURRENT_USER, "K", "v", &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 4u);  // the terminating NUL counts
    char buf[8] = {};
    size = 2;
    EXPECT_EQ(r.queryValueEx(HKEY_CURRENT_USER, "K", "v", &type, buf, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 4u);
    size = sizeof buf;
    EXPECT_EQ(r.queryValueEx(HKEY_CURRENT_USER, "K", "v", nullptr, buf, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::string(buf, 4), std::string("abc\0", 4));
    // A buffer of exactly the value's size is enough.
    char exact[4] = {};
    size = sizeof exact;
    EXPECT_EQ(r.queryValueEx(HKEY_CURRENT_USER, "K", "v", nullptr, exact, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::string(exact, 4), std::string("abc\0", 4));
    EXPECT_EQ(r.queryValueEx(HKEY_CURRENT_USER, "K", "v", nullptr, buf, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(r.queryValueEx(HKEY_CURRENT_USER, "K", "none", &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // An empty binary value holds no bytes at all: it answers size 0 and
    // leaves the buffer as it was.
    ASSERT_EQ(r.setValue(HKEY_CURRENT_USER, "K", "empty", RegValue::binary("")), ERROR_SUCCESS);
    size = sizeof buf;
    buf[0] = 'x';
    EXPECT_EQ(r.queryValueEx(HKEY_CURRENT_USER, "K", "empty", &type, buf, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(buf[0], 'x');
}

TEST(RegistryStore, EveryKindSurvivesTheFileByteForByte) {
    Stores s;
    const std::vector<std::pair<std::string, RegValue>> values = {
        {"plain", RegValue::sz("C:\\Program Files\\Kyr \"quoted\"")},
        {"ansi", RegValue::sz("caf\xE9 \x80 100%")},
        {"control", RegValue::sz("a\tb\r\nc\x01\x7F")},
        {"empty", RegValue::sz("")},
        {"expand", RegValue::expandSz("%TEMP%\\x")},
        {"multi", RegValue::multiSz({"one", "two, three", "\"4\""})},
        {"multiEmpty", RegValue::multiSz({})},
        {"dword", RegValue::dword(0xDEADBEEF)},
        {"binary", RegValue::binary(std::string("\x00\x01\xFF", 3))},
        {"binaryEmpty", RegValue::binary("")},
        {"nulInside", RegValue{REG_SZ, std::string("ab\0cd\0", 6)}},
        {"noTerminator", RegValue{REG_SZ, "xyz"}},
        {"shortDword", RegValue{REG_DWORD, "\x01\x02"}},
        {"bigEndian", RegValue{REG_DWORD_BIG_ENDIAN, std::string("\x00\x00\x01\x02", 4)}},
        {"none", RegValue{REG_NONE, ""}},
        {"", RegValue::sz("default value")},
        {"name \"with\" \\ odd\xE9", RegValue::dword(1)},
        {"a=b; c", RegValue::sz("x=1; \"y\" # z")},
        {"; not a comment", RegValue::sz("[not a key]")},
    };
    const std::string key = "Caf\xE9\\100% [x]\\Sub";
    ASSERT_EQ(s.store.createKey(HKEY_CURRENT_USER, key), ERROR_SUCCESS);
    ASSERT_EQ(s.store.createKey(HKEY_CURRENT_USER, "Empty\\Leaf"), ERROR_SUCCESS);
    for (const auto& [name, v] : values)
        ASSERT_EQ(s.store.setValue(HKEY_CURRENT_USER, key, name, v), ERROR_SUCCESS) << name;

    auto text = test::readFileBytes(s.paths.userFile);
    for (unsigned char c : text) ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << "byte " << int(c);

    RegistryStore fresh(s.paths);
    std::string name;
    RegValue v;
    for (std::uint32_t i = 0; i < values.size(); ++i) {
        ASSERT_EQ(fresh.enumValue(HKEY_CURRENT_USER, key, i, name, &v), ERROR_SUCCESS);
        EXPECT_EQ(name, values[i].first);
        EXPECT_EQ(v, values[i].second) << name;
    }
    EXPECT_EQ(fresh.openKey(HKEY_CURRENT_USER, "empty\\leaf"), ERROR_SUCCESS);
    EXPECT_EQ(fresh.openKey(HKEY_CURRENT_USER, "CAF\xC9"), ERROR_SUCCESS);  // accented letters fold too
}

TEST(RegistryStore, ChangesOfAnotherProgramAreSeenAndKept) {
    Stores s;
    RegistryStore other(s.paths);
    ASSERT_EQ(s.store.createKey(HKEY_CURRENT_USER, "K"), ERROR_SUCCESS);
    ASSERT_EQ(other.setValue(HKEY_CURRENT_USER, "K", "a", RegValue::sz("1")), ERROR_SUCCESS);
    ASSERT_EQ(s.store.setValue(HKEY_CURRENT_USER, "K", "b", RegValue::sz("2")), ERROR_SUCCESS);
    RegValue v;
    EXPECT_EQ(other.queryValue(HKEY_CURRENT_USER, "K", "b", v), ERROR_SUCCESS);
    EXPECT_EQ(s.store.queryValue(HKEY_CURRENT_USER, "K", "a", v), ERROR_SUCCESS);
    EXPECT_EQ(v.text(), "1");
    // No temporary file is left behind.
    for (const auto& e : std::filesystem::directory_iterator(s.dir.path() / "cfg"))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
}

namespace {
std::size_t openFileCount() {
    std::size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)e;
        ++n;
    }
    return n;
}
}  // namespace

// Reading the file again, as each look after another program's change does,
// leaves no file open: a long session does not run out of them.
TEST(RegistryStore, ReadingTheFileLeavesNoFileOpen) {
    Stores s;
    ASSERT_EQ(s.store.createKey(HKEY_CURRENT_USER, kDialogKey), ERROR_SUCCESS);
    ASSERT_EQ(s.store.setValue(HKEY_CURRENT_USER, kDialogKey, "Last Folder", RegValue::sz("/jobs/A1")), ERROR_SUCCESS);
    const std::size_t before = openFileCount();
    for (int i = 0; i < 5; ++i) {
        RegistryStore fresh(s.paths);  // reads the file at its first look
        RegValue v;
        ASSERT_EQ(fresh.queryValue(HKEY_CURRENT_USER, kDialogKey, "last folder", v), ERROR_SUCCESS);
        EXPECT_EQ(v.text(), "/jobs/A1");
    }
    EXPECT_EQ(openFileCount(), before);
}

// Another program's change is seen however it was made: in place with the
// size and time kept but new bytes written later (the time moves), in place
// with the time put back but a new size, and renamed over with the size and
// the time of the file it replaced (a new file). Each is read again before
// the next look, and the next change keeps it.
TEST(RegistryStore, AnotherProgramsChangeIsSeenHoweverTheFileWasReplaced) {
    Stores s;
    ASSERT_EQ(s.store.createKey(HKEY_CURRENT_USER, kDialogKey), ERROR_SUCCESS);
    ASSERT_EQ(s.store.setValue(HKEY_CURRENT_USER, kDialogKey, "LastDirUsed", RegValue::sz("/jobs/A")), ERROR_SUCCESS);
    const std::string file = s.paths.userFile;
    auto mtimeOf = [&] {
        struct stat st {};
        ::stat(file.c_str(), &st);
        return st.st_mtim;
    };
    auto setMtime = [&](const std::string& path, timespec when) {
        const timespec times[2] = {when, when};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    };
    auto lastDir = [&] {
        RegValue v;
        return s.store.queryValue(HKEY_CURRENT_USER, kDialogKey, "LastDirUsed", v) == ERROR_SUCCESS ? v.text()
                                                                                                     : "?";
    };
    auto edited = [&](const std::string& from, const std::string& to) {
        std::string text = test::readFileBytes(file);
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos);
        return text.replace(at, from.size(), to);
    };
    ASSERT_EQ(lastDir(), "/jobs/A");
    const timespec first = mtimeOf();

    // In place, the same size, a later time.
    {
        const std::string text = edited("/jobs/A", "/jobs/B");
        std::FILE* f = std::fopen(file.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        timespec later = first;
        later.tv_sec += 5;
        setMtime(file, later);
    }
    EXPECT_EQ(lastDir(), "/jobs/B");

    // In place, the time put back, a new size.
    const timespec second = mtimeOf();
    {
        const std::string text = edited("/jobs/B", "/jobs/Depot");
        std::FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        setMtime(file, second);
    }
    EXPECT_EQ(lastDir(), "/jobs/Depot");

    // Renamed over: the same size and time, another file.
    const timespec third = mtimeOf();
    {
        const std::string other = file + ".new";
        test::writeFileBytes(other, edited("/jobs/Depot", "/jobs/Drain"));
        setMtime(other, third);
        ASSERT_EQ(std::rename(other.c_str(), file.c_str()), 0);
    }
    EXPECT_EQ(lastDir(), "/jobs/Drain");

    // The next change keeps what the other program wrote.
    ASSERT_EQ(s.store.setValue(HKEY_CURRENT_USER, kDialogKey, "LastTab", RegValue::dword(2)), ERROR_SUCCESS);
    RegistryStore fresh(s.paths);
    RegValue v;
    ASSERT_EQ(fresh.queryValue(HKEY_CURRENT_USER, kDialogKey, "LastDirUsed", v), ERROR_SUCCESS);
    EXPECT_EQ(v.text(), "/jobs/Drain");
}

// A settings file that cannot be read is never taken for an empty one: the
// user is told, and no change is saved over it.
TEST(RegistryStore, AFileThatCannotBeReadIsNeverReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may read any file";
    Stores s;
    ASSERT_EQ(s.store.createKey(HKEY_CURRENT_USER, kDialogKey), ERROR_SUCCESS);
    ASSERT_EQ(s.store.setValue(HKEY_CURRENT_USER, kDialogKey, "LastDirUsed", RegValue::sz("/jobs/A")), ERROR_SUCCESS);
    const std::string before = test::readFileBytes(s.paths.userFile);
    ASSERT_EQ(::chmod(s.paths.userFile.c_str(), 0), 0);
    ScriptedUi ui;
    UiOverride use(ui);
    ui.pushAnswer(vbOK);
    RegistryStore other(s.paths);
    EXPECT_EQ(other.setValue(HKEY_CURRENT_USER, "", "x", RegValue::sz("1")), ERROR_ACCESS_DENIED);
    EXPECT_EQ(other.createKey(HKEY_CURRENT_USER, "K"), ERROR_ACCESS_DENIED);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find("cannot be read"), std::string::npos);
    ASSERT_EQ(::chmod(s.paths.userFile.c_str(), 0600), 0);
    EXPECT_EQ(test::readFileBytes(s.paths.userFile), before);
}

TEST(RegistryStore, MachineFileIsReadOnly) {
    Stores s;
    const std::string machine =
        "[SOFTWARE\\Kyr Surveys]\n"
        "\"Support Path\"=sz:\"/srv/kyr\"\n"
        "\"ALLUSERS\"=dword:00000001\n";
    test::writeFileBytes(s.paths.machineFile, machine);
    auto& r = s.store;
    RegValue v;
    ASSERT_EQ(r.queryValue(HKEY_LOCAL_MACHINE, "software\\kyr surveys", "support path", v), ERROR_SUCCESS);
    EXPECT_EQ(v.text(), "/srv/kyr");
    ASSERT_EQ(r.queryValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kyr Surveys", "ALLUSERS", v), ERROR_SUCCESS);
    EXPECT_EQ(v.dwordValue(), 1u);

    EXPECT_EQ(r.createKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kyr Surveys"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(r.setValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kyr Surveys", "x", RegValue::sz("1")), ERROR_ACCESS_DENIED);
    EXPECT_EQ(r.deleteValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kyr Surveys", "ALLUSERS"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(r.deleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kyr Surveys"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(r.deleteTree(HKEY_LOCAL_MACHINE, "SOFTWARE"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(test::readFileBytes(s.paths.machineFile), machine);
    // HKLM and HKCU are separate trees.
    EXPECT_EQ(r.openKey(HKEY_CURRENT_USER, "SOFTWARE\\Kyr Surveys"), ERROR_FILE_NOT_FOUND);
}

TEST(RegistryStore, MissingMachineFileHasNoKeys) {
    Stores s;
    EXPECT_EQ(s.store.openKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kyr Surveys"), ERROR_FILE_NOT_FOUND);
    // A missing key lists no names, whatever the caller's list held.
    std::vector<std::string> names{"left over"};
    EXPECT_EQ(s.store.valueNames(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kyr Surveys", names), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(names.empty());
    names = {"left over"};
    EXPECT_EQ(s.store.subKeyNames(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kyr Surveys", names), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(s.store.openKey(HKEY_LOCAL_MACHINE, ""), ERROR_SUCCESS);
    EXPECT_FALSE(std::filesystem::exists(s.paths.machineFile));
}

TEST(RegistryStore, ClassesRootLivesInTheUserFile) {
    Stores s;
    ASSERT_EQ(s.store.openKey(HKEY_CLASSES_ROOT, ""), ERROR_SUCCESS);
    ASSERT_EQ(s.store.createKey(HKEY_CLASSES_ROOT, ".tdc"), ERROR_SUCCESS);
    ASSERT_EQ(s.store.setValue(HKEY_CLASSES_ROOT, ".tdc", "", RegValue::sz("Tool.Doc")), ERROR_SUCCESS);
    RegValue v;
    ASSERT_EQ(s.store.queryValue(HKEY_CURRENT_USER, "Software\\Classes\\.TDC", "", v), ERROR_SUCCESS);
    EXPECT_EQ(v.text(), "Tool.Doc");
    EXPECT_EQ(s.store.deleteKey(HKEY_CLASSES_ROOT, ""), ERROR_ACCESS_DENIED);
}

TEST(RegistryStore, DamagedUserFileIsKeptAndReported) {
    Stores s;
    std::filesystem::create_directories(s.dir.path() / "cfg");
    const std::string damaged = "[K]\n\"a\"=sz:\"1\"\n\"b\"=sz:\"unclosed\n";
    test::writeFileBytes(s.paths.userFile, damaged);
    ScriptedUi ui;
    UiOverride use(ui);
    ui.pushAnswer(vbOK);

    RegValue v;
    EXPECT_EQ(s.store.queryValue(HKEY_CURRENT_USER, "K", "a", v), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(ui.boxes().size(), 1u);
    const auto box = ui.boxes()[0];
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_NE(box.text.find(s.paths.userFile), std::string::npos);
    EXPECT_NE(box.text.find("line 3"), std::string::npos);
    EXPECT_NE(s.store.fileProblem(HKEY_CURRENT_USER).find("line 3"), std::string::npos);
    EXPECT_EQ(test::readFileBytes(s.paths.userFile + ".bak"), damaged);

    // The store goes on; the first change writes a sound file in its place.
    ASSERT_EQ(s.store.createKey(HKEY_CURRENT_USER, "K"), ERROR_SUCCESS);
    RegistryStore fresh(s.paths);
    EXPECT_EQ(fresh.openKey(HKEY_CURRENT_USER, "K"), ERROR_SUCCESS);
    EXPECT_EQ(fresh.fileProblem(HKEY_CURRENT_USER), "");
    EXPECT_EQ(ui.boxes().size(), 1u);  // told once

    // The same damage again reuses the identical copy; other damage gets a new one.
    test::writeFileBytes(s.paths.userFile, damaged);
    ui.pushAnswer(vbOK);
    EXPECT_EQ(fresh.openKey(HKEY_CURRENT_USER, "K"), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(std::filesystem::exists(s.paths.userFile + ".bak.1"));
    test::writeFileBytes(s.paths.userFile, "garbage\n");
    ui.pushAnswer(vbOK);
    EXPECT_EQ(fresh.openKey(HKEY_CURRENT_USER, "K"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(test::readFileBytes(s.paths.userFile + ".bak.1"), "garbage\n");

    // Asked first, a store reads the file to answer.
    ui.pushAnswer(vbOK);
    RegistryStore first(s.paths);
    EXPECT_NE(first.fileProblem(HKEY_CURRENT_USER).find("line 1"), std::string::npos);
}

// A settings file cut short inside the list on its last line (a copy or a
// disc that stopped part way) is not taken as whole: the places after the
// cut would be lost at the next save. It is kept whole as the copy and
// reported.
TEST(RegistryStore, AFileCutShortInsideItsLastListIsKeptAndReported) {
    Stores s;
    ASSERT_EQ(s.store.createKey(HKEY_CURRENT_USER, kDialogKey), ERROR_SUCCESS);
    ASSERT_EQ(s.store.setValue(HKEY_CURRENT_USER, kDialogKey, "LastDirUsed", RegValue::sz("/jobs/Depot")),
              ERROR_SUCCESS);
    ASSERT_EQ(s.store.setValue(HKEY_CURRENT_USER, kDialogKey, "Places",
                               RegValue::multiSz({"/jobs/Depot", "/jobs/Outfall", "/srv/survey"})),
              ERROR_SUCCESS);
    const std::string whole = test::readFileBytes(s.paths.userFile);
    const std::string last = "\"Places\"=multi_sz:\"/jobs/Depot\",\"/jobs/Outfall\",\"/srv/survey\"\n";
    ASSERT_TRUE(whole.ends_with(last)) << whole;
    // Cut after the second place.
    const std::string cut = whole.substr(0, whole.size() - std::string(",\"/srv/survey\"\n").size());
    test::writeFileBytes(s.paths.userFile, cut);

    ScriptedUi ui;
    UiOverride use(ui);
    ui.pushAnswer(vbOK);
    RegistryStore fresh(s.paths);
    RegValue v;
    EXPECT_EQ(fresh.queryValue(HKEY_CURRENT_USER, kDialogKey, "Places", v), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find("cut short"), std::string::npos) << ui.boxes()[0].text;
    EXPECT_EQ(test::readFileBytes(s.paths.userFile + ".bak"), cut);
}

// A file with a key path deeper than the registry allows: kept as .bak and
// reported like any damaged file; the next write is a small sound file.
TEST(RegistryStore, TheDeepKeyFileIsKeptReportedAndReplacedByASmallOne) {
    Stores s;
    std::filesystem::create_directories(s.dir.path() / "cfg");
    const std::string deep = test::readFileBytes(test::fixturePath("registry/deep-key-20k.txt"));
    test::writeFileBytes(s.paths.userFile, deep);
    ScriptedUi ui;
    UiOverride use(ui);
    ui.pushAnswer(vbOK);
    ASSERT_EQ(s.store.createKey(HKEY_CURRENT_USER, "Software\\Kyr Surveys"), ERROR_SUCCESS);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find("512"), std::string::npos) << ui.boxes()[0].text;
    EXPECT_EQ(test::readFileBytes(s.paths.userFile + ".bak"), deep);
    EXPECT_LT(test::readFileBytes(s.paths.userFile).size(), 1000u);
}

TEST(RegistryStore, KeysDeeperThanTheFileCanHoldAreRefused) {
    Stores s;
    std::string path;
    for (int i = 0; i < 512; ++i) path += i ? "\\k" : "k";
    EXPECT_EQ(s.store.createKey(HKEY_CURRENT_USER, path), ERROR_SUCCESS);
    EXPECT_EQ(s.store.createKey(HKEY_CURRENT_USER, path + "\\k"), ERROR_INVALID_PARAMETER);
    // HKEY_CLASSES_ROOT lies two keys down in the same file.
    EXPECT_EQ(s.store.createKey(HKEY_CLASSES_ROOT, path.substr(4)), ERROR_SUCCESS);
    EXPECT_EQ(s.store.createKey(HKEY_CLASSES_ROOT, path.substr(2)), ERROR_INVALID_PARAMETER);
    RegistryStore fresh(s.paths);
    EXPECT_EQ(fresh.openKey(HKEY_CURRENT_USER, path), ERROR_SUCCESS);
    EXPECT_EQ(fresh.fileProblem(HKEY_CURRENT_USER), "");
}

TEST(RegistryStore, DamagedFileWithoutRoomForACopyIsNeverReplaced) {
    Stores s;
    std::filesystem::create_directories(s.dir.path() / "cfg");
    const std::string damaged = "not a store\n";
    test::writeFileBytes(s.paths.userFile, damaged);
    // Every name a copy could take is already used by something else.
    std::filesystem::create_directory(s.paths.userFile + ".bak");
    for (int n = 1; n < 100; ++n) std::filesystem::create_directory(s.paths.userFile + ".bak." + std::to_string(n));
    ScriptedUi ui;
    UiOverride use(ui);
    ui.pushAnswer(vbOK);
    EXPECT_EQ(s.store.createKey(HKEY_CURRENT_USER, "K"), ERROR_REGISTRY_CORRUPT);
    EXPECT_NE(ui.boxes().at(0).text.find("will not be saved"), std::string::npos);
    EXPECT_EQ(s.store.setValue(HKEY_CURRENT_USER, "", "x", RegValue::sz("1")), ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(test::readFileBytes(s.paths.userFile), damaged);
}

TEST(RegistryStore, AFailedSaveIsReportedAndNotRemembered) {
    TempDir dir;
    test::writeFileBytes(dir.file("plain-file"), "x");
    RegistryStore store({dir.file("plain-file/user-registry.txt"), dir.file("m.txt")});
    EXPECT_NE(store.createKey(HKEY_CURRENT_USER, "K"), ERROR_SUCCESS);
    // A folder on the path that is a file: no permission is at fault.
    EXPECT_EQ(store.createKey(HKEY_CURRENT_USER, "K"), ERROR_WRITE_FAULT);
    EXPECT_EQ(store.openKey(HKEY_CURRENT_USER, "K"), ERROR_FILE_NOT_FOUND);
}

TEST(RegistryStore, DamagedMachineFileIsReportedAndIgnored) {
    Stores s;
    test::writeFileBytes(s.paths.machineFile, "[SOFTWARE]\n\"x\"=dword:12\n");
    ScriptedUi ui;
    UiOverride use(ui);
    ui.pushAnswer(vbOK);
    EXPECT_EQ(s.store.openKey(HKEY_LOCAL_MACHINE, "SOFTWARE"), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find("ignored"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(s.paths.machineFile + ".bak"));
}

TEST(RegistryStore, DefaultPathsFollowTheEnvironment) {
    TempDir dir;
    test::ScopedEnv user("FLUVANTA_USER_REGISTRY", std::nullopt);
    test::ScopedEnv config("XDG_CONFIG_HOME", dir.path().string());
    test::ScopedEnv machine("FLUVANTA_MACHINE_REGISTRY", dir.file("m.txt"));
    test::ScopedEnv home("HOME", dir.path().string());
    auto p = RegistryStore::defaultPaths();
    EXPECT_EQ(p.userFile, dir.file("fluvanta/user-registry.txt"));
    EXPECT_EQ(p.machineFile, dir.file("m.txt"));
    {
        test::ScopedEnv named("FLUVANTA_USER_REGISTRY", dir.file("u.txt"));
        EXPECT_EQ(RegistryStore::defaultPaths().userFile, dir.file("u.txt"));
    }
    test::ScopedEnv noMachine("FLUVANTA_MACHINE_REGISTRY", std::nullopt);
    test::ScopedEnv relative("XDG_CONFIG_HOME", "relative/ignored");
    p = RegistryStore::defaultPaths();
    EXPECT_EQ(p.userFile, dir.file(".config/fluvanta/user-registry.txt"));
    EXPECT_EQ(p.machineFile, "/etc/fluvanta/machine-registry.txt");

    // The process-wide store takes them on first use; a test store can stand in.
    resetRegistry();
    EXPECT_EQ(registry().paths().userFile, p.userFile);
    Stores s;
    {
        RegistryOverride use(s.store);
        EXPECT_EQ(&registry(), &s.store);
    }
    EXPECT_EQ(registry().paths().userFile, p.userFile);
    resetRegistry();
}

}  // namespace
}  // namespace fluvanta
