#include "SurveyAnchor.h"

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <utility>

namespace fluvanta::bench {

bool ParseSurveyFile(const std::string& path, SurveyPoints& points) {
    points = SurveyPoints{};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::string buffer(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)), '\0');
    ::lseek(fd, 0, SEEK_SET);
    std::size_t have = 0;
    while (have < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + have, buffer.size() - have);
        if (n <= 0) break;
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    const char* p = buffer.data();
    const char* const end = p + have;
    while (p < end) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* lineEnd = nl ? nl : end;
        if (lineEnd > p && lineEnd[-1] == '\r') --lineEnd;
        if (lineEnd > p && *p != ';') {
            // Past the number and the code: X, Y and Z follow.
            const char* f = p;
            for (int commas = 0; commas < 2 && f < lineEnd; ++f)
                if (*f == ',') ++commas;
            double v[3];
            int got = 0;
            for (; got < 3 && f <= lineEnd; ++got) {
                const char* e = static_cast<const char*>(std::memchr(f, ',', static_cast<std::size_t>(lineEnd - f)));
                if (!e) e = lineEnd;
                std::from_chars(f, e, v[got]);
                f = e + 1;
            }
            if (got == 3) {
                points.x.push_back(v[0]);
                points.y.push_back(v[1]);
                points.z.push_back(v[2]);
            }
        }
        p = nl ? nl + 1 : end;
    }
    return true;
}

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<std::int32_t, Kernel>;
using FaceBase = CGAL::Triangulation_face_base_with_info_2<std::int32_t, Kernel>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using Delaunay = CGAL::Delaunay_triangulation_2<Kernel, Tds>;

}  // namespace

void TriangulateWithCgal(const SurveyPoints& points, SurveyTriangles& triangles) {
    triangles = SurveyTriangles{};
    Delaunay dt;
    {
        std::vector<std::pair<Kernel::Point_2, std::int32_t>> input;
        input.reserve(points.x.size());
        for (std::size_t i = 0; i < points.x.size(); ++i)
            input.emplace_back(Kernel::Point_2(points.x[i], points.y[i]), static_cast<std::int32_t>(i));
        dt.insert(input.begin(), input.end());
    }
    if (dt.dimension() < 2) return;
    std::int32_t count = 0;
    for (auto f = dt.finite_faces_begin(); f != dt.finite_faces_end(); ++f) f->info() = count++;
    triangles.corners.resize(static_cast<std::size_t>(count));
    triangles.neighbours.resize(static_cast<std::size_t>(count));
    for (auto f = dt.finite_faces_begin(); f != dt.finite_faces_end(); ++f) {
        const auto t = static_cast<std::size_t>(f->info());
        for (int i = 0; i < 3; ++i) {
            triangles.corners[t][static_cast<std::size_t>(i)] = f->vertex(i)->info();
            const auto n = f->neighbor(i);
            triangles.neighbours[t][static_cast<std::size_t>(i)] = dt.is_infinite(n) ? -1 : n->info();
        }
    }
}

}  // namespace fluvanta::bench
