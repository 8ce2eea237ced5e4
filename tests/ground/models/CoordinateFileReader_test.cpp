#include "ground/models/CoordinateFileReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "common/ProjectSettings.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

struct CoordReader : ::testing::Test {
    fluvanta::test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    SplitTextArray labels;
    SplitArray<double> X, Y, Z;
    ModelPointRecords recs;
    std::int32_t count = -1;
    bool ok = false;

    void SetUp() override {
        ResetProjectSettings();
        gProjectFolder = dir.path().string();
        gCoordFolder = "Coord";
        std::filesystem::create_directories(dir.file("Coord"));
    }
    void TearDown() override { ResetProjectSettings(); }

    std::string write(const std::string& name, const std::string& text) {
        fluvanta::test::writeFileBytes(dir.file(name), text);
        return dir.file(name);
    }
    void read(const std::string& name) { ReadCoordinateFile(name, labels, X, Y, Z, count, recs, ok); }
};

const std::string kHeader = ";KYR GROUND PLOT FILE VERSION 2\r\n";

}  // namespace

TEST_F(CoordReader, VersionCheck) {
    struct Case {
        const char* first;
        int version;
    } const cases[] = {
        {";KYR GROUND PLOT FILE VERSION 2", 2},
        {";kyr ground plot file version 2", 2},       // letter case ignored
        {";KYR GROUND PLOT FILE VERSION 2 (CE)", 2},  // a mark after it changes nothing
        {";KYR GROUND PLOT FILEVERSION 2", 1},        // VERSION 2 at character 22
        {" ;KYR GROUND PLOT FILE VERSION 2", 1},      // not at character 1
        {"1001KERB,400000,300000,10", 1},
        {"", 1},
    };
    for (const auto& c : cases) {
        const std::string f = write("v.gpf", std::string(c.first) + "\r\n1,A,1,2,3\r\n");
        EXPECT_EQ(CheckCoordinateVersion(f), c.version) << c.first;
    }
    write("empty.gpf", "");
    EXPECT_EQ(CheckCoordinateVersion(dir.file("empty.gpf")), 1);
    EXPECT_EQ(CheckCoordinateVersion(dir.file("nothing.gpf")), 0);
}

