#include "platform/cad/CadDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Text.h"

namespace fluvanta::cad {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
constexpr double kNoBox = 1e20;
constexpr int kMaxInsertDepth = 64;

std::string Key(std::string_view name) { return UCase(name); }

template <class T>
void IndexByName(const std::vector<T>& items, std::unordered_map<std::string, std::size_t>& index) {
    index.clear();
    for (std::size_t i = 0; i < items.size(); ++i) index.emplace(Key(items[i].name), i);
}

template <class T>
const T* FindIn(const std::vector<T>& items, const std::unordered_map<std::string, std::size_t>& index,
                std::string_view name) {
    auto it = index.find(Key(name));
    if (it != index.end() && it->second < items.size() && EqualsNoCase(items[it->second].name, name))
        return &items[it->second];
    if (index.size() == items.size() && it == index.end()) return nullptr;
    // The tables were changed without reindex(): look the slow way.
    for (const T& item : items)
        if (EqualsNoCase(item.name, name)) return &item;
    return nullptr;
}

double Radians(double degrees) { return degrees * kPi / 180.0; }

double NormalisedRadians(double degrees) {
    double r = std::fmod(Radians(degrees), kTwoPi);
    if (r < 0) r += kTwoPi;
    if (r >= kTwoPi) r = 0;
    return r;
}

Point3 Unit(const Point3& v) {
    Point3 u = NormaliseVector(v);
    return (u.x == 0 && u.y == 0 && u.z == 0) ? Point3{0, 0, 1} : u;
}

Point3 ToWorld(const Point3& normal, const Point3& p) {
    OcsMatrix m;
    BuildOcsMatrix(normal, m);
    return OcsToWorld(m, p);
}

// Growing box.
struct Box {
    Point3 lo{kNoBox, kNoBox, kNoBox};
    Point3 hi{-kNoBox, -kNoBox, -kNoBox};
    bool any = false;
    void add(const Point3& p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
        lo.x = std::min(lo.x, p.x);
        lo.y = std::min(lo.y, p.y);
        lo.z = std::min(lo.z, p.z);
        hi.x = std::max(hi.x, p.x);
        hi.y = std::max(hi.y, p.y);
        hi.z = std::max(hi.z, p.z);
        any = true;
    }
    void add(const Box& b) {
        if (!b.any) return;
        add(b.lo);
        add(b.hi);
    }
};

// True when angle a (radians) lies on the anticlockwise sweep from s to e.
bool OnSweep(double a, double s, double e) {
    auto norm = [](double v) {
        v = std::fmod(v, kTwoPi);
        return v < 0 ? v + kTwoPi : v;
    };
    double sweep = norm(e - s);
    if (sweep == 0) sweep = kTwoPi;
    return norm(a - s) <= sweep;
}

// The world box of a circular arc in the plane of `normal` (centre in the
// object system), anticlockwise from s to e (radians); full when s == e
// after normalising or `full`.
void AddArc(Box& box, const Point3& normal, const Point3& centre, double r, double s, double e, bool full) {
    OcsMatrix m;
    BuildOcsMatrix(normal, m);
    Point3 c = OcsToWorld(m, centre);
    double ax[3] = {m[0][0], m[0][1], m[0][2]};
    double ay[3] = {m[1][0], m[1][1], m[1][2]};
    auto at = [&](double t) {
        return Point3{c.x + r * (ax[0] * std::cos(t) + ay[0] * std::sin(t)),
                      c.y + r * (ax[1] * std::cos(t) + ay[1] * std::sin(t)),
                      c.z + r * (ax[2] * std::cos(t) + ay[2] * std::sin(t))};
    };
    if (!full) {
        box.add(at(s));
        box.add(at(e));
    }
    for (int j = 0; j < 3; ++j) {
        if (ax[j] == 0 && ay[j] == 0) continue;
        double t = std::atan2(ay[j], ax[j]);
        for (double cand : {t, t + kPi})
            if (full || OnSweep(cand, s, e)) box.add(at(cand));
    }
}

// The arc of a bulge between two points of an object-system plane: its
// centre, radius and anticlockwise start and end angles.
bool BulgeArc(double x1, double y1, double x2, double y2, double bulge, double& cx, double& cy, double& r,
              double& s, double& e) {
    if (bulge == 0) return false;
    double dx = x2 - x1, dy = y2 - y1;
    double chord = std::hypot(dx, dy);
    if (chord == 0) return false;
    double theta = 4 * std::atan(bulge);       // included angle, + anticlockwise
    r = chord / (2 * std::sin(std::fabs(theta) / 2));
    double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    double h = r * std::cos(theta / 2);        // centre distance from the chord midpoint
    // Left normal of the chord for an anticlockwise bulge.
    double nx = -dy / chord, ny = dx / chord;
    double sign = bulge > 0 ? 1 : -1;
    cx = mx + sign * nx * h;
    cy = my + sign * ny * h;
    double a1 = std::atan2(y1 - cy, x1 - cx), a2 = std::atan2(y2 - cy, x2 - cx);
    if (bulge > 0) {
        s = a1;
        e = a2;
    } else {
        s = a2;
        e = a1;
    }
    return true;
}

void AddPolylinePoints(Box& box, const Point3& normal, const std::vector<Point3>& pts,
                       const std::vector<double>& bulges, bool closed, bool objectSystem) {
    std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        box.add(objectSystem ? ToWorld(normal, pts[i]) : pts[i]);
        if (!objectSystem) continue;
        std::size_t j = i + 1;
        if (j == n) {
            if (!closed) break;
            j = 0;
        }
        double cx, cy, r, s, e;
        if (BulgeArc(pts[i].x, pts[i].y, pts[j].x, pts[j].y, bulges[i], cx, cy, r, s, e))
            AddArc(box, normal, {cx, cy, pts[i].z}, r, s, e, false);
    }
}

