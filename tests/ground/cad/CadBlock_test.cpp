#include "ground/cad/CadBlock.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

using namespace fluvanta;

namespace {
Mod_DWG RecordCadBlock(const char* kind, const char* handle, double x1, double y1, double x2, double y2) {
    Mod_DWG r;
    r.KeyType = kind;
    r.Handle(handle);
    r.p_Min_X = x1;
    r.p_Min_Y = y1;
    r.p_Max_X = x2;
    r.p_Max_Y = y2;
    return r;
}
}  // namespace

TEST(DwgBlock, ANewBlock) {
    DWG_Block_Module b;
    EXPECT_EQ(b.Entity_Unit(), 1.0);
    EXPECT_EQ(b.p_Count, 0);
    EXPECT_EQ(b.Entity_Count(), 0);
    EXPECT_EQ(b.Index, 0);
    ASSERT_TRUE(b.Entities);
    EXPECT_EQ(b.Entities->Count(), 0);
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("CadData");
    b.WriteBlock(root);
    pugi::xml_node e = root.child("Block");
    const char* names[] = {"Name", "Units", "Count", "CountPoint", "CountCircle", "CountText", "Countline",
                           "CountPolyLine", "CountArc", "CountEllispse", "CountSpline", "CountInsertions", "CountFace"};
    int i = 0;
    for (pugi::xml_attribute a : e.attributes()) {
        ASSERT_LT(i, 13);
        EXPECT_STREQ(a.name(), names[i]) << i;
        EXPECT_STREQ(a.value(), i == 0 ? "" : i == 1 ? "1" : "0") << names[i];
        ++i;
    }
    EXPECT_EQ(i, 13);
}

TEST(DwgBlock, WriteBlockWritesCountsButNotViewports) {
    DWG_Block_Module b;
    b.Entity_Name("LAMP");
    b.Entity_Unit(0.001);
    b.p_Count = 3;
    b.Count_Circle = 2;
    b.Count_Face = 1;
    b.Count_VP = 4;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("CadData");
    b.WriteBlock(root);
    pugi::xml_node e = root.child("Block");
    EXPECT_STREQ(e.attribute("Name").value(), "LAMP");
    EXPECT_STREQ(e.attribute("Units").value(), "0.001");
    EXPECT_STREQ(e.attribute("Count").value(), "3");
    EXPECT_STREQ(e.attribute("CountCircle").value(), "2");
    EXPECT_STREQ(e.attribute("CountFace").value(), "1");
    EXPECT_FALSE(e.attribute("CountVP"));
    EXPECT_FALSE(e.first_child());
}

TEST(DwgBlock, ExtentsSkipKindsAndUnsetBoxes) {
    DWG_Block_Module b;
    b.Entities->Add("1", RecordCadBlock("LINE", "1", 10, 20, 15, 22));
    b.Entities->Add("2", RecordCadBlock("CIRCLE", "2", -5, -5, 100, 100));
    b.Entities->Add("3", RecordCadBlock("INSERT", "3", -50, -50, 200, 200));
    b.Entities->Add("4", RecordCadBlock("ATTDEF", "4", -60, -60, 0, 0));
    b.Entities->Add("5", RecordCadBlock("POLYLINE", "5", 1e20, 0, 300, 300));  // unset
    b.Entities->Add("6", RecordCadBlock("VIEWPORT", "6", -70, -70, 0, 0));
    b.Entities->Add("7", RecordCadBlock("POINT", "7", 12, 30, 12, 30));

    double minx = 11, maxx = 11, miny = 21, maxy = 21;  // the caller's start is kept
    b.ReturnMaxMin(minx, maxx, miny, maxy);
    EXPECT_EQ(minx, 10);
    EXPECT_EQ(maxx, 15);
    EXPECT_EQ(miny, 20);
    EXPECT_EQ(maxy, 30);

    minx = maxx = miny = maxy = 0;
    b.ReturnMaxMinWithNoLayers(minx, maxx, miny, maxy);
    EXPECT_EQ(minx, -70);  // circles, attribute definitions and viewports count here
    EXPECT_EQ(maxx, 100);
    EXPECT_EQ(miny, -70);
    EXPECT_EQ(maxy, 100);
}

TEST(DwgBlock, NoQualifyingRecordsLeaveTheUnsetExtent) {
    DWG_Block_Module b;
    b.Entities->Add("3", RecordCadBlock("INSERT", "3", -50, -50, 200, 200));
    double minx = 0, maxx = 0, miny = 0, maxy = 0;
    b.ReturnMaxMinWithNoLayers(minx, maxx, miny, maxy);
    EXPECT_EQ(minx, 1e38);
    EXPECT_EQ(maxx, -1e38);
    EXPECT_EQ(miny, 1e38);
    EXPECT_EQ(maxy, -1e38);
}

TEST(DwgBlock, TearDownTwice) {
    DWG_Block_Module b;
    b.Entities->Add("1", RecordCadBlock("LINE", "1", 0, 0, 1, 1));
    b.tearDown();
    EXPECT_FALSE(b.Entities);
    b.tearDown();
    EXPECT_FALSE(b.Entities);
    double minx = 1, maxx = 2, miny = 3, maxy = 4;
    b.ReturnMaxMin(minx, maxx, miny, maxy);
    EXPECT_EQ(minx, 1);
    EXPECT_EQ(maxy, 4);
}
