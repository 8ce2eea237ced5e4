#include "exchange/geotags/GeoRefPin2.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <clocale>

#include "common/ProjectSettings.h"
#include "exchange/geo/Transformation.h"
#include "exchange/geo/TransformationSettings.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/TextFile.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

const char* kNewPinLine = R"("","","","","0","1E+38","1E+38","-999","0","0","0","","","","")";

TEST(GeoRefPin2, NewPinWritesFifteenFieldsAndReadsBack) {
    test::TempDir dir;
    const std::string lib = dir.file("site.JQV");
    GeoRefPin2 pin;
    ASSERT_TRUE(pin.WriteSchedData(lib));
    EXPECT_EQ(test::readFileBytes(lib), std::string(kNewPinLine) + "\r\n");
    GeoRefPin2 back;
    back.east = 5;
    ASSERT_TRUE(back.ParseSchedData(kNewPinLine));
    EXPECT_EQ(back.east, kGeotagUnset);
    EXPECT_EQ(back.north, kGeotagUnset);
    EXPECT_EQ(back.Level, kGeotagNoLevel);
    EXPECT_FALSE(back.showarrow);
    EXPECT_EQ(back.Attrib_Count(), 4);
}

TEST(GeoRefPin2, WriteAppendsAndKeepsTheDecimalPointWhateverTheLocale) {
    test::TempDir dir;
    const std::string lib = dir.file("site.JQV");
    GeoRefPin2 a;
    a.Name = "MH1 cover.jpg";
    a.path = "C:\\Site\\Photos\\";
    a.dttm = "2019:03:05 14:22:10";
    a.icon = "redcam";
    a.Colour = 255;
    a.east = 412345.125;
    a.north = 286001.5;
    a.Level = 52.75;
    a.east_offset = -5;
    a.north_offset = 10;
    a.showarrow = true;
    a.Attrib_Add(2, "cracked, to replace");
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // may not exist; "." must hold either way
    ASSERT_TRUE(a.WriteSchedData(lib));
    std::setlocale(LC_NUMERIC, saved.c_str());
    GeoRefPin2 b;
    ASSERT_TRUE(b.WriteSchedData(lib));
    const auto lines = SplitLines(test::readFileBytes(lib));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              R"("MH1 cover.jpg","C:\Site\Photos\","2019:03:05 14:22:10","redcam","255","412345.125","286001.5",)"
              R"("52.75","-5","10","1","","cracked, to replace","","")");
    GeoRefPin2 r;
    ASSERT_TRUE(r.ParseSchedData(lines[0]));
    EXPECT_EQ(r.Name, a.Name);
    EXPECT_EQ(r.path, a.path);
    EXPECT_EQ(r.east, a.east);
    EXPECT_EQ(r.north_offset, 10);
    EXPECT_TRUE(r.showarrow);
    EXPECT_EQ(r.Attrib_Get(2), "cracked, to replace");
    EXPECT_EQ(r.displayX(), 412340.125);
}

TEST(GeoRefPin2, QuotesInsideTextsSurviveWritingAndReading) {
    GeoRefPin2 a;
    a.Name = R"(say "cheese".jpg)";
    a.Attrib_Add(1, R"(""")");
    a.Attrib_Add(3, "a,\"b\",c");
    GeoRefPin2 b;
    ASSERT_TRUE(b.ParseSchedData(a.ScheduleLine()));
    EXPECT_EQ(b.Name, a.Name);
    EXPECT_EQ(b.Attrib_Get(1), a.Attrib_Get(1));
    EXPECT_EQ(b.Attrib_Get(3), a.Attrib_Get(3));
    EXPECT_EQ(b.ScheduleLine(), a.ScheduleLine());
}

struct LineCase {
    const char* line;
    bool ok;
    int attributes;
    int fieldsWritten;
};

class LibraryLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(LibraryLines, FieldCountsAndAttributes) {
    const LineCase& c = GetParam();
    GeoRefPin2 pin;
    EXPECT_EQ(pin.ParseSchedData(c.line), c.ok);
    EXPECT_EQ(pin.Attrib_Count(), c.attributes);
    EXPECT_EQ(static_cast<int>(SplitGeotagLine(pin.ScheduleLine()).size()), c.fieldsWritten);
}

