// The fillers of geometric entities: one entity of an open drawing into a
// fresh entity record.
//
// Common steps of every filler:
//   Handle   ImportHandle followed by the entity's handle;
//   Count    the block's counter of the kind + 1;
//   Layer    p_LayerNo, p_LayerName (upper case), p_LayerKey;
//   Style    p_Linetype (upper case), p_Colour as given;
//   Extents  the entity's box in the drawing (plan part);
//   Points   each through Fix_OCS with the normal of the system it is held in.
// Lists run from 1 to NoPoints and are multiplied by Block_Unit where the
// filler takes one.
#include "ground/cad/CadEntity.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/GeometryConstants.h"
#include "common/geometry/GeometryLibrary.h"
#include "ground/cad/CadImportLayers.h"
#include "ground/cad/CadKeys.h"
#include "ground/cad/CadOcs.h"
#include "platform/cad/CadDrawing.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180.0;

// The points of a polyline in its own system, with the bulge of each
// segment (the closing one included), the normal they are held in, and
// whether it is closed. False for an entity that is no polyline.
struct PolylinePoints {
    std::vector<Vector3D> points;
    std::vector<double> bulges;
    Vector3D normal{0, 0, 1};
    bool closed = false;
};

bool PolylineOf(const cad::Entity& e, PolylinePoints& p) {
    std::string name = cad::ObjectName(e);
    p.normal = cad::ObjectSystemNormal(e);
    if (name == "AcDbPolyline") {
        const auto* lw = e.as<cad::LwPolylineData>();
        if (!lw) return false;
        for (const cad::LwVertex& v : lw->vertices) {
            p.points.push_back({v.x, v.y, lw->elevation});
            p.bulges.push_back(v.bulge);
        }
        p.closed = lw->closed();
        return true;
    }
    if (name == "AcDb2dPolyline" || name == "AcDb3dPolyline") {
        const auto* pl = e.as<cad::PolylineData>();
        if (!pl) return false;
        bool flat = name == "AcDb2dPolyline";
        for (const cad::PolylineVertex& v : pl->vertices) {
            Vector3D q = v.location;
            if (flat) q.z = pl->elevation.z;
            p.points.push_back(q);
            p.bulges.push_back(flat ? v.bulge : 0.0);
        }
        p.closed = pl->closed();
        return true;
    }
    if (name == "AcDbFace") {
        const auto* f = e.as<cad::FaceData>();
        if (!f) return false;
        for (const cad::Point3& c : f->corners) {
            p.points.push_back(c);
            p.bulges.push_back(0.0);
        }
        p.closed = false;  // a face is never closed, even when corners repeat
        return true;
    }
    return false;
}

// Points of the arc that a bulge makes from a to b (object system, a and b
// themselves not included), `perTurn` points to a full turn.
void BulgePoints(const Vector3D& a, const Vector3D& b, double bulge, double perTurn, std::vector<Vector3D>& out) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double chord = std::hypot(dx, dy);
    if (bulge == 0 || chord == 0 || !std::isfinite(bulge)) return;
    double theta = 4 * std::atan(bulge);  // included angle, positive anticlockwise
    double r = chord / (2 * std::sin(std::fabs(theta) / 2));
    double h = r * std::cos(theta / 2);
    double nx = -dy / chord, ny = dx / chord;
    double sign = bulge > 0 ? 1.0 : -1.0;
    double cx = (a.x + b.x) / 2 + sign * nx * h, cy = (a.y + b.y) / 2 + sign * ny * h;
    double start = std::atan2(a.y - cy, a.x - cx);
    double steps = std::ceil(std::fabs(theta) / TWO_PI * (perTurn > 0 ? perTurn : 36.0) - 1e-9);
    int k = static_cast<int>(std::clamp(std::isfinite(steps) ? steps : 2.0, 2.0, 3600.0));
    for (int i = 1; i < k; ++i) {
        double t = start + theta * i / k;
        out.push_back({cx + r * std::cos(t), cy + r * std::sin(t), a.z + (b.z - a.z) * i / k});
    }
}


