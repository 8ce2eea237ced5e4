#include "platform/qt/ProgramApplication.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

// An error met while an event is handled is told under the caption of the
// window the receiver belongs to: a box in a form names the form, a window
// of its own its title, and a receiver of no window (a timer) nothing.
TEST(ProgramApplication, AnEventsErrorIsToldUnderItsWindowsCaption) {
    QWidget form;
    form.setWindowTitle(QStringLiteral("Pipe Details"));
    auto* layout = new QVBoxLayout(&form);
    auto* box = new QLineEdit(&form);
    layout->addWidget(box);
    EXPECT_EQ(EventErrorContext(box), QStringLiteral("Pipe Details"));
    EXPECT_EQ(EventErrorContext(&form), QStringLiteral("Pipe Details"));
    QWindow plot;
    plot.setTitle(QStringLiteral("Long Section"));
    EXPECT_EQ(EventErrorContext(&plot), QStringLiteral("Long Section"));
    QTimer timer;
    EXPECT_EQ(EventErrorContext(&timer), QString());
    EXPECT_EQ(EventErrorContext(nullptr), QString());
}

}  // namespace
}  // namespace fluvanta
