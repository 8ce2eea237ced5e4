#include "ground/models/ModelArrays.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

using namespace fluvanta;
using namespace fluvanta::ground;

TEST(SplitNumbering, RowAndBlockOfAnElement) {
    // Element numbers run to the largest 32-bit number whose block is whole:
    // a survey of millions of points and its triangles are far inside.
    struct Case {
        std::int32_t n;
        std::int32_t row, block;
    } const cases[] = {
        {0, 0, 0},          {1, 1, 0},          {99, 99, 0},           {100, 0, 1},
        {101, 1, 1},        {250, 50, 2},       {3276799, 99, 32767},  {3276800, 0, 32768},
        {5000001, 1, 50000}, {10000000, 0, 100000}, {kMaxSplitElement, 99, kMaxSplitBlock},
    };
    for (const auto& c : cases) {
        std::int32_t row = -1, block = -1;
        CONVERTLONGARRAYINDEX(c.n, 100, row, block);
        EXPECT_EQ(row, c.row) << c.n;
        EXPECT_EQ(block, c.block) << c.n;
        EXPECT_EQ(BlockOf(c.n), c.block) << c.n;
    }
    EXPECT_EQ(kMaxSplitElement, 2147483599);
    std::int32_t row = 0, block = 0;
    EXPECT_THROW(CONVERTLONGARRAYINDEX(kMaxSplitElement + 1, 100, row, block), RuntimeError);
}

TEST(SplitNumbering, AnArrayGrowsPastThreeMillionElementsKeepingItsOwn) {
    // The points of a survey just over 3,276,799 points, grown a block at a
    // time as a reader grows them, then to the triangles of 5 million points.
    SplitArray<std::int32_t> a;
    for (std::int32_t n : {1, 99, 100, 3276799}) {
        a.ensureElement(n);
        a[n] = n;
    }
    a.ensureElement(3276800);
    EXPECT_EQ(a.lastBlock(), 32768);
    a[3276800] = 3276800;
    a.at(1, 32768) = -7;  // element 3,276,801
    a.redimPreserve(LastBlockFor(10000000));
    EXPECT_EQ(a.size(), 10000100);
    for (std::int32_t n : {1, 99, 100, 3276799, 3276800}) EXPECT_EQ(a[n], n) << n;
    EXPECT_EQ(a[3276801], -7);
    a[10000000] = 1;
    EXPECT_EQ(a.data()[10000000], 1);
    EXPECT_THROW(a[10000100], RuntimeError);
    EXPECT_THROW(a.redim(kMaxSplitBlock + 1), RuntimeError);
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
    EXPECT_THROW(a.redim(-1), RuntimeError);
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
    // A flat array one short of point n is refused, whichever it is.
    for (int shortOne = 0; shortOne < 3; ++shortOne) {
        std::vector<double> a(shortOne == 0 ? 150 : 151), b(shortOne == 1 ? 150 : 151), c(shortOne == 2 ? 150 : 151);
        EXPECT_THROW(CONVERTCOORDSTO32BIT(X, Y, Z, a, b, c, 150), RuntimeError) << shortOne;
    }
    // So is a split array that does not hold point n (blocks 0..1 end at 199),
    // whichever it is.
    for (int shortOne = 0; shortOne < 3; ++shortOne) {
        SplitArray<double> a(shortOne == 0 ? 1 : 2), b(shortOne == 1 ? 1 : 2), c(shortOne == 2 ? 1 : 2);
        std::vector<double> fx(201), fy(201), fz(201);
        EXPECT_THROW(CONVERTCOORDSTO32BIT(a, b, c, fx, fy, fz, 200), RuntimeError) << shortOne;
    }
    // One point is copied like many.
    std::vector<double> x1(2), y1(2), z1(2);
    CONVERTCOORDSTO32BIT(X, Y, Z, x1, y1, z1, 1);
    EXPECT_EQ(x1[1], 400001);
    EXPECT_EQ(y1[1], 299999);
    EXPECT_EQ(z1[1], 10.01);
}

