#include <gtest/gtest.h>

#include <string>

#include "common/Folders.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/RecordingUi.h"
#include "reports/ReportsTestSupport.h"
#include "reports/pipedetails/PipePageList.h"
#include "reports/pipedetails/PipeReportSettings.h"

namespace fluvanta::reports {
namespace {

class PageListTest : public ::testing::Test {
protected:
    void pipe(std::int32_t row, const std::string& down, const std::string& up, const std::string& type) {
        test::SetPipeType(g, row, down, up, type);
        g.setText(kPipesSheet, gColPipeGuid, row, "{7A1C0E52-9D3B-4F61-A2E4-00000000000" + std::to_string(row % 10) + "}");
    }
    test::ReportWorksheets sheets;
    Grid& g = sheets.layOut(12);
};

TEST(PageText, FourDigitsAtLeast) {
    struct Case {
        std::int32_t page;
        const char* text;
    };
    const Case cases[] = {{1, "0001"}, {42, "0042"}, {9999, "9999"}, {10000, "10000"}, {12345, "12345"}};
    for (const auto& c : cases) EXPECT_EQ(PageText(c.page), c.text);
}

TEST_F(PageListTest, PagesInSheetOrderLeavingOutExcludedTypes) {
    pipe(1, "MH01", "MH02", "S150");
    pipe(2, "MH02", "MH03", "150");
    pipe(3, "", "", "S150");  // a row without nodes
    pipe(4, "MH03", "", "");
    pipe(5, "J(MH01,12.5,MH02)", "MH07", "S225");
    PipePageList list;
    LoadPipePages(g, "", list);
    ASSERT_EQ(list.rows.size(), 4u);
    EXPECT_EQ(list.rows[0].text, "0001");
    EXPECT_EQ(list.rows[0].key, "MH01~MH02");
    EXPECT_EQ(list.rows[2].key, "MH03~");
    EXPECT_EQ(list.rows[3].key, "J(MH01,12.5,MH02)~MH07");
    EXPECT_EQ(list.rows[3].sheetRow, 5);
    EXPECT_TRUE(list.rows[0].selected);
    EXPECT_EQ(list.current, 1);
    EXPECT_EQ(list.msg, "Missing 1 pipes.  Check that pipe type is valid, build information correct.");

    // S150 left out as a whole name: 150 stays; "(blank)" leaves out the empty type.
    LoadPipePages(g, "S150|(blank)", list);
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].key, "MH02~MH03");
    EXPECT_EQ(list.rows[0].text, "0001");
    // Excluded pipes are missing too: five data rows, two pages.
    EXPECT_EQ(list.msg, "Missing 3 pipes.  Check that pipe type is valid, build information correct.");

    LoadPipePages(g, "S150|150|S225|(blank)", list);
    EXPECT_TRUE(list.rows.empty());
    EXPECT_EQ(list.current, 0);
    EXPECT_EQ(list.msg, "Missing 5 pipes.  Check that pipe type is valid, build information correct.");
}

TEST_F(PageListTest, TenPipesThreeExcludedReportThreeMissing) {
    for (std::int32_t r = 1; r <= 10; ++r)
        pipe(r, "MH" + std::to_string(r + 10), "MH" + std::to_string(r + 11), r % 4 == 0 ? "S225" : "S150");
    PipePageList list;
    LoadPipePages(g, "", list);
    EXPECT_EQ(list.rows.size(), 10u);
    EXPECT_EQ(list.msg, "");
    LoadPipePages(g, "S225", list);  // rows 4 and 8
    EXPECT_EQ(list.rows.size(), 8u);
    EXPECT_EQ(list.msg, "Missing 2 pipes.  Check that pipe type is valid, build information correct.");
    pipe(12, "MH30", "MH31", "S225");  // row 11 stays empty within the data rows
    LoadPipePages(g, "S225", list);
    EXPECT_EQ(list.msg, "Missing 4 pipes.  Check that pipe type is valid, build information correct.");
    // Row 12 is the sheet's last: its pipe has a page too.
    LoadPipePages(g, "", list);
    ASSERT_EQ(list.rows.size(), 11u);
    EXPECT_EQ(list.rows.back().sheetRow, 12);
    EXPECT_EQ(list.rows.back().key, "MH30~MH31");
}

