#include "platform/shell/InstanceChannel.h"

#include "platform/core/RuntimeDirectory.h"

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>

namespace tansy {
namespace {

// A path is at most this long on the wire; anything longer is refused.
constexpr qint64 kMaxMessage = 8192;

std::string SocketPath(const std::string& appName)
{
    const std::string dir = InstanceDirectory(appName);
    return dir.empty() ? std::string() : dir + "/instance";
}

// Reads one line of the message and answers "OK" once the path is taken.
void ServeConnection(QLocalSocket* socket, const std::function<void(const std::string&)>& onFile)
{
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer, onFile] {
        buffer->append(socket->readAll());
        if (buffer->size() > kMaxMessage) {
            socket->abort();
            return;
        }
        const auto newline = buffer->indexOf('\n');
        if (newline < 0) {
            return;
        }
        const std::string path = buffer->left(newline).toStdString();
        socket->write("OK\n");
        socket->flush();
        socket->disconnectFromServer();
        if (!path.empty() && path[0] == '/' && onFile) {
            onFile(path);
        }
    });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
}

}  // namespace

std::string InstanceDirectory(const std::string& appName)
{
    return PrivateRuntimeDirectory(appName);
}

CInstanceServer::CInstanceServer() = default;

CInstanceServer::~CInstanceServer()
{
    if (m_server) {
        m_server->close();
    }
}

bool CInstanceServer::Listen(const std::string& appName, std::function<void(const std::string&)> onFile)
{
    const std::string path = SocketPath(appName);
    if (path.empty()) {
        return false;
    }
    // A socket that answers belongs to a running instance; one that does not
    // was left behind by an instance that ended without cleaning up.
    {
        QLocalSocket probe;
        probe.connectToServer(QString::fromStdString(path));
        if (probe.waitForConnected(200)) {
            probe.disconnectFromServer();
            return false;
        }
    }
    QLocalServer::removeServer(QString::fromStdString(path));
    m_onFile = std::move(onFile);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(QString::fromStdString(path))) {
        m_server.reset();
        return false;
    }
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            ServeConnection(socket, m_onFile);
        }
    });
    return true;
}

bool CInstanceServer::IsListening() const
{
    return m_server && m_server->isListening();
}

bool HandOverToRunningInstance(const std::string& appName, const std::string& path, int timeoutMs)
{
    const std::string socketPath = SocketPath(appName);
    if (socketPath.empty() || path.empty() || path.find('\n') != std::string::npos ||
        static_cast<qint64>(path.size()) >= kMaxMessage) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath));
    if (!socket.waitForConnected(timeoutMs)) {
        return false;
    }
    socket.write(QByteArray::fromStdString(path + "\n"));
    if (!socket.waitForBytesWritten(timeoutMs)) {
        return false;
    }
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs)) {
            return false;
        }
    }
    return socket.readLine().trimmed() == "OK";
}

}  // namespace tansy
