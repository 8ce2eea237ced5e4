#pragma once
// Ground models for the report tests, and a stand-in for the excavation
// surfaces that works exactly on them.
//
// Models: planar surfaces z = a + b x + c y over a rectangle, as a grid of
// triangles (anticlockwise) with a surface number each - one surface, or two
// split by a north-south line. The stand-in cuts a plan triangle by every
// model triangle it overlaps (convex clipping, exact), levels each piece on
// both planes, and integrates the linear difference of two planes exactly,
// split where they cross. Triangulation is the program's Delaunay.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "ground/models/ModelRecord.h"
#include "ground/triangulation/ExternalTriangulator.h"
#include "reports/schedules/MeasureSurfaces.h"

namespace fluvanta::test {

using reports::ExcavationPiece;
using reports::PlanCorner;

struct Plane {
    double a = 0, b = 0, c = 0;  // z = a + b x + c y
    double at(double x, double y) const { return a + b * x + c * y; }
};

// A grid of n x n cells over [x0, x1] x [y0, y1]; a triangle's surface is
// `west` when its centroid lies west of splitX, else `east`.
inline ground::ModelRecord PlanarModel(double x0, double y0, double x1, double y1, Plane plane, int n = 4,
                                       std::int16_t west = 1, std::int16_t east = 1, double splitX = 1e300,
                                       double dipWest = 0, double dipEast = 0) {
    ground::ModelRecord m;
    m.Name = "planar";
    m.X = {0};
    m.Y = {0};
    m.Z = {0};
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const double x = x0 + (x1 - x0) * i / n, y = y0 + (y1 - y0) * j / n;
            m.X.push_back(x);
            m.Y.push_back(y);
            m.Z.push_back(plane.at(x, y));
        }
    m.NumPts = (n + 1) * (n + 1);
    m.Tri = {ground::TriSlots{}};
    m.Adj = {ground::TriSlots{}};
    m.Con = {0};
    m.Layers = {0};
    const auto id = [&](int i, int j) { return j * (n + 1) + i + 1; };
    const auto add = [&](int p, int q, int r) {
        m.Tri.push_back({p, q, r});
        m.Adj.push_back({0, 0, 0});
        m.Con.push_back(-1);
        const double cx = (m.X[p] + m.X[q] + m.X[r]) / 3;
        m.Layers.push_back(cx < splitX ? west : east);
    };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            add(id(i, j), id(i + 1, j), id(i + 1, j + 1));
            add(id(i, j), id(i + 1, j + 1), id(i, j + 1));
        }
    m.NumTris = static_cast<std::int32_t>(m.Tri.size()) - 1;
    // Neighbours: slot k holds the triangle across the edge from corner k to
    // corner k + 1.
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> edgeOwner;
    for (std::int32_t t = 1; t <= m.NumTris; ++t)
        for (std::size_t k = 0; k < 3; ++k)
            edgeOwner[{m.Tri[static_cast<std::size_t>(t)][k], m.Tri[static_cast<std::size_t>(t)][(k + 1) % 3]}] = t;
    for (std::int32_t t = 1; t <= m.NumTris; ++t)
        for (std::size_t k = 0; k < 3; ++k) {
            const auto it = edgeOwner.find(
                {m.Tri[static_cast<std::size_t>(t)][(k + 1) % 3], m.Tri[static_cast<std::size_t>(t)][k]});
            m.Adj[static_cast<std::size_t>(t)][k] = it == edgeOwner.end() ? 0 : it->second;
        }
    m.MinX = x0;
    m.MaxX = x1;
    m.MinY = y0;
    m.MaxY = y1;
    m.MaxLayer = std::max(west, east);
    m.Dip[static_cast<std::size_t>(east)] = dipEast;
    m.Dip[static_cast<std::size_t>(west)] = dipWest;
    m.SurfName[static_cast<std::size_t>(west)] = "Topsoil";
    if (east != west) m.SurfName[static_cast<std::size_t>(east)] = "Clay";
    m.RebuildLocator();
    return m;
}

class PlanarSurfaces : public reports::ExcavationSurfaces {
public:
    int triangulations = 0;

