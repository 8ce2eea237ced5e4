#include "ground/cad/CadEntity.h"

#include <gtest/gtest.h>

#include "platform/runtime/RuntimeError.h"

using namespace fluvanta;

namespace {
int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}
}  // namespace

TEST(ModDwg, ANewRecordIsEmpty) {
    Mod_DWG r;
    EXPECT_EQ(r.NoPoints, 0);
    EXPECT_EQ(r.X_Data(0), 0.0);
    EXPECT_EQ(r.Text(0), "");
    EXPECT_EQ(ErrorOf([&] { r.X_Data(1); }), err::SubscriptOutOfRange);
    // Y and Z, like X, hold one entry, 0, at index 0.
    EXPECT_EQ(r.Y_Data(0), 0.0);
    EXPECT_EQ(r.Z_Data(0), 0.0);
    EXPECT_EQ(ErrorOf([&] { r.Y_Data(1); }), err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { r.Z_Data(1); }), err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { r.Z_Data(-1); }), err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { r.Text(1); }), err::SubscriptOutOfRange);
    EXPECT_EQ(r.p_Unit, 1.0);
    EXPECT_EQ(r.attributes.Count(), 0);
    EXPECT_EQ(r.Handle(), "");
    EXPECT_EQ(r.KeyType, "");
    EXPECT_FALSE(r.Import_levels_as_Minus_Nine_Nine_Nine);
    EXPECT_EQ(r.p_Min_X, 0.0);
    EXPECT_EQ(r.XUpper(), 0);
}

TEST(ModDwg, ZeroLevelsReadAsMissingOnlyWhenAsked) {
    struct Case {
        bool flag;
        double pz, sz, ez, listZ;
        double r1, r0, r2, z1;
    } cases[] = {
        {true, 0.0, 5.0, 0.0, 0.0, -999, 5.0, -999, -999},
        {true, 0.001, 0.0, 7.0, 12.5, 0.001, -999, 7.0, 12.5},
        {false, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
        {true, -0.0, 1.0, 1.0, -0.0, -999, 1.0, 1.0, -999},  // negative zero is zero
    };
    for (const Case& c : cases) {
        Mod_DWG r;
        r.Import_levels_as_Minus_Nine_Nine_Nine = c.flag;
        r.p_Z1 = c.pz;
        r.s_Z = c.sz;
        r.e_Z = c.ez;
        r.All_Z_Data({0.0, c.listZ});
        EXPECT_EQ(r.r_Z1(), c.r1);
        EXPECT_EQ(r.r_Z0(), c.r0);
        EXPECT_EQ(r.r_Z2(), c.r2);
        EXPECT_EQ(r.Z_Data(1), c.z1);
    }
}

TEST(ModDwg, ListsAreCopiedInAndOut) {
    Mod_DWG r;
    std::vector<double> xs{0.0, 412030.5, 412031.25};
    r.All_X_Data(xs);
    std::vector<double> copy = r.All_X_Data();
    copy[1] = 1.0;
    EXPECT_EQ(r.X_Data(1), 412030.5);
    EXPECT_EQ(r.X_Data(2), 412031.25);
    r.All_Text({"", "Oak"});
    EXPECT_EQ(r.Text(1), "Oak");
}
