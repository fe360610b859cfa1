// The instance channel against what it meets in use: a socket file left
// behind, a second start that is cut short, a running game that never
// answers, and games built on Qt's local sockets on either end.

#include "platform/shell/InstanceChannel.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace tansy;

namespace {

std::string SocketFile(const std::string& app)
{
    return InstanceDirectory(app) + "/instance";
}

// A raw socket bound at the instance's path: listening (a game that never
// answers) or not (what a game that ended without cleaning up leaves).
int BindAt(const std::string& path, bool listening)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ::unlink(path.c_str());
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    if (listening) {
        EXPECT_EQ(::listen(fd, 4), 0);
    }
    return fd;
}

// Serves the main loop until done() or five seconds have passed.
void ServeUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// Serves the main loop for a while, for what must not happen.
void ServeFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    ServeUntil([&] { return clock.elapsed() >= ms; });
}

// Hands path over on a thread while the main loop serves the server.
bool HandOverServed(const std::string& app, const std::string& path)
{
    std::atomic<int> handed{-1};
    std::thread client([&] { handed = HandOverToRunningInstance(app, path) ? 1 : 0; });
    ServeUntil([&] { return handed >= 0; });
    client.join();
    return handed == 1;
}

TEST(InstanceChannelTest, ASocketLeftBehindIsReplacedAndTheFileIsTheUsersAlone)
{
    ::close(BindAt(SocketFile("pwtest-stale"), false));
    CInstanceServer server;
    std::vector<std::string> received;
    ASSERT_TRUE(server.Listen("pwtest-stale", [&](const std::string& path) { received.push_back(path); }));
    struct stat st {};
    ASSERT_EQ(::lstat(SocketFile("pwtest-stale").c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600U);
    ASSERT_EQ(::lstat(InstanceDirectory("pwtest-stale").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700U);

    EXPECT_TRUE(HandOverServed("pwtest-stale", "/drawings/dog.pwk"));
    ServeUntil([&] { return !received.empty(); });
    EXPECT_EQ(received, (std::vector<std::string>{"/drawings/dog.pwk"}));
}

TEST(InstanceChannelTest, TheSocketFileGoesWithTheServer)
{
    {
        CInstanceServer server;
        ASSERT_TRUE(server.Listen("pwtest-gone", {}));
        EXPECT_EQ(::access(SocketFile("pwtest-gone").c_str(), F_OK), 0);
    }
    EXPECT_NE(::access(SocketFile("pwtest-gone").c_str(), F_OK), 0);
    EXPECT_FALSE(HandOverToRunningInstance("pwtest-gone", "/drawings/cat.pwk", 200));
}

TEST(InstanceChannelTest, AMessageCutShortOrTooLongHandsNothingOver)
{
    CInstanceServer server;
    std::vector<std::string> received;
    ASSERT_TRUE(server.Listen("pwtest-cut", [&](const std::string& path) { received.push_back(path); }));
    const std::vector<std::string> badMessages = {"/drawings/cut-short", std::string(9000, '/')};
    for (const std::string& message : badMessages) {
        QLocalSocket peer;
        peer.connectToServer(QString::fromStdString(SocketFile("pwtest-cut")));
        ASSERT_TRUE(peer.waitForConnected(1000));
        peer.write(message.data(), static_cast<qint64>(message.size()));
        peer.waitForBytesWritten(1000);
        peer.disconnectFromServer();
        ServeFor(300);
    }
    EXPECT_TRUE(received.empty());
    // The server still takes a good one afterwards.
    EXPECT_TRUE(HandOverServed("pwtest-cut", "/drawings/cat.pwk"));
    ServeUntil([&] { return !received.empty(); });
    EXPECT_EQ(received, (std::vector<std::string>{"/drawings/cat.pwk"}));
}

TEST(InstanceChannelTest, AGameThatNeverAnswersIsGivenUpOnInTime)
{
    const int silent = BindAt(SocketFile("pwtest-silent"), true);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(HandOverToRunningInstance("pwtest-silent", "/drawings/cat.pwk", 300));
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_LT(clock.elapsed(), 3000);
    ::close(silent);
    ::unlink(SocketFile("pwtest-silent").c_str());
}

// Games built with Qt's local sockets speak the same bytes: an older game
// still hears a newer second start, and the other way round.
TEST(InstanceChannelTest, TalksToGamesOnQtsLocalSockets)
{
    const QString path = QString::fromStdString(SocketFile("pwtest-qt"));
    QLocalServer::removeServer(path);
    QLocalServer older;
    older.setSocketOptions(QLocalServer::UserAccessOption);
    ASSERT_TRUE(older.listen(path));
    QByteArray heard;
    QObject::connect(&older, &QLocalServer::newConnection, &older, [&] {
        QLocalSocket* socket = older.nextPendingConnection();
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [&heard, socket] {
            heard.append(socket->readAll());
            if (heard.endsWith('\n')) {
                socket->write("OK\n");
                socket->flush();
                socket->disconnectFromServer();
            }
        });
    });
    EXPECT_TRUE(HandOverServed("pwtest-qt", "/drawings/owl.pwk"));
    EXPECT_EQ(heard, QByteArray("/drawings/owl.pwk\n"));
    older.close();

    CInstanceServer newer;
    std::vector<std::string> received;
    ASSERT_TRUE(newer.Listen("pwtest-qt", [&](const std::string& p) { received.push_back(p); }));
    QLocalSocket olderStart;
    olderStart.connectToServer(path);
    ASSERT_TRUE(olderStart.waitForConnected(1000));
    olderStart.write("/drawings/fox.pwk\n");
    ServeUntil([&] { return !received.empty() && olderStart.canReadLine(); });
    EXPECT_EQ(olderStart.readLine(), QByteArray("OK\n"));
    EXPECT_EQ(received, (std::vector<std::string>{"/drawings/fox.pwk"}));
}

}  // namespace
