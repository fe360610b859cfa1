// The view's four settings, read when it is made and written back, in a
// fixed order, when it goes with the main window.
#include "view/dotsView.h"

#include "platform/core/Profile.h"

#include <string>

using namespace tansy;

void CdotsView::ReadSettings()
{
    m_labelType = static_cast<int>(GetPrivateProfileInt(kViewSection, kKeyLabelType, kLabelNumbers, kViewIniFile));
    m_highlightNext = GetPrivateProfileInt(kViewSection, kKeyHighlight, 0, kViewIniFile) != 0;
    m_patternBack = GetPrivateProfileInt(kViewSection, kKeyPatternBack, 1, kViewIniFile) != 0;
    m_perfectFit = GetPrivateProfileInt(kViewSection, kKeyPerfectFit, 0, kViewIniFile) != 0;
}

void CdotsView::WriteSettings() const
{
    // A failed write keeps the old values; nothing is reported.
    const auto write = [](const char* key, int value) {
        WritePrivateProfileString(kViewSection, key, std::to_string(value).c_str(), kViewIniFile);
    };
    write(kKeyLabelType, m_labelType);
    write(kKeyHighlight, m_highlightNext ? 1 : 0);
    write(kKeyPatternBack, m_patternBack ? 1 : 0);
    write(kKeyPerfectFit, m_perfectFit ? 1 : 0);
}
