#include "exchange/geo/KmlExport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "common/ProjectSettings.h"
#include "common/SuiteSettings.h"
#include "common/geometry/GeometryConstants.h"
#include "exchange/geo/KmlExportOptions.h"
#include "exchange/geo/Transformation.h"
#include "common/document/GeotagPins.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/WorksheetTestSupport.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta::exchange {
namespace {

constexpr double kRad = PI / 180;

// Pins as the geotag module would hold them.
class TestPins : public GeotagPinCollection {
public:
    std::vector<GeotagPinInfo> pins;
    bool exists() const override { return true; }
    int count() const override { return static_cast<int>(pins.size()); }
    void clear() override { pins.clear(); }
    void init() override {}
    void readPins(const std::string&) override {}
    bool pinAt(int index, GeotagPinInfo& pin) const override {
        if (index < 1 || index > count()) return false;
        pin = pins[index - 1];
        return true;
    }
};

struct Placemark {
    std::string name;
    std::vector<KmlCoord> coords;
    bool point = false;  // a Point, not a LineString
};

std::vector<KmlCoord> ParseCoords(const std::string& text) {
    std::vector<KmlCoord> out;
    std::size_t at = 0;
    while (true) {
        at = text.find_first_not_of(" \r\n\t", at);
        if (at == std::string::npos) break;
        const auto end = text.find_first_of(" \r\n\t", at);
        const std::string tuple = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        const auto c1 = tuple.find(','), c2 = tuple.rfind(',');
        out.push_back({Val(tuple.substr(0, c1)), Val(tuple.substr(c1 + 1, c2 - c1 - 1)), Val(tuple.substr(c2 + 1))});
        if (end == std::string::npos) break;
        at = end;
    }
    return out;
}

// The placemarks of one folder, read back with an XML parser.
std::vector<Placemark> Folder(const pugi::xml_document& doc, const std::string& name) {
    std::vector<Placemark> out;
    for (auto f : doc.child("kml").child("Document").child("Folder").children("Folder")) {
        if (f.child_value("name") != name) continue;
        for (auto p : f.children("Placemark")) {
            Placemark m;
            m.name = p.child_value("name");
            auto point = p.child("Point");
            m.point = point && !p.child("LineString");
            m.coords = ParseCoords(point ? point.child_value("coordinates") : p.child("LineString").child_value("coordinates"));
            out.push_back(m);
        }
    }
    return out;
}

class KmlExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        g = &st.layOut(30);
        gProjectFolder = st.dir.path().string() + "/";
        gSysPath = st.dir.path().string() + "/";
        gNonMetricDistances = false;
        previousPins = setGeotagPins(&pins);
        // Levels falling downstream: MH3 -> MH2 -> MH1.
        node(1, "MH1", "651538.67", "313138.372", "10");
        node(2, "MH2", "651548.67", "313138.372", "10.5");
        node(3, "MH3", "651548.67", "313141.85", "11");
        PipeDetails def;
        def.ID = "150PVC";
        def.pColor = 255;
        ReplaceDefinitionCollections({}, {def}, {}, {});
        test::SetPipe(*g, 1, "MH1", "MH2", "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
        g->setText(kPipesSheet, gColPipeType, 1, "150pvc");
        test::SetPipe(*g, 2, "MH2", "MH3", "{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}");
        options.points = options.lines = options.geotags = true;
    }
    void TearDown() override {
        setGeotagPins(previousPins);
        ResetDefinitionCollections();
        gProjectFolder.clear();
        gSysPath.clear();
        gNonMetricDistances = false;
    }
    void node(int row, const std::string& id, const std::string& e, const std::string& n, const std::string& cover) {
        test::SetNode(*g, row, id, e, n);
        g->setText(kNodesSheet, gColNodeCoverLevel, row, cover);
    }
    pugi::xml_document run(std::vector<std::string>& problems) {
        const std::string path = st.dir.file("network.kml");
        bool cancelled = false;
        EXPECT_TRUE(WriteKmlDocument(*g, options, path, problems, cancelled));
        EXPECT_FALSE(cancelled);
        pugi::xml_document doc;
        const auto res = doc.load_file(path.c_str());
        EXPECT_TRUE(res) << res.description();
        return doc;
    }
    // Grid position of an exported coordinate.
    static void ToGrid(const KmlCoord& c, double& e, double& n) {
        Transformation t;
        t.Init(false);
        double h;
        t.ENLFromLatLongAlt(c.lat * kRad, c.lng * kRad, 0, e, n, h);
    }

