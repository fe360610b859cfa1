#pragma once
// The installer's string table: its user-visible texts by number.

#include <cstddef>

enum InstallerText : int {
    kTextScriptNotFound = 500,
    kTextNoMemory = 501,
    kTextCopySection = 502,
    kTextDiskSpaceHint = 503,
    kTextDisksSection = 504,
    kTextConfirmExit = 505,
    kTextInstallError = 506,
    kTextMinSpaceName = 507,
    kTextMaxBarName = 508,
    kTextNoSpaceOnDestination = 509,
    kTextScriptName = 510,
    kTextDefaultDirName = 511,
    kTextComplete = 512,
    kTextCopyErrorBase = 20000,
};

// The caption of the installer's own message boxes.
extern const char* const kInstallerCaption;

// The text with that number, or null when the table has none.
const char* FindText(int id);

// The text copied into buffer (cut to fit; empty when the table has none),
// or into the shared 250-character text buffer when buffer is null.
// Returns the buffer that holds it.
char* LoadText(int id, char* buffer = nullptr, std::size_t size = 0);
