#pragma once
// OpenFile of 16-bit Windows over the drive mapping: opening, creating and
// testing files named by DOS paths, with the platform's search for a bare
// file name (the current directory, the Windows directory, its SYSTEM
// directory, the program's directory, then the absolute directories of PATH).

#include <cstddef>
#include <cstdint>

namespace tansy {

using HFILE = int;  // an open host file descriptor
constexpr HFILE HFILE_ERROR = -1;

constexpr unsigned OF_READ = 0x0000;
constexpr unsigned OF_WRITE = 0x0001;
constexpr unsigned OF_READWRITE = 0x0002;
constexpr unsigned OF_CREATE = 0x1000;
constexpr unsigned OF_EXIST = 0x4000;

constexpr std::size_t OFS_MAXPATHNAME = 128;

struct OFSTRUCT {
    // The DOS error code of a failed open, 0 otherwise.
    std::uint16_t nErrCode = 0;
    // The full DOS path of the file opened, created or found.
    char szPathName[OFS_MAXPATHNAME] = {};
};

// Opens (OF_READ, OF_WRITE, OF_READWRITE), creates (OF_CREATE: an existing
// file is emptied) or only looks for (OF_EXIST: the file is closed again and
// 0 is returned) a file. A name without a directory is searched as above
// unless it is being created. HFILE_ERROR on failure, with nErrCode set.
HFILE OpenFile(const char* fileName, OFSTRUCT* of, unsigned style);

// Closes what OpenFile opened.
void CloseFile(HFILE file);

}  // namespace tansy