// What a block reference or dimension gives the insert filler.
struct InsertView {
    std::string name;
    Vector3D insertion;
    Vector3D scale{1, 1, 1};
    double rotationDegrees = 0;
    double unit = 1;
};

InsertView InsertOf(const cad::Drawing& d, const cad::Entity& e) {
    InsertView v;
    if (const auto* ins = e.as<cad::InsertData>()) {
        v.name = ins->blockName;
        v.insertion = ins->insertion;
        v.scale = ins->scale;
        v.rotationDegrees = ins->rotation;
        v.unit = cad::InsUnitsFactor(d, *ins);
    } else if (const auto* dim = e.as<cad::DimensionData>()) {
        // A dimension's block is drawn where it stands.
        v.name = dim->blockName;
    } else {
        raiseError(err::TypeMismatch);
    }
    return v;
}

}  // namespace

void Mod_DWG::setHandle(const std::string& importHandle, const std::string& entityHandle) {
    handle_ = importHandle.empty() ? entityHandle : importHandle + entityHandle;
}

void Mod_DWG::setLayer(const std::string& layerName, std::int32_t layerNo) {
    p_LayerNo = layerNo;
    p_LayerName = UCase(layerName);
    p_LayerKey = GenerateLayerKey(layerName);
}

void Mod_DWG::setExtents(const cad::Drawing& oDoc, const cad::Entity& e) {
    cad::Point3 lo, hi;
    cad::BoundingBox(oDoc, e, lo, hi);
    p_Min_X = lo.x;
    p_Min_Y = lo.y;
    p_Max_X = hi.x;
    p_Max_Y = hi.y;
}

bool Mod_DWG::Add_PolyLine(const cad::Drawing& oDoc, const cad::Entity& ENT, const std::string& LayerName,
                           std::int32_t LayerNo, std::int32_t QBCol, const std::string& LineType, double Block_Unit,
                           std::int32_t& Count_PolyLine, const std::string& ImportHandle, double arcResolution) {
    NoPoints = 0;
    KeyType = "POLYLINE";
    setHandle(ImportHandle, ENT.handle);
    setExtents(oDoc, ENT);
    ++Count_PolyLine;
    setLayer(LayerName, LayerNo);
    p_Linetype = UCase(LineType);
    p_Colour = QBCol;
    p_LineWidth = ENT.lineweight;

    PolylinePoints pl;
    if (!PolylineOf(ENT, pl)) raiseError(err::TypeMismatch, "Add Polyline");
    // Each segment from vertex i, with the points of its bulge's arc.
    std::vector<Vector3D> pts;
    std::size_t n = pl.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        pts.push_back(pl.points[i]);
        std::size_t j = i + 1;
        if (j == n) {
            if (!pl.closed) break;
            j = 0;
        }
        BulgePoints(pl.points[i], pl.points[j], pl.bulges[i], arcResolution, pts);
    }
    std::size_t size = pts.size() + 11 + (pl.closed ? 1 : 0);
    x_.assign(size, 0.0);
    y_.assign(size, 0.0);
    z_.assign(size, 0.0);
    for (const Vector3D& p : pts) {
        Vector3D w = Fix_OCS(p, pl.normal);
        ++NoPoints;
        std::size_t k = static_cast<std::size_t>(NoPoints);
        x_[k] = w.x * Block_Unit;
        y_[k] = w.y * Block_Unit;
        z_[k] = w.z * Block_Unit;
    }
    if (pl.closed && NoPoints > 0) {
        ++NoPoints;
        std::size_t k = static_cast<std::size_t>(NoPoints);
        x_[k] = x_[1];
        y_[k] = y_[1];
        z_[k] = z_[1];
    }
    return NoPoints > 0;
}

