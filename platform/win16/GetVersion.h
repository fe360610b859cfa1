#pragma once
// GetVersion of 16-bit Windows: the major version in the low byte, the minor
// version in the high byte of the low word.

namespace tansy {

// The version this layer stands for: 3.95, what the 32-bit systems report
// to a 16-bit program. The environment variable TANSY_WINVER ("3.10") makes
// it report another version, so that a program's refusal of an old system
// can be tried; a value that does not read as major.minor is ignored.
unsigned GetVersion();

}  // namespace tansy
