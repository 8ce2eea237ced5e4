#include "app/filedialog/HistoryPanel.h"

#include <algorithm>

#include "../../common/printing/PrintingTestSupport.h"
#include "common/ProjectSettings.h"
#include "common/printing/ListPrinting.h"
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

TEST_F(HistoryPanelTest, TheHistoryModuleIsNotInstalledSoNothingIsListedOrArchived) {
    EXPECT_TRUE(DisplayHistoryFile("").empty());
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
    EXPECT_FALSE(PrintHistoryReport({}));
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kNothingToPrint);
    EXPECT_EQ(boxes[0].title, kHistoryReportTitle);
    EXPECT_EQ(printer().documentsFinished(), 0);
}

TEST_F(HistoryPanelTest, TheRowsArePrintedAsTheHistoryReportWithoutTheHiddenColumn) {
    gProjectName = "Kingsway";
    gOperator = "JB";
    const std::vector<HistoryEntry> rows = {
        {"net1.pvx", "01/02/2024", "10:00:00", "JB", "Note", "checked levels", "\\net1.pvx\\3"},
        {"site.gpf", "02/02/2024", "11:30:00", "AK", "Save", "", "\\coord\\site.gpf\\7"},
    };
    EXPECT_TRUE(PrintHistoryReport(rows));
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

}  // namespace
}  // namespace fluvanta
