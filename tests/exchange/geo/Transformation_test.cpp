#include "exchange/geo/Transformation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/ProjectSettings.h"
#include "common/SuiteSettings.h"
#include "common/geometry/GeometryConstants.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta::exchange {
namespace {

constexpr double kRadTransformation = PI / 180;

class TransformationTest : public ::testing::Test {
protected:
    void SetUp() override {
        gProjectFolder = dir.path().string() + "/";
        gSysPath = dir.path().string() + "/";
        gNonMetricDistances = false;
    }
    void TearDown() override {
        gProjectFolder.clear();
        gSysPath.clear();
        gNonMetricDistances = false;
        ResetProfileState();
    }
    std::string projectFile() const { return dir.file("TransformationSettings.dat"); }
    void writeProject(const std::string& text) { test::writeFileBytes(projectFile(), text); }
    test::TempDir dir;
};

TEST_F(TransformationTest, TheSettingsFileIsInTheProjectFolderNamedWithOrWithoutItsSeparator) {
    writeProject("[Site]\r\n");
    for (const std::string& folder : {dir.path().string(), dir.path().string() + "/"}) {
        gProjectFolder = folder;
        EXPECT_EQ(TransformationSettingsFile(), projectFile()) << folder;
    }
}

TEST_F(TransformationTest, FullChainFromWgs84ToGrid) {
    Transformation t;
    ASSERT_TRUE(t.Init(false));
    const double lat = 52.65757 * kRadTransformation, lng = 1.717922 * kRadTransformation, alt = 0;
    double e = 0, n = 0, h = 0;
    EXPECT_EQ(t.ENLFromLatLongAlt(lat, lng, alt, e, n, h), 0);
    EXPECT_NEAR(e, 651538.670, 0.0005);
    EXPECT_NEAR(n, 313138.372, 0.0005);
    EXPECT_NEAR(h, -44.689, 0.0005);
}

TEST_F(TransformationTest, RoundTripsReturnToTheGridPoint) {
    Transformation t;
    t.Init(false);
    // Points spread over the grid's area, levels of a drainage site.
    const double points[][3] = {{651538.670, 313138.372, 12.5}, {400000, 100000, 0},     {530000, 180000, 45},
                                {200000, 50000, 150},           {300000, 700000, 250},   {450000, 1100000, 3},
                                {100000, 800000, 80},           {620000, 290000, -2.5}};
    for (const auto& p : points) {
        double lat = 0, lng = 0, alt = 0;
        EXPECT_EQ(t.LatLongAltFromENL(p[0], p[1], p[2], lat, lng, alt), 0);
        double e = 0, n = 0, h = 0;
        EXPECT_EQ(t.ENLFromLatLongAlt(lat * kRadTransformation, lng * kRadTransformation, alt, e, n, h), 0);
        // The datum shift comes back exactly: the level within a tenth of a
        // millimetre everywhere, the position too within 150 km of the
        // central meridian (E 400000). Farther out the projection's series
        // leave up to a millimetre.
        const double tol = std::fabs(p[0] - 400000) <= 150000 ? 0.0001 : 0.001;
        EXPECT_NEAR(e, p[0], tol) << p[0] << "," << p[1];
        EXPECT_NEAR(n, p[1], tol) << p[0] << "," << p[1];
        EXPECT_NEAR(h, p[2], 0.0001) << p[0] << "," << p[1];
    }
}

TEST_F(TransformationTest, SiteShiftAndScaleRoundTripWithoutDrift) {
    Transformation t;
    t.Init(false);
    auto r = t.getSettings();
    r->siteScale = 1.0001;
    r->siteShiftE = 100;
    r->siteShiftN = 100;
    double plain = 0, plainN = 0, h = 0;
    {
        Transformation u;
        u.Init(false);
        double lat, lng, alt;
        u.LatLongAltFromENL(500000, 200000, 10, lat, lng, alt);
        u.ENLFromLatLongAlt(lat * kRadTransformation, lng * kRadTransformation, alt, plain, plainN, h);
    }
    double lat = 0, lng = 0, alt = 0;
    t.LatLongAltFromENL(500000, 200000, 10, lat, lng, alt);
    // The site grid sits scaled and shifted on the national grid.
    {
        Transformation u;
        u.Init(false);
        double lat2, lng2, alt2;
        u.LatLongAltFromENL(500000 * 1.0001 + 100, 200000 * 1.0001 + 100, 10, lat2, lng2, alt2);
        EXPECT_NEAR(lat2, lat, 1e-12);
        EXPECT_NEAR(lng2, lng, 1e-12);
    }
    double e = 0, n = 0;
    t.ENLFromLatLongAlt(lat * kRadTransformation, lng * kRadTransformation, alt, e, n, h);
    // The same residue as without the site grid (scaled), never the shift
    // times (1/scale - 1) that the naive order leaves.
    EXPECT_NEAR(e - 500000, (plain - 500000) / 1.0001, 0.0005);
    EXPECT_NEAR(n - 200000, (plainN - 200000) / 1.0001, 0.0005);
}

TEST_F(TransformationTest, FeetProjectsConvertBothWays) {
    Transformation t;
    t.Init(false);
    double latM, lngM, altM;
    t.LatLongAltFromENL(500000 / 3.28084, 200000 / 3.28084, 30 / 3.28084, latM, lngM, altM);
    gNonMetricDistances = true;
    double latF, lngF, altF;
    t.LatLongAltFromENL(500000, 200000, 30, latF, lngF, altF);
    EXPECT_DOUBLE_EQ(latF, latM);
    EXPECT_DOUBLE_EQ(lngF, lngM);
    EXPECT_DOUBLE_EQ(altF, altM);
    // Back to the grid in feet, not metres (pins land where they belong).
    double e, n, h;
    t.ENLFromLatLongAlt(latF * kRadTransformation, lngF * kRadTransformation, altF, e, n, h);
    EXPECT_NEAR(e, 500000, 0.02);
    EXPECT_NEAR(n, 200000, 0.02);
    EXPECT_NEAR(h, 30, 0.05);
}

TEST_F(TransformationTest, SiteScaleZeroMeansNoScaling) {
    Transformation t;
    t.Init(false);
    double e0, n0, h0;
    t.ENLFromLatLongAlt(52.65757 * kRadTransformation, 1.717922 * kRadTransformation, 0, e0, n0, h0);
    auto r = t.getSettings();
    r->siteScale = 0;
    r->siteShiftE = 10;
    r->siteShiftN = 20;
    double e, n, h;
    t.ENLFromLatLongAlt(52.65757 * kRadTransformation, 1.717922 * kRadTransformation, 0, e, n, h);
    EXPECT_NEAR(e, e0 - 10, 1e-6);
    EXPECT_NEAR(n, n0 - 20, 1e-6);
    EXPECT_EQ(r->siteScale, 1.0);
    // Grid to WGS84 with a scale of 0 does not collapse every point on one.
    r->siteScale = 0;
    double lat1, lng1, alt1, lat2, lng2, alt2;
    t.LatLongAltFromENL(600000, 300000, 0, lat1, lng1, alt1);
    t.LatLongAltFromENL(610000, 310000, 0, lat2, lng2, alt2);
    EXPECT_GT(std::fabs(lat2 - lat1), 0.05);
    EXPECT_EQ(r->siteScale, 0.0);
    // A scale of 0 is a scale of 1: the site point plus the shifts is the
    // national point, 600000 + 10 and 300000 + 20.
    Transformation national;
    national.Init(false);
    double lat3, lng3, alt3;
    national.LatLongAltFromENL(600010, 300020, 0, lat3, lng3, alt3);
    EXPECT_NEAR(lat1, lat3, 1e-12);
    EXPECT_NEAR(lng1, lng3, 1e-12);
}

TEST_F(TransformationTest, LevelAtEllipsoidHeightZeroAcrossBritain) {
    Transformation t;
    t.Init(false);
    const double places[][2] = {{50.1, -5.5}, {51.5, -0.1}, {53.5, -2.2}, {55.9, -3.2}, {57.5, -4.2}};
    for (const auto& p : places) {
        double e, n, h;
        t.ENLFromLatLongAlt(p[0] * kRadTransformation, p[1] * kRadTransformation, 0, e, n, h);
        EXPECT_GT(h, -54);
        EXPECT_LT(h, -43);
    }
}

TEST_F(TransformationTest, NoRecordLeavesOutputsAlone) {
    Transformation t;
    double e = 7, n = 8, h = 9;
    EXPECT_EQ(t.ENLFromLatLongAlt(0.9, 0.01, 0, e, n, h), 0);
    EXPECT_EQ(e, 7);
    double lat = 1, lng = 2, alt = 3;
    t.Init(false);
    t.CurrentTransformation = 2;
    EXPECT_EQ(t.LatLongAltFromENL(500000, 200000, 0, lat, lng, alt), 0);
    EXPECT_EQ(lat, 1);
    EXPECT_EQ(alt, 3);
}

TEST_F(TransformationTest, InitLoadsOnceUntilTearDown) {
    Transformation t;
    EXPECT_TRUE(t.Init(false));
    EXPECT_EQ(t.CurrentTransformation, 1);
    t.getSettings()->P_FO = 0.5;
    t.CurrentTransformation = 3;
    EXPECT_TRUE(t.Init(false));
    EXPECT_EQ(t.getSettings()->P_FO, 0.5);
    t.tearDown(false, false);
    EXPECT_EQ(t.list(), nullptr);
    EXPECT_EQ(t.CurrentTransformation, 3);
    t.Init(false);
    EXPECT_EQ(t.CurrentTransformation, 1);
    EXPECT_EQ(t.getSettings()->P_FO, 0.9996012717);
}

TEST_F(TransformationTest, GetSettingsOfAnEmptyObject) {
    Transformation t;
    auto r = t.getSettings();
    EXPECT_EQ(r->P_A, 0);
    EXPECT_EQ(r->siteScale, 0);
    EXPECT_TRUE(r->Name.empty());
    EXPECT_EQ(t.list(), nullptr);
}

TEST_F(TransformationTest, ScaleFactorWithIndexZeroUsesRecordOne) {
    Transformation t;
    t.Init(false);
    t.CurrentTransformation = 0;
    EXPECT_NEAR(t.GetLSF(637529.697, 294921.534), 1.000294007, 5e-10);
    EXPECT_DOUBLE_EQ(t.GetLSF(400000, 500000), 0.9996012717);
}

// ---- settings files ----------------------------------------------------------------------

TEST_F(TransformationTest, SavedFileReadsBackExactly) {
    auto s = std::make_shared<tranformationSettings>(BuiltInSettings());
    s->siteShiftE = -0.1502;
    s->siteScale = 1.0000123456789012;
    s->p_rotation_about_X = 1.0 / 3.0;
    s->P_NO = -1.5e-7;
    Transformation t;
    t.setSettings(s);
    t.CurrentTransformation = 4;
    t.tearDown(true, false);
    const std::string text = test::readFileBytes(projectFile());
    EXPECT_NE(text.find("WGS84_A=6378137\r\nWGS84_B=6356752.3141\r\n"), std::string::npos);
    EXPECT_NE(text.find("p_rotation_about_Y=-0.247\r\n"), std::string::npos);
    EXPECT_NE(text.find("P_NO=-1.5E-07\r\n"), std::string::npos);
    EXPECT_NE(text.find("site_shift_e=-0.1502\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("site_scale=1.0000123456789012\r\ncurrent transformation=4\r\n")) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 20);

    Transformation u;
    u.ReadFile(false);
    ASSERT_EQ(u.list()->size(), 1u);
    const auto& r = *u.getSettings();
    for (int i = 0; i < 19; ++i) EXPECT_EQ(SettingsField(r, i), SettingsField(*s, i)) << kSettingsKeys[i];
    EXPECT_TRUE(r.Name.empty());
    EXPECT_EQ(u.CurrentTransformation, 4);
    u.tearDown(false, false);
    u.Init(false);
    EXPECT_EQ(u.CurrentTransformation, 1);
}

TEST_F(TransformationTest, NumberTextReadsBack) {
    for (double v : {0.855211333477221, PI / 180 * 49, PI / 180 * -2, -0.1502, 1e20, 1.5e-7, -446.448, 6356752.3141,
                     0.1 + 0.2, 123456789.123456789})
        EXPECT_EQ(Val(SettingsNumberText(v)), v) << SettingsNumberText(v);
    EXPECT_EQ(SettingsNumberText(-0.0), "0");
    EXPECT_EQ(SettingsNumberText(0.5), "0.5");
    EXPECT_EQ(SettingsNumberText(-100000), "-100000");
    // The shortest text that reads back: 15 digits here, where 16 would
    // write 8.566466700220641.
    EXPECT_EQ(SettingsNumberText(8.56646670022064), "8.56646670022064");
}

std::string SixteenLines() {
    return "WGS84_A=6378137\r\nWGS84_B=6356752.3141\r\nP_A=6377563.396\r\nP_B=6356256.91\r\nP_FO=0.9996\r\n"
           "P_EO=400000\r\nP_NO=-100000\r\nPHIO=0.855211333477221\r\nLAMO=-0.0349065850398866\r\n"
           "p_translation_parallel_to_X=-446.448\r\np_translation_parallel_to_Y=125.157\r\n"
           "p_translation_parallel_to_Z=-542.06\r\np_scale_change=20.4894\r\np_rotation_about_X=-0.1502\r\n"
           "p_rotation_about_Y=-0.247\r\np_rotation_about_Z=-0.8421\r\n";
}

TEST_F(TransformationTest, SixteenParameterLinesAreEnoughFifteenAreNot) {
    writeProject(SixteenLines());
    Transformation t;
    t.Init(false);
    EXPECT_EQ(t.getSettings()->P_FO, 0.9996);
    EXPECT_EQ(t.getSettings()->siteScale, 0);
    EXPECT_EQ(t.getSettings()->siteShiftE, 0);

    std::string fifteen = SixteenLines();
    fifteen.erase(fifteen.find("P_FO="), std::string("P_FO=0.9996\r\n").size());
    writeProject(fifteen);
    Transformation u;
    u.Init(false);
    EXPECT_EQ(u.getSettings()->P_FO, 0.9996012717);
    EXPECT_EQ(u.getSettings()->Name, "OSGB36");
    EXPECT_EQ(u.getSettings()->siteScale, 1);
}

TEST_F(TransformationTest, SettingsFileKeyRules) {
    struct Case {
        std::string extra;
        double pA;
        double siteScale;
        std::string name;
        bool used;
    } cases[] = {
        {"p_a=1\r\n", 6377563.396, 0, "", true},                      // other case: not a key
        {"site_scale=0\r\n", 6377563.396, 1, "", true},               // 0 means 1
        {"site_scale=abc\r\n", 6377563.396, 1, "", true},             // no number: 1
        {"P_A=\r\n", 6377563.396, 0, "", true},                       // empty value ignored
        {"[Site 4]\r\n", 6377563.396, 1, "Site 4", false},            // header drops the lines before
        {"[]\r\n" + SixteenLines(), 6377563.396, 1, "", true},        // unnamed block
        {"[A]\r\n" + SixteenLines() + "[B]\r\n" + SixteenLines() + "P_A=7\r\n", 7, 1, "B", true},
        {"  P_A  =  6377000 \r\n", 6377000, 0, "", true},             // blanks around key and value
    };
    for (const auto& c : cases) {
        writeProject(SixteenLines() + c.extra);
        Transformation t;
        t.Init(false);
        const auto& r = *t.getSettings();
        if (c.used) {
            EXPECT_EQ(r.P_A, c.pA) << c.extra;
            EXPECT_EQ(r.siteScale, c.siteScale) << c.extra;
            EXPECT_EQ(r.Name, c.name) << c.extra;
            EXPECT_EQ(r.P_FO, 0.9996) << c.extra;
        } else {
            // The header started a new block of no lines: the 16 before it
            // belong to the block it dropped, so the suite's settings are used.
            EXPECT_EQ(r.P_FO, 0.9996012717) << c.extra;
            EXPECT_EQ(r.Name, "OSGB36");
        }
    }
}

// The block in use must give every projection and shift parameter itself:
// lines of a block dropped by a later header, or a key given twice, stand for
// none of those it lacks. Such a file is set aside for the suite's settings,
// and a grid point converts as it does with them (the OSGB36 point near
// Lowestoft: 52.65757 N, 1.717922 E), never to a position of semi-axes 0.
TEST_F(TransformationTest, ABlockLackingParametersIsSetAsideForTheSuitesSettings) {
    const auto without = [](const std::string& key) {
        std::string lines = SixteenLines();
        const std::size_t at = lines.find(key + "=");
        lines.erase(at, lines.find("\r\n", at) + 2 - at);
        return lines;
    };
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"a second block of site lines only",
         "[Site A]\r\n" + SixteenLines() + "[Site B]\r\nsite_shift_e=100\r\nsite_shift_n=200\r\nsite_scale=1\r\n"},
        {"P_FO missing, P_A given twice", without("P_FO") + "P_A=6377563.396\r\n"},
        {"WGS84_A missing, the three site lines given",
         without("WGS84_A") + "site_shift_e=100\r\nsite_shift_n=200\r\nsite_scale=1\r\n"},
        {"the second block short of one", "[A]\r\n" + SixteenLines() + "[B]\r\n" + without("WGS84_A")},
        {"the second block short of another", "[A]\r\n" + SixteenLines() + "[B]\r\n" + without("LAMO")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeProject(c.file);
        Transformation t;
        t.Init(false);
        const auto& r = *t.getSettings();
        EXPECT_EQ(r.Name, "OSGB36");
        EXPECT_EQ(r.P_A, 6377563.396);
        EXPECT_EQ(r.P_FO, 0.9996012717);
        EXPECT_EQ(r.LAMO, BuiltInSettings().LAMO);
        EXPECT_EQ(r.WGS84_A, 6378137);
        EXPECT_EQ(r.siteShiftE, 0);
        double lat = 0, lng = 0, alt = 0;
        t.LatLongAltFromENL(651538.670, 313138.372, -44.689, lat, lng, alt);
        EXPECT_NEAR(lat, 52.65757, 1e-5);
        EXPECT_NEAR(lng, 1.717922, 1e-5);
    }
    // A key given twice in a full block: its later value wins.
    writeProject(SixteenLines() + "P_FO=0.9997\r\n");
    Transformation t;
    t.Init(false);
    EXPECT_EQ(t.getSettings()->P_FO, 0.9997);
    EXPECT_EQ(t.getSettings()->Name, "");
}

TEST_F(TransformationTest, ReadingTakesTheFilesRecordNumberOnlyWithinSixteenBits) {
    // The index as the reading leaves it, before Init sets it to 1: a
    // number outside -32768..32767 leaves the one before; a half rounds to
    // the even neighbour; a file set aside for the defaults means record 1.
    std::string fifteen = SixteenLines();
    fifteen.erase(fifteen.find("P_FO="), std::string("P_FO=0.9996\r\n").size());
    struct Case {
        std::string text;
        std::int16_t expected;
    } cases[] = {
        {SixteenLines() + "current transformation=32767\r\n", 32767},
        {SixteenLines() + "current transformation=-32768\r\n", -32768},
        {SixteenLines() + "current transformation=32768\r\n", 5},
        {SixteenLines() + "current transformation=-32769\r\n", 5},
        {SixteenLines() + "current transformation=2.5\r\n", 2},
        {SixteenLines() + "current transformation=3.5\r\n", 4},
        {fifteen + "current transformation=3\r\n", 1},
    };
    for (const auto& c : cases) {
        writeProject(c.text);
        Transformation t;
        t.CurrentTransformation = 5;
        t.ReadFile(false);
        EXPECT_EQ(t.CurrentTransformation, c.expected) << c.text.substr(c.text.rfind("current"));
        ASSERT_NE(t.list(), nullptr);
        EXPECT_EQ(t.list()->size(), 1u);
    }
}

TEST_F(TransformationTest, GlobalSettingsIgnoreTheProjectFile) {
    writeProject(SixteenLines());
    WritePrivateProfileString(kTransformationSection, "P_FO", "0.9995", gSysPath + "kyr.ini");
    WritePrivateProfileString(kTransformationSection, "P_EO", "Not Found", gSysPath + "kyr.ini");
    Transformation t;
    t.Init(true);
    EXPECT_EQ(t.getSettings()->P_FO, 0.9995);
    EXPECT_EQ(t.getSettings()->P_EO, 400000);
    EXPECT_EQ(t.getSettings()->Name, "OSGB36");
    EXPECT_EQ(t.getSettings()->siteScale, 1);
}

// Each of the suite's sixteen keys is read into its own field, the first and
// the last included; the site's shift and scale never come from the suite.
TEST_F(TransformationTest, EachSuiteKeyIsReadIntoItsOwnField) {
    for (int i = 0; i < 19; ++i)
        WritePrivateProfileString(kTransformationSection, std::string(kSettingsKeys[i]).c_str(),
                                  std::to_string(1000 + i).c_str(), gSysPath + "kyr.ini");
    Transformation t;
    t.Init(true);
    const tranformationSettings& s = *t.getSettings();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(SettingsField(s, i), 1000 + i) << kSettingsKeys[i];
    EXPECT_EQ(s.siteShiftE, 0);
    EXPECT_EQ(s.siteShiftN, 0);
    EXPECT_EQ(s.siteScale, 1);
}

TEST_F(TransformationTest, SavingToTheSuiteWritesSixteenKeys) {
    auto s = std::make_shared<tranformationSettings>(BuiltInSettings());
    s->P_FO = 0.99;
    s->siteShiftE = 55;
    Transformation t;
    t.setSettings(s);
    t.tearDown(true, true);
    const std::string file = gSysPath + "kyr.ini";
    // The suite's order of the sixteen keys; the name and the site values
    // are not written.
    const std::vector<std::string> order = {
        "WGS84_A", "WGS84_B", "P_A", "P_B", "P_EO", "P_NO", "P_FO", "PHIO", "LAMO", "p_rotation_about_X",
        "p_rotation_about_Y", "p_rotation_about_Z", "p_scale_change", "p_translation_parallel_to_X",
        "p_translation_parallel_to_Y", "p_translation_parallel_to_Z"};
    EXPECT_EQ(ProfileKeyNames(file, kTransformationSection), order);
    EXPECT_EQ(ProfileString(file, kTransformationSection, "P_FO", ""), "0.99");
    Transformation u;
    u.Init(true);
    EXPECT_EQ(u.getSettings()->P_FO, 0.99);
    EXPECT_EQ(u.getSettings()->siteShiftE, 0);
    EXPECT_FALSE(std::filesystem::exists(projectFile()));
}

// The settings form tells the user the suite's file could not be written
// when the save says so: a save that wrote its keys, or had nothing to
// write, must not say so.
TEST_F(TransformationTest, ASuiteSaveThatWroteOrHadNothingToWriteIsReportedAsSaved) {
    const std::string file = gSysPath + "kyr.ini";
    {
        Transformation never;  // no settings read or given
        EXPECT_TRUE(never.SaveSettings(true));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    Transformation t;
    t.setSettings(std::make_shared<tranformationSettings>(BuiltInSettings()));
    EXPECT_TRUE(t.SaveSettings(true));
    EXPECT_EQ(ProfileString(file, kTransformationSection, "P_NO", ""), "-100000");
}

TEST_F(TransformationTest, SavingToASuiteFileThatCannotBeWrittenIsNotReportedAsSaved) {
    // A folder standing where kyr.ini belongs: no key can be written.
    std::filesystem::create_directories(gSysPath + "kyr.ini");
    Transformation t;
    t.setSettings(std::make_shared<tranformationSettings>(BuiltInSettings()));
    EXPECT_FALSE(t.SaveSettings(true));
}

TEST_F(TransformationTest, WithoutAProjectNothingIsReadOrWritten) {
    writeProject(SixteenLines());
    gProjectFolder.clear();
    Transformation t;
    t.Init(false);
    EXPECT_EQ(t.getSettings()->Name, "OSGB36");  // the suite's values
    EXPECT_THROW(t.SaveSettings(false), RuntimeError);
}

TEST_F(TransformationTest, AFileCutShortInsideAParameterLineIsSetAsideWithAMessage) {
    // A project grid of its own: F0 0.9996, site shift north 1234.5, site
    // scale 1.0002, so that the suite's values (F0 0.9996012717) show.
    auto s = std::make_shared<tranformationSettings>(BuiltInSettings());
    s->P_FO = 0.9996;
    s->siteShiftN = 1234.5;
    s->siteScale = 1.0002;
    Transformation saved;
    saved.setSettings(s);
    saved.CurrentTransformation = 1;
    saved.tearDown(true, false);
    const std::string whole = test::readFileBytes(projectFile());
    ASSERT_TRUE(whole.ends_with("site_shift_n=1234.5\r\nsite_scale=1.0002\r\ncurrent transformation=1\r\n")) << whole;
    auto upTo = [&](const std::string& end) { return whole.substr(0, whole.find(end) + end.size()); };

    struct Case {
        std::string text;
        bool used;  // the file's record, without a message; else the suite's, with one
    } cases[] = {
        {whole, true},
        {upTo("site_shift_n=12"), false},             // 12 for 1234.5
        {upTo("site_scale=1.0"), false},              // 1 for 1.0002
        {upTo("site_sca"), false},                    // key cut: the scale would read 0
        {upTo("p_rotation_about_Z=-0.84"), false},    // 16 lines, the 16th cut
        {upTo("current transformation="), true},      // all parameters whole
        {upTo("current trans"), true},
        {upTo("site_scale=1.0002\r\n"), true},        // cut at a line end: reads as a shorter file
        {SixteenLines() + "P_FO=0.9996", false},      // a hand-written last line needs its end too
        {SixteenLines() + "   ", true},               // blanks after the last line end
    };
    for (const auto& c : cases) {
        writeProject(c.text);
        ScriptedUi ui;
        UiOverride over(ui);
        if (!c.used) ui.pushAnswer(vbOK);
        Transformation t;
        t.Init(false);
        const std::string tail = c.text.substr(c.text.size() - 24);
        ASSERT_EQ(t.list()->size(), 1u) << tail;
        const auto& r = *t.getSettings();
        EXPECT_EQ(r.P_FO, c.used ? 0.9996 : 0.9996012717) << tail;
        EXPECT_EQ(r.Name, c.used ? "" : "OSGB36") << tail;
        EXPECT_EQ(ui.boxes().size(), c.used ? 0u : 1u) << tail;
        if (!c.used && !ui.boxes().empty()) {
            EXPECT_NE(ui.boxes()[0].text.find("TransformationSettings.dat"), std::string::npos);
            EXPECT_NE(ui.boxes()[0].text.find("has not been changed"), std::string::npos);
        }
        // Set aside, the file is left as it was.
        EXPECT_EQ(test::readFileBytes(projectFile()), c.text) << tail;
    }
}

TEST_F(TransformationTest, EmptyListSavesTheLastLineAlone) {
    Transformation t;
    t.CurrentTransformation = 1;
    EXPECT_TRUE(t.SaveSettings(false));  // written: reported as saved
    EXPECT_EQ(test::readFileBytes(projectFile()), "current transformation=1\r\n");
}

}  // namespace
}  // namespace fluvanta::exchange

namespace fluvanta::exchange {
namespace {

// Reference values from an independent geodesy library, with the same chain
// (WGS84 geographic -> cartesian -> seven-parameter Helmert, position-vector
// form -> cartesian on Airy 1830 -> geographic -> Transverse Mercator) and
// the same ellipsoid axes, over the grid's area.
struct Wgs84ToGrid {
    double lon, lat, h, e, n, lev;
};
constexpr Wgs84ToGrid kWgs84ToGrid[] = {
    {-5.7, 50.05, 0, 135227.479143, 23213.109342, -50.618861},
    {-4.1, 50.4, 25, 250849.593710, 57677.482375, -24.524940},
    {-3.0, 51.5, 120, 330682.637358, 178370.129231, 70.377329},
    {-0.12, 51.5, 45, 530591.164417, 179571.065963, -1.090384},
    {1.75, 52.63, 10, 653866.953316, 310185.774081, -34.615652},
    {-2.24, 53.48, 80, 384169.679037, 398168.728415, 29.569730},
    {-1.55, 55.0, 60, 428884.652838, 567362.061365, 9.655497},
    {-3.19, 55.95, 90, 325784.746410, 673635.767445, 37.777501},
    {-4.25, 57.48, 30, 265191.567998, 845540.233312, -22.945161},
    {-3.0, 58.6, 15, 341981.980300, 968436.377755, -36.300834},
    {-6.3, 56.5, 5, 135479.036156, 742501.164518, -49.832958},
    {0.3, 51.2, 200, 560787.232032, 147045.254641, 154.838865},
};
struct GridToWgs84 {
    double e, n, lev, lon, lat, h;
};
constexpr GridToWgs84 kGridToWgs84[] = {
    {100000, 50000, 0, -6.211878333, 50.273550462, 51.352869959},
    {250000, 80000, 20, -4.120915821, 50.600393196, 69.795764080},
    {400000, 150000, -2.5, -2.001382976, 51.249170570, 45.702585622},
    {530000, 180000, 45, -0.128353912, 51.503990822, 91.105237366},
    {651538.67, 313138.372, 12.5, 1.717922029, 52.657569998, 57.187372324},
    {380000, 400000, 90, -2.302945375, 53.496317194, 140.509284864},
    {430000, 560000, 60, -1.533332291, 54.933779521, 110.304954897},
    {320000, 670000, 100, -3.281528295, 55.916412307, 152.309548612},
    {270000, 850000, 30, -4.172249301, 57.521435632, 82.862086286},
    {320000, 970000, 10, -3.378676483, 58.610541221, 61.638323575},
    {140000, 750000, 5, -6.234267280, 56.569703123, 59.771544783},
    {600000, 140000, 200, 0.856671627, 51.124359293, 244.277804363},
};

TEST(TransformationReference, AgreesWithAnIndependentLibraryBothWays) {
    test::TempDir dir;
    gProjectFolder = dir.path().string() + "/";
    gSysPath = dir.path().string() + "/";
    Transformation t;
    t.Init(false);
    double worstEN = 0, worstLev = 0;
    for (const auto& p : kWgs84ToGrid) {
        double e, n, h;
        t.ENLFromLatLongAlt(p.lat * kRadTransformation, p.lon * kRadTransformation, p.h, e, n, h);
        worstEN = std::max({worstEN, std::fabs(e - p.e), std::fabs(n - p.n)});
        worstLev = std::max(worstLev, std::fabs(h - p.lev));
    }
    // Metres on the ground per degree of latitude, near enough.
    constexpr double kMetresPerDegree = 111000;
    double worstLatLong = 0, worstH = 0;
    for (const auto& p : kGridToWgs84) {
        double lat, lng, alt;
        t.LatLongAltFromENL(p.e, p.n, p.lev, lat, lng, alt);
        worstLatLong = std::max({worstLatLong, std::fabs(lat - p.lat) * kMetresPerDegree,
                                 std::fabs(lng - p.lon) * kMetresPerDegree * std::cos(p.lat * kRadTransformation)});
        worstH = std::max(worstH, std::fabs(alt - p.h));
    }
    RecordProperty("worst_grid_mm", std::to_string(worstEN * 1000));
    RecordProperty("worst_wgs84_mm", std::to_string(worstLatLong * 1000));
    std::printf("largest differences: to grid %.4f m (level %.4f m), to WGS84 %.4f m (height %.4f m)\n", worstEN,
                worstLev, worstLatLong, worstH);
    EXPECT_LT(worstEN, 0.002);
    EXPECT_LT(worstLev, 0.002);
    EXPECT_LT(worstLatLong, 0.002);
    EXPECT_LT(worstH, 0.002);
    gProjectFolder.clear();
    gSysPath.clear();
}

// The built-in record: the national grid on the Airy 1830 ellipsoid with the
// published shift from WGS84, the true origin at 49 N 2 W in radians, and a
// site grid that neither shifts nor scales.
TEST(BuiltInTransformation, PublishedValuesAndANeutralSiteGrid) {
    const tranformationSettings s = BuiltInSettings();
    EXPECT_EQ(s.Name, "OSGB36");
    const std::pair<int, double> fields[] = {
        {0, 6378137},        {1, 6356752.3141}, {2, 6377563.396}, {3, 6356256.91}, {4, 0.9996012717},
        {5, 400000},         {6, -100000},      {9, -446.448},    {10, 125.157},   {11, -542.06},
        {12, 20.4894},       {13, -0.1502},     {14, -0.247},     {15, -0.8421},   {16, 0},
        {17, 0},             {18, 1}};
    for (const auto& [i, value] : fields) EXPECT_EQ(SettingsField(s, i), value) << kSettingsKeys[i];
    EXPECT_NEAR(s.PHIO, 0.855211333477221, 1e-15);
    EXPECT_NEAR(s.LAMO, -0.0349065850398866, 1e-16);
}

}  // namespace
}  // namespace fluvanta::exchange