    test::WorksheetFixtureState st;
    Grid* g = nullptr;
    TestPins pins;
    GeotagPinCollection* previousPins = nullptr;
    KmlExportOptions options;
    RecordingUi* unused = nullptr;
};

TEST_F(KmlExportTest, NodesPipesAndPinsReadBackWithNamesAndPositions) {
    pins.pins.push_back({651540, 313139, -999, "Photo & 1", 0x00FF00});
    std::vector<std::string> problems;
    const auto doc = run(problems);
    EXPECT_TRUE(problems.empty());
    const auto nodes = Folder(doc, "Nodes (points)");
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].name, "MH1");
    double e, n;
    ToGrid(nodes[0].coords[0], e, n);
    EXPECT_NEAR(e, 651538.67, 0.005);
    EXPECT_NEAR(n, 313138.372, 0.005);
    EXPECT_NEAR(nodes[0].coords[0].lat, 52.65757, 1e-6);
    EXPECT_NEAR(nodes[0].coords[0].lng, 1.717922, 1e-6);
    EXPECT_EQ(nodes[0].coords[0].alt, 10);
    EXPECT_TRUE(nodes[0].point);

    const auto pipes = Folder(doc, "Pipes (lines)");
    ASSERT_EQ(pipes.size(), 2u);
    EXPECT_EQ(pipes[0].name, "MH1~MH2");
    EXPECT_FALSE(pipes[0].point);
    ASSERT_EQ(pipes[0].coords.size(), 2u);
    ToGrid(pipes[0].coords[0], e, n);  // down end first
    EXPECT_NEAR(e, 651538.67, 0.005);
    EXPECT_EQ(pipes[0].coords[0].alt, 10);
    EXPECT_EQ(pipes[0].coords[1].alt, 10.5);

    const auto geotags = Folder(doc, "Geotag Pins");
    ASSERT_EQ(geotags.size(), 1u);
    EXPECT_EQ(geotags[0].name, "Photo & 1");
    EXPECT_TRUE(geotags[0].point);
    EXPECT_EQ(geotags[0].coords[0].alt, 0);

    // Pipes of one type share a style; the unknown type's pipe is black.
    const std::string text = test::readFileBytes(st.dir.file("network.kml"));
    EXPECT_NE(text.find("<styleUrl>#msnff0000ff-5-placemark_circle</styleUrl>"), std::string::npos);
    EXPECT_NE(text.find("<styleUrl>#msnff000000-5-placemark_circle</styleUrl>"), std::string::npos);
    EXPECT_NE(text.find("<styleUrl>#msnff00ff00-0_6-camera</styleUrl>"), std::string::npos);
    // Nothing stands on a wall down to the ground.
    EXPECT_NE(text.find("<extrude>0</extrude>"), std::string::npos);
    EXPECT_EQ(text.find("<extrude>1</extrude>"), std::string::npos);
    // Exporting reads the project's transformation and never writes it.
    EXPECT_FALSE(std::filesystem::exists(TransformationSettingsFile()));
}

// MH1 -> MH2 runs due east from its down end. A positive Hz offset moves an
// end square to the right of that line (south), a negative one to the left
// (north): the down end 1 m south, the up end 0.5 m north.
TEST_F(KmlExportTest, PipeEndsMoveByTheirHzOffsets) {
    g->setText(kPipesSheet, gColPipeDownOffset, 1, "1");
    g->setText(kPipesSheet, gColPipeUpOffset, 1, "-0.5");
    options.points = options.geotags = false;
    std::vector<std::string> problems;
    const auto doc = run(problems);
    const auto pipes = Folder(doc, "Pipes (lines)");
    ASSERT_EQ(pipes.size(), 2u);
    ASSERT_EQ(pipes[0].coords.size(), 2u);
    double e, n;
    ToGrid(pipes[0].coords[0], e, n);
    EXPECT_NEAR(e, 651538.67, 0.005);
    EXPECT_NEAR(n, 313137.372, 0.005);
    ToGrid(pipes[0].coords[1], e, n);
    EXPECT_NEAR(e, 651548.67, 0.005);
    EXPECT_NEAR(n, 313138.872, 0.005);
    // The next pipe, without offsets, starts where MH2 stands.
    ToGrid(pipes[1].coords[0], e, n);
    EXPECT_NEAR(n, 313138.372, 0.005);
}

