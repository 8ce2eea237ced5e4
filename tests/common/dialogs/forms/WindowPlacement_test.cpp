#include "common/dialogs/forms/WindowPlacement.h"

#include <QMainWindow>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace fluvanta::forms {
namespace {

struct Placement {
    const char* what;
    QRect owner;
    QSize outer;
    QRect area;
    QRect expected;  // worked by hand
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.what; }

const Placement kPlacements[] = {
    // (1920 - 1000) / 2 = 460, (1080 - 700) / 2 = 190.
    {"OnAFullScreenOwner", {0, 0, 1920, 1080}, {1000, 700}, {0, 0, 1920, 1080}, {460, 190, 1000, 700}},
    // 100 + (800 - 1000) / 2 = 0, 50 + (600 - 700) / 2 = 0.
    {"OverASmallerOwner", {100, 50, 800, 600}, {1000, 700}, {0, 0, 1920, 1080}, {0, 0, 1000, 700}},
    // Centred on the owner it would end at 2200 and 1275: pushed back to
    // 1920 - 1000 = 920 and 1080 - 700 = 380.
    {"OwnerNearTheCorner", {1500, 800, 400, 250}, {1000, 700}, {0, 0, 1920, 1080}, {920, 380, 1000, 700}},
    // Centred at -100, -50: pushed to the screen's top left.
    {"OwnerOffTheTopLeft", {-400, -300, 600, 500}, {1000, 700}, {0, 0, 1920, 1080}, {0, 0, 1000, 700}},
    // Larger than the screen: the screen's size, at its corner.
    {"LargerThanTheScreen", {0, 0, 1366, 768}, {1400, 900}, {0, 0, 1366, 768}, {0, 0, 1366, 768}},
    // A panel takes the top 30 rows: (1366 - 1064) / 2 = 151; the top,
    // 24 centred on the screen, comes down to 30.
    {"UnderAPanel", {0, 0, 1366, 768}, {1064, 720}, {0, 30, 1366, 738}, {151, 30, 1064, 720}},
    // No owner: centred on the area, (1366 - 400) / 2 = 483,
    // 30 + (738 - 300) / 2 = 249.
    {"NoOwner", {}, {400, 300}, {0, 30, 1366, 738}, {483, 249, 400, 300}},
    // The owner on a second screen: 1920 + (1366 - 800) / 2 = 2203,
    // (768 - 600) / 2 = 84.
    {"OnASecondScreen", {1920, 0, 1366, 768}, {800, 600}, {1920, 0, 1366, 768}, {2203, 84, 800, 600}},
};

class CentredFrameTest : public ::testing::TestWithParam<Placement> {};

TEST_P(CentredFrameTest, CentredOnTheOwnerAndWhollyInTheArea) {
    const Placement& p = GetParam();
    const QRect frame = CentredFrame(p.owner, p.outer, p.area);
    EXPECT_EQ(frame, p.expected) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_TRUE(p.area.contains(frame));
}

INSTANTIATE_TEST_SUITE_P(WindowPlacement, CentredFrameTest, ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<Placement>& info) { return info.param.what; });

