#pragma once
// The point and triangle arrays of a ground model: the point record, the
// reading buffers through which a model file's contents reach a model object,
// and the conversions from the split to the flat layout.
//
// Conventions (both layouts, see SplitArrays.h)
// - Points and triangles are numbered from 1; element 0 holds nothing.
// - Coordinates are plan coordinates in project units: X easting, Y northing;
//   Z is the level, -999 (kNoLevel) when the point has none.
// - A triangle's three vertices run anticlockwise (X east, Y north).
//   Neighbour slot s holds the triangle across the edge from vertex s to
//   vertex s mod 3 + 1; 0 (or a negative value) means no neighbour there.
// - Each triangle carries a 16-bit flag (-1: part of the modelled surface,
//   0: not) and a 16-bit layer (its surface number 0..255).
//
// The flat layout (the "32" procedures) is the same storage without the block
// bound: a flat array for points 0..n is exactly n + 1 elements long.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ground/features/FeatureRecords.h"
#include "ground/models/SplitArrays.h"
#include "ground/models/SplitText.h"

namespace fluvanta::ground {

// A level that is not known.
inline constexpr double kNoLevel = -999.0;
// A point has a level unless its level is -999 within 0.0001.
bool HasLevel(double z);

// Start values of extents still to be found.
inline constexpr double kExtentStartMin = 1e38;
inline constexpr double kExtentStartMax = -1e38;

// Flag word bits of a point record, all within kPointFlagBits.
inline constexpr std::int32_t kPointFromCoordinateFile = 0x10000000;
inline constexpr std::int32_t kPointHadExtraFields = 0x2000000;
inline constexpr std::int32_t kPointMarkedByCoding = 0x1000000;
inline constexpr std::int32_t kPointSkipCoding1 = 0x4000000;
inline constexpr std::int32_t kPointSkipCoding2 = 0x8000000;
inline constexpr std::int32_t kPointFlagBits = static_cast<std::int32_t>(0xFF000000u);

// The records kept for the points of one model beside their coordinates and
// labels: each point's number as the file gives it (version 2) or from its
// label's digits (version 1), and its flag word (kPoint... bits); and the
// time the reader stored the points, one for the whole read. A point's
// record holds no coordinates of its own: they are those of the coordinate
// arrays. Every bit of the flag word the program sets or tests lies in its
// top byte (kPointFlagBits), and only that byte is kept. Element n = point
// n, as in the split arrays.
class ModelPointRecords {
public:
    ModelPointRecords() = default;
    explicit ModelPointRecords(std::int32_t lastBlock) : flags_(lastBlock) {}

    std::int32_t lastBlock() const { return flags_.lastBlock(); }
    std::int32_t size() const { return flags_.size(); }
    void redim(std::int32_t lastBlock) {
        flags_.redim(lastBlock);
        numbers_.reset();
        counted_ = 0;
        counting_ = true;
        readTime = 0;
    }
    void redimPreserve(std::int32_t lastBlock) {
        if (!counting_) numbers_.redimPreserve(lastBlock);
        flags_.redimPreserve(lastBlock);
        keepCountWithin();
    }
    void ensureElement(std::int32_t n) {
        if (n >= size()) redimPreserve(BlockOf(n));
    }
    // Storage for blocks 0..lastBlock set aside, the records unchanged.
    void reserve(std::int32_t lastBlock) {
        if (!counting_) numbers_.reserve(lastBlock);
        flags_.reserve(lastBlock);
    }
    // The storage down to blocks 0..lastBlock exactly, records kept.
    void shrinkTo(std::int32_t lastBlock) {
        if (!counting_) numbers_.shrinkTo(lastBlock);
        flags_.redimPreserve(lastBlock);
        flags_.storage().shrink_to_fit();
        keepCountWithin();
    }
    void reset() {
        numbers_.reset();
        flags_.reset();
        counted_ = 0;
        counting_ = true;
        readTime = 0;
    }
    void swap(ModelPointRecords& other) noexcept {
        numbers_.swap(other.numbers_);
        flags_.swap(other.flags_);
        std::swap(counted_, other.counted_);
        std::swap(counting_, other.counting_);
        std::swap(readTime, other.readTime);
    }

