#pragma once
// The message queue of the user-interface thread. Posted messages and the
// input of our windows wait in it in order; WM_QUIT, WM_PAINT and WM_TIMER
// are made when nothing else waits, in that order, as the platform makes
// them. Waiting and peeking also run Qt's events, so windows stay alive
// while a program polls. When no loop of ours is taking messages (the game
// runs Qt's own loop), they are dispatched as Qt's loop comes round.

#include "platform/ui/WinUser.h"

namespace tansy {

// Puts the message at the end of the queue; a null window makes a message
// for the thread itself. False for a window that does not exist.
bool PostMessage(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam);
// Calls the window procedure at once and returns its result;
// HWND_BROADCAST calls every top-level window's procedure and returns 0.
LRESULT SendMessage(HWND hwnd, unsigned message, WPARAM wParam, LPARAM lParam);

// Takes the first message for the window (null: any window, and thread
// messages) whose number lies in [first, last] (both 0: any) without waiting.
// PM_REMOVE takes it out of the queue; PM_NOYIELD changes nothing here.
bool PeekMessage(MSG& msg, HWND hwnd, unsigned first, unsigned last, unsigned options);
// Waits for such a message; returns 0 for WM_QUIT, else 1.
int GetMessage(MSG& msg, HWND hwnd, unsigned first, unsigned last);
// Key messages need no translation here: a window's WM_CHAR is not made.
bool TranslateMessage(const MSG& msg);
// Hands the message to its window's procedure (WM_PAINT paints the update region).
LRESULT DispatchMessage(const MSG& msg);
// WM_QUIT with the exit code comes once everything posted before it was taken.
void PostQuitMessage(int exitCode);

// Timer id of the window posts WM_TIMER (word parameter id) every elapse
// milliseconds until KillTimer; at most one waits in the queue at a time.
// Setting a running id restarts it. Returns id, or 0 for no such window.
unsigned SetTimer(HWND hwnd, unsigned id, unsigned elapseMs);
bool KillTimer(HWND hwnd, unsigned id);

// Dispatches every message that waits, without waiting for more; false
// when WM_QUIT was among them (it stays for the program's loop).
bool PumpWaitingMessages();

// Inside the window layer: a window that goes loses its messages and timers.
void ForgetWindowMessages(HWND hwnd);

}  // namespace tansy
