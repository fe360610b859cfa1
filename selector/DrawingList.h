#pragma once
// The drawings the selector offers: the "*.PWK" files of one folder, in the
// byte order of their names.

#include <string>
#include <vector>

// The longest name a slot of the list shows (a slot held 200 bytes with its terminator).
inline constexpr std::size_t kMaxShownName = 199;

// Compares byte by byte as unsigned values: -1, 0 or 1. Upper-case letters
// come before lower-case ones, and "10" before "9".
int CompareNames(const std::string& a, const std::string& b);

// The names (without folder) of the drawing files in the folder, sorted with
// CompareNames. A name that could lead out of the folder is left out.
std::vector<std::string> ListDrawings(const std::string& folder);

// The name as the selector shows it: at most kMaxShownName bytes, the
// shortened ones ending in "...".
std::string ShownName(const std::string& name);
