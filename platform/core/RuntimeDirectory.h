#pragma once
// A directory for a program's sockets that only the user can enter.

#include <string>

namespace tansy {

// $XDG_RUNTIME_DIR/<name> (or /tmp/<name>-<uid> when the runtime directory is
// missing or not private), made with mode 0700. Empty when it cannot be made
// or is not a directory of the user's own with no access for anyone else,
// so that no one else can put a socket there for us to talk to.
std::string PrivateRuntimeDirectory(const std::string& name);

}  // namespace tansy
