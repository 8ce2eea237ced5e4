#include "exchange/imports/ExcelColumnImport.h"

#include <gtest/gtest.h>

#include "common/DialogResult.h"
#include "exchange/imports/AsciiImportWizard.h"
#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

// A workbook of `rows` rows saved as the user's file: each row is its cells
// from column A.
std::string saveBook(test::TempDir& dir, const std::string& name, const std::vector<std::vector<std::string>>& rows) {
    Grid book(1);
    std::size_t cols = 0;
    for (const auto& r : rows) cols = std::max(cols, r.size());
    book.setMaxCols(1, static_cast<std::int32_t>(cols));
    book.setMaxRows(1, static_cast<std::int32_t>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            book.setText(1, static_cast<std::int32_t>(c + 1), static_cast<std::int32_t>(r + 1), rows[r][c]);
    const std::string path = dir.file(name);
    EXPECT_TRUE(saveExcelWorkbook(book, path).ok);
    return path;
}

TEST(ExcelColumnImport, TwoColumnsOfAWorkbookReplaceTheIdfTable) {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    // An IDF table: duration (minutes), rainfall (mm/h), a note column.
    Grid book(1);
    book.setMaxCols(1, 3);
    book.setMaxRows(1, 6);
    const char* rows[][3] = {{"Duration", "Rain", "Note"}, {"5", "120.5", "a"}, {"10", "86.2", "b"},
                             {"15", "68.0", "c"},          {"30", "44.1", "d"},  {"60", "28.3", "e"}};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c) book.setText(1, c + 1, r + 1, rows[r][c]);
    const std::string xlsx = dir.file("IDF.xlsx");
    ASSERT_TRUE(saveExcelWorkbook(book, xlsx).ok);

    ExcelColumnImport imp(2);
    ASSERT_TRUE(imp.load(xlsx));
    EXPECT_EQ(imp.stopRow, 6);
    imp.startRow = 2;
    imp.fields = {1, 2};
    Grid idf(1);
    idf.setMaxRows(1, 40);
    idf.setText(1, 1, 40, "stale");
    ASSERT_TRUE(imp.finish(idf));
    EXPECT_EQ(idf.maxRows(1), 5);
    EXPECT_EQ(idf.maxCols(1), 2);
    EXPECT_EQ(idf.text(1, 1, 1), "5");
    EXPECT_EQ(idf.text(1, 2, 5), "28.3");
    EXPECT_EQ(idf.dataRowCnt(1), 5);
    // A field left empty writes nothing in its column.
    imp.fields = {0, 2};
    ASSERT_TRUE(imp.finish(idf));
    EXPECT_EQ(idf.text(1, 1, 1), "");
    EXPECT_EQ(idf.text(1, 2, 1), "120.5");
}

TEST(ExcelColumnImport, ANonWorkbookBringsBothMessagesAndKeepsTheSample) {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    const std::string txt = dir.file("idf.xls");
    test::writeFileBytes(txt, "5,120\r\n");
    ExcelColumnImport imp(2);
    ui.pushAnswer(vbOK);
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(imp.load(txt));
    EXPECT_FALSE(imp.finishEnabled);  // Finish stays off until a workbook has loaded
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[0].title, "File Import Error");
    EXPECT_EQ(ui.boxes()[1].title, "Error reading file");
    Grid target(1);
    EXPECT_FALSE(imp.finish(target));
}

