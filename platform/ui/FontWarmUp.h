#pragma once
// The desktop's font configuration (its files and its font caches) takes
// several milliseconds to load, and the toolkit loads it at the first text
// measure, while the first window is built. A start begins loading it on a
// thread of its own, beside the toolkit's own start, so that the window
// finds it ready.

#include <thread>

namespace tansy {

class CFontWarmUp {
public:
    CFontWarmUp();
    ~CFontWarmUp();
    CFontWarmUp(const CFontWarmUp&) = delete;
    CFontWarmUp& operator=(const CFontWarmUp&) = delete;

    // Returns when the configuration is loaded. Waiting before the first
    // text measure costs at most what that measure would have spent loading.
    void Wait();

private:
    std::thread m_loader;
};

}  // namespace tansy
