// The banner file reader: sections, records, counts and the messages of bad
// files, on files written as the banner editor writes them.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/ErrorHandler.h"
#include "platform/ui/RecordingUi.h"
#include "platform/ui/UiService.h"
#include "common/printing/PlotState.h"
#include "printing/banners/BannerDefinition.h"
#include "support/TestSupport.h"

namespace fluvanta::test {
namespace {

class BannerFileTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPlotState(); }
    void TearDown() override { ResetPlotState(); }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // The signature and an A4 landscape paper, then `body`, lines ending CR LF.
    std::string banner(const std::string& body, const std::string& name = "site.ban") {
        std::string text = "Kyr Banner Definition, Version 1.0\r\nPaper Size\r\n16838,11906\r\n";
        for (char c : body) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return write(name, text);
    }
    BannerDefinition read(const std::string& path) {
        BannerDefinition d;
        EXPECT_TRUE(ReadBannerFile(path, d)) << path;
        return d;
    }
    TempDir dir;
    ScriptedUi user;
    UiOverride over{user};
};

TEST_F(BannerFileTest, SmallFileOfEveryKindOfElement) {
    const BannerDefinition d = read(banner(
        "Plot Space\n0,0,12000,10400\n"
        "Lines,1\n12000,0,12000,10400,0,,0,0.5\n"
        "Boxes,1\n12050,100,16700,11800,255,,2,0.35\n"
        "Texts,1\nSite Plan, Phase 2\n12100,200,15000,600\nArial,-1,0,0,14\n"
        "Variables,1\n7,12100,700,15000,1000\nArial,0,0,0,10,1\n"
        "Graphics,1\nlogo.png,12100,9000,13600,10000\n"
        "Arrow\nnorth.bmp,15500,9000,16500,10000\n"
        "PlotKey\n12100,1100,16600,3000\n"
        "PlotFeat,1\n12100,3100,16600,5000,1,2\n"));
    EXPECT_FLOAT_EQ(d.paperWidth, 16838);
    EXPECT_FLOAT_EQ(d.paperHeight, 11906);
    EXPECT_FALSE(d.rotated);
    ASSERT_EQ(d.plotSpaceCount(), 1);
    EXPECT_TRUE(d.plotSpaceIsDefined(0));
    EXPECT_FLOAT_EQ(d.plotSpace(0).x2, 12000);
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_EQ(d.lines[0], (BannerShape{12000, 0, 12000, 10400, 0.5f, 0, 0}));
    ASSERT_EQ(d.boxes.size(), 1u);
    EXPECT_EQ(d.boxes[0], (BannerShape{12050, 100, 16700, 11800, 0.35f, 255, 2}));
    ASSERT_EQ(d.texts.size(), 1u);
    EXPECT_EQ(d.texts[0].text, "Site Plan, Phase 2");
    EXPECT_FLOAT_EQ(d.texts[0].box.y2, 600);
    EXPECT_EQ(d.texts[0].fontName, "Arial");
    EXPECT_TRUE(d.texts[0].bold);
    EXPECT_FALSE(d.texts[0].italic);
    EXPECT_FLOAT_EQ(d.texts[0].fontSize, 14);
    ASSERT_EQ(d.variables.size(), 1u);
    EXPECT_EQ(d.variables[0].variable, bvScale);
    EXPECT_FLOAT_EQ(d.variables[0].box.x1, 12100);
    EXPECT_EQ(d.variables[0].plotWindow, 1);
    ASSERT_EQ(d.graphics.size(), 1u);
    EXPECT_EQ(d.graphics[0].fileName, "logo.png");
    EXPECT_FLOAT_EQ(d.graphics[0].y2, 10000);
    EXPECT_TRUE(d.hasArrow);
    EXPECT_EQ(d.arrow.fileName, "north.bmp");
    EXPECT_TRUE(d.hasPlotKey);
    EXPECT_FLOAT_EQ(d.plotKey.y2, 3000);
    ASSERT_EQ(d.plotFeatures.size(), 1u);
    EXPECT_EQ(d.plotFeatures[0].legendScope, 1);
    EXPECT_EQ(d.plotFeatures[0].legendKinds, 2);
    EXPECT_TRUE(user.boxes().empty());
}

