#include "ground/cad/CadLayerData.h"

#include <gtest/gtest.h>
#include <limits>
#include <pugixml.hpp>
#include <sstream>

using namespace fluvanta;

namespace {

std::vector<CadSegmentRow> Segments(const char* name, const char* data, bool* converted = nullptr,
                                    std::string* stored = nullptr) {
    DWG_LineTypes lt;
    lt.Add_Linetype(name, "description", data);
    std::string title = "unchanged";
    std::vector<CadSegmentRow> rows;
    std::int16_t count = -1;
    bool ok = lt.Return_Converted_Line(title, rows, count);
    if (converted) *converted = ok;
    if (stored) *stored = lt.data();
    if (ok) {
        EXPECT_EQ(count, static_cast<std::int16_t>(rows.size()));
        EXPECT_EQ(title, std::string("-") + name + ",description");
    } else {
        EXPECT_EQ(title, "unchanged");
        EXPECT_EQ(count, -1);
    }
    return rows;
}

void ExpectRows(const std::vector<CadSegmentRow>& rows, std::vector<std::pair<float, float>> expected,
                const char* what) {
    ASSERT_EQ(rows.size(), expected.size()) << what;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_NEAR(rows[i][0], expected[i].first, 1e-6) << what << " row " << i;
        EXPECT_EQ(rows[i][1], 0.0f);
        EXPECT_NEAR(rows[i][2], expected[i].second, 1e-6) << what << " row " << i;
        EXPECT_EQ(rows[i][3], 0.0f);
    }
}

}  // namespace

TEST(DwgLineTypes, DashDefinitionsBecomeSegmentRows) {
    struct Case {
        const char* data;
        std::vector<std::pair<float, float>> rows;  // start, end of each segment
    } cases[] = {
        {"A,.5,-.25,0,-.25", {{0.0f, 0.5f}, {0.75f, 0.76f}, {1.01f, 1.02f}}},  // dash, dot, closing tick
        {"A,.5,-.25", {{0.0f, 0.5f}, {0.75f, 0.76f}}},
        {"A,-.25,.5", {{0.25f, 0.75f}}},                                         // starts with a gap
        {"A,2,-1", {{0.0f, 2.0f}, {3.0f, 3.01f}}},                                // 2 on, 1 off: a 3 m repeat
        {"A,2,-1,0.5,-0.5", {{0.0f, 2.0f}, {3.0f, 3.5f}, {4.0f, 4.01f}}},        // two dashes, then the tick
        {".5,-.25,.25", {{0.25f, 0.5f}}},                                        // field 0 is never read
        {"A,.5,-.2,-.3,1", {{0.0f, 0.5f}, {1.0f, 2.0f}}},                        // gaps add up
        {"A,1.25", {{0.0f, 0.0f}, {1.25f, 0.0f}}},                                // one value: two segments
        {"A", {{0.0f, 0.0f}, {1.0f, 0.0f}}},                                      // padded to A,1
        {"", {{0.0f, 0.0f}, {0.0f, 0.0f}}},                                       // padded to ,0
        {"A,.5,-.2,[\"X\",STANDARD,S=.1],-.2", {{0.0f, 0.5f}, {0.7f, 0.71f}, {0.71f, 0.72f}, {0.72f, 0.73f},
                                               {0.93f, 0.94f}}},                  // text fields read as dots
    };
    for (const Case& c : cases) {
        bool converted = false;
        auto rows = Segments("DASHED", c.data, &converted);
        EXPECT_TRUE(converted) << c.data;
        ExpectRows(rows, c.rows, c.data);
    }
}

TEST(DwgLineTypes, PaddingIsKeptInTheStoredDefinition) {
    std::string stored;
    Segments("X", "A", nullptr, &stored);
    EXPECT_EQ(stored, "A,1");
    Segments("X", "", nullptr, &stored);
    EXPECT_EQ(stored, ",0");
    Segments("X", "A,.5,-.25", nullptr, &stored);
    EXPECT_EQ(stored, "A,.5,-.25");
}

TEST(DwgLineTypes, ShapesAndNamelessTypesAreNotConverted) {
    bool converted = true;
    std::string stored;
    Segments("GAS", "A,.5,-.2,[\"GAS\",ltypeshp.shx,x=-.1,s=.1],-.25", &converted, &stored);
    EXPECT_FALSE(converted);
    EXPECT_EQ(stored, "A,.5,-.2,[\"GAS\",ltypeshp.shx,x=-.1,s=.1],-.25");
    // The test is on ".shx" in this letter case only.
    Segments("GAS", "A,.5,-.2,[\"GAS\",LTYPESHP.SHX],-.25", &converted);
    EXPECT_TRUE(converted);
    Segments("   ", "A,.5,-.25", &converted, &stored);
    EXPECT_FALSE(converted);
}

