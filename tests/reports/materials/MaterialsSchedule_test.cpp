#include "reports/materials/MaterialsSchedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "network/worksheets/GridSetup.h"
#include "platform/profile/Profile.h"
#include "platform/ui/RecordingUi.h"
#include "reports/materials/MaterialsTestSupport.h"
#include "reports/materials/MaterialsVolumes.h"
#include "reports/schedules/ReportSheet.h"

namespace fluvanta::reports {
namespace {

using test::MaterialsNetwork;
using test::TrenchPipe;

constexpr const char* kGuid1 = "{0B7E5A61-3C1D-4F0A-9E8B-1A2B3C4D5E01}";
constexpr const char* kGuid2 = "{0B7E5A61-3C1D-4F0A-9E8B-1A2B3C4D5E02}";
constexpr const char* kGuid3 = "{0B7E5A61-3C1D-4F0A-9E8B-1A2B3C4D5E03}";
constexpr const char* kGuid4 = "{0B7E5A61-3C1D-4F0A-9E8B-1A2B3C4D5E04}";

// A storm run MH03 -> MH02 -> MH01 (outfall) with a catchpit CP01 draining
// into MH02 and a second, parallel pipe MH02 -> MH01.
class ScheduleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The user's own layout: a second Custom column, Access, on Node
        // Components and a second Others column, Marker tape, on Pipe
        // Components.
        auto widened = [](std::string titles, const std::string& from, const std::string& to) {
            const auto at = titles.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos) titles.replace(at, from.size(), to);
            return titles;
        };
        WritePrivateProfileString(TemplateSectionName(kNodeCompSheet).c_str(), "0",
                                  widened(DefaultBuilderTitles(), "\"...\"", "\"...;Access\"").c_str(), net.st.ini);
        WritePrivateProfileString(TemplateSectionName(kPipeCompSheet).c_str(), "0",
                                  widened(DefaultBuildPipeTitles(), "\"...;-1\"", "\"...;-1,Marker tape;-1\"").c_str(),
                                  net.st.ini);
        net.st.layOut(40);
        useLibrary();
        Grid& g = net.grid;
        net.node(1, "MH01", 412345.0, 287654.0, 100.80, 98.90, "MH1500x1200");
        net.node(2, "MH02", 412375.0, 287654.0, 101.20, 99.30, "MH1200");
        net.node(3, "CP01", 412375.0, 287666.0, 101.50, 100.40, "CP600");
        net.node(4, "MH03", 412405.0, 287654.0, 101.90, 99.70, "MH1200");
        const char* coverTypes[] = {"D400", "d400", "B125", "D400"};
        const char* coverSlabs[] = {"SL1200", "SL1200", "", ""};
        const char* reduceSlabs[] = {"", "", "SL1200", "RS1500"};
        for (int r = 1; r <= 4; ++r) {
            g.setText(kNodesSheet, gColNodeCoverType, r, coverTypes[r - 1]);
            g.setText(kNodesSheet, gColNodeCoverSlab, r, coverSlabs[r - 1]);
            g.setText(kNodesSheet, gColNodeReduceSlab, r, reduceSlabs[r - 1]);
        }
        net.pipe(1, "MH01", "MH02", 98.90, 99.30, "S150", kGuid1);
        net.pipe(2, "MH02", "MH03", 99.30, 99.70, "S150", kGuid2);
        net.pipe(3, "MH02", "CP01", 99.45, 100.40, "S100", kGuid3);
        net.pipe(4, "MH01", "MH02", 98.95, 99.35, "S150", kGuid4);

        // Node Components: rows for the four nodes and one for a node that is
        // not on the Nodes sheet.
        struct Comp {
            const char* id;
            const char* type;
            const char* ring;
            const char* taper;
            const char* slab;
            const char* cover;
            const char* excavation;
        };
        const Comp comps[] = {{"MH01", "MH1500x1200", "2.5", "0.300", "0.150", "1.5", "-0.2"},
                              {"MH02", "MH1200", "1.5", "0.3", "0.150", "1.6", "-0.2"},
                              {"CP01", "CP600", "1", "", "", "1.0", "-0.1"},
                              {"MH03", "MH1200", "", "0.150", "0.150", "2.0", "-0.2"},
                              {"MH99", "MH1200", "", "", "", "1.0", "0"}};
        std::int32_t r = 1;
        for (const auto& c : comps) {
            g.setText(kNodeCompSheet, gColNodeCompId, r, c.id);
            g.setText(kNodeCompSheet, gColNodeCompType, r, c.type);
            g.setText(kNodeCompSheet, gColsNodeCompChamberRings[0], r, c.ring);
            g.setText(kNodeCompSheet, gColNodeCompTaperDepth, r, c.taper);
            g.setText(kNodeCompSheet, gColNodeCompSlabDepth, r, c.slab);
            g.setText(kNodeCompSheet, gColNodeCompCover, r, c.cover);
            g.setText(kNodeCompSheet, gColNodeCompExcavation, r, c.excavation);
            g.setText(kNodeCompSheet, gColNodeCompMakeUp, r, "0.250");
            ++r;
        }
        g.setText(kNodeCompSheet, gColsNodeCompOthers[0], 1, "0.5");
        g.setText(kNodeCompSheet, gColsNodeCompOthers[0], 2, "-0.5");
        g.setText(kNodeCompSheet, gColsNodeCompCustom[0], grid::kHeaderRow2, "Note");
        const char* custom[] = {"12", "2.5", "0.5", "abc"};
        for (int k = 0; k < 4; ++k) g.setText(kNodeCompSheet, gColsNodeCompCustom[0], k + 1, custom[k]);
        g.setText(kNodeCompSheet, gColsNodeCompCustom[1], 2, "Step irons");

        // Pipe Components: items Stub, Rocker, 2.5 (the template's).
        struct PipeComp {
            const char* key;
            const char* guid;
            const char* type;
            const char* makeUp;
            const char* stub;
            const char* other;
        };
        const PipeComp pcs[] = {{"MH01~MH02", kGuid1, "S150", "0.600", "1", "first"},
                                {"MH02~MH03", kGuid2, "S150", "0.000", "0", "second"},
                                {"MH02~CP01", kGuid3, "S150", "0.300", "2", "gully"},
                                {"MH01~MH02", kGuid4, "S150", "0.400", "3", "parallel"}};
        r = 1;
        for (const auto& p : pcs) {
            g.setText(kPipeCompSheet, gColPipeCompDownUp, r, p.key);
            g.setText(kPipeCompSheet, gColPipeCompGuidRef, r, p.guid);
            g.setText(kPipeCompSheet, gColPipeCompType, r, p.type);
            g.setText(kPipeCompSheet, gColPipeCompMakeUp, r, p.makeUp);
            g.setText(kPipeCompSheet, gColsPipeCompItems[0], r, p.stub);
            g.setText(kPipeCompSheet, gColsPipeCompOthers[0], r, p.other);
            ++r;
        }
    }
    // The library: two manhole types and a catchpit, two cover and two slab
    // types, the S150 pipe and the gully's S100, which `gully` may change.
    void useLibrary(const std::function<void(PipeDetails&)>& gully = {}) {
        CoverDetails d400, b125;
        d400.ID = "D400";
        b125.ID = "B125";
        SlabDetails sl, rs;
        sl.ID = "SL1200";
        rs.ID = "RS1500";
        PipeDetails s150 = TrenchPipe("S150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0);
        PipeDetails s100 = TrenchPipe("S100", 0.1, 0.01, 0.1, 0.15, 0.3, 0.5, 0.9);
        s100.pClassType = "gully";
        s100.pBedType = "Pea gravel";
        if (gully) gully(s100);
        ReplaceDefinitionCollections({test::MakeManhole("MH1500x1200", "storm", 1.5, 1.2, 0.1),
                                      test::MakeManhole("MH1200", "storm", 1.2, 0, 0.1),
                                      test::MakeManhole("CP600", "catchpit", 0.6, 0, 0.05)},
                                     {s150, s100}, {d400, b125}, {sl, rs});
    }
    void build(const MaterialsOptions& o = {}) { BuildMaterialsSchedule(net.grid, report, o); }
    // Column of the first cell of `row` on `sheet` whose text is `text`; 0 when none.
    std::int32_t find(int sheet, std::int32_t row, const std::string& text) const {
        for (std::int32_t c = 1; c <= report.maxCols(sheet); ++c)
            if (report.text(sheet, c, row) == text) return c;
        return 0;
    }
    MaterialsNetwork net;
    Grid report{1};
};

