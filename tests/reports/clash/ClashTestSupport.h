#pragma once
// Small networks for the clash tests: nodes placed near a survey origin,
// pipes with real-looking GUIDs, and a library of two pipe sizes and one
// manhole type.
#include <array>
#include <cstdint>
#include <memory>
#include <cstdio>
#include <string>
#include <vector>

#include "../ReportsTestSupport.h"
#include "ground/features/FeatureRecords.h"
#include "ground/models/BackgroundModel.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/OpenBackgroundModel.h"
#include "ground/models/PresentationFile.h"
#include "network/library/DefinitionCollections.h"
#include "platform/canvas/RecordingCanvas.h"
#include "reports/clash/ClashDetection.h"

namespace fluvanta::test {

inline constexpr double kE0 = 412000, kN0 = 286000;

struct ClashNode {
    std::string id;
    double e = 0, n = 0;  // from kE0, kN0
};
struct ClashPipeSpec {
    std::string down, up;
    std::string type = "P225";
    double radius = 0;
    double downOffset = 0, upOffset = 0;
};

class ClashNetwork {
public:
    ReportWorksheets sheets;
    Grid* g = nullptr;

    explicit ClashNetwork(std::int32_t rows = 40) {
        g = &sheets.layOut(rows);
        PipeDetails p300 = MakePipe("P300", "Foul", 0.3, 0.03);
        p300.pColor = 0x0000FF;
        PipeDetails p225 = MakePipe("P225", "Storm", 0.225, 0.02);
        p225.pColor = 0xFF0000;
        ManholeDetails mh = MakeManhole("MH1200", "Manhole", 1.2, 1.2, 0.1);
        ReplaceDefinitionCollections({mh}, {p300, p225}, {}, {});
        reports::ResetClashArea();
    }
    ~ClashNetwork() { reports::ResetClashArea(); }

    void nodes(const std::vector<ClashNode>& list) {
        std::int32_t r = 0;
        for (const auto& n : list) SetNodeRow(*g, ++r, n.id, kE0 + n.e, kN0 + n.n, 52.0, 50.0, "MH1200");
    }
    static std::string guid(std::int32_t row) {
        char text[64];
        std::snprintf(text, sizeof text, "{7C1D%04d-2B6A-4E1F-9A3C-5D8E0F1A%04d}", row, 2000 + row);
        return text;
    }
    std::int32_t pipe(std::int32_t r, const ClashPipeSpec& p) {
        SetPipeRow(*g, r, p.down, p.up, p.type, guid(r), 50.0, 50.2, 0, "");
        if (p.radius != 0) g->setText(kPipesSheet, gColPipeRadius, r, CStr(p.radius));
        if (p.downOffset != 0) g->setText(kPipesSheet, gColPipeDownOffset, r, CStr(p.downOffset));
        if (p.upOffset != 0) g->setText(kPipesSheet, gColPipeUpOffset, r, CStr(p.upOffset));
        return r;
    }
    void pipes(const std::vector<ClashPipeSpec>& list) {
        std::int32_t r = 0;
        for (const auto& p : list) pipe(++r, p);
    }
    void allPipesArea() { reports::SetClashAreaToNetwork(*g, reports::BuildClashPipes(*g)); }
};

// A model line: its code, its name suffix and its points (x, y from kE0,
// kN0; level).
struct ModelLine {
    std::string code;
    std::vector<std::array<double, 3>> points;
};

// A ground model of feature lines only, loaded as model 1 of the program
// (gBackgroundModels, gModelCount). Undone by ~LineModel.
class LineModel {
public:
    std::shared_ptr<ground::KyrBackgroundModel> model = std::make_shared<ground::KyrBackgroundModel>();

