#pragma once
// WinExec of 16-bit Windows: starts a program and does not wait for it.

namespace tansy {

constexpr int SW_SHOWNORMAL = 1;

// The command line is the program and its arguments separated by blanks;
// it is never handed to a shell, so no character in it has any meaning but
// its own. A program named with a directory (a DOS path) is started from
// there; a bare name is looked for beside the running program and then
// along the host's PATH, as written and in lower case, with and without a
// ".EXE" ending. Returns a value above 31 when the program was started, 2
// when it was not found, 0 when it could not be started.
int WinExec(const char* commandLine, int show);

}  // namespace tansy
