// Depth band sets, point records, depth samples and band lengths, the report
// worksheet helpers, the volume report item and the bench settings.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>

#include "common/ProjectSettings.h"
#include "network/worksheets/Lookups.h"
#include "platform/runtime/RuntimeError.h"
#include "SurfacesStandIn.h"
#include "reports/ReportsTestSupport.h"
#include "reports/schedules/DepthBands.h"
#include "reports/schedules/PipeDepthSamples.h"
#include "reports/schedules/ReportLookups.h"
#include "reports/schedules/ReportSheet.h"
#include "reports/schedules/VolumeReportItem.h"

namespace fluvanta::reports {
namespace {

TEST(DepthBands, SetsAsTheReportReadsThem) {
    test::TempDir dir;
    const std::string ini = dir.file("fluvanta.ini");
    test::writeFileBytes(ini, "[DEPTH BANDS]\r\n0=Standard,0;1,1;2,2;3\r\n1=\r\n2=\"Deep, wet\",0;1.5,1.5;3,\r\n"
                              "3=Gapped,0;1,2;3\r\n4=Broken,0;1,oops\r\n5=not found\r\n6=Noted,0;1.5;shallow\r\n");
    const auto sets = ListBandSets(ini);
    ASSERT_EQ(sets.size(), 5u);  // neither the empty set nor the one that reads "Not Found" is listed
    EXPECT_EQ(sets[1].name, "Deep, wet");
    EXPECT_EQ(sets[1].key, "2");
    const BandSet standard = ReadDepthBands(ini, 1);
    ASSERT_EQ(standard.size(), 4u);
    EXPECT_EQ(standard[1].fromDepth, 0);
    EXPECT_EQ(standard[3].toDepth, 3);
    // Entry 2 is the set listed second, "Deep, wet" (key 2), not the empty
    // key 1: the sets after an empty one keep their own bands.
    const BandSet deep = ReadDepthBands(ini, 2);
    ASSERT_EQ(deep.size(), 3u);  // a trailing comma adds nothing
    EXPECT_EQ(deep[1].toDepth, 1.5);
    EXPECT_EQ(ReadDepthBands(ini, 0).size(), 1u);  // "None"
    EXPECT_EQ(ReadDepthBands(ini, 9).size(), 1u);
    // A band field's parts after the second are passed over.
    const BandSet noted = ReadDepthBands(ini, 5);
    ASSERT_EQ(noted.size(), 2u);
    EXPECT_EQ(noted[1].fromDepth, 0);
    EXPECT_EQ(noted[1].toDepth, 1.5);
    try {
        ReadDepthBands(ini, 4);
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::TypeMismatch);
    }
}

TEST(DepthBands, DepthsReadWithAPointWhateverTheLocale) {
    test::TempDir dir;
    const std::string ini = dir.file("fluvanta.ini");
    test::writeFileBytes(ini, "[DEPTH BANDS]\r\n0=Metric,0;1.25,1.25;2.5\r\n");
    const char* was = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = was ? was : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // may be missing; the reading must not care
    const BandSet b = ReadDepthBands(ini, 1);
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[1].toDepth, 1.25);
}

// A set of many narrow bands is read whole: a value longer than a settings
// read's usual 1,024 characters is not cut, its last band not shortened.
// 120 bands of 0.025 from 0 to 3 ("0.000;0.025,0.025;0.050,...", 12 characters
// each with its comma): about 1,450 characters, the last band 2.975 to 3.
TEST(DepthBands, ASetOfManyBandsIsReadWhole) {
    test::TempDir dir;
    const std::string ini = dir.file("fluvanta.ini");
    std::string value = "Fine";
    char field[32];
    for (int k = 0; k < 120; ++k) {
        std::snprintf(field, sizeof field, ",%.3f;%.3f", k * 0.025, (k + 1) * 0.025);
        value += field;
    }
    ASSERT_GT(value.size(), 1024u);
    test::writeFileBytes(ini, "[DEPTH BANDS]\r\n0=" + value + "\r\n");
    const BandSet b = ReadDepthBands(ini, 1);
    ASSERT_EQ(b.size(), 121u);
    EXPECT_DOUBLE_EQ(b[120].fromDepth, 2.975);
    EXPECT_DOUBLE_EQ(b[120].toDepth, 3.0);
    EXPECT_EQ(BandOfDepth(b, 2.99), 120u);
}

TEST(PointRecords, NewRecordsAndBandEdges) {
    const Coordinate c;
    EXPECT_EQ(c.CoordEasting, 0);
    EXPECT_EQ(c.CoordLevel, 0);
    EXPECT_TRUE(c.mCoordType.empty() && c.pCoordType.empty());
    EXPECT_FALSE(c.Option1 || c.Option2 || c.Option3);
    // Every other number of a new point is 0 and every text empty.
    for (const double v : {c.CoordNorthing, c.mCoordRadi, c.mCoordWidth, c.mCoordLength, c.mCoordDepth, c.mCoordRotn,
                           c.pCoordDia, c.pCoordInvT, c.pCoordInvB})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(c.idx, 0);
    EXPECT_TRUE(c.detailNote.empty() && c.mCoordName.empty());
    const bandingRange fresh;
    EXPECT_EQ(fresh.fromDepth, 0);
    EXPECT_EQ(fresh.toDepth, 0);
    EXPECT_FALSE(fresh.holds(0));  // an empty band holds no depth, not even 0
    const BandSet touching = {{}, {0, 1}, {1, 2}};
    EXPECT_EQ(BandOfDepth(touching, 1), 2u);  // a band's deep bound is open
    EXPECT_EQ(BandOfDepth(touching, 0), 1u);
    EXPECT_EQ(BandOfDepth(touching, 2), 0u);
    EXPECT_FALSE((bandingRange{1, 1}).holds(1));
    EXPECT_FALSE((bandingRange{2, 1}).holds(1.5));
    const BandSet overlapping = {{}, {0, 2}, {1, 3}};
    EXPECT_EQ(BandOfDepth(overlapping, 1.5), 1u);  // the first band in index order
    // A set cut back to two bands: a depth of 2.5, below both, is in no
    // band, whatever band the set held third before.
    BandSet shortened = {{}, {0, 1}, {1, 2}, {2, 3}};
    shortened.pop_back();
    EXPECT_EQ(BandOfDepth(shortened, 2.5), 0u);
    EXPECT_EQ(BandOfDepth(shortened, 1.5), 2u);
}

