#include "exchange/cad/CadTexts.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/CogoPoint.h"
#include "common/geometry/PlaneGeometry.h"
#include "exchange/cad/CadExportSetup.h"
#include "exchange/terrain/GroundPlotRecords.h"
#include "network/calc/JunctionPositions.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeWallLine.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta::exchange {

namespace {
constexpr double kHalfPi = 1.570796326794895;
constexpr double kThreeHalfPi = 4.712388980384685;
constexpr double kClearance = 0.15;

std::string ManholeLayer(const std::string& type) {
    if (type.empty()) return "unknown";
    const ManholeDetails* m = FindManholeDef(type);
    return m && !m->mhCADlayer.empty() ? m->mhCADlayer : std::string("unknown");
}

void ExportTexts(CadDocument& doc, const Grid& grid, std::string& problems, bool threeD) {
    constexpr const char* kProc = "ExportText_2D";
    const double h = gCadTextHeight;
    const std::int32_t rows = grid.dataRowCnt(kPipesSheet);
    for (std::int32_t row = 1; row <= rows; ++row) {
        try {
            PipeValues p;
            GetPipeRowValues(grid, row, p);
            if (p.downId.empty() && p.upId.empty()) continue;
            const std::string name = "pipe " + p.downId + "~" + p.upId;
            const PipeDetails* def = p.type.empty() ? nullptr : FindPipeDef(p.type);
            if (!def) {
                AppendProblem(problems, kProc, name + ": its type \"" + p.type + "\" is not in the library; no texts.");
                continue;
            }
            NodeValues up;
            GetNodeValues(grid, p.upId, up);
            if (up.row < 1) {
                AppendProblem(problems, kProc, name + ": node " + p.upId + " is not on the Nodes sheet; no texts.");
                continue;
            }
            const std::string upLayer = ManholeLayer(up.type);
            double downE = 0, downN = 0, downLevel = 0;
            std::string downLayer;
            if (IsJunctionID(p.downId)) {
                // A junction's point is its J Node text; without one its
                // name and the gradient label would stand at the origin.
                if (!ReadJunctionNodePoint(p.jNode, downE, downN)) {
                    AppendProblem(problems, kProc,
                                  name + ": the J Node \"" + p.jNode + "\" of junction " + p.downId +
                                      " is not a point; no texts.");
                    continue;
                }
                downLayer = upLayer;
                downLevel = p.downInlet - 0.25;
            } else {
                NodeValues down;
                GetNodeValues(grid, p.downId, down);
                if (down.row < 1) {
                    AppendProblem(problems, kProc,
                                  name + ": node " + p.downId + " is not on the Nodes sheet; no texts.");
                    continue;
                }
                downE = down.easting;
                downN = down.northing;
                downLayer = ManholeLayer(down.type);
                downLevel = down.coverLevel;
            }
            const std::string upInvert = " IL=" + Format(p.upOutlet, gNumberFormat) + " ";
            const std::string downInvert = " IL=" + Format(p.downInlet, gNumberFormat) + " ";
            const std::string label = CadGradientLabel(p.type, p.gradient);

            double b = 0, dist = 0;
            Join(up.easting, up.northing, downE, downN, b, dist);
            double a = kHalfPi - b;
            if (a < 0) a += kTwoPi15Digits;
            const bool turned = a > kHalfPi && a < kThreeHalfPi;
            const double s = LCase(def->pFeature) == "solid" ? def->pInternalDia * 0.5 + def->pWallWidth + kClearance
                                                              : kClearance;
            const double left = b - kHalfPi, right = b + kHalfPi;
            const std::string invertLayer = def->pCADlayer + "_Text_Inverts";

            double dX = 0, dY = 0, uX = 0, uY = 0, plan = 0;
            const double length = PipeLineBetweenWalls(grid, row, p.guid, 3, dX, dY, uX, uY, "", plan);
            if (length == kWallLengthNotComputed) {
                AppendProblem(problems, kProc, name + ": its ends cannot be placed; no texts.");
                continue;
            }
            double x = 0, y = 0;
            // Up invert.
            const double upLen = static_cast<double>(upInvert.size()), downLen = static_cast<double>(downInvert.size());
            if (!turned) {
                Polar(uX, uY, left, s, x, y);
            } else {
                Polar(uX, uY, left, s + h, x, y);
                Polar(x, y, b, (upLen - 2) * h, x, y);
            }
            AddCadText(doc, {x, y, threeD ? p.upOutlet : 0}, h, a, upInvert, invertLayer);
            // Down invert.
            if (!turned) {
                Polar(dX, dY, right, s + h, x, y);
                Polar(x, y, b, -(downLen - 2) * h, x, y);
            } else {
                Polar(dX, dY, right, s, x, y);
            }
            AddCadText(doc, {x, y, threeD ? p.downInlet : 0}, h, a, downInvert, invertLayer);
            // Node names.
            AddCadText(doc, {up.easting - static_cast<double>(p.upId.size()) * 0.5 * h, up.northing,
                             threeD ? up.coverLevel : 0},
                       h, 0, p.upId, upLayer + "_Text_Nodes");
            AddCadText(doc, {downE - static_cast<double>(p.downId.size()) * 0.5 * h, downN, threeD ? downLevel : 0}, h,
                       0, p.downId, downLayer + "_Text_Nodes");
            // Gradient label, centred on the middle of the pipe.
            const cogoPoint from(up.easting, up.northing, threeD ? p.upOutlet : 0);
            const cogoPoint to(downE, downN, threeD ? p.downInlet : 0);
            double start = 0, interval = p.length * 0.5, end = 0;
            const auto pts = from.CalcPointsAlongLine(&to, start, interval, end, p.upOffset, p.downOffset, p.radius, "");
            if (!pts || pts->size() < 2) {
                AppendProblem(problems, kProc, name + ": no middle for its gradient label.");
                continue;
            }
            const cogoPoint& m = (*pts)[1];
            const double labelLen = static_cast<double>(label.size());
            if (!turned) {
                Polar(m.Easting, m.Northing, left, s, x, y);
                Polar(x, y, b, -labelLen * 0.5 * h, x, y);
            } else {
                Polar(m.Easting, m.Northing, left, s + h, x, y);
                Polar(x, y, b, labelLen * 0.5 * h, x, y);
            }
            // The level by the distance along the pipe (on an arc the points'
            // own levels follow the chord's grade).
            const double mz = end > 0 ? from.Altitude + (to.Altitude - from.Altitude) * std::min(1.0, interval / end)
                                      : m.Altitude;
            AddCadText(doc, {x, y, threeD ? mz : 0}, h, a, label, def->pCADlayer + "_Text_Gradients");
        } catch (const RuntimeError& e) {
            AppendProblem(problems, kProc, e);
        }
    }
}
}  // namespace

std::string CadGradientLabel(const std::string& type, const std::string& gradient) {
    double percentage = 0;
    if (!gradient.empty()) {
        const auto f = Split(gradient, ":");
        if (f.size() > 1) {
            const double n = Val(f[1]);
            if (n != 0 && std::isfinite(n)) percentage = 1 / n * 100;
        }
    }
    return type + " " + gradient + " (" + Format(percentage, gNumberFormat) + "%)";
}

void ExportText_2D(CadDocument& doc, const Grid& grid, std::string& problems) {
    ExportTexts(doc, grid, problems, false);
}
void ExportText_3D(CadDocument& doc, const Grid& grid, std::string& problems) {
    ExportTexts(doc, grid, problems, true);
}

}  // namespace fluvanta::exchange
