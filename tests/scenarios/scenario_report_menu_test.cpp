// Every report of the Report menu as a designer meets it in the real window.
//
// The page reports (Manhole Details, Pipe Details, Clash by Intersection):
// chosen from the Report menu with the mouse, the item the designer wants
// picked in the window's page list, the page drawn in the preview, the
// window wholly on the screen at its designed size, Print to "Fluvanta PDF"
// writing one page into the Documents folder of a home that has none yet,
// the box that says where it went read and put away (each report in another
// of the ways a user puts a box away) with no progress box left over it,
// and File > Exit closing the window.
//
// The worksheet reports (schedules, measure, materials, surface water
// design) have no page to print: their options answered with OK, the
// report's rows shown in a window on the screen, File > Save as writing the
// workbook, File > Exit closing it. The long section has a scenario of its
// own.
#include <dlfcn.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QTreeWidget>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/forms/FluvantaMain.h"
#include "common/ModuleRights.h"
#include "platform/grid/Workbook.h"
#include "platform/printer/Printer.h"
#include "platform/qt/GridView.h"
#include "reports/forms/ReportWindowForm.h"
#include "scenarios/ScenarioChecks.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

namespace fs = std::filesystem;

// A report window's size as designed: 15960 x 10230 twips at 96 dpi.
const QSize kReportWindowSize(1064, 682);

// How a report is reached and what it shows.
struct PageReport {
    const char* menuItem;     // the Report menu's item
    const char* windowTitle;  // part of the report window's caption
    const char* options;      // the title of the options dialog answered first ("" none)
    const char* page;         // the page list's row the designer picks
    int pageColumn;           // the list column that names it
    Dismiss done;             // how the box after the print is put away
};

void PrintTo(const PageReport& r, std::ostream* os) { *os << r.menuItem; }

const PageReport kPageReports[] = {
    {"Manhole Details", "Manhole Builder Report", "", "MH05", 1, Dismiss::TitleBar},
    {"Pipe Details", "Pipe Details Report", "", "MH04~MH03", 1, Dismiss::ClickOk},
    {"Clash by Intersection", "Clash Report", "Clash Reporting", "", 0, Dismiss::Enter},
};

