#pragma once
// How a waiting sound call passes its time on the one user-interface thread.

#include <cstdint>
#include <functional>

namespace tansy {

// Returns after at least minMs and at most maxMs milliseconds, as soon as
// finished() says so once minMs have passed. Meanwhile the program keeps
// painting and its timers and the audio back end keep running; clicks and
// keys stay queued until the wait is over, as they do while a waiting sound
// plays, so that no handler runs in the middle of another.
void WaitWithoutInput(std::int64_t minMs, std::int64_t maxMs, const std::function<bool()>& finished);

}  // namespace tansy