INSTANTIATE_TEST_SUITE_P(
    GeoRefPin2, LibraryLines,
    ::testing::Values(
        // 20 fields: 9 attributes, written back with 20.
        LineCase{R"("a","b","c","redcam","0","1","2","3","0","0","0","1","2","3","4","5","6","7","8","9")", true, 9,
                 20},
        // 13 fields: attributes 1 and 2, the list keeps 4.
        LineCase{R"("a","b","c","redcam","0","1","2","3","0","0","0","x","y")", true, 4, 15},
        // Fewer than 11 fields: only what is there.
        LineCase{R"("a","b")", true, 4, 15},
        // Empty line: nothing set, success.
        LineCase{"", true, 4, 15},
        // Not a number in field 6.
        LineCase{R"("a","b","c","redcam","7","east","2","3","0","0","0","","","","")", false, 4, 15},
        // 20 fields, not a number in field 6: the list is sized for the
        // line's 9 attributes before any field is read.
        LineCase{R"("a","b","c","redcam","0","east","2","3","0","0","0","1","2","3","4","5","6","7","8","9")", false,
                 9, 20},
        // Empty numeric field.
        LineCase{R"("a","b","c","redcam","7","","2","3","0","0","0","","","","")", false, 4, 15},
        // A library cut short inside a text: the quote that opens its last
        // field never closes, so the line is no whole pin (the writer closes
        // every field it opens).
        LineCase{R"("a","b","c","redcam","0","1","2","3","0","0","0","MH12 inl)", false, 4, 15},
        LineCase{R"("IMG_00)", false, 4, 15}));

TEST(GeoRefPin2, FailedParseKeepsTheFieldsBeforeTheBadOne) {
    GeoRefPin2 pin;
    EXPECT_FALSE(pin.ParseSchedData(R"("p.jpg","/x/","d","bluecam","99","east","2","3","0","0","1","","","","")"));
    EXPECT_EQ(pin.Name, "p.jpg");
    EXPECT_EQ(pin.path, "/x/");
    EXPECT_EQ(pin.dttm, "d");
    EXPECT_EQ(pin.icon, "bluecam");
    EXPECT_EQ(pin.Colour, 99);
    EXPECT_EQ(pin.east, kGeotagUnset);
    EXPECT_EQ(pin.north, kGeotagUnset);
    EXPECT_FALSE(pin.showarrow);
}

TEST(GeoRefPin2, ShowArrowAnyNonZeroAndBlanksTrimmed) {
    for (const char* v : {"-1", "2", "1"}) {
        GeoRefPin2 pin;
        ASSERT_TRUE(pin.ParseSchedData(std::string(R"(" a.jpg ","b","c","d","0","1","2","3","0","0",")") + v + "\""));
        EXPECT_TRUE(pin.showarrow) << v;
        EXPECT_EQ(pin.Name, "a.jpg");
        EXPECT_EQ(SplitGeotagLine(pin.ScheduleLine())[10], "1");
    }
}

TEST(GeoRefPin2, Attributes) {
    GeoRefPin2 pin;
    EXPECT_EQ(pin.Attrib_Get(9), "");
    pin.Attrib_Add(7, "seven");
    EXPECT_EQ(pin.Attrib_Count(), 7);
    EXPECT_EQ(pin.Attrib_Get(5), "");
    EXPECT_EQ(pin.Attrib_Get(7), "seven");
    // A line of no more fields than the pin has held leaves the list as long
    // as it is: 15 fields fill attributes 1 to 4, the seventh stays.
    GeoRefPin2 longer;
    longer.Attrib_Add(7, "seven");
    ASSERT_TRUE(longer.ParseSchedData(R"("a","b","c","redcam","0","1","2","3","0","0","0","w","x","y","z")"));
    EXPECT_EQ(longer.Attrib_Count(), 7);
    EXPECT_EQ(longer.Attrib_Get(4), "z");
    EXPECT_EQ(longer.Attrib_Get(7), "seven");
    pin.Attrib_Redim(2);
    EXPECT_EQ(pin.Attrib_Count(), 2);
    pin.Attrib_Clear();
    EXPECT_EQ(pin.Attrib_Count(), 4);
    EXPECT_THROW(pin.Attrib_Add(0, "x"), RuntimeError);
    EXPECT_THROW(pin.Attrib_Get(0), RuntimeError);
    EXPECT_THROW(pin.Attrib_Redim(0), RuntimeError);
}

TEST(GeoRefPin2, WriteToAMissingFolderFailsWithAReason) {
    test::TempDir dir;
    GeoRefPin2 pin;
    EXPECT_FALSE(pin.WriteSchedData(dir.file("no/such/folder/x.JQV")));
    EXPECT_FALSE(pin.lastError().empty());
    EXPECT_FALSE(pin.WriteSchedData(""));
    // The next write that succeeds leaves no reason behind.
    EXPECT_TRUE(pin.WriteSchedData(dir.file("SITE.JQV")));
    EXPECT_EQ(pin.lastError(), "");
    // A full disc fails the write, with the system's reason.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    EXPECT_FALSE(pin.WriteSchedData("/dev/full"));
    EXPECT_EQ(pin.lastError(), std::strerror(ENOSPC));
}

TEST(GeoRefPin2, LibraryLinesSplitIntoFields) {
    struct Case {
        const char* line;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        // Blanks before a quoted field: its commas stay in it.
        {R"("MH1.jpg",  "/site/photos, north/",7)", {"MH1.jpg", "/site/photos, north/", "7"}},
        // Doubled quotes inside a field, also just before its closing quote.
        {R"("say ""hi""",x)", {"say \"hi\"", "x"}},
        // An unclosed quote: the field as it stands.
        {R"(a,"ab"")", {"a", "\"ab\"\""}},
        // Unquoted fields trimmed; a trailing comma gives one last empty field.
        {" a , b ,", {"a", "b", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitGeotagLine(c.line), c.fields) << c.line;
    // A line that ends in blanks after its last comma: an empty last field,
    // whole, whatever byte lies beyond the line.
    const std::string_view beyond = R"("MH1.jpg", ")";
    bool whole = false;
    EXPECT_EQ(SplitGeotagLine(beyond.substr(0, 11), whole), (std::vector<std::string>{"MH1.jpg", ""}));
    EXPECT_TRUE(whole);
}

TEST(GeoRefPin2, GpsPositionConvertsToTheGridAndBack) {
    GeoRefPin2 pin;
    pin.degLATdecimal = 51.503427;
    pin.degLNGdecimal = -0.1275;
    pin.degALTdecimal = 5000;  // not used
    pin.ConvertGPStoCartesian();
    ASSERT_LT(pin.east, 1e37);
    exchange::Transformation t;
    t.Init(false);
    double lat = 0, lng = 0, alt = 0;
    t.LatLongAltFromENL(pin.east, pin.north, pin.Level, lat, lng, alt);
    EXPECT_NEAR(lat, 51.503427, 1e-6);
    EXPECT_NEAR(lng, -0.1275, 1e-6);
    // London lies in the grid's south-east: eastings near 530,000.
    EXPECT_NEAR(pin.east, 530000, 5000);
    EXPECT_NEAR(pin.north, 180000, 5000);
}

// A pin converted again after the project's transformation changed is
// placed by the new one: nothing of the first conversion is kept.
TEST(GeoRefPin2, EachConversionReadsTheProjectsTransformationAfresh) {
    test::TempDir dir;
    gProjectFolder = dir.path().string() + "/";
    GeoRefPin2 pin;
    pin.degLATdecimal = 51.503427;
    pin.degLNGdecimal = -0.1275;
    pin.ConvertGPStoCartesian();
    const double east = pin.east, north = pin.north;
    ASSERT_NEAR(east, 530000, 5000);
    {
        // The site grid 100 m west and 50 m north of the national grid:
        // national = site + (100, -50).
        auto s = std::make_shared<exchange::tranformationSettings>(exchange::BuiltInSettings());
        s->siteShiftE = 100;
        s->siteShiftN = -50;
        exchange::Transformation t;
        t.setSettings(s);
        t.CurrentTransformation = 1;
        t.tearDown(true, false);
    }
    pin.ConvertGPStoCartesian();
    EXPECT_NEAR(pin.east, east - 100, 1e-6);
    EXPECT_NEAR(pin.north, north + 50, 1e-6);
    gProjectFolder.clear();
}

}  // namespace
}  // namespace fluvanta