// The width a line of text is taken to have: each letter 0.8 of the height
// wide, times the width factor.
double TextWidth(double height, double widthFactor, std::size_t chars) {
    return height * (widthFactor == 0 ? 1 : widthFactor) * 0.8 * static_cast<double>(chars);
}

void AddTextBox(Box& box, const Point3& normal, const Point3& insertion, double height, double widthFactor,
                double rotationDeg, std::size_t chars, double lines, bool world) {
    double w = TextWidth(height, widthFactor, chars);
    double h = height * lines;
    double a = Radians(rotationDeg);
    double ca = std::cos(a), sa = std::sin(a);
    for (auto [u, v] : {std::pair{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}}) {
        Point3 p{insertion.x + u * ca - v * sa, insertion.y + u * sa + v * ca, insertion.z};
        box.add(world ? p : ToWorld(normal, p));
    }
}

Box EntityBox(const Drawing& d, const Entity& e, int depth);

Box BlockBox(const Drawing& d, const Block& b, int depth) {
    Box box;
    auto& cache = d.blockBoxes;
    auto it = cache.find(&b);
    if (it != cache.end()) {
        if (it->second.working) return box;  // a block that inserts itself
        box.lo = it->second.lo;
        box.hi = it->second.hi;
        box.any = it->second.any;
        return box;
    }
    if (depth > kMaxInsertDepth) return box;
    cache[&b].working = true;
    for (const Entity& e : b.entities) box.add(EntityBox(d, e, depth));
    Drawing::BlockBox& kept = cache[&b];
    kept.lo = box.lo;
    kept.hi = box.hi;
    kept.any = box.any;
    kept.working = false;
    return box;
}

