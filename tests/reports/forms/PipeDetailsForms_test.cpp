// The pipe details report window: opened on a network, its pages printed
// to a PDF file and read back.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QTest>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/commands/CommandRegistry.h"
#include "common/window/MainMenus.h"
#include "network/calc/AddRows.h"
#include "network/calc/Recalc.h"
#include "printing/plot_settings/TextStylesDialog.h"
#include "reports/forms/ReportForms.h"
#include "support/AppTestSupport.h"
#include "common/ProjectSettings.h"
#include "common/dialogs/forms/WindowPlacement.h"
#include "network/file/NetworkFileLoading.h"
#include "network/library/DefaultLibrary.h"
#include "network/library/DefinitionEditor.h"
#include "platform/ui/RecordingUi.h"
#include "reports/ReportsTestSupport.h"
#include "common/printing/PrintingState.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtPrinter.h"
#include "common/printing/PlotState.h"
#include "reports/forms/PipeDetailsForms.h"
#include "reports/pipedetails/PipePagesTestSupport.h"
#include "support/TestSupport.h"

namespace fluvanta::forms {
namespace {

// What a PDF tool prints for the file; "" when the tool is not installed.
QString PdfTool(const char* tool, const std::string& pdf, bool toStdout) {
    const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (exe.isEmpty()) return {};
    QStringList args{QString::fromStdString(pdf)};
    if (toStdout) args << QStringLiteral("-");
    QProcess p;
    p.start(exe, args);
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PipeDetailsFormTest : public test::LoadingTest {
protected:
    void SetUp() override {
        test::LoadingTest::SetUp();
        ResetPrintingState();
        ResetPlotState();
        ResetPrinters();
        previous = InstallQtRecordedTextMeasures();
        gReportFontNames = {"Arial", "Arial", "Arial", "Arial", "Arial"};
        gReportFontSizes = {14, 10, 8, 8, 7};
        gReportFontBold = {true, true, false, false, false};
        for (std::int32_t row = 1; row <= 5; ++row) net.grid.setText(kPipesSheet, gColPipeLength, row, "30.000");
        // The second pipe curves on a 40 m radius.
        net.grid.setText(kPipesSheet, gColPipeRadius, 2, "40");
    }
    void TearDown() override {
        SetRecordedTextMeasures(previous);
        ResetPrinters();
        ResetPrintingState();
        test::LoadingTest::TearDown();
    }
    RecordedTextMeasures previous;
    test::TempDir dir;
};

TEST_F(PipeDetailsFormTest, OpensOnTheNetworkAndPrintsEveryPageToPdf) {
    const std::string pdf = dir.file("pipes.pdf");
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(pdf));
    ASSERT_TRUE(SelectPrinter(kPdfPrinterName, kPdfPrinterPort));
    Pvx_PipeDetailsReport2 form(net.grid, "");
    form.resize(1300, 900);
    form.show();
    QApplication::processEvents();
    form.Form_Resize();
    EXPECT_EQ(form.lvPages->topLevelItemCount(), 5);
    EXPECT_EQ(form.lvPages->topLevelItem(0)->text(0), "0001");
    EXPECT_EQ(form.lvPages->topLevelItem(0)->text(1), "MH01~MH02");
    ASSERT_NE(form.chkShow[1], nullptr);
    EXPECT_TRUE(form.chkShow[1]->isChecked());
    EXPECT_FALSE(form.picPreview->pixmap().isNull());
    form.grab().save(QString::fromStdString(test::screenshotPath(dir, "pipe_details_window.png")));

    form.details().cboPrintRange.listIndex = reports::kAllPages;
    ASSERT_TRUE(form.printRange());
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.exists());
    if (const char* keep = std::getenv("FLUVANTA_SCREENSHOT_DIR"))
        QFile::copy(QString::fromStdString(pdf), QString::fromLocal8Bit(keep) + "/pipe_details.pdf");

