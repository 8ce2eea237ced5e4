#include "ground/alignment/StringFiles.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>
#include <gtest/gtest.h>

#include "common/ProjectSettings.h"
#include "ground/alignment/ChainageOffset.h"
#include "ground/alignment/StringSlotManagement.h"
#include "ground/alignment/StringSlots.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;
namespace fs = std::filesystem;

namespace {

class StringFiles : public testing::Test {
protected:
    void SetUp() override {
        ResetStringSlots();
        fs::copy(test::fixturePath("strings"), folder(), fs::copy_options::recursive);
        gProjectFolder = (dir.path() / "project").string();
        gProjectName = "Mill Lane";
        fs::create_directories(gProjectFolder);
    }
    void TearDown() override {
        ResetStringSlots();
        gProjectFolder.clear();
        gProjectName.clear();
    }
    std::string folder() const { return (dir.path() / "strings").string(); }
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories(fs::path(folder() + "/" + rel).parent_path());
        test::writeFileBytes(folder() + "/" + rel, text);
    }
    // Reads a design string; returns the slot (-1 on failure).
    std::int16_t read(const std::string& name, std::int16_t mode = -1, bool partial = false,
                      std::int16_t* codeOut = nullptr) {
        std::int16_t slot = -1, code = 0;
        bool ok = false;
        ReadDesignString(folder(), name, partial, mode, slot, ok, code);
        if (codeOut) *codeOut = code;
        return ok ? slot : -1;
    }
    static const StringCell& Cell(const StringGroupRows& t, int g, int r) { return t(g, r); }
    static double Num(const StringCell& c) { return std::get<double>(c); }
    static const std::string& Txt(const StringCell& c) { return std::get<std::string>(c); }

    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
};

}  // namespace

// ---- design string files ------------------------------------------------------------

TEST_F(StringFiles, TheRoadStringLoads) {
    std::int16_t code = 0;
    std::int16_t slot = read("ml01", -1, false, &code);
    ASSERT_EQ(slot, 0);
    const StringSlot& s = gStringSlots[0];
    EXPECT_TRUE(s.slotUsed);
    EXPECT_EQ(s.slotName, "ml01");
    EXPECT_TRUE(s.fileDate.has_value());
    EXPECT_FALSE(s.fromStg);
    EXPECT_FALSE(s.partRead);
    EXPECT_EQ(s.horzCount, 5);
    EXPECT_EQ(s.horzChainage[5], 350);
    EXPECT_EQ(s.horzTransition[3], 50000);
    EXPECT_EQ(s.leftVertCount, 3);
    EXPECT_EQ(s.leftVert3[2], 600);
    EXPECT_EQ(s.rightVertCount, 2);
    EXPECT_EQ(s.lineFile, "ML01.LIN");
    // Carriageways: pairs, the groups after the last empty.
    EXPECT_EQ(s.leftCwCount, 2);
    EXPECT_EQ(Txt(Cell(s.leftCwA, 1, 1)), "-2.5");
    EXPECT_EQ(Txt(Cell(s.leftCwB, 2, 1)), "0.5");
    EXPECT_EQ(Txt(Cell(s.leftCwA, 3, 1)), "");
    EXPECT_EQ(Txt(Cell(s.leftCwB, 1, 2)), "3.65");
    EXPECT_EQ(Txt(Cell(s.leftCwA, 2, 2)), "");
    // A verge row of five fields: two triples on the left, one on the right.
    EXPECT_EQ(Txt(Cell(s.leftVergeA, 2, 1)), "1.5");
    EXPECT_EQ(Txt(Cell(s.leftVergeB, 2, 1)), "");
    EXPECT_EQ(Txt(Cell(s.rightVergeA, 1, 1)), "1.0");
    EXPECT_EQ(Txt(Cell(s.rightVergeA, 2, 1)), "");
    // "Null" in any case is empty.
    EXPECT_EQ(Txt(Cell(s.leftBatterA, 1, 1)), "");
    EXPECT_EQ(Txt(Cell(s.centreVergeC, 1, 1)), "");
    EXPECT_EQ(s.centreVergeCount, 1);
    // A second request: the slot at once, code -1, the file not opened.
    fs::remove(folder() + "/ML01/ML01.NST");
    code = 0;
    EXPECT_EQ(read("ML01", -1, false, &code), 0);
    EXPECT_EQ(code, -1);
}

// The road string's file cut short at every byte: a file cut inside its
// format line is no design string file (and there is no DOS file of the
// name), so nothing is loaded; any other cut loads the rows it holds, each
// as the whole file has it (the row being written when the file was cut
// aside), and never more rows than the whole file.
TEST_F(StringFiles, DesignStringFilesCutAnywhere) {
    std::ifstream in(folder() + "/ML01/ML01.NST", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 900u);
    ASSERT_EQ(read("ML01"), 0);
    const StringSlot full = gStringSlots[0];
    const std::string format = "FORMAT - KYR NEW STRING FILE VERSION";
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(::testing::Message() << "cut at " << cut);
        ResetStringSlots();
        write("CUT/CUT.NST", whole.substr(0, cut));
        const std::int16_t slot = read("CUT");
        if (cut < format.size()) {
            EXPECT_EQ(slot, -1);
            for (const StringSlot& s : gStringSlots) ASSERT_FALSE(s.slotUsed);
            continue;
        }
        ASSERT_EQ(slot, 0);
        const StringSlot& s = gStringSlots[0];
        ASSERT_LE(s.horzCount, full.horzCount);
        ASSERT_LE(s.leftVertCount, full.leftVertCount);
        ASSERT_LE(s.rightVertCount, full.rightVertCount);
        ASSERT_LE(s.leftCwCount, full.leftCwCount);
        for (std::int32_t r = 1; r < s.horzCount; ++r) {
            EXPECT_EQ(s.horzChainage[r], full.horzChainage[r]) << r;
            EXPECT_EQ(s.horzEasting[r], full.horzEasting[r]) << r;
            EXPECT_EQ(s.horzNorthing[r], full.horzNorthing[r]) << r;
            EXPECT_EQ(s.horzBearing[r], full.horzBearing[r]) << r;
            EXPECT_EQ(s.horzRadius[r], full.horzRadius[r]) << r;
            EXPECT_EQ(s.horzTransition[r], full.horzTransition[r]) << r;
        }
        for (std::int32_t r = 1; r < s.leftVertCount; ++r) EXPECT_EQ(s.leftVert2[r], full.leftVert2[r]) << r;
        if (cut == whole.size() - 1 || whole[cut - 1] == '\n') {
            // Cut at a line's end: every row the text holds is whole.
            const std::size_t horizontalEnd = whole.find("[LEFT VERTICAL");
            if (cut >= horizontalEnd) {
                EXPECT_EQ(s.horzCount, full.horzCount);
                EXPECT_EQ(s.horzNorthing[5], full.horzNorthing[5]);
            }
        }
    }
}

TEST_F(StringFiles, PartialReadsAndTheirCompletion) {
    std::int16_t slot = read("ML01", -1, true);
    ASSERT_GE(slot, 0);
    const StringSlot& s = gStringSlots[static_cast<std::size_t>(slot)];
    EXPECT_TRUE(s.partRead);
    EXPECT_EQ(s.horzCount, 5);
    EXPECT_EQ(s.lineFile, "ML01.LIN");
    EXPECT_EQ(s.leftCwCount, 0);  // not read on a partial read
    // A full request reads the file again into the same slot.
    EXPECT_EQ(read("ML01"), slot);
    EXPECT_FALSE(s.partRead);
    EXPECT_EQ(s.leftCwCount, 2);
}

TEST_F(StringFiles, LayoutRules) {
    write("T1/T1.NST", "\r\nformat - kyr new string file version 1\r\n"
                       "data before any section\r\n"
                       "[HORIZONTAL]\r\n"
                       "0,0,10,20,0.5,0,0\r\n"
                       "   \r\n"                       // a line of blanks is a row of zeros
                       "[ HORIZONTAL]\r\n5,5,5,5,5,5,5\r\n"  // blanks in the name: no section
                       "[]\r\n"                        // an empty name: ignored
                       "[HORIZONTAL\r\n"               // no ]: ignored
                       ";0,0,0\r\n"
                       "100,100\r\n"                   // still in the unknown section: ignored
                       "[HORIZONTAL ALIGNMENT]\r\n"
                       "100,100\r\n"                   // missing fields read 0
                       "[LEFT VERGE]\r\n0,1,2,3,4\r\n"
                       "[left carriageway]\r\n10,\"a\",b,c\r\n");
    ASSERT_GE(read("T1"), 0);
    const StringSlot& s = gStringSlots[0];
    EXPECT_EQ(s.horzCount, 3);
    EXPECT_EQ(s.horzEasting[1], 10);
    EXPECT_EQ(s.horzEasting[2], 0);
    EXPECT_EQ(s.horzChainage[3], 100);
    EXPECT_EQ(s.horzEasting[3], 0);
    EXPECT_EQ(s.leftVergeCount, 1);
    EXPECT_EQ(Txt(Cell(s.leftVergeA, 2, 1)), "4");
    EXPECT_EQ(Txt(Cell(s.leftCwA, 1, 1)), "\"a\"");  // no quoting
    EXPECT_EQ(Txt(Cell(s.leftCwA, 2, 1)), "c");
    EXPECT_EQ(Txt(Cell(s.leftCwB, 2, 1)), "");
}

