/*
 * Pins the environment before QApplication exists so Qt sees the offscreen platform and locale,
 * runs the tests, then removes the sandbox and returns the tests' status.
 */
#include "tests/Support/TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    Testing::pinEnvironment();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    Testing::removeSandbox();
    return status;
}
