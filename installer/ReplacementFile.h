#pragma once
// Writing a file that may be the one being read. Installing into the folder
// the files come from names each source as its own destination, and creating
// that destination would empty the source before a byte of it was read.

#include <string>

// Whether an open file and a DOS path are one file (the same device and
// inode, so also through a link or another spelling of the name). False when
// the path names nothing.
bool IsSameFile(int fd, const char* dosPath);

// The new contents of a file, written beside it under a temporary name and
// renamed over it once complete: the old file stays whole until then, and
// stays whole when the writing fails.
class CReplacementFile {
public:
    CReplacementFile() = default;
    CReplacementFile(const CReplacementFile&) = delete;
    CReplacementFile& operator=(const CReplacementFile&) = delete;
    // A new file that is not committed is removed.
    ~CReplacementFile();

    // Makes the new file in the directory of dosPath, with the old file's
    // permissions; false when no file can be made there.
    bool Create(const char* dosPath);
    // The new file, open for writing.
    int Descriptor() const { return m_fd; }
    // Closes the new file and renames it over the old one; false, with the
    // old file as it was, when that fails.
    bool Commit();

private:
    void Discard();

    std::string m_target;
    std::string m_temporary;
    int m_fd = -1;
};
