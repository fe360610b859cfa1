#pragma once
// Opening by the shell while the game runs. The running game listens on a
// local socket in a directory that only the user can enter; a second start
// with a file name connects, hands over the file's path and ends. The
// directory is refused (no hand-over, the second start simply runs) when it
// is not a directory of the user's own with no access for anyone else.

#include <functional>
#include <memory>
#include <string>

class QLocalServer;

namespace tansy {

// $XDG_RUNTIME_DIR/<app> (or /tmp/<app>-<uid>), made with mode 0700; empty
// when it cannot be made or is not safe.
std::string InstanceDirectory(const std::string& appName);

class CInstanceServer {
public:
    CInstanceServer();
    ~CInstanceServer();
    CInstanceServer(const CInstanceServer&) = delete;
    CInstanceServer& operator=(const CInstanceServer&) = delete;

    // Starts listening; every path handed over is given to onFile on the
    // user-interface thread. Returns false when another instance listens
    // already or the directory is not safe.
    bool Listen(const std::string& appName, std::function<void(const std::string&)> onFile);
    bool IsListening() const;

private:
    std::unique_ptr<QLocalServer> m_server;
    std::function<void(const std::string&)> m_onFile;
};

// Hands path to the running instance. Returns true when it took the file
// (the caller then ends), false when no instance answers.
bool HandOverToRunningInstance(const std::string& appName, const std::string& path, int timeoutMs = 3000);

}  // namespace tansy
