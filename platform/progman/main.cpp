// progman: the program manager's DDE service on a freedesktop desktop. The
// installer starts it when no one answers for "PROGMAN"; it turns the
// program group the installer asks for into menu entries and ends when told
// to, or after five minutes in which no one has come.

#include "platform/progman/ProgmanServer.h"

int main()
{
    constexpr int kIdleMs = 5 * 60 * 1000;
    return RunProgman(kIdleMs);
}
