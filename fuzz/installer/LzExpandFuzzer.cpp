// Any bytes as a file on an installation disk, expanded through the LZ
// library as the copy engine does it.

#include "platform/win16/LzExpand.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int fd = memfd_create("disk-file", MFD_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    if (write(fd, data, size) != static_cast<ssize_t>(size)) {
        close(fd);
        return 0;
    }
    const std::string path = "Z:\\proc\\self\\fd\\" + std::to_string(fd);
    char name[128];
    tansy::GetExpandedName(path.c_str(), name, sizeof name);
    tansy::OFSTRUCT of;
    const tansy::HFILE from = tansy::LZOpenFile(path.c_str(), &of, tansy::OF_READ);
    const tansy::HFILE to = tansy::OpenFile("Z:\\dev\\null", &of, tansy::OF_WRITE);
    if (from >= 0 && to >= 0) {
        tansy::LZCopy(from, to);
    }
    tansy::LZClose(from);
    tansy::CloseFile(to);
    close(fd);
    return 0;
}
