#pragma once
// Checks of what a window shows that several scenarios share.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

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

}  // namespace fluvanta::scenario
