#pragma once
// Carrying out the item list of the setup script: each item's destination
// is resolved and created, then its files are copied disk by disk.

// Result codes of an entry, besides 0 (go on) and the DOS error codes.
constexpr int kAbortedAfterEntry = 1;
constexpr int kAbortedBeforeEntry = 18;

// 1 when every item of the section was installed; 0 when the section is
// missing or empty or an item ended the installation.
int InstallSection(const char* section);

// One item: a source (a file, or '#' and a section of files) and a
// destination specification. 0 to go on, else the code that ends the
// installation (1 or 18 after an abort, the copy or directory error the
// user chose Exit for).
int InstallEntry(const char* source, const char* destination);

// Shows field 4 of the line as the status text when asked to, then takes
// every waiting message: false when the user has asked to abort.
bool PumpAndCheckAbort(bool showStatus, const char* line);

// The copy error dialog for code and path: 0 Exit, 1 Ignore, 2 Retry.
int ShowCopyError(int code, const char* path);

// The message that dialog shows (exposed for the screens and tests).
void FormatCopyError(int code, const char* path, char* out, unsigned size);