    LineModel(const std::string& file, const std::vector<ModelLine>& lines) {
        ground::ResetModelReadingBuffers();
        ground::gLineFeatureDefs.assign(1, {});
        std::int32_t n = 0, rec = 0;
        for (const ModelLine& line : lines) {
            std::int16_t def = 0;
            for (std::size_t d = 1; d < ground::gLineFeatureDefs.size(); ++d)
                if (ground::gLineFeatureDefs[d].code == ground::FixedText32(line.code)) def = static_cast<std::int16_t>(d);
            if (def == 0) {
                ground::gLineFeatureDefs.emplace_back();
                ground::gLineFeatureDefs.back().code = ground::FixedText32(line.code);
                def = static_cast<std::int16_t>(ground::gLineFeatureDefs.size() - 1);
            }
            bool first = true;
            for (const auto& p : line.points) {
                ++n;
                ground::gModelX.ensureElement(n);
                ground::gModelY.ensureElement(n);
                ground::gModelZ.ensureElement(n);
                ground::gModelLabels.ensureElement(n);
                ground::gModelPointRecs.ensureElement(n);
                ground::gModelX[n] = kE0 + p[0];
                ground::gModelY[n] = kN0 + p[1];
                ground::gModelZ[n] = p[2];
                ground::gModelPointRecs.setPointNumber(n, std::to_string(100 + n));
                ++rec;
                ground::gModelLineFeatPts.ensureElement(rec);
                ground::LineFeatureRecord& r = ground::gModelLineFeatPts[rec];
                r.lineDefIndex = def;
                r.pointNumber = n;
                r.startsLine = first;
                r.codeSuffix = "A";
                first = false;
            }
        }
        ground::gLineFeatureCount = static_cast<std::int16_t>(ground::gLineFeatureDefs.size() - 1);
        ground::gModelNumPts = n;
        ground::gModelLineFeatPtCount = rec;
        model->setName(file);
        model->LoadModelData(ground::gSurfaces);
        ground::gBackgroundModels = {nullptr, model};
        ground::gModelCount = 1;
    }
    ~LineModel() {
        ground::gBackgroundModels.clear();
        ground::gModelCount = 0;
        ground::gPrimaryModel = 0;
        ground::gLineFeatureDefs.assign(1, {});
        ground::gLineFeatureCount = 0;
        ground::ResetModelReadingBuffers();
    }
};

// A text of a recorded page and the box it covers, device pixels (the
// recording canvas's fixed metrics: each character half the em wide, a line
// 1.25 em high; trailing blanks take no room).
struct PageText {
    std::string text;
    double left = 0, top = 0, right = 0, bottom = 0;
};
inline std::vector<PageText> PageTexts(const std::vector<Primitive>& ps) {
    std::vector<PageText> out;
    for (const Primitive& p : ps) {
        if (p.kind != Primitive::Text || p.device.empty()) continue;
        std::string shown = p.text;
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
        if (shown.find_first_not_of(' ') == std::string::npos) continue;
        const double em = p.font.pixelHeight;
        const double lead = static_cast<double>(shown.find_first_not_of(' ')) * em / 2;
        // The ink: below the internal leading, down to the descent.
        out.push_back({p.text, p.device[0].x + lead, p.device[0].y + em / 4, p.device[0].x + shown.size() * em / 2,
                       p.device[0].y + 1.25 * em});
    }
    return out;
}
// The frames of a recorded page (boxes drawn as rectangles), device pixels.
inline std::vector<PageText> PageFrames(const std::vector<Primitive>& ps) {
    std::vector<PageText> out;
    for (const Primitive& p : ps)
        if (p.kind == Primitive::Rectangle && p.device.size() >= 2)
            out.push_back({"", std::min(p.device[0].x, p.device[1].x), std::min(p.device[0].y, p.device[1].y),
                           std::max(p.device[0].x, p.device[1].x), std::max(p.device[0].y, p.device[1].y)});
    return out;
}
// Every text that starts inside a frame ends inside the smallest frame it
// starts in, and no two such texts cover each other. Answers what is wrong.
inline std::string PageLayoutFaults(const std::vector<Primitive>& ps) {
    const auto frames = PageFrames(ps);
    std::vector<PageText> texts;
    std::string faults;
    constexpr double slack = 1.0;  // a pixel of rounding
    for (const PageText& t : PageTexts(ps)) {
        const PageText* inner = nullptr;
        for (const PageText& f : frames) {
            if (t.left < f.left || t.left > f.right || t.top < f.top || t.top > f.bottom) continue;
            if (!inner || (f.right - f.left) * (f.bottom - f.top) < (inner->right - inner->left) * (inner->bottom - inner->top))
                inner = &f;
        }
        if (!inner) continue;
        // Letters set one by one (the page's logo, lettered twice for its
        // shadow) are decoration, not text of the tables.
        if (t.text.size() > 1) texts.push_back(t);
        if (t.right > inner->right + slack || t.bottom > inner->bottom + slack)
            faults += "'" + t.text + "' runs out of its frame\n";
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const PageText &a = texts[i], &b = texts[j];
            if (a.left < b.right - slack && b.left < a.right - slack && a.top < b.bottom - slack && b.top < a.bottom - slack)
                faults += "'" + a.text + "' and '" + b.text + "' print over each other\n";
        }
    return faults;
}

}  // namespace fluvanta::test
