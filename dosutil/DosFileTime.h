#pragma once
// DOS date and time stamps of files (function 57h): the date packs the year
// since 1980, the month and the day; the time the hour, the minute and the
// seconds halved, so stamps have a resolution of two seconds.

#include <cstdint>
#include <ctime>

struct DosFileStamp {
    std::uint16_t date = 0;
    std::uint16_t time = 0;
};

// Local time as a stamp; times before 1980 become 1 January 1980 and times
// after 2107 the last stamp, the range DOS can hold.
DosFileStamp DosStampFromTime(std::time_t when);
std::time_t TimeFromDosStamp(DosFileStamp stamp);

// Date first, then time: below 0 when a is older, 0 when equal.
int CompareDosStamps(DosFileStamp a, DosFileStamp b);

// The last-write stamp of an open file, or of a file named by a DOS path.
bool GetFileStamp(int fd, DosFileStamp* stamp);
bool GetPathStamp(const char* dosPath, DosFileStamp* stamp);

// Gives an open file the stamp as its last-write (and access) time.
bool SetFileStamp(int fd, DosFileStamp stamp);
