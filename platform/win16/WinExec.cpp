/*
 * Splits a command line into a program name and one remaining text, finds the program's host file
 * and starts it with posix_spawn. FindProgram treats a name with a directory or drive as a DOS
 * path and tries that file alone; a bare name is tried in each search directory under the
 * spellings from NameForms.
 */
#include "platform/win16/WinExec.h"

#include "platform/core/Paths.h"
#include "platform/win16/SearchPath.h"

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace tansy {
namespace {

constexpr int kStarted = 33;
constexpr int kFileNotFound = 2;
constexpr const char* kBlanks = " \t";

bool IsProgramFile(const std::string& path)
{
    struct stat st {};
    // The regular-file test is needed because directories usually pass the X_OK check as well.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> NameForms(const std::string& name)
{
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::vector<std::string> forms = {name, lower};
    // "Setup.EXE" is tried as Setup.EXE, setup.exe, Setup and setup, in that order. The length
    // test keeps a bare ".exe" from yielding an empty name.
    if (lower.size() > 4 && lower.ends_with(".exe")) {
        forms.push_back(name.substr(0, name.size() - 4));
        forms.push_back(lower.substr(0, lower.size() - 4));
    } else if (lower.find('.') == std::string::npos) {
        // A name without an extension is a program's name, as the
        // platform reads it: an installed PROGMAN.EXE answers "PROGMAN".
        forms.push_back(name + ".EXE");
        forms.push_back(lower + ".exe");
    }
    return forms;
}

std::string FindProgram(const std::string& name)
{
    if (name.find_first_of("\\/:") != std::string::npos) {
        const auto host = DosToHostPath(name);
        return host && IsProgramFile(*host) ? *host : std::string();
    }
    for (const std::string& dir : SearchDirectories()) {
        // Directories are the outer loop, so any spelling in an earlier one wins over the exact
        // name in a later one.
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
    const std::string line = commandLine ? commandLine : "";
    const std::size_t start = line.find_first_not_of(kBlanks);
    if (start == std::string::npos) {
        return kFileNotFound;
    }
    // With no blank after the name, find_first_of gives npos, the largest value, and min turns it
    // into the line's length.
    const std::size_t end = std::min(line.find_first_of(kBlanks, start), line.size());
    const std::string program = FindProgram(line.substr(start, end - start));
    if (program.empty()) {
        return kFileNotFound;
    }
    // The rest of the line is the program's command line, one text as a
    // 16-bit program receives it: a directory with blanks in its name stays
    // whole.
    const std::size_t tailStart = line.find_first_not_of(kBlanks, end);
    std::string tail = tailStart == std::string::npos ? std::string() : line.substr(tailStart);
    std::vector<char*> argv;
    // argv only points into program and tail, so both must stay unchanged until the spawn.
    argv.push_back(const_cast<char*>(program.c_str()));
    if (!tail.empty()) {
        argv.push_back(tail.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? kStarted : 0;
}

}  // namespace tansy
