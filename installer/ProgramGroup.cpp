/*
 * Asks the program manager over DDE to create a group, then adds an item for each table file that
 * exists in DestinationDir. The group has to be created first, because the item commands name no
 * group and rely on the new one being current. The conversation handle is shared at file level,
 * where 0 means not connected.
 */
#include "installer/ProgramGroup.h"

#include "installer/DdeClient.h"
#include "installer/InstallerState.h"
#include "platform/win16/OpenFile.h"

#include <cstdio>
#include <string>

namespace {

struct GroupItem {
    const char* fileName;
    const char* itemName;
    const char* commandPrefix;  // put before the file's path
};

constexpr GroupItem kGroupItems[] = {
    {"TNORRIN.EXE", "Tansy Orrin", ""},
    {"TNBEXEL.EXE", "Tansy Bexel", ""},
    {"TNQUILLON.EXE", "Tansy Quillon", ""},
    {"PIPWIK.EXE", "Pipwik", ""},
    {"README.TXT", "Read Me", "NOTEPAD "},
};

HDDESERVER g_programManager = 0;

bool FileExists(const std::string& path)
{
    tansy::OFSTRUCT of;
    return tansy::OpenFile(path.c_str(), &of, tansy::OF_EXIST) != tansy::HFILE_ERROR;
}

}  // namespace

void CreateProgramGroup()
{
    if (g_programManager == 0) {
        g_programManager = DdeConnect("PROGMAN", "PROGMAN");
        if (g_programManager == 0) {
            return;
        }
    }
    DdeExecute(g_programManager, "[creategroup(Tansy Software)]");
    for (const GroupItem& item : kGroupItems) {
        const std::string path = std::string(DestinationDir) + "\\" + item.fileName;
        if (!FileExists(path)) {
            continue;
        }
        // With "C:\TANSY" as destination, README.TXT becomes "NOTEPAD C:\TANSY\README.TXT", while
        // a program's empty prefix leaves its bare path.
        const std::string commandLine = item.commandPrefix + path;
        char command[256];
        std::snprintf(command, sizeof command, "[additem(%s,\"%s\",%s,%d)]", commandLine.c_str(), item.itemName, "", 0);
        DdeExecute(g_programManager, command);
    }
    DdeExecute(g_programManager, "[exitprogman(1)]");
    // Forgets the conversation, so that a later call connects anew.
    g_programManager = 0;
}
