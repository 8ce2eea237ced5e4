#include "reports/framework/ReportWorkbook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "common/DialogResult.h"
#include "common/Globals.h"
#include "common/ModuleRights.h"
#include "common/ProjectSettings.h"
#include "common/files/FileDialogModel.h"
#include "common/files/FileDialogRequest.h"
#include "common/files/FileExistsDialog.h"
#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

#include <zip.h>

namespace fluvanta::reports {
namespace {

namespace fs = std::filesystem;

// One part of a saved workbook ("" when it has none).
std::string ZipPart(const std::string& path, const std::string& name) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!z) return {};
    std::string out;
    if (zip_file_t* f = zip_fopen(z, name.c_str(), 0)) {
        char buf[4096];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
        zip_fclose(f);
    }
    zip_discard(z);
    return out;
}

// Whether cell `ref` ("A4") of a saved sheet part is shown bold: its style
// index in the sheet, that style's font in styles.xml, and a <b/> in the font.
bool CellIsBold(const std::string& path, const std::string& sheetPart, const std::string& ref) {
    const std::string sheet = ZipPart(path, sheetPart), styles = ZipPart(path, "xl/styles.xml");
    std::smatch m;
    if (!std::regex_search(sheet, m, std::regex("<c r=\"" + ref + "\" s=\"([0-9]+)\""))) return false;
    // The n-th match of `item` inside the element `list` of styles.xml.
    const auto nth = [&](const std::string& list, const std::string& item, std::size_t n) -> std::string {
        const std::size_t from = styles.find("<" + list), to = styles.find("</" + list + ">");
        if (from == std::string::npos || to == std::string::npos) return {};
        const std::string part = styles.substr(from, to - from);
        const std::regex re(item);
        for (auto it = std::sregex_iterator(part.begin(), part.end(), re); it != std::sregex_iterator(); ++it, --n)
            if (n == 0) return it->str();
        return {};
    };
    const std::string xf = nth("cellXfs", "<xf [^>]*>", std::stoul(m[1]));
    if (!std::regex_search(xf, m, std::regex("fontId=\"([0-9]+)\""))) return false;
    return nth("fonts", "<font>[^]*?</font>", std::stoul(m[1])).find("<b/>") != std::string::npos;
}

// A report of two sheets saved from a project whose coordinate folder holds
// last week's workbook.
class SaveReportAsTest : public ::testing::Test {
protected:
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    Grid grid{2};
    std::string coord;
    // What each showing of the save dialog offered.
    struct Shown {
        std::vector<std::string> types;
        std::string folder, name;
        bool saving = false;
    };
    std::vector<Shown> shown;
    int questions = 0;

    void SetUp() override {
        gProjectFolder = dir.file("Job");
        gCoordFolder = "Coord";
        coord = gProjectFolder + "/Coord";
        fs::create_directories(coord);
        test::writeFileBytes(coord + "/Schedules.xlsx", "last week's workbook");
        gModuleRights.fill(0);
        for (int s = 1; s <= 2; ++s) {
            grid.setMaxRows(s, 2);
            grid.setMaxCols(s, 3);
            grid.setText(s, 1, 1, "MH01");
            grid.setText(s, 2, 1, "12.400");
        }
        gFileDialogHooks.showFileExists = [this](FileExistsDialog& q) {
            ++questions;
            EXPECT_FALSE(q.optVisible[FileExistsDialog::kAppend]) << "a workbook is not appended to";
            q.selected = FileExistsDialog::kOverwrite;
            q.okClick();
        };
    }
    void TearDown() override {
        ResetFileDialogHooks();
        gModuleRights.fill(0);
        gProjectFolder.clear();
        gCoordFolder.clear();
    }
    // The save dialog answers with these names in turn ("" cancels).
    void answerWith(std::vector<std::string> names) {
        gFileDialogHooks.showFileDialog = [this, names](FileDialogModel& d) {
            shown.push_back({d.typeNames(), d.filePath(), d.txtFileName(), d.Set_Mode_As_Save_File()});
            const std::size_t i = shown.size() - 1;
            if (i >= names.size() || names[i].empty()) {
                d.cancelClick();
                return;
            }
            d.setTxtFileName(names[i]);
            EXPECT_TRUE(d.okClick()) << names[i];
        };
    }
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const auto& b : ui.boxes())
            if (b.kind == UiEvent::Kind::MessageBox) out.push_back(b.title + ": " + b.text);
        return out;
    }
};

