// Reading and writing definitions library files through the editor.
#include "network/library/LibraryFileFormat.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "network/library/DefaultLibrary.h"
#include "network/library/DefinitionCollections.h"
#include "network/library/DefinitionEditor.h"
#include "network/library/LibraryCommit.h"
#include "network/library/LibraryPaths.h"
#include "network/library/LibrarySheets.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using fluvanta::test::fixturePath;
using fluvanta::test::readFileBytes;
using fluvanta::test::TempDir;
using fluvanta::test::writeFileBytes;

namespace {

std::string crlf(std::initializer_list<std::string_view> lines) {
    std::string out;
    for (auto l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

// Opens a file in a fresh editor, answering any box with OK; returns the
// boxes shown.
std::vector<UiEvent> openIn(DefinitionEditor& ed, const std::string& path, int boxes = 0) {
    ScriptedUi ui;
    UiOverride guard(ui);
    for (int i = 0; i < boxes; ++i) ui.pushAnswer(vbOK);
    ed.drainGrid.setSheetCount(4);
    std::string p = path;
    ed.OpenLibraryFile(p);
    EXPECT_EQ(ui.pending(), 0u) << "fewer boxes than expected";
    return ui.boxes();
}

const std::string kHeaderNodes =
    "header list=Name,Class,Length(m),Width(m) (blank if circular),Wall Width(m),CAD Layer,Colour,Measure To "
    "Center,Feature,First Ring dimension(m),Base dimension(m),Base Depth(m),notes";
const std::string kHeaderPipes =
    "header list=Name,Class,Internal Diameter(m),Wall Width(m),Shallow Trench Width(m),Deep Trench Width(m),CAD "
    "Layer,Colour,Line Style,Bedding,Bed Depth (below pipe)(m),Side Fill,Side Fill Depth(m),Selected Fill,Selected "
    "Fill Depth(m),\"Roughness Coefficient (k,mm)\",notes";
// The last section of every library, here without slabs: a file ends with it
// (or with the settings after it) when it was not cut short.
const std::string kNoSlabs = "[slabs]\r\nheader list=Name,Node Length(m),Node Width(m),Slab Depth(m),notes\r\n";

// Every cell text, title, colour and width of the four sheets, for comparing
// two loads.
std::string snapshot(const Grid& g) {
    std::string s;
    for (int sheet = 1; sheet <= 4; ++sheet) {
        s += "#" + std::to_string(g.maxRows(sheet)) + "x" + std::to_string(g.maxCols(sheet)) + "\n";
        for (std::int32_t c = 1; c <= g.maxCols(sheet); ++c)
            s += g.text(sheet, c, grid::kTitleRow) + "|" + std::to_string(g.colWidth(sheet, c)) + ";";
        s += "\n";
        for (std::int32_t r = 1; r <= g.maxRows(sheet); ++r) {
            for (std::int32_t c = 1; c <= g.maxCols(sheet); ++c) {
                s += ShownLibraryText(g, sheet, c, r);
                if (IsLibraryColourColumn(sheet, c)) s += "@" + std::to_string(g.backColor(sheet, c, r));
                s += "|";
            }
            s += "\n";
        }
    }
    return s;
}

}  // namespace

TEST(LibraryFileFormat, VersionLinesAreClassified) {
    EXPECT_EQ(LibraryFileAge(""), 1);
    EXPECT_EQ(LibraryFileAge("[manholes]"), 1);
    EXPECT_EQ(LibraryFileAge("Pvx definitions file version 1.7"), 2);
    EXPECT_EQ(LibraryFileAge("Pvx definitions file version 2.1"), 3);
    EXPECT_EQ(LibraryFileAge("PVX DEFINITIONS FILE VERSION 2.2"), 3);
    EXPECT_DOUBLE_EQ(LibraryVersionNumber("Pvx definitions file version 2.10"), 2.1);
    EXPECT_DOUBLE_EQ(LibraryVersionNumber("PVX DEFINITIONS FILE VERSION 2.1 beta"), 2.1);
    // A number beyond a Double is no version: 0, which no reader takes (a 1
    // would read the file as one of the earliest libraries).
    EXPECT_DOUBLE_EQ(LibraryVersionNumber("Pvx definitions file version 1E400"), 0.0);
    EXPECT_EQ(LibraryLayoutForVersion(LibraryVersionNumber("Pvx definitions file version 1E400")), std::nullopt);

    struct Case {
        double v;
        std::optional<LibraryLayout> layout;
    };
    const Case cases[] = {
        {1.0, LibraryLayout::ToVer1_6},  {1.6, LibraryLayout::ToVer1_6},   {1.605, std::nullopt},
        {1.61, LibraryLayout::ToVer1_8}, {1.8, LibraryLayout::ToVer1_8},   {1.81, LibraryLayout::ToVer1_96},
        {1.96, LibraryLayout::ToVer1_96}, {1.97, std::nullopt},            {2.0, LibraryLayout::Ver2_0},
        {2.05, std::nullopt},            {2.1, LibraryLayout::Ver2_1},     {2.2, std::nullopt},
        {0, std::nullopt},               {3, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(LibraryLayoutForVersion(c.v), c.layout) << c.v;
}

TEST(LibraryFileFormat, FieldsSplitWithQuotesAndEscapes) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitLibraryRow("a,\"b,c\",,d,"), (V{"a", "b,c", "", "d", ""}));
    EXPECT_EQ(SplitLibraryRow("   "), (V{""}));
    EXPECT_EQ(SplitLibraryRow("\"say \"\"hi\"\"\",x"), (V{"say \"hi\"", "x"}));
    EXPECT_EQ(SplitLibraryRow("\"ab\"c,d"), (V{"ab", "", "d"}));     // the character after a quote is a delimiter
    EXPECT_EQ(SplitLibraryRow("\"open,x"), (V{"\"open", "x"}));      // unclosed quote: ordinary field
    EXPECT_EQ(SplitLibraryRow("\"\",\"\","), (V{"", "", ""}));
    EXPECT_EQ(SplitLibraryRow("a,  \"b,c\""), (V{"a", "b,c"}));       // blanks before a quote are skipped
    EXPECT_EQ(SplitLibraryRow("x,\"ab\"\""), (V{"x", "\"ab\"\""}));  // a doubled quote at the end: never closed
    EXPECT_EQ(SplitLibraryRow("\"12\"\" pipe\",x"), (V{"12\" pipe", "x"}));
    EXPECT_EQ(SplitLibraryRow(std::string("a,b\0c,d", 7)), (V{"a", "b"}));  // a NUL ends the line's text
    EXPECT_EQ(SplitLibraryRow(std::string("a,b\1c,d", 7)), (V{"a", "b\1c", "d"}));
    // Blanks around a line are no part of it: after a closing quote they
    // start no field of their own.
    EXPECT_EQ(SplitLibraryRow(" C600,\"cast iron\"  "), (V{"C600", "cast iron"}));
    EXPECT_EQ(SplitLibraryTitles("A,\"B,C\",,D,"), (V{"A", "B,C", "", "D"}));
    // The closing comma after a quoted last title is no title of its own.
    EXPECT_EQ(SplitLibraryTitles("\"A\",\"B\","), (V{"A", "B"}));
    EXPECT_EQ(SplitLibraryTitles("A,\"\""), (V{"A", ""}));  // an empty title in quotes stays

    EXPECT_EQ(EncodeLibraryValue("plain", false), "plain");
    EXPECT_EQ(EncodeLibraryValue("plain", true), "\"plain\"");
    EXPECT_EQ(EncodeLibraryValue("", true), "\"\"");
    EXPECT_EQ(EncodeLibraryValue("a,b", false), "\"a,b\"");
    EXPECT_EQ(EncodeLibraryValue("6\" pipe", true), "\"6\"\" pipe\"");
    EXPECT_EQ(EncodeLibraryValue("[pipes]", false), "\"[pipes]\"");
    EXPECT_EQ(EncodeLibraryValue("two\r\nlines", true), "\"two lines\"");
    EXPECT_EQ(EncodeLibraryValue("\r\nrings 2", true), "\" rings 2\"");  // a pasted note's leading line break
    EXPECT_EQ(EncodeLibraryValue("rings 2\r\n", true), "\"rings 2 \"");  // and its closing one
    EXPECT_EQ(EncodeLibraryValue(" pad", false), "\" pad\"");
}

// The built-in library, read into the sheets and written back, reads back
// the same; and the writer's own text is a fixed point. (Its bytes differ
// from the built-in text, which was written by an earlier release: node
// names bare, notes unquoted, lower-case slab titles, no settings sections.)
TEST(LibraryFile, DefaultLibraryRoundTrip) {
    TempDir dir;
    const std::string src = dir.file("default.ndf");
    ASSERT_TRUE(WriteDefaultLibraryFile(src));

    DefinitionEditor a;
    EXPECT_TRUE(openIn(a, src).empty());
    EXPECT_EQ(a.drainGrid.maxRows(kSheetNodes), 74);
    EXPECT_EQ(a.drainGrid.maxRows(kSheetPipes), 168);
    EXPECT_EQ(a.drainGrid.maxRows(kSheetCovers), 3);
    EXPECT_EQ(a.drainGrid.maxRows(kSheetSlabs), 57);

    std::string out = dir.file("out.ndf");
    ScriptedUi ui;
    UiOverride guard(ui);
    ASSERT_TRUE(a.SaveLibraryAs(out));
    const std::string first = readFileBytes(out);

    DefinitionEditor b;
    // Opening shows the Nodes sheet at its first cell, wherever the editor stood.
    b.drainGrid.setActiveSheet(kSheetSlabs);
    b.drainGrid.setActiveCell(kSheetSlabs, 3, 7);
    EXPECT_TRUE(openIn(b, out).empty());
    EXPECT_EQ(b.drainGrid.activeSheet(), kSheetNodes);
    EXPECT_EQ(b.drainGrid.activeCol(), 1);
    EXPECT_EQ(b.drainGrid.activeRow(), 1);
    EXPECT_EQ(snapshot(a.drainGrid), snapshot(b.drainGrid));
    std::string out2 = dir.file("out2.ndf");
    ASSERT_TRUE(b.SaveLibraryAs(out2));
    EXPECT_EQ(readFileBytes(out2), first);
}

TEST(LibraryFile, WrittenLayout) {
    DefinitionEditor ed;
    ed.Form_Load();
    Grid& g = ed.drainGrid;
    g.setText(kSheetNodes, 1, 1, "MH1");
    g.setText(kSheetNodes, colMhLength, 1, "1.2");
    SetColourCell(g, kSheetNodes, colMhColour, 1, 255);
    g.setText(kSheetNodes, colMhFeature, 1, "Manhole");
    g.setText(kSheetNodes, 1, 3, "MH3");
    g.setBackColor(kSheetNodes, CellRange::cell(colMhColour, 2), Rgb(0, 0, 255));  // row 2 holds no text

    TempDir dir;
    std::string path = dir.file("lib.ndf");
    ScriptedUi ui;
    UiOverride guard(ui);
    ASSERT_TRUE(ed.SaveLibraryAs(path));
    const std::string expected = crlf({
        "Pvx definitions file version 2.1",
        "[manholes]",
        kHeaderNodes,
        "\"MH1\",\"\",1.200,,,\"\",255,,Manhole,,,,\"\",",
        "\"\",\"\",,,,\"\",16711680,,,,,,\"\",",
        "\"MH3\",\"\",,,,\"\",16777215,,,,,,\"\",",
        "[pipes]",
        kHeaderPipes,
        "[covers]",
        "header list=Name,Shape,Length(m),Width(m) (blank if circular),Depth(m),notes",
        "[slabs]",
        "header list=Name,Node Length(m),Node Width(m),Slab Depth(m),notes",
        "",
        "[Library]",
        "wide trench=1.2",
        "[ColWidths]",
        "sheetNodes=2000,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,2000",
        "sheetPipes=2000,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,1000,2000",
        "sheetCovers=1500,1000,1000,1000,1000,2000",
        "sheetSlabs=1500,1000,1000,1000,2000",
        "",
        "",
    });
    EXPECT_EQ(readFileBytes(path), expected);
    EXPECT_EQ(ed.libraryFile(), path);
    EXPECT_EQ(ed.fileLabel, "lib.ndf  at " + dir.path().string() + "/");

    // The notes of a cover and of a slab stand in quotes, the other values bare.
    g.setText(kSheetCovers, 1, 1, "C600");
    g.setText(kSheetCovers, 6, 1, "cast iron");
    g.setText(kSheetSlabs, 1, 1, "S1200");
    g.setText(kSheetSlabs, 5, 1, "precast");
    const std::string text = LibraryFileText(g, "1.2");
    EXPECT_NE(text.find("\r\nC600,"), std::string::npos);
    EXPECT_NE(text.find(",\"cast iron\",\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nS1200,"), std::string::npos);
    EXPECT_NE(text.find(",\"precast\",\r\n"), std::string::npos);
}

// Only a pipes row loses the value after its last comma: a pipes line of one
// bare name gives an empty row, and a cover whose last value has no comma
// after it keeps that value.
TEST(LibraryFile, OnlyAPipesRowLosesTheValueAfterItsLastComma) {
    TempDir dir;
    writeFileBytes(dir.file("c.ndf"), crlf({"Pvx definitions file version 2.1", "[pipes]", kHeaderPipes, "P1",
                                            "P2,\"foul\",0.150", "[covers]",
                                            "header list=Name,Shape,Length(m),Width(m) (blank if circular),Depth(m),notes",
                                            "C600,circle,0.600,,0.100,cast iron"}) +
                                         kNoSlabs);
    DefinitionEditor ed;
    openIn(ed, dir.file("c.ndf"));
    const Grid& g = ed.drainGrid;
    EXPECT_EQ(g.text(kSheetPipes, colPipeName, 1), "");
    EXPECT_EQ(g.text(kSheetPipes, colPipeName, 2), "P2");
    EXPECT_EQ(g.text(kSheetPipes, colPipeClass, 2), "foul");
    EXPECT_EQ(g.text(kSheetPipes, colPipeInternalDia, 2), "");  // after the last comma
    EXPECT_EQ(g.text(kSheetCovers, 1, 1), "C600");
    EXPECT_EQ(g.text(kSheetCovers, 6, 1), "cast iron");
}

// The pipes rows of libraries older than 2.0 hold 17 fields: a field after
// them, and a title after "notes", are not read, where a 2.0 library gives
// them an extra column.
TEST(LibraryFile, PipesRowsOfOlderVersionsKeepTheirSeventeenColumns) {
    const std::string titles = "header list=Name,Class,Dia,Wall,Shallow,Deep,CAD,Colour,Style,Bedding,BedDepth,"
                               "SideFill,SideDepth,SelFill,SelDepth,Rough,notes,Supplier";
    const std::string row = "P1,\"foul\",0.225,0.020,0.600,0.800,\"PIPES\",255,SOLID,\"granular\",0.100,\"side\","
                            "0.200,\"selected\",0.300,0.600,\"pipe\",\"Acme\",";
    const std::pair<const char*, bool> cases[] = {{"1.7", false}, {"1.9", false}, {"1.96", false}, {"2.0", true}};
    for (const auto& [version, extra] : cases) {
        TempDir dir;
        writeFileBytes(dir.file("p.ndf"), crlf({std::string("Pvx definitions file version ") + version, "[pipes]",
                                                titles, row}));
        DefinitionEditor ed;
        openIn(ed, dir.file("p.ndf"));
        const Grid& g = ed.drainGrid;
        EXPECT_EQ(g.maxCols(kSheetPipes), extra ? 18 : 17) << version;
        EXPECT_EQ(g.text(kSheetPipes, colPipeNotes, 1), "pipe") << version;
        if (extra) {
            EXPECT_EQ(g.text(kSheetPipes, 18, 1), "Acme") << version;
        }
    }
}

// Names and notes with commas, quotes, the degree sign, a section marker and
// a stop line all read back unchanged, and no row moves.
TEST(LibraryFile, AwkwardValuesRoundTrip) {
    DefinitionEditor ed;
    ed.Form_Load();
    Grid& g = ed.drainGrid;
    const std::string degree = "Bend 45\xB0";
    const std::vector<std::string> awkward = {"A,B", "6\" \"quoted\"", degree, "[pipes]", "[Library]",
                                              "header list=x", " padded ", "\"lead"};
    for (std::size_t i = 0; i < awkward.size(); ++i) {
        const auto r = static_cast<std::int32_t>(i + 1);
        for (int sheet = 1; sheet <= 4; ++sheet) {
            g.setMaxRows(sheet, r);
            InitNewRow(g, sheet, r);
            g.setText(sheet, 1, r, awkward[i]);
            g.setText(sheet, LibraryFixedColumns(sheet), r, "note " + awkward[i]);
        }
        g.setText(kSheetPipes, colPipeRoughness, r, "0.600");  // an empty one reads back as 0.600
    }
    g.setMaxCols(kSheetPipes, 19);
    g.setText(kSheetPipes, 18, grid::kTitleRow, "Supplier, \"UK\"");
    g.setText(kSheetPipes, 18, 2, "x,y");
    g.setText(kSheetPipes, 19, 1, "under an empty title");  // the last title left empty

    TempDir dir;
    std::string path = dir.file("awkward.ndf");
    {
        ScriptedUi ui;
        UiOverride guard(ui);
        ASSERT_TRUE(ed.SaveLibraryAs(path));
    }
    DefinitionEditor back;
    EXPECT_TRUE(openIn(back, path).empty());
    EXPECT_EQ(snapshot(back.drainGrid), snapshot(g));
    EXPECT_EQ(back.drainGrid.text(kSheetPipes, 1, 3), degree);
    EXPECT_EQ(back.drainGrid.text(kSheetPipes, 18, grid::kTitleRow), "Supplier, \"UK\"");
    EXPECT_EQ(back.drainGrid.maxCols(kSheetPipes), 19);
    EXPECT_EQ(back.drainGrid.text(kSheetPipes, 19, 1), "under an empty title");
}

TEST(LibraryFile, CurrentReaderRules) {
    TempDir dir;
    const std::string path = dir.file("rules.ndf");
    writeFileBytes(path, crlf({
                             "Pvx definitions file version 2.10",
                             "[manholes]",
                             kHeaderNodes,
                             "MH1,st,1.2,,,L,,yes,Manhole1,,,,n,extra14,",
                             "MH2,st,1.2,,,L,red,False,manhole1,,,,n,",
                             "MH3,st,1.2,,,L,255,0,Gully,,,,n,",
                             "   ",
                             "[pipes]",
                             kHeaderPipes + ",Supplier,Colour code",
                             "P1,cl,0.15,,,,L,,,bed,,,,,,,note,acme,blue,",
                             "P2,cl,0.15,,,,L,1,DASH,bed,,,,,,0.9,note,acme,last",
                             "[covers]",
                             "C1,circle,0.6,,0.1,cover,",
                             "[slabs]",
                             "header list=Name,Node Length(m),Node Width(m),Slab Depth(m),notes",
                             "S1,1.2,0,0.15,note [x] here,",
                             "[ColWidths]",
                             "sheetNodes=1500,abc,900",
                             "sheetPipes=",
                             "sheetSlabs=2400,1100,1100,1200,3000",
                         }));
    DefinitionEditor ed;
    const auto boxes = openIn(ed, path, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Processing error");
    EXPECT_EQ(boxes[0].text,
              "\r\nError reading manholes row: 1\r\nError reading manholes row: 2\r\nError reading manholes row: 2");
    const Grid& g = ed.drainGrid;
    // Nodes: Manhole1 becomes Manhole (exact case only); yes ticks with an
    // error; False and 0 stay; an empty colour is 1; a word keeps black.
    EXPECT_EQ(g.maxRows(kSheetNodes), 4);
    EXPECT_EQ(g.text(kSheetNodes, colMhFeature, 1), "Manhole");
    EXPECT_EQ(g.text(kSheetNodes, colMhFeature, 2), "manhole1");
    EXPECT_EQ(g.text(kSheetNodes, colMhMeasureToCenter, 1), "1");
    EXPECT_EQ(g.text(kSheetNodes, colMhMeasureToCenter, 2), "False");
    EXPECT_EQ(g.text(kSheetNodes, colMhMeasureToCenter, 3), "0");
    EXPECT_EQ(g.text(kSheetNodes, colMhColour, 1), "1");
    EXPECT_EQ(g.backColor(kSheetNodes, colMhColour, 1), 1);
    EXPECT_EQ(g.text(kSheetNodes, colMhColour, 2), "red");
    EXPECT_EQ(g.backColor(kSheetNodes, colMhColour, 2), kStoredBlack);
    EXPECT_EQ(g.backColor(kSheetNodes, colMhColour, 3), 255);
    EXPECT_EQ(g.foreColor(kSheetNodes, colMhColour, 3), 255);
    // The line of blanks is a row with one empty field.
    EXPECT_EQ(g.text(kSheetNodes, 1, 4), "");
    EXPECT_EQ(g.text(kSheetNodes, colMhFeature, 4), "select...");
    // Pipes: two extra columns with their titles; an empty style and an
    // empty roughness take their defaults; the field after the last comma is
    // never read.
    EXPECT_EQ(g.maxCols(kSheetPipes), 19);
    EXPECT_EQ(g.text(kSheetPipes, 18, grid::kTitleRow), "Supplier");
    EXPECT_EQ(g.text(kSheetPipes, 19, grid::kTitleRow), "Colour code");
    EXPECT_EQ(g.text(kSheetPipes, colPipeLineStyle, 1), "SOLID");
    EXPECT_EQ(g.text(kSheetPipes, colPipeRoughness, 1), "0.600");
    EXPECT_EQ(g.text(kSheetPipes, colPipeRoughness, 2), "0.9");
    EXPECT_EQ(g.text(kSheetPipes, 19, 1), "blue");
    EXPECT_EQ(g.text(kSheetPipes, 18, 2), "acme");
    EXPECT_EQ(g.text(kSheetPipes, 19, 2), "");
    // Covers have no title line: their rows number on from the pipes.
    EXPECT_EQ(g.maxRows(kSheetCovers), 3);
    EXPECT_EQ(g.text(kSheetCovers, 1, 3), "C1");
    EXPECT_EQ(g.text(kSheetCovers, 1, 1), "");
    // A bracket inside a row neither stops nor switches the reading.
    EXPECT_EQ(g.text(kSheetSlabs, 5, 1), "note [x] here");
    // Widths: bad entries leave the width; a missing or empty key gives the defaults.
    EXPECT_EQ(g.colWidth(kSheetNodes, 1), 1500);
    EXPECT_EQ(g.colWidth(kSheetNodes, 2), 1000);
    EXPECT_EQ(g.colWidth(kSheetNodes, 3), 900);
    EXPECT_EQ(g.colWidth(kSheetPipes, 1), 1995);
    EXPECT_EQ(g.colWidth(kSheetPipes, 18), 1000);
    EXPECT_EQ(g.colWidth(kSheetCovers, 1), 1500);
    EXPECT_EQ(g.colWidth(kSheetCovers, 6), 1995);
    // The last sheet's widths too.
    EXPECT_EQ(g.colWidth(kSheetSlabs, 1), 2400);
    EXPECT_EQ(g.colWidth(kSheetSlabs, 4), 1200);
    EXPECT_EQ(g.colWidth(kSheetSlabs, 5), 3000);
}

struct OlderCase {
    const char* file;
    int sheet;
    int col;
    int row;
    const char* text;
};

// Older versions are read by field position, from hand-made files.
TEST(LibraryFile, OlderVersions) {
    const OlderCase cases[] = {
        {"v1_5.ndf", kSheetNodes, colMhName, 1, "MH15"},
        // Each of the leading fields in its own column: the second row's
        // "foul",1.050,0.750,0.080.
        {"v1_5.ndf", kSheetNodes, colMhClass, 2, "foul"},
        {"v1_5.ndf", kSheetNodes, colMhLength, 2, "1.050"},
        {"v1_5.ndf", kSheetNodes, colMhWidth, 2, "0.750"},
        {"v1_5.ndf", kSheetNodes, colMhWallWidth, 2, "0.080"},
        {"v1_5.ndf", kSheetNodes, colMhWallWidth, 1, "0.100"},
        {"v1_5.ndf", kSheetNodes, colMhCadLayer, 1, "LAYER15"},
        {"v1_5.ndf", kSheetNodes, colMhColour, 1, "255"},
        {"v1_5.ndf", kSheetNodes, colMhMeasureToCenter, 1, "1"},
        {"v1_5.ndf", kSheetNodes, colMhNotes, 1, "old node"},
        {"v1_5.ndf", kSheetNodes, colMhBaseDepth, 1, "0.150"},
        {"v1_5.ndf", kSheetNodes, colMhFeature, 1, "Manhole"},
        {"v1_5.ndf", kSheetNodes, colMhFirstRingDim, 1, "0.000"},
        {"v1_5.ndf", kSheetNodes, colMhTopBaseDim, 1, "0.000"},
        {"v1_5.ndf", kSheetNodes, colMhColour, 2, "1"},
        {"v1_5.ndf", kSheetNodes, colMhMeasureToCenter, 2, "0"},
        {"v1_5.ndf", kSheetPipes, colPipeName, 1, "P15"},
        {"v1_5.ndf", kSheetPipes, colPipeClass, 1, "storm"},
        {"v1_5.ndf", kSheetPipes, colPipeInternalDia, 1, "0.150"},
        {"v1_5.ndf", kSheetPipes, colPipeShallowWidth, 1, "0.500"},
        {"v1_5.ndf", kSheetPipes, colPipeDeepWidth, 1, "0.700"},
        {"v1_5.ndf", kSheetPipes, colPipeWallWidth, 1, "0.015"},
        {"v1_5.ndf", kSheetPipes, colPipeBedDepth, 1, "0.100"},
        {"v1_5.ndf", kSheetPipes, colPipeBedding, 1, "pea gravel"},
        {"v1_5.ndf", kSheetPipes, colPipeCadLayer, 1, "PIPES"},
        {"v1_5.ndf", kSheetPipes, colPipeColour, 1, "65280"},
        {"v1_5.ndf", kSheetPipes, colPipeLineStyle, 1, "DASH"},
        {"v1_5.ndf", kSheetPipes, colPipeRoughness, 1, "0.600"},
        {"v1_5.ndf", kSheetPipes, colPipeSelectedFillDepth, 1, "0.300"},
        {"v1_5.ndf", kSheetPipes, colPipeNotes, 1, "a pipe"},
        {"v1_5.ndf", kSheetPipes, colPipeSideFill, 1, ""},
        // The second pipe's roughness, 1.500 in the twelfth place, and its
        // notes in the fourteenth.
        {"v1_5.ndf", kSheetPipes, colPipeRoughness, 2, "1.500"},
        {"v1_5.ndf", kSheetPipes, colPipeNotes, 2, "rough old pipe"},
        {"v1_5.ndf", kSheetCovers, 6, 1, "cover note"},
        {"v1_5.ndf", kSheetSlabs, 1, 1, ""},
        {"v1_7.ndf", kSheetNodes, colMhClass, 1, "storm"},
        {"v1_7.ndf", kSheetNodes, colMhLength, 1, "1.350"},
        {"v1_7.ndf", kSheetNodes, colMhWidth, 1, "0.000"},
        {"v1_7.ndf", kSheetNodes, colMhWallWidth, 1, "0.095"},
        {"v1_7.ndf", kSheetNodes, colMhCadLayer, 1, "LAYER17"},
        {"v1_7.ndf", kSheetNodes, colMhColour, 1, "16711680"},
        {"v1_7.ndf", kSheetNodes, colMhBaseDepth, 1, "0.200"},
        {"v1_7.ndf", kSheetNodes, colMhMeasureToCenter, 1, "1"},
        {"v1_7.ndf", kSheetNodes, colMhNotes, 1, "node 1.7"},
        {"v1_7.ndf", kSheetPipes, colPipeLineStyle, 1, "SOLID"},
        {"v1_7.ndf", kSheetPipes, colPipeNotes, 1, "pipe 1.7"},
        {"v1_7.ndf", kSheetPipes, colPipeNotes, 2, ""},
        {"v1_7.ndf", kSheetPipes, colPipeRoughness, 2, "0.600"},
        {"v1_7.ndf", kSheetSlabs, 1, 1, "S17"},
        {"v1_9.ndf", kSheetNodes, colMhName, 1, "MH19"},
        {"v1_9.ndf", kSheetNodes, colMhClass, 1, "storm"},
        {"v1_9.ndf", kSheetNodes, colMhLength, 1, "1.500"},
        {"v1_9.ndf", kSheetNodes, colMhWidth, 1, "0.000"},
        {"v1_9.ndf", kSheetNodes, colMhWallWidth, 1, "0.100"},
        {"v1_9.ndf", kSheetNodes, colMhCadLayer, 1, "LAYER19"},
        {"v1_9.ndf", kSheetNodes, colMhColour, 1, "255"},
        {"v1_9.ndf", kSheetNodes, colMhBaseDepth, 1, "0.225"},
        {"v1_9.ndf", kSheetNodes, colMhMeasureToCenter, 1, "False"},
        {"v1_9.ndf", kSheetNodes, colMhNotes, 1, "node 1.9"},
        {"v1_9.ndf", kSheetNodes, colMhFeature, 1, "Manhole"},
        {"v1_9.ndf", kSheetNodes, colMhFirstRingDim, 1, "0.000"},
        {"v1_9.ndf", kSheetPipes, colPipeBedding, 1, "granular"},
        {"v1_9.ndf", kSheetPipes, colPipeBedDepth, 1, "0.150"},
        {"v1_9.ndf", kSheetPipes, colPipeSideFill, 1, "side"},
        {"v1_9.ndf", kSheetPipes, colPipeSideFillDepth, 1, "0.200"},
        {"v1_9.ndf", kSheetPipes, colPipeSelectedFill, 1, "selected"},
        {"v1_9.ndf", kSheetPipes, colPipeSelectedFillDepth, 1, "0.300"},
        {"v1_9.ndf", kSheetPipes, colPipeLineStyle, 1, "DOT"},
        {"v1_9.ndf", kSheetPipes, colPipeRoughness, 1, "0.600"},
        {"v2_0.ndf", kSheetNodes, colMhName, 1, "MH20"},
        {"v2_0.ndf", kSheetNodes, colMhClass, 1, "storm"},
        {"v2_0.ndf", kSheetNodes, colMhLength, 1, "1.200"},
        {"v2_0.ndf", kSheetNodes, colMhWidth, 1, "0.000"},
        {"v2_0.ndf", kSheetNodes, colMhWallWidth, 1, "0.100"},
        {"v2_0.ndf", kSheetNodes, colMhCadLayer, 1, "LAYER20"},
        {"v2_0.ndf", kSheetNodes, colMhColour, 1, "255"},
        {"v2_0.ndf", kSheetNodes, colMhNotes, 1, "node 2.0"},
        {"v2_0.ndf", kSheetPipes, colPipeNotes, grid::kTitleRow, "notes"},  // the sheet's own title stays
        {"v2_0.ndf", kSheetNodes, colMhMeasureToCenter, 1, "1"},
        {"v2_0.ndf", kSheetNodes, colMhFeature, 1, "Manhole"},
        {"v2_0.ndf", kSheetNodes, colMhFirstRingDim, 1, "0.000"},
        {"v2_0.ndf", kSheetNodes, colMhTopBaseDim, 1, "0.000"},
        {"v2_0.ndf", kSheetNodes, colMhBaseDepth, 1, "0.150"},
        {"v2_0.ndf", kSheetPipes, colPipeColour, 1, "red"},
        {"v2_0.ndf", kSheetPipes, 18, 1, "Acme"},
        {"v2_0.ndf", kSheetPipes, 18, grid::kTitleRow, "Supplier"},
    };
    std::map<std::string, std::unique_ptr<DefinitionEditor>> loaded;
    const std::map<std::string, int> boxes = {{"v1_5.ndf", 0}, {"v1_7.ndf", 0}, {"v1_9.ndf", 0}, {"v2_0.ndf", 1}};
    for (const auto& [file, n] : boxes) {
        auto ed = std::make_unique<DefinitionEditor>();
        const auto shown = openIn(*ed, fixturePath("library/" + file), n);
        if (n) {
            EXPECT_EQ(shown[0].text,
                      "\r\nError reading manholes row: 1\r\nError reading pipes row: 1\r\nError reading pipes row: 1");
        }
        loaded[file] = std::move(ed);
    }
    for (const OlderCase& c : cases)
        EXPECT_EQ(loaded[c.file]->drainGrid.text(c.sheet, c.col, c.row), c.text)
            << c.file << " sheet " << c.sheet << " col " << c.col << " row " << c.row;
    EXPECT_EQ(loaded["v1_5.ndf"]->drainGrid.backColor(kSheetNodes, colMhColour, 1), 255);
    // A pipe's colour, 65280 (green), is its cell's background and text colour.
    EXPECT_EQ(loaded["v1_5.ndf"]->drainGrid.backColor(kSheetPipes, colPipeColour, 1), 65280);
    EXPECT_EQ(loaded["v1_5.ndf"]->drainGrid.foreColor(kSheetPipes, colPipeColour, 1), 65280);
    EXPECT_EQ(loaded["v1_5.ndf"]->drainGrid.dataRowCnt(kSheetSlabs), 0);
    EXPECT_EQ(loaded["v1_7.ndf"]->drainGrid.maxCols(kSheetPipes), 17);
    EXPECT_EQ(loaded["v2_0.ndf"]->drainGrid.maxCols(kSheetPipes), 18);
    EXPECT_EQ(loaded["v2_0.ndf"]->depthBox, "1.5");
    // Older loads leave the widths alone.
    EXPECT_EQ(loaded["v1_9.ndf"]->drainGrid.colWidth(kSheetNodes, 2), 1000);
}

// An older library can be put in use as it stands, and is written back in
// the current format.
TEST(LibraryFile, OlderLibraryCommitsAndSavesAsCurrent) {
    ResetDefinitionCollections();
    ASSERT_TRUE(PutLibraryInUse(fixturePath("library/v1_7.ndf"), ""));
    ASSERT_TRUE(gManholeDefs);
    EXPECT_EQ(FindManholeDef("mh17")->mhFeature, "Manhole");
    EXPECT_EQ(FindManholeDef("mh17")->mhColor, 16711680);
    EXPECT_EQ(gPipeDefs->size(), 2u);
    ResetDefinitionCollections();
}

// Files that cannot be read are refused with a message, and a hidden load
// keeps the library in use.
TEST(LibraryFile, UnreadableFilesKeepTheLibraryInUse) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"v22.ndf", crlf({"Pvx definitions file version 2.2", "[manholes]", "MH9,s,1,,,,1,,Manhole,,,,,"}),
         "versions 1.0 to 2.1"},
        {"v197.ndf", crlf({"Pvx definitions file version 1.97", "[manholes]"}), "versions 1.0 to 2.1"},
        {"empty.ndf", "", "is empty"},
        {"workbook.ndf", std::string("\x01\x02SS\0\0MANHOLES\0PIPES", 20), "workbook of its grid control"},
        {"text.ndf", crlf({"MH1,storm,1.2", "MH2,storm,1.2"}), "does not begin with a definitions library"},
        // Cut short in the middle of its second definition (1.2 of 1.250).
        {"cut.ndf",
         crlf({"Pvx definitions file version 2.1", "[manholes]", kHeaderNodes,
               "\"MH1200\",\"Manhole\",1.200,,0.100,\"MH\",255,0,Manhole,0.000,0.000,0.150,\"\","}) +
             "\"MH1250\",\"Manhole\",1.2",
         "has been cut short"},
        // A block of NUL bytes where a crash left the data of the first
        // definition's values unwritten; the lines after it are whole.
        {"nul.ndf",
         crlf({"Pvx definitions file version 2.1", "[manholes]", kHeaderNodes,
               "\"MH1200\",\"Manhole\",1.200," + std::string(48, '\0'),
               "\"MH1500\",\"Manhole\",1.500,,0.100,\"MH\",255,0,Manhole,0.000,0.000,0.150,\"\","}),
         "holds NUL characters"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file(c.name);
        writeFileBytes(path, c.bytes);
        ReplaceDefinitionCollections({ManholeDetails{.ID = "KEEP"}}, {}, {}, {});
        ScriptedUi ui;
        UiOverride guard(ui);
        ui.pushAnswer(vbOK);
        EXPECT_FALSE(PutLibraryInUse(path, "")) << c.name;
        ASSERT_EQ(ui.boxes().size(), 1u) << c.name;
        EXPECT_EQ(ui.boxes()[0].title, "File error");
        EXPECT_NE(ui.boxes()[0].text.find(c.says), std::string::npos) << ui.boxes()[0].text;
        ASSERT_TRUE(gManholeDefs);
        EXPECT_TRUE(FindManholeDef("KEEP")) << c.name;
        EXPECT_EQ(readFileBytes(path), c.bytes) << "file changed: " << c.name;
    }
    ResetDefinitionCollections();

    // In the shown editor such a file leaves no current file, so a save asks
    // for a new name rather than writing over it.
    DefinitionEditor ed;
    openIn(ed, dir.file("v22.ndf"), 1);
    EXPECT_EQ(ed.libraryFile(), "");
    EXPECT_FALSE(ed.lastLoadSucceeded());
}

// A library name that stands on the disc but cannot be opened for reading
// (here a socket of that name in the project folder) is refused as a file
// that cannot be read: the library in use stays, and nothing is loaded.
TEST(LibraryFile, ALibraryThatCannotBeOpenedKeepsTheLibraryInUse) {
    TempDir dir;
    const std::string path = dir.file("Estate.ndf");
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socketFd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const std::string refused = "Problems locating file to load or reading '" + path + "'. ";

    ReplaceDefinitionCollections({ManholeDetails{.ID = "KEEP"}}, {}, {}, {});
    {
        ScriptedUi ui;
        UiOverride guard(ui);
        ui.pushAnswer(vbOK);
        EXPECT_FALSE(PutLibraryInUse(path, ""));
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, "File error");
        EXPECT_EQ(ui.boxes()[0].text, refused);
        EXPECT_TRUE(FindManholeDef("KEEP"));
    }
    ResetDefinitionCollections();

