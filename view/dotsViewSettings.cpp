// The view's four settings, read when it is made and written back, in a
// fixed order, when it goes with the main window.
#include "view/dotsView.h"

#include "platform/core/Profile.h"

#include <string>

using namespace tansy;

void CdotsView::ReadSettings()
{
    m_labelType = static_cast<int>(GetPrivateProfileInt(kViewSection, kKeyLabelType, kLabelNumbers, kViewIniFile));
    m_highlightNext = static_cast<int>(GetPrivateProfileInt(kViewSection, kKeyHighlight, 0, kViewIniFile));
    m_patternBack = static_cast<int>(GetPrivateProfileInt(kViewSection, kKeyPatternBack, 1, kViewIniFile));
    m_perfectFit = static_cast<int>(GetPrivateProfileInt(kViewSection, kKeyPerfectFit, 0, kViewIniFile));
}

void CdotsView::WriteSettings() const
{
    // A failed write keeps the old values; nothing is reported.
    const auto write = [](const char* key, int value) {
        WritePrivateProfileString(kViewSection, key, std::to_string(value).c_str(), kViewIniFile);
    };
    write(kKeyLabelType, m_labelType);
    write(kKeyHighlight, m_highlightNext);
    write(kKeyPatternBack, m_patternBack);
    write(kKeyPerfectFit, m_perfectFit);
}
