// The road of File > Open and File > Save across the library, the network
// file and the calculation: the sample network opens against the default
// library, recalculates to the values it was saved with, shows no invalid
// cell, and survives a save and a second open unchanged.
#include <gtest/gtest.h>

#include <optional>

#include "common/document/DocumentState.h"
#include "network/file/SaveNetwork.h"
#include "common/printing/PrintingState.h"
#include "common/ProjectSettings.h"
#include "network/calc/Recalc.h"
#include "network/file/NetworkFileLoading.h"
#include "network/library/DefaultLibrary.h"
#include "network/library/DefinitionCollections.h"
#include "network/library/DefinitionEditor.h"
#include "network/worksheets/GridSetup.h"
#include "network/worksheets/Worksheets.h"
#include "platform/profile/Profile.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using fluvanta::test::TempDir;

namespace {

std::vector<std::vector<std::string>> SheetRows(const Grid& g, int sheet) {
    std::vector<std::vector<std::string>> rows;
    for (std::int32_t r = 1; r <= g.dataRowCnt(sheet); ++r) {
        std::vector<std::string> row;
        for (std::int32_t c = 1; c <= g.maxCols(sheet); ++c) row.push_back(g.text(sheet, c, r));
        rows.push_back(row);
    }
    return rows;
}

int InvalidCells(const Grid& g, int sheet) {
    int n = 0;
    for (std::int32_t r = 1; r <= g.dataRowCnt(sheet); ++r)
        for (std::int32_t c = 1; c <= g.maxCols(sheet); ++c)
            if (g.backColor(sheet, c, r) == kCellOrange) ++n;
    return n;
}

class OpenRecalcSave : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorksheets();
        ResetDocumentState();
        ResetPrintingState();
        ResetProjectSettings();
        ResetProfileState();
        ResetDefinitionCollections();
        ui_.emplace();
        over_.emplace(*ui_);
        library_ = dir_.file("defaultPvxlibrary.ndf");
        ASSERT_TRUE(WriteDefaultLibraryFile(library_));
        ASSERT_TRUE(PutLibraryInUse(library_, dir_.path().string()));
        SetupGrids(WorksheetGrid(), dir_.file("fluvanta.ini"), 20);
    }
    void TearDown() override {
        over_.reset();
        ResetDefinitionCollections();
    }

    TempDir dir_;
    std::string library_;
    std::optional<ScriptedUi> ui_;
    std::optional<UiOverride> over_;
};

}  // namespace

TEST_F(OpenRecalcSave, TheSampleRecalculatesToWhatItHoldsAndSurvivesASave) {
    const std::string sample = test::fixturePath("../../samples/projects/Sample/Sample.pvx");
    Grid& g = WorksheetGrid();
    ASSERT_TRUE(LoadNetworkFile(g, sample));
    const auto nodesAsRead = SheetRows(g, kNodesSheet);
    const auto pipesAsRead = SheetRows(g, kPipesSheet);
    ASSERT_EQ(nodesAsRead.size(), 14u);
    ASSERT_EQ(pipesAsRead.size(), 12u);

    RecalcAllSheets(g);
    EXPECT_EQ(SheetRows(g, kNodesSheet), nodesAsRead);
    EXPECT_EQ(SheetRows(g, kPipesSheet), pipesAsRead);
    EXPECT_EQ(InvalidCells(g, kNodesSheet), 0);
    EXPECT_EQ(InvalidCells(g, kPipesSheet), 0);

    const std::string saved = dir_.file("saved.pvx");
    ASSERT_TRUE(Savefile(g, saved));
    const auto compAsSaved = SheetRows(g, kNodeCompSheet);

    SetupGrids(g, dir_.file("fluvanta.ini"), 20);
    ASSERT_TRUE(LoadNetworkFile(g, saved));
    RecalcAllSheets(g);
    EXPECT_EQ(SheetRows(g, kNodesSheet), nodesAsRead);
    EXPECT_EQ(SheetRows(g, kPipesSheet), pipesAsRead);
    EXPECT_EQ(SheetRows(g, kNodeCompSheet), compAsSaved);
    EXPECT_TRUE(ui_->boxes().empty());
}