TEST_F(ScheduleTest, ManholeRowsAndTotals) {
    build();
    ASSERT_EQ(report.sheetCount(), 4);
    EXPECT_EQ(report.sheetName(1), "Nodes");
    const char* ids[] = {"MH01", "MH02", "CP01", "MH03", "MH99"};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(report.text(1, 1, 10 + k), ids[k]);
    EXPECT_EQ(report.text(1, 1, 15), "Totals:");
    // Ring 0.150 (column 3): 2.5 then 1.5 then 1: totals rounded half-even per row: 2, 4, 5.
    EXPECT_EQ(report.text(1, 3, 9), "0.150");
    EXPECT_EQ(report.value(1, 3, 15), 5);
    // The other ring sizes are used by no manhole: hidden.
    EXPECT_FALSE(report.colHidden(1, 3));
    EXPECT_TRUE(report.colHidden(1, 4));
    // Excavation: 1.7 x 1.4 x 1.7 = 4.046 for MH01.
    const std::int32_t excav = find(1, 9, "Excavation\n (m\xB3)");
    ASSERT_GT(excav, 0);
    EXPECT_NEAR(report.value(1, excav, 10), 4.046, 1e-9);
    // MH99 has no Nodes row: no chamber, no volume.
    EXPECT_EQ(report.value(1, excav, 14), 0);
    double total = 0;
    for (std::int32_t r = 10; r <= 14; ++r) total += report.value(1, excav, r);
    EXPECT_NEAR(report.value(1, excav, 15), total, 1e-9);
    // Tapers: MH01's "0.300" and MH02's "0.3" are one depth, both counted.
    const std::int32_t taper300 = find(1, 9, "0.300");
    ASSERT_GT(taper300, 0);
    EXPECT_EQ(report.text(1, taper300, 10), "1");
    EXPECT_EQ(report.text(1, taper300, 11), "1");
    EXPECT_EQ(report.value(1, taper300, 15), 2);
    // Cover types in library order; MH99 (no Nodes row) is marked under none.
    const std::int32_t d400 = find(1, 9, "D400");
    ASSERT_GT(d400, 0);
    EXPECT_EQ(report.text(1, d400 + 1, 9), "B125");
    EXPECT_EQ(report.value(1, d400, 15), 3);
    EXPECT_EQ(report.value(1, d400 + 1, 15), 1);
    // Counts show as whole numbers, in the rows and in the totals.
    EXPECT_EQ(report.decimals(1, d400, 10), 0);
    EXPECT_EQ(report.decimals(1, d400, 15), 0);
    EXPECT_EQ(report.decimals(1, taper300, 10), 0);
    EXPECT_EQ(report.text(1, d400, 14), "");
    // The Others column whose numbers sum to 0 is hidden.
    const std::int32_t joints = find(1, 9, "Joints");
    ASSERT_GT(joints, 0);
    EXPECT_TRUE(report.colHidden(1, joints));
    EXPECT_EQ(report.value(1, joints, 10), 0.5);  // its rows still written
    EXPECT_EQ(report.value(1, joints, 11), -0.5);
    EXPECT_TRUE(report.colHidden(1, joints + 1));  // the next Others column: used by none
    // Volumes show two decimals; the header lines span the sheet but column 1.
    EXPECT_EQ(report.decimals(1, excav, 10), 2);
    EXPECT_EQ(report.decimals(1, excav, 15), 2);
    for (const std::int32_t r : {2, 5}) {
        const auto header = report.cellSpan(1, 2, r);
        ASSERT_TRUE(header.has_value()) << r;
        EXPECT_EQ(header->cols, report.maxCols(1) - 1) << r;
    }
    // Custom cells: whole numbers centred, fractions right, text left.
    const std::int32_t note = find(1, 9, "Note");
    ASSERT_GT(note, 0);
    const HAlign aligns[] = {HAlign::Centre, HAlign::Right, HAlign::Right, HAlign::Left};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(report.hAlign(1, note, 10 + k), aligns[k]) << k;
    // The second custom column beside it: MH02's text.
    EXPECT_EQ(report.text(1, note + 1, 9), "Access");
    EXPECT_EQ(report.text(1, note + 1, 11), "Step irons");
    EXPECT_EQ(report.maxCols(1), note + static_cast<std::int32_t>(gColsNodeCompCustom.size()) - 1);
    // The Type column holds the widest type listed, not only the last one's.
    EXPECT_GE(report.colWidth(1, 2), report.measureText("MH1500x1200", report.format(1, 2, 10)));
}

// The manhole rows' marks and counts beside those above: the first taper
// and slab depths (0.150) titled and totalled, slabs of 0.150 marked on
// MH01, MH02 and MH03, a cover type marked "1" though its ID reads as 0,
// the Make Up of each row, and an Others column whose items sum to more
// than 0 shown.
TEST_F(ScheduleTest, ManholeMarksAndTheirTotals) {
    net.grid.setText(kNodeCompSheet, gColsNodeCompOthers[1], 3, "0.075");
    net.grid.setText(kNodeCompSheet, gColsNodeCompChamberRings[1], 4, "1");  // MH03: a ring of the second size
    build();
    EXPECT_EQ(report.text(1, 4, 13), "1");
    EXPECT_EQ(report.value(1, 4, 15), 1);
    EXPECT_FALSE(report.colHidden(1, 4));
    const std::int32_t tapers = find(1, 8, "Tapers"), slabs = find(1, 8, "Slabs");
    ASSERT_GT(tapers, 0);
    ASSERT_GT(slabs, 0);
    EXPECT_EQ(report.text(1, tapers, 9), "0.150");
    EXPECT_EQ(report.text(1, tapers + 1, 9), "0.300");
    EXPECT_EQ(report.value(1, tapers, 15), 1);  // MH03
    EXPECT_EQ(report.text(1, slabs, 9), "0.150");
    for (const std::int32_t row : {10, 11, 13}) EXPECT_EQ(report.text(1, slabs, row), "1") << row;
    EXPECT_EQ(report.text(1, slabs, 12), "");
    EXPECT_EQ(report.value(1, slabs, 15), 3);
    const std::int32_t d400 = find(1, 9, "D400");
    ASSERT_GT(d400, 0);
    EXPECT_EQ(report.text(1, d400, 10), "1");
    const std::int32_t makeUp = find(1, 9, "Make Up");
    ASSERT_GT(makeUp, 0);
    EXPECT_EQ(report.value(1, makeUp, 10), 0.25);
    const std::int32_t brick = find(1, 9, net.grid.text(kNodeCompSheet, gColsNodeCompOthers[1], grid::kHeaderRow2));
    ASSERT_GT(brick, 0);
    EXPECT_FALSE(report.colHidden(1, brick));
}

