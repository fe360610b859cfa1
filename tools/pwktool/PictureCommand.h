#pragma once
// "pwktool picture IN OUT.bmp": reads a BMP, DIB or GIF file, or the picture
// of a drawing, as the game reads pictures, and writes it as the game writes
// them (a 24-bit BMP file). Returns 0, or 1 with the message on standard error
// when IN is refused or OUT cannot be written (OUT is then left as it was),
// 2 for a wrong command line.

int RunPictureCommand(int argc, char** argv);