TEST_F(CoordReader, Version2PointsWithRecordsAndFlags) {
    const std::string f = write("site.GPF", kHeader +
                                               "101,KERB,400012.125,300045.5,12.345\r\n"
                                               "12 LINE 3,\"WALL, OLD\",400013,300046,-999,extra\r\n"
                                               "   \r\n"
                                               "12 line 3,MH,400014,300047,\r\n"
                                               "12LINE3,TREE,400015,300048,12.5m\r\n");
    read(f);
    ASSERT_TRUE(ok);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(labels[1], "KERB");
    EXPECT_EQ(X[1], 400012.125);
    EXPECT_EQ(Y[1], 300045.5);
    EXPECT_EQ(Z[1], 12.345);
    EXPECT_EQ(recs.pointNumber(1), "101");
    EXPECT_EQ(recs.flags(1), 0x10000000);
    // Quoted code with a comma; -999 passes through; six fields set the flag.
    EXPECT_EQ(labels[2], "WALL, OLD");
    EXPECT_EQ(recs.pointNumber(2), "12/3");
    EXPECT_EQ(Z[2], -999);
    EXPECT_EQ(recs.flags(2), 0x10000000 + 0x2000000);
    // " line " in any case; an empty level is 0; 12LINE3 stays; "12.5m" is 12.5.
    EXPECT_EQ(recs.pointNumber(3), "12/3");
    EXPECT_EQ(Z[3], 0);
    EXPECT_EQ(recs.pointNumber(4), "12LINE3");
    EXPECT_EQ(Z[4], 12.5);
    EXPECT_GT(recs.readTime, 40000.0);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(CoordReader, AByteOrderMarkBeforeTheFileIsNoPartOfIt) {
    // As a text editor saving UTF-8 may write either version: the header is
    // still the header, and the first point keeps its easting.
    const std::string v2 = write("marked.gpf", "\xEF\xBB\xBF" + kHeader + "101,KERB,400012.125,300045.5,12.345\r\n");
    EXPECT_EQ(CheckCoordinateVersion(v2), 2);
    read(v2);
    ASSERT_TRUE(ok);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(labels[1], "KERB");
    EXPECT_EQ(X[1], 400012.125);
    EXPECT_EQ(Y[1], 300045.5);
    EXPECT_EQ(Z[1], 12.345);
    EXPECT_EQ(recs.pointNumber(1), "101");
    const std::string v1 = write("marked1.gpf", "\xEF\xBB\xBF" "0047KERB,400013,300046,12.5\n");
    read(v1);
    ASSERT_TRUE(ok);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(recs.pointNumber(1), "47");
    EXPECT_EQ(labels[1], "KERB");
    EXPECT_EQ(X[1], 400013);
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(CoordReader, Version1LabelsSplitIntoNumberAndCode) {
    const std::string f = write("v1.gpf",
                                "0047KERB,1,2,3\n"
                                "KERB,1,2,3\n"
                                "123,1,2,3,4\n"
                                "12 KERB,1,2,3\n"
                                "0000,1,2,3\n"
                                "7KERB,1,2,3\n");
    read(f);
    ASSERT_TRUE(ok);
    ASSERT_EQ(count, 6);
    struct Expect {
        const char* number;
        const char* code;
        std::int32_t flags;
    } const want[] = {
        {"47", "KERB", 0x10000000},
        {"", "KERB", 0x10000000},
        {"123", "", 0x10000000 + 0x2000000},
        {"12", " KERB", 0x10000000},
        {"0", "", 0x10000000},
        {"7", "KERB", 0x10000000},  // a single digit is a number too
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(recs.pointNumber(i + 1), want[i].number) << i;
        EXPECT_EQ(labels[i + 1], want[i].code) << i;
        EXPECT_EQ(recs.flags(i + 1), want[i].flags) << i;
    }
}

TEST_F(CoordReader, InvalidLinesAreReportedWithTheirNumbers) {
    // Version 2: the header is not counted, so the file's fourth line is line 3.
    const std::string f = write("bad.gpf", kHeader + "1,A,1,2,3\r\n2,B,1,2\r\n3,C,1\r\n4,D,4,5,6\r\n");
    ui.pushAnswer(vbOK);
    ui.pushAnswer(vbOK);
    read(f);
    EXPECT_TRUE(ok);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(labels[2], "D");  // the next good point takes the bad line's element
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, InvalidModelLineMessage(f, 2, true));
    EXPECT_EQ(boxes[1].text, "Invalid Line in\r\n" + f + "\r\nat line 3.\r\nWill ignore it.");
    EXPECT_EQ(boxes[0].buttons, MsgButtons::OKCancel);
    EXPECT_EQ(boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(boxes[0].title, "");

    // Version 1 counts from the file's first line; a blank line counts.
    const std::string g = write("bad1.gpf", "1A,1,2,3\n\n2B,1,2\n");
    ui.pushAnswer(vbOK);
    read(g);
    ASSERT_EQ(ui.boxes().size(), 3u);
    EXPECT_NE(ui.boxes()[2].text.find("at line 3."), std::string::npos);

    // A file cut short inside its last point (no line break after it): that
    // line is reported, not taken as a point with a level of 0.
    const std::string cut = write("cut.gpf", kHeader + "1,MH,451200.000,286400.000,52.100\r\n2,MH,451230.000,2864");
    ui.pushAnswer(vbCancel);
    read(cut);
    EXPECT_FALSE(ok);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(ui.boxes().size(), 4u);
    EXPECT_EQ(ui.boxes()[3].text, InvalidModelLineMessage(cut, 2, true));
}

TEST_F(CoordReader, CancelKeepsThePointsReadBefore) {
    const std::string f = write("c.gpf", "1A,1,2,3\n2B,4,5,6\nBAD\n3C,7,8,9\n");
    ui.pushAnswer(vbCancel);
    read(f);
    EXPECT_FALSE(ok);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(X[2], 4);
}

TEST_F(CoordReader, NamesWithoutFolderOrExtension) {
    write("Coord/FIELD.GPF", kHeader + "1,A,1,2,3\r\n");
    read("field");  // ".GPF" added, placed in the coordinate folder, found in any case
    EXPECT_TRUE(ok);
    EXPECT_EQ(count, 1);
    count = 5;
    read("missing");
    EXPECT_FALSE(ok);
    EXPECT_EQ(count, 5);  // a missing file changes nothing
    for (auto readAs : {&ReadCoordinateFileV1, &ReadCoordinateFileV2}) {
        ok = true;
        readAs("missing", labels, X, Y, Z, count, recs, ok, nullptr);
        EXPECT_FALSE(ok);
        EXPECT_EQ(count, 5);
    }
}

// A file found and then gone before it is read (deleted meanwhile, or on a
// drive that dropped out) is a failure to read it, asked about like any
// other, and never an empty file read to its end.
TEST_F(CoordReader, AFileGoneBeforeItIsReadGoesToTheErrorHandler) {
    const std::string gone = dir.file("Coord/SITE.GPF");
    std::string bytes = "left over";
    ui.pushAnswer(vbAbort);
    EXPECT_FALSE(ReadCoordinateFileBytes(gone, bytes));
    EXPECT_EQ(bytes, "");
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Error in Reading Coordinate file");
    EXPECT_NE(ui.boxes()[0].text.find("File not found"), std::string::npos) << ui.boxes()[0].text;
    // Retry tries again (still gone: a second box); Ignore cannot go on
    // with nothing read.
    ui.pushAnswer(vbRetry);
    ui.pushAnswer(vbIgnore);
    EXPECT_FALSE(ReadCoordinateFileBytes(gone, bytes));
    EXPECT_EQ(ui.boxes().size(), 3u);
    // Once it is back, the same step reads it whole.
    write("Coord/SITE.GPF", kHeader + "1,MH,412000.5,286000.25,45.1\r\n");
    EXPECT_TRUE(ReadCoordinateFileBytes(gone, bytes));
    EXPECT_EQ(bytes, kHeader + "1,MH,412000.5,286000.25,45.1\r\n");
    EXPECT_EQ(ui.boxes().size(), 3u);
}

// A file that is there but cannot be opened (a socket stands in for a file
// another program holds): both the version check and the reading ask the
// error handler, and leaving them reads nothing and is no success.
TEST_F(CoordReader, AFileThatCannotBeOpenedIsNoSuccess) {
    const std::string path = dir.file("Coord/HELD.GPF");
    sockaddr_un at{};
    at.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof at.sun_path);
    std::memcpy(at.sun_path, path.c_str(), path.size() + 1);
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
    count = 5;
    ok = true;
    ui.pushAnswer(vbCancel);  // the version check
    ui.pushAnswer(vbCancel);  // the reading
    read(path);
    EXPECT_FALSE(ok);
    EXPECT_EQ(count, 5);
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Error in Check Coordinate Version");
    EXPECT_EQ(boxes[1].title, "Error in Reading Coordinate file");
    // The version check left after its error answers 0, not a version.
    ui.pushAnswer(vbCancel);
    EXPECT_EQ(CheckCoordinateVersion(path), 0);
    EXPECT_EQ(ui.boxes().size(), 3u);
    ::close(s);
}

TEST_F(CoordReader, EmptyFilesGiveNoPointsAndSuccess) {
    read(write("e.gpf", ""));
    EXPECT_TRUE(ok);
    EXPECT_EQ(count, 0);
    read(write("h.gpf", kHeader));
    EXPECT_TRUE(ok);
    EXPECT_EQ(count, 0);
}

TEST_F(CoordReader, TheHundredthPointGrowsTheArrays) {
    std::string text = kHeader;
    for (int i = 1; i <= 250; ++i)
        text += std::to_string(i) + ",P," + std::to_string(400000 + i) + ",300000,10\r\n";
    read(write("g.gpf", text));
    ASSERT_EQ(count, 250);
    EXPECT_GE(X.lastBlock(), 2);
    EXPECT_EQ(X.at(0, 1), 400100);  // point 100 is row 0 of block 1
    EXPECT_EQ(X[250], 400250);
    EXPECT_EQ(recs.pointNumber(250), "250");
    // Two lines with the same number are two points.
    read(write("d.gpf", kHeader + "7,A,1,1,1\r\n7,A,2,2,2\r\n"));
    EXPECT_EQ(count, 2);
}

// How far the arrays grow: the file's length over the bytes read so far
// (whole 128-byte units) times the block reached, rounded half to even, plus
// 2, but at most twice the blocks held. Every line below is 32 bytes, so
// after line n exactly 32n bytes are read (a multiple of 128 when n is
// 100, 300 or 700).
TEST_F(CoordReader, TheArraysGrowByTheFilesLengthOverTheBytesRead) {
    const auto survey = [](int lines) {
        std::string text;
        for (int i = 1; i <= lines; ++i) {
            char line[40];
            std::snprintf(line, sizeof line, "%04dKB,451200.000,286400.00,52\r\n", i);
            text += line;
        }
        return text;
    };
    ASSERT_EQ(survey(1).size(), 32u);
    struct Row {
        int lines;
        std::int32_t lastBlock;
    };
    // 350 lines (11200 bytes). Point 100 (block 1): 11200 / 3200 * 1 = 3.5
    // gives 4 + 2 = 6, held to twice block 0's one block: 2. Point 300
    // (block 3): 11200 / 9600 * 3 = 3.5 gives 4 + 2 = 6, within 2 * 3.
    // 349 lines (11168 bytes). Point 100: 3.49 gives 3 + 2 = 5, held to 2.
    // Point 300: 11168 / 9600 * 3 = 3.49 gives 3 + 2 = 5, under 2 * 3.
    // 1300 lines (41600 bytes). Point 100: 2 as above. Point 300:
    // 41600 / 9600 * 3 = 13 + 2 = 15, held to 6. Point 700 (block 7):
    // 41600 / 22400 * 7 = 13 + 2 = 15, held to 2 * 7 = 14.
    // 99 lines: points 1 to 99 all lie in block 0, which never grows.
    for (const Row& row : {Row{99, 0}, Row{349, 5}, Row{350, 6}, Row{1300, 14}}) {
        // Arrays of block 0 alone, as a model's reading starts with.
        labels = SplitTextArray();
        X = Y = Z = SplitArray<double>();
        recs = ModelPointRecords();
        ASSERT_EQ(X.lastBlock(), 0);
        read(write("grow.gpf", survey(row.lines)));
        ASSERT_EQ(count, row.lines);
        EXPECT_TRUE(ok);
        EXPECT_EQ(X.lastBlock(), row.lastBlock) << row.lines;
        EXPECT_EQ(X[row.lines], 451200.0);
        EXPECT_EQ(recs.pointNumber(row.lines), std::to_string(row.lines));
    }
}

TEST_F(CoordReader, ANumberBeyondADoubleGoesToTheErrorHandler) {
    const std::string f = write("o.gpf", kHeader + "1,A,1,2,3\r\n2,B,1e999,5,6\r\n3,C,7,8,9\r\n");
    ui.pushAnswer(vbCancel);  // the overflow box: leave the reading
    read(f);
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Error in Reading Coordinate file");
    EXPECT_FALSE(ok);
    EXPECT_EQ(count, 1);  // the points before the failing line stay
    EXPECT_EQ(labels[1], "A");
}

// A coordinate that names no finite number would read as 0 (or as 1 in the
// forms Windows programs print) and put a point at the grid's origin: the
// line is reported and left out, in both versions of the file.
TEST_F(CoordReader, CoordinatesThatAreNotFiniteNumbersAreReportedAndLeftOut) {
    struct Case {
        const char* line;  // version 2 fields; version 1 joins the first two
        const char* named;  // "" when the point is kept
    } const cases[] = {
        {"2,MH,nan,300046.5,11.2", "nan"},
        {"2,MH,400013.5,NaN,11.2", "NaN"},
        {"2,MH,400013.5,300046.5,-nan", "-nan"},
        {"2,MH,inf,300046.5,11.2", "inf"},
        {"2,MH,400013.5,-inf,11.2", "-inf"},
        {"2,MH,+Infinity,300046.5,11.2", "+Infinity"},
        {"2,MH, N a N ,300046.5,11.2", "N a N"},
        {"2,MH,1.#INF,300046.5,11.2", "1.#INF"},
        {"2,MH,400013.5,-1.#IND,11.2", "-1.#IND"},
        {"2,MH,400013.5,300046.5,1.#QNAN", "1.#QNAN"},
        {"2,MH,400013.5,300046.5,-9.#IND", "-9.#IND"},
        {"2,MH,10.#INF,300046.5,11.2", "10.#INF"},
        {"2,MH,1. #INF,300046.5,11.2", "1. #INF"},
        {"2,MH,.#INF,300046.5,11.2", ".#INF"},
        {"2,MH,\tnan,300046.5,11.2", "\tnan"},  // a tab is passed over as a blank is
        {"2,MH,- nan,300046.5,11.2", "- nan"},  // so is a blank after the sign
        {"2,MH,400013.5,300046.5,1.5inf", ""},  // Val reads 1.5
        {"2,MH,0,300046.5,11.2", ""},          // a real zero is a coordinate
        {"2,MH,400013.5,300046.5,1.5#", ""},   // Val reads 1.5
        {"2,MH,400013.5,300046.5,12.#5", ""},  // Val reads 12
        {"2,MH,400013.5,300046.5,12x#INF", ""},  // Val reads 12: no point before the "#"
        {"2,MH,400013.5,300046.5,1.#SNAN", "1.#SNAN"},
        {"2,MH,400013.5,300046.5,nancy", "nancy"},  // no number at all, yet names none
    };
    for (int version = 1; version <= 2; ++version) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(version) + ": " + c.line);
            ui.clearEvents();
            // Version 1 joins the point number and the code: "2MH,...".
            auto inVersion = [&](std::string line) { return version == 1 ? line.erase(1, 1) : line; };
            const std::string f = write("nan" + std::to_string(version) + ".gpf",
                                        (version == 2 ? kHeader : std::string()) +
                                            inVersion("1,KERB,400012.125,300045.5,11.35") + "\r\n" +
                                            inVersion(c.line) + "\r\n" + inVersion("3,KERB,400014,300047,11.1") +
                                            "\r\n");
            const bool kept = !*c.named;
            if (!kept) ui.pushAnswer(vbOK);
            read(f);
            EXPECT_TRUE(ok);
            ASSERT_EQ(count, kept ? 3 : 2);
            EXPECT_EQ(labels[2], kept ? "MH" : "KERB");
            if (kept) {
                EXPECT_TRUE(ui.boxes().empty());
                continue;
            }
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.boxes()[0].text, InvalidModelLineMessage(f, 2, true) + "\r\nA coordinate is not a number: " +
                                              c.named + ".");
        }
    }
}