    DefinitionEditor ed;
    ScriptedUi ui;
    UiOverride guard(ui);
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(ed.LoadLibraryFile(path));
    EXPECT_FALSE(ed.lastLoadSucceeded());
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, refused);
    ::close(socketFd);
}

// A library file cut short (a copy broken off, a disc that filled up under
// an earlier program) at every place in its last row: ended in the middle of
// a row it is not taken as a whole library. The shown editor holds what the
// file holds, with no current file, so that a save asks for a name; the
// library in use stays. Right after a comma the row is told by its count:
// the writer gives a pipes row a value for each of its 17 titles. A cut
// right at a line end is not told by the row; this file, though, ends before
// its covers and slabs sections, and is told by them (see
// ALibraryCutAtALineEndBeforeItsSlabsIsNotTakenAsWhole).
TEST(LibraryFile, ALibraryCutInTheMiddleOfARowIsNotTakenAsWhole) {
    TempDir dir;
    const std::string whole =
        crlf({"Pvx definitions file version 2.1", "[manholes]", kHeaderNodes,
              "\"MH1200\",\"Manhole\",1.200,,0.100,\"MH\",255,0,Manhole,0.000,0.000,0.150,\"\",", "[pipes]",
              kHeaderPipes, "PVC150,\"Foul\",0.150,0.010,0.500,0.700,\"PIPES\",255,SOLID,\"Gravel\",0.100,"
                            "\"Gravel\",0.150,\"As dug\",0.300,0.600,\"\","});
    const std::size_t lastRow = whole.rfind("PVC150");
    struct Case {
        std::size_t cut;  // bytes kept
        bool told;
    };
    const Case cases[] = {
        {lastRow + 1, true},                         // "P"
        {lastRow + std::string("PVC150,\"Fo").size(), true},  // inside a quoted value
        {whole.find("0.600") + 3, true},             // roughness 0.6 of 0.600
        {whole.size() - 4, true},                    // the last value's closing quote lost
        {whole.size() - 3, true},                    // the comma after it lost
        {whole.size() - 2, false},                   // the row whole, its line end lost
        {whole.find("0.600"), true},                 // right after a comma: 15 values of 17
        {lastRow + 7, true},                         // "PVC150,": 1 value of 17
        {lastRow, false},                            // right at a line end
        {lastRow - 1, false},                        // between CR and LF
        {whole.size(), false},
    };
    for (const Case& c : cases) {
        const std::string bytes = whole.substr(0, c.cut);
        SCOPED_TRACE(testing::PrintToString(bytes.substr(lastRow > 20 ? lastRow - 20 : 0)));
        EXPECT_EQ(LibraryTextEndsInsideARow(bytes), c.told);
        const std::string path = dir.file("cut.ndf");
        writeFileBytes(path, bytes);

        // Every cut of these two sections is refused: inside a row by the
        // row, at a line end by the slabs section that never came.
        ReplaceDefinitionCollections({ManholeDetails{.ID = "KEEP"}}, {}, {}, {});
        {
            ScriptedUi ui;
            UiOverride guard(ui);
            ui.pushAnswer(vbOK);
            EXPECT_FALSE(PutLibraryInUse(path, ""));
            EXPECT_EQ(ui.boxes().size(), 1u);
            EXPECT_NE(FindManholeDef("KEEP"), nullptr);
            EXPECT_EQ(FindManholeDef("MH1200"), nullptr);
        }
        ResetDefinitionCollections();

        DefinitionEditor ed;
        const auto boxes = openIn(ed, path, 1);
        EXPECT_FALSE(ed.lastLoadSucceeded());
        EXPECT_EQ(ed.libraryFile(), "");
        EXPECT_EQ(ed.drainGrid.text(kSheetNodes, colMhName, 1), "MH1200");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "File error");
        if (c.told) {
            EXPECT_EQ(boxes[0].text, "'" + path +
                                         "' ends in the middle of a definition: the file has been cut short, and the "
                                         "definition it ends with has lost the values after the cut. It has not been "
                                         "taken as a whole library, and the file has not been changed.");
        } else {
            EXPECT_EQ(boxes[0].text, "'" + path +
                                         "' ends before its slabs section: the file has been cut short, and has lost "
                                         "the definitions after the cut. It has not been taken as a whole library, "
                                         "and the file has not been changed.");
        }
        EXPECT_EQ(readFileBytes(path), bytes);
    }
    // The same rows with the two sections after them that every library
    // has, empty here, are a whole library.
    {
        const std::string path = dir.file("whole.ndf");
        writeFileBytes(path, whole + crlf({"[covers]", "header list=Name,Shape,Length(m),Width(m) (blank if "
                                           "circular),Depth(m),notes", "[slabs]",
                                           "header list=Name,Node Length(m),Node Width(m),Slab Depth(m),notes"}));
        ReplaceDefinitionCollections({ManholeDetails{.ID = "KEEP"}}, {}, {}, {});
        ScriptedUi ui;
        UiOverride guard(ui);
        EXPECT_TRUE(PutLibraryInUse(path, ""));
        EXPECT_TRUE(ui.boxes().empty());
        EXPECT_EQ(FindManholeDef("KEEP"), nullptr);
        EXPECT_NE(FindManholeDef("MH1200"), nullptr);
        ResetDefinitionCollections();
    }
    // Blanks after the last line end, the settings sections unended, and a
    // title line cut short lose no definition.
    for (const std::string& ending :
         {std::string("   "), std::string("[Library]\r\nwide trench=1.2"), std::string("[ColWidths]\r\nsheetNodes=19"),
          std::string("[covers]\r\nheader list=Name,Sha")})
        EXPECT_FALSE(LibraryTextEndsInsideARow(whole + ending)) << ending;
    // Counted against the titles of the row's own section: a Nodes row holds
    // the 13 fixed columns however many titles its line has (here 14, the
    // last an extra column); a row with no title line before it, or in a file
    // older than 2.1 (whose writers gave rows their own counts), is not.
    const std::string node = "\"MH1200\",\"Manhole\",1.200,,0.100,\"MH\",255,0,Manhole,0.000,0.000,0.150,\"\",";
    const auto nodesFile = [&](std::string_view version, std::string_view titles, std::string_view row) {
        return "Pvx definitions file version " + std::string(version) + "\r\n[manholes]\r\n" + std::string(titles) +
               "\r\n" + std::string(row);
    };
    EXPECT_FALSE(LibraryTextEndsInsideARow(nodesFile("2.1", kHeaderNodes, node)));
    EXPECT_FALSE(LibraryTextEndsInsideARow(nodesFile("2.1", kHeaderNodes + ",Depth", node)));
    EXPECT_TRUE(LibraryTextEndsInsideARow(nodesFile("2.1", kHeaderNodes, node.substr(0, node.find("255,") + 4))));
    EXPECT_TRUE(LibraryTextEndsInsideARow(nodesFile("2.10", kHeaderNodes + ",Depth", node.substr(0, node.size() - 3))));
    EXPECT_FALSE(LibraryTextEndsInsideARow(nodesFile("2.0", kHeaderNodes, node.substr(0, node.find("255,") + 4))));
    EXPECT_FALSE(LibraryTextEndsInsideARow(
        "Pvx definitions file version 2.1\r\n[manholes]\r\n" + kHeaderNodes + "\r\n" + node + "\r\n[covers]\r\nC1,"));
    EXPECT_FALSE(LibraryTextEndsInsideARow("Pvx definitions file version 2.1"));
    EXPECT_FALSE(LibraryTextEndsInsideARow(""));
}

