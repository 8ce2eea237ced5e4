// A library put in use straight from its file (read into the plain tables)
// ends exactly as the hidden editor leaves it when it opens the file into its
// sheets and commits them: the same definitions, or the same messages and
// the library in use kept.
#include "network/library/LibraryTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "network/library/DefinitionCollections.h"
#include "network/library/DefinitionEditor.h"
#include "network/library/LibraryCommit.h"
#include "network/library/LibrarySheets.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using fluvanta::test::fixturePath;
using fluvanta::test::TempDir;
using fluvanta::test::writeFileBytes;

namespace {

std::string crlfLines(std::initializer_list<std::string_view> lines) {
    std::string out;
    for (auto l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

const std::string kNodeTitles =
    "header list=Name,Class,Length(m),Width(m) (blank if circular),Wall Width(m),CAD Layer,Colour,Measure To "
    "Center,Feature,First Ring dimension(m),Base dimension(m),Base Depth(m),notes";
const std::string kPipeTitles =
    "header list=Name,Class,Internal Diameter(m),Wall Width(m),Shallow Trench Width(m),Deep Trench Width(m),CAD "
    "Layer,Colour,Line Style,Bedding,Bed Depth (below pipe)(m),Side Fill,Side Fill Depth(m),Selected Fill,Selected "
    "Fill Depth(m),\"Roughness Coefficient (k,mm)\",notes";
const std::string kCoverTitles = "header list=Name,Shape,Length(m),Width(m) (blank if circular),Depth(m),notes";
const std::string kSlabTitles = "header list=Name,Node Length(m),Node Width(m),Slab Depth(m),notes";
const std::string kTail = crlfLines({"", "[Library]", "wide trench=1.500", "[ColWidths]",
                                     "sheetNodes=1995,960,960,960,960,960,960,960,1200,960,960,960,960,1995", "", ""});

// A current library as a designer keeps one: precast chambers, a gully, a
// pipe with its supplier in an extra column, one whose line style and
// roughness were left empty, two covers and a slab.
const std::string kCurrentLibrary =
    crlfLines({"Pvx definitions file version 2.1", "[manholes]", kNodeTitles,
               "\"MH1200 precast\",\"storm\",1.200,0.000,0.100,\"DR-MH\",16744703,1,Manhole,0.300,0.000,0.150,\"\",",
               "\"MH1500\",\"foul\",1.500,,0.115,\"DR-MH-F\",255,0,Inspection,0.000,0.000,0.225,\"brick shaft\",",
               "\"Gully 450\",\"storm\",0.450,,0.050,\"DR-GY\",1,,Gully,0.000,0.000,0.100,\"trapped\","}) +
    crlfLines({"[pipes]", kPipeTitles + ",Supplier",
               "P150 uPVC,\"storm\",0.150,0.012,0.600,0.900,\"DR-PIPE\",65280,SOLID,\"granular\",0.100,\"pea "
               "gravel\",0.150,\"selected\",0.300,0.600,\"uPVC\",\"Polypipe\",",
               "P225 conc,\"foul\",0.225,0.040,0.750,1.050,\"DR-PIPE-F\",255,,\"granular\",0.150,\"as dug\",0.000,"
               "\"as dug\",0.000,,\"\",\"\",",
               "[covers]", kCoverTitles, "C600 ductile,circle,0.600,,0.075,\"class D400\",",
               "C750x600,rectangle,0.750,0.600,0.100,\"class B125\",", "[slabs]", kSlabTitles,
               "S1200,1.200,,0.175,\"reducing 1200/900\","}) +
    kTail;

// The same chambers saved by a release of version 1.96: no Feature, no ring
// or base dimensions, the base depth after the colour and the notes last.
const std::string kLibrary1_96 = crlfLines(
    {"Pvx definitions file version 1.96", "[manholes]",
     "header list=Name,Class,Length,Width,Wall,Layer,Colour,Base Depth,,Measure,,Notes",
     "\"MH1200 precast\",\"storm\",1.200,0.000,0.100,\"DR-MH\",16744703,0.150,,1,,\"ring 1\",",
     "\"MH1500\",\"foul\",1.500,,0.115,\"DR-MH-F\",255,0.225,,0,,\"\",", "[pipes]", kPipeTitles,
     "P150 uPVC,\"storm\",0.150,0.012,0.600,0.900,\"DR-PIPE\",65280,DASH,\"granular\",0.100,\"pea gravel\",0.150,"
     "\"selected\",0.300,,\"uPVC\",",
     "[covers]", kCoverTitles, "C600 ductile,circle,0.600,,0.075,\"class D400\",", "[slabs]", kSlabTitles,
     "S1200,1.200,,0.175,\"reducing\","});

// Version 1.6 puts the notes at field 11 and never had slabs.
const std::string kLibrary1_6 = crlfLines(
    {"Pvx definitions file version 1.6", "[manholes]", "header list=a,b,c,d,e,f,g,h,i,j,k,l",
     "\"MH1200\",\"storm\",1.200,0.000,0.100,x,y,\"DR-MH\",255,1,\"old notes\",0.150,", "[pipes]",
     "header list=a,b,c,d,e,f,g,h,i,j,k,l,m,n", "P100,\"storm\",0.100,0.010,0.500,0.800,\"surround\",\"gravel\",\"DR-P\","
     "16711680,DOT,0.600,0.050,\"clay\",",
     "[slabs]", kSlabTitles, "S1200,1.200,,0.175,\"never read\","});

// Libraries the editor has something to say about: each goes the editor's
// way, with its messages, and keeps the library in use.
const std::string kSharedName =
    crlfLines({"Pvx definitions file version 2.1", "[manholes]", kNodeTitles,
               "\"MH1200\",\"storm\",1.200,,0.100,\"DR-MH\",255,0,Manhole,0.000,0.000,0.150,\"\",",
               "\"mh1200\",\"storm\",1.350,,0.100,\"DR-MH\",255,0,Manhole,0.000,0.000,0.150,\"\","}) +
    kTail;
const std::string kShapeNotChosen =
    crlfLines({"Pvx definitions file version 2.1", "[covers]", kCoverTitles, "C600,select...,0.600,,0.075,\"\","}) + kTail;
// A cover line that lost all but its name to a hand edit, comma and all:
// its shape stays unchosen.
const std::string kCoverWithoutShape =
    crlfLines({"Pvx definitions file version 2.1", "[covers]", kCoverTitles, "C450 plastic",
               "C600 ductile,circle,0.600,,0.075,\"class D400\","}) +
    kTail;
const std::string kColourInWords =
    crlfLines({"Pvx definitions file version 2.1", "[pipes]", kPipeTitles,
               "P150,\"storm\",0.150,0.012,0.600,0.900,\"DR-PIPE\",green,SOLID,\"granular\",0.100,\"\",0.000,\"\",0.000,"
               "0.600,\"\","}) +
    kTail;
const std::string kEmptyRowLine =
    crlfLines({"Pvx definitions file version 2.1", "[slabs]", kSlabTitles, ",,,,,", "S900,0.900,,0.150,\"\","}) + kTail;
const std::string kDepthTooLarge =
    crlfLines({"Pvx definitions file version 2.1", "[slabs]", kSlabTitles, "S900,0.900,,0.150,\"\",", "",
               "[Library]", "wide trench=1e999"});

// Every field a library gives a definition, one line per record.
std::string collectionsText() {
    std::ostringstream out;
    out.precision(17);
    for (const ManholeDetails& m : DefsOrEmpty(gManholeDefs))
        out << "N|" << m.ID << '|' << m.mhClassType << '|' << m.mhLength << '|' << m.mhWidth << '|' << m.mhWallWidth
            << '|' << m.mhCADlayer << '|' << m.mhColor << '|' << m.mhMeasureToCenter << '|' << m.mhFeature << '|'
            << m.mhFirstRingDim << '|' << m.mhTopBaseDim << '|' << m.mhBaseDepth << '|' << m.mhNotes << '\n';
    for (const PipeDetails& p : DefsOrEmpty(gPipeDefs)) {
        out << "P|" << p.ID << '|' << p.pClassType << '|' << p.pInternalDia << '|' << p.pWallWidth << '|'
            << p.pShallowDepth << '|' << p.pDeepDepth << '|' << p.pCADlayer << '|' << p.pColor << '|' << p.pFeature
            << '|' << p.pBedType << '|' << p.pBedDepth << '|' << p.pBedtopMaterial << '|' << p.pDepthAboveBedtop << '|'
            << p.pSurroundMaterial << '|' << p.pDepthSurround << '|' << p.pRoughCoeff << '|' << p.pNotes;
        if (p.pExtraColumns)
            for (std::size_t k = 0; k < p.pExtraColumns->size(); ++k)
                out << "|x" << k << '=' << (*p.pExtraColHeaders)[k] << ':' << (*p.pExtraColumns)[k];
        out << '\n';
    }
    for (const CoverDetails& c : DefsOrEmpty(gCoverDefs))
        out << "C|" << c.ID << '|' << c.cvShape << '|' << c.cvLength << '|' << c.cvWidth << '|' << c.cvDepth << '|'
            << c.cvNote << '\n';
    for (const SlabDetails& s : DefsOrEmpty(gSlabDefs))
        out << "S|" << s.ID << '|' << s.slabLength << '|' << s.slabWidth << '|' << s.slabDepth << '|' << s.slabNote
            << '\n';
    return out.str();
}

struct Outcome {
    bool inUse = false;
    std::string definitions;
    std::string boxes;
};

// Puts the library in use from a library in use "KEEP", answering every box.
template <class PutInUse>
Outcome putInUse(PutInUse&& put) {
    ReplaceDefinitionCollections({ManholeDetails{.ID = "KEEP"}}, {}, {}, {});
    ScriptedUi ui;
    UiOverride guard(ui);
    for (int i = 0; i < 4; ++i) ui.pushAnswer(vbOK);
    Outcome o;
    o.inUse = put();
    o.definitions = collectionsText();
    for (const UiEvent& e : ui.boxes()) o.boxes += e.title + ": " + e.text + "\n";
    ResetDefinitionCollections();
    return o;
}

// The hidden editor by hand, as its header gives it.
bool putInUseThroughTheEditor(const std::string& path) {
    DefinitionEditor editor;
    editor.setLibraryFile(path);
    editor.setSaveToFile(false);
    editor.setTracksChanges(false);
    editor.Form_Load();
    return editor.DoFinish();
}

}  // namespace

TEST(LibraryTables, ALibraryPutInUseEndsAsTheHiddenEditorLeavesIt) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string path;   // a fixture, or written from `bytes`
        std::string bytes;
        bool inUse;
    };
    const Case cases[] = {
        {"current.ndf", "", kCurrentLibrary, true},
        {"v1_96.ndf", "", kLibrary1_96, true},
        {"v1_6.ndf", "", kLibrary1_6, true},
        {"sample", fixturePath("../../samples/projects/Sample/Sample.ndf"), "", true},
        {"fixture 1.5", fixturePath("library/v1_5.ndf"), "", true},
        {"fixture 1.7", fixturePath("library/v1_7.ndf"), "", true},
        {"fixture 1.9", fixturePath("library/v1_9.ndf"), "", true},
        {"fixture 2.0", fixturePath("library/v2_0.ndf"), "", true},
        {"fixture short titles", fixturePath("library/short-titles.ndf"), "", true},
        {"fixture short row", fixturePath("library/found-short-pipes-row-1_9.ndf"), "", true},
        {"shared.ndf", "", kSharedName, false},
        {"shape.ndf", "", kShapeNotChosen, false},
        {"noshape.ndf", "", kCoverWithoutShape, false},
        {"colour.ndf", "", kColourInWords, true},
        {"emptyrow.ndf", "", kEmptyRowLine, false},
        {"depth.ndf", "", kDepthTooLarge, true},
        {"cut.ndf", "", kCurrentLibrary.substr(0, kCurrentLibrary.find("\"MH1500\"") + 20), false},
        {"v2_2.ndf", "", "Pvx definitions file version 2.2\r\n" + kCurrentLibrary.substr(kCurrentLibrary.find('\n') + 1),
         false},
        // The rows of a library after a first line that is only a number:
        // no version line, so an old workbook to the editor.
        {"noversion.ndf", "", "2.1\r\n" + kCurrentLibrary.substr(kCurrentLibrary.find('\n') + 1), false},
        // NUL bytes where a crash left the end of a definition's notes
        // unwritten: the row still reads as a whole one.
        {"nul.ndf", "",
         kCurrentLibrary.substr(0, kCurrentLibrary.find("shaft\",")) + std::string(32, '\0') +
             kCurrentLibrary.substr(kCurrentLibrary.find("\r\n\"Gully 450\"")),
         false},
    };
    for (const Case& c : cases) {
        const std::string path = c.path.empty() ? dir.file(c.name) : c.path;
        if (c.path.empty()) writeFileBytes(path, c.bytes);
        const Outcome editor = putInUse([&] { return putInUseThroughTheEditor(path); });
        const Outcome direct = putInUse([&] { return PutLibraryInUse(path, ""); });
        EXPECT_EQ(direct.inUse, editor.inUse) << c.name;
        EXPECT_EQ(direct.definitions, editor.definitions) << c.name;
        EXPECT_EQ(direct.boxes, editor.boxes) << c.name;
        // The editor's own outcome, so that a case tells what it stands for.
        if (c.path.empty()) {
            EXPECT_EQ(editor.inUse, c.inUse) << c.name << "\n" << editor.boxes;
        }
        EXPECT_EQ(editor.definitions.find("N|KEEP|") == std::string::npos, editor.inUse) << c.name;
    }
}