// Every field of a row lands in its own column, and a row read again over an
// older one leaves no value of the older row in the groups it no longer has.
TEST_F(StringFiles, FieldsLandInTheirColumnsAndARereadRowKeepsNothingOld) {
    write("T7/T7.NST", "FORMAT - KYR NEW STRING FILE VERSION 2\r\n"
                       "[VERTICAL ALIGNMENT POSITION]\r\n"
                       "100,r1,r2,r3,r4,r5,r6\r\n"
                       "200,s1,s2,s3,s4\r\n"  // five fields: the fifth and sixth rail values are not written
                       "[RIGHT CARRIAGEWAY]\r\n"
                       "0,-2.5,3.65,-3,7.3,-4,9,-5,11,-6,13\r\n"  // five pairs
                       "[LEFT BATTER]\r\n"
                       "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\r\n");  // five triples
    const std::int16_t slot = read("T7");
    ASSERT_EQ(slot, 0);
    const StringSlot& s = gStringSlots[0];
    ASSERT_EQ(s.railCount, 2);
    EXPECT_EQ(s.railChainage[1], 100);
    EXPECT_EQ(s.railChainage[2], 200);
    const StringRows<StringCell>* rails[] = {&s.rail1, &s.rail2, &s.rail3, &s.rail4, &s.rail5, &s.rail6};
    const char* row1[] = {"r1", "r2", "r3", "r4", "r5", "r6"};
    const char* row2[] = {"s1", "s2", "s3", "s4", "", ""};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(Txt((*rails[c])[1]), row1[c]) << "rail" << c + 1;
        EXPECT_EQ(Txt((*rails[c])[2]), row2[c]) << "rail" << c + 1;
    }
    EXPECT_EQ(Txt(Cell(s.rightCwA, 3, 1)), "-4");
    EXPECT_EQ(Txt(Cell(s.rightCwB, 3, 1)), "9");
    EXPECT_EQ(Txt(Cell(s.leftBatterB, 3, 1)), "8");
    EXPECT_EQ(Txt(Cell(s.rightCwB, 5, 1)), "13");
    EXPECT_EQ(Txt(Cell(s.leftBatterC, 5, 1)), "15");
    EXPECT_EQ(s.leftBatterChainage[1], 0);

    // The designer cuts each row down to one group and the string is read
    // again into its slot: groups 2 to 5 are empty, not the old values.
    write("T7/T7.NST", "FORMAT - KYR NEW STRING FILE VERSION 2\r\n"
                       "[RIGHT CARRIAGEWAY]\r\n0,-2.5,3.65\r\n"
                       "[LEFT BATTER]\r\n0,1,2,3\r\n");
    ASSERT_EQ(read("T7", 1), slot);
    for (int g = 2; g <= 5; ++g) {
        EXPECT_EQ(Txt(Cell(s.rightCwA, g, 1)), "") << g;
        EXPECT_EQ(Txt(Cell(s.rightCwB, g, 1)), "") << g;
        EXPECT_EQ(Txt(Cell(s.leftBatterA, g, 1)), "") << g;
        EXPECT_EQ(Txt(Cell(s.leftBatterB, g, 1)), "") << g;
        EXPECT_EQ(Txt(Cell(s.leftBatterC, g, 1)), "") << g;
    }
    EXPECT_EQ(Txt(Cell(s.rightCwB, 1, 1)), "3.65");
    EXPECT_EQ(Txt(Cell(s.leftBatterC, 1, 1)), "3");
}

TEST_F(StringFiles, TablesGrowByTenRows) {
    std::string text = "FORMAT - KYR NEW STRING FILE VERSION 2\n[HORIZONTAL]\n";
    for (int i = 0; i < 11; ++i) text += std::to_string(i * 10) + ",0,0,0,0,0,0\n";
    write("T2/T2.NST", text);
    ASSERT_GE(read("T2"), 0);
    const StringSlot& s = gStringSlots[0];
    EXPECT_EQ(s.horzCount, 11);
    EXPECT_EQ(s.horzChainage.upper(), 21);
    EXPECT_EQ(s.horzTransition.upper(), 21);
    EXPECT_EQ(s.horzChainage[10], 90);
    EXPECT_EQ(s.leftCwChainage.upper(), 10);
}

TEST_F(StringFiles, AFileWithOnlyItsFormatLine) {
    write("T3/T3.NST", "FORMAT - KYR NEW STRING FILE VERSION 2\n");
    gStringSlots[0].horzCount = 4;  // a free slot with rows of an earlier string
    ASSERT_EQ(read("T3"), 0);
    EXPECT_EQ(gStringSlots[0].horzCount, 0);
    EXPECT_EQ(gStringSlots[0].leftCwCount, 0);
}

TEST_F(StringFiles, BadRowsFailAndLeaveTheSlotAsItWas) {
    ASSERT_EQ(read("ML01"), 0);
    double before = gStringSlots[0].horzEasting[2];
    // Twelve fields: chainage and five and a half pairs.
    write("ML01/ML01.NST", "FORMAT - KYR NEW STRING FILE VERSION 2\n[HORIZONTAL]\n0,0,1,1,0,0,0\n"
                           "[LEFT CARRIAGEWAY]\n0,1,2,3,4,5,6,7,8,9,10,11\n");
    ui.pushAnswer(vbOK);  // the error box
    std::int16_t slot = -1, code = 0;
    bool ok = true;
    ReadDesignString(folder(), "ML01", false, 1, slot, ok, code);
    EXPECT_FALSE(ok);
    EXPECT_EQ(code, 0);  // no failure code of its own: the error box has said why
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find("ML01.NST, line 5"), std::string::npos) << ui.boxes()[0].text;
    EXPECT_EQ(ui.boxes()[0].title, "Error in Read design string");
    // A failed re-read leaves the old rows under the old name.
    const StringSlot& s = gStringSlots[0];
    EXPECT_TRUE(s.slotUsed);
    EXPECT_EQ(s.slotName, "ML01");
    EXPECT_EQ(s.horzCount, 5);
    EXPECT_EQ(s.horzEasting[2], before);
    // A failed first read names no slot.
    write("T4/T4.NST", "FORMAT - KYR NEW STRING FILE VERSION 2\n[RIGHT VERGE]\n0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18\n");
    ui.pushAnswer(vbOK);
    EXPECT_EQ(read("T4"), -1);
    for (const StringSlot& x : gStringSlots) EXPECT_NE(x.slotName, "T4");
    EXPECT_FALSE(gStringSlots[1].slotUsed);
}

// The sections counted in 16 bits hold at most 32767 rows: one more fails
// the read (the slot is not named) rather than leave a count that wrapped.
// The horizontal and left vertical alignments are counted in 32 bits.
TEST_F(StringFiles, SixteenBitSectionsHoldAtMost32767Rows) {
    struct Case {
        const char* section;
        const char* row;
        int rows;
        bool loads;
    } cases[] = {{"RIGHT VERTICAL", "10,45.2,0", 32768, false},
                 {"VERTICAL ALIGNMENT POSITION", "10,0.75,0.75,-0.75,-0.75", 32768, false},
                 {"VERTICAL ALIGNMENT POSITION", "RIGHT RAIL = TRUE", 32768, false},
                 {"LEFT CARRIAGEWAY", "10,-2.5,3.65", 32768, false},
                 {"RIGHT VERGE", "10,-4,2.0,0.1", 32768, false},
                 {"RIGHT VERGE", "10,-4,2.0,0.1", 32767, true},
                 {"HORIZONTAL", "10,10,412000,286010,0,0,0", 32768, true},
                 {"LEFT VERTICAL", "10,45.2,0", 32768, true}};
    for (const Case& c : cases) {
        ResetStringSlots();
        std::string text = std::string("FORMAT - KYR NEW STRING FILE VERSION 2\n[") + c.section + "]\n";
        for (int i = 0; i < c.rows; ++i) (text += c.row) += '\n';
        write("BIG/BIG.NST", text);
        if (!c.loads) ui.pushAnswer(vbOK);  // the error box
        const std::size_t boxes = ui.boxes().size();
        EXPECT_EQ(read("BIG"), c.loads ? 0 : -1) << c.section << " " << c.rows;
        EXPECT_EQ(ui.boxes().size(), boxes + (c.loads ? 0 : 1)) << c.section;
        if (c.loads) {
            const StringSlot& s = gStringSlots[0];
            const std::int32_t count = std::string(c.section) == "RIGHT VERGE" ? s.rightVergeCount
                                       : std::string(c.section) == "HORIZONTAL" ? s.horzCount
                                                                                 : s.leftVertCount;
            EXPECT_EQ(count, c.rows) << c.section;
        } else {
            EXPECT_EQ(ui.boxes().back().title, "Error in Read design string") << c.section;
            for (const StringSlot& s : gStringSlots) EXPECT_NE(s.slotName, "BIG") << c.section;
        }
    }
}

TEST_F(StringFiles, VersionTwoPointOneCantsBecomeCrossfalls) {
    EXPECT_NEAR(CantToCrossfall(0.15, 1.507), 10.0032, 1e-4);
    EXPECT_THROW(CantToCrossfall(0.15, 0), RuntimeError);
    // The cant conversion hangs on the version alone: a road file too.
    write("T5/T5.NST", "FORMAT - KYR NEW STRING FILE VERSION 2.1\n[LEFT CARRIAGEWAY]\n0,0.15,3.5\n"
                       "[RIGHT CARRIAGEWAY]\n0,0.15,3.5\n");
    ASSERT_GE(read("T5"), 0);
    const StringSlot& s = gStringSlots[0];
    EXPECT_NEAR(Num(Cell(s.leftCwA, 1, 1)), 10.0032, 1e-4);
    EXPECT_EQ(Txt(Cell(s.rightCwA, 1, 1)), "0.15");
    write("T6/T6.NST", "FORMAT - KYR NEW STRING FILE VERSION 2\n[LEFT CARRIAGEWAY]\n0,0.15,3.5\n");
    ASSERT_GE(read("T6"), 0);
    EXPECT_EQ(Txt(Cell(gStringSlots[1].leftCwA, 1, 1)), "0.15");
    EXPECT_EQ(CheckAlignmentVersion(folder() + "/T5/T5.NST"), 3);
    EXPECT_EQ(CheckAlignmentVersion(folder() + "/T6/T6.NST"), 2);
    EXPECT_EQ(CheckAlignmentVersion(folder() + "/ML01/ml01.nst"), 2);
    EXPECT_EQ(CheckAlignmentVersion(folder() + "/T9/T9.NST"), 1);
    // A file without a format line (a DOS string file) is of version 1.
    EXPECT_EQ(CheckAlignmentVersion(folder() + "/DOS01/DOS01.STG"), 1);
}

TEST_F(StringFiles, TheVersionComesFromTheFileRead) {
    // The project's string folder holds an older copy in version 2.
    fs::create_directories(gProjectFolder + "/T5");
    test::writeFileBytes(gProjectFolder + "/T5/T5.NST", "FORMAT - KYR NEW STRING FILE VERSION 2\n");
    write("T5/T5.NST", "FORMAT - KYR NEW STRING FILE VERSION 2.1\n[CANTS]\n0,0.15\n");
    ASSERT_GE(read("T5"), 0);
    EXPECT_NEAR(Num(Cell(gStringSlots[0].leftCwA, 1, 1)), 10.0032, 1e-4);
}