class ScenarioReports : public Scenario {
protected:
    // Clicks through a window's own menu bar, as chooseMenu does for the main window.
    void chooseWindowMenu(QMainWindow* window, const QStringList& path) {
        QMenuBar* bar = window->menuBar();
        QAction* item = nullptr;
        QWidget* from = bar;
        QList<QAction*> actions = bar->actions();
        for (const QString& caption : path) {
            item = nullptr;
            for (QAction* a : actions)
                if (a->text().remove(QLatin1Char('&')).startsWith(caption, Qt::CaseInsensitive)) item = a;
            ASSERT_NE(item, nullptr) << "no item \"" << caption.toStdString() << "\" in the menu of "
                                     << window->windowTitle().toStdString();
            const QPoint at = from == bar ? bar->actionGeometry(item).center()
                                          : static_cast<QMenu*>(from)->actionGeometry(item).center();
            QMenu* sub = item->menu();
            QTest::mouseMove(from, at);
            QTest::mouseClick(from, Qt::LeftButton, Qt::NoModifier, at);
            if (sub) {
                ASSERT_TRUE(waitFor([sub] { return sub->isVisible(); }, 2000));
                from = sub;
                actions = sub->actions();
            }
        }
        settle(50);
    }
    // A button by its object name or, failing that, by its caption ("&" ignored).
    void clickButton(QWidget* window, const char* name) {
        auto* b = window->findChild<QPushButton*>(QString::fromLatin1(name));
        for (QPushButton* c : window->findChildren<QPushButton*>())
            if (!b && c->isVisible() && c->text().remove(QLatin1Char('&')) == QLatin1String(name)) b = c;
        ASSERT_NE(b, nullptr) << "no button " << name << " in " << window->windowTitle().toStdString();
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name << " cannot be clicked";
        click(b, b->rect().center());
    }
    // The name typed over what the program's file dialog's name box holds.
    void typeFileName(QWidget* dialog, const QString& name) {
        ASSERT_EQ(dialog->objectName(), "Pvx_FileOpen") << "not the program's own file dialog: "
                                                         << dialog->windowTitle().toStdString();
        auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("txtFileName"));
        ASSERT_NE(box, nullptr) << "no file name box in " << dialog->windowTitle().toStdString();
        // Typed once the box has the keys, as a user waits for the dialog.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        click(box, box->rect().center());
        ASSERT_TRUE(waitFor([box] { return box->hasFocus(); })) << "the name box did not take the keys";
        key(Qt::Key_A, Qt::ControlModifier);
        type(name);
    }
    // The page list's row whose column reads `text`, clicked.
    void pickPage(QTreeWidget* list, const QString& text, int column) {
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < list->topLevelItemCount() && !row; ++i)
            if (list->topLevelItem(i)->text(column) == text) row = list->topLevelItem(i);
        ASSERT_NE(row, nullptr) << "no page " << text.toStdString() << " in the list";
        list->scrollToItem(row);
        settle(20);
        click(list->viewport(), list->visualItemRect(row).center());
        ASSERT_TRUE(row->isSelected());
    }
    // What the preview shows: the part of the page picture inside the preview's frame.
    static QImage shownPage(forms::ReportWindowForm& window) {
        QWidget* frame = window.framePreview->viewport();
        const QRect page(window.picPreview->mapTo(frame, QPoint(0, 0)), window.picPreview->size());
        const QRect shown = page & frame->rect();
        return frame->grab(shown).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // A PDF's title as a PDF reader shows it (pdfinfo's "Title:").
    static std::string pdfTitle(const fs::path& file) {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(file.string())});
        if (!info.waitForFinished(10000)) return "(pdfinfo did not answer)";
        for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("Title:"))) return line.mid(6).trimmed().toStdString();
        return "(no title)";
    }
    // A PDF as a reader needs it: the header, one page object per page, the end mark.
    static void expectPdf(const fs::path& file, int pages) {
        ASSERT_TRUE(fs::exists(file)) << file;
        const std::string pdf = fileText(file);
        EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
        EXPECT_NE(pdf.find("%%EOF", pdf.size() > 32 ? pdf.size() - 32 : 0), std::string::npos) << "the PDF is cut short";
        const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
        EXPECT_EQ(QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size())).count(pageObject), pages);
        EXPECT_GT(pdf.size(), 10000u) << "a page of a report holds more than " << pdf.size() << " bytes";
    }
};

class ScenarioPageReport : public ScenarioReports, public ::testing::WithParamInterface<PageReport> {};

