#pragma once
// Free space of a drive, as DOS function 36h reported it.

#include <cstdint>

// Free bytes on a drive (1 is A:, 0 the current drive), saturated to the
// largest signed 32-bit value as the 16-bit programs hold it; -1 for a drive
// that is not mapped or whose directory cannot be read.
std::int32_t DriveFreeBytes(int drive);

// The letter of the current drive ('C', 'Z', ...).
char CurrentDriveLetter();

// The drive a DOS path is on: its drive letter in upper case, or the
// current drive for a path without one.
char DriveLetterOf(const char* path);

// True for a drive the installer may write to: one that is mapped and is
// not the host's whole file system (Z:).
bool IsInstallDrive(char letter);
