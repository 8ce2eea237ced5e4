#include "ground/alignment/StringSlots.h"

#include "common/Globals.h"
#include "common/ProjectSettings.h"
#include "platform/runtime/RuntimeError.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace fluvanta;

namespace {

class StringSlots : public testing::Test {
protected:
    void SetUp() override { ResetStringSlots(); }
    void TearDown() override { ResetStringSlots(); }
};

// Every table of a slot with the row bound it should have after start-up.
std::vector<std::pair<const char*, std::int32_t>> RowBounds(const StringSlot& s) {
    return {
        {"horzChainage", s.horzChainage.upper()},     {"horzStartChainage", s.horzStartChainage.upper()},
        {"horzEasting", s.horzEasting.upper()},       {"horzNorthing", s.horzNorthing.upper()},
        {"horzBearing", s.horzBearing.upper()},       {"horzRadius", s.horzRadius.upper()},
        {"horzTransition", s.horzTransition.upper()}, {"railChainage", s.railChainage.upper()},
        {"rail1", s.rail1.upper()},                   {"rail6", s.rail6.upper()},
        {"leftCwChainage", s.leftCwChainage.upper()}, {"leftCwA", s.leftCwA.upper()},
        {"rightCwB", s.rightCwB.upper()},             {"leftVergeC", s.leftVergeC.upper()},
        {"rightVergeA", s.rightVergeA.upper()},       {"leftBatterB", s.leftBatterB.upper()},
        {"rightBatterChainage", s.rightBatterChainage.upper()},
        {"centreVergeChainage", s.centreVergeChainage.upper()},
        {"centreVergeC", s.centreVergeC.upper()},     {"stgTableA1", s.stgTableA1.upper()},
        {"stgTableA3", s.stgTableA3.upper()},         {"stgTableA6", s.stgTableA6.upper()},
        {"stgTableB5", s.stgTableB5.upper()},         {"vrgTableA1", s.vrgTableA1.upper()},
        {"vrgTableA7", s.vrgTableA7.upper()},         {"vrgTableB2", s.vrgTableB2.upper()},
        {"vrgTableB7", s.vrgTableB7.upper()},
    };
}

std::vector<std::pair<const char*, std::int32_t>> VerticalBounds(const StringSlot& s) {
    return {{"leftVert1", s.leftVert1.upper()},   {"leftVert3", s.leftVert3.upper()},
            {"rightVert1", s.rightVert1.upper()}, {"rightVert3", s.rightVert3.upper()}};
}

void ExpectInitialSizes(const StringSlot& s, int slot) {
    for (auto [name, upper] : RowBounds(s)) EXPECT_EQ(upper, 10) << "slot " << slot << " " << name;
    for (auto [name, upper] : VerticalBounds(s)) EXPECT_EQ(upper, 20) << "slot " << slot << " " << name;
}

void ExpectCountsZero(const StringSlot& s) {
    EXPECT_EQ(s.horzCount, 0);
    EXPECT_EQ(s.leftVertCount, 0);
    EXPECT_EQ(s.rightVertCount, 0);
    EXPECT_EQ(s.railCount, 0);
    EXPECT_EQ(s.leftCwCount + s.rightCwCount + s.leftVergeCount + s.rightVergeCount +
                  s.leftBatterCount + s.rightBatterCount + s.centreVergeCount,
              0);
    EXPECT_EQ(s.stgTableACount + s.stgTableBCount + s.vrgTableACount + s.vrgTableBCount, 0);
}

TEST_F(StringSlots, StartFreeAtInitialSizesWithNoDate) {
    for (int i = 0; i < kStringSlotCount; ++i) {
        const StringSlot& s = gStringSlots[i];
        ExpectInitialSizes(s, i);
        ExpectCountsZero(s);
        EXPECT_FALSE(s.slotUsed);
        EXPECT_EQ(s.slotName, "");
        EXPECT_FALSE(s.fileDate.has_value());
    }
    EXPECT_EQ(gNextSlotToFree, 0);
}

TEST_F(StringSlots, DimensionGlobalArraysSizesEverySlotWithNoDate) {
    gStringSlots[1].fileDate = 45000.5;
    DimensionGlobalArrays();
    for (int i = 0; i < kStringSlotCount; ++i) {
        const StringSlot& s = gStringSlots[i];
        ExpectInitialSizes(s, i);
        ExpectCountsZero(s);
        // No date: a slot is never taken for older than its file until a read
        // has recorded one.
        EXPECT_FALSE(s.fileDate.has_value()) << "slot " << i;
        // Groups 1..5 of the cross-section tables.
        EXPECT_NO_THROW(s.leftCwA(5, 10));
        EXPECT_NO_THROW(s.centreVergeC(1, 1));
    }
}

TEST_F(StringSlots, RedimensioningClearsEarlierContentsButKeepsSlotState) {
    StringSlot& s = gStringSlots[2];
    s.slotUsed = true;
    s.slotName = "MC10";
    s.slotLocks = 1;
    s.partRead = true;
    s.fromStg = true;
    s.lowRail = true;
    s.lineFile = "ML01";
    s.fileDate = 45000.5;
    s.horzCount = 30;
    s.horzChainage.redimPreserve(30);
    s.horzChainage[3] = 125.5;
    s.leftVertCount = 2;
    s.leftVert2[2] = 7.25;
    s.railCount = 1;
    s.rail1[1] = std::string("0.7535");
    s.leftCwCount = 1;
    s.leftCwA(1, 1) = 2.5;
    s.stgTableACount = 1;
    s.stgTableA3[1] = "R";
    s.vrgTableBCount = 1;
    s.vrgTableB4[1] = 1.5f;
    gNextSlotToFree = 3;

    DimensionGlobalArrays();

    ExpectInitialSizes(s, 2);
    ExpectCountsZero(s);
    EXPECT_FALSE(s.partRead);
    EXPECT_FALSE(s.fromStg);
    EXPECT_FALSE(s.lowRail);
    EXPECT_EQ(s.lineFile, "");
    EXPECT_FALSE(s.fileDate.has_value());
    EXPECT_EQ(s.horzChainage[3], 0.0);
    EXPECT_EQ(s.leftVert2[2], 0.0);
    EXPECT_EQ(s.rail1[1], StringCell{std::string()});
    EXPECT_EQ(s.leftCwA(1, 1), StringCell{std::string()});
    EXPECT_EQ(s.stgTableA3[1], "");
    EXPECT_EQ(s.vrgTableB4[1], 0.0f);
    // The slot state is not part of the tables.
    EXPECT_TRUE(s.slotUsed);
    EXPECT_EQ(gStringSlotName(2), "MC10");
    EXPECT_EQ(s.slotLocks, 1);
    EXPECT_EQ(gNextSlotToFree, 3);
}

TEST_F(StringSlots, GrowingKeepsRowsAndRedimClearsThem) {
    StringSlot& s = gStringSlots[0];
    for (int r = 1; r <= 10; ++r) s.horzEasting[r] = r * 1.5;
    s.horzEasting.redimPreserve(21);
    s.leftBatterA(3, 10) = std::string("1:2");
    s.leftBatterA.redimPreserve(21);
    EXPECT_EQ(s.horzEasting.upper(), 21);
    EXPECT_EQ(s.horzEasting[10], 15.0);
    EXPECT_EQ(s.horzEasting[21], 0.0);
    EXPECT_EQ(s.leftBatterA.upper(), 21);
    EXPECT_EQ(s.leftBatterA(3, 10), StringCell{std::string("1:2")});
    s.horzEasting.redim(10);
    EXPECT_EQ(s.horzEasting[10], 0.0);
}

// Rows a table has never been given hold their empty value, whether the
// table was never read or written, grown, shrunk or made afresh, and a row
// beyond its bound is error 9 all the same.
TEST_F(StringSlots, RowsNeverWrittenReadEmptyThroughEveryRedim) {
    DimensionGlobalArrays();
    struct Case {
        const char* name;
        std::function<void(StringRows<double>&)> steps;
        std::int32_t upper;
        std::vector<std::pair<std::int32_t, double>> rows;  // row, value read
    };
    const std::vector<Case> cases = {
        {"untouched", [](StringRows<double>&) {}, 10, {{1, 0.0}, {10, 0.0}}},
        {"untouched, grown", [](StringRows<double>& t) { t.redimPreserve(21); }, 21, {{10, 0.0}, {21, 0.0}}},
        {"written, shrunk, grown",
         [](StringRows<double>& t) {
             t[5] = 412.25;
             t[10] = 413.5;
             t.redimPreserve(5);
             t.redimPreserve(12);
         },
         12, {{5, 412.25}, {10, 0.0}, {12, 0.0}}},
        {"written, made afresh, grown",
         [](StringRows<double>& t) {
             t[3] = 98.125;
             t.redim(4);
             t.redimPreserve(6);
         },
         6, {{3, 0.0}, {6, 0.0}}},
        {"emptied, grown", [](StringRows<double>& t) {
             t[1] = 2.5;
             t.redimPreserve(0);
             t.redimPreserve(3);
         },
         3, {{1, 0.0}, {3, 0.0}}},
        {"shrunk to one row", [](StringRows<double>& t) {
             t[1] = 7.5;
             t.redimPreserve(1);
         },
         1, {{1, 7.5}}},
        {"made afresh with one row", [](StringRows<double>& t) { t.redim(1); }, 1, {{1, 0.0}}},
        {"made afresh with none", [](StringRows<double>& t) { t.redim(0); }, 0, {}},
        {"shrunk below none", [](StringRows<double>& t) { t.redimPreserve(-2); }, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StringRows<double> table(kStringRows);
        c.steps(table);
        EXPECT_EQ(table.upper(), c.upper);
        const StringRows<double>& read = table;
        for (auto [row, value] : c.rows) EXPECT_EQ(read[row], value) << "row " << row;
        for (std::int32_t row : {0, c.upper + 1}) {
            try {
                (void)read[row];
                ADD_FAILURE() << "row " << row << ": no error";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.number(), err::SubscriptOutOfRange) << "row " << row;
            }
        }
    }
    // A table made without a bound has no rows.
    EXPECT_EQ(StringRows<double>().upper(), 0);
    // Each redim is a change of the string tables.
    StringRows<double> table(kStringRows);
    const std::uint64_t before = StringTableChanges();
    table.redim(5);
    EXPECT_EQ(StringTableChanges(), before + 1);
    table.redimPreserve(8);
    EXPECT_EQ(StringTableChanges(), before + 2);
}

// Committing a read string is a change of the string tables, so that what is
// derived from the slot's old string is made again.
TEST_F(StringSlots, ACommitIsAChangeOfTheTables) {
    StringSlot scratch;
    scratch.horzCount = 2;
    const std::uint64_t before = StringTableChanges();
    CommitStringSlot(3, std::move(scratch));
    EXPECT_GT(StringTableChanges(), before);
    EXPECT_EQ(gStringSlots[3].horzCount, 2);
}

// The gauge's settings file is named after the project folder's last name,
// with or without a closing separator; the project name serves only when
// the folder has no name of its own.
TEST_F(StringSlots, TheGaugeFileIsNamedAfterTheProjectFolder) {
    const struct {
        const char* folder;
        const char* file;
    } cases[] = {{"/jobs/Mill Lane/", "/jobs/Mill Lane/Mill Lane.ini"},
                 {"/jobs/Mill Lane", "/jobs/Mill Lane/Mill Lane.ini"},
                 {"C:\\jobs\\site\\", "C:\\jobs\\site\\site.ini"}};
    gProjectName = "Mill Lane Drainage";
    for (const auto& c : cases) {
        gProjectFolder = c.folder;
        EXPECT_EQ(RailGaugeFile(), c.file) << c.folder;
    }
    gProjectFolder.clear();
    gProjectName.clear();
}

TEST_F(StringSlots, OutOfRangeSubscriptsAreError9) {
    DimensionGlobalArrays();
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"slot -1", [] { StringSlotAt(-1); }},
        {"slot 5", [] { StringSlotAt(5); }},
        {"name of slot 5", [] { gStringSlotName(5); }},
        {"name of slot -1", [] { gStringSlotName(-1); }},
        {"row 0", [] { (void)gStringSlots[0].horzChainage[0]; }},
        {"row 11", [] { (void)gStringSlots[0].horzChainage[11]; }},
        {"vertical row 21", [] { (void)gStringSlots[1].rightVert3[21]; }},
        {"group 0", [] { (void)gStringSlots[0].leftCwA(0, 1); }},
        {"group 6", [] { (void)gStringSlots[0].leftCwA(6, 1); }},
        {"group row 11", [] { (void)gStringSlots[0].rightVergeB(1, 11); }},
    };
    for (const auto& [what, call] : cases) {
        try {
            call();
            ADD_FAILURE() << what << ": no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::SubscriptOutOfRange) << what;
        }
    }
    EXPECT_NO_THROW(gStringSlotName(4) = "RAIL1");
    EXPECT_EQ(StringSlotAt(4).slotName, "RAIL1");
    EXPECT_NO_THROW((void)gStringSlots[1].rightVert3[20]);
}

}  // namespace
