/*
 * Carries conversations over local stream sockets, one socket file for each service and topic
 * pair. A server registers its names, then accepts clients one at a time; a client connects, sends
 * an initiate with both names and gets a link once an ack echoes them. From then on both ends hold
 * the same kind of link and exchange frames through it. The sockets are non-blocking, so calls are
 * tried first and poll does the waiting, against a deadline fixed when the operation starts. A
 * link that fails inside a frame is closed, because the next frame's start can no longer be found.
 */
#include "platform/win16/DdeLink.h"

#include "platform/core/RuntimeDirectory.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

namespace tansy {
namespace {

// A frame on the wire: the mark 'D', the kind, the status word (little
// endian), the payload length (little endian, 32 bits), the payload.
constexpr std::uint8_t kFrameMark = 'D';
constexpr std::size_t kHeaderSize = 8;

std::int64_t NowMs()
{
    using namespace std::chrono;
    // The steady clock keeps deadlines unmoved when the system time is changed.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int RemainingMs(std::int64_t deadlineMs)
{
    // A deadline already past gives 0, which makes poll look once and return. A negative number
    // would make it wait for ever, and the upper bound keeps the value within an int.
    return static_cast<int>(std::clamp<std::int64_t>(deadlineMs - NowMs(), 0, 1 << 30));
}

// Waits until the descriptor is ready or the deadline passes. An interrupted poll is repeated with
// only the time that is left, so signals cannot stretch the wait. A hang-up or socket error also
// counts as ready; the send or recv that follows then reports it.
bool WaitFor(int fd, short events, std::int64_t deadlineMs)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = poll(&entry, 1, RemainingMs(deadlineMs));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

// Only the user can enter the directory; a peer of another user is refused
// all the same, should the directory's permissions ever be loosened.
bool PeerIsUs(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

bool IsPlainName(const std::string& name)
{
    // Letters, digits and underscores leave out '/' and '.', so a name cannot lead out of the
    // socket directory, and the dot between service and topic stays unambiguous.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_';
    });
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Service and topic compare case-insensitively, as atoms do.
std::string SocketPath(const std::string& service, const std::string& topic)
{
    // Service "Shell" and topic "Main" give "/SHELL.MAIN" under the directory. An empty result
    // stands for failure and is turned down later by MakeAddress.
    const std::string dir = DdeDirectory();
    if (dir.empty() || !IsPlainName(service) || !IsPlainName(topic)) {
        return {};
    }
    return dir + "/" + Upper(service) + "." + Upper(topic);
}

bool MakeAddress(const std::string& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    // The path must leave room for its closing zero, hence >= and the copy of size + 1 bytes.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Returns a connected descriptor that the caller must close or hand to a link, or -1. Register
// also uses it to find out whether a server is still listening.
int ConnectTo(const std::string& path)
{
    sockaddr_un address;
    if (!MakeAddress(path, address)) {
        return -1;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return -1;
    }
    // A local stream socket connects at once or not at all.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || !PeerIsUs(fd)) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string Names(const std::string& service, const std::string& topic)
{
    return service + '\0' + topic;
}

bool NamesMatch(const std::string& payload, const std::string& service, const std::string& topic)
{
    // The payload is split at its first zero byte; one without a zero matches nothing. Case is
    // ignored, as it is in the socket's file name.
    const auto zero = payload.find('\0');
    return zero != std::string::npos && Upper(payload.substr(0, zero)) == Upper(service) &&
           Upper(payload.substr(zero + 1)) == Upper(topic);
}

}  // namespace

// Takes over the descriptor: from here on the link closes it.
CDdeLink::CDdeLink(int fd) : m_fd(fd) {}

CDdeLink::~CDdeLink()
{
    Close();
}

// The source is left with -1, so its destructor does not close the socket that has moved here.
CDdeLink::CDdeLink(CDdeLink&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

CDdeLink& CDdeLink::operator=(CDdeLink&& other) noexcept
{
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

void CDdeLink::Close()
{
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}

bool CDdeLink::Send(const DdeFrame& frame, int timeoutMs)
{
    if (m_fd < 0 || frame.payload.size() > kDdeMaxPayload) {
        return false;
    }
    // A payload of 300 bytes (0x012C) puts 0x2C, 0x01, 0, 0 in bytes 4 to 7, and the status 0x8000
    // travels as 0x00, 0x80. Bytes are placed one by one, so the host's byte order does not
    // matter.
    std::string bytes(kHeaderSize, '\0');
    const auto length = static_cast<std::uint32_t>(frame.payload.size());
    bytes[0] = static_cast<char>(kFrameMark);
    bytes[1] = static_cast<char>(frame.kind);
    bytes[2] = static_cast<char>(frame.status & 0xFF);
    bytes[3] = static_cast<char>(frame.status >> 8);
    for (int i = 0; i < 4; ++i) {
        bytes[4 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    }
    bytes += frame.payload;

    // One deadline covers the whole frame, however many partial sends it takes.
    const std::int64_t deadline = NowMs() + timeoutMs;
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a vanished peer into an error return; without it SIGPIPE would by
        // default end the process.
        const ssize_t n = send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 &&
                   (errno == EINTR || ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(m_fd, POLLOUT, deadline)))) {
            continue;
        } else {
            // Part of the frame may already be out, so another frame sent after it would be
            // misread.
            Close();
            return false;
        }
    }
    return true;
}

// Collects exactly size bytes across as many reads as it takes, waiting only when nothing is
// there. A recv of 0 means the peer hung up and ends in false. Bytes read before a failure are
// lost to the stream, which is why Receive closes the link then.
bool CDdeLink::ReadExactly(void* out, std::size_t size, std::int64_t deadlineMs, bool& timedOut)
{
    auto* bytes = static_cast<char*>(out);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = recv(m_fd, bytes + got, size - got, 0);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitFor(m_fd, POLLIN, deadlineMs)) {
                timedOut = true;
                return false;
            }
        } else {
            return false;  // hung up, or an error
        }
    }
    return true;
}

DdeReceive CDdeLink::Receive(DdeFrame& frame, int timeoutMs)
{
    if (m_fd < 0) {
        return DdeReceive::kClosed;
    }
    const std::int64_t deadline = NowMs() + timeoutMs;
    // Nothing has been read yet, so a timeout here leaves the link open and the caller may simply
    // call again.
    if (!WaitFor(m_fd, POLLIN, deadline)) {
        return DdeReceive::kTimeout;
    }
    // Once a frame has begun, the rest must follow within the time; a peer
    // that stops half-way is treated as gone, since the stream cannot be
    // resynchronised.
    unsigned char header[kHeaderSize];
    bool timedOut = false;
    if (!ReadExactly(header, sizeof header, deadline, timedOut)) {
        Close();
        return DdeReceive::kClosed;
    }
    // The top byte is widened to unsigned first, since shifting it by 24 as an int could reach the
    // sign bit.
    const std::uint32_t length = header[4] | (header[5] << 8) | (header[6] << 16) |
                                 (static_cast<std::uint32_t>(header[7]) << 24);
    const bool knownKind = header[1] >= static_cast<int>(DdeKind::kInitiate) &&
                           header[1] <= static_cast<int>(DdeKind::kTerminate);
    // The length is checked before the payload is allocated, so a peer cannot make us reserve more
    // than kDdeMaxPayload bytes.
    if (header[0] != kFrameMark || !knownKind || length > kDdeMaxPayload) {
        Close();
        return DdeReceive::kClosed;
    }
    frame.kind = static_cast<DdeKind>(header[1]);
    frame.status = static_cast<std::uint16_t>(header[2] | (header[3] << 8));
    frame.payload.assign(length, '\0');
    if (length > 0 && !ReadExactly(frame.payload.data(), length, deadline, timedOut)) {
        Close();
        return DdeReceive::kClosed;
    }
    return DdeReceive::kFrame;
}

std::string DdeDirectory()
{
    return PrivateRuntimeDirectory("tansy-dde");
}

CDdeServer::~CDdeServer()
{
    // Only an object that registered removes the socket file; one whose Register failed must not
    // delete the file of the server holding the names.
    if (m_fd >= 0) {
        close(m_fd);
        unlink(m_path.c_str());
    }
}

bool CDdeServer::Register(const std::string& service, const std::string& topic)
{
    const std::string path = SocketPath(service, topic);
    sockaddr_un address;
    // An object serves one pair of names for its whole life; a second Register is refused.
    if (m_fd >= 0 || !MakeAddress(path, address)) {
        return false;
    }
    // A socket that still answers belongs to a live server; one that does
    // not was left by a server that ended without cleaning up.
    if (const int probe = ConnectTo(path); probe >= 0) {
        close(probe);
        return false;
    }
    // bind fails on a path that exists, even when nobody listens there, so the stale file has to
    // go first.
    unlink(path.c_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return false;
    }
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0) {
        close(fd);
        return false;
    }
    // The members are set only once the socket listens, so a failed attempt leaves the object
    // unregistered.
    m_fd = fd;
    m_path = path;
    m_service = service;
    m_topic = topic;
    return true;
}

