#include "ground/models/TriangleFileReader.h"

#include <gtest/gtest.h>

#include "common/ProjectSettings.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

struct TriReader : ::testing::Test {
    fluvanta::test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    SplitArray<TriSlots> tri, adj;
    SplitArray<std::int16_t> flags;
    std::int32_t count = 0;
    std::int16_t maxLayer = -1;

    void SetUp() override { ResetProjectSettings(); }
    void TearDown() override { ResetProjectSettings(); }
    std::string write(const std::string& name, const std::string& text) {
        fluvanta::test::writeFileBytes(dir.file(name), text);
        return dir.file(name);
    }
    void read(const std::string& f) { ReadTriangleFile(f, tri, adj, flags, count, maxLayer); }
};

}  // namespace

TEST_F(TriReader, ThreeTrianglesWithCommas) {
    read(write("a.Tri", "0,3\r\n1,2,3,0,2,0,-1\r\n2,4,3,0,3,1,1.005\r\n4,5,3,0,0,2,0\r\n"));
    ASSERT_EQ(count, 3);
    EXPECT_EQ(tri[1], (TriSlots{1, 2, 3}));
    EXPECT_EQ(adj[2], (TriSlots{0, 3, 1}));
    EXPECT_EQ(flags[1], -1);
    EXPECT_EQ(flags[2], 5);  // a layer code: 1.005 gives layer 5
    EXPECT_EQ(flags[3], 0);
    EXPECT_EQ(maxLayer, 5);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(TriReader, FlagValues) {
    struct Case {
        double field;
        std::int16_t stored;
        bool layer;
    } const cases[] = {
        {1.005, 5, true},   {-1.255, 255, true}, {1.0006, 1, true}, {1.0005, 1, false},
        {1.2555, 1, false}, {0, 0, false},       {-1, -1, false},   {2, 2, false},
        {2.5, 2, false},    {3.5, 4, false},     {1.012, 12, true},
    };
    for (const auto& c : cases) {
        bool layer = !c.layer;
        EXPECT_EQ(TriangleFlagValue(c.field, layer), c.stored) << c.field;
        EXPECT_EQ(layer, c.layer) << c.field;
    }
}

TEST_F(TriReader, SkippedLinesAndLineNumbers) {
    // S = 2: the two lines after the header are skipped whatever they hold,
    // and a bad triangle on the file's fourth line is reported at line 4.
    const std::string f = write("s.tri", "2,2\nanything\n1 2\n1,2,3,0,0,0\n1,2,3,0,0,0,0\nnot read\n");
    ui.pushAnswer(vbOK);
    read(f);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Invalid Line in\r\n" + f + "\r\nat line 4");
    EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OKCancel);
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(count, 2);  // the bad line still counts as triangle 1
    EXPECT_EQ(tri[2], (TriSlots{1, 2, 3}));
    EXPECT_EQ(maxLayer, 255);  // no layer codes
}

TEST_F(TriReader, ABadLineLeavesAnEmptyTriangleNotAStaleOne) {
    // The arrays hold an earlier model's triangles (a re-read into a model's
    // own arrays): the bad line's element must not keep them.
    tri.redim(0);
    tri[1] = {7, 8, 9};
    adj[1] = {2, 3, 4};
    flags[1] = -1;
    ui.pushAnswer(vbOK);
    read(write("b.tri", "0,2\n1,2\n4,5,6,0,0,0,-1\n"));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(tri[1], (TriSlots{0, 0, 0}));
    EXPECT_EQ(adj[1], (TriSlots{0, 0, 0}));
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(tri[2], (TriSlots{4, 5, 6}));
}

TEST_F(TriReader, SeparatorsChosenByTheFirstLineAndSwitched) {
    read(write("sp.tri",
               "0,4\n"
               "1  2   3 0 2 0 -1\n"      // blanks: runs count as one
               "2,4,3,0,,1,-1\n"          // one field at the blank: split at the comma
               "4 5 3 0 0 2 -1\n"         // the comma comes first now, then the blank again
               "6,7,8,,,,\n"));           // empty fields at the comma read 0 and count
    ASSERT_EQ(count, 4);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(tri[1], (TriSlots{1, 2, 3}));
    EXPECT_EQ(adj[2], (TriSlots{0, 0, 1}));
    EXPECT_EQ(tri[3], (TriSlots{4, 5, 3}));
    EXPECT_EQ(tri[4], (TriSlots{6, 7, 8}));
    EXPECT_EQ(flags[4], 0);
    // Vertex numbers round half to even.
    read(write("r.tri", "0,1\n3.5,2.5,1,0,0,0,0\n"));
    EXPECT_EQ(tri[5], (TriSlots{4, 2, 1}));
}

