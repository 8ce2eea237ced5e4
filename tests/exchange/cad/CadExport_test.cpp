#include "exchange/cad/CadExport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <array>
#include <cmath>

#include "common/document/DocumentState.h"
#include "common/ProjectSettings.h"
#include "common/window/MainMenus.h"
#include "exchange/cad/CadArrows.h"
#include "exchange/cad/CadDocument.h"
#include "exchange/cad/CadExportOptions.h"
#include "exchange/cad/CadExportSetup.h"
#include "exchange/cad/CadNodes.h"
#include "exchange/cad/CadNodes3D.h"
#include "exchange/cad/CadTrenches.h"
#include "exchange/cad/CadGeotags.h"
#include "exchange/geotags/GeoRefStuff.h"
#include "common/document/GeotagPins.h"
#include "common/printing/PrintingState.h"
#include "exchange/terrain/TrenchExport.h"
#include "network/worksheets/PipeWallLine.h"
#include "exchange/cad/CadPipes.h"
#include "exchange/cad/CadTexts.h"
#include "network/library/DefinitionCollections.h"
#include "network/file/ComponentLayouts.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/WorksheetTestSupport.h"
#include "common/display/PlanDisplayState.h"
#include "platform/cad/DxfReader.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"
#include "common/files/FileDialogModel.h"
#include "common/files/FileDialogRequest.h"
#include "common/window/MainMenus.h"

namespace fluvanta::exchange {
namespace {

ManholeDetails Chamber(const std::string& id, double length, double width, double wall, std::int32_t colour,
                       const std::string& layer) {
    ManholeDetails d;
    d.ID = id;
    d.mhLength = length;
    d.mhWidth = width;
    d.mhWallWidth = wall;
    d.mhColor = colour;
    d.mhCADlayer = layer;
    return d;
}
PipeDetails Pipe(const std::string& id, double dia, const std::string& feature, const std::string& layer,
                 std::int32_t colour = 255) {
    PipeDetails d;
    d.ID = id;
    d.pInternalDia = dia;
    d.pFeature = feature;
    d.pCADlayer = layer;
    d.pColor = colour;
    return d;
}

const cad::LwPolylineData& Lw(const cad::Entity& e) {
    const auto* p = e.as<cad::LwPolylineData>();
    EXPECT_NE(p, nullptr);
    static const cad::LwPolylineData none;
    return p ? *p : none;
}

class CadExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        g = &st.layOut(20);
        gProjectFolder = st.dir.path().string() + "/";
        gSysPath = st.dir.path().string() + "/";
        gUsersLengthChoice = 2;
        gCoverDiameter = 0.6;
    }
    void TearDown() override {
        ResetDefinitionCollections();
        gProjectFolder.clear();
        gSysPath.clear();
        gUsersLengthChoice = 2;
    }
    void node(int row, const std::string& id, double e, double n, const std::string& type = "",
              const std::string& rotation = "") {
        test::SetNode(*g, row, id, CStr(e), CStr(n));
        g->setText(kNodesSheet, gColNodeType, row, type);
        g->setText(kNodesSheet, gColNodeRotation, row, rotation);
    }
    const std::vector<cad::Entity>& entities() { return doc.drawing().modelSpace()->entities; }

    test::WorksheetFixtureState st;
    Grid* g = nullptr;
    CadDocument doc;
    std::string problems;
};

TEST_F(CadExportTest, ExtentsAreTheLimitsAndZeroWithoutThem) {
    // Two 3D lines: the first from 28.5 up to 32.0, the last from 31.2 down
    // to 29.8; Z spans both, not only the last drawn.
    // Nothing drawn: the extents are all 0.
    struct Case {
        bool limits;
        cad::Point3 min, max;
        bool drawn = true;
    } cases[] = {
        {true, {400090, 200190, 28.5}, {400170, 200280, 32.0}},
        {false, {0, 0, 28.5}, {0, 0, 32.0}},
        {false, {0, 0, 0}, {0, 0, 0}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        CadDocument d;
        if (c.drawn) {
            d.addLine({400100, 200200, 28.5}, {400110, 200205, 32.0});
            d.addLine({400105, 200210, 31.2}, {400150, 200260, 29.8});
        }
        if (c.limits) d.setLimits(400090, 200190, 400170, 200280);
        const std::string path = st.dir.file("ext" + std::to_string(n++) + ".dxf");
        d.saveAs(path, cad::DxfVersion::R2000);
        cad::Drawing back;
        ASSERT_TRUE(cad::ReadDxfFile(path, back).ok);
        EXPECT_EQ(back.header.insUnits, 6);  // the drawing's units are metres
        ASSERT_TRUE(back.header.extMin && back.header.extMax);
        for (auto [got, want] : {std::pair{*back.header.extMin, c.min}, std::pair{*back.header.extMax, c.max}}) {
            EXPECT_DOUBLE_EQ(got.x, want.x) << c.limits;
            EXPECT_DOUBLE_EQ(got.y, want.y) << c.limits;
            EXPECT_DOUBLE_EQ(got.z, want.z) << c.limits;
        }
    }
}

TEST(CadColour, Table) {
    struct Case {
        std::int32_t value;
        bool byIndex;
        std::int32_t rgb;
    } cases[] = {{0, true, 0},        {1, true, 0},         {-5, true, 0},       {0xFFFFFF, true, 0},
                 {0xFE, false, 0xFE0000}, {2, false, 0x020000}, {0x00FF00, false, 0x00FF00},
                 {0x123456, false, 0x563412}, {0xFFFFFE, false, 0xFEFFFF}, {0xFF0000, false, 0x0000FF},
                 // Beyond 24 bits each byte is taken mod 256: blue 0x1FF gives 0xFF.
                 {0x1FF0000, false, 0x0000FF}};
    for (const Case& c : cases) {
        const CadColourValue v = CadColour(c.value);
        EXPECT_EQ(v.byIndex, c.byIndex) << c.value;
        if (c.byIndex)
            EXPECT_EQ(v.index, 7) << c.value;
        else
            EXPECT_EQ(v.rgb, c.rgb) << c.value;
        // An entity coloured again takes the new colour alone: one that had a
        // true colour keeps none once it is given an index.
        cad::Entity e;
        CadDocument::setColour(e, CadColour(0x00FF00));
        CadDocument::setColour(e, v);
        EXPECT_EQ(e.trueColour.has_value(), !c.byIndex) << c.value;
        if (c.byIndex) EXPECT_EQ(e.colourIndex, 7) << c.value;
        else EXPECT_EQ(*e.trueColour, c.rgb) << c.value;
    }
}

TEST(CadLinetypeName, Table) {
    const std::pair<const char*, const char*> cases[] = {
        {"SOLID", "CONTINUOUS"}, {"solid", "CONTINUOUS"}, {"", "CONTINUOUS"},         {"DASH", "DASHED"},
        {"Dot", "DOT"},          {"DASH-DOT", "DASHDOT"}, {"dash-dot-dot", "DASHDOTDOT"}, {"SELECT...", "CENTER"},
        {"wavy", "CENTER"}};
    for (const auto& [style, name] : cases) EXPECT_EQ(CadLinetypeName(style), name) << style;
}

TEST(CadExportOptionsTables, SaveAsTypesVersionsAndDxfPaths) {
    EXPECT_EQ(CadSaveAsType(0, false), 61);
    EXPECT_EQ(CadSaveAsType(0, true), 60);
    EXPECT_EQ(CadSaveAsType(4, false), CadSaveAsType(5, false));
    EXPECT_EQ(CadSaveAsType(8, false), 1);
    EXPECT_EQ(CadSaveAsType(8, true), -3);
    EXPECT_EQ(CadSaveAsType(9, false), -4);
    EXPECT_EQ(CadSaveAsType(9, true), -4);
    EXPECT_EQ(CadSaveAsType(10, false), -4);
    EXPECT_EQ(CadSaveAsType(-1, true), -4);
    const std::pair<int, cad::DxfVersion> versions[] = {
        {0, cad::DxfVersion::R2013}, {1, cad::DxfVersion::R2010}, {2, cad::DxfVersion::R2007},
        {3, cad::DxfVersion::R2004}, {4, cad::DxfVersion::R2000}, {5, cad::DxfVersion::R2000},
        // AutoCAD 14 and 13 cannot open a 2000 drawing (AC1015): they get R12.
        {6, cad::DxfVersion::R12},   {7, cad::DxfVersion::R12},   {8, cad::DxfVersion::R12},
        {9, cad::DxfVersion::R12},   {-1, cad::DxfVersion::R12}};
    for (const auto& [i, v] : versions) EXPECT_EQ(DxfVersionOfItem(i), v) << i;
    EXPECT_TRUE(IsDxfPath("/a/net.dxf"));
    EXPECT_TRUE(IsDxfPath("/a/NET.DXF"));
    EXPECT_FALSE(IsDxfPath("/a/net.dwg"));
    EXPECT_FALSE(IsDxfPath("/a/net"));
    EXPECT_FALSE(IsDxfPath("dxf"));
    EXPECT_FALSE(IsDxfPath("/a/net.dxf.bak"));
}

// The Show menu's ticks and enabled states become the dialog's items, each
// to its own item.
TEST(CadExportOptionsTables, EachShowMenuTickGoesToItsItem) {
    SetMenuIndexConstants();
    const std::pair<std::int16_t, int> items[] = {{gMnuShowNodes, 1}, {gMnuShowPipes, 2},  {gMnuShowTrenches, 3},
                                                  {gMnuShowText, 4},  {gMnuShowArrows, 5}, {gMnuShowGeotagPins, 6}};
    for (const auto& [menuIndex, item] : items) {
        MenuBarState menus;
        for (const auto& [other, unused] : items) menus.setEnabled(Menu::Show, other, true);
        menus.setChecked(Menu::Show, menuIndex, true);
        CadExportOptions o;
        o.CopyShowMenuToggles(menus);
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(o.chkItems[i], i == item) << "Show item for " << item << ", box " << i;
        menus.setEnabled(Menu::Show, menuIndex, false);
        o.CopyShowMenuToggles(menus);
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(o.chkEnabled[i], i != item) << "Show item for " << item << " disabled, box " << i;
    }
    ResetMenuIndexConstants();
}

// The stored ticks, file type and version: each key to its own control, a
// number rounded to the nearest whole (halves to even), an index outside
// its list leaving the start choice.
TEST_F(CadExportTest, StoredTicksTypesAndVersionsComeBackEachToItsControl) {
    const std::string ini = st.dir.file("fluvanta.ini");
    const char* keys[7] = {"", "nodes", "pipes", "trenches", "text", "arrows", "geotag"};
    const auto load = [&] {
        CadExportOptions o;
        o.projName = st.dir.file("net.fnw");
        o.chkItems.fill(true);
        o.LoadSettings();
        return o;
    };
    for (int key = 1; key <= 6; ++key) {
        std::filesystem::remove(ini);
        WritePrivateProfileString("CAD Export 2D", keys[key], "0", ini);
        const CadExportOptions o = load();
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(o.chkItems[i], i != key) << keys[key] << ", box " << i;
    }
    const std::pair<const char*, bool> states[] = {
        {"1", true},  {"0", false},   {"2", true},          {"-1", true},          {"0.5", false},
        {"0.6", true}, {"abc", false}, {"3000000000", false}, {"-2200000000", false}, {"-3000000000", false},
        {"1e400", false}, {"-1e400", false}};
    for (const auto& [stored, ticked] : states) {
        WritePrivateProfileString("CAD Export 2D", "nodes", stored, ini);
        EXPECT_EQ(load().chkItems[1], ticked) << stored;
    }
    const std::pair<const char*, int> types[] = {{"1", 1},  {"0", 0},   {"0.6", 1}, {"1.5", 0},
                                                 {"2", 0},  {"-1", 0},  {"", 0},  {"1e400", 0}};
    for (const auto& [stored, index] : types) {
        WritePrivateProfileString("CAD Export 2D", "file type", stored, ini);
        EXPECT_EQ(load().CADVersion, index) << stored;
    }
    const std::pair<const char*, int> versions[] = {{"0", 0},  {"9", 9},   {"8.6", 9}, {"4", 4},  {"10", 1},
                                                    {"12", 1}, {"-1", 1},  {"9.5", 1}, {"", 1}};
    for (const auto& [stored, index] : versions) {
        WritePrivateProfileString("CAD Export 2D", "file version", stored, ini);
        EXPECT_EQ(load().AutoVer, index) << stored;
    }
}

// Every version's save-as type numbers, for a DWG and a DXF.
TEST(CadExportOptionsTables, EveryVersionsSaveAsTypes) {
    const int dwgDxf[10][2] = {{60, 61}, {48, 49}, {36, 37}, {24, 25}, {12, 13},
                               {12, 13}, {8, 9},   {4, 5},   {-3, 1},  {-4, -4}};
    for (int v = 0; v <= 9; ++v) {
        EXPECT_EQ(CadSaveAsType(v, true), dwgDxf[v][0]) << v;
        EXPECT_EQ(CadSaveAsType(v, false), dwgDxf[v][1]) << v;
    }
}

TEST_F(CadExportTest, LineTypesInOrderWithTheirPatterns) {
    LoadCadLinetypes(doc);
    const auto& lts = doc.drawing().lineTypes;
    ASSERT_EQ(lts.size(), 6u);  // CONTINUOUS and the five
    EXPECT_EQ(lts[1].name, "DASHED");
    EXPECT_EQ(lts[3].name, "DASHDOTDOT");
    EXPECT_DOUBLE_EQ(lts[3].patternLength, 15.0);
    ASSERT_EQ(lts[3].elements.size(), 6u);
    EXPECT_DOUBLE_EQ(lts[3].elements[0].length, 6);
    EXPECT_DOUBLE_EQ(lts[3].elements[2].length, 0);
    EXPECT_EQ(lts[4].name, "DOT");
    EXPECT_EQ(lts[4].description.size(), 47u);
    EXPECT_EQ(lts[5].name, "DASHDOT");
    ASSERT_EQ(lts[2].elements.size(), 4u);
    EXPECT_DOUBLE_EQ(lts[2].elements[0].length, 1.25);
    // A second call adds nothing.
    LoadCadLinetypes(doc);
    EXPECT_EQ(doc.drawing().lineTypes.size(), 6u);
}

TEST_F(CadExportTest, LayersOfTheDefinitionsOnceEachThenUnknownAndText) {
    gTrenchColour = 0xFF00FF;
    ReplaceDefinitionCollections({Chamber("A", 1.2, 0, 0.1, 255, "SMH"), Chamber("B", 1.2, 0, 0.1, 255, "smh"),
                                  Chamber("C", 1.2, 0, 0.1, 255, "MH"), Chamber("D", 1.2, 0, 0.1, 255, "")},
                                 {Pipe("150", 0.15, "SOLID", "Storm")}, {}, {});
    const std::vector<std::string> expected{"SMH",          "SMH_Text_Nodes",  "SMH_GeotagPins",       "MH",
                                            "MH_Text_Nodes", "MH_GeotagPins",   "Storm",                "Storm_Text_Inverts",
                                            "Storm_Text_Gradients", "Storm_Arrows", "Storm_Trenches", "unknown", "Text"};
    EXPECT_EQ(CadLayerNames(), expected);
    CreateCadLayers(doc);
    EXPECT_EQ(doc.drawing().layers.size(), expected.size() + 1);  // and "0"
    const cad::Layer* arrows = doc.findLayer("storm_arrows");
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(arrows->colourIndex, 7);
    EXPECT_EQ(arrows->lineType, "CONTINUOUS");
    EXPECT_EQ(arrows->lineweight, -3);  // the drawing's default weight
    const cad::Layer* trenches = doc.findLayer("Storm_Trenches");
    ASSERT_NE(trenches, nullptr);
    ASSERT_TRUE(trenches->trueColour.has_value());
    EXPECT_EQ(*trenches->trueColour, 0xFF00FF);
    EXPECT_EQ(trenches->lineType, "CONTINUOUS");
    EXPECT_EQ(trenches->lineweight, -3);
}

TEST_F(CadExportTest, TextsTurnedPastAQuarterAreMirroredBothWays) {
    const std::pair<double, bool> cases[] = {{0, false},
                                             {1.570796326794895, false},
                                             {1.5707963267948966, true},
                                             {3.14159, true},
                                             {4.712388980384685, false},
                                             {5, false}};
    for (const auto& [rotation, mirrored] : cases) {
        cad::Entity& e = AddCadText(doc, {1, 2, 3}, 0.15, rotation, "MH1", "SMH_Text_Nodes");
        const auto* t = e.as<cad::TextData>();
        EXPECT_EQ(t->generation == 6, mirrored) << rotation;
        EXPECT_NEAR(t->rotation, rotation * 180 / 3.14159265358979323846, 1e-9);
        EXPECT_EQ(e.layer, "SMH_Text_Nodes");
    }
}

// A plan font with a TrueType file gets a style of its name whose font is
// that file (Arial is Liberation Sans here); the standard style keeps the
// CAD program's own font. Without a file the texts take the standard style.
TEST_F(CadExportTest, TextsNameAStyleTheDrawingHas) {
    const struct Case {
        const char* font;
        const char* style;
        const char* file;  // the end of the style's font file
    } cases[] = {{"No Such Face Anywhere", "Standard", "txt"}, {"Arial", "Arial", "LiberationSans-Regular.ttf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        CadDocument d;
        gPlanFontName = c.font;
        SetCadTextStyle(d);
        EXPECT_EQ(d.drawing().textStyles.size(), std::string(c.style) == "Standard" ? 1u : 2u);
        cad::Entity& e = AddCadText(d, {0, 0, 0}, 0.15, 0, "X", "Text");
        EXPECT_EQ(e.as<cad::TextData>()->style, c.style);
        const cad::TextStyle* style = d.findTextStyle(c.style);
        ASSERT_NE(style, nullptr);
        const std::string file = style->fontFile, tail = c.file;
        EXPECT_TRUE(file.size() >= tail.size() && file.compare(file.size() - tail.size(), tail.size(), tail) == 0)
            << file;
        EXPECT_EQ(d.findTextStyle("Standard")->fontFile, "txt");
    }
    gPlanFontName = "Arial";
}

TEST_F(CadExportTest, ALineTypeTheDrawingLacksIsDroppedOnSaving) {
    doc.addLine({0, 0, 0}, {10, 0, 0}).lineType = "CONTINUOUS";
    doc.addLine({0, 5, 0}, {10, 5, 0}).lineType = "NOSUCHTYPE";
    // A layer the drawing lacks is added to its table.
    doc.addLine({0, 10, 0}, {10, 10, 0}).layer = "Kerbs";
    const std::string path = st.dir.file("types.dxf");
    doc.saveAs(path, cad::DxfVersion::R2000);
    cad::Drawing back;
    ASSERT_TRUE(cad::ReadDxfFile(path, back).ok);
    ASSERT_NE(back.modelSpace(), nullptr);
    const auto& lines = back.modelSpace()->entities;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].lineType, "CONTINUOUS");
    EXPECT_EQ(lines[1].lineType, "");  // by layer
    EXPECT_EQ(lines[2].layer, "Kerbs");
    EXPECT_NE(back.findLayer("Kerbs"), nullptr);
}

TEST_F(CadExportTest, LimitsWidenByATenthOfEachSpan) {
    node(1, "MH1", 100, 200);
    node(2, "MH2", 200, 250);
    SetDocLimits(doc, *g, problems);
    double a = 0, b = 0, c = 0, d = 0;
    ASSERT_TRUE(doc.limits(a, b, c, d));
    EXPECT_DOUBLE_EQ(a, 90);
    EXPECT_DOUBLE_EQ(b, 195);
    EXPECT_DOUBLE_EQ(c, 210);
    EXPECT_DOUBLE_EQ(d, 255);
    CadDocument one;
    test::SetNode(*g, 2, "", "", "");
    SetDocLimits(one, *g, problems);
    ASSERT_TRUE(one.limits(a, b, c, d));
    EXPECT_DOUBLE_EQ(a, 100);
    EXPECT_DOUBLE_EQ(c, 100);
    EXPECT_DOUBLE_EQ(d, 200);
    // A row left empty between two nodes is no node: the limits stay about
    // the survey's nodes, 120 by 60 widened by 12 and 6 each way.
    CadDocument gap;
    node(1, "MH1", 400100, 200200);
    node(3, "MH3", 400200, 200250);
    SetDocLimits(gap, *g, problems);
    ASSERT_TRUE(gap.limits(a, b, c, d));
    EXPECT_DOUBLE_EQ(a, 400090);
    EXPECT_DOUBLE_EQ(b, 200195);
    EXPECT_DOUBLE_EQ(c, 400210);
    EXPECT_DOUBLE_EQ(d, 200255);
    // Rows that keep their coordinates but lost their IDs hold no node: no limits.
    CadDocument none;
    g->setText(kNodesSheet, gColNodeId, 1, "");
    g->setText(kNodesSheet, gColNodeId, 3, "");
    SetDocLimits(none, *g, problems);
    EXPECT_FALSE(none.limits(a, b, c, d));
}

TEST_F(CadExportTest, RectangularChamberCorners) {
    ReplaceDefinitionCollections({Chamber("R", 1.2, 0.75, 0.09, 255, "SMH")}, {}, {}, {});
    node(1, "MH1", 100, 200, "R");
    ExportNodes_2D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    ASSERT_EQ(entities().size(), 2u);
    const auto& p = Lw(entities()[0]);
    const double expected[4][2] = {{99.58, 200.645}, {100.42, 200.645}, {100.42, 199.355}, {99.58, 199.355}};
    ASSERT_EQ(p.vertices.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(p.vertices[i].x, expected[i][0], 1e-9) << i;
        EXPECT_NEAR(p.vertices[i].y, expected[i][1], 1e-9) << i;
        EXPECT_EQ(p.vertices[i].bulge, 0);
        // The band is the polyline's constant width alone.
        EXPECT_EQ(p.vertices[i].startWidth, 0) << i;
        EXPECT_EQ(p.vertices[i].endWidth, 0) << i;
    }
    EXPECT_TRUE(p.closed());
    EXPECT_DOUBLE_EQ(p.constantWidth, 0.09);
    EXPECT_EQ(entities()[0].layer, "SMH");
    ASSERT_TRUE(entities()[0].trueColour.has_value());
    EXPECT_EQ(*entities()[0].trueColour, 0xFF0000);
    // The cover: grey, width 0, on the chamber's layer.
    EXPECT_EQ(entities()[1].layer, "SMH");
    EXPECT_EQ(*entities()[1].trueColour, 0x808080);
    EXPECT_DOUBLE_EQ(Lw(entities()[1]).constantWidth, 0);
    // The default round cover (0.6 across) stands against the north side of
    // the outline, where the cover bearing (north) meets it at 200.645, so
    // its centre lies 0.3 south of that: a circle from 99.7 to 100.3 on
    // northing 200.345.
    const auto& cover = Lw(entities()[1]);
    ASSERT_EQ(cover.vertices.size(), 2u);
    EXPECT_NEAR(cover.vertices[0].x, 99.7, 1e-9);
    EXPECT_NEAR(cover.vertices[1].x, 100.3, 1e-9);
    EXPECT_NEAR(cover.vertices[0].y, 200.345, 1e-9);
    EXPECT_NEAR(cover.vertices[1].y, 200.345, 1e-9);
}

TEST_F(CadExportTest, RotatedChamberTurnsItsCornersClockwise) {
    ReplaceDefinitionCollections({Chamber("R", 1.2, 0.75, 0.09, 255, "SMH")}, {}, {}, {});
    // The north-west corner, 0.42 west and 0.645 north of the node, turned
    // clockwise about it by the rotation typed in the project's angle mode.
    struct Case {
        int mode;
        const char* rotation;
        double x, y;
    } cases[] = {
        // A quarter turn takes it to the north-east, half a turn to the south-east.
        {BEARING_MODE_DMS, "90", 100.645, 200.42},
        {BEARING_MODE_DMS, "180", 100.42, 199.355},
        // One radian: (-0.42 cos 1 + 0.645 sin 1, 0.42 sin 1 + 0.645 cos 1).
        {BEARING_MODE_RADIANS, "1", 100.3158218, 200.7019128},
    };
    for (const Case& c : cases) {
        gBearingMode = c.mode;
        node(1, "MH1", 100, 200, "R", c.rotation);
        CadDocument d;
        ExportNodes_2D(d, *g, problems);
        gBearingMode = BEARING_MODE_DMS;
        const auto& ents = d.drawing().modelSpace()->entities;
        ASSERT_FALSE(ents.empty()) << c.rotation;
        const auto& p = Lw(ents[0]);
        ASSERT_EQ(p.vertices.size(), 4u) << c.rotation;
        EXPECT_NEAR(p.vertices[0].x, c.x, 1e-7) << c.rotation;
        EXPECT_NEAR(p.vertices[0].y, c.y, 1e-7) << c.rotation;
    }
    EXPECT_EQ(problems, "");
}

