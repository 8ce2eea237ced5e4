// The triangles a survey is modelled into, pinned: the survey read from its
// coordinate file and modelled as the user opens it, and the same points
// triangulated by the triangulation step (flat tables), each summed into one
// 64-bit check of its tables (every triangle's corners and neighbours, in
// triangle order) and of the coordinates read. Anything that stores or shows
// triangle numbers (triangle files, contour flags, the drawing order) relies
// on these tables staying exactly as they are, so a faster reader or
// triangulation must give the same checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/ModelFileReading.h"
#include "ground/triangulation/TriangulationDriver.h"

using namespace fluvanta;
using namespace fluvanta::ground;
using namespace fluvanta::ground::test;

namespace {

// FNV-1a over 64-bit words.
struct Check {
    std::uint64_t h = 1469598103934665603ull;
    void add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    }
    void add(double d) {
        std::uint64_t v;
        std::memcpy(&v, &d, sizeof v);
        add(v);
    }
};

std::uint64_t TableCheck(const TriSlots* tri, const TriSlots* adj, std::int32_t count) {
    Check c;
    c.add(static_cast<std::uint64_t>(count));
    for (std::int32_t t = 1; t <= count; ++t)
        for (int k = 0; k < 3; ++k) {
            c.add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(tri[t][k])));
            c.add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(adj[t][k])));
        }
    return c.h;
}

std::uint64_t PointCheck(const double* X, const double* Y, const double* Z, std::int32_t n) {
    Check c;
    c.add(static_cast<std::uint64_t>(n));
    for (std::int32_t i = 1; i <= n; ++i) {
        c.add(X[i]);
        c.add(Y[i]);
        c.add(Z[i]);
    }
    return c.h;
}

double Ground(double x, double y) { return 50 + 0.01 * x - 0.004 * y + 2 * std::sin(x / 90) * std::cos(y / 70); }

// A tacheometric survey: points scattered over a site 600 m across, to the
// millimetre, in the order they were shot.
std::string RandomSurvey(std::int32_t count) {
    std::string text = ";KYR GROUND PLOT FILE VERSION 2\r\n";
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 600);
    char line[128];
    for (std::int32_t i = 1; i <= count; ++i) {
        const double x = u(rng), y = u(rng);
        std::snprintf(line, sizeof line, "%d,GS,%.3f,%.3f,%.3f\r\n", i, 412000 + x, 286000 + y, Ground(x, y));
        text += line;
    }
    return text;
}

// A levelling grid at 2 m: every four neighbours lie on one circle. Row by
// row as the grid was walked, with a few shots taken twice (the second a
// little higher), a few without a level (-999), a few between the grid
// points, and feature codes among them.
std::string GridSurvey(int side) {
    std::string text = ";KYR GROUND PLOT FILE VERSION 2\r\n";
    char line[128];
    int id = 0;
    auto put = [&](const char* code, double x, double y, double z) {
        std::snprintf(line, sizeof line, "%d,%s,%.3f,%.3f,%.3f\r\n", ++id, code, x, y, z);
        text += line;
    };
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            const double x = 530100 + 2.0 * c, y = 181200 + 2.0 * r;
            const double z = std::round(1000 * (31.5 - 0.012 * c - 0.018 * r)) / 1000;
            put((r + c) % 17 == 0 ? "CL" : "GS", x, y, (r * side + c) % 97 == 5 ? -999.0 : z);
            if ((r * side + c) % 61 == 3) put("GS", x, y, z + 0.015);
            if ((r * side + c) % 43 == 7 && c + 1 < side) put("TB", x + 1.0, y, z - 0.006);
            if ((r * side + c) % 53 == 11 && c + 1 < side && r + 1 < side) put("GS", x + 1.0, y + 1.0, z - 0.01);
        }
    return text;
}

struct Modelled {
    std::int32_t points = 0, triangles = 0;
    std::uint64_t pointCheck = 0, tableCheck = 0;
};

