#include "installer/SetupScript.h"

#include <cstring>
#include <string>

namespace {

constexpr char kEndOfFile = 0x1A;

// The script's case-insensitive comparison: two bytes are equal when they
// are equal with bit 0x20 set in both.
bool SameLetter(char a, char b)
{
    return (static_cast<unsigned char>(a) | 0x20) == (static_cast<unsigned char>(b) | 0x20);
}

// True when the entry at p begins with the n bytes of name. The entry's
// terminating zero never matches: with the bit rule it would equal a blank
// of the name, and the comparison would run on into the next entry.
bool EntryStartsWith(const char* p, const char* name, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        if (p[i] == '\0' || !SameLetter(p[i], name[i])) {
            return false;
        }
    }
    return true;
}

const char* BlockEnd()
{
    return SetupScript.data() + SetupScript.size();
}

// The entry after the one at p (which must lie inside the block), or null
// when p is the last one.
const char* NextEntry(const char* p)
{
    const char* end = BlockEnd();
    while (p < end && *p != '\0') {
        ++p;
    }
    return p + 1 < end ? p + 1 : nullptr;
}

bool IsLineSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void CopyCut(const char* from, std::size_t n, char* out, std::size_t size)
{
    const std::size_t take = n < size - 1 ? n : size - 1;
    std::memmove(out, from, take);
    out[take] = '\0';
}

ScriptLine FindSectionN(const char* name, std::size_t n)
{
    if (SetupScript.empty()) {
        return nullptr;
    }
    for (const char* p = SetupScript.data(); p && *p != kEndOfFile; p = NextEntry(p)) {
        if (*p != '[' || !EntryStartsWith(p + 1, name, n) || p[1 + n] != ']') {
            continue;
        }
        const char* line = NextEntry(p);
        while (line && *line == '\0') {
            line = NextEntry(line);
        }
        if (!line || *line == '[' || *line == kEndOfFile) {
            return nullptr;
        }
        return line;
    }
    return nullptr;
}

bool HasSeparatorOutsideQuotes(const char* p)
{
    bool inQuotes = false;
    for (; *p; ++p) {
        if (*p == '"') {
            inQuotes = !inQuotes;
        } else if (!inQuotes && (*p == '=' || *p == ',')) {
            return true;
        }
    }
    return false;
}

bool IsTrimmed(char c)
{
    return IsLineSpace(c) || c == '"';
}

}  // namespace

ScriptLine FindSection(const char* name)
{
    return FindSectionN(name, std::strlen(name));
}

ScriptLine NextScriptLine(ScriptLine line)
{
    if (!line) {
        return nullptr;
    }
    const char* next = NextEntry(line);
    return next && *next != '\0' ? next : nullptr;
}

int CountScriptLines(ScriptLine line)
{
    int count = 0;
    for (; line; line = NextScriptLine(line)) {
        ++count;
    }
    return count;
}

bool GetKeyValue(ScriptLine firstLine, const char* key, char* out, std::size_t size)
{
    if (size == 0) {
        return false;
    }
    const std::size_t k = std::strlen(key);
    for (ScriptLine line = firstLine; line; line = NextScriptLine(line)) {
        if (!EntryStartsWith(line, key, k)) {
            continue;
        }
        const char* p = line + k;
        while (IsLineSpace(*p)) {
            ++p;
        }
        if (*p != '=') {
            continue;
        }
        const char* value = p + 1;
        if (HasSeparatorOutsideQuotes(value)) {
            CopyCut(value, std::strlen(value), out, size);
            return true;
        }
        const char* end = value + std::strlen(value);
        while (value < end && IsTrimmed(*value)) {
            ++value;
        }
        while (end > value && IsTrimmed(end[-1])) {
            --end;
        }
        CopyCut(value, static_cast<std::size_t>(end - value), out, size);
        return true;
    }
    out[0] = '\0';
    return false;
}

bool GetScriptString(const char* section, const char* key, char* out, std::size_t size)
{
    const ScriptLine first = FindSection(section);
    if (!first) {
        if (size > 0) {
            out[0] = '\0';
        }
        return false;
    }
    return GetKeyValue(first, key, out, size);
}

bool LookupDottedName(const char* text, char* out, std::size_t size)
{
    if (size == 0) {
        return false;
    }
    // The text may be the output buffer itself, so it is taken first.
    const std::string name = text;
    out[0] = '\0';
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    const ScriptLine first = FindSectionN(name.c_str(), dot);
    if (!first) {
        return false;
    }
    return GetKeyValue(first, name.c_str() + dot + 1, out, size);
}
