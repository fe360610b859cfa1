#pragma once
// The platform's search for a file named without a directory, shared by
// opening files and starting programs.

#include <string>
#include <vector>

namespace tansy {

// The directories searched, as host paths, in order: the current directory,
// the Windows directory and its SYSTEM directory, the running program's
// directory, then the absolute directories of PATH. A program that an
// installation put into SYSTEM (the program manager's stand-in) is so found
// by every later program. A relative PATH entry is left out: it would name
// a different folder for each current directory, which is searched first
// anyway.
std::vector<std::string> SearchDirectories();

}  // namespace tansy
