#pragma once
// What the launcher prepares before it starts the installer: the directory
// it copies the installer into, and the installer's command line.

#include <cstddef>

// The path buffer of the launcher, which also holds the command line.
inline constexpr std::size_t kLauncherPathSize = 400;

// The target directory: TEMP when it is set and names an existing
// directory, otherwise the Windows directory. False when neither fits.
bool ChooseTargetDirectory(char* out, std::size_t size);

// The installer's command line: the target directory without a trailing
// backslash, "\delme.tmp ", then the source directory (for example
// "C:\TEMP\delme.tmp A:\"). False when it does not fit.
bool BuildInstallerCommandLine(const char* target, const char* source, char* out, std::size_t size);
