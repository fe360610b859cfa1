#pragma once
// The launcher's own file copy: one file from the disk into a directory on
// the hard disk, in 4096-byte chunks.

#include <cstddef>

inline constexpr std::size_t kLauncherCopyChunk = 4096;

// The result codes of CopyToDirectory (DOS error numbers).
inline constexpr int kCopyOk = 0;
inline constexpr int kCopyCannotOpen = 2;
inline constexpr int kCopyShortWrite = 29;
inline constexpr int kCopyReadError = 30;

// Copies the file (a bare name is searched in the current directory first,
// then along the Windows search path) into the directory, under the
// file-name part of its name. 0 on success and also when the target cannot
// be made, 2 when the file cannot be opened, 30 on a read error, 29 on a
// short write. The copy gets the current date and time, and keeps the
// source's permission to run. *copied (when given) says whether a complete
// copy is now in place: only then may it be started.
int CopyToDirectory(const char* fileName, const char* directory, bool* copied = nullptr);
