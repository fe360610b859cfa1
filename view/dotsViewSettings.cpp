// The view's four settings, read when it is made and written back, in a
// fixed order, when it goes with the main window.
#include "view/dotsView.h"

#include "platform/core/Profile.h"

#include <string>

using namespace tansy;

void CdotsView::ReadSettings()
{
    m_labelType = static_cast<int>(GetPrivateProfileInt(kAppSection, kKeyLabelType, kLabelNumbers, kIniFile));
    m_highlightNext = static_cast<int>(GetPrivateProfileInt(kAppSection, kKeyHighlight, 0, kIniFile));
    m_patternBack = static_cast<int>(GetPrivateProfileInt(kAppSection, kKeyPatternBack, 1, kIniFile));
    m_perfectFit = static_cast<int>(GetPrivateProfileInt(kAppSection, kKeyPerfectFit, 0, kIniFile));
}

void CdotsView::WriteSettings() const
{
    // A failed write keeps the old values; nothing is reported.
    const auto write = [](const char* key, int value) {
        WritePrivateProfileString(kAppSection, key, std::to_string(value).c_str(), kIniFile);
    };
    write(kKeyLabelType, m_labelType);
    write(kKeyHighlight, m_highlightNext);
    write(kKeyPatternBack, m_patternBack);
    write(kKeyPerfectFit, m_perfectFit);
}