TEST_F(BannerFileTest, NoBannerAndEmptyPathReadNothing) {
    for (const std::string path : {"", "No Banner"}) {
        BannerDefinition d;
        d.paperWidth = 100;
        d.rotated = true;
        d.lines.resize(3);
        ASSERT_TRUE(ReadBannerFile(path, d));
        EXPECT_EQ(d.plotSpaceCount(), 1);
        EXPECT_EQ(d.plotSpaceDefined, std::vector<bool>{false});  // parallel to the plot spaces
        EXPECT_FALSE(d.plotSpaceIsDefined(0));
        EXPECT_FALSE(d.rotated);
        EXPECT_TRUE(d.lines.empty());
        EXPECT_FLOAT_EQ(d.paperWidth, 100);  // left as it was
    }
    BannerDefinition d;
    d.rotated = true;
    EXPECT_FALSE(ReadBannerFile(dir.file("missing.ban"), d));
    EXPECT_FALSE(d.rotated);  // cleared before the file is looked for
    EXPECT_TRUE(user.boxes().empty());
}

// Each counted section keeps no more records than its head declares: the
// records after them, up to the next head, are passed over.
TEST_F(BannerFileTest, CountedSectionsKeepNoMoreThanTheyDeclare) {
    const BannerDefinition d = read(banner(
        "Texts,1\nSite Plan\n12100,200,15000,600\nArial,-1,0,0,14\nDo not scale\n12100,600,15000,900\nArial,0,0,0,9\n"
        "Graphics,1\nlogo.bmp,12100,9000,13600,10000\nseal.bmp,13700,9000,14700,10000\n"
        "Boxes,1\n12050,100,16700,11800,0\n12050,100,16700,5000,0\n"));
    ASSERT_EQ(d.texts.size(), 1u);
    EXPECT_EQ(d.texts[0].text, "Site Plan");
    ASSERT_EQ(d.graphics.size(), 1u);
    EXPECT_EQ(d.graphics[0].fileName, "logo.bmp");
    ASSERT_EQ(d.boxes.size(), 1u);
    EXPECT_FLOAT_EQ(d.boxes[0].y2, 11800);
}

// A banner that is there but cannot be opened (a socket stands in for a file
// another program holds) is not read as a banner.
TEST_F(BannerFileTest, ABannerThatCannotBeOpenedIsNotRead) {
    const std::string path = dir.file("held.ban");
    sockaddr_un at{};
    at.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof at.sun_path);
    std::memcpy(at.sun_path, path.c_str(), path.size() + 1);
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
    BannerDefinition d;
    EXPECT_FALSE(ReadBannerFile(path, d, BannerReadMessages::Quiet));
    EXPECT_TRUE(user.boxes().empty());
    // Shown: the file error is the one message; cancelling it reads nothing more.
    user.pushAnswer(vbCancel);
    EXPECT_FALSE(ReadBannerFile(path, d));
    const auto boxes = user.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].title.find("Read Banner File"), std::string::npos) << boxes[0].title;
    ::close(s);
}

struct BadFile {
    const char* name;
    const char* text;
    const char* message;  // ending of the box's text
};

TEST_F(BannerFileTest, BadFilesAreRefusedWithTheirReason) {
    const BadFile cases[] = {
        {"empty", "", " is invalid. It does not define the paper size."},
        {"blank lines", "\r\n   \r\n", " is invalid. It does not define the paper size."},
        {"signature only", "Kyr Banner Definition, Version 1.0\r\n",
         " is invalid. It does not define the paper size."},
        {"other case", "kyr banner definition, version 1.0\r\nPaper Size\r\n1,2\r\n",
         " is not an Kyr Banner Definition File"},
        {"head first", "Paper Size\r\n16838,11906\r\n", " is not an Kyr Banner Definition File"},
        {"truncated before the paper", "Kyr Banner Definition, Version 1.0\r\nLines,2\r\n0,0,1,1,0\r\nPaper",
         " is invalid. It does not define the paper size."},
        {"paper without a comma", "Kyr Banner Definition, Version 1.0\r\nPaper Size\r\n16838 11906\r\n",
         " is invalid. It does not define the paper size."},
    };
    for (const BadFile& c : cases) {
        user.clearEvents();
        const std::string path = write("bad.ban", c.text);
        user.pushAnswer(vbOK);
        BannerDefinition d;
        EXPECT_FALSE(ReadBannerFile(path, d)) << c.name;
        const auto boxes = user.boxes();
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].title, "Read Custom Banner") << c.name;
        EXPECT_EQ(boxes[0].icon, MsgIcon::Exclamation) << c.name;
        EXPECT_EQ(boxes[0].text, path + c.message) << c.name;
        // Quietly: the same answer, nothing shown.
        user.clearEvents();
        EXPECT_FALSE(ReadBannerFile(path, d, BannerReadMessages::Quiet)) << c.name;
        EXPECT_TRUE(user.boxes().empty()) << c.name;
    }
}

