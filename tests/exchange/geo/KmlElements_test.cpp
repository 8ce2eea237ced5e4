#include "exchange/geo/KmlElements.h"

#include <gtest/gtest.h>

namespace fluvanta::exchange {
namespace {

TEST(KmlElements, NamedPointPlacemarkHasEightLines) {
    KML_Placemark m;
    m.ID = "msnA";
    m.Name = "MH1";
    m.Description = "MH1";
    m.TypeOfMark = 1;
    m.AddSingleCoord(-1.5, 52.25, 0);
    EXPECT_EQ(m.BuildPmark_String(),
              "<Placemark>\r\n<name>MH1</name>\r\n<description>MH1</description>\r\n <styleUrl>#msnA</styleUrl>\r\n"
              "<Point>\r\n<extrude>0</extrude> <altitudeMode>clampToGround</altitudeMode>\r\n"
              "<coordinates>-1.5,52.25,0 </coordinates></Point>\r\n</Placemark>\r\n");
}

TEST(KmlElements, PlacemarkTypes) {
    KML_Placemark m;
    m.ID = "x";
    m.Name = "N";
    m.TypeOfMark = 2;
    EXPECT_EQ(m.BuildPmark_String(), "");  // a line without line string
    m.TypeOfMark = 0;
    std::string s = m.BuildPmark_String();
    EXPECT_EQ(s.find("<name>"), std::string::npos);
    EXPECT_NE(s.find("<description></description>\r\n"), std::string::npos);
    EXPECT_NE(s.find("<Point>\r\n<extrude>0</extrude> <altitudeMode>clampToGround</altitudeMode>\r\n"
                     "<coordinates>0,0,0 </coordinates></Point>\r\n"),
              std::string::npos)
        << s;  // an unnamed point is a point all the same
    for (int type : {3, -1}) {
        m.TypeOfMark = type;
        EXPECT_EQ(m.BuildPmark_String(),
                  "<Placemark>\r\n<description></description>\r\n <styleUrl>#x</styleUrl>\r\n</Placemark>\r\n");
    }
    // An altitude mode outside 0..2 leaves the element and its line end
    // out: the coordinates follow on the extrude line.
    // The sea-floor modes (3, 4) are the stand-alone point's own.
    m.TypeOfMark = 1;
    m.extrude = 1;
    for (std::int16_t mode : {5, 3, -1}) {
        m.altiMode = mode;
        s = m.BuildPmark_String();
        EXPECT_NE(s.find("<Point>\r\n<extrude>1</extrude><coordinates>0,0,0 </coordinates></Point>\r\n"),
                  std::string::npos)
            << mode << ": " << s;
        EXPECT_EQ(KmlAltitudeModeLine(mode), "") << mode;
    }
    for (int mode = 0; mode <= 2; ++mode) {
        m.altiMode = static_cast<std::int16_t>(mode);
        const char* names[] = {"clampToGround", "relativeToGround", "absolute"};
        EXPECT_NE(m.BuildPmark_String().find(std::string("<altitudeMode>") + names[mode] + "</altitudeMode>\r\n"),
                  std::string::npos);
    }
}

TEST(KmlElements, LineString) {
    KML_LineString l;
    EXPECT_EQ(l.BuildString(),
              "<LineString>\r\n <extrude>0</extrude>\r\n <tessellate>1</tessellate>\r\n"
              " <altitudeMode>clampToGround</altitudeMode>\r\n <coordinates>\r\n\r\n </coordinates>\r\n"
              "</LineString>\r\n");
    l.altiMode = 2;
    l.AddToCoordsLine(-1.5, 52.25, 0);
    const std::string once = l.BuildString();
    EXPECT_EQ(once, l.BuildString());
    l.AddToCoordsLine(-1.25, 52.5, 10.125);
    const std::string twice = l.BuildString();
    EXPECT_NE(twice.find(" <altitudeMode>absolute</altitudeMode>\r\n <coordinates>\r\n"
                         "-1.5,52.25,0 -1.25,52.5,10.125 \r\n </coordinates>"),
              std::string::npos)
        << twice;
    EXPECT_EQ(twice.find("drawOrder"), std::string::npos);
    l.DrawOrder = -3;
    for (std::int16_t mode : {7, 3}) {
        l.altiMode = mode;
        const std::string ordered = l.BuildString();
        EXPECT_NE(ordered.find(" <gx:drawOrder>-3</gx:drawOrder>\r\n"), std::string::npos);
        EXPECT_EQ(ordered.find("altitudeMode"), std::string::npos) << mode;
    }
}

TEST(KmlElements, Styles) {
    KML_IconStyle icon;
    icon.ColorID = "ffff00ff";
    icon.IconScale = 0.3f;
    EXPECT_EQ(icon.BuildString(),
              "<IconStyle>\r\n <color>ffff00ff</color>\r\n <colorMode>normal</colorMode>\r\n <scale>0.3</scale>\r\n"
              " <Icon><href></href></Icon>\r\n</IconStyle>\r\n");
    icon.IconScale = 2 * 0.3f;
    EXPECT_NE(icon.BuildString().find("<scale>0.6</scale>"), std::string::npos);
    KML_LabelStyle label;
    label.LabelScale = 0.6f;
    label.ColorID = "ff000000";
    EXPECT_EQ(label.BuildString(),
              "<LabelStyle>\r\n <color>ff000000</color>\r\n <colorMode>normal</colorMode>\r\n <scale>0.6</scale>\r\n"
              "</LabelStyle>\r\n");
    KML_LineStyle line;
    line.Width = 5;
    line.ColorID = "ff0000ff";
    std::string s = line.BuildString();
    EXPECT_NE(s.find(" <width>5</width>\r\n <gx:labelVisibility>0</gx:labelVisibility>\r\n"
                     " <gx:physicalWidth>0</gx:physicalWidth>\r\n"),
              std::string::npos);
    line.LabelVisibility = true;
    EXPECT_NE(line.BuildString().find("<gx:labelVisibility>1<"), std::string::npos);
}

TEST(KmlElements, PointAndPolygon) {
    KML_Point p;
    p.extrude = true;
    p.altitudeMode = 0;
    std::string s = p.BuildString();
    EXPECT_EQ(s.rfind("<Point>\r\n", 0), 0u);
    EXPECT_NE(s.find("relativeToGround"), std::string::npos);
    EXPECT_EQ(p.altitudeMode, 1);
    p.altitudeMode = 3;
    p.BuildString();
    EXPECT_EQ(p.altitudeMode, 4);
    p.ID = "p1";
    EXPECT_EQ(p.BuildString().rfind("<Point id=\"p1\">", 0), 0u);

    KML_Polygon g;
    g.AddToCoordsOuter(0, 0, 0, false);
    g.AddToCoordsOuter(1, 0, 0, false);
    g.AddToCoordsOuter(1, 1, 0, false);
    g.AddToCoordsOuter(0, 0, 0, true);
    g.AddToCoordsOuter(9, 9, 9, false);  // after the closing point: left out
    g.AddToCoordsInner(1, 0.2, 0.2, 0, false);
    g.AddToCoordsInner(1, 0.3, 0.2, 0, true);
    g.AddToCoordsInner(2, 0.5, 0.5, 0, false);
    s = g.BuildString();
    EXPECT_EQ(s.find("9,9,9"), std::string::npos);
    EXPECT_NE(s.find("<coordinates>0,0,0 1,0,0 1,1,0 0,0,0 </coordinates></LinearRing></outerBoundaryIs>"),
              std::string::npos);
    // Each inner ring opened once and closed once.
    std::size_t opens = 0, closes = 0;
    for (auto at = s.find("<LinearRing>"); at != std::string::npos; at = s.find("<LinearRing>", at + 1)) ++opens;
    for (auto at = s.find("</LinearRing>"); at != std::string::npos; at = s.find("</LinearRing>", at + 1)) ++closes;
    EXPECT_EQ(opens, 3u);
    EXPECT_EQ(closes, 3u);
    // The two points of ring 1 share its ring; ring 2 begins a ring of its own.
    EXPECT_NE(s.find("<innerBoundaryIs><LinearRing><coordinates>\r\n0.2,0.2,0 0.3,0.2,0 </coordinates></LinearRing>\r\n"
                     "<LinearRing><coordinates>\r\n0.5,0.5,0 </coordinates></LinearRing>\r\n</innerBoundaryIs>"),
              std::string::npos)
        << s;

    // The altitude mode each writes and keeps. Extruded, a point's modes 0/1
    // become 1 and 3/4 become 4, a polygon's 0/1 become 1.
    struct Mode {
        bool extrude;
        std::int16_t mode;
        const char* element;  // "" for none
        std::int16_t kept;
    };
    const Mode pointModes[] = {{false, -1, "", -1},
                               {false, 0, "clampToGround", 0},
                               {false, 3, "clampToSeaFloor", 3},
                               {false, 4, "relativeToSeaFloor", 4},
                               {false, 5, "", 5},
                               {true, 0, "relativeToGround", 1},
                               {true, 2, "absolute", 2},
                               {true, 3, "relativeToSeaFloor", 4},
                               {true, 5, "", 5}};
    for (const Mode& m : pointModes) {
        KML_Point q;
        q.extrude = m.extrude;
        q.altitudeMode = m.mode;
        const std::string text = q.BuildString();
        if (*m.element)
            EXPECT_NE(text.find(std::string(" <altitudeMode>") + m.element + "</altitudeMode>\r\n"), std::string::npos)
                << m.extrude << " " << m.mode << " " << text;
        else
            EXPECT_EQ(text.find("altitudeMode"), std::string::npos) << m.extrude << " " << m.mode;
        EXPECT_EQ(q.altitudeMode, m.kept) << m.extrude << " " << m.mode;
    }
    const Mode polygonModes[] = {{false, 0, "clampToGround", 0}, {false, 2, "absolute", 2}, {true, 0, "relativeToGround", 1},
                                 {true, 2, "absolute", 2},        {true, 3, "", 3}};
    for (const Mode& m : polygonModes) {
        KML_Polygon q;
        q.extrude = m.extrude;
        q.altitudeMode = m.mode;
        const std::string text = q.BuildString();
        if (*m.element)
            EXPECT_NE(text.find(std::string("</extrude><altitudeMode>") + m.element + "</altitudeMode><outer"),
                      std::string::npos)
                << m.extrude << " " << m.mode << " " << text;
        else
            EXPECT_EQ(text.find("altitudeMode"), std::string::npos) << m.extrude << " " << m.mode;
        EXPECT_EQ(q.altitudeMode, m.kept) << m.extrude << " " << m.mode;
    }

    // A polygon knows the first three modes only: without extrusion a mode
    // beyond them (or below) writes no element at all.
    for (std::int16_t mode : {3, 4, -1}) {
        KML_Polygon flat;
        flat.altitudeMode = mode;
        EXPECT_EQ(flat.BuildString().find("altitudeMode"), std::string::npos) << mode;
    }
}

}  // namespace
}  // namespace fluvanta::exchange