TEST_P(ScenarioPageReport, PreviewedAndPrintedToPdfIntoANewDocumentsFolder) {
    const PageReport& report = GetParam();
    start();
    openSample();
    if (*report.options) {
        // "All pipes" is the designer's choice for the whole network.
        whenDialog([this, &report](QWidget* dialog) {
            EXPECT_TRUE(dialog->windowTitle().contains(QString::fromLatin1(report.options)))
                << dialog->windowTitle().toStdString();
            auto* all = dialog->findChild<QRadioButton*>(QStringLiteral("Option0"));
            ASSERT_NE(all, nullptr);
            click(all, QPoint(8, all->height() / 2));
            EXPECT_TRUE(all->isChecked());
            clickButton(dialog, "OKButton");
        });
    }
    chooseMenu({"Report", report.menuItem});
    const QString title = QString::fromLatin1(report.windowTitle);
    ASSERT_TRUE(waitFor([&] { return windowTitled(title) != nullptr; })) << report.menuItem << " opened no window";
    auto* window = dynamic_cast<forms::ReportWindowForm*>(windowTitled(title));
    ASSERT_NE(window, nullptr);
    settle(200);

    // On the screen, at the size it was designed at (the screen has room for it).
    expectWindowsOnScreen();
    EXPECT_GE(window->width(), kReportWindowSize.width()) << window->width() << "x" << window->height();
    EXPECT_GE(window->height(), kReportWindowSize.height()) << window->width() << "x" << window->height();
    ExpectCaptionsWhole(window);
    QWidget* print = window->OKButton;
    EXPECT_TRUE(screenRect().contains(QRect(print->mapToGlobal(QPoint(0, 0)), print->size())))
        << "the Print button is off the screen";

    if (*report.page) {
        const QImage first = shownPage(*window);
        pickPage(window->lvPages, QString::fromLatin1(report.page), report.pageColumn);
        settle(200);
        EXPECT_NE(shownPage(*window), first) << "the preview did not turn to " << report.page;
    }
    // The page is drawn, big enough to read: the frame shows a page at least
    // 400 pixels high with its lines and text in it.
    const QImage page = shownPage(*window);
    screenshot(window, std::string("report-") + report.menuItem + ".png");
    EXPECT_GE(page.height(), 400) << "the preview shows a page " << page.width() << "x" << page.height();
    EXPECT_GE(page.width(), 280) << "the preview shows a page " << page.width() << "x" << page.height();
    EXPECT_GT(countPixels(page, QColor(0, 0, 0), 90), 1500) << "the preview holds no drawing";
    EXPECT_GT(countPixels(page, QColor(255, 255, 255), 4), page.width() * page.height() / 3)
        << "the preview shows no paper";

    // Print on "Fluvanta PDF": a new account has no Documents folder.
    ASSERT_EQ(window->PrinterList->currentText(), "Fluvanta PDF");
    ASSERT_EQ(window->cboPrintRange->currentText(), "Current Page");
    const fs::path documents = home() / "Documents";
    ASSERT_FALSE(fs::exists(documents));
    bool answered = false;
    whenBox("Fluvanta PDF", [&](QMessageBox* box) {
        readAndDismiss(box, report.done);
        answered = true;
    });
    clickButton(window, "OKButton");
    ASSERT_TRUE(waitFor([&] { return answered; }, 15000)) << "Print said nothing";
    ASSERT_EQ(boxesMatching("Fluvanta PDF"), 1);
    settle(100);
    EXPECT_EQ(shownProgressBox(), nullptr) << "a progress box stayed after the print";
    const SeenBox& told = boxesSeen().back();
    ASSERT_TRUE(fs::is_directory(documents)) << "no Documents folder";
    int files = 0;
    fs::path written;
    for (const auto& e : fs::directory_iterator(documents)) ++files, written = e.path();
    ASSERT_EQ(files, 1);
    EXPECT_EQ(written.extension(), ".pdf");
    EXPECT_TRUE(told.text.contains(QString::fromStdString(written.string()))) << told.text.toStdString();
    expectPdf(written, 1);

    // File > Exit closes the report; the main window stays.
    chooseWindowMenu(window, {"File", "Exit"});
    EXPECT_TRUE(waitFor([&] { return windowTitled(title) == nullptr; })) << "the report window stayed open";
    EXPECT_TRUE(main().isVisible());
}