// An operator who may not change existing data is refused the old name,
// told why, and asked again in the same dialog; the new name is written.
TEST_F(SaveReportAsTest, ANameTheOperatorMayNotOverwriteIsRefusedAndAnotherAskedFor) {
    gModuleRights[kThisModuleSlot] = kLevelAddData;
    answerWith({"Schedules.xlsx", "Schedules 2"});
    ui.pushAnswer(vbOK);  // the refusal
    ui.pushAnswer(vbOK);  // "Save completed."
    EXPECT_TRUE(SaveReportAs(grid));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].types, std::vector<std::string>{"Excel Workbook (*.xlsx)"});
    EXPECT_TRUE(shown[0].saving);
    EXPECT_EQ(shown[0].folder, coord);
    EXPECT_EQ(shown[1].name, "Schedules.xlsx") << "shown again as it was left";
    EXPECT_EQ(questions, 0);
    const std::vector<std::string> said = boxes();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "Save File: File " + coord + "/Schedules.xlsx already exists.\r\nYou do not have authority to "
                       "overwrite this file.\r\nPlease chose a new file name.");
    EXPECT_EQ(said[1], "Save Report: Save completed.");
    EXPECT_EQ(test::readFileBytes(coord + "/Schedules.xlsx"), "last week's workbook");
    std::vector<std::string> sheets;
    ASSERT_TRUE(readWorkbookSheetNames(coord + "/Schedules 2.xlsx", sheets));
    EXPECT_EQ(sheets.size(), 2u);
}

// With the right, the overwrite is asked about, and Overwrite writes over it.
TEST_F(SaveReportAsTest, AnOperatorWithTheRightIsAskedAndOverwrites) {
    gModuleRights[kThisModuleSlot] = kLevelChangeData;
    answerWith({"Schedules.xlsx"});
    ui.pushAnswer(vbOK);  // "Save completed."
    grid.setActiveSheet(2);
    EXPECT_TRUE(SaveReportAs(grid));
    EXPECT_EQ(grid.activeSheet(), 1) << "the report shows its first sheet after the save";
    // The saved workbook opens on the first sheet too, not on the one in view.
    const std::string book = ZipPart(coord + "/Schedules.xlsx", "xl/workbook.xml");
    ASSERT_FALSE(book.empty());
    EXPECT_EQ(book.find("activeTab=\"1\""), std::string::npos) << book;
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Save Report: Save completed."});
    std::vector<std::string> sheets;
    EXPECT_TRUE(readWorkbookSheetNames(coord + "/Schedules.xlsx", sheets));
}

