// tno_install: the installer a family runs from the first disk (shipped as
// "delme.tmp"). The launcher starts it with the directory to install from
// as its whole command line.

#include "installer/InstallFlow.h"

#include <QApplication>

#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        commandLine += (i > 1 ? " " : "");
        commandLine += argv[i];
    }
    return WinMain(commandLine.c_str());
}
