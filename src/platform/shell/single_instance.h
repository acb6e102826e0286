#pragma once

#include <QFileSystemWatcher>
#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace ostrel::platform {

// One program per user: a lock the kernel holds for the process (flock on a file in the user's
// runtime folder, so a killed program leaves nothing that stops the next start; the file's
// contents never matter) and a user-only local socket beside it. The first instance holds both; a
// later start asks it to wake up and ends. The socket also takes ostrelctl's requests, one JSON
// line each (device/remote_request.h), answered by the request handler.
class SingleInstance : public QObject {
public:
    // What the socket tolerates of its clients; tests shorten the idle time.
    struct Limits {
        int maxConnections = 32;
        qint64 maxLineBytes = 64 * 1024;  // a request of ostrelctl, a file path included
        // Answers waiting for a client to read them; past this its further lines wait.
        qint64 maxUnsentBytes = 64 * 1024;
        int idleTimeoutMs = 5000;
        int replyTimeoutMs = 5000;   // a later start waits this long for the wake-up's answer
        int relistenDelayMs = 1000;  // after the socket failed (descriptors exhausted, say)
        // With every place taken, a new connection replaces one quiet for at least this long.
        int evictQuietAfterMs = 1000;
    };

    enum class Outcome {
        First,      // this process holds the lock: run the program
        WokeFirst,  // another instance runs and answered the wake-up: end quietly
        Failed,     // neither: `Reason()` says why; end with an error
    };

    // `onWakeUp` runs on the UI thread when a later start knocks; the knocking start waits until
    // it has returned. `folder` holds the lock and the socket.
    SingleInstance(QString folder, std::function<void()> onWakeUp, Limits limits);
    SingleInstance(QString folder, std::function<void()> onWakeUp);
    ~SingleInstance() override;

    // Takes the lock or wakes its holder; fails when the folder is not the user's private folder
    // (CheckPrivateFolder). May block up to the reply timeout. A holder that does
    // not listen (ostrelctl drives the mouse for a moment) is waited for as long.
    Outcome Claim();

    // Answers a request line (one that starts with "{") with one line; runs on the UI thread. A
    // request that comes while none is set gets an error answer.
    void SetRequestHandler(std::function<std::string(const std::string&)> handler) {
        m_onRequest = std::move(handler);
    }
    const std::string& Reason() const { return m_reason; }

    // Connections being served now (for tests of the limits).
    int OpenConnections() const { return static_cast<int>(m_clients.size()); }
    // Bytes of answers not yet taken by the clients, all connections together.
    qint64 UnsentBytes() const;

    // The folder of the lock and the socket (platform/shell/runtime_folder.h); empty when none
    // passes its checks, and Claim then fails with the reason.
    static QString RuntimeFolder();

private:
    QString LockPath() const;
    QString SocketPath() const;
    void Listen();
    void Serve();
    bool MakeRoom();
    void Drop(QLocalSocket* socket);
    void Answer(QLocalSocket* socket, const QByteArray& line);
    void Watch();
    void CheckFilesStillThere();

    QString m_folder;
    std::function<void()> m_onWakeUp;
    std::function<std::string(const std::string&)> m_onRequest;
    Limits m_limits;
    std::string m_reason;
    int m_lockDescriptor = -1;
    std::vector<QLocalSocket*> m_clients;
    QLocalServer m_server;
    QFileSystemWatcher m_watcher;
    QTimer m_relisten;
};

}  // namespace ostrel::platform
