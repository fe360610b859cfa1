// The main of the sound tests that run without a sound server. The private
// runtime directory of the test environment holds no server socket; the
// outer session's server is hidden and the client may not start one of its
// own, so every call sees a machine without an audio device.

#include "tests/support/TestEnvironment.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    pwtest::IsolateEnvironment();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    pwtest::HideSoundServer();

    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
