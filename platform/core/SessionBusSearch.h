#pragma once
// Whether this session can have a session bus at all.
//
// With no bus address in the environment, the bus library looks for the
// user's bus in the runtime directory, and then runs a launcher program to
// start one for the display. Where neither is there, the first library in
// the process that asks for the bus (the toolkit, for its accessibility and
// its menus) forks the whole program only to find no launcher to run. A
// window program has hundreds of mappings by then, and its fork held the
// interface thread back by more than a millisecond before the first window
// showed.

#include <string>

namespace tansy {

// What the bus library goes by, as found in the environment; null where the
// variable is not set.
struct SessionBusClues {
    const char* address = nullptr;     // DBUS_SESSION_BUS_ADDRESS
    const char* runtimeDir = nullptr;  // XDG_RUNTIME_DIR
    const char* path = nullptr;        // PATH
};

// True when no session bus can be found or started: no address, nothing at
// the user's bus in the runtime directory, and no launcher to run, neither
// in the folder the bus library tries first nor on the path. Unsure cases
// (no path to search) count as a bus that may be had.
bool NoSessionBusCanBeHad(const SessionBusClues& clues, const std::string& launcherFolder = "/usr/bin");

// Where no session bus can be had, says so in the environment, with an
// address that every bus client refuses at once, so that none of them runs
// the launcher; the programs this one starts inherit the same answer. Call
// at the top of main, before any thread starts: changing the environment is
// not safe beside threads that read it.
void DeclareMissingSessionBus();

}  // namespace tansy