TEST_F(CadExportTest, CircularChamberAndDefaultNode) {
    ReplaceDefinitionCollections({Chamber("C", 1.2, 0, 0.15, 0x0000FE, "SMH")}, {}, {}, {});
    node(1, "MH1", 0, 0, "C");
    node(2, "MH2", 10, 10, "");
    // Row 3 left empty, row 4 a node: the empty row draws nothing.
    node(4, "MH4", 20, 20, "nosuch");
    ExportNodes_2D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    ASSERT_EQ(entities().size(), 6u);
    const auto& c = Lw(entities()[0]);
    ASSERT_EQ(c.vertices.size(), 2u);
    EXPECT_DOUBLE_EQ(c.vertices[0].x, -0.675);
    EXPECT_DOUBLE_EQ(c.vertices[1].x, 0.675);
    EXPECT_DOUBLE_EQ(c.vertices[0].bulge, 1);
    EXPECT_DOUBLE_EQ(c.vertices[1].bulge, 1);
    EXPECT_DOUBLE_EQ(c.constantWidth, 0.15);
    EXPECT_TRUE(c.closed());
    EXPECT_EQ(*entities()[0].trueColour, 0xFE0000);
    // No manhole type: a circle of 0.001 with a wall of 0.001 on "unknown", index 7.
    const cad::Entity& d = entities()[2];
    EXPECT_EQ(d.layer, "unknown");
    EXPECT_EQ(d.colourIndex, 7);
    EXPECT_FALSE(d.trueColour.has_value());
    EXPECT_DOUBLE_EQ(Lw(d).vertices[0].x, 10 - 0.001);
    // Its cover is a circle of the default cover diameter.
    EXPECT_NEAR(Lw(entities()[3]).vertices[1].x - Lw(entities()[3]).vertices[0].x, 0.6, 1e-9);
    EXPECT_EQ(entities()[4].layer, "unknown");
    EXPECT_DOUBLE_EQ(Lw(entities()[4]).vertices[0].x, 20 - 0.001);
}

// A rectangular cover is drawn as its outline: 0.6 along the wall and 0.45
// into the chamber, its outer edge a chord of the 1.2 m chamber's circle
// sqrt(0.6^2 - 0.3^2) north of the centre.
TEST_F(CadExportTest, RectangularCoverIsDrawnAsItsOutline) {
    CoverDetails cover;
    cover.ID = "CR";
    cover.cvShape = "rectangle";
    cover.cvLength = 0.6;
    cover.cvWidth = 0.45;
    ReplaceDefinitionCollections({Chamber("C", 1.2, 0, 0.15, 255, "SMH")}, {}, {cover}, {});
    node(1, "MH1", 100, 200, "C");
    g->setText(kNodesSheet, gColNodeCoverType, 1, "CR");
    ExportNodes_2D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    ASSERT_EQ(entities().size(), 2u);
    const auto& c = Lw(entities()[1]);
    ASSERT_EQ(c.vertices.size(), 4u);
    EXPECT_TRUE(c.closed());
    EXPECT_EQ(*entities()[1].trueColour, 0x808080);
    EXPECT_DOUBLE_EQ(c.constantWidth, 0);
    EXPECT_EQ(entities()[1].layer, "SMH");
    const double edge = 200 + std::sqrt(0.27);
    const double corners[4][2] = {{99.7, edge}, {99.7, edge - 0.45}, {100.3, edge - 0.45}, {100.3, edge}};
    for (const auto& k : corners) {
        bool found = false;
        for (const auto& v : c.vertices) found = found || (std::fabs(v.x - k[0]) < 1e-9 && std::fabs(v.y - k[1]) < 1e-9);
        EXPECT_TRUE(found) << k[0] << ", " << k[1];
    }
}

// A circular cover is drawn as a circle only when its length is above 0.01;
// at 0.01 or less it has no outline and is left out with a line. A cover
// definition of width 0 is circular whatever its shape says.
TEST_F(CadExportTest, CoverCirclesNeedALengthAboveAHundredth) {
    struct Case {
        const char* shape;
        double length, width;
        double drawn;  // the circle's diameter; 0: no cover drawn
    } cases[] = {{"CIRCLE", 0.015, 0, 0.015}, {"circle", 0.6, 0, 0.6}, {"CIRCLE", 0.01, 0, 0},
                 {"CIRCLE", 0.005, 0, 0},     {"rectangle", 0.5, 0, 0.5}};
    for (const Case& k : cases) {
        CoverDetails cover;
        cover.ID = "CV";
        cover.cvShape = k.shape;
        cover.cvLength = k.length;
        cover.cvWidth = k.width;
        ReplaceDefinitionCollections({Chamber("C", 1.2, 0, 0.15, 255, "SMH")}, {}, {cover}, {});
        node(1, "MH1", 400100, 300200, "C");
        g->setText(kNodesSheet, gColNodeCoverType, 1, "CV");
        CadDocument fresh;
        std::string lines;
        ExportNodes_2D(fresh, *g, lines);
        const auto& drawn = fresh.drawing().modelSpace()->entities;
        const std::string label = std::string(k.shape) + " " + CStr(k.length);
        // The chamber first, a circle about the node.
        ASSERT_GE(drawn.size(), 1u) << label;
        EXPECT_DOUBLE_EQ(Lw(drawn[0]).vertices[0].x, 400100 - 0.675) << label;
        EXPECT_DOUBLE_EQ(Lw(drawn[0]).vertices[0].y, 300200) << label;
        if (k.drawn > 0) {
            EXPECT_EQ(lines, "") << label;
            ASSERT_EQ(drawn.size(), 2u) << label;
            const auto& c = Lw(drawn[1]);
            ASSERT_EQ(c.vertices.size(), 2u) << label;
            EXPECT_NEAR(c.vertices[1].x - c.vertices[0].x, k.drawn, 1e-7) << label;
            EXPECT_DOUBLE_EQ(c.vertices[0].bulge, 1) << label;
            EXPECT_EQ(*drawn[1].trueColour, 0x808080) << label;
        } else {
            EXPECT_EQ(drawn.size(), 1u) << label;
            EXPECT_EQ(lines, "ExportNodes_2D: node MH1: its cover has no outline; left out.\r\n") << label;
        }
    }
}

