/*
 * Derives the progress display from two shared 16-bit totals: AddProgress moves one, and
 * FilledWidth and FormatPercentage scale it against the other with MulDiv. BarTotalFromScript only
 * returns its value, so the caller has to store it in BarTotal. Numbers are accumulated unsigned
 * and converted at the end, because unsigned overflow wraps where signed overflow would be
 * undefined.
 */
#include "installer/Progress.h"

#include "installer/SetupScript.h"
#include "installer/StringTable.h"
#include "platform/core/MulDiv.h"

#include <cstdio>

std::int16_t ProgressTotal = 0;
std::int16_t BarTotal = 1;

namespace {

std::int16_t Cut16(std::int64_t value)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value) & 0xFFFFu));
}

std::int32_t Cut32(std::uint32_t value)
{
    return static_cast<std::int32_t>(value);
}

std::uint32_t AccumulateDigits(const char* text)
{
    std::uint32_t number = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        number = number * 10u + static_cast<std::uint32_t>(*text - '0');
    }
    return number;
}

}  // namespace

void ResetProgress()
{
    ProgressTotal = 0;
    BarTotal = 1;
}

std::int32_t LeadingDigits(const char* text)
{
    return Cut32(AccumulateDigits(text));
}

std::int32_t SignedNumber(const char* text)
{
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\v' || *text == '\f') {
        ++text;
    }
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') {
        ++text;
    }
    const std::uint32_t magnitude = AccumulateDigits(text);
    return Cut32(negative ? 0u - magnitude : magnitude);
}

std::int16_t BarTotalFromScript()
{
    char value[kValueSize];
    // The result can be ignored: a failed lookup leaves value empty, which SignedNumber reads as
    // 0.
    LookupDottedName(FindText(kTextMaxBarName), value, sizeof value);
    // The sum wraps in 32 bits, as the installer's long arithmetic does on its 16-bit platform.
    const std::int32_t bytes = Cut32(static_cast<std::uint32_t>(SignedNumber(value)) + 512u);
    // The added 512 rounds to the nearest kilobyte: 1535 gives 2047 / 1024 = 1, and 1536 gives
    // 2048 / 1024 = 2.
    return Cut16(bytes / 1024);
}

void AddProgress(int kilobytes)
{
    // Summed in 64 bits and then cut, so 32767 plus 1 becomes -32768.
    ProgressTotal = Cut16(static_cast<std::int64_t>(ProgressTotal) + kilobytes);
}

int FilledWidth(int logoWidth)
{
    if (BarTotal == 0) {
        return 0;
    }
    return tansy::MulDiv(ProgressTotal, logoWidth, BarTotal);
}

void FormatPercentage(char* out, std::size_t size)
{
    const int percent = BarTotal == 0 ? 0 : tansy::MulDiv(ProgressTotal, 100, BarTotal);
    std::snprintf(out, size, "%3d%% done", percent);
}
