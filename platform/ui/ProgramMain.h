#pragma once
// The start of a program written as a WinMain: the application object that
// windows and message boxes need, and the command line as one text, the
// arguments joined by blanks.

namespace tansy {

using WinMainFunction = int (*)(const char* commandLine);

// Runs winMain and returns its exit code.
int RunWinMain(int argc, char** argv, WinMainFunction winMain);

}  // namespace tansy
