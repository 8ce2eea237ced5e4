#include "network/library/DefaultLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>

#include "platform/runtime/RuntimeError.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using fluvanta::test::readFileBytes;
using fluvanta::test::TempDir;
using fluvanta::test::writeFileBytes;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> splitCrLf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0, at;
    while ((at = bytes.find("\r\n", start)) != std::string::npos) {
        lines.push_back(bytes.substr(start, at - start));
        start = at + 2;
    }
    EXPECT_EQ(start, bytes.size()) << "text after the last CR LF";
    return lines;
}

// Fields of a line split at commas outside double quotes.
std::size_t fieldCount(const std::string& line) {
    std::size_t n = 1;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) ++n;
    }
    return n;
}

const std::string kOldText = "Pvx definitions file version 2.0\r\n[manholes]\r\n";

struct Folders {
    TempDir tmp;
    std::string support = tmp.file("support");
    std::string project = tmp.file("project");
    Folders() {
        fs::create_directories(support);
        fs::create_directories(project);
        writeFileBytes(project + "/Job1.ini", "[Startup Library]\r\n");
    }
    std::string supportCopy() const { return support + "/defaultPvxlibrary.ndf"; }
    std::string backup() const { return support + "/defaultPvxlibrary_old.ndf"; }
    std::string projectCopy() const { return project + "/defaultPvxlibrary.ndf"; }
};

std::string writtenFile() {
    std::string bytes = DefaultLibraryText();
    return bytes + "\r\n";
}

}  // namespace

TEST(DefaultLibraryText, SizeLinesAndSections) {
    const std::string& text = DefaultLibraryText();
    EXPECT_EQ(text.size(), 37438u);
    std::vector<std::string> lines = splitCrLf(text);
    ASSERT_EQ(lines.size(), 311u);
    EXPECT_EQ(lines[0], kLibraryVersionLine);

    std::map<std::string, std::size_t> rows, titles;
    std::string section;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        for (unsigned char c : l) ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "line " << i + 1;
        if (l.front() == '[') {
            section = l;
            ASSERT_TRUE(l.rfind("header list=", 0) == std::string::npos);
            ASSERT_EQ(lines[i + 1].rfind("header list=", 0), 0u) << section;
            titles[section] = fieldCount(lines[i + 1]);
            ++i;
            continue;
        }
        ++rows[section];
        // Every value is followed by a comma: one empty field more than titles.
        EXPECT_EQ(l.back(), ',') << l;
        EXPECT_EQ(fieldCount(l), titles[section] + 1) << l;
    }
    EXPECT_EQ(rows["[manholes]"], 74u);
    EXPECT_EQ(rows["[pipes]"], 168u);
    EXPECT_EQ(rows["[covers]"], 3u);
    EXPECT_EQ(rows["[slabs]"], 57u);
    EXPECT_EQ(titles["[manholes]"], 13u);
    EXPECT_EQ(titles["[pipes]"], 17u);
    EXPECT_EQ(titles["[covers]"], 6u);
    EXPECT_EQ(titles["[slabs]"], 5u);
    EXPECT_EQ(text.find("[Library]"), std::string::npos);
    EXPECT_EQ(text.find("[ColWidths]"), std::string::npos);

    for (const char* line : {
             "F1a_1200brick,\"foul\",1.200,0.750,0.225,\"unknown\",255,,Inspection,0.000,0.000,0.150,\"no rings\",",
             "Baseunit WW 1200 150,\"storm\",1.200,0.000,0.150,\"unknown\",16744703,,\"Pre-cast base\",0.220,0.000,0.150,,",
             "FD_0100g,\"storm\",0.100,0.010,0.420,0.570,\"unknown\",12615680,SOLID,\"ST2 concrete SHW 2602\",0.075,"
             "\"ST2 concrete SHW 2602\",0.06,\"filter type B SHW 505\",0,0.600,,",
             "FW_0150b,\"foul\",0.150,0.015,0.480,0.780,\"unknown\",255,SOLID,\"granular SHW 503.3(i)\",0.1,"
             "\"granular SHW 503.3(i)\",0.09,\"class 8 SHW 503.3(iv)\",0.39,0.600,,",
             "GRATE,rectangle,0.510,0.504,0.100,grate,",
             "CS1350 CEN1200,1.350,0.000,0.170,1200x675,",
         })
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST(DefaultLibraryFile, WrittenBytesAndLineCount) {
    TempDir tmp;
    const std::string path = tmp.file("lib.ndf");
    ASSERT_TRUE(WriteDefaultLibraryFile(path));
    const std::string bytes = readFileBytes(path);
    EXPECT_EQ(bytes.size(), 37440u);
    EXPECT_EQ(bytes, writtenFile());
    std::vector<std::string> lines = splitCrLf(bytes);
    EXPECT_EQ(lines.size(), 312u);
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 312);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 312);
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);

    // Every byte, pinned by a 64-bit FNV-1a digest of the file as rebuilt
    // independently from the published definition tables: any change to a
    // single value of the built-in library shows here.
    std::uint64_t digest = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) digest = (digest ^ c) * 0x100000001b3ULL;
    EXPECT_EQ(digest, 0x7cd60c0c1dacba21ULL);
}

