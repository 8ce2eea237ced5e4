#include "printing/banners/FeatureLegend.h"

#include <algorithm>
#include <cmath>

#include "common/printing/PrintingState.h"
#include "ground/features/FeatureRecords.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "printing/banners/LegendTable.h"

namespace fluvanta {

namespace {
constexpr int kFirstGroupCount = 3;
constexpr int kMostLegendRows = 15;

// The drawing transform and print box, put back however the legend ends.
class PageTransformScope {
public:
    PageTransformScope()
        : scale_(gDrawScale), originX_(gDrawOriginX), originY_(gDrawOriginY) {
        gDrawScale = 1;
        gDrawOriginX = 0;
        gDrawOriginY = gPageHeight;
        gPrintBoxX1 = 0;
        gPrintBoxY1 = 0;
        gPrintBoxX2 = gPageWidth;
        gPrintBoxY2 = gPageHeight;
    }
    ~PageTransformScope() {
        gDrawScale = scale_;
        gDrawOriginX = originX_;
        gDrawOriginY = originY_;
    }
    PageTransformScope(const PageTransformScope&) = delete;
    PageTransformScope& operator=(const PageTransformScope&) = delete;

private:
    double scale_, originX_, originY_;
};

const std::string& LayerName(const std::vector<std::string>& layerNames, int index) {
    if (index < 0 || index >= static_cast<int>(layerNames.size())) raiseError(err::SubscriptOutOfRange);
    return layerNames[static_cast<std::size_t>(index)];
}
}  // namespace

void LegendGroupsAndRows(int entryCount, int& groupCount, int& legendRows) {
    groupCount = kFirstGroupCount;
    for (;;) {
        legendRows = static_cast<int>(RoundHalfEven(double(entryCount) / groupCount)) + 1;
        if (legendRows <= kMostLegendRows) return;
        ++groupCount;
    }
}

void LegendEntries(std::int16_t legendKinds, bool usedOnly, std::vector<std::int16_t>& points,
                   std::vector<std::int16_t>& lines) {
    points.clear();
    lines.clear();
    if (usedOnly) return;
    using namespace ground;
    if (legendKinds < 2)
        for (int n = 1; n <= gPointFeatureCount; ++n) points.push_back(static_cast<std::int16_t>(n));
    if (legendKinds == 0 || legendKinds == 2)
        for (int n = 1; n <= gLineFeatureCount; ++n) lines.push_back(static_cast<std::int16_t>(n));
}

void PrintFeatureLegend(Canvas* target, const BannerPlotFeature& entry, double x1, double y1, double x2, double y2,
                        std::int16_t legendKinds, const std::vector<std::string>& layerNames, bool usedOnly) {
    (void)entry;
    PageTransformScope transform;
    const double left = std::min(x1, x2), top = std::min(y1, y2);
    const double width = std::fabs(x2 - x1), height = std::fabs(y2 - y1);
    std::vector<std::int16_t> points, lines;
    LegendEntries(legendKinds, usedOnly, points, lines);
    int entryCount = 0;
    for (std::int16_t p : points)
        if (p >= 1) ++entryCount;
    entryCount += static_cast<int>(lines.size());
    int groupCount = 0, legendRows = 0;
    LegendGroupsAndRows(entryCount, groupCount, legendRows);
    StartLegendTable(left, top, height, width, static_cast<std::int16_t>(legendRows));
    const double groupWidth = width / groupCount;
    for (int g = 0; g < groupCount; ++g) {
        AddLegendColumn(0.25 * groupWidth);
        AddLegendColumn(0.3 * groupWidth);
        AddLegendColumn(0.4 * groupWidth);
        AddLegendColumn(0.05 * groupWidth);
    }
    int row = legendRows, symbolColumn = 1;
    auto place = [&](std::int16_t kind, std::int16_t n, const std::string& code, int layer) {
        const auto r = static_cast<std::int16_t>(row);
        AddLegendSymbolCell(r, static_cast<std::int16_t>(symbolColumn), kind, n);
        AddLegendTextCell(Trim(code), r, static_cast<std::int16_t>(symbolColumn + 1));
        AddLegendTextCell(Trim(LayerName(layerNames, layer)), r, static_cast<std::int16_t>(symbolColumn + 2));
        if (--row < 1) {
            row = legendRows;
            symbolColumn += 4;
        }
    };
    using namespace ground;
    for (std::int16_t n : points) {
        if (n < 1 || n >= static_cast<int>(gPointFeatureDefs.size())) continue;
        const PointFeatureDef& d = gPointFeatureDefs[static_cast<std::size_t>(n)];
        place(1, n, d.code, d.layerIndex);
    }
    for (std::int16_t n : lines) {
        if (n < 1 || n >= static_cast<int>(gLineFeatureDefs.size())) continue;
        const LineFeatureDef& d = gLineFeatureDefs[static_cast<std::size_t>(n)];
        place(2, n, d.code, d.layerIndex);
    }
    if (entryCount > 0) PrintLegendTable(target);
}

void PrintLegend(Canvas& preview, const std::vector<BannerPlotFeature>& plotFeatures) {
    for (std::size_t i = 0; i < plotFeatures.size(); ++i) DrawLegendSymbols(&preview);
}

}  // namespace fluvanta
