#include "exchange/terrain/NodeExport.h"

#include <vector>

#include "common/geometry/CogoPoint.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "exchange/terrain/GroundPlotRecords.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta::exchange {

namespace {
constexpr const char* kProcNodeExport = "ExportNodes";

struct P3 {
    double e, n, l;
};

void WriteRing(std::string& gpf, const std::string& code, std::int32_t colour, const std::vector<P3>& ring) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
        unsigned flags = kPlain;
        if (i == 0) flags = kStart;
        else if (i + 1 == ring.size()) flags = kClose;
        AppendGroundPlotRecord(gpf, code, flags, colour, ring[i].e, ring[i].n, ring[i].l);
    }
}
}  // namespace

double ArcStepAngle(double d) {
    if (d > 5) return TWO_PI / 72;
    if (d > 2) return TWO_PI / 36;
    return TWO_PI / 18;
}

void ExportNodes(std::string& gpf, const Grid& grid, std::string& problems, int labelChoice) {
    gNodeCodes.clear();
    const std::int32_t rows = grid.dataRowCnt(kNodeCompSheet);
    for (std::int32_t row = 1; row <= rows; ++row) {
        try {
            const CellView id = worksheets::Cell(grid, kNodeCompSheet, gColNodeCompId, row);
            if (id.empty()) continue;
            NodeValues v;
            GetNodeValues(grid, id, v);
            if (v.row < 1) {
                AppendProblem(problems, kProcNodeExport, "node " + id + " of the Node Components sheet is not on the Nodes sheet; left out.");
                continue;
            }
            const double excavation = worksheets::CellNumber(grid, kNodeCompSheet, gColNodeCompExcavation, row);
            std::int32_t colour = 0;
            double width = 0, length = 0.001, wall = 0.001;
            std::string cls, layer;
            if (!v.type.empty()) {
                if (const ManholeDetails* d = FindManholeDef(v.type)) {
                    colour = d->mhColor;
                    width = d->mhWidth;
                    length = d->mhLength;
                    wall = d->mhWallWidth;
                    cls = d->mhClassType;
                    layer = d->mhCADlayer;
                }
            }
            const double top = v.coverLevel;
            const double base = v.invertLevel + excavation;
            const double E = v.easting, N = v.northing;
            const std::string code = BaseCode(labelChoice, cls, v.type, layer);
            if (width > 0) {
                const double w = width / 2, l = length / 2, t = wall;
                std::vector<P3> inner = {{E - w, N + l, top}, {E + w, N + l, top}, {E + w, N - l, top}, {E - w, N - l, top}};
                std::vector<P3> outer = {{E - w - t, N + l + t, base},
                                         {E + w + t, N + l + t, base},
                                         {E + w + t, N - l - t, base},
                                         {E - w - t, N - l - t, base}};
                if (v.rotation != 0) {
                    for (auto* ring : {&inner, &outer})
                        for (auto& p : *ring) ROTATEXYCLOCKWISEAROUNDAB(p.e, p.n, v.rotation, E, N, p.e, p.n);
                }
                WriteRing(gpf, code, colour, inner);
                WriteRing(gpf, code, colour, outer);
            } else {
                const cogoPoint centre(E, N);
                for (int ring = 0; ring < 2; ++ring) {
                    const double diameter = ring == 0 ? length : length + wall;
                    const double radius = ring == 0 ? length / 2 : length / 2 + wall;
                    double endBrg = TWO_PI;
                    const auto pts = centre.calcCircle(0, endBrg, ArcStepAngle(diameter), radius);
                    std::vector<P3> points;
                    points.reserve(pts.size());
                    for (const auto& p : pts) points.push_back({p.Easting, p.Northing, ring == 0 ? top : base});
                    WriteRing(gpf, code, colour, points);
                }
            }
            AddFeatureCode(gNodeCodes, {code, true, "-SOLID", colour, 0.2, layer});
        } catch (const RuntimeError& e) {
            AppendProblem(problems, kProcNodeExport, e);
        }
    }
}

}  // namespace fluvanta::exchange