// A cut right after a comma inside a quoted value (notes "rings 3, cover 1"
// kept as far as "rings 3,") leaves a row whose count of values looks whole,
// its last value the quote and the words before the cut. The quote that is
// never closed tells the cut, in the last column of each sheet, in an extra
// pipe column, and in a file of any version.
TEST(LibraryFile, ALibraryCutInsideAQuotedValueIsNotTakenAsWhole) {
    const std::string node =
        "\"MH1350\",\"storm\",1.350,,0.095,\"MH\",12615680,0,Manhole,0.000,0.000,0.150,\"rings 3, cover 1\",";
    const std::string pipe =
        "SW_0225b,\"storm\",0.225,0.025,0.575,0.875,\"unknown\",16744576,SOLID,\"granular SHW 503.3(i)\",0.1,"
        "\"granular SHW 503.3(i)\",0.14,\"class 8 SHW 503.3(iv)\",0.44,0.600,\"laid 2019, relined\",";
    const std::string supplied =
        "SW_0300b,\"storm\",0.300,0.025,0.650,0.950,\"unknown\",16744576,SOLID,\"granular SHW 503.3(i)\",0.1,"
        "\"granular SHW 503.3(i)\",0.18,\"class 8 SHW 503.3(iv)\",0.48,0.600,\"\",\"Acme, Leeds\",";
    const std::string cover = "D400,rectangle,0.675,0.675,0.100,\"BS EN124, class D\",";
    const std::string quoted =
        "\"MH1500\",\"storm\",1.500,,0.100,\"MH\",255,0,Manhole,0.000,0.000,0.225,\"12\"\" pipe, spare\",";
    const auto file = [](std::string_view version, std::initializer_list<std::string_view> lines) {
        std::string text = "Pvx definitions file version " + std::string(version);
        for (std::string_view l : lines) text += "\r\n" + std::string(l);
        return text;
    };
    const std::string coversTitles = "header list=Name,Shape,Length(m),Width(m) (blank if circular),Depth(m),notes";
    struct Case {
        std::string whole;      // the file, its last row whole (no line end after it)
        std::string keptUpTo;   // the cut falls right after the last occurrence of this text
    };
    const Case cases[] = {
        {file("2.1", {"[manholes]", kHeaderNodes, node}), "\"rings 3,"},
        {file("2.1", {"[manholes]", kHeaderNodes, node, "[pipes]", kHeaderPipes, pipe}), "\"laid 2019,"},
        {file("2.1", {"[manholes]", kHeaderNodes, node, "[pipes]", kHeaderPipes + ",Supplier", supplied}), "\"Acme,"},
        {file("2.1", {"[manholes]", kHeaderNodes, node, "[pipes]", kHeaderPipes, "[covers]", coversTitles, cover}),
         "\"BS EN124,"},
        {file("2.1", {"[manholes]", kHeaderNodes, quoted}), "pipe,"},
        {file("2.0", {"[manholes]", kHeaderNodes, node}), "\"rings 3,"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::size_t at = c.whole.rfind(c.keptUpTo);
        ASSERT_NE(at, std::string::npos) << c.keptUpTo;
        const std::string cut = c.whole.substr(0, at + c.keptUpTo.size());
        SCOPED_TRACE(cut.substr(cut.rfind("\r\n") + 2));
        EXPECT_FALSE(LibraryTextEndsInsideARow(c.whole));
        EXPECT_TRUE(LibraryTextEndsInsideARow(cut));

        const std::string path = dir.file("cut.ndf");
        writeFileBytes(path, cut);
        ReplaceDefinitionCollections({ManholeDetails{.ID = "KEEP"}}, {}, {}, {});
        {
            ScriptedUi ui;
            UiOverride guard(ui);
            ui.pushAnswer(vbOK);
            EXPECT_FALSE(PutLibraryInUse(path, ""));
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.boxes()[0].title, "File error");
            ASSERT_TRUE(gManholeDefs);
            EXPECT_EQ(gManholeDefs->size(), 1u);
            EXPECT_NE(FindManholeDef("KEEP"), nullptr);
        }
        ResetDefinitionCollections();
        EXPECT_EQ(readFileBytes(path), cut);
    }
}

