#pragma once
// File search in one directory, as the game's Next Drawing and the drawing
// selector use it: DOS wildcards ('*' and '?') matched case-insensitively, as
// DOS and Windows match them, regular files only, and a fixed order
// (names compared case-insensitively, as the platform's file system lists them).

#include <string>
#include <string_view>
#include <vector>

namespace tansy {

bool MatchesDosPattern(std::string_view name, std::string_view pattern);

// Names (without directory) of the files in hostDir that match pattern.
std::vector<std::string> FindFiles(const std::string& hostDir, std::string_view pattern);

}  // namespace tansy
