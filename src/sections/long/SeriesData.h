#pragma once
// The run of a long section read from the worksheets: one entry per node of
// the run (the band arrays every long-section drawing reads) and the run
// written as alignment string slot 0, so that ground models can be cut along
// the pipes.
//
// A run of N pipes (GUIDs, most upstream first) has N + 1 nodes: node i is
// the up node of pipe i, node N + 1 the down node of pipe N. Arrays are
// 1-based (element 0 unused). Pipe values at index i describe the pipe that
// leaves node i downstream; at node N + 1 they keep their defaults.
// Levels and lengths in project units, diameters and chamber sizes in
// library units, rotation in radians. A missing level stays -999: only the
// drawings test for it.
#include <cstdint>
#include <string>
#include <vector>

namespace fluvanta {
class Grid;
}

namespace fluvanta::sections {

struct LsBandArrays {
    std::int32_t szArray = 0;  // N + 1
    std::vector<double> lsX, lsY, lsZ;
    std::vector<std::string> lsID, lsTypeM;
    std::vector<double> lsWidth, lsLength, lsDepth, lsRotn, lsRadi;
    std::vector<std::string> lsTypeP;
    std::vector<double> lsDia, lsInvT, lsInvB, lsBed, lsGrad;
    // True where lsGrad is the pipe's real slope; false for the placeholders
    // of a pipe without length or gradient text (0.99999) and of "1:0"
    // (100000), which the bands must not print as gradients.
    std::vector<bool> lsGradReal;
};

// Writes the run into string slot 0: one row per pipe (the up node, the
// chainage along the run, the bearing of the pipe's start, its Radius) and a
// closing row at the last down node. A curved pipe counts its arc length and
// starts on the arc's tangent, so the string's chainages are the node
// chainages of the profile and the string runs through every node. Only
// slot 0 is emptied - freed whole, so a string read there is read afresh
// when asked for again: the other slots keep the strings the user loaded.
// NumHz counts the rows written (N + 1). An empty run writes nothing.
void PopulateStringArrays(const std::vector<std::string>& series, const Grid& grid, std::int32_t& NumHz);

// Reads the band arrays of the run. A pipe GUID without a Pipes row, or a
// node ID without a Nodes row, gives zero values (the ID kept where known).
void BuildArrays(const std::vector<std::string>& series, const Grid& grid, LsBandArrays& arrays);

// The plan length of one step of the run: the arc of `radius` through the
// two points, or the straight distance when the pipe is straight or the
// radius too small to span the chord.
double SeriesStepLength(double x1, double y1, double x2, double y2, double radius);

}  // namespace fluvanta::sections