// A library cut short right at a line end (a copy broken off between two
// blocks of the disc) holds only whole lines, but every writer of a current
// library writes its four sections, slabs last, an empty one too: a file
// whose lines run out before its slabs section has lost the definitions
// after the cut, and whole sheets with them. It is not put in use; the
// editor shows what it holds, keeps no current file and leaves the file as
// it is. A cut once the slabs section has begun, and a file of an older
// version, are read as before: the built-in library ends in its slabs rows.
TEST(LibraryFile, ALibraryCutAtALineEndBeforeItsSlabsIsNotTakenAsWhole) {
    const std::string whole = crlf({
        "Pvx definitions file version 2.1",
        "[manholes]",
        kHeaderNodes,
        "\"MH1200\",\"storm\",1.200,0.000,0.150,\"DR-MH\",12615680,0,Manhole,0.000,0.000,0.225,\"rings 2\",",
        "\"MH1500\",\"foul\",1.500,0.000,0.150,\"DR-MH-F\",255,0,Manhole,0.000,0.000,0.225,\"\",",
        "[pipes]",
        kHeaderPipes,
        "SW_0150b,\"storm\",0.150,0.015,0.480,0.780,\"DR-PIPE\",16744576,SOLID,\"granular\",0.100,"
        "\"granular\",0.090,\"class 8\",0.390,0.600,\"\",",
        "[covers]",
        "header list=Name,Shape,Length(m),Width(m) (blank if circular),Depth(m),notes",
        "D400,rectangle,0.675,0.675,0.100,\"class D\",",
        "[slabs]",
        "header list=Name,Node Length(m),Node Width(m),Slab Depth(m),notes",
        "CS1200 ECC600,1.200,0.000,0.150,\"600x600mm\",",
        "CS1500 ECC600,1.500,0.000,0.150,\"\",",
        "",
        "[Library]",
        "wide trench=1.2",
        "[ColWidths]",
        "sheetNodes=1995,960,960,960,960,960,960,960,1200,960,960,960,960,1995",
        "",
        "",
    });
    // The bytes up to and with the line end of the line that begins with `text`.
    const auto upTo = [&](const std::string& text) {
        const std::size_t at = whole.find("\r\n" + text);
        EXPECT_NE(at, std::string::npos) << text;
        return whole.substr(0, whole.find("\r\n", at + 2) + 2);
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool told;
    };
    const Case cases[] = {
        {"after the first manhole", upTo("\"MH1200\""), true},
        {"after the last manhole", upTo("\"MH1500\""), true},
        {"after the pipes section line", upTo("[pipes]"), true},
        {"after the pipes titles", upTo(kHeaderPipes), true},
        {"after the pipe", upTo("SW_0150b"), true},
        {"after the cover", upTo("D400"), true},
        {"after the cover, its line end half gone", upTo("D400").substr(0, upTo("D400").size() - 1), true},
        {"after the slabs section line", upTo("[slabs]"), false},
        {"after the first slab", upTo("CS1200"), false},
        {"after the last slab", upTo("CS1500"), false},
        {"after the wide trench depth", upTo("wide trench"), false},
        {"whole", whole, false},
        // Sections compared without regard to case, as the reader does.
        {"slabs in capitals", upTo("D400") + "[SLABS]\r\n", false},
        // A settings section met before the end: the rows' reading ends
        // there, and no line was lost at the end.
        {"settings after the manholes", upTo("\"MH1500\"") + "\r\n[Library]\r\nwide trench=1.2\r\n", false},
    };
    TempDir dir;
    const std::string path = dir.file("site.ndf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LibraryTextEndsBeforeItsSlabs(c.bytes), c.told);
        EXPECT_FALSE(LibraryTextEndsInsideARow(c.bytes));
        writeFileBytes(path, c.bytes);

        ReplaceDefinitionCollections({ManholeDetails{.ID = "KEEP"}}, {}, {}, {});
        {
            ScriptedUi ui;
            UiOverride guard(ui);
            ui.pushAnswer(vbOK);
            EXPECT_EQ(PutLibraryInUse(path, ""), !c.told);
            EXPECT_EQ(ui.boxes().size(), c.told ? 1u : 0u);
            EXPECT_EQ(FindManholeDef("KEEP") != nullptr, c.told);
            EXPECT_EQ(FindManholeDef("MH1200") != nullptr, !c.told);
        }
        ResetDefinitionCollections();

        DefinitionEditor ed;
        const auto boxes = openIn(ed, path, c.told ? 1 : 0);
        EXPECT_EQ(ed.lastLoadSucceeded(), !c.told);
        EXPECT_EQ(ed.libraryFile(), c.told ? "" : path);
        EXPECT_EQ(ed.drainGrid.text(kSheetNodes, colMhName, 1), "MH1200");
        if (c.told) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].title, "File error");
            EXPECT_EQ(boxes[0].text, "'" + path +
                                         "' ends before its slabs section: the file has been cut short, and has lost "
                                         "the definitions after the cut. It has not been taken as a whole library, "
                                         "and the file has not been changed.");
        }
        EXPECT_EQ(readFileBytes(path), c.bytes);
    }
    // Files the check leaves alone: an older version (whose writers did not
    // all write slabs), a file without a section (told by its own check), and
    // the built-in library as it is written to disc.
    EXPECT_FALSE(LibraryTextEndsBeforeItsSlabs(
        "Pvx definitions file version 2.0" + upTo("\"MH1500\"").substr(std::string("Pvx definitions file version 2.1").size())));
    EXPECT_TRUE(LibraryTextEndsBeforeItsSlabs(
        "Pvx definitions file version 2.10" + upTo("\"MH1500\"").substr(std::string("Pvx definitions file version 2.1").size())));
    EXPECT_FALSE(LibraryTextEndsBeforeItsSlabs("Pvx definitions file version 2.1\r\n"));
    EXPECT_FALSE(LibraryTextEndsBeforeItsSlabs(""));
    EXPECT_FALSE(LibraryTextEndsBeforeItsSlabs(DefaultLibraryText() + "\r\n"));
}

