#pragma once
// The arithmetic of the progress display: how many kilobytes have been
// copied, what the bar counts up to, how much of the colour logo shows and
// the percentage text. Both totals are 16-bit signed kilobytes, as the
// installer has always held them, so a large "maxbar" wraps.

#include <cstddef>
#include <cstdint>

// Kilobytes copied so far.
extern std::int16_t ProgressTotal;  // NOLINT(readability-identifier-naming): the installer's own name
// What the progress counts up to; 1 at start-up, so that nothing divides by 0
// before the script has been read.
extern std::int16_t BarTotal;  // NOLINT(readability-identifier-naming): the installer's own name

// Both totals as at start-up: nothing copied, a bar of 1 kilobyte.
void ResetProgress();

// The bar total from the script's "needed.space.maxbar": the signed decimal
// number after optional blanks, plus 512, divided by 1024 in signed 32-bit
// arithmetic, then cut to 16 bits. A missing value reads as 0.
std::int16_t BarTotalFromScript();

// Adds kilobytes (may be negative) to the progress total.
void AddProgress(int kilobytes);

// How many columns of a logo width wide the colour logo covers: may exceed
// the width when more was counted than the bar total.
int FilledWidth(int logoWidth);

// The percentage, "%3d%% done": right-aligned in three places, above 100
// when more was counted than the bar total. A bar total of 0 has no
// meaningful fraction and reads as 0.
void FormatPercentage(char* out, std::size_t size);

// Parsers of the script's numbers, exposed for the tests: the leading
// digits with no sign, and the C library's signed reading after blanks. Both
// wrap in 32 bits as the 16-bit run-time library's did.
std::int32_t LeadingDigits(const char* text);
std::int32_t SignedNumber(const char* text);