INSTANTIATE_TEST_SUITE_P(ReportMenu, ScenarioPageReport, ::testing::ValuesIn(kPageReports),
                         [](const ::testing::TestParamInfo<PageReport>& info) {
                             std::string name;
                             for (const char* c = info.param.menuItem; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// Two page reports printed to "Fluvanta PDF" one after the other in one run,
// after the long section's name was the printer's last: each document takes
// its own report's name, as its file name and as its title.
TEST_F(ScenarioReports, EachPrintedReportNamesItsOwnDocument) {
    start();
    openSample();
    // The long section's print named the printer's last job.
    CurrentPrinter().setDocumentName("Report - Long Section");
    const fs::path documents = home() / "Documents";
    struct Printed {
        const PageReport* report;
        const char* file;   // worked out from the window's caption
        const char* title;  // the PDF's title
    };
    const Printed printed[] = {
        {&kPageReports[0], "Manhole Builder Report.pdf", "Manhole Builder Report"},
        {&kPageReports[1], "Pipe Details Report.pdf", "Pipe Details Report"},
    };
    for (const Printed& p : printed) {
        SCOPED_TRACE(p.report->menuItem);
        chooseMenu({"Report", p.report->menuItem});
        const QString title = QString::fromLatin1(p.report->windowTitle);
        ASSERT_TRUE(waitFor([&] { return windowTitled(title) != nullptr; }));
        auto* window = dynamic_cast<forms::ReportWindowForm*>(windowTitled(title));
        ASSERT_NE(window, nullptr);
        settle(200);
        pickPage(window->lvPages, QString::fromLatin1(p.report->page), p.report->pageColumn);
        ASSERT_EQ(window->PrinterList->currentText(), "Fluvanta PDF");
        const int told = boxesMatching("Fluvanta PDF");
        expectBox("Fluvanta PDF", QMessageBox::Ok);
        clickButton(window, "OKButton");
        ASSERT_TRUE(waitFor([&] { return boxesMatching("Fluvanta PDF") == told + 1; }, 10000)) << "Print said nothing";
        const fs::path file = documents / p.file;
        EXPECT_TRUE(boxesSeen().back().text.contains(QString::fromStdString(file.string())))
            << boxesSeen().back().text.toStdString();
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_EQ(pdfTitle(file), p.title);
        chooseWindowMenu(window, {"File", "Exit"});
        ASSERT_TRUE(waitFor([&] { return windowTitled(title) == nullptr; }));
    }
    int files = 0;
    for (const auto& e : fs::directory_iterator(documents)) files += e.path().extension() == ".pdf";
    EXPECT_EQ(files, 2);
}

// The worksheet reports: the options dialog's OK, then a window of rows.
struct SheetReport {
    const char* menuItem;
    const char* windowTitle;
    QStringList shows;     // texts the report's first sheet holds
    const char* workbook;  // the name it is saved under
    QStringList sheets;    // the workbook's sheets
};

void PrintTo(const SheetReport& r, std::ostream* os) { *os << r.menuItem; }

const SheetReport kSheetReports[] = {
    {"Manhole & Pipe Schedules", "Report - Schedules", {"MH01", "SW02", "F3A_1200", "12.400", "10.900"},
     "Schedules.xlsx", {"Nodes", "Pipes"}},
    {"Measure", "Report - Measure", {"MH01", "SW02"}, "Measure.xlsx", {"Nodes", "Pipes"}},
    {"Materials", "Report - Materials Schedule", {"F3A_1200"}, "Materials.xlsx",
     {"Nodes", "Pipes", "Node Types", "Slab Types"}},
};

class ScenarioSheetReport : public ScenarioReports, public ::testing::WithParamInterface<SheetReport> {
protected:
    // Every text of the report window's shown sheet, as the user reads it.
    static QStringList shownTexts(QWidget* window) {
        QStringList texts;
        auto* view = window->findChild<GridView*>();
        if (!view) return texts;
        for (int row = 1; row <= 60; ++row)
            for (int col = 1; col <= 30; ++col) {
                const QString t = view->cellIndex(col, row).data(Qt::DisplayRole).toString();
                if (!t.isEmpty()) texts << t;
            }
        return texts;
    }
};

TEST_P(ScenarioSheetReport, OpensOnTheScreenWithTheNetworksRows) {
    const SheetReport& report = GetParam();
    start();
    openSample();
    bool asked = false;
    whenDialog([this, &asked](QWidget* dialog) {
        asked = true;
        EXPECT_EQ(dialog->windowTitle(), "Report Options");
        screenshot(dialog, "report-options.png");
        ExpectCaptionsWhole(dialog);
        clickButton(dialog, "NextButton");
    });
    chooseMenu({"Report", report.menuItem});
    const QString title = QString::fromLatin1(report.windowTitle);
    ASSERT_TRUE(waitFor([&] { return windowTitled(title) != nullptr; })) << report.menuItem << " opened no window";
    EXPECT_TRUE(asked) << "no options were asked for";
    auto* window = qobject_cast<QMainWindow*>(windowTitled(title));
    ASSERT_NE(window, nullptr);
    settle(200);
    expectWindowsOnScreen(QSize(600, 400));
    screenshot(window, std::string("report-") + report.menuItem + ".png");
    const QStringList texts = shownTexts(window);
    for (const QString& t : report.shows)
        EXPECT_TRUE(texts.contains(t)) << "the report does not show " << t.toStdString() << ": "
                                       << texts.join(QStringLiteral(" | ")).left(400).toStdString();
    // File > Save as: a workbook of the report's sheets, in the project's
    // coordinate folder where the program's save dialog starts; the name
    // typed and Enter.
    bool named = false;
    whenDialog([&](QWidget* dialog) {
        expectWindowsOnScreen();
        screenshot(dialog, "report-save-as.png");
        typeFileName(dialog, QString::fromLatin1(report.workbook) + "\n");
        named = true;
    });
    expectBox("Save completed", QMessageBox::Ok);
    chooseWindowMenu(window, {"File", "Save as"});
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Save completed") == 1; }, 10000)) << "the save said nothing";
    EXPECT_TRUE(named) << "Save as asked for no file";
    const fs::path workbook = projectFolder() / "Coord" / report.workbook;
    ASSERT_TRUE(fs::exists(workbook)) << workbook;
    std::vector<std::string> names;
    ASSERT_TRUE(readWorkbookSheetNames(workbook.string(), names));
    QStringList sheets;
    for (const std::string& n : names) sheets << QString::fromStdString(n);
    EXPECT_EQ(sheets, report.sheets);

    chooseWindowMenu(window, {"File", "Exit"});
    EXPECT_TRUE(waitFor([&] { return windowTitled(title) == nullptr; })) << "the report window stayed open";
}

INSTANTIATE_TEST_SUITE_P(ReportMenu, ScenarioSheetReport, ::testing::ValuesIn(kSheetReports),
                         [](const ::testing::TestParamInfo<SheetReport>& info) {
                             std::string name;
                             for (const char* c = info.param.menuItem; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// The schedules as a designer saves them twice under one name.
class ScenarioReportSaving : public ScenarioReports {
protected:
    QMainWindow* openSchedules() {
        whenDialog([this](QWidget* dialog) { clickButton(dialog, "NextButton"); });
        chooseMenu({"Report", "Manhole & Pipe Schedules"});
        EXPECT_TRUE(waitFor([] { return windowTitled(QStringLiteral("Report - Schedules")) != nullptr; }));
        settle(200);
        return qobject_cast<QMainWindow*>(windowTitled(QStringLiteral("Report - Schedules")));
    }
    // The next file dialog gets this name typed into it and its Save.
    void nameInDialog(const QString& name) {
        whenDialog([this, name](QWidget* dialog) {
            typeFileName(dialog, name);
            clickButton(dialog, "btnOpen");
        });
    }
    // File > Save as with a name typed into the program's save dialog.
    void saveAs(QMainWindow* window, const QString& name) {
        nameInDialog(name);
        chooseWindowMenu(window, {"File", "Save as"});
    }
    fs::path workbook(const char* name) const { return projectFolder() / "Coord" / name; }
};

// An operator without the right to change existing data saves over a
// workbook: the program's save dialog refuses the name, says why, and asks
// again; the workbook goes under the new name and the first is untouched.
// The workbook library comes with that first save (the program starts, opens
// a network and shows the report without it).
TEST_F(ScenarioReportSaving, ANameTheOperatorMayNotOverwriteIsAskedForAgain) {
    const auto workbookLibraryLoaded = [] {
        void* lib = ::dlopen("libxlsxwriter.so.4", RTLD_LAZY | RTLD_NOLOAD);
        if (lib) ::dlclose(lib);
        return lib != nullptr;
    };
    // A program run before this one in the same test process (all the
    // scenarios run as one) may have loaded it already.
    const bool loadedBefore = workbookLibraryLoaded();
    start();
    openSample();
    gModuleRights[kThisModuleSlot] = kLevelAddData;  // as the login gives an operator who adds data only
    QMainWindow* window = openSchedules();
    ASSERT_NE(window, nullptr);
    if (!loadedBefore) {
        EXPECT_FALSE(workbookLibraryLoaded());
    }
    expectBox("Save completed", QMessageBox::Ok);
    saveAs(window, QStringLiteral("Schedules.xlsx"));
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Save completed") == 1; }, 10000)) << "the save said nothing";
    ASSERT_TRUE(fs::exists(workbook("Schedules.xlsx")));
    EXPECT_TRUE(workbookLibraryLoaded());
    const std::string first = fileText(workbook("Schedules.xlsx"));

    nameInDialog(QStringLiteral("Schedules.xlsx"));
    expectBox("You do not have authority to overwrite this file", QMessageBox::Ok);
    bool askedAgain = false;
    whenDialog([&](QWidget* dialog) {
        askedAgain = true;
        // Shown again as it was left: the name still in its box.
        auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("txtFileName"));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->text().contains(QStringLiteral("Schedules"))) << box->text().toStdString();
        typeFileName(dialog, QStringLiteral("Schedules 2.xlsx"));
        clickButton(dialog, "btnOpen");
    });
    expectBox("Save completed", QMessageBox::Ok);
    chooseWindowMenu(window, {"File", "Save as"});
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Save completed") == 2; }, 10000)) << "the save said nothing";
    EXPECT_TRUE(askedAgain) << "no other name was asked for";
    EXPECT_EQ(boxesMatching("You do not have authority"), 1);
    const SeenBox* refusal = nullptr;
    for (const SeenBox& b : boxesSeen())
        if (b.text.contains(QStringLiteral("authority"))) refusal = &b;
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->title, "Save File");
    EXPECT_TRUE(refusal->text.contains(QString::fromStdString(workbook("Schedules.xlsx").string())))
        << refusal->text.toStdString();
    EXPECT_TRUE(fs::exists(workbook("Schedules 2.xlsx")));
    EXPECT_EQ(fileText(workbook("Schedules.xlsx")), first);
    chooseWindowMenu(window, {"File", "Exit"});
}

// An operator who may change existing data is asked, in the program's own
// question, whether to overwrite; Overwrite writes the workbook again.
TEST_F(ScenarioReportSaving, AnOperatorWithTheRightIsAskedWhetherToOverwrite) {
    start();
    openSample();
    gModuleRights[kThisModuleSlot] = kLevelChangeData;  // as the login gives such an operator
    QMainWindow* window = openSchedules();
    ASSERT_NE(window, nullptr);
    expectBox("Save completed", QMessageBox::Ok);
    saveAs(window, QStringLiteral("Schedules.xlsx"));
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Save completed") == 1; }, 10000));
    fs::last_write_time(workbook("Schedules.xlsx"), fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto before = fs::last_write_time(workbook("Schedules.xlsx"));

    bool asked = false;
    whenDialog([&](QWidget* dialog) {
        typeFileName(dialog, QStringLiteral("Schedules.xlsx"));
        whenDialog([&](QWidget* question) {
            asked = true;
            EXPECT_EQ(question->windowTitle(), "File Exists");
            auto* append = question->findChild<QRadioButton*>(QStringLiteral("Opt0"));
            auto* overwrite = question->findChild<QRadioButton*>(QStringLiteral("Opt1"));
            ASSERT_TRUE(append && overwrite);
            EXPECT_FALSE(append->isVisible()) << "a workbook cannot be appended to";
            click(overwrite, QPoint(8, overwrite->height() / 2));
            EXPECT_TRUE(overwrite->isChecked());
            clickButton(question, "OKButton");
        });
        clickButton(dialog, "btnOpen");
    });
    expectBox("Save completed", QMessageBox::Ok);
    chooseWindowMenu(window, {"File", "Save as"});
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Save completed") == 2; }, 10000)) << "the save said nothing";
    EXPECT_TRUE(asked) << "the overwrite was not asked about";
    EXPECT_GT(fs::last_write_time(workbook("Schedules.xlsx")), before);
    chooseWindowMenu(window, {"File", "Exit"});
}

// Surface Water Design: the run picked in the series builder's list (a
// click on its first pipe, Shift and a click on its last), OK; no IDF
// table yet (its import is cancelled), no impermeability model; the design
// sheet lists the run's pipes.
TEST_F(ScenarioReports, SurfaceWaterDesignOfARunPickedInTheSeriesBuilder) {
    start();
    openSample();
    chooseMenu({"Report", "Surface Water Design"});
    ASSERT_TRUE(waitFor([] { return windowTitled("Pipe Series Selection - Surface Water Design") != nullptr; }));
    QWidget* builder = windowTitled("Pipe Series Selection - Surface Water Design");
    expectWindowsOnScreen(QSize(600, 400));
    ExpectCaptionsWhole(builder);
    auto* list = builder->findChild<QTreeWidget*>(QStringLiteral("seriesLV"));
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->topLevelItemCount(), 4);
    ASSERT_EQ(list->topLevelItem(0)->text(1), "MH02~MH01");
    ASSERT_EQ(list->topLevelItem(3)->text(1), "MH05~MH04");
    click(list->viewport(), list->visualItemRect(list->topLevelItem(0)).center());
    click(list->viewport(), list->visualItemRect(list->topLevelItem(3)).center(), Qt::LeftButton, Qt::ShiftModifier);
    screenshot(builder, "surface-water-builder.png");
    bool idf = false, models = false;
    whenDialog([&](QWidget* wizard) {
        idf = wizard->windowTitle().endsWith(QStringLiteral("Load IDF Table"));
        clickButton(wizard, "Cancel");
    });
    whenDialog([&](QWidget* chooser) {
        models = chooser->windowTitle() == "Surface Water Model";
        clickButton(chooser, "OK");
    });
    QPushButton* ok = nullptr;
    for (QPushButton* b : builder->findChildren<QPushButton*>())
        if (b->text() == "OK") ok = b;
    ASSERT_NE(ok, nullptr);
    click(ok, ok->rect().center());
    ASSERT_TRUE(waitFor([] { return windowTitled("Report") && windowTitled("Report")->findChild<GridView*>(); }))
        << "no design sheet";
    EXPECT_TRUE(idf) << "the IDF table was not asked for";
    EXPECT_TRUE(models) << "no impermeability model was offered";
    QWidget* sheet = nullptr;
    for (QWidget* w : visibleWindows())
        if (w->windowTitle() == "Report") sheet = w;
    ASSERT_NE(sheet, nullptr);
    settle(200);
    expectWindowsOnScreen(QSize(600, 400));
    ExpectCentredOnOwner(sheet, &main(), screenRect());
    screenshot(sheet, "report-surface-water-design.png");
    auto* view = sheet->findChild<GridView*>();
    QStringList runs;
    for (int row = 1; row <= 30; ++row) {
        const QString down = view->cellIndex(1, row).data().toString(), up = view->cellIndex(2, row).data().toString();
        if (down.startsWith(QStringLiteral("MH"))) runs << down + "~" + up;
    }
    EXPECT_EQ(runs, (QStringList{"MH02~MH01", "MH03~MH02", "MH04~MH03", "MH05~MH04"}));
    // Saved through the program's own save dialog.
    whenDialog([this](QWidget* dialog) { typeFileName(dialog, QStringLiteral("Design.xlsx\n")); });
    expectBox("Save completed", QMessageBox::Ok);
    chooseWindowMenu(qobject_cast<QMainWindow*>(sheet), {"File", "Save as"});
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Save completed") == 1; }, 10000)) << "the save said nothing";
    EXPECT_TRUE(fs::exists(projectFolder() / "Coord" / "Design.xlsx"));
    chooseWindowMenu(qobject_cast<QMainWindow*>(sheet), {"File", "Exit"});
    EXPECT_TRUE(waitFor([&] { return !sheet->isVisible(); }));
}

}  // namespace
}  // namespace fluvanta::scenario
