// File > Import from the main window with the import windows installed: the
// sample survey reaches the Nodes sheet through the Excel wizard and through
// the node import viewer, answered as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "exchange/imports/forms/ImportForms.h"
#include "exchange/imports/forms/ImportViewerForm.h"
#include "exchange/imports/forms/ImportWizardForms.h"
#include "common/document/DocumentState.h"
#include "network/worksheets/WorksheetColumns.h"
#include "support/AppTestSupport.h"

namespace fluvanta::test {
namespace {

class ImportMenuTest : public AppTest {
protected:
    void TearDown() override {
        forms::RemoveImportForms();
        AppTest::TearDown();
    }
    static std::string sample(const char* name) {
        return fixturePath(std::string("../../samples/projects/Sample/Survey/") + name);
    }
    template <class W>
    static W* shown() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<W*>(top); w && w->isVisible()) return w;
        return nullptr;
    }
    std::vector<std::vector<std::string>> nodes(int cols) const {
        std::vector<std::vector<std::string>> rows;
        const Grid& g = WorksheetGrid();
        for (std::int32_t r = 1; r <= g.dataRowCnt(kNodesSheet); ++r) {
            std::vector<std::string> row;
            const std::int32_t c[] = {gColNodeId, gColNodeEasting, gColNodeNorthing, gColNodeCoverLevel,
                                      gColNodeInvertLevel, gColNodeDepth, gColNodeType};
            for (int i = 0; i < cols; ++i) row.push_back(g.text(kNodesSheet, c[i], r));
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(ImportMenuTest, ImportXlsPutsTheWorkbookColumnsOnTheNodesSheetAndRecalculates) {
    MainWindow& w = start();
    forms::InstallImportForms(nullptr);
    ui->pushFile(sample("Manhole survey.xlsx"));
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto* d = shown<forms::Pvx_ImportAscii>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Import Excel Wizard");
        d->btnFileOpen->click();
        d->txtNstartrow->setText("2");
        for (int i = 0; i < 5; ++i) d->cboNcolumn[static_cast<std::size_t>(i)]->setCurrentIndex(i + 1);
        d->cboNcolumn[6]->setCurrentIndex(6);
        answered = true;
        d->OKButton->click();
    });
    w.MenuClick(Menu::FileImport, gMnuImportXls);
    ASSERT_TRUE(answered);
    EXPECT_EQ(w.currentSheet, 1);
    EXPECT_TRUE(gNetworkModified);
    const auto rows = nodes(7);
    ASSERT_EQ(rows.size(), 8u);
    // The cells arrive as the workbook gives them; the depth comes from the
    // recalculation.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"SV01", "400300", "200110", "11.05", "8.45", "2.600", "F3C_1800"}));
    EXPECT_EQ(rows[7][0], "SV08");
    EXPECT_EQ(rows[7][5], "3.500");  // 10.30 - 6.80, by the recalculation
}

TEST_F(ImportMenuTest, ImportNodesTakesTheViewersRowsOntoTheNodesSheet) {
    MainWindow& w = start();
    forms::InstallImportForms(nullptr);
    std::vector<std::string> keys;
    gCommands.toolbarButtonClick = [&](MainWindowState&, int, const std::string& key) { keys.push_back(key); };
    QTimer::singleShot(0, [&] {
        auto* v = shown<forms::importViewer>();
        ASSERT_NE(v, nullptr);
        v->loadFile(sample("Manhole survey.csv"));
        // The first column is the node ID (its default title is "ID"), the
        // sixth holds the node type, not a depth.
        v->logic().pointsGrid().setActiveCell(1, 1, 3);
        v->logic().MNU_Cols_Click(1);
        v->logic().pointsGrid().setActiveCell(1, 6, 3);
        v->logic().MNU_Cols_Click(7);
        // The file has no rotation: its empty column would refuse every row.
        v->logic().pointsGrid().setActiveCell(1, 8, 3);
        v->logic().MNU_Cols_Click(11);
        v->importAllPanel->click();  // the two heading lines have no numbers and stay out
    });
    w.MenuClick(Menu::FileImport, gMnuImportNodes);
    const auto rows = nodes(7);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"SV02", "400320.000", "200135.000", "10.950", "8.200", "2.750",
                                                 "F3B_1500"}));
    EXPECT_EQ(keys, (std::vector<std::string>{"zoomextents"}));
    EXPECT_TRUE(gNetworkModified);
    EXPECT_EQ(shown<forms::importViewer>(), nullptr);
}

}  // namespace
}  // namespace fluvanta::test
