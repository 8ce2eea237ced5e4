#include "sections/long/GroundAlongSeries.h"

#include <algorithm>

#include "common/geometry/PlaneGeometry.h"
#include "ground/alignment/ChainageOffset.h"
#include "ground/models/BackgroundModel.h"
#include "ground/models/OpenBackgroundModel.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta::sections {

std::string GroundProfile::layerName(std::int16_t layer) const {
    auto it = layerNames.find(layer);
    return it == layerNames.end() ? std::string{} : it->second;
}

Colour GroundProfile::layerColour(std::int16_t layer) const {
    auto it = layerColours.find(layer);
    return it == layerColours.end() ? colour : it->second;
}

ground::KyrBackgroundModel* LoadedModel(int idx) {
    if (idx < 1 || idx > ground::gModelCount || static_cast<std::size_t>(idx) >= ground::gBackgroundModels.size())
        return nullptr;
    return ground::gBackgroundModels[static_cast<std::size_t>(idx)].get();
}

namespace {

void NoteLayer(GroundProfile& p, ground::KyrBackgroundModel& model, std::int16_t layer) {
    if (p.layerNames.count(layer)) return;
    p.layerNames[layer] = model.GetLayerName(layer);
    const auto c = TryParseNumber(model.GetLayerColour(layer));
    p.layerColours[layer] = c ? static_cast<Colour>(*c) : p.colour;
}

// Chainages of the section points along the run (slot 0), cut back to the
// last point at or before lastNodeCh. A point's chainage is where it lies on
// the string, not the sum of straight steps between section points: those
// are chords where the run curves, and sparse points (a cut meets few
// triangle edges) would leave the ground short of its nodes beyond a curve.
// A point the string search cannot place follows the one before it by the
// plan distance. Returns the number of points kept.
std::int32_t Walk(const std::vector<double>& X, const std::vector<double>& Y, std::int32_t n, double lastNodeCh,
                  std::vector<double>& ch) {
    ch.assign(static_cast<std::size_t>(n) + 1, 0.0);
    for (std::int32_t i = 1; i <= n; ++i) {
        double c = 0, off = 0;
        std::int32_t el = 0;
        const bool placed = StringChainageAndOffset(0, X[i], Y[i], 0.01, c, off, el);
        if (!placed) c = i == 1 ? 0 : ch[i - 1] + Distance(X[i - 1], Y[i - 1], X[i], Y[i]);
        if (i > 1 && c < ch[i - 1]) c = ch[i - 1];  // never backwards along the run
        if (c > lastNodeCh) return i - 1;
        ch[i] = c;
    }
    return n;
}

}  // namespace

GroundProfile BuildGroundProfile(ground::KyrBackgroundModel& model, bool useDips, double lastNodeCh) {
    GroundProfile p;
    p.present = true;
    p.colour = model.Colour();
    ground::SplitArray<double> sx, sy, sz;
    std::int32_t numSecs = 0, numLine = 0, numDips = 0;
    std::vector<double> lx, ly, lz, dx, dy, dz;
    std::vector<std::int16_t> dl;
    model.sectionModel(0, sx, sy, sz, numSecs, lx, ly, lz, numLine, false, dx, dy, dz, numDips, dl);

    std::vector<double> X(static_cast<std::size_t>(numSecs) + 1), Y(X.size()), Z(X.size());
    for (std::int32_t i = 1; i <= numSecs; ++i) {
        X[i] = sx[i];
        Y[i] = sy[i];
        Z[i] = sz[i];
    }
    std::vector<std::int16_t> layers(X.size(), 0);
    for (std::int32_t i = 1; i < numSecs; ++i) {
        const std::int32_t t = model.GetTriangle((X[i] + X[i + 1]) / 2, (Y[i] + Y[i + 1]) / 2);
        layers[i] = t < 1 ? 0 : model.TriSurface(t);
        NoteLayer(p, model, layers[i]);
    }
    if (numSecs >= 2) layers[numSecs] = layers[numSecs - 1];

    std::vector<double> DX(static_cast<std::size_t>(numDips) + 1), DY(DX.size()), DZ(DX.size());
    for (std::int32_t i = 1; i <= numDips; ++i) {
        DX[i] = dx[i];
        DY[i] = dy[i];
        DZ[i] = dz[i];
    }
    std::vector<std::int16_t> dipLayers(DX.size(), 0);
    for (std::int32_t i = 1; i < numDips; ++i) {
        const std::int32_t t = model.GetTriangle((DX[i] + DX[i + 1]) / 2, (DY[i] + DY[i + 1]) / 2);
        dipLayers[i] = t < 1 ? 0 : model.TriSurface(t);
        NoteLayer(p, model, dipLayers[i]);
    }
    if (numDips >= 2) dipLayers[numDips] = dipLayers[numDips - 1];

    std::vector<double> ch;
    const std::int32_t kept = Walk(X, Y, numSecs, lastNodeCh, ch);
    X.resize(kept + 1);
    Y.resize(kept + 1);
    Z.resize(kept + 1);
    ch.resize(kept + 1);
    p.X32 = std::move(X);
    p.Y32 = std::move(Y);
    p.z32 = std::move(Z);
    p.mdlCh32 = std::move(ch);
    p.layers32 = std::move(layers);

    p.dipsCh32.assign(DX.size(), 0.0);
    p.numDips = numDips;
    if (useDips) {
        std::vector<double> dch;
        const std::int32_t keptDips = Walk(DX, DY, numDips, lastNodeCh, dch);
        p.numDips = keptDips;
        DX.resize(keptDips + 1);
        DY.resize(keptDips + 1);
        DZ.resize(keptDips + 1);
        dch.resize(keptDips + 1);
        p.dipsCh32 = std::move(dch);
    }
    p.dipsX32 = std::move(DX);
    p.dipsY32 = std::move(DY);
    p.dipsZ32 = std::move(DZ);
    p.dipLayers = std::move(dipLayers);
    return p;
}

void DrawGroundProfile(Canvas& pic, const GroundProfile& p, double vertE, bool useDips) {
    if (!p.present) return;
    const double ve = vertE == 0 ? 1 : vertE;
    pic.setDrawWidth(1);
    // One polyline per line: the screen shows tens of thousands of section points.
    auto draw = [&](const std::vector<double>& ch, const std::vector<double>& z, std::int32_t n) {
        if (n < 2) return;
        std::vector<PointD> pts;
        pts.reserve(static_cast<std::size_t>(n));
        for (std::int32_t i = 1; i <= n; ++i) pts.push_back({ch[i], z[i] * ve});
        pic.Polyline(pts, p.colour);
    };
    draw(p.mdlCh32, p.z32, p.count());
    if (useDips) draw(p.dipsCh32, p.dipsZ32, std::min<std::int32_t>(p.numDips, static_cast<std::int32_t>(p.dipsCh32.size()) - 1));
}

}  // namespace fluvanta::sections