// A library cut short inside its "[Library]" section, before the line of
// its wide trench depth has ended, would put a missing depth, or one that
// lost figures (1.2 of 1.25), in every design that takes it. It is not put
// in use. A cut after that line loses column widths only, which fall back
// to their defaults, and is read as before.
TEST(LibraryFile, ALibraryCutBeforeItsDepthIsWholeIsNotTakenAsWhole) {
    const std::string rows = crlf({
        "Pvx definitions file version 2.1",
        "[manholes]",
        kHeaderNodes,
        "\"MH1200\",\"storm\",1.200,0.000,0.150,\"DR-MH\",12615680,0,Manhole,0.000,0.000,0.225,\"rings 2\",",
        "[pipes]",
        kHeaderPipes,
        "SW_0150b,\"storm\",0.150,0.015,0.480,0.780,\"DR-PIPE\",16744576,SOLID,\"granular\",0.100,"
        "\"granular\",0.090,\"class 8\",0.390,0.600,\"\",",
        "[covers]",
        "header list=Name,Shape,Length(m),Width(m) (blank if circular),Depth(m),notes",
        "[slabs]",
        "header list=Name,Node Length(m),Node Width(m),Slab Depth(m),notes",
        "CS1200 ECC600,1.200,0.000,0.150,\"600x600mm\",",
        "",
    });
    const std::string widths = "[ColWidths]\r\nsheetNodes=1995,960,960,960,960,960,960,960,1200,960,960,960,960,1995\r\n";
    struct Case {
        const char* what;
        std::string bytes;
        bool told;
    };
    const Case cases[] = {
        {"after the section line", rows + "[Library]\r\n", true},
        {"after the key", rows + "[Library]\r\nwide trench=", true},
        {"inside the depth", rows + "[Library]\r\nwide trench=1.2", true},
        {"after the depth, its line end lost", rows + "[Library]\r\nwide trench=1.25", true},
        {"after the depth's CR", rows + "[Library]\r\nwide trench=1.25\r", false},
        {"after the depth's line", rows + "[Library]\r\nwide trench=1.25\r\n", false},
        {"inside the column widths", rows + "[Library]\r\nwide trench=1.25\r\n[ColWidths]\r\nsheetNodes=1995,96", false},
        {"whole", rows + "[Library]\r\nwide trench=1.25\r\n" + widths + "\r\n\r\n", false},
        {"the key spelt otherwise", rows + "[library]\r\n  Wide Trench = 1.25\r\n", false},
        {"before the settings", rows, false},
    };
    TempDir dir;
    const std::string path = dir.file("site.ndf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LibraryTextEndsInsideItsDepth(c.bytes), c.told);
        EXPECT_FALSE(LibraryTextEndsInsideARow(c.bytes));
        EXPECT_FALSE(LibraryTextEndsBeforeItsSlabs(c.bytes));
        writeFileBytes(path, c.bytes);

        ReplaceDefinitionCollections({ManholeDetails{.ID = "KEEP"}}, {}, {}, {});
        {
            ScriptedUi ui;
            UiOverride guard(ui);
            ui.pushAnswer(vbOK);
            EXPECT_EQ(PutLibraryInUse(path, ""), !c.told);
            EXPECT_EQ(ui.boxes().size(), c.told ? 1u : 0u);
            EXPECT_EQ(FindManholeDef("KEEP") != nullptr, c.told);
        }
        ResetDefinitionCollections();

        DefinitionEditor ed;
        const auto boxes = openIn(ed, path, c.told ? 1 : 0);
        EXPECT_EQ(ed.lastLoadSucceeded(), !c.told);
        EXPECT_EQ(ed.libraryFile(), c.told ? "" : path);
        if (c.told) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].title, "File error");
            EXPECT_EQ(boxes[0].text, "'" + path +
                                         "' ends before its wide trench depth is whole: the file has been cut short, "
                                         "and the depth is missing or has lost figures. It has not been taken as a "
                                         "whole library, and the file has not been changed.");
        } else if (std::string(c.what) != "before the settings") {
            EXPECT_EQ(ed.depthBox, "1.25");
        }
        EXPECT_EQ(readFileBytes(path), c.bytes);
    }
    // An older version is read as before.
    EXPECT_FALSE(LibraryTextEndsInsideItsDepth("Pvx definitions file version 2.0\r\n[manholes]\r\n[Library]\r\n"));
    EXPECT_FALSE(LibraryTextEndsInsideItsDepth(""));
}

