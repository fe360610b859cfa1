#pragma once
// The drawings the build made for shipping (PW_DRAWINGS_DIR, set by the
// test target), in name order, for the tests that check every one of them.

#include <algorithm>
#include <filesystem>
#include <vector>

namespace pwtest {

inline std::vector<std::filesystem::path> ShippedDrawings()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(PW_DRAWINGS_DIR)) {
        if (entry.path().extension() == ".PWK") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace pwtest