TEST(PipeBulge, SignAndSize) {
    EXPECT_EQ(PipeBulge(0, 10), 0);
    EXPECT_EQ(PipeBulge(4, 10), 0);  // too small to span the chord
    // A half circle: radius 5 over a chord of 10 is a bulge of 1.
    EXPECT_NEAR(PipeBulge(5, 10), 1, 1e-12);
    EXPECT_NEAR(PipeBulge(-5, 10), -1, 1e-12);
    const double b = PipeBulge(50, 10);
    EXPECT_NEAR(b, std::tan(2 * std::asin(0.1) / 4), 1e-15);
    EXPECT_NEAR(PipeBulge(-50, 10), -b, 1e-15);
    // The bulge is the arc's rise over half its chord, the rise being
    // R - sqrt(R^2 - (c/2)^2): radius 2.5 over a chord of 4.8 rises
    // 2.5 - 0.7 = 1.8 over 2.4, a bulge of 0.75. Short chords and radii
    // under a metre bend as much as long ones.
    struct Case {
        double radius, chord, bulge;
    } cases[] = {
        {2.5, 4.8, 0.75},
        {-2.5, 4.8, -0.75},
        {10, 0.8, (10 - std::sqrt(99.84)) / 0.4},  // 0.0200080
        {-10, 0.8, -(10 - std::sqrt(99.84)) / 0.4},
        {0.8, 1.0, (0.8 - std::sqrt(0.39)) / 0.5},  // 0.3510004
        {-0.8, 1.0, -(0.8 - std::sqrt(0.39)) / 0.5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(PipeBulge(c.radius, c.chord), c.bulge, 1e-12) << c.radius << " over " << c.chord;
}

TEST_F(CadExportTest, PipesWidthLineTypeAndLayer) {
    ReplaceDefinitionCollections({}, {Pipe("150", 0.15, "SOLID", "Storm"), Pipe("100", 0.1, "DASH", "Foul", 0)}, {},
                                 {});
    node(1, "MH1", 100, 200);
    node(2, "MH2", 100, 230);
    node(3, "MH3", 130, 200);
    test::SetPipe(*g, 1, "MH1", "MH2", "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    g->setText(kPipesSheet, gColPipeType, 1, "150");
    test::SetPipe(*g, 2, "MH1", "MH3", "{7A1C2B3D-4E5F-4061-8273-94A5B6C7D8E9}");
    g->setText(kPipesSheet, gColPipeType, 2, "100");
    g->setText(kPipesSheet, gColPipeRadius, 2, "-40");
    test::SetPipe(*g, 3, "MH1", "MH9", "{0B1C2D3E-4F50-4162-A374-8596A7B8C9DA}");
    g->setText(kPipesSheet, gColPipeType, 3, "150");
    test::SetPipe(*g, 4, "MH2", "MH3", "{1C2D3E4F-5061-4273-8485-96A7B8C9DAEB}");
    g->setText(kPipesSheet, gColPipeType, 4, "999");
    // A row with its two IDs but no GUID yet.
    g->setText(kPipesSheet, gColPipeDownId, 5, "MH3");
    g->setText(kPipesSheet, gColPipeUpId, 5, "MH2");
    g->setText(kPipesSheet, gColPipeType, 5, "150");
    ExportPipes_2D(doc, *g, problems);
    ASSERT_EQ(entities().size(), 2u);
    const auto& solid = Lw(entities()[0]);
    EXPECT_DOUBLE_EQ(solid.constantWidth, 0.15);
    EXPECT_EQ(entities()[0].lineType, "CONTINUOUS");
    EXPECT_EQ(entities()[0].layer, "Storm");
    EXPECT_FALSE(solid.closed());
    EXPECT_NEAR(solid.vertices[0].x, 100, 1e-9);  // down end first
    EXPECT_LT(solid.vertices[0].y, solid.vertices[1].y);
    EXPECT_EQ(solid.vertices[0].bulge, 0);
    const auto& dashed = Lw(entities()[1]);
    EXPECT_DOUBLE_EQ(dashed.constantWidth, 0);
    EXPECT_EQ(entities()[1].lineType, "DASHED");
    EXPECT_LT(dashed.vertices[0].bulge, 0);
    EXPECT_EQ(dashed.vertices[1].bulge, 0);
    EXPECT_EQ(entities()[1].colourIndex, 7);
    // The pipe to a missing node and the pipe of an unknown type are reported, not drawn.
    EXPECT_NE(problems.find("ExportPipes_2D: pipe MH1~MH9"), std::string::npos) << problems;
    EXPECT_NE(problems.find("ExportPipes_2D: pipe MH2~MH3: its type \"999\""), std::string::npos) << problems;
    EXPECT_NE(problems.find("ExportPipes_2D: pipe MH3~MH2: its ends cannot be placed; left out."), std::string::npos)
        << problems;
}

// The file's name decides the kind; the file type chosen in the dialog
// only preselects the save dialog's type.
TEST_F(CadExportTest, TheNameDecidesTheKindAndDwgIsRefusedBeforeAnythingIsWritten) {
    node(1, "MH1", 100, 200);
    struct Case {
        const char* name;
        int fileType;  // 0 "Autocad DXF", 1 "Autocad DWG"
        bool written;
    } cases[] = {{"net.dwg", 0, false}, {"dwg.dwg", 1, false},   {"net", 1, false},     {"net.dxf.bak", 0, false},
                 {"a.dxf", 1, true},    {"CAPS.DXF", 1, true},   {"mixed.Dxf", 0, true}, {"plain.dxf", 0, true}};
    for (const Case& c : cases) {
        CadExportOptions o;
        o.chkItems[1] = true;
        o.CADVersion = c.fileType;
        o.AutoVer = 3;  // "AutoCad 2004"
        const std::string path = st.dir.file(c.name);
        const CadExportResult r = WriteCadDrawing(*g, o, path);
        EXPECT_EQ(r.written, c.written) << c.name;
        EXPECT_EQ(FileExists(path), c.written) << c.name;
        if (!c.written) {
            EXPECT_EQ(r.refused, kCadDwgRefused) << c.name;
            continue;
        }
        EXPECT_EQ(r.refused, "") << c.name;
        cad::Drawing back;
        ASSERT_TRUE(cad::ReadDxfFile(path, back).ok) << c.name;
        EXPECT_EQ(back.header.acadVer, "AC1018") << c.name;
    }
}

// The numeric boxes of the export dialogs: what a key may type, and what a
// box holds once left.
TEST(CadNumberBoxes, KeysKeptAndTextsOnLeaving) {
    const std::pair<int, bool> keys[] = {{'0', true},  {'5', true},  {'9', true},  {'.', true},  {'-', true},
                                         {8, true},    {'/', false}, {':', false}, {'a', false}, {'E', false},
                                         {'+', false}, {',', false}, {' ', false}, {13, false},  {27, false},
                                         {22, false},  {3, false},   {127, false}, {0, false},   {233, false}};
    for (const auto& [key, kept] : keys) EXPECT_EQ(CadNumberBoxKeeps(key), kept) << key;

    gNumberFormat = "0.000";
    struct Case {
        const char* text;
        double fallback;
        const char* left;
    } cases[] = {{"", 0.5, "0.500"},      {"", 0.15, "0.150"},       {" ", 1, "1.000"},     {"abc", 0.15, "0.150"},
                 {"-", 0.5, "0.500"},     {".", 0.5, "0.500"},       {"1.2.3", 0.5, "0.500"}, {"12abc", 0.5, "0.500"},
                 {"7", 0.5, "7.000"},     {"0.25", 0.5, "0.250"},    {"-0.2", 0.5, "-0.200"}, {"0", 0.5, "0.000"},
                 {"2.0004", 0.5, "2.000"}, {"2.0005", 0.5, "2.001"}, {".5", 1, "0.500"},    {"-.75", 1, "-0.750"}};
    for (const Case& c : cases) EXPECT_EQ(LeaveCadNumberBox(c.text, c.fallback), c.left) << '"' << c.text << '"';
    gNumberFormat = "0.0";
    EXPECT_EQ(LeaveCadNumberBox("3", 0.5), "3.0");
    EXPECT_EQ(LeaveCadNumberBox("", 0.15), "0.2");  // 0.15 shown to one place, half away from zero
    gNumberFormat = "0.000";

    CadExportOptions twoD, threeD;
    threeD.threeD = true;
    EXPECT_EQ(twoD.textHeightFallback(), 0.5);
    EXPECT_EQ(threeD.textHeightFallback(), 0.15);
    EXPECT_EQ(CadExportOptions::kIntervalFallback, 1.0);
}

// Stored choices come back in the number format; one that is no number
// leaves the start value.
TEST_F(CadExportTest, StoredHeightsAndIntervalsComeBackAsNumbers) {
    gNumberFormat = "0.000";
    const std::string ini = st.dir.file("fluvanta.ini");
    struct Case {
        const char* stored;  // null: no key
        const char* height;
        const char* interval;
    } cases[] = {{nullptr, "0.150", "1.000"}, {"0.25", "0.250", "0.250"}, {"2", "2.000", "2.000"},
                 {"-1", "-1.000", "-1.000"}, {"0", "0.000", "0.000"},    {"", "0.150", "1.000"},
                 {"abc", "0.150", "1.000"},  {"1.2.3", "0.150", "1.000"}, {" 0.3 ", "0.300", "0.300"}};
    for (const Case& c : cases) {
        std::filesystem::remove(ini);
        if (c.stored) {
            for (const char* section : {"CAD Export 2D", "CAD Export 3D"}) {
                WritePrivateProfileString(section, "text ht", c.stored, ini);
                WritePrivateProfileString(section, "section interval", c.stored, ini);
            }
        }
        for (bool threeD : {false, true}) {
            CadExportOptions o;
            o.threeD = threeD;
            o.projName = st.dir.file("net.fnw");
            o.LoadSettings();
            EXPECT_EQ(o.txtTextHt, c.height) << (c.stored ? c.stored : "(none)") << " 3D " << threeD;
            // The 2D dialog has no interval and reads none.
            EXPECT_EQ(o.txtInterval, threeD ? c.interval : "1.000") << (c.stored ? c.stored : "(none)");
        }
    }
}

// A drawing with texts is never written with texts of height 0 or less:
// the export says why and writes nothing, also for a height stored so.
TEST_F(CadExportTest, TextsOfNoHeightAreRefusedWithAMessage) {
    ReplaceDefinitionCollections({Chamber("C", 1.2, 0, 0.15, 255, "SMH")}, {Pipe("150PVC", 0.15, "DASH", "Storm")},
                                 {}, {});
    node(1, "MH1", 100, 200, "C");
    node(2, "MH2", 100, 180, "C");
    test::SetPipe(*g, 1, "MH2", "MH1", "{6F9619FF-8B86-D011-B42D-00C04FC964F1}");
    g->setText(kPipesSheet, gColPipeType, 1, "150PVC");
    struct Case {
        const char* height;
        bool texts;
        bool written;
    } cases[] = {{"0", true, false},      {"0.000", true, false}, {"-0.150", true, false}, {"", true, false},
                 {"abc", true, false},    {"-", true, false},     {"0", false, true},      {"-1", false, true},
                 {"0.001", true, true},   {"0.2", true, true},    {"1e999", true, false}};
    int n = 0;
    for (const Case& c : cases) {
        CadExportOptions o;
        o.chkItems[1] = true;
        o.chkItems[4] = c.texts;
        o.txtTextHt = c.height;
        const std::string path = st.dir.file("h" + std::to_string(++n) + ".dxf");
        const CadExportResult r = WriteCadDrawing(*g, o, path);
        EXPECT_EQ(r.written, c.written) << '"' << c.height << '"';
        EXPECT_EQ(FileExists(path), c.written) << '"' << c.height << '"';
        EXPECT_EQ(CadOptionsProblem(o).empty(), c.written) << '"' << c.height << '"';
        if (c.written) continue;
        EXPECT_EQ(r.refused, "The text height must be a number greater than 0; it is \"" + std::string(c.height) +
                                 "\".\r\nSet the height in the export's options, or leave Text unticked. "
                                 "Nothing was written.");
    }

    // Heights as the dialog's settings hold them: a text that is no number
    // gives the start height, 0 is refused.
    const std::string ini = st.dir.file("fluvanta.ini");
    const std::pair<const char*, double> stored[] = {{"abc", 0.15}, {"", 0.15}, {"0.4", 0.4}, {"0", 0}};
    for (const auto& [text, height] : stored) {
        WritePrivateProfileString("CAD Export 2D", "text ht", text, ini);
        CadExportOptions o;
        o.projName = st.dir.file("net.fnw");
        o.LoadSettings();
        o.chkItems = {};
        o.chkItems[4] = true;
        const std::string path = st.dir.file("stored.dxf");
        std::filesystem::remove(path);
        const CadExportResult r = WriteCadDrawing(*g, o, path);
        ASSERT_EQ(r.written, height > 0) << text << ": " << r.refused;
        if (!r.written) continue;
        cad::Drawing back;
        ASSERT_TRUE(cad::ReadDxfFile(path, back).ok);
        int texts = 0;
        for (const cad::Entity& e : back.modelSpace()->entities)
            if (const auto* t = e.as<cad::TextData>()) {
                ++texts;
                EXPECT_DOUBLE_EQ(t->height, height) << text << ": " << t->text;
            }
        EXPECT_EQ(texts, 5) << text;
    }
}

TEST_F(CadExportTest, WholeExportReadsBackInEveryVersion) {
    ReplaceDefinitionCollections({Chamber("R", 1.2, 0.75, 0.09, 255, "SMH"), Chamber("C", 1.2, 0, 0.15, 255, "SMH")},
                                 {Pipe("150", 0.15, "SOLID", "Storm")}, {}, {});
    node(1, "MH1", 400100, 200200, "R");
    node(2, "MH2", 400100, 200230, "C");
    test::SetPipe(*g, 1, "MH1", "MH2", "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    g->setText(kPipesSheet, gColPipeType, 1, "150");
    gPlanFontName = "Arial";
    // The $ACADVER each release opens: 2013 AC1027 ... 2000 (= 15) AC1015;
    // 14 (AC1014) and 13 (AC1012) read R12 (AC1009) but not 2000.
    const char* const code[] = {"AC1027", "AC1024", "AC1021", "AC1018", "AC1015",
                                "AC1015", "AC1009", "AC1009", "AC1009", "AC1009"};
    for (int item = 0; item <= 9; ++item) {
        CadExportOptions o;
        o.chkItems[1] = o.chkItems[2] = true;
        o.AutoVer = item;
        const std::string path = st.dir.file("net" + std::to_string(item) + ".DXF");
        const CadExportResult r = WriteCadDrawing(*g, o, path);
        ASSERT_TRUE(r.written) << r.refused;
        EXPECT_EQ(r.problems, "");
        cad::Drawing back;
        const cad::DxfReadResult rr = cad::ReadDxfFile(path, back);
        ASSERT_TRUE(rr.ok) << rr.message;
        EXPECT_EQ(back.header.acadVer, code[item]) << item;
        EXPECT_NE(back.findLayer("Storm_Trenches"), nullptr);
        EXPECT_NE(back.findLineType("DASHDOTDOT"), nullptr);
        // The plan font's style, for the texts.
        EXPECT_TRUE(std::any_of(back.textStyles.begin(), back.textStyles.end(),
                                [](const cad::TextStyle& s) { return s.name == "Arial"; }))
            << item;
        ASSERT_NE(back.modelSpace(), nullptr);
        EXPECT_EQ(back.modelSpace()->entities.size(), 5u);
        ASSERT_TRUE(back.header.extMin.has_value() && back.header.extMax.has_value());
        // The extents are the limits: the nodes' box widened by a tenth of
        // its size each way (no width east-west, 30 m north-south).
        EXPECT_NEAR(back.header.extMin->x, 400100, 1e-6);
        EXPECT_NEAR(back.header.extMin->y, 200200 - 3, 1e-6);
        EXPECT_NEAR(back.header.extMax->x, 400100, 1e-6);
        EXPECT_NEAR(back.header.extMax->y, 200230 + 3, 1e-6);
    }
}

}  // namespace
}  // namespace fluvanta::exchange

namespace fluvanta::exchange {
namespace {

TEST(CadGradientLabel, Table) {
    gNumberFormat = "0.000";
    EXPECT_EQ(CadGradientLabel("150PVC", "1:150"), "150PVC 1:150 (0.667%)");
    EXPECT_EQ(CadGradientLabel("150PVC", ""), "150PVC  (0.000%)");
    EXPECT_EQ(CadGradientLabel("150PVC", "1:0"), "150PVC 1:0 (0.000%)");
    EXPECT_EQ(CadGradientLabel("150PVC", "150"), "150PVC 150 (0.000%)");
    EXPECT_EQ(CadGradientLabel("150PVC", "1:-50"), "150PVC 1:-50 (-2.000%)");
}

class CadTextTest : public CadExportTest {
protected:
    void SetUp() override {
        CadExportTest::SetUp();
        gCadTextHeight = 0.15;
        ReplaceDefinitionCollections({Chamber("C", 1.2, 0, 0.15, 255, "SMH")}, {Pipe("150PVC", 0.15, "DASH", "Storm")},
                                     {}, {});
    }
    void pipeRow(int row, const std::string& down, const std::string& up, double downLevel, double upLevel) {
        test::SetPipe(*g, row, down, up, "{6F9619FF-8B86-D011-B42D-00C04FC964F" + std::to_string(row) + "}");
        g->setText(kPipesSheet, gColPipeType, row, "150PVC");
        g->setText(kPipesSheet, gColPipeDownOutlet, row, CStr(downLevel));
        g->setText(kPipesSheet, gColPipeUpOutlet, row, CStr(upLevel));
        g->setText(kPipesSheet, gColPipeGradient, row, "1:150");
        g->setText(kPipesSheet, gColPipeLength, row, "20");
    }
    const cad::TextData& text(std::size_t i) { return *entities().at(i).as<cad::TextData>(); }
};

TEST_F(CadTextTest, FiveTextsPerPipeInOrderOnTheirLayers) {
    node(1, "MH1", 100, 200, "C");
    node(2, "MH2", 100, 180, "C");
    pipeRow(1, "MH2", "MH1", 9.0, 9.1333);
    ExportText_2D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    ASSERT_EQ(entities().size(), 5u);
    EXPECT_EQ(text(0).text, " IL=9.133 ");
    EXPECT_EQ(entities()[0].layer, "Storm_Text_Inverts");
    EXPECT_EQ(text(1).text, " IL=9.000 ");
    EXPECT_EQ(text(2).text, "MH1");
    EXPECT_EQ(entities()[2].layer, "SMH_Text_Nodes");
    EXPECT_EQ(text(3).text, "MH2");
    EXPECT_EQ(text(4).text, "150PVC 1:150 (0.667%)");
    EXPECT_EQ(entities()[4].layer, "Storm_Text_Gradients");
    // Due south: a = 3/2 pi, not turned; the up invert lies left of the pipe (east).
    EXPECT_NEAR(text(0).rotation, 270, 1e-6);
    EXPECT_EQ(text(0).generation, 0);
    EXPECT_NEAR(text(0).insertion.x, 100.15, 1e-9);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(text(i).insertion.z, 0) << i;
    // Node names are centred on the node.
    EXPECT_NEAR(text(2).insertion.x, 100 - 3 * 0.5 * 0.15, 1e-12);
    // The label is centred on the middle of the pipe.
    EXPECT_NEAR(text(4).insertion.y, 190 + 21 * 0.5 * 0.15, 1e-9);
}

TEST_F(CadTextTest, APipePointingWestIsTurnedAndKeepsItsSides) {
    node(1, "MH1", 100, 200, "C");
    node(2, "MH2", 80, 200, "C");
    pipeRow(1, "MH2", "MH1", 9.0, 9.1);
    ExportText_3D(doc, *g, problems);
    ASSERT_EQ(entities().size(), 5u);
    EXPECT_EQ(text(0).generation, 6);
    EXPECT_NEAR(text(0).rotation, 180, 1e-6);
    EXPECT_LT(text(0).insertion.y, 200);  // up invert south of the pipe (its left)
    // Turned, it starts a text height further out and its 10 letters less
    // two further on (west) from the up wall at 99.25, so that it ends there.
    EXPECT_NEAR(text(0).insertion.x, 99.25 - 8 * 0.15, 1e-9);
    EXPECT_NEAR(text(0).insertion.y, 200 - 0.15 - 0.15, 1e-9);
    EXPECT_NEAR(text(1).insertion.x, 80.75, 1e-9);  // down invert from its wall, north by the clearance
    EXPECT_NEAR(text(1).insertion.y, 200.15, 1e-9);
    EXPECT_GT(text(1).insertion.y, 200);  // down invert north
    EXPECT_EQ(text(2).generation, 0);     // node names are never turned
    EXPECT_DOUBLE_EQ(text(0).insertion.z, 9.1);
    EXPECT_DOUBLE_EQ(text(1).insertion.z, 9.0);
    // The label: from the middle (90, 200) to the left (south) by the
    // clearance and a text height, then on along the pipe (west) by half
    // its 21 letters; its level half way from 9.1 down to 9.0.
    EXPECT_NEAR(text(4).insertion.x, 90 - 21 * 0.5 * 0.15, 1e-9);
    EXPECT_NEAR(text(4).insertion.y, 200 - 0.15 - 0.15, 1e-9);
    EXPECT_NEAR(text(4).insertion.z, 9.05, 1e-9);
}

// A pipe 20 long rising 12 in 16 (its down node on the sheet's first row)
// and a branch joining it 8 from its up end: inverts beside their walls
// (0.75 from the node centres), turned by the pipe's angle from east, and
// the junction's name at its J Node point 0.25 below the branch's invert.
// Due north the text angle is a quarter turn exactly: the texts read up the
// pipe as they stand, none turned. A Length longer than the pipe puts the
// label at the down end, at that end's level.
TEST_F(CadTextTest, APipeDueNorthIsNotTurnedAndALongLengthEndsItsLabelAtTheDownEnd) {
    node(1, "MH1", 100, 180, "C");
    node(2, "MH2", 100, 200, "C");
    pipeRow(1, "MH2", "MH1", 9.0, 9.1);
    ExportText_3D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    ASSERT_EQ(entities().size(), 5u);
    for (std::size_t i : {0u, 1u, 4u}) {
        EXPECT_NEAR(text(i).rotation, 90, 1e-9) << i;
        EXPECT_EQ(text(i).generation, 0) << i;
    }
    // Up invert: from the up wall (100, 180.75) west by the clearance.
    EXPECT_NEAR(text(0).insertion.x, 99.85, 1e-9);
    EXPECT_NEAR(text(0).insertion.y, 180.75, 1e-9);
    // Down invert: from the down wall (100, 199.25) east by the clearance
    // and a text height, then back (south) by its 10 letters less two.
    EXPECT_NEAR(text(1).insertion.x, 100.3, 1e-9);
    EXPECT_NEAR(text(1).insertion.y, 199.25 - 8 * 0.15, 1e-9);
    // Label: from the middle (100, 190) west by the clearance, back by half
    // its 21 letters; half way down from 9.1 to 9.0.
    EXPECT_NEAR(text(4).insertion.x, 99.85, 1e-9);
    EXPECT_NEAR(text(4).insertion.y, 190 - 21 * 0.5 * 0.15, 1e-9);
    EXPECT_NEAR(text(4).insertion.z, 9.05, 1e-9);

    g->setText(kPipesSheet, gColPipeLength, 1, "50");  // half of it is past the down node
    CadDocument longer;
    ExportText_3D(longer, *g, problems);
    EXPECT_EQ(problems, "");
    const auto& ents = longer.drawing().modelSpace()->entities;
    ASSERT_EQ(ents.size(), 5u);
    const auto& label = *ents[4].as<cad::TextData>();
    EXPECT_NEAR(label.insertion.x, 99.85, 1e-9);
    EXPECT_NEAR(label.insertion.y, 200 - 21 * 0.5 * 0.15, 1e-9);
    EXPECT_NEAR(label.insertion.z, 9.0, 1e-9);
}

// A curved pipe shorter than a metre: a chord of 0.8 on a radius of 0.5 is an
// arc of 2 asin(0.8) x 0.5 = 0.927295 m. Its label's level is that half way
// along it, (9.1 + 9.0) / 2, not the chord's grade carried round the arc.
TEST_F(CadTextTest, AShortArcsLabelStandsHalfWayDownByDistance) {
    node(1, "MH1", 100, 200);
    node(2, "MH2", 100, 199.2);
    pipeRow(1, "MH2", "MH1", 9.0, 9.1);
    g->setText(kPipesSheet, gColPipeRadius, 1, "0.5");
    g->setText(kPipesSheet, gColPipeLength, 1, "0.927295");
    ExportText_3D(doc, *g, problems);
    ASSERT_EQ(entities().size(), 5u) << problems;
    EXPECT_NEAR(text(4).insertion.z, 9.05, 1e-6);
}

// Due east the text angle is 0: the texts go out unturned at no rotation
// (not a whole turn), the up invert north of the pipe (its left).
TEST_F(CadTextTest, APipeDueEastHasNoRotation) {
    node(1, "MH1", 80, 200, "C");
    node(2, "MH2", 100, 200, "C");
    pipeRow(1, "MH2", "MH1", 9.0, 9.1);
    ExportText_2D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    ASSERT_EQ(entities().size(), 5u);
    for (std::size_t i : {0u, 1u, 4u}) {
        EXPECT_EQ(text(i).rotation, 0) << i;
        EXPECT_EQ(text(i).generation, 0) << i;
    }
    // Up invert: the up wall (80.75, 200), north by the clearance.
    EXPECT_NEAR(text(0).insertion.x, 80.75, 1e-9);
    EXPECT_NEAR(text(0).insertion.y, 200.15, 1e-9);
    // Down invert: the down wall (99.25, 200), south by the clearance and a
    // text height, back (west) by its 10 letters less two.
    EXPECT_NEAR(text(1).insertion.x, 99.25 - 8 * 0.15, 1e-9);
    EXPECT_NEAR(text(1).insertion.y, 199.7, 1e-9);
    // Label: the middle (90, 200), north by the clearance, back by half its
    // 21 letters.
    EXPECT_NEAR(text(4).insertion.x, 90 - 21 * 0.5 * 0.15, 1e-9);
    EXPECT_NEAR(text(4).insertion.y, 200.15, 1e-9);
}

TEST_F(CadTextTest, InvertsBesideTheirWallsAndAJunctionNamedAtItsPoint) {
    node(1, "MH2", 116, 212, "C");
    node(2, "MH1", 100, 200, "C");
    node(3, "G", 104, 188, "C");
    pipeRow(1, "MH2", "MH1", 9.0, 9.1);
    pipeRow(2, "J(MH1,8.000,MH2)", "G", 9.2, 9.5);
    g->setText(kPipesSheet, gColPipeConnectsTo, 2, "{6F9619FF-8B86-D011-B42D-00C04FC964F1}");
    g->setText(kPipesSheet, gColPipeJNode, 2, "106.400,204.800");
    ExportText_3D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    ASSERT_EQ(entities().size(), 10u);
    // The pipe runs from the up node at 36.87 degrees from east: not turned.
    for (std::size_t i : {0u, 1u, 4u}) {
        EXPECT_NEAR(text(i).rotation, std::atan2(12.0, 16.0) * 180 / 3.14159265358979323846, 1e-9) << i;
        EXPECT_EQ(text(i).generation, 0) << i;
    }
    // Up invert: the up wall (100.6, 200.45), left by the clearance 0.15.
    EXPECT_NEAR(text(0).insertion.x, 100.6 - 0.6 * 0.15, 1e-9);
    EXPECT_NEAR(text(0).insertion.y, 200.45 + 0.8 * 0.15, 1e-9);
    EXPECT_DOUBLE_EQ(text(0).insertion.z, 9.1);
    // Down invert: the down wall (115.4, 211.55), right by the clearance and
    // a text height, back along the pipe by 10 letters less two.
    EXPECT_NEAR(text(1).insertion.x, 115.4 + 0.6 * 0.3 - 0.8 * 8 * 0.15, 1e-9);
    EXPECT_NEAR(text(1).insertion.y, 211.55 - 0.8 * 0.3 - 0.6 * 8 * 0.15, 1e-9);
    EXPECT_DOUBLE_EQ(text(1).insertion.z, 9.0);
    // The branch's down name: centred on its J Node point, on the up node's
    // layer, 0.25 below the branch's invert there.
    EXPECT_EQ(text(8).text, "J(MH1,8.000,MH2)");
    EXPECT_EQ(entities()[8].layer, "SMH_Text_Nodes");
    EXPECT_NEAR(text(8).insertion.x, 106.4 - 16 * 0.5 * 0.15, 1e-9);
    EXPECT_NEAR(text(8).insertion.y, 204.8, 1e-9);
    EXPECT_NEAR(text(8).insertion.z, 9.2 - 0.25, 1e-9);
}

// A row that names its down node but not its up node is reported, not
// passed over as an empty row.
TEST_F(CadTextTest, ARowWithoutItsUpNodeIsReported) {
    node(1, "MH1", 100, 200, "C");
    node(2, "MH2", 100, 180, "C");
    pipeRow(1, "MH2", "", 9.0, 9.1);
    ExportText_2D(doc, *g, problems);
    EXPECT_TRUE(entities().empty());
    EXPECT_EQ(problems, "ExportText_2D: pipe MH2~: node  is not on the Nodes sheet; no texts.\r\n");
}

// A gradient whose 1:n runs past any number fails its row, and says so in
// one line under the writer's name.
TEST_F(CadTextTest, AGradientPastAnyNumberIsReported) {
    node(1, "MH1", 100, 200, "C");
    node(2, "MH2", 100, 180, "C");
    pipeRow(1, "MH2", "MH1", 9.0, 9.1);
    g->setText(kPipesSheet, gColPipeGradient, 1, "1:1e999");
    ExportText_2D(doc, *g, problems);
    EXPECT_EQ(problems.rfind("ExportText_2D: 6, ", 0), 0u) << problems;
    EXPECT_EQ(std::count(problems.begin(), problems.end(), '\n'), 1) << problems;
}

TEST_F(CadTextTest, RowsWhoseLookUpsFailAreLeftOutAndReported) {
    node(1, "MH1", 100, 200, "C");
    node(2, "MH2", 100, 180, "C");
    pipeRow(1, "MH2", "MH9", 9.0, 9.1);
    pipeRow(2, "MH2", "MH1", 9.0, 9.1);
    g->setText(kPipesSheet, gColPipeType, 2, "NOSUCH");
    pipeRow(3, "MH2", "MH1", 9.0, 9.1);
    // A branch off the third row whose J Node point is missing: its junction
    // name and gradient label would stand at the origin.
    node(3, "G", 106, 192, "C");
    pipeRow(4, "J(MH1,8.000,MH2)", "G", 9.05, 9.5);
    g->setText(kPipesSheet, gColPipeConnectsTo, 4, "{6F9619FF-8B86-D011-B42D-00C04FC964F3}");
    g->setText(kPipesSheet, gColPipeJNode, 4, "");
    ExportText_2D(doc, *g, problems);
    EXPECT_EQ(entities().size(), 5u);  // only the third row's
    EXPECT_NE(problems.find("ExportText_2D: pipe MH2~MH9: node MH9 is not on the Nodes sheet"), std::string::npos)
        << problems;
    EXPECT_NE(problems.find("\"NOSUCH\" is not in the library"), std::string::npos) << problems;
    EXPECT_NE(problems.find("ExportText_2D: pipe J(MH1,8.000,MH2)~G: the J Node \"\" of junction J(MH1,8.000,MH2) is "
                            "not a point; no texts."),
              std::string::npos)
        << problems;
}

}  // namespace
}  // namespace fluvanta::exchange

namespace fluvanta::exchange {
namespace {

class CadArrowTest : public CadTextTest {
protected:
    void TearDown() override {
        gArrowSpacing = 10;
        CadTextTest::TearDown();
    }
};

TEST_F(CadArrowTest, TipEighteenFromTheUpNodeWithBarbsBehind) {
    node(1, "MH1", 100, 200, "C");
    node(2, "MH2", 100, 180, "C");
    pipeRow(1, "MH2", "MH1", 9.0, 10.0);
    gArrowSpacing = 10;
    ExportArrows_2D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    ASSERT_EQ(entities().size(), 1u);
    const auto& a = Lw(entities()[0]);
    ASSERT_EQ(a.vertices.size(), 3u);
    EXPECT_NEAR(a.vertices[1].x, 100, 1e-12);
    EXPECT_NEAR(a.vertices[1].y, 182, 1e-12);  // 18 from the up node, southwards
    EXPECT_FALSE(a.closed());
    EXPECT_EQ(entities()[0].layer, "Storm_Arrows");
    EXPECT_EQ(entities()[0].colourIndex, 7);
    for (int i : {0, 2}) EXPECT_NEAR(a.vertices[i].y - 182, 0.5 * std::cos(0.39269908169872375), 1e-12);
    EXPECT_NEAR(std::fabs(a.vertices[0].x - a.vertices[2].x), 2 * 0.5 * std::sin(0.39269908169872375), 1e-12);
    EXPECT_NEAR(a.vertices[0].y - 182, 0.462, 5e-4);
    EXPECT_NEAR(std::fabs(a.vertices[0].x - a.vertices[2].x), 0.383, 5e-4);
}

// A pipe whose down node is the Nodes sheet's first row, and a branch 10
// long whose down end is a junction: its arrow points at the J Node point.
// In 3D the barbs stand as in plan, 0.5 back either side of the tip.
TEST_F(CadArrowTest, AJunctionsArrowPointsAtItsJNodePoint) {
    node(1, "MH2", 100, 180, "C");
    node(2, "MH1", 100, 200, "C");
    node(3, "G", 106, 200, "C");
    pipeRow(1, "MH2", "MH1", 9.0, 10.0);
    pipeRow(2, "J(MH1,8.000,MH2)", "G", 9.5, 10.0);
    g->setText(kPipesSheet, gColPipeConnectsTo, 2, "{6F9619FF-8B86-D011-B42D-00C04FC964F1}");
    g->setText(kPipesSheet, gColPipeJNode, 2, "100.000,192.000");
    g->setText(kPipesSheet, gColPipeLength, 2, "10");
    ExportArrows_2D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    ASSERT_EQ(entities().size(), 2u);
    EXPECT_NEAR(Lw(entities()[0]).vertices.at(1).y, 182, 1e-12);
    // 9 of the branch's 10 from G (106, 200) towards (100, 192).
    const auto& tip = Lw(entities()[1]).vertices.at(1);
    EXPECT_NEAR(tip.x, 106 - 0.9 * 6, 1e-9);
    EXPECT_NEAR(tip.y, 200 - 0.9 * 8, 1e-9);

    gUsersLengthChoice = 1;  // centre to centre: the main pipe's slope length is the square root of 401
    CadDocument d3;
    std::string lines;
    ExportArrows_3D(d3, *g, lines);
    ASSERT_GE(d3.drawing().modelSpace()->entities.size(), 1u);
    const auto* p = d3.drawing().modelSpace()->entities[0].as<cad::PolylineData>();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->vertices.size(), 3u);
    const double tipY = 200 - 0.9 * std::sqrt(401.0);
    const double across = 0.5 * std::sin(0.39269908169872375), back = 0.5 * std::cos(0.39269908169872375);
    const double want[3][2] = {{100 - across, tipY + back}, {100, tipY}, {100 + across, tipY + back}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(p->vertices[static_cast<std::size_t>(i)].location.x, want[i][0], 1e-9) << i;
        EXPECT_NEAR(p->vertices[static_cast<std::size_t>(i)].location.y, want[i][1], 1e-9) << i;
    }
}

TEST_F(CadArrowTest, ThreeDArrowAtTheInvertOfItsTip) {
    gUsersLengthChoice = 1;  // centre to centre: the length is 20
    node(1, "MH1", 100, 200, "C");
    node(2, "MH2", 100, 180, "C");
    pipeRow(1, "MH2", "MH1", 9.0, 10.0);
    ExportArrows_3D(doc, *g, problems);
    ASSERT_EQ(entities().size(), 1u);
    const auto* p = entities()[0].as<cad::PolylineData>();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->vertices.size(), 3u);
    for (const auto& v : p->vertices) EXPECT_NEAR(v.location.z, 9.1, 1e-12);
    EXPECT_FALSE(p->closed());
    // A level pipe 1 long has a length: its arrow at its level, no problem.
    node(2, "MH2", 100, 199, "C");
    pipeRow(1, "MH2", "MH1", 9.0, 9.0);
    CadDocument d;
    std::string lines;
    ExportArrows_3D(d, *g, lines);
    EXPECT_EQ(lines, "");
    ASSERT_EQ(d.drawing().modelSpace()->entities.size(), 1u);
    EXPECT_NEAR(d.drawing().modelSpace()->entities[0].as<cad::PolylineData>()->vertices.at(1).location.y, 199.1, 1e-9);
}

TEST_F(CadArrowTest, CurvedPipesWithASettingOutsideTheRangeStayOnThePipe) {
    node(1, "MH1", 100, 200, "C");
    node(2, "MH2", 100, 180, "C");
    pipeRow(1, "MH2", "MH1", 9.0, 10.0);
    g->setText(kPipesSheet, gColPipeRadius, 1, "30");
    const std::string arc = CStr(60 * std::asin(1.0 / 3));  // the arc's length
    // A length longer than the arc (25) puts the tip at 0 percent on the
    // down node all the same.
    // A hair under 100 percent the tip is a hair from the up node: 1e-7 of
    // the arc's 20.39 m.
    const std::pair<double, std::string> cases[] = {{150.0, arc}, {100.0, arc},         {99.99999, arc},
                                                    {0.0, arc},   {-20.0, arc},         {0.0, "25"}};
    for (const auto& [pc, length] : cases) {
        g->setText(kPipesSheet, gColPipeLength, 1, length);
        CadDocument d;
        gArrowSpacing = pc;
        ExportArrows_2D(d, *g, problems);
        const auto& ents = d.drawing().modelSpace()->entities;
        ASSERT_EQ(ents.size(), 1u) << pc;
        const auto& tip = ents[0].as<cad::LwPolylineData>()->vertices[1];
        const double toUp = std::hypot(tip.x - 100, tip.y - 200), toDown = std::hypot(tip.x - 100, tip.y - 180);
        if (pc >= 100)
            EXPECT_NEAR(toUp, 0, 1e-9) << pc;
        else if (pc > 99)
            EXPECT_NEAR(toUp, 1e-7 * 60 * std::asin(1.0 / 3), 1e-9) << pc;
        else
            EXPECT_NEAR(toDown, 0, 1e-6) << pc;
    }
    EXPECT_EQ(problems, "");
    // Part way along, the barbs stand behind the tip, seen from the down
    // node: their middle 0.5 cos(pi/8) back from the tip, away from MH2.
    gArrowSpacing = 50;
    g->setText(kPipesSheet, gColPipeLength, 1, arc);
    CadDocument d;
    ExportArrows_2D(d, *g, problems);
    const auto& v = d.drawing().modelSpace()->entities.at(0).as<cad::LwPolylineData>()->vertices;
    ASSERT_EQ(v.size(), 3u);
    const double toDown = std::hypot(100 - v[1].x, 180 - v[1].y);
    ASSERT_GT(toDown, 1);
    const double ux = (100 - v[1].x) / toDown, uy = (180 - v[1].y) / toDown;
    const double back = 0.5 * std::cos(0.39269908169872375);
    EXPECT_NEAR((v[0].x + v[2].x) / 2, v[1].x - back * ux, 1e-9);
    EXPECT_NEAR((v[0].y + v[2].y) / 2, v[1].y - back * uy, 1e-9);
}

// An arrow at 0 percent has its tip on the down node, where no chord runs on
// from it: it points the way the arc runs there. MH1 (100, 200) to MH2
// (100, 180) on a radius of 30: the centre is sqrt(30^2 - 10^2) = 28.2843 off
// the chord's middle, west of it, the arc's middle at (101.7157, 190). At MH2
// the radius from the centre is (28.2843, -10), so the arc runs on there along
// (-10, -28.2843) / 30, and the barbs' middle stands 0.5 cos(pi/8) back up it.
TEST_F(CadArrowTest, ACurvedArrowOnItsDownNodePointsTheWayTheArcRunsThere) {
    gUsersLengthChoice = 1;  // centre to centre: the 3D arrow's length is the arc's too
    node(1, "MH1", 100, 200, "C");
    node(2, "MH2", 100, 180, "C");
    pipeRow(1, "MH2", "MH1", 9.0, 10.0);
    g->setText(kPipesSheet, gColPipeRadius, 1, "30");
    g->setText(kPipesSheet, gColPipeLength, 1, CStr(60 * std::asin(1.0 / 3)));
    const double off = std::sqrt(800.0), back = 0.5 * std::cos(0.39269908169872375);
    const struct Case {
        double percent, tipX, tipY, ux, uy;
    } cases[] = {
        {50, 130 - off, 190, 0, 0},  // the arc's middle: on the side away from the centre
        {0, 100, 180, -10 / 30.0, -off / 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        gArrowSpacing = c.percent;
        // (In 3D the tip goes by the slope length, a little past the arc's
        // middle at 50 percent.)
        for (bool threeD : {false, true}) {
            if (threeD && c.percent != 0) continue;
            CadDocument d;
            std::vector<std::array<double, 2>> v;
            if (threeD) {
                ExportArrows_3D(d, *g, problems);
                for (const auto& p : d.drawing().modelSpace()->entities.at(0).as<cad::PolylineData>()->vertices)
                    v.push_back({p.location.x, p.location.y});
            } else {
                ExportArrows_2D(d, *g, problems);
                for (const auto& p : d.drawing().modelSpace()->entities.at(0).as<cad::LwPolylineData>()->vertices)
                    v.push_back({p.x, p.y});
            }
            ASSERT_EQ(v.size(), 3u);
            EXPECT_NEAR(v[1][0], c.tipX, 1e-6);
            EXPECT_NEAR(v[1][1], c.tipY, 1e-6);
            if (c.ux == 0 && c.uy == 0) continue;
            EXPECT_NEAR((v[0][0] + v[2][0]) / 2, c.tipX - back * c.ux, 1e-9);
            EXPECT_NEAR((v[0][1] + v[2][1]) / 2, c.tipY - back * c.uy, 1e-9);
        }
    }
    EXPECT_EQ(problems, "");
}

// The run MH1 -> MH2 -> MH3 of the pipes' test: MH1 (400100, 300200), MH2
// 50 on along (0.6, 0.8), MH3 30 due north of MH2; Lengths 48.8 and 28.8
// (inner wall to inner wall). Each tip stands (1 - p/100) of the Length
// from the up node towards the down node; in 3D by the slope length
// between the inner walls (48.8 in plan falling 0.5, 28.8 falling 0.25) at
// the invert there, p percent of the fall above the down end's 9.50 (the
// inlet) and 9.20 (the down outlet, the inlet being empty).
TEST_F(CadArrowTest, ArrowsOfAThreeNodeRunStandBackFromTheirDownNodes) {
    node(1, "MH1", 400100, 300200, "C");
    node(2, "MH2", 400130, 300240, "C");
    node(3, "MH3", 400130, 300270, "C");
    pipeRow(1, "MH2", "MH1", 9.45, 10.0);
    g->setText(kPipesSheet, gColPipeDownInlet, 1, "9.5");
    g->setText(kPipesSheet, gColPipeLength, 1, "48.8");
    pipeRow(2, "MH3", "MH2", 9.2, 9.45);
    g->setText(kPipesSheet, gColPipeLength, 2, "28.8");
    const double slope1 = std::sqrt(2381.69), slope2 = std::sqrt(829.5025);
    // The barbs' ends from the tip: 0.5 back along the pipe turned 22.5
    // degrees either way, 0.5 cos = 0.46193977 back and 0.5 sin = 0.19134172
    // across; the first on the right looking downstream.
    const double c = 0.46193977, s = 0.19134172;
    const double barbs[2][2][2] = {{{-(0.6 * c - 0.8 * s), -(0.8 * c + 0.6 * s)}, {-(0.6 * c + 0.8 * s), -(0.8 * c - 0.6 * s)}},
                                   {{s, -c}, {-s, -c}}};
    const struct Case {
        double percent;
        bool threeD;
        double tip[2][3];  // per pipe: E, N, level
    } cases[] = {
        {10, false, {{400126.352, 300235.136, 0}, {400130, 300265.92, 0}}},
        {0, false, {{400129.28, 300239.04, 0}, {400130, 300268.8, 0}}},
        {100, false, {{400100, 300200, 0}, {400130, 300240, 0}}},
        {10, true,
         {{400100 + 0.6 * 0.9 * slope1, 300200 + 0.8 * 0.9 * slope1, 9.55}, {400130, 300240 + 0.9 * slope2, 9.225}}},
        {0, true, {{400100 + 0.6 * slope1, 300200 + 0.8 * slope1, 9.5}, {400130, 300240 + slope2, 9.2}}},
        {100, true, {{400100, 300200, 10.0}, {400130, 300240, 9.45}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.percent) + (k.threeD ? " 3D" : " 2D"));
        gArrowSpacing = k.percent;
        CadDocument d;
        std::string lines;
        (k.threeD ? ExportArrows_3D : ExportArrows_2D)(d, *g, lines);
        EXPECT_EQ(lines, "");
        const auto& ents = d.drawing().modelSpace()->entities;
        ASSERT_EQ(ents.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const cad::Entity& e = ents[i];
            EXPECT_EQ(e.layer, "Storm_Arrows");
            EXPECT_EQ(e.colourIndex, 7);
            EXPECT_FALSE(e.trueColour.has_value());
            EXPECT_EQ(e.lineType, "");
            std::vector<std::array<double, 3>> v;
            if (k.threeD) {
                const auto* p = e.as<cad::PolylineData>();
                ASSERT_NE(p, nullptr);
                EXPECT_FALSE(p->closed());
                for (const auto& q : p->vertices) v.push_back({q.location.x, q.location.y, q.location.z});
            } else {
                const auto& p = Lw(e);
                EXPECT_FALSE(p.closed());
                EXPECT_EQ(p.constantWidth, 0);
                for (const auto& q : p.vertices) {
                    EXPECT_EQ(q.bulge, 0);
                    v.push_back({q.x, q.y, 0});
                }
            }
            ASSERT_EQ(v.size(), 3u);
            const auto& t = k.tip[i];
            const double want[3][2] = {{t[0] + barbs[i][0][0], t[1] + barbs[i][0][1]},
                                       {t[0], t[1]},
                                       {t[0] + barbs[i][1][0], t[1] + barbs[i][1][1]}};
            for (std::size_t j = 0; j < 3; ++j) {
                EXPECT_NEAR(v[j][0], want[j][0], 1e-7) << j;
                EXPECT_NEAR(v[j][1], want[j][1], 1e-7) << j;
                EXPECT_NEAR(v[j][2], t[2], 1e-9) << j;
            }
        }
    }
}

// A bend shorter than a metre: MH1 (100, 200.8) to MH2 (100, 200) on a
// radius of 0.5, centre to centre, neither node with a chamber. The centre
// stands 0.3 west of the chord's middle, at (99.7, 200.4); MH1 lies at the
// angle atan(4/3) = 0.9272952 from it and the arc runs clockwise through
// 2 asin(0.8) = 1.8545904 to MH2, 0.9272952 long. Falling 0.1 from 10.0 to
// 9.9, the pipe is that arc times sqrt(0.65) / 0.8 long in 3D. At 50
// percent the tip walks half of that along the arc, and its level falls by
// the share of the arc walked: 10 - 0.1 * sqrt(0.65) / 1.6.
TEST_F(CadArrowTest, AShortBendsArrowStandsAtTheInvertOfItsTip) {
    gUsersLengthChoice = 1;
    node(1, "MH1", 100, 200.8);
    node(2, "MH2", 100, 200);
    pipeRow(1, "MH2", "MH1", 9.9, 10.0);
    g->setText(kPipesSheet, gColPipeRadius, 1, "0.5");
    gArrowSpacing = 50;
    ExportArrows_3D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    ASSERT_EQ(entities().size(), 1u);
    const auto* p = entities()[0].as<cad::PolylineData>();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->vertices.size(), 3u);
    const double walked = 0.5 * 0.5 * 1.8545904 * std::sqrt(0.65) / 0.8;  // along the arc
    const double angle = 0.9272952 - walked / 0.5;
    EXPECT_NEAR(p->vertices[1].location.x, 99.7 + 0.5 * std::cos(angle), 1e-6);
    EXPECT_NEAR(p->vertices[1].location.y, 200.4 + 0.5 * std::sin(angle), 1e-6);
    for (const auto& v : p->vertices) EXPECT_NEAR(v.location.z, 10 - 0.1 * std::sqrt(0.65) / 1.6, 1e-7);
}

// The example of a pipe 50 long on a bearing whose tangent is 30/40: up
// node MH1 (400100, 300200), down node MH2 (400130, 300240), so the pipe
// runs along (0.6, 0.8). At 50 percent the tip is the middle (400115,
// 300220); the barbs trail back 0.5 cos(pi/8) along (-0.6, -0.8) and stand
// 0.5 sin(pi/8) either side: the first on the right looking downstream,
// along (0.8, -0.6). In 3D (centre to centre, 10.0 falling to 9.5) the
// arrow is at the invert of its tip, half the fall above 9.5.
TEST_F(CadArrowTest, AnObliquePipesArrowAtItsMiddlePointsDownstream) {
    gUsersLengthChoice = 1;
    node(1, "MH1", 400100, 300200, "C");
    node(2, "MH2", 400130, 300240, "C");
    pipeRow(1, "MH2", "MH1", 9.5, 10.0);
    g->setText(kPipesSheet, gColPipeLength, 1, "50");
    gArrowSpacing = 50;
    const double c = 0.5 * std::cos(3.14159265358979323846 / 8), s = 0.5 * std::sin(3.14159265358979323846 / 8);
    const double want[3][2] = {{400115 - 0.6 * c + 0.8 * s, 300220 - 0.8 * c - 0.6 * s},
                               {400115, 300220},
                               {400115 - 0.6 * c - 0.8 * s, 300220 - 0.8 * c + 0.6 * s}};
    ExportArrows_2D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    ASSERT_EQ(entities().size(), 1u);
    EXPECT_EQ(entities()[0].layer, "Storm_Arrows");
    const auto& v = Lw(entities()[0]).vertices;
    ASSERT_EQ(v.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(v[i].x, want[i][0], 1e-9) << i;
        EXPECT_NEAR(v[i].y, want[i][1], 1e-9) << i;
        EXPECT_EQ(v[i].bulge, 0) << i;
    }
    // In 3D the slope length, the square root of 2500.25, puts the tip a
    // hair past the middle: half of it from MH1 along the pipe.
    CadDocument d3;
    ExportArrows_3D(d3, *g, problems);
    EXPECT_EQ(problems, "");
    ASSERT_EQ(d3.drawing().modelSpace()->entities.size(), 1u);
    const cad::Entity& e3 = d3.drawing().modelSpace()->entities[0];
    EXPECT_EQ(e3.layer, "Storm_Arrows");
    EXPECT_EQ(e3.colourIndex, 7);
    const auto* p = e3.as<cad::PolylineData>();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->vertices.size(), 3u);
    const double half = 0.5 * std::sqrt(2500.25);
    EXPECT_NEAR(p->vertices[1].location.x, 400100 + 0.6 * half, 1e-9);
    EXPECT_NEAR(p->vertices[1].location.y, 300200 + 0.8 * half, 1e-9);
    for (const auto& q : p->vertices) EXPECT_NEAR(q.location.z, 9.75, 1e-9);
}

// Rows whose down end cannot be placed have no arrow, each with a line: a
// junction whose J Node point is missing or half written (an arrow aimed at
// the origin hundreds of kilometres off would be drawn otherwise), and a row
// naming only its up node.
TEST_F(CadArrowTest, ARowWhoseDownEndCannotBePlacedHasNoArrowAndALine) {
    node(1, "MH2", 400100, 300180, "C");
    node(2, "MH1", 400100, 300200, "C");
    node(3, "G", 400106, 300200, "C");
    pipeRow(1, "MH2", "MH1", 9.0, 10.0);
    const struct Case {
        const char* down;
        const char* jNode;
    } cases[] = {
        {"J(MH1,8.000,MH2)", ""},
        {"J(MH1,8.000,MH2)", "400100.000"},
        {"J(MH1,8.000,MH2)", "400100.000,"},
        {"J(MH1,8.000,MH2)", "east,north"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.down) + " / " + c.jNode);
        pipeRow(2, c.down, "G", 9.5, 10.0);
        g->setText(kPipesSheet, gColPipeConnectsTo, 2, "{6F9619FF-8B86-D011-B42D-00C04FC964F1}");
        g->setText(kPipesSheet, gColPipeJNode, 2, c.jNode);
        g->setText(kPipesSheet, gColPipeLength, 2, "10");
        for (bool threeD : {false, true}) {
            CadDocument d;
            std::string lines;
            (threeD ? ExportArrows_3D : ExportArrows_2D)(d, *g, lines);
            const auto& ents = d.drawing().modelSpace()->entities;
            ASSERT_EQ(ents.size(), 1u) << threeD;  // the main pipe's alone
            if (!threeD) {
                EXPECT_NEAR(Lw(ents[0]).vertices.at(1).y, 300182, 1e-9);
            }
            EXPECT_NE(lines.find("ExportArrows_2D: pipe " + std::string(c.down) + "~G: "), std::string::npos) << lines;
            EXPECT_NE(lines.find("no arrow"), std::string::npos) << lines;
        }
    }
}

