#include "platform/core/Paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <strings.h>
#include <vector>

namespace tansy {
namespace {

std::string g_moduleOverride;

std::string EnvOr(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return (value && *value) ? std::string(value) : fallback;
}

std::string HostCurrentDirectory()
{
    char buf[PATH_MAX];
    return getcwd(buf, sizeof buf) ? std::string(buf) : std::string("/");
}

std::string StripTrailingSlash(std::string p)
{
    while (p.size() > 1 && p.back() == '/') {
        p.pop_back();
    }
    return p;
}

bool IsUnder(const std::string& path, const std::string& root)
{
    if (root == "/") {
        return !path.empty() && path[0] == '/';
    }
    return path == root ||
           (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

// The entry of dir whose name equals name ignoring case; the exact name wins.
std::string MatchComponent(const std::string& dir, const std::string& name)
{
    struct stat st {};
    const std::string exact = dir == "/" ? "/" + name : dir + "/" + name;
    if (lstat(exact.c_str(), &st) == 0) {
        return name;
    }
    DIR* d = opendir(dir.c_str());
    if (!d) {
        return name;
    }
    std::string found = name;
    while (dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

// The parent of a host directory, never above root: DOS keeps ".." at the
// root of a drive, so no DOS path reaches outside the directory that holds
// its drive.
std::string ParentWithin(const std::string& dir, const std::string& root)
{
    if (dir == root || !IsUnder(dir, root)) {
        return dir;
    }
    const auto slash = dir.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : dir.substr(0, slash);
}

// rest, component by component, under base, a directory inside the drive
// whose host directory is root.
std::string ResolveUnder(const std::string& root, std::string base, std::string_view rest)
{
    std::string component;
    auto flush = [&] {
        if (component.empty() || component == ".") {
            component.clear();
            return;
        }
        if (component == "..") {
            base = ParentWithin(base, root);
        } else {
            base = (base == "/" ? "/" : base + "/") + MatchComponent(base, component);
        }
        component.clear();
    };
    for (char c : rest) {
        if (c == '\\' || c == '/') {
            flush();
        } else {
            component += c;
        }
    }
    flush();
    return base;
}

// An absolute host path without ".", ".." or doubled slashes, so that the
// drive holding it is found from what it names rather than how it is
// spelled. ".." is taken as written, as the DOS side takes it.
std::string LexicallyNormal(const std::string& path)
{
    std::string normal = "/";
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        end = end == std::string::npos ? path.size() : end;
        const std::string component = path.substr(start, end - start);
        if (component == "..") {
            normal = ParentWithin(normal, "/");
        } else if (!component.empty() && component != ".") {
            normal += (normal == "/" ? "" : "/") + component;
        }
        start = end + 1;
    }
    return normal;
}

// The folders every prefix has, as a compatibility layer makes them: a new
// machine can then install to C:, count C:'s free space and use
// C:\WINDOWS\SYSTEM from the first start. Made once per prefix a process
// uses; folders that exist in another case are kept, not doubled.
void MakePrefixSkeleton(const std::string& driveC)
{
    static std::string s_made;
    if (s_made == driveC) {
        return;
    }
    s_made = driveC;
    const std::string windows = HostPathInDirectory(driveC, "WINDOWS");
    const std::string system = HostPathInDirectory(windows, "SYSTEM");
    if (MakeHostDirectories(driveC) && MakeHostDirectories(windows)) {
        MakeHostDirectories(system);
    }
}

}  // namespace

std::string TansyPrefix()
{
    const std::string home = EnvOr("HOME", "/tmp");
    const std::string data = EnvOr("XDG_DATA_HOME", home + "/.local/share");
    return StripTrailingSlash(EnvOr("TANSY_PREFIX", data + "/tansy"));
}

std::optional<std::string> DriveRoot(char letter)
{
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (drive == 'C') {
        const std::string driveC = TansyPrefix() + "/drive_c";
        MakePrefixSkeleton(driveC);
        return driveC;
    }
    if (drive == 'Z') {
        return std::string("/");
    }
    const std::string drives = EnvOr("TANSY_DRIVES", "");
    std::size_t start = 0;
    while (start < drives.size()) {
        std::size_t end = drives.find(';', start);
        if (end == std::string::npos) {
            end = drives.size();
        }
        const std::string entry = drives.substr(start, end - start);
        if (entry.size() > 2 && entry[1] == '=' && std::toupper(static_cast<unsigned char>(entry[0])) == drive) {
            return StripTrailingSlash(entry.substr(2));
        }
        start = end + 1;
    }
    return std::nullopt;
}

char DriveOfHostPath(const std::string& hostPath)
{
    // The longest mapped root that holds the path decides; Z: holds everything.
    char best = 'Z';
    std::size_t bestLength = 0;
    for (char letter = 'A'; letter < 'Z'; ++letter) {
        const auto root = DriveRoot(letter);
        if (root && IsUnder(hostPath, *root) && root->size() > bestLength) {
            best = letter;
            bestLength = root->size();
        }
    }
    return best;
}

std::optional<std::string> DosToHostPath(std::string_view dosPath)
{
    if (dosPath.size() >= 2 && dosPath[1] == ':' && std::isalpha(static_cast<unsigned char>(dosPath[0]))) {
        const auto root = DriveRoot(dosPath[0]);
        if (!root) {
            return std::nullopt;
        }
        std::string_view rest = dosPath.substr(2);
        if (rest.empty() || (rest[0] != '\\' && rest[0] != '/')) {
            // "C:name" is relative to the drive's current directory; we keep
            // one current directory, so it is the drive's root unless the
            // current directory is on that drive.
            const std::string cwd = HostCurrentDirectory();
            const std::string base = IsUnder(cwd, *root) ? cwd : *root;
            return ResolveUnder(*root, base, rest);
        }
        return ResolveUnder(*root, *root, rest);
    }
    const std::string cwd = HostCurrentDirectory();
    if (!dosPath.empty() && (dosPath[0] == '\\' || dosPath[0] == '/')) {
        const std::string root = DriveRoot(DriveOfHostPath(cwd)).value_or("/");
        return ResolveUnder(root, root, dosPath);
    }
    return ResolveUnder(DriveRoot(DriveOfHostPath(cwd)).value_or("/"), cwd, dosPath);
}

std::string HostToDosPath(const std::string& hostPath)
{
    const bool relative = hostPath.empty() || hostPath[0] != '/';
    const std::string path = LexicallyNormal(relative ? HostCurrentDirectory() + "/" + hostPath : hostPath);
    const char drive = DriveOfHostPath(path);
    const std::string root = DriveRoot(drive).value_or("/");
    std::string rest = root == "/" ? path : path.substr(root.size());
    std::string dos = std::string(1, drive) + ":";
    for (char c : rest) {
        dos += c == '/' ? '\\' : c;
    }
    if (dos.size() == 2) {
        dos += '\\';
    }
    return dos;
}

std::string HostPathInDirectory(const std::string& hostDir, const std::string& name)
{
    const std::string dir = hostDir.empty() ? std::string(".") : StripTrailingSlash(hostDir);
    return (dir == "/" ? "/" : dir + "/") + MatchComponent(dir, name);
}

std::string GetWindowsDirectory()
{
    return "C:\\WINDOWS";
}

std::string WindowsDirectoryHost()
{
    return *DosToHostPath(GetWindowsDirectory());
}

std::string GetModuleFileName()
{
    if (!g_moduleOverride.empty()) {
        return g_moduleOverride;
    }
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) {
        return "Z:\\pipwik";
    }
    buf[n] = '\0';
    return HostToDosPath(buf);
}

void SetModuleFileNameForTesting(const std::string& dosPath)
{
    g_moduleOverride = dosPath;
}

std::string ProgramFileHost()
{
    if (!g_moduleOverride.empty()) {
        return DosToHostPath(g_moduleOverride).value_or("/pipwik");
    }
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) {
        return "/pipwik";
    }
    return std::string(buf, static_cast<std::size_t>(n));
}

std::string ProgramDirectoryHost()
{
    const std::string host = ProgramFileHost();
    const auto slash = host.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : host.substr(0, slash);
}

std::optional<std::string> DosPathFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value) {
        return std::nullopt;
    }
    return value[0] == '/' ? HostToDosPath(value) : std::string(value);
}

bool MakeHostDirectories(const std::string& hostDir)
{
    std::string partial;
    for (std::size_t i = 0; i <= hostDir.size(); ++i) {
        if (i == hostDir.size() || hostDir[i] == '/') {
            if (!partial.empty()) {
                if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
                    return false;
                }
            }
        }
        if (i < hostDir.size()) {
            partial += hostDir[i];
        }
    }
    struct stat st {};
    return stat(hostDir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace tansy
