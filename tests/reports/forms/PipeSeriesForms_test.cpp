// The pipe series builder opened from the Report menu over a small network,
// a run picked on its preview, and OK opening the design sheet window.
// Set FLUVANTA_SHOTS to a folder to keep screenshots of both windows.
#include "reports/forms/PipeSeriesForms.h"

#include "exchange/imports/forms/ImportWizardForms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QPixmap>
#include <QStatusBar>
#include <QTreeWidget>
#include <cstdlib>
#include <functional>

#include "common/window/MainMenus.h"
#include "network/calc/AddRows.h"
#include "network/calc/Recalc.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/WorksheetColumns.h"
#include "platform/qt/GridView.h"
#include "reports/forms/ReportForms.h"
#include "reports/schedules/DrainReportWindow.h"
#include "reports/series/SurfaceWaterDesign.h"
#include "reports/forms/SeriesNetwork.h"
#include "support/AppTestSupport.h"

namespace fluvanta::test {
namespace {

class SeriesFormTest : public AppTest {
protected:
    void TearDown() override {
        forms::RemoveSeriesForms();
        forms::RemoveImportWizardForms();
        forms::RemoveReportForms();
        ResetDefinitionCollections();
        AppTest::TearDown();
    }
    void shot(QWidget& w, const char* name) {
        const char* dir = std::getenv("FLUVANTA_SHOTS");
        if (!dir) return;
        w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
    }
    forms::Pvx_PipeSeriesDlg2* builder() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<forms::Pvx_PipeSeriesDlg2*>(w); d && d->isVisible()) return d;
        return nullptr;
    }
};

