#pragma once
// System metrics the programs ask for by the platform's numbers.

namespace tansy {

inline constexpr int SM_SWAPBUTTON = 23;

// SM_SWAPBUTTON: nonzero when the desktop has the left and right mouse
// buttons swapped (a left-handed mouse). Other metrics are 0.
int GetSystemMetrics(int index);

// The longest time in milliseconds between the clicks of a double click.
unsigned GetDoubleClickTime();

}  // namespace tansy
