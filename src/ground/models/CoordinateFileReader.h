#pragma once
// The coordinate file of a ground model (".GPF"): one surveyed point per line
// with its point number, feature code (label), easting, northing and level.
//
// Version 2 begins with the header ";KYR GROUND PLOT FILE VERSION 2" and has
// the fields  number, code, X, Y, Z [, more ...].
// Version 1 has no header and the fields  label, X, Y, Z [, more ...], where
// the label is the point number's digits followed by the feature code.
//
// Points are stored by position: the n-th accepted line is element n of the
// split arrays (numbered from 1), whatever number the file gives it; the
// triangle file of the same model numbers its vertices the same way.
// Coordinates are read by the leading-number rule (Val): "12.5m" is 12.5, an
// empty or non-numeric field 0. A level of -999 (no level) passes through.
//
// A line with too few fields, or with a coordinate beyond kMaxModelCoordinate
// (easting, northing or level), is reported ("Invalid Line in" ... "Will
// ignore it.", the second kind saying why) with OK (skip it and go
// on) and Cancel (stop: the points read so far stay, success is false). Run-time errors (a file that cannot be read, a
// number beyond the range of a Double, more points than the split arrays
// hold) go to HandleError with the context "Reading Coordinate file".
//
// Memory: the file's bytes once, plus the arrays; lines are never copied.
#include <cstdint>
#include <string>

#include "ground/models/ModelArrays.h"

namespace fluvanta {
class ProgressScope;
}

namespace fluvanta::ground {

// Where a model file named without a folder or extension is looked for:
// ".ext" is added when the name holds no "." at all; a name without a folder
// separator is placed in the project's coordinate folder (gProjectFolder /
// gCoordFolder); the result is resolved on the disc without regard to letter
// case (ResolvePath).
std::string ResolveModelFileName(const std::string& name, const std::string& extension);

// The whole of the coordinate file at `path` (a resolved path) into `bytes`.
// A failure to read it - a file gone since it was found included - goes to
// HandleError with the context "Reading Coordinate file": retry reads it
// again; any other answer gives false with `bytes` empty.
bool ReadCoordinateFileBytes(const std::string& path, std::string& bytes);

// 2 for a version-2 file, 1 for version 1 (an empty file included), 0 when
// the file cannot be found or the user left after an error ("Check
// Coordinate Version").
int CheckCoordinateVersion(const std::string& fileName);

// Reads the file into the arrays (which have at least their block 0) and
// sets count. success is true when the file was read to its end. A missing
// file sets success false and changes nothing else. With a progress display,
// the percentage read is shown and a Cancel there stops the reading like
// Cancel at an invalid line (success false), and progress->cancelled() tells
// the caller which it was.
void ReadCoordinateFile(const std::string& fileName, SplitTextArray& labels, SplitArray<double>& X,
                        SplitArray<double>& Y, SplitArray<double>& Z, std::int32_t& count,
                        ModelPointRecords& records, bool& success, ProgressScope* progress = nullptr);
void ReadCoordinateFileV2(const std::string& fileName, SplitTextArray& labels, SplitArray<double>& X,
                          SplitArray<double>& Y, SplitArray<double>& Z, std::int32_t& count,
                          ModelPointRecords& records, bool& success, ProgressScope* progress = nullptr);
void ReadCoordinateFileV1(const std::string& fileName, SplitTextArray& labels, SplitArray<double>& X,
                          SplitArray<double>& Y, SplitArray<double>& Z, std::int32_t& count,
                          ModelPointRecords& records, bool& success, ProgressScope* progress = nullptr);

// The largest easting, northing or level (either sign) a model point may
// have, in metres: far beyond any survey, and small enough that spans,
// products and squares of coordinates stay finite in every later sum.
inline constexpr double kMaxModelCoordinate = 1e9;
// Whether a coordinate read from a file lies within that range.
inline bool IsModelCoordinateInRange(double v) { return v >= -kMaxModelCoordinate && v <= kMaxModelCoordinate; }

// Reads one coordinate field of a model file into `value` (the number it
// begins with, as Val reads it) and answers "" when the point may take it,
// or the sentence that says why not: the number lies beyond that range, or
// the text names no finite number - "nan", "inf", "Infinity" (any case,
// signed) and the "1.#INF", "-1.#IND", "1.#QNAN" that Windows programs
// write - which Val would read as 0 or 1.
std::string ReadModelCoordinate(std::string_view text, double& value);

// The message for a bad line of a ground-model file (trailer "" for triangle
// files; the coordinate readers add "." and "Will ignore it.").
std::string InvalidModelLineMessage(const std::string& path, std::int32_t lineNumber, bool coordinateFile);

}  // namespace fluvanta::ground
