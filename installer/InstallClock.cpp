#include "installer/InstallClock.h"

#include "platform/ui/MessageQueue.h"

#include <chrono>
#include <thread>

namespace {

class CRealClock : public CInstallClock {
public:
    void StartTimer(tansy::HWND window, unsigned id, unsigned milliseconds) override
    {
        tansy::SetTimer(window, id, milliseconds);
    }
    void StopTimer(tansy::HWND window, unsigned id) override { tansy::KillTimer(window, id); }
    // The welcome polls for its frames; a short rest keeps that from
    // taking a whole processor.
    void Idle() override { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }
};

CRealClock g_realClock;
CInstallClock* g_clock = nullptr;

}  // namespace

void SetInstallClock(CInstallClock* clock)
{
    g_clock = clock;
}

CInstallClock& InstallClock()
{
    return g_clock ? *g_clock : g_realClock;
}
