#pragma once
// The directory services of DOS (functions 19h, 47h, 39h and the change of
// directory) over the drive mapping of the platform layer: C: under the
// prefix, Z: the host root, more drives from $TANSY_DRIVES, names matched
// case-insensitively with \ and / alike.

#include <cstddef>

// The current drive and directory as drive letter, colon, backslash and path
// ("C:\\PIPWIK"). False, with the empty text, when it does not fit.
bool CurrentDirectory(char* out, std::size_t size);

// True when the path names a directory that the program could change into.
bool DirectoryExists(const char* path);

// Creates one directory (the last level only): 0, or the DOS extended error
// code (3 when a parent is missing, 5 when it exists or is refused, 15 for a
// drive that is not mapped).
int MakeDirectory(const char* path);
