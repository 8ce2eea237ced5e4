#include "ground/sections/FeatureLineSections.h"

#include "common/ErrorHandler.h"
#include "common/TextHelpers.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/cad/CadFeatures.h"
#include "ground/models/ModelArrays.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace fluvanta::ground {

namespace {

struct P3 {
    double x = 0, y = 0, z = 0;
};

P3 pointOf(const SplitArray<double>& X, const SplitArray<double>& Y, const SplitArray<double>& Z, std::int32_t n) {
    return {X[n], Y[n], Z[n]};
}

void store(FeatureCrossings& out, double e, double n, double level, const std::string& label, std::int32_t record) {
    ++out.count;
    const auto i = static_cast<std::size_t>(out.count);
    if (out.E.size() <= i) {
        const std::size_t grown = i + 100;
        out.E.resize(grown);
        out.N.resize(grown);
        out.level.resize(grown);
        out.label.resize(grown);
        out.record.resize(grown);
    }
    out.E[i] = e;
    out.N[i] = n;
    out.level[i] = level;
    out.label[i] = label;
    out.record[i] = record;
}

}  // namespace

void SectionFeatureLines(double E1, double N1, double E2, double N2, const SplitArray<double>& X,
                         const SplitArray<double>& Y, const SplitArray<double>& Z,
                         const SplitArray<LineFeatureRecord>& lines, std::int32_t lineCount, bool takeBreakLines,
                         bool takeBoundaries, bool takeOrdinary, const fluvanta::CadEntityData* entities, FeatureCrossings& out) {
    P3 S;
    for (std::int32_t i = 1; i <= lineCount; ++i) {
        ErrorTrap trap(HandlerFor("Taking Sections"));
        bool leave = false;
        trap.step([&] {
            LineFeatureRecord rec = lines[i];
            const std::int16_t def = SetCadLineBreakFlag(rec, entities);
            const bool defined = def >= 1 && def <= gLineFeatureCount &&
                                 static_cast<std::size_t>(def) < gLineFeatureDefs.size();
            const int type = defined ? gLineFeatureDefs[static_cast<std::size_t>(def)].breakline : 0;
            const bool taken = type == 4 || (type == 1 && takeBreakLines) ||
                               ((type == 2 || type == 3) && takeBoundaries) || (type == 0 && takeOrdinary);
            if (!taken || rec.pointNumber < 1) return;
            const P3 A = pointOf(X, Y, Z, rec.pointNumber);
            if (rec.startsLine || i == 1) S = A;
            P3 B;
            if (rec.joinPoint > 0) {
                B = pointOf(X, Y, Z, rec.joinPoint);
            } else if (i == lineCount) {
                B = rec.closeLine ? S : A;
            } else {
                const LineFeatureRecord& next = lines[i + 1];
                const bool continues = EqualsNoCase(next.codeSuffix, rec.codeSuffix) &&
                                       next.lineDefIndex == rec.lineDefIndex && next.stringNumber == rec.stringNumber &&
                                       !next.startsLine && !rec.closeLine;
                if (continues) {
                    B = next.pointNumber >= 1 ? pointOf(X, Y, Z, next.pointNumber) : A;
                } else {
                    B = rec.closeLine ? S : A;
                    // The next line starts at its own first point, with or
                    // without a level: a closing side to a point without a
                    // level is not crossed, never one to an earlier line's.
                    if (next.pointNumber >= 1) S = pointOf(X, Y, Z, next.pointNumber);
                }
            }
            // A record without a definition has no section flag or name:
            // it is not crossed.
            if (!defined || !gLineFeatureDefs[static_cast<std::size_t>(def)].use) return;
            if (A.z == kNoLevel || B.z == kNoLevel) return;
            const std::string name = CutAtNullAndTrim(gLineFeatureDefs[static_cast<std::size_t>(def)].code);
            const std::string label = name + (rec.stringNumber > 0 ? Format(rec.stringNumber, "0") : rec.codeSuffix);
            const auto last = static_cast<std::size_t>(out.count);
            if (A.x == B.x && A.y == B.y) {
                if (!FNONLINE(E1, N1, E2, N2, A.x, A.y)) return;
                if (FNEQUALS(Distance(out.E[last], out.N[last], A.x, A.y), 0)) return;
                store(out, A.x, A.y, A.z, label, i);
                return;
            }
            double cx = 0, cy = 0;
            bool within = false;
            IntersectBySlopes(A.x, A.y, B.x, B.y, E1, N1, E2, N2, cx, cy, within);
            if (!within) return;
            if (EqualsNoCase(label, out.label[last]) && FNEQUALS(Distance(out.E[last], out.N[last], cx, cy), 0))
                return;
            if (rec.lineDefIndex < 1 && !rec.undefinedCode) return;
            double level = 0;
            InterpolateAlong(A.x, A.y, A.z, B.x, B.y, B.z, cx, cy, level);
            store(out, cx, cy, level, label, i);
        });
        leave = trap.left();
        if (leave) return;
    }
}

}  // namespace fluvanta::ground
