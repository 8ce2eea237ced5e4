#pragma once
// The peers of opening a survey, written as an engineer would write them for
// the same job without the program's code (bench/ground_models_bench and
// its probe, ground_rss_probe):
//  - ParseSurveyFile: the coordinate file read whole into one buffer, each
//    line's X, Y and Z (its third, fourth and fifth comma fields) parsed in
//    place by from_chars into three arrays;
//  - TriangulateWithCgal: CGAL's Delaunay_triangulation_2 of those points
//    (inserted as one range, so that CGAL orders them spatially itself) and
//    its finite faces written out as tables of corners and neighbours.
// SurveyAnchor.cpp is compiled on its own, with CGAL's options; this header
// has no CGAL in it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fluvanta::bench {

// Points numbered from 0.
struct SurveyPoints {
    std::vector<double> x, y, z;
};

// Lines that are empty or begin with ';' (the header) are passed over, and so
// is a line with fewer than five fields. False when the file cannot be read.
bool ParseSurveyFile(const std::string& path, SurveyPoints& points);

// Triangles numbered from 0: corners[t] the points of triangle t
// anticlockwise, neighbours[t][i] the triangle opposite corner i (-1: none).
struct SurveyTriangles {
    std::vector<std::array<std::int32_t, 3>> corners, neighbours;
};

void TriangulateWithCgal(const SurveyPoints& points, SurveyTriangles& triangles);

}  // namespace fluvanta::bench
