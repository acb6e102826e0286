#include "platform/shell/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "device/remote_request.h"
#include "platform/shell/runtime_folder.h"

namespace ostrel::platform {
namespace {

constexpr int kConnectRetryMs = 100;
const QByteArray kWakeUp = "wake-up\n";
const QByteArray kAwake = "awake\n";
const QByteArray kRefused = "error unknown request\n";

enum class LockResult { Taken, Held, Failed };

LockResult OpenAndLock(const QString& path, int& descriptor, std::string& reason) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        reason = "cannot open the lock file " + path.toStdString() + ": " + std::strerror(errno);
        return LockResult::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return LockResult::Held;
        reason = "cannot lock " + path.toStdString() + ": " + std::strerror(error);
        return LockResult::Failed;
    }
    descriptor = fd;
    return LockResult::Taken;
}

// True when `path` names the file open as `descriptor` (the lock file may have been removed or
// replaced while the program ran).
bool IsSameFile(const QString& path, int descriptor) {
    struct stat named {};
    struct stat held {};
    const QByteArray name = QFile::encodeName(path);
    return ::stat(name.constData(), &named) == 0 && ::fstat(descriptor, &held) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// Whether the other end of a connected local socket runs as this process's user: nobody else may
// send the program requests, nor answer a later start in its place.
bool PeerIsUser(qintptr descriptor) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return descriptor >= 0 &&
           ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::getuid();
}

enum class Knock { Awake, Locked, NoAnswer };

// Sends the wake-up and waits for the first instance's answer. A connection refused or closed
// without an answer is tried again until the time is up: the first may still be setting up its
// socket, or be at its limit of connections until idle ones time out. Nobody listening may also
// mean that ostrelctl holds the lock for a moment: `takeLock` is tried then, and Locked returned
// when it took it.
Knock KnockOnFirst(const QString& socketPath, int timeoutMs,
                   const std::function<bool()>& takeLock) {
    QElapsedTimer clock;
    clock.start();
    auto remaining = [&] {
        return static_cast<int>(std::max<qint64>(0, timeoutMs - clock.elapsed()));
    };
    while (remaining() > 0) {
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(remaining())) {
            if (!PeerIsUser(socket.socketDescriptor()))
                return Knock::NoAnswer;
            socket.write(kWakeUp);
            if (socket.waitForBytesWritten(remaining())) {
                while (!socket.canReadLine() && socket.waitForReadyRead(remaining())) {
                }
                if (socket.canReadLine())
                    return socket.readLine() == kAwake ? Knock::Awake : Knock::NoAnswer;
            }
        } else if (takeLock()) {
            return Knock::Locked;
        }
        socket.abort();
        QThread::msleep(std::min(kConnectRetryMs, remaining()));
    }
    return Knock::NoAnswer;
}

QByteArray ErrorAnswer(const std::string& error) {
    return QByteArray::fromStdString(
        FormatRemoteAnswer(RemoteAnswer{RemoteExit::Usage, error, {}}));
}

}  // namespace

SingleInstance::SingleInstance(QString folder, std::function<void()> onWakeUp, Limits limits)
    : m_folder(std::move(folder)), m_onWakeUp(std::move(onWakeUp)), m_limits(limits) {
    m_relisten.setSingleShot(true);
    QObject::connect(&m_relisten, &QTimer::timeout, this, [this] { Listen(); });
    QObject::connect(&m_server, &QLocalServer::newConnection, this, [this] { Serve(); });
}

SingleInstance::SingleInstance(QString folder, std::function<void()> onWakeUp)
    : SingleInstance(std::move(folder), std::move(onWakeUp), Limits{}) {}

SingleInstance::~SingleInstance() {
    m_server.close();
    if (m_lockDescriptor >= 0)
        ::close(m_lockDescriptor);
}

QString SingleInstance::RuntimeFolder() {
    const Result<std::filesystem::path> folder = ChooseRuntimeFolder();
    return folder ? QFile::decodeName(folder->c_str()) : QString();
}

QString SingleInstance::LockPath() const {
    return m_folder + "/ostrel.lock";
}

QString SingleInstance::SocketPath() const {
    return m_folder + "/ostrel.socket";
}

SingleInstance::Outcome SingleInstance::Claim() {
    if (m_folder.isEmpty()) {
        const Result<std::filesystem::path> chosen = ChooseRuntimeFolder();
        m_reason = chosen ? "no runtime folder" : chosen.reason();
        return Outcome::Failed;
    }
    if (const Status checked =
            CheckPrivateFolder(QFile::encodeName(m_folder).toStdString(), ::getuid());
        !checked.ok()) {
        m_reason = checked.reason();
        return Outcome::Failed;
    }
    switch (OpenAndLock(LockPath(), m_lockDescriptor, m_reason)) {
        case LockResult::Failed:
            return Outcome::Failed;
        case LockResult::Held: {
            const auto takeLock = [this] {
                return OpenAndLock(LockPath(), m_lockDescriptor, m_reason) == LockResult::Taken;
            };
            switch (KnockOnFirst(SocketPath(), m_limits.replyTimeoutMs, takeLock)) {
                case Knock::Awake:
                    return Outcome::WokeFirst;
                case Knock::Locked:
                    m_reason.clear();
                    break;
                case Knock::NoAnswer:
                    m_reason = "another ostrel holds " + LockPath().toStdString() +
                               " but did not answer its wake-up within " +
                               std::to_string(m_limits.replyTimeoutMs / 1000) + " s";
                    return Outcome::Failed;
            }
            break;
        }
        case LockResult::Taken:
            break;
    }
    Listen();
    Watch();
    return Outcome::First;
}

