#pragma once
// The notification codes that a dialog's controls send with their command
// (the high word of WM_COMMAND's word parameter), by the platform's values.
// Nothing here needs Qt, so a window procedure can include it too.

namespace tansy {

inline constexpr unsigned BN_CLICKED = 0;
inline constexpr unsigned CBN_SELCHANGE = 1;
inline constexpr unsigned EN_CHANGE = 0x0300;

}  // namespace tansy
