#pragma once
// The transport of DDE conversations: per-user local sockets in a private
// runtime directory. A server registers a service and topic as a socket
// named after them; a client's initiate connects to it, and initiate,
// acknowledge, execute and terminate travel as small frames. Every wait is
// bounded and every frame is checked, so a peer that sends garbage or never
// answers can neither hang nor crash the other side: its link is closed.

#include <cstdint>
#include <optional>
#include <string>

namespace tansy {

enum class DdeKind : std::uint8_t {
    kInitiate = 1,  // payload: service, a zero byte, topic
    kAck = 2,       // status word; after an initiate the payload echoes the names
    kExecute = 3,   // payload: the command text
    kTerminate = 4,
};

// The positive-acknowledgement bit of an ack's status word.
constexpr std::uint16_t kDdeAckPositive = 0x8000;
// No frame carries more than this; a longer one is garbage.
constexpr std::uint32_t kDdeMaxPayload = 16384;

struct DdeFrame {
    DdeKind kind = DdeKind::kTerminate;
    std::uint16_t status = 0;
    std::string payload;
};

enum class DdeReceive { kFrame, kTimeout, kClosed };

// One end of a conversation. Owns its socket.
class CDdeLink {
public:
    CDdeLink() = default;
    explicit CDdeLink(int fd);
    ~CDdeLink();
    CDdeLink(CDdeLink&& other) noexcept;
    CDdeLink& operator=(CDdeLink&& other) noexcept;
    CDdeLink(const CDdeLink&) = delete;
    CDdeLink& operator=(const CDdeLink&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // False (and the link closed) when the peer takes nothing within the time.
    bool Send(const DdeFrame& frame, int timeoutMs = 2000);
    // The next frame within the time. A peer that hangs up, or sends anything
    // that is not a well-formed frame, closes the link: kClosed.
    DdeReceive Receive(DdeFrame& frame, int timeoutMs);
    void Close();

private:
    bool ReadExactly(void* out, std::size_t size, std::int64_t deadlineMs, bool& timedOut);
    int m_fd = -1;
};

// The socket directory, empty when no private one can be had.
std::string DdeDirectory();

// A registered server: the listening socket of one service and topic.
class CDdeServer {
public:
    CDdeServer() = default;
    ~CDdeServer();
    CDdeServer(const CDdeServer&) = delete;
    CDdeServer& operator=(const CDdeServer&) = delete;

    // False when another live server holds the names, or the names are not
    // plain letters, digits and underscores.
    bool Register(const std::string& service, const std::string& topic);
    // The next client whose initiate names this service and topic, answered
    // with a positive ack; none when nobody came within the time.
    std::optional<CDdeLink> Accept(int timeoutMs);

private:
    int m_fd = -1;
    std::string m_path;
    std::string m_service;
    std::string m_topic;
};

// Asks the server of service and topic to talk: the link when it answered
// with an ack within the time, none otherwise.
std::optional<CDdeLink> DdeConnectServer(const std::string& service, const std::string& topic, int timeoutMs);

}  // namespace tansy