TEST_F(PageListTest, AnErrorWhileLoadingAsksAbortRetryOrIgnore) {
    for (std::int32_t r = 1; r <= 4; ++r)
        pipe(r, "MH0" + std::to_string(r), "MH0" + std::to_string(r + 1), "S150");
    struct Case {
        int answer;
        std::vector<std::string> keys;  // the pages made
        std::int32_t current;
        const char* msg;
    } cases[] = {
        {vbRetry, {"MH01~MH02", "MH02~MH03", "MH03~MH04", "MH04~MH05"}, 1, ""},
        {vbIgnore, {"MH01~MH02", "MH02~MH03", "MH04~MH05"}, 1,
         "Missing 1 pipes.  Check that pipe type is valid, build information correct."},
        {vbAbort, {"MH01~MH02", "MH02~MH03"}, 0,
         "Missing 2 pipes.  Check that pipe type is valid, build information correct."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ScriptedUi user;
        UiOverride scope{user};
        user.pushAnswer(c.answer);
        int failures = 0;
        PipePageList list;
        LoadPipePages(g, "", list, [&](std::int32_t row) {
            if (row == 3 && failures++ == 0) raiseError(7, "LoadPipePages");
        });
        ASSERT_EQ(user.boxes().size(), 1u);
        const UiEvent box = user.boxes().front();
        EXPECT_EQ(box.title, "Error loading report");
        EXPECT_EQ(box.text, "Error loading pipe(s) information.\r\nPipe tab row 3\r\nOut of memory");
        EXPECT_EQ(box.buttons, MsgButtons::AbortRetryIgnore);
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(box.defaultButton, 3);
        std::vector<std::string> keys;
        for (const auto& row : list.rows) keys.push_back(row.key);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(list.current, c.current);
        EXPECT_EQ(!list.rows.empty() && list.rows.front().selected, c.current == 1);
        EXPECT_EQ(list.msg, c.msg);
    }
}

TEST_F(PageListTest, SortingKeepsTheCurrentPipeAndShowsPositions) {
    pipe(1, "MH01", "MH02", "S150");
    pipe(2, "MH03", "MH04", "S150");
    pipe(3, "MH02", "MH03", "S150");
    PipePageList list;
    LoadPipePages(g, "", list);
    list.rows[2].selected = true;
    EXPECT_EQ(SelectedPagesText(list), "1,3");
    SortPageList(list, 2);
    EXPECT_EQ(list.rows[0].key, "MH01~MH02");
    EXPECT_EQ(list.rows[1].key, "MH02~MH03");
    EXPECT_EQ(list.current, 1);
    EXPECT_EQ(SelectedPagesText(list), "1,2");
    SortPageList(list, 2);  // again: descending
    EXPECT_EQ(list.rows[0].key, "MH03~MH04");
    EXPECT_EQ(list.current, 3);
    EXPECT_EQ(list.rows[0].text, "0002");
    SortPageList(list, 1);
    EXPECT_EQ(list.rows[0].text, "0001");
    SortPageList(list, 3);  // not a sorting column
    EXPECT_EQ(list.sortColumn, 1);
    // Parallel pipes share a key: sorted by it they keep their sheet order.
    pipe(4, "MH01", "MH02", "S150");
    LoadPipePages(g, "", list);
    SortPageList(list, 2);
    EXPECT_EQ(list.rows[0].text, "0001");
    EXPECT_EQ(list.rows[1].text, "0004");
    // Descending as well: MH03~MH04 (page 0002), MH02~MH03 (0003), then the
    // pair still in sheet order.
    SortPageList(list, 2);
    EXPECT_EQ(list.rows[0].text, "0002");
    EXPECT_EQ(list.rows[1].text, "0003");
    EXPECT_EQ(list.rows[2].text, "0001");
    EXPECT_EQ(list.rows[3].text, "0004");
    // A list without a current page (or without pages) sorts and still has none.
    list.current = 0;
    SortPageList(list, 1);
    EXPECT_EQ(list.current, 0);
    PipePageList empty;
    SortPageList(empty, 2);
    EXPECT_EQ(empty.current, 0);
}

// A report of more than 9999 pages: the page column sorts by page number,
// both ways, and the current pipe stays current.
TEST(PageListSorting, PagesPastTenThousandSortByTheirNumber) {
    PipePageList list;
    const std::int32_t pages[] = {10000, 1001, 999, 1000, 10001, 2};
    for (std::int32_t p : pages) list.rows.push_back({PageText(p), "MH" + std::to_string(p) + "~MH" + std::to_string(p + 1),
                                                      "", "", p, false});
    list.current = 1;  // page 10000
    const auto order = [&] {
        std::vector<std::string> texts;
        for (const auto& r : list.rows) texts.push_back(r.text);
        return texts;
    };
    SortPageList(list, 1);
    EXPECT_EQ(order(), (std::vector<std::string>{"0002", "0999", "1000", "1001", "10000", "10001"}));
    EXPECT_EQ(list.current, 5);
    SortPageList(list, 1);
    EXPECT_EQ(order(), (std::vector<std::string>{"10001", "10000", "1001", "1000", "0999", "0002"}));
    EXPECT_EQ(list.current, 2);
}

TEST(PipeReportSettings, DefaultsStoredValuesAndRoundTrip) {
    test::TempDir dir;
    const std::string file = dir.file("Sample.pvx");
    test::writeFileBytes(file, "[Pipe Details Report]\nshowLegend=2\nshowCompass=1\ntravellerHt=\npipeGradient=Not Found\n"
                               "showTrJcGraphic=2\nshowCrossSec=\nexclude pipe types=S150\n");
    PipeReportOptions o;
    LoadPipeReportSettings(file, o);
    EXPECT_FALSE(o.chkShow[kShowLegend]);  // only 1 ticks a box
    EXPECT_TRUE(o.chkShow[kShowCompass]);
    EXPECT_EQ(o.txtTrvHt, "2.5");
    EXPECT_EQ(o.optPipeGradient, kGradientChosenLength);  // "Not Found" counts as absent
    EXPECT_EQ(o.optTrJcGraphic, kNoGraphic);
    EXPECT_TRUE(o.chkShow[kShowCrossSection]);  // empty: the default stays
    EXPECT_FALSE(o.chkShow[kShowTitleGradient]);
    EXPECT_EQ(o.exclPipeTypes, "S150");
    EXPECT_EQ(o.exclPipeClasses, "");

    o.txtTrvHt = "3.0";
    o.chkPipeVolShow = true;
    o.optPipeGradient = kGradientCentreToCentre;
    SavePipeReportSettings(file, o);
    PipeReportOptions back;
    LoadPipeReportSettings(file, back);
    EXPECT_EQ(back.txtTrvHt, "3.0");
    EXPECT_TRUE(back.chkPipeVolShow);
    EXPECT_EQ(back.optPipeGradient, kGradientCentreToCentre);
    EXPECT_EQ(back.optTrJcGraphic, kNoGraphic);
    EXPECT_EQ(back.chkShow, o.chkShow);
    EXPECT_EQ(IniFile(file).keyNames(kPipeDetailsSection).front(), "showLegend");

    PipeReportOptions fresh;
    LoadPipeReportSettings(dir.file("none.pvx"), fresh);
    EXPECT_TRUE(fresh.chkShow[kShowLegend]);
    EXPECT_EQ(fresh.optTrJcGraphic, kTravellerGraphic);
}

// Options kept where the network file cannot be written (its folder gone, a
// file standing in its place): told once, the disc unchanged, nothing thrown.
TEST(PipeReportSettings, OptionsThatCannotBeKeptAreToldOnce) {
    test::TempDir dir;
    const std::string blocker = dir.file("Sample");
    test::writeFileBytes(blocker, "job notes\r\n");
    ResetFolderState();
    ScriptedUi user;
    UiOverride over(user);
    user.pushAnswer(vbOK);
    PipeReportOptions o;
    o.txtTrvHt = "3.0";
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        ASSERT_NO_THROW(SavePipeReportSettings(blocker + "/Sample.pvx", o));
        ASSERT_EQ(user.boxes().size(), 1u);
        EXPECT_EQ(user.boxes()[0].title, "Settings Not Saved");
        EXPECT_NE(user.boxes()[0].text.find(blocker + "/Sample.pvx"), std::string::npos);
        EXPECT_EQ(test::readFileBytes(blocker), "job notes\r\n");
    }
    ResetFolderState();
}

