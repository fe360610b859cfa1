#pragma once
// How a waiting sound call passes its time on the one user-interface thread.

#include <cstdint>
#include <functional>

class QObject;

namespace tansy {

// Returns after at least minMs and at most maxMs milliseconds, as soon as
// finished() says so once minMs have passed. Meanwhile the program keeps
// painting and its timers and the audio back end keep running; clicks and
// keys stay queued until the wait is over, as they do while a waiting sound
// plays, so that no handler runs in the middle of another.
void WaitWithoutInput(std::int64_t minMs, std::int64_t maxMs, const std::function<bool()>& finished);

// Whether a waiting sound is passing its time now. The handler that asked for
// the sound is then still on the stack, half-way through its work.
bool IsWaitingWithoutInput();

// Runs work from the main loop once no waiting sound is passing its time: at
// once when none is, else after the last wait has returned and its caller
// has finished. Work that would take the window or the document away (a
// close, a file handed over by a second start, a timer) is held back this
// way, so that it never runs under a handler that still uses them. Nothing
// runs when context has been destroyed meanwhile.
void RunOutsideWaits(QObject* context, std::function<void()> work);

}  // namespace tansy
