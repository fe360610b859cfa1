// install: the setup launcher, started from the first installation disk.

#include "launcher/Launcher.h"
#include "platform/ui/ProgramMain.h"

int main(int argc, char** argv)
{
    return tansy::RunWinMain(argc, argv, &WinMain);
}