TEST_F(CoordReader, CoordinatesBeyondTheRangeAreReportedAndLeftOut) {
    // Each bad line among good survey points: its box names the line, OK goes
    // on, and the point is not taken.
    struct Case {
        const char* line;
        bool kept;
    } const cases[] = {
        {"2,MH,1e308,300046.5,11.2", false},
        {"2,MH,400013.5,-1e308,11.2", false},
        {"2,MH,400013.5,300046.5,1.5e9", false},
        {"2,MH,-1000000000.5,300046.5,11.2", false},
        {"2,MH,1.79769313486232E+308,300046.5,11.2", false},
        {"2,MH,1000000000,-1000000000,11.2", true},  // the limit itself is in range
        {"2,MH,400013.5,300046.5,-999", true},
    };
    for (const Case& c : cases) {
        ui.clearEvents();
        const std::string f =
            write("far.gpf", kHeader + "1,KERB,400012.125,300045.5,11.35\r\n" + c.line + "\r\n3,KERB,400014,300047,11.1\r\n");
        if (!c.kept) ui.pushAnswer(vbOK);
        read(f);
        EXPECT_TRUE(ok) << c.line;
        ASSERT_EQ(count, c.kept ? 3 : 2) << c.line;
        EXPECT_EQ(labels[2], c.kept ? "MH" : "KERB") << c.line;
        for (std::int32_t i = 1; i <= count; ++i) {
            EXPECT_TRUE(IsModelCoordinateInRange(X[i]) && IsModelCoordinateInRange(Y[i]) &&
                        IsModelCoordinateInRange(Z[i]))
                << c.line;
        }
        if (c.kept) {
            EXPECT_TRUE(ui.boxes().empty()) << c.line;
            continue;
        }
        ASSERT_EQ(ui.boxes().size(), 1u) << c.line;
        EXPECT_EQ(ui.boxes()[0].text.rfind(InvalidModelLineMessage(f, 2, true), 0), 0u) << ui.boxes()[0].text;
        EXPECT_NE(ui.boxes()[0].text.find("1,000,000,000 m"), std::string::npos);
        EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OKCancel);
    }
    // Cancel at such a line stops the reading with the points before it.
    ui.clearEvents();
    ui.pushAnswer(vbCancel);
    read(write("far1.gpf", "1KERB,400012.125,300045.5,11.35\r\n2MH,1e308,1e308,0\r\n3KERB,400014,300047,11.1\r\n"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(count, 1);
}

TEST_F(CoordReader, EveryKindOfLineEndReadsTheSamePoints) {
    // Three manhole covers and a short line between them, with the line ends
    // of Windows, Unix and old Macintosh files, the last line ended or not:
    // each file holds the same three points, and the short line is reported
    // at the same line whatever ends it.
    struct Case {
        const char* what;
        const char* end;
        bool lastEnded;
    } const cases[] = {
        {"CR LF", "\r\n", true},  {"CR LF, last line not ended", "\r\n", false},
        {"LF", "\n", true},       {"LF, last line not ended", "\n", false},
        {"CR", "\r", true},       {"CR, last line not ended", "\r", false},
    };
    for (int version = 1; version <= 2; ++version) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(version) + ", " + c.what);
            ui.clearEvents();
            const std::string e = c.end;
            const std::string text =
                version == 2 ? ";KYR GROUND PLOT FILE VERSION 2" + e + "101,MH,400012.125,300045.5,41.35" + e +
                                   "102,MH,400013" + e + "103,MH,400020.5,300046.25,41.1" + e +
                                   "104,MH,400031,300047.75,40.85" + (c.lastEnded ? e : "")
                             : "101MH,400012.125,300045.5,41.35" + e + "102MH,400013" + e +
                                   "103MH,400020.5,300046.25,41.1" + e + "104MH,400031,300047.75,40.85" +
                                   (c.lastEnded ? e : "");
            const std::string f = write("ends.gpf", text);
            ui.pushAnswer(vbOK);
            read(f);
            EXPECT_TRUE(ok);
            ASSERT_EQ(count, 3);
            EXPECT_EQ(X[1], 400012.125);
            EXPECT_EQ(Z[1], 41.35);
            EXPECT_EQ(recs.pointNumber(2), "103");
            EXPECT_EQ(Y[2], 300046.25);
            // The last point whole, its level not cut at the file's end.
            EXPECT_EQ(recs.pointNumber(3), "104");
            EXPECT_EQ(X[3], 400031);
            EXPECT_EQ(Y[3], 300047.75);
            EXPECT_EQ(Z[3], 40.85);
            EXPECT_EQ(labels[3], "MH");
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.boxes()[0].text, InvalidModelLineMessage(f, 2, true));
        }
    }
}

