#include "ground/features/ExamineFeatures.h"

#include <algorithm>

#include "ground/cad/CadFeatures.h"
#include "ground/features/ErrorSteps.h"
#include "ground/features/FeatureCodeParser.h"
#include "ground/features/FeatureDrawing.h"
#include "ground/features/FeatureFiles.h"
#include "ground/features/FeatureGraphics.h"
#include "ground/features/FeatureGrouping.h"
#include "ground/features/FeatureLookup.h"
#include "platform/ui/UiService.h"

namespace fluvanta::ground {

namespace {

constexpr const char* kContext = "Examining Features";

// The graphics table as the CAD linking sees it.
CadGraphicTable graphics() {
    return CadGraphicTable{[](std::string_view name) {
                               for (std::int32_t k = 1; k <= gFeatGraphicCount; ++k)
                                   if (gFeatGraphicNames[static_cast<std::size_t>(k)] == name) return true;
                               return false;
                           },
                           [](const std::string& name, const std::vector<CadSegmentRow>& rows) {
                               AppendFeatureGraphic(name, rows);
                           }};
}

// The line definitions of the runs, as the examination sees them.
const LineFeatureDef* definition(const std::vector<LineFeatureDef>& defs, std::int16_t count, std::int16_t index) {
    if (index < 1 || index > count || static_cast<std::size_t>(index) >= defs.size()) return nullptr;
    return &defs[static_cast<std::size_t>(index)];
}

class SurveyFeatureCoding final : public FeatureCoding {
public:
    void ReadFeatureData(const std::string& featDataFile, const std::string& featuresFile,
                         const std::string& featuresDatFile) override {
        ground::ReadFeatureData(featDataFile, featuresFile, featuresDatFile);
    }
    bool ExamineFeatures(ExamineFeaturesRequest& request) override { return ground::ExamineFeatures(request); }
    void SortFeatureDefs() override {
        ground::SortFeatureDefs(gLineFeatureDefs, gLineFeatureCount, gPointFeatureDefs, gPointFeatureCount);
    }
    CadGraphicTable graphicTable() override { return graphics(); }
};

SurveyFeatureCoding& theCoding() {
    static SurveyFeatureCoding coding;
    return coding;
}

}  // namespace

void OrderExaminedLines(SplitArray<LineFeatureRecord>& lines, std::int32_t count,
                        const std::vector<LineFeatureDef>& lineDefs, std::int16_t lineDefCount,
                        std::int32_t firstPoint, std::int32_t lastPoint) {
    ErrorSteps step(kContext);
    count = std::min(count, lines.size() - 1);
    if (count > 1) step([&] { GroupLineFeatures(lines, count); });
    if (step.left()) return;
    if (count > 1 && lastPoint > firstPoint) {
        // Runs: a stretch of one string, cut after every vertex that carries
        // a figure mark (the last vertex's mark excepted).
        std::int32_t runStart = 1;
        for (std::int32_t i = 2; i <= count && !step.left(); ++i) {
            const LineFeatureRecord& a = lines[i - 1];
            const LineFeatureRecord& b = lines[i];
            const bool same = SameFeatureString(a, b);
            const bool continues = same && !a.diagonalSquare && !a.threePointRectangle && a.rectangleWidth == 0;
            if (continues && i < count) continue;
            if (i == count && same) step([&] { OrderRunIntoChains(lines, runStart, i); });
            else if (runStart < i - 1) step([&] { OrderRunIntoChains(lines, runStart, i - 1); });
            runStart = i;
        }
    }
    if (step.left()) return;
    // Curve starts: where a string begins, at an ST, and where a new join
    // chain begins, the definition's smoothing.
    step([&] {
        for (std::int32_t i = 1; i <= count; ++i) {
            LineFeatureRecord& r = lines[i];
            if (r.lineDefIndex <= 0 || r.curveMode != -1) continue;
            const LineFeatureDef* d = definition(lineDefs, lineDefCount, r.lineDefIndex);
            if (!d || d->smoothing < 1) continue;
            bool starts = r.startsLine || i == 1;
            if (!starts) {
                const LineFeatureRecord& p = lines[i - 1];
                starts = !SameFeatureString(r, p) ||
                         (r.pointNumber != p.joinPoint && r.joinPoint != 0 && p.joinPoint != 0);
            }
            if (starts) r.curveMode = d->smoothing;
        }
    });
}

bool ExamineFeatures(ExamineFeaturesRequest& request) {
    ErrorSteps step(kContext);
    std::int32_t& count = request.lineFeatureCount;
    if (gPointFeatureCount == 0 && gLineFeatureCount == 0) {
        count = 0;
        return false;
    }
    // Width centring is a mode of one model's labels, not of the last model read.
    ResetWidthCentred();
    step([&] {
        const bool blocksAdded = AddBlocksToPointFeatures(gPointFeatureDefs, gPointFeatureCount, request.blocks);
        const bool lineTypesAdded = AddLineTypesToLineFeatures(gLineFeatureDefs, gLineFeatureCount, request.lineTypes);
        SortFeatureDefs(gLineFeatureDefs, gLineFeatureCount, gPointFeatureDefs, gPointFeatureCount);
        if (blocksAdded) UpdatePointPointers(gPointFeatureDefs, gPointFeatureCount, request.blocks);
        if (lineTypesAdded) {
            CadGraphicTable table = graphics();
            UpdateLinePointers(gLineFeatureDefs, gLineFeatureCount, request.lineTypes, table);
        }
    });
    if (step.left()) return false;

    FeatureParseTarget target{gPointFeatureDefs, gPointFeatureCount, gLineFeatureDefs, gLineFeatureCount,
                              request.lineFeatures, count, request.blocks, request.lineTypes, request.entities};
    FeatureCodeParser parser;
    const std::int32_t first = std::max(1, request.firstPoint);
    const std::int32_t last = std::min({request.lastPoint, request.pointCount, request.labels.size() - 1});
    const std::int64_t span = std::max<std::int64_t>(1, std::int64_t(last) - first + 1);
    for (std::int32_t i = first; i <= last && !step.left(); ++i) {
        if (request.progress && ((i - first) & 0x3FFF) == 0 &&
            request.progress->update("Examining features", static_cast<int>((std::int64_t(i) - first) * 100 / span)))
            return true;
        if (i < request.pointRecords.size() && (request.pointRecords.flags(i) & (0x4000000 | 0x8000000)) != 0)
            continue;
        const std::int32_t before = count;
        bool nl = false;
        parser.parse(request.labels[i], target, nl);
        if (i < request.marks.size()) request.marks[i] = nl ? -1 : 0;
        for (std::int32_t j = count; j > before; --j) {
            step([&] {
                LineFeatureRecord& r = request.lineFeatures[j];
                const std::int64_t to = std::int64_t(i) + r.joinPoint;
                r.pointNumber = i;
                // A join beyond the model's points is dropped; the vertex
                // keeps its place in the line.
                if (to > request.pointCount || to < 1) r.joinPoint = 0;
                else if (r.joinPoint != 0) r.joinPoint = static_cast<std::int32_t>(to);
            });
        }
    }
    if (step.left()) return false;
    {
        BusyCursor busy;
        OrderExaminedLines(request.lineFeatures, count, gLineFeatureDefs, gLineFeatureCount, first, last);
    }
    const std::int32_t set = KeepDefinitionSet();
    for (std::int32_t i = 1; i <= count && i < request.lineFeatures.size(); ++i) request.lineFeatures[i].definitionSet = set;
    return false;
}

void InstallSurveyFeatures() {
    setFeatureCoding(&theCoding());
}

void RemoveSurveyFeatures() {
    if (&featureCoding() == &theCoding()) setFeatureCoding(nullptr);
}

}  // namespace fluvanta::ground