TEST_F(KmlExportTest, CurvedPipeFollowsItsArcFromTheDownEnd) {
    // Chord MH2 -> MH3 of 3.478 on radius 10: an arc of 3.5.
    const double chord = 20 * std::sin(0.175);
    g->setText(kNodesSheet, gColNodeNorthing, 3, CStr(313138.372 + chord));
    g->setText(kPipesSheet, gColPipeRadius, 2, "10");
    options.points = options.geotags = false;
    std::vector<std::string> problems;
    const auto doc = run(problems);
    const auto pipes = Folder(doc, "Pipes (lines)");
    ASSERT_EQ(pipes.size(), 2u);
    const auto& c = pipes[1].coords;
    ASSERT_EQ(c.size(), 5u);
    std::vector<double> e(5), n(5);
    for (int i = 0; i < 5; ++i) ToGrid(c[i], e[i], n[i]);
    EXPECT_NEAR(e[0], 651548.67, 0.005);
    EXPECT_NEAR(n[0], 313138.372, 0.005);
    EXPECT_NEAR(n[4], 313138.372 + chord, 0.005);
    // Points 1 apart along the arc (chord of 1 on radius 10), the last 0.5.
    const double step = 20 * std::sin(0.05), half = 20 * std::sin(0.025);
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(std::hypot(e[i] - e[i - 1], n[i] - n[i - 1]), step, 0.005) << i;
    EXPECT_NEAR(std::hypot(e[4] - e[3], n[4] - n[3]), half, 0.005);
    // A positive radius puts the centre on the right looking downstream
    // (from MH3 going south, the centre to the west): the arc bulges east.
    EXPECT_GT(e[2], 651548.67 + 0.1);
    EXPECT_EQ(c[0].alt, 10.5);
    EXPECT_EQ(c[4].alt, 11);
    EXPECT_NEAR(c[2].alt, 10.75, 1e-9);
}

// MH2's cover level is not known: it stands at 0 (or the placement), and so
// do the ends of the two pipes at it, never 999 m below ground.
TEST_F(KmlExportTest, PlacementOfAltitudes) {
    g->setText(kNodesSheet, gColNodeCoverLevel, 2, "-999");
    options.geotags = false;
    struct Case {
        std::int16_t mode;
        std::string value;
        bool feet;
        double alt1, alt2;
    } cases[] = {{0, "2.5", false, 10, 0},
                 {1, "2.5", false, 10, 0},
                 {2, "2.5", false, 12.5, 2.5},
                 {2, "0", true, 10 / 3.28084, 0}};
    for (const auto& k : cases) {
        options.chc = k.mode;
        options.placementText = k.value;
        gNonMetricDistances = k.feet;
        std::vector<std::string> problems;
        const auto doc = run(problems);
        const auto nodes = Folder(doc, "Nodes (points)");
        ASSERT_EQ(nodes.size(), 3u);
        EXPECT_NEAR(nodes[0].coords[0].alt, k.alt1, 1e-9) << k.mode;
        EXPECT_NEAR(nodes[1].coords[0].alt, k.alt2, 1e-9) << k.mode;
        const auto pipes = Folder(doc, "Pipes (lines)");
        ASSERT_EQ(pipes.size(), 2u);
        ASSERT_EQ(pipes[0].coords.size(), 2u);  // MH1 <- MH2
        EXPECT_NEAR(pipes[0].coords[0].alt, k.alt1, 1e-9) << k.mode;
        EXPECT_NEAR(pipes[0].coords[1].alt, k.alt2, 1e-9) << k.mode;
        ASSERT_EQ(pipes[1].coords.size(), 2u);  // MH2 <- MH3
        EXPECT_NEAR(pipes[1].coords[0].alt, k.alt2, 1e-9) << k.mode;
    }
}