TEST_F(BannerFileTest, LeadingSpacesBeforeTheSignatureAndLoneCarriageReturns) {
    const std::string path = write("cr.ban", "   Kyr Banner Definition, Version 1.0 (editor 2)\rPaper Size\r200,300\r");
    const BannerDefinition d = read(path);
    EXPECT_FLOAT_EQ(d.paperWidth, 200);
    EXPECT_FLOAT_EQ(d.paperHeight, 300);
}

TEST_F(BannerFileTest, NumbersTooLargeForTheirFieldAreLeftOutAndNamed) {
    // A colour beyond 32 bits and a plot window beyond 16: those records are
    // left out, the rest of the banner is read, one box names the lines.
    const std::string path = banner(
        "Lines,3\n0,0,20,20,255\n0,0,10,10,99999999999\n0,0,30,30,0\n"
        "Variables,1\n7,1,2,3,4\nArial,0,0,0,9,40000\n");
    user.pushAnswer(vbOK);
    BannerDefinition d;
    EXPECT_TRUE(ReadBannerFile(path, d));
    ASSERT_EQ(d.lines.size(), 2u);
    EXPECT_FLOAT_EQ(d.lines[1].x2, 30);
    EXPECT_TRUE(d.variables.empty());
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].title, "Read Custom Banner");
    EXPECT_EQ(user.boxes()[0].text,
              path + " has numbers too large for their fields in lines 6, 9; they are left out.");
    // A list of banners asks nothing.
    user.clearEvents();
    EXPECT_TRUE(ReadBannerFile(path, d, BannerReadMessages::Quiet));
    EXPECT_TRUE(user.boxes().empty());
    // Eleven such lines (file lines 5 to 15): the box names the first ten.
    std::string lines = "Lines,11\n";
    for (int i = 0; i < 11; ++i) lines += "0,0,10,10,99999999999\n";
    const std::string many = banner(lines, "many.ban");
    user.clearEvents();
    user.pushAnswer(vbOK);
    EXPECT_TRUE(ReadBannerFile(many, d));
    EXPECT_TRUE(d.lines.empty());
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, many + " has numbers too large for their fields in lines "
                                           "5, 6, 7, 8, 9, 10, 11, 12, 13, 14 ...; they are left out.");
}

TEST_F(BannerFileTest, FileThatCannotBeReadAsksAndGivesFalse) {
    // A folder where the file should be: the file error question, Cancel.
    const std::string path = dir.file("folder.ban");
    std::filesystem::create_directory(path);
    user.pushAnswer(vbCancel);
    BannerDefinition d;
    EXPECT_FALSE(ReadBannerFile(path, d));
}

TEST_F(BannerFileTest, CountedSectionsStoreTheirDeclaredNumber) {
    const BannerDefinition d = read(banner(
        "Lines,2\n0,0,1,1,0\n0,0,2,2,0\n0,0,3,3,0\n"
        "Boxes,3\n0,0,1,1\n0,0,1,1,0\n"      // the first has 4 fields: ignored
        "1,1,2,2,0,77,4,1.5\n"));
    ASSERT_EQ(d.lines.size(), 2u);
    EXPECT_FLOAT_EQ(d.lines[1].x2, 2);
    EXPECT_EQ(d.lines[0].penStyle, 0);
    EXPECT_FLOAT_EQ(d.lines[0].penWidth, 0.2f);
    ASSERT_EQ(d.boxes.size(), 2u);
    EXPECT_EQ(d.boxes[1].penStyle, 4);
    EXPECT_FLOAT_EQ(d.boxes[1].penWidth, 1.5f);
    EXPECT_EQ(d.boxes[1].colour, 0);  // field 5, not field 6
}