Box EntityBox(const Drawing& d, const Entity& e, int depth) {
    Box box;
    const Point3 n = Unit(e.extrusion);
    if (auto* l = e.as<LineData>()) {
        box.add(l->start);
        box.add(l->end);
    } else if (auto* p = e.as<PointData>()) {
        box.add(p->location);
    } else if (auto* c = e.as<CircleData>()) {
        AddArc(box, n, c->centre, c->radius, 0, kTwoPi, true);
    } else if (auto* a = e.as<ArcData>()) {
        double s = ArcStartAngle(*a), en = ArcEndAngle(*a);
        AddArc(box, n, a->centre, a->radius, s, en, s == en);
    } else if (auto* el = e.as<EllipseData>()) {
        Point3 M = el->majorAxis, m = EllipseMinorAxis(e, *el);
        double M3[3] = {M.x, M.y, M.z}, m3[3] = {m.x, m.y, m.z};
        double s = el->startParam, en = el->endParam;
        bool full = std::fabs(std::fmod(en - s, kTwoPi)) < 1e-12;
        if (!full) {
            box.add(EllipsePoint(e, *el, s));
            box.add(EllipsePoint(e, *el, en));
        }
        for (int j = 0; j < 3; ++j) {
            if (M3[j] == 0 && m3[j] == 0) continue;
            double t = std::atan2(m3[j], M3[j]);
            for (double cand : {t, t + kPi})
                if (full || OnSweep(cand, s, en)) box.add(EllipsePoint(e, *el, cand));
        }
    } else if (auto* lw = e.as<LwPolylineData>()) {
        std::vector<Point3> pts;
        std::vector<double> bulges;
        for (const LwVertex& v : lw->vertices) {
            pts.push_back({v.x, v.y, lw->elevation});
            bulges.push_back(v.bulge);
        }
        AddPolylinePoints(box, n, pts, bulges, lw->closed(), true);
    } else if (auto* pl = e.as<PolylineData>()) {
        std::vector<Point3> pts;
        std::vector<double> bulges;
        for (const PolylineVertex& v : pl->vertices) {
            if (v.flags & 128 && !(v.flags & 64)) continue;  // face record of a polyface mesh
            Point3 q = v.location;
            if (!pl->is3d() && !pl->isMesh()) q.z = pl->elevation.z;
            pts.push_back(q);
            bulges.push_back(v.bulge);
        }
        bool objectSystem = !pl->is3d() && !pl->isMesh();
        AddPolylinePoints(box, n, pts, bulges, pl->closed(), objectSystem);
    } else if (auto* f = e.as<FaceData>()) {
        for (const Point3& c3 : f->corners) box.add(c3);
    } else if (auto* sp = e.as<SplineData>()) {
        for (const Point3& q : sp->controlPoints) box.add(q);
        for (const Point3& q : sp->fitPoints) box.add(q);
    } else if (auto* t = e.as<TextData>()) {
        AddTextBox(box, n, t->insertion, t->height, t->widthFactor, t->rotation, std::max<std::size_t>(t->text.size(), 1),
                   1, false);
    } else if (auto* mt = e.as<MTextData>()) {
        std::size_t lines = 1, longest = 0, run = 0;
        for (std::size_t i = 0; i < mt->text.size(); ++i) {
            if (mt->text.compare(i, 2, "\\P") == 0) {
                ++lines;
                longest = std::max(longest, run);
                run = 0;
                ++i;
            } else {
                ++run;
            }
        }
        longest = std::max<std::size_t>(std::max(longest, run), 1);
        // The insertion point is the attachment point: 1 top left, 2 top
        // centre, 3 top right ... 9 bottom right. The box starts from the
        // bottom left corner.
        double h = mt->height * static_cast<double>(lines);
        double rot = mt->rotation;
        if (mt->xDirection) rot = std::atan2(mt->xDirection->y, mt->xDirection->x) * 180.0 / kPi;
        Point3 base = mt->insertion;
        double a = Radians(rot);
        base.x += h * std::sin(a) * (mt->attachment <= 3 ? 1 : mt->attachment <= 6 ? 0.5 : 0);
        base.y -= h * std::cos(a) * (mt->attachment <= 3 ? 1 : mt->attachment <= 6 ? 0.5 : 0);
        const double across = mt->attachment >= 1 && mt->attachment <= 9 ? 0.5 * ((mt->attachment - 1) % 3) : 0;
        const double w = TextWidth(mt->height, 1, longest);
        base.x -= w * std::cos(a) * across;
        base.y -= w * std::sin(a) * across;
        AddTextBox(box, n, base, mt->height, 1, rot, longest, static_cast<double>(lines), true);
    } else if (auto* ins = e.as<InsertData>()) {
        const Block* b = d.findBlock(ins->blockName);
        if (b) {
            Box local = BlockBox(d, *b, depth + 1);
            if (local.any) {
                for (int k = 0; k < 8; ++k) {
                    Point3 c3{(k & 1) ? local.hi.x : local.lo.x, (k & 2) ? local.hi.y : local.lo.y,
                              (k & 4) ? local.hi.z : local.lo.z};
                    box.add(InsertTransform(d, e, c3));
                }
            }
        }
        for (const Entity& att : ins->attributes) box.add(EntityBox(d, att, depth + 1));
    } else if (auto* dim = e.as<DimensionData>()) {
        if (const Block* b = d.findBlock(dim->blockName)) box.add(BlockBox(d, *b, depth + 1));
    } else if (auto* vp = e.as<ViewportData>()) {
        box.add(Point3{vp->centre.x - vp->width / 2, vp->centre.y - vp->height / 2, vp->centre.z});
        box.add(Point3{vp->centre.x + vp->width / 2, vp->centre.y + vp->height / 2, vp->centre.z});
    }
    return box;
}

