#include "platform/win16/WinExec.h"

#include "platform/core/Paths.h"

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace tansy {
namespace {

constexpr int kStarted = 33;
constexpr int kFileNotFound = 2;

bool IsProgramFile(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> NameForms(const std::string& name)
{
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::vector<std::string> forms = {name, lower};
    if (lower.size() > 4 && lower.ends_with(".exe")) {
        forms.push_back(name.substr(0, name.size() - 4));
        forms.push_back(lower.substr(0, lower.size() - 4));
    }
    return forms;
}

std::vector<std::string> SearchDirectories()
{
    std::vector<std::string> dirs = {ProgramDirectoryHost()};
    const char* path = std::getenv("PATH");
    std::stringstream parts(path ? path : "");
    std::string dir;
    while (std::getline(parts, dir, ':')) {
        if (!dir.empty() && dir[0] == '/') {
            dirs.push_back(dir);
        }
    }
    return dirs;
}

std::string FindProgram(const std::string& name)
{
    if (name.find_first_of("\\/:") != std::string::npos) {
        const auto host = DosToHostPath(name);
        return host && IsProgramFile(*host) ? *host : std::string();
    }
    for (const std::string& dir : SearchDirectories()) {
        for (const std::string& form : NameForms(name)) {
            std::string path = dir;
            path.append("/").append(form);
            if (IsProgramFile(path)) {
                return path;
            }
        }
    }
    return {};
}

}  // namespace

int WinExec(const char* commandLine, int /*show*/)
{
    std::vector<std::string> words;
    std::stringstream parts(commandLine ? commandLine : "");
    std::string word;
    while (parts >> word) {
        words.push_back(word);
    }
    if (words.empty()) {
        return kFileNotFound;
    }
    const std::string program = FindProgram(words[0]);
    if (program.empty()) {
        return kFileNotFound;
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (std::size_t i = 1; i < words.size(); ++i) {
        argv.push_back(words[i].data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? kStarted : 0;
}

}  // namespace tansy
