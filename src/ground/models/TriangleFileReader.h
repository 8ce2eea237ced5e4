#pragma once
// The triangle file of a ground model (".Tri"): the triangles of a surveyed
// model, each with its three vertices, its three neighbours and a flag.
//
//   line 1            S,T   (S lines to skip, T triangle lines)
//   lines 2..S+1      skipped unread
//   next T lines      v1 v2 v3 n1 n2 n3 flag   (commas or blanks between)
//
// Vertex numbers are point numbers in the order the coordinate file reader
// stores the points; neighbour numbers are triangle numbers in file order; 0
// means no neighbour. Neither is checked here: the users of the tables check
// every number before they follow it. A flag whose magnitude lies strictly
// between 1.0005 and 1.2555 is a layer code: 1.005 gives layer 5 (sign
// dropped); any other flag is stored rounded (half to even) with its sign.
//
// Separators: the first triangle line decides (a comma anywhere: commas, else
// blanks); a later line that splits into one field is split at the other
// separator, which then comes first. At blanks, runs count as one separator;
// at commas, an empty field reads 0 and counts.
//
// A line that does not hold exactly 7 fields is reported ("Invalid Line in",
// the path, "at line N"); OK goes on, Cancel counts no triangle of the file.
// The reported line's triangle keeps its number but is emptied (vertices,
// neighbours and flag 0), so it is never drawn nor used for a level and no
// earlier contents of the arrays pass for a triangle.
// A file shorter than its header declares ends with run-time error 62 (input
// past end), handled with "Reading Triangle file"; no triangle is counted.
// A header that does not give both counts as numbers with a comma between
// (garbage, cut short, blanks for the comma) is reported at line 1 with OK
// alone, and no triangle is read; an empty file reads as none, silently.
//
// The file is read a piece at a time, never held whole. The arrays grow a
// block at a time as the triangles are read, into room set aside once for
// the triangles the header declares but never for more than the file's
// bytes could hold, so a hostile header cannot make the reader take more
// memory than the lines it reads.
#include <cstdint>
#include <string>

#include "ground/models/ModelArrays.h"

namespace fluvanta {
class ProgressScope;
}

namespace fluvanta::ground {

// Reads the file into elements count + 1 .. count + T of the arrays (which
// have at least their block 0) and adds T to count after a complete read.
// maxLayer receives the highest layer code met, 255 when there is none. A
// missing file changes nothing (maxLayer 255). With a progress display, a
// Cancel there stops the reading like Cancel at an invalid line.
void ReadTriangleFile(const std::string& fileName, SplitArray<TriSlots>& tri, SplitArray<TriSlots>& adj,
                      SplitArray<std::int16_t>& flags, std::int32_t& count, std::int16_t& maxLayer,
                      ProgressScope* progress = nullptr);

// The stored value of a flag field: a layer code's layer (1..255), else the
// value rounded half to even (error 6 beyond 16 bits). `isLayer` tells which.
std::int16_t TriangleFlagValue(double field, bool& isLayer);

}  // namespace fluvanta::ground
