#pragma once
// Checks of what a window shows that several scenarios share.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QRect>
#include <QWidget>

#include <cstdlib>
#include <string>

namespace fluvanta::scenario {

// Every tick box and option of a window shows its caption whole: each is at
// least as wide as its caption needs.
inline void ExpectCaptionsWhole(const QWidget* window) {
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b))) continue;
        EXPECT_GE(b->width(), b->sizeHint().width())
            << "\"" << b->text().toStdString() << "\" of " << window->windowTitle().toStdString() << " is cut to "
            << b->width() << " of " << b->sizeHint().width() << " pixels";
    }
}

// A window that opens centred on its owner: its frame lies wholly in the
// screen's available area, and its centre is the owner's, to a pixel, on
// each axis where that leaves it on the screen; on an axis where it does
// not, the window stands against the screen's edge on the owner's side.
inline void ExpectCentredOnOwner(const QWidget* window, const QWidget* owner, const QRect& screen) {
    const QRect f = window->frameGeometry();
    const QRect o = owner->frameGeometry();
    const std::string name = window->windowTitle().toStdString();
    EXPECT_TRUE(screen.contains(f)) << "\"" << name << "\" stands at " << f.x() << "," << f.y() << " " << f.width()
                                    << "x" << f.height() << ", off the screen " << screen.x() << "," << screen.y()
                                    << " " << screen.width() << "x" << screen.height();
    const QPoint off = f.center() - o.center();
    if (std::abs(off.x()) > 1) {
        EXPECT_TRUE(off.x() < 0 ? f.right() == screen.right() : f.left() == screen.left())
            << "\"" << name << "\" is " << off.x() << " pixels across from its owner's centre";
    }
    if (std::abs(off.y()) > 1) {
        EXPECT_TRUE(off.y() < 0 ? f.bottom() == screen.bottom() : f.top() == screen.top())
            << "\"" << name << "\" is " << off.y() << " pixels down from its owner's centre";
    }
}

}  // namespace fluvanta::scenario