void Mod_DWG::Add_Line(const cad::Drawing& oDoc, const cad::Entity& acad_Line, const std::string& LayerName,
                       std::int32_t LayerNo, std::int32_t QBCol, const std::string& LineType,
                       std::int32_t& Count_line, const std::string& ImportHandle, double Block_Unit) {
    KeyType = "LINE";
    setHandle(ImportHandle, acad_Line.handle);
    ++Count_line;
    const auto* l = acad_Line.as<cad::LineData>();
    if (!l) raiseError(err::TypeMismatch, "Add Line");
    Vector3D normal = cad::ObjectSystemNormal(acad_Line);
    Vector3D s = Fix_OCS(l->start, normal);
    Vector3D e = Fix_OCS(l->end, normal);
    setLayer(LayerName, LayerNo);
    p_Linetype = UCase(LineType);
    p_Colour = QBCol;
    p_LineWidth = acad_Line.lineweight;
    setExtents(oDoc, acad_Line);
    NoPoints = 2;
    if (XUpper() < 2) {
        std::size_t size = static_cast<std::size_t>(NoPoints) + 11;
        x_.resize(size, 0.0);
        y_.resize(size, 0.0);
        z_.resize(size, 0.0);
    }
    x_[1] = s.x * Block_Unit;
    y_[1] = s.y * Block_Unit;
    z_[1] = s.z * Block_Unit;
    x_[2] = e.x * Block_Unit;
    y_[2] = e.y * Block_Unit;
    z_[2] = e.z * Block_Unit;
}

bool Mod_DWG::Add_Arc(const cad::Drawing& oDoc, const cad::Entity& arc, const std::string& LayerName,
                      std::int32_t LayerNo, std::int32_t QBCol, const std::string& LineType, std::int32_t& Count_Arc,
                      const std::string& ImportHandle, std::int16_t arcOption, double arcResolution,
                      double Block_Unit) {
    ++Count_Arc;
    KeyType = "ARC";
    setHandle(ImportHandle, arc.handle);
    setLayer(LayerName, LayerNo);
    p_Linetype = UCase(LineType);
    p_Colour = QBCol;
    p_LineWidth = arc.lineweight;
    const auto* a = arc.as<cad::ArcData>();
    if (!a) raiseError(err::TypeMismatch, "Add Arc");
    Vector3D normal = cad::ObjectSystemNormal(arc);
    Vector3D c = Fix_OCS(a->centre, normal);
    Vector3D s = Fix_OCS(cad::ArcStartPoint(*a), normal);
    Vector3D e = Fix_OCS(cad::ArcEndPoint(*a), normal);
    p_X1 = c.x;
    p_Y1 = c.y;
    p_Z1 = c.z;
    // Seen from above, an arc whose extrusion points down runs clockwise.
    // Fix_OCS mirrors every such arc, (0, 0, -1) or a rounding short of it,
    // so the walk along it must turn the same way.
    p_ClockWise = normal.z < 0;
    p_Radius = a->radius * Block_Unit;
    p_startAngle = cad::ArcStartAngle(*a);
    p_endAngle = cad::ArcEndAngle(*a);
    p_arcLength = cad::ArcLength(*a);
    s_X = s.x;
    s_Y = s.y;
    s_Z = s.z;
    e_X = e.x;
    e_Y = e.y;
    e_Z = e.z;
    NoPoints = 0;
    x_.assign(1, 0.0);
    y_.assign(1, 0.0);
    z_.assign(1, 0.0);
    std::vector<std::string> labels(1);
    ExplodeARC(arcOption, arcResolution, NoPoints, labels, x_, y_, z_, 1.0);
    setExtents(oDoc, arc);
    return true;
}