// The values of an older library worked from its lines by the rules of its
// version: the chambers of 1.96 take the Feature "Manhole" and rings and bases
// of 0; a pipe without a roughness takes 0.6 mm; its line style stands.
TEST(LibraryTables, AnOlderLibraryGivesTheDefinitionsOfItsVersion) {
    TempDir dir;
    const std::string path = dir.file("Estate 1996.ndf");
    writeFileBytes(path, kLibrary1_96);
    ResetDefinitionCollections();
    ScriptedUi ui;
    UiOverride guard(ui);
    ASSERT_TRUE(PutLibraryInUse(path, ""));
    EXPECT_TRUE(ui.boxes().empty());
    const ManholeDetails* mh = FindManholeDef("MH1200 precast");
    ASSERT_TRUE(mh);
    EXPECT_EQ(mh->mhFeature, "Manhole");
    EXPECT_EQ(mh->mhColor, 16744703);
    EXPECT_TRUE(mh->mhMeasureToCenter);
    EXPECT_EQ(mh->mhNotes, "ring 1");
    EXPECT_DOUBLE_EQ(mh->mhBaseDepth, 0.150);
    EXPECT_DOUBLE_EQ(mh->mhFirstRingDim, 0.0);
    EXPECT_DOUBLE_EQ(mh->mhTopBaseDim, 0.0);
    ASSERT_TRUE(FindManholeDef("MH1500"));
    EXPECT_FALSE(FindManholeDef("MH1500")->mhMeasureToCenter);
    EXPECT_DOUBLE_EQ(FindManholeDef("MH1500")->mhWidth, 0.0);
    const PipeDetails* p = FindPipeDef("p150 upvc");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pFeature, "DASH");
    EXPECT_DOUBLE_EQ(p->pRoughCoeff, 0.6);
    EXPECT_EQ(p->pColor, 65280);
    EXPECT_EQ(p->pNotes, "uPVC");
    EXPECT_FALSE(p->pExtraColumns);
    ASSERT_TRUE(FindCoverDef("C600 ductile"));
    EXPECT_DOUBLE_EQ(FindCoverDef("C600 ductile")->cvDepth, 0.075);
    ASSERT_TRUE(FindSlabDef("S1200"));
    EXPECT_EQ(FindSlabDef("S1200")->slabNote, "reducing");
    ResetDefinitionCollections();
}

