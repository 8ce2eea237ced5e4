#include "exchange/geo/KmlWrapper.h"

#include <gtest/gtest.h>

#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta::exchange {
namespace {

class KmlWrapperTest : public ::testing::Test {
protected:
    void SetUp() override { gKmlDefaultIcon = kKmlIconCircle; }
    test::TempDir dir;
    static std::size_t count(const std::string& s, const std::string& what) {
        std::size_t n = 0;
        for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
        return n;
    }
};

TEST_F(KmlWrapperTest, ColourToKml) {
    EXPECT_EQ(ColourToKml(12 + 11 * 256 + 10 * 65536), "FF0A0B0C");
    EXPECT_EQ(ColourToKml(0), "FF000000");
    EXPECT_EQ(ColourToKml(0xFF00FF), "FFFF00FF");
    EXPECT_EQ(ColourToKml(static_cast<std::int32_t>(0x7F0000FF)), "FF0000FF");  // bits above blue ignored
}

TEST_F(KmlWrapperTest, StyleKeys) {
    KML_Wrapper w;
    EXPECT_EQ(w.StyleKey("ffff00ff", 0.6f, ""), "ffff00ff|0_6|placemark_circle");
    EXPECT_EQ(w.StyleKey("ff000000", 5, kKmlIconCamera), "ff000000|5|camera");
    EXPECT_EQ(w.StyleKey("ff000000", 5, "http://x/icons/plain"), "ff000000|5|plain");
    EXPECT_EQ(w.StyleKey("ff000000", 5, "C:\\icons\\a.png.PNG"), "ff000000|5|a");
    EXPECT_EQ(KmlStyleId("msn", "ffff00ff|0_6|placemark_circle"), "msnffff00ff-0_6-placemark_circle");
    // Letters, digits, "_", "." and "-" stand; anything else becomes "_".
    EXPECT_EQ(KmlStyleId("msn", "ff000000|5|my.pin icon-2"), "msnff000000-5-my.pin_icon-2");
    // The ends of each range stand; the characters just outside them do not.
    EXPECT_EQ(KmlStyleId("sn", "AZaz09|@[`{/:"), "snAZaz09-______");
}

TEST_F(KmlWrapperTest, TextIsEscapedAndControlCharactersOtherThanTabBecomeBlanks) {
    EXPECT_EQ(KmlText("MH<1> & \"A\" 'B'"), "MH&lt;1&gt; &amp; &quot;A&quot; &apos;B&apos;");
    EXPECT_EQ(KmlText(std::string("MH\x01" "1\t2\r\n", 8)), "MH 1\t2  ");
    // The names' Windows-1252 becomes the UTF-8 the document declares.
    EXPECT_EQ(KmlText("Caf\xE9"), "Caf\xC3\xA9");
}

TEST_F(KmlWrapperTest, EmptyDocument) {
    KML_Wrapper w;
    const std::string file = dir.file("out.kml");
    w.setFileName(file);
    ASSERT_TRUE(w.Save("", ""));
    const std::string s = test::readFileBytes(file);
    EXPECT_EQ(s.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n <kml xmlns=\"http://www.opengis.net/kml/2.2\"", 0),
              0u);
    EXPECT_NE(s.find(" <Document>\r\n  <name>out.kml</name>\r\n  <open>0</open>\r\n\r\n<StyleMap id=\"msnffff00ff-0_3-"
                     "placemark_circle\">"),
              std::string::npos)
        << s;
    EXPECT_EQ(count(s, "<StyleMap"), 2u);
    EXPECT_NE(s.find("<StyleMap id=\"msnffffffff-0_6-placemark_circle\">"), std::string::npos);
    EXPECT_NE(s.find("</Style>\r\n<Folder><name>out.kml</name><open>0</open>\r\n\r\n</Folder>\r\n\r\n</Document>\r\n"
                     "</kml>\r\n\r\n"),
              std::string::npos)
        << s;
    // The default point style of size 0.3 has no label style.
    EXPECT_EQ(count(s, "<LabelStyle>"), 0u);
}