// A library as the editor saves it, cut after every one of its bytes (a copy
// broken off, a disc that filled up): whatever is taken as a whole library
// holds only definitions exactly as the whole file holds them. A cut inside
// a definition is told, and so is a cut at a line end before the slabs
// section; a cut at a line end after it loses whole lines, which no reader
// can tell, and takes no definition apart.
TEST(LibraryFile, NoCutOfASavedLibraryIsTakenWithADamagedDefinition) {
    const std::string whole = crlf({
        "Pvx definitions file version 2.1",
        "[manholes]",
        kHeaderNodes,
        "\"MH1200\",\"storm\",1.200,0.000,0.150,\"unknown\",12615680,,Manhole,0.000,0.000,0.225,\"rings 2, cover D400\",",
        "\"CP1050\",\"storm\",1.050,0.000,0.080,\"unknown\",12615680,,Catchpit,-0.300,-0.300,0.150,\"catchpit\",",
        "[pipes]",
        kHeaderPipes + ",Supplier",
        "SW_0150b,\"storm\",0.150,0.015,0.480,0.780,\"unknown\",16744576,SOLID,\"granular SHW 503.3(i)\",0.100,"
        "\"granular SHW 503.3(i)\",0.090,\"class 8 SHW 503.3(iv)\",0.390,0.600,\"\",\"Acme, Leeds\",",
        "SW_0225z,\"storm\",0.225,0.025,0.575,0.875,\"unknown\",16744576,SOLID,\"concrete SHW 503.3(iii)\",0.100,"
        "\"concrete SHW 503.3(iii)\",0.275,\"concrete SHW 503.3(iii)\",0.150,0.600,\"surround, 150 thick\",\"\",",
        "[covers]",
        "header list=Name,Shape,Length(m),Width(m) (blank if circular),Depth(m),notes",
        "D400,rectangle,0.675,0.675,0.100,\"BS EN124, class D\",",
        "[slabs]",
        "header list=Name,Node Length(m),Node Width(m),Slab Depth(m),notes",
        "CS1200 ECC600,1.200,0.000,0.150,\"600x600mm\",",
        "",
        "[Library]",
        "wide trench=1.2",
        "[ColWidths]",
        "sheetNodes=2000,960,960,960,960,960,960,960,1200,960,960,960,2000",
        "sheetPipes=2000,960,960,960,960,960,960,960,960,960,960,960,960,960,960,960,2000,960",
        "sheetCovers=1500,960,960,960,960,2000",
        "sheetSlabs=1500,960,960,960,2000",
        "",
        "",
    });
    TempDir dir;
    const std::string path = dir.file("site.ndf");
    // The sheets' definition rows, cell by cell as shown, colours by their
    // background; up to the last row that holds one.
    const auto rowsOf = [](const Grid& g) {
        std::vector<std::vector<std::string>> rows;
        for (int sheet = 1; sheet <= 4; ++sheet) {
            for (std::int32_t r = 1; r <= g.dataRowCnt(sheet); ++r) {
                std::vector<std::string> row{std::to_string(sheet)};
                for (std::int32_t c = 1; c <= g.maxCols(sheet); ++c)
                    row.push_back(IsLibraryColourColumn(sheet, c) ? std::to_string(g.backColor(sheet, c, r))
                                                                  : ShownLibraryText(g, sheet, c, r));
                rows.push_back(std::move(row));
            }
        }
        return rows;
    };
    const auto open = [&](const std::string& bytes, DefinitionEditor& ed) {
        writeFileBytes(path, bytes);
        ScriptedUi ui;
        UiOverride guard(ui);
        for (int i = 0; i < 4; ++i) ui.pushAnswer(vbOK);
        std::string p = path;
        ed.OpenLibraryFile(p);
    };
    DefinitionEditor full;
    open(whole, full);
    ASSERT_TRUE(full.lastLoadSucceeded());
    const auto wholeRows = rowsOf(full.drainGrid);
    ASSERT_EQ(wholeRows.size(), 6u);
    ASSERT_EQ(full.drainGrid.text(kSheetPipes, 18, 1), "Acme, Leeds");

    // Where each definition's line stands: [first byte, byte after its last comma).
    std::vector<std::pair<std::size_t, std::size_t>> rowLines;
    for (const char* name : {"\"MH1200\"", "\"CP1050\"", "SW_0150b", "SW_0225z", "D400,", "CS1200 ECC600"}) {
        const std::size_t at = whole.find(std::string("\r\n") + name) + 2;
        rowLines.emplace_back(at, whole.find("\r\n", at));
    }
    // A cut before the slabs section is told by the sections that never came.
    const std::size_t slabsLine = whole.find("\r\n[slabs]") + 2;
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        DefinitionEditor ed;
        open(whole.substr(0, cut), ed);
        bool insideARow = false, atARowsEnds = false;
        for (const auto& [first, end] : rowLines) {
            insideARow = insideARow || (cut > first && cut < end);
            atARowsEnds = atARowsEnds || cut == first || cut == end;
        }
        if (insideARow) {
            EXPECT_FALSE(ed.lastLoadSucceeded()) << "cut after " << cut << " bytes, inside a definition";
        }
        if (atARowsEnds && cut < slabsLine) {
            EXPECT_FALSE(ed.lastLoadSucceeded()) << "cut after " << cut << " bytes, before the slabs section";
        }
        if (atARowsEnds && cut > slabsLine) {
            EXPECT_TRUE(ed.lastLoadSucceeded()) << "cut after " << cut << " bytes, between definitions";
        }
        if (!ed.lastLoadSucceeded()) continue;
        const auto rows = rowsOf(ed.drainGrid);
        ASSERT_LE(rows.size(), wholeRows.size()) << "cut after " << cut << " bytes";
        // What is taken is the whole file's first definitions, each whole.
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i], wholeRows[i]) << "cut after " << cut << " bytes: a definition taken apart";
    }
}

// Every library, an empty one too, has its four sections; a file that holds
// its version line and no section before "[Library]" is a library cut short
// at its first line (or no library at all), and putting it in use would leave
// no node or pipe type to look up. It is refused as an empty file is; a file
// that reaches a section is read as before.
TEST(LibraryFile, AFileWithoutAnySectionIsNotTakenForAnEmptyLibrary) {
    struct Case {
        std::string bytes;
        bool refused;
    };
    const Case cases[] = {
        {"Pvx definitions file version 2.1", true},
        {"Pvx definitions file version 2.1\r\n", true},
        {"Pvx definitions file version 2.", true},  // read as a 2.0 file
        {"Pvx definitions file version 1.5\r\n\r\n", true},
        {"Pvx definitions file version 2.1\r\n[manh", true},
        {"Pvx definitions file version 2.1\r\n\r\n[Library]\r\nwide trench=1.2\r\n[manholes]\r\n", true},
        {"Pvx definitions file version 2.1\r\n[manholes]\r\n[pipes]\r\n[covers]\r\n[slabs]\r\n", false},
        {"Pvx definitions file version 2.1\r\n\r\n\r\n[pipes]\r\n[covers]\r\n[slabs]\r\n", false},  // empty lines are passed by
        {"Pvx definitions file version 2.1\r\n[slabs]", false},
        {"Pvx definitions file version 2.0\r\n  [covers]\r\n", false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const std::string path = dir.file("lib.ndf");
        writeFileBytes(path, c.bytes);
        ReplaceDefinitionCollections({ManholeDetails{.ID = "KEEP"}}, {}, {}, {});
        {
            ScriptedUi ui;
            UiOverride guard(ui);
            if (c.refused) ui.pushAnswer(vbOK);
            EXPECT_EQ(PutLibraryInUse(path, ""), !c.refused);
            EXPECT_EQ(ui.boxes().size(), c.refused ? 1u : 0u);
            if (c.refused) {
                ASSERT_EQ(ui.boxes().size(), 1u);
                EXPECT_EQ(ui.boxes()[0].title, "File error");
                EXPECT_EQ(ui.boxes()[0].text, "The library file '" + path +
                                                  "' holds no definitions section: it has been cut short, or is no "
                                                  "definitions library. It has not been loaded, and the file has not "
                                                  "been changed.");
            }
            EXPECT_EQ(FindManholeDef("KEEP") != nullptr, c.refused);
        }
        ResetDefinitionCollections();

        DefinitionEditor ed;
        openIn(ed, path, c.refused ? 1 : 0);
        EXPECT_EQ(ed.lastLoadSucceeded(), !c.refused);
        EXPECT_EQ(ed.libraryFile(), c.refused ? "" : path);
        EXPECT_EQ(readFileBytes(path), c.bytes);
    }
}

// LoadLibraryFile answers true exactly when it showed no message: every file
// it refuses, and a file whose rows it read with errors, answer false; only
// a file that cannot be found also leaves the load marked as failed before
// anything is read.
TEST(LibraryFile, LoadLibraryFileAnswersWhetherItShowedNoMessage) {
    const std::string node = "\"MH1200\",\"storm\",1.200,0.000,0.150,\"unknown\",12615680,,Manhole,0.000,0.000,0.225,,";
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // none: no file at all
        bool answer;
        const char* title;                 // of the one box shown; empty when none
        bool loadSucceeded;
    };
    const Case cases[] = {
        {"missing.ndf", std::nullopt, false, "File error", false},
        {"empty.ndf", "", false, "File error", false},
        {"headerless.ndf", crlf({"MH1200,storm,1.2"}), false, "File error", false},
        {"v22.ndf", crlf({"Pvx definitions file version 2.2", "[manholes]", kHeaderNodes, node}), false, "File error",
         false},
        {"nosection.ndf", crlf({"Pvx definitions file version 2.1"}), false, "File error", false},
        {"cut.ndf", "Pvx definitions file version 2.1\r\n[manholes]\r\n" + kHeaderNodes + "\r\n" + node.substr(0, 30),
         false, "File error", false},
        {"nul.ndf", crlf({"Pvx definitions file version 2.1", "[manholes]", kHeaderNodes, node, std::string(8, '\0')}),
         false, "File error", false},
        {"red.ndf",
         crlf({"Pvx definitions file version 2.1", "[manholes]", kHeaderNodes,
               "\"MH1200\",\"storm\",1.200,0.000,0.150,\"unknown\",red,,Manhole,0.000,0.000,0.225,,"}) +
             kNoSlabs,
         false, "Processing error", true},
        {"whole.ndf", crlf({"Pvx definitions file version 2.1", "[manholes]", kHeaderNodes, node}) + kNoSlabs, true, "",
         true},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        if (c.bytes) writeFileBytes(path, *c.bytes);
        DefinitionEditor ed;
        ed.ClearLibrary();
        ScriptedUi ui;
        UiOverride guard(ui);
        if (*c.title) ui.pushAnswer(vbOK);
        EXPECT_EQ(ed.LoadLibraryFile(path), c.answer);
        EXPECT_TRUE(ed.drainGrid.reDraw());  // the grid shows what was read
        ASSERT_EQ(ui.boxes().size(), *c.title ? 1u : 0u);
        if (*c.title) {
            EXPECT_EQ(ui.boxes()[0].title, c.title);
        }
        EXPECT_EQ(ed.lastLoadSucceeded(), c.loadSucceeded);
    }
    // The box of a file that cannot be found, word for word.
    DefinitionEditor ed;
    ed.ClearLibrary();
    ScriptedUi ui;
    UiOverride guard(ui);
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(ed.LoadLibraryFile(dir.file("missing.ndf")));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Problems locating file to load or reading '" + dir.file("missing.ndf") + "'. ");
}

TEST(LibraryFile, BareNameOpensFromProjectFolderAndSavesThere) {
    TempDir dir;
    ASSERT_TRUE(WriteDefaultLibraryFile(dir.file("proj.ndf")));
    DefinitionEditor ed;
    ed.projectFolder = dir.path().string();
    EXPECT_TRUE(openIn(ed, "proj.ndf").empty());
    EXPECT_EQ(ed.libraryFile(), "proj.ndf");
    EXPECT_EQ(ed.drainGrid.maxRows(kSheetNodes), 74);
    ScriptedUi ui;
    UiOverride guard(ui);
    std::string p = ed.libraryFile();
    ASSERT_TRUE(ed.SaveLibraryAs(p));
    EXPECT_EQ(readFileBytes(dir.file("proj.ndf")).substr(0, 32), "Pvx definitions file version 2.1");
    EXPECT_NE(readFileBytes(dir.file("proj.ndf")).find("[ColWidths]"), std::string::npos);
}

TEST(LibraryFile, FailedSaveIsReportedAndKeepsCurrentFile) {
    TempDir dir;
    DefinitionEditor ed;
    ed.Form_Load();
    ScriptedUi ui;
    UiOverride guard(ui);
    ui.pushAnswer(vbOK);
    std::string p = dir.file("missing-folder/lib.ndf");
    EXPECT_FALSE(ed.SaveLibraryAs(p));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "File error");
    EXPECT_EQ(ed.libraryFile(), "");
}