    double levelBeyondEdge(const ground::ModelRecord&, double, double, std::int32_t& triangle) override {
        triangle = 0;
        return reports::kNoModelLevel;
    }

    void excavationPieces(const std::array<PlanCorner, 3>& t, const ground::ModelRecord& m,
                          std::vector<ExcavationPiece>& pieces) override {
        const Plane base = PlaneOf(t[0], t[1], t[2]);
        if (m.NumTris < 1) {
            ExcavationPiece p;
            p.base = t;
            for (int k = 0; k < 3; ++k) p.model[static_cast<std::size_t>(k)] = t[static_cast<std::size_t>(k)].z;
            p.surface = 1;
            pieces.push_back(p);
            return;
        }
        // The record's arrays, its own or the loaded model's it shares.
        const ground::ModelView v = ground::ViewOf(m);
        std::vector<PlanCorner> input = {t[0], t[1], t[2]};
        if (Area(input) < 0) std::swap(input[1], input[2]);
        // Only the model triangles near the plan triangle (the index's).
        std::vector<std::int32_t> near;
        if (v.locator && v.locator->built()) {
            double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
            for (const auto& c : t) {
                x0 = std::min(x0, c.x);
                y0 = std::min(y0, c.y);
                x1 = std::max(x1, c.x);
                y1 = std::max(y1, c.y);
            }
            v.locator->trianglesInBox(x0, y0, x1, y1, near);
        } else {
            for (std::int32_t i = 1; i <= m.NumTris; ++i) near.push_back(i);
        }
        double bx0 = 1e300, by0 = 1e300, bx1 = -1e300, by1 = -1e300;
        for (const auto& c : input) {
            bx0 = std::min(bx0, c.x);
            by0 = std::min(by0, c.y);
            bx1 = std::max(bx1, c.x);
            by1 = std::max(by1, c.y);
        }
        std::vector<PlanCorner> poly;
        for (std::int32_t i : near) {
            const auto& tri = v.Tri[static_cast<std::size_t>(i)];
            std::array<PlanCorner, 3> mt;
            double tx0 = 1e300, ty0 = 1e300, tx1 = -1e300, ty1 = -1e300;
            for (int k = 0; k < 3; ++k) {
                const auto p = static_cast<std::size_t>(tri[static_cast<std::size_t>(k)]);
                mt[static_cast<std::size_t>(k)] = {v.X[p], v.Y[p], v.Z[p]};
                tx0 = std::min(tx0, v.X[p]);
                ty0 = std::min(ty0, v.Y[p]);
                tx1 = std::max(tx1, v.X[p]);
                ty1 = std::max(ty1, v.Y[p]);
            }
            if (tx1 < bx0 || tx0 > bx1 || ty1 < by0 || ty0 > by1) continue;  // boxes apart
            poly = input;
            for (int e = 0; e < 3 && poly.size() >= 3; ++e)
                poly = ClipLeft(poly, mt[static_cast<std::size_t>(e)], mt[static_cast<std::size_t>((e + 1) % 3)]);
            if (poly.size() < 3 || Area(poly) < 1e-12) continue;
            const Plane surface = PlaneOf(mt[0], mt[1], mt[2]);
            for (std::size_t k = 1; k + 1 < poly.size(); ++k) {
                ExcavationPiece piece;
                const PlanCorner* c[3] = {&poly[0], &poly[k], &poly[k + 1]};
                for (int q = 0; q < 3; ++q) {
                    piece.base[static_cast<std::size_t>(q)] = {c[q]->x, c[q]->y, base.at(c[q]->x, c[q]->y)};
                    piece.model[static_cast<std::size_t>(q)] = surface.at(c[q]->x, c[q]->y);
                }
                piece.surface = v.Surface[static_cast<std::size_t>(i)];
                pieces.push_back(piece);
            }
        }
    }

