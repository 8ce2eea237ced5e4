// The process clipboard: in memory until another one is installed.
#include <gtest/gtest.h>

#include "platform/clipboard/Clipboard.h"

namespace fluvanta {
namespace {

TEST(Clipboard, DefaultKeepsTextInMemory) {
    ResetDefaultClipboard();
    EXPECT_EQ(clipboard().text(), "");
    clipboard().setText("MH1\t412500.000\r\n");
    EXPECT_EQ(clipboard().text(), "MH1\t412500.000\r\n");
    ResetDefaultClipboard();
    EXPECT_EQ(clipboard().text(), "");
}

TEST(Clipboard, AnOverrideLastsForItsScope) {
    ResetDefaultClipboard();
    clipboard().setText("outer");
    {
        MemoryClipboard mine;
        ClipboardOverride scope(mine);
        EXPECT_EQ(clipboard().text(), "");
        clipboard().setText("inner");
        EXPECT_EQ(mine.text(), "inner");
    }
    EXPECT_EQ(clipboard().text(), "outer");
    ResetDefaultClipboard();
}

TEST(Clipboard, SetReturnsThePreviousService) {
    MemoryClipboard a, b;
    EXPECT_EQ(setClipboard(&a), nullptr);
    EXPECT_EQ(setClipboard(&b), &a);
    EXPECT_EQ(&clipboard(), &b);
    EXPECT_EQ(setClipboard(nullptr), &b);
}

}  // namespace
}  // namespace fluvanta
