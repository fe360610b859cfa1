#pragma once
// The first window with a menu bar asks the desktop's session bus whether
// the desktop shows menus of its own, and the first connection to the bus
// takes milliseconds (more when there is no bus and it is looked for). A
// start connects on a thread of its own as soon as the application object
// exists, while the window is still being built; the menu bar then finds
// the connection made.

#include <thread>

namespace tansy {

class CSessionBusWarmUp {
public:
    // Only once the application object exists.
    CSessionBusWarmUp();
    // Waits for the connection, which must not outlive the application object.
    ~CSessionBusWarmUp();
    CSessionBusWarmUp(const CSessionBusWarmUp&) = delete;
    CSessionBusWarmUp& operator=(const CSessionBusWarmUp&) = delete;

private:
    std::thread m_connector;
};

}  // namespace tansy
