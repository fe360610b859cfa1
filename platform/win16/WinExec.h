#pragma once
// WinExec of 16-bit Windows: starts a program and does not wait for it.

namespace tansy {

constexpr int SW_SHOWNORMAL = 1;

// The command line is the program, a blank and the program's own command
// line, which the program receives whole as its one argument (blanks in it
// included, as a 16-bit program receives its command line). It is never
// handed to a shell, so no character in it has any meaning but its own.
// A program named with a directory (a DOS path) is started from there; a
// bare name is looked for in the current directory, the Windows directory,
// its SYSTEM directory, beside the running program and then along the
// host's PATH, as written and in lower case, with and without a ".EXE"
// ending (added to a name without an extension). Returns a value above 31
// when the program was started, 2 when it was not found, 0 when it could
// not be started.
int WinExec(const char* commandLine, int show);

}  // namespace tansy
