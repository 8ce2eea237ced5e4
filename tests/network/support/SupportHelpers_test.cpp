// Column letters, sorting, pipes by type, colour bytes, scale lists, missing files.
#include <algorithm>
#include <random>

#include "SupportTestSupport.h"
#include "network/support/SupportHelpers.h"
#include "common/ProjectSettings.h"

namespace fluvanta {
namespace {

TEST(ColumnLetters, ThePartsFigures) {
    ScriptedUi user;
    UiOverride scope(user);
    struct Case {
        int column;
        const char* name;
    } cases[] = {{0, ""}, {-3, ""}, {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"},
                 {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {17576, "YYZ"}};
    for (const Case& c : cases) EXPECT_EQ(GetColumnLetters(c.column), c.name) << c.column;
    EXPECT_TRUE(user.boxes().empty());
}

TEST(ColumnLetters, EveryNameInTurn) {
    // Count up like an odometer whose digits run A..Z and which grows a digit
    // after the last: the name of every column up to the limit.
    std::string name;
    for (int column = 1; column <= kMaxColumnLetters; ++column) {
        int i = static_cast<int>(name.size()) - 1;
        while (i >= 0 && name[static_cast<std::size_t>(i)] == 'Z') name[static_cast<std::size_t>(i--)] = 'A';
        if (i < 0)
            name.insert(name.begin(), 'A');
        else
            ++name[static_cast<std::size_t>(i)];
        ASSERT_EQ(GetColumnLetters(column), name) << column;
    }
}

TEST(ColumnLetters, BeyondTheLimitTheUserIsTold) {
    ScriptedUi user;
    UiOverride scope(user);
    user.pushAnswer(vbOK);
    EXPECT_EQ(GetColumnLetters(17577), "");
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].text, "Too many columns to handle from data file.");
    EXPECT_EQ(user.boxes()[0].title, "Import ASCII Error");
    EXPECT_EQ(user.boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(user.boxes()[0].buttons, MsgButtons::OKCancel);
}

TEST(QuickSortLongs, SortsThePartAsked) {
    std::vector<std::int32_t> v{0, 5, 3, 9, 3, 1};
    QuickSortLongs(v, 1, 5);
    EXPECT_EQ(v, (std::vector<std::int32_t>{0, 1, 3, 3, 5, 9}));
    std::vector<std::int32_t> w{4, 9, 2, 7, 1};
    QuickSortLongs(w, 1, 3);
    EXPECT_EQ(w, (std::vector<std::int32_t>{4, 2, 7, 9, 1}));
    QuickSortLongs(w, 2, 2);
    QuickSortLongs(w, 3, 1);
    EXPECT_EQ(w, (std::vector<std::int32_t>{4, 2, 7, 9, 1}));
}

TEST(QuickSortLongs, LargeAndUnfavourableInputs) {
    std::mt19937 rng(17);
    for (int kind = 0; kind < 4; ++kind) {
        // Equal values all go right of the pivot, one at a time (a pass per
        // element): a smaller array keeps that case quick.
        std::vector<std::int32_t> v(kind == 1 ? 20000 : 200000);
        for (std::size_t i = 0; i < v.size(); ++i) {
            const auto n = static_cast<std::int32_t>(i);
            v[i] = kind == 0 ? static_cast<std::int32_t>(rng() % 1000) : kind == 1 ? 7 : kind == 2 ? n : -n;
        }
        std::vector<std::int32_t> expected = v;
        std::sort(expected.begin(), expected.end());
        QuickSortLongs(v, 0, static_cast<std::int32_t>(v.size()) - 1);
        EXPECT_EQ(v, expected) << kind;
    }
}

TEST(ColorToRGB, SplitsTheBytes) {
    struct Case {
        std::int32_t colour;
        std::int16_t blue, green, red;
    };
    for (const Case& c : {Case{0x00FF8040, 255, 128, 64}, Case{1, 0, 0, 1}, Case{0x00010000, 1, 0, 0}}) {
        std::int16_t b = -1, g = -1, r = -1;
        ColorToRGB(c.colour, b, g, r);
        EXPECT_EQ(b, c.blue) << c.colour;
        EXPECT_EQ(g, c.green) << c.colour;
        EXPECT_EQ(r, c.red) << c.colour;
    }
    std::int16_t b = -1, g = -1, r = -1;
    for (std::int32_t colour : {0, -2147483646}) {
        b = g = r = 7;
        ColorToRGB(colour, b, g, r);
        EXPECT_EQ(b + g + r, 21) << colour;
    }
}

TEST(FillScaleList, FromTheSmallestScale) {
    using V = std::vector<std::string>;
    V list{"old"};
    FillScaleList(&list, -1);
    EXPECT_EQ(list, (V{"auto", "nearest...", "1:1", "1:5", "1:10", "1:20", "1:50", "1:100", "1:200", "1:500",
                       "1:1000", "1:2000", "1:5000"}));
    FillScaleList(&list, 1000);
    EXPECT_EQ(list, (V{"auto", "nearest...", "1:1000", "1:2000", "1:5000"}));
    FillScaleList(&list, 6000);
    EXPECT_EQ(list, (V{"auto", "nearest..."}));
    FillScaleList(&list, 200.5);  // rounds to 200
    EXPECT_EQ(list.size(), 7u);
    FillScaleList(&list, 201.5);  // rounds to 202
    EXPECT_EQ(list.size(), 6u);
    FillScaleList(&list, 1e9);
    EXPECT_EQ(list.size(), 2u);
    FillScaleList(nullptr, 100);
}

TEST(LocateMissingFile, NoDropsTheFile) {
    ScriptedUi user;
    UiOverride scope(user);
    user.pushAnswer(vbNo);
    EXPECT_EQ(LocateMissingFile("/work/Site/logos/client.bmp"), "");
    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].title, "Missing File");
    EXPECT_EQ(user.boxes()[0].text,
              "File cannot be found.\r\n/work/Site/logos/client.bmp\r\n  Do you wish to locate it manually?\r\n\r\n"
              "Yes to search, No to remove from list");
    EXPECT_EQ(user.boxes()[0].buttons, MsgButtons::YesNo);
}

TEST(LocateMissingFile, YesAsksForTheFile) {
    ScriptedUi user;
    UiOverride scope(user);
    test::TempDir dir;
    const std::string found = dir.file("new.bmp");
    test::writeFileBytes(found, "BM");
    user.pushAnswer(vbYes);
    user.pushFile(found);
    EXPECT_EQ(LocateMissingFile("/work/Site/logos/client.bmp"), found);
    const auto boxes = user.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].kind, UiEvent::Kind::FileOpen);
    EXPECT_EQ(boxes[1].title, "File Open - logos");
}

