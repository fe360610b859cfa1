#pragma once
#include <cstdint>

namespace tansy {

// a * b / c with a 64-bit intermediate product, rounded to nearest with
// halves away from zero. A zero divisor or a result outside 32 bits gives -1,
// which the platform's callers receive and use as an ordinary value.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

}  // namespace tansy
