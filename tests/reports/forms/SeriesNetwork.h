#pragma once
// The small network the pipe series builder's window tests open: MH1 to MH5
// joined by four S300 pipes (MH1 <- MH2 <- MH3 <- MH4, and MH2 <- MH5),
// levels falling downstream; with `withLoneChamber`, MH6 as well, a chamber
// out to the north-east with no pipe yet.
#include <cstdint>

#include "network/calc/AddRows.h"
#include "network/calc/Recalc.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/SheetNumbers.h"
#include "network/worksheets/WorksheetColumns.h"

namespace fluvanta::test {

inline constexpr double kSeriesE0 = 412500, kSeriesN0 = 286300;

inline void AddSeriesNetwork(Grid& g, bool withLoneChamber) {
    PipeDetails s300;
    s300.ID = "S300";
    s300.pInternalDia = 0.3;
    s300.pRoughCoeff = 0.6;
    ReplaceDefinitionCollections({}, {s300}, {}, {});
    bool modified = false;
    const char* ids[] = {"MH1", "MH2", "MH3", "MH4", "MH5", "MH6"};
    const double xy[][2] = {{0, 0}, {0, 50}, {40, 80}, {40, 130}, {-35, 50}, {160, 130}};
    const double inverts[] = {50.9, 51.15, 51.4, 51.7, 51.5, 52.0};
    const int count = withLoneChamber ? 6 : 5;
    std::int32_t rows[6];
    for (int i = 0; i < count; ++i) {
        rows[i] = AddNodeRow(g, kSeriesE0 + xy[i][0], kSeriesN0 + xy[i][1], modified, ids[i], "", inverts[i] + 1.5,
                             inverts[i], -999, 0, "", "", "");
        g.setText(kNodesSheet, gColNodeType, rows[i], "MH1200");
    }
    AddPipeRow(g, rows[0], rows[1], modified, "S300", 0, -999, 0, 0);
    AddPipeRow(g, rows[1], rows[2], modified, "S300", 0, -999, 0, 0);
    AddPipeRow(g, rows[2], rows[3], modified, "S300", 0, -999, 0, 0);
    AddPipeRow(g, rows[1], rows[4], modified, "S300", 0, -999, 0, 0);
    RecalcAllSheets(g);
}

}  // namespace fluvanta::test
