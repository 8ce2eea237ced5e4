#pragma once
// One benchmark figure beside a floor or peer of its own (BenchAnchors.h's
// Samples): each iteration times the anchor, then the operation, and the
// counters give min and median of both (ms, wall-clock and the thread's
// processor time) and their ratios. Register the benchmark with
// UseManualTime(): an iteration's time is the operation's alone.
#include <string>

#include "BenchAnchors.h"

namespace fluvanta::bench {

template <class Op, class Anchor>
void SideBySide(benchmark::State& state, const std::string& anchorName, Op&& op, Anchor&& anchor) {
    Samples samples;
    for (auto _ : state) {
        const Timing a = Timed(anchor);
        const Timing o = Timed(op);
        state.SetIterationTime(o.wall);
        samples.add(o, a);
    }
    samples.report(state, anchorName);
}

}  // namespace fluvanta::bench
