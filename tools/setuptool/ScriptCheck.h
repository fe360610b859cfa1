#pragma once
// The checks a disk maker runs on a setup script before the disks go out:
// everything the installer would otherwise meet as a silent default, a
// cut text or a disk prompt that no disk can answer.

#include <string>
#include <vector>

namespace setuptool {

// Checks the parsed script (SetupScript must hold it). diskDirectories are
// host folders of disks 1, 2, ... in order; when given, every file the
// script copies must be on its disk, and every compressed file must expand.
// Returns the problems found, each a sentence; empty when the script passes.
std::vector<std::string> CheckScript(const std::vector<std::string>& diskDirectories);

}  // namespace setuptool
