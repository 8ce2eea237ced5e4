#pragma once
// The network the network-file benchmarks open and save: n nodes and n pipes
// (node i drains to node i + 1, the last to the first), each node with a Node
// Components row and each pipe with a Pipe Components row, so that the file
// holds about 4n lines (4.2 MB at 10,000).
#include <cstdint>
#include <string>

#include "network/worksheets/GridSetup.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"

namespace fluvanta::bench {

inline std::string NetfileNodeId(std::int32_t i) { return "MH" + std::to_string(i); }
inline std::string NetfileGuid(std::int32_t i) {
    return "{00000000-0000-4000-8000-" + std::to_string(100000000000 + i) + "}";
}

// Lays the worksheets out (settings file `ini`) and fills them with the network.
inline void BuildNetfileNetwork(Grid& g, const std::string& ini, std::int32_t n) {
    const auto id = NetfileNodeId;
    SetupGrids(g, ini, n);
    for (std::int32_t r = 1; r <= n; ++r) {
        g.setText(kNodesSheet, gColNodeId, r, id(r));
        g.setText(kNodesSheet, gColNodeEasting, r, std::to_string(400000 + r) + ".125");
        g.setText(kNodesSheet, gColNodeNorthing, r, std::to_string(200000 + r % 97) + ".500");
        g.setText(kNodesSheet, gColNodeCoverLevel, r, "10.000");
        g.setText(kNodesSheet, gColNodeInvertLevel, r, "8.500");
        g.setText(kNodesSheet, gColNodeDepth, r, "1.500");
        g.setText(kNodesSheet, gColNodeType, r, "MH1200");
        g.setText(kNodeCompSheet, gColNodeCompId, r, id(r));
        g.setText(kNodeCompSheet, gColNodeCompType, r, "MH1200");
        g.setText(kNodeCompSheet, gColNodeCompTaperDepth, r, "0.300");
        g.setText(kNodeCompSheet, gColsNodeCompChamberRings[1], r, "2");
    }
    g.setMaxRows(kPipesSheet, n);
    g.setMaxRows(kPipeCompSheet, n);
    for (std::int32_t r = 1; r <= n; ++r) {
        g.setText(kPipesSheet, gColPipeDownId, r, id(r));
        g.setText(kPipesSheet, gColPipeDownOutlet, r, "8.500");
        g.setText(kPipesSheet, gColPipeUpId, r, id(r % n + 1));
        g.setText(kPipesSheet, gColPipeUpOutlet, r, "8.600");
        g.setText(kPipesSheet, gColPipeType, r, "PVC150");
        g.setText(kPipesSheet, gColPipeGradient, r, "1:100");
        g.setText(kPipesSheet, gColPipeLength, r, "10.000");
        g.setText(kPipesSheet, gColPipeGuid, r, NetfileGuid(r));
        g.setText(kPipeCompSheet, gColPipeCompDownUp, r, id(r) + "~" + id(r % n + 1));
        g.setText(kPipeCompSheet, gColPipeCompGuidRef, r, NetfileGuid(r));
        g.setText(kPipeCompSheet, gColPipeCompType, r, "PVC150");
        g.setText(kPipeCompSheet, gColsPipeCompItems[0], r, "0.600");
        g.setText(kPipeCompSheet, gColPipeCompMakeUp, r, "1.200");
    }
}

}  // namespace fluvanta::bench
