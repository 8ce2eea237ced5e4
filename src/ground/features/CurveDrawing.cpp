#include "ground/features/CurveDrawing.h"
#include "platform/runtime/Numbers.h"

#include <cmath>
#include <optional>

#include "common/TextHelpers.h"
#include "common/drawing/PictureScaling.h"
#include "common/geometry/CogoPoint.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"
#include "ground/features/ClippedPolyline.h"
#include "ground/features/ErrorSteps.h"
#include "ground/features/FeatureGrouping.h"
#include "ground/features/PatternedCurves.h"
#include "ground/features/PointStyles.h"
#include "ground/features/RingOffset.h"
#include "platform/runtime/Text.h"

namespace fluvanta::ground {

namespace {


const LineFeatureRecord& emptyRecord() {
    static const LineFeatureRecord r{};
    return r;
}

}  // namespace

bool CurveRun::sameLine(const LineFeatureRecord& a, const LineFeatureRecord& b) { return SameFeatureString(a, b); }

CurveRun::CurveRun(const FeatureDrawContext& c, std::int32_t first, std::int32_t last, std::int16_t mode,
                   std::int32_t closeTo)
    : context(c), firstRecord(first), lastRecord(last), closeToRecord(closeTo), lineMode(mode) {
    if (lastRecord < firstRecord) std::swap(firstRecord, lastRecord);
    const auto n = static_cast<std::size_t>(lastRecord - firstRecord) + 3;
    points.assign(n, FeaturePoint{});
    levels.assign(n, 0);
}

void CurveRun::writePoint(std::int32_t k, std::int32_t p, const LineFeatureRecord& r) {
    EnsureFeaturePoint(points, k, 100);
    if (static_cast<std::size_t>(k) >= levels.size()) levels.resize(points.size(), 0);
    double x = 0, y = 0, z = 0;
    context.point(p, x, y, z);
    points[static_cast<std::size_t>(k)] = {x, y, r.sizeY, r.sizeX};
    levels[static_cast<std::size_t>(k)] = z;
}

void CurveRun::unitLength(std::int32_t k, const LineFeatureRecord& r) {
    if (!(r.lengthDivisor > 0) || k < 2) return;
    FeaturePoint& a = points[static_cast<std::size_t>(k - 1)];
    FeaturePoint& b = points[static_cast<std::size_t>(k)];
    a.unit = Distance(a.x, a.y, b.x, b.y) / r.lengthDivisor;
    b.unit = a.unit;
}

void CurveRun::append(std::int32_t p, const LineFeatureRecord& r) {
    ++count;
    EnsureFeaturePoint(points, count, 100);
    if (count >= 2) {
        points[static_cast<std::size_t>(count - 1)].size = r.sizeY;
        points[static_cast<std::size_t>(count - 1)].unit = r.sizeX;
    }
    writePoint(count, p, r);
    unitLength(count, r);
}

void CurveRun::completeFigure(std::int32_t i) {
    const LineFeatureRecord& R = context.record(i);
    const auto twoPoints = [&](std::int32_t to) {
        count = 2;
        writePoint(1, R.pointNumber, R);
        writePoint(2, to, R);
    };
    if (count == 0) {
        if (R.joinPoint != 0) {
            twoPoints(R.joinPoint);
            if (points[1].size == 0) {
                points[1].size = 0.5;
                passCount = 1;
            }
            unitLength(2, R);
        } else if (i < lastRecord) {
            farRecord = i + 1;
            const LineFeatureRecord& next = context.record(i + 1);
            if (sameLine(next, R)) {
                twoPoints(next.pointNumber);
                if (R.lengthDivisor > 0) {
                    if (R.sizeY != 0) graphicAspect = R.sizeX / R.sizeY;
                    unitLength(2, R);
                }
            }
        } else if (i == firstRecord) {
            bool found = false;
            std::int32_t s = 0;
            if (R.closeLine) {
                firstRecord = i - 1;
                while (firstRecord > 0) {
                    farRecord = firstRecord;
                    if (context.record(firstRecord).startsLine) {
                        found = true;
                        break;
                    }
                    // The record before is looked at next: the width rule
                    // reads it when the search stops on it.
                    farRecord = firstRecord - 1;
                    const LineFeatureRecord& before =
                        firstRecord - 1 >= 1 ? context.record(firstRecord - 1) : emptyRecord();
                    if (!sameLine(before, R)) {
                        found = true;
                        break;
                    }
                    --firstRecord;
                }
                s = firstRecord;
            } else {
                s = firstRecord + 1;
                farRecord = s;
                if (context.hasRecord(s) && sameLine(context.record(s), R)) found = !context.record(s).startsLine;
            }
            if (found && context.hasRecord(s)) {
                twoPoints(context.record(s).pointNumber);
                unitLength(2, R);
            }
        } else if (R.closeLine && context.hasRecord(firstRecord) && sameLine(context.record(firstRecord), R)) {
            farRecord = firstRecord;
            twoPoints(context.record(firstRecord).pointNumber);
            unitLength(2, R);
        }
        return;
    }
    if (R.joinPoint != 0) {
        append(R.joinPoint, R);
    } else if (i < lastRecord) {
        const LineFeatureRecord& next = context.record(i + 1);
        if (sameLine(next, R)) append(next.pointNumber, R);
    } else if (R.closeLine) {
        const std::int32_t t = closeToRecord > 0 ? closeToRecord : firstRecord;
        farRecord = t;
        if (context.hasRecord(t) && context.record(t).lineDefIndex == R.lineDefIndex) append(context.record(t).pointNumber, R);
    } else {
        points[static_cast<std::size_t>(count)].size = R.sizeY;
        points[static_cast<std::size_t>(count)].unit = R.sizeX;
    }
}

void CurveRun::arc(std::int32_t i) {
    if (count < 2) return;
    const LineFeatureRecord& R = context.record(i);
    const FeaturePoint a = points[static_cast<std::size_t>(count - 1)];
    const FeaturePoint b = points[static_cast<std::size_t>(count)];
    const double radius =
        std::max(Distance(a.x, a.y, b.x, b.y) / 2, std::fabs(R.arcRadius)) * (R.arcRadius < 0 ? -1 : 1);
    const cogoPoint A(a.x, a.y), B(b.x, b.y);
    double start = 0, interval = 0.1, end = 0;
    const auto along = A.CalcPointsAlongLine(&B, start, interval, end, 0, 0, radius, "");
    if (!along) return;
    count -= 2;
    for (const cogoPoint& p : *along) {
        ++count;
        EnsureFeaturePoint(points, count, 100);
        points[static_cast<std::size_t>(count)] = {p.Easting, p.Northing, R.sizeY, R.sizeX};
    }
    if (levels.size() < points.size()) levels.resize(points.size(), 0);
}

void CurveRun::appendOffsetPoints(const LineFeatureRecord& r) {
    for (std::int32_t k = 1; k <= r.offsetCount && static_cast<std::size_t>(k) < r.offsetList.size(); ++k) {
        const double across = r.offsetList[static_cast<std::size_t>(k)][1];
        const double along = r.offsetList[static_cast<std::size_t>(k)][2];
        const std::int32_t m = count;
        if (m < 2 || (across == 0 && along == 0)) continue;
        const FeaturePoint& pm = points[static_cast<std::size_t>(m)];
        const FeaturePoint& pb = points[static_cast<std::size_t>(m - 1)];
        double b = 0, d = 0, x = 0, y = 0;
        Join(pb.x, pb.y, pm.x, pm.y, b, d);
        if (across != 0 && along != 0) {
            double tx = 0, ty = 0, b2 = 0;
            Polar(pm.x, pm.y, b, along, tx, ty);
            Join(pm.x, pm.y, tx, ty, b2, d);
            b2 += kPi15Digits / 2;
            if (b2 > kTwoPi15Digits) b2 -= kTwoPi15Digits;
            Polar(tx, ty, b2, across, x, y);
        } else if (across != 0) {
            double b2 = b + kPi15Digits / 2;
            if (b2 > kTwoPi15Digits) b2 -= kTwoPi15Digits;
            Polar(pm.x, pm.y, b2, across, x, y);
        } else {
            Polar(pm.x, pm.y, b, along, x, y);
        }
        count = m + 1;
        EnsureFeaturePoint(points, count, 100);
        points[static_cast<std::size_t>(count)].x = x;
        points[static_cast<std::size_t>(count)].y = y;
    }
    if (levels.size() < points.size()) levels.resize(points.size(), 0);
}

void CurveRun::construct(std::int32_t i) {
    const LineFeatureRecord& R = context.record(i);
    const std::int32_t n = count;
    const std::int32_t into = i - firstRecord;
    const auto P = [&](std::int32_t k) -> FeaturePoint& {
        EnsureFeaturePoint(points, k, 8);
        return points[static_cast<std::size_t>(k)];
    };
    if (into >= 2 && R.threePointRectangle) {
        if (n < 3) return;
        EnsureFeaturePoint(points, n + 2);
        const FeaturePoint A = P(n - 2), B = P(n - 1), C = P(n);
        double b = 0, d = 0;
        Join(A.x, A.y, B.x, B.y, b, d);
        b += kPi15Digits;
        while (b > kTwoPi15Digits) b -= kTwoPi15Digits;
        double b2 = b - kPi15Digits / 2;
        while (b2 < 0) b2 += kTwoPi15Digits;
        IntersectLines(B.x, B.y, b2, C.x, C.y, b, P(n).x, P(n).y);
        double x = 0, y = 0;
        Polar(P(n).x, P(n).y, b, d, x, y);
        P(n + 1).x = x, P(n + 1).y = y;
        P(n + 2).x = A.x, P(n + 2).y = A.y;
        count = n + 2;
    } else if (R.rectangleWidth != 0 && into >= 1) {
        if (n < 2) return;
        EnsureFeaturePoint(points, n + 3);
        const FeaturePoint A = P(n - 1), B = P(n);
        double b = 0, d = 0;
        Join(A.x, A.y, B.x, B.y, b, d);
        double w = R.rectangleWidth;
        if (std::fabs(R.rectangleWidth) == 999) w = R.rectangleWidth > 0 ? d : -d;
        b += kPi15Digits / 2;
        if (b > kTwoPi15Digits) b -= kTwoPi15Digits;
        double x = 0, y = 0;
        Polar(B.x, B.y, b, w, x, y);
        P(n + 1).x = x, P(n + 1).y = y;
        Polar(A.x, A.y, b, w, x, y);
        P(n + 2).x = x, P(n + 2).y = y;
        P(n + 3).x = A.x, P(n + 3).y = A.y;
        count = n + 3;
    } else if (into >= 1 && R.diagonalSquare) {
        if (n < 2) return;
        EnsureFeaturePoint(points, n + 4);
        const FeaturePoint A = P(n - 1), B = P(n);
        double b = 0, d = 0;
        Join(A.x, A.y, B.x, B.y, b, d);
        const double mx = (A.x + B.x) / 2, my = (A.y + B.y) / 2;
        b -= kPi15Digits / 2;
        if (b < 0) b += kTwoPi15Digits;
        double x = 0, y = 0;
        Polar(mx, my, b, d / 2, x, y);
        P(n).x = x, P(n).y = y;
        P(n + 1).x = B.x, P(n + 1).y = B.y;
        Polar(mx, my, b, -std::fabs(d / 2), x, y);
        P(n + 2).x = x, P(n + 2).y = y;
        P(n + 3).x = A.x, P(n + 3).y = A.y;
        count = n + 3;
    } else if (R.offsetCount > 0) {
        appendOffsetPoints(R);
    } else if (R.widthFromLastPoint) {
        if (n < 3) return;
        count = n - 1;
        double b = 0, d = 0, along = 0, offset = 0;
        Join(P(n - 2).x, P(n - 2).y, P(n - 1).x, P(n - 1).y, b, d);
        AlongAndOffsetFromLine(P(n - 2).x, P(n - 2).y, b, P(n).x, P(n).y, along, offset);
        for (std::int32_t k = count; k >= 1; --k) P(k).size = std::fabs(offset);
    }
    if (levels.size() < points.size()) levels.resize(points.size(), 0);
}

void CurveRun::rotateAndWiden(std::int32_t i) {
    const bool turning = gFeatureDrawRotation != 0;
    const auto turn = [&](FeaturePoint& p) {
        ROTATEXYCLOCKWISEAROUNDAB(p.x, p.y, gFeatureDrawRotation, context.rotateX, context.rotateY, p.x, p.y);
    };
    if (turning && count > 0) turn(points[1]);
    const LineFeatureRecord& R = context.record(i);
    const LineFeatureRecord& before = i - 1 >= 1 ? context.record(i - 1) : emptyRecord();
    const LineFeatureRecord& far = context.hasRecord(farRecord) ? context.record(farRecord) : emptyRecord();
    const LineFeatureDef* def = context.lineDef(lineIdx);
    const bool derived = graphicAspect != 0 && R.sizeY == 0 && before.sizeY == 0 && far.sizeY == 0 &&
                         ((def && def->scaleToNext1 && def->scaleToNext2) || R.mFlag || before.mFlag || far.mFlag);
    const std::int32_t n = count;
    for (std::int32_t k = 2; k <= n; ++k) {
        FeaturePoint& p = points[static_cast<std::size_t>(k)];
        FeaturePoint& q = points[static_cast<std::size_t>(k - 1)];
        if (p.size == 0) {
            if (q.size == 0) q.size = 0.5;
            if (derived) q.size = q.unit / graphicAspect;
            p.size = q.size;
        }
        if (turning) turn(p);
    }
}

void CurveRun::startFigure(std::int32_t i) {
    const LineFeatureRecord& R = context.record(i);
    std::int32_t to = 0;
    if (R.joinPoint != 0) to = R.joinPoint;
    else if (i < lastRecord && context.record(i + 1).lineDefIndex == R.lineDefIndex) to = context.record(i + 1).pointNumber;
    else return;
    count = 2;
    writePoint(1, R.pointNumber, R);
    if (points[1].size == 0) {
        points[1].size = 0.5;
        passCount = 1;
    }
    writePoint(2, to, R);
    unitLength(2, R);
}

void CurveRun::addPoints(std::int32_t i) {
    const LineFeatureRecord& R = context.record(i);
    if (R.offsetCount > 0 && i < lastRecord) appendOffsetPoints(R);
    std::int32_t to = 0;
    if (R.joinPoint != 0) to = R.joinPoint;
    else if (i < lastRecord && context.record(i + 1).lineDefIndex == R.lineDefIndex) to = context.record(i + 1).pointNumber;
    else return;
    ++count;
    EnsureFeaturePoint(points, count, 100);
    if (count > 1) {
        points[static_cast<std::size_t>(count - 1)].size = R.sizeY;
        points[static_cast<std::size_t>(count - 1)].unit = R.sizeX;
    }
    writePoint(count, to, R);
    if (count > 1) unitLength(count, R);
}

void CurveRun::draw(std::int32_t i) {
    const std::int16_t savedMode = lineMode;
    if (count == 2 && lineMode > 0) lineMode = 0;
    if (count == 3 && lineMode > 1 && lineMode != 4) lineMode = 1;
    if (lineMode == 4) {
        if (count >= 3) {
            const FeaturePoint& a = points[static_cast<std::size_t>(count - 2)];
            const FeaturePoint& b = points[static_cast<std::size_t>(count - 1)];
            const FeaturePoint& c = points[static_cast<std::size_t>(count)];
            double cx = 0, cy = 0, r = 0;
            if (CircleThroughThreePoints(a.x, a.y, b.x, b.y, c.x, c.y, cx, cy, r)) RingPoints(cx, cy, r, 0.1, points, count);
        }
        lineMode = 0;
    }
    const bool widthCentred = context.record(i).widthCentred;
    const std::int16_t passes = passCount;
    for (std::int16_t pass = 1; pass <= passes; ++pass) {
        if (pass == 2) OffsetPolyline(points, count, widthCentred);
        if (static_cast<std::size_t>(count) >= levels.size()) levels.resize(static_cast<std::size_t>(count) + 1, 0);
        const auto drawByMode = [&] {
            switch (lineMode) {
                case 0: drawPolyline(context.target, points, count, 0, 0, colour, patternParameter); break;
                case 1: DrawTangentArcLine(context.target, points, count, 0, 0, colour); break;
                case 2: DrawThreePointArcLine(context.target, points, count, 0, 0, colour); break;
                case 3: DrawSplineLine(context.target, points, count, 0, 0, colour); break;
                default: break;
            }
        };
        if (!context.target) {
            if (drawStyle > 0) SetPrinterPen(static_cast<int>(drawStyle), colour, 1, 0);
            else SetPrinterPen(std::nullopt, colour, 1, 0);
            drawByMode();
        } else {
            Canvas& c = *context.target;
            const int savedStyle = c.DrawStyle();
            if (lineMode >= 0 && lineMode <= 3) {
                c.setDrawStyle(drawStyle);
                drawByMode();
            }
            c.setDrawStyle(savedStyle);
        }
    }
    lineMode = savedMode;
    count = 0;
}

void CurveRun::walk() {
    ErrorSteps step("Drawing Curve Through Points");
    // Colour and style, once for the run.
    bool ready = step([&] {
        lineIdx = context.layerStyleIndex(context.record(firstRecord));
        if (lineIdx == 0) lineIdx = context.layerStyleIndex(context.record(lastRecord));
    });
    if (!ready || lineIdx == 0) return;
    LineFeatureDef* def = context.lineDef(lineIdx);
    colour = gUseModelColour ? gModelColour : (def ? def->colour : 0);
    if (context.target) colour = ContrastColour(colour, context.target->BackColor(), false);
    std::string styleName;
    if (def) {
        const std::string name = CutAtNullAndTrim(def->codeReference);
        def->codeReference = FixedText32(name);
        styleName = UCase(name);
    }
    static const char* const kStyles[] = {"THIN", "-THIN", "DOT", "-DOT", "DASH", "-DASH", "DOTDASH", "-DOTDASH", "DASHDOT", "-DASHDOT"};
    bool known = false;
    for (const char* s : kStyles) known = known || styleName == s;
    if (!known) styleName = "SOLID";
    graphicAspect = 1;
    passCount = 2;
    if (styleName == "DASH" || styleName == "-DASH") drawStyle = 1;
    else if (styleName == "THIN" || styleName == "-THIN" || styleName == "DOT" || styleName == "-DOT") drawStyle = 2;
    else if (styleName == "SOLID") drawStyle = 0;
    else drawStyle = 3;
    count = 0;

    const std::int32_t first = firstRecord, last = lastRecord;
    for (std::int32_t i = first; i <= last && !step.left(); ++i) {
        bool runStarts = false, runEnds = false;
        step([&] {
            const LineFeatureRecord& r = context.record(i);
            lineIdx = context.layerStyleIndex(r);
            farRecord = i == last ? i - 1 : i + 1;
            if (r.patternParameter != 0) patternParameter = r.patternParameter;
            if (r.patternSelector != 0) patternSelector = r.patternSelector;
            if (i > first) {
                const LineFeatureRecord& p = context.record(i - 1);
                if ((p.joinPoint != 0 && p.joinPoint != r.pointNumber) || p.endLine) runEnds = runStarts = true;
            }
            if (i == first) runStarts = true;
            if (i == last) runEnds = true;
        });
        const double arcRadius = context.record(i).arcRadius;
        if (runEnds) {
            step([&] { completeFigure(i); });
            if (arcRadius != 0) step([&] { arc(i); });
            else step([&] { construct(i); });
            step([&] { rotateAndWiden(i); });
            step([&] { draw(i); });
        }
        if (runStarts) {
            step([&] { startFigure(i); });
            if (arcRadius != 0) step([&] { arc(i); });
        } else {
            step([&] { addPoints(i); });
            if (arcRadius != 0 && i < last) step([&] { arc(i); });
        }
    }
}

void DrawCurveThroughPoints(const FeatureDrawContext& context, std::int32_t firstRecord, std::int32_t lastRecord,
                            std::int16_t lineMode, std::int32_t closeToRecord) {
    if (!context.hasRecord(firstRecord) || !context.hasRecord(lastRecord)) return;
    CurveRun run(context, firstRecord, lastRecord, lineMode, closeToRecord);
    run.walk();
}

}  // namespace fluvanta::ground
