#include "users/history/HistoryFile.h"

#include <gtest/gtest.h>

#include "common/ProjectSettings.h"
#include "platform/runtime/DateTime.h"

using namespace fluvanta;

TEST(HistoryFile, ARecordWithTheDetailAbcTakes23BytesLittleEndian) {
    HistoryRecord r;
    r.fileKind = 1;
    r.fileIndex = 2;
    r.userIndex = 3;
    r.eventGroup = 14;
    r.eventNumber = -1;
    r.when = 1.5;
    r.detail = "abc";
    std::string bytes;
    EncodeHistoryRecord(bytes, r);
    ASSERT_EQ(bytes.size(), 23u);
    EXPECT_EQ(EncodedSize(r), 23u);
    const std::string expected = std::string("\x01\x00\x02\x00\x03\x00\x0e\x00\xff\xff", 10) +
                                 std::string("\x00\x00\x00\x00\x00\x00\xf8\x3f", 8) + std::string("\x03\x00", 2) + "abc";
    EXPECT_EQ(bytes, expected);
    std::size_t pos = 0;
    HistoryRecord back;
    ASSERT_TRUE(DecodeHistoryRecord(bytes, pos, back));
    EXPECT_EQ(pos, 23u);
    EXPECT_EQ(back, r);
}

TEST(HistoryFile, TextsAreKeptByteForByte) {
    HistoryRecord r;
    r.detail = std::string("Caf\xe9 \x80 5\xb0", 9);  // Windows-1252: e acute, euro, degree
    std::string bytes;
    EncodeHistoryRecord(bytes, r);
    std::size_t pos = 0;
    HistoryRecord back;
    ASSERT_TRUE(DecodeHistoryRecord(bytes, pos, back));
    EXPECT_EQ(back.detail, r.detail);
}

TEST(HistoryFile, ARecordCutShortDoesNotDecode) {
    HistoryRecord r;
    r.detail = "abc";
    std::string bytes;
    EncodeHistoryRecord(bytes, r);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::size_t pos = 0;
        HistoryRecord back;
        EXPECT_FALSE(DecodeHistoryRecord(std::string_view(bytes).substr(0, n), pos, back)) << n;
        EXPECT_EQ(pos, 0u);
    }
}

TEST(HistoryFile, TheHeadHoldsHeaderVersionAndLastIndex) {
    const std::string head = EncodeHistoryHead(-1);
    ASSERT_EQ(head.size(), 26u);
    EXPECT_EQ(head.substr(0, 20), "Kyr Binary File 2010");
    EXPECT_EQ(head.substr(20), std::string("\x01\x00\xff\xff\xff\xff", 6));
    const HistoryHead h = ReadHistoryHead(head);
    EXPECT_EQ(h.kind, HistoryHead::Kind::Valid);
    EXPECT_EQ(h.lastIndex, -1);
}

TEST(HistoryFile, HeadsThatAreNotAHistory) {
    struct Case {
        std::string bytes;
        HistoryHead::Kind kind;
    } cases[] = {
        {"", HistoryHead::Kind::Empty},
        {"kyr Binary File 2010" + std::string(6, '\0'), HistoryHead::Kind::WrongHeader},  // one letter's case
        {"Kyr Binary File 1   " + std::string(6, '\0'), HistoryHead::Kind::WrongHeader},
        {"Kyr Binary", HistoryHead::Kind::WrongHeader},
        {"Kyr Binary File 2010\x01", HistoryHead::Kind::Short},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadHistoryHead(c.bytes).kind, c.kind) << c.bytes;
}

TEST(HistoryFile, NoonOn31December1899IsOnePointFive) {
    EXPECT_DOUBLE_EQ(DateSerial(1899, 12, 31) + TimeSerial(12, 0, 0), 1.5);
}

TEST(HistoryFile, FileKindsByTheirThreeLetterExtension) {
    struct Case {
        const char* name;
        int kind;
    } cases[] = {{"site.gpf", 1}, {"SITE.GPF", 1}, {"r.pdf", 2}, {"a.sec", 3}, {"a.nst", 4}, {"a.tun", 5},
                 {"a.rep", 6},    {"a.dxf", 7},    {"a.DWG", 7}, {"a.pvx", 0}, {"a.gpfx", 0}, {"gpf", 0},
                 {"a.gp", 0},     {"c:\\x.gpf\\net", 0}};
    for (const Case& c : cases) EXPECT_EQ(FileKindOfName(c.name), c.kind) << c.name;
}

TEST(HistoryFile, PathsOfTheProject) {
    ResetProjectSettings();
    gProjectFolder = "/jobs/Depot";
    gProjectName = "Depot";
    EXPECT_EQ(HistoryFilePath(), "/jobs/Depot/History.bin");
    EXPECT_EQ(HistoryIniPath(), "/jobs/Depot/Depot.ini");
    gProjectFolder = "/jobs/Depot/";
    EXPECT_EQ(HistoryFilePath(), "/jobs/Depot/History.bin");
    ResetProjectSettings();
}
