// tno_install: the installer a family runs from the first disk (shipped as
// "delme.tmp"). The launcher starts it with the directory to install from
// as its whole command line.

#include "installer/InstallFlow.h"
#include "platform/ui/ProgramMain.h"

int main(int argc, char** argv)
{
    return tansy::RunWinMain(argc, argv, &WinMain);
}