TEST_F(KmlExportTest, TheProjectsOwnTransformationPlacesNodesPipesAndPins) {
    // The project's settings put the site grid 100 m west and 50 m north of
    // the national grid: national = site + (100, -50).
    {
        auto s = std::make_shared<tranformationSettings>(BuiltInSettings());
        s->siteShiftE = 100;
        s->siteShiftN = -50;
        Transformation t;
        t.setSettings(s);
        t.CurrentTransformation = 1;
        t.tearDown(true, false);
    }
    pins.pins.push_back({651540, 313139, 12, "Outfall photo", 0x00FF00});
    std::vector<std::string> problems;
    const auto doc = run(problems);
    // Read back on the national grid alone (the suite's settings).
    Transformation national;
    national.Init(true);
    auto onNationalGrid = [&](const KmlCoord& c, double& e, double& n) {
        double h;
        national.ENLFromLatLongAlt(c.lat * kRad, c.lng * kRad, 0, e, n, h);
    };
    double e, n;
    const auto nodes = Folder(doc, "Nodes (points)");
    ASSERT_EQ(nodes.size(), 3u);
    onNationalGrid(nodes[0].coords[0], e, n);
    EXPECT_NEAR(e, 651638.67, 0.005);
    EXPECT_NEAR(n, 313088.372, 0.005);
    const auto pipes = Folder(doc, "Pipes (lines)");
    ASSERT_EQ(pipes.size(), 2u);
    onNationalGrid(pipes[0].coords[1], e, n);  // the up end, MH2
    EXPECT_NEAR(e, 651648.67, 0.005);
    EXPECT_NEAR(n, 313088.372, 0.005);
    const auto geotags = Folder(doc, "Geotag Pins");
    ASSERT_EQ(geotags.size(), 1u);
    onNationalGrid(geotags[0].coords[0], e, n);
    EXPECT_NEAR(e, 651640, 0.005);
    EXPECT_NEAR(n, 313089, 0.005);
}

// An empty row between nodes is no node (never a point at grid 0, 0); a row
// with a position but no ID still is one.
TEST_F(KmlExportTest, AnEmptyRowBetweenNodesIsLeftOut) {
    node(5, "MH5", "651560.00", "313150.00", "11.5");
    node(6, "", "651570.00", "313160.00", "11.6");
    options.lines = options.geotags = false;
    std::vector<std::string> problems;
    const auto doc = run(problems);
    EXPECT_TRUE(problems.empty());
    const auto nodes = Folder(doc, "Nodes (points)");
    ASSERT_EQ(nodes.size(), 5u);
    EXPECT_EQ(nodes[3].name, "MH5");
    EXPECT_EQ(nodes[4].name, "");
    double e, n;
    ToGrid(nodes[4].coords[0], e, n);
    EXPECT_NEAR(e, 651570.00, 0.005);
    EXPECT_NEAR(n, 313160.00, 0.005);
}

TEST_F(KmlExportTest, MissingNodesAreReportedNotGuessed) {
    test::SetPipe(*g, 3, "MH9", "MH3", "{A1B2C3D4-0000-4000-8000-000000000001}");
    test::SetPipe(*g, 5, "J(MH2,3.5,MH3)", "MH3", "{A1B2C3D4-0000-4000-8000-000000000002}");
    g->setText(kPipesSheet, gColPipeJNode, 5, "651545.2,313139.1");
    test::SetPipe(*g, 6, "J(MH2,1,MH3)", "MH3", "{A1B2C3D4-0000-4000-8000-000000000003}");
    g->setText(kPipesSheet, gColPipeJNode, 6, "here");
    // A row with its down node ID left empty: reported, not passed over as
    // an empty row.
    test::SetPipe(*g, 7, "", "MH3", "{A1B2C3D4-0000-4000-8000-000000000004}");
    options.points = options.geotags = false;
    std::vector<std::string> problems;
    const auto doc = run(problems);
    const auto pipes = Folder(doc, "Pipes (lines)");
    ASSERT_EQ(pipes.size(), 3u);  // row 4 is empty and left alone
    EXPECT_EQ(pipes[2].name, "J(MH2,3.5,MH3)~MH3");
    EXPECT_EQ(pipes[2].coords[0].alt, 11);  // the junction end takes the up node's level
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0], "Pipe MH9~MH3: node MH9 not found; left out.");
    EXPECT_NE(problems[1].find("J Node \"here\""), std::string::npos);
    EXPECT_EQ(problems[2].rfind("Pipe ~MH3: ", 0), 0u) << problems[2];
}

