// The banner notes: which boxes a banner asks for, how the dialog closes up,
// and what comes back on OK and Cancel.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/ui/RecordingUi.h"
#include "platform/ui/UiService.h"
#include "common/printing/PlotState.h"
#include "printing/banners/BannerNotes.h"
#include "support/TestSupport.h"

namespace fluvanta::test {
namespace {

PlotNotesBoxes Boxes(std::initializer_list<int> variables) {
    BannerDefinition d;
    for (int v : variables) {
        BannerVariable b;
        b.variable = v;
        d.variables.push_back(b);
    }
    return PlotNotesFor(d, BannerPrintTexts{}).boxes;
}

TEST(PlotNotesLayout, DesignedLayoutWhenEverythingShows) {
    const PlotNotesLayout l = LayOutPlotNotes(
        Boxes({bvClient, bvDrawingNumber, bvDatum, bvIssue, bvGrid, bvSurveyor, bvTitle1, bvTitle2, bvTitle3,
               bvNotes, bvNotes, bvNotes, bvNotes, bvNotes, bvNotes, bvNotes, bvNotes, bvNotes, bvNotes}));
    for (bool shown : l.stripShown) EXPECT_TRUE(shown);
    EXPECT_EQ(l.issueLabelLeft, 5340);
    EXPECT_EQ(l.datumBoxLeft, 3360);
    EXPECT_EQ(l.titleFrameHeight, 1395);
    EXPECT_EQ(l.stripHeight[4], 1455);
    EXPECT_EQ(l.stripHeight[5], 2775);
    EXPECT_EQ(l.notesFrameHeight, 2775);
    EXPECT_EQ(l.formHeight, 480 + 350 + 405 + 375 + 360 + 375 + 1455 + 2775);
}

struct RowCase {
    const char* name;
    std::initializer_list<int> variables;
    bool row;
    int datumLabel, datumBox, issueLabel, issueBox;
};

TEST(PlotNotesLayout, AnyOneOfTheTextsIsSomethingToEdit) {
    for (int v : {bvDrawingNumber, bvTitle1, bvTitle2, bvTitle3, bvClient, bvNotes, bvDatum, bvGrid, bvIssue,
                  bvSurveyor})
        EXPECT_TRUE(Boxes({v}).any()) << v;
    EXPECT_FALSE(Boxes({}).any());
    EXPECT_FALSE(Boxes({bvScale, bvDate}).any());
}

TEST(PlotNotesLayout, TheNotesStripTakesTheLinesShown) {
    struct Case {
        int lines;
        bool shown;
        int strip, frame;  // 240 a line, plus 400 and 375; ten lines as designed
    };
    const Case cases[] = {
        {0, false, 2775, 2775}, {1, true, 640, 615},    {3, true, 1120, 1095},
        {9, true, 2560, 2535},  {10, true, 2775, 2775}, {12, true, 2775, 2775},
    };
    for (const Case& c : cases) {
        std::vector<int> variables(static_cast<std::size_t>(c.lines), bvNotes);
        BannerDefinition d;
        for (int v : variables) {
            BannerVariable b;
            b.variable = v;
            d.variables.push_back(b);
        }
        const PlotNotesLayout l = PlotNotesFor(d, BannerPrintTexts{}).layout;
        EXPECT_EQ(l.stripShown[5], c.shown) << c.lines;
        EXPECT_EQ(l.stripHeight[5], c.strip) << c.lines;
        EXPECT_EQ(l.notesFrameHeight, c.frame) << c.lines;
        EXPECT_EQ(l.formHeight, 480 + 350 + (c.shown ? c.strip : 0)) << c.lines;
    }
}

TEST(PlotNotesLayout, DrawingNumberRowClosesUp) {
    const RowCase cases[] = {
        {"all", {bvDrawingNumber, bvDatum, bvIssue}, true, 2760, 3360, 5340, 5880},
        {"number and issue", {bvDrawingNumber, bvIssue}, true, 2760, 3360, 2760, 3360},
        {"datum and issue", {bvDatum, bvIssue}, true, 120, 1080, 2760, 3360},
        {"datum", {bvDatum}, true, 120, 1080, 5340, 5880},
        {"issue", {bvIssue}, true, 2760, 3360, 120, 1080},
        {"none", {bvClient}, false, 2760, 3360, 5340, 5880},
    };
    for (const RowCase& c : cases) {
        const PlotNotesLayout l = LayOutPlotNotes(Boxes(c.variables));
        EXPECT_EQ(l.stripShown[1], c.row) << c.name;
        EXPECT_EQ(l.datumLabelLeft, c.datumLabel) << c.name;
        EXPECT_EQ(l.datumBoxLeft, c.datumBox) << c.name;
        EXPECT_EQ(l.issueLabelLeft, c.issueLabel) << c.name;
        EXPECT_EQ(l.issueBoxLeft, c.issueBox) << c.name;
    }
}

TEST(PlotNotesLayout, TitlesAndNotesCloseUp) {
    PlotNotesLayout l = LayOutPlotNotes(Boxes({bvTitle3, bvNotes}));
    EXPECT_EQ(l.titleRow, (std::array<int, 3>{-1, -1, 0}));
    EXPECT_EQ(l.titleFrameHeight, 1395 - 750);
    EXPECT_EQ(l.stripHeight[4], 1395 - 750 + 60);
    EXPECT_EQ(l.stripHeight[5], 640);
    EXPECT_EQ(l.notesFrameHeight, 615);
    EXPECT_FALSE(l.stripShown[0]);
    EXPECT_FALSE(l.stripShown[1]);
    EXPECT_FALSE(l.stripShown[2]);
    EXPECT_FALSE(l.stripShown[3]);
    EXPECT_EQ(l.formHeight, 480 + 350 + 705 + 640);
    l = LayOutPlotNotes(Boxes({bvTitle3, bvTitle2}));
    EXPECT_EQ(l.titleRow, (std::array<int, 3>{-1, 0, 1}));
    EXPECT_EQ(l.titleFrameHeight, 1395 - 375);
    EXPECT_FALSE(l.stripShown[5]);
    l = LayOutPlotNotes(Boxes({bvClient}));
    EXPECT_FALSE(l.stripShown[4]);
}

class EditNotesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlotState();
        texts.drawingNumber = "DR-1";
        texts.titleLines = {"A", "B", "C"};
        texts.client = "Client";
        for (std::size_t i = 0; i < 10; ++i) texts.noteLines[i] = "n" + std::to_string(i);
        texts.surveyor = "Surveyor";
        gShowPlotNotesDialog = [this](PlotNotesDialogState& s) {
            shown.push_back(s);
            if (!answerOk) return false;
            for (std::size_t i = 0; i < 10; ++i)
                if (static_cast<int>(i) < s.boxes.notes) s.texts.noteLines[i] += "*";
            s.texts.client = "Edited client";
            return true;
        };
    }
    void TearDown() override {
        gShowPlotNotesDialog = nullptr;
        ResetPlotState();
    }
    std::string banner(const std::string& variables, int count) {
        const std::string path = dir.file("notes.ban");
        std::ofstream(path, std::ios::binary)
            << "Kyr Banner Definition, Version 1.0\r\nPaper Size\r\n16838,11906\r\nVariables," << count << "\r\n"
            << variables;
        return path;
    }
    static std::string Variable(int index) { return std::to_string(index) + ",0,0,100,100\r\nArial,0,0,0,8\r\n"; }
    TempDir dir;
    BannerPrintTexts texts;
    std::vector<PlotNotesDialogState> shown;
    bool answerOk = true;
    ScriptedUi user;
    UiOverride over{user};
};