TEST_F(CoordReader, AnErrorAnsweredWithOkReadsTheLineAgain) {
    // An easting beyond a Double: OK at the error box tries the line again
    // (which fails again), Cancel then leaves the reading with the point
    // before it.
    const std::string f = write("again.gpf", kHeader + "1,A,400012.5,300045.5,41.2\r\n2,B,1e999,5,6\r\n3,C,7,8,9\r\n");
    ui.pushAnswer(vbOK);
    ui.pushAnswer(vbCancel);
    read(f);
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[1].title, "Error in Reading Coordinate file");
    EXPECT_FALSE(ok);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(X[1], 400012.5);
}

// With a progress display, the share of the file's bytes read so far is
// shown as each line is taken up; Cancel there stops the reading with the
// points before it, and is no success.
TEST_F(CoordReader, ProgressGoesByTheShareOfBytesReadAndCancelIsNoSuccess) {
    // Four points of 32 bytes each (128 bytes): after line n, 32n bytes are
    // read, 32n x 100 / 128 = 25n percent.
    std::string text;
    for (int i = 1; i <= 4; ++i) {
        char line[40];
        std::snprintf(line, sizeof line, "%04dKB,451200.000,286400.00,52\r\n", i);
        text += line;
    }
    ASSERT_EQ(text.size(), 128u);
    const std::string f = write("p.gpf", text);
    {
        ProgressScope progress("Reading p.gpf", true);
        ReadCoordinateFile(f, labels, X, Y, Z, count, recs, ok, &progress);
    }
    std::vector<int> shown;
    for (const UiEvent& e : ui.events())
        if (e.kind == UiEvent::Kind::ProgressUpdate) shown.push_back(e.number);
    EXPECT_EQ(shown, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(count, 4);
    // Cancel at the second update, before the second point is taken.
    ui.cancelProgressAt(2);
    {
        ProgressScope progress("Reading p.gpf", true);
        ReadCoordinateFile(f, labels, X, Y, Z, count, recs, ok, &progress);
        EXPECT_TRUE(progress.cancelled());
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(recs.pointNumber(1), "1");
    // A file of one line break: its one byte read is the whole of it.
    ui.clearEvents();
    ui.cancelProgressAt(0);
    const std::string one = write("one.gpf", "\r");
    {
        ProgressScope progress("Reading one.gpf", true);
        ReadCoordinateFile(one, labels, X, Y, Z, count, recs, ok, &progress);
    }
    shown.clear();
    for (const UiEvent& e : ui.events())
        if (e.kind == UiEvent::Kind::ProgressUpdate) shown.push_back(e.number);
    EXPECT_EQ(shown, (std::vector<int>{100}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(count, 0);
}
