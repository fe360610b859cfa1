/*
 * Checks how the settings are read from and written to the INI file in the Windows directory, and
 * which settings object AppSettings returns. The file tests share one real path, so they remove or
 * rewrite the file before loading. The last test needs no file: it nests two scopes and compares
 * addresses.
 */
#include "applogic/AppSettings.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

std::string IniPath()
{
    return tansy::WindowsDirectoryHost() + "/TNSW.INI";
}

TEST(AppSettings, ReadsTheKeysWithTheirDefaultsAndRules)
{
    // A threshold of 0 falls back to the default 10, while 70000 keeps its low 16 bits, 4464. The
    // last case shows that section and key names match in either letter case.
    struct Case {
        const char* file;
        unsigned thresh;
        int soundDot, soundFind, delay;
    } const cases[] = {
        {nullptr, 10, 1, 1, 10},
        {"[pipwik]\r\nthresh=0\r\n", 10, 1, 1, 10},
        {"[pipwik]\r\nthresh=70000\r\n", 4464, 1, 1, 10},
        {"[PIPWIK]\r\nTHRESH=25\r\nsnddot=0\r\nsndfnd=0\r\nsndfnd_delay=3\r\n", 25, 0, 0, 3},
    };
    for (const auto& c : cases) {
        // The first case needs the file to be absent, and the others must not see keys left by an
        // earlier one.
        std::remove(IniPath().c_str());
        if (c.file) {
            tansy::MakeHostDirectories(tansy::WindowsDirectoryHost());
            pwtest::WriteFile(IniPath(), c.file);
        }
        CAppSettings settings;
        settings.Load();
        EXPECT_EQ(settings.m_thresh, c.thresh) << (c.file ? c.file : "no file");
        EXPECT_EQ(settings.m_soundDot, c.soundDot);
        EXPECT_EQ(settings.m_soundFind, c.soundFind);
        EXPECT_EQ(settings.m_findDelay, c.delay);
        EXPECT_EQ(settings.m_openKind, kOpenDrawing);
    }
}

TEST(AppSettings, WritesTheFourKeysInOrderAndKeepsTheViewKeys)
{
    std::remove(IniPath().c_str());
    tansy::MakeHostDirectories(tansy::WindowsDirectoryHost());
    pwtest::WriteFile(IniPath(), "[pipwik]\r\ntype=1\r\n");
    CAppSettings settings;
    settings.Load();
    settings.m_thresh = 12;
    settings.m_soundFind = 0;
    settings.Save();
    // The existing key keeps its place and the four are added after it. The dot sound and the
    // delay were not changed here, so their loaded defaults are written.
    EXPECT_EQ(pwtest::ReadFile(IniPath()),
              "[pipwik]\r\ntype=1\r\nthresh=12\r\nsnddot=1\r\nsndfnd=0\r\nsndfnd_delay=10\r\n");
}

TEST(AppSettings, TheInstalledSettingsAreTheOnesEveryPartReadsUntilTheScopeEnds)
{
    // Taken before anything is installed, so that the last check can tell that the same object is
    // back.
    CAppSettings& defaults = AppSettings();
    CAppSettings outer;
    outer.m_thresh = 30;
    {
        const CScopedAppSettings installOuter(outer);
        EXPECT_EQ(&AppSettings(), &outer);
        CAppSettings inner;
        {
            const CScopedAppSettings installInner(inner);
            EXPECT_EQ(&AppSettings(), &inner);
        }
        EXPECT_EQ(&AppSettings(), &outer) << "the previous settings come back";
        EXPECT_EQ(AppSettings().m_thresh, 30);
    }
    EXPECT_EQ(&AppSettings(), &defaults);
}

}  // namespace
