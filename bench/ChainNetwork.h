#pragma once
// The network the worksheet and main-window benchmarks run on: n nodes on a
// grid 100 nodes wide, 20 m apart at survey coordinates, levels falling
// towards the first; a chain of pipes from node i (down) to node i + 1 (up);
// and one junction pipe for every 33 chain pipes, joining its main pipe
// 10 m up from the main pipe's down end.
#include <functional>
#include <string>

#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"

namespace fluvanta::bench {

inline std::string Id(int i) { return "MH" + std::to_string(i); }
inline std::string Guid(int i) { return "{5E1F0C2A-" + std::to_string(1000000 + i) + "-4B7D-9A31-C0FFEE123456}"; }

// The library types the network's rows name.
struct ChainNetworkTypes {
    std::function<std::string(int node)> nodeType;
    std::function<std::string(int pipe)> pipeType;
    std::string junctionPipeType;
    std::string coverType;          // empty: the Cover Type cells stay empty
    std::string coordinateDecimals;  // appended to the whole-metre coordinates (".000")
};

// Fills the Nodes and Pipes sheets of a set-up grid (not recalculated).
inline void FillChainNetwork(Grid& g, int n, const ChainNetworkTypes& types) {
    g.setMaxRows(kNodesSheet, n);
    for (int i = 1; i <= n; ++i) {
        const int s = kNodesSheet;
        g.setText(s, gColNodeId, i, Id(i));
        g.setText(s, gColNodeEasting, i, std::to_string(412000 + 20 * ((i - 1) % 100)) + types.coordinateDecimals);
        g.setText(s, gColNodeNorthing, i, std::to_string(286000 + 20 * ((i - 1) / 100)) + types.coordinateDecimals);
        g.setText(s, gColNodeCoverLevel, i, std::to_string(50.0 + i * 0.01));
        g.setText(s, gColNodeDepth, i, "1.500");
        g.setText(s, gColNodeType, i, types.nodeType(i));
        if (!types.coverType.empty()) g.setText(s, gColNodeCoverType, i, types.coverType);
    }
    const int chain = n - 1, junctions = chain / 33;
    g.setMaxRows(kPipesSheet, chain + junctions);
    for (int i = 1; i <= chain; ++i) {
        const int s = kPipesSheet;
        g.setText(s, gColPipeDownId, i, Id(i));
        g.setText(s, gColPipeUpId, i, Id(i + 1));
        g.setText(s, gColPipeType, i, types.pipeType(i));
        g.setText(s, gColPipeGuid, i, Guid(i));
    }
    for (int k = 0; k < junctions; ++k) {
        const int s = kPipesSheet, row = chain + 1 + k, main = 1 + k * 33;
        g.setText(s, gColPipeDownId, row, "J(" + Id(main + 1) + ",10," + Id(main) + ")");
        g.setText(s, gColPipeUpId, row, Id(main + 200 <= n ? main + 200 : main + 2));
        g.setText(s, gColPipeType, row, types.junctionPipeType);
        g.setText(s, gColPipeGuid, row, Guid(row));
        g.setText(s, gColPipeConnectsTo, row, Guid(main));
    }
}

}  // namespace fluvanta::bench
