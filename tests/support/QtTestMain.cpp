// Test main for the Qt layer: an offscreen QApplication around GoogleTest, in
// the test sandbox (set up before Qt starts, so Qt's own folders land in it).
#include <QApplication>
#include <gtest/gtest.h>
#include <clocale>
#include <cstdlib>

#include "support/TestSandbox.h"

int main(int argc, char** argv) {
    fluvanta::test::InitTestSandbox();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");  // as the program does after starting Qt
    ::testing::InitGoogleTest(&argc, argv);
    return fluvanta::test::RunTestsInSandbox();
}