// A window of its owner shown through ShowOverOwner: centred on the owner,
// on the screen, at the size it was given when that fits; shown again after
// the user moved it, it stays where the user put it.
TEST(ShowOverOwner, OpensCentredOnItsOwnerAndStaysWhereTheUserMovesIt) {
    QMainWindow owner;
    const QRect area = OwnerScreenArea(&owner);
    owner.setGeometry(area.left() + 40, area.top() + 60, area.width() / 2, area.height() / 2);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QMainWindow window(&owner);
    window.resize(area.width() / 3, area.height() / 3);
    ShowOverOwner(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.size(), QSize(area.width() / 3, area.height() / 3));
    const QPoint offset = window.frameGeometry().center() - owner.frameGeometry().center();
    EXPECT_LE(std::abs(offset.x()), 1) << offset.x();
    EXPECT_LE(std::abs(offset.y()), 1) << offset.y();
    EXPECT_TRUE(area.contains(window.frameGeometry()));
    window.move(window.pos() + QPoint(30, 20));
    const QPoint moved = window.pos();
    ShowOverOwner(window);
    EXPECT_EQ(window.pos(), moved);
    // Hidden and shown again, it opens centred once more.
    window.hide();
    ShowOverOwner(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint again = window.frameGeometry().center() - owner.frameGeometry().center();
    EXPECT_LE(std::abs(again.x()), 1) << again.x();
    EXPECT_LE(std::abs(again.y()), 1) << again.y();
}

// Sized and placed before the window manager has framed it, a window keeps
// room for the frame its owner has (the same window manager draws both), or
// for a typical frame (16 x 40 pixels) when its owner shows none either; a
// window without a frame keeps none.
TEST(PlaceOverOwner, ATooLargeWindowIsMadeToFitTheScreenWithItsFrame) {
    QMainWindow owner;
    const QRect area = OwnerScreenArea(&owner);
    QMainWindow beforeTheOwner(&owner);
    PlaceOverOwner(beforeTheOwner, &owner, area.size() * 2);
    EXPECT_EQ(beforeTheOwner.size(), area.size() - QSize(16, 40));
    EXPECT_EQ(beforeTheOwner.pos(), area.topLeft());

    owner.setGeometry(area.adjusted(10, 10, -10, -10));
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const QSize ownerFrame = owner.frameGeometry().size() - owner.geometry().size();
    if (ownerFrame.isNull()) GTEST_SKIP() << "this platform draws no frames";
    ASSERT_NE(ownerFrame, QSize(16, 40));
    QMainWindow framed(&owner);
    PlaceOverOwner(framed, &owner, area.size() * 2);
    EXPECT_EQ(framed.size(), area.size() - ownerFrame);
    EXPECT_EQ(framed.pos(), area.topLeft());
    QMainWindow frameless(&owner, Qt::FramelessWindowHint);
    PlaceOverOwner(frameless, &owner, area.size() * 2);
    EXPECT_EQ(frameless.size(), area.size());
    EXPECT_EQ(frameless.pos(), area.topLeft());
    // A window that fits keeps its size, whatever room is left.
    QMainWindow small(&owner);
    PlaceOverOwner(small, &owner, QSize(300, 200));
    EXPECT_EQ(small.size(), QSize(300, 200));
}

// An owner that is not on the screen gives no place: the window is centred
// on the screen instead.
TEST(PlaceOverOwner, AHiddenOwnerLeavesTheWindowCentredOnTheScreen) {
    QMainWindow owner;
    const QRect area = OwnerScreenArea(&owner);
    owner.setGeometry(area.left(), area.top(), area.width() / 4, area.height() / 4);
    QMainWindow window(&owner);
    PlaceOverOwner(window, &owner, QSize(200, 100));
    const QRect frame(window.pos(), QSize(200 + 16, 100 + 40));
    EXPECT_EQ(frame, CentredFrame(QRect(), frame.size(), area));
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 1);
}

// A window put back on the screen: moved in by as much as it stood off, made
// smaller only when it cannot fit; one already on the screen stays.
TEST(KeepOnOwnerScreen, MovesAWindowBackOntoTheScreen) {
    QMainWindow owner;
    const QRect area = OwnerScreenArea(&owner);
    QMainWindow window(&owner);
    window.resize(200, 100);
    window.move(area.right() - 50, area.bottom() - 20);
    KeepOnOwnerScreen(window, &owner);
    EXPECT_EQ(window.pos(), QPoint(area.right() + 1 - 216, area.bottom() + 1 - 140));
    EXPECT_EQ(window.size(), QSize(200, 100));
    window.move(area.left() - 30, area.top() - 10);
    KeepOnOwnerScreen(window, &owner);
    EXPECT_EQ(window.pos(), area.topLeft());
    const QPoint inside = area.topLeft() + QPoint(10, 20);
    window.move(inside);
    KeepOnOwnerScreen(window, &owner);
    EXPECT_EQ(window.pos(), inside);
    window.resize(area.size());
    KeepOnOwnerScreen(window, &owner);
    EXPECT_EQ(window.size(), area.size() - QSize(16, 40));
    EXPECT_EQ(window.pos(), area.topLeft());
}

// A window given a place of its own takes it where the owner's screen holds
// it, and is pulled in and made smaller where it would stand off the screen.
// Frameless (and before any frame is known, with an owner that shows none),
// the window's own size is the whole rectangle.
TEST(PlaceFrameOnOwnerScreen, TakesItsPlaceWhollyOnTheScreen) {
    QMainWindow owner;
    const QRect area = OwnerScreenArea(&owner);
    struct Case {
        const char* name;
        QRect outer;
        QRect expected;  // worked by hand from the screen's area
    } cases[] = {
        {"on the screen", QRect(area.left() + 100, area.top() + 100, 300, 200),
         QRect(area.left() + 100, area.top() + 100, 300, 200)},
        // 50 off the right edge and 30 below: moved in by as much.
        {"off the bottom right", QRect(area.right() - 249, area.bottom() - 169, 300, 200),
         QRect(area.right() + 1 - 300, area.bottom() + 1 - 200, 300, 200)},
        {"off the top left", QRect(area.left() - 500, area.top() - 400, 300, 200),
         QRect(area.left(), area.top(), 300, 200)},
        // Larger than the screen: the screen's size, at its corner.
        {"larger than the screen", QRect(area.left() + 10, area.top() + 10, area.width() + 400, area.height() + 300),
         area},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMainWindow window(&owner, Qt::FramelessWindowHint);
        PlaceFrameOnOwnerScreen(window, &owner, c.outer);
        EXPECT_EQ(QRect(window.pos(), window.size()), c.expected);
    }
}

}  // namespace
}  // namespace fluvanta::forms