void SingleInstance::Listen() {
    m_server.close();
    // A socket file left by a killed instance is ours to replace: we hold the lock.
    QLocalServer::removeServer(SocketPath());
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.setMaxPendingConnections(m_limits.maxConnections);
    if (!m_server.listen(SocketPath())) {
        std::fprintf(stderr, "ostrel: cannot listen on %s: %s; trying again\n",
                     qPrintable(SocketPath()), qPrintable(m_server.errorString()));
        m_relisten.start(m_limits.relistenDelayMs);
    }
}

void SingleInstance::Watch() {
    // The folder, not the files: a removed file drops out of a file watch. Qt's server also
    // removes its socket file when an accept fails (descriptors exhausted), which lands here too.
    m_watcher.addPath(m_folder);
    QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
                     [this] { CheckFilesStillThere(); });
}

void SingleInstance::CheckFilesStillThere() {
    if (!IsSameFile(LockPath(), m_lockDescriptor)) {
        int fresh = -1;
        std::string reason;
        if (OpenAndLock(LockPath(), fresh, reason) == LockResult::Taken) {
            ::close(m_lockDescriptor);
            m_lockDescriptor = fresh;
        } else {
            std::fprintf(stderr,
                         "ostrel: the lock file %s was replaced and cannot be taken again%s%s\n",
                         qPrintable(LockPath()), reason.empty() ? "" : ": ", reason.c_str());
        }
    }
    if (!m_relisten.isActive() && (!m_server.isListening() || !QFile::exists(SocketPath())))
        Listen();
}

bool SingleInstance::MakeRoom() {
    if (static_cast<int>(m_clients.size()) < m_limits.maxConnections)
        return true;
    // Full: the connection that has been quiet longest gives way, if it has been quiet a while;
    // so held connections cannot lock out a later start for the whole idle time.
    QLocalSocket* quietest = nullptr;
    int leastRemaining = m_limits.idleTimeoutMs;
    for (QLocalSocket* client : m_clients) {
        const auto* idle = client->findChild<QTimer*>();
        if (idle != nullptr && idle->remainingTime() <= leastRemaining) {
            leastRemaining = idle->remainingTime();
            quietest = client;
        }
    }
    if (quietest == nullptr || m_limits.idleTimeoutMs - leastRemaining < m_limits.evictQuietAfterMs)
        return false;
    Drop(quietest);
    return true;
}

qint64 SingleInstance::UnsentBytes() const {
    qint64 unsent = 0;
    for (const QLocalSocket* client : m_clients)
        unsent += client->bytesToWrite();
    return unsent;
}

void SingleInstance::Drop(QLocalSocket* socket) {
    m_clients.erase(std::remove(m_clients.begin(), m_clients.end(), socket), m_clients.end());
    socket->abort();
    socket->deleteLater();
}

void SingleInstance::Serve() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        if (!PeerIsUser(socket->socketDescriptor()) || !MakeRoom()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_clients.push_back(socket);
        QObject::connect(socket, &QLocalSocket::disconnected, this,
                         [this, socket] { Drop(socket); });
        socket->setReadBufferSize(m_limits.maxLineBytes + 1);
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        QObject::connect(idle, &QTimer::timeout, this, [this, socket] { Drop(socket); });
        idle->start(m_limits.idleTimeoutMs);
        // A client that sends and never reads its answers would make them pile up here: past
        // the limit of unsent bytes its lines wait (and, the read buffer full, the kernel stops
        // the client) until it has read what it was sent.
        const auto serveLines = [this, socket] {
            while (socket->bytesToWrite() <= m_limits.maxUnsentBytes && socket->canReadLine())
                Answer(socket, socket->readLine());
        };
        QObject::connect(socket, &QLocalSocket::bytesWritten, this, [this, idle, serveLines] {
            idle->start(m_limits.idleTimeoutMs);
            serveLines();
        });
        QObject::connect(socket, &QLocalSocket::readyRead, this, [this, socket, idle, serveLines] {
            idle->start(m_limits.idleTimeoutMs);
            serveLines();
            // A line longer than a request may be is not read any further: it is answered and
            // the connection ends, so the reader never waits for its end.
            if (!socket->canReadLine() && socket->bytesAvailable() > m_limits.maxLineBytes) {
                socket->write(ErrorAnswer("the request is longer than " +
                                          std::to_string(m_limits.maxLineBytes) + " bytes"));
                socket->flush();
                QObject::disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
                socket->disconnectFromServer();
            }
        });
    }
}

void SingleInstance::Answer(QLocalSocket* socket, const QByteArray& line) {
    if (line == kWakeUp) {
        if (m_onWakeUp)
            m_onWakeUp();
        socket->write(kAwake);
    } else if (line.startsWith('{')) {
        socket->write(m_onRequest ? QByteArray::fromStdString(m_onRequest(line.toStdString()))
                                  : QByteArray::fromStdString(FormatRemoteAnswer(
                                        {RemoteExit::Busy, kRemoteNotReady, {}})));
    } else {
        socket->write(kRefused);
    }
    socket->flush();
}

}  // namespace ostrel::platform