// The title rows of the manhole sheet: a group title spans its columns, the
// Others group is outlined up to the column before Make Up, rows 8 and 9
// are outlined across the sheet and row 9 is as high as its two-line titles;
// the Excavation column is 12 characters wide; counts are bold only in the
// totals row.
TEST_F(ScheduleTest, ManholeSheetTitles) {
    build();
    const std::int32_t rings = static_cast<std::int32_t>(gColsNodeCompChamberRings.size());
    ASSERT_GE(rings, 2);
    const auto span = report.cellSpan(1, 3, 8);
    ASSERT_TRUE(span.has_value());
    EXPECT_EQ(span->cols, rings);
    const std::int32_t others = find(1, 8, "Others"), makeUp = find(1, 9, "Make Up");
    ASSERT_GT(others, 0);
    ASSERT_GT(makeUp, others);
    const std::int32_t last = report.maxCols(1);
    const auto outlines = report.outlines(1);
    const auto outlined = [&](std::int32_t c, std::int32_t r, std::int32_t c2, std::int32_t r2) {
        return std::any_of(outlines.begin(), outlines.end(), [&](const CellOutline& o) {
            return o.block.col == c && o.block.row == r && o.block.col2 == c2 && (r2 == 0 || o.block.row2 == r2);
        });
    };
    EXPECT_TRUE(outlined(others, 8, makeUp - 1, 0));
    EXPECT_TRUE(outlined(1, 8, last, 9));
    EXPECT_TRUE(outlined(makeUp, 8, makeUp, 9));  // its title alone, as well as its column
    // Row 8 alone: from the first chamber ring to the last Others column,
    // from the first cover type to Base depth, and from the first Others
    // column to the last column.
    EXPECT_TRUE(outlined(3, 8, makeUp - 1, 8));
    EXPECT_TRUE(outlined(find(1, 9, "D400"), 8, find(1, 9, "Base\ndepth"), 8));
    EXPECT_TRUE(outlined(others, 8, last, 8));
    EXPECT_TRUE(outlined(1, 8, 2, 9));  // the ID and Type titles boxed together
    EXPECT_TRUE(outlined(makeUp, 8, makeUp, 5 + report.rowsFrozen(1) + 1));
    const std::int32_t tapers = find(1, 8, "Tapers");
    ASSERT_GT(tapers, 0);
    EXPECT_TRUE(outlined(tapers, 8, tapers + 1, 5 + report.rowsFrozen(1) + 1));  // its two depths, title down
    EXPECT_TRUE(outlined(1, 15, last, 15));                                     // the totals row
    // The chamber rings' group outlined over its own columns only, down to
    // the last table row (five Node Components rows, the frozen rows and 2,
    // less 1).
    EXPECT_TRUE(outlined(3, 8, 3 + rings - 1, 5 + report.rowsFrozen(1) + 1));
    // The columns after Make Up, side by side: the cover types in library
    // order, Base depth, Excavation, then the custom columns.
    const char* const order[] = {"Make Up", "D400", "B125", "Base\ndepth", "Excavation\n (m\xB3)", "Note"};
    for (std::size_t k = 1; k < std::size(order); ++k)
        EXPECT_EQ(find(1, 9, order[k]), find(1, 9, order[k - 1]) + 1) << order[k];
    const CellFormat title = report.format(1, find(1, 9, "Base\ndepth"), 9);
    EXPECT_GE(report.rowHeight(1, 9), 2 * title.fontSize * 20 * 1.25);
    const std::int32_t excav = find(1, 9, "Excavation\n (m\xB3)");
    ASSERT_GT(excav, 0);
    EXPECT_EQ(report.colWidth(1, excav), 12 * kCharacterWidthTwips);
    EXPECT_TRUE(outlined(excav, 8, excav, 5 + report.rowsFrozen(1) + 1));  // its own column, title down
    // Every title of row 9 is bold: the sizes, the depths, the Others'
    // worksheet titles and the single columns alike.
    for (std::int32_t c = 1; c <= last; ++c) {
        if (!report.text(1, c, 9).empty()) {
            EXPECT_TRUE(report.fontBold(1, c, 9)) << c;
        }
    }
    EXPECT_FALSE(report.fontBold(1, 3, 10));
    EXPECT_TRUE(report.fontBold(1, 3, 15));
}

// Landings and shaft rings are counted as the chamber rings are, each size
// its own column and total, rounded half to even after every manhole: the
// 0.200 landings 1 + 2 = 3; the 0.150 shaft rings 1.5 -> 2, then + 2.5 =
// 4.5 -> 4. Every listed manhole shows its Type and Base depth as the Node
// Components sheet holds them, and every totals cell from the rings on is
// bold.
TEST_F(ScheduleTest, LandingsShaftRingsTypesAndBaseDepths) {
    Grid& g = net.grid;
    ASSERT_GE(gColsNodeCompLandings.size(), 2u);
    g.setText(kNodeCompSheet, gColsNodeCompLandings[1], 1, "1");
    g.setText(kNodeCompSheet, gColsNodeCompLandings[1], 2, "2");
    g.setText(kNodeCompSheet, gColsNodeCompShaftRings[0], 2, "1.5");
    g.setText(kNodeCompSheet, gColsNodeCompShaftRings[0], 4, "2.5");
    const char* const bases[] = {"0.200", "0.250", "0.100", "0.300", ""};
    for (std::int32_t r = 1; r <= 5; ++r) g.setText(kNodeCompSheet, gColNodeCompBaseDepth, r, bases[r - 1]);
    build();
    const std::int32_t landings = find(1, 8, "Landings"), shaft = find(1, 8, "Rings in Shaft");
    ASSERT_GT(landings, 0);
    ASSERT_GT(shaft, landings);
    EXPECT_EQ(report.text(1, landings, 9), "0.150");
    EXPECT_EQ(report.text(1, landings + 1, 9), "0.200");
    EXPECT_EQ(report.value(1, landings + 1, 10), 1);
    EXPECT_EQ(report.value(1, landings + 1, 11), 2);
    EXPECT_EQ(report.value(1, landings + 1, 15), 3);
    EXPECT_TRUE(report.colHidden(1, landings));  // no manhole has a 0.150 landing
    EXPECT_FALSE(report.colHidden(1, landings + 1));
    EXPECT_EQ(report.text(1, shaft, 9), "0.150");
    EXPECT_EQ(report.value(1, shaft, 15), 4);
    EXPECT_FALSE(report.colHidden(1, shaft));
    EXPECT_TRUE(report.colHidden(1, shaft + 1));
    const char* const types[] = {"MH1500x1200", "MH1200", "CP600", "MH1200", "MH1200"};
    const std::int32_t base = find(1, 9, "Base\ndepth");
    ASSERT_GT(base, 0);
    for (std::int32_t k = 0; k < 5; ++k) {
        EXPECT_EQ(report.text(1, 2, 10 + k), types[k]) << k;
        EXPECT_EQ(report.text(1, base, 10 + k), bases[k]) << k;
    }
    EXPECT_EQ(report.decimals(1, base, 10), 3);
    for (std::int32_t c = 3; c <= report.maxCols(1); ++c) EXPECT_TRUE(report.fontBold(1, c, 15)) << c;
}

