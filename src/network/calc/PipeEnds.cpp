#include "network/calc/PipeEnds.h"

#include "network/calc/CalcCells.h"
#include "network/calc/JunctionPositions.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"

namespace fluvanta {

namespace {

void ReadNodeEnd(const Grid& g, const std::string& id, PipeEnd& end) {
    NodeValues n;
    GetNodeValues(g, id, n);
    if (n.row < 1) return;
    end.found = true;
    end.nodeRow = n.row;
    end.easting = n.easting;
    end.northing = n.northing;
    end.coverLevel = calc::LevelCell(g, kNodesSheet, gColNodeCoverLevel, n.row);
    end.invertLevel = calc::LevelCell(g, kNodesSheet, gColNodeInvertLevel, n.row);
    end.depth = calc::LevelCell(g, kNodesSheet, gColNodeDepth, n.row);
    end.type = n.type;
    end.rotation = n.rotation;
}

}  // namespace

PipeRowEnds ReadPipeEnds(const Grid& g, const PipeValues& pipe) {
    PipeRowEnds ends;
    ends.junction = IsJunctionID(pipe.downId);
    ReadNodeEnd(g, pipe.upId, ends.up);
    if (!ends.junction) {
        ReadNodeEnd(g, pipe.downId, ends.down);
        return ends;
    }
    PipeEnd& d = ends.down;
    if (!ReadJunctionNodePoint(pipe.jNode, d.easting, d.northing)) {
        d.unreadable = pipe.jNode.find(',') != std::string::npos;
        return ends;
    }
    d.found = true;
    // The ground over the junction lies on the main pipe's line between its
    // two node covers, however long the branch itself is.
    d.coverLevel = GetJuncVirtualCoverLevel(g, pipe.downId, pipe.connectsTo);
    d.invertLevel = calc::ReadPipeEndLevels(g, pipe.row).down;
    if (!calc::IsMissingLevel(d.coverLevel) && !calc::IsMissingLevel(d.invertLevel))
        d.depth = d.coverLevel - d.invertLevel;
    return ends;
}

}  // namespace fluvanta
