#include "exchange/imports/AsciiImportWizard.h"

#include <gtest/gtest.h>

#include "network/file/NetworkFileTestSupport.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta {
namespace {

class Wizard : public test::NetworkFileTest {
protected:
    std::string writeLines(int n, const std::string& head = "") {
        std::string text = head;
        for (int i = 1; i <= n; ++i)
            text += "MH" + std::to_string(i) + ";" + std::to_string(400000 + i * 10) + ";200000;12.5\r\n";
        const std::string f = file("survey.txt");
        test::writeFileBytes(f, text);
        return f;
    }
    ScriptedUi ui;
    UiOverride guard{ui};
};

TEST_F(Wizard, SampleIsTheFirstThirtyLines) {
    AsciiImportWizard w(1);
    const std::string sample = w.readSample(writeLines(45));
    EXPECT_EQ(SplitLines(sample).size(), 30u);
    EXPECT_EQ(SplitLines(w.readSample(writeLines(12))).size(), 12u);
    EXPECT_EQ(AsciiImportWizard(1).readSample(file("none.txt")), "");
    EXPECT_EQ(ColumnLetters(1), "A");
    EXPECT_EQ(ColumnLetters(27), "AA");
}

TEST_F(Wizard, ParseSkipsEmptyLinesAndHeaderRowsAndWidensToTheLongestLine) {
    const std::string f = file("mixed.txt");
    test::writeFileBytes(f, "\r\nTitle\r\nID,E\r\na,b,c\r\n\r\na,b,c,d,e\r\na,b,c,d\r\n");
    AsciiImportWizard w(1);
    w.readSample(f);
    w.headerRows = 2;
    w.refresh();
    EXPECT_EQ(w.importGrid().maxRows(1), 3);
    EXPECT_EQ(w.importGrid().maxCols(1), 5);
    EXPECT_EQ(w.importGrid().text(1, 3, 1), "c");
    EXPECT_EQ(w.importGrid().text(1, 5, 1), "");
    EXPECT_EQ(w.importGrid().text(1, 5, 2), "e");
    w.readSample(writeLines(120));
    w.delimiter = ";";
    w.headerRows = 0;
    w.refresh();
    EXPECT_EQ(w.importGrid().maxRows(1), 120);
}

TEST_F(Wizard, AppendAndReplaceTheNodes) {
    Grid& g = grid();
    for (int r = 1; r <= 3; ++r) g.setText(kNodesSheet, gColNodeId, r, "OLD" + std::to_string(r));
    g.setMaxRows(kNodesSheet, 3);
    AsciiImportWizard w(1);
    w.readSample(writeLines(12));
    w.delimiter = ";";
    w.refresh();
    ASSERT_TRUE(w.toMapping());
    EXPECT_EQ(w.nodes.stopRow, 12);
    EXPECT_EQ(w.pipes.startRow, 0);
    w.nodes.stopRow = 10;
    w.nodeColumns[0] = 1;  // NODE ID from A
    w.nodeColumns[1] = 2;  // EASTING from B
    ASSERT_TRUE(w.finish(g));
    EXPECT_EQ(g.maxRows(kNodesSheet), 13);
    EXPECT_EQ(g.text(kNodesSheet, gColNodeId, 3), "OLD3");
    EXPECT_EQ(g.text(kNodesSheet, gColNodeId, 4), "MH1");
    EXPECT_EQ(g.text(kNodesSheet, gColNodeEasting, 13), "400100");
    EXPECT_EQ(g.text(kNodesSheet, gColNodeNorthing, 4), "");  // not associated
    // Replace: asked first; No changes nothing.
    w.nodes.append = false;
    ui.pushAnswer(vbNo);
    EXPECT_FALSE(w.finish(g));
    EXPECT_EQ(g.maxRows(kNodesSheet), 13);
    ui.pushAnswer(vbYes);
    ASSERT_TRUE(w.finish(g));
    EXPECT_EQ(g.maxRows(kNodesSheet), 10);
    EXPECT_EQ(g.text(kNodesSheet, gColNodeId, 1), "MH1");
    EXPECT_EQ(ui.boxes().back().title, "Import ASCII");
    // Neither half ticked: nothing touched.
    w.nodes.import = false;
    EXPECT_TRUE(w.finish(g));
    EXPECT_EQ(g.maxRows(kNodesSheet), 10);
}

TEST_F(Wizard, ExcelModeRefusesAFileThatIsNoWorkbook) {
    AsciiImportWizard w(2);
    w.currentFile = writeLines(3);
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(w.toMapping());
    EXPECT_EQ(ui.boxes().back().title, "File Import Error");
}

}  // namespace
}  // namespace fluvanta