TEST_F(KmlWrapperTest, StylesAreSharedAndPlacemarksNumbered) {
    KML_Wrapper w;
    w.altiMode = 1;
    w.StartSubFolder("Nodes (points)");
    w.AddPlacemark(1, "A & B <1>", 0xFF00FF, 0.6f, {{-1.5, 52.5, 10}}, true, "A & B <1>", "", false);
    w.AddPlacemark(1, "MH2", 0xFF00FF, 0.6f, {{-1.6, 52.6, 11}}, true, "MH2", "", false);
    w.AddPlacemark(3, "skipped", 0, 1, {{0, 0, 0}}, true, "", "", false);
    w.AddPlacemark(0, "plain", 255, 4, {{0, 0, 0}}, true, "", "", false);  // default magenta 0.3
    w.AddPlacemark(2, "MH1~MH2", 255, 5, {{-1.5, 52.5, 0}, {-1.6, 52.6, 0}}, false, "MH1~MH2", "", false);
    w.AddPlacemark(1, "pin", 255, 0.6f, {{-1.5, 52.5, 0}}, true, "pin", kKmlIconCamera, false);
    w.FinishSubFolder("Nodes (points)");
    EXPECT_EQ(w.itemCount(), 7u);
    EXPECT_EQ(w.styleCount(), 5u);  // two defaults, magenta 0.6, the red line, the red camera
    const std::string file = dir.file("s.kml");
    ASSERT_TRUE(w.Save("", file));
    const std::string s = test::readFileBytes(file);
    EXPECT_NE(s.find("<name>A &amp; B &lt;1&gt;</name>"), std::string::npos);
    EXPECT_EQ(count(s, "<styleUrl>#msnffff00ff-0_6-placemark_circle</styleUrl>"), 2u);
    EXPECT_EQ(count(s, "<styleUrl>#msnffff00ff-0_3-placemark_circle</styleUrl>"), 1u);
    // Size 0.6 points: icon 0.6 and 1.2, a label style of 0.6 in both.
    const auto at = s.find("<Style id=\"snffff00ff-0_6-placemark_circle\">");
    ASSERT_NE(at, std::string::npos);
    const std::string block = s.substr(at, s.find("</Style>", s.find("</Style>", at) + 1) - at);
    EXPECT_EQ(count(block, "<scale>0.6</scale>"), 3u);
    EXPECT_EQ(count(block, "<scale>1.2</scale>"), 1u);
    EXPECT_NE(s.find("<Icon><href>https://maps.google.com/mapfiles/kml/shapes/camera.png</href></Icon>"),
              std::string::npos);
    EXPECT_NE(s.find("<Folder><name>Nodes (points)</name><open>0</open>\r\n"), std::string::npos);
    // Coordinates stand longitude, latitude, altitude; a line's all on one
    // line in the order given, with no draw order of its own.
    EXPECT_NE(s.find("<coordinates>-1.5,52.5,10 </coordinates></Point>"), std::string::npos);
    EXPECT_NE(s.find(" <coordinates>\r\n-1.5,52.5,0 -1.6,52.6,0 \r\n </coordinates>\r\n</LineString>"),
              std::string::npos);
    EXPECT_EQ(s.find("drawOrder"), std::string::npos);
}

TEST_F(KmlWrapperTest, ExtrudedPointsAndLinesSayOne) {
    KML_Wrapper w;
    w.extrude = true;
    w.altiMode = 1;
    w.AddPlacemark(1, "MH1", 0xFF00FF, 0.6f, {{-1.5, 52.5, 10}}, true, "MH1", "", false);
    w.AddPlacemark(2, "MH1~MH2", 255, 5, {{-1.5, 52.5, 10}, {-1.6, 52.6, 10.5}}, false, "MH1~MH2", "", false);
    const std::string file = dir.file("x.kml");
    ASSERT_TRUE(w.Save("", file));
    const std::string s = test::readFileBytes(file);
    EXPECT_EQ(count(s, "<extrude>1</extrude>"), 2u) << s;
    EXPECT_EQ(count(s, "<extrude>0</extrude>"), 0u);
}

TEST_F(KmlWrapperTest, ExpandedAndOverlayOrder) {
    KML_Wrapper w;
    w.ShowExpanded = true;
    w.setFileName(dir.file("o.kml"));
    ASSERT_TRUE(w.Save("logo.png", ""));
    const std::string s = test::readFileBytes(dir.file("o.kml"));
    EXPECT_NE(s.find("  <open>1</open>"), std::string::npos);
    // Styles first, then the overlay (the schema's order).
    EXPECT_LT(s.rfind("</Style>"), s.find("<ScreenOverlay>"));
    EXPECT_NE(s.find("yunits=\"fraction\" />    <size x=\"100\""), std::string::npos);
}

