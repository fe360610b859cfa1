#pragma once
// Opening by the shell while the game runs. The running game listens on a
// local socket in a directory that only the user can enter; a second start
// with a file name connects, hands over the file's path and ends. The
// directory is refused (no hand-over, the second start simply runs) when it
// is not a directory of the user's own with no access for anyone else.
//
// On the wire: the path and a newline from the second start, "OK" and a
// newline from the running game once it took the path.

#include <functional>
#include <list>
#include <memory>
#include <string>

class QObject;
class QSocketNotifier;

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
    struct CConnection;
    void AcceptPending();
    void ReadFrom(CConnection& connection);
    void Close();

    int m_listenFd = -1;
    std::string m_socketPath;
    // The socket file this server made, told apart from one that a later
    // instance may have put in its place.
    unsigned long m_socketInode = 0;
    // Owns the connections' notifiers and receives their signals.
    std::unique_ptr<QObject> m_context;
    std::unique_ptr<QSocketNotifier> m_listenNotifier;
    std::list<std::unique_ptr<CConnection>> m_connections;
    std::function<void(const std::string&)> m_onFile;
};

// Hands path to the running instance. Returns true when it took the file
// (the caller then ends), false when no instance answers.
bool HandOverToRunningInstance(const std::string& appName, const std::string& path, int timeoutMs = 3000);

}  // namespace tansy