// A workbook that cannot be written is explained, and the save answers no.
TEST_F(SaveReportAsTest, AWorkbookThatCannotBeWrittenIsExplained) {
    // A name longer than the disc takes.
    const std::string name = std::string(300, 'w') + ".xlsx";
    answerWith({name});
    ui.pushAnswer(vbOK);  // the reason
    EXPECT_FALSE(SaveReportAs(grid));
    const std::vector<std::string> said = boxes();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].rfind("Save Report: ", 0), 0u) << said[0];
    EXPECT_EQ(said[0].find("Save completed"), std::string::npos) << said[0];
    int files = 0;
    for (const auto& e : fs::directory_iterator(coord)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

// Cancelled, nothing is written and nothing is said.
TEST_F(SaveReportAsTest, ACancelledChoiceSavesNothing) {
    answerWith({""});
    EXPECT_FALSE(SaveReportAs(grid));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(test::readFileBytes(coord + "/Schedules.xlsx"), "last week's workbook");
    int files = 0;
    for (const auto& e : fs::directory_iterator(coord)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

// The saved workbook holds each sheet's cells where the report has them and
// the footer in the first column of the row under the last, once; the grid
// on screen is left as it was, so a second save writes one footer again.
TEST_F(SaveReportAsTest, TheWorkbookHoldsTheCellsInPlaceAndOneFooterUnderEachSheet) {
    gVersionText = "2.4.1";
    // A nodes sheet of three manholes and a pipes sheet of two pipes.
    Grid report(2);
    report.setMaxCols(1, 3);
    report.setMaxRows(1, 3);
    const char* nodes[3][3] = {{"MH01", "12.400", "10.950"}, {"MH02", "12.100", "10.700"}, {"MH03", "11.850", "10.425"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) report.setText(1, c + 1, r + 1, nodes[r][c]);
    report.setMaxCols(2, 4);
    report.setMaxRows(2, 2);
    const char* pipes[2][4] = {{"MH02", "MH01", "150", "1:80"}, {"MH03", "MH02", "150", "1:110"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) report.setText(2, c + 1, r + 1, pipes[r][c]);
    const std::string footer = "Report compiled using Kyr  Fluvanta v2.4.1";
    EXPECT_EQ(ReportFooterText(), footer);
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        const std::string path = coord + "/Schedules " + std::to_string(pass) + ".xlsx";
        std::string message;
        ASSERT_TRUE(SaveReportWorkbook(report, path, message)) << message;
        // The grid on screen: as it was.
        EXPECT_EQ(report.maxRows(1), 3);
        EXPECT_EQ(report.maxRows(2), 2);
        EXPECT_EQ(report.maxCols(1), 3);
        EXPECT_EQ(report.maxCols(2), 4);
        EXPECT_EQ(report.text(1, 1, 3), "MH03");
        EXPECT_EQ(report.text(2, 4, 2), "1:110");
        EXPECT_TRUE(report.spans(1).empty());
        EXPECT_TRUE(report.spans(2).empty());
        // The footer spans the sheet's columns: A to C under the three node
        // rows (row 4), A to D under the two pipe rows (row 3).
        EXPECT_NE(ZipPart(path, "xl/worksheets/sheet1.xml").find("<mergeCell ref=\"A4:C4\"/>"), std::string::npos);
        EXPECT_NE(ZipPart(path, "xl/worksheets/sheet2.xml").find("<mergeCell ref=\"A3:D3\"/>"), std::string::npos);
        // The footer is bold, the report's own cells are not.
        EXPECT_TRUE(CellIsBold(path, "xl/worksheets/sheet1.xml", "A4"));
        EXPECT_TRUE(CellIsBold(path, "xl/worksheets/sheet2.xml", "A3"));
        EXPECT_FALSE(CellIsBold(path, "xl/worksheets/sheet1.xml", "A3"));
        // The row under the report keeps no footer format: grown back into
        // view, it is a plain cell of its own, neither bold nor spanning.
        report.setMaxRows(1, 4);
        EXPECT_FALSE(report.fontBold(1, 1, 4));
        EXPECT_TRUE(report.spans(1).empty());
        report.setMaxRows(1, 3);
        // The saved copy.
        Grid back(1);
        ASSERT_TRUE(importExcelBook(back, path).ok);
        ASSERT_EQ(back.sheetCount(), 2);
        // A level may come back as the number it is (12.400 as 12.4).
        const auto same = [&](int sheet, int col, int row, const std::string& want) {
            const std::string got = back.text(sheet, col, row);
            char* end = nullptr;
            const double wanted = std::strtod(want.c_str(), &end);
            if (end && *end == '\0' && !want.empty())
                EXPECT_DOUBLE_EQ(std::strtod(got.c_str(), nullptr), wanted) << sheet << ":" << col << "," << row;
            else
                EXPECT_EQ(got, want) << sheet << ":" << col << "," << row;
        };
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) same(1, c + 1, r + 1, nodes[r][c]);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c) same(2, c + 1, r + 1, pipes[r][c]);
        EXPECT_EQ(back.text(1, 1, 4), footer);
        EXPECT_EQ(back.text(2, 1, 3), footer);
        EXPECT_EQ(back.text(1, 2, 4), "");
        // One footer row: nothing under it.
        EXPECT_EQ(back.dataRowCnt(1), 4);
        EXPECT_EQ(back.dataRowCnt(2), 3);
    }
    gVersionText.clear();
}

}  // namespace
}  // namespace fluvanta::reports