// Metres per unit of the $INSUNITS codes; 0 for none or unknown.
double MetresPerUnit(int code) {
    switch (code) {
        case 1: return 0.0254;       // inches
        case 2: return 0.3048;       // feet
        case 3: return 1609.344;     // miles
        case 4: return 0.001;        // millimetres
        case 5: return 0.01;         // centimetres
        case 6: return 1.0;          // metres
        case 7: return 1000.0;       // kilometres
        case 8: return 0.0254e-6;    // microinches
        case 9: return 0.0254e-3;    // mils
        case 10: return 0.9144;      // yards
        case 11: return 1e-10;       // angstroms
        case 12: return 1e-9;        // nanometres
        case 13: return 1e-6;        // microns
        case 14: return 0.1;         // decimetres
        case 15: return 10.0;        // decametres
        case 16: return 100.0;       // hectometres
        case 17: return 1e9;         // gigametres
        case 18: return 1.495978707e11;  // astronomical units
        case 19: return 9.4607304725808e15;  // light years
        case 20: return 3.0856775814913673e16;  // parsecs
        default: return 0.0;
    }
}

// The palette: entries 10 to 89 as given, the later hues by turning these
// round (red -> green -> blue).
constexpr std::uint8_t kPaletteHead[10][3] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0},   {0, 255, 0},
                                              {0, 255, 255}, {0, 0, 255},   {255, 0, 255},   {255, 255, 255},
                                              {128, 128, 128}, {192, 192, 192}};
constexpr std::uint8_t kPaletteHues[80][3] = {
    {255, 0, 0},   {255, 127, 127}, {165, 0, 0},   {165, 82, 82},   {127, 0, 0},
    {127, 63, 63}, {76, 0, 0},      {76, 38, 38},  {38, 0, 0},      {38, 19, 19},
    {255, 63, 0},  {255, 159, 127}, {165, 41, 0},  {165, 103, 82},  {127, 31, 0},
    {127, 79, 63}, {76, 19, 0},     {76, 47, 38},  {38, 9, 0},      {38, 23, 19},
    {255, 127, 0}, {255, 191, 127}, {165, 82, 0},  {165, 124, 82},  {127, 63, 0},
    {127, 95, 63}, {76, 38, 0},     {76, 57, 38},  {38, 19, 0},     {38, 28, 19},
    {255, 191, 0}, {255, 223, 127}, {165, 124, 0}, {165, 145, 82},  {127, 95, 0},
    {127, 111, 63}, {76, 57, 0},    {76, 66, 38},  {38, 28, 0},     {38, 33, 19},
    {255, 255, 0}, {255, 255, 127}, {165, 165, 0}, {165, 165, 82},  {127, 127, 0},
    {127, 127, 63}, {76, 76, 0},    {76, 76, 38},  {38, 38, 0},     {38, 38, 19},
    {191, 255, 0}, {223, 255, 127}, {124, 165, 0}, {145, 165, 82},  {95, 127, 0},
    {111, 127, 63}, {57, 76, 0},    {66, 76, 38},  {28, 38, 0},     {33, 38, 19},
    {127, 255, 0}, {191, 255, 127}, {82, 165, 0},  {124, 165, 82},  {63, 127, 0},
    {95, 127, 63}, {38, 76, 0},     {57, 76, 38},  {19, 38, 0},     {28, 38, 19},
    {63, 255, 0},  {159, 255, 127}, {41, 165, 0},  {103, 165, 82},  {31, 127, 0},
    {79, 127, 63}, {19, 76, 0},     {47, 76, 38},  {9, 38, 0},      {23, 38, 19},
};
constexpr std::uint8_t kPaletteGreys[6] = {51, 91, 132, 173, 214, 255};

}  // namespace

// ---- drawing lookups -----------------------------------------------------------

void Drawing::reindex() {
    blockBoxes.clear();
    IndexByName(layers, layerIndex_);
    IndexByName(lineTypes, lineTypeIndex_);
    IndexByName(blocks, blockIndex_);
}

