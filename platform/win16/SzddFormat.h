#pragma once
// The header of a file compressed in the LZ format that the expansion
// library reads (SZDD): an 8-byte signature, the mode 'A', the last character
// of the uncompressed file's name (0 when none was recorded) and the expanded
// length as a 32-bit little-endian number; LZSS data over a 4096-byte window
// follows.

#include <cstddef>
#include <cstdint>

namespace tansy {

constexpr std::size_t kSzddHeaderSize = 14;
constexpr unsigned char kSzddSignature[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
constexpr unsigned char kSzddModeA = 'A';

struct SzddHeader {
    unsigned char mode = 0;
    unsigned char lastChar = 0;
    std::uint32_t length = 0;
};

enum class SzddKind {
    Plain,       // no signature: the file is stored as it is
    Compressed,  // a complete header of mode 'A'
    Unknown,     // the signature with another mode
    Truncated,   // the signature but not the rest of the header
};

// Classifies the first bytes of a file (any count) and fills the header of a
// compressed one.
SzddKind ParseSzddHeader(const unsigned char* bytes, std::size_t count, SzddHeader* header);

// Writes the header of a compressed file into out (kSzddHeaderSize bytes).
void FormatSzddHeader(const SzddHeader& header, unsigned char* out);

}  // namespace tansy
