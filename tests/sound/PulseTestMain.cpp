// The main of the sound tests that need an audio device: a private
// PulseAudio server with a null sink is started before the application, so
// that Qt finds it as the default output, and stopped at the end.

#include "tests/sound/NullSink.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    pwtest::IsolateEnvironment();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    bool listing = false;
    for (int i = 1; i < argc; ++i) {
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    }
    std::unique_ptr<soundtest::CNullSinkServer> server;
    if (!listing) {
        server = std::make_unique<soundtest::CNullSinkServer>();
        soundtest::g_serverProblem = server->Problem();
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