// Before each read every reading buffer goes back to one empty block and
// every count to 0, so nothing of the model read before reaches the next.
TEST(ReadingBuffers, ResetLeavesNothingOfTheLastRead) {
    ResetModelReadingBuffers();
    for (auto* a : {&gModelX, &gModelY, &gModelZ}) {
        a->ensureElement(250);
        (*a)[250] = 12.5;
    }
    gModelLabels.ensureElement(250);
    gModelLabels.set(250, "KERB");
    gModelPointRecs.ensureElement(250);
    gModelPointRecs.setPointNumber(250, "P250");
    gModelNumPts = 250;
    for (auto* a : {&gModelTri, &gModelAdj}) {
        a->ensureElement(150);
        (*a)[150] = TriSlots{1, 2, 3};
    }
    for (auto* a : {&gModelTriFlags, &gModelTriLayers}) {
        a->ensureElement(150);
        (*a)[150] = 7;
    }
    gModelNumTris = 150;
    gModelMaxLayer = 9;
    gModelLineFeatPts.ensureElement(120);
    gModelLineFeatPtCount = 120;
    gModelPointFeats.ensureElement(120);
    gModelPointFeatCount = 120;
    ResetModelReadingBuffers();
    for (const auto* a : {&gModelX, &gModelY, &gModelZ}) {
        EXPECT_EQ(a->size(), 100);
        EXPECT_EQ((*a)[1], 0);
    }
    EXPECT_EQ(gModelLabels.size(), 100);
    EXPECT_EQ(gModelPointRecs.size(), 100);
    EXPECT_EQ(gModelPointRecs.pointNumber(1), "");
    for (const auto* a : {&gModelTri, &gModelAdj}) EXPECT_EQ(a->size(), 100);
    for (const auto* a : {&gModelTriFlags, &gModelTriLayers}) EXPECT_EQ(a->size(), 100);
    EXPECT_EQ(gModelLineFeatPts.size(), 100);
    EXPECT_EQ(gModelPointFeats.size(), 100);
    EXPECT_EQ(gModelNumPts, 0);
    EXPECT_EQ(gModelNumTris, 0);
    EXPECT_EQ(gModelMaxLayer, 0);
    EXPECT_EQ(gModelLineFeatPtCount, 0);
    EXPECT_EQ(gModelPointFeatCount, 0);
}

TEST(SplitTextArray, HoldsEveryTextAsSetThroughGrowthCopiesAndSwaps) {
    // Point labels and numbers as surveys give them: short codes, long feature
    // codes that repeat, an empty one and one with a zero byte.
    const std::string zero("A\0B", 3);
    const std::string texts[] = {"", "GS", "1234567", "12345678", "KERB/ST 1", "FENCE/NL 12", "KERB/ST 1", zero,
                                 std::string(300, 'x')};
    SplitTextArray a;
    EXPECT_EQ(a.size(), 100);
    EXPECT_EQ(a[99], "");
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        const auto n = static_cast<std::int32_t>(1 + 97 * i);  // across blocks
        a.ensureElement(n);
        a.set(n, texts[i]);
    }
    const auto check = [&](const SplitTextArray& s, const char* what) {
        for (std::size_t i = 0; i < std::size(texts); ++i)
            EXPECT_EQ(s[static_cast<std::int32_t>(1 + 97 * i)], texts[i]) << what << " " << i;
        EXPECT_EQ(s[2], "") << what;
    };
    check(a, "set");
    a.redimPreserve(a.lastBlock() + 3);
    check(a, "grown");
    SplitTextArray copy = a;
    a.set(1 + 97 * 4, "WALL 2 LONG");  // the copy keeps its own
    check(copy, "copy");
    EXPECT_EQ(a[1 + 97 * 4], "WALL 2 LONG");
    EXPECT_EQ(a[1 + 97 * 6], "KERB/ST 1");
    a.set(5, a[1 + 97 * 6]);  // a text of the array itself
    EXPECT_EQ(a[5], "KERB/ST 1");
    SplitTextArray other;
    other.swap(copy);
    check(other, "swapped");
    EXPECT_EQ(copy.size(), 100);
    SplitTextArray moved = std::move(other);
    check(moved, "moved");
    moved.shrinkTo(LastBlockFor(1 + 97 * 8));
    check(moved, "shrunk");
    EXPECT_THROW(moved[moved.size()], RuntimeError);
    EXPECT_THROW(moved.set(-1, "A"), RuntimeError);
    moved.redim(0);
    EXPECT_EQ(moved[1], "");
    // Emptied by redimensioning, it takes the long texts it held before anew.
    moved.set(3, "KERB/ST 1");
    moved.set(4, "WALL 2 LONG");
    moved.set(6, "KERB/ST 1");
    EXPECT_EQ(moved[3], "KERB/ST 1");
    EXPECT_EQ(moved[4], "WALL 2 LONG");
    EXPECT_EQ(moved[6], "KERB/ST 1");
    moved.reset();
    EXPECT_EQ(moved.size(), 100);
}

