#pragma once
// Paths written in the setup script turned into directories: "0:" is the
// destination, a disk character and ':' are relative to where that disk's
// files are, "SYSTEM" is the Windows SYSTEM directory, anything else is
// taken as written. Results are cut to the buffer they are written into.

#include <cstddef>

void ResolvePathSpec(const char* spec, char* out, std::size_t size);

// Where the files of a disk are: DestinationDir for '0', else field 1 of the
// disk's key in section "disks", relative to SourceRoot when it begins with
// '.' or is empty. False when "disks" has no key for the character.
bool DiskDirectory(char disk, char* out, std::size_t size);

// Appends a relative path to the directory (changed in place): a leading
// drive prefix and "./" or ".\" pairs are dropped, an empty rest or a lone
// "." changes nothing, and a '\' goes between unless the directory ends in
// '/', '\' or ':'.
void AppendPath(char* dir, std::size_t size, const char* relative);

// The text after the last '/', '\' or ':'.
const char* FileNamePart(const char* path);

// Cuts the path (in place) where its file name begins, and the separator
// before it unless that follows a ':' or starts the path, so that a root
// stays as drive, colon and backslash.
void DirectoryPart(char* path);
