#pragma once
// The program manager's DDE service "PROGMAN": it carries out CreateGroup,
// AddItem and ExitProgman, and ends on ExitProgman.

// Serves until ExitProgman, or until no one has come for idleTimeoutMs.
// Returns 0, or 1 when the service is held by another program manager.
int RunProgman(int idleTimeoutMs);
