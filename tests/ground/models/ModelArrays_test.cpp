#include "ground/models/ModelArrays.h"

#include <gtest/gtest.h>

using namespace fluvanta;
using namespace fluvanta::ground;

TEST(SplitNumbering, RowAndBlockOfAnElement) {
    struct Case {
        std::int32_t n;
        std::int16_t row, block;
    } const cases[] = {
        {0, 0, 0}, {1, 1, 0}, {99, 99, 0}, {100, 0, 1}, {101, 1, 1}, {250, 50, 2}, {3276799, 99, 32767},
    };
    for (const auto& c : cases) {
        std::int16_t row = -1, block = -1;
        CONVERTLONGARRAYINDEX(c.n, 100, row, block);
        EXPECT_EQ(row, c.row) << c.n;
        EXPECT_EQ(block, c.block) << c.n;
        EXPECT_EQ(BlockOf(c.n), c.block) << c.n;
    }
    std::int16_t row = 0, block = 0;
    EXPECT_THROW(CONVERTLONGARRAYINDEX(3276800, 100, row, block), RuntimeError);
}

TEST(SplitNumbering, SizingRuleAndElementPlaces) {
    EXPECT_EQ(LastBlockFor(0), 0);
    EXPECT_EQ(LastBlockFor(99), 0);
    EXPECT_EQ(LastBlockFor(100), 1);
    EXPECT_EQ(LastBlockFor(250), 2);

    SplitArray<double> a(LastBlockFor(250));
    EXPECT_EQ(a.lastBlock(), 2);
    a.at(50, 2) = 7.5;  // element 250 is row 50 of block 2
    EXPECT_EQ(a[250], 7.5);
    a.at(0, 1) = 1.25;  // element 100 is row 0 of block 1
    EXPECT_EQ(a[100], 1.25);
    EXPECT_EQ(a.data()[100], 1.25);  // the flat view sees the same element
    EXPECT_THROW(a[300], RuntimeError);
    EXPECT_THROW(a.at(100, 0), RuntimeError);

    // Growing keeps the rows of every block where they were.
    a.redimPreserve(5);
    EXPECT_EQ(a.lastBlock(), 5);
    EXPECT_EQ(a[250], 7.5);
    EXPECT_EQ(a[100], 1.25);
    a.redim(0);
    EXPECT_EQ(a.lastBlock(), 0);
    EXPECT_EQ(a[99], 0.0);
    EXPECT_THROW(a.redim(32768), RuntimeError);
}

TEST(ConvertTrianglesTo32bit, CopiesTrianglesZeroToN) {
    SplitArray<TriSlots> tri, adj;
    SplitArray<std::int16_t> con, layers;
    tri.redim(1);
    adj.redim(1);
    con.redim(1);
    layers.redim(1);
    tri[1] = {1, 2, 3};
    adj[1] = {0, 2, 0};
    tri[2] = {2, 4, 3};
    adj[2] = {0, 0, 1};
    con[1] = -1;
    con[2] = 0;
    layers[1] = 5;
    layers[2] = 7;

    TriTable t, a;
    std::vector<std::int16_t> c, l;
    ConvertTrianglesTo32bit(tri, adj, con, layers, t, a, c, l, 2, true);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[2], (TriSlots{2, 4, 3}));
    EXPECT_EQ(a[1], (TriSlots{0, 2, 0}));
    EXPECT_EQ(c[1], -1);
    EXPECT_EQ(l[2], 7);

    // No triangles: tables of the one element 0.
    ConvertTrianglesTo32bit(tri, adj, con, layers, t, a, c, l, 0, true);
    EXPECT_EQ(t.size(), 1u);
    EXPECT_EQ(l.size(), 1u);
    // A split table shorter than the count.
    EXPECT_THROW(ConvertTrianglesTo32bit(tri, adj, con, layers, t, a, c, l, 200, true), RuntimeError);
}

TEST(ConvertCoords, FlatArraysHoldTheSplitValues) {
    SplitArray<double> X(1), Y(1), Z(1);
    for (int i = 1; i <= 150; ++i) {
        X[i] = 400000 + i;
        Y[i] = 300000 - i;
        Z[i] = i == 7 ? -999 : 10 + i * 0.01;
    }
    std::vector<double> x(151), y(151), z(151);
    CONVERTCOORDSTO32BIT(X, Y, Z, x, y, z, 150);
    EXPECT_EQ(x[150], 400150);
    EXPECT_EQ(y[100], 299900);
    EXPECT_EQ(z[7], -999);
    EXPECT_EQ(x[0], 0);
}
