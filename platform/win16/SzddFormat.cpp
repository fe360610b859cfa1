/*
 * Converts between the header bytes of an SZDD file and an SzddHeader one byte at a time, so that
 * neither the host's byte order nor struct padding matters.
 */
#include "platform/win16/SzddFormat.h"

#include <cstring>

namespace tansy {

SzddKind ParseSzddHeader(const unsigned char* bytes, std::size_t count, SzddHeader* header)
{
    if (count < sizeof kSzddSignature || std::memcmp(bytes, kSzddSignature, sizeof kSzddSignature) != 0) {
        return SzddKind::Plain;
    }
    if (count < kSzddHeaderSize) {
        return SzddKind::Truncated;
    }
    header->mode = bytes[8];
    header->lastChar = bytes[9];
    // The bytes 00 10 00 00 give 4096. Each is widened before its shift, as a top byte of 0x80 or
    // more would overflow a signed int.
    header->length = static_cast<std::uint32_t>(bytes[10]) | (static_cast<std::uint32_t>(bytes[11]) << 8) |
                     (static_cast<std::uint32_t>(bytes[12]) << 16) | (static_cast<std::uint32_t>(bytes[13]) << 24);
    return header->mode == kSzddModeA ? SzddKind::Compressed : SzddKind::Unknown;
}

void FormatSzddHeader(const SzddHeader& header, unsigned char* out)
{
    std::memcpy(out, kSzddSignature, sizeof kSzddSignature);
    out[8] = header.mode;
    out[9] = header.lastChar;
    for (int i = 0; i < 4; ++i) {
        out[10 + i] = static_cast<unsigned char>(header.length >> (8 * i));
    }
}

}  // namespace tansy