// ---- Pipes by type ------------------------------------------------------------------------

class PipesByTypeTest : public test::SupportNetworkTest {
protected:
    std::vector<std::string> collect(std::string_view pipes, std::string_view nodes) {
        std::vector<std::string> guids{"left over"};
        EXPECT_TRUE(CollectPipesByTypes(*g, guids, pipes, nodes));
        return guids;
    }
    std::vector<std::string> guidsOf(std::initializer_list<std::int32_t> rows) const {
        std::vector<std::string> out;
        for (std::int32_t r : rows) out.push_back(guidOf(r));
        return out;
    }
};

TEST_F(PipesByTypeTest, EveryPipeButJunctionsWithEmptyLists) {
    EXPECT_EQ(collect("", ""), guidsOf({p12, p23, p34, p25}));
    // A pipe on the last row, below the junction, too.
    const std::int32_t mh8 = addNode("MH8", E0 + 40, N0 + 180, 54.2, 52.0);
    const std::int32_t p48 = addPipe(mh4, mh8);
    EXPECT_EQ(collect("", ""), guidsOf({p12, p23, p34, p25, p48}));
}

TEST_F(PipesByTypeTest, WholeTypesAreExcludedWithoutRegardToCase) {
    g->setText(kPipesSheet, gColPipeType, p23, "B");
    g->setText(kPipesSheet, gColPipeType, p34, "fw");
    // "AB" names AB, not B; "FW" names fw.
    EXPECT_EQ(collect("AB|FW", ""), guidsOf({p12, p23, p25}));
    EXPECT_EQ(collect("B", ""), guidsOf({p12, p34, p25}));
    EXPECT_EQ(collect("sw|b|", ""), guidsOf({p12, p34, p25}));
}

TEST_F(PipesByTypeTest, ExcludedNodeTypesAtEitherEnd) {
    g->setText(kNodesSheet, gColNodeType, mh4, "GULLY");
    g->setText(kNodesSheet, gColNodeType, mh1, "Outfall");
    EXPECT_EQ(collect("", "gully"), guidsOf({p12, p23, p25}));
    EXPECT_EQ(collect("", "OUTFALL|GULLY"), guidsOf({p23, p25}));
    EXPECT_EQ(collect("", "ULLY"), guidsOf({p12, p23, p34, p25}));
}

TEST_F(PipesByTypeTest, APipeWithoutATypeIsLeftOutAndSoIsOneWithAMissingNode) {
    g->setText(kPipesSheet, gColPipeType, p23, "");
    g->setText(kNodesSheet, gColNodeType, mh5, "");
    g->setText(kPipesSheet, gColPipeUpId, p34, "MH99");
    // Whatever the lists: a pipe with no Type is never collected.
    EXPECT_EQ(collect("SW", "GULLY"), guidsOf({p12, p25}));
    EXPECT_EQ(collect("", ""), guidsOf({p12, p25}));
}

}  // namespace
}  // namespace fluvanta
