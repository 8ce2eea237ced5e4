#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "common/ProjectSettings.h"
#include "common/printing/ListPrinting.h"
#include "common/printing/PrintingState.h"
#include "platform/grid/Grid.h"
#include "platform/qt/QtPrinter.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

// Page objects of a PDF ("/Type /Page", not the "/Type /Pages" tree).
int countPages(const std::string& pdf) {
    const std::regex page(R"(/Type\s*/Page\b(?!s))");
    return int(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

TEST(ListPrintingPdf, AHistoryGridPrintsAsAPagedPdf) {
    test::TempDir dir;
    const std::string savedSysPath = gSysPath;
    gSysPath = dir.path().string() + "/";
    ResetPrintingState();
    ResetListPrintingState();
    ScriptedUi ui;
    UiOverride guard(ui);
    const std::string out = dir.file("history.pdf");
    InstallPrinterSystem(std::make_unique<QtPrinterSystem>(out));
    ASSERT_TRUE(SelectPrinter(kPdfPrinterName));

    // File, Date, Time, User, Event, Detail and the hidden seventh column.
    const char* titles[] = {"File", "Date", "Time", "User", "Event", "Detail", "Hidden"};
    Grid g;
    g.setMaxCols(1, 7);
    g.setMaxRows(1, 150);
    g.setFont(1, CellRange::all(), "Arial", 9);
    for (int c = 1; c <= 7; ++c) {
        g.setText(1, c, grid::kTitleRow, titles[c - 1]);
        g.setColWidth(1, c, c == 6 ? 4000 : 1600);
        for (int r = 1; r <= 150; ++r) g.setText(1, c, r, std::string(titles[c - 1]) + " " + std::to_string(r));
    }
    g.setText(1, 6, 7, "A long note that is wider than its column and so goes over several lines of the row");

    const std::string title = "\r\n\x03History Report\r\n";
    const std::string heading = "\r\n\tProject: Demo\x12Operator: Ann\r\n";
    const std::string date = "\r\n\tDate: 01/02/2024 10:11:12\r\n";
    EXPECT_TRUE(PrintListView(g, 46, title, heading, date, 46, 6));
    EXPECT_TRUE(ui.boxes().empty());
    ASSERT_TRUE(std::filesystem::exists(out));
    const std::string pdf = test::readFileBytes(out);
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    const int pages = countPages(pdf);
    EXPECT_GE(pages, 3);  // 150 rows of 9-point text do not fit two A4 pages

    // The same columns laid out again on the same printer give the same pages.
    const std::string again = dir.file("again.pdf");
    static_cast<QtPdfPrinter&>(CurrentPrinter()).setOutputPath(again);
    gReportFontNames[rsReport] = "Arial";
    gReportFontSizes[rsReport] = 9;
    const GridPrintResult r =
        Kyr_Grid_Print_Using_Dictionary(CollectPrintColumns(g, 1, 6), title, heading, date, 150, 6, 46);
    EXPECT_TRUE(r.printed);
    EXPECT_EQ(r.pages, pages);
    EXPECT_EQ(countPages(test::readFileBytes(again)), pages);
    EXPECT_FALSE(CurrentPrinter().jobOpen());

    ResetPrinters();
    ResetPrintingState();
    ResetListPrintingState();
    gSysPath = savedSysPath;
}

}  // namespace
}  // namespace fluvanta
