#pragma once
// "pwktool auto": proposes the dots of a drawing from a picture of one's own.
//
//   auto [--dots N] PICTURE DRAWING.PWK
//
// PICTURE is a BMP, GIF, PNG or SVG file. Returns 0 when the drawing was
// written, 1 when the picture cannot be made into one (the message says
// why, and no file is written), 2 for a wrong command line.

int RunAutoCommand(int argc, char** argv);