TEST_F(BannerFileTest, TextsAndVariablesOnTheirLines) {
    const BannerDefinition d = read(banner(
        "Texts,3\nDropped\n0,0,10,10\nArial,1,0,0\n"            // a font line of 4 fields: not stored
        "\"Kept\"\n0,0\n\"Times New Roman\",True,1,-1,9\n"       // a box of 2 fields: zero box
        "Variables,2\n14,1,2,3\nArial,0,0,0,8\n"                 // a first line of 4 fields: variable 0
        "27,10,20,30,40\nArial,0,0,0,8,3\n"
        "Texts,9\nLast\n1,2,3,4\nArial,0,0,0,12"));            // repeated head: more variables records
    ASSERT_EQ(d.texts.size(), 1u);
    EXPECT_EQ(d.texts[0].text, "\"Kept\"");
    EXPECT_EQ(d.texts[0].box, BannerShape{});
    EXPECT_EQ(d.texts[0].fontName, "\"Times New Roman\"");
    EXPECT_FALSE(d.texts[0].bold);  // "True" reads 0
    EXPECT_TRUE(d.texts[0].italic);
    EXPECT_TRUE(d.texts[0].underline);
    ASSERT_EQ(d.variables.size(), 2u);
    EXPECT_EQ(d.variables[0].variable, 0);
    EXPECT_EQ(d.variables[0].box, BannerShape{});
    EXPECT_EQ(d.variables[0].plotWindow, 0);
    EXPECT_EQ(d.variables[1].variable, bvSurveyor);
    EXPECT_FLOAT_EQ(d.variables[1].box.y2, 40);
    EXPECT_EQ(d.variables[1].plotWindow, 3);
}

// Each field in its own place: a font line's flags are bold, italic and
// underline in fields 2, 3 and 4, the size in 5; a line or box of seven
// fields has its pen style in field 7 and the default width 0.2 mm.
TEST_F(BannerFileTest, FontFlagsAndPenFieldsByPosition) {
    const BannerDefinition d = read(banner(
        "Texts,2\nItalic only\n0,0,10,10\nArial,0,1,0,10\nUnderlined only\n0,0,10,10\nArial,0,0,1,0\n"
        "Boxes,1\n2,2,3,3,0,,3\n"));
    ASSERT_EQ(d.texts.size(), 2u);
    EXPECT_FALSE(d.texts[0].bold);
    EXPECT_TRUE(d.texts[0].italic);
    EXPECT_FALSE(d.texts[0].underline);
    EXPECT_FLOAT_EQ(d.texts[0].fontSize, 10);
    EXPECT_FALSE(d.texts[1].italic);
    EXPECT_TRUE(d.texts[1].underline);
    EXPECT_FLOAT_EQ(d.texts[1].fontSize, 0);
    ASSERT_EQ(d.boxes.size(), 1u);
    EXPECT_EQ(d.boxes[0], (BannerShape{2, 2, 3, 3, 0.2f, 0, 3}));
}

// A variable keeps its font; its section stores no more than it declares.
// A legend box needs its four corners; its scope (field 5) and its kinds
// (field 6) are 0 where the record stops before them; a fourth box past
// the three declared is not read.
TEST_F(BannerFileTest, VariableFontsAndLegendFieldsWhenPresent) {
    const BannerDefinition d = read(banner(
        "Variables,1\n7,1,2,3,4\nTimes New Roman,0,1,0,11\n8,1,2,3,4\nArial,0,0,0,9\n"
        "PlotFeat,3\n10,20,30\n10,20,30,40\n11,21,31,41,1\n12,22,32,42,1,2\n13,23,33,43\n"));
    ASSERT_EQ(d.variables.size(), 1u);
    EXPECT_EQ(d.variables[0].variable, bvScale);
    EXPECT_EQ(d.variables[0].fontName, "Times New Roman");
    EXPECT_TRUE(d.variables[0].italic);
    EXPECT_FLOAT_EQ(d.variables[0].fontSize, 11);
    struct Legend {
        float x1, y1, x2, y2;
        std::int16_t scope, kinds;
    };
    const Legend expected[] = {{10, 20, 30, 40, 0, 0}, {11, 21, 31, 41, 1, 0}, {12, 22, 32, 42, 1, 2}};
    ASSERT_EQ(d.plotFeatures.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const BannerPlotFeature& f = d.plotFeatures[i];
        const Legend& e = expected[i];
        EXPECT_FLOAT_EQ(f.x1, e.x1) << i;
        EXPECT_FLOAT_EQ(f.y1, e.y1) << i;
        EXPECT_FLOAT_EQ(f.x2, e.x2) << i;
        EXPECT_FLOAT_EQ(f.y2, e.y2) << i;
        EXPECT_EQ(f.legendScope, e.scope) << i;
        EXPECT_EQ(f.legendKinds, e.kinds) << i;
    }
}