// The name check of the tables passes exactly where the editor's passes.
TEST(LibraryTables, TheNameCheckPassesWhereTheEditorsDoes) {
    const std::vector<std::vector<std::string>> sheets = {
        {"MH1200", "MH1500", "MH1800"},
        {"MH1200", "mh1200"},
        {"MH1200", "", "MH1800"},
        {"MH1200", "MH1500", ""},
        {"Gully 450", "GULLY 450 "},
        {"C\xC4" "1", "C\xE4" "1"},
        {},
    };
    for (const auto& names : sheets) {
        DefinitionEditor editor;
        editor.Form_Load();
        Grid& g = editor.drainGrid;
        LibraryTables t;
        const auto n = static_cast<std::int32_t>(names.size());
        g.setMaxRows(kSheetSlabs, std::max(n, 1));
        t.setMaxRows(kSheetSlabs, std::max(n, 1));
        for (std::int32_t r = 1; r <= n; ++r) {
            // Each row holds a depth, so that a row without a Name is used.
            g.setText(kSheetSlabs, 4, r, "0.150");
            t.setText(kSheetSlabs, 4, r, "0.150");
            g.setText(kSheetSlabs, 1, r, names[static_cast<std::size_t>(r - 1)]);
            t.setText(kSheetSlabs, 1, r, names[static_cast<std::size_t>(r - 1)]);
        }
        std::string message;
        EXPECT_EQ(LibrarySheetNamesPass(t, kSheetSlabs), CheckSheetNames(g, kSheetSlabs, message))
            << (names.empty() ? std::string("none") : names.front() + "...") << " " << message;
    }
}