// In 3D a row without its GUID has no length between its walls: no arrow
// on the up node at the down level, but a line that says so. In 2D the
// arrow stands on the row's Length as before.
TEST_F(CadArrowTest, A3DArrowOfARowWithoutItsGuidIsLeftOutWithALine) {
    node(1, "MH1", 100, 200, "C");
    node(2, "MH2", 100, 180, "C");
    pipeRow(1, "MH2", "MH1", 9.0, 10.0);
    g->setText(kPipesSheet, gColPipeGuid, 1, "");
    CadDocument d3;
    std::string lines;
    ExportArrows_3D(d3, *g, lines);
    EXPECT_TRUE(d3.drawing().modelSpace()->entities.empty());
    EXPECT_NE(lines.find("pipe MH2~MH1: its ends cannot be placed; no arrow."), std::string::npos) << lines;
    CadDocument d2;
    lines.clear();
    ExportArrows_2D(d2, *g, lines);
    EXPECT_EQ(d2.drawing().modelSpace()->entities.size(), 1u);
}

// Two nodes not yet placed apart (both at the point first given them) and a
// level pipe: the pipe has no length. In 3D its arrow still stands, on the
// nodes' point at the pipe's level 9.0, and a line says why, for a straight
// pipe and a curved one alike.
TEST_F(CadArrowTest, A3DArrowOfAPipeOfNoLengthIsReported) {
    node(1, "MH1", 100, 200);
    node(2, "MH2", 100, 200);
    pipeRow(1, "MH2", "MH1", 9.0, 9.0);
    const struct Case {
        const char* radius;
        const char* line;
    } cases[] = {
        {"0", "ExportArrows_2D: pipe MH2~MH1: its length is 0; the arrow is at its down level.\r\n"},
        {"30", "ExportArrows_2D: pipe MH2~MH1: its length is 0; the arrow is on its up node.\r\n"},
        {"-30", "ExportArrows_2D: pipe MH2~MH1: its length is 0; the arrow is on its up node.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        g->setText(kPipesSheet, gColPipeRadius, 1, c.radius);
        CadDocument d;
        std::string lines;
        ExportArrows_3D(d, *g, lines);
        EXPECT_EQ(lines, c.line);
        const auto& ents = d.drawing().modelSpace()->entities;
        ASSERT_EQ(ents.size(), 1u);
        const auto* p = ents[0].as<cad::PolylineData>();
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->vertices.at(1).location.x, 100, 1e-9);
        EXPECT_NEAR(p->vertices.at(1).location.y, 200, 1e-9);
        for (const auto& v : p->vertices) EXPECT_EQ(v.location.z, 9.0);
    }
}

// Along a curved pipe the tip lies on the arc and, in 3D, at the invert
// there. MH1 (100, 200) to MH2 (100, 180) on a radius of 30: the centre is
// (100 - sqrt(800), 190) and the arc runs clockwise about it from MH1, at
// an angle of a = asin(1/3) from the centre, through 0 to -a at MH2. A tip
// d along the arc stands at the angle a - d / 30. In 2D d is the Length
// cell's share, the arc's 60a; in 3D the slope length along the arc, 60a
// times k = sqrt(401) / 20 for the fall of 1 from 10.0 to 9.0, and the
// level falls with the share of the arc walked: 10 - d / 60a.
TEST_F(CadArrowTest, ACurvedPipesArrowLiesOnTheArcAtTheInvertThere) {
    gUsersLengthChoice = 1;
    node(1, "MH1", 100, 200, "C");
    node(2, "MH2", 100, 180, "C");
    pipeRow(1, "MH2", "MH1", 9.0, 10.0);
    g->setText(kPipesSheet, gColPipeRadius, 1, "30");
    const double a = std::asin(1.0 / 3), k = std::sqrt(401.0) / 20, cx = 100 - std::sqrt(800.0);
    const struct Case {
        bool threeD;
        double percent;
        double share;  // of the arc, walked from MH1
    } cases[] = {
        {false, 96, 0.04}, {false, 75, 0.25}, {true, 50, 0.5 * k}, {true, 90, 0.1 * k}, {true, 0, 1},
    };
    g->setText(kPipesSheet, gColPipeLength, 1, CStr(60 * a));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.threeD) + " " + std::to_string(c.percent));
        gArrowSpacing = c.percent;
        CadDocument d;
        std::string lines;
        (c.threeD ? ExportArrows_3D : ExportArrows_2D)(d, *g, lines);
        EXPECT_EQ(lines, "");
        const auto& ents = d.drawing().modelSpace()->entities;
        ASSERT_EQ(ents.size(), 1u);
        double x = 0, y = 0;
        if (c.threeD) {
            const auto* p = ents[0].as<cad::PolylineData>();
            ASSERT_NE(p, nullptr);
            ASSERT_EQ(p->vertices.size(), 3u);
            x = p->vertices[1].location.x;
            y = p->vertices[1].location.y;
            for (const auto& q : p->vertices) EXPECT_NEAR(q.location.z, 10 - c.share, 1e-9);
        } else {
            const auto& v = Lw(ents[0]).vertices;
            ASSERT_EQ(v.size(), 3u);
            x = v[1].x;
            y = v[1].y;
        }
        const double angle = a - 2 * a * c.share;
        EXPECT_NEAR(x, cx + 30 * std::cos(angle), 1e-6);
        EXPECT_NEAR(y, 190 + 30 * std::sin(angle), 1e-6);
    }
}

}  // namespace
}  // namespace fluvanta::exchange