TEST(DwgLineTypes, WriteLineWritesThePaddedDefinition) {
    DWG_LineTypes lt;
    lt.Add_Linetype("CONT\xC9", "solid line", "A");  // E-acute
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("CadData");
    lt.writeLine(root);
    pugi::xml_node e = root.child("CadLineType");
    ASSERT_TRUE(e);
    EXPECT_STREQ(e.attribute("Name").value(), "CONT\xC3\x89");  // UTF-8 in the document
    EXPECT_STREQ(e.attribute("Description").value(), "solid line");
    EXPECT_STREQ(e.attribute("Data").value(), "A,1");
    EXPECT_EQ(lt.Index, 0);
}

TEST(CadLayerData, AddEntityCopiesFieldsAndDerivesTheLayerKey) {
    CAD_Layer_Data d;
    d.Index = 7;
    d.Add_Entity("2F1", "LINE", "DASHED", "Kerb-Line 2", -1, 25, 2, 1, 2, 3, 4, true);
    EXPECT_EQ(d.Handle, "2F1");
    EXPECT_EQ(d.KeyType, "LINE");
    EXPECT_EQ(d.LineType, "DASHED");
    EXPECT_EQ(d.LayerName, "Kerb-Line 2");
    EXPECT_EQ(d.LayerKey, "KERBLINE2");
    EXPECT_EQ(d.Colour, -1);
    EXPECT_EQ(d.LineWidth, 25);
    EXPECT_EQ(d.Break, 2);
    EXPECT_EQ(d.minx, 1);
    EXPECT_EQ(d.maxy, 4);
    EXPECT_TRUE(d.HasExtents);
    EXPECT_EQ(d.Index, 7);  // left alone
}

TEST(CadLayerData, LayerDetailsComeFromTheLayerTableWhateverTheCase) {
    gCadLayerDictionary.reset();
    EXPECT_EQ(Return_Layer_Details("KERB"), nullptr);
    StartCadLayerDictionary();
    EXPECT_EQ(Return_Layer_Details("KERB"), nullptr);
    Kyr_Layers kerb;
    kerb.Name = "Kerb";
    kerb.Colour = 255;
    kerb.LineType = "DASHED";
    gCadLayerDictionary->Add("KERB", kerb);
    const Kyr_Layers* found = Return_Layer_Details("kerb");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->LineType, "DASHED");
    gCadLayerDictionary.reset();
}

// A number that Val cannot read (it overflows) or that is beyond a float
// leaves the line type unconverted instead of ending the side file's read
// (a fuzzing finding: the Overflow escaped every reader).
TEST(DwgLineTypes, NumbersBeyondAFloatLeaveTheTypeUnconverted) {
    const char* cases[] = {"A,.5,-1e999", "A,1e39", "A,.5,-.25,-4e38", "A,.5,-.25,1e400"};
    for (const char* data : cases) {
        bool converted = true;
        std::string stored;
        Segments("DASHED", data, &converted, &stored);
        EXPECT_FALSE(converted) << data;
        EXPECT_EQ(stored, data);
    }
    bool converted = false;
    Segments("DASHED", "A,3e38,-.25", &converted);  // a float still
    EXPECT_TRUE(converted);
    // The largest float itself is one: a dash of that length, then the gap.
    converted = false;
    const auto rows = Segments("DASHED", "A,3.4028234663852886e38,-.25", &converted);
    ASSERT_TRUE(converted);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], 0.0f);
    EXPECT_EQ(rows[0][2], std::numeric_limits<float>::max());
}

// The segment count is a 16-bit number: a pattern of 32767 dashes is
// converted whole, one of 32768 is left unconverted rather than miscounted.
TEST(DwgLineTypes, APatternOfMoreSegmentsThanTheCountHoldsIsNotConverted) {
    for (int dashes : {32767, 32768}) {
        std::string data = "A";
        for (int i = 0; i < dashes; ++i) data += ",.5";
        bool converted = false;
        const auto rows = Segments("FENCE", data.c_str(), &converted);
        EXPECT_EQ(converted, dashes == 32767) << dashes;
        if (converted) {
            ASSERT_EQ(rows.size(), 32767u);
            // Dashes of 0.5 end to end: the last runs from 16383 to 16383.5.
            EXPECT_EQ(rows.back()[0], 16383.0f);
            EXPECT_EQ(rows.back()[2], 16383.5f);
        }
    }
}
