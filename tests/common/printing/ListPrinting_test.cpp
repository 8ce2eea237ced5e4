#include "common/printing/ListPrinting.h"

#include <algorithm>

#include "PrintingTestSupport.h"
#include "common/ProjectSettings.h"
#include "platform/grid/Grid.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

// Geometry on the PDF printer's A4 page (600 dpi, no unprintable strips:
// 11904 x 16836 twips) with the recording canvas's fixed metrics: a font of
// s points has lines 25 s twips high and characters 10 s twips wide. With
// the Report style Arial 10 (every other style empty, so the Report style
// stands in for them): a line is 250 twips, a character 100.
constexpr double kLine = 250;
constexpr double kChar = 100;
constexpr double kLeft = kGridPrintMargin;                 // 567
constexpr double kContentWidth = 11904 - 2 * kGridPrintMargin;  // 10770

// The texts as the history panel builds them.
const std::string kTitle = "\r\n\x03History Report\r\n";
const std::string kHeading = "\r\n\tProject: P\x12Operator: O\r\n";
const std::string kDate = "\r\n\tDate: D\r\n";
// Title block of 6 lines (each text: an empty line, then its line), half a
// line of space, the heading rules and one heading line; the rows start
// below. The footer line sits at the bottom margin, and half a line above it
// the rows stop: 53 rows to a page.
constexpr double kHeadTop = kLeft + 6 * kLine + kLine / 2;  // 2192
constexpr double kRowsTop = kHeadTop + 3 * kGridPrintCellPad + kLine;  // 2622
constexpr double kFooterTop = kLeft + (16836 - 2 * kGridPrintMargin) - kLine;  // 16019
constexpr int kRowsPerPage = 53;

struct Placed {
    std::string text;
    double x, y;
};

std::vector<Placed> textsOf(const RecordedPage& page) {
    std::vector<Placed> out;
    for (const auto& p : page.primitives)
        if (p.kind == Primitive::Text && !p.text.empty()) out.push_back({p.text, p.world[0].x, p.world[0].y});
    return out;
}

