/*
 * Forwards the installer's screen calls to the window, dialog and message box functions, and
 * drains the message queue on request. The leading :: on the progress and status calls is
 * essential: without it each method would call itself without end.
 */
#include "installer/WindowScreen.h"

#include "installer/InstallDialogs.h"
#include "installer/InstallWindow.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageQueue.h"

using namespace tansy;

void CWindowScreen::AdvanceProgress(int kilobytes)
{
    ::AdvanceProgress(kilobytes);
}

void CWindowScreen::SetStatusText(const char* text)
{
    ::SetStatusText(text);
}

int CWindowScreen::PromptForDisk(const char* label, char* directory, std::size_t size)
{
    return RunDiskPrompt(label, directory, size);
}

int CWindowScreen::ShowCopyErrorDialog(const char* message)
{
    return RunCopyErrorDialog(message);
}

bool CWindowScreen::PumpMessages()
{
    MSG msg;
    while (PeekMessage(msg, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD)) {
        // PM_REMOVE has already taken the quit message off the queue, so the caller must act on
        // the false result.
        if (msg.message == WM_QUIT) {
            return false;
        }
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    return true;
}

void CWindowScreen::ShowMessage(const char* text, const char* caption)
{
    MessageBox(nullptr, text, caption, MB_ICONEXCLAMATION);
}