TEST_F(EditNotesTest, OkBringsBackEveryTextEmptyingTheUnused) {
    const std::string path = banner(Variable(bvClient) + Variable(bvNotes) + Variable(bvNotes) + Variable(bvNotes), 4);
    ASSERT_TRUE(EditBannerNotes(path, texts));
    EXPECT_EQ(gBannerFile, path);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].boxes.notes, 3);
    EXPECT_EQ(shown[0].texts.client, "Client");
    EXPECT_EQ(shown[0].texts.noteLines[2], "n2");
    EXPECT_EQ(shown[0].texts.noteLines[3], "");
    EXPECT_EQ(texts.client, "Edited client");
    EXPECT_EQ(texts.noteLines[0], "n0*");
    EXPECT_EQ(texts.noteLines[2], "n2*");
    EXPECT_EQ(texts.noteLines[3], "");
    EXPECT_EQ(texts.surveyor, "");
    EXPECT_EQ(texts.drawingNumber, "");
}

TEST_F(EditNotesTest, CancelChangesNothing) {
    answerOk = false;
    const BannerPrintTexts before = texts;
    EXPECT_FALSE(EditBannerNotes(banner(Variable(bvClient), 1), texts));
    EXPECT_EQ(texts.client, before.client);
    EXPECT_EQ(texts.surveyor, before.surveyor);
}

TEST_F(EditNotesTest, NothingToEditOrNoBannerShowsNothing) {
    EXPECT_TRUE(EditBannerNotes(banner(Variable(bvScale) + Variable(bvDate), 2), texts));
    EXPECT_TRUE(EditBannerNotes("No Banner", texts));
    EXPECT_EQ(gBannerFile, "No Banner");
    EXPECT_TRUE(EditBannerNotes(dir.file("gone.ban"), texts));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(texts.surveyor, "Surveyor");
}

TEST_F(EditNotesTest, TwelveNotesFillTheTenLines) {
    std::string vars;
    for (int i = 0; i < 12; ++i) vars += Variable(bvNotes);
    ASSERT_TRUE(EditBannerNotes(banner(vars, 12), texts));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].boxes.notes, 10);
    EXPECT_EQ(texts.noteLines[9], "n9*");
}

TEST_F(EditNotesTest, WithoutTheDialogTheTextsStayAsTheyAre) {
    gShowPlotNotesDialog = nullptr;
    const BannerPrintTexts before = texts;
    EXPECT_TRUE(EditBannerNotes(banner(Variable(bvClient) + Variable(bvNotes), 2), texts));
    EXPECT_EQ(texts.client, before.client);
    EXPECT_EQ(texts.noteLines, before.noteLines);
    EXPECT_EQ(texts.surveyor, before.surveyor);
}

TEST_F(EditNotesTest, UnreadableBannerIsFalse) {
    const std::string path = dir.file("bad.ban");
    std::ofstream(path) << "not a banner\r\n";
    user.pushAnswer(vbOK);
    EXPECT_FALSE(EditBannerNotes(path, texts));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(user.boxes().size(), 1u);
}

}  // namespace
}  // namespace fluvanta::test
