/*
 * Answers questions about DOS drives by turning a letter into its host directory through
 * DriveRoot. Drive number 0 and paths without a letter fall back on the process's current
 * directory.
 */
#include "dosutil/DosDrive.h"

#include "platform/core/Paths.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <limits>

char CurrentDriveLetter()
{
    char host[PATH_MAX];
    return getcwd(host, sizeof host) ? tansy::DriveOfHostPath(host) : 'Z';
}

std::int32_t DriveFreeBytes(int drive)
{
    if (drive < 0 || drive > 26) {
        return -1;
    }
    // Number 3 becomes 'A' + 2, which is C.
    const char letter = drive == 0 ? CurrentDriveLetter() : static_cast<char>('A' + drive - 1);
    const auto root = tansy::DriveRoot(letter);
    if (!root) {
        return -1;
    }
    struct statvfs fs {};
    if (statvfs(root->c_str(), &fs) != 0) {
        return -1;
    }
    // What an ordinary user may still write, as DOS counted free clusters.
    const unsigned long long bytes = static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize;
    // Clamping must come before the cast: 3 GiB free, 3221225472 bytes, would otherwise come out
    // negative, like the failure value.
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(bytes > kMax ? kMax : bytes);
}

char DriveLetterOf(const char* path)
{
    // Testing path[0] first keeps an empty string from being read past its end.
    if (path[0] != '\0' && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    }
    return CurrentDriveLetter();
}

bool IsInstallDrive(char letter)
{
    const auto root = tansy::DriveRoot(letter);
    return root && *root != "/" && !root->empty();
}