    // Out of the records: run-time error 9. A point whose number was never
    // set has an empty one.
    std::string pointNumber(std::int32_t n) const;
    void setPointNumber(std::int32_t n, std::string_view number);
    std::int32_t flags(std::int32_t n) const {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(flags_[n]) << 24);
    }
    // Bits outside kPointFlagBits are not kept.
    void setFlags(std::int32_t n, std::int32_t flags) {
        flags_[n] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(flags) >> 24);
    }
    // Whether the numbers are still held as a count (every number set so
    // far is its own point's, written plainly): no text of its own per point.
    bool numbersCounted() const { return counting_; }

    // Date serial: when the reader stored the points.
    double readTime = 0;

private:
    void keepCountWithin() { counted_ = std::max(0, std::min(counted_, size() - 1)); }
    // The counted numbers written out as texts, each point's own.
    void writeOutNumbers();

    // Most surveys number their points 1, 2, 3 ... in file order: while
    // every number set is the plain decimal text of its own point (set in
    // order from point 1), points 1..counted_ hold their own numbers and the
    // rest none, and numbers_ holds nothing. The first other number writes
    // them out, and from then on numbers_ holds every text.
    SplitTextArray numbers_;
    SplitArray<std::uint8_t> flags_;  // the top byte of each flag word
    std::int32_t counted_ = 0;
    bool counting_ = true;
};

// Flat triangle tables: element t (0..nT) holds the three slots of triangle t.
using TriTable = std::vector<TriSlots>;
// Flat per-triangle flags or layers: element t = triangle t.
using FlagTable = std::vector<std::int16_t>;

// ---- reading buffers of the model-loading module --------------------------
// Filled by the coordinate and triangle readers and the feature coding for
// the model file last read; a model object takes them over when it loads.

inline SplitArray<double> gModelX, gModelY, gModelZ;
inline SplitTextArray gModelLabels;
inline ModelPointRecords gModelPointRecs;
inline std::int32_t gModelNumPts = 0;
inline SplitArray<TriSlots> gModelTri, gModelAdj;
inline SplitArray<std::int16_t> gModelTriFlags, gModelTriLayers;
inline std::int32_t gModelNumTris = 0;
inline std::int16_t gModelMaxLayer = 0;  // the highest layer code the triangle file held
inline SplitArray<LineFeatureRecord> gModelLineFeatPts;
inline std::int32_t gModelLineFeatPtCount = 0;
inline SplitArray<PointFeatureRecord> gModelPointFeats;
inline std::int32_t gModelPointFeatCount = 0;

// Every reading buffer back to one empty block, counts 0 (before each read,
// and for tests).
void ResetModelReadingBuffers();

// ---- conversions to the flat layout --------------------------------------

// Copies elements 1..n of each split coordinate array into the flat arrays,
// which the caller has sized 0..n; nothing else changes. Elements the split
// array does not hold raise run-time error 9.
void CONVERTCOORDSTO32BIT(const SplitArray<double>& X, const SplitArray<double>& Y, const SplitArray<double>& Z,
                          std::vector<double>& xFlat, std::vector<double>& yFlat, std::vector<double>& zFlat,
                          std::int32_t n);

// Re-dimensions the flat tables to triangles 0..n and copies triangle j of
// the split tables into triangle j of the flat ones for j = 0..n (element 0
// included). n = 0 gives tables of the one element 0. Split tables shorter
// than n + 1 elements raise run-time error 9.
void ConvertTrianglesTo32bit(const SplitArray<TriSlots>& Tri, const SplitArray<TriSlots>& Adj,
                             const SplitArray<std::int16_t>& Con, const SplitArray<std::int16_t>& layers,
                             TriTable& triFlat, TriTable& adjFlat, std::vector<std::int16_t>& conFlat,
                             std::vector<std::int16_t>& layersFlat, std::int32_t n, bool withLayers);

}  // namespace fluvanta::ground
