#include "users/history/TrackingConversion.h"

#include <array>
#include <csignal>
#include <sys/resource.h>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "HistoryTestSupport.h"
#include "users/history/ProjectHistory.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "users/history/TrackingImport.h"

using namespace fluvanta;
using fluvanta::test::readFileBytes;
using fluvanta::test::writeFileBytes;

namespace {

TrackingRecord Track(const std::string& file, const std::string& user, std::int16_t code, std::string detail,
                     double when = 40000.25) {
    TrackingRecord t;
    t.fileName = file;
    t.userText = user;
    t.code = code;
    t.detail = std::move(detail);
    t.when = when;
    return t;
}

struct TrackingImport : test::HistoryProject {
    // Runs the import as the conversion does: the records and one spare.
    bool import(std::vector<TrackingRecord> tracking, std::vector<HistoryRecord>& out, std::int32_t& count) {
        tracking.emplace_back();
        count = static_cast<std::int32_t>(tracking.size()) - 1;
        last = tracking;
        const bool ok = ImportTrackingIntoHistory(last, out, count);
        return ok;
    }
    std::vector<TrackingRecord> last;
};

std::string trackingFile(const std::vector<TrackingRecord>& records, std::string header = std::string(kTrackingHeader)) {
    std::string b = header;
    PutInt16(b, 1);
    PutInt32(b, static_cast<std::int32_t>(records.size()) - 1);
    for (const auto& r : records) EncodeTrackingRecord(b, r);
    return b;
}

}  // namespace

TEST_F(TrackingImport, UndoPasteBecomesUndoFifteenWithEightNumbers) {
    std::vector<HistoryRecord> out;
    std::int32_t count = 0;
    ASSERT_TRUE(import({Track("a.gpf", "Ann on PC1", 17, "undo paste")}, out, count));
    EXPECT_EQ(count, 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].eventGroup, 21);
    EXPECT_EQ(out[0].eventNumber, 15);
    EXPECT_EQ(out[0].detail, "0,0,0,0,0,0,0,0,");
    EXPECT_EQ(out[0].fileKind, 1);
    EXPECT_EQ(out[0].when, 40000.25);
    EXPECT_EQ(last[0].code, 97);
    EXPECT_EQ(last[0].detail, "");
}

TEST_F(TrackingImport, NumbersAndTheCleanedDetailArePacked) {
    TrackingRecord t = Track("Net.PVX", "Ann on PC1", 1, "done");
    t.reals = {1.5, 0, 0, 0};
    t.wholes = {3, 0, 0, 0};
    std::vector<HistoryRecord> out;
    std::int32_t count = 0;
    ASSERT_TRUE(import({t}, out, count));
    EXPECT_EQ(out[0].detail, "1.5,0,0,0,3,0,0,0,done");
    EXPECT_EQ(out[0].eventGroup, 11);
}

TEST_F(TrackingImport, DetailsAreCleanedByTheirCode) {
    struct Case {
        std::int16_t code;
        const char* detail;
        const char* cleaned;
    } cases[] = {
        {18, "Grid Change Typing In Grid row 5", " row 5"},
        {37, "Paste In Grid 4 cells", " 4 cells"},
        {59, "Triangles by line", "Surface by line"},
        {62, "one Triangle", "one Surface"},
        {34, "Remodel Re-Triangulate all", " all"},
        {40, "Coordinate Transformation done", " done"},
        {44, "Delete Duplicate Points x", " x"},
        {5, "  shift points moved  ", "  shift points moved  "},
        {5, "SHIFT POINTS  moved  ", "moved"},
        {5, "Shift Points", ""},
        {20, "two Triangles swapped", "two Surface swapped"},
        {77, "Changing Code Of Selection to KERB", " to KERB"},
        {36, "Changing Code Of Selection", ""},
        // "Stretch Points" (code 7) is taken off the front first, then the
        // words the edit removes; the edit itself minds letter case.
        {7, "Stretch Points Stretch Coordinates by 2", " by 2"},
        {7, "stretch coordinates", "stretch coordinates"},
        {19, "Triangles 3", "Surface 3"},
        {58, "Triangle model", "Surface model"},
        {60, "lasso Triangles", "lasso Surface"},
        {61, "Triangles on kerb", "Surface on kerb"},
        {5, "Triangles", "Triangles"},  // no edit for this code
    };
    for (const Case& c : cases) {
        std::vector<HistoryRecord> out;
        std::int32_t count = 0;
        import({Track("a.pvx", "u", c.code, c.detail)}, out, count);
        EXPECT_EQ(last[0].detail, c.cleaned) << c.detail;
    }
}