const Placed* find(const std::vector<Placed>& texts, const std::string& text) {
    for (const auto& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

class ListPrintingTest : public test::PrintingTest {
protected:
    void SetUp() override {
        PrintingTest::SetUp();
        ResetListPrintingState();
        savedSysPath_ = gSysPath;
        gSysPath = dir_.path().string() + "/";
        gReportFontNames[rsReport] = "Arial";
        gReportFontSizes[rsReport] = 10;
    }
    void TearDown() override {
        gSysPath = savedSysPath_;
        ResetListPrintingState();
        PrintingTest::TearDown();
    }
    static RecordingPrinter& printer() { return static_cast<RecordingPrinter&>(CurrentPrinter()); }

    // Two columns, "Name" 2000 twips and "Value" 3000, rows "n<i>" / "v<i>".
    static PrintColumns rowsOf(int count) {
        std::vector<std::vector<std::string>> rows;
        for (int i = 0; i < count; ++i) rows.push_back({"n" + std::to_string(i), "v" + std::to_string(i)});
        return MakePrintColumns({"Name", "Value"}, {2000, 3000}, rows);
    }
    static GridPrintResult print(const PrintColumns& cols, std::int32_t rows, Canvas* box = nullptr,
                                 int page = 1) {
        return Kyr_Grid_Print_Using_Dictionary(cols, kTitle, kHeading, kDate, rows, cols.Count(), 46, box, page);
    }

    // A grid sheet like the history panel's: titles in the header row.
    static void fill(Grid& g, int cols, int rows) {
        g.setMaxCols(1, cols);
        g.setMaxRows(1, rows);
        g.setFont(1, CellRange::all(), "Arial", 10);
        for (int c = 1; c <= cols; ++c) {
            g.setText(1, c, grid::kTitleRow, "  Col" + std::to_string(c) + " ");
            g.setColWidth(1, c, 1000.0 + 100 * c);
            for (int r = 1; r <= rows; ++r) g.setText(1, c, r, "r" + std::to_string(r) + "c" + std::to_string(c));
        }
    }

    test::TempDir dir_;
    std::string savedSysPath_;
    ScriptedUi ui_;
    UiOverride uiOverride_{ui_};
};

TEST_F(ListPrintingTest, PrintColumnHeadingsAndValues) {
    PrintColumn col;
    EXPECT_EQ(col.Width, 1000);
    EXPECT_TRUE(col.Visible);
    EXPECT_EQ(col.NoColRows(), 0);
    EXPECT_EQ(col.NoData(), 0);

    col.setNoColRows(2);
    col.setDisplayName(1, "second");
    col.setNoColRows(2);  // made anew: earlier headings dropped
    EXPECT_EQ(col.DisplayName(1), "");
    for (int bad : {-1, 2}) {
        try {
            col.setDisplayName(bad, "x");
            ADD_FAILURE() << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::SubscriptOutOfRange);
        }
    }

    col.setNoData(3);  // positions 0..3
    EXPECT_EQ(col.dataUpperBound(), 3);
    col.setData(0, "");  // empty is stored as a blank
    EXPECT_EQ(col.data(0), " ");
    col.setData(6, "grown");  // past the end: grows, keeping the values
    EXPECT_EQ(col.dataUpperBound(), 6);
    EXPECT_EQ(col.data(0), " ");
    EXPECT_EQ(col.data(5), "");
    col.setNoData(-1);  // stored; the values stay
    EXPECT_EQ(col.NoData(), -1);
    EXPECT_EQ(col.data(6), "grown");
    EXPECT_THROW(col.data(7), RuntimeError);
    EXPECT_THROW(col.setData(-1, "x"), RuntimeError);

    EXPECT_EQ(CopyPrintText(""), "");
    EXPECT_EQ(CopyPrintText("Banner \x03", 1, 2), "Banner \x03");
}

TEST_F(ListPrintingTest, ColumnsCollectedFromAGridSheet) {
    Grid g;
    fill(g, 3, 5);
    g.setText(1, 2, 3, "");
    const PrintColumns cols = CollectPrintColumns(g, 1, 2);
    EXPECT_EQ(cols.Keys(), (std::vector<std::string>{"0", "1"}));
    for (int c = 0; c < 2; ++c) {
        const PrintColumn& col = **cols.Find(std::to_string(c));
        EXPECT_EQ(col.Name, "Col" + std::to_string(c + 1));
        EXPECT_EQ(col.NoColRows(), 1);
        EXPECT_EQ(col.DisplayName(0), col.Name);
        EXPECT_EQ(col.Width, 1100 + 100 * c);
        EXPECT_EQ(col.NoData(), 5);
        ASSERT_EQ(col.dataUpperBound(), 5);  // six positions, the last one empty
        EXPECT_EQ(col.data(5), "");
        EXPECT_EQ(col.data(0), "r1c" + std::to_string(c + 1));
    }
    EXPECT_EQ((*cols.Find("1"))->data(2), " ");  // the empty cell
    EXPECT_EQ(CollectPrintColumns(g, 1, 0).Count(), 3);  // no limit: every column
    EXPECT_EQ(CollectPrintColumns(g, 1, 1).Count(), 1);

    // Columns from plain data: a width not given is 1000 twips, a cell not
    // given empty (a blank).
    const PrintColumns plain = MakePrintColumns({"A", "B"}, {1500}, {{"a1"}});
    EXPECT_EQ((*plain.Find("0"))->Width, 1500);
    EXPECT_EQ((*plain.Find("1"))->Width, 1000);
    EXPECT_EQ((*plain.Find("1"))->data(0), " ");
}

TEST_F(ListPrintingTest, ColumnsWrittenBackIntoAGrid) {
    PrintColumn col;
    col.Width = 1500;
    col.setNoData(3);
    col.setData(0, "12.5");
    col.setData(1, "text");
    col.setData(2, "last");
    Grid g;
    g.setCellType(1, CellRange::column(2), CellType::Number);
    col.FillGridCol(g, 1, 2, 10, 1, 2, 800, false);
    EXPECT_DOUBLE_EQ(g.colWidth(1, 2), 1500);
    EXPECT_EQ(g.text(1, 2, 10), "text");
    EXPECT_EQ(g.text(1, 2, 11), "last");
    EXPECT_EQ(g.cellType(1, 2, 10), CellType::Edit);  // not a number: a text cell
    EXPECT_DOUBLE_EQ(g.rowHeight(1, 11), 225);
    EXPECT_EQ(g.text(1, 2, 9), "");

    Grid g2;
    g2.setCellType(1, CellRange::column(1), CellType::Number);
    col.FillGridCol(g2, 1, 1, 1, 0, 0, 800, true);
    EXPECT_DOUBLE_EQ(g2.colWidth(1, 1), 800);
    EXPECT_EQ(g2.cellType(1, 1, 1), CellType::Number);  // a number keeps its cell
    col.FillGridCol(g2, 1, 3, 1, 2, 1, 800, true);      // an empty range writes nothing
    EXPECT_EQ(g2.text(1, 3, 1), "");

    col.QuickFillGridCol(g2, 1, 4, 700, true);
    EXPECT_EQ(g2.text(1, 4, 1), "12.5");
    EXPECT_EQ(g2.text(1, 4, 3), "last");
    EXPECT_DOUBLE_EQ(g2.colWidth(1, 4), 700);
}

TEST_F(ListPrintingTest, PagesRepeatTheTitleBlockAndHeadingsAndCarryEveryRowOnce) {
    const int rows = 2 * kRowsPerPage + 14;
    const GridPrintResult r = print(rowsOf(rows), rows);
    EXPECT_TRUE(r.printed);
    EXPECT_EQ(r.pages, 3);
    EXPECT_FALSE(printer().jobOpen());
    EXPECT_EQ(printer().documentsFinished(), 1);
    EXPECT_EQ(printer().lastDocumentName(), "History Report");
    const auto& doc = printer().lastDocument();
    ASSERT_EQ(doc.size(), 3u);

    int next = 0;
    for (std::size_t p = 0; p < doc.size(); ++p) {
        const auto texts = textsOf(doc[p]);
        SCOPED_TRACE(p);
        struct Expect {
            std::string text;
            double x, y;
        } fixed[] = {
            // Character 3 centres the title.
            {"History Report", kLeft + (kContentWidth - 14 * kChar) / 2, kLeft + kLine},
            // A tab goes to the first tab stop; character 18 sets the rest flush right.
            {"Project: P", kLeft + kGridPrintTabStop, kLeft + 3 * kLine},
            {"Operator: O", kLeft + kContentWidth - 11 * kChar, kLeft + 3 * kLine},
            {"Date: D", kLeft + kGridPrintTabStop, kLeft + 5 * kLine},
            {"Name", kLeft + kGridPrintCellPad, kHeadTop + kGridPrintCellPad},
            {"Value", kLeft + 2000 + kGridPrintCellPad, kHeadTop + kGridPrintCellPad},
            {"Page " + std::to_string(p + 1) + " of 3", kLeft + kContentWidth - 11 * kChar, kFooterTop},
        };
        for (const auto& e : fixed) {
            const Placed* t = find(texts, e.text);
            ASSERT_TRUE(t) << e.text;
            EXPECT_DOUBLE_EQ(t->x, e.x) << e.text;
            EXPECT_DOUBLE_EQ(t->y, e.y) << e.text;
        }
        // The rows of this page, in order, one line apart, each row once.
        int k = 0;
        for (const auto& t : texts) {
            if (t.text[0] != 'n') continue;
            EXPECT_EQ(t.text, "n" + std::to_string(next)) << "row missing or repeated";
            EXPECT_DOUBLE_EQ(t.y, kRowsTop + k * kLine);
            const Placed* v = find(texts, "v" + std::to_string(next));
            ASSERT_TRUE(v);
            EXPECT_DOUBLE_EQ(v->y, t.y);
            ++next;
            ++k;
        }
        EXPECT_EQ(k, p < 2 ? kRowsPerPage : 14);
    }
    EXPECT_EQ(next, rows);

    // The rows are printed in the Report style.
    const auto& first = doc[0].primitives;
    const auto it = std::find_if(first.begin(), first.end(), [](auto& p) { return p.text == "n0"; });
    ASSERT_NE(it, first.end());
    EXPECT_EQ(it->font.faceName, "Arial");
    EXPECT_NEAR(it->font.pixelHeight, 10 * 600 / 72.0, 1e-9);
    EXPECT_FALSE(it->font.bold);
    // The Footer style is empty: the page number falls back on the Report
    // style as it is, not made bold as the title's fallback is.
    const auto footer = std::find_if(first.begin(), first.end(), [](auto& p) { return p.text == "Page 1 of 3"; });
    ASSERT_NE(footer, first.end());
    EXPECT_EQ(footer->font.faceName, "Arial");
    EXPECT_FALSE(footer->font.bold);
}

TEST_F(ListPrintingTest, WideColumnsAreNarrowedAndLongTextsWrapWithinTheirColumn) {
    const std::string tall = [] {
        std::string s;
        for (int i = 0; i < kRowsPerPage + 7; ++i) s += "L" + std::to_string(i) + "\r\n";
        return s;
    }();
    const PrintColumns cols = MakePrintColumns({"A", "B", "C"}, {6000, 6000, 6000},
                                               {{"first", "x", "y"}, {tall, "", ""}, {"after", "", ""}});
    // Narrowed in proportion to the page.
    const double w = kContentWidth / 3;
    const GridPrintResult r = print(cols, 3);
    ASSERT_EQ(r.pages, 3);
    const auto p1 = textsOf(printer().lastDocument()[0]);
    const auto p2 = textsOf(printer().lastDocument()[1]);
    const auto p3 = textsOf(printer().lastDocument()[2]);
    EXPECT_DOUBLE_EQ(find(p1, "B")->x, kLeft + w + kGridPrintCellPad);
    EXPECT_DOUBLE_EQ(find(p1, "C")->x, kLeft + 2 * w + kGridPrintCellPad);
    // A row that does not fit the rest of a page starts the next one; one
    // taller than a whole page runs on over the page after.
    EXPECT_TRUE(find(p1, "first"));
    EXPECT_FALSE(find(p1, "L0"));
    EXPECT_DOUBLE_EQ(find(p2, "L0")->y, kRowsTop);
    EXPECT_DOUBLE_EQ(find(p2, "L52")->y, kRowsTop + 52 * kLine);
    EXPECT_FALSE(find(p2, "L53"));  // each line of the tall row on one page only
    EXPECT_DOUBLE_EQ(find(p3, "L53")->y, kRowsTop);
    EXPECT_DOUBLE_EQ(find(p3, "after")->y, kRowsTop + 7 * kLine);
    EXPECT_TRUE(find(p3, "A"));  // headings again

    // A text wider than its column breaks at its blanks: 1000 twips less the
    // padding hold 8 characters.
    const PrintColumns narrow =
        MakePrintColumns({"Detail", "Next"}, {1000, 1000}, {{"alpha beta gamma", "z"}, {"end", "e"}});
    print(narrow, 2);
    const auto t = textsOf(printer().lastDocument()[0]);
    for (int i = 0; i < 3; ++i) {
        const Placed* piece = find(t, std::vector<std::string>{"alpha", "beta", "gamma"}[std::size_t(i)]);
        ASSERT_TRUE(piece);
        EXPECT_DOUBLE_EQ(piece->y, kRowsTop + i * kLine);
        EXPECT_LE(piece->x + piece->text.size() * kChar, kLeft + 1000);
    }
    EXPECT_DOUBLE_EQ(find(t, "end")->y, kRowsTop + 3 * kLine);
}

TEST_F(ListPrintingTest, APictureBoxShowsOnePageAndKeepsItsScale) {
    RecordingCanvas box(DeviceInfo{4960, 7015, 600, 600});
    box.Scale(0, 100, 100, 0);
    box.setCurrentX(30);
    box.setCurrentY(40);
    const int rows = kRowsPerPage + 3;
    const GridPrintResult r = print(rowsOf(rows), rows, &box, 2);
    EXPECT_TRUE(r.printed);
    EXPECT_EQ(r.pages, 2);
    EXPECT_FALSE(printer().jobOpen());
    EXPECT_EQ(printer().documentsFinished(), 0);
    std::vector<Placed> texts;
    for (const auto& p : box.primitives())
        if (p.kind == Primitive::Text && !p.text.empty()) texts.push_back({p.text, p.world[0].x, p.world[0].y});
    EXPECT_TRUE(find(texts, "Page 2 of 2"));
    EXPECT_DOUBLE_EQ(find(texts, "n" + std::to_string(kRowsPerPage))->y, kRowsTop);
    EXPECT_FALSE(find(texts, "n0"));
    EXPECT_DOUBLE_EQ(box.ScaleTop(), 100);
    EXPECT_DOUBLE_EQ(box.ScaleHeight(), -100);
    EXPECT_DOUBLE_EQ(box.CurrentX(), 30);
    EXPECT_DOUBLE_EQ(box.CurrentY(), 40);
}

TEST_F(ListPrintingTest, NothingToPrintIsToldAndStartsNoJob) {
    gReportFontNames[rsReport] = "Before";
    struct Case {
        const char* what;
        int cols, rows;
        bool blank;
    } cases[] = {
        {"no rows", 3, 0, false},
        {"one blank row, as an empty history", 3, 1, true},
        {"no columns", 0, 4, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Grid g;
        fill(g, k.cols, k.rows);
        if (k.blank) g.clearRange(1, CellRange::all());
        ui_.clearEvents();
        ui_.pushAnswer(vbOK);
        gPageWidth = 123;
        gPrinterSetUp = false;
        EXPECT_FALSE(PrintListView(g, 46, kTitle, kHeading, kDate, 46, k.cols));
        const auto boxes = ui_.boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, kNothingToPrint);
        EXPECT_EQ(boxes[0].title, "History Report");
        EXPECT_FALSE(printer().jobOpen());
        EXPECT_EQ(printer().documentsFinished(), 0);
        EXPECT_EQ(gReportFontNames[rsReport], "Before");
        if (!k.blank) {  // an empty sheet touches no printer value
            EXPECT_EQ(gPageWidth, 123);
            EXPECT_FALSE(gPrinterSetUp);
        }
    }

    // Columns that cannot be seen print nothing either.
    auto cols = rowsOf(3);
    for (auto& [key, col] : cols) col->Visible = false;
    EXPECT_FALSE(print(cols, 3).printed);
    EXPECT_FALSE(printer().jobOpen());
}

TEST_F(ListPrintingTest, TheGridIsPrintedInItsOwnFontAndThePrinterMeasuredUnlessHpgl) {
    Grid g;
    fill(g, 7, 4);
    g.setFont(1, CellRange::all(), "Times New Roman", 12);
    g.setFontBold(1, CellRange::all(), true);
    gReportFontSizes[rsReport] = 9;
    gReportFontBold[rsReport] = false;

    struct Case {
        const char* ini;  // kyr.ini, "" for none
        bool measured;
    } cases[] = {
        {"", true},
        {"[DTM report]\r\nuse HPGL=0\r\n", true},
        {"[DTM report]\r\nuse HPGL=-1\r\n", false},
        {"[dtm REPORT]\r\nUse Hpgl=True\r\n", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.ini);
        test::writeFileBytes(dir_.file("kyr.ini"), k.ini);
        ResetListPrintingState();
        gPageWidth = 5000;  // a page chosen earlier
        gPageHeight = 16000;
        EXPECT_TRUE(PrintListView(g, 46, kTitle, kHeading, kDate, 46, 6));
        EXPECT_EQ(gPrinterSetUp, k.measured);
        EXPECT_FLOAT_EQ(gPageWidth, k.measured ? 11904 : 5000);
        EXPECT_FLOAT_EQ(gPageHeight, k.measured ? 16836 : 16000);
        EXPECT_TRUE(ui_.boxes().empty());

        // Six of the seven columns, in the grid's font; the Report style back as it was.
        const auto texts = textsOf(printer().lastDocument()[0]);
        EXPECT_TRUE(find(texts, "Col6"));
        EXPECT_FALSE(find(texts, "Col7"));
        const auto& prims = printer().lastDocument()[0].primitives;
        const auto cell = std::find_if(prims.begin(), prims.end(), [](auto& p) { return p.text.rfind("r1c", 0) == 0; });
        ASSERT_NE(cell, prims.end());
        EXPECT_EQ(cell->font.faceName, "Times New Roman");
        EXPECT_TRUE(cell->font.bold);
        EXPECT_EQ(gReportFontNames[rsReport], "Arial");
        EXPECT_EQ(gReportFontSizes[rsReport], 9);
        EXPECT_FALSE(gReportFontBold[rsReport]);
        // With HPGL the narrower page chosen before holds the layout.
        const Placed* footer = find(texts, "Page 1 of 1");
        ASSERT_TRUE(footer);
        const double right = (k.measured ? 11904 : 5000) - kGridPrintMargin;
        EXPECT_NEAR(footer->x + 11 * 12 * 10, right, 1e-6);
    }
}

// A printer that fails to take one page of a document, once.
class FailingPrinter : public RecordingPrinter {
public:
    explicit FailingPrinter(int failAtPage) : RecordingPrinter(PdfPrinterInfo()), failAt_(failAtPage) {}

protected:
    void startJob() override {
        pages_ = 0;
        RecordingPrinter::startJob();
    }
    void outputPage(const RecordedPage& page) override {
        if (++pages_ == failAt_) {
            failAt_ = 0;
            raiseError(err::PrinterError, "Printer");
        }
        RecordingPrinter::outputPage(page);
    }

private:
    int failAt_;
    int pages_ = 0;
};

TEST_F(ListPrintingTest, AFailedPrintLeavesNoJobOpenAndPutsEverythingBack) {
    Grid g;
    fill(g, 2, kRowsPerPage * 2 + 1);
    for (int answer : {2, 1, 0}) {
        SCOPED_TRACE(answer);
        gCurrentPrinter = std::make_unique<FailingPrinter>(2);
        auto& p = static_cast<FailingPrinter&>(CurrentPrinter());
        Canvas& page = p.page();
        page.setFontName("Courier New");
        page.setFontSize(7);
        page.Scale(0, 0, 100, 100);
        page.setDrawWidth(3);
        page.setFontItalic(true);
        page.setForeColor(0x0000FF);
        page.setFontTransparent(false);
        std::vector<int> asked;
        const bool printed = PrintListView(g, 46, kTitle, kHeading, kDate, 46, 2, [&](const RuntimeError& e) {
            asked.push_back(e.number());
            return answer;
        });
        EXPECT_EQ(asked, std::vector<int>{err::PrinterError});
        EXPECT_FALSE(p.jobOpen());
        EXPECT_EQ(p.documentsKilled(), 1);
        // Retry prints the whole document afresh.
        EXPECT_EQ(printed, answer == 0);
        EXPECT_EQ(p.documentsFinished(), answer == 0 ? 1 : 0);
        if (answer == 0) {
            EXPECT_EQ(p.lastDocument().size(), 3u);
        }
        EXPECT_EQ(page.FontName(), "Courier New");
        EXPECT_DOUBLE_EQ(page.FontSize(), 7);
        EXPECT_DOUBLE_EQ(page.ScaleWidth(), 100);
        EXPECT_EQ(page.DrawWidth(), 3);
        EXPECT_TRUE(page.FontItalic());
        EXPECT_FALSE(page.FontTransparent());
        EXPECT_EQ(page.ForeColor(), Colour(0x0000FF));
        EXPECT_EQ(gReportFontNames[rsReport], "Arial");
        EXPECT_TRUE(ui_.boxes().empty());  // no "nothing to print" after a failure
    }
}

TEST_F(ListPrintingTest, ErrorsGoToTheErrorHandlerAsPrintingListView) {
    Grid g;
    fill(g, 2, kRowsPerPage + 1);
    gCurrentPrinter = std::make_unique<FailingPrinter>(1);
    ui_.pushAnswer(vbAbort);
    EXPECT_FALSE(PrintListView(g, 46, kTitle, kHeading, kDate, 46, 2));
    const auto boxes = ui_.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Error in Printing ListView");
    EXPECT_FALSE(CurrentPrinter().jobOpen());
}

// Title lines laid out by hand, in the Report style (every other style is
// empty): 100 twips a character, tab stops every 720 from the left margin
// (567), the content 10770 wide. A centred line of two 60-letter words is
// too wide (121 letters) and wraps at its blank into two lines of 6000
// twips, each at (10770 - 6000) / 2 = 2385 in; the next line, at y 2 x 250,
// has pieces at 0, at the tab stop after 700 (720) and at the one after
// 720 + 600 (1440). A cell's tab prints as a blank.
TEST_F(ListPrintingTest, TitleLinesWrapCentreAndTabAsLaidOutByHand) {
    const std::string a(60, 'A'), b(60, 'B');
    // The last line: 108 letters (10800 twips) reach past the 10770 of the
    // page, so the piece after the tab starts back at the margin.
    const std::string title =
        "\x03" + a + " " + b + "\r\nDrawing\tNumber\tD-12\r\nPlain\r\n" + std::string(108, 'P') + "\tEnd";
    const PrintColumns cols = MakePrintColumns({"Name"}, {2000}, {{"a\tb"}});
    gReportFontNames[rsFooter] = "Courier New";
    gReportFontSizes[rsFooter] = 10;
    ASSERT_TRUE(Kyr_Grid_Print_Using_Dictionary(cols, title, "", "", 1, 1).printed);
    const auto texts = textsOf(printer().lastDocument()[0]);
    struct Expect {
        std::string text;
        double x, y;
    } expected[] = {
        {a, kLeft + 2385, kLeft},
        {b, kLeft + 2385, kLeft + kLine},
        {"Drawing", kLeft, kLeft + 2 * kLine},
        {"Number", kLeft + 720, kLeft + 2 * kLine},
        {"D-12", kLeft + 1440, kLeft + 2 * kLine},
        {"Plain", kLeft, kLeft + 3 * kLine},  // no tab: no tab stop
        {"End", kLeft, kLeft + 4 * kLine},
    };
    for (const Expect& e : expected) {
        const Placed* t = find(texts, e.text);
        ASSERT_TRUE(t) << e.text;
        EXPECT_DOUBLE_EQ(t->x, e.x) << e.text;
        EXPECT_DOUBLE_EQ(t->y, e.y) << e.text;
    }
    EXPECT_TRUE(find(texts, "a b"));
    // Every piece of the title block is in the title's (bold) fallback.
    for (const Primitive& p : printer().lastDocument()[0].primitives)
        if (p.kind == Primitive::Text && (p.text == "Drawing" || p.text == "Number" || p.text == "Plain")) {
            EXPECT_TRUE(p.font.bold) << p.text;
        }
    // The page number is in the Footer style.
    for (const Primitive& p : printer().lastDocument()[0].primitives)
        if (p.kind == Primitive::Text && p.text == "Page 1 of 1") {
            EXPECT_EQ(p.font.faceName, "Courier New");
        }
    // The job is named by the title's first line with text, a tab as a
    // blank and the centring mark dropped.
    ASSERT_TRUE(Kyr_Grid_Print_Using_Dictionary(cols, "\r\n\x03Manhole\tSchedule\r\n", "", "", 1, 1).printed);
    EXPECT_EQ(printer().lastDocumentName(), "Manhole Schedule");
}

// A tabbed line with a flush-right part keeps clear of it: "\tC..C D..D"
// (two words of 45) with "Operator: O" at the right has 10770 - 720 - (1100
// + 360) = 8590 twips, 85 letters, so it wraps at its blank. Columns wider
// together than the page are narrowed in proportion and their texts wrap at
// the narrowed width: two of 8000 on 10770 are 5385 wide, 5265 inside the
// padding, and a cell of two 30-letter words (61 letters) takes two lines;
// the rows keep the Report style's 250 twips however large the heading style.
TEST_F(ListPrintingTest, LinesWrapClearOfTheRightPartAndWithinNarrowedColumns) {
    const std::string c(45, 'C'), d(45, 'D'), e(30, 'E'), f(30, 'F');
    const PrintColumns cols =
        MakePrintColumns({"Left", "Right"}, {8000, 8000}, {{e + " " + f, "r0"}, {"next", "r1"}});
    const std::string heading = "\t" + c + " " + d + "\x12Operator: O";
    ASSERT_TRUE(Kyr_Grid_Print_Using_Dictionary(cols, "", heading, "", 2, 2).printed);
    auto texts = textsOf(printer().lastDocument()[0]);
    ASSERT_TRUE(find(texts, c) && find(texts, d));
    EXPECT_DOUBLE_EQ(find(texts, c)->x, kLeft + kGridPrintTabStop);
    EXPECT_DOUBLE_EQ(find(texts, d)->x, kLeft + kGridPrintTabStop);
    EXPECT_DOUBLE_EQ(find(texts, d)->y, find(texts, c)->y + kLine);
    const Placed *first = find(texts, e), *second = find(texts, f), *next = find(texts, "next");
    ASSERT_TRUE(first && second && next);
    EXPECT_DOUBLE_EQ(second->y, first->y + kLine);
    EXPECT_DOUBLE_EQ(next->y, first->y + 2 * kLine);
    EXPECT_DOUBLE_EQ(find(texts, "r0")->x, kLeft + 5385 + kGridPrintCellPad);

    // A heading style of its own (14 points: 350 twips a line) leaves the
    // rows a Report line apart.
    gReportFontNames[rsHeading] = "Arial";
    gReportFontSizes[rsHeading] = 14;
    ASSERT_TRUE(Kyr_Grid_Print_Using_Dictionary(cols, "", "", "\tDate: D", 2, 2).printed);
    gReportFontNames[rsHeading] = "";
    gReportFontSizes[rsHeading] = 0;
    texts = textsOf(printer().lastDocument()[0]);
    ASSERT_TRUE(find(texts, e) && find(texts, "next"));
    EXPECT_DOUBLE_EQ(find(texts, "next")->y, find(texts, e)->y + 2 * kLine);

    // A right part (73 letters) so wide that less than a quarter of the line
    // is left, 10770 - 720 - (7300 + 360) = 2390 < 10770 / 4 = 2692.5, gives
    // up keeping clear of it: the tabbed words wrap at the margin, 10770 -
    // 720 = 10050 twips, so two words of 55 letters (11100) take two lines.
    const std::string g(55, 'G'), h(55, 'H');
    ASSERT_TRUE(Kyr_Grid_Print_Using_Dictionary(cols, "", "\t" + g + " " + h + "\x12" + std::string(73, 'R'), "",
                                                2, 2)
                    .printed);
    texts = textsOf(printer().lastDocument()[0]);
    ASSERT_TRUE(find(texts, g) && find(texts, h));
    EXPECT_DOUBLE_EQ(find(texts, h)->x, kLeft + kGridPrintTabStop);
    EXPECT_DOUBLE_EQ(find(texts, h)->y, find(texts, g)->y + kLine);
}

// The rules and texts of a page draw with a pen of their own, whatever the
// page had: rules black, solid, one pixel, from the left margin to the
// table's right edge, above the headings (2192), under them (2622 - 60) and
// under the last row (2 rows: 2622 + 500 + 60); texts black on a clear
// ground. With one of the two columns asked for, the table ends at 567 +
// 2000. A heading wider than its column wraps there, one line under the
// other, and the rows start a line lower; without any title line the
// headings' rule stands on the top margin.
TEST_F(ListPrintingTest, RulesAndHeadingsOnThePage) {
    Canvas& page = printer().page();
    page.setDrawWidth(3);
    page.setDrawStyle(2);
    page.setForeColor(0x0000FF);
    page.setFontTransparent(false);
    page.setDrawMode(vbNotXorPen);
    ASSERT_TRUE(Kyr_Grid_Print_Using_Dictionary(rowsOf(2), kTitle, kHeading, kDate, 2, 1).printed);
    const auto& prims = printer().lastDocument()[0].primitives;
    std::vector<double> rules;
    for (const Primitive& p : prims) {
        if (p.kind == Primitive::Line) {
            rules.push_back(p.world[0].y);
            EXPECT_DOUBLE_EQ(p.world[1].y, p.world[0].y);
            EXPECT_DOUBLE_EQ(std::min(p.world[0].x, p.world[1].x), kLeft);
            EXPECT_DOUBLE_EQ(std::max(p.world[0].x, p.world[1].x), kLeft + 2000);
            EXPECT_EQ(p.pen.width, 1);
            EXPECT_EQ(p.pen.style, 0);
            EXPECT_EQ(p.pen.colour, 0u);
            EXPECT_EQ(p.drawMode, vbCopyPen);
        }
        if (p.kind == Primitive::Text && !p.text.empty()) {
            EXPECT_EQ(p.textColour, 0u) << p.text;
            EXPECT_FALSE(p.opaque) << p.text;
        }
    }
    EXPECT_EQ(rules, (std::vector<double>{kHeadTop, kRowsTop - kGridPrintCellPad, kRowsTop + 2 * kLine + kGridPrintCellPad}));
    auto texts = textsOf(printer().lastDocument()[0]);
    EXPECT_TRUE(find(texts, "n1"));
    EXPECT_FALSE(find(texts, "Value"));
    EXPECT_FALSE(find(texts, "v0"));
    // A column count of 0 is every column; a column of no width is none.
    ASSERT_TRUE(Kyr_Grid_Print_Using_Dictionary(rowsOf(2), kTitle, kHeading, kDate, 2, 0).printed);
    EXPECT_TRUE(find(textsOf(printer().lastDocument()[0]), "v1"));
    const PrintColumns noWidth = MakePrintColumns({"Name", "Hidden"}, {1000, 0}, {{"n0", "h0"}});
    ASSERT_TRUE(Kyr_Grid_Print_Using_Dictionary(noWidth, kTitle, kHeading, kDate, 1, 2).printed);
    EXPECT_TRUE(find(textsOf(printer().lastDocument()[0]), "n0"));
    EXPECT_FALSE(find(textsOf(printer().lastDocument()[0]), "Hidden"));
    EXPECT_FALSE(find(textsOf(printer().lastDocument()[0]), "h0"));
    EXPECT_FALSE(find(textsOf(printer().lastDocument()[0]), "H"));  // nor letter by letter
    EXPECT_FALSE(find(textsOf(printer().lastDocument()[0]), "h"));

    const PrintColumns wrapped = MakePrintColumns({"Pipe Level", "ID"}, {1000, 1000}, {{"99.5", "P1"}});
    ASSERT_TRUE(Kyr_Grid_Print_Using_Dictionary(wrapped, "", "", "", 1, 2).printed);
    texts = textsOf(printer().lastDocument()[0]);
    const double top = kLeft;  // no title lines: no space under them either
    ASSERT_TRUE(find(texts, "Pipe") && find(texts, "Level") && find(texts, "99.5"));
    EXPECT_DOUBLE_EQ(find(texts, "Pipe")->y, top + kGridPrintCellPad);
    EXPECT_DOUBLE_EQ(find(texts, "Level")->y, top + kGridPrintCellPad + kLine);
    EXPECT_DOUBLE_EQ(find(texts, "99.5")->y, top + 3 * kGridPrintCellPad + 2 * kLine);
}

// A style without a name or without a size is empty and falls back on the
// Report style, bold for the title block; an empty Report style on Courier
// New 10, plain for the rows. At 600 dpi a 10 point font is 83.33 pixels.
TEST_F(ListPrintingTest, EmptyStylesFallBack) {
    struct Case {
        const char* what;
        const char* reportName;
        float reportSize;
        const char* titleName;
        float titleSize;
        const char *titleFace, *rowFace;
    };
    const Case cases[] = {
        {"a title style without a size", "Arial", 10, "Times New Roman", 0, "Arial", "Arial"},
        {"a title style without a name", "Arial", 10, "", 14, "Arial", "Arial"},
        {"no style at all", "", 0, "", 0, "Courier New", "Courier New"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gReportFontNames[rsReport] = c.reportName;
        gReportFontSizes[rsReport] = c.reportSize;
        gReportFontNames[rsTitle] = c.titleName;
        gReportFontSizes[rsTitle] = c.titleSize;
        printer().page().setFontSize(7);
        ASSERT_TRUE(print(rowsOf(2), 2).printed);
        const auto& prims = printer().lastDocument()[0].primitives;
        const auto text = [&](const std::string& t) {
            return std::find_if(prims.begin(), prims.end(), [&](auto& p) { return p.text == t; });
        };
        const auto title = text("History Report"), row = text("n0");
        ASSERT_NE(title, prims.end());
        ASSERT_NE(row, prims.end());
        EXPECT_EQ(title->font.faceName, c.titleFace);
        EXPECT_TRUE(title->font.bold);
        EXPECT_NEAR(title->font.pixelHeight, 10 * 600 / 72.0, 1e-9);
        const auto right = text("Operator: O");  // the heading's flush-right part
        ASSERT_NE(right, prims.end());
        EXPECT_TRUE(right->font.bold);
        const auto tabbed = text("Project: P");  // the piece after the heading's tab
        ASSERT_NE(tabbed, prims.end());
        EXPECT_TRUE(tabbed->font.bold);
        EXPECT_EQ(row->font.faceName, c.rowFace);
        EXPECT_FALSE(row->font.bold);
        EXPECT_NEAR(row->font.pixelHeight, 10 * 600 / 72.0, 1e-9);
    }
    gReportFontNames[rsTitle] = "";
    gReportFontSizes[rsTitle] = 0;
}

TEST_F(ListPrintingTest, APageTooSmallForOneLineIsAPrinterError) {
    gPageHeight = 2800;  // the title block and headings take it all
    try {
        print(rowsOf(2), 2);
        ADD_FAILURE() << "printed";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::PrinterError);
    }
    EXPECT_FALSE(printer().jobOpen());
}

}  // namespace
}  // namespace fluvanta
