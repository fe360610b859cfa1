#pragma once
// "pwktool render --sheet": the whole library on one picture, so that anyone
// sees at a glance what ships. Each drawing is shown twice side by side, as
// the child starts it (the dots) and as it ends (the coloured prize), with
// its name and its number of dots below.
//
//   render --sheet OUT.png [--columns N] DRAWING...
//
// argv[0] is "--sheet". Returns 0 when the sheet was written, 1 when a
// drawing cannot be read or the sheet cannot be written, 2 for a wrong
// command line.

int RunContactSheet(int argc, char** argv);