TEST_F(KmlExportTest, NothingChosenStillWritesTheFrame) {
    options.points = options.lines = options.geotags = false;
    std::vector<std::string> problems;
    const auto doc = run(problems);
    EXPECT_TRUE(doc.child("kml").child("Document").child("Folder"));
    EXPECT_FALSE(doc.child("kml").child("Document").child("Folder").child("Folder"));
    // The document opens folded in the viewer's list of places, named after
    // its file.
    EXPECT_STREQ(doc.child("kml").child("Document").child_value("open"), "0");
    EXPECT_STREQ(doc.child("kml").child("Document").child_value("name"), "network.kml");
}

TEST_F(KmlExportTest, ACurvedPipeUnderAMetreLongStillRisesToItsUpEnd) {
    // Chord MH2 -> MH3 of 0.8 on radius 10: the arc has only its two ends.
    g->setText(kNodesSheet, gColNodeNorthing, 3, CStr(313138.372 + 0.8));
    g->setText(kPipesSheet, gColPipeRadius, 2, "10");
    options.points = options.geotags = false;
    std::vector<std::string> problems;
    const auto doc = run(problems);
    const auto pipes = Folder(doc, "Pipes (lines)");
    ASSERT_EQ(pipes.size(), 2u);
    const auto& c = pipes[1].coords;
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].alt, 10.5);
    EXPECT_EQ(c[1].alt, 11);
}

// A radius too small to span its pipe's chord, or one so large that its arc
// cannot be worked out: the plan draws such a pipe on its chord, and so does
// the export, from its down end to its up end, never as a line of no points.
TEST_F(KmlExportTest, ACurvedPipeWhoseArcCannotBeLaidGoesOnItsChord) {
    // Chord MH2 -> MH3 of 3.478; a half circle of radius 1.5 spans only 3.0.
    const double chord = 20 * std::sin(0.175);
    g->setText(kNodesSheet, gColNodeNorthing, 3, CStr(313138.372 + chord));
    for (const char* radius : {"1.5", "-1.5", "1e308", "0.0001", "1e-300"}) {
        g->setText(kPipesSheet, gColPipeRadius, 2, radius);
        options.points = options.geotags = false;
        std::vector<std::string> problems;
        const auto doc = run(problems);
        const auto pipes = Folder(doc, "Pipes (lines)");
        ASSERT_EQ(pipes.size(), 2u) << radius;
        const auto& c = pipes[1].coords;
        ASSERT_GE(c.size(), 2u) << radius;
        double e0, n0, e1, n1;
        ToGrid(c.front(), e0, n0);
        ToGrid(c.back(), e1, n1);
        EXPECT_NEAR(e0, 651548.67, 0.005) << radius;
        EXPECT_NEAR(n0, 313138.372, 0.005) << radius;
        EXPECT_NEAR(e1, 651548.67, 0.005) << radius;
        EXPECT_NEAR(n1, 313138.372 + chord, 0.005) << radius;
        for (const auto& q : c) {
            double e, n;
            ToGrid(q, e, n);
            EXPECT_NEAR(e, 651548.67, 0.005) << radius;
        }
        EXPECT_EQ(c.front().alt, 10.5) << radius;
        EXPECT_EQ(c.back().alt, 11) << radius;
    }
}

