#include "ground/cad/CadAttribute.h"

#include <gtest/gtest.h>
#include <vector>

#include "platform/runtime/RuntimeError.h"

using namespace fluvanta;

TEST(DwgAttributes, SpotHeightTest) {
    struct Case {
        const char* text;
        bool check;
        double lo, hi;
        bool result;
        double retVal;  // 99 = left unchanged
    } cases[] = {
        {"12.5", false, 0, 0, true, 12.5},
        {"12.5", true, 0, 10, false, 12.5},
        {"10", true, 0, 10, true, 10},
        {"0", true, 0, 10, true, 0},
        {"", false, 0, 0, false, 99},
        {"Level", false, 0, 0, false, 99},
        {"  47.125 ", true, 40, 50, true, 47.125},
        {"-3.5", true, -5, 0, true, -3.5},
        {"12.5m", false, 0, 0, false, 99},
    };
    for (const Case& c : cases) {
        DWG_Attributes a;
        a.Text = c.text;
        double v = 99;
        EXPECT_EQ(a.IsAttribute_SpotHight(v, c.check, c.lo, c.hi), c.result) << c.text;
        EXPECT_EQ(v, c.retVal) << c.text;
    }
}

TEST(DwgAttributes, InsertionPointAndIp) {
    DWG_Attributes a;
    EXPECT_EQ(a.Ip(0), 0.0);
    std::vector<double> p{412030.5, 286410.25, 47.5};
    a.InsertionPoint(p);
    EXPECT_EQ(a.Ip(0), 412030.5);
    EXPECT_EQ(a.Ip(1), 286410.25);
    EXPECT_EQ(a.Ip(2), 47.5);
    a.Ip(3, 1.0);
    a.Ip(-1, 1.0);
    EXPECT_EQ(a.Ip(3), 0.0);
    EXPECT_EQ(a.Ip(-1), 0.0);
    a.Ip(2, 48.0);
    EXPECT_EQ(a.Ip(2), 48.0);
    // Each component is set on its own; those outside 0 to 2 never reach one.
    a.Ip(0, 412031.0);
    a.Ip(1, 286411.0);
    EXPECT_EQ(a.Ip(0), 412031.0);
    EXPECT_EQ(a.Ip(1), 286411.0);
    EXPECT_EQ(a.Ip(2), 48.0);
    // Out-of-range components touch nothing else: neither the point, nor the
    // attribute's other fields, nor the attribute stored next to it.
    std::vector<DWG_Attributes> two(2);
    two[0].Layer("Spot Heights 2");
    two[0].InsertionPoint(p);
    two[1].Text = "44.750";
    two[0].Ip(3, 1.0);
    two[0].Ip(-1, 1.0);
    EXPECT_EQ(two[0].Ip(3), 0.0);
    EXPECT_EQ(two[0].Ip(0), 412030.5);
    EXPECT_EQ(two[0].Ip(1), 286410.25);
    EXPECT_EQ(two[0].Ip(2), 47.5);
    EXPECT_EQ(two[0].LayerKey, "SPOTHEIGHTS2");
    EXPECT_EQ(two[1].Text, "44.750");
    std::vector<double> shortPoint{1.0, 2.0};
    try {
        a.InsertionPoint(shortPoint);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::SubscriptOutOfRange);
    }
}

TEST(DwgAttributes, LayerSetsItsKey) {
    DWG_Attributes a;
    a.Layer("Spot Hts-2");
    EXPECT_EQ(a.Layer(), "Spot Hts-2");
    EXPECT_EQ(a.LayerKey, "SPOTHTS2");  // letters and digits alone
    a.Layer("spot hts-2");
    EXPECT_EQ(a.LayerKey, "SPOTHTS2");
    a.Layer(". $-#_/\\:*");
    EXPECT_EQ(a.LayerKey, "");
}
