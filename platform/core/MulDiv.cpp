/*
 * Scales an integer by a fraction on magnitudes alone and puts the sign back last, so that adding
 * half the divisor rounds halves away from zero on both sides. The two widths differ on overflow:
 * the 32-bit one reports -1, the 64-bit one clamps.
 */
#include "platform/core/MulDiv.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace tansy {

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c)
{
    if (c == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    // |product| fits in 63 bits and |c| in 32, so the magnitudes cannot overflow.
    const std::uint64_t num =
        product < 0 ? static_cast<std::uint64_t>(-(product + 1)) + 1 : static_cast<std::uint64_t>(product);
    const std::uint64_t den =
        c < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(c)) : static_cast<std::uint64_t>(c);
    // For -7 * 1 / 2 the magnitudes give (7 + 1) / 2 = 4, which is returned as -4.
    const std::uint64_t quotient = (num + den / 2) / den;
    // A negative result may reach 2^31, one more than a positive one, so that INT32_MIN still
    // comes through.
    const std::uint64_t limit = negative ? static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) + 1
                                         : static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (quotient > limit) {
        return -1;
    }
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(quotient))
                    : static_cast<std::int32_t>(quotient);
}

std::int64_t MulDiv64(std::int64_t a, std::int32_t b, std::int32_t c)
{
    if (c == 0) {
        return -1;
    }
    // |a * b| < 2^94: a 128-bit product cannot overflow.
    __extension__ using Wide = __int128;
    const Wide product = static_cast<Wide>(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const Wide num = product < 0 ? -product : product;
    const Wide den = c < 0 ? -static_cast<Wide>(c) : static_cast<Wide>(c);
    // Clamped before the sign goes back, so the lowest result is -(2^63 - 1).
    const Wide quotient = std::min<Wide>((num + den / 2) / den, std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(negative ? -quotient : quotient);
}

}  // namespace tansy
