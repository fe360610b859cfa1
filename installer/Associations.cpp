/*
 * Writes shell associations under HKEY_CLASSES_ROOT from a fixed table, one row at a time.
 * DestinationDir must be set beforehand, because the open commands are built from it.
 */
#include "installer/Associations.h"

#include "installer/InstallerState.h"
#include "platform/win16/Registry.h"

#include <cstring>
#include <string>

using namespace tansy;

namespace {

struct Association {
    const char* classKey;
    const char* displayName;
    const char* programFile;
    const char* extension;
};

constexpr Association kAssociations[] = {
    {"TNOrrin", "Tansy Orrin", "TNORRIN.EXE", ".tno"},
    {"TNBexel", "Tansy Bexel", "TNBEXEL.EXE", ".tnb"},
};

void SetText(HKEY key, const char* text)
{
    // A null subkey sets the value of the key itself, and the length counts the terminating zero.
    RegSetValue(key, nullptr, REG_SZ, text, static_cast<DWORD>(std::strlen(text) + 1));
}

void RegisterOne(const Association& row)
{
    char probe[80];
    LONG probeSize = sizeof probe;
    // The text read is discarded; the query only shows whether there is a key to delete.
    if (RegQueryValue(HKEY_CLASSES_ROOT, row.classKey, probe, &probeSize) == ERROR_SUCCESS) {
        RegDeleteKey(HKEY_CLASSES_ROOT, row.classKey);
    }

    HKEY classKey = 0;
    if (RegCreateKey(HKEY_CLASSES_ROOT, row.classKey, &classKey) == ERROR_SUCCESS) {
        SetText(classKey, row.displayName);
        RegCloseKey(classKey);
    }

    const std::string shellName = std::string(row.classKey) + "\\shell";
    HKEY shell = 0;
    HKEY open = 0;
    HKEY command = 0;
    // Nesting closes only handles that were opened, innermost first. A failure here still lets the
    // extension key be tried.
    if (RegCreateKey(HKEY_CLASSES_ROOT, shellName.c_str(), &shell) == ERROR_SUCCESS) {
        if (RegCreateKey(shell, "open", &open) == ERROR_SUCCESS) {
            if (RegCreateKey(open, "command", &command) == ERROR_SUCCESS) {
                // With C:\TANSY as the destination, the first row gives C:\TANSY\TNORRIN.EXE %1,
                // where %1 stands for the document.
                const std::string line = std::string(DestinationDir) + "\\" + row.programFile + " %1";
                SetText(command, line.c_str());
                RegCloseKey(command);
            }
            RegCloseKey(open);
        }
        RegCloseKey(shell);
    }

    HKEY extension = 0;
    if (RegCreateKey(HKEY_CLASSES_ROOT, row.extension, &extension) == ERROR_SUCCESS) {
        // This value leads the shell from .tno to the TNOrrin class and its open command.
        SetText(extension, row.classKey);
        RegCloseKey(extension);
    }
}

}  // namespace

void RegisterAssociations()
{
    for (const Association& row : kAssociations) {
        RegisterOne(row);
    }
}