namespace fluvanta::exchange {
namespace {

class Cad3DTest : public CadTextTest {};

TEST_F(Cad3DTest, StraightPipeIsALineBetweenItsInvertsWithItsBoreAsThickness) {
    gUsersLengthChoice = 1;
    node(1, "MH1", 100, 200, "C");
    node(2, "MH2", 100, 180, "C");
    pipeRow(1, "MH2", "MH1", 9.0, 10.0);
    ExportPipes_3D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    ASSERT_EQ(entities().size(), 1u);
    const auto* l = entities()[0].as<cad::LineData>();
    ASSERT_NE(l, nullptr);
    EXPECT_DOUBLE_EQ(l->start.z, 9.0);  // down end first
    EXPECT_DOUBLE_EQ(l->start.y, 180);
    EXPECT_DOUBLE_EQ(l->end.z, 10.0);
    EXPECT_DOUBLE_EQ(entities()[0].thickness, 0.15);
    EXPECT_EQ(entities()[0].layer, "Storm");
    // The definition's colour 255 (red in the library's blue-green-red order).
    ASSERT_TRUE(entities()[0].trueColour.has_value());
    EXPECT_EQ(*entities()[0].trueColour, 0xFF0000);
}

// A row with its two IDs but no GUID yet is no pipe in 3D either.
TEST_F(Cad3DTest, ARowWithoutItsGuidIsLeftOutAndReported) {
    node(1, "MH1", 100, 200, "C");
    node(2, "MH2", 100, 180, "C");
    pipeRow(1, "MH2", "MH1", 9.0, 10.0);
    pipeRow(2, "MH2", "MH1", 9.0, 10.0);
    g->setText(kPipesSheet, gColPipeGuid, 2, "");
    ExportPipes_3D(doc, *g, problems);
    EXPECT_EQ(entities().size(), 1u);
    EXPECT_EQ(problems, "ExportPipes_2D: pipe MH2~MH1: its ends cannot be placed; left out.\r\n");
}

// A run of three manholes, MH1 -> MH2 -> MH3, with levels falling
// downstream: MH1 at (400100, 300200), MH2 50 on along (0.6, 0.8) at
// (400130, 300240), MH3 30 due north of it at (400130, 300270). Round
// chambers 1.2 across with walls of 0.15. Each pipe runs from where it
// leaves its down node to where it leaves its up node: the centres
// themselves centre to centre, 0.6 from them at the inner walls and 0.75
// at the outer walls. MH2's inlet stands 50 mm above its outlet (9.50 over
// 9.45); the second pipe has no inlet level, so its down end is at its
// down outlet, 9.20.
TEST_F(Cad3DTest, AThreeNodeRunIsDrawnFromWallToWallAtItsInverts) {
    node(1, "MH1", 400100, 300200, "C");
    node(2, "MH2", 400130, 300240, "C");
    node(3, "MH3", 400130, 300270, "C");
    pipeRow(1, "MH2", "MH1", 9.45, 10.0);
    g->setText(kPipesSheet, gColPipeDownInlet, 1, "9.5");
    pipeRow(2, "MH3", "MH2", 9.2, 9.45);
    const struct Case {
        int rule;
        double ends[2][2][3];  // per pipe: its down end, then its up end (E, N, invert)
    } cases[] = {
        {1, {{{400130, 300240, 9.5}, {400100, 300200, 10.0}}, {{400130, 300270, 9.2}, {400130, 300240, 9.45}}}},
        {2, {{{400129.64, 300239.52, 9.5}, {400100.36, 300200.48, 10.0}},
             {{400130, 300269.4, 9.2}, {400130, 300240.6, 9.45}}}},
        {3, {{{400129.55, 300239.4, 9.5}, {400100.45, 300200.6, 10.0}},
             {{400130, 300269.25, 9.2}, {400130, 300240.75, 9.45}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        gUsersLengthChoice = c.rule;
        CadDocument plan, model;
        std::string lines;
        ExportPipes_2D(plan, *g, lines);
        ExportPipes_3D(model, *g, lines);
        EXPECT_EQ(lines, "");
        const auto& drawn = plan.drawing().modelSpace()->entities;
        const auto& built = model.drawing().modelSpace()->entities;
        ASSERT_EQ(drawn.size(), 2u);
        ASSERT_EQ(built.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const auto& down = c.ends[i][0];
            const auto& up = c.ends[i][1];
            // In plan: a dashed line of no width, down end first, on the
            // definition's layer in its colour.
            const auto& p = Lw(drawn[i]);
            ASSERT_EQ(p.vertices.size(), 2u);
            EXPECT_NEAR(p.vertices[0].x, down[0], 1e-9);
            EXPECT_NEAR(p.vertices[0].y, down[1], 1e-9);
            EXPECT_NEAR(p.vertices[1].x, up[0], 1e-9);
            EXPECT_NEAR(p.vertices[1].y, up[1], 1e-9);
            EXPECT_EQ(p.vertices[0].bulge, 0);
            EXPECT_EQ(p.vertices[1].bulge, 0);
            EXPECT_EQ(p.constantWidth, 0);
            EXPECT_FALSE(p.closed());
            EXPECT_EQ(drawn[i].lineType, "DASHED");
            EXPECT_EQ(drawn[i].layer, "Storm");
            ASSERT_TRUE(drawn[i].trueColour.has_value());
            EXPECT_EQ(*drawn[i].trueColour, 0xFF0000);
            // In 3D: a line from the down invert to the up invert, as thick
            // as the bore.
            const auto* l = built[i].as<cad::LineData>();
            ASSERT_NE(l, nullptr);
            EXPECT_NEAR(l->start.x, down[0], 1e-9);
            EXPECT_NEAR(l->start.y, down[1], 1e-9);
            EXPECT_NEAR(l->start.z, down[2], 1e-12);
            EXPECT_NEAR(l->end.x, up[0], 1e-9);
            EXPECT_NEAR(l->end.y, up[1], 1e-9);
            EXPECT_NEAR(l->end.z, up[2], 1e-12);
            EXPECT_EQ(built[i].thickness, 0.15);
            EXPECT_EQ(built[i].layer, "Storm");
            ASSERT_TRUE(built[i].trueColour.has_value());
            EXPECT_EQ(*built[i].trueColour, 0xFF0000);
        }
    }
}

TEST_F(Cad3DTest, CurvedPipeIsAClosedOutlineOfInvertAndCrown) {
    gUsersLengthChoice = 1;
    node(1, "MH1", 100, 200, "C");
    node(2, "MH2", 100, 180, "C");
    pipeRow(1, "MH2", "MH1", 9.0, 10.0);
    g->setText(kPipesSheet, gColPipeRadius, 1, "30");
    // 0.001 would be 20,390 points along the arc: it is taken as a ten-thousandth too.
    for (double interval : {1.0, 0.0, -2.0, 0.001}) {
        CadDocument d;
        gCadSectionInterval = interval;
        ExportPipes_3D(d, *g, problems);
        const auto& ents = d.drawing().modelSpace()->entities;
        ASSERT_EQ(ents.size(), 1u) << interval;
        const auto* p = ents[0].as<cad::PolylineData>();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->is3d());
        EXPECT_TRUE(p->closed());
        const std::size_t n = p->vertices.size();
        ASSERT_EQ(n % 2, 0u);
        for (const cad::PolylineVertex& v : p->vertices) EXPECT_EQ(v.flags, 32);  // 3D polyline vertices
        if (interval == 1.0) {
            EXPECT_EQ(n, 2u * 22u);  // 20.39 along the arc: 21 steps and the end
            // Between the ends the levels run by the distance along the arc
            // (60 asin(1/3) = 20.3902): 10 m and 20 m from the up end.
            EXPECT_NEAR(p->vertices[10].location.z, 10 - 10 / 20.3902146, 1e-6);
            EXPECT_NEAR(p->vertices[20].location.z, 10 - 20 / 20.3902146, 1e-6);
            EXPECT_NEAR(p->vertices[n - 1 - 10].location.z, 10.15 - 10 / 20.3902146, 1e-6);
            // In plan the points lie on the arc about (100 - sqrt(800), 190),
            // west of the chord, from MH1 at the angle asin(1/3) clockwise:
            // 10 m on is 1/3 of a radian further round. The crown stands over
            // the invert.
            const double a = std::asin(1.0 / 3) - 10 / 30.0, cx = 100 - std::sqrt(800.0);
            for (std::size_t i : {std::size_t{10}, n - 1 - 10}) {
                EXPECT_NEAR(p->vertices[i].location.x, cx + 30 * std::cos(a), 1e-6) << i;
                EXPECT_NEAR(p->vertices[i].location.y, 190 + 30 * std::sin(a), 1e-6) << i;
            }
        } else {
            // Steps of a ten-thousandth of the arc: the middle point stands
            // half way down (a step changes the level by 0.0001).
            EXPECT_NEAR(p->vertices[n / 4].location.z, 9.5, 1e-3) << interval;
        }
        EXPECT_LE(n, 2u * 10001u);
        EXPECT_NEAR(p->vertices[0].location.z, 10.0, 1e-9);                // invert at the up end
        EXPECT_NEAR(p->vertices[n / 2 - 1].location.z, 9.0, 1e-9);         // invert at the down end
        EXPECT_NEAR(p->vertices[n / 2].location.z, 9.15, 1e-9);            // crown at the down end
        EXPECT_NEAR(p->vertices[n - 1].location.z, 10.15, 1e-9);           // crown at the up end
    }
    gCadSectionInterval = 0;
    // In plan the same arc is the bulge of its rise over half its chord:
    // (30 - sqrt(800)) / 10 = 3 - 2 sqrt(2), positive from the down end
    // (anticlockwise, the centre on its left going north).
    CadDocument plan;
    ExportPipes_2D(plan, *g, problems);
    ASSERT_EQ(plan.drawing().modelSpace()->entities.size(), 1u);
    const auto& v = Lw(plan.drawing().modelSpace()->entities[0]).vertices;
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[0].y, 180, 1e-9);
    EXPECT_NEAR(v[0].bulge, 3 - 2 * std::sqrt(2.0), 1e-12);
    EXPECT_EQ(v[1].bulge, 0);
    EXPECT_EQ(problems, "");
}

TEST_F(Cad3DTest, NodeStackFromTheBottomOfTheExcavation) {
    ManholeDetails m = Chamber("C", 1.2, 0, 0.15, 255, "SMH");
    m.mhBaseDepth = 0.225;
    ReplaceDefinitionCollections({m}, {Pipe("150PVC", 0.15, "DASH", "Storm")}, {}, {});
    node(1, "MH1", 100, 200, "C");
    g->setText(kNodesSheet, gColNodeCoverLevel, 1, "10");
    g->setText(kNodesSheet, gColNodeInvertLevel, 1, "8");
    g->setText(kNodesSheet, gColNodeDepth, 1, "2");
    g->setText(kNodeCompSheet, gColNodeCompId, 1, "MH1");
    g->setText(kNodeCompSheet, gColNodeCompExcavation, 1, "-0.15");
    g->setText(kNodeCompSheet, gColNodeCompCoverDepth, 1, "0.1");
    g->setText(kNodeCompSheet, gColNodeCompMakeUp, 1, "0");
    ASSERT_GE(gColsNodeCompChamberRings.size(), 2u);
    const std::int32_t c1 = gColsNodeCompChamberRings[0], c2 = gColsNodeCompChamberRings[1];
    g->setText(kNodeCompSheet, c1, grid::kHeaderRow2, "0.250");
    g->setText(kNodeCompSheet, c2, grid::kHeaderRow2, "0.500");
    g->setText(kNodeCompSheet, c1, 1, "1");
    g->setText(kNodeCompSheet, c2, 1, "1");
    // An empty row and a row naming no node.
    g->setText(kNodeCompSheet, gColNodeCompId, 3, "MH9");
    ExportNodes_3D(doc, *g, problems);
    EXPECT_NE(problems.find("ExportNodes_3D: node MH9 is not on the Nodes sheet"), std::string::npos) << problems;
    std::vector<std::pair<double, double>> pieces;  // level, thickness of each circle
    for (const cad::Entity& e : entities())
        if (const auto* c = e.as<cad::CircleData>()) pieces.push_back({c->centre.z, e.thickness});
    ASSERT_GE(pieces.size(), 5u);
    EXPECT_NEAR(pieces[0].first, 7.85, 1e-9);  // the base
    EXPECT_NEAR(pieces[0].second, 0.225, 1e-12);
    EXPECT_NEAR(pieces[1].first, 8.075, 1e-9);  // the 0.500 ring first, from the last column
    EXPECT_NEAR(pieces[1].second, 0.5, 1e-12);
    EXPECT_NEAR(pieces[2].first, 8.575, 1e-9);
    EXPECT_NEAR(pieces[2].second, 0.25, 1e-12);
    // The cover stands from cover level - cover depth to the cover level, grey.
    EXPECT_NEAR(pieces.back().first, 9.9, 1e-9);
    EXPECT_NEAR(pieces.back().second, 0.1, 1e-12);
    EXPECT_EQ(*entities().back().trueColour, 0x808080);
}

TEST_F(Cad3DTest, RectangularChamberPiecesAreItsFourSidesAndOtherPiecesStack) {
    // A 1.2 wide, 0.9 long chamber: corners 0.6 and 0.45 either side of the node.
    ManholeDetails m = Chamber("R", 0.9, 1.2, 0.15, 255, "SMH");
    m.mhBaseDepth = 0.2;
    ReplaceDefinitionCollections({m}, {Pipe("150PVC", 0.15, "DASH", "Storm")}, {}, {});
    node(1, "MH1", 100, 200, "R");
    g->setText(kNodesSheet, gColNodeCoverLevel, 1, "10");
    g->setText(kNodesSheet, gColNodeInvertLevel, 1, "8");
    g->setText(kNodesSheet, gColNodeDepth, 1, "2");
    g->setText(kNodeCompSheet, gColNodeCompId, 1, "MH1");
    g->setText(kNodeCompSheet, gColNodeCompExcavation, 1, "-0.15");
    g->setText(kNodeCompSheet, gColNodeCompCoverDepth, 1, "0.1");
    g->setText(kNodeCompSheet, gColNodeCompMakeUp, 1, "0");
    ASSERT_GE(gColsNodeCompOthers.size(), 2u);
    g->setText(kNodeCompSheet, gColsNodeCompOthers[0], 1, "0.15");
    g->setText(kNodeCompSheet, gColsNodeCompOthers[1], 1, "0.075");
    ExportNodes_3D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    // The base, from the bottom of the excavation (10 - 0.15 - 2 = 7.85),
    // 0.2 thick: the four sides, each from one corner to the next.
    const double sides[4][4] = {{99.4, 200.45, 100.6, 200.45},
                                {100.6, 200.45, 100.6, 199.55},
                                {100.6, 199.55, 99.4, 199.55},
                                {99.4, 199.55, 99.4, 200.45}};
    std::vector<const cad::Entity*> base;
    for (const cad::Entity& e : entities())
        if (e.as<cad::LineData>() && std::fabs(e.thickness - 0.2) < 1e-12) base.push_back(&e);
    ASSERT_EQ(base.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto* l = base[i]->as<cad::LineData>();
        EXPECT_NEAR(l->start.x, sides[i][0], 1e-9) << i;
        EXPECT_NEAR(l->start.y, sides[i][1], 1e-9) << i;
        EXPECT_NEAR(l->end.x, sides[i][2], 1e-9) << i;
        EXPECT_NEAR(l->end.y, sides[i][3], 1e-9) << i;
        EXPECT_NEAR(l->start.z, 7.85, 1e-9) << i;
        EXPECT_NEAR(l->end.z, 7.85, 1e-9) << i;
    }
    // The other pieces under the round cover stand one on the other from
    // the top of the chamber (7.85 + 0.2 = 8.05); the cover from 9.9.
    auto levelOf = [&](double thickness) {
        for (const cad::Entity& e : entities())
            if (const auto* c = e.as<cad::CircleData>(); c && std::fabs(e.thickness - thickness) < 1e-12) {
                EXPECT_NEAR(c->radius, 0.3, 1e-12) << thickness;  // the default cover's 0.6
                return c->centre.z;
            }
        return -1.0;
    };
    EXPECT_NEAR(levelOf(0.15), 8.05, 1e-9);
    EXPECT_NEAR(levelOf(0.075), 8.2, 1e-9);
    EXPECT_NEAR(levelOf(0.1), 9.9, 1e-9);

    // Turned one radian clockwise, the north-west corner (-0.6, 0.45) goes
    // to (-0.6 cos 1 + 0.45 sin 1, 0.6 sin 1 + 0.45 cos 1).
    gBearingMode = BEARING_MODE_RADIANS;
    node(1, "MH1", 100, 200, "R", "1");
    CadDocument turned;
    ExportNodes_3D(turned, *g, problems);
    gBearingMode = BEARING_MODE_DMS;
    EXPECT_EQ(problems, "");
    const cad::LineData* first = nullptr;
    for (const cad::Entity& e : turned.drawing().modelSpace()->entities)
        if (e.as<cad::LineData>() && std::fabs(e.thickness - 0.2) < 1e-12) {
            first = e.as<cad::LineData>();
            break;
        }
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->start.x, 100.0544805597, 1e-9);
    EXPECT_NEAR(first->start.y, 200.7480186286, 1e-9);
}

// Four nodes side by side, 10 apart, all from the bottom of their
// excavation at 7.85 (cover 10, depth 2, excavation 0.15):
// MH1, a 0.75 x 1.2 chamber turned a quarter, two 0.5 shaft rings, a 0.15
// slab, a 0.05 make-up and a 0.6 x 0.45 rectangular cover; MH2 the same
// chamber unturned with the slab but no shaft; MH3 with no type at all;
// MH4 a round chamber with a cover 0.02 across.
TEST_F(Cad3DTest, ShaftSlabMakeUpAndCoversOfEveryKind) {
    ManholeDetails rect = Chamber("R", 1.2, 0.75, 0.09, 255, "SMH");
    rect.mhBaseDepth = 0.2;
    ManholeDetails round = Chamber("C", 1.2, 0, 0.15, 255, "SMH");
    CoverDetails r600;
    r600.ID = "R600";
    r600.cvShape = "RECTANGLE";
    r600.cvLength = 0.6;
    r600.cvWidth = 0.45;
    CoverDetails tiny;
    tiny.ID = "TINY";
    tiny.cvShape = "CIRCLE";
    tiny.cvLength = 0.02;
    ReplaceDefinitionCollections({rect, round}, {Pipe("150PVC", 0.15, "DASH", "Storm")}, {r600, tiny}, {});
    ASSERT_FALSE(gColsNodeCompShaftRings.empty());
    ASSERT_LT(gColsNodeCompShaftRings.back(), gColNodeCompSlabDepth);
    ASSERT_GE(gColsNodeCompOthers.size(), 2u);
    const std::int32_t shaft = gColsNodeCompShaftRings.front();
    g->setText(kNodeCompSheet, shaft, grid::kHeaderRow2, "0.500");
    const char* ids[] = {"MH1", "MH2", "MH3", "MH4"};
    const char* types[] = {"R", "R", "", "C"};
    for (int i = 0; i < 4; ++i) {
        const int row = i + 1;
        node(row, ids[i], 100 + 10 * i, 200, types[i], i == 0 ? "90" : "");
        g->setText(kNodesSheet, gColNodeCoverLevel, row, "10");
        g->setText(kNodesSheet, gColNodeDepth, row, "2");
        g->setText(kNodeCompSheet, gColNodeCompId, row, ids[i]);
        g->setText(kNodeCompSheet, gColNodeCompExcavation, row, "-0.15");
        g->setText(kNodeCompSheet, gColNodeCompCoverDepth, row, "0.1");
    }
    g->setText(kNodesSheet, gColNodeCoverType, 1, "R600");
    g->setText(kNodesSheet, gColNodeCoverType, 2, "R600");
    g->setText(kNodesSheet, gColNodeCoverType, 4, "TINY");
    g->setText(kNodeCompSheet, gColsNodeCompOthers[0], 2, "0.05");
    g->setText(kNodeCompSheet, gColsNodeCompOthers[1], 2, "0.025");
    g->setText(kNodeCompSheet, shaft, 1, "2");
    for (int row : {1, 2}) g->setText(kNodeCompSheet, gColNodeCompSlabDepth, row, "0.15");
    g->setText(kNodeCompSheet, gColNodeCompMakeUp, 1, "0.05");
    g->setText(kNodeCompSheet, gColsNodeCompOthers[0], 1, "0.075");
    g->setText(kNodeCompSheet, gColsNodeCompOthers[1], 1, "0");
    ExportNodes_3D(doc, *g, problems);
    EXPECT_EQ(problems, "");

    struct Piece {
        const cad::Entity* e;
        bool circle;
        double x, y, z, radius, thickness;
    };
    auto piecesOf = [&](int i) {
        std::vector<Piece> out;
        for (const cad::Entity& e : entities()) {
            if (const auto* c = e.as<cad::CircleData>()) {
                if (std::fabs(c->centre.x - (100 + 10 * i)) < 2)
                    out.push_back({&e, true, c->centre.x, c->centre.y, c->centre.z, c->radius, e.thickness});
            } else if (const auto* l = e.as<cad::LineData>()) {
                if (std::fabs(l->start.x - (100 + 10 * i)) < 2)
                    out.push_back({&e, false, l->start.x, l->start.y, l->start.z, 0, e.thickness});
            }
        }
        return out;
    };
    auto with = [](const std::vector<Piece>& v, bool circle, double thickness) {
        std::vector<Piece> out;
        for (const Piece& p : v)
            if (p.circle == circle && std::fabs(p.thickness - thickness) < 1e-12) out.push_back(p);
        return out;
    };

    // MH1: the base's first side starts at the north-west corner turned a
    // quarter clockwise, (100.6, 200.375).
    const auto mh1 = piecesOf(0);
    const auto base = with(mh1, false, 0.2);
    ASSERT_EQ(base.size(), 4u);
    EXPECT_NEAR(base[0].x, 100.6, 1e-9);
    EXPECT_NEAR(base[0].y, 200.375, 1e-9);
    EXPECT_NEAR(base[0].z, 7.85, 1e-9);
    // Two shaft rings of the shaft diameter from the top of the base (8.05),
    // then the slab and the make-up on them, all about the cover's centre.
    const auto rings = with(mh1, true, 0.5);
    ASSERT_EQ(rings.size(), 2u);
    const auto slab = with(mh1, true, 0.15), makeUp = with(mh1, true, 0.05);
    ASSERT_EQ(slab.size(), 1u);
    ASSERT_EQ(makeUp.size(), 1u);
    const double expected[][2] = {{8.05, 0.45}, {8.55, 0.45}, {9.05, 0.45}, {9.2, 0.45}};
    const Piece* shaftPieces[] = {&rings[0], &rings[1], &slab[0], &makeUp[0]};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(shaftPieces[k]->z, expected[k][0], 1e-9) << k;
        EXPECT_NEAR(shaftPieces[k]->radius, expected[k][1], 1e-12) << k;
        EXPECT_DOUBLE_EQ(shaftPieces[k]->x, rings[0].x) << k;
        EXPECT_DOUBLE_EQ(shaftPieces[k]->y, rings[0].y) << k;
    }
    // The cover's centre: turned a quarter, the chamber's north wall runs
    // from (-0.6, 0.375) to (0.6, 0.375) about the node; the 0.6 cover
    // stands centred on it where the cover bearing (north) meets it, and
    // reaches 0.45 in, so its centre is 0.375 - 0.45 / 2 = 0.15 north.
    EXPECT_NEAR(rings[0].x, 100, 1e-9);
    EXPECT_NEAR(rings[0].y, 200.15, 1e-9);
    // Under the rectangular cover: the 0.075 piece outlined on the cover's
    // corners from 9.25, the piece of 0 not drawn; the cover grey from 9.9.
    const auto other = with(mh1, false, 0.075), cover = with(mh1, false, 0.1);
    ASSERT_EQ(other.size(), 4u);
    EXPECT_TRUE(with(mh1, false, 0).empty());
    ASSERT_EQ(cover.size(), 4u);
    EXPECT_NEAR(other[0].z, 9.25, 1e-9);
    EXPECT_NEAR(cover[0].z, 9.9, 1e-9);
    EXPECT_EQ(*cover[0].e->trueColour, 0x808080);
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(other[static_cast<std::size_t>(k)].x, cover[static_cast<std::size_t>(k)].x) << k;
        EXPECT_DOUBLE_EQ(other[static_cast<std::size_t>(k)].y, cover[static_cast<std::size_t>(k)].y) << k;
    }
    // MH2: no shaft, so its slab is the outline of its unturned corners;
    // the two pieces under its rectangular cover stand one on the other.
    const auto mh2 = piecesOf(1);
    const auto slab2 = with(mh2, false, 0.15);
    ASSERT_EQ(slab2.size(), 4u);
    EXPECT_NEAR(slab2[0].x, 109.625, 1e-9);
    EXPECT_NEAR(slab2[0].y, 200.6, 1e-9);
    EXPECT_NEAR(slab2[0].z, 8.05, 1e-9);
    ASSERT_EQ(with(mh2, false, 0.05).size(), 4u);
    ASSERT_EQ(with(mh2, false, 0.025).size(), 4u);
    EXPECT_NEAR(with(mh2, false, 0.05)[0].z, 8.2, 1e-9);
    EXPECT_NEAR(with(mh2, false, 0.025)[0].z, 8.25, 1e-9);
    // Its cover against the unturned north wall (northing 200.6), centred on
    // the node's easting: 0.3 either side along the wall and 0.45 in. The
    // sides run from the wall's east end, in, across, and back out.
    const double coverCorners[4][2] = {{110.3, 200.6}, {110.3, 200.15}, {109.7, 200.15}, {109.7, 200.6}};
    for (const double thickness : {0.05, 0.025, 0.1}) {
        const auto sides = with(mh2, false, thickness);
        ASSERT_EQ(sides.size(), 4u) << thickness;
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(sides[k].x, coverCorners[k][0], 1e-9) << thickness << " " << k;
            EXPECT_NEAR(sides[k].y, coverCorners[k][1], 1e-9) << thickness << " " << k;
        }
    }
    // MH3: no definition: a make-up of 0 on a chamber 0.001 across, the two
    // other pieces of 0 and the default cover, nothing more.
    const auto mh3 = piecesOf(2);
    ASSERT_EQ(mh3.size(), 4u);
    EXPECT_TRUE(mh3[0].circle);
    EXPECT_NEAR(mh3[0].radius, 0.0005, 1e-12);
    EXPECT_NEAR(mh3[0].z, 7.85, 1e-9);
    EXPECT_EQ(mh3[0].thickness, 0);
    EXPECT_NEAR(mh3[3].radius, 0.3, 1e-12);  // the default cover, 0.6 across
    // MH4: a cover 0.02 across is drawn.
    const auto cover4 = with(piecesOf(3), true, 0.1);
    ASSERT_EQ(cover4.size(), 1u);
    EXPECT_NEAR(cover4[0].radius, 0.01, 1e-12);
    // A cover exactly 0.01 across is none: MH4 ends with its make-up, with
    // neither the other pieces nor the cover (circles of radius 0.005).
    tiny.cvLength = 0.01;
    ReplaceDefinitionCollections({rect, round}, {Pipe("150PVC", 0.15, "DASH", "Storm")}, {r600, tiny}, {});
    CadDocument small;
    std::string lines;
    ExportNodes_3D(small, *g, lines);
    EXPECT_EQ(lines, "");
    int smallCircles = 0;
    for (const cad::Entity& e : small.drawing().modelSpace()->entities)
        if (const auto* c = e.as<cad::CircleData>(); c && std::fabs(c->radius - 0.005) < 1e-12) ++smallCircles;
    EXPECT_EQ(smallCircles, 0);
}

// A shaft with nothing under it (no base, no chamber rings) stands on the
// bottom of the excavation like any other stack: cover 10, depth 2 and
// excavation 0.15 put its two 0.5 rings at 7.85 and 8.35, not the first at
// the cover level above the ground.
TEST_F(Cad3DTest, AShaftWithNothingUnderItStandsOnTheExcavationsBottom) {
    ReplaceDefinitionCollections({Chamber("C", 1.2, 0, 0.15, 255, "SMH")}, {Pipe("150PVC", 0.15, "DASH", "Storm")},
                                 {}, {});
    ASSERT_FALSE(gColsNodeCompShaftRings.empty());
    const std::int32_t shaft = gColsNodeCompShaftRings.front();
    g->setText(kNodeCompSheet, shaft, grid::kHeaderRow2, "0.500");
    node(1, "MH1", 100, 200, "C", "");
    g->setText(kNodesSheet, gColNodeCoverLevel, 1, "10");
    g->setText(kNodesSheet, gColNodeDepth, 1, "2");
    g->setText(kNodeCompSheet, gColNodeCompId, 1, "MH1");
    g->setText(kNodeCompSheet, gColNodeCompExcavation, 1, "-0.15");
    g->setText(kNodeCompSheet, shaft, 1, "2");
    ExportNodes_3D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    std::vector<double> rings;
    for (const cad::Entity& e : entities())
        if (e.as<cad::CircleData>() && std::fabs(e.thickness - 0.5) < 1e-12) rings.push_back(e.as<cad::CircleData>()->centre.z);
    std::sort(rings.begin(), rings.end());
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_NEAR(rings[0], 7.85, 1e-9);
    EXPECT_NEAR(rings[1], 8.35, 1e-9);
}

// A chamber's circle grows by the radius added to it: a 1.2 chamber with
// its 0.15 wall added is a circle of radius 0.75 standing 0.5 high.
TEST_F(Cad3DTest, AnAddedRadiusWidensTheNodeCircle) {
    const cad::Entity& e = AddNodeCircle3D(doc, {100, 200, 7.85}, 1.2, 0.15, 0.5, 255, "SMH");
    const auto* c = e.as<cad::CircleData>();
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->radius, 0.75, 1e-12);
    EXPECT_DOUBLE_EQ(c->centre.z, 7.85);
    EXPECT_DOUBLE_EQ(e.thickness, 0.5);
    EXPECT_EQ(e.layer, "SMH");
}

// A network whose sheet has one landing size only: MH1, a 1.2 round
// chamber, from the bottom of its excavation (10 - 0.15 - 2 = 7.85): its
// 0.225 base, one 0.500 ring, one landing 0.150 (7.85 + 0.225 + 0.5 =
// 8.575) and its make-up of 0 on top of them (8.725).
TEST_F(Cad3DTest, ALandingGroupOfOneSizeStandsOnTheRings) {
    ManholeDetails m = Chamber("C", 1.2, 0, 0.15, 255, "SMH");
    m.mhBaseDepth = 0.225;
    ReplaceDefinitionCollections({m}, {Pipe("150PVC", 0.15, "DASH", "Storm")}, {}, {});
    NodeCompGroupTitles groups;
    groups.chamberRings = {"0.250", "0.500"};
    groups.landings = {"0.150"};
    groups.shaftRings = {"0.500", "0.250"};
    groups.others = {"Frame", "Riser"};
    LayOutNodeComponents(*g, groups);
    ASSERT_EQ(gColsNodeCompLandings.size(), 1u);
    node(1, "MH1", 100, 200, "C");
    g->setText(kNodesSheet, gColNodeCoverLevel, 1, "10");
    g->setText(kNodesSheet, gColNodeDepth, 1, "2");
    g->setText(kNodeCompSheet, gColNodeCompId, 1, "MH1");
    g->setText(kNodeCompSheet, gColNodeCompExcavation, 1, "-0.15");
    g->setText(kNodeCompSheet, gColNodeCompCoverDepth, 1, "0.1");
    g->setText(kNodeCompSheet, gColNodeCompMakeUp, 1, "0");
    g->setText(kNodeCompSheet, gColsNodeCompChamberRings[1], 1, "1");
    g->setText(kNodeCompSheet, gColsNodeCompLandings[0], 1, "1");
    ExportNodes_3D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    std::vector<std::pair<double, double>> pieces;  // level, thickness of each circle
    for (const cad::Entity& e : entities())
        if (const auto* c = e.as<cad::CircleData>()) pieces.push_back({c->centre.z, e.thickness});
    const std::pair<double, double> expected[] = {{7.85, 0.225}, {8.075, 0.5}, {8.575, 0.15}, {8.725, 0}};
    ASSERT_GE(pieces.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NEAR(pieces[i].first, expected[i].first, 1e-9) << i;
        EXPECT_NEAR(pieces[i].second, expected[i].second, 1e-12) << i;
    }
}

// A sheet without an Excavation column (its title cleared) stands the stack
// from cover level - depth: the 0.2 base of MH1 from 10 - 2 = 8.
TEST_F(Cad3DTest, WithoutAnExcavationColumnTheStackStandsFromTheDepth) {
    ManholeDetails m = Chamber("C", 1.2, 0, 0.15, 255, "SMH");
    m.mhBaseDepth = 0.2;
    ReplaceDefinitionCollections({m}, {Pipe("150PVC", 0.15, "DASH", "Storm")}, {}, {});
    node(1, "MH1", 100, 200, "C");
    g->setText(kNodesSheet, gColNodeCoverLevel, 1, "10");
    g->setText(kNodesSheet, gColNodeDepth, 1, "2");
    g->setText(kNodeCompSheet, gColNodeCompId, 1, "MH1");
    g->setText(kNodeCompSheet, gColNodeCompCoverDepth, 1, "0.1");
    ASSERT_GT(gColNodeCompExcavation, 0);
    g->setText(kNodeCompSheet, gColNodeCompExcavation, grid::kHeaderRow1, "");
    g->setText(kNodeCompSheet, gColNodeCompExcavation, grid::kHeaderRow2, "");
    RecomputeWorksheetColumns(*g);
    ASSERT_EQ(gColNodeCompExcavation, 0);
    ExportNodes_3D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    ASSERT_FALSE(entities().empty());
    const auto* base = entities()[0].as<cad::CircleData>();
    ASSERT_NE(base, nullptr);
    EXPECT_NEAR(base->centre.z, 8.0, 1e-9);
    EXPECT_NEAR(entities()[0].thickness, 0.2, 1e-12);
}

TEST_F(Cad3DTest, WholeThreeDExportReadsBack) {
    node(1, "MH1", 100, 200, "C");
    node(2, "MH2", 100, 180, "C");
    pipeRow(1, "MH2", "MH1", 9.0, 10.0);
    g->setText(kNodeCompSheet, gColNodeCompId, 1, "MH1");
    g->setText(kNodeCompSheet, gColNodeCompId, 2, "MH2");
    CadExportOptions o;
    o.threeD = true;
    for (int i = 1; i <= 6; ++i) o.chkItems[i] = true;
    const std::string path = st.dir.file("net3d.dxf");
    const CadExportResult r = WriteCadDrawing(*g, o, path);
    ASSERT_TRUE(r.written) << r.refused;
    EXPECT_NE(r.problems.find("ExportTrenches_2D3D: the trench widths along the pipes are not known"), std::string::npos);
    cad::Drawing back;
    ASSERT_TRUE(cad::ReadDxfFile(path, back).ok);
    int lines = 0, circles = 0, texts = 0, polys = 0;
    for (const cad::Entity& e : back.modelSpace()->entities) {
        lines += e.type == "LINE";
        circles += e.type == "CIRCLE";
        texts += e.type == "TEXT";
        polys += e.type == "POLYLINE";
    }
    EXPECT_EQ(lines, 1);
    EXPECT_GE(circles, 4);
    EXPECT_EQ(texts, 5);
    EXPECT_EQ(polys, 1);  // the arrow
}

}  // namespace
}  // namespace fluvanta::exchange