TEST_F(StringFiles, TheProjectFolderMeansItsGeometryFolder) {
    gGeodFolder = "Geod";
    fs::create_directories(gProjectFolder + "/Geod/G1");
    test::writeFileBytes(gProjectFolder + "/Geod/G1/G1.NST", "FORMAT - KYR NEW STRING FILE VERSION 2\n[HORIZONTAL]\n0,0,0,0,0,0,0\n");
    std::int16_t slot = -1, code = 0;
    bool ok = false;
    ReadDesignString(gProjectFolder, "G1", false, -1, slot, ok, code);
    gGeodFolder.clear();
    ASSERT_TRUE(ok);
    EXPECT_EQ(gStringSlots[static_cast<std::size_t>(slot)].horzCount, 1);
}

TEST_F(StringFiles, NamesAndFoldersThatFail) {
    struct Case {
        const char* name;
        std::int16_t code;
    } cases[] = {{"", 30920}, {"<NONE>", 30920}, {"NOSUCH", 30921}};
    for (const Case& c : cases) {
        std::int16_t code = 0;
        EXPECT_EQ(read(c.name, -1, false, &code), -1) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        // The failure is reported as one, and the caller's slot is left alone.
        std::int16_t slot = 3;
        bool ok = true;
        ReadDesignString(folder(), c.name, false, -1, slot, ok, code);
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(slot, 3) << c.name;
    }
    fs::create_directories(folder() + "/EMPTY");
    std::int16_t code = 0;
    EXPECT_EQ(read("EMPTY", -1, false, &code), -1);
    EXPECT_EQ(code, 30920);
    // An empty .NST goes to the DOS reader, which finds no .STG.
    write("E2/E2.NST", "\n\n");
    EXPECT_EQ(read("E2", -1, false, &code), -1);
    EXPECT_EQ(code, 30920);
    // A format line after blanks on its line is no format line: a DOS file.
    write("E3/E3.NST", "  FORMAT - KYR NEW STRING FILE VERSION 2\n");
    EXPECT_EQ(read("E3", -1, false, &code), -1);
    EXPECT_EQ(code, 30920);
    // A string file that cannot be read (a folder in its place): the error
    // is put to the user, and the code is left as the caller set it.
    fs::create_directories(folder() + "/E4/E4.STG");
    ui.pushAnswer(vbCancel);  // the error box: Retry or Cancel
    std::int16_t slot = -1;
    bool ok = true;
    code = 0;
    ReadDesignString(folder(), "E4", false, -1, slot, ok, code);
    EXPECT_FALSE(ok);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find("E4.STG"), std::string::npos);
    for (const StringSlot& s : gStringSlots) EXPECT_FALSE(s.slotUsed);
}

TEST_F(StringFiles, ADosOnlyStringLoads) {
    std::int16_t code = 0;
    std::int16_t slot = read("DOS01", -1, false, &code);
    ASSERT_EQ(slot, 0);  // loaded, and said so
    const StringSlot& s = gStringSlots[0];
    EXPECT_TRUE(s.fromStg);
    EXPECT_EQ(s.slotName, "DOS01");
    EXPECT_TRUE(s.fileDate.has_value());
    EXPECT_EQ(s.horzCount, 2);
    EXPECT_EQ(read("DOS01", -1, false, &code), 0);
    EXPECT_EQ(code, -1);
    // Mode 2 with the DOS file as old as the slot's date: nothing is asked
    // and nothing read.
    code = 0;
    EXPECT_EQ(read("DOS01", 2, false, &code), 0);
    EXPECT_EQ(code, -1);
    EXPECT_TRUE(ui.boxes().empty());
}

// A string held only as a DOS file, written again later with a third row
// 100 m further north: mode 2 offers it (Yes) and reads it again, for there
// is no string file of the new kind to be newer than.
TEST_F(StringFiles, AHeldDosOnlyStringWrittenAgainIsReadAgainInModeTwo) {
    ASSERT_EQ(read("DOS01"), 0);
    ASSERT_EQ(gStringSlots[0].horzCount, 2);
    write("DOS01/DOS01.STG",
          "3,\n0.0,0.0,412000.0,286000.0,0.0,0.0,0.0\n150.0,150.0,412000.0,286150.0,0.0,0.0,0.0\n"
          "250.0,250.0,412000.0,286250.0,0.0,0.0,0.0\n2\n0.0,47.25,0.0\n250.0,46.0,0.0\n0\n0\n");
    fs::last_write_time(folder() + "/DOS01/DOS01.STG", fs::file_time_type::clock::now() + std::chrono::hours(1));
    ui.pushAnswer(vbYes);
    EXPECT_EQ(read("DOS01", 2), 0);
    EXPECT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(gStringSlots[0].horzCount, 3);
    EXPECT_EQ(gStringSlots[0].horzNorthing[3], 286250.0);
}

// The same, answered No: the user keeps the string as it was read, in mode
// 2 and in mode 1 alike; the DOS file is not read again.
TEST_F(StringFiles, AHeldDosOnlyStringIsNotReadAgainWhenTheUserSaysNo) {
    for (std::int16_t mode : {2, 1}) {
        ResetStringSlots();
        fs::copy_file(test::fixturePath("strings") + "/DOS01/DOS01.STG", folder() + "/DOS01/DOS01.STG",
                      fs::copy_options::overwrite_existing);
        ASSERT_EQ(read("DOS01"), 0);
        const std::optional<double> date = gStringSlots[0].fileDate;
        write("DOS01/DOS01.STG",
              "3,\n0.0,0.0,412000.0,286000.0,0.0,0.0,0.0\n150.0,150.0,412000.0,286150.0,0.0,0.0,0.0\n"
              "250.0,250.0,412000.0,286250.0,0.0,0.0,0.0\n2\n0.0,47.25,0.0\n250.0,46.0,0.0\n0\n0\n");
        fs::last_write_time(folder() + "/DOS01/DOS01.STG", fs::file_time_type::clock::now() + std::chrono::hours(1));
        ui.pushAnswer(vbNo);
        EXPECT_EQ(read("DOS01", mode), 0) << mode;
        EXPECT_EQ(gStringSlots[0].horzCount, 2) << mode;
        EXPECT_EQ(gStringSlots[0].horzNorthing[2], 286150.0) << mode;
        EXPECT_EQ(gStringSlots[0].fileDate, date) << mode;
        EXPECT_EQ(gStringSlots[0].slotName, "DOS01");
    }
    EXPECT_EQ(ui.boxes().size(), 2u);
}

TEST_F(StringFiles, AStringWhoseDosVersionIsNewer) {
    ASSERT_EQ(read("ML01"), 0);
    // A DOS file of the same string, written later.
    fs::copy_file(folder() + "/DOS01/DOS01.STG", folder() + "/ML01/ML01.STG");
    fs::copy_file(folder() + "/DOS01/DOS01.VRG", folder() + "/ML01/ML01.VRG");
    fs::last_write_time(folder() + "/ML01/ML01.STG", fs::file_time_type::clock::now() + std::chrono::hours(1));
    // Modes -1 and 0 do not look; mode 2 asks, and No keeps the string as it is.
    EXPECT_EQ(read("ML01", -1), 0);
    EXPECT_EQ(read("ML01", 0), 0);
    EXPECT_TRUE(ui.boxes().empty());
    ui.pushAnswer(vbNo);
    EXPECT_EQ(read("ML01", 2), 0);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Read design string");
    EXPECT_EQ(ui.boxes()[0].text.rfind("ML01 has been changed more recently in the DOS version of Kyr than in the "
                                       "Windows version.\r\n\r\nDo you want to convert all or part of the string from  "
                                       "the DOS version (.stg) file?",
                                       0),
              0u);
    EXPECT_EQ(gStringSlots[0].horzCount, 5);
    // Mode 1 (read again) asks as well.
    ui.pushAnswer(vbNo);
    EXPECT_EQ(read("ML01", 1), 0);
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].title, "Read design string");
    EXPECT_EQ(gStringSlots[0].horzCount, 5);
}

// Only a DOS file written later than the string file is offered: one of the
// same time is not.
TEST_F(StringFiles, ADosFileAsOldAsTheStringFileIsNotOffered) {
    fs::copy_file(folder() + "/DOS01/DOS01.STG", folder() + "/ML01/ML01.STG");
    fs::copy_file(folder() + "/DOS01/DOS01.VRG", folder() + "/ML01/ML01.VRG");
    fs::last_write_time(folder() + "/ML01/ML01.STG", fs::last_write_time(folder() + "/ML01/ML01.NST"));
    EXPECT_EQ(read("ML01", 2), 0);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_FALSE(gStringSlots[0].fromStg);
    EXPECT_EQ(gStringSlots[0].horzCount, 5);  // the five rows of the .NST
}

// ---- DOS string and verge files -------------------------------------------------------

TEST_F(StringFiles, DosFilesLoad) {
    std::int16_t slot = -1, code = 7;
    bool ok = false;
    ReadDosString(folder(), "DOS01", false, slot, ok, code);
    ASSERT_TRUE(ok);
    EXPECT_EQ(code, 7);  // untouched
    const StringSlot& s = gStringSlots[static_cast<std::size_t>(slot)];
    EXPECT_TRUE(s.slotUsed);
    EXPECT_EQ(s.slotName, "DOS01");
    EXPECT_EQ(s.horzCount, 2);
    EXPECT_EQ(s.horzNorthing[2], 286150);
    EXPECT_EQ(s.leftVertCount, 2);
    EXPECT_EQ(s.stgTableACount, 1);
    EXPECT_EQ(s.stgTableA3[1], "KERB, LEFT");
    EXPECT_EQ(s.stgTableA6[1], 3);
    EXPECT_EQ(s.stgTableA2[1], 1.5f);
    EXPECT_EQ(s.stgTableBCount, 3);
    EXPECT_EQ(s.stgTableB5[3], 1.25f);
    EXPECT_EQ(s.rightVertCount, 1);
    EXPECT_EQ(s.vrgTableACount, 1);
    EXPECT_EQ(s.vrgTableA7[1], "VERGE");
    EXPECT_EQ(s.vrgTableBCount, 2);
    EXPECT_EQ(s.vrgTableB7[2], "B, C");
    // Tables grow to exactly their counts.
    EXPECT_EQ(s.horzChainage.upper(), 10);
}

