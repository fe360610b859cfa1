#pragma once
// The installer from start to end: the script, the full-screen window, the
// welcome, the destination and the space test, the associations, the copy,
// the program group and the completion message.

// Returns 0, or 1 after Cancel in the destination dialog. The command line
// is the directory to install from (empty: the current directory).
int WinMain(const char* commandLine);

// The script, the window class, the main window and the DDE window; false
// (the script's message shown, if any) when the installer cannot start.
bool InitInstaller(const char* commandLine);