// Under a one-decimal number format a Taper or Slab Depth of 0.04 makes a
// column that reads 0.0, titled "none". A manhole whose depth is written
// 0.0 matches that column but has no taper or slab: its cell stays empty,
// though it is counted, and the total of a column whose depth is 0 reads 0.
// The manhole with 0.04 itself matches no column (its text is not 0.0).
TEST_F(ScheduleTest, ADepthThatReadsAsNoneIsNotMarked) {
    gNumberFormat = "0.0";
    struct Row {
        const char* taper;
        const char* slab;
    } rows[] = {{"0.04", "0.0"}, {"0.0", "0.04"}, {"", ""}, {"", ""}, {"", ""}};
    for (std::int32_t r = 1; r <= 5; ++r) {
        net.grid.setText(kNodeCompSheet, gColNodeCompTaperDepth, r, rows[r - 1].taper);
        net.grid.setText(kNodeCompSheet, gColNodeCompSlabDepth, r, rows[r - 1].slab);
    }
    build();
    struct Group {
        const char* caption;
        std::int32_t zeroRow;   // the manhole written 0.0
        std::int32_t otherRow;  // the manhole written 0.04
    } groups[] = {{"Tapers", 11, 10}, {"Slabs", 10, 11}};
    for (const Group& gr : groups) {
        SCOPED_TRACE(gr.caption);
        const std::int32_t c = find(1, 8, gr.caption);
        ASSERT_GT(c, 0);
        EXPECT_EQ(report.text(1, c, 9), "none");
        EXPECT_EQ(report.text(1, c, gr.zeroRow), "");
        EXPECT_EQ(report.text(1, c, gr.otherRow), "");
        EXPECT_EQ(report.text(1, c, 15), "0");
        EXPECT_FALSE(report.colHidden(1, c));
    }
}

// A depth is the same depth however its cell writes it: under "0.000" the
// slabs 0.15, 0.150, 0.1500 and .15 are four slabs of the 0.150 column and
// 0.2 one of the 0.200 column; tapers written 0.300, 0.3 and 0.30 when the
// sheet was built, read under "0.00", are three of the 0.30 column, 0.25 one
// of the 0.25 column. Each manhole is marked in the column of its depth.
TEST_F(ScheduleTest, ADepthWrittenAnotherWayIsTheSameDepth) {
    gNumberFormat = "0.000";
    const char* const slabs[] = {"0.15", "0.150", "0.1500", ".15", "0.2"};
    const char* const tapers[] = {"0.300", "0.3", "0.30", "", "0.25"};
    for (std::int32_t r = 1; r <= 5; ++r) {
        net.grid.setText(kNodeCompSheet, gColNodeCompSlabDepth, r, slabs[r - 1]);
        net.grid.setText(kNodeCompSheet, gColNodeCompTaperDepth, r, tapers[r - 1]);
    }
    struct Group {
        const char* caption;
        const char* format;
        const char* titles[2];
        const char* marks[5][2];  // rows 10 to 14, the group's two columns
        double totals[2];
    };
    const Group groups[] = {
        {"Slabs", "0.000", {"0.150", "0.200"}, {{"1", ""}, {"1", ""}, {"1", ""}, {"1", ""}, {"", "1"}}, {4, 1}},
        {"Tapers", "0.00", {"0.25", "0.30"}, {{"", "1"}, {"", "1"}, {"", "1"}, {"", ""}, {"1", ""}}, {1, 3}},
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.caption);
        gNumberFormat = g.format;
        Grid sheets{1};
        BuildMaterialsSchedule(net.grid, sheets, {});
        std::int32_t c = 1;
        while (c <= sheets.maxCols(1) && sheets.text(1, c, 8) != g.caption) ++c;
        ASSERT_LE(c, sheets.maxCols(1));
        for (std::int32_t k = 0; k < 2; ++k) {
            EXPECT_EQ(sheets.text(1, c + k, 9), g.titles[k]) << k;
            for (std::int32_t r = 0; r < 5; ++r)
                EXPECT_EQ(sheets.text(1, c + k, 10 + r), g.marks[r][k]) << k << " " << r;
            EXPECT_EQ(sheets.value(1, c + k, 15), g.totals[k]) << k;
        }
        const auto span = sheets.cellSpan(1, c, 8);  // no column for another way of writing a depth
        ASSERT_TRUE(span.has_value());
        EXPECT_EQ(span->cols, 2);
    }
}

// With no Taper Depth in use the Tapers group is one untitled column, and
// the totals row hides it; a whole number of 1 in a Custom column is
// centred as every whole number from 1 up is.
TEST_F(ScheduleTest, NoTaperDepthHidesTheTapersColumn) {
    for (std::int32_t r = 1; r <= 5; ++r) net.grid.setText(kNodeCompSheet, gColNodeCompTaperDepth, r, "");
    net.grid.setText(kNodeCompSheet, gColsNodeCompCustom[0], 5, "1");
    build();
    const std::int32_t tapers = find(1, 8, "Tapers");
    ASSERT_GT(tapers, 0);
    EXPECT_EQ(report.text(1, tapers, 9), "");
    EXPECT_TRUE(report.colHidden(1, tapers));
    EXPECT_EQ(find(1, 8, "Rings in Shaft"), tapers + 1);
    const std::int32_t note = find(1, 9, "Note");
    ASSERT_GT(note, 0);
    EXPECT_EQ(report.hAlign(1, note, 14), HAlign::Centre);
}

// A pipe whose type the library does not know keeps its row with no
// volumes: its excavation, pipe volume, backfill and arisings read 0 (no
// fill material column takes anything for it). Every Others text of a
// pipe's own component row is copied, the second column's too; counts
// show whole numbers and lengths three decimals, in the rows and in the
// totals row, which is outlined across the sheet.
TEST_F(ScheduleTest, PipeOfAnUnknownTypeAndTheOthersTexts) {
    net.grid.setText(kPipesSheet, gColPipeType, 3, "Z999");
    net.grid.setText(kPipeCompSheet, gColsPipeCompOthers[1], 2, "yellow");
    build();
    const int S = 2;
    EXPECT_EQ(report.text(S, 1, 13), "MH02~CP01");
    const std::int32_t excavCol = 11, pipeCol = 12;
    const std::int32_t backfill = find(S, 9, "Backfill  (m\xB3)"), arisings = find(S, 9, "Arisings  (m\xB3)");
    ASSERT_TRUE(backfill && arisings);
    for (const std::int32_t c : {excavCol, pipeCol, backfill, arisings}) EXPECT_EQ(report.value(S, c, 13), 0) << c;
    EXPECT_EQ(report.text(S, arisings + 1, 12), "second");
    EXPECT_EQ(report.text(S, arisings + 2, 12), "yellow");
    EXPECT_EQ(report.decimals(S, 2, 11), 3);   // Stub: a length
    EXPECT_EQ(report.decimals(S, 4, 11), 0);   // 2.5: a count
    EXPECT_EQ(report.decimals(S, 4, 15), 0);
    const auto outlines = report.outlines(S);
    EXPECT_NE(std::find(outlines.begin(), outlines.end(),
                        CellOutline{CellRange::block(1, 15, report.maxCols(S), 15), 0}),
              outlines.end());
}

