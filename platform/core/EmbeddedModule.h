#pragma once
// A shared module carried inside the program's own file, loaded at its first
// use. A program that links a library only for a service few starts use (a
// printer, say) pays for mapping and binding that library at every start;
// kept in a module, the library is bound only when the service is first
// asked for, and the program still ships as one file.

#include <string>

namespace tansy {

struct EmbeddedModule {
    // For messages and for the loaded copy's name.
    const char* name;
    const unsigned char* begin;
    const unsigned char* end;
};

// Loads the module from the bytes, then finds symbol in it. Null, with what
// failed in *error, when the system cannot hold or load the module or the
// module has no such symbol. The module stays loaded for the process.
void* LoadEmbeddedModuleSymbol(const EmbeddedModule& module, const char* symbol, std::string* error);

// The table of services that the module's entry function (taking nothing,
// answering a pointer to Table) hands out; null as above.
template <class Table>
const Table* LoadEmbeddedModuleTable(const EmbeddedModule& module, const char* entry, std::string* error)
{
    using Entry = const Table* (*)();
    auto* found = reinterpret_cast<Entry>(LoadEmbeddedModuleSymbol(module, entry, error));
    return found != nullptr ? found() : nullptr;
}

}  // namespace tansy