TEST(DefaultLibraryFile, ManualSave) {
    TempDir tmp;
    DefaultFluvantaLibrary lib;
    EXPECT_FALSE(lib.ManualSave(""));
    EXPECT_FALSE(lib.ManualSave(tmp.file("missing/lib.ndf")));
    EXPECT_TRUE(fs::is_empty(tmp.path()));
    writeFileBytes(tmp.file("mine.ndf"), "old");
    EXPECT_TRUE(lib.ManualSave(tmp.file("mine.ndf")));
    EXPECT_EQ(readFileBytes(tmp.file("mine.ndf")), writtenFile());
    EXPECT_EQ(lib.LastError(), "");
}

TEST(CheckDefaultLibDefFile, WritesMissingCopiesInBothFolders) {
    for (const char* sep : {"", "/", "\\"}) {
        Folders f;
        DefaultFluvantaLibrary lib;
        EXPECT_TRUE(lib.CheckDefaultLibDefFile(f.support + sep, f.project + sep));
        EXPECT_EQ(readFileBytes(f.supportCopy()), writtenFile());
        EXPECT_EQ(readFileBytes(f.projectCopy()), writtenFile());
        EXPECT_FALSE(fs::exists(f.backup()));
        EXPECT_EQ(lib.LastError(), "");
    }
}

TEST(CheckDefaultLibDefFile, RenewsAnOutdatedSupportCopyKeepingABackup) {
    const std::string firstLines[] = {
        kOldText,
        "Pvx definitions file version 2.1 \r\n",  // trailing blank
        "PVX definitions file version 2.1\r\n",   // other letter case
        "",                                       // empty file
        "Pvx definitions file version 2.1\n[manholes]\n",  // no CR: the whole text is the first line
    };
    for (const std::string& old : firstLines) {
        Folders f;
        writeFileBytes(f.supportCopy(), old);
        writeFileBytes(f.backup(), "an older backup");
        DefaultFluvantaLibrary lib;
        EXPECT_TRUE(lib.CheckDefaultLibDefFile(f.support, f.project)) << old;
        EXPECT_EQ(readFileBytes(f.backup()), old);
        EXPECT_EQ(readFileBytes(f.supportCopy()), writtenFile());
    }
}

TEST(CheckDefaultLibDefFile, LeavesCurrentAndProjectCopiesAlone) {
    Folders f;
    const std::string current = "Pvx definitions file version 2.1\r\n[manholes]\r\nmine\r\n";
    writeFileBytes(f.supportCopy(), current);
    writeFileBytes(f.projectCopy(), "");  // any content, even empty
    DefaultFluvantaLibrary lib;
    EXPECT_TRUE(lib.CheckDefaultLibDefFile(f.support, f.project));
    EXPECT_EQ(readFileBytes(f.supportCopy()), current);
    EXPECT_EQ(readFileBytes(f.projectCopy()), "");
    EXPECT_FALSE(fs::exists(f.backup()));
}