    const QString facts = PdfTool("pdfinfo", pdf, false);
    const QString words = PdfTool("pdftotext", pdf, true);
    if (facts.isEmpty() || words.isEmpty()) GTEST_SKIP() << "pdfinfo / pdftotext not installed";
    EXPECT_TRUE(facts.contains(QRegularExpression(QStringLiteral("Pages:\\s+5\\b")))) << facts.toStdString();
    EXPECT_TRUE(facts.contains(QStringLiteral("595 x 842 pts (A4)"))) << facts.toStdString();
    for (const char* expected : {"Pipe Details: MH01 - MH02", "Pipe Details: MH02 - MH03", "Legend", "Plot Scale",
                                 "Trav height = 2.500m", "Pipe type: S150", "Chamber", "flow"})
        EXPECT_TRUE(words.contains(QString::fromLatin1(expected))) << expected;
}

TEST_F(PipeDetailsFormTest, TheWindowOpensOverItsOwnerWithThePageInSight) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    QMainWindow owner;
    owner.setGeometry(40, 30, 720, 520);
    owner.show();
    QTest::qWait(20);
    Pvx_PipeDetailsReport2* form = ShowPipeDetailsReport(net.grid, "", &owner);
    ASSERT_NE(form, nullptr);
    QTest::qWait(50);
    const QRect screen = OwnerScreenArea(&owner);
    EXPECT_TRUE(screen.contains(form->frameGeometry()));
    EXPECT_GE(form->width(), 600);
    // The page fills the preview's height ("(height)"), as a page a user can read.
    const auto expectPageInSight = [&](const char* when) {
        const QWidget* frame = form->framePreview->viewport();
        EXPECT_GE(form->picPreview->height(), frame->height() - 2) << when;
        EXPECT_GE(form->picPreview->height(), 200) << when;
        EXPECT_FALSE(form->picPreview->pixmap().isNull()) << when;
        EXPECT_NEAR(form->picPreview->pixmap().height(), form->picPreview->height(), 2) << when;
    };
    expectPageInSight("opened");
    // Pipe lists only: their captions carry the one-kind names.
    for (const auto& [name, text] : {std::pair{"lblExcludeClasses", "Exclude these pipe classes:"},
                                     {"lblExcludeTypes", "Exclude these pipe types:"}}) {
        const auto* label = form->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text().toStdString(), text);
    }
    EXPECT_EQ(form->findChild<QLabel*>("lblExcludeNodeTypes"), nullptr);
    form->resize(form->width() - 40, form->height() - 60);
    QTest::qWait(50);
    expectPageInSight("resized");
    form->close();
}

// A stored option no control can take stops the set-up with the load's error
// box, whose only answer leaves it: the window closes as it comes up. Good
// options open it with them.
TEST_F(PipeDetailsFormTest, ABadStoredOptionIsReportedAndTheWindowCloses) {
    struct Case {
        const char* section;
        const char* named;  // in the box; "" for no box
    } cases[] = {
        {"showLegend=0\ntravellerHt=3.0\nshowCrossSec=yes\nshowPipeflow=0\n", "showCrossSec=yes"},
        {"showLegend=0\ntravellerHt=3.0\npipeGradient=5\n", "pipeGradient"},
        {"showLegend=0\ntravellerHt=3.0\nshowCrossSec=1\nshowPipeflow=0\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
        const std::string file = dir.file("Riverside.pvx");
        test::writeFileBytes(file, std::string("[Pipe Details Report]\n") + c.section);
        const bool bad = *c.named != 0;
        ScriptedUi user;
        UiOverride scope{user};
        if (bad) user.pushAnswer(vbOK);
        QPointer<Pvx_PipeDetailsReport2> form = ShowPipeDetailsReport(net.grid, file, nullptr);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(user.pending(), 0u);
        ASSERT_EQ(user.boxes().size(), bad ? 1u : 0u);
        if (bad) {
            EXPECT_EQ(user.boxes().front().title, "Error in Pipe Details Report Load");
            EXPECT_NE(user.boxes().front().text.find(c.named), std::string::npos);
            EXPECT_TRUE(form.isNull());
            continue;
        }
        ASSERT_FALSE(form.isNull());
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->chkShow[1]->isChecked());
        EXPECT_EQ(form->txtTrvHt->text(), "3.0");
        EXPECT_TRUE(form->chkShow[6]->isChecked());
        EXPECT_FALSE(form->chkShow[7]->isChecked());
        EXPECT_GT(form->lvPages->topLevelItemCount(), 0);
        QTest::mouseClick(form->CancelButton, Qt::LeftButton);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
    }
}

