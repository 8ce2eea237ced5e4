#include "ground/models/ModelArrays.h"

#include <charconv>

#include "common/geometry/GeometryLibrary.h"
#include "ground/models/ModelTolerances.h"

namespace fluvanta::ground {

bool HasLevel(double z) { return !FNEQUALS2(z, kNoLevel, tol::NoLevel); }

namespace {

// Point n's own number, as the decimal digits of n.
std::string_view ownNumber(std::int32_t n, char (&buffer)[16]) {
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
    return std::string_view(buffer, static_cast<std::size_t>(end - buffer));
}

}  // namespace

std::string ModelPointRecords::pointNumber(std::int32_t n) const {
    if (!counting_) return std::string(numbers_[n]);
    if (n < 0 || n >= size()) raiseError(err::SubscriptOutOfRange);
    if (n < 1 || n > counted_) return std::string();
    char buffer[16];
    return std::string(ownNumber(n, buffer));
}

void ModelPointRecords::setPointNumber(std::int32_t n, std::string_view number) {
    if (counting_) {
        if (n < 0 || n >= size()) raiseError(err::SubscriptOutOfRange);
        char buffer[16];
        if (n >= 1 && n <= counted_ + 1 && number == ownNumber(n, buffer)) {
            counted_ = std::max(counted_, n);
            return;
        }
        if (number.empty() && (n < 1 || n > counted_)) return;  // none, as it was
        writeOutNumbers();
    }
    numbers_.set(n, number);
}

void ModelPointRecords::writeOutNumbers() {
    SplitTextArray texts(lastBlock());
    char buffer[16];
    for (std::int32_t n = 1; n <= counted_; ++n) texts.set(n, ownNumber(n, buffer));
    numbers_.swap(texts);
    counting_ = false;
    counted_ = 0;
}

void ResetModelReadingBuffers() {
    gModelX.reset();
    gModelY.reset();
    gModelZ.reset();
    gModelLabels.reset();
    gModelPointRecs.reset();
    gModelNumPts = 0;
    gModelTri.reset();
    gModelAdj.reset();
    gModelTriFlags.reset();
    gModelTriLayers.reset();
    gModelNumTris = 0;
    gModelMaxLayer = 0;
    gModelLineFeatPts.reset();
    gModelLineFeatPtCount = 0;
    gModelPointFeats.reset();
    gModelPointFeatCount = 0;
}

void CONVERTCOORDSTO32BIT(const SplitArray<double>& X, const SplitArray<double>& Y, const SplitArray<double>& Z,
                          std::vector<double>& xFlat, std::vector<double>& yFlat, std::vector<double>& zFlat,
                          std::int32_t n) {
    if (n <= 0) return;
    if (n >= X.size() || n >= Y.size() || n >= Z.size()) raiseError(err::SubscriptOutOfRange);
    if (static_cast<std::size_t>(n) >= xFlat.size() || static_cast<std::size_t>(n) >= yFlat.size() ||
        static_cast<std::size_t>(n) >= zFlat.size())
        raiseError(err::SubscriptOutOfRange);
    std::copy(X.data() + 1, X.data() + n + 1, xFlat.begin() + 1);
    std::copy(Y.data() + 1, Y.data() + n + 1, yFlat.begin() + 1);
    std::copy(Z.data() + 1, Z.data() + n + 1, zFlat.begin() + 1);
}

void ConvertTrianglesTo32bit(const SplitArray<TriSlots>& Tri, const SplitArray<TriSlots>& Adj,
                             const SplitArray<std::int16_t>& Con, const SplitArray<std::int16_t>& layers,
                             TriTable& triFlat, TriTable& adjFlat, std::vector<std::int16_t>& conFlat,
                             std::vector<std::int16_t>& layersFlat, std::int32_t n, bool withLayers) {
    if (n < 0) n = 0;
    if (n >= Tri.size() || n >= Adj.size() || n >= Con.size() || (withLayers && n >= layers.size()))
        raiseError(err::SubscriptOutOfRange);
    const auto count = static_cast<std::size_t>(n) + 1;
    triFlat.assign(Tri.data(), Tri.data() + count);
    adjFlat.assign(Adj.data(), Adj.data() + count);
    conFlat.assign(Con.data(), Con.data() + count);
    if (withLayers) layersFlat.assign(layers.data(), layers.data() + count);
}

}  // namespace fluvanta::ground
