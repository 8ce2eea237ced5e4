#pragma once
// A network of 10,000 nodes and pipes (a chain with junction pipes), every
// node with its Node Components row and every pipe with its Pipe
// Components row, built once for the materials and pipe page benchmarks.
#include <filesystem>
#include <string>

#include "ChainNetwork.h"
#include "ScratchFolder.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/GridSetup.h"
#include "platform/grid/Grid.h"

namespace fluvanta::bench {

inline constexpr int kNodes = 10000;

inline Grid& MaterialsNetwork() {
    // The settings file's folder, removed when the program ends.
    static const ScratchFolder scratch("fluvanta_materials_bench_");
    static Grid* g = [] {
        const auto& dir = scratch.dir;
        ResetWorksheets();
        Grid& grid = WorksheetGrid();
        SetupGrids(grid, (dir / "fluvanta.ini").string(), kNodes);
        ManholeDetails mh;
        mh.ID = "MH1200";
        mh.mhClassType = "manhole";
        mh.mhLength = 1.2;
        mh.mhWallWidth = 0.1;
        PipeDetails pipe;
        pipe.ID = "S150";
        pipe.pClassType = "storm";
        pipe.pInternalDia = 0.15;
        pipe.pWallWidth = 0.01;
        pipe.pShallowDepth = 0.6;
        pipe.pDeepDepth = 0.9;
        pipe.pBedDepth = 0.1;
        pipe.pDepthAboveBedtop = 0.2;
        pipe.pDepthSurround = 0.3;
        pipe.pBedType = "granular";
        pipe.pBedtopMaterial = "sand";
        pipe.pSurroundMaterial = "selected";
        CoverDetails cover;
        cover.ID = "D400";
        ReplaceDefinitionCollections({mh}, {pipe}, {cover}, {});
        FillChainNetwork(grid, kNodes,
                                {[](int) { return std::string("MH1200"); }, [](int) { return std::string("S150"); },
                                 "S150", "D400", ".000"});
        const std::int32_t pipes = grid.dataRowCnt(kPipesSheet);
        grid.setMaxRows(kNodeCompSheet, kNodes);
        grid.setMaxRows(kPipeCompSheet, pipes);
        for (int i = 1; i <= kNodes; ++i) {
            grid.setText(kNodeCompSheet, gColNodeCompId, i, Id(i));
            grid.setText(kNodeCompSheet, gColNodeCompType, i, "MH1200");
            grid.setText(kNodeCompSheet, gColsNodeCompChamberRings[0], i, std::to_string(1 + i % 3));
            grid.setText(kNodeCompSheet, gColNodeCompCover, i, "1.5");
            grid.setText(kNodeCompSheet, gColNodeCompExcavation, i, "-0.2");
        }
        for (std::int32_t r = 1; r <= pipes; ++r) {
            grid.setText(kPipeCompSheet, gColPipeCompDownUp, r,
                         grid.text(kPipesSheet, gColPipeDownId, r) + "~" + grid.text(kPipesSheet, gColPipeUpId, r));
            grid.setText(kPipeCompSheet, gColPipeCompGuidRef, r, grid.text(kPipesSheet, gColPipeGuid, r));
            grid.setText(kPipeCompSheet, gColPipeCompType, r, "S150");
            grid.setText(kPipeCompSheet, gColPipeCompMakeUp, r, "0.250");
            grid.setText(kPipeCompSheet, gColsPipeCompItems[0], r, "1");
        }
        return &grid;
    }();
    return *g;
}

}  // namespace fluvanta::bench
