#include "network/worksheets/ChamberOutline.h"

#include "network/library/DefinitionCollections.h"

namespace fluvanta {

ChamberOutline ChamberOfType(std::string_view manholeType, double rotation) {
    ChamberOutline c;
    c.rotation = rotation;
    if (const ManholeDetails* def = FindManholeDef(manholeType)) {
        c.width = def->mhWidth;
        c.length = def->mhLength;
    }
    return c;
}

std::array<PlanXY, 4> ChamberBoxCorners(double x, double y, const ChamberOutline& chamber) {
    const double hw = chamber.width / 2.0;
    const double hl = chamber.length / 2.0;
    std::array<PlanXY, 4> c{{{x - hw, y + hl}, {x + hw, y + hl}, {x + hw, y - hl}, {x - hw, y - hl}}};
    if (chamber.rotation != 0.0) {
        for (PlanXY& p : c) ROTATEXYCLOCKWISEAROUNDAB(p.x, p.y, chamber.rotation, x, y, p.x, p.y);
    }
    return c;
}

bool InsideChamberBox(const std::array<PlanXY, 4>& c, double px, double py) {
    return FNINBOX3(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y, px, py);
}

}  // namespace fluvanta
