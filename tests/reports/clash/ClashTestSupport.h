#pragma once
// Small networks for the clash tests: nodes placed near a survey origin,
// pipes with real-looking GUIDs, and a library of two pipe sizes and one
// manhole type.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "../ReportsTestSupport.h"
#include "network/library/DefinitionCollections.h"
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

}  // namespace fluvanta::test