TEST_F(TrackingImport, CodesFromDetailsAndDroppedRecords) {
    std::vector<HistoryRecord> out;
    std::int32_t count = 0;
    ASSERT_TRUE(import({Track("a.pvx", "u", 0, "Load File"), Track("b.pvx", "u", 0, "unknown words"),
                        Track("c.pvx", "u", 10, "x"), Track("d.pvx", "u", 11, "x"), Track("e.pvx", "u", 12, "x"),
                        Track("f.pvx", "u", -3, "x")},
                       out, count));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].eventGroup, 11);
    EXPECT_EQ(out[0].fileIndex, 0);
}

// Only records of code 0 or 17 take their code from their detail; any other
// keeps its own, whatever its detail reads. A record of the Add group (1)
// is made like any other.
TEST_F(TrackingImport, OnlyRecordsWithoutACodeOrUndoTakeTheirDetailsCode) {
    std::vector<HistoryRecord> out;
    std::int32_t count = 0;
    ASSERT_TRUE(import({Track("a.pvx", "u", 54, "Load File"), Track("a.pvx", "u", 23, ""),
                        Track("a.pvx", "u", 0, "add point")},
                       out, count));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(last[0].code, 54);
    EXPECT_EQ(out[0].eventGroup, 14);
    EXPECT_EQ(out[0].detail, "0,0,0,0,0,0,0,0,Load File");
    EXPECT_EQ(out[1].eventGroup, 1);
    EXPECT_EQ(out[1].eventNumber, 8);
    EXPECT_EQ(last[2].code, 23);
    EXPECT_EQ(out[2].eventGroup, 1);
    EXPECT_EQ(out[2].eventNumber, 8);
}

// The import examines every record up to the count it is handed, the last
// one too when no spare record follows.
TEST_F(TrackingImport, TheLastRecordCountedIsConvertedWithoutASpare) {
    std::vector<TrackingRecord> tracking{Track("a.pvx", "u", 1, ""), Track("b.pvx", "u", 2, "")};
    std::vector<HistoryRecord> out;
    std::int32_t count = 1;
    ASSERT_TRUE(ImportTrackingIntoHistory(tracking, out, count));
    EXPECT_EQ(count, 1);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].eventGroup, 17);  // "Save File"
}

// A record is read whole or not at all: cut anywhere, it does not decode and
// the position stays where the record began.
TEST_F(TrackingImport, ARecordCutAnywhereIsNotRead) {
    TrackingRecord t = Track("site.pvx", "Ann on PC1", 18, "Grid Change row 5");
    t.unused = 7;
    t.reals = {1.5, -2.25, 0, 100};
    t.wholes = {3, -4, 0, 32000};
    std::string whole = "xy";  // bytes before the record
    EncodeTrackingRecord(whole, t);
    // 4 + (2 + 8) + (2 + 10) + 8 + 2 + 32 + 8 + (2 + 17)
    ASSERT_EQ(whole.size(), 2u + 95u);
    std::size_t pos = 2;
    TrackingRecord back;
    ASSERT_TRUE(DecodeTrackingRecord(whole, pos, back));
    EXPECT_EQ(back, t);
    EXPECT_EQ(pos, whole.size());
    // The same record laid out by hand, field by field as the file holds
    // them: each field lands where it belongs.
    std::string hand;
    PutInt32(hand, 7);
    for (const char* text : {"site.pvx", "Ann on PC1"}) {
        PutUInt16(hand, static_cast<std::uint16_t>(std::strlen(text)));
        hand += text;
    }
    PutDouble(hand, 40000.25);
    PutInt16(hand, 18);
    for (double v : {1.5, -2.25, 0.0, 100.0}) PutDouble(hand, v);
    for (std::int16_t v : {3, -4, 0, 32000}) PutInt16(hand, v);
    PutUInt16(hand, 17);
    hand += "Grid Change row 5";
    EXPECT_EQ(hand, whole.substr(2));
    std::size_t handPos = 0;
    TrackingRecord fromHand;
    ASSERT_TRUE(DecodeTrackingRecord(hand, handPos, fromHand));
    EXPECT_EQ(fromHand.fileName, "site.pvx");
    EXPECT_EQ(fromHand.userText, "Ann on PC1");
    EXPECT_EQ(fromHand.when, 40000.25);
    EXPECT_EQ(fromHand.code, 18);
    EXPECT_EQ(fromHand.reals, (std::array<double, 4>{1.5, -2.25, 0, 100}));
    EXPECT_EQ(fromHand.wholes, (std::array<std::int16_t, 4>{3, -4, 0, 32000}));
    EXPECT_EQ(fromHand.detail, "Grid Change row 5");
    for (std::size_t cut = 2; cut < whole.size(); ++cut) {
        std::size_t at = 2;
        TrackingRecord r;
        EXPECT_FALSE(DecodeTrackingRecord(std::string_view(whole).substr(0, cut), at, r)) << cut;
        EXPECT_EQ(at, 2u) << cut;
        EXPECT_EQ(r, TrackingRecord{}) << cut;
    }
}

