// The live section window's layout in twips: the picture beside the info
// list and grid at the splitter's share, the picture's height below the
// toolbar, and the full view drawn again only when the picture got room.
#include "sections/live/SectionWindowLayout.h"

#include <gtest/gtest.h>

namespace fluvanta::sections {
namespace {

// The window much as designed (12000 twips across outside), the info list
// shown at the default share of 0.75.
SectionWindowMetrics Designed() {
    SectionWindowMetrics m;
    m.insideWidth = 11880;
    m.insideHeight = 3500;
    m.outsideWidth = 12000;
    m.insideTop = 0;
    m.toolbarHeight = 420;
    m.statusBarHeight = 300;
    m.splitterWidth = 60;
    m.pictureHeight = 2700;
    m.listVisible = true;
    return m;
}

TEST(SectionWindowLayout, InfoListBesideThePictureAtTheSplittersShare) {
    const SectionWindowLayout l = LayOutSectionWindow(Designed(), 0.75);
    ASSERT_TRUE(l.pictureWidthSet);
    ASSERT_TRUE(l.infoPlaced);
    EXPECT_DOUBLE_EQ(l.splitter.left, 8910);
    EXPECT_DOUBLE_EQ(l.splitter.top, -500);
    EXPECT_DOUBLE_EQ(l.splitter.height, 4500);
    EXPECT_DOUBLE_EQ(l.pictureWidth, 8910);
    EXPECT_DOUBLE_EQ(l.list.left, 8970);
    EXPECT_DOUBLE_EQ(l.list.width, 3030);  // from the outside width
    EXPECT_DOUBLE_EQ(l.grid.left, 8970);
    EXPECT_DOUBLE_EQ(l.grid.width, 2910);  // from the inside width
    EXPECT_DOUBLE_EQ(l.list.top, 440);
    EXPECT_DOUBLE_EQ(l.grid.top, 440);
    EXPECT_DOUBLE_EQ(l.grid.height, 2600);  // the picture's height before, less 100
    ASSERT_TRUE(l.pictureHeightSet);
    EXPECT_DOUBLE_EQ(l.pictureHeight, 2780);
    EXPECT_DOUBLE_EQ(l.list.height, 2780);  // then the picture's new height
    EXPECT_TRUE(l.fullView);
}

TEST(SectionWindowLayout, WidthAndHeightCases) {
    struct Case {
        const char* name;
        double width, height;
        bool listVisible;
        double infoProp;
        bool widthSet;
        double pictureWidth;
        bool heightSet;  // and the full view redrawn
        double listHeight;
    };
    const std::vector<Case> cases = {
        {"list hidden: the whole width", 11880, 3500, false, 0.75, true, 11880, true, 2780},
        {"splitter dropped at 60 per cent", 10000, 3500, true, 0.6, true, 6000, true, 2780},
        {"width of 200: left alone", 200, 3500, true, 0.75, false, 0, true, 2780},
        {"just over 200 across", 201, 3500, false, 0.75, true, 201, true, 2780},
        {"200 below the bars: no height, no redraw", 11880, 920, true, 0.75, true, 8910, false, 2300},
        {"201 below the bars", 11880, 921, true, 0.75, true, 8910, true, 201},
    };
    for (const Case& c : cases) {
        SectionWindowMetrics m = Designed();
        m.insideWidth = c.width;
        m.insideHeight = c.height;
        m.listVisible = c.listVisible;
        const SectionWindowLayout l = LayOutSectionWindow(m, c.infoProp);
        EXPECT_EQ(l.pictureWidthSet, c.widthSet) << c.name;
        if (c.widthSet) { EXPECT_DOUBLE_EQ(l.pictureWidth, c.pictureWidth) << c.name; }
        EXPECT_EQ(l.infoPlaced, c.widthSet && c.listVisible) << c.name;
        EXPECT_EQ(l.pictureHeightSet, c.heightSet) << c.name;
        EXPECT_EQ(l.fullView, c.heightSet) << c.name;
        if (c.widthSet && c.listVisible) { EXPECT_DOUBLE_EQ(l.list.height, c.listHeight) << c.name; }
        if (c.heightSet) { EXPECT_DOUBLE_EQ(l.pictureHeight, c.height - 720) << c.name; }
    }
}

}  // namespace
}  // namespace fluvanta::sections
