// One plot window of a long-section page: band titles and frames, the
// chambers and pipes of the profile, the data band texts, the continuation
// markers of a window between nodes, the ground surfaces with their bands,
// and the datum and chainage labels.
//
// Everything of the profile is cut to the profile box on all four sides, so
// nothing runs over the page header, the bands or the next window.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "common/geometry/GeometryConstants.h"
#include "common/printing/PrintingState.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/UiService.h"
#include "sections/long/LongsectionPlot.h"

namespace fluvanta::sections {

namespace {
constexpr Colour kGrey128 = 0x808080;
constexpr Colour kGrey192 = 0xC0C0C0;
}  // namespace

double LongsectionPlot::RunEnd(const LsBandArrays& a, const std::vector<double>& ch) {
    const std::size_t n = std::min({a.lsID.size(), a.lsLength.size(), ch.size()});
    if (n < 2) return std::numeric_limits<double>::quiet_NaN();
    return ch[n - 1] + a.lsLength[n - 1] / 2;
}

bool LongsectionPlot::DrawPlotWindow2(int idx, Canvas& target, bool isPrinting, double minx, double miny,
                                      double maxx, double maxy, const LsPlotData& data) {
    if (!data.arrays || !data.chNode || idx < 1 || static_cast<std::size_t>(idx) >= plotWindows.size()) return false;
    const LsBandArrays& a = *data.arrays;
    const std::vector<double>& ch = *data.chNode;
    const std::int32_t N = static_cast<std::int32_t>(std::min(a.lsID.size(), ch.size())) - 1;
    if (N < 1) return false;
    const LsPlotWindow& w = plotWindows[static_cast<std::size_t>(idx)];

    // Any run-time error: Abort leaves with False, Retry runs the step again,
    // Ignore goes on with the next step.
    bool aborted = false;
    auto step = [&](const std::function<void()>& f) {
        if (aborted) return;
        for (int tries = 0;; ++tries) {
            try {
                f();
                return;
            } catch (const RuntimeError& e) {
                const int answer = ui().messageBox(MessageBoxRequest::fromStyle(
                    "Error occurred during preview rendering.\r\n" + std::to_string(e.number()) + ": " +
                        e.description(),
                    vbAbortRetryIgnore + vbExclamation, "Error Drawing"));
                if (answer == vbRetry && tries < 100) continue;
                if (answer != vbIgnore) aborted = true;
                return;
            }
        }
    };

    // ---- set-up ----
    const double tpu = gTwipsPerUnit;
    const double sL = w.subPlotLeft / tpu, sR = w.subPlotRight / tpu, sT = w.subPlotTop / tpu,
                 sB = w.subPlotBottom / tpu;
    const double profileMidY = (w.subPlotTop + w.subPlotBottom) / 2;
    double hs = sR - sL, vs = sB - sT;
    if (maxx - minx != 0 && maxy - miny != 0) {
        hs = (sR - sL) / (maxx - minx);
        vs = (sB - sT) / (maxy - miny);
    }
    const double hScale = hs * tpu, vScale = vs * tpu;
    const double midLevel = (maxy + miny) / 2;
    const double ve = vertEx_ > 0 ? vertEx_ : 1;
    const double dashInterval = gCurveStepCoarse * hScale;
    const double docScale = isPrinting ? 1.0 : previewScaleY;
    target.setFontTransparent(true);
    auto X = [&](double c) { return w.subPlotLeft + (c - minx) * hScale; };
    auto Y = [&](double L) { return profileMidY + (midLevel - L) * ve * vScale; };
    const LsBox box{w.subPlotLeft, w.subPlotRight, w.subPlotTop, w.subPlotBottom};
    auto inBox = [&](double x, double y) {
        return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
    };

    const std::vector<std::string> titles = FillBandTitles();
    const int n = static_cast<int>(titles.size()) - 1;
    const std::vector<double> tops = CalcBandTops(target, titles, isPrinting, idx);
    auto bandBottom = [&](int k) { return k < n ? tops[k + 1] : w.plotBottom; };
    SetReportStyle(target, rsHeading, docScale);
    const double TH = std::fabs(target.TextHeight("X"));
    const double TW = target.TextWidth("X");
    const double titleX = w.plotLeft + TW;
    auto pixels = [&](int p) {
        return isPrinting ? std::max(1, static_cast<int>(RoundHalfEven(target.ScaleY(p, vbPixels, target.ScaleMode()))))
                          : 1;
    };

    // ---- band titles ----
    step([&] {
        for (int k = 1; k <= n; ++k) {
            target.setCurrentX(titleX);
            target.setCurrentY((tops[k] + bandBottom(k)) / 2 - TH / 2);
            const std::string& t = titles[k];
            if (t == "OGL Level") {
                if (data.ogl.profile && data.ogl.profile->present) target.Print(t + (data.ogl.dipLevels ? "(dip)" : ""));
            } else if (t == "FGL Level") {
                if (data.fgl.profile && data.fgl.profile->present) target.Print(t + (data.fgl.dipLevels ? "(dip)" : ""));
            } else {
                target.Print(t);
            }
            if (k > 1) target.Line(w.plotLeft, tops[k], w.plotRight, tops[k], kGrey128);
        }
    });

    // ---- frames ----
    step([&] {
        target.setDrawWidth(pixels(2));
        target.Line(w.plotLeft, w.subPlotTop, w.subPlotLeft, w.plotBottom, 0, LineKind::Box);
        target.Line(w.plotLeft, w.subPlotBottom, w.plotRight, w.plotBottom, 0, LineKind::Box);
        target.setDrawWidth(pixels(3));
        target.Line(w.subPlotLeft, w.subPlotTop, w.subPlotRight, w.subPlotBottom, 0, LineKind::Box);
        target.Line(w.plotLeft, w.plotTop, w.plotRight, w.plotBottom, 0, LineKind::Box);
        target.setDrawWidth(pixels(1));
    });

    // ---- nodes of the window ----
    auto inside = [&](std::int32_t i) { return minx <= ch[i] && ch[i] < maxx; };
    std::int32_t firstNode = 0, lastNode = 0;
    for (std::int32_t i = 1; i <= N; ++i)
        if (inside(i)) {
            if (!firstNode) firstNode = i;
            lastNode = i;
        }
    auto leftWall = [&](std::int32_t i) { return ch[i] - a.lsLength[i] / 2; };
    auto rightWall = [&](std::int32_t i) { return ch[i] + a.lsLength[i] / 2; };

    auto chamber = [&](std::int32_t i, double x1, double x2) {
        double y1 = Y(a.lsZ[i]), y2 = Y(a.lsZ[i] - a.lsDepth[i]);
        ClampToBox(x1, y1, x2, y2, w.subPlotLeft, w.subPlotRight, w.subPlotBottom, w.subPlotTop);
        DrawRectangleLines(&target, x1, y1, x2, y2, 0);
    };
    // Invert, soffit and dashed bed of pipe i, each cut to the profile box.
    auto pipe = [&](std::int32_t i) {
        const double x1 = X(rightWall(i)), x2 = X(leftWall(i + 1));
        const double lv[3][2] = {{a.lsInvT[i], a.lsInvB[i]},
                                 {a.lsInvT[i] + a.lsDia[i], a.lsInvB[i] + a.lsDia[i]},
                                 {a.lsInvT[i] - a.lsBed[i], a.lsInvB[i] - a.lsBed[i]}};
        for (int l = 0; l < 3; ++l) {
            double X1 = x1, Y1 = Y(lv[l][0]), X2 = x2, Y2 = Y(lv[l][1]);
            if (!ClipSegmentToBox(X1, Y1, X2, Y2, box)) continue;
            if (l < 2)
                target.Line(X1, Y1, X2, Y2, 0);
            else
                PlotStyledLine(target, isPrinting, X1, Y1, X2, Y2, 0, 1, dashInterval);
        }
    };
    auto pipeMiddle = [&](std::int32_t i) { return X((ch[i] + ch[i + 1]) / 2); };
    // A gradient that is a real slope, as band text; empty for placeholders
    // and for a 1:n of a flat pipe.
    auto gradientText = [&](std::int32_t i, bool ratio) -> std::string {
        if (i >= static_cast<std::int32_t>(a.lsGradReal.size()) || !a.lsGradReal[i]) return {};
        const double g = a.lsGrad[i];
        if (ratio) return g == 0 ? std::string{} : " " + Format(1 / g, "0") + " ";
        return " " + Format(g * 100, "0.0") + " ";
    };

    auto writeBand = [&](int k, bool show, bool rightAlign, bool rotate, const std::string& text, int angle) {
        target.setCurrentY(show && rotate ? bandBottom(k) : tops[k]);
        PlotText(target, show, rightAlign, rotate, text, target.CurrentX(), target.CurrentY(), angle, isPrinting);
    };

    auto nodeTexts = [&](std::int32_t i) {
        double x = X(ch[i]);
        if (!(x > w.subPlotLeft)) x = w.subPlotLeft + TW;
        for (int k = 1; k <= n; ++k) {
            const std::string& t = titles[k];
            bool show = false, rightAlign = false, rotate = false;
            int angle = 0;
            std::string text;
            auto tick = [&] {
                target.setCurrentY(tops[k]);
                target.setCurrentX(x);
                target.Print("|", false);
            };
            auto centreOnPipe = [&](bool byWidth) {
                target.setCurrentX(pipeMiddle(i) - target.TextWidth(text) / 2);
                if (target.CurrentX() + target.TextWidth(text) >= w.subPlotRight) target.setCurrentX(w.subPlotRight);
                rightAlign = target.CurrentX() + (byWidth ? target.TextWidth(text) : target.TextWidth("X")) >=
                             w.subPlotRight;
            };
            target.setCurrentX(x);
            if (t == "Node ID") {
                text = a.lsID[i] + " ";
                show = true;
                rightAlign = target.CurrentX() + target.TextWidth(text) >= w.subPlotRight;
            } else if (t == "Pipe Type") {
                tick();
                target.setCurrentX(x);
                text = "   " + a.lsTypeP[i] + " ";
                show = true;
                if (i < N) centreOnPipe(true);
                else rightAlign = target.CurrentX() + target.TextWidth(text) >= w.subPlotRight;
            } else if (t == "Cover Level" || t == "Invert Level" || t == "Chainage") {
                const double v = t == "Cover Level" ? a.lsZ[i] : (t == "Invert Level" ? a.lsInvT[i] : ch[i]);
                text = " " + Format(v, t == "Chainage" ? "0.00" : gNumberFormat) + " ";
                show = rotate = true;
                angle = 90;
                rightAlign = target.CurrentX() + target.TextWidth("X") >= w.subPlotRight;
            } else if (t == "Gradient %" || t == "Gradient 1:") {
                tick();
                if (i < N) {
                    text = gradientText(i, t == "Gradient 1:");
                    show = !text.empty();
                    if (show) centreOnPipe(false);
                }
            } else {
                continue;
            }
            writeBand(k, show, rightAlign, rotate, text, angle);
        }
        target.setCurrentX(x);
        target.setCurrentY(w.subPlotBottom);
        target.Line(x, w.subPlotTop, x, w.subPlotBottom, kGrey192);
    };

    auto leftEdgeTexts = [&](std::int32_t p) {
        const double x = w.subPlotLeft + TW;
        for (int k = 1; k <= n; ++k) {
            const std::string& t = titles[k];
            bool show = true, rightAlign = false, rotate = false;
            int angle = 0;
            std::string text;
            target.setCurrentX(x);
            if (t == "Node ID") {
                text = a.lsID[p];
            } else if (t == "Pipe Type") {
                text = a.lsTypeP[p];
                const double mid = pipeMiddle(p);
                if (mid >= w.subPlotLeft) {
                    target.setCurrentX(mid - target.TextWidth(text) / 2);
                    if (target.CurrentX() + target.TextWidth(text) >= w.subPlotRight)
                        target.setCurrentX(w.subPlotRight);
                    rightAlign = target.CurrentX() + target.TextWidth(text) >= w.subPlotRight;
                }
            } else if (t == "Cover Level" || t == "Invert Level" || t == "Chainage") {
                const double v = t == "Cover Level" ? a.lsZ[p] : (t == "Invert Level" ? a.lsInvT[p] : ch[p]);
                text = " " + Format(v, t == "Chainage" ? "0.00" : gNumberFormat);
                rotate = true;
                angle = 90;
            } else if (t == "Gradient %" || t == "Gradient 1:") {
                text = gradientText(p, t == "Gradient 1:");
                show = !text.empty();
            } else {
                continue;
            }
            writeBand(k, show, rightAlign, rotate, text, angle);
        }
    };

    // ---- profile ----
    step([&] {
        for (std::int32_t i = 1; i <= N; ++i)
            if (inside(i)) {
                chamber(i, X(leftWall(i)), X(rightWall(i)));
                nodeTexts(i);
            }
    });
    step([&] {
        if (!firstNode) return;
        for (std::int32_t i = firstNode; i <= lastNode; ++i)
            if (i < N && leftWall(i + 1) < maxx) pipe(i);
    });
    step([&] {
        if (firstNode <= 1) return;
        const std::int32_t p = firstNode - 1;
        if (rightWall(p) > minx) {
            leftEdgeTexts(p);
            chamber(p, w.subPlotLeft, X(rightWall(p)));
        }
        if (leftWall(firstNode) > minx) pipe(p);
    });
    step([&] {
        if (lastNode == 0 || lastNode == N || rightWall(lastNode) >= maxx) return;
        const std::int32_t q = lastNode + 1;
        if (leftWall(q) < maxx) chamber(q, X(leftWall(q)), w.subPlotRight);
        pipe(q - 1);
    });
    step([&] {
        if (firstNode) return;
        std::int32_t k = N + 1;
        for (std::int32_t i = 1; i <= N; ++i)
            if (ch[i] >= maxx) {
                k = i;
                break;
            }
        auto markers = [&](bool leftSide) {
            const std::int32_t m = leftSide ? k - 1 : k;
            const double x = leftSide ? w.subPlotLeft + TW : w.subPlotRight - TW;
            for (int b = 1; b <= n; ++b) {
                const std::string& t = titles[b];
                std::string text;
                bool rightAlign = false, rotate = false;
                target.setCurrentX(x);
                if (t == "Node ID") {
                    text = leftSide ? "< " + a.lsID[m] : a.lsID[m] + " >";
                    if (!leftSide) {
                        rightAlign = true;
                    }
                } else if (t == "Pipe Type" && leftSide && k <= N) {
                    text = " " + a.lsTypeP[k - 1];
                    target.setCurrentX((w.subPlotLeft + w.subPlotRight) / 2 - target.TextWidth(text) / 2);
                } else if (t == "Chainage") {
                    text = " " + Format(ch[m], gNumberFormat);
                    rotate = true;
                } else {
                    continue;
                }
                writeBand(b, true, rightAlign, rotate, text, 90);
            }
        };
        if (k > N) {
            chamber(N, w.subPlotLeft, X(rightWall(N)));
            markers(true);
            return;
        }
        if (k > 1) markers(true);
        markers(false);
        if (k > 1) chamber(k - 1, w.subPlotLeft, X(rightWall(k - 1)));
        chamber(k, X(leftWall(k)), w.subPlotRight);
        if (k > 1) pipe(k - 1);
    });

    // ---- ground surfaces ----
    double firstLabelY = 1e38, lastY = profileMidY;
    auto label = [&](const char* name, double y2) {
        target.setCurrentX(w.subPlotLeft - target.TextWidth("XXXX"));
        if (firstLabelY == 1e38) {
            firstLabelY = y2;
            target.setCurrentY(y2 - TH / 2);
        } else if (y2 >= firstLabelY) {
            target.setCurrentY(firstLabelY + TH < y2 ? y2 : firstLabelY + TH);
        } else {
            target.setCurrentY(y2 + 2 * TH < firstLabelY ? y2 : firstLabelY - 2 * TH);
        }
        target.setForeColor(0);
        target.Print(name, false);
    };
    auto surface = [&](const LsSurface& s, bool existing) {
        if (!s.profile || !s.profile->present) return;
        const GroundProfile& g = *s.profile;
        const char* name = existing ? "OGL" : "FGL";
        const std::string levelTitle = existing ? "OGL Level" : "FGL Level";
        const std::string surfTitle = existing ? "OGL Surface" : "FGL Surface";
        bool labelDone = false;
        std::int32_t firstInWindow = 0;
        const double cross = target.ScaleX(isPrinting ? 10 : 2, vbPixels, target.ScaleMode());
        target.setDrawWidth(pixels(2));
        for (int pass = 1; pass <= (s.dips ? 2 : 1); ++pass) {
            const std::vector<double>& gch = pass == 1 ? g.mdlCh32 : g.dipsCh32;
            const std::vector<double>& lev = pass == 1 ? g.z32 : g.dipsZ32;
            const std::vector<std::int16_t>& lay = pass == 1 ? g.layers32 : g.dipLayers;
            const std::int32_t np = pass == 1 ? g.count() : std::min<std::int32_t>(g.numDips, static_cast<std::int32_t>(g.dipsCh32.size()) - 1);
            auto layerOf = [&](std::int32_t j) {
                return j >= 0 && static_cast<std::size_t>(j) < lay.size() ? lay[static_cast<std::size_t>(j)] : std::int16_t{0};
            };
            auto colourOf = [&](std::int32_t j) { return s.colours ? g.layerColour(layerOf(j)) : g.colour; };
            const bool writes = (pass == 1 && !s.dipLevels) || (pass == 2 && s.dipLevels);
            bool leftEntryDone = false;
            std::string lastLayerText;
            for (std::int32_t j = 1; j <= np - 1; ++j) {
                if (!(minx <= gch[j] && gch[j] <= maxx)) continue;
                if (!firstInWindow) firstInWindow = j;
                double x1 = X(gch[j]), y1 = Y(lev[j]), x2 = X(gch[j + 1]), y2 = Y(lev[j + 1]);
                const bool p1In = inBox(x1, y1);
                const double px = x1, py = y1;
                if (x2 >= x1 && ClipSegmentToBox(x1, y1, x2, y2, box)) {
                    target.Line(x1, y1, x2, y2, colourOf(j));
                    lastY = y2;
                    if (p1In)
                        for (double b : {PI / 4, 3 * PI / 4, 5 * PI / 4, 7 * PI / 4})
                            target.Line(px, py, px + cross * std::sin(b), py + cross * std::cos(b), colourOf(j));
                }
                if (j > 1 && !leftEntryDone) {
                    leftEntryDone = true;
                    double ex1 = X(gch[j - 1]), ey1 = Y(lev[j - 1]), ex2 = X(gch[j]), ey2 = Y(lev[j]);
                    if (ClipSegmentToBox(ex1, ey1, ex2, ey2, box)) {
                        target.Line(ex1, ey1, ex2, ey2, colourOf(j - 1));
                        lastY = ey2;
                        if (pass == 1 && !labelDone) {
                            label(name, ey2);
                            labelDone = true;
                        }
                    }
                }
                // Band texts of point j.
                double tx = X(gch[j]);
                if (tx <= w.subPlotLeft) tx = w.subPlotLeft + TW;
                for (int k = 1; k <= n; ++k) {
                    bool show = false, rotate = false;
                    std::string text;
                    target.setCurrentX(tx);
                    if (titles[k] == levelTitle) {
                        text = " " + Format(lev[j], gNumberFormat);
                        show = rotate = true;
                    } else if (titles[k] == surfTitle) {
                        const std::string t = "| " + g.layerName(layerOf(j));
                        if (t != lastLayerText) {
                            show = true;
                            lastLayerText = t;
                            text = t;
                        }
                    } else {
                        continue;
                    }
                    if (writes) writeBand(k, show, false, rotate, text, 90);
                }
            }
            if (!firstInWindow)
                for (std::int32_t j = 1; j <= np - 1; ++j) {
                    double x1 = X(gch[j]), y1 = Y(lev[j]), x2 = X(gch[j + 1]), y2 = Y(lev[j + 1]);
                    if (x2 >= x1 && ClipSegmentToBox(x1, y1, x2, y2, box)) {
                        target.Line(x1, y1, x2, y2, colourOf(j));
                        lastY = y2;
                    }
                }
            if (pass == 1 && !labelDone) {
                label(name, lastY);
                labelDone = true;
            }
            target.setDrawWidth(pixels(1));
        }
    };
    step([&] { surface(data.ogl, true); });
    step([&] { surface(data.fgl, false); });

    // ---- datum and chainage labels ----
    step([&] {
        // The level at the bottom edge of the profile box, as drawn.
        const double datum = midLevel - (w.subPlotBottom - profileMidY) / (ve * (vScale != 0 ? vScale : 1));
        const std::string text = "Datum: " + Format(datum, gNumberFormat);
        target.setCurrentX(w.subPlotRight - target.TextWidth(text + "XX"));
        target.setCurrentY(w.subPlotBottom - 1.25 * std::fabs(target.TextHeight("X")));
        PlotText(target, true, false, false, text, target.CurrentX(), target.CurrentY(), 90, isPrinting);
        if (firstNode) return;
        const double y = w.subPlotTop + 0.25 * std::fabs(target.TextHeight("X"));
        std::string t = "Ch: " + Format(minx, gNumberFormat);
        target.setCurrentX(w.subPlotLeft + target.TextWidth("XX"));
        target.setCurrentY(y);
        target.Print(t, false);
        t = "Ch: " + Format(maxx, gNumberFormat);
        target.setCurrentX(w.subPlotRight - target.TextWidth(t + "XX"));
        target.setCurrentY(y);
        target.Print(t, false);
    });
    if (aborted) return false;
    return RunEnd(a, ch) < maxx;
}

}  // namespace fluvanta::sections
