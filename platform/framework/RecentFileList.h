#pragma once
// The recent-file list: the last files opened or saved, newest first, kept
// in the framework profile (section "Recent File List", keys "File1"..).

#include <string>
#include <vector>

namespace tansy {

class CRecentFileList {
public:
    CRecentFileList(unsigned size, std::string profileFile);

    // Puts path first (moving it up when it is already in the list).
    void Add(const std::string& path);
    void Remove(unsigned index);
    unsigned GetSize() const { return m_size; }
    const std::vector<std::string>& Entries() const { return m_entries; }
    // "&1 name" for the menu: the file name when the file is in the current
    // directory, else the path; ampersands doubled.
    std::string GetDisplayName(unsigned index, const std::string& currentDir) const;

    void ReadList();
    void WriteList() const;

private:
    unsigned m_size;
    std::string m_profileFile;
    std::vector<std::string> m_entries;
};

}  // namespace tansy
