// The clash report window on a small network: its list, map and page, a
// screenshot, and the clash pages printed to a PDF file.
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "common/Globals.h"
#include "common/ProjectSettings.h"
#include "common/printing/PrintingState.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtPrinter.h"
#include "printing/PlotState.h"
#include "reports/clash/ClashDetection.h"
#include "reports/clash/ClashTestSupport.h"
#include "reports/forms/ClashForms.h"
#include "support/TestSupport.h"

namespace fluvanta::forms {
namespace {

class ClashFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPrintingState();
        ResetPlotState();
        ResetPrinters();
        previous = InstallQtRecordedTextMeasures();
        gProjectName = "Riverside";
        gOperator = "J Smith";
        gReportFontNames = {"Arial", "Arial", "Arial", "Arial", "Arial"};
        gReportFontSizes = {14, 10, 9, 9, 7};
        gReportFontBold = {true, true, false, false, false};
        net.nodes({{"MH1", 0, 0}, {"MH2", 40, 0}, {"MH3", 10, -10}, {"MH4", 10, 10}, {"MH5", 30, -10},
                   {"MH6", 30, 10}, {"MH7", 0, -5}, {"MH8", 40, 5}});
        net.pipes({{"MH2", "MH1", "P300"}, {"MH4", "MH3", "P225"}, {"MH6", "MH5", "P225", 0}, {"MH8", "MH7", "P225"}});
        net.g->setText(kPipesSheet, gColPipeUpOutlet, 1, "50.400");
        net.g->setText(kPipesSheet, gColPipeDownOutlet, 1, "50.000");
        net.g->setText(kPipesSheet, gColPipeUpOutlet, 2, "51.100");
        net.g->setText(kPipesSheet, gColPipeDownOutlet, 2, "51.000");
    }
    void TearDown() override {
        SetRecordedTextMeasures(previous);
        ResetPrinters();
        ResetPrintingState();
    }
    RecordedTextMeasures previous;
    test::ClashNetwork net;
    test::TempDir dir;
};

TEST_F(ClashFormTest, TheWindowListsMapsAndPrintsTheClashes) {
    const std::string pdf = dir.file("clashes.pdf");
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(pdf));
    ASSERT_TRUE(SelectPrinter(kPdfPrinterName, kPdfPrinterPort));
    Pvx_ClashSeriesDlg2 form;
    reports::RunPipeClashCheck(*net.g, dir.file("riverside.pvx"), reports::kClashAllPipes, 0, 0, 0, 0, form.clash());
    form.show();
    form.load();
    form.clashesChanged();
    QApplication::processEvents();
    ASSERT_EQ(form.lvPages->topLevelItemCount(), 5);
    EXPECT_EQ(form.lvPages->topLevelItem(0)->text(1), "1~2");
    form.grab().save(QString::fromStdString(test::screenshotPath(dir, "clash_window.png")));

    auto& w = form.clash();
    ASSERT_TRUE(w.PrintPages({1, 2, 3, 4, 5}));
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 5);
    if (const char* keep = std::getenv("FLUVANTA_SCREENSHOT_DIR"))
        QFile::copy(QString::fromStdString(pdf), QString::fromLocal8Bit(keep) + "/clashes.pdf");
    const QString toText = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (toText.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    QProcess text;
    text.start(toText, {QString::fromStdString(pdf), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains("Clash Details: MH2~MH1 with MH4~MH3")) << out.toStdString();
    EXPECT_TRUE(out.contains("Datum:"));
    EXPECT_TRUE(out.contains("Plot Scale"));
}

}  // namespace
}  // namespace fluvanta::forms
