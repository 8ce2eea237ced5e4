#pragma once
// Checked reads of a model view's arrays for the section and level code: a
// point, triangle or neighbour number outside the arrays raises run-time
// error 9 (subscript out of range), which the callers trap or pass on as
// their procedures say, instead of reading past an array.
#include <cstdint>

#include "ground/models/ModelView.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta::ground {

[[gnu::always_inline]] inline const TriSlots& TriOf(const ModelView& m, std::int32_t t) {
    if (t < 0 || static_cast<std::size_t>(t) >= m.Tri.size()) raiseError(err::SubscriptOutOfRange);
    return m.Tri[static_cast<std::size_t>(t)];
}
[[gnu::always_inline]] inline const TriSlots& AdjOf(const ModelView& m, std::int32_t t) {
    if (t < 0 || static_cast<std::size_t>(t) >= m.Adj.size()) raiseError(err::SubscriptOutOfRange);
    return m.Adj[static_cast<std::size_t>(t)];
}
// Vertex in slot k (1..3) of triangle t.
inline std::int32_t VertexOf(const ModelView& m, std::int32_t t, int k) {
    if (k < 1 || k > 3) raiseError(err::SubscriptOutOfRange);
    return TriOf(m, t)[static_cast<std::size_t>(k - 1)];
}
// Neighbour across edge k (1..3) of triangle t; below 1 read as 0 (none).
inline std::int32_t NeighbourOf(const ModelView& m, std::int32_t t, int k) {
    if (k < 1 || k > 3) raiseError(err::SubscriptOutOfRange);
    const std::int32_t n = AdjOf(m, t)[static_cast<std::size_t>(k - 1)];
    return n > 0 ? n : 0;
}
[[gnu::always_inline]] inline std::int16_t FlagOf(const ModelView& m, std::int32_t t) {
    if (t < 0 || static_cast<std::size_t>(t) >= m.TriFlag.size()) raiseError(err::SubscriptOutOfRange);
    return m.TriFlag[static_cast<std::size_t>(t)];
}
[[gnu::always_inline]] inline double XOf(const ModelView& m, std::int32_t v) {
    if (v < 0 || static_cast<std::size_t>(v) >= m.X.size()) raiseError(err::SubscriptOutOfRange);
    return m.X[static_cast<std::size_t>(v)];
}
[[gnu::always_inline]] inline double YOf(const ModelView& m, std::int32_t v) {
    if (v < 0 || static_cast<std::size_t>(v) >= m.Y.size()) raiseError(err::SubscriptOutOfRange);
    return m.Y[static_cast<std::size_t>(v)];
}
[[gnu::always_inline]] inline double ZOf(const ModelView& m, std::int32_t v) {
    if (v < 0 || static_cast<std::size_t>(v) >= m.Z.size()) raiseError(err::SubscriptOutOfRange);
    return m.Z[static_cast<std::size_t>(v)];
}

}  // namespace fluvanta::ground