TEST_F(TrackingImport, NamesAreSharedWithoutCaseAndKindsComeFromTheList) {
    std::vector<HistoryRecord> out;
    std::int32_t count = 0;
    ASSERT_TRUE(import({Track("Site.GPF", "Ann on PC1", 1, ""), Track("site.gpf", "ANN ON PC1", 2, ""),
                        Track("plan.dwg", "Bob on PC2", 1, ""), Track("x.abcd", "Bob on PC2", 1, ""),
                        Track("", "Bob on PC2", 1, "")},
                       out, count));
    ASSERT_EQ(count, 4);
    EXPECT_EQ(out[0].fileIndex, 0);
    EXPECT_EQ(out[1].fileIndex, 0);
    EXPECT_EQ(out[0].fileKind, 1);
    EXPECT_EQ(out[2].fileKind, 7);
    EXPECT_EQ(out[3].fileKind, 0);
    EXPECT_EQ(out[4].fileIndex, -1);
    EXPECT_EQ(out[4].fileKind, 0);
    EXPECT_EQ(out[1].userIndex, 0);
    EXPECT_EQ(out[2].userIndex, 1);
    EXPECT_EQ(ProfileKeyNames(iniPath(), "History Files"),
              (std::vector<std::string>{"site.gpf", "plan.dwg", "x.abcd"}));
}

