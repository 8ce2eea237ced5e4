// Test main of the programs without Qt: GoogleTest in the test sandbox.
#include <gtest/gtest.h>

#include "support/TestSandbox.h"

int main(int argc, char** argv) {
    fluvanta::test::InitTestSandbox();
    ::testing::InitGoogleTest(&argc, argv);
    return fluvanta::test::RunTestsInSandbox();
}
