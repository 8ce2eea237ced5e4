#include "exchange/imports/ExcelColumnImport.h"

#include <gtest/gtest.h>

#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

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
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[0].title, "File Import Error");
    EXPECT_EQ(ui.boxes()[1].title, "Error reading file");
    Grid target(1);
    EXPECT_FALSE(imp.finish(target));
}

}  // namespace
}  // namespace fluvanta
