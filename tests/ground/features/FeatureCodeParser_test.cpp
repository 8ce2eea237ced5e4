#include "ground/features/FeatureCodeParser.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <gtest/gtest.h>

#include "common/ProjectSettings.h"
#include "common/TextHelpers.h"
#include "ground/cad/CadKeys.h"
#include "ground/cad/CadLayerData.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

using namespace fluvanta;
using namespace fluvanta::ground;

namespace {

// Lines FENCE# (string numbers of one digit), KERB, WALL (a definition with
// sizes, height, texture and Scale To Next); points TREE (sizes 1.5 x 2) and
// DUMMYPT (drawn as .DUMMY).
struct Parse : testing::Test {
    std::vector<LineFeatureDef> lines{1};
    std::int16_t lineCount = 0;
    std::vector<PointFeatureDef> points{1};
    std::int16_t pointCount = 0;
    SplitArray<LineFeatureRecord> records;
    std::int32_t count = 0;
    bool nl = false;
    FeatureCodeParser parser;

    void SetUp() override {
        ResetWidthCentred();
        addLine("FENCE", 1);
        addLine("KERB", 0);
        LineFeatureDef& wall = addLine("WALL", 0);
        wall.sizeX = 0.3f;
        wall.sizeY = -0.5f;
        wall.height = 1.2f;
        wall.texture = "/textures/brick.bmp";
        wall.scaleToNext1 = true;
        PointFeatureDef tree;
        tree.code = FixedText32("TREE");
        tree.codeReference = FixedText32(".TREE");
        tree.sizeX = 1.5f;
        tree.sizeY = 2;
        points.push_back(tree);
        PointFeatureDef dummy;
        dummy.code = FixedText32("DUMMYPT");
        dummy.codeReference = FixedText32(".DUMMY");
        dummy.sizeX = 4;
        points.push_back(dummy);
        pointCount = 2;
        SortFeatureDefs(lines, lineCount, points, pointCount);
    }
    void TearDown() override { ResetWidthCentred(); }
    LineFeatureDef& addLine(const char* code, int hash) {
        LineFeatureDef d;
        d.code = FixedText32(code);
        d.hashDigits = static_cast<std::int16_t>(hash);
        d.use = true;
        lines.push_back(d);
        lineCount = static_cast<std::int16_t>(lines.size() - 1);
        return lines.back();
    }
    std::int16_t lineIndex(const char* code) const {
        for (int i = 1; i <= lineCount; ++i)
            if (lines[i].code.rfind(code, 0) == 0 && lines[i].code[std::strlen(code)] == ' ')
                return static_cast<std::int16_t>(i);
        return 0;
    }
    std::int32_t parse(std::string_view label) {
        FeatureParseTarget t{points, pointCount, lines, lineCount, records, count};
        const std::int32_t before = count;
        parser.parse(label, t, nl);
        return count - before;
    }
    // The record of one line code with its parameters.
    const LineFeatureRecord& one(const std::string& label) {
        const std::int32_t n = parse(label);
        EXPECT_EQ(n, 1) << label;
        return records[count];
    }
};

}  // namespace

TEST_F(Parse, TokensAreSeparatedBySpacesSemicolonsAndTabs) {
    for (const char* label : {"FENCE1 KERB", "FENCE1;KERB", "FENCE1\tKERB", "FENCE1    KERB"}) {
        count = 0;
        ASSERT_EQ(parse(label), 2) << label;
        EXPECT_EQ(records[1].lineDefIndex, lineIndex("FENCE"));
        EXPECT_EQ(records[1].stringNumber, 1);
        EXPECT_EQ(records[2].lineDefIndex, lineIndex("KERB"));
    }
    EXPECT_EQ(parse(""), 0);
    EXPECT_EQ(parse("TREE"), 0);    // a point code alone makes no record
    EXPECT_EQ(parse("UNKNOWN/S2"), 0);  // no definition: passed over
    // A token that begins with "/" is a code of its own, with no parameters.
    EXPECT_EQ(parse("/KERB"), 0);
    EXPECT_EQ(parse("/KERB/S2"), 0);
}