TEST_F(StringFiles, DosCodes) {
    std::int16_t slot = -1, code = 0;
    bool ok = false;
    // No verge file: 30923, and the string loads without verges.
    ReadDosString(folder(), "DOS02", false, slot, ok, code);
    EXPECT_TRUE(ok);
    EXPECT_EQ(code, 30923);
    EXPECT_EQ(gStringSlots[static_cast<std::size_t>(slot)].vrgTableACount, 0);
    EXPECT_EQ(gStringSlots[static_cast<std::size_t>(slot)].rightVertCount, 0);  // the file ended after table 4
    // A string file that ends early: 30924, no slot named.
    code = 0;
    std::int16_t other = -1;
    StringReadReport report;
    ReadDosString(folder(), "DOS03", false, other, ok, code, -1, &report);
    EXPECT_FALSE(ok);
    EXPECT_EQ(code, 30924);
    EXPECT_NE(report.file.find("DOS03.STG"), std::string::npos);
    EXPECT_EQ(report.line, 12);
    for (const StringSlot& s : gStringSlots) EXPECT_NE(s.slotName, "DOS03");
    // No file, no folder.
    ok = true;
    ReadDosString(folder(), "ML01", false, other, ok, code);
    EXPECT_EQ(code, 30920);
    EXPECT_FALSE(ok);
    ok = true;
    ReadDosString(folder(), "NOSUCH", false, other, ok, code);
    EXPECT_EQ(code, 30921);
    EXPECT_FALSE(ok);
    for (const StringSlot& s : gStringSlots) {
        EXPECT_NE(s.slotName, "ML01");
        EXPECT_NE(s.slotName, "NOSUCH");
    }
    // No slot: every one holds another string.
    for (int i = 0; i < 5; ++i) {
        gStringSlots[i].slotUsed = true;
        gStringSlots[i].slotName = "S" + std::to_string(i);
    }
    ReadDosString(folder(), "DOS01", false, other, ok, code);
    EXPECT_FALSE(ok);
    EXPECT_EQ(code, 30922);
}

TEST_F(StringFiles, DosValuesThatCannotBeTakenAreAFormatFault) {
    struct Case {
        const char* stg;
        long line;
    } cases[] = {{"1\n0,0,0,0,0,0,0\n99999\n", 3},          // a count beyond 16 bits
                 {"-2\n", 1},                                 // a negative count
                 {"1\n0,0,0,0,0,0,0\n0\n1\n0,1e39,A,0,B,0\n", 5}};  // beyond a single
    for (const Case& c : cases) {
        write("BAD/BAD.STG", c.stg);
        std::int16_t slot = -1, code = 0;
        bool ok = true;
        StringReadReport report;
        ReadDosString(folder(), "BAD", false, slot, ok, code, -1, &report);
        EXPECT_FALSE(ok) << c.stg;
        EXPECT_EQ(code, 30924) << c.stg;
        EXPECT_EQ(report.line, c.line) << c.stg;
        EXPECT_TRUE(ui.boxes().empty());  // a format fault, not a program error
    }
}

TEST_F(StringFiles, AHeldDosStringIsReadAgainOnlyWhenAsked) {
    for (std::int16_t held : {3, 0}) {
        ResetStringSlots();
        std::int16_t slot = -1, code = 0;
        bool ok = false;
        gStringSlots[held].slotUsed = true;
        gStringSlots[held].slotName = "dos01";
        ReadDosString(folder(), "DOS01", false, slot, ok, code);
        EXPECT_TRUE(ok);
        EXPECT_EQ(slot, held);
        EXPECT_EQ(gStringSlots[held].horzCount, 0);  // nothing read
        ReadDosString(folder(), "DOS01", true, slot, ok, code);
        EXPECT_EQ(slot, held);  // read again into the slot that holds it
        EXPECT_EQ(gStringSlots[held].horzCount, 2);
    }
}

// A DOS string goes to the first free slot, past the slots in use.
TEST_F(StringFiles, ADosStringTakesTheFirstFreeSlot) {
    struct Case {
        std::vector<int> used;
        std::int16_t slot;
    } cases[] = {{{}, 0}, {{0}, 1}, {{0, 1, 3}, 2}, {{1, 2}, 0}, {{0, 1, 2, 3}, 4}};
    for (const Case& c : cases) {
        ResetStringSlots();
        for (int u : c.used) {
            gStringSlots[static_cast<std::size_t>(u)].slotUsed = true;
            gStringSlots[static_cast<std::size_t>(u)].slotName = "S" + std::to_string(u);
        }
        std::int16_t slot = -1, code = 0;
        bool ok = false;
        ReadDosString(folder(), "DOS01", false, slot, ok, code);
        ASSERT_TRUE(ok);
        EXPECT_EQ(slot, c.slot) << c.used.size();
        EXPECT_EQ(gStringSlots[static_cast<std::size_t>(c.slot)].slotName, "DOS01");
        EXPECT_EQ(gStringSlots[static_cast<std::size_t>(c.slot)].horzCount, 2);
    }
}

// With every slot holding another string, a DOS-only string is read into
// the slot freed for it (the first, where the turn stands).
TEST_F(StringFiles, ADosStringReadWhenEverySlotIsTakenGoesToTheFreedSlot) {
    for (int i = 0; i < 5; ++i) {
        gStringSlots[i].slotUsed = true;
        gStringSlots[i].slotName = "S" + std::to_string(i);
    }
    std::int16_t code = 0;
    EXPECT_EQ(read("DOS01", -1, false, &code), 0);
    EXPECT_EQ(gStringSlots[0].slotName, "DOS01");
    EXPECT_EQ(gStringSlots[0].horzCount, 2);
    EXPECT_EQ(gStringSlots[1].slotName, "S1");
    EXPECT_EQ(gNextSlotToFree, 1);
}

