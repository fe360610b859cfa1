/*
 * Keeps a short list of distinct paths, newest first, and moves it to and from a profile file.
 * Add, Remove and ReadList change only the list in memory; a change reaches the file when
 * WriteList is called. GetDisplayName makes the menu text for one entry.
 */
#include "platform/framework/RecentFileList.h"

#include "platform/core/Profile.h"

#include <algorithm>

namespace tansy {
namespace {

const char* const kSection = "Recent File List";

// Indexes start at 0 but keys at 1: index 0 is "File1".
std::string KeyOf(unsigned index)
{
    return "File" + std::to_string(index + 1);
}

}  // namespace

CRecentFileList::CRecentFileList(unsigned size, std::string profileFile)
    : m_size(size), m_profileFile(std::move(profileFile))
{
}

void CRecentFileList::Add(const std::string& path)
{
    if (path.empty() || m_size == 0) {
        return;
    }
    // Erasing first prevents duplicates. With size 3, adding c to a, b, c gives c, a, b; adding d
    // then gives d, c, a.
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), path), m_entries.end());
    m_entries.insert(m_entries.begin(), path);
    if (m_entries.size() > m_size) {
        m_entries.resize(m_size);
    }
}

void CRecentFileList::Remove(unsigned index)
{
    if (index < m_entries.size()) {
        m_entries.erase(m_entries.begin() + index);
    }
}

std::string CRecentFileList::GetDisplayName(unsigned index, const std::string& currentDir) const
{
    if (index >= m_entries.size()) {
        return {};
    }
    std::string name = m_entries[index];
    const std::string prefix = currentDir.empty() || currentDir.back() == '/' ? currentDir : currentDir + "/";
    if (!prefix.empty() && name.rfind(prefix, 0) == 0 && name.find('/', prefix.size()) == std::string::npos) {
        name = name.substr(prefix.size());
    }
    // Built by appending: "&" + a temporary string makes GCC 12 at -O3 warn of
    // an overlapping copy that cannot happen.
    std::string escaped = "&";
    escaped += std::to_string(index + 1);
    escaped += ' ';
    for (char c : name) {
        escaped += c;
        if (c == '&') {
            escaped += '&';
        }
    }
    return escaped;
}

void CRecentFileList::ReadList()
{
    m_entries.clear();
    for (unsigned i = 0; i < m_size; ++i) {
        const std::string path = GetPrivateProfileString(kSection, KeyOf(i), "", m_profileFile);
        // Empty or repeated entries are skipped, so the rest close up and may get lower numbers at
        // the next WriteList.
        if (!path.empty() && std::find(m_entries.begin(), m_entries.end(), path) == m_entries.end()) {
            m_entries.push_back(path);
        }
    }
}

void CRecentFileList::WriteList() const
{
    // The section is written whole so that entries that fell out go too.
    WritePrivateProfileString(kSection, nullptr, nullptr, m_profileFile);
    for (unsigned i = 0; i < m_entries.size(); ++i) {
        WritePrivateProfileString(kSection, KeyOf(i).c_str(), m_entries[i].c_str(), m_profileFile);
    }
}

}  // namespace tansy
