// Test main for the Qt layer: an offscreen QApplication around GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>
#include <clocale>
#include <cstdlib>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");  // as the program does after starting Qt
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
