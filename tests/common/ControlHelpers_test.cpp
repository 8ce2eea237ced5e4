#include "common/ControlHelpers.h"

#include "platform/ui/RecordingUi.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

TEST(ControlHelpers, CheckValidNumberWarnsThroughTheUi) {
    ScriptedUi ui;
    UiOverride guard(ui);
    for (const char* good : {"12.5", "-3", "", " "}) EXPECT_TRUE(CheckValidNumber(good)) << good;
    EXPECT_TRUE(ui.boxes().empty());
    ui.pushAnswer(vbOK);
    EXPECT_FALSE(CheckValidNumber("12a"));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "12a is not a valid number.");
    EXPECT_EQ(ui.boxes()[0].title, "");  // the program's title
    EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OK);
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
}

TEST(ControlHelpers, FindingEntries) {
    const std::vector<std::string> entries = {"", "ABC", "abcd", "Pipe"};
    EXPECT_EQ(SelectListItemByText(entries, "abc"), 1);
    EXPECT_EQ(SelectListItemByText(entries, ""), -1);
    EXPECT_EQ(SelectListItemByText(entries, "zz"), -1);
    EXPECT_EQ(FindImageComboItem(entries, "pipe", 2), 3);
    EXPECT_EQ(FindImageComboItem(entries, "abc", 2), -1);
    EXPECT_EQ(FindComboString(entries, "ABCD"), 2);
    EXPECT_EQ(FindComboString(entries, "ab"), 1);
    EXPECT_EQ(FindComboString(entries, "q"), -1);
    // The search starts at the top: the first entry is found too.
    EXPECT_EQ(FindComboString({"Manhole", "Gully", "Manhole B"}, "man"), 0);
}

TEST(ControlHelpers, SplitFilePath) {
    struct Case {
        const char* path;
        FilePathParts parts;
    };
    const Case cases[] = {
        {"C:\\a\\b\\c\\file.name.txt", {"C:\\a", "b", "c", "file", "name.txt"}},
        {"file.txt", {"", "", "", "file", "txt"}},
        {"b\\c\\file", {"", "b", "c", "file", ""}},
        {"\\c\\f.x", {"", "", "c", "f", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FilePathParts p = SplitFilePath(c.path);
        EXPECT_EQ(p.head, c.parts.head);
        EXPECT_EQ(p.grandparent, c.parts.grandparent);
        EXPECT_EQ(p.parent, c.parts.parent);
        EXPECT_EQ(p.baseName, c.parts.baseName);
        EXPECT_EQ(p.extension, c.parts.extension);
    }
}

TEST(ControlHelpers, SmallOnes) {
    EXPECT_EQ(MakeShortFileName("My Job.2024"), "myjob202");
    EXPECT_EQ(MakeShortFileName("a{b}(c)@'`x"), "a{b}(c)@");
    EXPECT_EQ(SelectAllText("abc").length, 3);
    EXPECT_EQ(SetNumericOnly(0x10, true), 0x2010);
    EXPECT_EQ(SetNumericOnly(0x2010, false), 0x10);
    int n = 0;
    Increment(n);
    Increment(n);
    Decrement(n);
    EXPECT_EQ(n, 1);

    Collection<int> c;
    c.Add(5, "MH1");
    EXPECT_TRUE(CollectionHasKey("mh1", &c));
    EXPECT_FALSE(CollectionHasKey("mh2", &c));
    EXPECT_FALSE(CollectionHasKey<int>("mh1", nullptr));
}

}  // namespace
}  // namespace fluvanta

#include "platform/canvas/RecordingCanvas.h"

TEST(DrawInvertBox, InvertsWithAThinPenAndRestoresTheCanvas) {
    fluvanta::RecordingCanvas box;
    box.setDrawMode(fluvanta::vbCopyPen);
    box.setDrawWidth(3);
    fluvanta::DrawInvertBox(box, 10, 20, 110, 220, true);
    ASSERT_FALSE(box.primitives().empty());
    for (const auto& p : box.primitives()) {
        EXPECT_EQ(p.drawMode, fluvanta::vbInvert);
        EXPECT_EQ(p.pen.width, 1);
    }
    EXPECT_EQ(box.DrawMode(), fluvanta::vbCopyPen);
    EXPECT_EQ(box.DrawWidth(), 3);

    box.clearRecord();
    fluvanta::DrawInvertBox(box, 10, 20, 110, 220, false);
    ASSERT_FALSE(box.primitives().empty());
    EXPECT_EQ(box.primitives().front().drawMode, fluvanta::vbCopyPen);
    EXPECT_EQ(box.primitives().front().pen.width, 3);
}
