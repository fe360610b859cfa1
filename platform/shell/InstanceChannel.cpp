#include "platform/shell/InstanceChannel.h"

#include "platform/core/RuntimeDirectory.h"

#include <QObject>
#include <QSocketNotifier>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

namespace tansy {
namespace {

// A path is at most this long on the wire; anything longer is refused.
constexpr std::size_t kMaxMessage = 8192;
// How long Listen waits for an instance that is there to answer.
constexpr int kProbeMs = 200;
// A connection that finds the running game's queue full tries again after this.
constexpr int kRetryMs = 10;

// A socket of ours, closed when it goes.
class CSocketFd {
public:
    CSocketFd() = default;
    explicit CSocketFd(int fd) : m_fd(fd) {}
    ~CSocketFd() { Reset(); }
    CSocketFd(CSocketFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    CSocketFd& operator=(CSocketFd&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    CSocketFd(const CSocketFd&) = delete;
    CSocketFd& operator=(const CSocketFd&) = delete;

    int Get() const { return m_fd; }
    int Release() { return std::exchange(m_fd, -1); }
    void Reset()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

private:
    int m_fd = -1;
};

std::string SocketPath(const std::string& appName)
{
    const std::string dir = InstanceDirectory(appName);
    return dir.empty() ? std::string() : dir + "/instance";
}

// The socket's address; none when the path does not fit one.
std::optional<sockaddr_un> SocketAddress(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof(address.sun_path)) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

CSocketFd NewSocket()
{
    return CSocketFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
}

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until fd is ready for events or the deadline passes.
bool WaitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd watch{fd, events, 0};
        const int ready = ::poll(&watch, 1, MsLeft(deadline));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

// Connects to the socket at path. A listener whose queue of connections
// is full is asked again until the deadline; none listening fails at once.
CSocketFd ConnectTo(const std::string& path, Clock::time_point deadline)
{
    const std::optional<sockaddr_un> address = SocketAddress(path);
    if (!address) {
        return {};
    }
    for (;;) {
        CSocketFd fd = NewSocket();
        if (fd.Get() < 0) {
            return {};
        }
        if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0) {
            return fd;
        }
        if ((errno != EAGAIN && errno != EINTR) || MsLeft(deadline) == 0) {
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMs));
    }
}

bool SendAll(int fd, const std::string& bytes, Clock::time_point deadline)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            if (!WaitFor(fd, POLLOUT, deadline)) {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

// The first line the peer sends, without its newline; none when the peer
// ends or the deadline passes before a whole line came.
std::optional<std::string> ReceiveLine(int fd, Clock::time_point deadline)
{
    std::string received;
    for (;;) {
        const auto newline = received.find('\n');
        if (newline != std::string::npos) {
            return received.substr(0, newline);
        }
        char chunk[256];
        const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
        if (n > 0) {
            received.append(chunk, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            if (!WaitFor(fd, POLLIN, deadline)) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
}

std::string Trimmed(const std::string& text)
{
    const char* space = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(space);
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

unsigned long InodeOf(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<unsigned long>(st.st_ino) : 0;
}

}  // namespace

// One second start talking to the running game.
struct CInstanceServer::CConnection {
    CSocketFd fd;
    // A child of m_context, deleted later: it may be the one whose signal
    // is being delivered when the connection ends.
    QSocketNotifier* notifier = nullptr;
    std::string received;
};

std::string InstanceDirectory(const std::string& appName)
{
    return PrivateRuntimeDirectory(appName);
}

CInstanceServer::CInstanceServer() = default;

CInstanceServer::~CInstanceServer()
{
    Close();
}

bool CInstanceServer::Listen(const std::string& appName, std::function<void(const std::string&)> onFile)
{
    Close();
    const std::string path = SocketPath(appName);
    const std::optional<sockaddr_un> address = SocketAddress(path);
    if (!address) {
        return false;
    }
    // A socket that answers belongs to a running instance; one that does not
    // was left behind by an instance that ended without cleaning up.
    if (ConnectTo(path, Clock::now() + std::chrono::milliseconds(kProbeMs)).Get() >= 0) {
        return false;
    }
    ::unlink(path.c_str());
    CSocketFd fd = NewSocket();
    if (fd.Get() < 0 || ::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0) {
        return false;
    }
    // The directory already keeps everyone else out; the socket itself is
    // the user's alone as well.
    if (::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd.Get(), SOMAXCONN) != 0) {
        ::unlink(path.c_str());
        return false;
    }
    m_socketPath = path;
    m_socketInode = InodeOf(path);
    m_listenFd = fd.Release();
    m_onFile = std::move(onFile);
    m_context = std::make_unique<QObject>();
    m_listenNotifier = std::make_unique<QSocketNotifier>(m_listenFd, QSocketNotifier::Read);
    QObject::connect(m_listenNotifier.get(), &QSocketNotifier::activated, m_context.get(),
                     [this] { AcceptPending(); });
    return true;
}

bool CInstanceServer::IsListening() const
{
    return m_listenFd >= 0;
}

void CInstanceServer::AcceptPending()
{
    for (;;) {
        CSocketFd fd(::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (fd.Get() < 0) {
            return;  // none waiting (or the peer gave up meanwhile)
        }
        auto connection = std::make_unique<CConnection>();
        connection->notifier = new QSocketNotifier(fd.Get(), QSocketNotifier::Read, m_context.get());
        connection->fd = std::move(fd);
        CConnection* raw = connection.get();
        QObject::connect(raw->notifier, &QSocketNotifier::activated, m_context.get(), [this, raw] { ReadFrom(*raw); });
        m_connections.push_back(std::move(connection));
    }
}

// Reads what the peer sent; once a whole line is there, answers "OK",
// ends the connection and hands the path on. A peer that sends too much,
// or ends before its line is whole, is dropped with nothing handed on.
void CInstanceServer::ReadFrom(CConnection& connection)
{
    bool ended = false;
    for (;;) {
        char chunk[1024];
        const ssize_t n = ::recv(connection.fd.Get(), chunk, sizeof(chunk), 0);
        if (n > 0) {
            connection.received.append(chunk, static_cast<std::size_t>(n));
            if (connection.received.size() > kMaxMessage) {
                ended = true;
                break;
            }
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        ended = n == 0 || errno != EAGAIN;
        break;
    }
    const auto newline = connection.received.find('\n');
    const bool whole = newline != std::string::npos && connection.received.size() <= kMaxMessage;
    if (!whole && !ended) {
        return;  // more to come
    }
    std::string path;
    if (whole) {
        path = connection.received.substr(0, newline);
        constexpr char kTaken[] = "OK\n";
        ::send(connection.fd.Get(), kTaken, sizeof(kTaken) - 1, MSG_NOSIGNAL);
    }
    connection.notifier->setEnabled(false);
    connection.notifier->deleteLater();
    m_connections.remove_if([&connection](const auto& item) { return item.get() == &connection; });
    if (!path.empty() && path[0] == '/' && m_onFile) {
        m_onFile(path);
    }
}

void CInstanceServer::Close()
{
    // The notifiers go before the sockets they watch.
    m_listenNotifier.reset();
    m_context.reset();
    m_connections.clear();
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        m_listenFd = -1;
        // The file goes with the server, unless a later instance has put
        // its own in its place.
        if (InodeOf(m_socketPath) == m_socketInode) {
            ::unlink(m_socketPath.c_str());
        }
    }
}

bool HandOverToRunningInstance(const std::string& appName, const std::string& path, int timeoutMs)
{
    const std::string socketPath = SocketPath(appName);
    if (socketPath.empty() || path.empty() || path.find('\n') != std::string::npos || path.size() >= kMaxMessage) {
        return false;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const CSocketFd fd = ConnectTo(socketPath, deadline);
    if (fd.Get() < 0 || !SendAll(fd.Get(), path + "\n", deadline)) {
        return false;
    }
    const std::optional<std::string> answer = ReceiveLine(fd.Get(), deadline);
    return answer && Trimmed(*answer) == "OK";
}

}  // namespace tansy
