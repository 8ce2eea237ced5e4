#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

// A block copied from a worksheet reaches other programs as its Windows-1252
// characters (a degree sign, an accented name), and text they put there comes
// back as the same bytes; a character with no byte of its own is one '?'.
TEST(QtClipboard, TextGoesToTheSystemClipboardAsItsCharactersAndBack) {
    QtClipboard board;
    board.setText("MH1\t52.300\t45\xB0\r\nMH2\t51.900\t\r\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("MH1\t52.300\t45\u00B0\r\nMH2\t51.900\t\r\n"));
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Caf\u00E9 Lane\t\u20AC5\t\u03A9"));
    EXPECT_EQ(board.text(), "Caf\xE9 Lane\t\x80" "5\t?");
    board.setText("");
    EXPECT_EQ(board.text(), "");
}

}  // namespace
}  // namespace fluvanta