TEST_F(PipeDetailsFormTest, SortingAndExcludingTypesRebuildThePageList) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    Pvx_PipeDetailsReport2 form(net.grid, "");
    form.lvPages->topLevelItem(0)->setSelected(false);
    form.lvPages->topLevelItem(2)->setSelected(true);
    // Page number, twice: descending, the selected pipe still selected.
    emit form.lvPages->header()->sectionClicked(0);
    emit form.lvPages->header()->sectionClicked(0);
    EXPECT_EQ(form.lvPages->topLevelItem(0)->text(0), "0005");
    EXPECT_EQ(form.currentPage(), 3);
    EXPECT_EQ(form.lvPages->selectedItems().front()->text(1), "MH02~MH04");
    EXPECT_TRUE(form.StatusBar1->currentMessage().startsWith("Selected page(s): 3"));
    // A tick on the type S100 leaves its two pipes out of the list.
    ASSERT_NE(form.exclPipeTypesLV, nullptr);
    QTreeWidgetItem* s100 = nullptr;
    for (int i = 0; i < form.exclPipeTypesLV->topLevelItemCount(); ++i)
        if (form.exclPipeTypesLV->topLevelItem(i)->text(0) == "S100") s100 = form.exclPipeTypesLV->topLevelItem(i);
    ASSERT_NE(s100, nullptr);
    s100->setCheckState(0, Qt::Checked);
    EXPECT_EQ(form.details().options.exclPipeTypes, "S100");
    EXPECT_EQ(form.lvPages->topLevelItemCount(), 3);
    EXPECT_EQ(form.details().PageCount(), 3);
}

TEST_F(PipeDetailsFormTest, PageFontsChangeTheStylesAndTheHeadingLabels) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    Pvx_PipeDetailsReport2 form(net.grid, "");
    EXPECT_EQ(form.Mnu_Fonts[2]->text(), "Report: Arial 8");
    gShowTextStyles = [](TextStylesDialog& d) {
        d.styles[1].name = "Courier";
        d.styles[1].size = 12;
        d.OKButton_Click();
    };
    form.Mnu_Fonts[0]->trigger();
    gShowTextStyles = nullptr;
    EXPECT_EQ(form.Mnu_Fonts[1]->text(), "Heading: Courier 12");
    EXPECT_EQ(form.details().lblHead[2].fontName, "Courier");
    EXPECT_FLOAT_EQ(form.details().lblHead[2].fontSize, 12);
}

TEST_F(PipeDetailsFormTest, TheTravellerHeightRedrawsOnDigitsOnly) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    Pvx_PipeDetailsReport2 form(net.grid, "");
    // The "Traveller" frame: the upper chamber's depth, "Height ?" with its
    // box, the lower chamber's depth, as the page shows them.
    ASSERT_NE(form.frameTraveller, nullptr);
    EXPECT_EQ(form.frameTraveller->title(), QStringLiteral("Traveller"));
    EXPECT_EQ(form.lblTrvHt->text(), QStringLiteral("Height ?"));
    for (QWidget* w : std::initializer_list<QWidget*>{form.lblUpperDepth, form.lblTrvHt, form.txtTrvHt,
                                                       form.lblLowerDepth})
        EXPECT_EQ(w->parentWidget(), form.frameTraveller) << w->objectName().toStdString();
    EXPECT_TRUE(form.txtTrvHt->alignment() & Qt::AlignRight);
    EXPECT_EQ(form.txtTrvHt->maxLength(), 5);
    EXPECT_EQ(form.txtTrvHt->text(), QStringLiteral("2.5"));
    EXPECT_EQ(form.lblUpperDepth->text().toStdString(), form.details().lblUpperDepth);
    EXPECT_EQ(form.lblLowerDepth->text().toStdString(), form.details().lblLowerDepth);
    const auto release = [&](int key, Qt::KeyboardModifiers mods, const char* text) {
        form.txtTrvHt->setText(QString::fromLatin1(text));
        QKeyEvent e(QEvent::KeyRelease, key, mods);
        QApplication::sendEvent(form.txtTrvHt, &e);
    };
    release(Qt::Key_Period, Qt::NoModifier, "3.");
    EXPECT_EQ(form.details().options.txtTrvHt, "2.5");  // the full stop waits
    release(Qt::Key_5, Qt::NoModifier, "3.5");
    EXPECT_EQ(form.details().options.txtTrvHt, "3.5");
    release(Qt::Key_Return, Qt::NoModifier, "4");
    EXPECT_EQ(form.details().options.txtTrvHt, "3.5");
    release(Qt::Key_4, Qt::KeypadModifier, "4");
    EXPECT_EQ(form.details().options.txtTrvHt, "4");
}

