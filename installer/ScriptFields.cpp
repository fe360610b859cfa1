#include "installer/SetupScript.h"

#include <cstring>

namespace {

bool IsSeparator(char c)
{
    return c == ',' || c == '=';
}

bool IsLineSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Passes one field and its separator; null when the text ends first.
const char* SkipField(const char* p)
{
    bool inQuotes = false;
    for (; *p; ++p) {
        if (*p == '"') {
            inQuotes = !inQuotes;
        } else if (!inQuotes && IsSeparator(*p)) {
            return p + 1;
        }
    }
    return nullptr;
}

// Copies the field at p into out, quotes removed, cut to fit.
void CopyField(const char* p, char* out, std::size_t size)
{
    while (IsLineSpace(*p)) {
        ++p;
    }
    std::size_t n = 0;
    bool inQuotes = false;
    for (; *p; ++p) {
        if (*p == '"') {
            inQuotes = !inQuotes;
            continue;
        }
        if (!inQuotes && IsSeparator(*p)) {
            break;
        }
        if (n + 1 < size) {
            out[n++] = *p;
        }
    }
    while (n > 0 && (IsLineSpace(out[n - 1]) || out[n - 1] == '"')) {
        --n;
    }
    out[n] = '\0';
}

}  // namespace

bool GetField(const char* text, int n, char* out, std::size_t size)
{
    if (size == 0 || n < 0) {
        return false;
    }
    // The first scan ignores quotes but notes whether an odd number of them
    // stood before the first separator.
    const char* p = text;
    bool oddQuotes = false;
    while (*p && !IsSeparator(*p)) {
        oddQuotes = *p == '"' ? !oddQuotes : oddQuotes;
        ++p;
    }
    const bool keyed = *p == '=';
    if (n == 0) {
        if (!keyed) {
            return false;
        }
        const std::size_t length = static_cast<std::size_t>(p - text);
        const std::size_t take = length < size - 1 ? length : size - 1;
        std::memmove(out, text, take);
        out[take] = '\0';
        return true;
    }
    // An item line without a key ('#' and a section, a comma and a
    // destination) has its first field at the start.
    const char* field = keyed && !oddQuotes ? p + 1 : text;
    for (int skip = 1; skip < n; ++skip) {
        field = SkipField(field);
        if (!field) {
            out[0] = '\0';
            return false;
        }
    }
    CopyField(field, out, size);
    return true;
}
