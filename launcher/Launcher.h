#pragma once
// install, the setup launcher a family starts from the first disk: it
// refuses systems older than Windows 95, copies the installer ("delme.tmp")
// and the setup script ("tnsetup.inf") into a temporary directory and starts
// the installer there on the directory it was started from. It does not
// wait for the installer.

// The texts of its two message boxes.
inline constexpr const char* kOldWindowsText =
    "Program is intended for Windows '95 or above.  Terminating installaion.";
inline constexpr const char* kCannotRunText = "Problem running Tansy Software install!";

// The launcher from start to end; the command line is not used. Returns 0.
int WinMain(const char* commandLine);