// A pipe type with no surround material still has its Selected Fill column
// (untitled, hidden by its zero total), but the gully pipe's surround goes
// into no column and so not into its arisings: bedding, side fill and the
// pipe itself.
TEST_F(ScheduleTest, ASurroundWithoutMaterialCountsInNoColumn) {
    useLibrary([](PipeDetails& gully) { gully.pSurroundMaterial = ""; });
    build();
    const int S = 2;
    const std::int32_t selected = find(S, 8, "Selected Fill types");
    ASSERT_GT(selected, 0);
    EXPECT_EQ(report.text(S, selected, 9), "selected  (m\xB3)");
    EXPECT_EQ(report.text(S, selected + 1, 9), "  (m\xB3)");
    EXPECT_TRUE(report.colHidden(S, selected + 1));
    EXPECT_EQ(report.text(S, selected + 1, 13), "");
    EXPECT_EQ(report.text(S, selected, 13), "");
    const std::int32_t pea = find(S, 9, "pea gravel  (m\xB3)"), sand = find(S, 9, "sand  (m\xB3)");
    const std::int32_t arisings = find(S, 9, "Arisings  (m\xB3)"), pipeCol = 12;
    ASSERT_TRUE(pea && sand && arisings);
    // Only fill columns with a zero total are hidden: the columns after each
    // group stay in view.
    EXPECT_FALSE(report.colHidden(S, selected + 2));  // Backfill
    EXPECT_FALSE(report.colHidden(S, pea));
    EXPECT_FALSE(report.colHidden(S, sand));
    EXPECT_GT(report.value(S, pea, 13), 0);
    EXPECT_NEAR(report.value(S, arisings, 13),
                report.value(S, pea, 13) + report.value(S, sand, 13) + report.value(S, pipeCol, 13), 1e-9);
}

