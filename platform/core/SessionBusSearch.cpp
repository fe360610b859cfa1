#include "platform/core/SessionBusSearch.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace tansy {

namespace {

constexpr char kAddressVariable[] = "DBUS_SESSION_BUS_ADDRESS";
constexpr char kLauncher[] = "dbus-launch";
// Not a transport: a client given it fails to connect without looking
// further.
constexpr char kNoBusAddress[] = "disabled:";

bool IsSet(const char* value)
{
    return value != nullptr && *value != '\0';
}

bool LauncherIn(std::string_view folder)
{
    // The library runs the launcher as the path finds it, and an empty entry
    // of the path means the current folder.
    const std::filesystem::path launcher = std::filesystem::path(folder.empty() ? "." : folder) / kLauncher;
    return access(launcher.c_str(), X_OK) == 0;
}

bool LauncherOnPath(std::string_view path)
{
    while (true) {
        const std::size_t colon = path.find(':');
        if (LauncherIn(path.substr(0, colon))) {
            return true;
        }
        if (colon == std::string_view::npos) {
            return false;
        }
        path.remove_prefix(colon + 1);
    }
}

}  // namespace

bool NoSessionBusCanBeHad(const SessionBusClues& clues, const std::string& launcherFolder)
{
    // An empty address is no address to the library: it goes on looking.
    if (IsSet(clues.address) || clues.path == nullptr) {
        return false;
    }
    if (IsSet(clues.runtimeDir)) {
        // Anything there, or a folder that cannot be looked into, may be
        // the user's bus.
        std::error_code error;
        const auto bus = std::filesystem::symlink_status(std::filesystem::path(clues.runtimeDir) / "bus", error);
        if (bus.type() != std::filesystem::file_type::not_found) {
            return false;
        }
    }
    return !LauncherIn(launcherFolder) && !LauncherOnPath(clues.path);
}

void DeclareMissingSessionBus()
{
    const SessionBusClues clues{std::getenv(kAddressVariable), std::getenv("XDG_RUNTIME_DIR"), std::getenv("PATH")};
    if (NoSessionBusCanBeHad(clues)) {
        setenv(kAddressVariable, kNoBusAddress, 1);
    }
}

}  // namespace tansy
