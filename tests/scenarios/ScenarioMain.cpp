// Main of the scenario tests: the test sandbox, then the program's own
// QApplication (platform/qt/ProgramApplication.h) on the offscreen platform
// with a screen of a real desktop's size (1920 x 1080 at 96 dpi, or
// FLUVANTA_SCENARIO_SCREEN, "1366x768"), window frames included.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/qt/ProgramApplication.h"
#include "support/TestSandbox.h"

int main(int argc, char** argv) {
    fluvanta::test::InitTestSandbox();
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || std::string(platform) == "offscreen") {
        int width = 1920, height = 1080;
        if (const char* size = std::getenv("FLUVANTA_SCENARIO_SCREEN"))
            if (std::sscanf(size, "%dx%d", &width, &height) != 2) width = 1920, height = 1080;
        const std::string config = (fluvanta::test::SandboxRoot() / "screen.json").string();
        std::ofstream(config) << "{ \"windowFrameMargins\": true, \"screens\": [ { \"name\": \"Scenario\", "
                              << "\"x\": 0, \"y\": 0, \"width\": " << width << ", \"height\": " << height
                              << ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96 } ] }\n";
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    }
    fluvanta::ProgramApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");  // as the program does after starting Qt
    QApplication::setApplicationName("Fluvanta Editor");
    ::testing::InitGoogleTest(&argc, argv);
    return fluvanta::test::RunTestsInSandbox();
}
