// The drawing maker on its own, for the build step that makes the shipped
// drawings; people use it as "pwktool make".

#include "tools/drawingmaker/MakeCommand.h"

int main(int argc, char** argv)
{
    return RunMakeCommand(argc, argv);
}
