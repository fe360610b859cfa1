/*
 * Tries the two known places relative to the program in order and returns the first that is a
 * directory.
 */
#include "applogic/DrawingsFolder.h"

#include <filesystem>
#include <system_error>

std::string ShippedDrawingsFolder(const std::string& programDirectory)
{
    // An empty path would make both candidates relative to the current directory.
    if (programDirectory.empty()) {
        return {};
    }
    const std::filesystem::path program(programDirectory);
    for (const char* relative : {kDrawingsBesideProgram, kDrawingsInPackage}) {
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::weakly_canonical(program / relative, ec);
        if (!ec && std::filesystem::is_directory(folder, ec)) {
            return folder.string();
        }
    }
    return {};
}

