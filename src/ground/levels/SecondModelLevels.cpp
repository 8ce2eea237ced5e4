#include "ground/levels/SecondModelLevels.h"

#include <cmath>

#include "common/files/PathHelpers.h"
#include "common/Globals.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/levels/BeyondBoundary.h"
#include "ground/levels/SlopeEntry.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/OpenBackgroundModel.h"
#include "ground/models/PointLocation.h"
#include "ground/sections/ModelAccess.h"
#include "ground/sections/TriangleLevels.h"
#include "platform/runtime/Format.h"
#include "platform/ui/UiService.h"

namespace fluvanta::ground {

namespace {

// A point within this of the model's edge takes the edge's level without
// being put to the user.
constexpr double kOnTheEdge = 0.001;
// Cells of the cache's position grid: the geometry library's equality
// tolerance, so that equal positions lie in the same or a neighbouring cell.
constexpr double kCacheCell = 1e-6;

BeyondBoundaryAsker gAsker;

std::int64_t cacheCell(double v) {
    const double c = std::floor(v / kCacheCell);
    return static_cast<std::int64_t>(std::clamp(c, -4e18, 4e18));
}
std::uint64_t cacheKey(std::int64_t i, std::int64_t j) {
    return static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(j);
}

// The first entry (in the order stored) at the position.
bool cachedLevel(const LevelCache& c, double px, double py, double& level) {
    const std::int64_t ci = cacheCell(px), cj = cacheCell(py);
    std::int32_t best = -1;
    for (std::int64_t di = -1; di <= 1; ++di)
        for (std::int64_t dj = -1; dj <= 1; ++dj) {
            auto range = c.cells.equal_range(cacheKey(ci + di, cj + dj));
            for (auto it = range.first; it != range.second; ++it) {
                const LevelCache::Entry& e = c.entries[static_cast<std::size_t>(it->second)];
                if ((best < 0 || it->second < best) && FNEQUALS(e.x, px) && FNEQUALS(e.y, py) && e.level != kNoLevel)
                    best = it->second;
            }
        }
    if (best < 0) return false;
    level = c.entries[static_cast<std::size_t>(best)].level;
    return true;
}

KyrBackgroundModel* missingLevelModel() {
    if (gMissingLevelModel < 1 || gMissingLevelModel > gModelCount ||
        static_cast<std::size_t>(gMissingLevelModel) >= gBackgroundModels.size())
        return nullptr;
    KyrBackgroundModel* m = gBackgroundModels[static_cast<std::size_t>(gMissingLevelModel)].get();
    return m && m->NumberOfTrriangles() > 0 ? m : nullptr;
}

// The base of Extend Slope: the model point nearest to (px, py) that has a
// level.
bool slopeBase(const ModelView& m, double px, double py, double& x, double& y, double& z) {
    std::int32_t i = 0;
    if (!FindNearestModelPoint(px, py, m.X, m.Y, m.Z, m.PointCount, true, i, m.pointGrid())) return false;
    x = XOf(m, i);
    y = YOf(m, i);
    z = ZOf(m, i);
    return true;
}

BeyondBoundaryAnswer headlessAsker(const BeyondBoundaryQuestion& q) {
    BeyondBoundaryAnswer a;
    a.missingLevelModel = q.missingLevelModel;
    a.applyDip = q.applyDip;
    ButtonBoxRequest r;
    r.title = kBeyondBoundaryTitle;
    r.prompt = q.missingPointText + gCrLf + gCrLf + "Extend Tri: " + CandidateLevelText(q.extendTriLevel) + gCrLf +
               "Near Level: " + CandidateLevelText(q.nearFound ? q.nearLevel : kNoLevel);
    for (const char* c : kBeyondChoiceCaptions) r.captions.emplace_back(c);
    r.defaultIndex = 0;
    r.cancelIndex = 5;
    // Each pass puts the question again after a choice that was taken back.
    for (int pass = 0; pass < 100; ++pass) {
        int k = ui().buttonBox(r);
        if (k < 0 || k > 5) k = 5;
        if (ConfirmBeyondChoice(k, q, a)) return a;
    }
    a.choice = kExtendIgnore;
    return a;
}

// The question of a point beyond the model, and the level its answer gives.
// `atEdge`: the point lies on the model's edge; its level comes back without
// a question.
double askForLevel(const ModelView& m, double px, double py, double own, double x2, double y2, double x3, double y3,
                   bool& atEdge) {
    atEdge = false;
    BeyondBoundaryQuestion q;
    q.px = px;
    q.py = py;
    q.ownLevel = own;
    q.x2 = x2;
    q.y2 = y2;
    q.x3 = x3;
    q.y3 = y3;
    q.missingPointText =
        "The point (" + Format(px, "0.000") + ", " + Format(py, "0.000") + ") is not on the second model.";
    double nx = 0, ny = 0, nl = kNoLevel;
    std::int32_t t = 0;
    if (LevelOnModel(px, py, m, nx, ny, nl, t)) {
        if (Distance(px, py, nx, ny) <= kOnTheEdge && nl != kNoLevel) {
            atEdge = true;
            return nl;
        }
        q.nearFound = true;
        q.nearX = nx;
        q.nearY = ny;
        q.nearLevel = nl;
    }
    q.extendTriLevel = ExtendTriLevel(m, px, py);
    q.missingLevelModel = gMissingLevelModel;
    q.applyDip = gExtendOptions[0] != 0;
    q.model = m;

    const BeyondBoundaryAnswer a = AskBeyondBoundary(q);
    gMissingLevelModel = a.missingLevelModel;
    gExtendOptions[0] = a.applyDip ? -1 : 0;
    double level = kNoLevel;
    if (KyrBackgroundModel* other = missingLevelModel()) level = other->CalcLevel(px, py, false);
    if (level == kNoLevel) {
        switch (a.choice) {
        case kExtendTri: level = q.extendTriLevel; break;
        case kExtendSlope: level = a.enteredLevel; break;
        case kExtendNearLevel: level = q.nearFound ? q.nearLevel : kNoLevel; break;
        case kExtendManual: level = a.enteredLevel; break;
        case kExtendCancelRun: gCancelVolumeRun = true; break;
        default: break;
        }
    }
    if (a.useForAll) {
        gExtendOptions[1] = static_cast<std::int16_t>(a.choice);
        if (a.choice == kExtendManual) gManualLevel = a.enteredLevel;
        if (a.choice == kExtendSlope) gExtendSlope = a.slope;
    }
    return level;
}

}  // namespace

void ResetBeyondBoundaryState() {
    ResetExtendOptions();
    gExtendSlope = 0;
    gManualLevel = 0;
    gMissingLevelModel = 0;
    gCancelVolumeRun = false;
}

double ExtendTriLevel(const ModelView& m, double px, double py) {
    std::int32_t t = 0;
    NearestBoundaryTriangle32(px, py, m, t);
    if (t < 1 || static_cast<std::size_t>(t) >= m.Tri.size()) return kNoLevel;
    const TriSlots& v = TriOf(m, t);
    try {
        return LevelOnTrianglePlane(XOf(m, v[0]), YOf(m, v[0]), ZOf(m, v[0]), XOf(m, v[1]), YOf(m, v[1]),
                                    ZOf(m, v[1]), XOf(m, v[2]), YOf(m, v[2]), ZOf(m, v[2]), px, py);
    } catch (const RuntimeError& e) {
        if (e.number() != err::DivisionByZero) throw;
        return kNoLevel;  // a triangle without area has no plane to extend
    }
}

double LevelOnSecondModel(const ModelView& m, double px, double py, double own, double x2, double y2, double x3,
                          double y3, bool reset) {
    LevelCache* cache = m.indexes ? &m.indexes->levelCache() : nullptr;
    const int option = gExtendOptions[1];
    if (cache && (reset || cache->option != option || (option == kExtendSlope && cache->slope != gExtendSlope)))
        cache->clear();
    gCancelVolumeRun = false;
    double level = kNoLevel;
    if (cache && cache->inUse && cachedLevel(*cache, px, py, level)) return level;

    if (KyrBackgroundModel* other = missingLevelModel()) {
        level = other->CalcLevel(px, py, gExtendOptions[0] != 0);
        if (level != kNoLevel) return level;
    }

    level = kNoLevel;
    if (option >= 0) {
        switch (option) {
        case kExtendTri: level = ExtendTriLevel(m, px, py); break;
        case kExtendSlope: {
            double x = 0, y = 0, z = 0;
            if (slopeBase(m, px, py, x, y, z)) level = SlopeLevel(px, py, x, y, z, gExtendSlope);
            break;
        }
        case kExtendNearLevel: {
            double nx = 0, ny = 0;
            std::int32_t t = 0;
            LevelOnModel(px, py, m, nx, ny, level, t);
            break;
        }
        case kExtendManual: level = gManualLevel; break;
        default: break;
        }
    } else {
        bool atEdge = false;
        level = askForLevel(m, px, py, own, x2, y2, x3, y3, atEdge);
        if (atEdge) return level;
    }

    if (cache && (cache->inUse || cache->count == 0)) {
        const int now = gExtendOptions[1];
        const bool use = (now == kExtendTri && cache->count <= 3LL * m.TriCount) ||
                         ((now == kExtendSlope || now == kExtendNearLevel) && cache->count <= 2LL * m.PointCount);
        if (cache->count == 0 && use) {
            cache->option = now;
            cache->slope = gExtendSlope;
        }
        if (cache->inUse && !use) {
            cache->entries.clear();
            cache->cells.clear();
        }
        cache->inUse = use;
        if (use && level != kNoLevel) {
            ++cache->count;
            cache->cells.emplace(cacheKey(cacheCell(px), cacheCell(py)), static_cast<std::int32_t>(cache->entries.size()));
            cache->entries.push_back({px, py, level});
        }
    }
    return level;
}

std::string CandidateLevelText(double level) { return level == kNoLevel ? "-999" : Format(level, "0.000"); }

bool ConfirmBeyondChoice(int choice, const BeyondBoundaryQuestion& q, BeyondBoundaryAnswer& a) {
    if (choice == kExtendCancelRun) {
        if (ui().msgBox(kCancelRunQuestion, vbYesNo + vbQuestion) != vbYes) return false;
    } else if (choice == kExtendSlope || choice == kExtendManual) {
        SlopeEntryRequest r;
        r.slopeMode = choice == kExtendSlope;
        r.px = q.px;
        r.py = q.py;
        r.nz = kNoLevel;
        slopeBase(q.model, q.px, q.py, r.nx, r.ny, r.nz);
        const SlopeEntryResult e = AskSlopeEntry(r);
        if (!e.ok) return false;
        a.enteredLevel = e.level();
        a.slope = choice == kExtendSlope ? e.value() : 0;
    }
    a.choice = choice;
    return true;
}

BeyondBoundaryAsker SetBeyondBoundaryAsker(BeyondBoundaryAsker asker) {
    BeyondBoundaryAsker before = std::move(gAsker);
    gAsker = std::move(asker);
    return before;
}

BeyondBoundaryAnswer AskBeyondBoundary(const BeyondBoundaryQuestion& q) {
    if (gAsker) return gAsker(q);
    return headlessAsker(q);
}

std::vector<std::string> MissingLevelModelList() {
    std::vector<std::string> list{"None"};
    for (std::int16_t i = 1; i <= gModelCount; ++i) {
        const KyrBackgroundModel* m =
            static_cast<std::size_t>(i) < gBackgroundModels.size() ? gBackgroundModels[static_cast<std::size_t>(i)].get()
                                                                   : nullptr;
        list.push_back(m ? FileNameFromPath(m->Name()) : std::string());
    }
    return list;
}

}  // namespace fluvanta::ground
