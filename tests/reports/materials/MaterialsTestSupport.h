#pragma once
// A small storm network for the materials tests: manholes with cover and
// invert levels falling downstream, pipes between them typed from a library.
#include <cmath>
#include <cstdint>
#include <string>

#include "common/document/DocumentState.h"
#include "network/library/DefinitionCollections.h"
#include "platform/runtime/Format.h"
#include "reports/ReportsTestSupport.h"

namespace fluvanta::test {

inline std::string Num(double v) { return Format(v, "0.000000"); }

class MaterialsNetwork {
public:
    MaterialsNetwork() : grid(st.layOut(40)) { gWideTrenchDepth = 1.0; }
    ~MaterialsNetwork() {
        gWideTrenchDepth = 1.0;
        gNumberFormat = "0.000";
    }

    void node(std::int32_t row, const std::string& id, double e, double n, double cover, double invert,
              const std::string& type = "") {
        SetNodeType(grid, row, id, type);
        grid.setText(kNodesSheet, gColNodeEasting, row, Num(e));
        grid.setText(kNodesSheet, gColNodeNorthing, row, Num(n));
        grid.setText(kNodesSheet, gColNodeCoverLevel, row, Num(cover));
        grid.setText(kNodesSheet, gColNodeInvertLevel, row, Num(invert));
    }
    void pipe(std::int32_t row, const std::string& down, const std::string& up, double downInvert, double upInvert,
              const std::string& type, const std::string& guid) {
        SetPipeType(grid, row, down, up, type);
        grid.setText(kPipesSheet, gColPipeDownOutlet, row, Num(downInvert));
        grid.setText(kPipesSheet, gColPipeUpOutlet, row, Num(upInvert));
        grid.setText(kPipesSheet, gColPipeGuid, row, guid);
    }

    ReportWorksheets st;
    Grid& grid;
};

// A pipe definition with its trench.
inline PipeDetails TrenchPipe(std::string id, double dia, double wall, double bed, double side, double selected,
                              double shallow, double deep) {
    PipeDetails p = MakePipe(std::move(id), "storm", dia, wall);
    p.pBedDepth = bed;
    p.pDepthAboveBedtop = side;
    p.pDepthSurround = selected;
    p.pShallowDepth = shallow;
    p.pDeepDepth = deep;
    p.pBedType = "Granular";
    p.pBedtopMaterial = "Sand";
    p.pSurroundMaterial = "Selected";
    return p;
}

}  // namespace fluvanta::test