TEST_F(Parse, AngleBracketTextsJoinTokens) {
    EXPECT_EQ(parse("TREE/<big oak tree> FENCE1"), 1);
    EXPECT_EQ(records[count].lineDefIndex, lineIndex("FENCE"));
    // Without a closing ">", the rest of the label is the text.
    EXPECT_EQ(parse("TREE/<big oak FENCE1 KERB"), 0);
    EXPECT_EQ(parse("KERB/<"), 1);
    // Only a ">" after the "/<" closes its text: one before it does not.
    EXPECT_EQ(parse("KERB/x>/<big FENCE1 oak>"), 1);
    // Only a token with an open text joins: the codes before it stand alone.
    EXPECT_EQ(parse("FENCE1 KERB/<edge stone>"), 2);
    EXPECT_EQ(records[count - 1].lineDefIndex, lineIndex("FENCE"));
    EXPECT_EQ(records[count].lineDefIndex, lineIndex("KERB"));
    // A text closed within its part leaves the parts after it as they are;
    // a "/" inside a text starts no parameter.
    EXPECT_FLOAT_EQ(one("KERB/<edge>/S2").sizeY, 2);
    const LineFeatureRecord& slashed = one("KERB/<a/S2>/W3");
    EXPECT_FLOAT_EQ(slashed.sizeY, 3);
    EXPECT_FLOAT_EQ(one("KERB/<a/L2/b>").sizeX, 0);
}

TEST_F(Parse, JoinNumberIsTheLastPlainNumber) {
    const LineFeatureRecord& r = one("FENCE2/2.5/-3");
    EXPECT_EQ(r.joinPoint, -3);
    EXPECT_EQ(r.joinOffset, -3);
    EXPECT_EQ(r.stringNumber, 2);
    EXPECT_EQ(one("KERB/-1").joinPoint, -1);
    // A plus sign, an exponent (1 x 10^1) and an empty part between two
    // slashes: each still one plain number.
    EXPECT_EQ(one("KERB/+2").joinPoint, 2);
    EXPECT_EQ(one("KERB/1E1").joinPoint, 10);
    EXPECT_EQ(one("kerb//-1").joinPoint, -1);
    // A part that is no number ("2m") leaves the join as the number before it.
    EXPECT_EQ(one("KERB/-2/2m").joinPoint, -2);
    // A fraction rounds to the nearest point, a half to the even one:
    // -1.4 to -1, 2.5 to 2, 3.5 to 4, -2.5 to -2.
    EXPECT_EQ(one("KERB/-1.4").joinPoint, -1);
    EXPECT_EQ(one("KERB/2.5").joinPoint, 2);
    EXPECT_EQ(one("KERB/3.5").joinOffset, 4);
    EXPECT_EQ(one("KERB/-2.5").joinPoint, -2);
}