// A value no option can take stops the reading at its key with an error that
// names it; the keys before it are applied, the ones after it are not.
TEST(PipeReportSettings, AValueNoOptionCanTakeStopsTheReadingAtItsKey) {
    struct Case {
        const char* section;  // the lines after the section name
        int error;            // 0: read whole
        const char* named;    // in the error's description
        const char* height;   // the traveller height after the reading
        bool legend, crossSection, volumes;
        int gradient;
    } cases[] = {
        {"showLegend=0\ntravellerHt=Not Found\nshowCrossSec=0\npipeGradient=0\npipevolOptions=1\n", 0, "", "2.5",
         false, false, true, kGradientCentreToCentre},
        {"showLegend=0\ntravellerHt=tall\nshowCrossSec=yes\npipevolOptions=1\n", 13, "showCrossSec=yes", "tall",
         false, true, false, kGradientChosenLength},
        {"showLegend=abc\ntravellerHt=3.0\n", 13, "showLegend=abc", "2.5", true, true, false,
         kGradientChosenLength},
        {"showCrossSec=0\npipeGradient=2\npipevolOptions=1\n", 340, "pipeGradient", "2.5", true, false, false,
         kGradientChosenLength},
        {"showCrossSec=0\npipeGradient=-1\n", 340, "pipeGradient", "2.5", true, false, false,
         kGradientChosenLength},
        {"showLegend=0\nshowTrJcGraphic=3\npipevolOptions=1\n", 340, "showTrJcGraphic", "2.5", false, true, false,
         kGradientChosenLength},
        // Too large for a whole number: no box's 1, no option.
        {"showLegend=40000\npipeGradient=1e9\n", 340, "pipeGradient", "2.5", false, true, false,
         kGradientChosenLength},
        // The whole numbers run from -32768 to 32767; beyond, the box names -1.
        {"pipeGradient=32767\n", 340, "'32767'", "2.5", true, true, false, kGradientChosenLength},
        {"pipeGradient=32768\n", 340, "'-1'", "2.5", true, true, false, kGradientChosenLength},
        {"pipeGradient=-32768\n", 340, "'-32768'", "2.5", true, true, false, kGradientChosenLength},
        {"pipeGradient=-32769\n", 340, "'-1'", "2.5", true, true, false, kGradientChosenLength},
        // A whole number is taken rounded: 0.6 is 1, 1.5 is 2.
        {"showLegend=0.6\nshowCrossSec=1.5\npipeGradient=0.4\n", 0, "", "2.5", true, false, false,
         kGradientCentreToCentre},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        test::TempDir dir;
        const std::string file = dir.file("Riverside.pvx");
        test::writeFileBytes(file, std::string("[Pipe Details Report]\n") + c.section);
        PipeReportOptions o;
        int error = 0;
        std::string description;
        try {
            LoadPipeReportSettings(file, o);
        } catch (const RuntimeError& e) {
            error = e.number();
            description = e.description();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_NE(description.find(c.named), std::string::npos) << description;
        EXPECT_EQ(o.txtTrvHt, c.height);
        EXPECT_EQ(o.chkShow[kShowLegend], c.legend);
        EXPECT_EQ(o.chkShow[kShowCrossSection], c.crossSection);
        EXPECT_EQ(o.chkPipeVolShow, c.volumes);
        EXPECT_EQ(o.optPipeGradient, c.gradient);
    }
}

// Each option changed alone comes back alone after a print run stores the
// section and the window opens again: no key written for another, none
// read into another.
TEST(PipeReportSettings, EachOptionChangedAloneComesBackAlone) {
    struct Case {
        const char* what;
        void (*change)(PipeReportOptions&);
    };
    const Case cases[] = {
        {"legend", [](PipeReportOptions& o) { o.chkShow[kShowLegend] = false; }},
        {"compass", [](PipeReportOptions& o) { o.chkShow[kShowCompass] = false; }},
        {"gradient in header", [](PipeReportOptions& o) { o.chkShow[kShowTitleGradient] = true; }},
        {"junction text", [](PipeReportOptions& o) { o.chkShow[kShowJunctionText] = false; }},
        {"invert levels", [](PipeReportOptions& o) { o.chkShow[kShowInvertLevels] = false; }},
        {"cross section", [](PipeReportOptions& o) { o.chkShow[kShowCrossSection] = false; }},
        {"pipe flow", [](PipeReportOptions& o) { o.chkShow[kShowPipeFlow] = false; }},
        {"components graphic", [](PipeReportOptions& o) { o.chkShow[kShowComponentsGraphic] = false; }},
        {"pipe components", [](PipeReportOptions& o) { o.chkPipeCompShow = true; }},
        {"pipe volumes", [](PipeReportOptions& o) { o.chkPipeVolShow = true; }},
        {"junction graphic", [](PipeReportOptions& o) { o.optTrJcGraphic = kJunctionGraphic; }},
        {"no graphic", [](PipeReportOptions& o) { o.optTrJcGraphic = kNoGraphic; }},
        {"centre to centre", [](PipeReportOptions& o) { o.optPipeGradient = kGradientCentreToCentre; }},
        {"traveller height", [](PipeReportOptions& o) { o.txtTrvHt = "1.75"; }},
        {"pipe classes", [](PipeReportOptions& o) { o.exclPipeClasses = "foul"; }},
        {"pipe types", [](PipeReportOptions& o) { o.exclPipeTypes = "S150|S225"; }},
    };
    const auto same = [](const PipeReportOptions& a, const PipeReportOptions& b) {
        return a.chkShow == b.chkShow && a.optTrJcGraphic == b.optTrJcGraphic &&
               a.optPipeGradient == b.optPipeGradient && a.chkPipeCompShow == b.chkPipeCompShow &&
               a.chkPipeVolShow == b.chkPipeVolShow && a.txtTrvHt == b.txtTrvHt &&
               a.exclPipeClasses == b.exclPipeClasses && a.exclPipeTypes == b.exclPipeTypes;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string file = dir.file("Riverside.pvx");
        test::writeFileBytes(file, "[Network]\nname=Riverside\n");
        PipeReportOptions changed;
        c.change(changed);
        ASSERT_FALSE(same(changed, PipeReportOptions{})) << "the case changes an option";
        SavePipeReportSettings(file, changed);
        PipeReportOptions back;  // the window's defaults
        LoadPipeReportSettings(file, back);
        EXPECT_TRUE(same(back, changed));
        EXPECT_EQ(IniFile(file).value("Network", "name").value_or(""), "Riverside") << "the rest of the file stays";
    }
}

}  // namespace
}  // namespace fluvanta::reports
