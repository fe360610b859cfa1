#pragma once
#include <cstdint>

namespace tansy {

// a * b / c with a 64-bit intermediate product, rounded to nearest with
// halves away from zero. A zero divisor or a result outside 32 bits gives -1,
// which the platform's callers receive and use as an ordinary value.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

// The same for a 64-bit value, with the same rounding: for every a that
// MulDiv takes and every result that fits in 32 bits, the two agree. The
// result saturates at the 64-bit limits; a zero divisor gives -1.
std::int64_t MulDiv64(std::int64_t a, std::int32_t b, std::int32_t c);

}  // namespace tansy