void Mod_DWG::Add_Circle(const cad::Drawing& oDoc, const cad::Entity& circle, const std::string& LayerName,
                         std::int32_t LayerNo, std::int32_t QBCol, const std::string& LineType,
                         std::int32_t& Count_Circle, const std::string& ImportHandle, double Block_Unit) {
    KeyType = "CIRCLE";
    ++Count_Circle;
    setHandle(ImportHandle, circle.handle);
    const auto* c = circle.as<cad::CircleData>();
    if (!c) raiseError(err::TypeMismatch, "Add Circle");
    Vector3D w = Fix_OCS(c->centre, cad::ObjectSystemNormal(circle));
    p_X1 = w.x * Block_Unit;
    p_Y1 = w.y * Block_Unit;
    p_Z1 = w.z * Block_Unit;
    p_Radius = c->radius * Block_Unit;
    setLayer(LayerName, LayerNo);
    p_Linetype = UCase(LineType);
    p_Colour = QBCol;
    p_LineWidth = circle.lineweight;
    setExtents(oDoc, circle);
}

void Mod_DWG::Add_Ellipse(const cad::Drawing& oDoc, const cad::Entity& ellipse, const std::string& LayerName,
                          std::int32_t LayerNo, std::int32_t QBCol, const std::string& LineType,
                          std::int32_t& Count_Ellipse, const std::string& ImportHandle, std::int16_t ellipseOption,
                          double ellipseResolution, double Block_Unit) {
    if (ellipseOption < 1) return;
    const auto* el = ellipse.as<cad::EllipseData>();
    if (!el) raiseError(err::TypeMismatch, "Add Ellipse");
    KeyType = "ELLIPSE";
    setHandle(ImportHandle, ellipse.handle);
    ++Count_Ellipse;
    setLayer(LayerName, LayerNo);
    p_Linetype = UCase(LineType);
    p_Colour = QBCol;
    p_LineWidth = ellipse.lineweight;
    Vector3D normal = cad::ObjectSystemNormal(ellipse);
    Vector3D c = Fix_OCS(el->centre, normal);
    p_X1 = c.x;
    p_Y1 = c.y;
    p_Z1 = c.z;
    p_Ratio = el->ratio;
    p_startAngle = el->startParam;
    p_endAngle = el->endParam;
    if (FNEQUALS2(p_endAngle, 0, 0.1)) p_endAngle = TWO_PI;
    cad::Point3 minor = cad::EllipseMinorAxis(ellipse, *el);
    double major = std::sqrt(el->majorAxis.x * el->majorAxis.x + el->majorAxis.y * el->majorAxis.y +
                             el->majorAxis.z * el->majorAxis.z);
    pX_MajorRadius = major;
    pX_MinorRadius = major * el->ratio;
    pX_Minor = minor.x;
    pY_Minor = minor.y;
    pX_Major = el->majorAxis.x;
    pY_Major = el->majorAxis.y;
    p_Radius = el->ratio;
    Vector3D s = Fix_OCS(cad::EllipsePoint(ellipse, *el, el->startParam), normal);
    Vector3D e = Fix_OCS(cad::EllipsePoint(ellipse, *el, el->endParam), normal);

    // The ellipse runs anticlockwise from its start to its end parameter, so
    // an end below the start goes on round through 0.
    sweep_ = p_endAngle - p_startAngle;
    if (sweep_ == 0) {
        sweep_ = TWO_PI;
        p_startAngle -= TWO_PI;
    } else if (sweep_ < 0 || sweep_ > TWO_PI + 1e-6 || !std::isfinite(sweep_)) {
        // Round the turn: an ellipse never covers more than one.
        sweep_ = std::isfinite(sweep_) ? std::fmod(sweep_, TWO_PI) : TWO_PI;
        if (sweep_ <= 0) sweep_ += TWO_PI;
    }
    double n = RoundHalfEven(std::fabs(sweep_) / (2 * PI) * ellipseResolution);
    if (n < 1) n = 1;
    n = std::min(n, 1e6);
    NoPoints = static_cast<std::int32_t>(n);
    std::size_t size = static_cast<std::size_t>(NoPoints) + 11;
    x_.assign(size, 0.0);
    y_.assign(size, 0.0);
    z_.assign(size, 0.0);
    if (ellipseOption == 1) {
        NoPoints = 2;
        x_[1] = s.x * Block_Unit;
        y_[1] = s.y * Block_Unit;
        z_[1] = s.z;
        x_[2] = e.x * Block_Unit;
        y_[2] = e.y * Block_Unit;
        z_[2] = e.z;
    } else {
        // Unit vectors of the axes in the plan, and the points at parameter t:
        // cos t along the major axis and sin t along the minor one. The last
        // point is the end itself (the start again for a whole ellipse), so
        // the line drawn through them reaches the end.
        double mx = major > 0 ? pX_Major / major : 1, my = major > 0 ? pY_Major / major : 0;
        double minorLen = pX_MinorRadius;
        double ux = minorLen > 0 ? pX_Minor / minorLen : -my, uy = minorLen > 0 ? pY_Minor / minorLen : mx;
        std::int32_t count = NoPoints;
        double step = sweep_ / count;
        for (std::int32_t k = 0; k <= count; ++k) {
            double t = p_startAngle + step * k;
            double u = std::cos(t) * pX_MajorRadius, v = std::sin(t) * pX_MinorRadius;
            std::size_t i = static_cast<std::size_t>(k) + 1;
            x_[i] = (p_X1 + u * mx + v * ux) * Block_Unit;
            y_[i] = (p_Y1 + u * my + v * uy) * Block_Unit;
            z_[i] = p_Z1;
        }
        NoPoints = count + 1;
    }
    setExtents(oDoc, ellipse);
}

