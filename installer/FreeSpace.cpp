/*
 * Compares the free bytes on the destination's drive with the minimum named in the setup script.
 */
#include "installer/FreeSpace.h"

#include "dosutil/DosDrive.h"
#include "installer/InstallerState.h"
#include "installer/Progress.h"
#include "installer/SetupScript.h"
#include "installer/StringTable.h"

bool CheckFreeSpace()
{
    char value[kValueSize];
    LookupDottedName(FindText(kTextMinSpaceName), value, sizeof value);
    const std::int32_t needed = LeadingDigits(value);
    // The field only holds upper-case letters, so A is drive 1.
    const int drive = static_cast<unsigned char>(DestinationDir[0]) - 64;
    // 'C' (67) gave 3 and turns back into 'C' here; an empty field gave -64 and fails the range
    // test.
    if (drive < 1 || drive > 26 || !IsInstallDrive(static_cast<char>('A' + drive - 1))) {
        return false;
    }
    return DriveFreeBytes(drive) >= needed;
}