namespace fluvanta::exchange {
namespace {

class CadTrenchTest : public CadTextTest {
protected:
    void SetUp() override {
        CadTextTest::SetUp();
        PipeDetails pd = Pipe("150PVC", 0.15, "DASH", "Storm");
        pd.pShallowDepth = 0.6;
        pd.pDeepDepth = 1.0;
        ReplaceDefinitionCollections({Chamber("C", 1.2, 0, 0.15, 255, "SMH")}, {pd}, {}, {});
        node(1, "MH1", 100, 200, "C");
        node(2, "MH2", 100, 180, "C");
        pipeRow(1, "MH2", "MH1", 9.0, 9.1);
    }
    void TearDown() override {
        gTrenchPattern = nullptr;
        CadTextTest::TearDown();
    }
    void pattern(int p, double chainage) {
        gTrenchPattern = [p, chainage](const Grid&, std::int32_t, int& pat, double& ch) {
            pat = p;
            ch = chainage;
            return true;
        };
    }
};

TEST_F(CadTrenchTest, WithoutTheMaterialsNoTrenchAndOneLine) {
    ExportTrenches_2D3D(doc, *g, problems);
    EXPECT_TRUE(entities().empty());
    EXPECT_EQ(problems,
              "ExportTrenches_2D3D: the trench widths along the pipes are not known in this version; no trenches.\r\n");
}

TEST_F(CadTrenchTest, APipeOfATypeNotInTheLibraryHasNoTrenchAndOneLine) {
    pattern(3, 0);
    g->setText(kPipesSheet, gColPipeType, 1, "225CON");
    ExportTrenches_2D3D(doc, *g, problems);
    EXPECT_TRUE(entities().empty());
    EXPECT_EQ(problems,
              "ExportTrenches_2D3D: pipe MH2~MH1: its type \"225CON\" is not in the library; no trench.\r\n");
}

TEST_F(CadTrenchTest, ShallowThroughoutIsTwoEdgesOfTwoVertices) {
    pattern(3, 0);
    ExportTrenches_2D3D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    ASSERT_EQ(entities().size(), 2u);
    // Looking from the down node (south) to the up node (north) the left edge is west.
    const auto& l = Lw(entities()[0]);
    const auto& r = Lw(entities()[1]);
    ASSERT_EQ(l.vertices.size(), 2u);
    EXPECT_NEAR(l.vertices[0].x, 99.7, 1e-9);
    EXPECT_NEAR(r.vertices[0].x, 100.3, 1e-9);
    EXPECT_NEAR(l.vertices[0].y, 180.75, 1e-9);  // the outer wall of the down chamber (0.6 + 0.15)
    EXPECT_NEAR(l.vertices[1].y, 199.25, 1e-9);
    EXPECT_FALSE(l.closed());
    EXPECT_EQ(entities()[0].layer, "Storm_Trenches");
}

// One width throughout: half the shallow or the deep width either side. A
// pattern outside 1 to 4 draws nothing and says why.
TEST_F(CadTrenchTest, OneWidthPatternsAndPatternsOutsideTheList) {
    const std::pair<int, double> cases[] = {{3, 0.3}, {4, 0.5}, {0, 0}, {5, 0}, {-1, 0}};
    for (const auto& [pat, half] : cases) {
        pattern(pat, 0);
        CadDocument d;
        std::string lines;
        ExportTrenches_2D3D(d, *g, lines);
        const auto& e = d.drawing().modelSpace()->entities;
        if (half == 0) {
            EXPECT_TRUE(e.empty()) << pat;
            EXPECT_EQ(lines, "ExportTrenches_2D3D: pipe MH2~MH1: its trench widths are not known; no trench.\r\n") << pat;
            continue;
        }
        EXPECT_EQ(lines, "") << pat;
        ASSERT_EQ(e.size(), 2u) << pat;
        for (std::size_t side = 0; side < 2; ++side) {
            const auto& edge = *e[side].as<cad::LwPolylineData>();
            ASSERT_EQ(edge.vertices.size(), 2u) << pat;
            for (const auto& v : edge.vertices) EXPECT_NEAR(v.x, side == 0 ? 100 - half : 100 + half, 1e-9) << pat;
        }
    }
}

TEST_F(CadTrenchTest, DeepThenShallowStepsAtTheChangePoint) {
    pattern(2, 5);
    ExportTrenches_2D3D(doc, *g, problems);
    ASSERT_EQ(entities().size(), 2u);
    const auto& l = Lw(entities()[0]);
    ASSERT_EQ(l.vertices.size(), 4u);
    EXPECT_NEAR(l.vertices[0].x, 99.5, 1e-9);  // deep half width first
    EXPECT_NEAR(l.vertices[1].x, 99.5, 1e-9);
    EXPECT_NEAR(l.vertices[1].y, 185, 1e-9);  // 5 from the down node's centre
    EXPECT_NEAR(l.vertices[2].x, 99.7, 1e-9);
    EXPECT_NEAR(l.vertices[2].y, 185, 1e-9);
    EXPECT_NEAR(l.vertices[3].x, 99.7, 1e-9);
    // A straight pipe's stepped edges are straight throughout.
    for (std::size_t side = 0; side < 2; ++side)
        for (const auto& v : Lw(entities()[side]).vertices) EXPECT_EQ(v.bulge, 0) << side;
}

// A row with only one of its nodes named is no trench, and says so; the
// whole rows round it keep theirs. A blank row is passed over silently.
// A pipe whose trench cannot be worked out (its widths raise an error) is
// reported with the error's number and text, and the pipe after it still
// gets its trench, in plan and in 3D alike.
TEST_F(CadTrenchTest, AFailingPipeIsReportedAndThePipesAfterItAreDrawn) {
    node(3, "MH3", 100, 160, "C");
    pipeRow(2, "MH3", "MH2", 8.9, 9.0);
    gTrenchPattern = [](const Grid&, std::int32_t row, int& pat, double& ch) {
        if (row == 1) raiseError(6, "MaterialsVolumes");
        pat = 3;
        ch = 0;
        return true;
    };
    using Writer = void (*)(CadDocument&, const Grid&, std::string&);
    for (const Writer write : {Writer{ExportTrenches_2D3D}, Writer{ExportTrenches_3D}}) {
        CadDocument d;
        std::string lines;
        write(d, *g, lines);
        EXPECT_EQ(lines, "ExportTrenches_2D3D: 6, Overflow\r\n");
        const std::vector<cad::Entity>& drawn = d.drawing().modelSpace()->entities;
        ASSERT_EQ(drawn.size(), 2u);  // the two sides of pipe MH3~MH2
        for (const cad::Entity& e : drawn) EXPECT_EQ(e.layer, "Storm_Trenches");
    }
}

TEST_F(CadTrenchTest, ARowNamingOneNodeOnlyIsReported) {
    pattern(3, 0);
    {
        pipeRow(3, "MH2", "MH1", 9.0, 9.1);
        CadDocument d;
        std::string lines;
        ExportTrenches_2D3D(d, *g, lines);
        EXPECT_EQ(d.drawing().modelSpace()->entities.size(), 4u);
        EXPECT_EQ(lines, "");
    }
    const std::pair<const char*, const char*> halves[] = {{"MH2", ""}, {"", "MH1"}};
    for (const auto& [down, up] : halves) {
        test::SetPipe(*g, 2, down, up, "{6F9619FF-8B86-D011-B42D-00C04FC964F2}");
        g->setText(kPipesSheet, gColPipeType, 2, "150PVC");
        pipeRow(3, "MH2", "MH1", 9.0, 9.1);
        CadDocument d;
        std::string lines;
        ExportTrenches_2D3D(d, *g, lines);
        EXPECT_EQ(d.drawing().modelSpace()->entities.size(), 4u) << down << "~" << up;
        EXPECT_NE(lines.find(std::string("ExportTrenches_2D3D: pipe ") + down + "~" + up + ": "), std::string::npos)
            << lines;
    }
}

// A row that names both its nodes but holds no GUID has no ends between its
// walls: no trench at the origin, but a line that says so.
TEST_F(CadTrenchTest, ARowWithoutItsGuidHasNoTrenchAndALine) {
    pattern(3, 0);
    g->setText(kPipesSheet, gColPipeGuid, 1, "");
    ExportTrenches_2D3D(doc, *g, problems);
    EXPECT_TRUE(entities().empty());
    EXPECT_EQ(problems, "ExportTrenches_2D3D: pipe MH2~MH1: its ends cannot be placed; no trench.\r\n");
}

TEST_F(CadTrenchTest, CurvedPipeEdgesBendWithIt) {
    g->setText(kPipesSheet, gColPipeRadius, 1, "-30");
    pattern(3, 0);
    ExportTrenches_2D3D(doc, *g, problems);
    ASSERT_EQ(entities().size(), 2u);
    EXPECT_LT(Lw(entities()[0]).vertices[0].bulge, 0);
    pattern(1, 4);
    CadDocument d2;
    ExportTrenches_2D3D(d2, *g, problems);
    const auto& e = d2.drawing().modelSpace()->entities;
    ASSERT_EQ(e.size(), 2u);
    const auto& l = *e[0].as<cad::LwPolylineData>();
    ASSERT_EQ(l.vertices.size(), 4u);
    EXPECT_LT(l.vertices[0].bulge, 0);
    EXPECT_EQ(l.vertices[1].bulge, 0);  // the step is straight
    EXPECT_LT(l.vertices[2].bulge, 0);
    EXPECT_EQ(problems, "");
    // The arc between the wall points turns through theta = 2 asin(c / 2R),
    // c the chord between them (the one-width edge's ends, both moved by the
    // same offset); the part to the change point 4 m along turns 4 / 30 of
    // it, the part beyond the rest. A negative radius gives negative bulges.
    const auto& one = Lw(entities()[0]);
    // One width: the edges stand square to the bearing between the nodes
    // (north), so each left vertex lies due west of its right one, 0.6 (the
    // shallow width) away, about the point where the arc leaves the wall,
    // which is the outer wall (0.6 + 0.15) from the node's centre.
    const auto& oneRight = Lw(entities()[1]);
    const double centreNorthing[2] = {180, 200};  // MH2 then MH1, both on easting 100
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_NEAR(oneRight.vertices[k].y, one.vertices[k].y, 1e-9) << k;
        EXPECT_NEAR(oneRight.vertices[k].x - one.vertices[k].x, 0.6, 1e-9) << k;
        const double mx = (one.vertices[k].x + oneRight.vertices[k].x) / 2, my = one.vertices[k].y;
        EXPECT_NEAR(std::hypot(mx - 100, my - centreNorthing[k]), 0.75, 1e-9) << k;
    }
    const double c = std::hypot(one.vertices[1].x - one.vertices[0].x, one.vertices[1].y - one.vertices[0].y);
    const double theta = 2 * std::asin(c / 60), theta1 = 4.0 / 30;
    EXPECT_NEAR(one.vertices[0].bulge, -std::tan(theta / 4), 1e-9);
    EXPECT_EQ(one.vertices[1].bulge, 0);
    EXPECT_NEAR(l.vertices[0].bulge, -std::tan(theta1 / 4), 1e-9);
    EXPECT_NEAR(l.vertices[2].bulge, -std::tan((theta - theta1) / 4), 1e-9);
    EXPECT_EQ(l.vertices[3].bulge, 0);
    // Wherever the change point lies it steps there: square across the arc
    // from half the shallow width (0.3) to half the deep (0.5), 0.2 long.
    // At 0 the step stands at the down wall; beyond the far wall the step
    // stands at the up wall, the shallow part taking the whole arc.
    for (const double at : {0.0, 0.5, 30.0}) {
        pattern(1, at);
        CadDocument d3;
        ExportTrenches_2D3D(d3, *g, problems);
        const auto& v = d3.drawing().modelSpace()->entities.at(0).as<cad::LwPolylineData>()->vertices;
        ASSERT_EQ(v.size(), 4u) << at;
        EXPECT_NEAR(std::hypot(v[2].x - v[1].x, v[2].y - v[1].y), 0.2, 1e-9) << at;
        if (at == 0) {
            EXPECT_NEAR(std::hypot(v[1].x - v[0].x, v[1].y - v[0].y), 0, 1e-9);
        }
        if (at == 30) {
            EXPECT_NEAR(std::hypot(v[3].x - v[2].x, v[3].y - v[2].y), 0, 1e-9);
        }
    }
    EXPECT_EQ(problems, "");
}

// A right-hand curve (radius +30): its edges walked from the down wall turn
// anticlockwise, so every arc piece has a positive bulge. The change point
// 0.5 along the arc from the down wall: the edges' first pieces are chords of
// arcs concentric with the pipe's, 0.5 / 30 of a turn, on radius 30 - 0.3
// (the left edge, towards the centre) and 30 + 0.3 (the right).
TEST_F(CadTrenchTest, ARightHandCurveStepsHalfAMetreAlongWithPositiveBulges) {
    g->setText(kPipesSheet, gColPipeRadius, 1, "30");
    pattern(3, 0);
    ExportTrenches_2D3D(doc, *g, problems);
    ASSERT_EQ(entities().size(), 2u);
    const auto& one = Lw(entities()[0]);
    const double c = std::hypot(one.vertices[1].x - one.vertices[0].x, one.vertices[1].y - one.vertices[0].y);
    const double theta = 2 * std::asin(c / 60), theta1 = 0.5 / 30;
    EXPECT_NEAR(one.vertices[0].bulge, std::tan(theta / 4), 1e-9);
    pattern(1, 0.5);
    CadDocument d;
    ExportTrenches_2D3D(d, *g, problems);
    EXPECT_EQ(problems, "");
    const auto& e = d.drawing().modelSpace()->entities;
    ASSERT_EQ(e.size(), 2u);
    const double radii[2] = {30 - 0.3, 30 + 0.3};
    for (int side = 0; side < 2; ++side) {
        const auto& v = e[static_cast<std::size_t>(side)].as<cad::LwPolylineData>()->vertices;
        ASSERT_EQ(v.size(), 4u);
        EXPECT_NEAR(v[0].bulge, std::tan(theta1 / 4), 1e-9) << side;
        EXPECT_EQ(v[1].bulge, 0);
        EXPECT_NEAR(v[2].bulge, std::tan((theta - theta1) / 4), 1e-9) << side;
        EXPECT_EQ(v[3].bulge, 0);
        EXPECT_NEAR(std::hypot(v[1].x - v[0].x, v[1].y - v[0].y), 2 * radii[side] * std::sin(0.5 / 60), 1e-9)
            << side;
        EXPECT_NEAR(std::hypot(v[2].x - v[1].x, v[2].y - v[1].y), 0.2, 1e-9) << side;
    }
    // A tight right-hand curve, radius 0.9 between walls 1.0 apart (MH2 2.5 m
    // from MH1, each outer wall 0.75 from its centre), turns the same way.
    g->setText(kNodesSheet, gColNodeNorthing, 2, "197.5");
    g->setText(kPipesSheet, gColPipeRadius, 1, "0.9");
    pattern(1, 0.2);
    CadDocument tight;
    ExportTrenches_2D3D(tight, *g, problems);
    EXPECT_EQ(problems, "");
    const auto& t = tight.drawing().modelSpace()->entities;
    ASSERT_EQ(t.size(), 2u);
    for (const auto& edge : t) {
        const auto& v = edge.as<cad::LwPolylineData>()->vertices;
        ASSERT_EQ(v.size(), 4u);
        EXPECT_GT(v[0].bulge, 0);
        EXPECT_GT(v[2].bulge, 0);
    }
}

// The right-hand curve of radius 30 from MH1 (100, 200) to MH2 (100, 180)
// has its centre west of the chord's middle, (100 - sqrt(30^2 - 10^2), 190),
// so it leaves each node at the bearing of (10, +-sqrt(800)) / 30: the wall
// points lie 0.75 (the outer wall) along those tangents, at (100.25, 180 +
// k) and (100.25, 200 - k), k = 0.75 sqrt(800) / 30. The trench follows the
// arc of radius 30 through them, about O = (100.25 - sqrt(30^2 - h^2), 190),
// h = 10 - k. Walked from
// the down node, the left edge (west, towards O) of a trench that changes
// width runs on radius 30 - w, the right on 30 + w, its step at the change
// chainage / 30 round from the down wall. A change point a thousand-billionth
// of a metre along (levels on the wide-trench depth, short of it by the last
// binary digit) is the down wall itself, not some 10^13 points to walk.
TEST_F(CadTrenchTest, ACurvedTrenchsVerticesLieOnArcsConcentricWithThePipe) {
    g->setText(kPipesSheet, gColPipeRadius, 1, "30");
    const double k = 0.75 * std::sqrt(800.0) / 30, h = 10 - k;
    const double ox = 100.25 - std::sqrt(900 - h * h), oy = 190;
    const double downAt = std::atan2(-h, 100.25 - ox), upAt = std::atan2(h, 100.25 - ox);
    const auto on = [&](double r, double a) { return std::array<double, 2>{ox + r * std::cos(a), oy + r * std::sin(a)}; };
    const struct {
        int pattern;
        double chainage, w1, w2;
    } cases[] = {{1, 0.5, 0.3, 0.5}, {2, 4.0, 0.5, 0.3}, {1, 1e-12, 0.3, 0.5}, {2, 0.0, 0.5, 0.3}};
    for (const auto& c : cases) {
        pattern(c.pattern, c.chainage);
        CadDocument d;
        std::string lines;
        ExportTrenches_2D3D(d, *g, lines);
        EXPECT_EQ(lines, "") << c.chainage;
        const auto& e = d.drawing().modelSpace()->entities;
        ASSERT_EQ(e.size(), 2u) << c.chainage;
        const double stepAt = downAt + c.chainage / 30;
        for (int side = 0; side < 2; ++side) {
            const double sign = side == 0 ? -1 : 1;
            const std::array<double, 2> expected[4] = {on(30 + sign * c.w1, downAt), on(30 + sign * c.w1, stepAt),
                                                       on(30 + sign * c.w2, stepAt), on(30 + sign * c.w2, upAt)};
            const auto& v = e[static_cast<std::size_t>(side)].as<cad::LwPolylineData>()->vertices;
            ASSERT_EQ(v.size(), 4u) << c.chainage;
            for (std::size_t k = 0; k < 4; ++k) {
                EXPECT_NEAR(v[k].x, expected[k][0], 1e-9) << c.chainage << " side " << side << " vertex " << k;
                EXPECT_NEAR(v[k].y, expected[k][1], 1e-9) << c.chainage << " side " << side << " vertex " << k;
            }
            EXPECT_NEAR(v[0].bulge, std::tan((stepAt - downAt) / 4), 1e-9) << c.chainage;
            EXPECT_NEAR(v[2].bulge, std::tan((upAt - stepAt) / 4), 1e-9) << c.chainage;
        }
    }
}

class TwoPins : public GeotagPinCollection {
public:
    bool exists() const override { return true; }
    int count() const override { return 2; }
    void clear() override {}
    void init() override {}
    void readPins(const std::string&) override {}
    bool pinAt(int i, GeotagPinInfo& pin) const override {
        pin = {400000.0 + i, 200000.0, 10.0, "Photo " + std::to_string(i), 0x00FF00};
        return true;
    }
};

// With every kind ticked, each writer of the drawing runs, in 2D and in 3D:
// the chambers, the pipe, its arrow and the two geotag pins each on their
// layers, and the trenches, whose widths are not known, said so.
TEST_F(Cad3DTest, EveryTickedKindIsDrawn) {
    node(1, "MH1", 100, 200, "C");
    node(2, "MH2", 100, 180, "C");
    pipeRow(1, "MH2", "MH1", 9.0, 10.0);
    g->setText(kNodeCompSheet, gColNodeCompId, 1, "MH1");
    g->setText(kNodeCompSheet, gColNodeCompId, 2, "MH2");
    TwoPins pins;
    GeotagPinCollection* before = setGeotagPins(&pins);
    for (bool threeD : {false, true}) {
        CadExportOptions o;
        o.threeD = threeD;
        for (int i = 1; i <= 6; ++i) o.chkItems[i] = true;
        const std::string path = st.dir.file(threeD ? "all3d.dxf" : "all2d.dxf");
        const CadExportResult r = WriteCadDrawing(*g, o, path);
        ASSERT_TRUE(r.written) << r.refused;
        EXPECT_NE(r.problems.find("ExportTrenches_2D3D: the trench widths along the pipes are not known"),
                  std::string::npos)
            << threeD << r.problems;
        cad::Drawing back;
        ASSERT_TRUE(cad::ReadDxfFile(path, back).ok);
        std::map<std::string, int> onLayer;
        for (const cad::Entity& e : back.modelSpace()->entities) ++onLayer[e.layer];
        EXPECT_GE(onLayer["SMH"], 2) << threeD;
        EXPECT_EQ(onLayer["Storm"], 1) << threeD;
        EXPECT_EQ(onLayer["Storm_Arrows"], 1) << threeD;
        EXPECT_EQ(onLayer[kGeotagPinLayer], 4) << threeD;  // a line and a name for each pin
    }
    // Each tick draws its own kind alone: the chambers (on their layer
    // only), the pipe, the trenches (none here, with their line), the five
    // texts, the arrow, the pins.
    const std::string trenchLine = "ExportTrenches_2D3D: the trench widths along the pipes are not known";
    for (bool threeD : {false, true})
        for (int item : {1, 2, 3, 4, 5, 6}) {
            CadExportOptions o;
            o.threeD = threeD;
            o.chkItems[item] = true;
            const std::string path = st.dir.file("one" + std::to_string(item) + (threeD ? "3d.dxf" : "2d.dxf"));
            const CadExportResult r = WriteCadDrawing(*g, o, path);
            ASSERT_TRUE(r.written) << r.refused;
            EXPECT_EQ(r.problems.find(trenchLine) != std::string::npos, item == 3) << threeD << " " << item;
            cad::Drawing back;
            ASSERT_TRUE(cad::ReadDxfFile(path, back).ok);
            std::map<std::string, int> onLayer;
            for (const cad::Entity& e : back.modelSpace()->entities) ++onLayer[e.layer];
            if (item == 1) {
                EXPECT_EQ(onLayer.size(), 1u) << threeD;
                EXPECT_GE(onLayer["SMH"], 4) << threeD;  // each chamber and its cover
                continue;
            }
            const std::map<int, std::map<std::string, int>> expected{
                {2, {{"Storm", 1}}},
                {3, {}},
                {4, {{"Storm_Text_Inverts", 2}, {"SMH_Text_Nodes", 2}, {"Storm_Text_Gradients", 1}}},
                {5, {{"Storm_Arrows", 1}}},
                {6, {{kGeotagPinLayer, 4}}}};
            EXPECT_EQ(onLayer, expected.at(item)) << threeD << " " << item;
        }
    setGeotagPins(before);
}

TEST_F(CadExportTest, GeotagPinsOnALayerTheDrawingHas) {
    TwoPins pins;
    GeotagPinCollection* before = setGeotagPins(&pins);
    gReportFontSizes[rsCaption] = 10;
    ExportGeotags_2D(doc, problems);
    setGeotagPins(before);
    EXPECT_NE(doc.findLayer(kGeotagPinLayer), nullptr);
    ASSERT_EQ(entities().size(), 4u);
    EXPECT_EQ(entities()[0].type, "LINE");
    EXPECT_EQ(*entities()[0].trueColour, 0xFF00FF);
    const auto* t = entities()[1].as<cad::TextData>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "Photo 1");
    EXPECT_NEAR(t->height, 0.8, 1e-9);
    EXPECT_NEAR(GeotagPinTextHeight(10, true), 10.0 / 60, 1e-12);
}

}  // namespace
}  // namespace fluvanta::exchange

