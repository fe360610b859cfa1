#pragma once
// DOS paths on the host. The programs speak DOS paths (C:\PIPWIK, drive
// letters, 8.3 names); the layer maps them onto the host file system the way
// established compatibility layers do:
//   C: is $TANSY_PREFIX/drive_c, Z: is the host's root, and more drives come
//   from $TANSY_DRIVES ("A=/path;D=/path"). The Windows directory is C:\WINDOWS.
// Names resolve component by component, case-insensitively, with \ and / alike;
// ".." stops at the root of its drive, as on DOS, so no DOS path leads out of
// the host directory of its drive.

#include <optional>
#include <string>
#include <string_view>

namespace tansy {

// $TANSY_PREFIX, or ${XDG_DATA_HOME:-$HOME/.local/share}/tansy.
std::string TansyPrefix();

// The host directory of a drive letter ('A'..'Z', either case), if mapped.
std::optional<std::string> DriveRoot(char letter);

// The drive letter (upper case) whose root holds the host path, else 'Z'.
char DriveOfHostPath(const std::string& hostPath);

// A DOS path (absolute with a drive, rooted on the current drive, or relative
// to the current directory) as a host path. Existing components are matched
// case-insensitively; missing ones are kept as written so that they can be
// created. Returns nothing for a drive that is not mapped.
std::optional<std::string> DosToHostPath(std::string_view dosPath);

// A host path as a DOS path ("C:\\WINDOWS\\TNSW.INI", or "Z:\\tmp\\x"). A relative
// path is taken from the real current directory; "." and ".." are taken as
// written, so the drive is the one the path leads into.
std::string HostToDosPath(const std::string& hostPath);

// The path of name inside a host directory, matched case-insensitively
// against what the directory holds (the exact name wins), or as written when
// nothing matches. The directory is used as given, never through DOS form.
std::string HostPathInDirectory(const std::string& hostDir, const std::string& name);

// "C:\\WINDOWS" and its host directory.
std::string GetWindowsDirectory();
std::string WindowsDirectoryHost();

// The program file as a DOS path, as the platform reports it to the program.
std::string GetModuleFileName();
// Tests and tools may place the "program" elsewhere (the cues are looked up
// beside it). An empty path restores the real one.
void SetModuleFileNameForTesting(const std::string& dosPath);

// The program file's real host path, for what is handed to the host (a
// desktop entry's command). It never passes through DOS form, which cannot
// carry every host name: a backslash in a folder's name would come back as
// a separator and name another program.
std::string ProgramFileHost();

// The host directory that holds the running program.
std::string ProgramDirectoryHost();

// The DOS form of a path that an environment variable holds (TEMP): a host
// path (it begins with '/') is the DOS path of the drive whose directory
// holds it, Z: for any other; a value that is already a DOS path is kept.
// Nothing when the variable is unset or empty.
std::optional<std::string> DosPathFromEnvironment(const char* name);

// Makes a host directory and its parents; true if it exists afterwards.
bool MakeHostDirectories(const std::string& hostDir);

}  // namespace tansy