// The sample holds the whole first sheet, its first row and its last, as
// read-only cells; a later, smaller workbook leaves nothing of the earlier
// one. An IDF table at one-minute steps runs past the sample's usual 500
// rows.
TEST(ExcelColumnImport, TheSampleHoldsEveryRowOfTheSheetAndNoMore) {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    std::vector<std::vector<std::string>> minutes;
    for (int t = 1; t <= 520; ++t) minutes.push_back({std::to_string(t), std::to_string(3000 / (t + 20))});
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        std::int32_t maxRows, maxCols;
        const char* first;  // cell A1
        const char* last;   // the last row's column B
    } cases[] = {
        {"IDF minutes.xlsx", minutes, 520, 2, "1", "5"},  // 3000 / 540 = 5.55
        {"IDF short.xlsx", {{"5", "120.5", "A"}, {"10", "86.2", "B"}, {"15", "68.0", "C"}}, 3, 3, "5", "68.0"},
        {"IDF with a gap.xlsx", {{"5", "", "A"}, {"10", "86.2", ""}}, 2, 3, "5", "86.2"},
        {"IDF one row.xlsx", {{"60", "28.3"}}, 1, 2, "60", "28.3"},
    };
    ExcelColumnImport imp(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(imp.load(saveBook(dir, c.name, c.rows)));
        EXPECT_TRUE(imp.finishEnabled);
        EXPECT_EQ(imp.fields, (std::vector<std::int32_t>{0, 0}));  // the last workbook's choice goes
        const Grid& s = imp.sourceGrid();
        EXPECT_EQ(s.maxRows(1), c.maxRows);
        EXPECT_EQ(s.maxCols(1), c.maxCols);
        EXPECT_EQ(s.text(1, 1, 1), c.first);
        // Each cell as the workbook holds it: an empty one shows nothing of
        // the workbook before.
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            for (std::size_t k = 0; k < c.rows[r].size(); ++k)
                ASSERT_EQ(s.text(1, static_cast<std::int32_t>(k + 1), static_cast<std::int32_t>(r + 1)), c.rows[r][k])
                    << "row " << r + 1 << " col " << k + 1;
        // Columns are lettered as the field lists name them.
        EXPECT_EQ(s.text(1, 1, grid::kTitleRow), "A");
        EXPECT_EQ(s.text(1, c.maxCols, grid::kTitleRow), c.maxCols == 3 ? "C" : "B");
        EXPECT_EQ(s.cellType(1, 1, 1), CellType::Static);
        EXPECT_EQ(s.cellType(1, c.maxCols, c.maxRows), CellType::Static);
        EXPECT_EQ(imp.startRow, 1);
        EXPECT_EQ(imp.stopRow, c.maxRows);
        // Every row from the first goes across, the last one too.
        imp.fields = {1, 2};
        Grid idf(1);
        ASSERT_TRUE(imp.finish(idf));
        EXPECT_EQ(idf.maxRows(1), c.maxRows);
        EXPECT_EQ(idf.text(1, 1, 1), c.first);
        EXPECT_EQ(idf.text(1, 2, c.maxRows), c.last);
    }
}

