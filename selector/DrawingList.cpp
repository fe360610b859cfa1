/*
 * Builds the sorted list of drawing names for the selector and the shortened form in which a name
 * is shown. Names are filtered before they are sorted.
 */
#include "selector/DrawingList.h"

#include "platform/core/FileFind.h"

#include <algorithm>

int CompareNames(const std::string& a, const std::string& b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Where plain char is signed, bytes from 0x80 up would be negative and sort before the
        // ASCII letters.
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    // Here one name begins with the whole of the other, and the shorter goes first: "DOT" before
    // "DOTS".
    return a.size() < b.size() ? -1 : 1;
}

namespace {

// A directory entry's name never holds a separator, but the list is what
// the selector later opens, so it says so itself.
bool StaysInFolder(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

std::vector<std::string> ListDrawings(const std::string& folder)
{
    std::vector<std::string> names = tansy::FindFiles(folder, "*.PWK");
    std::erase_if(names, [](const std::string& name) { return !StaysInFolder(name); });
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return CompareNames(a, b) < 0; });
    return names;
}

std::string ShownName(const std::string& name)
{
    if (name.size() <= kMaxShownName) {
        return name;
    }
    // 196 bytes of the name and three dots make 199.
    return name.substr(0, kMaxShownName - 3) + "...";
}
