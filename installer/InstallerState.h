#pragma once
// The state the install flow shares with the copy engine.

#include <cstddef>

constexpr std::size_t kCopyBufferSize = 30720;
constexpr std::size_t kDestinationDirSize = 65;  // 64 characters
constexpr std::size_t kSourceRootSize = 66;      // 65 characters

// The work buffer for reading the script and for plain copies.
extern char CopyBuffer[kCopyBufferSize];
// The directory typed in the destination dialog.
extern char DestinationDir[kDestinationDirSize];
// Where the files are copied from: the command line, the current directory,
// or what was typed into the disk prompt.
extern char SourceRoot[kSourceRootSize];
// Set when the user declined the audio files.
extern bool SkipAudio;

// Copies text into one of the buffers above (or any other), cut to fit.
void CopyText(char* out, std::size_t size, const char* text);