// A whole document, byte for byte: two manholes' pins and the pipe between
// them, each kind in its folder, as a designer's client reads the file.
TEST_F(KmlWrapperTest, AWholeDocumentByteForByte) {
    KML_Wrapper w;
    const std::string file = dir.file("Riverside.kml");
    w.setFileName(file);
    w.StartSubFolder("Nodes");
    w.AddPlacemark(1, "MH1", 255, 0.6f, {{-1.5483, 53.8008, 41.25}}, true, "Manhole 1", "", false);
    w.AddPlacemark(1, "MH2", 255, 0.6f, {{-1.5479, 53.8012, 40.9}}, true, "Manhole 2", "", false);
    w.FinishSubFolder("Nodes");
    w.StartSubFolder("Pipes");
    w.AddPlacemark(2, "MH1~MH2", 0xFF0000, 2, {{-1.5483, 53.8008, 41.25}, {-1.5479, 53.8012, 40.9}}, false,
                   "225 & 300", "", false);
    w.FinishSubFolder("Pipes");
    ASSERT_TRUE(w.Save("", ""));

    const std::string href = " <Icon><href>https://maps.google.com/mapfiles/kml/shapes/placemark_circle.png</href></Icon>";
    const std::vector<std::string> lines = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        " <kml xmlns=\"http://www.opengis.net/kml/2.2\" xmlns:gx=\"http://www.google.com/kml/ext/2.2\" "
        "xmlns:kml=\"http://www.opengis.net/kml/2.2\" xmlns:atom=\"http://www.w3.org/2005/Atom\" >",
        " <Document>",
        "  <name>Riverside.kml</name>",
        "  <open>0</open>",
        "",
        // the default point style: magenta, 0.3, no label
        "<StyleMap id=\"msnffff00ff-0_3-placemark_circle\">",
        " <Pair><key>normal</key><styleUrl>#snffff00ff-0_3-placemark_circle</styleUrl></Pair>",
        " <Pair><key>highlight</key><styleUrl>#shffff00ff-0_3-placemark_circle</styleUrl></Pair>",
        "</StyleMap>",
        "<Style id=\"snffff00ff-0_3-placemark_circle\">",
        "<IconStyle>", " <color>ffff00ff</color>", " <colorMode>normal</colorMode>", " <scale>0.3</scale>", href,
        "</IconStyle>",
        "</Style><Style id=\"shffff00ff-0_3-placemark_circle\">",
        "<IconStyle>", " <color>ffff00ff</color>", " <colorMode>normal</colorMode>", " <scale>0.6</scale>", href,
        "</IconStyle>",
        "</Style>",
        // the default line style: white, 0.6
        "<StyleMap id=\"msnffffffff-0_6-placemark_circle\">",
        " <Pair><key>normal</key><styleUrl>#snffffffff-0_6-placemark_circle</styleUrl></Pair>",
        " <Pair><key>highlight</key><styleUrl>#shffffffff-0_6-placemark_circle</styleUrl></Pair>",
        "</StyleMap>",
        "<Style id=\"snffffffff-0_6-placemark_circle\">",
        "<IconStyle>", " <color>ffffffff</color>", " <colorMode>normal</colorMode>", " <scale>0.3</scale>", href,
        "</IconStyle>",
        "<LineStyle>", " <color>ffffffff</color>", " <colorMode>normal</colorMode>", " <width>0.6</width>",
        " <gx:labelVisibility>0</gx:labelVisibility>", " <gx:physicalWidth>0</gx:physicalWidth>", "</LineStyle>",
        "</Style><Style id=\"shffffffff-0_6-placemark_circle\">",
        "<IconStyle>", " <color>ffffffff</color>", " <colorMode>normal</colorMode>", " <scale>0.5</scale>", href,
        "</IconStyle>",
        "<LineStyle>", " <color>ffffffff</color>", " <colorMode>normal</colorMode>", " <width>0.6</width>",
        " <gx:labelVisibility>0</gx:labelVisibility>", " <gx:physicalWidth>0</gx:physicalWidth>", "</LineStyle>",
        "</Style>",
        // red (255: red in the lowest byte, so ff0000ff) pins of 0.6, shared by both manholes
        "<StyleMap id=\"msnff0000ff-0_6-placemark_circle\">",
        " <Pair><key>normal</key><styleUrl>#snff0000ff-0_6-placemark_circle</styleUrl></Pair>",
        " <Pair><key>highlight</key><styleUrl>#shff0000ff-0_6-placemark_circle</styleUrl></Pair>",
        "</StyleMap>",
        "<Style id=\"snff0000ff-0_6-placemark_circle\">",
        "<IconStyle>", " <color>ff0000ff</color>", " <colorMode>normal</colorMode>", " <scale>0.6</scale>", href,
        "</IconStyle>",
        "<LabelStyle>", " <color>ff0000ff</color>", " <colorMode>normal</colorMode>", " <scale>0.6</scale>",
        "</LabelStyle>",
        "</Style><Style id=\"shff0000ff-0_6-placemark_circle\">",
        "<IconStyle>", " <color>ff0000ff</color>", " <colorMode>normal</colorMode>", " <scale>1.2</scale>", href,
        "</IconStyle>",
        "<LabelStyle>", " <color>ff0000ff</color>", " <colorMode>normal</colorMode>", " <scale>0.6</scale>",
        "</LabelStyle>",
        "</Style>",
        // the blue (0xFF0000) pipe of width 2
        "<StyleMap id=\"msnffff0000-2-placemark_circle\">",
        " <Pair><key>normal</key><styleUrl>#snffff0000-2-placemark_circle</styleUrl></Pair>",
        " <Pair><key>highlight</key><styleUrl>#shffff0000-2-placemark_circle</styleUrl></Pair>",
        "</StyleMap>",
        "<Style id=\"snffff0000-2-placemark_circle\">",
        "<IconStyle>", " <color>ffff0000</color>", " <colorMode>normal</colorMode>", " <scale>0.3</scale>", href,
        "</IconStyle>",
        "<LineStyle>", " <color>ffff0000</color>", " <colorMode>normal</colorMode>", " <width>2</width>",
        " <gx:labelVisibility>0</gx:labelVisibility>", " <gx:physicalWidth>0</gx:physicalWidth>", "</LineStyle>",
        "</Style><Style id=\"shffff0000-2-placemark_circle\">",
        "<IconStyle>", " <color>ffff0000</color>", " <colorMode>normal</colorMode>", " <scale>0.5</scale>", href,
        "</IconStyle>",
        "<LineStyle>", " <color>ffff0000</color>", " <colorMode>normal</colorMode>", " <width>2</width>",
        " <gx:labelVisibility>0</gx:labelVisibility>", " <gx:physicalWidth>0</gx:physicalWidth>", "</LineStyle>",
        "</Style>",
        "<Folder><name>Riverside.kml</name><open>0</open>",
        "",
        "<Folder><name>Nodes</name><open>0</open>",
        "",
        "<Placemark>",
        "<name>MH1</name>",
        "<description>Manhole 1</description>",
        " <styleUrl>#msnff0000ff-0_6-placemark_circle</styleUrl>",
        "<Point>",
        "<extrude>0</extrude> <altitudeMode>clampToGround</altitudeMode>",
        "<coordinates>-1.5483,53.8008,41.25 </coordinates></Point>",
        "</Placemark>",
        "",
        "<Placemark>",
        "<name>MH2</name>",
        "<description>Manhole 2</description>",
        " <styleUrl>#msnff0000ff-0_6-placemark_circle</styleUrl>",
        "<Point>",
        "<extrude>0</extrude> <altitudeMode>clampToGround</altitudeMode>",
        "<coordinates>-1.5479,53.8012,40.9 </coordinates></Point>",
        "</Placemark>",
        "",
        "</Folder>",
        "",
        "<Folder><name>Pipes</name><open>0</open>",
        "",
        "<Placemark>",
        "<name>MH1~MH2</name>",
        "<description>225 &amp; 300</description>",
        " <styleUrl>#msnffff0000-2-placemark_circle</styleUrl>",
        "<LineString>",
        " <extrude>0</extrude>",
        " <tessellate>1</tessellate>",
        " <altitudeMode>clampToGround</altitudeMode>",
        " <coordinates>",
        "-1.5483,53.8008,41.25 -1.5479,53.8012,40.9 ",
        " </coordinates>",
        "</LineString>",
        "</Placemark>",
        "",
        "</Folder>",
        "",
        "</Folder>",
        "",
        "</Document>",
        "</kml>",
        "",
    };
    std::string expected;
    for (const std::string& line : lines) expected += line + "\r\n";
    EXPECT_EQ(test::readFileBytes(file), expected);
    // A second save writes the same document again.
    ASSERT_TRUE(w.Save("", ""));
    EXPECT_EQ(test::readFileBytes(file), expected);
}

TEST_F(KmlWrapperTest, InvalidPaths) {
    ScriptedUi ui;
    UiOverride use(ui);
    KML_Wrapper w;
    ui.pushAnswer(vbOK);
    w.setFileName("nofolder.kml");
    EXPECT_EQ(w.fileName(), "");
    EXPECT_FALSE(w.Save("", ""));  // nothing stored: no message
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(w.Save("", "nofolder.kml"));
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[0].title, "Invalid File Name");
    EXPECT_EQ(ui.boxes()[0].text, "Invalid path for KML filename.");
}

}  // namespace
}  // namespace fluvanta::exchange