TEST_F(ScheduleTest, ExcludedClassesCloseUp) {
    build({"catchpit", ""});
    const char* ids[] = {"MH01", "MH02", "MH03", "MH99"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(report.text(1, 1, 10 + k), ids[k]);
    EXPECT_EQ(report.text(1, 1, 14), "Totals:");
    // The sheet still ends at the five Node Components rows plus 10.
    EXPECT_EQ(report.maxRows(1), 5 + 10);
    // The ring of CP01 is not counted: 2.5 -> 2, then 3.5 -> 4.
    EXPECT_EQ(report.value(1, 3, 14), 4);
    // Node types: the catchpit type is neither listed nor counted.
    EXPECT_EQ(report.text(3, 1, 10), "MH1500X1200");
    EXPECT_EQ(report.value(3, 2, 10), 1);
    EXPECT_EQ(report.text(3, 1, 11), "MH1200");
    EXPECT_EQ(report.value(3, 2, 11), 2);
    EXPECT_EQ(report.text(3, 1, 12), "");
}

TEST_F(ScheduleTest, AClassThatEndsAnotherIsNotLeftOut) {
    build({"xstorm", ""});
    EXPECT_EQ(report.text(1, 1, 10), "MH01");
    EXPECT_EQ(report.text(1, 1, 15), "Totals:");
}

TEST_F(ScheduleTest, NodeTypeAndSlabTypeSheets) {
    build();
    EXPECT_EQ(report.sheetName(3), "Node Types");
    EXPECT_EQ(report.text(3, 1, 9), "Node types");
    EXPECT_EQ(report.text(3, 2, 9), "Count");
    struct Row {
        const char* type;
        double count;
    };
    const Row nodeTypes[] = {{"MH1500X1200", 1}, {"MH1200", 2}, {"CP600", 1}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(report.text(3, 1, 10 + k), nodeTypes[k].type);
        EXPECT_EQ(report.value(3, 2, 10 + k), nodeTypes[k].count);
    }
    EXPECT_EQ(report.sheetName(4), "Slab Types");
    // Cover slabs (SL1200 twice), then reducer slabs (SL1200 once, RS1500 once).
    const Row slabs[] = {{"SL1200", 2}, {"SL1200", 1}, {"RS1500", 1}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(report.text(4, 1, 10 + k), slabs[k].type);
        EXPECT_EQ(report.value(4, 2, 10 + k), slabs[k].count);
    }
    EXPECT_EQ(report.maxCols(3), 10);
    EXPECT_EQ(report.maxCols(4), 10);
    for (const int sheet : {3, 4}) {
        const auto outlines = report.outlines(sheet);
        EXPECT_NE(std::find(outlines.begin(), outlines.end(), CellOutline{CellRange::block(1, 8, 2, 9), 0}),
                  outlines.end())
            << sheet;
    }
}

// Four manholes, each with a cover slab and a reducer slab of its own size:
// eight slab rows from row 10, more than the four Nodes rows gave the sheet
// (4 + 9 + 2 = 15 rows). The sheet grows to take the last ones, RS1800 and
// RS2100 in rows 16 and 17.
TEST_F(ScheduleTest, SlabTypesSheetGrowsForEverySlabInUse) {
    const char* const sizes[] = {"1200", "1500", "1800", "2100"};
    std::vector<SlabDetails> slabs;
    for (const char* prefix : {"SL", "RS"})
        for (const char* size : sizes) {
            SlabDetails d;
            d.ID = std::string(prefix) + size;
            slabs.push_back(d);
        }
    CoverDetails d400;
    d400.ID = "D400";
    ReplaceDefinitionCollections({test::MakeManhole("MH1500x1200", "storm", 1.5, 1.2, 0.1),
                                  test::MakeManhole("MH1200", "storm", 1.2, 0, 0.1),
                                  test::MakeManhole("CP600", "catchpit", 0.6, 0, 0.05)},
                                 {TrenchPipe("S150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0)}, {d400}, slabs);
    for (std::int32_t r = 1; r <= 4; ++r) {
        net.grid.setText(kNodesSheet, gColNodeCoverSlab, r, std::string("SL") + sizes[r - 1]);
        net.grid.setText(kNodesSheet, gColNodeReduceSlab, r, std::string("rs") + sizes[r - 1]);
    }
    build();
    const char* const rows[] = {"SL1200", "SL1500", "SL1800", "SL2100", "RS1200", "RS1500", "RS1800", "RS2100"};
    ASSERT_GE(report.maxRows(4), 17);
    for (std::int32_t k = 0; k < 8; ++k) {
        EXPECT_EQ(report.text(4, 1, 10 + k), rows[k]) << k;
        EXPECT_EQ(report.value(4, 2, 10 + k), 1) << k;
    }
}

TEST_F(ScheduleTest, PipeRowsWithTheirTrenchVolumes) {
    build();
    const int S = 2;
    EXPECT_EQ(report.sheetName(S), "Pipes");
    const char* keys[] = {"MH01~MH02", "MH02~MH03", "MH02~CP01", "MH01~MH02"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(report.text(S, 1, 11 + k), keys[k]);
    EXPECT_EQ(report.text(S, 1, 15), "Totals:");
    // Type groups: S150 then S100 (library order), each Stub, Rocker, 2.5, Make Up.
    EXPECT_EQ(report.text(S, 2, 9), "S150");
    EXPECT_EQ(report.text(S, 2, 10), "Stub\n (m)");
    EXPECT_EQ(report.text(S, 4, 10), "2.5\n(no.)");
    EXPECT_EQ(report.text(S, 5, 10), "Make Up\n (m)");
    EXPECT_EQ(report.text(S, 6, 9), "S100");
    // Each type ID spans its group in row 9 alone: three items + Make Up = 4 columns.
    for (std::int32_t c : {2, 6}) {
        const auto span = report.cellSpan(S, c, 9);
        ASSERT_TRUE(span.has_value()) << c;
        EXPECT_EQ(*span, (CellSpan{c, 9, 4, 1})) << c;
    }
    const std::int32_t lengthCol = 10;
    EXPECT_EQ(report.text(S, lengthCol, 10), "Length\n (m)");
    // The titles over rows 9 and 10 after Length, and the column widths in
    // characters: 8 for each Make Up and for Length, 10 for Excavation, Pipe
    // volume and the first fill column (13).
    EXPECT_EQ(report.text(S, 1, 9), "Pipe Segment (down~up)");
    EXPECT_EQ(report.text(S, lengthCol + 1, 9), "Excavation  (m\xB3)");
    EXPECT_EQ(report.text(S, lengthCol + 2, 9), "Pipe volume  (m\xB3)");
    for (std::int32_t c : {5, 9, lengthCol}) EXPECT_EQ(report.colWidth(S, c), 8 * kCharacterWidthTwips) << c;
    for (std::int32_t c : {lengthCol + 1, lengthCol + 2, lengthCol + 3})
        EXPECT_EQ(report.colWidth(S, c), 10 * kCharacterWidthTwips) << c;
    // Items of each pipe's own component row (the parallel pipe has its own).
    EXPECT_EQ(report.text(S, 2, 11), "1");
    EXPECT_EQ(report.text(S, 2, 12), "");  // a zero length leaves the cell empty
    EXPECT_EQ(report.text(S, 2, 14), "3");
    EXPECT_EQ(report.value(S, 2, 15), 4);
    EXPECT_EQ(report.text(S, 5, 14), "0.400");
    // The Make Up total is a length like its rows: 0.6 + 0 + 0.4 (the gully
    // pipe's row is typed S150, not its own S100), to three decimals.
    EXPECT_EQ(report.value(S, 5, 15), 1.0);
    EXPECT_EQ(report.decimals(S, 5, 15), 3);
    EXPECT_EQ(report.decimals(S, 2, 15), 3);  // Stub: a length too
    // The gully pipe's component row is typed S150, so its S100 group stays empty.
    EXPECT_EQ(report.text(S, 6, 13), "");
    // Volumes against the trench calculator, row by row.
    const std::int32_t excavCol = lengthCol + 1, pipeCol = lengthCol + 2;
    for (std::int32_t r = 1; r <= 4; ++r) {
        MaterialsVolumes mv;
        mv.parentGrid(&net.grid);
        mv.pipeRowNumber(r);
        EXPECT_NEAR(report.value(S, excavCol, 10 + r), mv.CalcVolume(kLayerExcavation), 1e-9) << r;
        EXPECT_NEAR(report.value(S, pipeCol, 10 + r), mv.CalcVolume(kLayerPipe), 1e-9) << r;
    }
    // Fill groups: bedding granular, pea gravel; side fill sand; selected fill selected.
    const std::int32_t granular = find(S, 9, "granular  (m\xB3)");
    const std::int32_t pea = find(S, 9, "pea gravel  (m\xB3)");
    const std::int32_t sand = find(S, 9, "sand  (m\xB3)");
    const std::int32_t selected = find(S, 9, "selected  (m\xB3)");
    const std::int32_t backfill = find(S, 9, "Backfill  (m\xB3)");
    const std::int32_t arisings = find(S, 9, "Arisings  (m\xB3)");
    ASSERT_TRUE(granular && pea && sand && selected && backfill && arisings);
    EXPECT_EQ(report.text(S, granular, 13), "");
    EXPECT_NE(report.text(S, pea, 13), "");
    for (std::int32_t r = 11; r <= 14; ++r) {
        const double bed = report.value(S, r == 13 ? pea : granular, r);
        EXPECT_NEAR(report.value(S, arisings, r),
                    bed + report.value(S, sand, r) + report.value(S, selected, r) + report.value(S, pipeCol, r), 1e-9);
        EXPECT_NEAR(report.value(S, excavCol, r),
                    bed + report.value(S, sand, r) + report.value(S, selected, r) + report.value(S, pipeCol, r) +
                        report.value(S, backfill, r),
                    1e-9);
    }
    // Others: each pipe's own row, the parallel pipe included.
    const std::int32_t others = arisings + 1;
    EXPECT_EQ(report.text(S, others, 11), "first");
    EXPECT_EQ(report.text(S, others, 14), "parallel");
    // Each Others column is headed, in bold, by its own worksheet title;
    // Marker tape is the sheet's last column.
    ASSERT_EQ(gColsPipeCompOthers.size(), 2u);
    EXPECT_EQ(report.text(S, others, 9), "...");
    EXPECT_EQ(report.text(S, others + 1, 9), "Marker tape");
    EXPECT_TRUE(report.fontBold(S, others, 9));
    EXPECT_TRUE(report.fontBold(S, others + 1, 9));
    EXPECT_EQ(report.maxCols(S), others + 1);
    // Hidden: Rocker and 2.5 (no pipe uses them), the S100 group.
    EXPECT_FALSE(report.colHidden(S, 2));
    EXPECT_TRUE(report.colHidden(S, 3));
    EXPECT_TRUE(report.colHidden(S, 4));
    for (std::int32_t c = 6; c <= 9; ++c) EXPECT_TRUE(report.colHidden(S, c)) << c;
    EXPECT_EQ(report.maxRows(S), 4 + 11);
    // The totals row, bold: each volume column the sum of its four rows.
    for (const std::int32_t c : {excavCol, pipeCol, granular, pea, sand, selected, backfill, arisings}) {
        double sum = 0;
        for (std::int32_t r = 11; r <= 14; ++r) sum += report.value(S, c, r);
        EXPECT_NEAR(report.value(S, c, 15), sum, 1e-9) << c;
        EXPECT_TRUE(report.fontBold(S, c, 15)) << c;
    }
    EXPECT_TRUE(report.fontBold(S, 2, 15));
    // The Length column has no total (nor is it hidden), and the Others
    // columns have none.
    EXPECT_EQ(report.text(S, lengthCol, 15), "");
    EXPECT_FALSE(report.colHidden(S, lengthCol));
    EXPECT_EQ(report.text(S, others, 15), "");
    EXPECT_EQ(report.text(S, others + 1, 15), "");
    // Outlines: the first type group from row 9 down, a fill group's title
    // row alone, and the Others group from row 8.
    const auto outlines = report.outlines(S);
    const auto outlined = [&](std::int32_t c, std::int32_t r, std::int32_t c2, std::int32_t r2) {
        return std::any_of(outlines.begin(), outlines.end(), [&](const CellOutline& o) {
            return o.block.col == c && o.block.row == r && o.block.col2 == c2 && (r2 == 0 || o.block.row2 == r2);
        });
    };
    EXPECT_TRUE(outlined(2, 9, 5, 0));
    EXPECT_TRUE(outlined(6, 9, 9, 15));          // and the second, down to the last table row
    EXPECT_TRUE(outlined(1, 10, 1, 15));         // the key column, down to the last table row
    EXPECT_TRUE(outlined(1, 8, 1, 10));          // the key's title rows
    EXPECT_TRUE(outlined(2, 9, lengthCol, 9));   // the type titles' row
    EXPECT_TRUE(outlined(2, 8, lengthCol, 8));   // the Pipe types title's row
    // The key's title on the left, the volume titles on the right.
    EXPECT_EQ(report.hAlign(S, 1, 9), HAlign::Left);
    EXPECT_EQ(report.hAlign(S, excavCol, 9), HAlign::Right);
    EXPECT_EQ(report.colWidth(S, 5), 8 * kCharacterWidthTwips);  // Make Up
    EXPECT_EQ(report.decimals(S, excavCol, 11), 2);
    const std::int32_t bedding = find(S, 8, "Bedding types");
    ASSERT_GT(bedding, 0);
    EXPECT_EQ(bedding, pipeCol + 1);  // the fill groups follow Pipe volume without a gap
    EXPECT_TRUE(outlined(2, 8, lengthCol, 10));  // the Pipe types group's title rows, Length included
    EXPECT_TRUE(outlined(bedding, 8, bedding + 1, 8));
    EXPECT_TRUE(outlined(bedding, 8, bedding + 1, 10));  // its titles, rows 8 to 10
    EXPECT_TRUE(outlined(bedding, 11, bedding + 1, 0));  // its data rows, from the first pipe's
    EXPECT_TRUE(outlined(others, 8, report.maxCols(S), 10));
    EXPECT_TRUE(outlined(others, 9, report.maxCols(S), 10));
    for (const std::int32_t c : {excavCol, pipeCol, backfill, arisings}) EXPECT_TRUE(outlined(c, 8, c, 10)) << c;
    // Row 10 as high as its two-line titles; the header lines span the sheet
    // but column 1.
    const CellFormat title = report.format(S, lengthCol, 10);
    EXPECT_GE(report.rowHeight(S, 10), 2 * title.fontSize * 20 * 1.25);
    for (const std::int32_t r : {2, 6}) {
        const auto header = report.cellSpan(S, 2, r);
        ASSERT_TRUE(header.has_value()) << r;
        EXPECT_EQ(header->cols, report.maxCols(S) - 1) << r;
    }
}

// Component rows written before they named their pipe's GUID: each pipe
// takes the first row of its down~up key, so the parallel MH01~MH02 pipe
// shows the first one's stub (1) and other text ("first").
TEST_F(ScheduleTest, ComponentRowsWithoutGuidsGoByTheirNodes) {
    for (std::int32_t r = 1; r <= 4; ++r) net.grid.setText(kPipeCompSheet, gColPipeCompGuidRef, r, "");
    build();
    const int S = 2;
    const std::int32_t others = find(S, 9, "Arisings  (m\xB3)") + 1;
    ASSERT_GT(others, 1);
    const char* const stubs[] = {"1", "", "", "1"};
    const char* const texts[] = {"first", "second", "gully", "first"};
    for (std::int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(report.text(S, 2, 11 + k), stubs[k]) << k;
        EXPECT_EQ(report.text(S, others, 11 + k), texts[k]) << k;
    }
    EXPECT_EQ(report.value(S, 2, 15), 2);
}

// The trench layers of two pipes worked by hand, each in the column of its
// material, and the totals of all four pipes.
//
// MH01~MH02: both chambers reach 0.7 m from their centres along the pipe
// (the 1.2 m wide chamber's half width and its 0.1 m wall; the round
// chamber's 0.6 m radius and wall), so the pipe runs 30 - 1.4 = 28.6 m
// between the outer walls in plan, L = sqrt(28.6^2 + 0.4^2) = 28.602797 m
// along its fall. Cover and invert both rise 0.4 m: 1.9 m deep throughout,
// beyond the wide-trench depth at both ends, so the trench has the S150's
// deep width, 1.0 m, all along. The pipe's outside radius is 0.085 m
// (0.022698 m2), wholly inside the 0.2 m side fill. Per metre: excavation
// (0.01 + 1.9 + 0.1) x 1.0 = 2.01, bedding 0.1, side fill 0.2 - 0.022698,
// selected fill 0.3, backfill 0.01 + 1.9 - 0.2 - 0.3 = 1.41, the pipe
// 0.022698; arisings (what the trench takes in but the backfill) 0.6.
// Between the inner walls (the length option in force) it is
// sqrt(28.8^2 + 0.4^2) = 28.802778 m.
//
// MH02~CP01 (S100, pea gravel): 12 - 0.7 - 0.35 = 10.95 m in plan, 0.95 m
// of fall, L = 10.991133 m; depths 1.75 m at MH02 and 1.10 m at CP01 sampled
// at 0, 10 m and L: mean 1.75 - 0.65 (10 + L) / 3L = 1.336205 m; both ends
// deep, width 0.9 m; outside radius 0.06 m (0.011310 m2). Excavation
// (0.11 + 1.336205) x 0.9 x L, bedding 0.1 x 0.9 x L, side fill
// (0.15 x 0.9 - 0.011310) L, selected fill 0.3 x 0.9 x L, backfill
// (0.01 + 1.336205 - 0.45) x 0.9 x L. Between the inner walls:
// sqrt(11.1^2 + 0.95^2) = 11.140579 m.
//
// The other two pipes, worked the same way: MH02~MH03 1.9 m deep at MH02 and
// 2.2 m at MH03 (mean over 0, 10, 20 m and L: 2.053664 m), and the parallel
// MH01~MH02, 1.85 m deep throughout.
TEST_F(ScheduleTest, PipeLayerVolumesWorkedByHand) {
    const int before = gUsersLengthChoice;
    gUsersLengthChoice = 2;
    build();
    gUsersLengthChoice = before;
    const int S = 2;
    const std::int32_t granular = find(S, 9, "granular  (m\xB3)"), pea = find(S, 9, "pea gravel  (m\xB3)");
    const std::int32_t sand = find(S, 9, "sand  (m\xB3)"), selected = find(S, 9, "selected  (m\xB3)");
    const std::int32_t backfill = find(S, 9, "Backfill  (m\xB3)"), arisings = find(S, 9, "Arisings  (m\xB3)");
    ASSERT_TRUE(granular && pea && sand && selected && backfill && arisings);
    const std::int32_t length = 10, excavation = 11, pipeVolume = 12;
    struct Case {
        const char* what;
        std::int32_t row;
        double length, excavation, pipe, bedding, sideFill, selectedFill, backfill, arisings;
        std::int32_t beddingCol, otherBeddingCol;
    };
    const Case cases[] = {
        {"MH01~MH02", 11, 28.802778, 57.491622, 0.649226, 2.860280, 5.071333, 8.580839, 40.329944, 17.161678,
         granular, pea},
        {"MH02~CP01", 13, 11.140579, 14.305885, 0.124307, 0.989202, 1.359496, 2.967606, 8.865275, 5.440611, pea,
         granular},
        {"totals", 15, 0, 189.745822, 2.071986, 8.580839, 16.573495, 28.710123, 132.820176, 56.925645, granular, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.length > 0) {
            EXPECT_NEAR(report.value(S, length, k.row), k.length, 1e-5);
        }
        EXPECT_NEAR(report.value(S, excavation, k.row), k.excavation, 1e-5);
        EXPECT_NEAR(report.value(S, pipeVolume, k.row), k.pipe, 1e-5);
        EXPECT_NEAR(report.value(S, k.beddingCol, k.row), k.bedding, 1e-5);
        if (k.otherBeddingCol > 0) {
            EXPECT_EQ(report.text(S, k.otherBeddingCol, k.row), "");
        }
        EXPECT_NEAR(report.value(S, sand, k.row), k.sideFill, 1e-5);
        EXPECT_NEAR(report.value(S, selected, k.row), k.selectedFill, 1e-5);
        EXPECT_NEAR(report.value(S, backfill, k.row), k.backfill, 1e-5);
        EXPECT_NEAR(report.value(S, arisings, k.row), k.arisings, 1e-5);
    }
    EXPECT_NEAR(report.value(S, pea, 15), 0.989202, 1e-5);
}

// The excavation of each chamber worked by hand: the depth is the Cover
// distance plus the Excavation distance below the invert, times the outer
// plan area. MH01 (1.2 x 1.5, 0.1 walls): 1.7 x 1.4 x 1.7 = 4.046; the round
// MH02 and MH03 (1.2 across, 0.1 walls, pi 0.7^2 = 1.539380): 1.8 and 2.2 m
// deep, 2.770885 and 3.386637; the round CP01 (0.6 across, 0.05 walls,
// pi 0.35^2 = 0.384845): 1.1 m, 0.423330; MH99, on no Nodes row, 0.
TEST_F(ScheduleTest, ChamberExcavationsWorkedByHand) {
    build();
    const std::int32_t excav = find(1, 9, "Excavation\n (m\xB3)");
    ASSERT_GT(excav, 0);
    const double volumes[] = {4.046, 2.770885, 0.423330, 3.386637, 0};
    for (std::int32_t k = 0; k < 5; ++k) EXPECT_NEAR(report.value(1, excav, 10 + k), volumes[k], 1e-6) << k;
    EXPECT_NEAR(report.value(1, excav, 15), 10.626851, 1e-6);
}

// The title rows as the user reads them: every group caption bold over its
// columns, the manhole and pipe rows in plain type, the Pipes sheet's
// single-column titles bold over rows 9 and 10, and no column of the Pipes
// sheet left without its width.
TEST_F(ScheduleTest, CaptionsBoldAndDataPlain) {
    build();
    for (const char* caption : {"Rings in Chamber", "Landings", "Tapers", "Rings in Shaft", "Slabs", "Others",
                                "Cover types", "Custom"}) {
        const std::int32_t c = find(1, 8, caption);
        ASSERT_GT(c, 0) << caption;
        EXPECT_TRUE(report.fontBold(1, c, 8)) << caption;
    }
    for (const char* caption : {"Pipe types", "Bedding types", "Side Fill types", "Selected Fill types", "Others"}) {
        const std::int32_t c = find(2, 8, caption);
        ASSERT_GT(c, 0) << caption;
        EXPECT_TRUE(report.fontBold(2, c, 8)) << caption;
    }
    EXPECT_TRUE(report.fontBold(2, 2, 9));  // the pipe type over its group
    for (std::int32_t row : {10, 11}) {
        EXPECT_FALSE(report.fontBold(1, 1, row)) << row;  // the manhole ID
        EXPECT_FALSE(report.fontBold(1, 2, row)) << row;  // its type
    }
    EXPECT_FALSE(report.fontBold(2, 1, 11));  // the pipe key
    for (const char* title : {"Pipe Segment (down~up)", "Excavation  (m\xB3)", "Pipe volume  (m\xB3)",
                              "granular  (m\xB3)", "Backfill  (m\xB3)", "Arisings  (m\xB3)"}) {
        const std::int32_t c = find(2, 9, title);
        ASSERT_GT(c, 0) << title;
        const auto span = report.cellSpan(2, c, 9);
        ASSERT_TRUE(span.has_value()) << title;
        EXPECT_EQ(*span, (CellSpan{c, 9, 1, 2})) << title;
        EXPECT_TRUE(report.fontBold(2, c, 9)) << title;
    }
    // Backfill and Arisings keep the grid's own width (that of an item
    // column), the key column the double width the header gave it.
    const double plain = report.colWidth(2, 3);
    ASSERT_GT(plain, 0);
    EXPECT_EQ(report.colWidth(2, find(2, 9, "Backfill  (m\xB3)")), plain);
    EXPECT_EQ(report.colWidth(2, find(2, 9, "Arisings  (m\xB3)")), plain);
    EXPECT_EQ(report.colWidth(2, 1), 2 * plain);
}

// Measured between the chamber centres (length option 1) MH01 -> MH02 is
// 30 m across and 0.4 m down: sqrt(30^2 + 0.4^2) = 30.0027.
TEST_F(ScheduleTest, PipeLengthsByTheLengthOption) {
    const int before = gUsersLengthChoice;
    gUsersLengthChoice = 1;
    build();
    gUsersLengthChoice = before;
    EXPECT_NEAR(report.value(2, 10, 11), std::hypot(30, 0.4), 5e-4);
    EXPECT_NEAR(report.value(2, 10, 14), std::hypot(30, 0.4), 5e-4);  // the parallel pipe: the same ends
}

TEST_F(ScheduleTest, ExcludedPipeClass) {
    build({"", "gully"});
    const int S = 2;
    EXPECT_EQ(report.text(S, 1, 13), "MH01~MH02");
    EXPECT_EQ(report.text(S, 1, 14), "Totals:");
    const std::int32_t pea = find(S, 9, "pea gravel  (m\xB3)");
    ASSERT_GT(pea, 0);
    EXPECT_TRUE(report.colHidden(S, pea));
    // The sheet still runs to the last table row its outlines reach (four
    // Pipes rows, the frozen rows and 2, less 1), below the totals.
    EXPECT_EQ(report.maxRows(S), 4 + report.rowsFrozen(S) + 2 - 1);
}

// ---- the command ---------------------------------------------------------------------

class StandInWindow : public MaterialsReportWindow {
public:
    void setCaption(const std::string& c) override { caption = c; }
    void setStatusText(const std::string& t) override { status = t; }
    Grid& fpMaterials() override { return grid; }
    void showModeless() override { shown = true; }
    std::string caption, status = "x";
    bool shown = false;
    Grid grid{1};
};

class CommandTest : public ScheduleTest {
protected:
    void SetUp() override {
        ScheduleTest::SetUp();
        gMaterialsReportFactory = [] { return std::make_unique<StandInWindow>(); };
    }
    void TearDown() override {
        ReleaseMaterialsReport();
        gMaterialsReportFactory = nullptr;
        gAskMaterialsOptions = nullptr;
    }
    ScriptedUi scripted;
    UiOverride over{scripted};
};

TEST_F(CommandTest, ShowsTheScheduleAfterTheOptions) {
    gAskMaterialsOptions = [](const Grid&, const std::string& file, MaterialsOptions& o) {
        EXPECT_EQ(file, "/projects/riverside.pvx");
        o.exclNodeClasses = "catchpit";
        return true;
    };
    ASSERT_TRUE(MaterialsScheduleReport(net.grid, "/projects/riverside.pvx"));
    auto* w = dynamic_cast<StandInWindow*>(CurrentMaterialsReport());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->shown);
    EXPECT_EQ(w->caption, "Report - Materials Schedule");
    EXPECT_EQ(w->status, "");
    EXPECT_EQ(w->grid.sheetCount(), 4);
    EXPECT_EQ(w->grid.text(1, 1, 13), "MH99");
    EXPECT_EQ(w->grid.activeSheet(), 1);
}

TEST_F(CommandTest, CancelShowsNothing) {
    gAskMaterialsOptions = [](const Grid&, const std::string&, MaterialsOptions&) { return false; };
    EXPECT_FALSE(MaterialsScheduleReport(net.grid, "/projects/riverside.pvx"));
    EXPECT_EQ(CurrentMaterialsReport(), nullptr);
    EXPECT_TRUE(scripted.boxes().empty());
}

TEST_F(CommandTest, ASheetWithoutDataIsNamed) {
    bool asked = false;
    gAskMaterialsOptions = [&asked](const Grid&, const std::string&, MaterialsOptions&) { return asked = true; };
    // One row is data enough.
    net.grid.clearRange(kPipeCompSheet, CellRange::block(1, 2, net.grid.maxCols(kPipeCompSheet), 4));
    ASSERT_EQ(net.grid.dataRowCnt(kPipeCompSheet), 1);
    EXPECT_TRUE(MaterialsScheduleReport(net.grid, "/projects/riverside.pvx"));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(scripted.boxes().empty());
    asked = false;
    net.grid.clearRange(kPipeCompSheet, CellRange::all());
    scripted.pushAnswer(vbOK);
    EXPECT_FALSE(MaterialsScheduleReport(net.grid, "/projects/riverside.pvx"));
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_EQ(scripted.boxes()[0].text, "Pipe Components tab doesn't have any data.");
    EXPECT_EQ(scripted.boxes()[0].title, "Report Missing Data");
    EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace fluvanta::reports
