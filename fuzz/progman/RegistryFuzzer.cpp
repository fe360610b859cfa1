// Reads arbitrary bytes as the registration database file: queries never
// fail loudly, and a write either refuses a file that is not ours (leaving
// it as it was) or reads back what it wrote.

#include "platform/core/Paths.h"
#include "platform/win16/Registry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char dir[] = "/tmp/registry-fuzz-XXXXXX";
    if (!mkdtemp(dir)) {
        std::abort();
    }
    setenv("TANSY_PREFIX", dir, 1);
    setenv("TANSY_DRIVES", "", 1);
    tansy::MakeHostDirectories(tansy::WindowsDirectoryHost());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = tansy::RegistryFilePath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    char value[64];
    tansy::LONG length = sizeof value;
    tansy::RegQueryValue(tansy::HKEY_CLASSES_ROOT, "TNOrrin\\shell\\open\\command", value, &length);

    const tansy::LONG written = tansy::RegSetValue(tansy::HKEY_CLASSES_ROOT, "Probe\\key", tansy::REG_SZ, "v%1\n", 5);
    if (written == tansy::ERROR_BADDB) {
        std::ifstream in(path, std::ios::binary);
        const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (kept.size() != size || std::memcmp(kept.data(), data, size) != 0) {
            std::abort();
        }
        return 0;
    }
    length = sizeof value;
    if (written != tansy::ERROR_SUCCESS ||
        tansy::RegQueryValue(tansy::HKEY_CLASSES_ROOT, "probe\\KEY", value, &length) != tansy::ERROR_SUCCESS ||
        std::strcmp(value, "v%1\n") != 0) {
        std::abort();
    }
    return 0;
}
