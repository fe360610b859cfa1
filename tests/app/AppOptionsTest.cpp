/*
 * Checks that the threshold and sound settings survive the copy into the option values and back,
 * and that applying them leaves the open kind alone.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(AppOptions, TheThresholdAndSoundsGoBothWays)
{
    CAppSettings app;
    app.m_thresh = 12;
    app.m_soundDot = 0;
    app.m_soundFind = 1;
    app.m_findDelay = 7;
    OptionValues values;
    FillApplicationOptions(app, values);
    EXPECT_EQ(values.global.maxDistance, 12);
    EXPECT_EQ(values.sound.soundDot, 0);
    EXPECT_EQ(values.sound.soundFind, 1);
    EXPECT_EQ(values.sound.findDelay, 7);

    values.global.maxDistance = 70000;  // no range test: the low 16 bits are kept
    // The order is find delay, dot sound, find sound.
    values.sound = {30, 1, 0};
    ApplyApplicationOptions(app, values);
    // 70000 - 65536 = 4464.
    EXPECT_EQ(app.m_thresh, 4464);
    EXPECT_EQ(app.m_findDelay, 30);
    EXPECT_EQ(app.m_soundDot, 1);
    EXPECT_EQ(app.m_soundFind, 0);
    EXPECT_EQ(app.m_openKind, kOpenDrawing);  // not the sheet's
}

}  // namespace
