/*
 * Lists the regular files of one directory whose names fit a DOS wildcard pattern. FindFiles reads
 * the directory, asks MatchesDosPattern about each name, checks the file type of those that fit
 * and sorts what remains.
 */
#include "platform/core/FileFind.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace tansy {
namespace {

char Fold(char c)
{
    // The cast matters: tolower is undefined for negative values, which a plain char above 127 may
    // have.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

bool MatchesDosPattern(std::string_view name, std::string_view pattern)
{
    // Iterative wildcard match with one backtrack point for the last '*'.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // The last '*' takes one more character and matching resumes behind it. For "xaab" and
            // "*ab" it takes "x", then "xa", after which "ab" fits.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    const std::string_view rest = pattern.substr(p);
    if (rest.find_first_not_of('*') == std::string_view::npos) {
        return true;
    }
    // A trailing ".*" also matches a name without any extension ("*.*" lists
    // every file), as on DOS and Windows.
    return rest[0] == '.' && rest.substr(1).find_first_not_of('*') == std::string_view::npos;
}

std::vector<std::string> FindFiles(const std::string& hostDir, std::string_view pattern)
{
    std::vector<std::string> names;
    // A directory that cannot be opened gives an empty list, the same as one without matches.
    DIR* d = opendir(hostDir.empty() ? "." : hostDir.c_str());
    if (!d) {
        return names;
    }
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == ".." || !MatchesDosPattern(name, pattern)) {
            continue;
        }
        struct stat st {};
        const std::string full = (hostDir.empty() ? std::string(".") : hostDir) + "/" + name;
        // stat follows links, so a link to a regular file is listed and a dangling one is not.
        if (stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            names.push_back(name);
        }
    }
    closedir(d);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int c = strcasecmp(a.c_str(), b.c_str());
        // Names differing only in case fall back to byte order, which keeps the result fixed:
        // "A.x" comes before "a.x".
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

}  // namespace tansy
