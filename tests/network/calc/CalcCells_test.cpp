#include "network/calc/CalcCells.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Numbers.h"

#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"

namespace fluvanta::calc {
namespace {

// A row's gathered texts go into that row only: a single cell is written
// too, and the next row starts with nothing of the last.
TEST(RowTextsWrite, EachRowGetsItsOwnCellsAndNoOthers) {
    Grid g(1);
    g.setMaxRows(1, 5);
    g.setMaxCols(1, 40);
    RowTexts texts;
    texts.put(3, "12.500");
    texts.put(0, "never");  // no column: nothing
    texts.write(g, 1, 1);
    texts.put(4, "1:50");
    texts.put(5, "MH2");
    texts.write(g, 1, 2);
    texts.put(5, "MH3");
    texts.put(1, "MH3");  // the first column is a column
    texts.put(2, "{0A1B2C3D-1000003-4E5F-8899-AABBCCDDEEFF}");  // longer than a cell holds in place
    texts.write(g, 1, 3);
    const struct {
        std::int32_t col, row;
        const char* text;
    } cells[] = {{3, 1, "12.500"}, {4, 1, ""}, {4, 2, "1:50"}, {5, 2, "MH2"}, {3, 2, ""},
                 {5, 3, "MH3"},   {4, 3, ""},  {3, 3, ""},     {1, 3, "MH3"}, {1, 2, ""},
                 {2, 3, "{0A1B2C3D-1000003-4E5F-8899-AABBCCDDEEFF}"}};
    for (const auto& c : cells) EXPECT_EQ(g.text(1, c.col, c.row), c.text) << c.col << "," << c.row;

    // Written straight: cells without a column are left out, in a short row
    // and in one of more cells than go in one batch.
    const Grid::CellText shortRow[] = {{1, "MH9"}, {0, "never"}, {2, "10.100"}};
    const std::string header4(g.text(1, 0, 4)), header5(g.text(1, 0, 5));
    WriteRowCells(g, 1, 4, shortRow);
    EXPECT_EQ(g.text(1, 1, 4), "MH9");
    EXPECT_EQ(g.text(1, 0, 4), header4);
    EXPECT_EQ(g.text(1, 2, 4), "10.100");
    std::vector<std::string> values;
    for (int c = 1; c <= 36; ++c) values.push_back("v" + std::to_string(c));
    std::vector<Grid::CellText> longRow;
    for (int c = 1; c <= 36; ++c) longRow.push_back({c, values[static_cast<std::size_t>(c - 1)]});
    longRow.push_back({0, "never"});
    WriteRowCells(g, 1, 5, longRow);
    for (int c = 1; c <= 36; ++c) EXPECT_EQ(g.text(1, c, 5), values[static_cast<std::size_t>(c - 1)]) << c;
    EXPECT_EQ(g.text(1, 0, 5), header5);
    // A row whose last batch holds a single cell: that cell is written too,
    // after a cell without a column and after a full batch.
    const Grid::CellText oneLeft[] = {{0, "never"}, {6, "MH11"}};
    WriteRowCells(g, 1, 4, oneLeft);
    EXPECT_EQ(g.text(1, 6, 4), "MH11");
    EXPECT_EQ(g.text(1, 0, 4), header4);
    std::vector<Grid::CellText> fullAndOne(longRow.begin(), longRow.begin() + 33);
    fullAndOne.push_back({0, "never"});
    fullAndOne[32].text = "last";
    WriteRowCells(g, 1, 3, fullAndOne);
    EXPECT_EQ(g.text(1, 32, 3), "v32");
    EXPECT_EQ(g.text(1, 33, 3), "last");
}

// A cell is painted only where it lies in the sheet's body: a colour for the
// row or column headers is not put.
TEST(CellPaint, PaintsBodyCellsOnly) {
    Grid g(1);
    g.setMaxRows(1, 5);
    g.setMaxCols(1, 8);
    const std::int32_t rowHeader = g.backColor(1, 0, 2), colHeader = g.backColor(1, 3, 0);
    Paint(g, 1, 0, 2, kCellOrange);
    Paint(g, 1, 3, 0, kCellOrange);
    EXPECT_EQ(g.backColor(1, 0, 2), rowHeader);
    EXPECT_EQ(g.backColor(1, 3, 0), colHeader);
    Paint(g, 1, 3, 2, kCellOrange);
    EXPECT_EQ(g.backColor(1, 3, 2), kCellOrange);
    Paint(g, 1, 3, 2, kCellWhite);
    EXPECT_EQ(g.backColor(1, 3, 2), kCellWhite);
}

// A row's gathered cell formats are shown on that row only: the Make Up of a
// component row that does not fit shows orange, and the next row, whose
// own formats say nothing of that column, keeps the colour it has.
TEST(RowTextsShow, EachRowGetsItsOwnFormatsAndNoOthers) {
    Grid g(1);
    g.setMaxRows(1, 3);
    g.setMaxCols(1, 10);
    const std::int32_t makeUp = 7, outletDia = 4;
    const std::int32_t white = g.backColor(1, makeUp, 2);
    RowTexts texts;
    texts.show(makeUp, std::nullopt, std::nullopt, kCellOrange);
    texts.showFormats(g, 1, 1);
    texts.show(outletDia, std::nullopt, HAlign::Right, gCellShadeColour);
    texts.showFormats(g, 1, 2);
    texts.showFormats(g, 1, 3);
    EXPECT_EQ(g.backColor(1, makeUp, 1), kCellOrange);
    EXPECT_EQ(g.backColor(1, outletDia, 1), white);
    EXPECT_EQ(g.backColor(1, makeUp, 2), white);
    EXPECT_EQ(g.backColor(1, outletDia, 2), gCellShadeColour);
    EXPECT_EQ(g.hAlign(1, outletDia, 2), HAlign::Right);
    EXPECT_EQ(g.backColor(1, makeUp, 3), white);
    EXPECT_EQ(g.backColor(1, outletDia, 3), white);
}

// The worksheet number format is followed as it changes, each number shown
// in the format that stands when it is written.
TEST(FormatNumberText, FollowsTheWorksheetFormat) {
    const std::string kept = gNumberFormat;
    const struct {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {"0.000", 12.3456, "12.346"}, {"0.00", 12.3456, "12.35"}, {"0.000", -0.0004, "0.000"},
        {"0.0", 12.3456, "12.3"},     {"0.000", 12.3456, "12.346"}, {"0.00", 0.0, "0.00"},
        {"#,##0.00", 1234.5, "1,234.50"}, {"0.000", 0.0, "0.000"},  {"0.000", -1.0005, "-1.001"},
    };
    for (const auto& c : cases) {
        gNumberFormat = c.format;
        EXPECT_EQ(FormatNumber(c.value), c.text) << c.format << " of " << c.value;
    }
    gNumberFormat = kept;
}

// A text in the worksheet format is one that FormatNumber gives back for
// the number it reads as; only a pattern of zeros and a point has such texts.
TEST(InNumberFormatText, IsWhatFormattingGivesBack) {
    const std::string kept = gNumberFormat;
    const struct {
        const char* format;
        const char* text;
        bool in;
    } cases[] = {
        {"0.000", "48.250", true},  {"0.000", "48.25", false},  {"0.000", "048.250", false},
        {"0.000", "0.000", true},   {"0.000", "-0.000", false}, {"0.000", "-1.500", true},
        {"0.000", " 1.500", false}, {"0.000", "1.500 ", false}, {"0.000", "1,000.000", false},
        {"0.000", "", false},       {"0.000", "abc", false},    {"0.00", "48.25", true},
        {"0.00", "48.250", false},  {"#,##0.00", "1.00", false}, {"0.000", "48.250", true},
    };
    for (const auto& c : cases) {
        gNumberFormat = c.format;
        EXPECT_EQ(InNumberFormat(c.text), c.in) << c.format << " of '" << c.text << "'";
        // What it says is what formatting the number again shows.
        if (c.in) {
            EXPECT_EQ(FormatNumber(*TryParseNumber(c.text)), c.text) << c.format;
        }
    }
    gNumberFormat = kept;
}

// A pass's number texts are its own memory of FormatNumber: whatever order
// the numbers come in, each gets the text of its own value. The component
// rows' base depth (0.15) and base-to-ring height (0.15 + 0.3 + 0.3 + 2 x
// 0.05, a hair over 0.85) share a place in that memory, as do 0.101 and
// 0.448: taken in turn, row after row, and with a third of the same place
// between, each still reads as itself.
TEST(RowTextsNumbers, EachNumberGetsItsOwnTextInAnyOrder) {
    const std::string kept = gNumberFormat;
    gNumberFormat = "0.000";
    const double baseToRing = 2 * 0.05 + 0.15 + 0.3 + 0.3;
    const double values[] = {0.15, baseToRing, 0.15, baseToRing, 0.101, 0.15, 0.448, baseToRing,
                             0.101, -0.0,  0.0,  1e6 + 0.0005, 0.448, 0.15};
    const char* texts[] = {"0.150", "0.850", "0.150", "0.850", "0.101", "0.150", "0.448", "0.850",
                           "0.101", nullptr, "0.000", nullptr, "0.448", "0.150"};
    RowTexts pass;
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < std::size(values); ++i)
            EXPECT_EQ(pass.number(values[i]), FormatNumber(values[i])) << i;
    // The texts themselves, worked by hand where the format leaves no doubt.
    RowTexts fresh;
    for (std::size_t i = 0; i < std::size(values); ++i) {
        if (!texts[i]) continue;
        EXPECT_EQ(fresh.number(values[i]), texts[i]) << i;
    }
    gNumberFormat = kept;
}

// A pass reads each text's number once: whatever order the texts come in,
// each reads as LeadingNumber and Val read it. Texts that differ in one
// byte only (first, middle or last, of every length up to the longest kept
// and past it), texts beyond a Double (Val raises, LeadingNumber gives 0),
// texts with blanks, signs, exponents and "&H", and enough of them that
// many share a place in the pass's memory.
TEST(RowTextsNumbers, EachTextReadsAsItselfInAnyOrder) {
    std::vector<std::string> texts = {"1.500", "1.501", "2.500", "0.150", "0.850", "-0.150", "+0.150", "0.000",
                                      "-0.000", "1", "7", "12", "21", "1.5", "105", "15.", ".5", "1e3", "1d3",
                                      "1 5", " 1.5", "1.5 ", "&H10", "&O17", "abc", "1.5m", "-", ".", "1e400",
                                      "-1e400", "12345678.1", "12345678.2", "22345678.1", "123456789012.345",
                                      "123456789012.346", "923456789012.345", "1234567890123.45",
                                      "1234567890123.456", "1234567890123.457", "99.999999999999999"};
    // Lengths 1 to 17, each text with one byte changed at the start, the
    // middle and the end.
    for (std::size_t n = 1; n <= 17; ++n) {
        std::string t(n, '3');
        if (n > 2) t[n / 2] = '.';
        texts.push_back(t);
        for (std::size_t at : {std::size_t{0}, n / 2, n - 1}) {
            std::string u = t;
            u[at] = u[at] == '7' ? '8' : '7';
            texts.push_back(u);
        }
    }
    for (int i = 0; i < 2000; ++i) texts.push_back(std::to_string(i * 0.125 - 40));
    // Texts of one length alike but for their last digits (levels of one
    // site), so that many of them share a place in the memory.
    for (const char* head : {"1", "12.", "1234.", "12345.", "1234567.", "12345678.", "123456789012."})
        for (int i = 0; i < 300; ++i) {
            const std::string tail = std::to_string(1000 + i).substr(1);
            texts.push_back(head + tail);
        }
    const auto valOf = [](const std::string& t) -> std::optional<double> {
        try {
            return Val(t);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };
    RowTexts pass;
    for (int round = 0; round < 3; ++round)
        for (std::size_t k = 0; k < texts.size(); ++k) {
            // Forwards, then backwards, then every seventh: each text meets
            // others in the memory.
            const std::string& t = texts[round == 0 ? k : round == 1 ? texts.size() - 1 - k : (k * 7) % texts.size()];
            EXPECT_EQ(std::bit_cast<std::uint64_t>(pass.leadingNumber(t)), std::bit_cast<std::uint64_t>(LeadingNumber(t)))
                << t;
            const std::optional<double> v = valOf(t);
            if (v)
                EXPECT_EQ(std::bit_cast<std::uint64_t>(pass.val(t)), std::bit_cast<std::uint64_t>(*v)) << t;
            else
                EXPECT_ANY_THROW(pass.val(t)) << t;
        }
    // The same texts read in place from rows whose other cells are alike:
    // the bytes around each text are no part of it.
    RowTexts inPlace;
    for (const char* tail : {"12345678.1", "12345678.2", "12345678.1", "1234.56", "1234.57", "1.5", "1.6"}) {
        const std::string row = std::string(32, '#') + tail + std::string(16, '#');
        const std::string_view t = std::string_view(row).substr(32, std::string_view(tail).size());
        EXPECT_EQ(inPlace.leadingNumber(t), LeadingNumber(tail)) << tail;
        EXPECT_EQ(inPlace.val(t), Val(tail)) << tail;
    }
    // Values worked by hand.
    RowTexts fresh;
    EXPECT_EQ(fresh.leadingNumber("1.500"), 1.5);
    EXPECT_EQ(fresh.leadingNumber("1.501"), 1.501);
    EXPECT_EQ(fresh.val("-0.150"), -0.15);
    EXPECT_EQ(fresh.leadingNumber("1e400"), 0.0);
    EXPECT_EQ(fresh.leadingNumber("12345678.2"), 12345678.2);
    EXPECT_EQ(fresh.leadingNumber("12345678.1"), 12345678.1);
    EXPECT_EQ(fresh.leadingNumber("33333333.3333333"), 33333333.3333333);
    EXPECT_EQ(fresh.leadingNumber("33333373.3333333"), 33333373.3333333);
    EXPECT_EQ(fresh.leadingNumber(""), 0.0);
    EXPECT_EQ(fresh.val(""), 0.0);
}

}  // namespace
}  // namespace fluvanta::calc
