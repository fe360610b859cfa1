/*
 * Pins down scaling by a fraction in its 32-bit and 64-bit forms, and the pseudo-random generator.
 * The generator also supplies the operands for comparing the two forms, and it is seeded first so
 * that a failing triple comes up again on the next run.
 */
#include "platform/core/MulDiv.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct MulDivCase {
    std::int32_t a, b, c, expected;
};

TEST(MulDiv, RoundsHalvesAwayFromZeroAndFailsWithMinusOne)
{
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // 5 * 50 / 100 is 2.5 and gives 3, while -2.5 gives -3. The product may pass 32 bits as long
    // as the quotient fits: 65536 * 65536 / 65536 is fine, but kMin * -1 is one more than kMax and
    // gives -1, as a zero divisor does.
    const MulDivCase cases[] = {
        {5, 50, 100, 3},
        {-3, 50, 100, -2},
        {3, 50, 100, 2},
        {-5, 50, 100, -3},
        {7, 1, 2, 4},
        {7, 1, -2, -4},
        {-7, -1, 2, 4},
        {10, 100, 100, 10},
        {1, 1, 3, 0},
        {2, 1, 3, 1},
        {123, 0, 7, 0},
        {5, 5, 0, -1},
        {kMax, 2, 1, -1},
        {kMax, kMax, kMax, kMax},
        {kMin, 1, 1, kMin},
        {kMin, -1, 1, -1},
        {65536, 65536, 65536, 65536},
        {32767, 4, 32767, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tansy::MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
    }
}

// The 64-bit scaling that geometry from files goes through agrees with
// MulDiv wherever MulDiv has a result, and goes on where it has none.
TEST(MulDiv, TheSixtyFourBitFormAgreesAndSaturates)
{
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    tansy::srand(7);
    for (int i = 0; i < 20000; ++i) {
        // A draw has 15 bits. Shifted by 17, 2 and 0 they cover bits 17 to 31, 2 to 16 and 0 to
        // 14, so a can be any 32-bit value, negative ones included.
        const auto bits = (static_cast<std::uint32_t>(tansy::rand()) << 17) ^
                          (static_cast<std::uint32_t>(tansy::rand()) << 2) ^ static_cast<std::uint32_t>(tansy::rand());
        const auto a = static_cast<std::int32_t>(bits);
        // Even rounds use factors from 25 to 400, odd ones from -16384 to 16383.
        const std::int32_t b = i % 2 == 0 ? 25 + tansy::rand() % 376 : tansy::rand() - 16384;
        const std::int32_t c = i % 3 == 0 ? 100 : tansy::rand() - 16384;
        const std::int32_t expected = tansy::MulDiv(a, b, c);
        // -1 is both the failure mark and a possible true quotient, so such rounds are skipped.
        if (expected != -1) {
            ASSERT_EQ(tansy::MulDiv64(a, b, c), expected) << a << " * " << b << " / " << c;
        }
    }
    EXPECT_EQ(tansy::MulDiv64(kMax, 400, 100), std::int64_t{kMax} * 4);
    // The numerator lies below the 32-bit range and divides by 4 exactly, so rounding plays no
    // part here.
    EXPECT_EQ(tansy::MulDiv64(std::int64_t{kMin} - 262140, 25, 100), (std::int64_t{kMin} - 262140) / 4);
    EXPECT_EQ(tansy::MulDiv64(-3, 50, 100), -2);
    // A quotient too large for 64 bits stops at the largest value, whereas a zero divisor still
    // gives -1.
    EXPECT_EQ(tansy::MulDiv64(std::numeric_limits<std::int64_t>::max(), kMax, 1),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(tansy::MulDiv64(5, 5, 0), -1);
}

TEST(Random, FollowsTheRunTimeLibrarySequence)
{
    tansy::srand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int e : expected) {
        EXPECT_EQ(tansy::rand(), e);
    }
    // Reseeding restarts the same sequence; every draw stays within 0..32767.
    tansy::srand(1);
    EXPECT_EQ(tansy::rand(), 41);
    // A seed with its top bit set must not lead to negative draws.
    tansy::srand(0xDEADBEEF);
    for (int i = 0; i < 1000; ++i) {
        const int v = tansy::rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, tansy::RAND_MAX_VALUE);
    }
}

}  // namespace