TEST(DepthSamples, SamplesAndBandLengths) {
    // Down cover 12, down level 10, up cover 13, up invert 10.5, L = 20.
    const auto s = SampleDepths(20, 12, 13, 10, 10.5);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_NEAR(s[1], 2, 1e-12);
    EXPECT_NEAR(s[2], 2.25, 1e-12);
    EXPECT_NEAR(s[3], 2.5, 1e-12);
    EXPECT_NEAR(MeanDepth(s), 2.25, 1e-12);
    const BandSet bands = {{}, {0, 2.2}, {2.2, 3}};
    std::vector<double> totals(3, 0.0);
    AddDepthBandLengths(20, s, bands, totals);
    EXPECT_EQ(totals[1], 0);  // the down end's depth is in no piece
    EXPECT_NEAR(totals[2], 20, 1e-12);
    struct Case {
        double L;
        std::size_t samples;
    } counts[] = {{5, 3}, {10, 3}, {20, 4}, {25, 5}, {0, 3}};
    for (const auto& c : counts) EXPECT_EQ(SampleDepths(c.L, 12, 13, 10, 10.5).size(), c.samples) << c.L;
    // L = 25: pieces of 10, 10 and 5.
    const auto s25 = SampleDepths(25, 12, 12, 10, 10);
    std::vector<double> t25(3, 0.0);
    AddDepthBandLengths(25, s25, {{}, {1.9, 2.1}}, t25);
    EXPECT_NEAR(t25[1], 25, 1e-12);
    // L = 0 adds 0; a gap loses its pieces.
    std::vector<double> t0(3, 0.0);
    AddDepthBandLengths(0, SampleDepths(0, 12, 12, 10, 10), {{}, {0, 5}}, t0);
    EXPECT_EQ(t0[1], 0);
    std::vector<double> gap(3, 0.0);
    AddDepthBandLengths(20, s, {{}, {0, 2.24}, {2.3, 3}}, gap);
    EXPECT_NEAR(gap[1] + gap[2], 10, 1e-12);
}