// A banner file cut short: the banner editor writes every record its heads
// promise, so a file that ends before its last section has them all, or
// inside a text or a variable, has lost its end and is not used.
constexpr const char* kSiteBannerLines[] = {
    "Kyr Banner Definition, Version 1.0",          // 1
    "Paper Size",                                  // 2
    "16838,11906",                                 // 3
    "Plot Space",                                  // 4
    "0,0,12000,10400",                             // 5
    "Lines,2",                                     // 6
    "12000,0,12000,10400,0,,0,0.5",                // 7
    "12000,5000,16838,5000,0,,0,0.35",             // 8
    "Texts,2",                                     // 9
    "Site Plan",                                   // 10
    "12100,200,15000,600",                         // 11
    "Arial,-1,0,0,14",                             // 12
    "Do not scale",                                // 13
    "12100,600,15000,900",                         // 14
    "Arial,0,0,0,9",                               // 15
    "Variables,1",                                 // 16
    "7,12100,700,15000,1000",                      // 17
    "Arial,0,0,0,10,0",                            // 18
    "Arrow",                                       // 19
    "north.bmp,15500,9000,16500,10000",            // 20
    "PlotKey",                                     // 21
    "12100,1100,16600,3000",                       // 22
    "PlotFeat,1",                                  // 23
    "12100,3100,16600,5000,0,0",                   // 24
};

// The first `count` lines of the site banner, each ended CR LF.
std::string SiteBannerHead(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += std::string(kSiteBannerLines[i]) + "\r\n";
    return text;
}

TEST_F(BannerFileTest, AFileCutShortIsNotUsed) {
    struct Cut {
        std::size_t lines;  // lines kept
        const char* where;
    };
    const Cut cuts[] = {
        {4, "after the plot space head"},   {6, "after the lines head"},
        {7, "after the first of two lines"}, {10, "after a text's wording"},
        {11, "after a text's box"},          {13, "after the second text's wording"},
        {17, "inside the variable"},         {19, "after the arrow head"},
        {21, "after the plot key head"},     {23, "after the legend head"},
    };
    for (const Cut& c : cuts) {
        user.clearEvents();
        const std::string path = write("cut.ban", SiteBannerHead(c.lines));
        user.pushAnswer(vbOK);
        BannerDefinition d;
        EXPECT_FALSE(ReadBannerFile(path, d)) << c.where;
        const auto boxes = user.boxes();
        ASSERT_EQ(boxes.size(), 1u) << c.where;
        EXPECT_EQ(boxes[0].title, "Read Custom Banner") << c.where;
        EXPECT_EQ(boxes[0].icon, MsgIcon::Exclamation) << c.where;
        EXPECT_EQ(boxes[0].text,
                  path + " ends before its last section is complete: the file has been cut short, so it has "
                         "not been used.")
            << c.where;
        user.clearEvents();
        EXPECT_FALSE(ReadBannerFile(path, d, BannerReadMessages::Quiet)) << c.where;
        EXPECT_TRUE(user.boxes().empty()) << c.where;
    }
    // What was read before the end stays in the definition: the first text
    // whole, the second left out.
    BannerDefinition d;
    user.clearEvents();
    user.pushAnswer(vbOK);
    EXPECT_FALSE(ReadBannerFile(write("cut.ban", SiteBannerHead(14)), d));
    ASSERT_EQ(d.texts.size(), 1u);
    EXPECT_EQ(d.texts[0].text, "Site Plan");
}

