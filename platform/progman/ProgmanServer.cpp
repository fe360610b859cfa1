#include "platform/progman/ProgmanServer.h"

#include "platform/progman/MenuEntries.h"
#include "platform/progman/ProgmanCommands.h"
#include "platform/win16/DdeLink.h"

using namespace tansy;

namespace {

// A client that says nothing for this long has gone.
constexpr int kSilentClientMs = 30000;

enum class Outcome { kGoOn, kExit };

// Carries out one command; false when it failed or is not known.
bool Carry(const ProgmanCommand& command, CMenuWriter& menus, Outcome& outcome)
{
    if (command.name == "creategroup" && !command.args.empty()) {
        return menus.CreateGroup(command.args[0]);
    }
    if (command.name == "additem" && command.args.size() >= 2) {
        return menus.AddItem(command.args[0], command.args[1]);
    }
    if (command.name == "exitprogman") {
        outcome = Outcome::kExit;
        return true;
    }
    return false;
}

// One execute: the commands in order, a positive answer when every one of
// them was carried out.
std::uint16_t Execute(const std::string& text, CMenuWriter& menus, Outcome& outcome)
{
    const auto commands = ParseProgmanCommands(text);
    if (!commands) {
        return 0;
    }
    bool allDone = true;
    for (const ProgmanCommand& command : *commands) {
        allDone = Carry(command, menus, outcome) && allDone;
    }
    return allDone ? kDdeAckPositive : 0;
}

Outcome Converse(CDdeLink& link, CMenuWriter& menus)
{
    Outcome outcome = Outcome::kGoOn;
    for (;;) {
        DdeFrame message;
        if (link.Receive(message, kSilentClientMs) != DdeReceive::kFrame) {
            return Outcome::kGoOn;
        }
        if (message.kind == DdeKind::kTerminate) {
            link.Send({DdeKind::kTerminate, 0, {}});
            return Outcome::kGoOn;
        }
        if (message.kind != DdeKind::kExecute) {
            continue;
        }
        link.Send({DdeKind::kAck, Execute(message.payload, menus, outcome), {}});
        if (outcome == Outcome::kExit) {
            // Leaving ends the talk; the client answers the terminate.
            link.Send({DdeKind::kTerminate, 0, {}});
            DdeFrame answer;
            link.Receive(answer, 1000);
            return outcome;
        }
    }
}

}  // namespace

int RunProgman(int idleTimeoutMs)
{
    CDdeServer server;
    if (!server.Register("PROGMAN", "PROGMAN")) {
        return 1;
    }
    CMenuWriter menus;
    for (;;) {
        auto link = server.Accept(idleTimeoutMs);
        if (!link) {
            return 0;
        }
        if (Converse(*link, menus) == Outcome::kExit) {
            return 0;
        }
    }
}
