// The outside triangulator: CGAL's Delaunay triangulation behind the
// CreateTriangles contract (ExternalTriangulator.h), and the exact
// orientation and circle signs the in-house triangulation falls back on
// (ExactPredicates.h). The only file of the program that includes CGAL; it
// is compiled on its own with CGAL's options.
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <map>
#include <utility>
#include <vector>

#include "ground/triangulation/ExactPredicates.h"
#include "ground/triangulation/ExternalTriangulator.h"

namespace fluvanta::ground {

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<std::int32_t, Kernel>;
using FaceBase = CGAL::Triangulation_face_base_with_info_2<std::int32_t, Kernel>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using Delaunay = CGAL::Delaunay_triangulation_2<Kernel, Tds>;

int SignOf(CGAL::Sign s) { return s == CGAL::POSITIVE ? 1 : s == CGAL::NEGATIVE ? -1 : 0; }

}  // namespace

int OrientationSignExact(double ax, double ay, double bx, double by, double cx, double cy) {
    return SignOf(CGAL::orientation(Kernel::Point_2(ax, ay), Kernel::Point_2(bx, by), Kernel::Point_2(cx, cy)));
}

int InCircleSignExact(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    const Kernel::Point_2 a(ax, ay), b(bx, by), c(cx, cy);
    if (CGAL::collinear(a, b, c)) return 0;
    switch (CGAL::side_of_bounded_circle(a, b, c, Kernel::Point_2(dx, dy))) {
        case CGAL::ON_BOUNDED_SIDE: return 1;
        case CGAL::ON_UNBOUNDED_SIDE: return -1;
        default: return 0;
    }
}

void CreateTriangles(const double* points, std::int32_t pointCount, double centreX, double centreY,
                     const std::int32_t* /*segments*/, std::int32_t /*segmentCount*/, std::int32_t& triangleCount,
                     std::vector<double>& /*extra*/, std::int32_t& /*extraNumber*/,
                     std::vector<std::int32_t>& vertexList, std::vector<std::int32_t>& neighbourList) {
    triangleCount = 0;
    if (pointCount < 3) return;
    std::vector<std::pair<Kernel::Point_2, std::int32_t>> input;
    input.reserve(static_cast<std::size_t>(pointCount));
    for (std::int32_t k = 0; k < pointCount; ++k)
        input.emplace_back(Kernel::Point_2(points[2 * k] - centreX, points[2 * k + 1] - centreY), k);
    Delaunay dt;
    dt.insert(input.begin(), input.end());
    if (dt.dimension() < 2) return;
    // Points at exactly one place make one vertex, and the insertion keeps
    // whichever of them its own order met first: the corner is the first of
    // them passed, so that which shot stands (and whose level the network
    // takes) does not hang on the triangulator's order.
    // Looked up only when some points did share a place: a survey without
    // repeats costs nothing more.
    if (dt.number_of_vertices() < input.size()) {
        std::map<std::pair<double, double>, Delaunay::Vertex_handle> atPlace;
        for (auto v = dt.finite_vertices_begin(); v != dt.finite_vertices_end(); ++v)
            atPlace.emplace(std::pair{v->point().x(), v->point().y()}, v);
        for (const auto& [point, k] : input) {
            const auto found = atPlace.find({point.x(), point.y()});
            if (found != atPlace.end() && found->second->info() > k) found->second->info() = k;
        }
    }

    std::int32_t count = 0;
    for (auto f = dt.finite_faces_begin(); f != dt.finite_faces_end(); ++f) f->info() = count++;
    const auto need = 3 * static_cast<std::size_t>(count);
    if (vertexList.size() < need) vertexList.resize(need);
    if (neighbourList.size() < need) neighbourList.resize(need);
    for (auto f = dt.finite_faces_begin(); f != dt.finite_faces_end(); ++f) {
        const std::size_t b = 3 * static_cast<std::size_t>(f->info());
        for (int i = 0; i < 3; ++i) {
            vertexList[b + i] = f->vertex(i)->info();
            const auto n = f->neighbor(i);
            neighbourList[b + i] = dt.is_infinite(n) ? -1 : n->info();
        }
    }
    triangleCount = count;
}

}  // namespace fluvanta::ground
