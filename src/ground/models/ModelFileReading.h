#pragma once
// Reading the files of one ground model: the coordinate file, then its
// triangle file (<stem>.TRI, found without regard to letter case) or, for a
// survey that has none and when the user agrees, an in-house triangulation of
// its points; then each triangle's layer, and the presentation file's
// surfaces.
//
// Layers: a triangle flag above 0 is a layer code (the flag becomes -1); a
// negative flag gives the first of gDefaultTriFlag, a flag of 0 the second.
// Triangles made here all get the flag -1.
//
// Progress and Cancel: reading and triangulating show one progress display
// with Cancel; a Cancel there abandons the read (the name is emptied, so
// nothing is opened). A coordinate file whose reading the user stopped part
// way otherwise (Cancel at a bad line, leaving after an error) gives the
// model the points read until then, and one message says so, with their
// number. A triangle naming a point the coordinate file does
// not have is left out (emptied, flag 0) and reported once; a neighbour
// beyond the triangles, or below 1, is taken as none.
//
// Memory: when the points, the triangles or the triangulation do not fit in
// memory, the arrays read so far are let go, a message says what could not be
// done and with how many points and triangles, and no model is made (the
// name is emptied).
#include <array>
#include <cstdint>
#include <string>

#include "ground/models/ModelArrays.h"

namespace fluvanta::ground {

// Layer of a triangle in use without a layer of its own, and of a triangle
// whose flag is 0 (set at start-up).
inline std::array<std::int16_t, 2> gDefaultTriFlag{1, 0};

// The arrays one model is read into.
struct ModelReadTarget {
    SplitArray<double>& X;
    SplitArray<double>& Y;
    SplitArray<double>& Z;
    SplitTextArray& labels;
    std::int32_t& pointCount;
    SplitArray<TriSlots>& tri;
    SplitArray<TriSlots>& adj;
    SplitArray<std::int16_t>& flags;
    SplitArray<std::int16_t>& layers;
    std::int32_t& triangleCount;
    std::int16_t& maxLayer;
    ModelPointRecords& records;
};

// The reading buffers as a target.
ModelReadTarget ReadingBuffers();

// Reads a ground model file (a .GPF name; a .TRI name stands for the .GPF of
// the same stem) into the reading buffers and the surface buffers. True when
// a model was read.
bool ReadModelFile(std::string fileName);

// Reads the coordinate file and the triangle file (or triangulates) into the
// given arrays. fileName is emptied when the read fails or is abandoned.
// `success` is handed to the coordinate reader unchanged.
void ReadSecondModel(std::string& fileName, ModelReadTarget target, bool& success);

}  // namespace fluvanta::ground