TEST_F(PipeDetailsFormTest, TheTravellerHeightIsSelectedWholeToBeTypedOver) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    Pvx_PipeDetailsReport2 form(net.grid, "");
    form.resize(1300, 900);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // A click at the end of "2.5" gives the box the focus with all of it
    // selected; a digit then replaces it and the page is drawn for it.
    QLineEdit* box = form.txtTrvHt;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    QTest::qWait(20);
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(box->selectedText(), QStringLiteral("2.5"));
    QTest::keyClick(box, Qt::Key_3);
    EXPECT_EQ(box->text(), QStringLiteral("3"));
    EXPECT_EQ(form.details().options.txtTrvHt, "3");
    // Away and back by the keyboard: selected whole again.
    form.lvPages->setFocus();
    QTest::qWait(20);
    box->setFocus(Qt::ShortcutFocusReason);
    QTest::qWait(20);
    EXPECT_EQ(box->selectedText(), QStringLiteral("3"));
    form.close();
}

// A traveller height the network file holds longer than the five characters
// the box takes from the keyboard is shown whole and stays whole when another
// option redraws the page; typed over, the box takes five characters again.
TEST_F(PipeDetailsFormTest, ALongStoredTravellerHeightIsKeptWhole) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    const std::string file = dir.file("Riverside.pvx");
    test::writeFileBytes(file, "[Pipe Details Report]\ntravellerHt=12.345678\n");
    Pvx_PipeDetailsReport2 form(net.grid, file);
    form.resize(1300, 900);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QLineEdit* box = form.txtTrvHt;
    EXPECT_EQ(box->text(), QStringLiteral("12.345678"));
    EXPECT_EQ(form.details().options.txtTrvHt, "12.345678");
    // "Scale Legend" cleared by a click: the page redraws with the height whole.
    QCheckBox* legend = form.chkShow[1];
    ASSERT_NE(legend, nullptr);
    QTest::mouseClick(legend, Qt::LeftButton, {}, QPoint(8, legend->height() / 2));
    ASSERT_FALSE(legend->isChecked());
    EXPECT_EQ(form.details().options.txtTrvHt, "12.345678");
    EXPECT_EQ(box->text(), QStringLiteral("12.345678"));
    // Typed over: six digits typed, five kept.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("3.2567"));
    EXPECT_EQ(box->text(), QStringLiteral("3.256"));
    EXPECT_EQ(form.details().options.txtTrvHt, "3.256");
    form.close();
}