TEST(CheckDefaultLibDefFile, BadFoldersGiveTheirMessagesAndWriteNothing) {
    const std::string tail = ".  Please resolve immediately.";
    {
        Folders f;  // a project folder with only a sub-folder
        fs::remove(f.project + "/Job1.ini");
        fs::create_directories(f.project + "/sub");
        writeFileBytes(f.project + "/.hidden", "x");
        DefaultFluvantaLibrary lib;
        EXPECT_FALSE(lib.CheckDefaultLibDefFile(f.support, f.project));
        EXPECT_EQ(lib.LastError(), "Invalid path provided for project and path: " + f.project + tail);
        EXPECT_FALSE(fs::exists(f.supportCopy()));
    }
    {
        Folders f;
        DefaultFluvantaLibrary lib;
        EXPECT_FALSE(lib.CheckDefaultLibDefFile("", f.project));
        EXPECT_EQ(lib.LastError(), "Invalid path provided for support and path: " + tail);
        EXPECT_FALSE(fs::exists(f.projectCopy()));
        EXPECT_FALSE(lib.CheckDefaultLibDefFile(f.support + "/nowhere", f.project));
        EXPECT_EQ(lib.LastError(), "Invalid path provided for support and path: " + f.support + "/nowhere" + tail);
        EXPECT_FALSE(lib.CheckDefaultLibDefFile(f.support, ""));
        EXPECT_EQ(lib.LastError(), "Invalid path provided for project and path: " + tail);
        EXPECT_FALSE(lib.CheckDefaultLibDefFile(f.support, f.project + "/nowhere"));
        EXPECT_EQ(lib.LastError(), "Invalid path provided for project and path: " + f.project + "/nowhere" + tail);
        // A later success leaves the last message in place.
        EXPECT_TRUE(lib.CheckDefaultLibDefFile(f.support, f.project));
        EXPECT_EQ(lib.LastError(), "Invalid path provided for project and path: " + f.project + "/nowhere" + tail);
    }
}

TEST(CheckDefaultLibDefFile, WriteFailures) {
    {
        // The support "folder" is a file: it exists, but nothing can be written in it.
        Folders f;
        const std::string support = f.tmp.file("support.txt");
        writeFileBytes(support, "x");
        DefaultFluvantaLibrary lib;
        EXPECT_FALSE(lib.CheckDefaultLibDefFile(support, f.project));
        EXPECT_EQ(lib.LastError(),
                  "Error encountered creating default library file to " + support + ".  Please resolve immediately.");
        EXPECT_FALSE(fs::exists(f.projectCopy()));
    }
    {
        // A folder stands where the project copy should be written.
        Folders f;
        fs::create_directories(f.projectCopy());
        DefaultFluvantaLibrary lib;
        EXPECT_FALSE(lib.CheckDefaultLibDefFile(f.support, f.project));
        EXPECT_EQ(lib.LastError(), "Error encountered creating default library file to " + f.project +
                                       ".  Please resolve immediately.");
        EXPECT_EQ(readFileBytes(f.supportCopy()), writtenFile());
    }
    {
        // The backup cannot be made (a folder holds its name): the error
        // reaches the caller and the outdated copy stays as it was.
        Folders f;
        writeFileBytes(f.supportCopy(), kOldText);
        fs::create_directories(f.backup() + "/inside");
        DefaultFluvantaLibrary lib;
        EXPECT_THROW(lib.CheckDefaultLibDefFile(f.support, f.project), RuntimeError);
        EXPECT_EQ(readFileBytes(f.supportCopy()), kOldText);
    }
}
