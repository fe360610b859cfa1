#pragma once
// The table of services of a module carried in the program (see
// platform/core/EmbeddedModule.h), loaded once at the first ask. A module
// that cannot be loaded is said once in the program's warnings and answers
// null for good, so that its service can refuse with its own message.

#include "platform/core/EmbeddedModule.h"

#include <QtGlobal>

#include <string>

namespace tansy {

template <class Table>
const Table* LoadModuleServicesOrWarn(const EmbeddedModule& module, const char* entry)
{
    std::string error;
    const Table* table = LoadEmbeddedModuleTable<Table>(module, entry, &error);
    if (table == nullptr) {
        qWarning("%s", error.c_str());
    }
    return table;
}

}  // namespace tansy
