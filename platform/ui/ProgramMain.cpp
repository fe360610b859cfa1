/*
 * Builds the application object, joins the arguments after the program's name into one text, and
 * keeps both alive while winMain runs.
 */
#include "platform/ui/ProgramMain.h"

#include <QApplication>

#include <string>

namespace tansy {

int RunWinMain(int argc, char** argv, WinMainFunction winMain)
{
    QApplication app(argc, argv);
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            commandLine += ' ';
        }
        commandLine += argv[i];
    }
    return winMain(commandLine.c_str());
}

}  // namespace tansy
