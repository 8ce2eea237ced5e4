#include "exchange/imports/forms/ImportWizardForms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest/QTest>

#include "common/DialogResult.h"
#include "network/file/NetworkFileTestSupport.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/ui/RecordingUi.h"

namespace fluvanta {
namespace {

class ImportWizardForm : public test::NetworkFileTest {
protected:
    void shot(QWidget& w, const char* name) {
        w.show();
        QApplication::processEvents();
        w.grab().save(QString::fromStdString(test::screenshotPath(dir_, name)));
    }
    std::string sample(const char* name) {
        return test::fixturePath(std::string("../../samples/projects/Sample/Survey/") + name);
    }
    ScriptedUi ui;
    UiOverride guard{ui};
};

// The sample survey through the three pages of the text wizard onto the
// Nodes sheet, appended below the rows already there.
TEST_F(ImportWizardForm, DelimitedTextThroughTheThreePages) {
    ResetImportWizardFolders();
    Grid& g = grid();
    g.setText(kNodesSheet, gColNodeId, 1, "MH01");
    forms::Pvx_ImportAscii w(nullptr, 1);
    w.masterGrid = &g;
    EXPECT_EQ(w.windowTitle(), "Import ASCII Wizard - Step 1 of 3");
    EXPECT_FALSE(w.NextButton->isEnabled());
    ui.pushFile(sample("Manhole survey.csv"));
    w.btnFileOpen->click();
    EXPECT_TRUE(w.NextButton->isEnabled());
    EXPECT_TRUE(w.txtSrcSample->toPlainText().startsWith("Manhole survey, Site 2"));
    shot(w, "import-ascii-1.png");

    w.NextButton->click();
    EXPECT_EQ(w.windowTitle(), "Import ASCII Wizard - Step 2 of 3");
    EXPECT_EQ(w.pages->currentWidget(), w.frameParse);
    EXPECT_FALSE(w.txtDelim->isEnabled());
    EXPECT_FALSE(w.txtHdr->isVisibleTo(&w));
    w.optHdr[1]->setChecked(true);
    EXPECT_TRUE(w.txtHdr->isVisibleTo(&w));
    w.txtHdr->setText("2");
    w.btnRefresh->click();
    EXPECT_EQ(w.logic().importGrid().maxRows(1), 8);
    EXPECT_EQ(w.logic().importGrid().text(1, 1, 1), "SV01");
    shot(w, "import-ascii-2.png");

    w.NextButton->click();
    EXPECT_EQ(w.pages->currentWidget(), w.frameMapping);
    EXPECT_TRUE(w.OKButton->isEnabled());
    EXPECT_FALSE(w.NextButton->isEnabled());
    EXPECT_EQ(w.txtNstartrow->text(), "1");
    EXPECT_EQ(w.txtNstoprow->text(), "8");
    EXPECT_EQ(w.txtPstartrow->text(), "0");
    ASSERT_EQ(w.cboNcolumn[0]->count(), 7);  // empty, A..F
    EXPECT_EQ(w.cboNcolumn[0]->itemText(6), "F");
    w.cboNcolumn[0]->setCurrentIndex(1);  // NODE ID: A
    w.cboNcolumn[1]->setCurrentIndex(2);  // EASTING: B
    w.cboNcolumn[2]->setCurrentIndex(3);  // NORTHING: C
    w.cboNcolumn[3]->setCurrentIndex(4);  // COVER LEVEL: D
    w.cboNcolumn[4]->setCurrentIndex(5);  // INVERT LEVEL: E
    w.cboNcolumn[6]->setCurrentIndex(6);  // TYPE: F
    w.txtNstartrow->setText("2");
    shot(w, "import-ascii-3.png");
    gDialogOK = false;
    w.OKButton->click();
    EXPECT_TRUE(gDialogOK);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(g.text(kNodesSheet, gColNodeId, 1), "MH01");
    EXPECT_EQ(g.text(kNodesSheet, gColNodeId, 2), "SV02");
    EXPECT_EQ(g.text(kNodesSheet, gColNodeNorthing, 2), "200135.000");
    EXPECT_EQ(g.text(kNodesSheet, gColNodeInvertLevel, 8), "6.80");
    EXPECT_EQ(g.text(kNodesSheet, gColNodeType, 8), "F3B_1500");
    EXPECT_EQ(g.text(kNodesSheet, gColNodeDepth, 8), "");
    EXPECT_EQ(g.dataRowCnt(kNodesSheet), 8);
}

TEST_F(ImportWizardForm, OtherDelimiterAndQualifierReachTheParse) {
    const std::string f = file("quoted.txt");
    test::writeFileBytes(f, "'MH 1'|400010|200005\r\n'MH|2'|400020|200015\r\n");
    forms::Pvx_ImportAscii w(nullptr, 1);
    w.logic().takeFile(f);
    w.showState();
    w.NextButton->click();
    w.optDelim[4]->setChecked(true);
    EXPECT_TRUE(w.txtDelim->isEnabled());
    w.txtDelim->setText("|");
    w.optCellDelim[1]->setChecked(true);
    EXPECT_TRUE(w.frameTextQual->isVisibleTo(&w));
    w.optTextQual[1]->setChecked(true);
    w.btnRefresh->click();
    EXPECT_EQ(w.logic().importGrid().text(1, 1, 2), "MH|2");
    EXPECT_EQ(w.logic().importGrid().maxCols(1), 3);
    w.optDelim[0]->setChecked(true);  // another delimiter empties the box
    EXPECT_EQ(w.txtDelim->text(), "");
    w.BackButton->click();
    EXPECT_EQ(w.pages->currentWidget(), w.frameLocate);
    w.CancelButton->click();
    EXPECT_FALSE(gDialogOK);
}

// The parsing choices typed on the second page outlive Back and Next: back
// to the first page and forward again, the file is parsed with them once
// more, and the mapping offers the columns they give, each value reaching
// its own field.
TEST_F(ImportWizardForm, TypedParsingChoicesOutliveBackAndNext) {
    const std::string f = file("levels.txt");
    test::writeFileBytes(f, "ID;E;N;CL\r\n"
                            "MH1;1000.000;2000.000;45.20\r\n"
                            "MH2;1010.000;2005.000;44.90\r\n"
                            "MH3;1020.000;2010.000;44.60\r\n");
    Grid& g = grid();
    forms::Pvx_ImportAscii w(nullptr, 1);
    w.masterGrid = &g;
    w.show();
    QApplication::processEvents();
    ui.pushFile(f);
    QTest::mouseClick(w.btnFileOpen, Qt::LeftButton);
    QTest::mouseClick(w.NextButton, Qt::LeftButton);
    ASSERT_EQ(w.pages->currentWidget(), w.frameParse);
    // A radio button answers a click on its mark.
    const auto onMark = [](QWidget* b) { return QPoint(8, b->height() / 2); };
    QTest::mouseClick(w.optDelim[4], Qt::LeftButton, {}, onMark(w.optDelim[4]));
    QTest::keyClicks(w.txtDelim, ";");
    QTest::mouseClick(w.optHdr[1], Qt::LeftButton, {}, onMark(w.optHdr[1]));
    QTest::mouseClick(w.txtHdr, Qt::LeftButton);
    QTest::keyClicks(w.txtHdr, "1");
    QTest::mouseClick(w.btnRefresh, Qt::LeftButton);
    EXPECT_EQ(w.logic().importGrid().dataRowCnt(1), 3);
    EXPECT_EQ(w.logic().importGrid().text(1, 1, 1), "MH1");
    QTest::mouseClick(w.NextButton, Qt::LeftButton);
    ASSERT_EQ(w.pages->currentWidget(), w.frameMapping);
    QTest::mouseClick(w.BackButton, Qt::LeftButton);
    QTest::mouseClick(w.BackButton, Qt::LeftButton);
    ASSERT_EQ(w.pages->currentWidget(), w.frameLocate);
    QTest::mouseClick(w.NextButton, Qt::LeftButton);
    ASSERT_EQ(w.pages->currentWidget(), w.frameParse);
    EXPECT_TRUE(w.optDelim[4]->isChecked());
    EXPECT_EQ(w.txtDelim->text(), ";");
    EXPECT_TRUE(w.optHdr[1]->isChecked());
    EXPECT_EQ(w.txtHdr->text(), "1");
    EXPECT_EQ(w.logic().importGrid().dataRowCnt(1), 3);
    EXPECT_EQ(w.logic().importGrid().text(1, 1, 1), "MH1");
    QTest::mouseClick(w.NextButton, Qt::LeftButton);
    ASSERT_EQ(w.pages->currentWidget(), w.frameMapping);
    ASSERT_EQ(w.cboNcolumn[0]->count(), 5);  // empty, A..D
    EXPECT_EQ(w.txtNstoprow->text(), "3");
    for (int k = 0; k < 4; ++k) w.cboNcolumn[static_cast<std::size_t>(k)]->setCurrentIndex(k + 1);
    QTest::mouseClick(w.OKButton, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    const struct {
        std::int32_t col;
        const char* values[3];
    } expected[] = {{gColNodeId, {"MH1", "MH2", "MH3"}},
                    {gColNodeEasting, {"1000.000", "1010.000", "1020.000"}},
                    {gColNodeNorthing, {"2000.000", "2005.000", "2010.000"}},
                    {gColNodeCoverLevel, {"45.20", "44.90", "44.60"}}};
    ASSERT_EQ(g.dataRowCnt(kNodesSheet), 3);
    for (const auto& e : expected)
        for (int r = 0; r < 3; ++r) EXPECT_EQ(g.text(kNodesSheet, e.col, r + 1), e.values[r]) << e.col << " " << r;
    EXPECT_EQ(g.text(kNodesSheet, gColNodeInvertLevel, 1), "");
}

TEST_F(ImportWizardForm, ExcelModeGoesStraightToTheMapping) {
    ResetImportWizardFolders();
    forms::Pvx_ImportAscii w(nullptr, 2);
    w.masterGrid = &grid();
    EXPECT_EQ(w.windowTitle(), "Import Excel Wizard");
    EXPECT_FALSE(w.txtSrcSample->isVisibleTo(&w));
    ui.pushFile(sample("Manhole survey.xlsx"));
    w.btnFileOpen->click();
    EXPECT_EQ(w.pages->currentWidget(), w.frameMapping);
    EXPECT_EQ(w.txtNstoprow->text(), "9");  // the titles row and eight points
    w.cboNcolumn[0]->setCurrentIndex(1);
    w.cboNcolumn[1]->setCurrentIndex(2);
    w.txtNstartrow->setText("2");
    w.chkNappend->setChecked(false);
    shot(w, "import-excel-wizard.png");
    ui.pushAnswer(vbYes);
    w.OKButton->click();
    EXPECT_EQ(ui.boxes().back().title, "Import ASCII");
    EXPECT_EQ(grid().maxRows(kNodesSheet), 8);
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeEasting, 1), "400300");
    EXPECT_EQ(grid().text(kNodesSheet, gColNodeId, 8), "SV08");
}

TEST_F(ImportWizardForm, WorkbookColumnsOntoAReportGrid) {
    ResetImportWizardFolders();
    forms::Pvx_ImportExcell w(nullptr, 2);
    EXPECT_EQ(w.windowTitle(), "Import Excel Wizard");
    EXPECT_FALSE(w.frameMap->isVisibleTo(&w));
    EXPECT_FALSE(w.OKButton->isEnabled());
    EXPECT_FALSE(gDialogOK);
    w.lblHead[0]->setText("Time of Concentration");
    w.lblHead[1]->setText("Rainfall");
    Grid idf(1);
    w.masterGrid = &idf;
    ui.pushFile(sample("Manhole survey.xlsx"));
    w.btnFileOpen->click();
    EXPECT_TRUE(w.frameMap->isVisibleTo(&w));
    EXPECT_TRUE(w.OKButton->isEnabled());
    EXPECT_EQ(w.myFields[1]->count(), 7);
    EXPECT_EQ(w.txtNstoprow->text(), "9");
    w.myFields[0]->setCurrentIndex(4);
    w.myFields[1]->setCurrentIndex(5);
    w.txtNstartrow->setText("3");
    shot(w, "import-excell.png");
    w.OKButton->click();
    EXPECT_TRUE(gDialogOK);
    EXPECT_EQ(idf.maxRows(1), 7);
    EXPECT_EQ(idf.maxCols(1), 2);
    EXPECT_EQ(idf.text(1, 1, 1), "10.95");
    EXPECT_EQ(idf.text(1, 2, 7), "6.8");
    // The close box counts as Cancel; the path stays for the caller.
    w.show();
    w.close();
    EXPECT_FALSE(gDialogOK);
    EXPECT_NE(w.logic().lblSrcFile.find("Manhole survey.xlsx"), std::string::npos);
}

}  // namespace
}  // namespace fluvanta
