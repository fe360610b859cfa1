#pragma once
// Our own compressor for the LZ format that the installer expands (SZDD,
// mode 'A': LZSS over a 4096-byte window), so that disks and tests can carry
// compressed files that record the last character of their names.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace setuptool {

// The whole compressed file (header and data) for the given bytes. lastChar
// is the character the compressed name replaces by '_' (0 records none).
// False when the data is too long for the header's 32-bit length.
bool SzddCompress(const unsigned char* data, std::size_t size, unsigned char lastChar, std::vector<unsigned char>* out);

// Compresses the host file in into the host file out, recording the last
// character of in's name. On failure error says why.
bool SzddCompressFile(const std::string& in, const std::string& out, std::string* error);

}  // namespace setuptool
