// Deleting a scattered set of rows in one pass gives what deleting them one
// by one does.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/grid/Grid.h"

namespace fluvanta {
namespace {

// A sheet of `rows` rows: IDs with repeats (so the index holds several rows
// per key), a number column, item data, a back colour on some rows and a few
// spans.
void Fill(Grid& g, std::int32_t rows) {
    g.setMaxRows(1, rows);
    g.setMaxCols(1, 6);
    for (std::int32_t r = 1; r <= rows; ++r) {
        g.setText(1, 1, r, "MH" + std::to_string(r % 37));
        if (r % 3) g.setText(1, 2, r, std::to_string(r));
        g.setRowItemData(1, r, r * 10);
        if (r % 7 == 0) g.setBackColor(1, CellRange::cell(3, r), Rgb(255, 128, 0));
    }
    g.addCellSpan(1, 4, 10, 2, 5);   // rows 10..14
    g.addCellSpan(1, 5, 40, 1, 3);   // rows 40..42
    g.addCellSpan(1, 4, 100, 2, 1);  // one row
}

struct Snapshot {
    std::vector<std::string> texts;
    std::vector<std::int32_t> itemData, colours, found;
    std::vector<CellSpan> spans;
    std::int32_t dataRows = 0, dataCols = 0;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const Grid& g) {
    Snapshot s;
    for (std::int32_t r = 1; r <= g.maxRows(1); ++r) {
        s.texts.push_back(g.text(1, 1, r) + "|" + g.text(1, 2, r));
        s.itemData.push_back(g.rowItemData(1, r));
        s.colours.push_back(g.backColor(1, 3, r));
    }
    // Searches answered from the column index.
    for (int k = 0; k < 37; ++k)
        for (std::int32_t r = g.searchCol(1, 1, 0, -1, "mh" + std::to_string(k)); r > 0;
             r = g.searchCol(1, 1, r, -1, "mh" + std::to_string(k)))
            s.found.push_back(r);
    s.spans = g.spans(1);
    std::sort(s.spans.begin(), s.spans.end(), [](const CellSpan& a, const CellSpan& b) {
        return std::tie(a.row, a.col) < std::tie(b.row, b.col);
    });
    s.dataRows = g.dataRowCnt(1);
    s.dataCols = g.dataColCnt(1);
    return s;
}

TEST(GridRowSet, SameAsDeletingEachRowBottomUp) {
    std::mt19937 rng(2024);
    for (int round = 0; round < 30; ++round) {
        const std::int32_t rows = 150;
        Grid a(1), b(1);
        Fill(a, rows);
        Fill(b, rows);
        // Build the indexes first, so that they have to follow the deletion.
        a.searchCol(1, 1, 0, -1, "MH1");
        b.searchCol(1, 1, 0, -1, "MH1");

        std::vector<std::int32_t> doomed;
        const int count = static_cast<int>(rng() % 60);
        for (int i = 0; i < count; ++i) doomed.push_back(static_cast<std::int32_t>(rng() % (rows + 10)) - 2);
        if (round == 0) doomed = {12, 41, 3, 12, 150};  // inside spans, a repeat, the last row

        a.deleteRowSet(1, doomed);
        std::vector<std::int32_t> sorted = doomed;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) b.deleteRows(1, *it, 1);

        ASSERT_EQ(Take(a), Take(b)) << "round " << round;
        EXPECT_EQ(a.maxRows(1), rows);  // the count stays
    }
}

TEST(GridRowSet, NothingOrOneRunIsFine) {
    Grid g(1);
    Fill(g, 20);
    const Snapshot before = Take(g);
    g.deleteRowSet(1, {});
    g.deleteRowSet(1, {0, -5, 21, 900});
    EXPECT_EQ(Take(g), before);
    g.deleteRowSet(1, {4, 3, 5});
    EXPECT_EQ(g.text(1, 1, 3), "MH6");
}

}  // namespace
}  // namespace fluvanta