const Layer* Drawing::findLayer(std::string_view name) const { return FindIn(layers, layerIndex_, name); }
const LineType* Drawing::findLineType(std::string_view name) const {
    return FindIn(lineTypes, lineTypeIndex_, name);
}
const Block* Drawing::findBlock(std::string_view name) const { return FindIn(blocks, blockIndex_, name); }
Block* Drawing::findBlock(std::string_view name) {
    return const_cast<Block*>(static_cast<const Drawing*>(this)->findBlock(name));
}
const Block* Drawing::modelSpace() const { return findBlock(kModelSpace); }
const Block* Drawing::paperSpace() const { return findBlock(kPaperSpace); }

Block& Drawing::addBlock(Block&& b) {
    // The boxes are kept by block address, which the vector's growth moves.
    blockBoxes.clear();
    blocks.push_back(std::move(b));
    blockIndex_.emplace(Key(blocks.back().name), blocks.size() - 1);
    return blocks.back();
}

Block& Drawing::block(std::string_view name) {
    if (Block* b = findBlock(name)) return *b;
    blockBoxes.clear();
    blocks.push_back(Block{});
    blocks.back().name = std::string(name);
    blockIndex_.emplace(Key(name), blocks.size() - 1);
    return blocks.back();
}

// ---- entity queries ----------------------------------------------------------------

std::string ObjectName(const Entity& e) {
    const std::string& t = e.type;
    if (t == "LINE") return "AcDbLine";
    if (t == "POINT") return "AcDbPoint";
    if (t == "CIRCLE") return "AcDbCircle";
    if (t == "ARC") return "AcDbArc";
    if (t == "ELLIPSE") return "AcDbEllipse";
    if (t == "LWPOLYLINE") return "AcDbPolyline";
    if (t == "POLYLINE") {
        const PolylineData* p = e.as<PolylineData>();
        if (p && (p->flags & 64)) return "AcDbPolyFaceMesh";
        if (p && (p->flags & 16)) return "AcDbPolygonMesh";
        if (p && (p->flags & 8)) return "AcDb3dPolyline";
        return "AcDb2dPolyline";
    }
    if (t == "3DFACE") return "AcDbFace";
    if (t == "SPLINE") return "AcDbSpline";
    if (t == "TEXT") return "AcDbText";
    if (t == "MTEXT") return "AcDbMText";
    if (t == "ATTRIB") return "AcDbAttribute";
    if (t == "ATTDEF") return "AcDbAttributeDefinition";
    if (t == "INSERT") return "AcDbBlockReference";
    if (t == "DIMENSION") return "AcDbDimension";
    if (t == "VIEWPORT") return "AcDbViewport";
    if (t == "HATCH") return "AcDbHatch";
    std::string name = "AcDb";
    for (std::size_t i = 0; i < t.size(); ++i) name += i == 0 ? t[i] : ToLowerAnsi(t[i]);
    return name;
}

Point3 ObjectSystemNormal(const Entity& e) {
    const std::string& t = e.type;
    bool objectSystem = t == "CIRCLE" || t == "ARC" || t == "LWPOLYLINE" || t == "TEXT" || t == "ATTRIB" ||
                        t == "ATTDEF" || t == "INSERT";
    if (t == "POLYLINE") {
        const PolylineData* p = e.as<PolylineData>();
        objectSystem = p && !p->is3d() && !p->isMesh();
    }
    return objectSystem ? e.extrusion : Point3{0, 0, 1};
}

std::array<std::uint8_t, 3> PaletteRgb(int index) {
    if (index <= 0 || index >= 256) return {255, 255, 255};
    if (index < 10) return {kPaletteHead[index][0], kPaletteHead[index][1], kPaletteHead[index][2]};
    if (index >= 250) return {kPaletteGreys[index - 250], kPaletteGreys[index - 250], kPaletteGreys[index - 250]};
    int k = index - 10;
    int hue = k / 10, shade = k % 10;
    int turns = hue / 8;
    const std::uint8_t* c = kPaletteHues[(hue % 8) * 10 + shade];
    std::array<std::uint8_t, 3> rgb{c[0], c[1], c[2]};
    for (int i = 0; i < turns; ++i) rgb = {rgb[2], rgb[0], rgb[1]};
    return rgb;
}

