#pragma once
// A laid-out set of worksheets in a private folder, for the network file tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/document/DocumentState.h"
#include "common/ProjectSettings.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/profile/Profile.h"
#include "support/TestSupport.h"

namespace fluvanta::test {

class NetworkFileTest : public ::testing::Test {
public:
    void SetUp() override {
        ResetWorksheets();
        ResetDocumentState();
        ResetPrintingState();
        ResetProjectSettings();
        ResetProfileState();
        ini_ = dir_.file("fluvanta.ini");
        Setup();
    }
    // Lays the four sheets out afresh from the default templates.
    void Setup(std::int32_t rows = 10) { SetupGrids(WorksheetGrid(), ini_, rows); }
    Grid& grid() { return WorksheetGrid(); }
    std::string file(const std::string& name) const { return dir_.file(name); }

    // The rows of a sheet that hold something, each as all its cells.
    static std::vector<std::vector<std::string>> Rows(const Grid& g, int sheet) {
        std::vector<std::vector<std::string>> rows;
        for (std::int32_t r = 1; r <= g.dataRowCnt(sheet); ++r) {
            std::vector<std::string> row;
            bool any = false;
            for (std::int32_t c = 1; c <= g.maxCols(sheet); ++c) {
                row.push_back(g.text(sheet, c, r));
                any = any || !row.back().empty();
            }
            if (any) rows.push_back(row);
        }
        return rows;
    }
    // Both header rows of a sheet, cell by cell.
    static std::vector<std::string> Headers(const Grid& g, int sheet) {
        std::vector<std::string> h;
        for (std::int32_t c = 1; c <= g.maxCols(sheet); ++c)
            h.push_back(g.text(sheet, c, grid::kHeaderRow1) + "|" + g.text(sheet, c, grid::kHeaderRow2));
        return h;
    }

    TempDir dir_;
    std::string ini_;
};

// The rows and header rows of the four worksheets.
struct Snapshot {
    std::vector<std::vector<std::string>> rows[4];
    std::vector<std::string> headers[4];

    static Snapshot Take(const Grid& g) {
        Snapshot s;
        for (int sheet = 1; sheet <= 4; ++sheet) {
            s.rows[sheet - 1] = NetworkFileTest::Rows(g, sheet);
            s.headers[sheet - 1] = NetworkFileTest::Headers(g, sheet);
        }
        return s;
    }
};

}  // namespace fluvanta::test
