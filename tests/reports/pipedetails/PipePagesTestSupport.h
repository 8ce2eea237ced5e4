#pragma once
// A small storm network for the pipe page tests, and a loader of its pages.
#include <gtest/gtest.h>

#include "reports/materials/MaterialsTestSupport.h"
#include "reports/pipedetails/PipePageList.h"
#include "reports/pipedetails/PipeSegmentLoading.h"

namespace fluvanta::test {

// MH03 -> MH02 -> MH01 along the easting; MH04 drains into MH02 from the
// north; MH05 drains into MH03; a second pipe MH01 <- MH02 alongside.
class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReplaceDefinitionCollections({test::MakeManhole("MH1200", "storm", 1.2, 0, 0.1)},
                                     {TrenchPipe("S150", 0.15, 0.01, 0.1, 0.2, 0.3, 0.6, 1.0),
                                      TrenchPipe("S100", 0.1, 0.01, 0.1, 0.2, 0.3, 0.5, 0.9)},
                                     {}, {});
        net.node(1, "MH01", 412345, 287654, 100.8, 98.9, "MH1200");
        net.node(2, "MH02", 412375, 287654, 101.2, 99.3, "MH1200");
        net.node(3, "MH03", 412405, 287654, 101.9, 99.7, "MH1200");
        net.node(4, "MH04", 412375, 287684, 101.6, 99.8, "MH1200");
        net.node(5, "MH05", 412405, 287694, 102.3, 100.2, "XYZ");
        net.pipe(1, "MH01", "MH02", 98.9, 99.3, "S150", kGuid1);
        net.pipe(2, "mh02", "mh03", 99.3, 99.7, "S150", kGuid2);
        net.pipe(3, "MH02", "MH04", 99.45, 99.8, "S100", kGuid3);
        net.pipe(4, "MH03", "MH05", 99.8, 100.2, "S100", kGuid4);
        net.pipe(5, "MH01", "MH02", 98.95, 99.35, "S150", kGuid5);
        net.grid.setText(kPipesSheet, gColPipeDownInlet, 2, "99.32");
    }
    reports::PipePage load(std::int32_t sheetRow) {
        reports::PipePageList list;
        reports::LoadPipePages(net.grid, "", list);
        reports::PipePage page;
        reports::LoadPipeSegments(net.grid, list.rows[static_cast<std::size_t>(sheetRow - 1)], page);
        return page;
    }
    static constexpr const char* kGuid1 = "{1D4E7F20-6A3B-4C5D-8E9F-A0B1C2D3E401}";
    static constexpr const char* kGuid2 = "{1D4E7F20-6A3B-4C5D-8E9F-A0B1C2D3E402}";
    static constexpr const char* kGuid3 = "{1D4E7F20-6A3B-4C5D-8E9F-A0B1C2D3E403}";
    static constexpr const char* kGuid4 = "{1D4E7F20-6A3B-4C5D-8E9F-A0B1C2D3E404}";
    static constexpr const char* kGuid5 = "{1D4E7F20-6A3B-4C5D-8E9F-A0B1C2D3E405}";
    MaterialsNetwork net;
};

}  // namespace fluvanta::test
