#pragma once
// Threads for work done ahead, that nobody is waiting for yet.

#include <functional>
#include <thread>

namespace tansy {

// Runs work on a thread of its own at the lowest priority the system
// gives an ordinary program, so that any other thread that wants the
// processor, ours or the window server's, gets it first. Work that someone
// may later wait for must not run here: a thread of such priority may wait
// long for the processor on a busy machine. It suits work that whoever
// needs it first can also do itself.
std::jthread StartBackgroundThread(std::function<void()> work);

}  // namespace tansy