TEST_F(TriReader, SixOrEightFieldsAreReportedAndCancelCountsNothing) {
    ui.pushAnswer(vbOK);
    ui.pushAnswer(vbCancel);
    count = 10;
    tri.redim(1);
    read(write("c.tri", "0,3\n1,2,3,0,0,0,1.007\n1,2,3,0,0,0\n1,2,3,0,0,0,0,9\n"));
    EXPECT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(count, 10);     // no triangle of the file counted
    EXPECT_EQ(maxLayer, 7);   // the highest layer met so far
}

TEST_F(TriReader, AFileShorterThanItsHeaderCountsNothing) {
    ui.pushAnswer(vbCancel);  // the read-past-end box: leave
    read(write("short.tri", "0,5\n1,2,3,0,0,0,-1\n"));
    EXPECT_EQ(count, 0);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Error in Reading Triangle file");
    EXPECT_EQ(maxLayer, 255);
}

TEST_F(TriReader, AHostileHeaderTakesNoMoreMemoryThanTheFile) {
    ui.pushAnswer(vbCancel);
    read(write("huge.tri", "0,2000000000\n1,2,3,0,0,0,-1\n"));
    EXPECT_EQ(count, 0);
    EXPECT_LT(tri.size(), 1000);
    // The 16 bytes after the header hold 16 triangles at most: block 0
    // (elements 0 to 99) is all the room set aside.
    EXPECT_LE(tri.storage().capacity(), 100u);
    EXPECT_LE(adj.storage().capacity(), 100u);
    EXPECT_LE(flags.storage().capacity(), 100u);
    // Six whole triangles after the header: 90 bytes, so again no more than
    // block 0 is set aside, and the six are read before the file runs out.
    tri.reset();
    adj.reset();
    flags.reset();
    std::string six = "0,2000000000\n";
    for (int k = 1; k <= 6; ++k) six += std::to_string(k) + ",2,3,0,0,0,-1\n";
    ASSERT_EQ(six.size(), 13u + 6 * 15);
    ui.pushAnswer(vbCancel);
    read(write("huge6.tri", six));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(tri[6], (TriSlots{6, 2, 3}));
    EXPECT_LE(tri.storage().capacity(), 100u);
    EXPECT_LE(adj.storage().capacity(), 100u);
    EXPECT_LE(flags.storage().capacity(), 100u);
}

TEST_F(TriReader, MissingAndEmptyFiles) {
    count = 4;
    read(dir.file("none.tri"));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(maxLayer, 255);
    read(write("e.tri", ""));
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(TriReader, ARetriedNumberIsReadAgainFromItsOwnLine) {
    // A vertex number beyond 32 bits overflows. OK on that box tries the same
    // line again (which overflows again) and Cancel leaves: the later lines
    // never stand in for the bad one.
    ui.pushAnswer(vbOK);
    ui.pushAnswer(vbCancel);
    read(write("o.tri", "0,2\n4e10,2,3,0,2,0,-1\n1,2,3,1,0,0,-1\n5,6,7,0,0,0,0\n"));
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[0].title, "Error in Reading Triangle file");
    EXPECT_EQ(ui.boxes()[1].title, "Error in Reading Triangle file");
    EXPECT_EQ(count, 0);  // left: no triangle of the file counted
    EXPECT_EQ(maxLayer, 255);
    // The same in the header: its count is read again, not the first triangle.
    ui.pushAnswer(vbOK);
    ui.pushAnswer(vbCancel);
    read(write("oh.tri", "0,9e12\n1,2,3,0,0,0,-1\n"));
    EXPECT_EQ(ui.boxes().size(), 4u);
    EXPECT_EQ(count, 0);
}