// A traveller height pasted into its box with Ctrl+V is the height the page
// takes, as a typed one is; a nearest step typed into its combo box and
// entered with Enter moves the page's scale to the next multiple of it.
TEST_F(PipeDetailsFormTest, AHeightPastedAndAStepTypedAreTakenByThePage) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    Pvx_PipeDetailsReport2 form(net.grid, "");
    form.resize(1300, 900);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Pasted by the box's own menu first, then a digit typed and released,
    // then pasted by Ctrl+V.
    QLineEdit* box = form.txtTrvHt;
    box->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("3.5"));
    box->selectAll();
    box->paste();
    ASSERT_EQ(box->text(), QStringLiteral("3.5"));
    EXPECT_EQ(form.details().options.txtTrvHt, "3.5");
    box->selectAll();
    QTest::keyClick(box, Qt::Key_4);
    EXPECT_EQ(form.details().options.txtTrvHt, "4");
    box->selectAll();
    box->paste();
    EXPECT_EQ(form.details().options.txtTrvHt, "3.5");
    QGuiApplication::clipboard()->setText(QStringLiteral("2.75"));
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(box->text(), QStringLiteral("2.75"));
    EXPECT_EQ(form.details().options.txtTrvHt, "2.75");

    const double automatic = form.details().plotScale;
    ASSERT_GT(automatic, 0);
    form.cboScale->setFocus();
    QTest::keyClick(form.cboScale, Qt::Key_Down);  // "nearest..."
    ASSERT_EQ(form.cboScale->currentIndex(), 1);
    ASSERT_TRUE(form.cboNearest->isEnabled());
    form.cboNearest->setFocus();
    form.cboNearest->lineEdit()->selectAll();
    QTest::keyClicks(form.cboNearest, QStringLiteral("20"));
    QTest::keyClick(form.cboNearest, Qt::Key_Return);
    EXPECT_EQ(form.cboNearest->currentText(), QStringLiteral("20"));
    EXPECT_EQ(form.cboNearest->count(), 6);
    EXPECT_DOUBLE_EQ(form.details().plotScale, (std::floor(std::nearbyint(automatic) / 20) + 1) * 20);
    form.close();
}

TEST_F(PipeDetailsFormTest, ThePageFontItemsFollowStylesChangedWhileTheWindowWasInTheBackground) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    Pvx_PipeDetailsReport2 form(net.grid, "");
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.Mnu_Fonts[2]->text(), "Report: Arial 8");
    // Another window takes the front and the Report style is changed there.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    gReportFontNames[2] = "Courier New";
    gReportFontSizes[2] = 9;
    EXPECT_EQ(form.Mnu_Fonts[2]->text(), "Report: Arial 8");
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.Mnu_Fonts[2]->text(), "Report: Courier New 9");
    EXPECT_EQ(form.Mnu_Fonts[1]->text(), "Heading: Arial 10");
    form.close();
}

// The sample project's network: every pipe's page printed to one PDF file.
TEST(SamplePipeDetails, EveryPipePagePrintsToPdf) {
    test::TempDir dir;
    test::ReportWorksheets sheets;
    Grid& g = sheets.layOut(20);
    ScriptedUi ui;
    UiOverride over(ui);
    ResetProjectSettings();
    ResetPrintingState();
    ResetPlotState();
    ResetPrinters();
    const RecordedTextMeasures previous = InstallQtRecordedTextMeasures();
    gProjectFolder = dir.path().string();
    gSysPath = dir.path().string() + "/";
    gProjectName = "Sample";
    const std::string sample = ::fluvanta::test::fixturePath("../../samples/projects/Sample/Sample.pvx");
    std::filesystem::copy_file(sample, dir.file("Sample.pvx"));
    const std::string library = dir.file("defaultPvxlibrary.ndf");
    ASSERT_TRUE(WriteDefaultLibraryFile(library));
    {
        ScriptedUi quiet;
        UiOverride q(quiet);
        ASSERT_TRUE(PutLibraryInUse(library, dir.path().string()));
        ASSERT_TRUE(LoadNetworkFile(g, dir.file("Sample.pvx")));
    }
    const std::string pdf = dir.file("sample_pipes.pdf");
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(pdf));
    ASSERT_TRUE(SelectPrinter(kPdfPrinterName, kPdfPrinterPort));
    gReportFontNames = {"Arial", "Arial", "Arial", "Arial", "Arial"};
    gReportFontSizes = {14, 10, 8, 8, 7};
    gReportFontBold = {true, true, false, false, false};
    reports::PipeDetailsWindow w;
    w.parentGrid = &g;
    w.parentDataFile = dir.file("Sample.pvx");
    w.RunSetup();
    w.loadingWindow = false;
    w.LoadPages();
    ASSERT_EQ(w.PageCount(), 12);
    w.cboPrintRange.listIndex = reports::kAllPages;
    ASSERT_EQ(w.PrintRun(), reports::ReportWindow::PrintOutcome::Printed);
    EXPECT_TRUE(ui.boxes().empty());
    SetRecordedTextMeasures(previous);
    if (const char* keep = std::getenv("FLUVANTA_SCREENSHOT_DIR"))
        QFile::copy(QString::fromStdString(pdf), QString::fromLocal8Bit(keep) + "/sample_pipes.pdf");
    // The run's options are kept in the network file.
    EXPECT_NE(test::readFileBytes(dir.file("Sample.pvx")).find("[Pipe Details Report]"), std::string::npos);

    const QString facts = PdfTool("pdfinfo", pdf, false);
    const QString words = PdfTool("pdftotext", pdf, true);
    if (facts.isEmpty() || words.isEmpty()) GTEST_SKIP() << "pdfinfo / pdftotext not installed";
    EXPECT_TRUE(facts.contains(QRegularExpression(QStringLiteral("Pages:\\s+12\\b")))) << facts.toStdString();
    for (const char* expected : {"Pipe Details: MH02 - MH01", "Pipe Details: MH05 - MH04", "60.0m", "FD_0150G",
                                 "Pipe Details: MH08 - MH07"})
        EXPECT_TRUE(words.contains(QString::fromLatin1(expected))) << expected;
}