void Mod_DWG::Add_Point(const cad::Drawing& oDoc, const cad::Entity& point, const std::string& LayerName,
                        std::int32_t LayerNo, std::int32_t QBCol, std::int32_t& Count_Point,
                        const std::string& ImportHandle) {
    KeyType = "POINT";
    ++Count_Point;
    setHandle(ImportHandle, point.handle);
    ++NoPoints;
    const auto* p = point.as<cad::PointData>();
    if (!p) raiseError(err::TypeMismatch, "Add Point");
    Vector3D w = Fix_OCS(p->location, cad::ObjectSystemNormal(point));
    p_X1 = w.x;
    p_Y1 = w.y;
    p_Z1 = w.z;
    setLayer(LayerName, LayerNo);
    p_Colour = QBCol;
    p_LineWidth = 1;
    setExtents(oDoc, point);
}

namespace {

// A point of a NURBS curve by de Boor's algorithm (weights 1 when none).
Vector3D SplinePoint(const cad::SplineData& s, double u) {
    int p = s.degree;
    const auto& U = s.knots;
    int n = static_cast<int>(s.controlPoints.size()) - 1;
    // The knot span holding u.
    int k = p;
    while (k < n && u >= U[static_cast<std::size_t>(k + 1)]) ++k;
    std::vector<double> wx(static_cast<std::size_t>(p + 1)), wy(wx.size()), wz(wx.size()), ww(wx.size());
    for (int j = 0; j <= p; ++j) {
        const auto& c = s.controlPoints[static_cast<std::size_t>(j + k - p)];
        double w = s.weights.size() == s.controlPoints.size() ? s.weights[static_cast<std::size_t>(j + k - p)] : 1.0;
        wx[static_cast<std::size_t>(j)] = c.x * w;
        wy[static_cast<std::size_t>(j)] = c.y * w;
        wz[static_cast<std::size_t>(j)] = c.z * w;
        ww[static_cast<std::size_t>(j)] = w;
    }
    for (int r = 1; r <= p; ++r) {
        for (int j = p; j >= r; --j) {
            double left = U[static_cast<std::size_t>(j + k - p)];
            double right = U[static_cast<std::size_t>(j + 1 + k - r)];
            double a = right == left ? 0.0 : (u - left) / (right - left);
            auto mix = [&](std::vector<double>& v) {
                v[static_cast<std::size_t>(j)] = (1 - a) * v[static_cast<std::size_t>(j - 1)] + a * v[static_cast<std::size_t>(j)];
            };
            mix(wx);
            mix(wy);
            mix(wz);
            mix(ww);
        }
    }
    double w = ww[static_cast<std::size_t>(p)] == 0 ? 1.0 : ww[static_cast<std::size_t>(p)];
    return {wx[static_cast<std::size_t>(p)] / w, wy[static_cast<std::size_t>(p)] / w, wz[static_cast<std::size_t>(p)] / w};
}

// Points along a spline: its curve sampled evenly in its parameter (16 to a
// knot span), or its fit points when it has no usable control frame.
std::vector<Vector3D> SplinePoints(const cad::SplineData& s) {
    std::size_t ncp = s.controlPoints.size();
    int p = s.degree;
    bool usable = p >= 1 && p <= 11 && ncp >= static_cast<std::size_t>(p) + 1 && s.knots.size() == ncp + p + 1 &&
                  std::is_sorted(s.knots.begin(), s.knots.end());
    if (!usable) return s.fitPoints.empty() ? s.controlPoints : s.fitPoints;
    double u0 = s.knots[static_cast<std::size_t>(p)], u1 = s.knots[ncp];
    // 16 to a knot span, never more than 8 to a control point and 4000 in all.
    std::size_t samples = std::clamp<std::size_t>(16 * (ncp - static_cast<std::size_t>(p)), 16,
                                                  std::min<std::size_t>(4000, 8 * ncp + 16));
    std::vector<Vector3D> out;
    out.reserve(samples + 1);
    for (std::size_t i = 0; i <= samples; ++i) {
        double u = i == samples ? u1 : u0 + (u1 - u0) * static_cast<double>(i) / static_cast<double>(samples);
        out.push_back(SplinePoint(s, u));
    }
    return out;
}

}  // namespace

