#pragma once
// Where the drawings that come with the game live, the one place that
// knows it. A build puts them beside the programs ("drawings" in the
// program's folder); a package puts the program in PREFIX/bin and the
// drawings in PREFIX/share/pipwik/drawings.

#include <string>

// The folder name beside the program, and the package's folder relative to
// the program's folder.
inline constexpr const char* kDrawingsBesideProgram = "drawings";
inline constexpr const char* kDrawingsInPackage = "../share/pipwik/drawings";

// The first of the two folders that exists, as a normalised absolute path;
// empty when neither does (a program copied somewhere on its own).
std::string ShippedDrawingsFolder(const std::string& programDirectory);