// The fourth table followed by blank lines (an editor's trailing line ends,
// a line of spaces) is the end of the file: the string loads without the
// fifth table.
TEST_F(StringFiles, ADosFileEndingInBlankLinesAfterItsFourthTable) {
    std::ifstream in(folder() + "/DOS02/DOS02.STG", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    write("DOS04/DOS04.STG", bytes + "\r\n   \r\n");
    std::int16_t slot = -1, code = 0;
    bool ok = false;
    ReadDosString(folder(), "DOS04", false, slot, ok, code);
    ASSERT_TRUE(ok);
    EXPECT_EQ(code, 30923);  // no verge file
    const StringSlot& s = gStringSlots[static_cast<std::size_t>(slot)];
    EXPECT_EQ(s.stgTableBCount, 3);
    EXPECT_EQ(s.rightVertCount, 0);
}

TEST_F(StringFiles, TheFourthTableAtAChainage) {
    std::int16_t slot = -1, code = 0;
    bool ok = false;
    ReadDosString(folder(), "DOS01", false, slot, ok, code);
    ASSERT_TRUE(ok);
    double v1 = 9, v2 = 9, v3 = 9, v4 = 9;
    ASSERT_TRUE(InterpolateStgTableB(100, slot, v1, v2, v3, v4));
    EXPECT_DOUBLE_EQ(v1, -2);  // row 2, the first two negated
    EXPECT_DOUBLE_EQ(v2, -1.5);
    EXPECT_DOUBLE_EQ(v3, -1);
    EXPECT_DOUBLE_EQ(v4, 0.75);
    ASSERT_TRUE(InterpolateStgTableB(0, slot, v1, v2, v3, v4));
    EXPECT_DOUBLE_EQ(v1, 0);  // -1 and -1 in columns 2 and 4 become 0
    EXPECT_DOUBLE_EQ(v3, 0);
    EXPECT_DOUBLE_EQ(v2, -0.5);
    ASSERT_TRUE(InterpolateStgTableB(125, slot, v1, v2, v3, v4));
    EXPECT_DOUBLE_EQ(v1, -3);
    EXPECT_DOUBLE_EQ(v4, 1.0);
    ASSERT_TRUE(InterpolateStgTableB(150, slot, v1, v2, v3, v4));  // the last row's chainage is in the table
    EXPECT_DOUBLE_EQ(v1, -4);
    EXPECT_DOUBLE_EQ(v4, 1.25);
    v1 = 42;
    EXPECT_FALSE(InterpolateStgTableB(150.001, slot, v1, v2, v3, v4));
    EXPECT_FALSE(InterpolateStgTableB(-0.001, slot, v1, v2, v3, v4));
    EXPECT_EQ(v1, 42);
    EXPECT_EQ(FindStgTableBRow(-1, slot), 0);
    EXPECT_EQ(FindStgTableBRow(150, slot), 2);
    EXPECT_EQ(FindStgTableBRow(100, slot), 2);  // a row's own chainage is in that row
    EXPECT_EQ(FindStgTableBRow(99.999, slot), 1);
    // Two rows are enough to interpolate: halfway from row 1 (0: -1, 0.5, -1,
    // 0.25) to row 2 (100: 2, 1.5, -1, 0.75) the columns read 0.5, 1.0, -1
    // and 0.5, the first two negated; past row 2 there is no value.
    gStringSlots[static_cast<std::size_t>(slot)].stgTableBCount = 2;
    ASSERT_TRUE(InterpolateStgTableB(50, slot, v1, v2, v3, v4));
    EXPECT_DOUBLE_EQ(v1, -0.5);
    EXPECT_DOUBLE_EQ(v2, -1.0);
    EXPECT_DOUBLE_EQ(v3, -1.0);
    EXPECT_DOUBLE_EQ(v4, 0.5);
    EXPECT_FALSE(InterpolateStgTableB(125, slot, v1, v2, v3, v4));
    gStringSlots[static_cast<std::size_t>(slot)].stgTableBCount = 1;
    EXPECT_FALSE(InterpolateStgTableB(0, slot, v1, v2, v3, v4));
    // A table of one row still finds that row from its chainage on.
    EXPECT_EQ(FindStgTableBRow(0, slot), 1);
    EXPECT_EQ(FindStgTableBRow(150, slot), 1);
    EXPECT_EQ(FindStgTableBRow(-0.001, slot), 0);
}

// ---- rail strings -------------------------------------------------------------------------

TEST_F(StringFiles, RailStringsInRoadForm) {
    // Gauge 1.507 from the project settings.
    test::writeFileBytes(gProjectFolder + "/project.ini", "[rail]\r\ngauge=1.507\r\n");
    struct Case {
        const char* name;
        double rail1, rail3;
        bool lowRail;
    } cases[] = {{"RL01", -0.75256, 0.75256, false},  // right rail carries the profile
                 {"RL02", 0.75256, -0.75256, false},  // left rail
                 {"RL03", 0, 0, true},                // low rail
                 {"RS01", -0.75256, 0.75256, false}}; // a .STG with a format line
    for (const Case& c : cases) {
        ResetStringSlots();
        ASSERT_EQ(read(c.name), 0) << c.name;
        EXPECT_DOUBLE_EQ(gRailGauge, 1.507);
        const StringSlot& s = gStringSlots[0];
        ASSERT_EQ(s.railCount, 1) << c.name;
        EXPECT_EQ(s.railChainage[1], 100);
        EXPECT_NEAR(Num(s.rail1[1]), c.rail1, 5e-6) << c.name;
        EXPECT_NEAR(Num(s.rail3[1]), c.rail3, 5e-6) << c.name;
        EXPECT_EQ(Num(s.rail2[1]), 0);
        EXPECT_EQ(Num(s.rail4[1]), 0) << c.name;
        EXPECT_EQ(Num(s.rail5[1]), 0) << c.name;
        EXPECT_EQ(Num(s.rail6[1]), 0) << c.name;
        EXPECT_EQ(s.lowRail, c.lowRail);
        EXPECT_NEAR(Num(Cell(s.leftCwB, 1, 1)), 0.75256, 5e-6);
        EXPECT_NEAR(Num(Cell(s.rightCwB, 1, 1)), 0.75256, 5e-6);
        EXPECT_EQ(Num(Cell(s.rightCwA, 1, 1)), -5);
        EXPECT_EQ(s.rightCwCount, 1);
        EXPECT_EQ(Txt(Cell(s.rightCwA, 2, 1)), "");
    }
}

// Rail keyword lines written close up to the sign ("=TRUE"), as a hand edit
// leaves them, read as the spaced ones of RL01 and RL03.
TEST_F(StringFiles, RailKeywordsWrittenCloseUpToTheSign) {
    test::writeFileBytes(gProjectFolder + "/project.ini", "[rail]\r\ngauge=1.507\r\n");
    struct Case {
        const char* name;
        const char* keywords;
        double rail1, rail3;
        bool lowRail;
    } cases[] = {{"RL31", "RIGHT RAIL =TRUE\n", -0.75256, 0.75256, false},
                 {"RL33", "LOW RAIL =TRUE\nRIGHT RAIL =TRUE\n", 0, 0, true}};
    for (const Case& c : cases) {
        ResetStringSlots();
        write(std::string(c.name) + "/" + c.name + ".NST",
              std::string("FORMAT - KYR RAIL STRING FILE VERSION 2\n[HORIZONTAL]\n"
                          "0.000,0.000,412000.000,286000.000,0.000000,0.000,0.0\n"
                          "200.000,200.000,412000.000,286200.000,0.000000,0.000,0.0\n"
                          "[VERTICAL ALIGNMENT POSITION]\n") +
                  c.keywords + "[CANTS]\n100.000,5,0\n");
        ASSERT_EQ(read(c.name), 0) << c.name;
        const StringSlot& s = gStringSlots[0];
        ASSERT_EQ(s.railCount, 1) << c.name;
        EXPECT_NEAR(Num(s.rail1[1]), c.rail1, 5e-6) << c.name;
        EXPECT_NEAR(Num(s.rail3[1]), c.rail3, 5e-6) << c.name;
        EXPECT_EQ(s.lowRail, c.lowRail) << c.name;
    }
}

// Twelve cant rows, more than the rail and right carriageway tables start
// with, all take the road form; groups 2 to 5 of both carriageways are
// emptied, and a cant row without a value gives the right carriageway no
// value either (its A stays empty text, not the file's -3). Gauge 1.507,
// cross-fall 0 or none: half-width 0.7535; cross-fall 5 %: 1.507 cos(atan
// 0.05) / 2 = 0.752560.
TEST_F(StringFiles, RailStringsOfManyCantRows) {
    test::writeFileBytes(gProjectFolder + "/project.ini", "[rail]\r\ngauge=1.507\r\n");
    std::string cants = "0.000\n10.000,5,0.3,2,0.4,1,0.5,1,0.6,1,0.7\n";
    for (int c = 20; c <= 110; c += 10) cants += std::to_string(c) + ".000,0\n";
    write("RL40/RL40.NST", "FORMAT - KYR RAIL STRING FILE VERSION 2\n[HORIZONTAL]\n"
                           "0.000,0.000,412000.000,286000.000,0.000000,0.000,0.0\n"
                           "200.000,200.000,412000.000,286200.000,0.000000,0.000,0.0\n"
                           "[VERTICAL ALIGNMENT POSITION]\nRIGHT RAIL = TRUE\n[CANTS]\n" +
                               cants + "[RIGHT CARRIAGEWAY]\n0.000,-3,3.5,-2,4.0\n");
    ASSERT_EQ(read("RL40"), 0);
    const StringSlot& s = gStringSlots[0];
    ASSERT_EQ(s.leftCwCount, 12);
    EXPECT_EQ(s.railCount, 12);
    EXPECT_EQ(s.rightCwCount, 12);
    // Row 1: no cant value.
    EXPECT_EQ(Num(Cell(s.leftCwB, 1, 1)), 0.7535);
    EXPECT_EQ(Txt(Cell(s.rightCwA, 1, 1)), "");
    EXPECT_EQ(Num(Cell(s.rightCwB, 1, 1)), 0.7535);
    EXPECT_EQ(Txt(Cell(s.rightCwA, 2, 1)), "");
    EXPECT_EQ(Txt(Cell(s.rightCwB, 2, 1)), "");
    // Row 2: five pairs; all but the first are dropped.
    EXPECT_NEAR(Num(Cell(s.leftCwB, 1, 2)), 0.752560, 5e-7);
    EXPECT_EQ(Num(Cell(s.rightCwA, 1, 2)), -5);
    for (int g = 2; g <= 5; ++g) {
        EXPECT_EQ(Txt(Cell(s.leftCwA, g, 2)), "") << g;
        EXPECT_EQ(Txt(Cell(s.leftCwB, g, 2)), "") << g;
    }
    // The rail and right carriageway tables grew to the twelve cant rows and ten more.
    EXPECT_EQ(s.railChainage.upper(), 22);
    EXPECT_EQ(s.rightCwChainage.upper(), 22);
    // Row 12, beyond the tables' first ten rows.
    EXPECT_EQ(s.railChainage[12], 110);
    EXPECT_EQ(s.rightCwChainage[12], 110);
    EXPECT_EQ(Num(s.rail1[12]), -0.7535);
    EXPECT_EQ(Num(s.rail3[12]), 0.7535);
    EXPECT_EQ(Num(Cell(s.rightCwB, 1, 12)), 0.7535);
}

TEST_F(StringFiles, RailCantsOfVersionTwoPointOne) {
    // Default gauge 1.507 (no project settings); centre line carries the profile.
    ASSERT_EQ(read("RL21"), 0);
    const StringSlot& s = gStringSlots[0];
    ASSERT_EQ(s.railCount, 2);
    double xf = Num(Cell(s.leftCwA, 1, 1));
    EXPECT_NEAR(xf, 10.0032, 1e-4);
    EXPECT_NEAR(Num(Cell(s.leftCwB, 1, 1)), std::sqrt(1.507 * 1.507 - 0.15 * 0.15) / 2, 1e-12);
    // Cross-fall 0: half the gauge exactly.
    EXPECT_EQ(Num(Cell(s.leftCwB, 1, 2)), 0.7535);
    EXPECT_EQ(Num(s.rail1[1]), 0);
    EXPECT_EQ(Num(s.rail3[2]), 0);
    EXPECT_NEAR(Num(Cell(s.rightCwA, 1, 1)), -xf, 1e-12);
}

TEST_F(StringFiles, ARoadStringIsLeftAsRead) {
    ASSERT_EQ(read("ML01"), 0);
    EXPECT_EQ(gStringSlots[0].railCount, 0);
    EXPECT_EQ(gStringSlots[0].rightCwCount, 1);
    EXPECT_EQ(Txt(Cell(gStringSlots[0].rightCwA, 1, 1)), "-2.5");
    EXPECT_DOUBLE_EQ(LevelWidthFromCrossfall(0, 1.507), 1.507);
}

TEST_F(StringFiles, ARailStringWithoutCants) {
    write("R0/R0.NST", "FORMAT - KYR RAIL STRING FILE VERSION 2\n[VERTICAL ALIGNMENT POSITION]\nLOW RAIL = true\n"
                       "100,1,2,3,4\n");
    ASSERT_EQ(read("R0"), 0);
    EXPECT_EQ(gStringSlots[0].railCount, 0);
    EXPECT_EQ(gStringSlots[0].rightCwCount, 0);
    EXPECT_TRUE(gStringSlots[0].lowRail);
}

// A slot freed and taken by another string keeps rows and values of the
// string before it; none of them counts for the new one. A centre-line rail
// string (no VERTICAL ALIGNMENT POSITION section, no line file) read into a
// slot that last held a right-rail, a left-rail, a low-rail or a road string
// with a line file: the centre line carries the profile (both rail offsets
// 0, not the low rail), and it has no line file; nor has a DOS string read
// there. Gauge 1.507, cross-fall 0: half-width 0.7535.
TEST_F(StringFiles, AStringReadIntoAFreedSlotTakesNothingOfTheStringBefore) {
    test::writeFileBytes(gProjectFolder + "/project.ini", "[rail]\r\ngauge=1.507\r\n");
    write("RC01/RC01.NST", "FORMAT - KYR RAIL STRING FILE VERSION 2\r\n[HORIZONTAL]\r\n"
                           "0.000,0.000,412000.000,286000.000,0.000000,0.000,0.0\r\n"
                           "200.000,200.000,412000.000,286200.000,0.000000,0.000,0.0\r\n"
                           "[CANTS]\r\n100.000,0\r\n");
    for (const char* before : {"RL01", "RL02", "RL03", "ML01"}) {
        SCOPED_TRACE(before);
        ResetStringSlots();
        ASSERT_EQ(read(before), 0);
        std::int16_t slot = 0;
        FreeStringSlot(slot);
        ASSERT_EQ(read("RC01"), 0);
        const StringSlot& s = gStringSlots[0];
        ASSERT_EQ(s.railCount, 1);
        EXPECT_EQ(s.railChainage[1], 100);
        EXPECT_EQ(Num(s.rail1[1]), 0);
        EXPECT_EQ(Num(s.rail3[1]), 0);
        EXPECT_FALSE(s.lowRail);
        EXPECT_EQ(Num(Cell(s.leftCwB, 1, 1)), 0.7535);
        EXPECT_EQ(s.lineFile, "");
        // A DOS string after it: no line file, not the low rail.
        ResetStringSlots();
        ASSERT_EQ(read(before), 0);
        FreeStringSlot(slot);
        ASSERT_EQ(read("DOS01"), 0);
        EXPECT_EQ(gStringSlots[0].horzCount, 2);
        EXPECT_FALSE(gStringSlots[0].lowRail);
        EXPECT_EQ(gStringSlots[0].lineFile, "");
    }
}

// A partial read again of a low-rail string held in its slot skips the rail
// rows, and the string stays on its low rail.
TEST_F(StringFiles, APartialReadAgainKeepsTheLowRailOfTheStringHeld) {
    ASSERT_EQ(read("RL03"), 0);
    ASSERT_TRUE(gStringSlots[0].lowRail);
    EXPECT_EQ(read("RL03", 1, true), 0);
    EXPECT_TRUE(gStringSlots[0].partRead);
    EXPECT_TRUE(gStringSlots[0].lowRail);
    EXPECT_EQ(Num(gStringSlots[0].rail1[1]), 0);
}

// A rail string read whole and then read again in part keeps its rails on
// their sides: the right rail carries the profile, the rail offsets stay
// -0.75256 and +0.75256 (gauge 1.507, cross-fall 5 %), with the left and
// right half-widths.
TEST_F(StringFiles, APartialReadAgainLeavesTheRailsOnTheirSides) {
    test::writeFileBytes(gProjectFolder + "/project.ini", "[rail]\r\ngauge=1.507\r\n");
    for (const char* name : {"RL01", "RL02"}) {
        SCOPED_TRACE(name);
        ResetStringSlots();
        ASSERT_EQ(read(name), 0);
        const double rail1 = Num(gStringSlots[0].rail1[1]);
        ASSERT_NEAR(std::fabs(rail1), 0.75256, 5e-6);
        EXPECT_EQ(read(name, 1, true), 0);
        const StringSlot& s = gStringSlots[0];
        EXPECT_TRUE(s.partRead);
        EXPECT_EQ(s.railCount, 1);
        EXPECT_EQ(Num(s.rail1[1]), rail1);
        EXPECT_EQ(Num(s.rail3[1]), -rail1);
        EXPECT_NEAR(Num(Cell(s.leftCwB, 1, 1)), 0.75256, 5e-6);
        EXPECT_EQ(Num(Cell(s.rightCwA, 1, 1)), -5);
    }
}

// The gauge is the project's at every read: a centre-line rail string read
// under gauge 1.507, then again after the project changed to standard gauge
// 1.435, has half-widths 0.7535 and then 0.7175 at cross-fall 0; a version
// 2.1 cant of 0.15 then reads as the cross-fall tan(asin(0.15 / 1.435)) =
// 10.51054 %.
TEST_F(StringFiles, TheGaugeIsReadAgainForEveryString) {
    write("RC02/RC02.NST", "FORMAT - KYR RAIL STRING FILE VERSION 2\r\n[HORIZONTAL]\r\n"
                           "0.000,0.000,412000.000,286000.000,0.000000,0.000,0.0\r\n"
                           "200.000,200.000,412000.000,286200.000,0.000000,0.000,0.0\r\n"
                           "[CANTS]\r\n100.000,0\r\n");
    write("RC21/RC21.NST", "FORMAT - KYR RAIL STRING FILE VERSION 2.1\r\n[HORIZONTAL]\r\n"
                           "0.000,0.000,412000.000,286000.000,0.000000,0.000,0.0\r\n"
                           "200.000,200.000,412000.000,286200.000,0.000000,0.000,0.0\r\n"
                           "[CANTS]\r\n100.000,0.15\r\n");
    test::writeFileBytes(gProjectFolder + "/project.ini", "[rail]\r\ngauge=1.507\r\n");
    ASSERT_EQ(read("RC02"), 0);
    EXPECT_EQ(Num(Cell(gStringSlots[0].leftCwB, 1, 1)), 0.7535);
    test::writeFileBytes(gProjectFolder + "/project.ini", "[rail]\r\ngauge=1.435\r\n");
    ASSERT_EQ(read("RC02", 1), 0);
    EXPECT_EQ(Num(Cell(gStringSlots[0].leftCwB, 1, 1)), 0.7175);
    ASSERT_EQ(read("RC21"), 1);
    EXPECT_NEAR(Num(Cell(gStringSlots[1].leftCwA, 1, 1)), 10.51054, 5e-6);
}

// Mode 1 reads a DOS string held in a slot again: the file, written again
// since with its second row 10 m further north (and dated as before, so
// nothing is asked), gives the slot its new rows.
TEST_F(StringFiles, ModeOneReadsAHeldDosStringAgain) {
    ASSERT_EQ(read("DOS01"), 0);
    ASSERT_EQ(gStringSlots[0].horzNorthing[2], 286150.0);
    const std::string stg = folder() + "/DOS01/DOS01.STG";
    const auto written = fs::last_write_time(stg);
    write("DOS01/DOS01.STG",
          "2,\n0.0,0.0,412000.0,286000.0,0.0,0.0,0.0\n160.0,160.0,412000.0,286160.0,0.0,0.0,0.0\n"
          "2\n0.0,47.25,0.0\n160.0,46.5,0.0\n0\n0\n");
    fs::last_write_time(stg, written);
    std::int16_t code = 0;
    EXPECT_EQ(read("DOS01", 1, false, &code), 0);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(gStringSlots[0].horzCount, 2);
    EXPECT_EQ(gStringSlots[0].horzNorthing[2], 286160.0);
    EXPECT_EQ(gStringSlots[0].horzChainage[2], 160.0);
    EXPECT_EQ(gStringSlots[0].leftVert1[2], 160.0);
}

// ---- reading on request ---------------------------------------------------------------------

TEST_F(StringFiles, ASixthStringFreesASlotSilently) {
    for (const char* n : {"T1", "T2", "T3", "T4", "T5"})
        write(std::string(n) + "/" + n + ".NST", "FORMAT - KYR NEW STRING FILE VERSION 2\n[HORIZONTAL]\n0,0,0,0,0,0,0\n");
    std::int16_t slot = -1;
    bool ok = false;
    for (const char* n : {"T1", "T2", "T3", "T4", "T5"}) {
        ReadString(folder(), n, -1, slot, ok);
        ASSERT_TRUE(ok);
    }
    gNextSlotToFree = 2;
    ReadString(folder(), "ML01", -1, slot, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(slot, 2);
    EXPECT_EQ(gStringSlots[2].slotName, "ML01");
    EXPECT_TRUE(ui.boxes().empty());
    ReadString(folder(), "ml01", -1, slot, ok);  // already loaded: at once
    EXPECT_TRUE(ok);
    EXPECT_EQ(slot, 2);
}

// Every slot full: the slot freed for a sixth string whose folder is
// missing is left free again, whichever slot that was.
TEST_F(StringFiles, TheSlotFreedForAStringThatFailsIsLeftFree) {
    for (const std::int16_t next : {0, 3}) {
        ResetStringSlots();
        for (const char* n : {"T1", "T2", "T3", "T4", "T5"})
            write(std::string(n) + "/" + n + ".NST", "FORMAT - KYR NEW STRING FILE VERSION 2\n[HORIZONTAL]\n0,0,0,0,0,0,0\n");
        for (const char* n : {"T1", "T2", "T3", "T4", "T5"}) ASSERT_GE(read(n), 0);
        gNextSlotToFree = next;
        std::int16_t code = 0;
        EXPECT_EQ(read("NOSUCH", -1, false, &code), -1);
        EXPECT_EQ(code, 30921);
        EXPECT_FALSE(gStringSlots[static_cast<std::size_t>(next)].slotUsed) << next;
        EXPECT_EQ(gStringSlots[static_cast<std::size_t>(next)].slotName, "") << next;
    }
}

// A string read on request is read whole; when every slot is locked none can
// be freed, and the user is told so with every slot as it was.
TEST_F(StringFiles, OnRequestAWholeReadAndEverySlotLocked) {
    std::int16_t slot = -1;
    bool ok = false;
    ReadString(folder(), "ML01", -1, slot, ok);
    ASSERT_TRUE(ok);
    const StringSlot& s = gStringSlots[static_cast<std::size_t>(slot)];
    EXPECT_FALSE(s.partRead);
    EXPECT_EQ(s.leftCwCount, 2);
    EXPECT_EQ(s.centreVergeCount, 1);
    for (const char* n : {"T1", "T2", "T3", "T4", "T5"})
        write(std::string(n) + "/" + n + ".NST", "FORMAT - KYR NEW STRING FILE VERSION 2\n[HORIZONTAL]\n0,0,0,0,0,0,0\n");
    for (const char* n : {"T1", "T2", "T3", "T4"}) {
        ReadString(folder(), n, -1, slot, ok);
        ASSERT_TRUE(ok) << n;
    }
    for (StringSlot& x : gStringSlots) x.slotLocks = 1;
    ui.pushAnswer(vbOK);
    ok = true;
    ReadString(folder(), "T5", -1, slot, ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Not enough memory to read in string.\r\n(You may be able to free memory by closing "
                                  "some other window which is using a string.)");
    EXPECT_EQ(ui.boxes()[0].title, "Read String");
    const char* held[] = {"ML01", "T1", "T2", "T3", "T4"};
    for (int i = 0; i < kStringSlotCount; ++i) EXPECT_EQ(gStringSlots[static_cast<std::size_t>(i)].slotName, held[i]);
}

TEST_F(StringFiles, MessagesNameTheFileOpened) {
    std::int16_t slot = -1;
    bool ok = true;
    ui.pushAnswer(vbOK);
    ReadString(folder(), "NOSUCH", -1, slot, ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Failure to access directory: " + folder() + "/NOSUCH");
    fs::create_directories(folder() + "/EMPTY");
    ui.pushAnswer(vbOK);
    ReadString(folder(), "EMPTY", -1, slot, ok);
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].text, "Failure to open file: " + folder() + "/EMPTY/EMPTY.STG");
    EXPECT_EQ(ui.boxes()[1].title, "Read String");
    // A DOS string that ends early names its .STG and the line.
    ui.pushAnswer(vbOK);
    ReadString(folder(), "DOS03", -1, slot, ok);
    ASSERT_EQ(ui.boxes().size(), 3u);
    EXPECT_EQ(ui.boxes()[2].text, "File " + folder() + "/DOS03/DOS03.STG not in correct format. (line 12)");
}

// The sample project's access road: its string folder is the project folder
// (no geometry sub-folder is set), the string loads into a slot and answers
// chainage and offset on its straight and its right-hand curve.
TEST_F(StringFiles, TheSampleProjectsRoadAnswersChainageAndOffset) {
    const std::string project = (dir.path() / "Sample").string();
    fs::create_directories(project + "/ROAD1");
    fs::copy(test::fixturePath("../../samples/projects/Sample/ROAD1"), project + "/ROAD1", fs::copy_options::recursive);
    gProjectFolder = project;
    std::int16_t slot = -1, code = 0;
    bool ok = false;
    ReadDesignString(project, "ROAD1", false, -1, slot, ok, code);
    ASSERT_TRUE(ok) << code;
    const StringSlot& s = gStringSlots[static_cast<std::size_t>(slot)];
    EXPECT_EQ(s.slotName, "ROAD1");
    ASSERT_EQ(s.horzCount, 4);
    struct Case {
        double e, n, chainage, offset;
    } cases[] = {
        {400050, 200047, 60, 3},  // 3 m south of the eastward straight: to the right
        {400110 + 203 * std::sin(0.25), 199850 + 203 * std::cos(0.25), 170, -3},  // outside the curve: left
        {400110 + 197 * std::sin(0.5), 199850 + 197 * std::cos(0.5), 220, 3},      // at the curve's end, inside
    };
    for (const Case& c : cases) {
        double ch = 0, off = 0;
        std::int32_t el = 0;
        ASSERT_TRUE(StringChainageAndOffset(slot, c.e, c.n, 0.001, ch, off, el)) << c.e << ", " << c.n;
        EXPECT_NEAR(ch, c.chainage, 1e-6);
        EXPECT_NEAR(off, c.offset, 1e-6);
        double e = 0, n = 0, o = c.offset;
        ASSERT_TRUE(CoordsFromChainageOffset(c.chainage, o, slot, "", false, e, n));
        EXPECT_NEAR(e, c.e, 1e-6);
        EXPECT_NEAR(n, c.n, 1e-6);
    }
}

// A DOS string file cut short anywhere, in a row, in a number or right after
// a count, is refused with the line it ran out on; the whole file reads alike
// with either line end and without an end to its last line.
TEST_F(StringFiles, DosStringFilesCutShort) {
    const std::vector<std::string> lines = {
        "2,", "0.0,0.0,412000.0,286000.0,0.0,0.0,0.0", "150.0,150.0,412000.0,286150.0,0.0,0.0,0.0", "2",
        "0.0,47.25,0.0", "150.0,46.5,0.0", "1", "0.0,1.5,\"KERB, LEFT,\" ,2.5,\"\",3", "3",
        "0.0,-1,0.5,-1,0.25", "100.0,2,1.5,-1,0.75", "150.0,4,2.5,-1,1.25", "1", "0.0,47.25,0.125"};
    const auto joined = [&](const std::string& end, bool lastEnded) {
        std::string t;
        for (std::size_t i = 0; i < lines.size(); ++i) t += lines[i] + (i + 1 < lines.size() || lastEnded ? end : "");
        return t;
    };
    for (const char* end : {"\r\n", "\n"}) {
        for (const bool lastEnded : {true, false}) {
            ResetStringSlots();
            write("CUT/CUT.STG", joined(end, lastEnded));
            std::int16_t slot = -1, code = 0;
            bool ok = false;
            ReadDosString(folder(), "CUT", false, slot, ok, code);
            ASSERT_TRUE(ok);
            const StringSlot& s = gStringSlots[static_cast<std::size_t>(slot)];
            EXPECT_EQ(s.horzCount, 2);
            EXPECT_EQ(s.horzNorthing[2], 286150.0);
            EXPECT_EQ(s.leftVert2[2], 46.5);
            EXPECT_EQ(s.stgTableA3[1], "KERB, LEFT,");  // a comma inside the quotes, even last; a blank after them
            EXPECT_EQ(s.stgTableA5[1], "");             // an empty quoted text
            EXPECT_EQ(s.stgTableA6[1], 3);
            EXPECT_EQ(s.stgTableBCount, 3);
            EXPECT_EQ(s.stgTableB5[3], 1.25f);
            EXPECT_EQ(s.rightVertCount, 1);
            EXPECT_EQ(s.rightVert3[1], 0.125);
        }
    }
    const std::string whole = joined("\n", true);
    struct Case {
        std::string text;
        long line;  // the line the values ran out on
    } const cases[] = {
        {whole.substr(0, whole.find("286150") + 4), 3},       // in a number in a row
        {whole.substr(0, whole.find("\"KERB") + 4), 8},       // in a quoted text
        {whole.substr(0, whole.find("100.0,2,1.5,") + 12), 11},  // after a comma
        {whole.substr(0, whole.rfind("1\n0.0,47.25") + 2), 14},  // right after the fifth count
        {whole.substr(0, whole.rfind("47.25,") + 6), 14},
    };
    for (const Case& c : cases) {
        ResetStringSlots();
        write("CUT/CUT.STG", c.text);
        std::int16_t slot = -1, code = 0;
        bool ok = true;
        StringReadReport report;
        ReadDosString(folder(), "CUT", false, slot, ok, code, -1, &report);
        EXPECT_FALSE(ok) << c.text;
        EXPECT_EQ(code, 30924) << c.text;
        EXPECT_EQ(report.line, c.line) << c.text;
        for (const StringSlot& s : gStringSlots) EXPECT_FALSE(s.slotUsed) << c.text;
    }
    // A verge file cut short: the string loads without verges (30925).
    write("CUT/CUT.STG", whole);
    write("CUT/CUT.VRG", "1\n0.0,1.0,2.0,3.0,4.0,5.0,VERGE\n2\n0.0,1,2,3,4,5,A\n150.0,1,2,");
    ResetStringSlots();
    std::int16_t slot = -1, code = 0;
    bool ok = false;
    ReadDosString(folder(), "CUT", false, slot, ok, code);
    ASSERT_TRUE(ok);
    EXPECT_EQ(code, 30925);
    EXPECT_EQ(gStringSlots[static_cast<std::size_t>(slot)].vrgTableACount, 0);
    EXPECT_EQ(gStringSlots[static_cast<std::size_t>(slot)].vrgTableBCount, 0);
    EXPECT_TRUE(ui.boxes().empty());
}

// A DOS string file holding text where a number belongs is not in the right
// format (30924, with the line), and no slot takes it: a hand edit that
// swapped a number of the third table with its text, a count written as a
// word, and a file whose bytes were damaged. An empty value reads 0.
TEST_F(StringFiles, DosFilesWithTextWhereANumberBelongs) {
    const std::string horizontal = "2,\r\n0.0,0.0,412000.0,286000.0,0.0,0.0,0.0\r\n"
                                   "150.0,150.0,412000.0,286150.0,0.0,0.0,0.0\r\n";
    struct Case {
        std::string stg;
        long line;
    } const cases[] = {
        {horizontal + "0\r\n1\r\n0.0,KERB,1.5,2.5,R,3\r\n0\r\n", 6},
        {horizontal + "0\r\n0\r\nthree\r\n", 6},
        {std::string("2,\r\n0.0,0.0,41\xff\xfe") + std::string("\0\0", 2) + ",0.0,0.0,0.0\r\n", 2},
        {std::string("PK\x03\x04\x14\0\x06\0,\x08\0\r\n", 14), 1},
    };
    for (const Case& c : cases) {
        ResetStringSlots();
        write("BAD/BAD.STG", c.stg);
        std::int16_t slot = -1, code = 0;
        bool ok = true;
        StringReadReport report;
        ReadDosString(folder(), "BAD", false, slot, ok, code, -1, &report);
        EXPECT_FALSE(ok) << c.line;
        EXPECT_EQ(code, 30924) << c.line;
        EXPECT_EQ(report.line, c.line);
        for (const StringSlot& s : gStringSlots) EXPECT_FALSE(s.slotUsed) << c.line;
    }
    // Empty values read 0; the string loads.
    ResetStringSlots();
    write("EMPTY/EMPTY.STG", "1\r\n150.0,150.0,412000.0,286150.0,,,0.0\r\n0\r\n0\r\n0\r\n");
    std::int16_t slot = -1, code = 0;
    bool ok = false;
    ReadDosString(folder(), "EMPTY", false, slot, ok, code);
    ASSERT_TRUE(ok);
    EXPECT_EQ(gStringSlots[static_cast<std::size_t>(slot)].horzCount, 1);
    EXPECT_EQ(gStringSlots[static_cast<std::size_t>(slot)].horzNorthing[1], 286150.0);
    EXPECT_EQ(gStringSlots[static_cast<std::size_t>(slot)].horzBearing[1], 0.0);
}

// A DOS file ends at its end-of-file mark (Ctrl-Z) as at its last byte:
// after the line end of the fourth table, or right after its last value.
TEST_F(StringFiles, DosFilesEndingInAnEndOfFileMark) {
    std::ifstream in(folder() + "/DOS02/DOS02.STG", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.substr(bytes.size() - 6), "1.25\r\n");
    for (const std::string& text : {bytes + "\x1a", bytes.substr(0, bytes.size() - 2) + "\x1a",
                                    bytes + "\x1a" + "\0\0\0"}) {
        ResetStringSlots();
        write("DOS05/DOS05.STG", text);
        std::int16_t slot = -1, code = 0;
        bool ok = false;
        ReadDosString(folder(), "DOS05", false, slot, ok, code);
        ASSERT_TRUE(ok);
        const StringSlot& s = gStringSlots[static_cast<std::size_t>(slot)];
        EXPECT_EQ(s.stgTableBCount, 3);
        EXPECT_EQ(s.stgTableB5[3], 1.25f);
        EXPECT_EQ(s.rightVertCount, 0);
    }
}

// Lines ended by a carriage return alone, as an old editor leaves them, and
// blanks and tabs before a value or its quotes: every value whole.
TEST_F(StringFiles, DosFilesOfBareCarriageReturnsAndBlanksBeforeValues) {
    write("CR01/CR01.STG", "2,\r0.0,0.0,412000.0,286000.0,0.0,0.0,0.0\r"
                           "150.0, 150.0,\t412000.0,  286150.0,0.0,0.0,0.0\r0\r"
                           "1\r0.0,1.5, \t\"KERB, LEFT\",2.5,\"R\",3\r0\r");
    std::int16_t slot = -1, code = 0;
    bool ok = false;
    ReadDosString(folder(), "CR01", false, slot, ok, code);
    ASSERT_TRUE(ok);
    const StringSlot& s = gStringSlots[static_cast<std::size_t>(slot)];
    EXPECT_EQ(s.horzCount, 2);
    EXPECT_EQ(s.horzChainage[2], 150.0);
    EXPECT_EQ(s.horzEasting[2], 412000.0);
    EXPECT_EQ(s.horzNorthing[2], 286150.0);
    EXPECT_EQ(s.stgTableACount, 1);
    EXPECT_EQ(s.stgTableA1[1], 0.0);
    EXPECT_EQ(s.stgTableA3[1], "KERB, LEFT");
    EXPECT_EQ(s.stgTableA6[1], 3);
}

// A verge file that cannot be read at all (a folder stands in its place)
// is an error the user is told of, under "Read design string", and the
// string is not loaded: the user cancels at once, or tries again first.
TEST_F(StringFiles, AVergeFileThatCannotBeReadIsAnError) {
    fs::remove(folder() + "/DOS01/DOS01.VRG");
    fs::create_directory(folder() + "/DOS01/DOS01.VRG");
    const std::vector<std::vector<int>> answers = {{vbCancel}, {vbRetry, vbCancel}};
    std::size_t boxes = 0;
    for (const std::vector<int>& given : answers) {
        ResetStringSlots();
        for (int a : given) ui.pushAnswer(a);
        std::int16_t slot = -1, code = 0;
        bool ok = true;
        ReadDosString(folder(), "DOS01", false, slot, ok, code);
        EXPECT_FALSE(ok) << given.size();
        boxes += given.size();
        ASSERT_EQ(ui.boxes().size(), boxes);
        EXPECT_EQ(ui.boxes().back().title, "Error in Read design string");
        for (const StringSlot& s : gStringSlots) EXPECT_FALSE(s.slotUsed) << given.size();
    }
}

// Groups of more rows than the tables hold at first grow the tables to
// their counts, every row in its place.
TEST_F(StringFiles, DosGroupsLongerThanTheTables) {
    const int n = 25;  // beyond the 10 and 20 rows the tables start with
    std::string stg = "0\r\n" + std::to_string(n) + "\r\n";
    for (int r = 1; r <= n; ++r) stg += std::to_string(r * 25) + ".0," + std::to_string(40 + r) + ".5,0\r\n";
    stg += std::to_string(n) + "\r\n";
    for (int r = 1; r <= n; ++r) stg += std::to_string(r * 25) + ".0,1.5,\"T" + std::to_string(r) + "\",2.5,\"R\"," + std::to_string(r) + "\r\n";
    stg += std::to_string(n) + "\r\n";
    for (int r = 1; r <= n; ++r) stg += std::to_string(r * 25) + ".0,-1,0.5,-1," + std::to_string(r) + ".25\r\n";
    stg += std::to_string(n) + "\r\n";
    for (int r = 1; r <= n; ++r) stg += std::to_string(r * 25) + ".0,39.5," + std::to_string(r) + ".125\r\n";
    write("LONG/LONG.STG", stg);
    // Both verge tables longer than the tables start with as well.
    std::string vrg;
    for (int t = 0; t < 2; ++t) {
        vrg += std::to_string(n) + "\r\n";
        for (int r = 1; r <= n; ++r)
            vrg += std::to_string(r * 25) + ".0,1.5,2.5,3.5,4.5," + std::to_string(r + 10 * t) + ".75,\"V" +
                   std::to_string(r) + "\"\r\n";
    }
    write("LONG/LONG.VRG", vrg);
    std::int16_t slot = -1, code = 0;
    bool ok = false;
    ReadDosString(folder(), "LONG", false, slot, ok, code);
    ASSERT_TRUE(ok);
    const StringSlot& s = gStringSlots[static_cast<std::size_t>(slot)];
    EXPECT_EQ(s.horzCount, 0);
    ASSERT_EQ(s.leftVertCount, n);
    EXPECT_EQ(s.leftVert1.upper(), n);
    EXPECT_EQ(s.leftVert1[25], 625.0);
    EXPECT_EQ(s.leftVert2[24], 64.5);
    ASSERT_EQ(s.stgTableACount, n);
    EXPECT_EQ(s.stgTableA3.upper(), n);
    EXPECT_EQ(s.stgTableA3[25], "T25");
    EXPECT_EQ(s.stgTableA6[24], 24);
    ASSERT_EQ(s.stgTableBCount, n);
    EXPECT_EQ(s.stgTableB5.upper(), n);
    EXPECT_EQ(s.stgTableB1[25], 625.0);
    EXPECT_EQ(s.stgTableB5[25], 25.25f);
    ASSERT_EQ(s.rightVertCount, n);
    EXPECT_EQ(s.rightVert1.upper(), n);
    EXPECT_EQ(s.rightVert3[25], 25.125);
    EXPECT_EQ(code, 0);  // the verge file was read whole
    ASSERT_EQ(s.vrgTableACount, n);
    ASSERT_EQ(s.vrgTableBCount, n);
    EXPECT_EQ(s.vrgTableA1[25], 625.0);
    EXPECT_EQ(s.vrgTableA6[24], 24.75f);
    EXPECT_EQ(s.vrgTableA7[25], "V25");
    EXPECT_EQ(s.vrgTableB1[25], 625.0);
    EXPECT_EQ(s.vrgTableB6[25], 35.75f);
    EXPECT_EQ(s.vrgTableB7[21], "V21");
}

// Inside a known section a comment adds no row, and a section of a
// one-letter name no reader knows ends the section before it.
TEST_F(StringFiles, CommentsAndUnknownSectionsInsideTheRows) {
    write("T7/T7.NST", "FORMAT - KYR NEW STRING FILE VERSION 2\r\n"
                       "[HORIZONTAL]\r\n"
                       "0,0,412000.0,286000.0,0.5,0,0\r\n"
                       ";0,0,10,20,0,0,0\r\n"
                       "150.0,150.0,412000.0,286150.25,0.5,0,0\r\n"
                       "[X]\r\n"
                       "300,300,1,1,0,0,0\r\n"
                       "[LEFT VERTICAL]\r\n10,47.25,0.5\r\n"
                       "[RIGHT VERTICAL ALIGNMENT]\r\n150,46.5,-0.25\r\n");
    ASSERT_GE(read("T7"), 0);
    const StringSlot& s = gStringSlots[0];
    ASSERT_EQ(s.horzCount, 2);
    EXPECT_EQ(s.horzChainage[2], 150.0);
    EXPECT_EQ(s.horzNorthing[2], 286150.25);
    EXPECT_EQ(s.horzBearing[2], 0.5);
    // The three numbers of a vertical row, in their order.
    ASSERT_EQ(s.leftVertCount, 1);
    EXPECT_EQ(s.leftVert1[1], 10.0);
    EXPECT_EQ(s.leftVert2[1], 47.25);
    EXPECT_EQ(s.leftVert3[1], 0.5);
    ASSERT_EQ(s.rightVertCount, 1);
    EXPECT_EQ(s.rightVert1[1], 150.0);
    EXPECT_EQ(s.rightVert2[1], 46.5);
    EXPECT_EQ(s.rightVert3[1], -0.25);
}

// Rail keyword rows stand at chainage 0 with the rails half the gauge
// (1.507 when the settings give none) either side; the batters and the
// centre verge take a lone last field as the A of one more triple.
TEST_F(StringFiles, RailKeywordRowsAndTheLastTripleOfABatter) {
    write("T8/T8.NST", "FORMAT - KYR NEW STRING FILE VERSION 2\r\n"
                       "[VERTICAL ALIGNMENT POSITION]\r\n"
                       "LEFT RAIL = TRUE\r\n"
                       "RIGHT RAIL = true\r\n"
                       "CNTR RAIL = TRUE\r\n"
                       "[LEFT BATTER]\r\n25,1,2,3,4\r\n"
                       "[RIGHT BATTER]\r\n25,1,2,3,5\r\n"
                       "[CENTRE VERGE]\r\n25,1,2,3,6\r\n");
    ASSERT_GE(read("T8"), 0);
    const StringSlot& s = gStringSlots[0];
    ASSERT_EQ(s.railCount, 3);
    const double half = 1.507 / 2;
    struct Case {
        int row;
        double near, far;
    } const cases[] = {{1, -half, half}, {2, half, -half}, {3, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(s.railChainage[c.row], 0.0) << c.row;
        EXPECT_NEAR(Num(s.rail1[c.row]), c.near, 1e-12) << c.row;
        EXPECT_NEAR(Num(s.rail2[c.row]), c.near, 1e-12) << c.row;
        EXPECT_NEAR(Num(s.rail3[c.row]), c.far, 1e-12) << c.row;
        EXPECT_NEAR(Num(s.rail4[c.row]), c.far, 1e-12) << c.row;
    }
    EXPECT_EQ(Txt(Cell(s.leftBatterA, 2, 1)), "4");
    EXPECT_EQ(Txt(Cell(s.rightBatterA, 2, 1)), "5");
    EXPECT_EQ(Txt(Cell(s.centreVergeA, 2, 1)), "6");
    EXPECT_EQ(Txt(Cell(s.centreVergeC, 1, 1)), "3");
}