namespace {

// A short pipes title line (reproducer short-titles.ndf, a 2.0 library whose
// pipes titles are only "Name,Class") keeps all 17 pipe columns with their
// fields, reports the line, and a save writes every field.
TEST(LibraryFile, AShortPipesTitleLineKeepsTheFixedColumnsAndIsReported) {
    DefinitionEditor ed;
    const auto boxes = openIn(ed, fixturePath("library/short-titles.ndf"), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Processing error");
    // The file's "yes" and "red" are reported as ever; the titles line besides.
    EXPECT_EQ(boxes[0].text,
              "\r\nError reading manholes row: 1"
              "\r\nError reading pipes titles: 2 titles for the 17 pipe columns; every column is kept"
              "\r\nError reading pipes row: 1\r\nError reading pipes row: 1");
    const Grid& g = ed.drainGrid;
    EXPECT_EQ(g.maxCols(kSheetPipes), 17);
    EXPECT_EQ(g.text(kSheetPipes, colPipeName, 1), "P20");
    EXPECT_EQ(g.text(kSheetPipes, colPipeSelectedFillDepth, 1), "0.300");
    EXPECT_EQ(g.text(kSheetPipes, colPipeRoughness, 1), "0.600");
    EXPECT_EQ(g.text(kSheetPipes, colPipeNotes, 1), "pipe 2.0");
    EXPECT_EQ(g.text(kSheetPipes, colPipeNotes, grid::kTitleRow), "notes");

    TempDir dir;
    std::string saved = dir.file("saved.ndf");
    {
        ScriptedUi ui;
        UiOverride guard(ui);
        ASSERT_TRUE(ed.SaveLibraryAs(saved));
    }
    EXPECT_NE(readFileBytes(saved).find("P20,\"storm\",0.150,0.015,0.500,0.700,\"PIPES\","), std::string::npos);
    EXPECT_NE(readFileBytes(saved).find(",0.300,0.600,\"pipe 2.0\","), std::string::npos);
    DefinitionEditor back;
    EXPECT_TRUE(openIn(back, saved).empty());
    EXPECT_EQ(back.drainGrid.maxCols(kSheetPipes), 17);
    for (std::int32_t c = 1; c <= 17; ++c) {
        if (c == colPipeColour) continue;  // "red" is written as its cell's colour
        EXPECT_EQ(back.drainGrid.text(kSheetPipes, c, 1), g.text(kSheetPipes, c, 1)) << c;
    }
}

// A title line that names the fixed columns and more is no error; one that
// names fewer is, whatever the count.
TEST(LibraryFile, PipesTitleLinesOfEveryLength) {
    const std::vector<std::pair<int, bool>> cases = {{0, true}, {1, true}, {16, true}, {17, false}, {19, false}};
    for (const auto& [count, reported] : cases) {
        std::string titles = "header list=";
        for (int k = 1; k <= count; ++k) titles += (k > 1 ? "," : "") + std::string(k == 17 ? "notes" : "T") +
                                                  (k == 17 ? "" : std::to_string(k));
        TempDir dir;
        writeFileBytes(dir.file("t.ndf"), crlf({"Pvx definitions file version 2.1", "[pipes]", titles,
                                                "P1,c,0.15,,,,L,,,,,,,,,,n,x,y,"}) +
                                             kNoSlabs);
        DefinitionEditor ed;
        const auto boxes = openIn(ed, dir.file("t.ndf"), reported ? 1 : 0);
        EXPECT_EQ(boxes.size(), reported ? 1u : 0u) << count;
        EXPECT_EQ(ed.drainGrid.maxCols(kSheetPipes), std::max(count, 17)) << count;
        EXPECT_EQ(ed.drainGrid.text(kSheetPipes, colPipeNotes, 1), "n") << count;
    }
}

// The extra pipe columns take their titles from the titles after "notes";
// a title line without one titles none of them, although the sheet takes a
// column for every title and the rows fill them.
TEST(LibraryFile, ExtraPipeTitlesFollowTheNotesTitle) {
    const std::string fixed16 =
        "header list=Name,Class,Internal Diameter(m),Wall Width(m),Shallow Trench Width(m),Deep Trench Width(m),CAD "
        "Layer,Colour,Line Style,Bedding,Bed Depth (below pipe)(m),Side Fill,Side Fill Depth(m),Selected Fill,Selected "
        "Fill Depth(m),\"Roughness Coefficient (k,mm)\"";
    const std::string row = "SW_0150b,\"storm\",0.150,0.015,0.480,0.780,\"unknown\",16744576,SOLID,\"granular\",0.100,"
                            "\"granular\",0.090,\"class 8\",0.390,0.600,\"laid 2019\",\"Acme\",\"B2\",";
    struct Case {
        std::string titles;
        std::string title18, title19;
    };
    const Case cases[] = {
        {fixed16 + ",notes,Supplier,Batch", "Supplier", "Batch"},
        {fixed16 + ",Remarks,Supplier,Batch", "", ""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeFileBytes(dir.file("t.ndf"), crlf({"Pvx definitions file version 2.1", "[pipes]", c.titles, row}) + kNoSlabs);
        DefinitionEditor ed;
        EXPECT_TRUE(openIn(ed, dir.file("t.ndf")).empty());
        const Grid& g = ed.drainGrid;
        ASSERT_EQ(g.maxCols(kSheetPipes), 19) << c.titles;
        EXPECT_EQ(g.text(kSheetPipes, colPipeNotes, grid::kTitleRow), "notes");
        EXPECT_EQ(g.text(kSheetPipes, 18, grid::kTitleRow), c.title18) << c.titles;
        EXPECT_EQ(g.text(kSheetPipes, 19, grid::kTitleRow), c.title19) << c.titles;
        EXPECT_EQ(g.text(kSheetPipes, colPipeNotes, 1), "laid 2019");
        EXPECT_EQ(g.text(kSheetPipes, 18, 1), "Acme");
        EXPECT_EQ(g.text(kSheetPipes, 19, 1), "B2");
    }
}

// An empty roughness reads as the usual 0.6 mm in a library of every
// version, the current one included: the surface water design would
// otherwise take the pipe for a perfectly smooth one. Saved and read again
// the library is the one read (the first save is a fixpoint of its read).
TEST(LibraryFile, AnEmptyRoughnessReadsAsTheUsualValueInEveryVersion) {
    TempDir dir;
    const std::string pipesRow = "P1,c,0.15,0.01,0.5,0.7,L,255,SOLID,b,0.1,s,0.2,f,0.3,,n,";
    for (const char* version : {"2.1", "2.0", "1.8"}) {
        writeFileBytes(dir.file("r.ndf"), crlf({std::string("Pvx definitions file version ") + version, "[pipes]",
                                                kHeaderPipes, pipesRow}) +
                                             kNoSlabs);
        DefinitionEditor ed;
        openIn(ed, dir.file("r.ndf"));
        EXPECT_EQ(ed.drainGrid.text(kSheetPipes, colPipeRoughness, 1), "0.600") << version;
        {
            ScriptedUi ui;
            UiOverride guard(ui);
            std::string out = dir.file("out.ndf");
            ASSERT_TRUE(ed.SaveLibraryAs(out));
        }
        DefinitionEditor back;
        openIn(back, dir.file("out.ndf"));
        EXPECT_EQ(snapshot(back.drainGrid), snapshot(ed.drainGrid)) << version;
    }
}

}  // namespace

namespace {

// Empty rows (written as lines of empty values, the colour as a number) read
// back empty: no line style or roughness appears in them. A definition cut
// short keeps the prompt of its line style, and in an older library takes
// the roughness an empty field takes.
// A pipe definition begun and not finished: only its name, or only its note
// (the last of its columns). Either holds a definition, so either takes the
// usual roughness 0.6 mm; the one whose line style field is there, empty,
// takes the solid line.
TEST(LibraryFile, APipeRowWithOnlyItsNameOrItsNoteTakesTheDefaults) {
    TempDir dir;
    writeFileBytes(dir.file("begun.ndf"),
                   crlf({"Pvx definitions file version 2.1", "[manholes]", kHeaderNodes,
                         "\"MH1200\",\"storm\",1.200,0.000,0.150,\"unknown\",12615680,,Manhole,0.000,0.000,0.225,\"\",",
                         "[pipes]", kHeaderPipes, "SW_0375b,",
                         ",\"\",,,,,\"\",16777215,,\"\",,\"\",,\"\",,,\"Acme range, sizes to follow\","}) +
                       kNoSlabs);
    DefinitionEditor ed;
    openIn(ed, dir.file("begun.ndf"));
    const Grid& g = ed.drainGrid;
    EXPECT_EQ(g.text(kSheetPipes, colPipeName, 1), "SW_0375b");
    EXPECT_EQ(g.text(kSheetPipes, colPipeRoughness, 1), "0.600");
    EXPECT_EQ(g.text(kSheetPipes, colPipeName, 2), "");
    EXPECT_EQ(g.text(kSheetPipes, colPipeNotes, 2), "Acme range, sizes to follow");
    EXPECT_EQ(g.text(kSheetPipes, colPipeLineStyle, 2), "SOLID");
    EXPECT_EQ(g.text(kSheetPipes, colPipeRoughness, 2), "0.600");
}

// A first section without a title line starts at row 1, as one with it does.
TEST(LibraryFile, AFirstSectionWithoutATitleLineStartsAtTheFirstRow) {
    TempDir dir;
    writeFileBytes(dir.file("covers.ndf"),
                   crlf({"Pvx definitions file version 2.1", "[covers]", "C600,circle,0.600,,0.100,\"cast iron\",",
                         "C675x675,square,0.675,0.675,0.100,\"ductile\","}) +
                       kNoSlabs);
    DefinitionEditor ed;
    openIn(ed, dir.file("covers.ndf"));
    const Grid& g = ed.drainGrid;
    EXPECT_EQ(g.maxRows(kSheetCovers), 2);
    EXPECT_EQ(g.text(kSheetCovers, 1, 1), "C600");
    EXPECT_EQ(g.text(kSheetCovers, 6, 1), "cast iron");
    EXPECT_EQ(g.text(kSheetCovers, 1, 2), "C675x675");
}

TEST(LibraryFile, EmptyRowsStayEmptyAndShortDefinitionsTakeTheDefaults) {
    TempDir dir;
    writeFileBytes(dir.file("r.ndf"), crlf({"Pvx definitions file version 1.9", "[manholes]", kHeaderNodes,
                                            "MH1,st,1.2,,,L,255,False,x,,,,n,", "[pipes]",
                                            ",\"\",,,,,\"\",16777215,,\"\",,\"\",,\"\",,,\"\",",
                                            "P1,c,0.15,", "   "}));
    DefinitionEditor ed;
    openIn(ed, dir.file("r.ndf"));
    const Grid& g = ed.drainGrid;
    // The pipes rows number on from the manholes: row 1 is the one they left.
    EXPECT_EQ(g.text(kSheetPipes, colPipeLineStyle, 2), "");
    EXPECT_EQ(g.text(kSheetPipes, colPipeRoughness, 2), "");
    EXPECT_EQ(g.text(kSheetPipes, colPipeName, 3), "P1");
    EXPECT_EQ(g.text(kSheetPipes, colPipeLineStyle, 3), "select...");
    EXPECT_EQ(g.text(kSheetPipes, colPipeRoughness, 3), "0.600");
    EXPECT_EQ(g.text(kSheetPipes, colPipeLineStyle, 4), "select...");  // a line of blanks
    EXPECT_EQ(g.text(kSheetPipes, colPipeRoughness, 4), "");

    // The reproducer found by fuzzing: read, saved, read and saved again.
    for (const std::string& source : {dir.file("r.ndf"), fixturePath("library/found-short-pipes-row-1_9.ndf")}) {
        std::string first = dir.file("first.ndf"), second = dir.file("second.ndf");
        DefinitionEditor a, b;
        // The reproducer's mangled title line is read as a row whose colour
        // is the word "Colour": two error lines, as ever.
        openIn(a, source, source.find("found-") != std::string::npos ? 1 : 0);
        {
            ScriptedUi ui;
            UiOverride guard(ui);
            ASSERT_TRUE(a.SaveLibraryAs(first));
        }
        openIn(b, first);
        {
            ScriptedUi ui;
            UiOverride guard(ui);
            ASSERT_TRUE(b.SaveLibraryAs(second));
        }
        EXPECT_EQ(readFileBytes(second), readFileBytes(first)) << source;
    }
}

}  // namespace

namespace {

// The caption takes the file name off the end of the path only: a folder
// whose name holds the same letters, in any case, keeps them.
TEST(LibraryFileCaption, NameThenTheFolderItStandsIn) {
    struct Case {
        std::string path, caption;
    };
    const std::vector<Case> cases = {
        {"C:\\Jobs\\A1\\pipes.ndf", "pipes.ndf  at C:\\Jobs\\A1\\"},
        {"/jobs/LIB.NDF.d/lib.ndf", "lib.ndf  at /jobs/LIB.NDF.d/"},
        {"/jobs/lib.ndf/lib.ndf", "lib.ndf  at /jobs/lib.ndf/"},
        {"C:\\Pipes\\pipes", "pipes  at C:\\Pipes\\"},
        {"lib.ndf", "lib.ndf  at "},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LibraryFileCaption(c.path), c.caption) << c.path;
}

}  // namespace

// A library saved whole, then cut short or damaged in each way a disc or a
// copy can leave it: each is refused with its own message, the library in
// use stays in use, the editor takes it as no file of its own, and the file
// is left as it is.
TEST(LibraryFile, EachLibraryThatIsNotWholeIsRefusedWithItsReason) {
    const std::string whole = crlf({
        "Pvx definitions file version 2.1",
        "[manholes]",
        kHeaderNodes,
        "\"MH1200\",\"storm\",1.200,0.000,0.150,\"MANHOLES\",12615680,0,Manhole,0.600,1.500,0.225,\"precast ring\",",
        "\"MH1500\",\"foul\",1.500,0.000,0.150,\"MANHOLES\",255,1,Manhole,0.675,1.800,0.250,,",
        "[pipes]",
        kHeaderPipes,
        "P150,\"storm\",0.150,0.015,0.500,0.700,\"PIPES\",65280,SOLID,\"granular\",0.100,\"as dug\",0.150,"
        "\"selected\",0.300,0.600,\"clay\",",
        "[covers]",
        "header list=Name,Shape,Length(m),Width(m) (blank if circular),Depth(m),notes",
        "C600,circle,0.600,0.000,0.100,\"light duty\",",
        "[slabs]",
        "header list=Name,Node Length(m),Node Width(m),Slab Depth(m),notes",
        "S1200,1.200,0.000,0.150,,",
        "",
        "[Library]",
        "wide trench=1.25",
        "[ColWidths]",
        "sheetNodes=1995,960,960,960,960,960,960,960,1200,960,960,960,960",
        "sheetPipes=1995,960,960,960,960,960,960,960,960,960,960,960,960,960,960,960,1995",
        "sheetCovers=1500,960,960,960,960,1995",
        "sheetSlabs=1995,960,960,960,1995",
        "",
        "",
    });
    const auto upTo = [&](std::string_view mark) { return whole.substr(0, whole.find(mark)); };
    std::string nul = whole;
    const std::size_t cover = nul.find("C600");
    nul.replace(cover, nul.find("\r\n", cover) - cover, std::string(nul.find("\r\n", cover) - cover, '\0'));
    std::string newer = whole;
    newer.replace(newer.find("2.1"), 3, "2.2");

    const std::string notTaken = " It has not been taken as a whole library, and the file has not been changed.";
    struct Case {
        const char* name;
        std::string bytes;
        LibraryFileFault fault;
        bool rowsShown;    // the editor shows the rows read, its first node among them
        std::string text;  // after "'<path>'" or "The library file '<path>'"
    };
    const Case cases[] = {
        {"whole", whole, LibraryFileFault::None, true, ""},
        {"emptied", "", LibraryFileFault::Empty, false, "' is empty: it holds no definitions."},
        {"first line lost", whole.substr(whole.find("[manholes]")), LibraryFileFault::Headerless, false,
         "' does not begin with a definitions library version line (\"Pvx definitions file version ...\"), so it "
         "is not a library this program can read. It has not been loaded, and the file has not been changed."},
        {"newer", newer, LibraryFileFault::UnknownVersion, false,
         "' could not be read: its first line is 'Pvx definitions file version 2.2', and this program reads "
         "definitions libraries of versions 1.0 to 2.1. Nothing has been loaded and the file has not been changed."},
        {"version line only", upTo("[manholes]"), LibraryFileFault::NoSection, false,
         "' holds no definitions section: it has been cut short, or is no definitions library. It has not been "
         "loaded, and the file has not been changed."},
        {"cut in a row", upTo(",0.150,\"MANHOLES\",255"), LibraryFileFault::EndsInsideARow, true,
         "' ends in the middle of a definition: the file has been cut short, and the definition it ends with has "
         "lost the values after the cut." + notTaken},
        {"cover row never written", nul, LibraryFileFault::HoldsNul, true,
         "' holds NUL characters, which no definitions library holds: the file is damaged, and a definition on a "
         "damaged line has lost its values." + notTaken},
        {"cut before the slabs", upTo("[slabs]"), LibraryFileFault::EndsBeforeItsSlabs, true,
         "' ends before its slabs section: the file has been cut short, and has lost the definitions after the "
         "cut." + notTaken},
        {"cut in the depth", upTo("5\r\n[ColWidths]"), LibraryFileFault::EndsInsideItsDepth, true,
         "' ends before its wide trench depth is whole: the file has been cut short, and the depth is missing or "
         "has lost figures." + notTaken},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("site drainage.ndf");
        writeFileBytes(path, c.bytes);
        EXPECT_EQ(FirstLibraryFileFault(c.bytes, SplitLines(c.bytes)), c.fault);
        const bool refused = c.fault != LibraryFileFault::None;
        const bool named = c.fault == LibraryFileFault::Empty || c.fault == LibraryFileFault::NoSection;
        const std::string box = refused ? (named ? "The library file '" : "'") + path + c.text : "";

        ManholeDetails inUse;
        inUse.ID = "MH900";
        inUse.mhLength = 0.9;
        ReplaceDefinitionCollections({inUse}, {}, {}, {});
        {
            ScriptedUi ui;
            UiOverride guard(ui);
            if (refused) ui.pushAnswer(vbOK);
            EXPECT_EQ(PutLibraryInUse(path, ""), !refused);
            ASSERT_EQ(ui.boxes().size(), refused ? 1u : 0u);
            if (refused) {
                EXPECT_EQ(ui.boxes()[0].title, "File error");
                EXPECT_EQ(ui.boxes()[0].text, box);
            }
        }
        ASSERT_EQ(FindManholeDef("MH900") != nullptr, refused);
        ASSERT_EQ(FindManholeDef("MH1200") != nullptr, !refused);
        if (!refused) {
            EXPECT_DOUBLE_EQ(FindManholeDef("MH1200")->mhLength, 1.2);
        }
        ResetDefinitionCollections();

        DefinitionEditor ed;
        const auto shown = openIn(ed, path, refused ? 1 : 0);
        if (refused) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, box);
        }
        EXPECT_EQ(ed.drainGrid.text(kSheetNodes, colMhName, 1), c.rowsShown ? "MH1200" : "");
        EXPECT_EQ(ed.lastLoadSucceeded(), !refused);
        EXPECT_EQ(ed.libraryFile(), refused ? "" : path);
        EXPECT_EQ(readFileBytes(path), c.bytes);
    }
}