std::array<std::uint8_t, 3> LayerRgb(const Layer& layer) {
    if (layer.trueColour) {
        std::int32_t c = *layer.trueColour;
        return {static_cast<std::uint8_t>((c >> 16) & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
                static_cast<std::uint8_t>(c & 0xFF)};
    }
    return PaletteRgb(std::abs(layer.colourIndex));
}

Colour EntityColour(const Entity& e) {
    Colour c;
    c.index = e.colourIndex;
    if (e.trueColour) {
        c.red = (*e.trueColour >> 16) & 0xFF;
        c.green = (*e.trueColour >> 8) & 0xFF;
        c.blue = *e.trueColour & 0xFF;
        return c;
    }
    auto rgb = PaletteRgb(std::abs(static_cast<int>(e.colourIndex)));
    c.red = rgb[0];
    c.green = rgb[1];
    c.blue = rgb[2];
    return c;
}

bool BoundingBox(const Drawing& d, const Entity& e, Point3& minPoint, Point3& maxPoint) {
    Box b = EntityBox(d, e, 0);
    minPoint = b.lo;
    maxPoint = b.hi;
    if (!b.any) {
        minPoint = {kNoBox, kNoBox, kNoBox};
        maxPoint = {-kNoBox, -kNoBox, -kNoBox};
    }
    return b.any;
}

double ArcStartAngle(const ArcData& a) { return NormalisedRadians(a.startAngle); }
double ArcEndAngle(const ArcData& a) { return NormalisedRadians(a.endAngle); }

Point3 ArcStartPoint(const ArcData& a) {
    double t = Radians(a.startAngle);
    return {a.centre.x + a.radius * std::cos(t), a.centre.y + a.radius * std::sin(t), a.centre.z};
}
Point3 ArcEndPoint(const ArcData& a) {
    double t = Radians(a.endAngle);
    return {a.centre.x + a.radius * std::cos(t), a.centre.y + a.radius * std::sin(t), a.centre.z};
}
double ArcLength(const ArcData& a) {
    double sweep = ArcEndAngle(a) - ArcStartAngle(a);
    if (sweep <= 0) sweep += kTwoPi;
    return std::fabs(a.radius) * sweep;
}

Point3 EllipseMinorAxis(const Entity& e, const EllipseData& el) {
    Point3 m = CrossProduct(Unit(e.extrusion), el.majorAxis);
    return {m.x * el.ratio, m.y * el.ratio, m.z * el.ratio};
}

Point3 EllipsePoint(const Entity& e, const EllipseData& el, double param) {
    Point3 m = EllipseMinorAxis(e, el);
    double c = std::cos(param), s = std::sin(param);
    return {el.centre.x + c * el.majorAxis.x + s * m.x, el.centre.y + c * el.majorAxis.y + s * m.y,
            el.centre.z + c * el.majorAxis.z + s * m.z};
}

bool IsLayoutBlock(const Block& b) {
    return EqualsNoCase(b.name, kModelSpace) ||
           (b.name.size() >= kPaperSpace.size() &&
            EqualsNoCase(std::string_view(b.name).substr(0, kPaperSpace.size()), kPaperSpace));
}

double BlockUnitsFactor(const Drawing& d, const Block& b) {
    // The model space and the paper spaces are in the drawing's units,
    // whatever their records say.
    if (IsLayoutBlock(b)) return 1.0;
    double from = MetresPerUnit(b.units), to = MetresPerUnit(d.header.insUnits);
    if (from == 0 || to == 0) return 1.0;
    return from / to;
}

double InsUnitsFactor(const Drawing& d, const InsertData& insert) {
    const Block* b = d.findBlock(insert.blockName);
    return b ? BlockUnitsFactor(d, *b) : 1.0;
}

int ViewportStandardScale(const ViewportData& v) {
    if (v.viewHeight > 0 && std::fabs(v.viewHeight - v.height) <= 1e-9 * std::max(1.0, v.height)) return 2;
    return 1;
}

Point3 InsertTransform(const Drawing& d, const Entity& insert, const Point3& p) {
    const InsertData* ins = insert.as<InsertData>();
    if (!ins) return p;
    Point3 base;
    if (const Block* b = d.findBlock(ins->blockName)) base = b->basePoint;
    double x = (p.x - base.x) * ins->scale.x, y = (p.y - base.y) * ins->scale.y, z = (p.z - base.z) * ins->scale.z;
    double a = Radians(ins->rotation);
    double ca = std::cos(a), sa = std::sin(a);
    Point3 q{ins->insertion.x + x * ca - y * sa, ins->insertion.y + x * sa + y * ca, ins->insertion.z + z};
    return ToWorld(Unit(insert.extrusion), q);
}

}  // namespace fluvanta::cad
