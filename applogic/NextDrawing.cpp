#include "applogic/NextDrawing.h"

#include "platform/core/FileFind.h"
#include "platform/core/MulDiv.h"
#include "platform/core/Random.h"

#include <algorithm>

namespace {

constexpr char kDrawingPattern[] = "*.PWK";

}  // namespace

bool CNextDrawingPicker::IsRecent(int position) const
{
    return std::find(m_recentPicks.begin(), m_recentPicks.begin() + m_recentCount, position) !=
           m_recentPicks.begin() + m_recentCount;
}

void CNextDrawingPicker::Remember(int position)
{
    std::copy_backward(m_recentPicks.begin(), m_recentPicks.end() - 1, m_recentPicks.end());
    m_recentPicks[0] = position;
    m_recentCount = std::min(m_recentCount + 1, kHistorySize);
}

int CNextDrawingPicker::PickPosition(int n)
{
    int tries = 0;
    int r = 0;
    for (;;) {
        ++tries;
        // Rounded to nearest, so the two end positions are half as likely as the others.
        r = tansy::MulDiv(tansy::rand(), n - 1, tansy::RAND_MAX_VALUE);
        if (tries <= kStrictTries) {
            if (m_recentCount < 1 || !IsRecent(r)) {
                break;
            }
        } else if (!(n > 1 && r == m_recentPicks[0])) {
            break;
        }
    }
    Remember(r);
    return r;
}

std::optional<std::string> CNextDrawingPicker::PickDrawing(const std::string& hostDir)
{
    const int n = static_cast<int>(tansy::FindFiles(hostDir, kDrawingPattern).size());
    if (n == 0) {
        return std::nullopt;
    }
    const int r = PickPosition(n);
    // The directory is listed again, as it may have changed meanwhile; with
    // fewer files the last one found is taken.
    const auto names = tansy::FindFiles(hostDir, kDrawingPattern);
    if (names.empty()) {
        return std::nullopt;
    }
    return names[static_cast<std::size_t>(std::min<int>(r, static_cast<int>(names.size()) - 1))];
}
