#pragma once
// Whole reads and writes on file descriptors: the system may move fewer
// bytes than asked or be interrupted by a signal, and every caller wants the
// same answer to that.

#include <cstddef>
#include <cstdint>

namespace tansy {

// Writes every byte; false (errno set) when the file refuses one.
bool WriteAll(int fd, const void* data, std::size_t size);

// Reads until size bytes or the end of the file; returns how many were read.
// A read error sets *failed (when given) and returns what came before it.
std::size_t ReadUpTo(int fd, void* out, std::size_t size, bool* failed = nullptr);

// The same from offset on, leaving the descriptor's position alone, so that
// several threads may read their own parts of one file at once.
std::size_t ReadUpToAt(int fd, std::uint64_t offset, void* out, std::size_t size, bool* failed = nullptr);

}  // namespace tansy
