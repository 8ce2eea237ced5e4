#include "common/files/HistoryPanel.h"

#include <algorithm>

#include "../../common/printing/PrintingTestSupport.h"
#include "common/ProjectSettings.h"
#include "common/printing/ListPrinting.h"
#include "platform/grid/Grid.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

struct HistoryPanelTest : test::PrintingTest {
    ScriptedUi ui;
    UiOverride uiGuard{ui};
    test::TempDir dir;
    std::string savedSysPath = gSysPath;

    void SetUp() override {
        test::PrintingTest::SetUp();
        ResetHistoryPanelHooks();
        gSysPath = dir.path().string() + "/";  // no kyr.ini: the printer is measured
    }
    void TearDown() override {
        ResetHistoryPanelHooks();
        ResetProjectSettings();
        gSysPath = savedSysPath;
        test::PrintingTest::TearDown();
    }
    static RecordingPrinter& printer() { return static_cast<RecordingPrinter&>(CurrentPrinter()); }
    static std::vector<std::string> textsOfPage(int page) {
        std::vector<std::string> out;
        for (const auto& p : printer().lastDocument()[page].primitives)
            if (p.kind == Primitive::Text && !p.text.empty()) out.push_back(p.text);
        return out;
    }
};

// A grid laid out as the history panel's sheet, holding `rows`.
void fillGrid(Grid& grid, const std::vector<std::vector<std::string>>& rows) {
    const char* titles[] = {"File", "Date", "Time", "User", "Event", "Detail", "Hidden"};
    grid.setMaxCols(1, 7);
    grid.setMaxRows(1, static_cast<std::int32_t>(rows.size()));
    for (int c = 1; c <= 7; ++c) {
        grid.setText(1, c, grid::kTitleRow, titles[c - 1]);
        grid.setColWidth(1, c, 1600);
    }
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 1; c <= 7; ++c) grid.setText(1, c, static_cast<std::int32_t>(r) + 1, rows[r][c - 1]);
}

TEST_F(HistoryPanelTest, TheHistoryModuleIsNotInstalledSoNothingIsListedOrArchived) {
    Grid grid;
    ShowHistoryPanel("", grid);
    SetupHistoryPanel(grid);
    EXPECT_EQ(grid.sheetCount(), 1);
    EXPECT_EQ(grid.dataRowCnt(1), 0);
    EXPECT_FALSE(ArchiveHistory());
    EXPECT_FALSE(ArchiveHistory("/jobs/net1.pvx"));
    std::vector<std::string> asked;
    gHistoryArchiver = [&](const std::string& path) {
        asked.push_back(path);
        return true;
    };
    EXPECT_TRUE(ArchiveHistory("/jobs/net1.pvx"));
    EXPECT_EQ(asked, std::vector<std::string>{"/jobs/net1.pvx"});
}

TEST_F(HistoryPanelTest, AnEmptyHistoryTellsTheUserThereIsNothingToPrint) {
    ui.pushAnswer(vbOK);
    Grid grid;
    fillGrid(grid, {});
    EXPECT_FALSE(PrintHistoryPanel(grid));
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kNothingToPrint);
    EXPECT_EQ(boxes[0].title, kHistoryReportTitle);
    EXPECT_EQ(printer().documentsFinished(), 0);
}

TEST_F(HistoryPanelTest, TheRowsArePrintedAsTheHistoryReportWithoutTheHiddenColumn) {
    gProjectName = "Kingsway";
    gOperator = "JB";
    Grid grid;
    fillGrid(grid, {
        {"net1.pvx", "01/02/2024", "10:00:00", "JB", "Note", "checked levels", "\\net1.pvx\\3"},
        {"site.gpf", "02/02/2024", "11:30:00", "AK", "Save", "", "\\coord\\site.gpf\\7"},
    });
    EXPECT_TRUE(PrintHistoryPanel(grid));
    EXPECT_TRUE(ui.boxes().empty());
    ASSERT_EQ(printer().documentsFinished(), 1);
    EXPECT_EQ(printer().lastDocumentName(), kHistoryReportTitle);
    const auto texts = textsOfPage(0);
    auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    auto holds = [&](const std::string& t) {
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& s) { return s.find(t) != s.npos; });
    };
    for (const char* t : {"File", "Detail", "net1.pvx", "checked levels", "site.gpf", "AK"}) EXPECT_TRUE(has(t)) << t;
    EXPECT_FALSE(has("Hidden"));
    EXPECT_FALSE(holds("\\net1.pvx\\3"));
    EXPECT_TRUE(holds("Kingsway"));
    EXPECT_TRUE(holds("JB"));
}