TEST_F(Parse, SizeWidthAndLengthParameters) {
    struct Case {
        const char* label;
        float sizeX, sizeY, lengthDivisor;
        bool centred;
    } cases[] = {
        {"KERB/S2", 0, 2, 0, false},
        {"KERB/s2", 0, 2, 0, false},   // small letters
        {"KERB/L+2", 0, 0, 2, false},  // a length divisor
        {"KERB/L2", 2, 0, 0, false},
        {"KERB/L2/S3", 2, 3, 0, false},
        {"KERB/L+2/L+", 0, 0, 0, false},  // a later L+ with no number sets it back to 0
        {"KERB/W3", 0, 3, 0, false},
        {"KERB/WC4", 0, 4, 0, true},
        {"KERB/B7", 0, 0, 0, false},  // B is no code letter
        {"KERB/Z9/XYZ/y/R2/D3", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        ResetWidthCentred();
        const LineFeatureRecord& r = one(c.label);
        EXPECT_FLOAT_EQ(r.sizeY, c.sizeY) << c.label;
        EXPECT_FLOAT_EQ(r.lengthDivisor, c.lengthDivisor) << c.label;
        EXPECT_EQ(r.widthCentred, c.centred) << c.label;
        EXPECT_FLOAT_EQ(r.sizeX, c.sizeX) << c.label;
    }
}

TEST_F(Parse, CurveModesOfStcv) {
    struct Case {
        const char* p;
        int mode;
    } cases[] = {{"STCV", 3}, {"STCV1", 1}, {"STCV0", 3}, {"STCV7", 0},
                 {"STCV-1", -1}, {"STCV2.5", 2}, {"STCV3", 3}, {"STCV3.5", 0}, {"S", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(one(std::string("KERB/") + c.p).curveMode, c.mode) << c.p;
    EXPECT_TRUE(one("KERB/ST").startsLine);
    EXPECT_FALSE(one("KERB/STX").startsLine);
}

TEST_F(Parse, RectangleWidthsOfRclAndRcr) {
    struct Case {
        const char* p;
        double width;
    } cases[] = {{"RCL", -999}, {"RCL2.5", -2.5}, {"RCL-2.5", -2.5}, {"RCR", 999}, {"RCR-3", 3}, {"RCR4", 4}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(one(std::string("KERB/") + c.p).rectangleWidth, c.width) << c.p;
}

TEST_F(Parse, FiguresFromPointCodes) {
    // TREE/REC5: a rectangle line carrying the tree's sizes where it gave none.
    const LineFeatureRecord& rec = one("TREE/REC5");
    EXPECT_EQ(rec.lineDefIndex, -1);
    EXPECT_EQ(rec.lineKind, 1);
    EXPECT_FLOAT_EQ(rec.figureSize, 5);
    EXPECT_FLOAT_EQ(rec.sizeY, 5);
    EXPECT_FLOAT_EQ(rec.sizeX, 1.5f);
    EXPECT_TRUE(rec.startsLine);
    EXPECT_TRUE(rec.closeLine);
    EXPECT_EQ(parse("TREE/REC"), 0);

    const LineFeatureRecord& sqr = one("TREE/SQR");
    EXPECT_EQ(sqr.lineDefIndex, -2);
    EXPECT_EQ(sqr.lineKind, 2);
    EXPECT_FLOAT_EQ(sqr.sizeX, 1.5f);
    EXPECT_FLOAT_EQ(sqr.sizeY, 2);
    EXPECT_GT(sqr.figurePointDefIndex, 0);
    const std::int16_t tree = sqr.figurePointDefIndex;
    // A bare SQR after it takes nothing from the tree.
    const LineFeatureRecord& bare = one("SQR");
    EXPECT_EQ(bare.lineDefIndex, -2);
    EXPECT_EQ(bare.lineKind, 2);
    EXPECT_EQ(bare.figurePointDefIndex, 0);
    EXPECT_FLOAT_EQ(bare.sizeX, 0);
    EXPECT_EQ(one("REC").lineDefIndex, -1);
    // A figure has no definition to lend it a break line kind.
    EXPECT_EQ(one("REC").breakline, 0);
    EXPECT_EQ(one("TREE/SQR").breakline, 0);
    // A code without a definition of its own takes its width as its length.
    EXPECT_FLOAT_EQ(one("SQR/W2").sizeX, 2);

    const LineFeatureRecord& circle = one("TREE/SQR/C5");
    EXPECT_EQ(circle.lineDefIndex, -3);
    EXPECT_EQ(circle.lineKind, 3);
    EXPECT_FLOAT_EQ(circle.figureSize, 5);
    // The second figure code still names the tree: its length comes from it.
    EXPECT_EQ(circle.figurePointDefIndex, tree);
    EXPECT_FLOAT_EQ(circle.sizeX, 1.5f);
    EXPECT_FLOAT_EQ(circle.sizeY, 5);

    // A point drawn as .DUMMY lends nothing.
    EXPECT_EQ(one("DUMMYPT/SQR").figurePointDefIndex, 0);

    // A line code with a figure keeps its definition.
    const LineFeatureRecord& fence = one("FENCE1/REC4");
    EXPECT_EQ(fence.lineDefIndex, lineIndex("FENCE"));
    EXPECT_EQ(fence.lineKind, 1);
    EXPECT_FLOAT_EQ(fence.figureSize, 4);
    EXPECT_TRUE(fence.startsLine && fence.closeLine);
}

TEST_F(Parse, CirclesNeedAPositiveSize) {
    EXPECT_EQ(one("KERB/C5").lineKind, 3);
    EXPECT_EQ(one("KERB/C5X").lineKind, 3);
    const LineFeatureRecord& small = one("KERB/C0.5");  // any size above nothing
    EXPECT_EQ(small.lineKind, 3);
    EXPECT_FLOAT_EQ(small.figureSize, 0.5f);
    EXPECT_TRUE(small.startsLine && small.closeLine);  // a circle is one closed record
    for (const char* p : {"C0", "C-1", "CX"}) EXPECT_EQ(one(std::string("KERB/") + p).lineKind, 0) << p;
    EXPECT_TRUE(one("KERB/CL").closeLine);
    EXPECT_EQ(one("KERB/CL5").lineKind, 0);
}

TEST_F(Parse, WidthCentringCarriesFromLabelToLabel) {
    EXPECT_TRUE(one("KERB/WC4").widthCentred);
    EXPECT_TRUE(one("KERB").widthCentred);
    EXPECT_TRUE(one("FENCE1/WC").widthCentred);  // WC alone changes nothing
    EXPECT_FALSE(one("FENCE1/W3").widthCentred);
    EXPECT_FALSE(one("KERB").widthCentred);
    EXPECT_TRUE(one("KERB/WX").widthFromLastPoint);
    // A new model starts uncentred.
    one("KERB/WC1");
    ResetWidthCentred();
    EXPECT_FALSE(one("KERB").widthCentred);
}

TEST_F(Parse, FlagsAndValues) {
    parse("KERB/NL");
    EXPECT_TRUE(nl);
    parse("KERB/NLX");
    EXPECT_FALSE(nl);
    parse("KERB/N");
    EXPECT_FALSE(nl);
    EXPECT_TRUE(one("KERB/DSQ2").diagonalSquare);
    EXPECT_FALSE(one("KERB/D").diagonalSquare);
    EXPECT_DOUBLE_EQ(one("KERB/IL12.5").ilValue, 12.5);
    EXPECT_DOUBLE_EQ(one("KERB/IL5").ilValue, 5);
    EXPECT_DOUBLE_EQ(one("KERB/IL").ilValue, 0);
    EXPECT_DOUBLE_EQ(one("KERB/IL12.5/IL").ilValue, 12.5);  // IL alone changes nothing
    EXPECT_EQ(one("KERB/IR4").patternSelector, 4);
    EXPECT_DOUBLE_EQ(one("KERB/IP2").patternParameter, 2);
    EXPECT_DOUBLE_EQ(one("KERB/I2").patternParameter, 0);
    EXPECT_FALSE(one("KERB/M").mFlag);
    EXPECT_TRUE(one("KERB/MR").mFlag);
    const LineFeatureRecord& h = one("KERB/H1/H2/H3");
    EXPECT_FLOAT_EQ(h.height, 1);
    EXPECT_FLOAT_EQ(h.secondHeight, 3);
    EXPECT_TRUE(one("KERB/EL").endLine);
    EXPECT_TRUE(one("KERB/STNL").startNl);
    EXPECT_FALSE(one("KERB/ST").startNl);
    EXPECT_TRUE(one("KERB/CLOSE").closeLine);
    EXPECT_FALSE(one("KERB/CLOSECV").closeLine);
    EXPECT_TRUE(one("KERB/ECV").endCurve);
    EXPECT_TRUE(one("KERB/CLOSECV").closeCurve);
    EXPECT_TRUE(one("KERB/CSQ").threePointRectangle);
    EXPECT_DOUBLE_EQ(one("KERB/ARC12").arcRadius, 12);
}

TEST_F(Parse, SecondCodeOfALabelKeepsTheCarriedFields) {
    ASSERT_EQ(parse("KERB/H1/H4/IP2/IR3/CLNL/S2 FENCE1"), 2);
    const LineFeatureRecord& second = records[count];
    EXPECT_FLOAT_EQ(second.secondHeight, 4);
    EXPECT_DOUBLE_EQ(second.patternParameter, 2);
    EXPECT_EQ(second.patternSelector, 3);
    EXPECT_TRUE(second.closeNl);
    EXPECT_FLOAT_EQ(second.sizeY, 0);  // not carried
    EXPECT_FLOAT_EQ(second.height, 0);
}

TEST_F(Parse, TextAndOffsetCodes) {
    EXPECT_EQ(one("KERB/TRP").textRotationMode, 1);
    EXPECT_EQ(one("KERB/TRR5").textRotationMode, 2);
    for (const char* p : {"TX1.5", "TS0.3", "TR90", "TN", "TC", "T="})
        EXPECT_EQ(one(std::string("KERB/") + p).textRotationMode, 0) << p;

    struct Case {
        const char* p;
        std::vector<std::pair<double, double>> entries;  // across, along
    } cases[] = {{"TPR2F3+L1.5B0.5", {{2, 3}, {-1.5, -0.5}}},
                 {"TPF3R2", {{2, 3}}},
                 {"TPB2R1", {{1, -2}}},
                 {"TPR1B2", {{1, -2}}},
                 {"TPR2", {{2, 0}}},
                 {"TPX", {{0, 0}}},
                 {"TPr2f3", {{2, 3}}},
                 {"TP", {}},
                 {"TPR2/TP", {}}};  // each TP replaces the whole list, a bare one with none
    for (const Case& c : cases) {
        const LineFeatureRecord& r = one(std::string("KERB/") + c.p);
        ASSERT_EQ(r.offsetCount, static_cast<std::int16_t>(c.entries.size())) << c.p;
        if (c.entries.empty()) continue;
        // Entries 1 to the count; entry 0 and the first place of each are unused and 0.
        ASSERT_EQ(r.offsetList.size(), c.entries.size() + 1) << c.p;
        EXPECT_EQ(r.offsetList[0], (std::array<double, 3>{0, 0, 0})) << c.p;
        for (std::size_t k = 0; k < c.entries.size(); ++k) {
            EXPECT_DOUBLE_EQ(r.offsetList[k + 1][0], 0) << c.p;
            EXPECT_DOUBLE_EQ(r.offsetList[k + 1][1], c.entries[k].first) << c.p;
            EXPECT_DOUBLE_EQ(r.offsetList[k + 1][2], c.entries[k].second) << c.p;
        }
    }
}

// An offset list holds as many entries as its count field can: 32767 (the
// largest 16-bit count) are all kept; one more is an overflow, reported
// under the parser's name, and the record keeps no list rather than a wrong count.
TEST_F(Parse, AnOffsetListUpToTheLargestCountIsKept) {
    const auto entries = [](int n) {
        std::string label = "KERB/TP";
        for (int k = 1; k <= n; ++k) label += k == 1 ? "R1F2" : "+R1F2";
        return label;
    };
    // Any box not asked for below fails the test at once (an overflow box
    // would otherwise be answered OK, which runs the step again).
    ScriptedUi ui;
    UiOverride guard{ui};
    const LineFeatureRecord& full = one(entries(32767));
    ASSERT_EQ(full.offsetCount, 32767);
    ASSERT_EQ(full.offsetList.size(), 32768u);
    EXPECT_DOUBLE_EQ(full.offsetList[32767][1], 1);
    EXPECT_DOUBLE_EQ(full.offsetList[32767][2], 2);
    EXPECT_TRUE(ui.boxes().empty());

    ui.pushAnswer(vbCancel);  // leave the label: the record already made stays
    const LineFeatureRecord& over = one(entries(32768));
    EXPECT_EQ(over.offsetCount, 0);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].title.find("Drawing Text"), std::string::npos);
}

TEST_F(Parse, TexturesAreFoundInTheTexturesFolderAndKeptWhole) {
    test::TempDir dir;
    const std::string saved = gSysPath;
    gSysPath = dir.path().string() + "/";
    std::filesystem::create_directories(dir.path() / "textures" / "stone");
    test::writeFileBytes(dir.file("textures/brick.bmp"), "BM");
    test::writeFileBytes(dir.file("textures/stone/cobbles_and_setts_old.bmp"), "BM");
    EXPECT_EQ(one("KERB/TTBrick").textureName, dir.file("textures/brick.bmp"));
    // A long path is kept whole (a field of 20 characters used to cut it).
    EXPECT_EQ(one("KERB/TTcobbles_and_setts_old").textureName, dir.file("textures/stone/cobbles_and_setts_old.bmp"));
    EXPECT_EQ(one("KERB/TTmarble").textureName, "");
    EXPECT_EQ(one("KERB/TT").textureName, "");
    gSysPath = saved;
}

TEST_F(Parse, DefinitionDefaultsFillWhatTheCodeLeft) {
    const LineFeatureRecord& wall = one("WALL");
    EXPECT_FLOAT_EQ(wall.sizeX, 0.3f);
    EXPECT_FLOAT_EQ(wall.sizeY, -0.5f);  // a negative width is taken
    EXPECT_FLOAT_EQ(wall.height, 1.2f);
    EXPECT_EQ(wall.textureName, "/textures/brick.bmp");
    EXPECT_FLOAT_EQ(wall.lengthDivisor, 1);
    EXPECT_FLOAT_EQ(one("WALL/W2").sizeY, 2);
    lines[lineIndex("WALL")].sizeX = -0.5f;
    EXPECT_FLOAT_EQ(one("WALL").sizeX, 0);  // a negative length is not
}

TEST_F(Parse, ALineRecordCarriesItsDefinitionsBreakLineKind) {
    // The first and the last definition of the table both lend their kind.
    lines[lineIndex("FENCE")].breakline = 1;
    lines[lineIndex("WALL")].breakline = 3;
    ASSERT_EQ(lineIndex("FENCE"), 1);
    ASSERT_EQ(lineIndex("WALL"), lineCount);
    EXPECT_EQ(one("FENCE1").breakline, 1);
    EXPECT_EQ(one("WALL").breakline, 3);
    EXPECT_EQ(one("KERB").breakline, 0);
    EXPECT_EQ(one("TREE/SQR").breakline, 0);  // a figure has no definition to lend one
}

// A line of the model's CAD drawing is coded CAD_<entity>: it has no
// definition of its own, is always a break line of the first kind, and
// takes its width as its length as any line without a definition does.
TEST_F(Parse, ACadLineIsAnUndefinedBreakLine) {
    CadLineTypesDictionary lineTypes;
    auto dashed = std::make_shared<DWG_LineTypes>();
    dashed->Add_Linetype("DASHED", "", "A,.5,-.25");
    dashed->Index = lineIndex("KERB");
    lineTypes.Add(CadLineTypeKey("DASHED"), dashed);
    CadEntityData entities;
    auto e = std::make_shared<CAD_Layer_Data>();
    e->Add_Entity("2F1", "LINE", "DASHED", "KERB", 255, 0, 0, 0, 0, 0, 0, false);
    entities.Add("LINE2F1", e);
    FeatureParseTarget t{points, pointCount, lines, lineCount, records, count, nullptr, &lineTypes, &entities};
    parser.parse("CAD_LINE_2F1/W0.5/-1", t, nl);
    ASSERT_EQ(count, 1);
    const LineFeatureRecord& r = records[1];
    EXPECT_EQ(r.lineDefIndex, -999);
    EXPECT_TRUE(r.undefinedCode);
    EXPECT_EQ(r.breakline, 1);
    EXPECT_EQ(r.lineKind, 0);  // no figure
    EXPECT_FLOAT_EQ(r.sizeY, 0.5f);
    EXPECT_FLOAT_EQ(r.sizeX, 0.5f);
    EXPECT_EQ(r.joinPoint, -1);
    EXPECT_EQ(r.codeSuffix, "CAD_LINE_2F1");
}

TEST_F(Parse, AFigureOfTheFirstPointDefinitionTakesItsSizes) {
    PointFeatureDef bollard;
    bollard.code = FixedText32("BOLLARD");
    bollard.codeReference = FixedText32(".BOLLARD");
    bollard.sizeX = 0.25f;
    bollard.sizeY = 0.4f;
    points.push_back(bollard);
    pointCount = 3;
    SortFeatureDefs(lines, lineCount, points, pointCount);
    ASSERT_EQ(CutAtNullAndTrim(points[1].code), "BOLLARD");
    const LineFeatureRecord& r = one("BOLLARD/SQR");
    EXPECT_EQ(r.figurePointDefIndex, 1);
    EXPECT_FLOAT_EQ(r.sizeX, 0.25f);
    EXPECT_FLOAT_EQ(r.sizeY, 0.4f);
    // The last definition as well.
    ASSERT_EQ(CutAtNullAndTrim(points[3].code), "TREE");
    EXPECT_EQ(one("TREE/SQR").figurePointDefIndex, 3);
}

// A definition lends its sizes and height only where the code gave none,
// whatever value it lends (the first definition of the table as well).
TEST_F(Parse, DefinitionsLendOnlyWhatTheCodeLeftOpen) {
    LineFeatureDef& fence = lines[lineIndex("FENCE")];
    ASSERT_EQ(lineIndex("FENCE"), 1);
    fence.sizeX = 0.2f;
    fence.sizeY = 1;
    fence.height = 0.5f;
    const LineFeatureRecord& lent = one("FENCE1");
    EXPECT_FLOAT_EQ(lent.sizeX, 0.2f);
    EXPECT_FLOAT_EQ(lent.sizeY, 1);
    EXPECT_FLOAT_EQ(lent.height, 0.5f);
    const LineFeatureRecord& given = one("FENCE1/L3/W2/H2");
    EXPECT_FLOAT_EQ(given.sizeX, 3);
    EXPECT_FLOAT_EQ(given.sizeY, 2);
    EXPECT_FLOAT_EQ(given.height, 2);
    EXPECT_FLOAT_EQ(one("WALL/H2").height, 2);  // its definition says 1.2
    // A figure made from a point code: the code's own length wins over the point's.
    const LineFeatureRecord& square = one("TREE/SQR/L3");
    EXPECT_FLOAT_EQ(square.sizeX, 3);
    EXPECT_FLOAT_EQ(square.sizeY, 2);
}
