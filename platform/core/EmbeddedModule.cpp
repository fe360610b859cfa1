#include "platform/core/EmbeddedModule.h"

#include "platform/core/FileIo.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace tansy {
namespace {

std::string Failed(const EmbeddedModule& module, const std::string& what)
{
    return std::string("The module ") + module.name + " " + what;
}

}  // namespace

void* LoadEmbeddedModuleSymbol(const EmbeddedModule& module, const char* symbol, std::string* error)
{
    std::string ignored;
    std::string& why = error != nullptr ? *error : ignored;
    if (module.begin == nullptr || module.end <= module.begin) {
        why = Failed(module, "is empty.");
        return nullptr;
    }
    // The loader reads only files: the module becomes a file in memory,
    // never on disk, and it closes with the program.
    const int fd = ::memfd_create(module.name, MFD_CLOEXEC);
    if (fd < 0) {
        why = Failed(module, std::string("cannot be held in memory: ") + std::strerror(errno));
        return nullptr;
    }
    if (!WriteAll(fd, module.begin, static_cast<std::size_t>(module.end - module.begin))) {
        why = Failed(module, std::string("cannot be written to memory: ") + std::strerror(errno));
        ::close(fd);
        return nullptr;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // The loaded module keeps its own mapping; the file is no longer needed.
    ::close(fd);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        why = Failed(module, std::string("cannot be loaded: ") + (reason != nullptr ? reason : "unknown"));
        return nullptr;
    }
    void* found = ::dlsym(handle, symbol);
    if (found == nullptr) {
        why = Failed(module, std::string("has no ") + symbol + ".");
        return nullptr;
    }
    return found;
}

}  // namespace tansy
