// Rainfall from an IDF table by each row's time of concentration.
#include "reports/series/RainfallLookup.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/grid/Grid.h"
#include "reports/series/SurfaceWaterDesign.h"

namespace fluvanta::reports {
namespace {

std::unique_ptr<Grid> Idf(const std::vector<std::pair<std::string, std::string>>& rows) {
    auto p = std::make_unique<Grid>(1);
    Grid& g = *p;
    g.setMaxCols(1, 2);
    g.setMaxRows(1, static_cast<std::int32_t>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        g.setText(1, 1, static_cast<std::int32_t>(i + 1), rows[i].first);
        g.setText(1, 2, static_cast<std::int32_t>(i + 1), rows[i].second);
    }
    return p;
}

std::unique_ptr<Grid> SheetRainfallLookup(const std::vector<std::string>& times) {
    auto p = std::make_unique<Grid>(1);
    Grid& g = *p;
    g.setMaxCols(1, kDesignColumns);
    g.setMaxRows(1, kDesignFirstRow + static_cast<std::int32_t>(times.size()));
    for (std::size_t i = 0; i < times.size(); ++i) {
        const std::int32_t r = kDesignFirstRow + static_cast<std::int32_t>(i);
        g.setText(1, kColDown, r, times[i].empty() ? "" : "MH1");
        g.setText(1, kColTimeOfConcentration, r, times[i]);
    }
    return p;
}

TEST(RainfallLookup, LargestTabulatedTimeNotAbove) {
    const auto idfP = Idf({{"5", "75.2"}, {"10", "55.1"}, {"15", "44.6"}, {"30", "29.8"}});
    struct Case {
        std::string time, rain;
    };
    const std::vector<Case> cases = {
        {"12.5", "55.1"}, {"15", "44.6"}, {"3", "75.2"}, {"45", "29.8"}, {"9.9996", "55.1"}, {"5", "75.2"},
        {"29.999", "44.6"}, {"", ""},  // a spacer row
    };
    std::vector<std::string> times;
    for (const Case& c : cases) times.push_back(c.time);
    auto sheetP = SheetRainfallLookup(times);
    EXPECT_EQ(LookupIdfRainfall(*sheetP, *idfP, "Site 5yr.xls"), "");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::int32_t r = kDesignFirstRow + static_cast<std::int32_t>(i);
        EXPECT_EQ(sheetP->value(1, kColRainfall, r), cases[i].rain.empty() ? 0 : std::stod(cases[i].rain))
            << cases[i].time;
        if (cases[i].rain.empty()) { EXPECT_EQ(sheetP->text(1, kColRainfall, r), ""); }
    }
    EXPECT_EQ(sheetP->text(1, 9, 2), "Rainfall Source: Site 5yr.xls");
    // A number cell of three decimals.
    EXPECT_EQ(sheetP->cellType(1, kColRainfall, kDesignFirstRow), CellType::Number);
    EXPECT_EQ(sheetP->decimals(1, kColRainfall, kDesignFirstRow), 3);
}

TEST(RainfallLookup, TheSheetsFormulasFollowTheRainfallAtOnce) {
    // 3600 m2 draining to the row: its peak flow in L/s is the rainfall in
    // mm/h, as soon as the rainfall is looked up.
    const auto idfP = Idf({{"5", "75.2"}, {"10", "55.1"}});
    auto sheetP = SheetRainfallLookup({"7"});
    sheetP->setText(1, kColCumulativeArea, kDesignFirstRow, "3600");
    sheetP->setFormula(1, kColPeakFlow, kDesignFirstRow, "RC[-1]*RC[-3]/3600");
    EXPECT_EQ(LookupIdfRainfall(*sheetP, *idfP, "Site 5yr.xls"), "");
    EXPECT_NEAR(sheetP->value(1, kColPeakFlow, kDesignFirstRow), 75.2, 1e-9);
}

TEST(RainfallLookup, RowsWithoutATimeArePassedOver) {
    const auto idfP = Idf({{"5 min", "75.2"}, {"", "99"}, {"10", "55.1 mm/h"}});
    auto sheetP = SheetRainfallLookup({"7"});
    EXPECT_EQ(LookupIdfRainfall(*sheetP, *idfP, ""), "");
    EXPECT_EQ(sheetP->value(1, kColRainfall, kDesignFirstRow), 75.2);
    EXPECT_EQ(sheetP->text(1, 9, 2), "");
}

TEST(RainfallLookup, EmptyOrUnsortedTablesWriteNothing) {
    std::vector<std::unique_ptr<Grid>> tables;
    tables.push_back(Idf({}));
    tables.push_back(Idf({{"", "12"}}));
    tables.push_back(Idf({{"10", "55.1"}, {"5", "75.2"}}));
    tables.push_back(Idf({{"5", "75.2"}, {"5", "70"}}));
    tables.push_back(Idf({{"5", "75.2"}, {"10", "55.1"}, {"8", "60"}}));  // out of order further down
    // A heading row taken in with the table would read as a duration of 0
    // with no rain, and a blank rainfall as none: neither is looked up.
    tables.push_back(Idf({{"Duration (min)", "Rainfall (mm/h)"}, {"5", "75.2"}, {"10", "55.1"}}));
    tables.push_back(Idf({{"5", "75.2"}, {"10", ""}}));
    tables.push_back(Idf({{"5", "75.2"}, {"10", "n/a"}}));
    for (const auto& idfP : tables) {
        auto sheetP = SheetRainfallLookup({"7"});
        const std::string refused = LookupIdfRainfall(*sheetP, *idfP, "x.xls");
        EXPECT_NE(refused, "");
        EXPECT_NE(refused.find("no rainfall was looked up"), std::string::npos) << refused;
        EXPECT_EQ(sheetP->text(1, kColRainfall, kDesignFirstRow), "");
        EXPECT_EQ(sheetP->text(1, 9, 2), "");
    }
}

}  // namespace
}  // namespace fluvanta::reports