TEST_F(TriReader, ProgressGoesByTheShareOfTrianglesReadAndCancelCountsNothing) {
    const std::string f = write("p.tri",
                                "0,4\n1,2,3,0,2,0,-1\n2,4,3,0,3,1,-1\n4,5,3,0,4,2,-1\n5,6,3,0,0,3,-1\n");
    std::vector<int> shown;
    {
        ProgressScope progress("Reading p.tri", true);
        ReadTriangleFile(f, tri, adj, flags, count, maxLayer, &progress);
    }
    for (const UiEvent& e : ui.events())
        if (e.kind == UiEvent::Kind::ProgressUpdate) shown.push_back(e.number);
    EXPECT_EQ(shown, (std::vector<int>{25, 50, 75, 100}));  // k x 100 / 4
    EXPECT_EQ(count, 4);
    // Cancel at the second update (before the second triangle): none counted.
    ui.cancelProgressAt(2);
    count = 0;
    {
        ProgressScope progress("Reading p.tri", true);
        ReadTriangleFile(f, tri, adj, flags, count, maxLayer, &progress);
    }
    EXPECT_EQ(count, 0);
}

TEST_F(TriReader, HeaderCounts) {
    // Two triangle lines follow each header; how many are read is the
    // header's second number, after its first number of lines skipped.
    const std::string body = "1,2,3,0,2,0,-1\n2,4,3,0,0,1,1.004\n";
    struct Case {
        const char* header;
        std::int32_t count;
        TriSlots first;  // the first triangle read
        std::int16_t maxLayer;  // 4 once the second line (layer code 1.004) is read
        bool reported = false;  // the header does not give both counts: told so
    } const cases[] = {
        {"0,2", 2, {1, 2, 3}, 4},
        {"1,1", 1, {2, 4, 3}, 4},    // the first line skipped
        {"-4,2", 2, {1, 2, 3}, 4},   // a negative skip skips nothing
        {"0,0", 0, {}, 255},         // no triangles declared: none read
        {"0,-3", 0, {}, 255},
        {"2", 0, {}, 255, true},     // no triangle count at all
        {"0,1.6", 2, {1, 2, 3}, 4},  // a count rounds to the nearest whole number
        {" 0 , +2", 2, {1, 2, 3}, 4},  // blanks round the counts, a sign
        {"0,- 2", 0, {}, 255},         // a blank after the sign: still -2, none read
        {"0,\t2", 2, {1, 2, 3}, 4},    // a tab before the count
        {"0,.2e1", 2, {1, 2, 3}, 4},   // .2e1 is 2
        {"0,2 triangles", 2, {1, 2, 3}, 4},  // words after a count: read as ever
        // Not a header: cut short, garbage, blanks for the comma.
        {"0,", 0, {}, 255, true},
        {"", 0, {}, 255, true},
        {"TRIANGLES,2", 0, {}, 255, true},
        {"0,two", 0, {}, 255, true},
        {"0,-", 0, {}, 255, true},
        {"0,.", 0, {}, 255, true},
        {"0 2", 0, {}, 255, true},
        {"\x1a\x1a\x1a", 0, {}, 255, true},
    };
    for (const auto& c : cases) {
        tri.reset();
        count = 0;
        ui.clearEvents();
        if (c.reported) ui.pushAnswer(vbOK);
        const std::string f = write("h.tri", std::string(c.header) + "\n" + body);
        read(f);
        EXPECT_EQ(count, c.count) << c.header;
        if (c.count > 0) {
            EXPECT_EQ(tri[1], c.first) << c.header;
        }
        EXPECT_EQ(maxLayer, c.maxLayer) << c.header;
        ASSERT_EQ(ui.boxes().size(), c.reported ? 1u : 0u) << c.header;
        if (c.reported) {
            EXPECT_EQ(ui.boxes()[0].text, "Invalid Line in\r\n" + f +
                                              "\r\nat line 1\r\nThe first line does not give the number of "
                                              "triangles. No triangle is read.")
                << c.header;
            EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OK);
            EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
        }
    }
}