// Assigning one array to another gives it the other's texts, long and short,
// in place of its own; each keeps its own after. A block number below 0 or
// beyond the largest is refused before anything is made.
TEST(SplitTextArray, AssignedArraysTakeTheTextsAndBadSizesAreRefused) {
    SplitTextArray survey;
    survey.ensureElement(250);
    survey.set(1, "KERB/ST 1");
    survey.set(120, "GS");
    survey.set(250, "FENCE/NL 12");
    SplitTextArray older;
    older.set(1, "HEDGE LINE 4");
    older.set(7, "MH");
    older = survey;
    EXPECT_EQ(older.size(), survey.size());
    EXPECT_EQ(older[1], "KERB/ST 1");
    EXPECT_EQ(older[7], "");
    EXPECT_EQ(older[120], "GS");
    EXPECT_EQ(older[250], "FENCE/NL 12");
    older.set(1, "FENCE/NL 12");
    survey.set(250, "WALL 2 LONG");
    EXPECT_EQ(older[1], "FENCE/NL 12");
    EXPECT_EQ(older[250], "FENCE/NL 12");
    EXPECT_EQ(survey[1], "KERB/ST 1");
    older = older;  // itself: unchanged
    EXPECT_EQ(older[120], "GS");
    EXPECT_EQ(older[1], "FENCE/NL 12");
    // Emptied and filled again, with the long texts it held before.
    older.reset();
    EXPECT_EQ(older.size(), 100);
    EXPECT_EQ(older[1], "");
    older.set(2, "FENCE/NL 12");
    older.set(3, "KERB/ST 1");
    older.set(4, "FENCE/NL 12");
    EXPECT_EQ(older[2], "FENCE/NL 12");
    EXPECT_EQ(older[3], "KERB/ST 1");
    EXPECT_EQ(older[4], "FENCE/NL 12");

    const auto errorOf = [](auto&& call) {
        try {
            call();
        } catch (const RuntimeError& e) {
            return e.number();
        }
        return 0;
    };
    for (std::int32_t block : {-1, kMaxSplitBlock + 1}) {
        const int expected = block < 0 ? err::SubscriptOutOfRange : err::Overflow;
        SplitTextArray a;
        a.set(5, "KEPT TEXT 1");
        EXPECT_EQ(errorOf([&] { a.redim(block); }), expected) << block;
        EXPECT_EQ(errorOf([&] { a.redimPreserve(block); }), expected) << block;
        EXPECT_EQ(errorOf([&] { a.reserve(block); }), expected) << block;
        EXPECT_EQ(a.size(), 100) << block;
        EXPECT_EQ(a[5], "KEPT TEXT 1") << block;
    }
    SplitTextArray one;
    EXPECT_NO_THROW(one.reserve(0));
    EXPECT_NO_THROW(one.reserve(kMaxSplitBlock));  // the largest block is allowed
    EXPECT_NO_THROW(one.redim(0));
    EXPECT_EQ(one.size(), 100);
}

TEST(ModelPointRecords, KeepNumbersFlagsAndTheReadTime) {
    // Every flag word the reader and the coding give a point keeps its value.
    const std::int32_t words[] = {
        0,
        kPointFromCoordinateFile,
        kPointFromCoordinateFile | kPointHadExtraFields,
        kPointFromCoordinateFile | kPointMarkedByCoding,
        kPointFromCoordinateFile | kPointSkipCoding1 | kPointSkipCoding2,
        kPointFlagBits,
    };
    ModelPointRecords r;
    r.readTime = 46000.5;
    for (std::size_t i = 0; i < std::size(words); ++i) {
        const auto n = static_cast<std::int32_t>(1 + 150 * i);
        r.ensureElement(n);
        r.setFlags(n, words[i]);
        r.setPointNumber(n, "P" + std::to_string(1000 + n));
    }
    ModelPointRecords taken;
    taken.swap(r);
    EXPECT_EQ(r.size(), 100);
    EXPECT_EQ(taken.readTime, 46000.5);
    for (std::size_t i = 0; i < std::size(words); ++i) {
        const auto n = static_cast<std::int32_t>(1 + 150 * i);
        EXPECT_EQ(taken.flags(n), words[i]) << i;
        EXPECT_EQ(taken.pointNumber(n), "P" + std::to_string(1000 + n)) << i;
    }
    EXPECT_EQ(taken.flags(2), 0);
    EXPECT_EQ(taken.pointNumber(2), "");
    EXPECT_THROW(taken.flags(taken.size()), RuntimeError);
}