// Along a curved pipe the levels run from its down level to its up level;
// levels equal within a millimetre leave every point at the down level.
TEST_F(KmlExportTest, ACurvedPipesLevelsAreFlatWithinAMillimetre) {
    struct Case {
        const char* upCover;
        std::vector<double> alts;
    } const cases[] = {
        {"10.5005", {10.5, 10.5, 10.5, 10.5, 10.5}},
        {"10.502", {10.5, 10.5005, 10.501, 10.5015, 10.502}},
    };
    // An arc of 3.5 on radius 10: points 1 apart and its up end.
    g->setText(kNodesSheet, gColNodeNorthing, 3, CStr(313138.372 + 20 * std::sin(0.175)));
    g->setText(kPipesSheet, gColPipeRadius, 2, "10");
    options.points = options.geotags = false;
    for (const Case& c : cases) {
        g->setText(kNodesSheet, gColNodeCoverLevel, 3, c.upCover);
        std::vector<std::string> problems;
        const auto doc = run(problems);
        const auto pipes = Folder(doc, "Pipes (lines)");
        ASSERT_EQ(pipes.size(), 2u);
        ASSERT_EQ(pipes[1].coords.size(), c.alts.size()) << c.upCover;
        for (std::size_t i = 0; i < c.alts.size(); ++i)
            EXPECT_NEAR(pipes[1].coords[i].alt, c.alts[i], 1e-9) << c.upCover << " point " << i;
    }
}

TEST_F(KmlExportTest, CommandAsksAndReports) {
    ScriptedUi ui;
    UiOverride use(ui);
    gShowKmlExportDlg = [this](KmlExportOptions& o) {
        o = options;
        o.ok = true;
    };
    const std::string path = st.dir.file("cmd.kml");
    ui.pushFile(path);
    ui.pushAnswer(vbOK);
    ExportToKml(*g);
    gShowKmlExportDlg = nullptr;
    ASSERT_FALSE(ui.boxes().empty());
    EXPECT_EQ(ui.boxes().back().text, "Exporting to KML file completed.");
    EXPECT_EQ(ui.statusText(), "");
    EXPECT_FALSE(test::readFileBytes(path).empty());
}

// The closing box lists the first twenty rows left out and counts the rest.
TEST_F(KmlExportTest, TheClosingBoxListsTwentyRowsLeftOutAndCountsTheRest) {
    // Pipes 3 to 23 run up to manholes MX01 to MX21 that the Nodes sheet
    // lacks: 21 rows left out.
    for (int i = 1; i <= 21; ++i) {
        char up[8], guid[48];
        std::snprintf(up, sizeof up, "MX%02d", i);
        std::snprintf(guid, sizeof guid, "{C0A80164-5E1F-4B2A-9D3C-0000000000%02d}", i);
        test::SetPipe(*g, 2 + i, "MH3", up, guid);
    }
    ScriptedUi ui;
    UiOverride use(ui);
    gShowKmlExportDlg = [this](KmlExportOptions& o) {
        o = options;
        o.ok = true;
    };
    const std::string path = st.dir.file("left-out.kml");
    ui.pushFile(path);
    ui.pushAnswer(vbOK);
    ExportToKml(*g);
    gShowKmlExportDlg = nullptr;
    ASSERT_FALSE(ui.boxes().empty());
    const std::string text = ui.boxes().back().text;
    EXPECT_EQ(text.rfind("Exporting to KML file completed.\r\n\r\nLeft out:\r\nPipe MH3~MX01: node MX01 not found; left out.", 0),
              0u)
        << text;
    EXPECT_NE(text.find("\r\nPipe MH3~MX20: node MX20 not found; left out.\r\n... and 1 more."), std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with("... and 1 more.")) << text;
    EXPECT_EQ(text.find("MX21"), std::string::npos);
}