TEST_F(BannerFileTest, WholeFilesAreUsedWithOrWithoutTheLastLineEnd) {
    const std::size_t all = std::size(kSiteBannerLines);
    std::string unended = SiteBannerHead(all);
    unended.resize(unended.size() - 2);
    // A text dropped for a short font line still counts as one of the
    // section's records: the file is whole.
    std::string dropped = SiteBannerHead(8) + "Texts,3\r\n";
    for (std::size_t i = 9; i < 15; ++i) dropped += std::string(kSiteBannerLines[i]) + "\r\n";
    dropped += "Legend\r\n1,2,3,4\r\nArial,0,0,0\r\n";
    for (const std::string& text : {SiteBannerHead(all), unended, SiteBannerHead(15), dropped}) {
        user.clearEvents();
        BannerDefinition d;
        EXPECT_TRUE(ReadBannerFile(write("whole.ban", text), d)) << text;
        EXPECT_TRUE(user.boxes().empty()) << text;
        EXPECT_EQ(d.texts.size(), 2u) << text;
    }
    // The last record of a text or a variable on the file's last line.
    BannerDefinition d = read(banner("Texts,2\nWhole\n1,2,3,4\nArial,0,0,0,12\nLast\n1,2,3,4\nArial,0,0,0,12"));
    ASSERT_EQ(d.texts.size(), 2u);
    EXPECT_EQ(d.texts[1].text, "Last");
    d = read(banner("Variables,2\n8,1,2,3,4\nArial,0,0,0,10\n9,1,2,3,4\nArial,0,0,0,10"));
    EXPECT_EQ(d.variables.size(), 2u);
    EXPECT_TRUE(user.boxes().empty());
}

TEST_F(BannerFileTest, HeadsRepeatedBracketedAndRotate) {
    gPlotWindows[0] = PlotWindowRecord{1, 2, 3, 500, 0};
    const BannerDefinition d = read(banner(
        "Plot Space\n0,0,100,100\n"
        "Lines,5\n0,0,1,1,0\nRotate\n0,0,2,2,0\n"
        "Plot Space\n0,0,3,3,0\n"           // a plain head seen before: still lines
        "[Plot Space 2]\n10,10,20,20\n"
        "[Plot Space 3]\n30,30,40,40\n50,50,60,60\n"
        "Texts,1\nArrow keys\n"           // a text beginning with a head word is a head
        "PlotKey\n12100,1100,16600,3000\n"));
    EXPECT_TRUE(d.rotated);
    EXPECT_EQ(d.lines.size(), 3u);
    ASSERT_EQ(d.plotSpaceCount(), 4);
    EXPECT_FLOAT_EQ(d.plotSpace(3).x1, 50);
    EXPECT_TRUE(d.plotSpaceIsDefined(3));
    EXPECT_FALSE(d.plotSpaceIsDefined(4));
    EXPECT_EQ(d.plotSpace(4), BannerShape{});
    EXPECT_TRUE(d.texts.empty());
    EXPECT_FALSE(d.hasArrow);  // "Arrow keys" has too few fields for an arrow
    // Lengthened as far as the four plot spaces need, no further.
    ASSERT_EQ(gPlotWindows.size(), 4u);
    EXPECT_EQ(gPlotWindows[0].Scale, 500);  // kept
}

TEST_F(BannerFileTest, NoPlotSpaceReadsAsZeroAndUndefined) {
    const BannerDefinition d = read(banner("Lines,1\n0,0,1,1,0\n"));
    EXPECT_EQ(d.plotSpaceCount(), 0);
    EXPECT_FALSE(d.plotSpaceIsDefined(0));
    EXPECT_EQ(d.plotSpace(0), BannerShape{});
}

TEST(BannerVariableNames, TwentyEightInTheirOrder) {
    const auto& n = BannerVariableNames();
    EXPECT_STREQ(n[0], "Rotation");
    EXPECT_STREQ(n[7], "Scale");
    EXPECT_STREQ(n[14], "Notes");
    EXPECT_STREQ(n[17], "Isopachyte Interval");
    EXPECT_STREQ(n[23], "Projection Type");
    EXPECT_STREQ(n[27], "Surveyor");
    double a = 0, b = 0, c = 0, d = 0;
    ResetExtents(a, b, c, d);
    EXPECT_EQ(a, 1e20);
    EXPECT_EQ(b, 1e20);
    EXPECT_EQ(c, -1e20);
    EXPECT_EQ(d, -1e20);
}

}  // namespace
}  // namespace fluvanta::test
