/*
 * Copies the threshold and the sound settings between the application's settings and the option
 * values, with one function for each direction.
 */
#include "app/AppOptions.h"

#include <cstdint>

void FillApplicationOptions(const CAppSettings& app, OptionValues& values)
{
    values.global.maxDistance = app.m_thresh;
    values.sound.soundDot = app.m_soundDot;
    values.sound.soundFind = app.m_soundFind;
    values.sound.findDelay = app.m_findDelay;
}

void ApplyApplicationOptions(CAppSettings& app, const OptionValues& values)
{
    // The cast wraps at 65536, so 65546 is stored as 10.
    app.m_thresh = static_cast<std::uint16_t>(values.global.maxDistance);
    app.m_soundDot = values.sound.soundDot;
    app.m_soundFind = values.sound.soundFind;
    app.m_findDelay = values.sound.findDelay;
}
