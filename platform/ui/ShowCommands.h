#pragma once
// How ShowWindow shows a window, by the platform's values.

namespace tansy {

enum ShowCommand { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMAXIMIZED = 3, SW_SHOW = 5, SW_RESTORE = 9 };

}  // namespace tansy