namespace fluvanta::exchange {
namespace {

const cad::PolylineData& Poly(const cad::Entity& e) {
    const auto* p = e.as<cad::PolylineData>();
    EXPECT_NE(p, nullptr);
    static const cad::PolylineData none;
    return p ? *p : none;
}

class CadTrench3DTest : public CadTrenchTest {
protected:
    void SetUp() override {
        CadTrenchTest::SetUp();
        PipeDetails pd = Pipe("150PVC", 0.15, "DASH", "Storm");
        pd.pShallowDepth = 0.6;
        pd.pDeepDepth = 1.0;
        pd.pWallWidth = 0.02;
        pd.pBedDepth = 0.1;
        ReplaceDefinitionCollections({Chamber("C", 1.2, 0, 0.15, 255, "SMH")}, {pd}, {}, {});
        g->setText(kNodesSheet, gColNodeCoverLevel, 1, "11");
        g->setText(kNodesSheet, gColNodeCoverLevel, 2, "10.5");
        gTrenchColour = 0xFF00FF;
    }
};

TEST_F(CadTrench3DTest, OneWidthGivesTwoVerticalFacesFromTheBottomToTheCovers) {
    pattern(3, 0);
    ExportTrenches_3D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    ASSERT_EQ(entities().size(), 2u);
    const auto& left = Poly(entities()[0]);
    ASSERT_EQ(left.vertices.size(), 4u);
    EXPECT_TRUE(left.closed());
    EXPECT_TRUE(left.is3d());
    EXPECT_NEAR(left.vertices[0].location.x, 99.7, 1e-9);  // left seen from the down node
    EXPECT_NEAR(left.vertices[0].location.z, 9.0 - 0.12, 1e-9);
    EXPECT_NEAR(left.vertices[1].location.z, 10.5, 1e-9);
    EXPECT_NEAR(left.vertices[2].location.z, 11.0, 1e-9);
    EXPECT_NEAR(left.vertices[3].location.z, 9.1 - 0.12, 1e-9);
    EXPECT_EQ(left.vertices[0].location.x, left.vertices[1].location.x);  // vertical
    EXPECT_NEAR(Poly(entities()[1]).vertices[0].location.x, 100.3, 1e-9);
    EXPECT_EQ(*entities()[0].trueColour, 0xFF00FF);
}

TEST_F(CadTrench3DTest, AJunctionPipesTrenchTopsOutOnTheMainPipesCoverLine) {
    // A branch from G (104, 188) meets MH2 <- MH1 8 m up from MH2: the ground
    // there is 10.5 + 8 / 20 x (11 - 10.5) = 10.7 (extrapolated along the
    // 4 m branch it would be 11.5).
    node(3, "G", 104, 188, "C");
    g->setText(kNodesSheet, gColNodeCoverLevel, 3, "11.2");
    pipeRow(2, "J(MH1,8.000,MH2)", "G", 9.2, 9.5);
    g->setText(kPipesSheet, gColPipeConnectsTo, 2, "{6F9619FF-8B86-D011-B42D-00C04FC964F1}");
    g->setText(kPipesSheet, gColPipeJNode, 2, "100.000,188.000");
    pattern(3, 0);
    ExportTrenches_3D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    ASSERT_EQ(entities().size(), 4u);
    for (std::size_t face : {2u, 3u}) {
        const auto& f = Poly(entities()[face]);
        ASSERT_EQ(f.vertices.size(), 4u);
        EXPECT_NEAR(f.vertices[0].location.z, 9.2 - 0.12, 1e-9) << face;  // bottom at the junction
        EXPECT_NEAR(f.vertices[1].location.z, 10.7, 1e-9) << face;        // the ground at the junction
        EXPECT_NEAR(f.vertices[2].location.z, 11.2, 1e-9) << face;        // G's cover
        EXPECT_NEAR(f.vertices[0].location.y, 188, 0.31) << face;         // starts at the junction
    }
    // A J Node that holds no point: no trench, and a line that says why.
    g->setText(kPipesSheet, gColPipeJNode, 2, "");
    CadDocument d2;
    std::string lines;
    ExportTrenches_3D(d2, *g, lines);
    EXPECT_EQ(d2.drawing().modelSpace()->entities.size(), 2u);
    EXPECT_NE(lines.find("pipe J(MH1,8.000,MH2)~G: its junction point is not known; no trench."), std::string::npos);
}

// A branch whose trench changes width measures its change levels along the
// branch from the junction point, not from where the main pipe's line
// leaves off: G's outer wall is 0.75 from its centre, so L = 104 - 0.75 -
// 100 = 3.25, and 2.0 along it f = 2 / 3.25. The bottom there is 9.2 +
// f x 0.3 - 0.12, the ground 10.7 + f x (11.2 - 10.7).
TEST_F(CadTrench3DTest, AJunctionPipesStepLevelsRunFromTheJunctionPoint) {
    node(3, "G", 104, 188, "C");
    g->setText(kNodesSheet, gColNodeCoverLevel, 3, "11.2");
    pipeRow(2, "J(MH1,8.000,MH2)", "G", 9.2, 9.5);
    g->setText(kPipesSheet, gColPipeConnectsTo, 2, "{6F9619FF-8B86-D011-B42D-00C04FC964F1}");
    g->setText(kPipesSheet, gColPipeJNode, 2, "100.000,188.000");
    pattern(1, 2.0);
    ExportTrenches_3D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    ASSERT_EQ(entities().size(), 12u);
    const double f = 2.0 / 3.25;
    const auto& step = Poly(entities()[6 + 2]);  // the branch's left step
    ASSERT_EQ(step.vertices.size(), 4u);
    EXPECT_NEAR(step.vertices[0].location.x, 102, 1e-9);    // 2.0 east of the junction point
    EXPECT_NEAR(step.vertices[0].location.y, 188.3, 1e-9);  // left, looking east: north
    EXPECT_NEAR(step.vertices[0].location.z, 9.2 + f * 0.3 - 0.12, 1e-9);
    EXPECT_NEAR(step.vertices[1].location.z, 10.7 + f * 0.5, 1e-9);
}

TEST_F(CadTrench3DTest, ChangingWidthGivesSixFacesWithTheStepsSquareToThePipe) {
    gUsersLengthChoice = 1;
    pattern(1, 2.0);
    ExportTrenches_3D(doc, *g, problems);
    EXPECT_EQ(problems, "");
    ASSERT_EQ(entities().size(), 6u);
    const auto& step = Poly(entities()[2]);
    ASSERT_EQ(step.vertices.size(), 4u);
    EXPECT_NEAR(step.vertices[0].location.y, 182, 1e-9);  // 2.0 from the down node's centre
    EXPECT_NEAR(step.vertices[2].location.y, 182, 1e-9);
    EXPECT_NEAR(step.vertices[0].location.x, 99.7, 1e-9);  // shallow then deep on the left
    EXPECT_NEAR(step.vertices[2].location.x, 99.5, 1e-9);
    // Left faces first, then the right ones, each piece at its own width:
    // the down part shallow, the step from shallow to deep, the up part deep.
    const double firstX[6] = {99.7, 100.3, 99.7, 100.3, 99.5, 100.5};
    const double lastX[6] = {99.7, 100.3, 99.5, 100.5, 99.5, 100.5};
    for (std::size_t face = 0; face < 6; ++face) {
        const auto& f = Poly(entities()[face]);
        ASSERT_EQ(f.vertices.size(), 4u) << face;
        EXPECT_NEAR(f.vertices[0].location.x, firstX[face], 1e-9) << face;
        EXPECT_NEAR(f.vertices[3].location.x, lastX[face], 1e-9) << face;
    }
    EXPECT_NEAR(Poly(entities()[3]).vertices[2].location.y, 182, 1e-9);
    for (std::size_t face = 0; face < 6; ++face) EXPECT_TRUE(Poly(entities()[face]).closed()) << face;
    // The change levels: 2.0 over the length between the outer walls.
    double dX = 0, dY = 0, uX = 0, uY = 0, plan = 0;
    const double length = PipeLineBetweenWalls(*g, 1, "{6F9619FF-8B86-D011-B42D-00C04FC964F1}", 3, dX, dY, uX, uY, "", plan);
    ASSERT_NEAR(length, 18.5, 1e-3);
    const double f = 2.0 / length;
    EXPECT_NEAR(step.vertices[0].location.z, 9.0 + f * 0.1 - 0.12, 1e-9);
    EXPECT_NEAR(step.vertices[1].location.z, 10.5 + f * 0.5, 1e-9);
}

// A pipe running north-north-east, MH2 (100, 180) up to MH1 (112, 196): 20
// long on the bearing whose step is (0.6, 0.8) a metre, so the left side
// lies on (-0.8, 0.6) and the right on (0.8, -0.6). Its wall points stand
// 0.75 in from each centre: (100.45, 180.6) and (111.55, 195.4); the change
// point 5 from MH2's centre is (103, 184). Half widths 0.3 (shallow) and
// 0.5 (deep). In plan each edge runs down wall, change point at the first
// width, change point at the second, up wall; in 3D the faces stand on the
// same points, the change levels 5 / L along, L = sqrt(18.5^2 + 0.1^2)
// between the walls with the levels 9.0 and 9.1. A change chainage of 0
// puts the change point on MH2's centre, behind the down wall.
struct DiagonalTrench {
    int pattern;
    double chainage, w1, w2;
    double change[2];
};
constexpr DiagonalTrench kDiagonalTrenches[] = {{1, 5, 0.3, 0.5, {103, 184}},
                                                {2, 5, 0.5, 0.3, {103, 184}},
                                                {3, 0, 0.3, 0.3, {103, 184}},
                                                {4, 0, 0.5, 0.5, {103, 184}},
                                                {1, 0, 0.3, 0.5, {100, 180}}};
constexpr double kDownWall[2] = {100.45, 180.6}, kUpWall[2] = {111.55, 195.4};

std::array<double, 2> Beside(const double (&at)[2], bool left, double w) {
    return left ? std::array<double, 2>{at[0] - 0.8 * w, at[1] + 0.6 * w}
                : std::array<double, 2>{at[0] + 0.8 * w, at[1] - 0.6 * w};
}

TEST_F(CadTrenchTest, ADiagonalPipesEdgesStandSquareToItsBearing) {
    node(1, "MH1", 112, 196, "C");
    for (const DiagonalTrench& c : kDiagonalTrenches) {
        pattern(c.pattern, c.chainage);
        CadDocument d;
        std::string lines;
        ExportTrenches_2D3D(d, *g, lines);
        EXPECT_EQ(lines, "") << c.pattern;
        const auto& e = d.drawing().modelSpace()->entities;
        ASSERT_EQ(e.size(), 2u) << c.pattern;
        for (const bool left : {true, false}) {
            std::vector<std::array<double, 2>> expected;
            expected.push_back(Beside(kDownWall, left, c.w1));
            if (c.pattern <= 2) {
                expected.push_back(Beside(c.change, left, c.w1));
                expected.push_back(Beside(c.change, left, c.w2));
            }
            expected.push_back(Beside(kUpWall, left, c.w2));
            const auto& v = e[left ? 0 : 1].as<cad::LwPolylineData>()->vertices;
            ASSERT_EQ(v.size(), expected.size()) << c.pattern;
            for (std::size_t k = 0; k < v.size(); ++k) {
                EXPECT_NEAR(v[k].x, expected[k][0], 1e-9) << c.pattern << " left " << left << " vertex " << k;
                EXPECT_NEAR(v[k].y, expected[k][1], 1e-9) << c.pattern << " left " << left << " vertex " << k;
                EXPECT_EQ(v[k].bulge, 0);
            }
        }
    }
}

TEST_F(CadTrench3DTest, ADiagonalPipesFacesStandOnItsEdgesFromTheBottomToTheCovers) {
    node(1, "MH1", 112, 196, "C");
    const double downBottom = 9.0 - 0.12, upBottom = 9.1 - 0.12;
    for (const DiagonalTrench& c : kDiagonalTrenches) {
        const double f = c.chainage / std::sqrt(18.5 * 18.5 + 0.1 * 0.1);
        const double changeBottom = 9.0 + f * 0.1 - 0.12, changeTop = 10.5 + f * (11.0 - 10.5);
        const auto& kChange = c.change;
        pattern(c.pattern, c.chainage);
        CadDocument d;
        std::string lines;
        ExportTrenches_3D(d, *g, lines);
        EXPECT_EQ(lines, "") << c.pattern;
        // Each face as its two plan points and its levels at vertices 1 to 4.
        struct Expected {
            std::array<double, 2> from, to;
            double z[4];
        };
        std::vector<Expected> faces;
        if (c.pattern > 2) {
            for (const bool left : {true, false})
                faces.push_back({Beside(kDownWall, left, c.w1), Beside(kUpWall, left, c.w1),
                                 {downBottom, 10.5, 11.0, upBottom}});
        } else {
            for (const bool left : {true, false})
                faces.push_back({Beside(kDownWall, left, c.w1), Beside(kChange, left, c.w1),
                                 {downBottom, 10.5, changeTop, changeBottom}});
            for (const bool left : {true, false})
                faces.push_back({Beside(kChange, left, c.w1), Beside(kChange, left, c.w2),
                                 {changeBottom, changeTop, changeTop, changeBottom}});
            for (const bool left : {true, false})
                faces.push_back({Beside(kChange, left, c.w2), Beside(kUpWall, left, c.w2),
                                 {changeBottom, changeTop, 11.0, upBottom}});
        }
        const auto& e = d.drawing().modelSpace()->entities;
        ASSERT_EQ(e.size(), faces.size()) << c.pattern;
        for (std::size_t i = 0; i < faces.size(); ++i) {
            const auto& v = Poly(e[i]).vertices;
            ASSERT_EQ(v.size(), 4u) << c.pattern << " face " << i;
            EXPECT_TRUE(Poly(e[i]).closed());
            for (std::size_t k = 0; k < 4; ++k) {
                const std::array<double, 2>& at = k < 2 ? faces[i].from : faces[i].to;
                EXPECT_NEAR(v[k].location.x, at[0], 1e-9) << c.pattern << " face " << i << " vertex " << k;
                EXPECT_NEAR(v[k].location.y, at[1], 1e-9) << c.pattern << " face " << i << " vertex " << k;
                EXPECT_NEAR(v[k].location.z, faces[i].z[k], 1e-9) << c.pattern << " face " << i << " vertex " << k;
            }
        }
    }
}

// Two chambers whose outer walls touch (MH2 1.5 m from MH1, each wall
// 0.75 from its centre) and a level pipe leave no length between the walls:
// a trench that changes width there has no change levels (the change
// chainage over a length of 0), so it is refused with a line; one width
// throughout is still two faces standing at the touching walls.
TEST_F(CadTrench3DTest, AStepOnAPipeOfNoLengthIsRefusedWithALine) {
    g->setText(kNodesSheet, gColNodeNorthing, 2, "198.5");
    g->setText(kPipesSheet, gColPipeDownOutlet, 1, "9");
    g->setText(kPipesSheet, gColPipeUpOutlet, 1, "9");
    const struct {
        int pattern;
        std::size_t faces;
        const char* lines;
    } cases[] = {
        {1, 0, "ExportTrenches_2D3D: pipe MH2~MH1: its length is 0; the trench cannot change width.\r\n"},
        {2, 0, "ExportTrenches_2D3D: pipe MH2~MH1: its length is 0; the trench cannot change width.\r\n"},
        {3, 2, ""},
    };
    for (const auto& c : cases) {
        pattern(c.pattern, 0.5);
        CadDocument d;
        std::string lines;
        ExportTrenches_3D(d, *g, lines);
        EXPECT_EQ(lines, c.lines) << c.pattern;
        const auto& ents = d.drawing().modelSpace()->entities;
        ASSERT_EQ(ents.size(), c.faces) << c.pattern;
        for (const auto& e : ents)
            for (const auto& v : Poly(e).vertices) EXPECT_NEAR(v.location.y, 199.25, 1e-9) << c.pattern;
    }
}

// A closed face of a bottom edge and its top edge walked back: vertex i
// and vertex n - 1 - i stand one above the other.
void ExpectVertical(const cad::PolylineData& face) {
    const std::size_t n = face.vertices.size();
    ASSERT_EQ(n % 2, 0u);
    for (std::size_t i = 0; i < n / 2; ++i) {
        EXPECT_NEAR(face.vertices[n - 1 - i].location.x, face.vertices[i].location.x, 1e-9) << i << " of " << n;
        EXPECT_NEAR(face.vertices[n - 1 - i].location.y, face.vertices[i].location.y, 1e-9) << i << " of " << n;
    }
}

// The right-hand curve of radius 30 between the walls (100.25, 200 - k) and
// (100.25, 180 + k), k = 0.75 sqrt(800) / 30, about O = (100.25 - sqrt(30^2 -
// h^2), 190), h = 10 - k (the arc the plan edges follow too). Walked from the
// up wall at a point every 5 along the arc of A = 60 asin(h / 30), the first
// side (offset -w, left of that travel: east, away from O) runs on radius
// 30 + w, the second on 30 - w. Levels run by the distance along the arc:
// the bottom from 9.1 - 0.12 to 9.0 - 0.12, the top from 11.0 to 10.5.
// Changing width 4 from the down end, the split lies L - 4 from the up wall,
// L = A sqrt(c^2 + 0.1^2) / c with the chord c = 2h.
TEST_F(CadTrench3DTest, ACurvedTrenchsFacesStandOnArcsConcentricWithThePipe) {
    g->setText(kPipesSheet, gColPipeRadius, 1, "30");
    gCadSectionInterval = 5.0;
    const double k = 0.75 * std::sqrt(800.0) / 30, h = 10 - k;
    const double ox = 100.25 - std::sqrt(900 - h * h), oy = 190;
    const double upAt = std::asin(h / 30), A = 60 * upAt;
    const double L = A * std::sqrt(4 * h * h + 0.01) / (2 * h), split = L - 4;
    struct At {
        double r, d;
    };
    // The vertices of a side face: its bottom edge, then its top edge back.
    const auto face = [&](const std::vector<At>& edge) {
        std::vector<cad::Point3> out;
        for (const At& p : edge)
            out.push_back({ox + p.r * std::cos(upAt - p.d / 30), oy + p.r * std::sin(upAt - p.d / 30),
                           9.1 - 0.12 - 0.1 * p.d / A});
        for (auto it = edge.rbegin(); it != edge.rend(); ++it)
            out.push_back({ox + it->r * std::cos(upAt - it->d / 30), oy + it->r * std::sin(upAt - it->d / 30),
                           11.0 - 0.5 * it->d / A});
        return out;
    };
    const auto along = [](double r, std::vector<double> distances) {
        std::vector<At> edge;
        for (double d : distances) edge.push_back({r, d});
        return edge;
    };
    std::vector<std::vector<cad::Point3>> one, two;
    for (const double sign : {1.0, -1.0}) {
        one.push_back(face(along(30 + sign * 0.3, {0, 5, 10, 15, A})));
        // Pattern 2: shallow (0.3) from the up wall to the split, deep (0.5)
        // beyond it, then the step across at the split.
        const std::vector<At> a = along(30 + sign * 0.3, {0, 5, 10, split});
        const std::vector<At> b = along(30 + sign * 0.5, {split, A});
        two.push_back(face(a));
        two.push_back(face(b));
        const std::vector<cad::Point3> fa = face(a), fb = face(b);
        two.push_back({fa[a.size() - 1], fa[a.size()], fb[fb.size() - 1], fb[0]});
    }
    const std::pair<int, const std::vector<std::vector<cad::Point3>>*> cases[] = {{3, &one}, {2, &two}};
    for (const auto& [pat, expected] : cases) {
        pattern(pat, 4.0);
        CadDocument d;
        std::string lines;
        ExportTrenches_3D(d, *g, lines);
        EXPECT_EQ(lines, "") << pat;
        const auto& e = d.drawing().modelSpace()->entities;
        ASSERT_EQ(e.size(), expected->size()) << pat;
        for (std::size_t i = 0; i < e.size(); ++i) {
            const auto& v = Poly(e[i]).vertices;
            const auto& want = (*expected)[i];
            ASSERT_EQ(v.size(), want.size()) << pat << " face " << i;
            EXPECT_TRUE(Poly(e[i]).closed());
            for (std::size_t j = 0; j < v.size(); ++j) {
                EXPECT_NEAR(v[j].location.x, want[j].x, 1e-9) << pat << " face " << i << " vertex " << j;
                EXPECT_NEAR(v[j].location.y, want[j].y, 1e-9) << pat << " face " << i << " vertex " << j;
                EXPECT_NEAR(v[j].location.z, want[j].z, 1e-9) << pat << " face " << i << " vertex " << j;
            }
        }
    }
}

TEST_F(CadTrench3DTest, CurvedPipesFollowTheArcAndAnIntervalOfZeroStillEnds) {
    // The faces exported into a drawing of their own, with no problem line.
    const auto exported = [&](CadDocument& d) -> const auto& {
        std::string lines;
        ExportTrenches_3D(d, *g, lines);
        EXPECT_EQ(lines, "");
        return d.drawing().modelSpace()->entities;
    };
    g->setText(kPipesSheet, gColPipeRadius, 1, "30");
    // An interval of a ten-thousandth would give 18.5 / 0.0001 = 185000
    // points an edge: it is widened to the arc over 30000, and the faces
    // stay within 30001 points an edge.
    for (const double interval : {1.0, 0.0, -1.0, 1e-4}) {
        gCadSectionInterval = interval;
        for (const int pat : {3, 2}) {
            pattern(pat, 4.0);
            CadDocument d;
            const auto& ents = exported(d);
            ASSERT_EQ(ents.size(), pat == 3 ? 2u : 6u) << interval;
            const auto& face = *ents[0].as<cad::PolylineData>();
            EXPECT_TRUE(face.closed());
            const std::size_t n = face.vertices.size();
            ASSERT_EQ(n % 2, 0u);
            EXPECT_LE(n, 2u * 30001u);
            // Bottom at the up end: the pipe's level less wall and bedding
            // (0.02 + 0.1), as on a straight pipe.
            EXPECT_NEAR(face.vertices[0].location.z, 9.1 - 0.12, 1e-9);
            EXPECT_NEAR(face.vertices[n - 1].location.z, 11.0, 1e-9); // top at the up end: its cover
            // Each side face is vertical: its top edge stands over its bottom
            // edge (with a change of width each side has its two faces, then
            // the step).
            for (std::size_t k = 0; k < ents.size(); ++k)
                if (pat == 3 || k % 3 != 2) ExpectVertical(*ents[k].as<cad::PolylineData>());
            if (pat == 3) {
                EXPECT_NEAR(face.vertices[n / 2 - 1].location.z, 9.0 - 0.12, 1e-9);  // bottom at the down end
                EXPECT_NEAR(face.vertices[n / 2].location.z, 10.5, 1e-9);     // top at the down end
                // The other face stands the shallow width (0.6) across from it
                // at both ends.
                const auto& across = *ents[1].as<cad::PolylineData>();
                ASSERT_EQ(across.vertices.size(), n);
                // The faces are walked from the up end (MH1, north) south to
                // the down end; the first side lies left of that travel, so
                // east: the right side seen from the down node.
                EXPECT_GT(face.vertices[0].location.x, across.vertices[0].location.x);
                for (std::size_t k : {std::size_t{0}, n / 2 - 1})
                    EXPECT_NEAR(std::hypot(across.vertices[k].location.x - face.vertices[k].location.x,
                                           across.vertices[k].location.y - face.vertices[k].location.y),
                                0.6, 1e-9)
                        << k;
                continue;
            }
            // The up part is shallow (0.6 across) on both sides, and the step
            // face is closed too.
            const auto& other = *ents[3].as<cad::PolylineData>();
            EXPECT_NEAR(std::hypot(other.vertices[0].location.x - face.vertices[0].location.x,
                                   other.vertices[0].location.y - face.vertices[0].location.y),
                        0.6, 1e-9);
            EXPECT_GT(face.vertices[0].location.x, other.vertices[0].location.x);  // the east side first
            EXPECT_TRUE(ents[2].as<cad::PolylineData>()->closed());
            EXPECT_TRUE(ents[5].as<cad::PolylineData>()->closed());
        }
    }
    // A change point beyond the far wall leaves the whole trench at the first
    // (deep) width: the part at the second has no length at the up end, and
    // the part at the first runs from the up levels to the down ones.
    gCadSectionInterval = 1.0;
    pattern(2, 30.0);
    {
        CadDocument d;
        const auto& ents = exported(d);
        ASSERT_EQ(ents.size(), 6u);
        const auto& a = *ents[0].as<cad::PolylineData>();
        const auto& b = *ents[1].as<cad::PolylineData>();
        const std::size_t na = a.vertices.size(), nb = b.vertices.size();
        ASSERT_GE(na, 4u);
        ASSERT_GE(nb, 4u);
        EXPECT_NEAR(std::hypot(a.vertices[na / 2 - 1].location.x - a.vertices[0].location.x,
                               a.vertices[na / 2 - 1].location.y - a.vertices[0].location.y),
                    0, 1e-6);
        // The step there, square across from half the shallow width (0.3)
        // to half the deep (0.5).
        EXPECT_NEAR(std::hypot(b.vertices[0].location.x - a.vertices[0].location.x,
                               b.vertices[0].location.y - a.vertices[0].location.y),
                    0.2, 1e-6);
        EXPECT_NEAR(b.vertices[0].location.z, 9.1 - 0.12, 1e-9);
        EXPECT_NEAR(b.vertices[nb / 2 - 1].location.z, 9.0 - 0.12, 1e-9);
        EXPECT_NEAR(b.vertices[nb / 2].location.z, 10.5, 1e-9);
    }
    // A change point half a metre short of the far wall: the part at the
    // second width runs 0.5 along the arc from the up wall, its bottom
    // falling 0.5 / L of the 0.1 from 9.1 to 9.0 (L the arc between walls),
    // under the wall and bedding.
    {
        double dX = 0, dY = 0, uX = 0, uY = 0, plan = 0;
        const double length =
            PipeLineBetweenWalls(*g, 1, "{6F9619FF-8B86-D011-B42D-00C04FC964F1}", 3, dX, dY, uX, uY, "", plan);
        pattern(2, length - 0.5);
        CadDocument d;
        const auto& ents = exported(d);
        ASSERT_EQ(ents.size(), 6u);
        const auto& a = *ents[0].as<cad::PolylineData>();
        const std::size_t na = a.vertices.size();
        ASSERT_GE(na, 4u);
        for (std::size_t k : {0u, 1u, 3u, 4u}) ExpectVertical(*ents[k].as<cad::PolylineData>());
        const auto& last = a.vertices[na / 2 - 1].location;
        EXPECT_NEAR(last.z, 9.1 - 0.12 - 0.1 * 0.5 / length, 1e-6);
        EXPECT_NEAR(std::hypot(last.x - a.vertices[0].location.x, last.y - a.vertices[0].location.y), 0.5, 0.01);
        // The step face at the split, walked bottom then top at the shallow
        // part's offset, then top then bottom at the deep part's: its corners
        // are the ends of the two parts' edges. The ground there lies 0.5 / L
        // of the way from MH1's cover (11) down to MH2's (10.5); the step runs
        // 0.5 - 0.3 = 0.2 across.
        const auto& b = *ents[1].as<cad::PolylineData>();
        const auto& step = *ents[2].as<cad::PolylineData>();
        ASSERT_EQ(step.vertices.size(), 4u);
        EXPECT_TRUE(step.closed());
        const double top = 11.0 - 0.5 * 0.5 / length;
        const auto& s0 = step.vertices[0].location;
        const auto& s1 = step.vertices[1].location;
        const auto& s2 = step.vertices[2].location;
        const auto& s3 = step.vertices[3].location;
        EXPECT_NEAR(s0.x, last.x, 1e-9);
        EXPECT_NEAR(s0.y, last.y, 1e-9);
        EXPECT_NEAR(s0.z, last.z, 1e-9);
        EXPECT_NEAR(s1.x, s0.x, 1e-9);
        EXPECT_NEAR(s1.y, s0.y, 1e-9);
        EXPECT_NEAR(s1.z, top, 1e-6);
        EXPECT_NEAR(s2.z, top, 1e-6);
        EXPECT_NEAR(s3.x, s2.x, 1e-9);
        EXPECT_NEAR(s3.y, s2.y, 1e-9);
        EXPECT_NEAR(s3.z, last.z, 1e-6);
        EXPECT_NEAR(s3.x, b.vertices[0].location.x, 1e-9);  // where the deep part's bottom edge starts
        EXPECT_NEAR(s3.y, b.vertices[0].location.y, 1e-9);
        EXPECT_NEAR(std::hypot(s3.x - s0.x, s3.y - s0.y), 0.2, 1e-6);
    }
    // An arc shorter than a metre still runs from the up levels to the down
    // ones: MH2 1.8 m from MH1 leaves 0.3 m between the walls.
    g->setText(kNodesSheet, gColNodeNorthing, 2, "198.2");
    gCadSectionInterval = 1.0;
    pattern(3, 0);
    CadDocument d;
    const auto& ents = exported(d);
    ASSERT_EQ(ents.size(), 2u);
    const auto& face = *ents[0].as<cad::PolylineData>();
    const std::size_t n = face.vertices.size();
    ASSERT_EQ(n, 4u);
    EXPECT_NEAR(face.vertices[0].location.z, 9.1 - 0.12, 1e-9);
    EXPECT_NEAR(face.vertices[1].location.z, 9.0 - 0.12, 1e-9);
    EXPECT_NEAR(face.vertices[2].location.z, 10.5, 1e-9);
    EXPECT_NEAR(face.vertices[3].location.z, 11.0, 1e-9);
    gCadSectionInterval = 0;
}

}  // namespace
}  // namespace fluvanta::exchange