// Rows and columns that give nothing to copy leave the IDF table as it was
// and keep the window open with a message; the table is still there for
// the next time of entry typed. One column with data is enough.
TEST(ExcelColumnImport, OnlyAChoiceThatCopiesSomethingReplacesTheTable) {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    const std::string xlsx = saveBook(dir, "IDF.xlsx",
                                      {{"Duration", "Rain"}, {"5", "120.5"}, {"10", "86.2"}, {"15", "68.0"},
                                       {"30", "44.1"}, {"60", "28.3"}});
    struct Case {
        const char* why;
        std::int32_t start, stop;
        std::vector<std::int32_t> fields;
        bool copies;
        const char* a1;  // the table's first duration afterwards
    } cases[] = {
        {"stop row above the start row", 5, 2, {1, 2}, false, "5"},
        {"no column chosen", 2, 6, {0, 0}, false, "5"},
        {"rows below the data", 8, 12, {1, 2}, false, "5"},
        {"the durations alone, from column A", 2, 6, {1, 0}, true, "5"},
        {"the rainfall alone, as the first field", 3, 6, {2, 0}, true, "86.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ExcelColumnImport imp(2);
        ASSERT_TRUE(imp.load(xlsx));
        imp.startRow = c.start;
        imp.stopRow = c.stop;
        imp.fields = c.fields;
        Grid idf(1);
        idf.setMaxRows(1, 2);
        idf.setMaxCols(1, 2);
        idf.setText(1, 1, 1, "5");
        idf.setText(1, 2, 1, "110.0");
        idf.setText(1, 1, 2, "10");
        idf.setText(1, 2, 2, "80.0");
        gDialogOK = false;
        const std::size_t told = ui.boxes().size();
        if (!c.copies) ui.pushAnswer(vbOK);
        EXPECT_EQ(imp.finishClicked(&idf), c.copies);
        EXPECT_EQ(gDialogOK, c.copies);
        EXPECT_EQ(idf.text(1, 1, 1), c.a1);
        if (c.copies) {
            EXPECT_EQ(ui.boxes().size(), told);
            EXPECT_EQ(idf.maxRows(1), c.stop - c.start + 1);
            EXPECT_EQ(idf.text(1, 2, 1), "");
            continue;
        }
        ASSERT_EQ(ui.boxes().size(), told + 1);
        EXPECT_EQ(ui.boxes().back().title, "File Import");
        EXPECT_EQ(idf.maxRows(1), 2);
        EXPECT_EQ(idf.text(1, 2, 1), "110.0");
        EXPECT_EQ(idf.text(1, 2, 2), "80.0");
    }
}

// A stop row past the sheet's last row takes the rows down to the last one:
// the table gets the rows the sheet holds from the start row, and a stop
// row typed far too large costs no more than that. The sheet: a heading
// row and durations 5, 10, 15, 30, 60 in rows 2 to 6.
TEST(ExcelColumnImport, AStopRowPastTheSheetTakesTheRowsDownToItsLast) {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    const std::string xlsx = saveBook(dir, "IDF.xlsx",
                                      {{"Duration", "Rain"}, {"5", "120.5"}, {"10", "86.2"}, {"15", "68.0"},
                                       {"30", "44.1"}, {"60", "28.3"}});
    struct Case {
        std::int32_t start, stop;
        std::int32_t rows;  // 6 - start + 1 when the stop row is past row 6
        const char* first;  // table row 1, column 1
        const char* lastRain;
    } cases[] = {
        {2, 6, 5, "5", "28.3"},
        {2, 7, 5, "5", "28.3"},
        {4, 1000, 3, "15", "28.3"},
        {2, 1000000000, 5, "5", "28.3"},
        {6, 2000000, 1, "60", "28.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.stop));
        ExcelColumnImport imp(2);
        ASSERT_TRUE(imp.load(xlsx));
        imp.startRow = c.start;
        imp.stopRow = c.stop;
        imp.fields = {1, 2};
        Grid idf(1);
        ASSERT_TRUE(imp.finishClicked(&idf));
        EXPECT_EQ(idf.maxRows(1), c.rows);
        EXPECT_EQ(idf.maxCols(1), 2);
        EXPECT_EQ(idf.text(1, 1, 1), c.first);
        EXPECT_EQ(idf.text(1, 2, c.rows), c.lastRain);
    }
}

// The file button: the workbook chosen is loaded and named, and its folder
// is where the next file dialog starts. A workbook of one row that gives
// nothing to copy is still told so.
TEST(ExcelColumnImport, TheChosenWorkbookIsLoadedAndItsFolderKept) {
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    ResetImportWizardFolders();
    const std::string xlsx = saveBook(dir, "IDF one row.xlsx", {{"60", "28.3"}});
    ExcelColumnImport imp(2);
    ui.pushFile("");
    EXPECT_FALSE(imp.chooseFile());  // the dialog cancelled: nothing chosen, nothing kept
    EXPECT_EQ(imp.lblSrcFile, "");
    EXPECT_EQ(gExcelImportFolder, "");
    ui.pushFile(xlsx);
    ASSERT_TRUE(imp.chooseFile());
    EXPECT_EQ(imp.lblSrcFile, xlsx);
    EXPECT_EQ(gExcelImportFolder, xlsx.substr(0, xlsx.size() - std::string("IDF one row.xlsx").size()));
    EXPECT_EQ(gAsciiImportFolder, "");
    EXPECT_EQ(imp.sourceGrid().text(1, 2, 1), "28.3");
    imp.fields = {1, 2};
    gDialogOK = false;
    EXPECT_FALSE(imp.finishClicked(nullptr));  // no table to fill: nothing done
    EXPECT_FALSE(gDialogOK);
    gDialogOK = true;
    imp.cancel();
    EXPECT_FALSE(gDialogOK);
    imp.fields = {0, 0};
    Grid idf(1);
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(imp.finishClicked(&idf));  // no column chosen
    ASSERT_FALSE(ui.boxes().empty());
    EXPECT_EQ(ui.boxes().back().title, "File Import");
    ResetImportWizardFolders();
}

}  // namespace
}  // namespace fluvanta
