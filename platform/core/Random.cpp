/*
 * Steps a 32-bit linear congruential state, shared by the whole process, and returns bits 16 to
 * 30.
 */
#include "platform/core/Random.h"

#include <cstdint>

namespace tansy {
namespace {
std::uint32_t g_randState = 1;
}

void srand(unsigned int seed)
{
    g_randState = seed;
}

int rand()
{
    g_randState = g_randState * 214013U + 2531011U;
    return static_cast<int>((g_randState >> 16) & 0x7FFF);
}

}  // namespace tansy
