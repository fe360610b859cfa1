#pragma once
// Work the toolkit does at its first use of a service, begun early on a
// thread of its own so that the first window finds it done. Each returns
// its thread, which joins when it goes.

#include <thread>

namespace tansy {

// The desktop's font configuration (its files and its font caches) takes
// several milliseconds to load, and the toolkit loads it at the first text
// measure, while the first window is built. Begun at the top of main, beside
// the toolkit's own start, at the lowest priority; never waited for, since
// the toolkit loads the configuration itself if it is not there yet.
std::jthread LoadFontConfigurationEarly();

// The first window's first control asks the desktop's session bus whether
// assistive technology is listening, and the first connection to the bus
// takes milliseconds (more when there is no bus and it is looked for). Only
// once the application object exists, and joined before it goes: the
// connection must not outlive it.
std::jthread ConnectSessionBusEarly();

// The first text measured makes the toolkit list every installed font and
// work out the fallbacks of the application's font, several milliseconds
// that the toolkit keeps for every thread. Only once the application object
// exists; the window is built meanwhile, and its first text waits for the
// list if it is not done.
std::jthread FindApplicationFontEarly();

// The first window's cursor makes the cursor library ask the window system
// for its settings and picture formats: round trips and some half a million
// instructions on the interface thread while the window is shown. The
// library keeps those answers for the display, so a thread asks first. Only
// once the application object exists: it owns the display, and has made the
// window system's library safe for threads.
std::jthread LoadCursorSettingsEarly();

}  // namespace tansy
