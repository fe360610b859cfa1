/*
 * Turns the path notation of the setup script into real directories and splits paths into
 * directory and file name. ResolvePathSpec sends a disk prefix to DiskDirectory, which finds the
 * base in DestinationDir, the script or SourceRoot, and AppendPath joins the rest to it. Results
 * that do not fit are cut by CopyText without an error.
 */
#include "installer/PathSpec.h"

#include "installer/InstallerState.h"
#include "installer/SetupScript.h"
#include "installer/StringTable.h"
#include "platform/core/Paths.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

const char* SkipDotPairs(const char* p)
{
    // ".\.\ABC" becomes "ABC", while "..\ABC" stays, because its second character is no separator.
    while (p[0] == '.' && IsSeparator(p[1])) {
        p += 2;
    }
    return p;
}

// Whether needle occurs in haystack, letters compared without case.
bool ContainsIgnoringCase(const char* haystack, const char* needle)
{
    const std::size_t n = std::strlen(needle);
    for (const char* h = haystack;; ++h) {
        std::size_t i = 0;
        while (i < n && h[i] &&
               std::tolower(static_cast<unsigned char>(h[i])) == std::tolower(static_cast<unsigned char>(needle[i]))) {
            ++i;
        }
        // An empty needle matches at once, so a disk without a folder of its own uses SourceRoot
        // unchanged.
        if (i == n) {
            return true;
        }
        if (!*h) {
            return false;
        }
    }
}

}  // namespace

void ResolvePathSpec(const char* spec, char* out, std::size_t size)
{
    const std::string x = spec;
    char dir[kValueSize];
    // With DestinationDir "C:\PIPWIK", "0:BIN" gives "C:\PIPWIK\BIN". A letter the script does not
    // list as a disk falls through, and the path is copied as it stands.
    if (x.size() >= 2 && x[1] == ':' && DiskDirectory(x[0], dir, sizeof dir)) {
        CopyText(out, size, dir);
        if (x.size() > 2) {
            AppendPath(out, size, x.c_str() + 2);
        }
        return;
    }
    if (x == "SYSTEM") {
        std::string system = tansy::GetWindowsDirectory();
        if (system.empty() || system.back() != '\\') {
            system += '\\';
        }
        CopyText(out, size, (system + "SYSTEM").c_str());
        return;
    }
    CopyText(out, size, x.c_str());
}

bool DiskDirectory(char disk, char* out, std::size_t size)
{
    if (disk == '0') {
        CopyText(out, size, DestinationDir);
        return true;
    }
    const char key[2] = {disk, '\0'};
    char value[kValueSize];
    if (!GetScriptString(FindText(kTextDisksSection), key, value, sizeof value)) {
        return false;
    }
    char where[kPathSize];
    GetField(value, 1, where, sizeof where);
    // A value that does not start with a dot is a complete path; an empty or dotted one is taken
    // relative to SourceRoot.
    if (where[0] != '\0' && where[0] != '.') {
        CopyText(out, size, where);
        return true;
    }
    const char* relative = SkipDotPairs(where);
    CopyText(out, size, SourceRoot);
    // A root that already names the disk's folder (the disk prompt answered
    // with it, or the installer was started there) is used as it is.
    if (!ContainsIgnoringCase(SourceRoot, relative)) {
        AppendPath(out, size, relative);
    }
    return true;
}

void AppendPath(char* dir, std::size_t size, const char* relative)
{
    const char* r = relative;
    if (r[0] != '\0' && r[1] == ':') {
        r += 2;
    }
    r = SkipDotPairs(r);
    // Nothing is left to add, so dir keeps its text without a trailing separator.
    if (r[0] == '\0' || std::strcmp(r, ".") == 0) {
        return;
    }
    std::string joined = dir;
    // An empty directory stands for the current one: the rest alone, not
    // the root of the drive that a leading '\' would name.
    if (!joined.empty() && !IsSeparator(joined.back()) && joined.back() != ':') {
        joined += '\\';
    }
    joined += r;
    CopyText(dir, size, joined.c_str());
}

const char* FileNamePart(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p; ++p) {
        if (IsSeparator(*p) || *p == ':') {
            name = p + 1;
        }
    }
    // A path that ends in a separator gives an empty name, and "A:SETUP.INF" gives "SETUP.INF".
    return name;
}

void DirectoryPart(char* path)
{
    char* name = const_cast<char*>(FileNamePart(path));
    // The separator is dropped except at a root: "C:\DIR\FILE" becomes "C:\DIR", but "C:\FILE"
    // becomes "C:\" and "\FILE" becomes "\". The test against path comes before name[-2] is read,
    // which would otherwise lie before the buffer.
    if (name > path && IsSeparator(name[-1]) && name - 1 != path && name[-2] != ':') {
        name[-1] = '\0';
    } else {
        *name = '\0';
    }
}