// Each kind's progress shows its first row and then every 200th: three
// nodes report a third done once, two pipes half done once, 200 photos
// none done and all done.
TEST_F(KmlExportTest, ProgressShowsTheFirstRowOfEachKind) {
    for (int i = 0; i < 200; ++i)
        pins.pins.push_back({651540 + 0.25 * i, 313139, 10, "Photo " + std::to_string(i + 1), 0x00FF00});
    struct Case {
        bool points, lines, geotags;
        const char* text;
        std::vector<int> percents;
    } const cases[] = {{true, false, false, "Exporting points.", {33}},
                       {false, true, false, "Exporting lines.", {50}},
                       {false, false, true, "Exporting geotags.", {0, 100}}};
    for (const Case& c : cases) {
        ScriptedUi ui;
        UiOverride use(ui);
        options.points = c.points;
        options.lines = c.lines;
        options.geotags = c.geotags;
        std::vector<std::string> problems;
        run(problems);
        std::vector<int> seen;
        for (const auto& e : ui.events())
            if (e.kind == UiEvent::Kind::ProgressUpdate && e.text == c.text) seen.push_back(e.number);
        EXPECT_EQ(seen, c.percents) << c.text;
    }
    // A single pin is all of them at once.
    pins.pins.resize(1);
    ScriptedUi ui;
    UiOverride use(ui);
    options.points = options.lines = false;
    options.geotags = true;
    std::vector<std::string> problems;
    run(problems);
    std::vector<int> seen;
    for (const auto& e : ui.events())
        if (e.kind == UiEvent::Kind::ProgressUpdate && e.text == std::string("Exporting geotags.")) seen.push_back(e.number);
    EXPECT_EQ(seen, std::vector<int>{100});
}

// Each writer, cancelled at its first report, says so.
TEST_F(KmlExportTest, EachWriterCancelledAtItsFirstRowSaysSo) {
    pins.pins.push_back({651540, 313139, 12, "Outfall photo", 0x00FF00});
    using Writer = std::function<bool(KML_Wrapper&, std::vector<std::string>&, ProgressScope*)>;
    const std::pair<const char*, Writer> writers[] = {
        {"nodes", [this](KML_Wrapper& w, std::vector<std::string>& p, ProgressScope* s) { return ExportNodesToKml(w, *g, 0, p, s); }},
        {"pipes", [this](KML_Wrapper& w, std::vector<std::string>& p, ProgressScope* s) { return ExportPipesToKml(w, *g, 0, p, s); }},
        {"pins", [this](KML_Wrapper& w, std::vector<std::string>& p, ProgressScope* s) { return ExportGeotagsToKml(w, pins, 0, p, s); }},
    };
    for (const auto& [what, write] : writers) {
        ScriptedUi ui;
        UiOverride use(ui);
        ui.cancelProgressAt(1);
        KML_Wrapper writer;
        std::vector<std::string> problems;
        ProgressScope progress("Exporting.", true);
        EXPECT_FALSE(write(writer, problems, &progress)) << what;
        EXPECT_TRUE(problems.empty()) << what;
    }
}