TEST_F(SeriesFormTest, SurfaceWaterDesignFromTheReportMenu) {
    MainWindow& w = start();
    AddSeriesNetwork(WorksheetGrid(), false);

    forms::InstallReportForms(nullptr);
    forms::InstallSeriesForms(nullptr);
    forms::InstallImportWizardForms(nullptr);
    w.MenuClick(Menu::Report, gMnuReportSurfaceWater);
    QApplication::processEvents();
    forms::Pvx_PipeSeriesDlg2* dlg = builder();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), "Pipe Series Selection - Surface Water Design");
    // Enter in the lists presses no button: none is the dialog's default,
    // nor becomes it on taking the focus.
    for (const QPushButton* b : dlg->findChildren<QPushButton*>()) {
        EXPECT_FALSE(b->isDefault()) << b->text().toStdString();
        EXPECT_FALSE(b->autoDefault()) << b->text().toStdString();
    }
    // The exclusion lists' captions: bold, wrapping, named as the design names them.
    for (const auto& [name, text] : {std::pair{"lblExcludePipeClasses", "Exclude these pipe classes:"},
                                     {"lblExcludePipeTypes", "Exclude these pipe types:"},
                                     {"lblExcludeNodeClasses", "Exclude these node classes:"},
                                     {"lblExcludeNodeTypes", "Exclude these node types:"}}) {
        const auto* label = dlg->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text().toStdString(), text);
        EXPECT_TRUE(label->font().bold()) << name;
        EXPECT_TRUE(label->wordWrap()) << name;
    }
    // The type lists offer the types the network uses: every pipe S300,
    // every chamber MH1200.
    ASSERT_EQ(dlg->exclPipeTypesLV->topLevelItemCount(), 1);
    EXPECT_EQ(dlg->exclPipeTypesLV->topLevelItem(0)->text(0), "S300");
    ASSERT_EQ(dlg->exclNodeTypesLV->topLevelItemCount(), 1);
    EXPECT_EQ(dlg->exclNodeTypesLV->topLevelItem(0)->text(0), "MH1200");
    ASSERT_EQ(dlg->seriesLV->topLevelItemCount(), 4);
    EXPECT_EQ(dlg->seriesLV->topLevelItem(1)->text(1), "MH2~MH3");
    dlg->nodePicked("MH1");  // upstream: all four
    int selected = 0;
    for (int i = 0; i < 4; ++i) selected += dlg->seriesLV->topLevelItem(i)->isSelected();
    EXPECT_EQ(selected, 4);
    // The preview's tools: one at a time, ended by a click in the list.
    dlg->Toolbar1_ButtonClick("zoomin");
    EXPECT_TRUE(dlg->toolButton("zoomin")->isChecked());
    dlg->Toolbar1_ButtonClick("pan");
    EXPECT_FALSE(dlg->toolButton("zoomin")->isChecked());
    EXPECT_TRUE(dlg->toolButton("pan")->isChecked());
    dlg->Toolbar1_ButtonClick("selectPipe");
    EXPECT_FALSE(dlg->toolButton("pan")->isChecked());
    EXPECT_TRUE(dlg->selectPipe->isChecked());
    EXPECT_EQ(dlg->StatusBar1->currentMessage(), "Click drawing to select pipe series in list box.");
    dlg->Toolbar1_ButtonClick("selectNode");
    EXPECT_FALSE(dlg->selectPipe->isChecked());
    EXPECT_TRUE(dlg->selectNode->isChecked());
    dlg->seriesLV->topLevelItem(0)->setSelected(false);
    EXPECT_FALSE(dlg->selectNode->isChecked());
    dlg->seriesLV->topLevelItem(0)->setSelected(true);
    shot(*dlg, "pipe-series-builder");
    // The IDF table's import wizard comes up first (cancelled here: no
    // rainfall yet), then the impermeability model chooser: "None" (no
    // model is loaded) and OK.
    bool wizardSeen = false, chooserSeen = false;
    std::function<void()> answer = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* wizard = dynamic_cast<forms::Pvx_ImportExcell*>(modal)) {
            wizardSeen = true;
            EXPECT_TRUE(wizard->windowTitle().endsWith(" - Load IDF Table"));
            EXPECT_EQ(wizard->lblHead[0]->text(), "Time of Concentration");
            shot(*wizard, "idf-import-wizard");
            wizard->CancelButton->click();
            QTimer::singleShot(50, answer);
            return;
        }
        auto* models = dynamic_cast<forms::Pvx_SWDmodels*>(modal);
        if (!models) {
            QTimer::singleShot(50, answer);
            return;
        }
        chooserSeen = true;
        EXPECT_EQ(models->windowTitle(), "Surface Water Model");
        EXPECT_EQ(models->cboModels->count(), 1);
        EXPECT_EQ(models->cboModels->currentText(), "None");
        shot(*models, "surface-water-model-chooser");
        models->NextButton->click();
    };
    QTimer::singleShot(50, answer);
    dlg->btnOK_Click();
    EXPECT_TRUE(wizardSeen);
    EXPECT_TRUE(chooserSeen);
    ASSERT_EQ(reports::DesignReports().size(), 1u);
    auto& report = dynamic_cast<forms::Pvx_DrainReport&>(*reports::DesignReports()[0]);
    EXPECT_EQ(reports::DesignDataRows(report.volGrid()).size(), 4u);
    QApplication::processEvents();
    shot(report, "surface-water-design");
    dlg->close();
}

// The builder opens over the main window, 250 twips in from each of its
// edges: a main window at 950 twips from the top and 10500 twips high gives
// the builder's frame a top of 1200 twips and a height of 10000 twips - 80
// and 667 pixels at 15 twips a pixel. (Its lists and preview need more
// width than the test's screen has, so across it only stays on the screen.)
TEST_F(SeriesFormTest, TheBuilderOpensOverTheMainWindowLess250TwipsAllRound) {
    MainWindow& w = start();
    AddSeriesNetwork(WorksheetGrid(), false);
    forms::InstallSeriesForms(nullptr);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GE(area.height(), 760);
    view->window = {15.0 * area.left() + 1250, 15.0 * area.top() + 950, 9500, 10500, kWindowNormal};
    w.MenuClick(Menu::Report, gMnuReportLongSection);
    QApplication::processEvents();
    forms::Pvx_PipeSeriesDlg2* dlg = builder();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), "Pipe Series Selection - Long Section");
    const QRect frame = dlg->frameGeometry();
    EXPECT_EQ(frame.top(), area.top() + 80);
    EXPECT_EQ(frame.height(), 667);
    EXPECT_GE(frame.left(), area.left());
    dlg->close();
}

}  // namespace
}  // namespace fluvanta::test