TEST_F(HistoryPanelTest, TheInstalledFunctionsServeThePanel) {
    Grid grid;
    std::vector<std::string> calls;
    gHistoryGridSetup = [&](Grid&) { calls.push_back("setup"); };
    gHistoryGridFill = [&](const std::string& subject, Grid&) { calls.push_back("fill " + subject); };
    gHistoryGridSort = [&](Grid&, std::int32_t col) { calls.push_back("sort " + std::to_string(col)); };
    gHistoryGridPrint = [&](Grid&) {
        calls.push_back("print");
        return true;
    };
    gHistoryReload = [&] { calls.push_back("reload"); };
    SetupHistoryPanel(grid);
    ShowHistoryPanel(".pvx", grid);
    SortHistoryPanel(grid, 4);
    EXPECT_TRUE(PrintHistoryPanel(grid));
    ReloadHistoryPanel();
    EXPECT_EQ(calls, (std::vector<std::string>{"setup", "fill .pvx", "sort 4", "print", "reload"}));
}

TEST_F(HistoryPanelTest, ARowsFileIsItsHiddenKeyUpToTheLastBackslash) {
    Grid grid;
    fillGrid(grid, {{"net1.pvx", "", "", "", "", "", "drains\\net1.pvx\\3"}, {"", "", "", "", "", "", "depot\\\\4"}});
    EXPECT_EQ(HistoryRowFile(grid, 1, 1), "drains\\net1.pvx");
    EXPECT_EQ(HistoryRowFile(grid, 1, 2), "depot\\");
    EXPECT_EQ(HistoryRowFile(grid, 1, 3), "");
    EXPECT_EQ(HistoryRowFile(grid, 1, 0), "");
}

// The history's search key for a path: the path in lower case without the
// project folder (every occurrence of it, in any letter case); the whole path
// in lower case outside the project or with none open. A type mask gives its
// extension part, "*.*" nothing.
TEST_F(HistoryPanelTest, SubjectsOfPathsAndMasks) {
    struct Case {
        const char* project;
        const char* path;
        const char* subject;
    } cases[] = {
        {"/Jobs/Depot", "/Jobs/Depot/Models/Net1.PVX", "/models/net1.pvx"},
        {"/Jobs/Depot", "/jobs/DEPOT/Models", "/models"},
        {"/Jobs/Depot", "/Jobs/Depot", ""},
        {"/Jobs/Depot", "/Other/Site/A.pvx", "/other/site/a.pvx"},
        {"", "/Jobs/Depot/Net1.PVX", "/jobs/depot/net1.pvx"},
        {"/Jobs/Depot", "/Jobs/Depot/Copy of /Jobs/Depot/x.pvx", "/copy of /x.pvx"},
    };
    for (const Case& c : cases) {
        gProjectFolder = c.project;
        EXPECT_EQ(HistorySubject(c.path), c.subject) << c.project << " " << c.path;
    }
    const std::pair<const char*, const char*> masks[] = {{"*.*", ""}, {"", ""}, {"*.PVX", ".PVX"}, {"*.gpf", ".gpf"}};
    for (const auto& [mask, subject] : masks) EXPECT_EQ(HistorySubjectForMask(mask), subject) << mask;
}

// A row's popup menu: Copy, a rule, Add Note; in open mode a rule and Open
// with the row's file as well.
TEST_F(HistoryPanelTest, ARowsMenuOffersOpenOnlyInOpenMode) {
    EXPECT_EQ(HistoryRowMenu(true, "drains\\net1.pvx"), (std::vector<std::string>{"Copy", "", "Add Note"}));
    EXPECT_EQ(HistoryRowMenu(false, "drains\\net1.pvx"),
              (std::vector<std::string>{"Copy", "", "Add Note", "", "Open drains\\net1.pvx"}));
}

}  // namespace
}  // namespace fluvanta
