// The DDE transport: a conversation's frames go both ways; a peer that is
// silent, talks nonsense or hangs up is noticed within the time and closes
// the link; a service has one live server at a time.

#include "platform/win16/DdeLink.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string_view>
#include <thread>

using namespace tansy;

namespace {

// A client that connects to the service's socket by hand and writes bytes.
sockaddr_un Address(const std::string& path)
{
    // The braces zero the whole structure and strncpy leaves the last byte alone, so sun_path
    // stays terminated; a longer path would be cut.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

// The name is that of the socket file, service and topic in capitals with a dot between, as in
// NOISY.TOPIC. Nothing is sent here, so the server sees a client that has not introduced itself.
// The caller closes the descriptor.
int RawConnect(const std::string& name)
{
    const sockaddr_un address = Address(DdeDirectory() + "/" + name);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return fd;
}

TEST(DdeLinkTest, AConversationCarriesExecutesAndAnswers)
{
    CDdeServer server;
    ASSERT_TRUE(server.Register("TestSvc", "Topic"));
    // The server needs a thread of its own because connecting waits for the server's answer. An
    // ASSERT in here leaves only the lambda, not the test.
    std::thread serving([&server] {
        auto link = server.Accept(5000);
        ASSERT_TRUE(link);
        DdeFrame message;
        ASSERT_EQ(link->Receive(message, 5000), DdeReceive::kFrame);
        EXPECT_EQ(message.kind, DdeKind::kExecute);
        // Sending the payload back inside the answer shows that the text arrived whole as well as
        // that a reply came.
        link->Send({DdeKind::kAck, kDdeAckPositive, "got " + message.payload});
    });
    auto client = DdeConnectServer("testsvc", "TOPIC", 5000);  // names compare case-insensitively
    ASSERT_TRUE(client);
    ASSERT_TRUE(client->Send({DdeKind::kExecute, 0, "[x()]"}));
    DdeFrame answer;
    ASSERT_EQ(client->Receive(answer, 5000), DdeReceive::kFrame);
    EXPECT_EQ(answer.kind, DdeKind::kAck);
    EXPECT_EQ(answer.status, kDdeAckPositive);
    EXPECT_EQ(answer.payload, "got [x()]");
    serving.join();
}

TEST(DdeLinkTest, NobodyServingIsNoConversation)
{
    // The first name has no socket to connect to; the second holds a slash, which cannot be part
    // of a file name. Both must give a null link.
    EXPECT_FALSE(DdeConnectServer("NoSuchService", "Topic", 200));
    EXPECT_FALSE(DdeConnectServer("bad/name", "Topic", 200));
}

TEST(DdeLinkTest, TheSocketDirectoryIsTheUsersAlone)
{
    struct stat st {};
    ASSERT_EQ(stat(DdeDirectory().c_str(), &st), 0);
    // The mask keeps the group's and others' permission bits: 0700 leaves 0, while 0750 would
    // leave 050 and fail.
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_EQ(st.st_uid, getuid());
}

TEST(DdeLinkTest, OneLiveServerPerServiceAndALeftSocketIsTakenOver)
{
    {
        // Both servers live only to the end of this block, so the last Register below does not
        // compete with a running one.
        CDdeServer first;
        ASSERT_TRUE(first.Register("Once", "Topic"));
        CDdeServer second;
        EXPECT_FALSE(second.Register("Once", "Topic"));
    }
    // A socket file nobody listens on, as a crashed server leaves it.
    const sockaddr_un address = Address(DdeDirectory() + "/ONCE.TOPIC");
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    // bind fails if the path exists, so its success also shows that the first server removed its
    // socket file. Closing the descriptor does not remove the new file.
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
    CDdeServer again;
    EXPECT_TRUE(again.Register("Once", "Topic"));
}

TEST(DdeLinkTest, APeerThatIsSilentOrTalksNonsenseIsNoticedInTime)
{
    CDdeServer server;
    ASSERT_TRUE(server.Register("Noisy", "Topic"));

    // A silent client is dropped by the server's accept, which then returns.
    const int silent = RawConnect("NOISY.TOPIC");
    const auto start = std::chrono::steady_clock::now();
    // One thread is enough here: the listening socket queues the connection, so the client is
    // already waiting when Accept starts.
    EXPECT_FALSE(server.Accept(300));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    close(silent);

    using namespace std::string_view_literals;
    // The sv suffix keeps the zero bytes, where a plain C string would end at the first. In the
    // last entry the length is 16 but three bytes follow; its literal is split because \x00abc
    // would be read as one long hex escape.
    const std::string_view garbage[] = {
        "hello there\n"sv,                        // not a frame at all
        "D\x09\x00\x00\x00\x00\x00\x00"sv,        // an unknown kind
        "D\x01\x00\x00\xff\xff\xff\x7f"sv,        // an impossible length
        "D\x01\x00\x00\x10\x00\x00\x00" "abc"sv,  // a frame cut short
    };
    for (const std::string_view bytes : garbage) {
        const int fd = RawConnect("NOISY.TOPIC");
        // MSG_NOSIGNAL turns a closed peer into an error return, where SIGPIPE would end the whole
        // test program.
        ASSERT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
        EXPECT_FALSE(server.Accept(300)) << "garbage was taken for a client";
        close(fd);
    }
}

TEST(DdeLinkTest, AServerThatAnswersAnInitiateWithNonsenseIsNoServer)
{
    const std::string path = DdeDirectory() + "/GARBLED.TOPIC";
    const sockaddr_un address = Address(path);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    std::thread serving([listener] {
        const int fd = accept(listener, nullptr, nullptr);
        char request[64];
        static_cast<void>(recv(fd, request, sizeof request, 0));
        // The first byte is the D that starts a real frame, so the client has to look further than
        // that to refuse the answer.
        const char nonsense[] = "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD";
        static_cast<void>(send(fd, nonsense, sizeof nonsense, MSG_NOSIGNAL));
        // Holds the connection open for a while, so that the client judges the bytes and does not
        // just meet a hang-up.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        close(fd);
    });
    EXPECT_FALSE(DdeConnectServer("Garbled", "Topic", 2000));
    serving.join();
    close(listener);
    // A socket bound by hand leaves its file behind, and the bind above would fail on it in the
    // next run.
    unlink(path.c_str());
}

TEST(DdeLinkTest, AServerThatNeverAnswersTimesOutAndOneThatHangsUpCloses)
{
    CDdeServer server;
    ASSERT_TRUE(server.Register("Quiet", "Topic"));
    std::thread serving([&server] {
        auto link = server.Accept(5000);
        ASSERT_TRUE(link);
        DdeFrame message;
        link->Receive(message, 5000);  // the execute, never answered
        // Longer than the client's wait of 100 ms, so that one ends in a timeout with the link
        // still open. The link closes when the lambda returns and destroys it.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    });
    auto client = DdeConnectServer("Quiet", "Topic", 5000);
    ASSERT_TRUE(client);
    ASSERT_TRUE(client->Send({DdeKind::kExecute, 0, "[x]"}));
    DdeFrame answer;
    EXPECT_EQ(client->Receive(answer, 100), DdeReceive::kTimeout);
    EXPECT_TRUE(client->IsOpen());
    // Once the thread has ended the server's side is gone, so the next Receive must report the
    // closing and cannot time out in a race with it.
    serving.join();
    EXPECT_EQ(client->Receive(answer, 2000), DdeReceive::kClosed);
    EXPECT_FALSE(client->IsOpen());
}

}  // namespace
