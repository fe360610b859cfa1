#pragma once
// Expansion of one compressed file between two open file descriptors, on
// libmspack's SZDD decompressor. The library itself reports success on a cut
// file, so the length written is checked here against the header's.

#include <cstdint>

namespace tansy {

// Error results, as the LZ expansion library numbers them.
constexpr long LZERROR_BADINHANDLE = -1;
constexpr long LZERROR_BADOUTHANDLE = -2;
constexpr long LZERROR_READ = -3;
constexpr long LZERROR_WRITE = -4;
constexpr long LZERROR_GLOBALLOC = -5;
constexpr long LZERROR_BADVALUE = -7;
constexpr long LZERROR_UNKNOWNALG = -8;

// Expands the compressed file open on inFd (read from its start) into outFd
// at its current position. Returns the expanded length, which is always the
// length the header gives (data beyond it is not written), or a negative
// LZERROR_ code: LZERROR_READ when the data ends before that length or
// cannot be read, LZERROR_WRITE when the output takes fewer bytes.
long ExpandSzdd(int inFd, int outFd);

}  // namespace tansy
