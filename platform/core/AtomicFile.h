#pragma once
#include <string>
#include <string_view>

namespace tansy {

// Writes the bytes to a temporary file beside the target, flushes it to disk
// and renames it over the target, so that readers see the old file or the new
// one and never a part of either. Returns false (the target untouched) on error.
bool WriteFileAtomically(const std::string& hostPath, std::string_view bytes);

}  // namespace tansy
