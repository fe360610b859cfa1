/*
 * Keeps one process-wide pointer to the current settings object, and moves settings to and from
 * the private profile. The first object made claims the pointer and gives it up when destroyed;
 * without one, callers share a set of defaults.
 */
#include "app/AppSettings.h"

#include "platform/core/Profile.h"

#include <string>

using tansy::GetPrivateProfileInt;

namespace {

CAppSettings* g_appSettings = nullptr;

}  // namespace

CAppSettings::CAppSettings()
{
    if (!g_appSettings) {
        g_appSettings = this;
    }
}

// A second object that comes and goes leaves the first one's claim in place.
CAppSettings::~CAppSettings()
{
    if (g_appSettings == this) {
        g_appSettings = nullptr;
    }
}

CAppSettings& AppSettings()
{
    if (g_appSettings) {
        return *g_appSettings;
    }
    // The fallback is not the application's: it must not take the place of
    // an application made later.
    static CAppSettings defaults;
    // On the first call the constructor has just registered defaults itself, so that claim is
    // undone here.
    if (g_appSettings == &defaults) {
        g_appSettings = nullptr;
    }
    return defaults;
}

void CAppSettings::Load()
{
    m_iniFile = kIniFile;
    m_thresh = static_cast<std::uint16_t>(GetPrivateProfileInt(kAppSection, "thresh", 10, m_iniFile));
    // Tested after the cast, so a stored 65536, cut to 0, also becomes 10.
    if (m_thresh == 0) {
        m_thresh = 10;
    }
    m_soundDot = static_cast<int>(GetPrivateProfileInt(kAppSection, "snddot", 1, m_iniFile));
    m_soundFind = static_cast<int>(GetPrivateProfileInt(kAppSection, "sndfnd", 1, m_iniFile));
    m_findDelay = static_cast<int>(GetPrivateProfileInt(kAppSection, "sndfnd_delay", 10, m_iniFile));
}

void CAppSettings::Save() const
{
    const auto write = [this](const char* key, int value) {
        tansy::WritePrivateProfileString(kAppSection, key, std::to_string(value).c_str(), m_iniFile);
    };
    write("thresh", m_thresh);
    write("snddot", m_soundDot);
    write("sndfnd", m_soundFind);
    write("sndfnd_delay", m_findDelay);
}
