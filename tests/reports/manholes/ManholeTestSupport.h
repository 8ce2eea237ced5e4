#pragma once
// A small storm network around manhole MH02 for the manhole page tests.
//
//   MH03 (west) --> MH02 --> MH01 (30 m east, the outlet)
//                    ^
//   MH04 (20 m north) drains into MH02
//
// MH02's Node Components row holds chamber rings 0.500 x2 and 1.000 x2, one
// 0.150 landing, shaft rings 0.250 x2, joints 0.02 and brick 0.075, base 0.2,
// base to first ring 0.05, taper 0.3, slab 0.15, cover depth 0.1, make up 0.03.
#include "network/library/DefinitionCollections.h"
#include "platform/ui/RecordingUi.h"
#include "reports/ReportsTestSupport.h"

namespace fluvanta::test {

inline constexpr const char* kOutGuid = "{6F1C2A40-3B5D-4E6F-8A9B-0C1D2E3F4A01}";
inline constexpr const char* kNorthGuid = "{6F1C2A40-3B5D-4E6F-8A9B-0C1D2E3F4A02}";
inline constexpr const char* kWestGuid = "{6F1C2A40-3B5D-4E6F-8A9B-0C1D2E3F4A03}";

class ManholeNetwork {
public:
    explicit ManholeNetwork(std::int32_t rows = 40) : grid(st.layOut(rows)) {
        ManholeDetails mh = MakeManhole("MH1200", "storm", 1.2, 0, 0.1);
        mh.mhBaseDepth = 0.2;
        mh.mhFeature = "Manhole";
        mh.mhCoverType = "C600";
        ManholeDetails gully = MakeManhole("GULLY", "storm", 0.45, 0, 0.05);
        ReplaceDefinitionCollections({mh, gully},
                                     {MakePipe("S225", "storm", 0.225, 0.02), MakePipe("S150", "storm", 0.15, 0.015),
                                      MakePipe("S300", "storm", 0.3, 0.025)},
                                     {}, {});
        SetNodeRow(grid, 1, "MH01", 412405, 287654, 100.8, 98.9, "MH1200");
        SetNodeRow(grid, 2, "MH02", 412375, 287654, 101.2, 99.3, "MH1200");
        SetNodeRow(grid, 3, "MH03", 412345, 287654, 101.9, 99.7, "MH1200");
        SetNodeRow(grid, 4, "MH04", 412375, 287674, 101.6, 99.8, "MH1200");
        grid.setText(kNodesSheet, gColNodeCoverSlab, 2, "cs1200");
        SetPipeRow(grid, 1, "MH01", "MH02", "S225", kOutGuid, 98.9, 99.3, 30, "1:75");
        SetPipeRow(grid, 2, "MH02", "MH04", "S150", kNorthGuid, 99.45, 99.8, 20, "1:57");
        SetPipeRow(grid, 3, "MH02", "MH03", "S150", kWestGuid, 99.4, 99.7, 30, "1:100");
        grid.setText(kPipesSheet, gColPipeDownInlet, 3, "99.42");
        // Pipe Components: stub and rocker at both ends of the outlet and the north pipe
        pipeComp(1, kOutGuid, {{gColsPipeCompItems.back(), "0.6"}, {gColsPipeCompItems[3], "0.45"}});
        pipeComp(2, kNorthGuid, {{gColsPipeCompItems[0], "0.5"}, {gColsPipeCompItems[1], "0.4"}});
        nodeComp(2, "MH02", "mh1200");
    }

    void pipeComp(std::int32_t row, const std::string& guid, std::vector<std::pair<std::int32_t, std::string>> cells) {
        grid.setText(kPipeCompSheet, gColPipeCompGuidRef, row, guid);
        for (auto& [c, t] : cells) grid.setText(kPipeCompSheet, c, row, t);
    }

    // The sample make-up of MH02 on Node Components row `row`.
    void nodeComp(std::int32_t row, const std::string& id, const std::string& type) {
        const int s = kNodeCompSheet;
        grid.setText(s, gColNodeCompId, row, id);
        grid.setText(s, gColNodeCompType, row, type);
        grid.setText(s, gColNodeCompOutletDia, row, "[0.225]");
        grid.setText(s, gColNodeCompBaseDepth, row, "0.200");
        grid.setText(s, gColNodeCompCover, row, "1.900");
        grid.setText(s, gColNodeCompExcavation, row, "0.150");
        grid.setText(s, gColNodeCompBaseToFirstRing, row, "0.050");
        grid.setText(s, gColNodeCompTaperDepth, row, "0.300");
        grid.setText(s, gColNodeCompSlabDepth, row, "0.150");
        grid.setText(s, gColNodeCompMakeUp, row, "0.030");
        grid.setText(s, gColNodeCompCoverDepth, row, "0.100");
        grid.setText(s, gColsNodeCompChamberRings[2], row, "2");  // 0.500
        grid.setText(s, gColsNodeCompChamberRings[4], row, "2");  // 1.000
        grid.setText(s, gColsNodeCompLandings[0], row, "1");      // 0.150
        grid.setText(s, gColsNodeCompShaftRings[1], row, "2");    // 0.250
        grid.setText(s, gColsNodeCompOthers[0], row, "0.02");     // Joints
        grid.setText(s, gColsNodeCompOthers[1], row, "0.075");    // Brick Depth
    }

    ReportWorksheets st;
    Grid& grid;
};

}  // namespace fluvanta::test