TEST_F(TrackingImport, RecordsNamingWhatNoListCanHoldAreLeftOutAndCounted) {
    std::vector<HistoryRecord> out;
    std::int32_t count = 0;
    ui.pushAnswer(vbOK);
    ASSERT_TRUE(import({Track("a=b.pvx", "Ann on PC1", 1, ""), Track("c.pvx", "[Ann] on PC1", 1, ""),
                        Track("d.pvx", "Ann on PC1", 2, "")},
                       out, count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(HistoryFileName(out[0].fileIndex), "d.pvx");
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text.rfind("2 records of the older tracking file", 0), 0u);
    // A single one is told too; a name the settings file would read back as
    // a comment is one the lists cannot hold.
    ui.clearEvents();
    ui.pushAnswer(vbOK);
    ASSERT_TRUE(import({Track(";old.pvx", "Ann on PC1", 1, ""), Track("e.pvx", "Ann on PC1", 2, "")}, out, count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(HistoryFileName(out[0].fileIndex), "e.pvx");
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text.rfind("1 records of the older tracking file", 0), 0u);
}

// A record holds a user's position in 16 bits: a new user after 32767
// listed users stands at 32767, the largest position a record holds, and is
// recorded there; one that would stand at 32768 (after 32768 listed users)
// cannot be recorded, and is not recorded under a wrapped position.
TEST_F(TrackingImport, AUserBeyondTheLargestPositionIsNotRecorded) {
    for (const int listed : {32767, 32768}) {
        SCOPED_TRACE(listed);
        std::string ini = "[History Users]\r\n";
        char line[40];
        for (int i = 0; i < listed; ++i) {
            std::snprintf(line, sizeof line, "surveyor %05d on pc%d=%d\r\n", i, i % 7, i);
            ini += line;
        }
        ResetHistoryStore();
        ResetProfileState();
        writeFileBytes(iniPath(), ini);
        ui.clearEvents();
        std::vector<HistoryRecord> out;
        std::int32_t count = 0;
        if (listed == 32767) {
            ASSERT_TRUE(import({Track("depot.pvx", "Zed on PC9", 1, "")}, out, count));
            ASSERT_EQ(count, 0);
            EXPECT_EQ(out[0].userIndex, 32767);
            EXPECT_TRUE(ui.boxes().empty());
            continue;
        }
        ui.pushAnswer(vbCancel);
        EXPECT_FALSE(import({Track("depot.pvx", "Zed on PC9", 1, "")}, out, count));
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, "Error in Import Tracking into History File");
    }
}

TEST_F(TrackingImport, NothingKeptLeavesTheArrayAlone) {
    std::vector<HistoryRecord> out{test::Rec(0, 0, 1, 1, 1, "mine")};
    std::int32_t count = 0;
    EXPECT_FALSE(import({Track("a", "u", 0, ""), Track("b", "u", 0, "")}, out, count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(out[0].detail, "mine");
}

TEST_F(TrackingImport, KeptButNoneRecordedGivesEmptyRecords) {
    std::vector<HistoryRecord> out;
    std::int32_t count = 0;
    EXPECT_FALSE(import({Track("a", "u", 10, ""), Track("b", "u", 12, "")}, out, count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(out.size(), 3u);
}

struct Conversion : test::HistoryProject {
    std::string tracking() const { return gProjectFolder + "/Tracking.bin"; }
};

TEST_F(Conversion, YesConvertsAndTheNextLoadAsksNothing) {
    const std::string old = trackingFile({Track("a.pvx", "Ann on PC1", 1, ""), Track("b.gpf", "Ann on PC1", 2, ""),
                                          Track("a.pvx", "Bob on PC2", 54, "checked")});
    writeFileBytes(tracking(), old);
    ui.pushAnswer(vbYes);
    LoadProjectHistory();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Convert History File");
    EXPECT_EQ(ui.boxes()[0].text,
              "Convert Version 12 History File to Version 2011 ?\r\nSelecting No Will Start a New 2011 History File");
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(gHistoryCount, 3);
    const std::string bytes = readFileBytes(historyPath());
    std::size_t pos = 22;
    std::int32_t last = 0;
    GetInt32(bytes, pos, last);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(readFileBytes(tracking()), old);
    ui.clearEvents();
    LoadProjectHistory();
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(gHistoryCount, 3);
    EXPECT_EQ(gHistoryRecords[2].eventGroup, 14);
    EXPECT_EQ(HistoryFileName(gHistoryRecords[2].fileIndex), "a.pvx");
    // Users are listed in the order they are converted, from 0.
    EXPECT_EQ(gHistoryRecords[0].userIndex, 0);
    EXPECT_EQ(gHistoryRecords[1].userIndex, 0);
    EXPECT_EQ(gHistoryRecords[2].userIndex, 1);
    EXPECT_EQ(HistoryUserName(1), "bob on pc2");
}

// A history that cannot be written is no conversion: nothing is counted and
// no converted record is left in the store as if it had been saved.
TEST_F(Conversion, AHistoryThatCannotBeWrittenConvertsNothing) {
    writeFileBytes(tracking(), trackingFile({Track("a.pvx", "Ann on PC1", 1, ""), Track("b.gpf", "Ann on PC1", 2, "")}));
    std::filesystem::create_directory(historyPath());  // a folder where the file should go
    ui.pushAnswer(vbYes);
    for (int i = 0; i < 4; ++i) ui.pushAnswer(vbCancel);
    std::vector<HistoryRecord> records;
    EXPECT_EQ(ReadV12HistoryFile(tracking(), records), 0);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], HistoryRecord{});
    ASSERT_GE(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].title, "Error in WriteOut_HistoryFile");
}

// A converted history the disc cannot take (here: files over 200 bytes are
// refused) must not be replaced by an empty one: that would stand as the
// project's history for good and the older records would never be offered
// again. No History.bin is left, so the next load asks once more.
TEST_F(Conversion, AConvertedHistoryTheDiscRefusesIsOfferedAgain) {
    std::vector<TrackingRecord> old;
    for (int k = 0; k < 6; ++k)
        old.push_back(Track("Outfall.pvx", "Ann on PC1", 1, "Levels checked at manhole MH" + std::to_string(k)));
    // Six records of 20 + 16 ("0,...,0,") + 29 detail bytes: 26 + 6 * 65 = 416 bytes.
    writeFileBytes(tracking(), trackingFile(old));
    SetProfileValue(iniPath(), "History Files", "older.pvx", "0");  // the settings file is there already
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before;
    limit.rlim_cur = 200;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    ui.pushAnswer(vbYes);
    ui.pushAnswer(vbCancel);  // leave the save when the disc refuses it
    LoadProjectHistory();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].title, "Error in WriteOut_HistoryFile");  // the user is told
    EXPECT_EQ(gHistoryCount, 0);
    EXPECT_FALSE(FileExists(historyPath()));

    ui.clearEvents();
    ui.pushAnswer(vbYes);
    LoadProjectHistory();
    ASSERT_FALSE(ui.boxes().empty());
    EXPECT_EQ(ui.boxes()[0].title, "Convert History File");
    EXPECT_EQ(gHistoryCount, 6);
    EXPECT_EQ(readFileBytes(historyPath()).size(), 416u);
}