// Point numbers read back as they were set, whether the records still hold
// them as a count (every number so far its own point's, set in order) or
// have written them out: each step's numbers 1..6 checked, with what the
// records hold them as.
TEST(ModelPointRecords, NumbersReadBackAsSetHeldAsACountOrWrittenOut) {
    struct Set {
        std::int32_t n;
        const char* number;
    };
    struct Case {
        const char* what;
        std::vector<Set> sets;
        std::vector<std::string> want;  // points 1..6
        bool counted;
    } cases[] = {
        {"in order", {{1, "1"}, {2, "2"}, {3, "3"}}, {"1", "2", "3", "", "", ""}, true},
        {"one set twice", {{1, "1"}, {2, "2"}, {2, "2"}, {1, "1"}}, {"1", "2", "", "", "", ""}, true},
        {"none set on a point without one", {{1, "1"}, {4, ""}, {2, "2"}}, {"1", "2", "", "", "", ""}, true},
        {"a leading zero", {{1, "1"}, {2, "02"}, {3, "3"}}, {"1", "02", "3", "", "", ""}, false},
        {"another number", {{1, "1"}, {2, "2"}, {3, "103"}, {4, "4"}}, {"1", "2", "103", "4", "", ""}, false},
        {"a gap", {{1, "1"}, {3, "3"}}, {"1", "", "3", "", "", ""}, false},
        {"from point 2", {{2, "2"}}, {"", "2", "", "", "", ""}, false},
        {"one cleared", {{1, "1"}, {2, "2"}, {3, "3"}, {2, ""}}, {"1", "", "3", "", "", ""}, false},
        {"the last cleared", {{1, "1"}, {2, "2"}, {3, "3"}, {3, ""}}, {"1", "2", "", "", "", ""}, false},
        {"the first cleared", {{1, "1"}, {2, "2"}, {1, ""}}, {"", "2", "", "", "", ""}, false},
        {"a sign", {{1, "+1"}}, {"+1", "", "", "", "", ""}, false},
        {"point 0", {{1, "1"}, {0, "0"}}, {"1", "", "", "", "", ""}, false},
        {"none", {}, {"", "", "", "", "", ""}, true},
    };
    for (const Case& c : cases) {
        ModelPointRecords r(0);
        for (const Set& s : c.sets) r.setPointNumber(s.n, s.number);
        std::vector<std::string> got;
        for (std::int32_t n = 1; n <= 6; ++n) got.push_back(r.pointNumber(n));
        EXPECT_EQ(got, c.want) << c.what;
        EXPECT_EQ(r.numbersCounted(), c.counted) << c.what;
        EXPECT_EQ(r.pointNumber(0), c.what == std::string("point 0") ? "0" : "") << c.what;
        // A copy and a swap read alike.
        const ModelPointRecords copy = r;
        ModelPointRecords swapped;
        swapped.swap(r);
        for (std::int32_t n = 1; n <= 6; ++n) {
            EXPECT_EQ(copy.pointNumber(n), c.want[static_cast<std::size_t>(n - 1)]) << c.what << n;
            EXPECT_EQ(swapped.pointNumber(n), c.want[static_cast<std::size_t>(n - 1)]) << c.what << n;
            EXPECT_EQ(r.pointNumber(n), "") << c.what << n;
        }
        EXPECT_THROW(swapped.pointNumber(swapped.size()), RuntimeError) << c.what;
        EXPECT_THROW(swapped.pointNumber(-1), RuntimeError) << c.what;
        EXPECT_THROW(swapped.setPointNumber(swapped.size(), "7"), RuntimeError) << c.what;
    }
}

// A survey numbered 1, 2, 3 ... keeps no text per point; cut back and grown
// again, the points cut off have no number, as when the texts are kept.
TEST(ModelPointRecords, NumbersInOrderAreCountedThroughShrinkingAndGrowing) {
    for (bool writtenOut : {false, true}) {
        ModelPointRecords r;
        r.reserve(3);
        for (std::int32_t n = 1; n <= 250; ++n) {
            r.ensureElement(n);
            r.setPointNumber(n, std::to_string(n));
        }
        if (writtenOut) r.setPointNumber(250, "P250");
        EXPECT_EQ(r.numbersCounted(), !writtenOut);
        EXPECT_EQ(r.pointNumber(199), "199");
        r.shrinkTo(1);  // points 0..199
        EXPECT_EQ(r.size(), 200);
        EXPECT_EQ(r.pointNumber(199), "199");
        EXPECT_THROW(r.pointNumber(200), RuntimeError);
        // Beyond the records, also as the next point in order: refused, and
        // nothing else changes.
        EXPECT_THROW(r.setPointNumber(200, "200"), RuntimeError);
        EXPECT_EQ(r.numbersCounted(), !writtenOut);
        r.redimPreserve(2);
        EXPECT_EQ(r.pointNumber(200), "") << writtenOut;
        EXPECT_EQ(r.pointNumber(150), "150");
        r.setPointNumber(200, "200");
        EXPECT_EQ(r.pointNumber(200), "200");
        EXPECT_EQ(r.numbersCounted(), !writtenOut);
        r.redim(0);
        EXPECT_EQ(r.pointNumber(5), "");
        EXPECT_TRUE(r.numbersCounted());
    }
}
