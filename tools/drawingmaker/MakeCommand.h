#pragma once
// "pwktool make": turns an SVG picture of ours into a drawing file.
//
//   make [options] PICTURE.svg DRAWING.PWK
//
// argv[0] is the command's own name ("make"). Returns 0 when the drawing
// was written, 1 when the picture cannot be made into one (the message says
// why on standard error, and no file is written), 2 for a wrong command line.

int RunMakeCommand(int argc, char** argv);
