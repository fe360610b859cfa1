#pragma once
// "pwktool glyph": writes the SVG picture of a letter or digit, ready for
// "pwktool make".
//
//   glyph [--font FAMILY] [--fill COLOUR] CHARACTER PICTURE.svg
//
// Returns 0 when the picture was written, 1 when it cannot be made (the
// message says why), 2 for a wrong command line.

int RunGlyphCommand(int argc, char** argv);