void Mod_DWG::Add_Spline(const cad::Drawing& oDoc, const cad::Entity& spline, const std::string& LayerName,
                         std::int32_t LayerNo, std::int32_t QBCol, const std::string& LineType,
                         std::int32_t& Count_Spline, const std::string& ImportHandle, double Block_Unit) {
    const auto* s = spline.as<cad::SplineData>();
    if (!s) raiseError(err::TypeMismatch, "Add Spline");
    KeyType = "SPLINE";
    setHandle(ImportHandle, spline.handle);
    ++Count_Spline;
    setLayer(LayerName, LayerNo);
    p_Linetype = UCase(LineType);
    p_Colour = QBCol;
    p_LineWidth = spline.lineweight;
    std::vector<Vector3D> pts = SplinePoints(*s);
    Vector3D normal = cad::ObjectSystemNormal(spline);
    x_.assign(pts.size() + 11, 0.0);
    y_.assign(x_.size(), 0.0);
    z_.assign(x_.size(), 0.0);
    NoPoints = 0;
    for (const Vector3D& p : pts) {
        Vector3D w = Fix_OCS(p, normal);
        ++NoPoints;
        std::size_t k = static_cast<std::size_t>(NoPoints);
        x_[k] = w.x * Block_Unit;
        y_[k] = w.y * Block_Unit;
        z_[k] = w.z * Block_Unit;
    }
    p_NoTotalSplinePts = NoPoints;
    setExtents(oDoc, spline);
}

