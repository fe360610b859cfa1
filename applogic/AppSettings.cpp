/*
 * Holds a pointer to the current settings object, which the application sets and clears
 * explicitly, and moves settings to and from the private profile. Nothing here owns the object, so
 * it must be unset before it is destroyed.
 */
#include "applogic/AppSettings.h"

#include "platform/core/Profile.h"

#include <string>

using tansy::GetPrivateProfileInt;

namespace {

CAppSettings* g_appSettings = nullptr;

}  // namespace

// The defaults object is shared: a change made through the returned reference lasts for later
// callers.
CAppSettings& AppSettings()
{
    static CAppSettings defaults;
    return g_appSettings ? *g_appSettings : defaults;
}

// Returns the previous pointer so that a caller can put it back; null brings the defaults into use
// again.
CAppSettings* SetAppSettings(CAppSettings* settings)
{
    CAppSettings* previous = g_appSettings;
    g_appSettings = settings;
    return previous;
}

void CAppSettings::Load()
{
    m_iniFile = kIniFile;
    m_thresh = static_cast<std::uint16_t>(GetPrivateProfileInt(kAppSection, "thresh", 10, m_iniFile));
    // Catches a stored 0 and also 65536, which the cast cuts to 0.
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