std::optional<CDdeLink> CDdeServer::Accept(int timeoutMs)
{
    // This deadline limits the wait for connections. A client already accepted has its own 2000 ms
    // for the initiate, so the call can last longer than timeoutMs.
    const std::int64_t deadline = NowMs() + timeoutMs;
    while (m_fd >= 0 && WaitFor(m_fd, POLLIN, deadline)) {
        const int fd = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            continue;
        }
        if (!PeerIsUs(fd)) {
            close(fd);
            continue;
        }
        CDdeLink link(fd);
        DdeFrame frame;
        // A client gets a short time to say what it wants, so that a silent
        // one does not keep the server from the next.
        if (link.Receive(frame, 2000) != DdeReceive::kFrame || frame.kind != DdeKind::kInitiate ||
            !NamesMatch(frame.payload, m_service, m_topic)) {
            // The link goes out of scope here and closes its socket, so a refused client sees a
            // hang-up instead of an ack.
            continue;
        }
        if (link.Send({DdeKind::kAck, kDdeAckPositive, Names(m_service, m_topic)})) {
            return link;
        }
    }
    return std::nullopt;
}

std::optional<CDdeLink> DdeConnectServer(const std::string& service, const std::string& topic, int timeoutMs)
{
    const int fd = ConnectTo(SocketPath(service, topic));
    if (fd < 0) {
        return std::nullopt;
    }
    // The link owns the descriptor from here, so each early return below also closes the
    // connection.
    CDdeLink link(fd);
    if (!link.Send({DdeKind::kInitiate, 0, Names(service, topic)}, timeoutMs)) {
        return std::nullopt;
    }
    DdeFrame answer;
    if (link.Receive(answer, timeoutMs) != DdeReceive::kFrame || answer.kind != DdeKind::kAck ||
        !NamesMatch(answer.payload, service, topic)) {
        return std::nullopt;
    }
    return link;
}

}  // namespace tansy
