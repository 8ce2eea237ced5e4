// An arc of a drawing as a run of survey points.
#include "ground/cad/CadEntity.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/geometry/AlignmentGeometry.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta {

namespace {

// Relative slack of the walk's last distance against the arc's length.
constexpr double kArcWalkSlack = 1e-12;

void GrowTo(std::vector<std::string>& label, std::vector<double>& x, std::vector<double>& y, std::vector<double>& z,
            std::int32_t upper) {
    std::size_t size = static_cast<std::size_t>(upper) + 1;
    if (label.size() < size) label.resize(size);
    if (x.size() < size) x.resize(size, 0.0);
    if (y.size() < size) y.resize(size, 0.0);
    if (z.size() < size) z.resize(size, 0.0);
}
}  // namespace

void Calc_Arc(double startX, double startY, double endX, double endY, double centreX, double centreY, double step,
              double radius, bool clockwise, double totalLength, std::vector<double>& xs, std::vector<double>& ys,
              std::int32_t& count) {
    double r = clockwise ? radius : -radius;
    double b1 = 0, b2 = 0, dist = 0;
    Join(centreX, centreY, startX, startY, b1, dist);
    Join(centreX, centreY, endX, endY, b2, dist);
    double sweep = r < 0 ? NormaliseAngle(b1, b2) : NormaliseAngle(b2, b1);
    double arcLength = std::fabs(r) * sweep;
    double chordBearing = 0;
    Join(startX, startY, endX, endY, chordBearing, dist);
    double t = r < 0 ? chordBearing + sweep / 2 : chordBearing - sweep / 2;
    if (t < 0) t += TWO_PI;
    if (t > TWO_PI) t -= TWO_PI;
    xs.assign(101, 0.0);
    ys.assign(101, 0.0);
    count = 0;
    if (arcLength == 0 && totalLength == 0) return;
    // The walk goes on while the distance is within both lengths, so a step
    // that lands on the end gives a last walked point there (the caller
    // appends the end point after it all the same). The slack keeps that
    // landing from hanging on how the steps' sum happens to round.
    const double last = std::min(totalLength, arcLength) * (1 + kArcWalkSlack);
    double d = 0;
    do {
        double e = 0, n = 0, radiusHere = 0, bearingHere = 0;
        PointAtDistOffset(d, 0.0, 0.0, startX, startY, t, r, r, 0.0, e, n, radiusHere, bearingHere);
        ++count;
        if (static_cast<std::size_t>(count) >= xs.size()) {
            xs.resize(static_cast<std::size_t>(count) + 101, 0.0);
            ys.resize(static_cast<std::size_t>(count) + 101, 0.0);
        }
        xs[static_cast<std::size_t>(count)] = e;
        ys[static_cast<std::size_t>(count)] = n;
        // A step that does not advance would walk for ever.
        if (!(step > 0)) break;
        d += step;
    } while (d <= last);
}

void Mod_DWG::ExplodeARC(std::int16_t ArcOption, double Resolution, std::int32_t& No_Pnts,
                         std::vector<std::string>& Label, std::vector<double>& X, std::vector<double>& Y,
                         std::vector<double>& z, double Block_Unit) {
    const std::string label = "CAD_" + KeyType + "_" + Handle();
    auto put = [&](const std::string& l, double x, double y, double level) {
        ++No_Pnts;
        std::size_t i = static_cast<std::size_t>(No_Pnts);
        Label[i] = l;
        X[i] = x * Block_Unit;
        Y[i] = y * Block_Unit;
        z[i] = level * Block_Unit;
    };
    if (ArcOption == 1) {
        if (static_cast<std::int32_t>(Label.size()) - 1 < No_Pnts + 3) GrowTo(Label, X, Y, z, No_Pnts + 3);
        put(label + "\\ST", s_X, s_Y, r_Z0());
        put(label, p_X1, p_Y1, r_Z1());
        put(label, e_X, e_Y, r_Z2());
        return;
    }
    sweep_ = p_endAngle - p_startAngle;
    double n = RoundHalfEven(std::fabs(sweep_) / TWO_PI * Resolution);
    if (n < 3) n = 3;
    double length = std::fabs(p_arcLength);
    double step = length / n;
    std::vector<double> xs, ys;
    std::int32_t m = 0;
    Calc_Arc(s_X, s_Y, e_X, e_Y, p_X1, p_Y1, step, p_Radius, p_ClockWise, length, xs, ys, m);
    if (static_cast<std::int32_t>(Label.size()) - 1 < No_Pnts + m + 1) GrowTo(Label, X, Y, z, No_Pnts + m + 1);
    for (std::int32_t i = 1; i <= m; ++i)
        put(i == 1 ? label + "/ST" : label, xs[static_cast<std::size_t>(i)], ys[static_cast<std::size_t>(i)], r_Z1());
    put(label, e_X, e_Y, r_Z2());
}

}  // namespace fluvanta