// One chamber, one pipe, one cover and one slab, written by hand the way
// each older release laid its rows out: every version reads them to the
// same definitions (what a release could not store aside: 1.0 to 1.6 kept
// no fills and no slabs; no release before 2.1 kept a Feature or the ring
// and base dimensions).
TEST(LibraryFile, EveryVersionReadsToTheSameDefinitions) {
    const std::string covers = "[covers]\r\nheader list=Name,Shape,Length,Width,Depth,notes\r\n"
                               "C600,circle,0.600,0.000,0.100,\"light duty\",\r\n";
    const std::string slabs = "[slabs]\r\nheader list=Name,Node Length,Node Width,Slab Depth,notes\r\n"
                              "S1200,1.200,0.900,0.150,\"under MH1200\",\r\n";
    const std::string pipes17 = "[pipes]\r\nheader list=Name,Class,Dia,Wall,Shallow,Deep,CAD,Colour,Style,Bedding,"
                                "BedDepth,SideFill,SideDepth,SelFill,SelDepth,Rough,notes\r\n"
                                "P150,\"storm\",0.150,0.015,0.500,0.700,\"PIPES\",65280,DASH,\"granular\",0.100,"
                                "\"as dug\",0.200,\"selected\",0.300,0.600,\"clay\",\r\n";
    struct Case {
        const char* version;
        std::string manhole;  // the row line of the chamber
        std::string pipes;    // the pipes section
        bool fillsAndSlabs;
    };
    const Case cases[] = {
        {"1.0", "\"MH1200\",\"storm\",1.200,0.900,0.150,,,\"MANHOLES\",255,True,\"precast ring\",0.225,",
         "[pipes]\r\nheader list=Name,Class,Dia,Wall,Shallow,Deep,BedDepth,Bedding,CAD,Colour,Style,Rough,SelDepth,"
         "notes\r\nP150,\"storm\",0.150,0.015,0.500,0.700,0.100,\"granular\",\"PIPES\",65280,DASH,0.600,0.300,"
         "\"clay\",\r\n",
         false},
        {"1.6", "\"MH1200\",\"storm\",1.200,0.900,0.150,,,\"MANHOLES\",255,True,\"precast ring\",0.225,",
         "[pipes]\r\nheader list=Name,Class,Dia,Wall,Shallow,Deep,BedDepth,Bedding,CAD,Colour,Style,Rough,SelDepth,"
         "notes\r\nP150,\"storm\",0.150,0.015,0.500,0.700,0.100,\"granular\",\"PIPES\",65280,DASH,0.600,0.300,"
         "\"clay\",\r\n",
         false},
        {"1.61", "\"MH1200\",\"storm\",1.200,0.900,0.150,\"MANHOLES\",255,0.225,,True,\"precast ring\",", pipes17,
         true},
        {"1.8", "\"MH1200\",\"storm\",1.200,0.900,0.150,\"MANHOLES\",255,0.225,,True,\"precast ring\",", pipes17,
         true},
        {"1.81", "\"MH1200\",\"storm\",1.200,0.900,0.150,\"MANHOLES\",255,0.225,,True,,\"precast ring\",", pipes17,
         true},
        {"1.96", "\"MH1200\",\"storm\",1.200,0.900,0.150,\"MANHOLES\",255,0.225,,True,,\"precast ring\",", pipes17,
         true},
        {"2.0",
         "\"MH1200\",\"storm\",1.200,0.900,0.150,\"MANHOLES\",255,True,Inspection,0.600,1.500,0.225,\"precast ring\",",
         pipes17, true},
        {"2.1", "\"MH1200\",\"storm\",1.200,0.900,0.150,\"MANHOLES\",255,1,Manhole,0.000,0.000,0.225,\"precast ring\",",
         pipes17, true},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string path = dir.file("site drainage.ndf");
        writeFileBytes(path, "Pvx definitions file version " + std::string(c.version) + "\r\n[manholes]\r\n" +
                                 "header list=Name,Class,Length,Width,Wall,and the rest\r\n" + c.manhole + "\r\n" +
                                 c.pipes + covers + slabs + "\r\n[Library]\r\nwide trench=1.25\r\n");
        ResetDefinitionCollections();
        {
            ScriptedUi ui;
            UiOverride guard(ui);
            ASSERT_TRUE(PutLibraryInUse(path, ""));
            EXPECT_EQ(ui.boxes().size(), 0u);
        }
        DefinitionEditor ed;
        EXPECT_TRUE(openIn(ed, path).empty());
        const LibraryRecords shown = LibraryRecordsFromSheets(ed.drainGrid);
        ASSERT_EQ(shown.manholes.size(), 1u);
        ASSERT_EQ(shown.pipes.size(), 1u);

        for (const ManholeDetails* m : {FindManholeDef("MH1200"), &shown.manholes[0]}) {
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->ID, "MH1200");
            EXPECT_EQ(m->mhClassType, "storm");
            EXPECT_DOUBLE_EQ(m->mhLength, 1.2);
            EXPECT_DOUBLE_EQ(m->mhWidth, 0.9);
            EXPECT_DOUBLE_EQ(m->mhWallWidth, 0.15);
            EXPECT_EQ(m->mhCADlayer, "MANHOLES");
            EXPECT_EQ(m->mhColor, 255);
            EXPECT_TRUE(m->mhMeasureToCenter);
            EXPECT_EQ(m->mhFeature, "Manhole");
            EXPECT_DOUBLE_EQ(m->mhFirstRingDim, 0);
            EXPECT_DOUBLE_EQ(m->mhTopBaseDim, 0);
            EXPECT_DOUBLE_EQ(m->mhBaseDepth, 0.225);
            EXPECT_EQ(m->mhNotes, "precast ring");
        }
        for (const PipeDetails* p : {FindPipeDef("P150"), &shown.pipes[0]}) {
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->pClassType, "storm");
            EXPECT_DOUBLE_EQ(p->pInternalDia, 0.15);
            EXPECT_DOUBLE_EQ(p->pWallWidth, 0.015);
            EXPECT_DOUBLE_EQ(p->pShallowDepth, 0.5);
            EXPECT_DOUBLE_EQ(p->pDeepDepth, 0.7);
            EXPECT_EQ(p->pCADlayer, "PIPES");
            EXPECT_EQ(p->pColor, 65280);
            EXPECT_EQ(p->pFeature, "DASH");
            EXPECT_EQ(p->pBedType, "granular");
            EXPECT_DOUBLE_EQ(p->pBedDepth, 0.1);
            EXPECT_EQ(p->pBedtopMaterial, c.fillsAndSlabs ? "as dug" : "");
            EXPECT_DOUBLE_EQ(p->pDepthAboveBedtop, c.fillsAndSlabs ? 0.2 : 0);
            EXPECT_EQ(p->pSurroundMaterial, c.fillsAndSlabs ? "selected" : "");
            EXPECT_DOUBLE_EQ(p->pDepthSurround, 0.3);
            EXPECT_DOUBLE_EQ(p->pRoughCoeff, 0.6);
            EXPECT_EQ(p->pNotes, "clay");
            EXPECT_FALSE(p->pExtraColumns.has_value());
        }
        const CoverDetails* cover = FindCoverDef("C600");
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(cover->cvShape, "circle");
        EXPECT_DOUBLE_EQ(cover->cvLength, 0.6);
        EXPECT_DOUBLE_EQ(cover->cvWidth, 0);
        EXPECT_DOUBLE_EQ(cover->cvDepth, 0.1);
        EXPECT_EQ(cover->cvNote, "light duty");
        const SlabDetails* slab = FindSlabDef("S1200");
        ASSERT_EQ(slab != nullptr, c.fillsAndSlabs);
        if (slab) {
            EXPECT_DOUBLE_EQ(slab->slabLength, 1.2);
            EXPECT_DOUBLE_EQ(slab->slabWidth, 0.9);
            EXPECT_DOUBLE_EQ(slab->slabDepth, 0.15);
            EXPECT_EQ(slab->slabNote, "under MH1200");
        }
        EXPECT_EQ(ed.depthBox, "1.25");
        ResetDefinitionCollections();
    }
}