// Opened as the user opens a survey without triangle file, answering Yes
// to modelling it.
Modelled OpenAndModel(const ModelProject& project, const std::string& name, const std::string& text) {
    const std::string path = project.write("Coord/" + name, text);
    ScriptedUi ui;
    UiOverride guard(ui);
    ui.pushAnswer(vbYes);
    EXPECT_TRUE(ReadModelFile(path));
    Modelled m;
    m.points = gModelNumPts;
    m.triangles = gModelNumTris;
    m.pointCheck = PointCheck(gModelX.data(), gModelY.data(), gModelZ.data(), gModelNumPts);
    m.tableCheck = TableCheck(gModelTri.data(), gModelAdj.data(), gModelNumTris);
    return m;
}

// The points just read, triangulated by the triangulation step.
Modelled TriangulateRead() {
    const std::int32_t n = gModelNumPts;
    std::vector<double> X(gModelX.data(), gModelX.data() + n + 1), Y(gModelY.data(), gModelY.data() + n + 1),
        Z(gModelZ.data(), gModelZ.data() + n + 1);
    LineRecords records;
    TriTable tri, adj;
    FlagTable flags, layers;
    std::int32_t count = 0;
    std::string message;
    EXPECT_TRUE(Triangulate(X, Y, Z, n, records, 0, tri, adj, flags, layers, count, 0, false, false, false, false, 0,
                            0, message, nullptr, nullptr, true));
    Modelled m;
    m.points = n;
    m.triangles = count;
    m.tableCheck = TableCheck(tri.data(), adj.data(), count);
    return m;
}

std::string FileText(const std::string& path) {
    std::string text;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return text;
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    return text;
}

}  // namespace

TEST(SurveyTriangleTables, OpenedSurveysAreModelledIntoTheSameTriangles) {
    struct Case {
        const char* name;
        std::string text;
        std::int32_t points, triangles;
        std::uint64_t pointCheck, tableCheck;      // opened and modelled
        std::int32_t flatTriangles;
        std::uint64_t flatTableCheck;              // the triangulation step
    } const cases[] = {
        {"scatter.GPF", RandomSurvey(100000), 100000, 199964, 0x82a9543b28de966aull, 0xb65cd06fc82f77b5ull, 199964,
         0xb65cd06fc82f77b5ull},
        {"grid.GPF", GridSurvey(120), 15237, 29227, 0xf5371a744abdd94full, 0x24b2e1cd873ef230ull, 29227,
         0x24b2e1cd873ef230ull},
        {"site.GPF", FileText(fluvanta::test::fixturePath("ground/site.GPF")), 16, 18, 0x50649d5b211b1c4dull,
         0xb1971997591c7a03ull, 18, 0xb1971997591c7a03ull},
        {"fence.GPF", FileText(fluvanta::test::fixturePath("ground/fence.GPF")), 264, 511, 0xaad8e5340f33396full,
         0x7b893445e5590dacull, 511, 0x7b893445e5590dacull},
        {"Survey.GPF", FileText(fluvanta::test::fixturePath("../../samples/projects/Sample/Coord/Survey.GPF")), 651,
         1209, 0xde1487732f1962e3ull, 0x0d2e99508fa141caull, 1209, 0x0d2e99508fa141caull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.text.empty());
        ModelProject project;
        const Modelled opened = OpenAndModel(project, c.name, c.text);
        const Modelled flat = TriangulateRead();
        EXPECT_EQ(opened.points, c.points);
        EXPECT_EQ(opened.triangles, c.triangles);
        EXPECT_EQ(opened.pointCheck, c.pointCheck) << std::hex << opened.pointCheck;
        EXPECT_EQ(opened.tableCheck, c.tableCheck) << std::hex << opened.tableCheck;
        EXPECT_EQ(flat.triangles, c.flatTriangles);
        EXPECT_EQ(flat.tableCheck, c.flatTableCheck) << std::hex << flat.tableCheck;
    }
}