TEST_F(TriReader, LineEndsAndACutShortLastLine) {
    // The same two triangles with CR LF, LF or CR line ends, and without an
    // end to the last line, read alike.
    for (const char* end : {"\r\n", "\n", "\r"}) {
        for (const bool lastEnded : {true, false}) {
            const std::string e = end;
            tri.reset();
            count = 0;
            read(write("le.tri", "0,2" + e + "1,2,3,0,2,0,-1" + e + "4,5,6,1,0,0,1.003" + (lastEnded ? e : "")));
            ASSERT_EQ(count, 2);
            EXPECT_EQ(tri[2], (TriSlots{4, 5, 6}));
            EXPECT_EQ(adj[2], (TriSlots{1, 0, 0}));
            EXPECT_EQ(flags[2], 3);
            EXPECT_EQ(maxLayer, 3);
        }
    }
    EXPECT_TRUE(ui.boxes().empty());
    // A last line cut short in the middle of its fields is reported at its
    // line; OK keeps the triangle's number, with nothing in it.
    ui.pushAnswer(vbOK);
    tri.reset();
    count = 0;
    const std::string f = write("cut.tri", "0,2\r\n1,2,3,0,2,0,-1\r\n4,5,6,1,0");
    read(f);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Invalid Line in\r\n" + f + "\r\nat line 3");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(tri[2], (TriSlots{0, 0, 0}));
}

TEST_F(TriReader, WhichSeparatorComesFirst) {
    // A first line of commas with a blank after one of them splits at the
    // commas. Once a line has needed the blank, the blank comes first: a line
    // of commas with one blank then splits into two fields and is reported.
    ui.pushAnswer(vbOK);
    read(write("w.tri",
               "0,4\n"
               "1,2,3, 0,2,0,-1\n"
               "2 4 3 0 3 1 7\n"          // a plain flag of 7 is no layer
               "5,6,3, 0,0,3,-1\n"        // the blank first now: two fields
               "4,5,3,0,4,2,-1\n"));      // no blank: one field, split at the comma
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find("at line 4"), std::string::npos);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(tri[1], (TriSlots{1, 2, 3}));
    EXPECT_EQ(adj[1], (TriSlots{0, 2, 0}));
    EXPECT_EQ(flags[2], 7);
    EXPECT_EQ(tri[3], (TriSlots{0, 0, 0}));
    EXPECT_EQ(tri[4], (TriSlots{4, 5, 3}));
    EXPECT_EQ(maxLayer, 255);  // no layer codes, whatever the plain flags
}

TEST_F(TriReader, ManyTrianglesGrowTheTablesByBlocks) {
    // 150 triangles: element 150 lies in block 1 (elements 100 to 199).
    std::string text = "0,150\n";
    for (int k = 1; k <= 150; ++k)
        text += std::to_string(k) + "," + std::to_string(k + 1) + "," + std::to_string(k + 2) + ",0," +
                std::to_string(k == 150 ? 0 : k + 1) + ",0,1.002\n";
    read(write("m.tri", text));
    ASSERT_EQ(count, 150);
    EXPECT_EQ(tri.lastBlock(), 1);
    EXPECT_EQ(adj.lastBlock(), 1);
    EXPECT_EQ(flags.lastBlock(), 1);
    EXPECT_EQ(tri[150], (TriSlots{150, 151, 152}));
    EXPECT_EQ(adj[149], (TriSlots{0, 150, 0}));
    EXPECT_EQ(flags[150], 2);
    EXPECT_EQ(maxLayer, 2);
    // 250 triangles: the room the header declares, blocks 0 to 2 (300
    // elements), is set aside once, and the tables never take more.
    tri.reset();
    adj.reset();
    flags.reset();
    count = 0;
    text = "0,250\n";
    for (int k = 1; k <= 250; ++k) text += std::to_string(k) + ",1,2,0,0,0,-1\n";
    read(write("m250.tri", text));
    ASSERT_EQ(count, 250);
    EXPECT_EQ(tri[250], (TriSlots{250, 1, 2}));
    EXPECT_EQ(tri.storage().capacity(), 300u);
    EXPECT_EQ(adj.storage().capacity(), 300u);
    EXPECT_EQ(flags.storage().capacity(), 300u);
}