// Pipes under plane ground whose depth changes evenly from end to end. The
// depths at the samples are worked by hand from the two straight lines; each
// piece of pipe goes, whole, to the band of the depth at its far end.
TEST(DepthSamples, PipesFallingThroughSeveralBands) {
    struct Case {
        const char* name;
        double L, downGround, upGround, downLevel, upLevel;
        BandSet bands;
        std::vector<double> depths;  // samples 1..n
        std::vector<double> totals;  // bands 1..m
    };
    const std::vector<Case> cases{
        // Ground rising 0.02 a metre, invert 0.03: depth 2.0 - 0.01 w, samples
        // at 0, 10, 20, 30, 40 and 43.5. Pieces of 10, 10 deeper than 1.75;
        // 10, 10 and 3.5 shallower.
        {"shallower upstream, across one bound", 43.5, 50.0, 50.87, 48.0, 49.305, {{}, {0, 1.75}, {1.75, 3}},
         {2.0, 1.9, 1.8, 1.7, 1.6, 1.565}, {23.5, 20}},
        // Level ground at 30, invert rising 0.05 a metre from 27.2: depth
        // 2.8 - 0.05 w, samples at 0, 10, 20 and 30 (30 m: no sample at 30 but
        // the up end's).
        {"exactly 30 m over three bands", 30, 30, 30, 27.2, 28.7, {{}, {0, 1.5}, {1.5, 2.5}, {2.5, 3.5}},
         {2.8, 2.3, 1.8, 1.3}, {10, 20, 0}},
        // Ground rising 0.06 a metre, invert 0.01: depth 1.5 + 0.05 w, samples
        // at 0, 10, 20 and 25; the down end's 1.5 is in no piece.
        {"deeper upstream, last piece short", 25, 40, 41.5, 38.5, 38.75, {{}, {0, 2.25}, {2.25, 4}},
         {1.5, 2.0, 2.5, 2.75}, {10, 15}},
        // A depth in a gap between bands loses its piece: 2.3 at 10 m.
        {"a piece in a gap", 30, 30, 30, 27.2, 28.7, {{}, {0, 2.0}, {2.5, 3.5}}, {2.8, 2.3, 1.8, 1.3}, {20, 0}},
        // No length: the two ends only, their depths as the ends have them.
        {"no length", 0, 12, 12.4, 10, 10.2, {{}, {0, 5}}, {2.0, 2.2}, {0}},
        {"no length, level ends", 0, 12, 12, 10, 10, {{}, {0, 5}}, {2.0, 2.0}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = SampleDepths(c.L, c.downGround, c.upGround, c.downLevel, c.upLevel);
        ASSERT_EQ(s.size(), c.depths.size() + 1);
        double sum = 0;
        for (std::size_t i = 0; i < c.depths.size(); ++i) {
            EXPECT_NEAR(s[i + 1], c.depths[i], 1e-9) << "sample " << i + 1;
            sum += c.depths[i];
        }
        EXPECT_NEAR(MeanDepth(s), sum / static_cast<double>(c.depths.size()), 1e-9);
        std::vector<double> totals(c.bands.size(), 0.0);
        AddDepthBandLengths(c.L, s, c.bands, totals);
        for (std::size_t j = 0; j < c.totals.size(); ++j) EXPECT_NEAR(totals[j + 1], c.totals[j], 1e-9) << "band " << j + 1;
        EXPECT_EQ(totals[0], 0) << "a depth in no band goes nowhere, not to element 0";
    }
    // The mean of the samples after element 0, which is never read.
    EXPECT_EQ(MeanDepth({0, 2.5}), 2.5);
    EXPECT_EQ(MeanDepth({7, 2.5, 1.5}), 2);
    EXPECT_EQ(MeanDepth({}), 0);
}

class LookupTest : public ::testing::Test {
protected:
    test::ReportWorksheets sheets;
    Grid& g = sheets.layOut();
    void node(std::int32_t r, const std::string& id, double e, double n, double cover, double invert) {
        g.setText(kNodesSheet, gColNodeId, r, id);
        g.setText(kNodesSheet, gColNodeEasting, r, std::to_string(e));
        g.setText(kNodesSheet, gColNodeNorthing, r, std::to_string(n));
        g.setText(kNodesSheet, gColNodeCoverLevel, r, std::to_string(cover));
        g.setText(kNodesSheet, gColNodeInvertLevel, r, std::to_string(invert));
    }
};

TEST_F(LookupTest, ReportModelLevelsReadBackAsShown) {
    Grid report(2);
    report.setText(1, 1, 9, "MH1");
    report.setText(1, 4, 9, "101.250");
    report.setText(1, 1, 10, "MH10");
    report.setText(1, 4, 10, "-999.000");
    report.setText(1, 1, 11, "MH2");
    EXPECT_EQ(GetReportModelLevel(report, "mh1"), "101.250");
    EXPECT_EQ(GetReportModelLevel(report, "MH10"), "-999.000");
    EXPECT_EQ(GetReportModelLevel(report, "MH"), "");  // a prefix finds nothing
    EXPECT_EQ(GetReportModelLevel(report, "MH2"), "");  // its level cell is empty
    EXPECT_EQ(GetReportModelLevel(report, ""), "");
}

TEST_F(LookupTest, TheHighestInletLevel) {
    test::SetPipeType(g, 1, "MH1", "MH2", "S150");
    g.setText(kPipesSheet, gColPipeDownInlet, 1, "10.2");
    test::SetPipeType(g, 2, "mh1", "MH3", "S150");
    g.setText(kPipesSheet, gColPipeDownOutlet, 2, "10.5");  // its Inlet Level reads 0
    test::SetPipeType(g, 3, "MH2", "MH4", "S150");
    g.setText(kPipesSheet, gColPipeDownInlet, 3, "11");
    EXPECT_DOUBLE_EQ(GetMaxInletLevel(g, "MH1"), 10.5);
    EXPECT_DOUBLE_EQ(GetMaxInletLevel(g, "MH9"), 0);
    test::SetPipeType(g, 4, "MH5", "MH6", "S150");
    g.setText(kPipesSheet, gColPipeDownInlet, 4, "-3");
    EXPECT_DOUBLE_EQ(GetMaxInletLevel(g, "MH5"), 0);  // levels at or below 0 count as none
    EXPECT_DOUBLE_EQ(GetMaxInletLevel(g, ""), 0);     // a blank row of the Nodes sheet
}

// A curved pipe measured from the model: its length runs along the arc.
// MH2 (row 1, up) lies 30 m east of MH1 (row 2, down) on a radius of 20:
// the arc is 40 asin(0.75) = 33.929 long, the invert level at 10, so the
// depths are sampled at 0, 10, 20, 30 and the up end, the model rising
// from 12.5 to 13.5 over the arc. No arc of radius 10 spans 30 m: the
// length is then 0 and the depths are those of the two ends.
TEST_F(LookupTest, ACurvedPipeIsSampledAlongItsArc) {
    node(1, "MH2", 400030, 300000, 13, 10);
    node(2, "MH1", 400000, 300000, 12, 10);
    test::SetPipeType(g, 1, "MH1", "MH2", "S150");
    PipeDepthArgs a;
    a.pipeRow = 1;
    a.downId = "MH1";
    a.upId = "MH2";
    a.downLevel = 10;
    a.upInvert = 10;
    a.downCover = 12;
    a.upCover = 13;
    a.downModelLevel = 12.5;
    a.upModelLevel = 13.5;
    const ground::ModelRecord none;
    struct Case {
        double radius, depth;
    };
    const double L = 40 * std::asin(0.75);
    const Case cases[] = {{0, (2.5 + (2.5 + 1.0 / 3) + (2.5 + 2.0 / 3) + 3.5) / 4},
                          {20, (2.5 + (2.5 + 10 / L) + (2.5 + 20 / L) + (2.5 + 30 / L) + 3.5) / 5},
                          {-20, (2.5 + (2.5 + 10 / L) + (2.5 + 20 / L) + (2.5 + 30 / L) + 3.5) / 5},
                          {10, (2.5 + 3.5) / 2}};
    for (const Case& c : cases) {
        a.radius = c.radius;
        const auto depth = CalcPipeAverageDepth(g, a, none, true);
        ASSERT_TRUE(depth) << c.radius;
        EXPECT_NEAR(*depth, c.depth, 1e-9) << c.radius;
        // From the covers the length plays no part.
        EXPECT_NEAR(*CalcPipeAverageDepth(g, a, none, false), 2.5, 1e-12) << c.radius;
    }
}

TEST_F(LookupTest, AverageDepthOfAPipe) {
    node(1, "MH1", 400000, 300000, 12, 10);
    node(2, "MH2", 400030, 300000, 13, 10.5);
    test::SetPipeType(g, 1, "MH1", "MH2", "S150");
    PipeDepthArgs a;
    a.pipeRow = 1;
    a.downId = "MH1";
    a.upId = "MH2";
    a.downLevel = 10;
    a.upInvert = 10.5;
    a.downCover = 12;
    a.upCover = 13;
    const ground::ModelRecord none;
    // Cover mode: the mean of the end depths, whatever the length.
    EXPECT_NEAR(*CalcPipeAverageDepth(g, a, none, false), 2.25, 1e-12);
    // Model mode, L = 30 (a level invert): samples at 0, 10, 20 and the up
    // end, the model levels rising from 12.5 to 13.5.
    a.upInvert = 10;
    a.downModelLevel = 12.5;
    a.upModelLevel = 13.5;
    EXPECT_NEAR(*CalcPipeAverageDepth(g, a, none, true), (2.5 + (2.5 + 1.0 / 3) + (2.5 + 2.0 / 3) + 3.5) / 4, 1e-9);
    // An end with no model level (its manhole row shows none, or -999 off
    // the model) gives no depth from the model; the cover levels still do.
    struct Missing {
        std::optional<double> down, up;
    };
    for (const Missing& m : {Missing{std::nullopt, 13.5}, Missing{12.5, std::nullopt}, Missing{-999.0, 13.5},
                             Missing{12.5, -999.0}}) {
        PipeDepthArgs b = a;
        b.downModelLevel = m.down;
        b.upModelLevel = m.up;
        EXPECT_FALSE(CalcPipeAverageDepth(g, b, none, true)) << m.down.value_or(0) << " " << m.up.value_or(0);
        EXPECT_TRUE(CalcPipeAverageDepth(g, b, none, false));
    }
    // A level the Nodes sheet leaves empty reads -999: a pipe level (either
    // mode) or, from the covers, a cover that is not known gives no depth,
    // never one of some 500 m worked from -999.
    struct Unknown {
        const char* what;
        double PipeDepthArgs::*level;
        bool useModel;
    };
    for (const Unknown& u : {Unknown{"down level", &PipeDepthArgs::downLevel, false},
                             Unknown{"down level", &PipeDepthArgs::downLevel, true},
                             Unknown{"up invert", &PipeDepthArgs::upInvert, false},
                             Unknown{"up invert", &PipeDepthArgs::upInvert, true},
                             Unknown{"down cover", &PipeDepthArgs::downCover, false},
                             Unknown{"up cover", &PipeDepthArgs::upCover, false}}) {
        PipeDepthArgs b = a;
        b.*u.level = -999;
        EXPECT_FALSE(CalcPipeAverageDepth(g, b, none, u.useModel)) << u.what << " " << u.useModel;
    }
    // From the model the covers play no part: (2.5 + 2.8333 + 3.1667 + 3.5) / 4 as above.
    for (double PipeDepthArgs::*cover : {&PipeDepthArgs::downCover, &PipeDepthArgs::upCover}) {
        PipeDepthArgs b = a;
        b.*cover = -999;
        ASSERT_TRUE(CalcPipeAverageDepth(g, b, none, true));
        EXPECT_NEAR(*CalcPipeAverageDepth(g, b, none, true), 3.0, 1e-9);
    }
    // The ends shifted sideways (up end 10 off): the 3-D length is
    // sqrt(30^2 + 10^2) = 31.623, so samples at 0, 10, 20, 30 and the up end.
    PipeDepthArgs shifted = a;
    shifted.upOffset = 10;
    const double L = std::sqrt(1000.0);
    EXPECT_NEAR(*CalcPipeAverageDepth(g, shifted, none, true),
                (2.5 + (2.5 + 10 / L) + (2.5 + 20 / L) + (2.5 + 30 / L) + 3.5) / 5, 1e-9);
    // A level below datum is a level.
    PipeDepthArgs low = a;
    low.downModelLevel = -2.5;
    low.upModelLevel = -2.5;
    low.downLevel = low.upInvert = -4;
    EXPECT_NEAR(*CalcPipeAverageDepth(g, low, none, true), 1.5, 1e-9);
    // A node that is not on the Nodes sheet: no depth, never one from zeros.
    a.upId = "GONE";
    EXPECT_FALSE(CalcPipeAverageDepth(g, a, none, false));
    EXPECT_EQ(g.activeSheet(), 1);
}

TEST_F(LookupTest, AJunctionsGroundIsOnItsMainPipesCoverLine) {
    // The main pipe MH1 (down, cover 12) ~ MH2 (up, cover 13), inverts 10
    // and 10.5 over 30 m; a branch joins it 10 m up from MH1.
    node(1, "MH1", 400000, 300000, 12, 10);
    node(2, "MH2", 400030, 300000, 13, 10.5);
    const std::string mainGuid = "{5D0C6A8E-2B47-4F1A-9C3E-7A1B2C3D4E51}";
    test::SetPipeType(g, 1, "MH1", "MH2", "S225");
    g.setText(kPipesSheet, gColPipeGuid, 1, mainGuid);
    const double along = std::hypot(30.0, 0.5);  // between the inverts
    EXPECT_NEAR(*JunctionCoverGround(g, "J(MH2,10.000,MH1)", mainGuid), 12 + 1.0 / along * 10, 1e-9);
    EXPECT_NEAR(*JunctionCoverGround(g, "J(MH2,25.000,MH1)", mainGuid), 12 + 1.0 / along * 25, 1e-9);
    EXPECT_FALSE(JunctionCoverGround(g, "J(MH2,10.000,GONE)", mainGuid));

    // A 10 m branch from the junction 10 m up the main (invert 10.2) to a
    // node with cover 13.4 and invert 11: its depths start from that ground,
    // never from the cover handed in for its down end (99 here).
    const double ground = 12 + 1.0 / along * 10;
    std::vector<double> samples;
    EXPECT_NEAR(*SamplePipeDepths(g, "J(MH2,10.000,MH1)", 10.2, mainGuid, 11, 99, 13.4, 10, samples),
                ((ground - 10.2) + 2.4) / 2, 1e-9);
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_NEAR(samples[1], ground - 10.2, 1e-9);
    // A pipe from a node starts from the cover handed in.
    EXPECT_NEAR(*SamplePipeDepths(g, "MH1", 10.2, mainGuid, 11, 12, 13.4, 10, samples), ((12 - 10.2) + 2.4) / 2,
                1e-9);
    EXPECT_FALSE(SamplePipeDepths(g, "J(MH2,10.000,GONE)", 10.2, mainGuid, 11, 12, 13.4, 10, samples));
}

// A junction pipe on a junction pipe. The main pipe MH1 (400000, 300000,
// cover 12, invert 10) <- MH2 (400030, 300000, cover 13, invert 10.5); the
// branch SB (400010, 300020, cover 13.4, invert 11) joins it 10 m up from
// MH1 at (400010, 300000), entering at 10.2; SC (400030, 300005, cover
// 12.9, invert 10.9) joins SB's pipe 5 m up from that point, at 10.4.
//   ground at SB's junction: 12 + (13 - 12) x 10 / hypot(30, 0.5) = 12.33329
//     (the main pipe's length between its node inverts);
//   ground at SC's junction: from that point at SB's pipe's down level 10.2
//     to SB at 11: 12.33329 + (13.4 - 12.33329) x 5 / hypot(20, 0.8) = 12.59975;
//   SC's depth from the covers: ((12.9 - 10.9) + (12.59975 - 10.4)) / 2 = 2.09988.
class NestedJunctionTest : public LookupTest {
protected:
    const std::string mainGuid = "{5D0C6A8E-2B47-4F1A-9C3E-7A1B2C3D4E51}";
    const std::string sbGuid = "{5D0C6A8E-2B47-4F1A-9C3E-7A1B2C3D4E61}";
    const std::string scGuid = "{5D0C6A8E-2B47-4F1A-9C3E-7A1B2C3D4E62}";
    const std::string sbId = "J(MH2,10.000,MH1)";
    const std::string scId = "J(SB,5.000,\"J(MH2,10.000,MH1)\")";
    const double gSB = 12 + 10 / std::hypot(30.0, 0.5);
    const double gSC = gSB + (13.4 - gSB) * 5 / std::hypot(20.0, 0.8);
    // The rows stand in no order of their own: SB's pipe on the first,
    // the main pipe on the last.
    void SetUp() override {
        node(1, "MH1", 400000, 300000, 12, 10);
        node(2, "MH2", 400030, 300000, 13, 10.5);
        node(3, "SB", 400010, 300020, 13.4, 11);
        node(4, "SC", 400030, 300005, 12.9, 10.9);
        test::SetPipeType(g, 3, "MH1", "MH2", "S225");
        g.setText(kPipesSheet, gColPipeGuid, 3, mainGuid);
        test::SetPipeType(g, 1, sbId, "SB", "S150");
        g.setText(kPipesSheet, gColPipeGuid, 1, sbGuid);
        g.setText(kPipesSheet, gColPipeConnectsTo, 1, mainGuid);
        g.setText(kPipesSheet, gColPipeJNode, 1, "400010.000,300000.000");
        g.setText(kPipesSheet, gColPipeDownInlet, 1, "10.200");
        g.setText(kPipesSheet, gColPipeUpOutlet, 1, "11.000");
        test::SetPipeType(g, 2, scId, "SC", "S150");
        g.setText(kPipesSheet, gColPipeGuid, 2, scGuid);
        g.setText(kPipesSheet, gColPipeConnectsTo, 2, sbGuid);
        g.setText(kPipesSheet, gColPipeJNode, 2, "400010.000,300005.000");
        g.setText(kPipesSheet, gColPipeDownInlet, 2, "10.400");
        g.setText(kPipesSheet, gColPipeUpOutlet, 2, "10.900");
    }
    PipeDepthArgs sc() const {
        PipeDepthArgs a;
        a.pipeRow = 2;
        a.downId = scId;
        a.upId = "SC";
        a.downLevel = 10.4;
        a.connectsTo = sbGuid;
        a.upInvert = 10.9;
        a.downCover = 99;  // never read for a junction
        a.upCover = 12.9;
        return a;
    }
};

TEST_F(NestedJunctionTest, TheGroundAtEachJunctionOfTheChain) {
    EXPECT_NEAR(gSB, 12.33329, 5e-6);
    EXPECT_NEAR(gSC, 12.59975, 5e-6);
    struct Case {
        std::string id, guid;
        double ground;
    };
    const Case cases[] = {
        {sbId, mainGuid, gSB},
        {scId, sbGuid, gSC},
        // The quotes may be left off the nested ID from the third level on.
        {"J(SB,5.000,J(MH2,10.000,MH1))", sbGuid, gSC},
        {"j(sb,5.000,\"j(mh2,10.000,mh1)\")", sbGuid, gSC},
        // The distance along SB's pipe, counted from its down end.
        {"J(SB,15.000,\"J(MH2,10.000,MH1)\")", sbGuid, gSB + (13.4 - gSB) * 15 / std::hypot(20.0, 0.8)},
    };
    for (const Case& c : cases) {
        const auto ground = JunctionCoverGround(g, c.id, c.guid);
        ASSERT_TRUE(ground) << c.id;
        EXPECT_NEAR(*ground, c.ground, 1e-9) << c.id;
    }
    // SB's pipe joined to no pipe: the ground at its junction is then MH1's
    // cover, as for any junction pipe without its main pipe's GUID.
    g.setText(kPipesSheet, gColPipeConnectsTo, 1, "");
    EXPECT_NEAR(*JunctionCoverGround(g, scId, sbGuid), 12 + (13.4 - 12) * 5 / std::hypot(20.0, 0.8), 1e-9);
    g.setText(kPipesSheet, gColPipeConnectsTo, 1, mainGuid);
    // SB's pipe's down level is its Inlet Level, else its down Outlet Level:
    // from 10.5 the length to SB is hypot(20, 0.5).
    g.setText(kPipesSheet, gColPipeDownInlet, 1, "");
    g.setText(kPipesSheet, gColPipeDownOutlet, 1, "10.500");
    EXPECT_NEAR(*JunctionCoverGround(g, scId, sbGuid), gSB + (13.4 - gSB) * 5 / std::hypot(20.0, 0.5), 1e-9);
}

TEST_F(NestedJunctionTest, AJunctionThatCannotBePlacedHasNoGround) {
    struct Case {
        const char* what;
        int sheet;
        std::int32_t col, row;
        const char* text;
    };
    // SB's pipe's down Outlet Level is empty, so without its Inlet Level it
    // has no down level.
    const Case cases[] = {
        {"SB's pipe has no J Node", kPipesSheet, gColPipeJNode, 1, ""},
        {"SB's pipe's J Node is no position", kPipesSheet, gColPipeJNode, 1, "abc,def"},
        {"SB's pipe has no down level", kPipesSheet, gColPipeDownInlet, 1, ""},
        {"MH1 is not on the Nodes sheet", kNodesSheet, gColNodeId, 1, "MH9"},
        {"SB is not on the Nodes sheet", kNodesSheet, gColNodeId, 3, "SB9"},
    };
    const ground::ModelRecord none;
    for (const Case& c : cases) {
        const int sheet = c.sheet;
        const std::string was(g.text(sheet, c.col, c.row));
        g.setText(sheet, c.col, c.row, c.text);
        EXPECT_FALSE(JunctionCoverGround(g, scId, sbGuid)) << c.what;
        EXPECT_FALSE(CalcPipeAverageDepth(g, sc(), none, false)) << c.what;
        std::vector<double> samples;
        EXPECT_FALSE(SamplePipeDepths(g, scId, 10.4, sbGuid, 10.9, 99, 12.9, 25, samples)) << c.what;
        g.setText(sheet, c.col, c.row, was);
    }
    // SC's pipe joined to no pipe: its main pipe's end cannot be placed.
    EXPECT_FALSE(JunctionCoverGround(g, scId, ""));
    EXPECT_TRUE(JunctionCoverGround(g, scId, sbGuid));
}

TEST_F(NestedJunctionTest, ItsDepthAndSamples) {
    const ground::ModelRecord none;
    const auto depth = CalcPipeAverageDepth(g, sc(), none, false);
    ASSERT_TRUE(depth);
    EXPECT_NEAR(*depth, ((12.9 - 10.9) + (gSC - 10.4)) / 2, 1e-9);
    EXPECT_NEAR(*depth, 2.09988, 1e-5);
    // Sampled over 25 m: at 0, 10, 20 and 25 from the ground gSC and the
    // invert 10.4 at the junction to 12.9 and 10.9 at SC.
    std::vector<double> samples;
    const auto mean = SamplePipeDepths(g, scId, 10.4, sbGuid, 10.9, 99, 12.9, 25, samples);
    ASSERT_TRUE(mean);
    ASSERT_EQ(samples.size(), 5u);
    const double d0 = gSC - 10.4, d25 = 12.9 - 10.9;
    const double slope = (d25 - d0) / 25;
    EXPECT_NEAR(samples[1], d0, 1e-9);
    EXPECT_NEAR(samples[2], d0 + 10 * slope, 1e-9);
    EXPECT_NEAR(samples[3], d0 + 20 * slope, 1e-9);
    EXPECT_NEAR(samples[4], d25, 1e-9);
    EXPECT_NEAR(*mean, (d0 + (d0 + 10 * slope) + (d0 + 20 * slope) + d25) / 4, 1e-9);
    // Depths 2.19975, 2.11985, 2.03995 and 2.0: with bands 0-2.1 and 2.1-3
    // the piece 0-10 goes to the deeper band, 10-20 and 20-25 to the
    // shallower one.
    const BandSet bands = {{}, {0, 2.1}, {2.1, 3}};
    std::vector<double> totals(3, 0.0);
    AddDepthBandLengths(25, samples, bands, totals);
    EXPECT_NEAR(totals[1], 15, 1e-9);
    EXPECT_NEAR(totals[2], 10, 1e-9);
    // The one-level junction SB keeps its depth: ((13.4 - 11) + (gSB - 10.2)) / 2.
    PipeDepthArgs sb = sc();
    sb.pipeRow = 1;
    sb.downId = sbId;
    sb.upId = "SB";
    sb.downLevel = 10.2;
    sb.connectsTo = mainGuid;
    sb.upInvert = 11;
    sb.upCover = 13.4;
    EXPECT_NEAR(*CalcPipeAverageDepth(g, sb, none, false), ((13.4 - 11) + (gSB - 10.2)) / 2, 1e-9);
}

// Measured from a level model at 13 everywhere: SC's down end lies at its
// J Node (400010, 300005), 20 m in plan from SC, its invert rising from 10.4
// to 10.9 over hypot(20, 0.5) = 20.00625: depths 2.6 at 0, 2.6 - 0.5 x 10 /
// 20.00625 at 10, 2.6 - 0.5 x 20 / 20.00625 at 20 and 2.1 at the up end.
TEST_F(NestedJunctionTest, ItsDepthFromAModel) {
    const ground::ModelRecord model = test::PlanarModel(399990, 299990, 400040, 300030, {13, 0, 0});
    PipeDepthArgs a = sc();
    a.upModelLevel = 13;
    const double L = std::hypot(20.0, 0.5);
    const double expected = (2.6 + (2.6 - 0.5 * 10 / L) + (2.6 - 0.5 * 20 / L) + 2.1) / 4;
    const auto depth = CalcPipeAverageDepth(g, a, model, true);
    ASSERT_TRUE(depth);
    EXPECT_NEAR(*depth, expected, 1e-9);
    // A model that stops 10 m east of SC's junction (400010, 300005) gives
    // it the level of its nearest edge, 13 on this level plane, with no dip
    // taken off (the manhole rows show their levels without dips): the same
    // depth, never one from 13 - 0.5.
    const ground::ModelRecord east =
        test::PlanarModel(400020, 299990, 400040, 300030, {13, 0, 0}, 4, 1, 1, 1e300, 0.5, 0.5);
    ASSERT_TRUE(CalcPipeAverageDepth(g, a, east, true));
    EXPECT_NEAR(*CalcPipeAverageDepth(g, a, east, true), expected, 1e-9);
    // The model gives the ground, so the ground at SB's junction is not
    // needed: without MH1 SC still has its depth.
    g.setText(kNodesSheet, gColNodeId, 1, "MH9");
    ASSERT_TRUE(CalcPipeAverageDepth(g, a, model, true));
    EXPECT_NEAR(*CalcPipeAverageDepth(g, a, model, true), expected, 1e-9);
    g.setText(kNodesSheet, gColNodeId, 1, "MH1");
    // But the end SC joins must be placed, as a node named third must be there.
    struct Case {
        const char* what;
        std::int32_t col, row;
    };
    const Case cases[] = {
        {"SB's pipe has no J Node", gColPipeJNode, 1},
        {"SB's pipe has no down level", gColPipeDownInlet, 1},
        {"SC's pipe is joined to no pipe", gColPipeConnectsTo, 2},
    };
    for (const Case& c : cases) {
        const std::string was(g.text(kPipesSheet, c.col, c.row));
        g.setText(kPipesSheet, c.col, c.row, "");
        PipeDepthArgs b = a;
        b.connectsTo = g.text(kPipesSheet, gColPipeConnectsTo, 2);
        EXPECT_FALSE(CalcPipeAverageDepth(g, b, model, true)) << c.what;
        g.setText(kPipesSheet, c.col, c.row, was);
    }
    // A junction ID that does not read gives no depth.
    a.downId = "J(SB,5.000)";
    EXPECT_FALSE(CalcPipeAverageDepth(g, a, model, true));
}

// A junction on a curved main pipe: the main pipe's length along its arc.
// Main pipe MH1 (cover 12, invert 10) ~ MH2 (cover 13, invert 10.5), 30 m
// apart in plan on a radius of 20: the arc is 40 asin(0.75) long, so the
// length between the inverts is hypot(30, 0.5) x 40 asin(0.75) / 30. The
// junction ID names MH1 first and MH2 third: the ground falls from MH2's
// cover, 10 m along the main pipe from it.
TEST_F(LookupTest, AJunctionOnACurvedMainPipeTakesItsLengthAlongTheArc) {
    node(1, "MH1", 400000, 300000, 12, 10);
    node(2, "MH2", 400030, 300000, 13, 10.5);
    const std::string mainGuid = "{5D0C6A8E-2B47-4F1A-9C3E-7A1B2C3D4E52}";
    test::SetPipeType(g, 1, "MH1", "MH2", "S225");
    g.setText(kPipesSheet, gColPipeGuid, 1, mainGuid);
    g.setText(kPipesSheet, gColPipeRadius, 1, "20");
    const double along = std::hypot(30.0, 0.5) * 40 * std::asin(0.75) / 30;
    EXPECT_NEAR(*JunctionCoverGround(g, "J(MH1,10.000,MH2)", mainGuid), 13 - 1.0 / along * 10, 1e-9);
    // A main pipe GUID that no row holds: the main pipe is taken as straight.
    const double straight = 13 - 1.0 / std::hypot(30.0, 0.5) * 10;
    EXPECT_NEAR(*JunctionCoverGround(g, "J(MH1,10.000,MH2)", "{5D0C6A8E-2B47-4F1A-9C3E-7A1B2C3D4E59}"), straight, 1e-9);
    // A radius of 10 cannot span 30 m, and a curve between nodes in one
    // place has no length: no length to share the fall over.
    g.setText(kPipesSheet, gColPipeRadius, 1, "10");
    EXPECT_THROW(JunctionCoverGround(g, "J(MH1,10.000,MH2)", mainGuid), RuntimeError);
    g.setText(kPipesSheet, gColPipeRadius, 1, "20");
    g.setText(kNodesSheet, gColNodeEasting, 2, "400000");
    EXPECT_THROW(JunctionCoverGround(g, "J(MH1,10.000,MH2)", mainGuid), RuntimeError);
    // The same main pipe straight: the length between the inverts only.
    g.setText(kNodesSheet, gColNodeEasting, 2, "400030");
    g.setText(kPipesSheet, gColPipeRadius, 1, "");
    EXPECT_NEAR(*JunctionCoverGround(g, "J(MH1,10.000,MH2)", mainGuid), straight, 1e-9);
}

TEST(ReportSheetTitles, WrappedLinesBreakBetweenWords) {
    // Without a screen a grid measures 100 twips a character.
    Grid grid(1);
    ReportSheet sheet(grid, 1);
    const CellFormat f;
    const struct {
        const char* text;
        double width;
        double lines;
    } cases[] = {
        {"Outlet Invert Level", 1000, 3},  // "Outlet" / "Invert" / "Level": 19 characters would say 2
        {"Outlet Invert Level", 1300, 2},  // "Outlet Invert" / "Level"
        {"Outlet Invert Level", 1900, 1},
        {"Excavation", 400, 3},            // one word wider than the cell
        {"", 500, 1},
        {"A  B", 300, 1},                  // blanks together count as one
    };
    for (const auto& c : cases) EXPECT_EQ(sheet.WrappedLineCount(c.text, c.width, f), c.lines) << c.text << " " << c.width;
}

TEST(ReportSheetTitles, ATitleRowIsAsTallAsItsLongestWrappedTitle) {
    // 100 twips a character without a screen. Column A 1300 wide leaves 1180
    // inside the 60 twips of padding either side: "Outlet" / "Invert" /
    // "Level", three lines of 8.25 pt x 20 x 1.25 = 206.25 twips, and 60
    // above and below: 738.75. Unwrapped, one line: 326.25.
    Grid grid(1);
    ReportSheet sheet(grid, 1);
    grid.setColWidth(1, 1, 1300);
    sheet.titleRow(8, {"Outlet Invert Level", "Cover Level"}, {true, false}, 2);
    EXPECT_DOUBLE_EQ(grid.rowHeight(1, 8), 738.75);
    EXPECT_TRUE(grid.format(1, 1, 8).wrap);
    EXPECT_FALSE(grid.format(1, 2, 8).wrap);
    EXPECT_TRUE(grid.format(1, 2, 8).bold);
    EXPECT_EQ(grid.format(1, 2, 8).type, CellType::Static);
    sheet.titleRow(9, {"Outlet Invert Level"}, {}, 1);  // no wrap flags: none wrapped
    EXPECT_DOUBLE_EQ(grid.rowHeight(1, 9), 326.25);
    EXPECT_FALSE(grid.format(1, 1, 9).wrap);
    // Column B 1420 wide leaves exactly 1300 for "Outlet Invert" (13
    // characters), then "Levels": two lines, 2 x 206.25 + 120 = 532.5.
    grid.setColWidth(1, 2, 1420);
    sheet.titleRow(10, {"", "Outlet Invert Levels"}, {false, true}, 2);
    EXPECT_DOUBLE_EQ(grid.rowHeight(1, 10), 532.5);
}

TEST(ReportSheetCells, NumbersShowThreeDecimalsCentredAndGroupTitlesAreStatic) {
    Grid grid(1);
    ReportSheet sheet(grid, 1);
    sheet.number(3, 9, 48.2);
    const CellFormat n = grid.format(1, 3, 9);
    EXPECT_EQ(n.type, CellType::Number);
    EXPECT_EQ(n.decimals, 3);
    EXPECT_EQ(n.hAlign, HAlign::Centre);
    EXPECT_EQ(grid.text(1, 3, 9), "48.200");
    sheet.level(4, 9, kMissingLevel);  // a missing level is shown on red
    EXPECT_EQ(grid.text(1, 4, 9), "-999.000");
    EXPECT_EQ(grid.backColor(1, 4, 9), kMissingLevelRed);
    sheet.groupTitle(7, 2, 4, "Invert Levels");
    const CellFormat t = grid.format(1, 2, 7);
    EXPECT_EQ(t.type, CellType::Static);
    EXPECT_TRUE(t.bold);
    EXPECT_EQ(t.hAlign, HAlign::Centre);
    EXPECT_EQ(grid.text(1, 2, 7), "Invert Levels");
}

TEST(ReportItem, ListsCopiesAndTheTextBlock) {
    reportItem item;
    EXPECT_FALSE(item.IsSurfaceInSeconday(3));
    EXPECT_THROW(item.WriteDataToFile(), RuntimeError);
    item.initialise();
    EXPECT_EQ(item.WriteDataToFile(),
              "{\r\nitem name=\r\nitem is=0\r\nprimary group=\r\nsecondary group=\r\nmass haul colour=16777215\r\n"
              "multiply=1\r\nmultiply method=0\r\nexclude from mass haul=0\r\nexcel map=0\r\nexcel column=1\r\n"
              "excel row=1\r\ndecimal places=0\r\nsecondary items:\r\ntertiary items:\r\nheadings:\r\nitem derived=0\r\n"
              "add:\r\nsubtract:\r\ndepths\r\n}\r\n");
    item.AddSecondary(3);
    item.AddSecondary(3);
    item.RemoveSecondary(9);
    EXPECT_EQ(item.Secondary->size(), 1u);
    EXPECT_TRUE(item.IsSurfaceInSeconday(3));
    item.AddHeading("Cut m\xB3");
    EXPECT_TRUE(item.CutVolume());
    EXPECT_FALSE(item.CutArea());
    item.AddHeading("Cut plan Area m\xB2");
    EXPECT_TRUE(item.CutArea());
    item.AddDepth(1.5);
    item.decimalPlaces = 3;
    item.ExcludeFromMassHaul = true;
    item.Name = "Topsoil";
    reportItem copy = item.ClassConstructor();
    EXPECT_EQ(copy.decimalPlaces, 0);
    EXPECT_FALSE(copy.ExcludeFromMassHaul);
    EXPECT_EQ(copy.Name, "Topsoil");
    // The copy's block, line by line as listed for an item: its one
    // secondary surface, its two headings and its depth each on a line.
    EXPECT_EQ(copy.WriteDataToFile(),
              "{\r\nitem name=Topsoil\r\nitem is=0\r\nprimary group=\r\nsecondary group=\r\n"
              "mass haul colour=16777215\r\nmultiply=1\r\nmultiply method=0\r\nexclude from mass haul=0\r\n"
              "excel map=0\r\nexcel column=1\r\nexcel row=1\r\ndecimal places=0\r\nsecondary items:\r\n3\r\n"
              "tertiary items:\r\nheadings:\r\nCut m\xB3\r\nCut plan Area m\xB2\r\nitem derived=0\r\nadd:\r\n"
              "subtract:\r\ndepths\r\n1.5\r\n}\r\n");
    // Removing a present entry takes out that one only; keys match whatever the case.
    item.AddSecondary(5);
    item.RemoveSecondary(3);
    EXPECT_FALSE(item.IsSurfaceInSeconday(3));
    EXPECT_TRUE(item.IsSurfaceInSeconday(5));
    EXPECT_EQ(item.Secondary->size(), 1u);
    item.RemoveHeading("CUT M\xB3");
    EXPECT_FALSE(item.CutVolume());
    EXPECT_TRUE(item.CutArea());
    item.initialise();  // again: six empty lists
    EXPECT_EQ(item.Secondary->size(), 0u);
    item.AddSecondary(4);
    item.AddTertiary(1);
    EXPECT_TRUE(item.IsSurfaceInTertiary(1));
    EXPECT_FALSE(item.IsSurfaceInTertiary(4));  // a secondary surface, not a tertiary one
    item.AddHeading("Fill m\xB3");
    item.AddDepth(2.25);
    item.AddItemsToAdd("Topsoil strip");
    item.AddItemsToSubtract("Existing pavement");
    ASSERT_TRUE(item.FillVolume());
    item.tearDown();
    EXPECT_FALSE(item.IsSurfaceInSeconday(4));
    EXPECT_FALSE(item.IsSurfaceInTertiary(1));
    // Torn down: the surfaces, headings and depths are gone, the items to
    // add and subtract stay with their entries.
    EXPECT_FALSE(item.FillVolume());
    EXPECT_FALSE(item.Secondary || item.Tertiary || item.dataHeadings || item.IncludeDepths);
    ASSERT_TRUE(item.itemsToAdd && item.itemsToSubtract);
    EXPECT_EQ(item.itemsToAdd->size(), 1u);
    EXPECT_EQ(item.itemsToSubtract->size(), 1u);
    EXPECT_THROW(item.WriteDataToFile(), RuntimeError);
    item.AddSecondary(6);  // made again after a tear-down
    EXPECT_TRUE(item.IsSurfaceInSeconday(6));
    EXPECT_FALSE(item.IsSurfaceInSeconday(4));

    // A depth added first makes the lists; a copy of an empty item writes the empty block.
    reportItem fresh;
    fresh.AddDepth(0.75);
    EXPECT_NE(fresh.WriteDataToFile().find("depths\r\n0.75\r\n}"), std::string::npos);
    reportItem empty;
    empty.initialise();
    EXPECT_NE(empty.ClassConstructor().WriteDataToFile().find("excel column=1\r\nexcel row=1\r\n"),
              std::string::npos);
}

// Whichever entry is added first to a fresh item, the item is initialised
// by it: its six lists exist (the block can be written), its spreadsheet
// place is 1, 1, and the entry stands in its own list alone.
TEST(ReportItem, TheFirstEntryOfAnyKindInitialisesTheItem) {
    struct Case {
        const char* name;
        void (*add)(reportItem&);
        const char* line;  // the entry's lines in the block
    };
    const Case cases[] = {
        {"secondary", [](reportItem& i) { i.AddSecondary(4); }, "secondary items:\r\n4\r\ntertiary items:\r\n"},
        {"tertiary", [](reportItem& i) { i.AddTertiary(6); }, "tertiary items:\r\n6\r\nheadings:\r\n"},
        {"heading", [](reportItem& i) { i.AddHeading("Fill m\xB3"); }, "headings:\r\nFill m\xB3\r\nitem derived="},
        {"item to add", [](reportItem& i) { i.AddItemsToAdd("Subsoil"); }, "add:\r\nSubsoil\r\nsubtract:"},
        {"item to subtract", [](reportItem& i) { i.AddItemsToSubtract("Topsoil"); },
         "subtract:\r\nTopsoil\r\ndepths\r\n"},
        {"depth", [](reportItem& i) { i.AddDepth(0.3); }, "depths\r\n0.3\r\n}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reportItem item;
        c.add(item);
        EXPECT_TRUE(item.initialised());
        ASSERT_TRUE(item.Secondary && item.Tertiary && item.dataHeadings && item.itemsToAdd && item.itemsToSubtract &&
                    item.IncludeDepths);
        EXPECT_EQ(item.ExcelColumn, 1);
        EXPECT_EQ(item.ExcelRow, 1);
        std::string block;
        ASSERT_NO_THROW(block = item.WriteDataToFile());
        EXPECT_NE(block.find(c.line), std::string::npos) << block;
        const std::size_t entries = item.Secondary->size() + item.Tertiary->size() + item.dataHeadings->size() +
                                    item.itemsToAdd->size() + item.itemsToSubtract->size() +
                                    item.IncludeDepths->size();
        EXPECT_EQ(entries, 1u);
    }
}

TEST(BenchSettings, ReadFromTheTerrainSettings) {
    test::TempDir dir;
    const std::string folder = dir.path().string() + "/";
    BenchVolumeSettings none;
    none.initialise(folder);
    EXPECT_EQ(none.MinimumSlope, 2);
    EXPECT_EQ(none.Direction, 0);
    EXPECT_EQ(none.Distance, 1);
    EXPECT_FALSE(none.BenchSurface(3));
    test::writeFileBytes(folder + "Zentora.ini",
                         "[bench settings]\r\nslope=1.5\r\ndirection=7\r\ndistance=\r\nsurfaces=3,abc,300,7,-2\r\n");
    BenchVolumeSettings s;
    s.initialise(folder);
    EXPECT_EQ(s.MinimumSlope, 1.5);
    EXPECT_EQ(s.Direction, 1);
    EXPECT_EQ(s.Distance, 1);
    EXPECT_TRUE(s.BenchSurface(3));
    EXPECT_TRUE(s.BenchSurface(7));
    EXPECT_FALSE(s.BenchSurface(255));
    // The ends of the range count, a fraction rounds, beyond it nothing is marked.
    test::writeFileBytes(folder + "Zentora.ini", "[bench settings]\r\nsurfaces=0,255,256,4.6\r\n");
    BenchVolumeSettings ends;
    ends.initialise(folder);
    EXPECT_TRUE(ends.BenchSurface(0));
    EXPECT_TRUE(ends.BenchSurface(255));
    EXPECT_TRUE(ends.BenchSurface(5));
    EXPECT_FALSE(ends.BenchSurface(4));
    EXPECT_FALSE(ends.BenchSurface(-1));
    EXPECT_FALSE(ends.BenchSurface(256));
    // An entry is tested against the range as written, before it is
    // rounded: 255.2 and -0.3 lie outside 0 to 255 and mark nothing, though
    // they would round to 255 and 0; 254.5 rounds to the even 254.
    struct Case {
        const char* surfaces;
        std::int16_t surface;
        bool bench;
    };
    const Case cases[] = {{"255.2", 255, false}, {"-0.3", 0, false}, {"254.5", 254, true}, {"254.5", 255, false},
                          {"0.4", 0, true},      {"255", 255, true},  {"12.5", 12, true},   {"13.5", 14, true}};
    for (const Case& c : cases) {
        test::writeFileBytes(folder + "Zentora.ini", std::string("[bench settings]\r\nsurfaces=") + c.surfaces + "\r\n");
        BenchVolumeSettings one;
        one.initialise(folder);
        EXPECT_EQ(one.BenchSurface(c.surface), c.bench) << c.surfaces << " " << c.surface;
    }
    // Read again, the marks of the earlier read stay: 3 and 7 from before,
    // 9 now.
    test::writeFileBytes(folder + "Zentora.ini", "[bench settings]\r\nsurfaces=9\r\n");
    s.initialise(folder);
    EXPECT_TRUE(s.BenchSurface(9));
    EXPECT_TRUE(s.BenchSurface(3));
    EXPECT_TRUE(s.BenchSurface(7));
}

}  // namespace
}  // namespace fluvanta::reports