namespace {

// Every count, text and colour of both, over each sheet and one row and
// column beyond, with the sheets 0 and 5 that neither has.
template <class Sheets>
std::string contentsOf(const Sheets& s) {
    std::ostringstream out;
    for (int sheet = 0; sheet <= kLibrarySheetCount + 1; ++sheet) {
        out << "sheet " << sheet << ": " << s.maxRows(sheet) << " rows, " << s.maxCols(sheet) << " cols, data to "
            << s.dataRowCnt(sheet) << "\n";
        for (std::int32_t r = grid::kTitleRow; r <= s.maxRows(sheet) + 1; ++r)
            for (std::int32_t c = 0; c <= s.maxCols(sheet) + 1; ++c) {
                const std::string_view t = s.text(sheet, c, r);
                const std::int32_t back = sheet >= 1 && sheet <= kLibrarySheetCount ? s.backColor(sheet, c, r) : 0;
                if (!t.empty() || back != Rgb(255, 255, 255))
                    out << r << "," << c << " " << t << " @" << back << "\n";
            }
    }
    return out.str();
}

}  // namespace

// The tables keep the grid's rules for counts and cells: both start as a
// cleared library's sheets, take the same edits (at the edges of the counts
// too, the row headers and titles among them) and then read the same.
TEST(LibraryTables, TheTablesReadAsTheClearedGridAfterTheSameEdits) {
    struct Edit {
        const char* what;
        std::function<void(Grid&, LibraryTables&)> apply;
    };
    auto text = [](int sheet, std::int32_t col, std::int32_t row, std::string value) {
        return [=](Grid& g, LibraryTables& t) {
            g.setText(sheet, col, row, value);
            t.setText(sheet, col, row, value);
        };
    };
    auto colour = [](int sheet, std::int32_t col, std::int32_t row, std::int32_t value) {
        return [=](Grid& g, LibraryTables& t) {
            g.setBackColor(sheet, CellRange::cell(col, row), value);
            t.setBackColor(sheet, CellRange::cell(col, row), value);
        };
    };
    auto rows = [](int sheet, std::int32_t n) {
        return [=](Grid& g, LibraryTables& t) {
            g.setMaxRows(sheet, n);
            t.setMaxRows(sheet, n);
        };
    };
    auto cols = [](int sheet, std::int32_t n) {
        return [=](Grid& g, LibraryTables& t) {
            g.setMaxCols(sheet, n);
            t.setMaxCols(sheet, n);
        };
    };
    const std::vector<std::vector<Edit>> scripts = {
        {},
        {{"a slab with its name only", text(kSheetSlabs, 1, 3, "S1200")}},
        {{"a row header", text(kSheetSlabs, 0, 2, "2a")}},
        {{"no sheet 0", text(0, 1, 1, "S1200")},
         {"no sheet 5", text(kLibrarySheetCount + 1, 1, 1, "S1200")},
         {"nor its colour", colour(kLibrarySheetCount + 1, 1, 1, 255)},
         {"nor its rows", rows(0, 3)}},
        {{"the notes, last column", text(kSheetNodes, 13, 1, "brick shaft")},
         {"beyond the last column", text(kSheetNodes, 14, 1, "lost")},
         {"beyond the last row", text(kSheetNodes, 1, 11, "lost")}},
        {{"a title", text(kSheetCovers, 6, grid::kTitleRow, "remarks")},
         {"a colour", colour(kSheetPipes, colPipeColour, 2, 65280)},
         {"a colour in the last column", colour(kSheetPipes, 17, 2, 255)}},
        {{"extra pipe columns", cols(kSheetPipes, 19)},
         {"an extra title", text(kSheetPipes, 19, grid::kTitleRow, "Supplier")},
         {"an extra value", text(kSheetPipes, 19, 4, "Polypipe")},
         {"its colour", colour(kSheetPipes, 19, 4, 255)},
         {"fewer columns", cols(kSheetPipes, 18)},
         {"and back", cols(kSheetPipes, 19)}},
        {{"a pipe", text(kSheetPipes, 1, 9, "P150")},
         {"its notes", text(kSheetPipes, 17, 9, "uPVC")},
         {"its colour", colour(kSheetPipes, colPipeColour, 9, 255)},
         {"fewer rows", rows(kSheetPipes, 8)},
         {"and back", rows(kSheetPipes, 12)},
         {"no rows", rows(kSheetCovers, 0)},
         {"no columns", cols(kSheetSlabs, 0)}},
    };
    for (const auto& script : scripts) {
        Grid g(kLibrarySheetCount);
        ClearLibrarySheets(g);
        LibraryTables t;
        std::string steps;
        for (const Edit& e : script) {
            e.apply(g, t);
            steps += std::string(e.what) + "; ";
        }
        EXPECT_EQ(contentsOf(t), contentsOf(g)) << steps;
    }
}
