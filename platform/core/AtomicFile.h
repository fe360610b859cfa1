#pragma once
// Replacing a file in one step. Every file we write over (profiles, saved
// drawings, tool outputs, desktop entries) is written to a new file in the
// target's directory and put in place only when complete, so that readers,
// a full disk or a killed program find the old file or the new one and never
// a part of either.
//
// The new file is unnamed (O_TMPFILE) where the file system offers that: a
// program killed while writing leaves nothing behind. Elsewhere it is a
// hidden named file beside the target, removed on every path we control.

#include <string>
#include <string_view>

namespace tansy {

class CAtomicFile {
public:
    CAtomicFile() = default;
    // New contents that were not committed are discarded.
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Makes the new contents of hostPath, open for writing. A file that is
    // replaced keeps its permissions; a new one gets 0644 less the umask.
    // False, with Error() set, when no file can be made in that directory.
    bool Open(const std::string& hostPath);
    // The new file, open for writing; -1 when none is open.
    int Descriptor() const { return m_fd; }
    // Flushes the new file to disk and puts it in the target's place. A
    // symbolic link at the target's name is itself replaced, never followed,
    // so a link planted there cannot make us write somewhere else. False,
    // with Error() set and the target as it was, when that fails.
    bool Commit();
    // Forgets the new contents; the target stays as it was.
    void Discard();

    // The errno of the last failure, 0 when none.
    int Error() const { return m_error; }

private:
    bool OpenNamed(const std::string& directory);
    bool LinkUnnamed();
    bool Fail(int error);

    std::string m_target;
    std::string m_named;  // the fallback's path; empty for an unnamed file
    int m_fd = -1;
    int m_error = 0;
};

// Writes bytes as the whole new contents of hostPath through a CAtomicFile.
// False when that fails, the target untouched; *error (when given) then
// holds the errno.
bool WriteFileAtomically(const std::string& hostPath, std::string_view bytes, int* error = nullptr);

// Whether an errno means that the disk (or the space we are allowed on it)
// is full: the user's remedy is the same, making room.
bool IsDiskFullError(int error);

// Tests of the fallback: true makes Open use a named file even where the
// file system offers unnamed ones.
void UseNamedTemporaryFilesForTesting(bool named);

}  // namespace tansy
