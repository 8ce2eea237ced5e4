#include "sections/live/LiveSectionWindow.h"

#include <algorithm>
#include <cmath>

#include "common/ErrorHandler.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/models/BackgroundModel.h"
#include "ground/models/OpenBackgroundModel.h"
#include "ground/sections/ModelSectionServices.h"
#include "ground/sections/SectionErrorLog.h"
#include "ground/sections/StringSections.h"
#include "network/worksheets/Worksheets.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "sections/live/SectionCrossingSort.h"

namespace fluvanta::sections {

namespace {

constexpr const char* kCalcContext = "CalcAndDrawSectionInfo";

// Extents: smallest and largest chainage, lowest and highest plotted level.
enum { kMinX, kMaxX, kMinY, kMaxY };

void widen(double extents[4], double x, double y) {
    if (x > extents[kMaxX]) extents[kMaxX] = x;
    if (x < extents[kMinX]) extents[kMinX] = x;
    if (y > extents[kMaxY]) extents[kMaxY] = y;
    if (y < extents[kMinY]) extents[kMinY] = y;
}

// Chainages and plotted levels of points 1..n (in order along the line):
// the first measured from the start, each next from the point before.
void chainages(double sE, double sN, const std::vector<double>& E, const std::vector<double>& N,
               const std::vector<double>& Z, std::int32_t n, double e, SectionModelLine& out, double extents[4]) {
    out.chainage.assign(static_cast<std::size_t>(n) + 1, 0.0);
    out.plotLevel.assign(static_cast<std::size_t>(n) + 1, 0.0);
    out.count = n;
    for (std::int32_t i = 1; i <= n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (i == 1) {
            out.chainage[k] = Distance(sE, sN, E[k], N[k]);
            out.plotLevel[k] = Z[k] * e;
        } else {
            out.chainage[k] = out.chainage[k - 1] + Distance(E[k - 1], N[k - 1], E[k], N[k]);
            out.plotLevel[k] = out.plotLevel[k - 1] + (Z[k] - Z[k - 1]) * e;
        }
        widen(extents, out.chainage[k], out.plotLevel[k]);
    }
}

}  // namespace

bool LiveSectionState::hasContent() const {
    if (gSectionChainageCount > 0) return true;
    for (std::int32_t m = 1; m <= gSectionModelsCut && m < static_cast<std::int32_t>(gModelSec.size()); ++m)
        if (gModelSec[static_cast<std::size_t>(m)].count > 0 || gModelLine[static_cast<std::size_t>(m)].count > 0)
            return true;
    return false;
}

LiveSectionWindow::LiveSectionWindow(LiveSectionState& state) : s_(state) {}

void LiveSectionWindow::changed() const {
    if (view_) view_->controlsChanged();
}
void LiveSectionWindow::pictureChanged() const {
    if (view_) view_->pictureChanged();
}

double LiveSectionWindow::exaggeration() const {
    const std::optional<double> v = TryParseNumber(ExagerateBox);
    return v && *v != 0 ? *v : 1.0;
}

void LiveSectionWindow::setNeedsRefresh(bool refresh) {
    needsRefresh_ = refresh;
    if (refresh) {
        RefreshLastSection();
        needsRefresh_ = false;
    }
}

// ---- the section ------------------------------------------------------------------------

void LiveSectionWindow::cutModels(double sE, double sN, double eE, double eN, double e, double extents[4]) {
    LiveSectionState& s = s_;
    s.gSectionModelsCut = 0;
    s.gModelSec.assign(1, SectionModelLine{});
    s.gModelLine.assign(1, SectionModelLine{});
    const bool doLines = viewTicks[kLineIntersections];
    for (std::int16_t m = 1; m <= ground::gModelCount; ++m) {
        SectionModelLine ground, lines;
        const auto idx = static_cast<std::size_t>(m);
        ground::KyrBackgroundModel* model = idx < ground::gBackgroundModels.size() ? ground::gBackgroundModels[idx].get() : nullptr;
        if (model) {
            if (model->NumberOfTrriangles() > 0) {
                ground::SplitArray<double> X, Y, Z;
                std::int32_t n = 0;
                ground::SectionAlongLine(sE, sN, eE, eN, ground::ViewOfModel(*model), X, Y, Z, n);
                std::vector<double> E(static_cast<std::size_t>(n) + 1), N(E.size()), L(E.size());
                for (std::int32_t i = 1; i <= n; ++i) {
                    E[static_cast<std::size_t>(i)] = X[i];
                    N[static_cast<std::size_t>(i)] = Y[i];
                    L[static_cast<std::size_t>(i)] = Z[i];
                }
                chainages(sE, sN, E, N, L, n, e, ground, extents);
            } else if (doLines) {
                std::vector<double> E(101, 0.0), N(101, 0.0), L(101, 0.0);
                std::vector<std::string> texts(101);
                std::vector<std::int32_t> numbers(101);
                std::int32_t n = 0;
                std::shared_ptr<CadEntityData> entities;
                model->Get_Cad_Enitiies(entities);
                ground::modelSections().SectionFeatureLines(sE, sN, eE, eN, model->X(), model->Y(), model->Z(),
                                                            model->lineFeatures(), model->lineFeatureCount(), L, E,
                                                            N, texts, numbers, n, entities.get());
                const std::vector<std::int32_t> order = SectionCrossingOrder(sE, sN, E, N, n);
                ApplySectionOrder(E, order);
                ApplySectionOrder(N, order);
                ApplySectionOrder(L, order);
                chainages(sE, sN, E, N, L, n, e, lines, extents);
            }
        }
        s.gModelSec.push_back(std::move(ground));
        s.gModelLine.push_back(std::move(lines));
        ++s.gSectionModelsCut;
    }
}

void LiveSectionWindow::CalcAndDrawSectionInfo(double sE, double sN, double eE, double eN, Colour modelColour,
                                               Colour secondColour) {
    LiveSectionState& s = s_;
    try {
        lstDetails.clear();
        details.clear();
        double extents[4] = {1e38, -1e38, 1e38, -1e38};
        const double e = exaggeration();
        s.gLastSectionStartEast = sE;
        s.gLastSectionStartNorth = sN;
        s.gLastSectionEndEast = eE;
        s.gLastSectionEndNorth = eN;
        s.gLastSectionModelColour = modelColour;
        s.gLastSectionSecondColour = secondColour;
        if (view_) view_->picture().Cls();
        cursorMarker.reset();
        ground::gLogSectionErrors = true;
        s.gSectionShowPipeDetails = viewTicks[kPipeDetails];

        // The pipes cut, ordered along the line.
        s.crossings.assign(1, SectionCrossing{});
        if (viewTicks[kLineIntersections]) {
            // The pipes as the sheets hold them now, edits made while the
            // window stood open included.
            s.gSectionPipes.catchUp();
            std::vector<SectionCrossing> cut = s.gSectionPipes.TakePipeSections(sE, sN, eE, eN);
            const auto n = static_cast<std::int32_t>(cut.size());
            std::vector<double> E(cut.size() + 1), N(cut.size() + 1);
            for (std::int32_t i = 1; i <= n; ++i) {
                E[static_cast<std::size_t>(i)] = cut[static_cast<std::size_t>(i - 1)].east;
                N[static_cast<std::size_t>(i)] = cut[static_cast<std::size_t>(i - 1)].north;
            }
            const std::vector<std::int32_t> order = SectionCrossingOrder(sE, sN, E, N, n);
            for (std::int32_t k = 1; k <= n; ++k)
                s.crossings.push_back(std::move(cut[static_cast<std::size_t>(order[static_cast<std::size_t>(k)] - 1)]));
        }
        s.gSectionCrossCount = static_cast<std::int32_t>(s.crossings.size()) - 1;
        s.gSectionPointCount = s.gSectionCrossCount;

        // The crossings' chainages and plotted levels; the highest level
        // leaves room above the lowest for the build height of a pipe.
        const std::int32_t n = s.gSectionPointCount;
        s.gSectionChainage.assign(static_cast<std::size_t>(n) + 1, 0.0);
        s.gSectionLevelPlotted.assign(static_cast<std::size_t>(n) + 1, 0.0);
        for (std::int32_t i = 1; i <= n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const SectionCrossing& c = s.crossings[k];
            if (i == 1) {
                s.gSectionChainage[k] = Distance(sE, sN, c.east, c.north);
                s.gSectionLevelPlotted[k] = c.level * e;
            } else {
                const SectionCrossing& b = s.crossings[k - 1];
                s.gSectionChainage[k] = s.gSectionChainage[k - 1] + Distance(b.east, b.north, c.east, c.north);
                s.gSectionLevelPlotted[k] = s.gSectionLevelPlotted[k - 1] + (c.level - b.level) * e;
            }
            widen(extents, s.gSectionChainage[k], s.gSectionLevelPlotted[k]);
            if (extents[kMinY] + c.height > extents[kMaxY]) extents[kMaxY] = extents[kMinY] + c.height;
        }
        s.gSectionChainageCount = n;
        s.gSectionCrossChainage = s.gSectionChainage;
        s.gSectionCrossPlotLevel = s.gSectionLevelPlotted;

        cutModels(sE, sN, eE, eN, e, extents);

        if (!s.hasContent()) {
            // Nothing cut: the picture stays blank and the readouts empty.
            ScaleLabel.clear();
            changed();
            pictureChanged();
            return;
        }
        s.gSectionFullMinX = s.gSectionViewMinX = extents[kMinX];
        s.gSectionFullMaxX = s.gSectionViewMaxX = extents[kMaxX];
        s.gSectionFullMinY = s.gSectionViewMinY = extents[kMinY];
        s.gSectionFullMaxY = s.gSectionViewMaxY = extents[kMaxY];
        setSectionMode(kModeNone);
        DrawSection(extents[kMinX], extents[kMaxX], extents[kMinY], extents[kMaxY], true);
        DrawSectionPipes();
        if (viewInfoList) FillReadouts();
        changed();
        pictureChanged();
    } catch (const RuntimeError& err) {
        HandleError(err, kCalcContext);
        changed();
        pictureChanged();
    }
}

void LiveSectionWindow::RefreshLastSection() {
    const LiveSectionState& s = s_;
    if (s.gLastSectionStartEast == 0 && s.gLastSectionStartNorth == 0 && s.gLastSectionEndEast == 0 &&
        s.gLastSectionEndNorth == 0)
        return;
    CalcAndDrawSectionInfo(s.gLastSectionStartEast, s.gLastSectionStartNorth, s.gLastSectionEndEast,
                           s.gLastSectionEndNorth, s.gLastSectionModelColour, s.gLastSectionSecondColour);
}

// ---- readouts and the cursor ----------------------------------------------------------------

void LiveSectionWindow::FillReadouts() {
    LiveSectionState& s = s_;
    s.gInfoCount = 0;
    s.gInfoEast.assign(1, 0.0);
    s.gInfoNorth.assign(1, 0.0);
    s.gInfoLevel.assign(1, 0.0);
    s.gInfoLabel.assign(1, "");
    if (viewTicks[kLineIntersections] && viewInfoLineIntersections) {
        for (std::int32_t i = 1; i <= s.gSectionCrossCount; ++i) {
            const SectionCrossing& c = s.crossings[static_cast<std::size_t>(i)];
            s.gInfoEast.push_back(c.east);
            s.gInfoNorth.push_back(c.north);
            s.gInfoLevel.push_back(c.level);
            s.gInfoLabel.push_back(c.label);
            ++s.gInfoCount;
        }
    }
    lstDetails.assign(1, "Off:\tLevel:\tCode\tGrade");
    details.clear();
    if (s.gInfoCount == 0) return;
    const std::vector<std::int32_t> order =
        SectionCrossingOrder(s.gLastSectionStartEast, s.gLastSectionStartNorth, s.gInfoEast, s.gInfoNorth, s.gInfoCount);
    ApplySectionOrder(s.gInfoEast, order);
    ApplySectionOrder(s.gInfoNorth, order);
    ApplySectionOrder(s.gInfoLevel, order);
    ApplySectionOrder(s.gInfoLabel, order);
    for (std::int32_t k = 1; k <= s.gInfoCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        std::string grade = "n/a";
        if (k < s.gInfoCount) {
            const double d = Distance(s.gInfoEast[i], s.gInfoNorth[i], s.gInfoEast[i + 1], s.gInfoNorth[i + 1]);
            const double dz = s.gInfoLevel[i + 1] - s.gInfoLevel[i];
            grade = d > 0 && dz != 0 ? "1:" + Format(d / dz, "0.00") : "infinity";
        }
        const std::string off =
            Format(Distance(s.gLastSectionStartEast, s.gLastSectionStartNorth, s.gInfoEast[i], s.gInfoNorth[i]),
                   gNumberFormat);
        const std::string level = Format(s.gInfoLevel[i], gNumberFormat);
        lstDetails.push_back(off + "\t" + level + "\t" + s.gInfoLabel[i] + "\t" + grade);
        details.push_back({off, level, s.gInfoLabel[i], grade});
    }
}

void LiveSectionWindow::ShowCursorPosition(double east, double north) {
    if (!viewTicks[kCursorPosition]) return;
    const LiveSectionState& s = s_;
    double b1 = 0, r = 0, b2 = 0, length = 0;
    Join(s.gLastSectionStartEast, s.gLastSectionStartNorth, east, north, b1, r);
    Join(s.gLastSectionStartEast, s.gLastSectionStartNorth, s.gLastSectionEndEast, s.gLastSectionEndNorth, b2, length);
    const double c = r * std::cos(NormaliseAngle(b1, b2));
    // The picture keeps its scale (a zoomed or panned view stays).
    DrawSection(s.gSectionFullMinX, s.gSectionFullMaxX, s.gSectionFullMinY, s.gSectionFullMaxY, false);
    DrawSectionPipes();
    if (c >= 0 && c <= length)
        cursorMarker = c;
    else
        cursorMarker.reset();
    pictureChanged();
}

bool LiveSectionWindow::SectionOffsetToPlan(double chainage, double& outEast, double& outNorth, bool skip) const {
    const LiveSectionState& s = s_;
    if (skip || !s.hasContent()) return false;
    // Chainages run from the line's start along the line, whatever was cut:
    // one pipe alone, or pipes cut at one point, give no direction of their own.
    double bearing = 0, length = 0;
    Join(s.gLastSectionStartEast, s.gLastSectionStartNorth, s.gLastSectionEndEast, s.gLastSectionEndNorth, bearing,
         length);
    Polar(s.gLastSectionStartEast, s.gLastSectionStartNorth, bearing, chainage, outEast, outNorth);
    return true;
}

void LiveSectionWindow::ClearLiveSection() {
    LiveSectionState& s = s_;
    s.gSectionLevelPlotted.assign(1, 0.0);
    s.gSectionChainage.assign(1, 0.0);
    s.gSectionChainageCount = 0;
    s.gSectionPointCount = 0;
    s.gSectionCrossCount = 0;
    s.crossings.assign(1, SectionCrossing{});
    s.gLastSectionStartEast = s.gLastSectionStartNorth = s.gLastSectionEndEast = s.gLastSectionEndNorth = 0;
    s.gSectionModelsCut = 0;
    s.gModelSec.assign(1, SectionModelLine{});
    s.gModelLine.assign(1, SectionModelLine{});
    s.gSectionPipes.clear();
    pendingSection_.reset();
    pendingCursor_.reset();
    refreshPending_ = false;
    cursorMarker.reset();
}

bool LiveSectionWindow::requestSection(double sE, double sN, double eE, double eN, Colour model, Colour second) {
    const bool schedule = !pending();
    pendingSection_ = PendingSection{sE, sN, eE, eN, model, second};
    // A new line supersedes a cursor mark of the old one.
    pendingCursor_.reset();
    return schedule;
}

bool LiveSectionWindow::requestCursor(double east, double north) {
    const bool schedule = !pending();
    pendingCursor_ = std::array<double, 2>{east, north};
    return schedule;
}

bool LiveSectionWindow::requestRefresh() {
    const bool schedule = !pending();
    refreshPending_ = true;
    return schedule;
}

void LiveSectionWindow::flushPending() {
    const bool refresh = refreshPending_;
    refreshPending_ = false;
    if (pendingSection_) {
        const PendingSection p = *pendingSection_;
        pendingSection_.reset();
        CalcAndDrawSectionInfo(p.sE, p.sN, p.eE, p.eN, p.model, p.second);
    } else if (refresh) {
        RefreshLastSection();
    }
    if (pendingCursor_) {
        const std::array<double, 2> c = *pendingCursor_;
        pendingCursor_.reset();
        ShowCursorPosition(c[0], c[1]);
    }
}

}  // namespace fluvanta::sections
