#pragma once
// A small drainage network at survey coordinates for the support tests, laid
// out through the row adders and recalculated as after opening a file, and a
// plan that records what it was asked to draw.
//
//   MH1 (outfall) <- MH2 <- MH3 <- MH4      the main run, levels rising upstream
//   MH2 <- MH5                               a branch
//   a junction on MH1 <- MH2, 20 m up from MH1, from MH6
#include <cstdint>
#include <string>
#include <vector>

#include "common/document/DocumentState.h"
#include "network/calc/EditTestSupport.h"
#include "network/calc/PlanPainter.h"
#include "network/calc/Recalc.h"
#include "platform/clipboard/Clipboard.h"

namespace fluvanta::test {

// Records lines, erasures and clears; pipes are recorded by the base.
struct LinePainter : RecordingPainter {
    struct Line {
        double x1, y1, x2, y2;
        std::int32_t colour;  // -1: an erasure
    };
    std::vector<Line> lines;
    int clears = 0;
    void drawLine(double x1, double y1, double x2, double y2, std::int32_t colour) override {
        lines.push_back({x1, y1, x2, y2, colour});
    }
    void eraseLine(double x1, double y1, double x2, double y2) override { lines.push_back({x1, y1, x2, y2, -1}); }
    void clearPlan() override { ++clears; }
};

class SupportNetworkTest : public EditTest {
protected:
    static constexpr double E0 = 412500, N0 = 286300;  // the site's origin
    MemoryClipboard board;
    ClipboardOverride boardScope{board};
    std::int32_t mh1 = 0, mh2 = 0, mh3 = 0, mh4 = 0, mh5 = 0, mh6 = 0;
    std::int32_t p12 = 0, p23 = 0, p34 = 0, p25 = 0, j16 = 0;

    void SetUp() override {
        EditTest::SetUp();
        mh1 = addNode("MH1", E0, N0, 52.400, 50.900);
        mh2 = addNode("MH2", E0, N0 + 50, 52.900, 51.150);
        mh3 = addNode("MH3", E0 + 40, N0 + 80, 53.300, 51.400);
        mh4 = addNode("MH4", E0 + 40, N0 + 130, 53.750, 51.700);
        mh5 = addNode("MH5", E0 - 35, N0 + 50, 53.100, 51.500);
        mh6 = addNode("MH6", E0 + 15, N0 + 20, 52.800, 51.300);
        p12 = addPipe(mh1, mh2);
        p23 = addPipe(mh2, mh3);
        p34 = addPipe(mh3, mh4);
        p25 = addPipe(mh2, mh5);
        j16 = addJunction("J(MH2,20,MH1)", "MH6", p12);
        g->setText(kPipesSheet, gColPipeJunctionSio, j16, "I");
        RecalcAllSheets(*g);
        gNetworkModified = false;
    }
    std::string pos(std::int32_t row) const {
        return nodeText(gColNodeEasting, row) + "," + nodeText(gColNodeNorthing, row);
    }
    // Every cell of the Pipes sheet as text, to compare with a full recalculation.
    std::vector<std::string> pipesSheet() const {
        std::vector<std::string> out;
        for (std::int32_t r = 1; r <= g->dataRowCnt(kPipesSheet); ++r)
            for (std::int32_t c = 1; c <= g->dataColCnt(kPipesSheet); ++c) out.push_back(pipeText(c, r));
        return out;
    }
};

}  // namespace fluvanta::test
