#pragma once
// The run-time library's pseudo-random generator, as our own code: the game's
// random pick of a drawing depends on its exact sequence and its range
// 0..32767, so the C library's generator (another algorithm here) is never used.

namespace tansy {

inline constexpr int RAND_MAX_VALUE = 32767;

void srand(unsigned int seed);
int rand();

}  // namespace tansy
