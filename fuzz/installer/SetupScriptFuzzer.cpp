// Any bytes as a setup script: parsing and every lookup the installer makes
// on the result must stay inside their buffers.

#include "installer/SetupScript.h"

#include <cstddef>
#include <cstdint>

namespace {

void LookUpLine(ScriptLine line)
{
    char out[kPathSize];
    for (int n = 0; n <= 5; ++n) {
        GetField(line, n, out, sizeof out);
    }
    // Dialog texts are looked up as dotted names; so may any line be.
    char dotted[kValueSize];
    LookupDottedName(line, dotted, sizeof dotted);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kScriptFileLimit) {
        size = kScriptFileLimit;
    }
    if (!ParseScriptText(reinterpret_cast<const char*>(data), size)) {
        return 0;
    }
    char value[kValueSize];
    for (const char* name : {"data.defdir", "needed.space.minspace", "needed.space.maxbar", "dialog.caption"}) {
        LookupDottedName(name, value, sizeof value);
    }
    for (const char* key : {"1", "2", "A", "0", ""}) {
        GetScriptString("disks", key, value, sizeof value);
    }
    int budget = 64;
    for (const char* section : {"app.copy.appstuff", "disks", "data", "files"}) {
        const ScriptLine first = FindSection(section);
        CountScriptLines(first);
        for (ScriptLine line = first; line && budget > 0; line = NextScriptLine(line), --budget) {
            LookUpLine(line);
            GetKeyValue(first, line, value, sizeof value);
        }
    }
    return 0;
}