// The same when the names cannot be kept in the settings file (it is
// rewritten whole, and its 300-byte note takes it over the 200-byte limit):
// the user is told once, and the small empty history, which the disc would
// take, is not written in place of the records that were converted.
TEST_F(Conversion, ConvertedRecordsWhoseNamesCannotBeSavedAreOfferedAgain) {
    writeFileBytes(tracking(), trackingFile({Track("Outfall.pvx", "Ann on PC1", 1, "")}));
    SetProfileValue(iniPath(), "Project", "Notes", std::string(300, 'n'));
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before;
    limit.rlim_cur = 200;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    ui.pushAnswer(vbYes);
    ui.pushAnswer(vbCancel);  // leave when the names cannot be saved
    LoadProjectHistory();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(ui.pending(), 0u);
    ASSERT_EQ(ui.boxes().size(), 2u);  // the question, then the failure once
    EXPECT_EQ(ui.boxes()[1].title, "Error in Read V12 History File");
    EXPECT_EQ(gHistoryCount, 0);
    EXPECT_FALSE(FileExists(historyPath()));

    ui.clearEvents();
    ui.pushAnswer(vbYes);
    LoadProjectHistory();
    EXPECT_EQ(gHistoryCount, 1);
    EXPECT_EQ(HistoryFileName(gHistoryRecords[0].fileIndex), "outfall.pvx");
    EXPECT_EQ(ProfileKeyNames(iniPath(), "History Files"), std::vector<std::string>{"outfall.pvx"});
}

// Changed: No starts an empty history (the head with count -1) instead of one
// blank record that would be listed as an event of 30 December 1899.
TEST_F(Conversion, NoStartsAnEmptyHistory) {
    writeFileBytes(tracking(), trackingFile({Track("a.pvx", "u", 1, "")}));
    ui.pushAnswer(vbNo);
    LoadProjectHistory();
    EXPECT_EQ(gHistoryCount, 0);
    EXPECT_EQ(readFileBytes(historyPath()), EncodeHistoryHead(-1));
    ui.clearEvents();
    LoadProjectHistory();
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(gHistoryCount, 0);
}

TEST_F(Conversion, AnotherHeaderIsInvalidAndGivesAnEmptyHistory) {
    writeFileBytes(tracking(), trackingFile({Track("a.pvx", "u", 1, "")}, "Kyr Binary File 1xyz"));
    ui.pushAnswer(vbYes);
    ui.pushAnswer(vbOK);
    LoadProjectHistory();
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].text, "Invalid History File");
    EXPECT_EQ(gHistoryCount, 0);
    EXPECT_EQ(readFileBytes(historyPath()), EncodeHistoryHead(-1));
}

TEST_F(Conversion, ADamagedTrackingFileConvertsTheRecordsBeforeTheDamage) {
    std::string b = trackingFile({Track("a.pvx", "u", 1, ""), Track("b.pvx", "u", 2, "")});
    b.resize(b.size() - 3);
    writeFileBytes(tracking(), b);
    ui.pushAnswer(vbYes);
    ui.pushAnswer(vbOK);
    LoadProjectHistory();
    EXPECT_EQ(gHistoryCount, 1);
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].text, "The tracking file " + tracking() +
                                      " is damaged: its count gives 2 records but only 1 could be read. The records "
                                      "read are converted.");
    EXPECT_EQ(ui.boxes()[1].icon, MsgIcon::Exclamation);
    EXPECT_EQ(ui.boxes()[1].title, "Convert History File");
}

