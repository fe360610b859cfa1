#pragma once
// "pwktool info FILE": a drawing as text, its header, label font, prize
// sound, picture and one line a dot. Returns 0, or 1 with the framework's
// message on standard error when the file is refused, 2 for a wrong command line.

int RunInfoCommand(int argc, char** argv);