// Choosing Report > Pipe Details again closes the window it opened before:
// one window, loaded afresh.
TEST_F(PipeDetailsFormTest, ChoosingTheItemAgainReplacesTheOpenWindow) {
    InstallPrinterSystem(std::make_unique<RecordingPrinterSystem>());
    QMainWindow owner;
    owner.setGeometry(40, 30, 720, 520);
    owner.show();
    QTest::qWait(20);
    QPointer<Pvx_PipeDetailsReport2> first = ShowPipeDetailsReport(net.grid, "", &owner);
    QTest::qWait(20);
    ASSERT_FALSE(first.isNull());
    ASSERT_TRUE(first->isVisible());
    QPointer<Pvx_PipeDetailsReport2> second = ShowPipeDetailsReport(net.grid, "", &owner);
    QTest::qWait(20);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->lvPages->topLevelItemCount(), 5);
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<Pvx_PipeDetailsReport2*>(w) && w->isVisible()) ++open;
    EXPECT_EQ(open, 1);
    second->close();
}

TEST_F(PipeDetailsFormTest, TheReportMenuOpensTheWindow) {
    InstallPipeDetailsForms(nullptr);
    EXPECT_TRUE(static_cast<bool>(gCommands.pipeDetailsReport));
    RemovePipeDetailsForms();
    EXPECT_FALSE(static_cast<bool>(gCommands.pipeDetailsReport));
}

