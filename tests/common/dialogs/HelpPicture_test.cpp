// The help picture window's logic: fitting the picture box, and the pictures
// by name.
#include "common/dialogs/HelpPicture.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

TEST(HelpPicture, TheBoxKeepsThePicturesShape) {
    struct Case {
        const char* what;
        double W, H;
        double width, height;
    } cases[] = {
        // narrow and tall: fitted to the width
        {"narrow and tall", 3000, 8000, 2760, 2760 * kHelpPictureRatio},
        // taller than wide, but the width's height would not fit: fitted to the height
        {"almost square", 6000, 7000, 6460 / kHelpPictureRatio, 6460},
        // wide and low: fitted to the height, 240 below the box
        {"wide and low", 9000, 3000, 2340 / kHelpPictureRatio, 2340},
        // the design window, inner size 3645 x 5055, status bar 300
        {"as designed", 3645, 5055, 4515 / kHelpPictureRatio, 4515},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HelpPictureSize box = FitHelpPicture(c.W, c.H, 300, 120, 120);
        EXPECT_NEAR(box.width, c.width, 1e-9);
        EXPECT_NEAR(box.height, c.height, 1e-9);
        EXPECT_NEAR(box.height / box.width, kHelpPictureRatio, 1e-9);
    }
}

// Every picture a window asks for by name: the library editor's Help menu and
// the report windows' Font Help (manhole details, pipe details, long section).
TEST(HelpPicture, EveryNamedPictureIsBuiltIn) {
    for (const char* name : {"HELP_NODELIB", "HELP_FEATURE_P", "HELP_PIPELIB", "help_pipelib", "HELP_MDR",
                             "HELP_PDR", "HELP_LSR"}) {
        SCOPED_TRACE(name);
        PicturePtr p = HelpPicture(name);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->width, 560);
        EXPECT_EQ(p->height, 798);
    }
    // A name with no picture (the clash reports have none) and no name: none, no message.
    EXPECT_EQ(HelpPicture("HELP_CLASH"), nullptr);
    EXPECT_EQ(HelpPicture(""), nullptr);
}

}  // namespace
}  // namespace fluvanta
