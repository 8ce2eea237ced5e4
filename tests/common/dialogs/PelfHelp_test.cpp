#include <gtest/gtest.h>

#include <cmath>

#include "common/dialogs/PelfHelp.h"
#include "platform/canvas/RecordingCanvas.h"

namespace fluvanta {
namespace {

TEST(PelfHelp, DiagramAtItsSize) {
    DeviceInfo d;
    d.pixelWidth = 500;
    d.pixelHeight = 300;
    RecordingCanvas c(d);
    DrawPelfHelpDiagram(c, 500, 300);
    std::vector<std::string> texts;
    int circles = 0;
    bool pipeEnd = false, centreLine = false;
    for (const Primitive& p : c.primitives()) {
        if (p.kind == Primitive::Text) texts.push_back(p.text);
        if (p.kind == Primitive::Ellipse) ++circles;
        if (p.kind == Primitive::Line && p.world.size() == 2) {
            // a = 125, b = 150, c = 75; the pipe's end at m = 162 from r = 112 to 188.
            if (p.world[0] == PointD{162, 112} && p.world[1] == PointD{162, 188}) pipeEnd = true;
            if (p.world[0] == PointD{135, 150} && p.world[1] == PointD{375, 150}) centreLine = true;
        }
    }
    EXPECT_EQ(circles, 2);
    EXPECT_TRUE(pipeEnd);
    EXPECT_TRUE(centreLine);
    for (const char* s : {"Pipe Effective Length", " protrusion", "The protrusion is a minimum required distance.",
                          "The protrusion starts from where the pipe outer wall intersects chamber inner wall."})
        EXPECT_NE(std::find(texts.begin(), texts.end(), s), texts.end()) << s;
}

}  // namespace
}  // namespace fluvanta
