/*
 * Reports a version packed into one word, taken from the environment when that holds a well-formed
 * one and from the built-in constants otherwise; the environment is read again on each call.
 */
#include "platform/win16/GetVersion.h"

#include <cstdlib>

namespace tansy {
namespace {

constexpr unsigned kMajor = 3;
constexpr unsigned kMinor = 95;

unsigned PackVersion(unsigned major, unsigned minor)
{
    // 3.95 becomes 0x5F03: 3 in the low byte, 95 (0x5F) above it.
    return (major & 0xFF) | ((minor & 0xFF) << 8);
}

// Reads up to three decimal digits; false when there is none or more.
bool ReadPart(const char*& text, unsigned* value)
{
    unsigned n = 0;
    int digits = 0;
    while (*text >= '0' && *text <= '9') {
        n = n * 10 + unsigned(*text - '0');
        ++text;
        if (++digits > 3) {
            return false;
        }
    }
    *value = n;
    // Each part has to fit one byte of the packed word, so 256 is refused.
    return digits > 0 && n <= 255;
}

}  // namespace

unsigned GetVersion()
{
    const char* text = std::getenv("TANSY_WINVER");
    unsigned major = 0;
    unsigned minor = 0;
    // The tests run left to right and move text along; the last one refuses anything after the
    // minor number.
    if (text && ReadPart(text, &major) && *text++ == '.' && ReadPart(text, &minor) && *text == '\0') {
        return PackVersion(major, minor);
    }
    return PackVersion(kMajor, kMinor);
}

}  // namespace tansy