void Mod_DWG::Add_Insert(const cad::Drawing& oDoc, const cad::Entity& blockRef, const std::string& LayerName,
                         std::int32_t LayerNo, std::int32_t QBCol, std::int32_t& Count_Insertions,
                         const std::string& ImportHandle, const std::vector<cad::Entity>& attributeList,
                         CadImportLayerTable& layers) {
    KeyType = "INSERT";
    setHandle(ImportHandle, blockRef.handle);
    ++Count_Insertions;
    InsertView v = InsertOf(oDoc, blockRef);
    double unit = v.unit == 0 ? 1.0 : v.unit;
    const Vector3D normal = cad::ObjectSystemNormal(blockRef);
    Vector3D ip = Fix_OCS(v.insertion, normal);
    // The name in capitals without "*", blanks, "_" and "$" (*D1 gives D1);
    // Return_Block finds the block by it, as both keys keep letters and
    // digits alone.
    p_Block.clear();
    for (char c : UCase(v.name))
        if (c != '*' && c != ' ' && c != '_' && c != '$') p_Block += c;
    p_X1 = ip.x;
    p_Y1 = ip.y;
    p_Z1 = ip.z;
    p_Scale_X = v.scale.x / unit;
    p_Scale_Y = v.scale.y / unit;
    p_Scale_Z = v.scale.z / unit;
    // Facing down, the block is seen mirrored, as an arc facing down is:
    // Fix_OCS mirrors every such insert, (0, 0, -1), another length or a
    // rounding short of it.
    p_ClockWise = normal.z < 0;
    p_Rotation = v.rotationDegrees * kDegrees;
    setLayer(LayerName, LayerNo);
    p_Colour = QBCol;
    setExtents(oDoc, blockRef);
    if (CStr(p_Min_X) == "1E+20" && CStr(p_Min_Y) == "1E+20" && CStr(p_Max_X) == "-1E+20" &&
        CStr(p_Max_Y) == "-1E+20") {
        // A block without geometry: the insert stands at its point.
        p_Min_X = p_Max_X = p_X1;
        p_Min_Y = p_Max_Y = p_Y1;
    }
    if (attributeList.empty()) return;
    attributes.RemoveAll();
    std::int32_t position = 0;
    for (const cad::Entity& a : attributeList) {
        ++position;
        const auto* t = a.as<cad::TextData>();
        if (!t) continue;
        DWG_Attributes rec;
        std::int32_t layerNo = 0;
        std::string layer = UCase(a.layer);
        Return_Layer_Usage(layer, layers, layerNo);
        rec.Layer(layer);
        rec.p_LayerNo = layerNo;
        rec.p_Rotation = t->rotation * kDegrees;
        rec.p_Size = t->height;
        rec.p_Colour = Return_True_Colour(cad::EntityColour(a));
        rec.Text = t->text;
        rec.AttName = t->tag;
        rec.p_Font = t->style;
        Vector3D w = Fix_OCS(t->insertion, cad::ObjectSystemNormal(a));
        double ipnt[3] = {w.x, w.y, w.z};
        rec.InsertionPoint(ipnt);
        // Kept under its tag; a tag met again under the tag and its position.
        std::string key = t->tag;
        if (attributes.Exists(key)) key += "#" + std::to_string(position);
        attributes.Add(key, std::move(rec));
    }
}

bool Mod_DWG::Add_Viewport(const cad::Drawing&, const cad::Entity& viewport, const std::string& LayerName,
                           std::int32_t LayerNo, std::int32_t& Count_VP, const std::string& ImportHandle) {
    KeyType = "VIEWPORT";
    setHandle(ImportHandle, viewport.handle);
    const auto* vp = viewport.as<cad::ViewportData>();
    if (!vp) raiseError(err::TypeMismatch, "Add Viewport");
    if (cad::ViewportStandardScale(*vp) == 2) return false;
    ++Count_VP;
    setLayer(LayerName, LayerNo);
    p_Linetype = "CONTINUOUS";
    p_Colour = 16777215;
    p_LineWidth = 0;
    p_Min_X = vp->centre.x - vp->width / 2;
    p_Min_Y = vp->centre.y - vp->height / 2;
    p_Max_X = vp->centre.x + vp->width / 2;
    p_Max_Y = vp->centre.y + vp->height / 2;
    x_.assign(6, 0.0);
    y_.assign(6, 0.0);
    z_.assign(6, 0.0);
    NoPoints = 5;
    const double xs[5] = {p_Min_X, p_Min_X, p_Max_X, p_Max_X, p_Min_X};
    const double ys[5] = {p_Min_Y, p_Max_Y, p_Max_Y, p_Min_Y, p_Min_Y};
    for (int i = 0; i < 5; ++i) {
        x_[static_cast<std::size_t>(i + 1)] = xs[i];
        y_[static_cast<std::size_t>(i + 1)] = ys[i];
    }
    return true;
}

}  // namespace fluvanta
