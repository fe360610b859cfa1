// Prints where the program finds itself: its file and its folder as host
// paths, one a line. The paths tests copy it into awkwardly named folders.

#include "platform/core/Paths.h"

#include <cstdio>

int main()
{
    std::printf("%s\n%s\n", tansy::ProgramFileHost().c_str(), tansy::ProgramDirectoryHost().c_str());
    return 0;
}