namespace fluvanta::exchange {
namespace {

// The commands' closing box: "Export completed." when nothing went wrong,
// else the problems under the commands' own problem titles.
TEST_F(CadExportTest, TheClosingBoxListsTheProblemsUnderItsOwnTitle) {
    ReplaceDefinitionCollections({Chamber("C", 1.2, 0, 0.15, 255, "SMH")}, {Pipe("150PVC", 0.15, "DASH", "Storm")},
                                 {}, {});
    node(1, "MH1", 100, 200, "C");
    node(2, "MH2", 100, 180, "C");
    test::SetPipe(*g, 1, "MH2", "MH1", "{6F9619FF-8B86-D011-B42D-00C04FC964F1}");
    ScriptedUi rui;
    UiOverride over(rui);
    const MenuBarState menus;
    std::string file;
    gShowCadExportDlg = [](CadExportOptions& o) {
        o.chkItems = {};
        o.chkItems[2] = true;
        o.accept();
    };
    gFileDialogHooks.showFileDialog = [&file](FileDialogModel& d) {
        d.setTxtFileName(file);
        ASSERT_TRUE(d.okClick());
    };
    struct Case {
        bool threeD;
        const char* type;
        const char* title;
        bool problems;
    } cases[] = {{false, "150PVC", "Export to AutoCAD 2D", false},
                 {false, "NOSUCH", "Export to AutocCAD 2D", true},
                 {true, "150PVC", "Export to AutoCAD 3D", false},
                 {true, "NOSUCH", "Export to AutocCAD 3D", true}};
    int n = 0;
    for (const Case& c : cases) {
        g->setText(kPipesSheet, gColPipeType, 1, c.type);
        file = st.dir.file("closing" + std::to_string(++n) + ".dxf");
        rui.clearEvents();
        rui.pushAnswer(vbOK);
        if (c.threeD)
            ExportTo3D_CAD(*g, menus, "");
        else
            ExportTo2D_CAD(*g, menus, "");
        EXPECT_TRUE(FileExists(file)) << n;
        const UiEvent* last = nullptr;
        for (const UiEvent& e : rui.events())
            if (e.kind == UiEvent::Kind::MessageBox) last = &e;
        ASSERT_NE(last, nullptr) << n;
        const UiEvent& box = *last;
        EXPECT_EQ(box.title, c.title) << n;
        if (c.problems)
            EXPECT_EQ(box.text.rfind("Problems were encountered during export to AutoCAD.\r\nExportPipes_2D: ", 0), 0u)
                << box.text;
        else
            EXPECT_EQ(box.text, "Export completed.") << n;
    }
    gShowCadExportDlg = nullptr;
    gFileDialogHooks = {};
}

// The progress display moves on by a seventh before each of the six writers
// and once more after the last: 0, 100/7, 200/7 ... 600/7, whole percents.
TEST_F(CadExportTest, ProgressMovesOnBySeventhsForSixWriters) {
    node(1, "MH1", 100, 200);
    ScriptedUi rui;
    UiOverride over(rui);
    for (bool threeD : {false, true}) {
        rui.clearEvents();
        CadExportOptions o;
        o.threeD = threeD;
        for (int i = 1; i <= 6; ++i) o.chkItems[i] = true;
        const CadExportResult r = WriteCadDrawing(*g, o, st.dir.file("progress.dxf"));
        EXPECT_TRUE(r.written) << threeD;
        std::vector<int> percents;
        for (const UiEvent& e : rui.events())
            if (e.kind == UiEvent::Kind::ProgressUpdate) percents.push_back(e.number);
        EXPECT_EQ(percents, (std::vector<int>{0, 14, 28, 42, 57, 71, 85})) << threeD;
    }
}

TEST_F(CadExportTest, CancelWritesNothingAndKeepsTheOldFile) {
    ReplaceDefinitionCollections({Chamber("C", 1.2, 0, 0.15, 255, "SMH")}, {}, {}, {});
    node(1, "MH1", 100, 200, "C");
    const std::string path = st.dir.file("net.dxf");
    test::writeFileBytes(path, "an older drawing");
    ScriptedUi rui;
    UiOverride over(rui);
    for (int at : {1, 2}) {
        rui.cancelProgressAt(at);
        CadExportOptions o;
        o.chkItems[1] = true;
        const CadExportResult r = WriteCadDrawing(*g, o, path);
        EXPECT_TRUE(r.cancelled) << at;
        EXPECT_FALSE(r.written) << at;
        EXPECT_EQ(test::readFileBytes(path), "an older drawing") << at;
    }
}

}  // namespace
}  // namespace fluvanta::exchange

namespace fluvanta::exchange {
namespace {

TEST_F(CadExportTest, GeotagLabelsStandAtTheDisplayPoint) {
    GeotagPinList list;
    GeotagPinCollection* before = setGeotagPins(&list);
    list.init();
    GeoRefPin2 pin;
    pin.Name = "IMG_0001.JPG";
    pin.east = 400010;
    pin.north = 200020;
    pin.east_offset = 3;
    pin.north_offset = -2;
    list.add(pin);
    ExportGeotags_2D(doc, problems);
    setGeotagPins(before);
    ASSERT_EQ(entities().size(), 2u);
    const auto* line = entities()[0].as<cad::LineData>();
    ASSERT_NE(line, nullptr);
    EXPECT_DOUBLE_EQ(line->start.x, 400010);
    EXPECT_DOUBLE_EQ(line->start.y, 200020);
    EXPECT_DOUBLE_EQ(line->end.x, 400013);
    EXPECT_DOUBLE_EQ(line->end.y, 200018);
    EXPECT_EQ(line->start.z, 0);
    EXPECT_EQ(line->end.z, 0);
    // The name on the label point, on the plan's level.
    const auto* name = entities()[1].as<cad::TextData>();
    ASSERT_NE(name, nullptr);
    EXPECT_DOUBLE_EQ(name->insertion.x, 400013);
    EXPECT_DOUBLE_EQ(name->insertion.y, 200018);
    EXPECT_EQ(name->insertion.z, 0);
    EXPECT_EQ(name->rotation, 0);
}

}  // namespace
}  // namespace fluvanta::exchange

namespace fluvanta::exchange {
namespace {

class GeotagPictureTest : public CadExportTest {
protected:
    void SetUp() override {
        CadExportTest::SetUp();
        before = setGeotagPins(&list);
        list.init();
        for (int i = 0; i < 2; ++i) {
            GeoRefPin2 pin;
            pin.Name = "IMG_000" + std::to_string(i + 1) + ".JPG";
            pin.east = 400010 + 20 * i;
            pin.north = 200020;
            pin.east_offset = 3;
            pin.north_offset = -2;
            pin.icon = "redcam";
            list.add(pin);
        }
    }
    void TearDown() override {
        setGeotagPins(before);
        CadExportTest::TearDown();
    }
    std::vector<const cad::Entity*> images() {
        std::vector<const cad::Entity*> out;
        for (const cad::Entity& e : entities())
            if (e.as<cad::ImageData>()) out.push_back(&e);
        return out;
    }
    static std::size_t Count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    GeotagPinList list;
    GeotagPinCollection* before = nullptr;
};

// On a grid whose northings run in millions the picture stands on its label
// point to the millimetre, not half a metre off it.
TEST_F(GeotagPictureTest, OnAGridOfMillionsThePictureStandsOnItsLabel) {
    list.clear();
    list.init();
    GeoRefPin2 pin;
    pin.Name = "IMG_0101.JPG";
    pin.east = 512340.37;
    pin.north = 5712340.41;
    pin.east_offset = 3;
    pin.north_offset = -2;
    pin.icon = "redcam";
    list.add(pin);
    ExportGeotags_2D(doc, problems, st.dir.file("site.dxf"), cad::DxfVersion::R2010);
    EXPECT_EQ(problems, "");
    const auto im = images();
    ASSERT_EQ(im.size(), 1u);
    const auto* p = im[0]->as<cad::ImageData>();
    EXPECT_NEAR(p->insertion.x, 512343.37 - 0.5, 1e-6);
    EXPECT_NEAR(p->insertion.y, 5712338.41, 1e-6);
}

TEST_F(GeotagPictureTest, EachPinsIconIsWrittenBesideTheDrawingAndPlaced) {
    const std::string drawing = st.dir.file("site.dxf");
    ExportGeotags_2D(doc, problems, drawing, cad::DxfVersion::R2010);
    EXPECT_EQ(problems, "");
    const auto im = images();
    ASSERT_EQ(im.size(), 2u);
    const auto* p = im[0]->as<cad::ImageData>();
    EXPECT_EQ(im[0]->layer, kGeotagPinLayer);
    EXPECT_EQ(p->fileName, st.dir.file("redcam.bmp"));
    EXPECT_TRUE(std::filesystem::exists(p->fileName));
    // One unit wide, the middle of its lower edge on the label point.
    EXPECT_NEAR(p->insertion.x, 400013 - 0.5, 1e-2);
    EXPECT_NEAR(p->insertion.y, 200018, 1e-2);
    EXPECT_NEAR(p->uVector.x * p->pixelsWide, 1, 1e-12);
    EXPECT_NEAR(p->vVector.y * p->pixelsWide, 1, 1e-12);
    EXPECT_EQ(p->uVector.y, 0);
    // Flat on the plan, unturned.
    EXPECT_EQ(p->insertion.z, 0);
    EXPECT_EQ(p->uVector.z, 0);
    EXPECT_EQ(p->vVector.x, 0);
    EXPECT_EQ(p->vVector.z, 0);

    // In the file: two IMAGE entities sharing one IMAGEDEF, each with its
    // reactor, the dictionary and the classes.
    const std::string dxf = cad::DxfText(doc.drawing(), cad::DxfVersion::R2010);
    EXPECT_EQ(Count(dxf, "\r\nIMAGE\r\n"), 2u + 1u);  // two entities and the class
    EXPECT_EQ(Count(dxf, "\r\nIMAGEDEF\r\n"), 1u + 1u);
    EXPECT_EQ(Count(dxf, "\r\nIMAGEDEF_REACTOR\r\n"), 2u + 1u);
    EXPECT_EQ(Count(dxf, "ACAD_IMAGE_DICT"), 1u);
    EXPECT_EQ(Count(dxf, "\r\nredcam\r\n"), 1u);
    EXPECT_NE(dxf.find(st.dir.file("redcam.bmp")), std::string::npos);
    // With FLUVANTA_SCREENSHOT_DIR naming a folder, the drawing in every
    // version and its icon are kept there (for ezdxf's audit and LibreCAD).
    const char* keep = std::getenv("FLUVANTA_SCREENSHOT_DIR");
    if (keep && *keep) {
        const std::pair<cad::DxfVersion, const char*> versions[] = {
            {cad::DxfVersion::R12, "r12"},     {cad::DxfVersion::R2000, "2000"}, {cad::DxfVersion::R2004, "2004"},
            {cad::DxfVersion::R2007, "2007"}, {cad::DxfVersion::R2010, "2010"}, {cad::DxfVersion::R2013, "2013"}};
        for (const auto& [v, name] : versions) {
            CadDocument kept;
            std::string said;
            const std::string path = std::string(keep) + "/geotags-" + name + ".dxf";
            ExportGeotags_2D(kept, said, path, v);
            kept.saveAs(path, v);
        }
    }
}

TEST_F(GeotagPictureTest, RelTwelveLeavesThePicturesOutAndSaysSo) {
    ExportGeotags_2D(doc, problems, st.dir.file("site.dxf"), cad::DxfVersion::R12);
    EXPECT_TRUE(images().empty());
    EXPECT_EQ(problems,
              "Add_OlePicture: 2 geotag pictures were left out: an AutoCAD R12 drawing cannot hold pictures\r\n");
    // Lines and names are still there.
    EXPECT_EQ(entities().size(), 4u);
    // Without a drawing path nothing is written or placed.
    problems.clear();
    CadDocument other;
    ExportGeotags_2D(other, problems);
    EXPECT_EQ(problems, "");
    // One pin: one picture, said so.
    GeotagPinList one;
    setGeotagPins(&one);
    one.init();
    one.add(*list.item(1));
    CadDocument single;
    ExportGeotags_2D(single, problems, st.dir.file("site.dxf"), cad::DxfVersion::R12);
    setGeotagPins(&list);
    EXPECT_EQ(problems,
              "Add_OlePicture: 1 geotag picture was left out: an AutoCAD R12 drawing cannot hold pictures\r\n");
}

// The icons go beside the drawing only with the drawing itself. An export
// cancelled after the pins were drawn, or whose drawing cannot be written,
// leaves the folder as it was (no new picture, an older one unchanged); an
// R12 drawing, which holds no pictures, gets none beside it; a drawing that
// is written finds its pictures where it names them, and no work folder of
// the export is left over.
TEST_F(GeotagPictureTest, PicturesGoBesideTheDrawingOnlyWithIt) {
    ScriptedUi rui;
    UiOverride over(rui);
    struct Case {
        const char* what;
        int cancelAt;             // progress update that cancels (0: none)
        int version;              // version item
        bool drawingIsAFolder;    // the drawing cannot be written
        const char* olderPicture; // bytes of a redcam.bmp there before ("" none)
        bool written;
        bool pictureBeside;       // redcam.bmp there afterwards, the export's own
    } cases[] = {
        {"cancelled after the pins", 2, 1, false, "", false, false},
        {"cancelled, an older picture there", 2, 1, false, "an older picture", false, false},
        {"cancelled before the pins", 1, 1, false, "", false, false},
        {"drawing cannot be written", 0, 1, true, "", false, false},
        {"R12 drawing", 0, 9, false, "", true, false},
        {"2010 drawing", 0, 1, false, "", true, true},
        {"2010 drawing over an older picture", 0, 1, false, "an older picture", true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::filesystem::path folder = st.dir.path() / ("export" + std::to_string(++n));
        std::filesystem::create_directory(folder);
        const std::string drawing = (folder / "site.dxf").string(), picture = (folder / "redcam.bmp").string();
        if (c.drawingIsAFolder) std::filesystem::create_directory(drawing);
        if (*c.olderPicture) test::writeFileBytes(picture, c.olderPicture);
        rui.cancelProgressAt(c.cancelAt);
        CadExportOptions o;
        o.chkItems[6] = true;
        o.AutoVer = c.version;
        const CadExportResult r = WriteCadDrawing(*g, o, drawing);
        EXPECT_EQ(r.written, c.written) << c.what;
        EXPECT_EQ(r.cancelled, c.cancelAt > 0) << c.what;
        if (c.cancelAt > 0) {
            EXPECT_EQ(r.refused, "Export to AutoCAD cancelled. Nothing was saved.") << c.what;
        }
        if (c.pictureBeside) {
            const std::string bytes = test::readFileBytes(picture);
            EXPECT_EQ(bytes.substr(0, 2), "BM") << c.what;
            EXPECT_NE(test::readFileBytes(drawing).find(picture), std::string::npos) << c.what;
        } else if (*c.olderPicture) {
            EXPECT_TRUE(test::readFileBytes(picture) == c.olderPicture) << c.what;
        } else {
            EXPECT_FALSE(std::filesystem::exists(picture)) << c.what;
        }
        // Nothing but the drawing and its picture stays in the folder.
        std::size_t entries = 0;
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            ++entries;
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name == "site.dxf" || name == "redcam.bmp") << c.what << ": " << name;
        }
        EXPECT_EQ(entries, (c.written || c.drawingIsAFolder ? 1u : 0u) + (c.pictureBeside || *c.olderPicture ? 1u : 0u))
            << c.what;
    }
}

// A picture that may not be replaced beside the drawing is said so, once
// for the two pins sharing it, and stays as it was.
TEST_F(GeotagPictureTest, APictureThatMayNotBeReplacedIsSaidSo) {
    const std::string drawing = st.dir.file("site.dxf"), picture = st.dir.file("redcam.bmp");
    test::writeFileBytes(picture, "a picture kept read-only");
    ScriptedUi rui;
    UiOverride over(rui);
    rui.pushAnswer(vbIgnore);  // were an error box shown
    std::filesystem::permissions(picture, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                              std::filesystem::perms::others_read);
    CadExportOptions o;
    o.chkItems[6] = true;
    const CadExportResult r = WriteCadDrawing(*g, o, drawing);
    EXPECT_TRUE(r.written);
    EXPECT_TRUE(test::readFileBytes(picture) == "a picture kept read-only");
    EXPECT_EQ(r.problems.rfind("Add_OlePicture: " + picture + ": ", 0), 0u) << r.problems;
    EXPECT_EQ(std::count(r.problems.begin(), r.problems.end(), '\n'), 1) << r.problems;
    for (const UiEvent& e : rui.events()) EXPECT_NE(e.kind, UiEvent::Kind::MessageBox) << e.text;
}

// A folder already there under the name the export would give its pictures'
// folder is none of the export's: it is neither used nor removed, and the
// drawing goes out without pictures, saying why.
TEST_F(GeotagPictureTest, AFolderOfTheWorkFoldersNameIsLeftAlone) {
    const std::string drawing = st.dir.file("site.dxf");
    // The temporary names beside a file run on by one each time.
    const std::string seen = TemporaryPathBeside(drawing);
    const std::string dash = seen.substr(0, seen.rfind('-') + 1);
    const std::string next = dash + std::to_string(std::stoul(seen.substr(dash.size())) + 1);
    std::filesystem::create_directory(next);
    test::writeFileBytes(next + "/notes.txt", "the surveyor's notes");
    CadExportOptions o;
    o.chkItems[6] = true;
    const CadExportResult r = WriteCadDrawing(*g, o, drawing);
    EXPECT_TRUE(r.written);
    EXPECT_TRUE(test::readFileBytes(next + "/notes.txt") == "the surveyor's notes");
    EXPECT_FALSE(std::filesystem::exists(st.dir.file("redcam.bmp")));
    EXPECT_EQ(r.problems.rfind("Add_OlePicture: the geotag pictures could not be made beside the drawing: ", 0), 0u)
        << r.problems;
}

// A picture 2 wide of 32 pixels: each pixel 2 / 32 = 0.0625 along both
// edges, the edges turned anticlockwise by the rotation. A picture whose
// pixel count is not known (0) takes the whole width as its one pixel, not
// edges of endless length.
TEST(DxfImages, ATurnedPictureTurnsBothEdges) {
    struct Case {
        double rotation, pixels;
        double ux, uy, vx, vy;
    } cases[] = {
        {0, 32, 0.0625, 0, 0, 0.0625},
        // 30 degrees: 0.0625 cos 30 = 0.0541265877, 0.0625 sin 30 = 0.03125.
        {0.5235987755982988, 32, 0.0541265877, 0.03125, -0.03125, 0.0541265877},
        {-1.5707963267948966, 32, 0, -0.0625, 0.0625, 0},
        // One radian: 0.0625 cos 1 = 0.0337688941, 0.0625 sin 1 = 0.0525919366.
        {1, 32, 0.0337688941, 0.0525919366, -0.0525919366, 0.0337688941},
        {0, 0, 2, 0, 0, 2},
        // 30 degrees on the whole width: 2 cos 30 = 1.7320508076, 2 sin 30 = 1.
        {0.5235987755982988, 0, 1.7320508076, 1, -1, 1.7320508076},
    };
    for (const Case& c : cases) {
        CadDocument doc;
        const cad::Entity& e =
            Add_OlePicture(doc, "redcam.bmp", c.pixels, c.pixels, 400012.5, 200018, 2, c.rotation, "0");
        const auto* p = e.as<cad::ImageData>();
        ASSERT_NE(p, nullptr);
        EXPECT_NEAR(p->uVector.x, c.ux, 1e-10) << c.rotation;
        EXPECT_NEAR(p->uVector.y, c.uy, 1e-10) << c.rotation;
        EXPECT_NEAR(p->vVector.x, c.vx, 1e-10) << c.rotation;
        EXPECT_NEAR(p->vVector.y, c.vy, 1e-10) << c.rotation;
        EXPECT_DOUBLE_EQ(p->insertion.x, 400012.5);
        EXPECT_DOUBLE_EQ(p->insertion.y, 200018);
    }
}

TEST(DxfImages, RelTwelveSkipsThemAndTheirObjects) {
    test::TempDir dir;
    CadDocument doc;
    Add_OlePicture(doc, dir.file("icon.bmp"), 32, 32, 1, 2, 1, 0, "0");
    cad::DxfWriteStats stats;
    const std::string r12 = cad::DxfText(doc.drawing(), cad::DxfVersion::R12, &stats);
    EXPECT_EQ(stats.skipped, 1);
    EXPECT_EQ(r12.find("IMAGE"), std::string::npos);
    const std::string r2000 = cad::DxfText(doc.drawing(), cad::DxfVersion::R2000, &stats);
    EXPECT_EQ(stats.skipped, 0);
    EXPECT_EQ(r2000.find("\r\n 91\r\n0\r\n"), std::string::npos);  // the classes' counts come in 2004
    const std::string r2004 = cad::DxfText(doc.drawing(), cad::DxfVersion::R2004, &stats);
    EXPECT_NE(r2004.find("AcDbRasterImageDefReactor"), std::string::npos);
}

}  // namespace
}  // namespace fluvanta::exchange