    void volumeBetween(const ExcavationPiece& p, double& fill, double& cut) override {
        fill = cut = 0;
        std::vector<PlanCorner> tri;
        for (int k = 0; k < 3; ++k) {
            if (p.base[static_cast<std::size_t>(k)].z == reports::kNoModelLevel ||
                p.model[static_cast<std::size_t>(k)] == reports::kNoModelLevel)
                return;
            const auto& b = p.base[static_cast<std::size_t>(k)];
            tri.push_back({b.x, b.y, p.model[static_cast<std::size_t>(k)] - b.z});  // z: the difference
        }
        cut = Integrate(ClipSign(tri, true));
        fill = -Integrate(ClipSign(tri, false));
    }

    void triangulate(const std::vector<PlanCorner>& points, std::vector<std::array<PlanCorner, 3>>& triangles) override {
        ++triangulations;
        std::vector<double> pts;
        double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
        for (const auto& p : points) {
            pts.push_back(p.x);
            pts.push_back(p.y);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        std::int32_t count = 0, extraNumber = 0;
        std::vector<double> extra;
        std::vector<std::int32_t> vertices, neighbours;
        ground::CreateTriangles(pts.data(), static_cast<std::int32_t>(points.size()), (minX + maxX) / 2,
                                (minY + maxY) / 2, nullptr, 0, count, extra, extraNumber, vertices, neighbours);
        for (std::int32_t j = 0; j < count; ++j) {
            std::array<PlanCorner, 3> t;
            for (std::size_t k = 0; k < 3; ++k)
                t[k] = points[static_cast<std::size_t>(vertices[static_cast<std::size_t>(3 * j) + k])];
            triangles.push_back(t);
        }
    }

    static Plane PlaneOf(const PlanCorner& p, const PlanCorner& q, const PlanCorner& r) {
        const double ux = q.x - p.x, uy = q.y - p.y, uz = q.z - p.z;
        const double vx = r.x - p.x, vy = r.y - p.y, vz = r.z - p.z;
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        if (nz == 0) return {p.z, 0, 0};
        Plane pl;
        pl.b = -nx / nz;
        pl.c = -ny / nz;
        pl.a = p.z - pl.b * p.x - pl.c * p.y;
        return pl;
    }

private:
    static double Area(const std::vector<PlanCorner>& poly) {
        double a = 0;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const auto& p = poly[i];
            const auto& q = poly[(i + 1) % poly.size()];
            a += p.x * q.y - q.x * p.y;
        }
        return a / 2;
    }
    // Keeps the part of a convex polygon left of the line a -> b (z interpolated).
    static std::vector<PlanCorner> ClipLeft(const std::vector<PlanCorner>& poly, const PlanCorner& a,
                                            const PlanCorner& b) {
        const auto side = [&](const PlanCorner& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
        std::vector<PlanCorner> out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const auto& p = poly[i];
            const auto& q = poly[(i + 1) % poly.size()];
            const double sp = side(p), sq = side(q);
            if (sp >= 0) out.push_back(p);
            if ((sp >= 0) != (sq >= 0)) {
                const double t = sp / (sp - sq);
                out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z)});
            }
        }
        return out;
    }
    // The part of a triangle where z (linear) is >= 0 (positive) or <= 0.
    static std::vector<PlanCorner> ClipSign(const std::vector<PlanCorner>& poly, bool positive) {
        std::vector<PlanCorner> out;
        const auto keep = [&](double z) { return positive ? z >= 0 : z <= 0; };
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const auto& p = poly[i];
            const auto& q = poly[(i + 1) % poly.size()];
            if (keep(p.z)) out.push_back(p);
            if ((p.z > 0 && q.z < 0) || (p.z < 0 && q.z > 0)) {
                const double t = p.z / (p.z - q.z);
                out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), 0});
            }
        }
        return out;
    }
    // The integral of the linear z over a convex polygon.
    static double Integrate(const std::vector<PlanCorner>& poly) {
        double v = 0;
        for (std::size_t k = 1; k + 1 < poly.size(); ++k) {
            const auto& a = poly[0];
            const auto& b = poly[k];
            const auto& c = poly[k + 1];
            const double area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            v += area * (a.z + b.z + c.z) / 3;
        }
        return v;
    }
};

}  // namespace fluvanta::test
