/*
 * Converts between host times and packed DOS stamps, and reads or sets the stamps of files. Both
 * getters pass st_mtime through DosStampFromTime, while SetFileStamp goes back through
 * TimeFromDosStamp. Packing uses local time, so a stamp names the same instant only under the same
 * time zone rules.
 */
#include "dosutil/DosFileTime.h"

#include "platform/core/Paths.h"

#include <sys/stat.h>

namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 1980 + 127;

}  // namespace

DosFileStamp DosStampFromTime(std::time_t when)
{
    std::tm local{};
    if (!localtime_r(&when, &local)) {
        // 0x21 is month 1 shifted left by 5, plus day 1: the same stamp as for years before 1980.
        return DosFileStamp{0x21, 0};
    }
    const int year = local.tm_year + 1900;
    if (year < kFirstYear) {
        return DosFileStamp{static_cast<std::uint16_t>((1 << 5) | 1), 0};
    }
    if (year > kLastYear) {
        return DosFileStamp{static_cast<std::uint16_t>((127 << 9) | (12 << 5) | 31),
                            static_cast<std::uint16_t>((23 << 11) | (59 << 5) | 29)};
    }
    DosFileStamp stamp;
    // 15 March 1995 packs as 15 << 9 | 3 << 5 | 15, which is 0x1E6F.
    stamp.date = static_cast<std::uint16_t>(((year - kFirstYear) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    stamp.time = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    return stamp;
}

std::time_t TimeFromDosStamp(DosFileStamp stamp)
{
    std::tm local{};
    local.tm_year = kFirstYear + (stamp.date >> 9) - 1900;
    // A zero date gives month -1 and day 0, which mktime normalises to 30 November 1979.
    local.tm_mon = ((stamp.date >> 5) & 0x0F) - 1;
    local.tm_mday = stamp.date & 0x1F;
    local.tm_hour = stamp.time >> 11;
    local.tm_min = (stamp.time >> 5) & 0x3F;
    local.tm_sec = (stamp.time & 0x1F) * 2;
    // A negative flag lets mktime work out whether daylight saving applied.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

int CompareDosStamps(DosFileStamp a, DosFileStamp b)
{
    if (a.date != b.date) {
        return a.date < b.date ? -1 : 1;
    }
    if (a.time != b.time) {
        return a.time < b.time ? -1 : 1;
    }
    return 0;
}

bool GetFileStamp(int fd, DosFileStamp* stamp)
{
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        return false;
    }
    *stamp = DosStampFromTime(st.st_mtime);
    return true;
}

bool GetPathStamp(const char* dosPath, DosFileStamp* stamp)
{
    const auto host = tansy::DosToHostPath(dosPath);
    struct stat st {};
    if (!host || stat(host->c_str(), &st) != 0) {
        return false;
    }
    *stamp = DosStampFromTime(st.st_mtime);
    return true;
}

bool SetFileStamp(int fd, DosFileStamp stamp)
{
    const std::time_t when = TimeFromDosStamp(stamp);
    if (when == static_cast<std::time_t>(-1)) {
        return false;
    }
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    return futimens(fd, times) == 0;
}
