/*
 * Looks a text up as a dotted script name through a local buffer, because a failed
 * LookupDottedName empties its output and out must stay untouched.
 */
#include "installer/TextSubstitution.h"

#include "installer/InstallerState.h"
#include "installer/SetupScript.h"

bool SubstitutedText(const char* text, char* out, std::size_t size)
{
    char name[kSubstitutedTextLimit + 1];
    CopyText(name, sizeof name, text);
    if (name[0] == '\0') {
        return false;
    }
    char value[kValueSize];
    if (!LookupDottedName(name, value, sizeof value)) {
        return false;
    }
    CopyText(out, size, value);
    return true;
}