// Pages typed as the user types them into the page box: a page that is not
// one, or a number far beyond the last page, is refused with the message and
// prints nothing; "5-4" then prints the last two pages, in order.
TEST_F(PipeDetailsFormTest, PagesTypedIntoThePageBoxPrintThoseOrAreRefused) {
    const QString info = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (info.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils not installed";
    const std::string pdf = dir.file("typed.pdf");
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(pdf));
    ASSERT_TRUE(SelectPrinter(kPdfPrinterName, kPdfPrinterPort));
    Pvx_PipeDetailsReport2 form(net.grid, "");
    form.resize(1300, 900);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_EQ(form.lvPages->topLevelItemCount(), 5);
    ASSERT_TRUE(form.OKButton->isEnabled());
    form.cboPrintRange->setFocus();
    QTest::keyClick(form.cboPrintRange, Qt::Key_Up);  // "Current Page" to "Pages..."
    ASSERT_EQ(form.cboPrintRange->currentText(), "Pages...");
    ASSERT_TRUE(form.txtPrintPages->hasFocus());
    const auto typeAndPrint = [&](const char* pages) {
        form.txtPrintPages->setFocus();
        QTest::keyClick(form.txtPrintPages, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form.txtPrintPages, QString::fromLatin1(pages));
        QTest::keyClick(form.txtPrintPages, Qt::Key_Tab);
        QFile::remove(QString::fromStdString(pdf));
        QTest::mouseClick(form.OKButton, Qt::LeftButton);
    };
    for (const char* refused : {"0", "6", "4-99999999999", "2,x"}) {
        SCOPED_TRACE(refused);
        ScriptedUi ui;
        UiOverride over(ui);
        ui.pushAnswer(vbOK);
        typeAndPrint(refused);
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].title, "Print Range Error");
        EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
        EXPECT_EQ(form.txtPrintPages->text(), QString::fromLatin1(refused)) << "the text stays as typed";
    }
    typeAndPrint("5-4");
    const QString facts = PdfTool("pdfinfo", pdf, false);
    EXPECT_TRUE(facts.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b")))) << facts.toStdString();
    const QString words = PdfTool("pdftotext", pdf, true);
    const auto title = [&](int row) {
        return QStringLiteral("Pipe Details: ") + form.lvPages->topLevelItem(row)->text(1).replace('~', " - ");
    };
    const qsizetype fourth = words.indexOf(title(3)), fifth = words.indexOf(title(4));
    EXPECT_GE(fourth, 0) << title(3).toStdString();
    EXPECT_GT(fifth, fourth) << "page 4, then page 5";
    EXPECT_LT(words.indexOf(title(2)), 0) << "page 3 is not printed";
}

}  // namespace
}  // namespace fluvanta::forms


namespace fluvanta::test {
namespace {

// Report > Pipe Details in the main window opens the window on its network.
class PipeDetailsMenuTest : public AppTest {
protected:
    void TearDown() override {
        // Found first, then deleted: a window takes its menus with it.
        std::vector<QWidget*> reports;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<forms::Pvx_PipeDetailsReport2*>(w)) reports.push_back(w);
        for (QWidget* w : reports) delete w;
        forms::RemoveReportForms();
        ResetDefinitionCollections();
        AppTest::TearDown();
    }
};

TEST_F(PipeDetailsMenuTest, TheReportMenuOpensThePipePages) {
    MainWindow& w = start();
    ReplaceDefinitionCollections({test::MakeManhole("MH1200", "storm", 1.2, 0, 0.1)},
                                 {TrenchPipe("S300", 0.3, 0.025, 0.1, 0.2, 0.3, 0.8, 1.1)}, {}, {});
    Grid& g = WorksheetGrid();
    bool modified = false;
    const double E0 = 412500, N0 = 286300;
    const char* ids[] = {"MH1", "MH2", "MH3"};
    const double inverts[] = {50.9, 51.15, 51.4};
    std::int32_t rows[3];
    for (int i = 0; i < 3; ++i)
        rows[i] = AddNodeRow(g, E0, N0 + 40 * i, modified, ids[i], "", inverts[i] + 1.5, inverts[i], -999, 0, "",
                             "", "");
    for (int i = 0; i < 3; ++i) g.setText(kNodesSheet, gColNodeType, rows[i], "MH1200");
    AddPipeRow(g, rows[0], rows[1], modified, "S300", 0, -999, 0, 0);
    AddPipeRow(g, rows[1], rows[2], modified, "S300", 0, -999, 0, 0);
    RecalcAllSheets(g);
    g.setText(kPipeCompSheet, gColPipeCompDownUp, 1, "MH1~MH2");
    forms::InstallReportForms(nullptr);
    w.MenuClick(Menu::Report, gMnuReportPipeDetails);
    QApplication::processEvents();
    forms::Pvx_PipeDetailsReport2* report = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* r = dynamic_cast<forms::Pvx_PipeDetailsReport2*>(top); r && r->isVisible()) report = r;
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->lvPages->topLevelItemCount(), 2);
    EXPECT_EQ(report->lvPages->topLevelItem(0)->text(1), "MH1~MH2");
    EXPECT_FALSE(report->picPreview->pixmap().isNull());
    report->close();
}

}  // namespace
}  // namespace fluvanta::test