TEST_F(KmlExportTest, CancelledExportWritesNothing) {
    ScriptedUi ui;
    UiOverride use(ui);
    gShowKmlExportDlg = [this](KmlExportOptions& o) {
        o = options;
        o.ok = true;
    };
    const std::string path = st.dir.file("cancelled.kml");
    ui.pushFile(path);
    ui.cancelProgressAt(1);
    ui.pushAnswer(vbOK);
    ExportToKml(*g);
    gShowKmlExportDlg = nullptr;
    ASSERT_FALSE(ui.boxes().empty());
    EXPECT_EQ(ui.boxes().back().text, "KML export cancelled. Nothing was saved.");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(KmlExportTest, AFileThatCannotBeWrittenIsAnErrorNotSuccess) {
    const std::string path = st.dir.file("taken.kml");
    std::filesystem::create_directory(path);  // a folder stands where the file should go
    std::vector<std::string> problems;
    bool cancelled = false;
    EXPECT_THROW(WriteKmlDocument(*g, options, path, problems, cancelled), RuntimeError);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

// Remembers whether the hourglass was up when each message box came; on
// request a folder takes the file's place just before the file is written,
// so that the writing fails.
class BusyAtBoxUi : public ScriptedUi {
public:
    std::vector<bool> busyAtBox;
    std::string blockAtSaving;
    int messageBox(const MessageBoxRequest& request) override {
        busyAtBox.push_back(busy());
        return ScriptedUi::messageBox(request);
    }
    void setStatusText(const std::string& text, const std::string& panel) override {
        if (text == "Saving to KML file." && !blockAtSaving.empty()) std::filesystem::create_directory(blockAtSaving);
        ScriptedUi::setStatusText(text, panel);
    }
};

// The command's closing box, a failure's included, comes with the normal
// pointer: the hourglass is down before the user is asked to read.
TEST_F(KmlExportTest, TheCommandsBoxesComeWithoutTheHourglass) {
    gShowKmlExportDlg = [this](KmlExportOptions& o) {
        o = options;
        o.ok = true;
    };
    for (const bool fails : {true, false}) {
        const std::string path = st.dir.file(fails ? "taken.kml" : "network.kml");
        BusyAtBoxUi ui;
        UiOverride use(ui);
        if (fails) ui.blockAtSaving = path;
        ui.pushFile(path);
        ui.pushAnswer(vbOK);
        ExportToKml(*g);
        ASSERT_EQ(ui.busyAtBox.size(), 1u) << path;
        EXPECT_EQ(ui.boxes().back().text.rfind(fails ? "The KML file " : "Exporting to KML file completed.", 0), 0u)
            << ui.boxes().back().text;
        EXPECT_FALSE(ui.busyAtBox[0]) << path;
        EXPECT_FALSE(ui.busy()) << path;
    }
    gShowKmlExportDlg = nullptr;
}

TEST(KmlExportOptionsTest, LoadAndStore) {
    test::TempDir dir;
    gSysPath = dir.path().string() + "/";
    KmlExportOptions o;
    o.load();
    EXPECT_FALSE(o.points || o.lines || o.geotags);
    EXPECT_EQ(o.chc, 0);
    EXPECT_EQ(o.placementText, "0");
    o.points = true;
    o.chc = 2;
    o.placementText = "2.50";
    o.accept();
    EXPECT_TRUE(o.ok);
    const std::string file = KmlExportOptions::settingsFile();
    EXPECT_EQ(ProfileString(file, "KML", "altimode_value", ""), "2.5");
    EXPECT_EQ(ProfileString(file, "KML", "points", ""), "1");
    EXPECT_EQ(ProfileString(file, "KML", "lines", ""), "0");
    KmlExportOptions back;
    back.load();
    EXPECT_TRUE(back.points);
    EXPECT_TRUE(back.valueVisible());
    struct Case {
        const char* stored;
        int chc;
    } cases[] = {{"1.6", 2}, {"3", 0}, {"-1", 0}, {"abc", 0}, {"1", 1}, {"0.5", 0}, {"0.6", 1}, {"2.4", 0}};
    for (const auto& c : cases) {
        SetProfileValue(file, "KML", "altimode", c.stored);
        back.load();
        EXPECT_EQ(back.chc, c.chc) << c.stored;
    }
    o.placementText = "";
    o.accept();
    EXPECT_EQ(ProfileString(file, "KML", "altimode_value", ""), "0");
    gSysPath.clear();
}

// A number too large for a Double is no number: a settings file edited to
// hold one, or a value box left holding one at OK, reads as 0 like any other
// text that is no number, and stops neither the dialog nor the export.
TEST(KmlExportOptionsTest, NumbersBeyondADoubleReadAsNoNumber) {
    test::TempDir dir;
    gSysPath = dir.path().string() + "/";
    const std::string file = KmlExportOptions::settingsFile();
    for (const char* stored : {"1e400", "-1e400", "1D999"}) {
        for (const char* key : {"points", "lines", "geotags", "altimode"}) SetProfileValue(file, "KML", key, stored);
        SetProfileValue(file, "KML", "altimode_value", stored);
        KmlExportOptions o;
        o.points = o.lines = o.geotags = true;
        o.chc = 2;
        ASSERT_NO_THROW(o.load()) << stored;
        EXPECT_FALSE(o.points || o.lines || o.geotags) << stored;
        EXPECT_EQ(o.chc, 0) << stored;
        EXPECT_EQ(o.placementText, stored);
        EXPECT_EQ(o.placementValue(), 0.0) << stored;
        ASSERT_NO_THROW(o.accept()) << stored;
        EXPECT_TRUE(o.ok);
        EXPECT_EQ(ProfileString(file, "KML", "altimode_value", ""), "0") << stored;
    }
    gSysPath.clear();
}

}  // namespace
}  // namespace fluvanta::exchange
