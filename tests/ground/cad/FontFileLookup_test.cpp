#include "ground/cad/FontFileLookup.h"

#include <gtest/gtest.h>

#include "common/display/PlanDisplayState.h"
#include "platform/cad/FontFiles.h"
#include "platform/runtime/TextFile.h"

using namespace fluvanta;

namespace {
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

TEST(FontFileLookup, StyleWordsAreStripped) {
    struct Case {
        const char* face;
        const char* stripped;
    } cases[] = {{"Arial Bold Italic", "Arial"}, {"Courier New Bold", "Courier New"}, {"Futura Md BT", "Futura Md"},
                 {"Swiss 721 Blk Cn", "Swiss 721"}, {" Bold", " Bold"}, {"Times New Roman", "Times New Roman"},
                 {"Gill Sans bold", "Gill Sans"},
                 // A word is cut from the second character on; only its first
                 // occurrence counts, so one at the first character is kept.
                 {"Q Bold", "Q"}, {" Bold Bold", " Bold Bold"}};
    for (const Case& c : cases) EXPECT_EQ(StripFontStyleWords(c.face), c.stripped) << c.face;
}

// The machine's fonts: the Liberation families stand in for the Windows ones.
TEST(FontFileLookup, InstalledFacesGiveTheirFiles) {
    std::string arial = "Arial";
    std::string file = GetFontFileName(arial, "Arial");
    if (FontFileOfFamily("Liberation Sans").empty()) GTEST_SKIP() << "no Liberation fonts here";
    EXPECT_TRUE(FileExists(file)) << file;
    EXPECT_TRUE(EndsWith(file, "LiberationSans-Regular.ttf")) << file;
    std::string courier = "Courier New Bold";
    EXPECT_TRUE(EndsWith(GetFontFileName(courier, "Arial"), "LiberationMono-Regular.ttf"));
    EXPECT_EQ(courier, "Courier New Bold");  // the caller's name is kept
    // An empty name takes the plan font, in the caller's variable too.
    std::string empty;
    EXPECT_TRUE(EndsWith(GetFontFileName(empty, "Times New Roman"), "LiberationSerif-Regular.ttf"));
    EXPECT_EQ(empty, "Times New Roman");
    // A face of the Arial family without its own file takes Arial's.
    std::string black = "arial black";
    EXPECT_TRUE(EndsWith(GetFontFileName(black, "Arial"), "LiberationSans-Regular.ttf"));
}

TEST(FontFileLookup, FacesThatAreNotInstalledGiveTxt) {
    for (const char* face : {"Futura Md BT", "Desdemona", "No Such Face 12"}) {
        std::string name = face;
        EXPECT_EQ(GetFontFileName(name, "Arial"), "txt") << face;
    }
    // Fontconfig's nearest substitute does not count.
    EXPECT_EQ(FontFileOfFamily("Helvetica Neue Condensed Made Up"), "");
    EXPECT_EQ(FontFileOfFamily(""), "");
}