// A file with the right header that ends before its count of records is
// damaged, not empty: the user is told, and the history starts empty.
TEST_F(Conversion, ATrackingFileEndingInItsHeadIsReportedDamaged) {
    for (const std::size_t size : {std::size_t(20), std::size_t(22), std::size_t(25)}) {
        SCOPED_TRACE(size);
        std::string b = trackingFile({Track("a.pvx", "u", 1, "")});
        b.resize(size);
        writeFileBytes(tracking(), b);
        std::filesystem::remove(historyPath());
        ui.clearEvents();
        ui.pushAnswer(vbYes);
        ui.pushAnswer(vbOK);
        LoadProjectHistory();
        ASSERT_EQ(ui.boxes().size(), 2u);
        EXPECT_EQ(ui.boxes()[1].text, "The tracking file " + tracking() +
                                          " is damaged: it ends before its count of records. No record could be read.");
        EXPECT_EQ(ui.boxes()[1].icon, MsgIcon::Exclamation);
        EXPECT_EQ(gHistoryCount, 0);
        EXPECT_EQ(readFileBytes(historyPath()), EncodeHistoryHead(-1));
        EXPECT_EQ(readFileBytes(tracking()), b);
    }
}

TEST_F(Conversion, NamesFollowThoseTheSettingsFileAlreadyLists) {
    SetProfileValue(iniPath(), "History Files", "older.pvx", "0");
    writeFileBytes(tracking(), trackingFile({Track("a.pvx", "u", 1, "")}));
    ui.pushAnswer(vbYes);
    LoadProjectHistory();
    ASSERT_EQ(gHistoryCount, 1);
    EXPECT_EQ(gHistoryRecords[0].fileIndex, 1);
    LoadProjectHistory();
    EXPECT_EQ(HistoryFileName(gHistoryRecords[0].fileIndex), "a.pvx");
}

namespace {

// A colleague's copy of the program that converts the same project while this
// copy's question is on screen, and records a note in the new history.
struct ColleagueConvertsMeanwhile : ScriptedUi {
    std::string history, ini;
    std::string written;
    int messageBox(const MessageBoxRequest& request) override {
        if (request.title == kConvertHistoryTitle && written.empty()) {
            HistoryRecord created = test::Rec(0, 0, 11, 1, 40000.25, "0,0,0,0,0,0,0,0,");
            HistoryRecord note = test::Rec(0, 1, 14, 0, 46001.5, "Bob: outfall level checked");
            written = EncodeHistoryHead(1);
            EncodeHistoryRecord(written, created);
            EncodeHistoryRecord(written, note);
            writeFileBytes(history, written);
            SetProfileValue(ini, "History Files", "outfall.pvx", "0");
            SetProfileValue(ini, "History Users", "ann on pc1", "0");
            SetProfileValue(ini, "History Users", "bob on pc2", "1");
        }
        return ScriptedUi::messageBox(request);
    }
};

}  // namespace

// Both answers leave the history the other copy made (and its note) as it is,
// and load it.
TEST_F(Conversion, AHistoryAnotherCopyConvertedMeanwhileIsKept) {
    for (const int answer : {vbYes, vbNo}) {
        SCOPED_TRACE(answer);
        std::filesystem::remove(historyPath());
        std::filesystem::remove(iniPath());
        writeFileBytes(tracking(), trackingFile({Track("Outfall.pvx", "Ann on PC1", 1, "")}));
        ColleagueConvertsMeanwhile colleague;
        colleague.history = historyPath();
        colleague.ini = iniPath();
        UiOverride guard(colleague);
        colleague.pushAnswer(answer);
        LoadProjectHistory();
        EXPECT_EQ(readFileBytes(historyPath()), colleague.written);
        EXPECT_EQ(gHistoryCount, 2);
        EXPECT_EQ(gHistoryRecords[1].detail, "Bob: outfall level checked");
        EXPECT_EQ(HistoryUserName(gHistoryRecords[1].userIndex), "bob on pc2");
        EXPECT_EQ(ProfileKeyNames(iniPath(), "History Files"), std::vector<std::string>{"outfall.pvx"});
        EXPECT_FALSE(FileExists(HistoryBackupPath(historyPath())));
    }
}
