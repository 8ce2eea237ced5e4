#include "platform/cad/CadDrawing.h"

#include <gtest/gtest.h>

namespace fluvanta::cad {
namespace {

// The box of a multiline text stands on the side of its insertion point that
// its attachment gives: "ABCDE" 2 high is taken as 5 letters of 0.8 of the
// height, 8 wide, and one line, 2 high. At (400100, 200200) top right it
// runs from 400092 to 400100 and from 200198 to 200200; middle centre it is
// centred on the point; bottom right it stands above and left of it. Turned
// a quarter (running north), top right: its right end is the point, so it
// runs 8 south of it, and its top is the point's side, so its body is east.
TEST(CadDrawingBoxes, AMultilineTextStandsWhereItsAttachmentPutsIt) {
    const struct Case {
        std::int16_t attachment;
        bool turned;
        Point3 lo, hi;
    } cases[] = {
        {1, false, {400100, 200198, 0}, {400108, 200200, 0}},
        {3, false, {400092, 200198, 0}, {400100, 200200, 0}},
        {5, false, {400096, 200199, 0}, {400104, 200201, 0}},
        {8, false, {400096, 200200, 0}, {400104, 200202, 0}},
        {9, false, {400092, 200200, 0}, {400100, 200202, 0}},
        {3, true, {400100, 200192, 0}, {400102, 200200, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.attachment) + (c.turned ? " turned" : ""));
        Drawing d;
        Entity e;
        e.type = "MTEXT";
        MTextData t;
        t.insertion = {400100, 200200, 0};
        t.height = 2;
        t.text = "ABCDE";
        t.attachment = c.attachment;
        if (c.turned) t.xDirection = Point3{0, 1, 0};
        e.data = t;
        Point3 lo, hi;
        ASSERT_TRUE(BoundingBox(d, e, lo, hi));
        EXPECT_NEAR(lo.x, c.lo.x, 1e-9);
        EXPECT_NEAR(lo.y, c.lo.y, 1e-9);
        EXPECT_NEAR(hi.x, c.hi.x, 1e-9);
        EXPECT_NEAR(hi.y, c.hi.y, 1e-9);
    }
}

}  // namespace
}  // namespace fluvanta::cad
