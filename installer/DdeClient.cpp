#include "installer/DdeClient.h"

#include "platform/win16/WinExec.h"

#include <chrono>
#include <map>
#include <thread>

using namespace tansy;

namespace {

bool g_windowMade = false;
// Conversations by handle. The installer holds at most one at a time.
std::map<HDDESERVER, CDdeLink> g_links;
HDDESERVER g_nextHandle = 1;
HDDESERVER g_server = 0;  // the server that answered the last initiate
bool g_initiating = false;
int g_acknowledgement = 0;
int g_answerTimeoutMs = 5000;
int g_startTimeoutMs = 5000;

CDdeLink* Link(HDDESERVER server)
{
    const auto it = g_links.find(server);
    return it == g_links.end() ? nullptr : &it->second;
}

void Forget(HDDESERVER server)
{
    g_links.erase(server);
    if (g_server == server) {
        g_server = 0;
    }
}

// A program that was just started needs a moment before it answers; it is
// asked again until it does or the time is up.
HDDESERVER InitiateWhileStarting(const char* service, const char* topic)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_startTimeoutMs);
    for (;;) {
        if (const HDDESERVER server = DdeInitiate(service, topic)) {
            return server;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace

void SetDdeAnswerTimeout(int milliseconds)
{
    g_answerTimeoutMs = milliseconds;
}

void SetDdeStartTimeout(int milliseconds)
{
    g_startTimeoutMs = milliseconds;
}

bool CreateDdeWindow()
{
    g_windowMade = true;
    return true;
}

void DestroyDdeWindow()
{
    g_links.clear();
    g_server = 0;
    g_windowMade = false;
}

HDDESERVER DdeInitiate(const char* service, const char* topic)
{
    if (!g_windowMade) {
        return 0;
    }
    g_initiating = true;
    g_server = 0;
    if (auto link = DdeConnectServer(service, topic, g_answerTimeoutMs)) {
        const HDDESERVER handle = g_nextHandle++;
        g_links.emplace(handle, std::move(*link));
        DdeWndProc(handle, {DdeKind::kAck, kDdeAckPositive, {}});
    }
    g_initiating = false;
    return g_server;
}

HDDESERVER DdeConnect(const char* service, const char* topic)
{
    HDDESERVER server = DdeInitiate(service, topic);
    if (server == 0) {
        const int started = WinExec(service, SW_SHOWNORMAL);
        if (started > 31) {
            server = InitiateWhileStarting(service, topic);
        } else if (started != 0) {
            server = DdeInitiate(service, topic);
        }
    }
    return server;
}

int DdeExecute(HDDESERVER server, const char* command)
{
    CDdeLink* link = Link(server);
    if (!link) {
        return 1;
    }
    if (!link->Send({DdeKind::kExecute, 0, command})) {
        Forget(server);  // the server has gone: as if it had terminated
        return 1;
    }
    return DdeWaitAck(server);
}

int DdeWaitAck(HDDESERVER server)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_answerTimeoutMs);
    for (;;) {
        CDdeLink* link = Link(server);
        if (!link) {
            return 1;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return 0;  // no answer in time: go on as after a negative one
        }
        tansy::DdeFrame message;
        switch (link->Receive(message, static_cast<int>(left.count()))) {
        case DdeReceive::kTimeout:
            return 0;
        case DdeReceive::kClosed:
            // A server that hangs up or talks nonsense has ended the talk.
            Forget(server);
            return 1;
        case DdeReceive::kFrame:
            DdeWndProc(server, message);
            if (message.kind == DdeKind::kAck) {
                return g_acknowledgement;
            }
            if (message.kind == DdeKind::kTerminate) {
                return 1;
            }
            break;  // anything else is not an answer; keep waiting
        }
    }
}

void DdeWndProc(HDDESERVER sender, const tansy::DdeFrame& message)
{
    switch (message.kind) {
    case DdeKind::kAck:
        if (g_initiating) {
            g_server = sender;
        } else {
            g_acknowledgement = message.status & kDdeAckPositive;
        }
        break;
    case DdeKind::kTerminate:
        if (CDdeLink* link = Link(sender)) {
            link->Send({DdeKind::kTerminate, 0, {}});
        }
        Forget(sender);
        break;
    default:
        break;
    }
}
