/*
 * Tests SingleInstance, which holds an exclusive lock file in a folder and listens on a socket
 * there, so that a later start wakes the first instead of running beside it. The first instance
 * serves on this thread's Qt event loop. Later starts and raw clients therefore run in a QThread,
 * a child process or a non-blocking socket, while ServeUntil processes events here. The tests
 * cover wake-ups and answers to request lines. They also cover the closing of overlong, idle,
 * surplus and foreign connections, and the cap on answers waiting to be sent.
 */
#include "platform/shell/single_instance.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device/remote_request.h"

namespace ostrel::platform {
namespace {

using Outcome = SingleInstance::Outcome;

// Short limits keep the timing cases quick. AFirstThatDoesNotAnswerMakesTheLaterStartFail relies
// on replyTimeoutMs (1500) staying under its 2500 ms bound.
SingleInstance::Limits QuickLimits() {
    SingleInstance::Limits limits;
    limits.idleTimeoutMs = 200;
    limits.replyTimeoutMs = 1500;
    limits.relistenDelayMs = 50;
    return limits;
}

// Runs the event loop until `done` holds or `timeoutMs` passed.
template <typename Condition>
bool ServeUntil(Condition done, int timeoutMs = 5000) {
    QElapsedTimer clock;
    clock.start();
    // Events are processed for at most 10 ms at a time, so the deadline is checked often. On
    // timeout this returns false instead of failing, and the caller decides what that means.
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Runs `work` in a QThread (Qt's sockets want one) while this thread serves the first instance.
template <typename Work>
void RunBesideServing(Work work) {
    // The worker runs in its own thread while this one keeps the first instance's events flowing;
    // without that, the later start would get no answer. wait() still joins the thread if the 20 s
    // limit passed.
    std::unique_ptr<QThread> thread(QThread::create(work));
    thread->start();
    ServeUntil([&] { return thread->isFinished(); }, 20000);
    thread->wait();
}

// A later start while this thread serves the first instance.
Outcome ClaimBesideServing(const QString& folder) {
    // Failed is the starting value, so a worker that never set the outcome counts as a failure.
    Outcome outcome = Outcome::Failed;
    RunBesideServing([&] {
        SingleInstance second(folder, {}, QuickLimits());
        outcome = second.Claim();
        if (outcome == Outcome::Failed)
            ADD_FAILURE() << second.Reason();
    });
    return outcome;
}

// A raw connection to the socket, so that a test can hold it, send anything or nothing.
int ConnectRaw(const QString& socketPath) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    // The copied path has no terminating NUL; the zero-initialised address supplies it.
    std::memcpy(address.sun_path, path.constData(), path.size());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True once the server closed `fd` (a read returns end of file or an error).
bool ClosedByServer(int fd) {
    return ServeUntil([fd] {
        char byte;
        const ssize_t got = ::recv(fd, &byte, 1, MSG_DONTWAIT);
        // EAGAIN means the connection is open with nothing to read. Zero means end of file, and
        // any other error also counts as closed.
        return got == 0 || (got < 0 && errno != EAGAIN);
    });
}

class SingleInstanceTest : public testing::Test {
protected:
    QString Folder() const { return m_folder.path(); }
    QString LockPath() const { return Folder() + "/ostrel.lock"; }
    QString SocketPath() const { return Folder() + "/ostrel.socket"; }

    // The wake callback counts into m_wakeUps, which the tests compare after later starts.
    std::unique_ptr<SingleInstance> StartFirst(SingleInstance::Limits limits = QuickLimits()) {
        auto first = std::make_unique<SingleInstance>(
            Folder(), [this] { ++m_wakeUps; }, limits);
        EXPECT_EQ(first->Claim(), Outcome::First) << first->Reason();
        return first;
    }

    QTemporaryDir m_folder;
    int m_wakeUps = 0;
};

TEST_F(SingleInstanceTest, TheLockFilesContentsNeverStopAStart) {
    struct Case {
        const char* name;
        QByteArray contents;
    };
    const Case cases[] = {
        {"empty", ""},
        {"random bytes", QByteArray("\x8f\x00\xffgarbage\x01", 11)},
        {"the PID of a live process", QByteArray::number(qint64(::getpid())) + "\n"},
    };
    // Each iteration writes the contents, then claims with a fresh instance that ends with the
    // iteration. Every claim must come out First, even when the file holds this live process's
    // PID.
    for (const Case& c : cases) {
        QFile lock(LockPath());
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.write(c.contents);
        lock.close();
        SingleInstance instance(Folder(), {}, QuickLimits());
        EXPECT_EQ(instance.Claim(), Outcome::First) << c.name << ": " << instance.Reason();
    }
}

TEST_F(SingleInstanceTest, ALockThatCannotBeTakenFailsWithTheReason) {
    // A directory in the lock file's place cannot serve as the lock. The reason names the file and
    // the system error.
    ASSERT_TRUE(QDir().mkpath(LockPath()));
    SingleInstance inFolder(Folder(), {}, QuickLimits());
    EXPECT_EQ(inFolder.Claim(), Outcome::Failed);
    EXPECT_NE(inFolder.Reason().find("ostrel.lock: Is a directory"), std::string::npos)
        << inFolder.Reason();

    // A folder that does not exist fails the same way; it is not made.
    SingleInstance missing(Folder() + "/not-there", {}, QuickLimits());
    EXPECT_EQ(missing.Claim(), Outcome::Failed);
    EXPECT_NE(missing.Reason().find("No such file or directory"), std::string::npos);
}

TEST_F(SingleInstanceTest, ALaterStartWakesTheFirst) {
    auto first = StartFirst();
    EXPECT_EQ(ClaimBesideServing(Folder()), Outcome::WokeFirst);
    EXPECT_EQ(m_wakeUps, 1);
}

TEST_F(SingleInstanceTest, AFirstThatDoesNotAnswerMakesTheLaterStartFail) {
    auto first = StartFirst();
    // Nobody runs this thread's event loop while the later start waits: the first is stuck.
    SingleInstance later(Folder(), {}, QuickLimits());
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(later.Claim(), Outcome::Failed);
    // Claim gives up after replyTimeoutMs (1500 ms here), so it returns well under 2500 ms. The
    // callback never ran.
    EXPECT_LT(clock.elapsed(), 2500);
    EXPECT_NE(later.Reason().find("did not answer"), std::string::npos) << later.Reason();
    EXPECT_EQ(m_wakeUps, 0);
}

TEST_F(SingleInstanceTest, RemovedFilesAreMadeAgainSoALaterStartStillWakesTheFirst) {
    // Each file is removed in turn under a fresh first instance, which must make it again while
    // events are served. A later start must still wake it, so there are two wake-ups in all.
    for (const char* removed : {"ostrel.lock", "ostrel.socket"}) {
        auto first = StartFirst();
        ASSERT_TRUE(QFile::remove(Folder() + "/" + removed));
        ASSERT_TRUE(ServeUntil([&] { return QFile::exists(Folder() + "/" + removed); }))
            << removed << " was not made again";
        EXPECT_EQ(ClaimBesideServing(Folder()), Outcome::WokeFirst) << removed;
    }
    EXPECT_EQ(m_wakeUps, 2);
}

TEST_F(SingleInstanceTest, OverlongIdleAndSurplusConnectionsAreClosed) {
    auto first = StartFirst();
    // A 5000-byte line with no newline must make the first close the connection.
    const int overlong = ConnectRaw(SocketPath());
    ASSERT_GE(overlong, 0);
    const std::string line(5000, 'x');
    ASSERT_EQ(::send(overlong, line.data(), line.size(), MSG_NOSIGNAL), ssize_t(line.size()));
    EXPECT_TRUE(ClosedByServer(overlong)) << "a 5000-byte line without an end was kept open";
    ::close(overlong);

    const int idle = ConnectRaw(SocketPath());
    ASSERT_GE(idle, 0);
    EXPECT_TRUE(ClosedByServer(idle)) << "a connection that sends nothing was kept open";
    ::close(idle);

    // There are 40 connections against a cap of 32. The check waits up to a second, serves 50 ms
    // more, and then requires the open count to be no more than 32.
    std::vector<int> held;
    for (int i = 0; i < 40; ++i)
        held.push_back(ConnectRaw(SocketPath()));
    ServeUntil([&] { return first->OpenConnections() == 32; }, 1000);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_LE(first->OpenConnections(), 32);
    for (int fd : held)
        if (fd >= 0)
            ::close(fd);
    EXPECT_TRUE(ServeUntil([&] { return first->OpenConnections() == 0; }));
}

TEST_F(SingleInstanceTest, AThousandHeldConnectionsDoNotStopTheWakeUp) {
    // Held connections would time out only after the later start gave up: quiet ones give way.
    SingleInstance::Limits limits = QuickLimits();
    // The idle timeout of 5 s is longer than the later start's 1500 ms wait for a reply. Only
    // evictQuietAfterMs (100 ms) can make quiet held connections give way to the wake-up.
    limits.idleTimeoutMs = 5000;
    limits.evictQuietAfterMs = 100;
    auto first = StartFirst(limits);
    std::vector<int> flood;
    // The thousand connects run in a worker while this thread serves, so the first can accept
    // them. More than 900 must succeed for the flood to count.
    RunBesideServing([&] {
        for (int i = 0; i < 1000; ++i) {
            const int fd = ConnectRaw(SocketPath());
            if (fd >= 0)
                flood.push_back(fd);
        }
    });
    EXPECT_GT(flood.size(), 900u);
    EXPECT_EQ(ClaimBesideServing(Folder()), Outcome::WokeFirst);
    EXPECT_TRUE(QFile::exists(SocketPath()));
    for (int fd : flood)
        ::close(fd);
    EXPECT_EQ(m_wakeUps, 1);
}

// Sends `bytes` on a connection of its own while this thread serves, and returns the first line
// of the answer (empty when none came within three seconds) and whether the connection ended
// after it (a line sent after it got no answer).
std::pair<std::string, bool> AskBesideServing(const QString& socketPath, const std::string& bytes) {
    std::string answer;
    bool closed = false;
    RunBesideServing([&] {
        const int fd = ConnectRaw(socketPath);
        if (fd < 0)
            return;
        // A three-second receive timeout keeps a missing answer from blocking the worker; recv
        // then fails and the loop keeps what it got.
        const timeval wait{3, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        if (::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size())) {
            char byte = 0;
            while (answer.find('\n') == std::string::npos && ::recv(fd, &byte, 1, 0) == 1)
                answer += byte;
            // The probe shows whether the connection still serves. An open connection answers
            // "hello" with the fixed error line, and anything else counts as ended.
            const std::string probe = "hello\n";
            std::string again;
            if (::send(fd, probe.data(), probe.size(), MSG_NOSIGNAL) == ssize_t(probe.size())) {
                while (again.find('\n') == std::string::npos && ::recv(fd, &byte, 1, 0) == 1)
                    again += byte;
            }
            closed = again != "error unknown request\n";
        }
        ::close(fd);
    });
    return {answer, closed};
}

TEST_F(SingleInstanceTest, RequestsAreAnsweredAndBadLinesRefusedWhileServingGoesOn) {
    auto first = StartFirst();
    RemoteRequest list;
    list.command = RemoteCommand::ProfileList;
    // The handler answers a parsed request with a fixed result, and a parse failure with a usage
    // error carrying the parser's reason. The "awake" answer does not come from this handler.
    first->SetRequestHandler([](const std::string& line) {
        const auto request = ParseRemoteRequest(line);
        return FormatRemoteAnswer(request ? RemoteAnswer{RemoteExit::Done, {}, "{\"seen\": 1}"}
                                          : RemoteAnswer{RemoteExit::Usage, request.reason(), {}});
    });
    // A client that connects and says nothing holds up nobody.
    const int silent = ConnectRaw(SocketPath());
    ASSERT_GE(silent, 0);

    struct Case {
        const char* name;
        std::string bytes;
        std::string answerStart;
        bool closes;
    };
    // Only the request over 64 KiB closes its connection. The malformed and unknown lines get an
    // answer and keep it open. The 70000 bytes carry no newline, so the limit is reached before
    // the line ends.
    const Case cases[] = {
        {"the wake-up of an older start", "wake-up\n", "awake\n", false},
        {"a request", FormatRemoteRequest(list),
         "{\"version\":1,\"ok\":true,\"result\":{\"seen\":1}}", false},
        {"malformed JSON", "{\"version\": 1, \"request\n",
         "{\"version\":1,\"ok\":false,\"exit\":2,\"error\":\"not a JSON object\"}", false},
        {"an unknown request", "{\"version\": 1, \"request\": \"fly\"}\n",
         "{\"version\":1,\"ok\":false,\"exit\":2,\"error\":\"unknown request \\\"fly\\\"\"}",
         false},
        {"a line that is no request", "hello\n", "error unknown request\n", false},
        {"a request over 64 KiB", "{\"version\": 1, \"request\": \"" + std::string(70000, 'x'),
         "{\"version\":1,\"ok\":false,\"exit\":2,\"error\":\"the request is longer than 65536 "
         "bytes\"}",
         true},
    };
    for (const Case& c : cases) {
        const auto [answer, closed] = AskBesideServing(SocketPath(), c.bytes);
        EXPECT_EQ(answer.substr(0, c.answerStart.size()), c.answerStart) << c.name;
        EXPECT_EQ(closed, c.closes) << c.name;
    }
    EXPECT_EQ(m_wakeUps, 1);
    ::close(silent);
}

TEST_F(SingleInstanceTest, ALaterStartWaitsForALockHeldWithoutASocket) {
    // ostrelctl holds the program's lock while it drives the mouse alone; it listens nowhere.
    const int held = ::open(QFile::encodeName(LockPath()).constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // Closing the descriptor after 400 ms releases the lock. Claim giving First after at least 300
    // ms shows that it waited instead of failing at once.
    std::thread release([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        ::close(held);
    });
    SingleInstance later(Folder(), {}, QuickLimits());
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(later.Claim(), Outcome::First) << later.Reason();
    EXPECT_GE(clock.elapsed(), 300);
    release.join();
}

// The user the other-user cases run as: nobody.
constexpr uid_t kOtherUser = 65534;

// Runs `work` in a child process that has become kOtherUser while this thread serves; returns the
// child's exit status (-1 when it did not end within ten seconds). Needs root.
template <typename Work>
int AsOtherUserBesideServing(Work work) {
    // Groups are dropped first and the user ID is changed last, because after setresuid the child
    // could no longer change its groups. Exit code 100 marks a failed switch.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kOtherUser, kOtherUser, kOtherUser) != 0 ||
            ::setresuid(kOtherUser, kOtherUser, kOtherUser) != 0)
            ::_exit(100);
        ::_exit(work());
    }
    int status = -1;
    // WNOHANG lets this thread keep serving while the child runs. If the child is not reaped
    // within ten seconds, status stays -1, WIFEXITED is false, and -1 is returned.
    ServeUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 10000);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SingleInstanceTest, AnotherUsersConnectionIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can connect as another user";
    auto first = StartFirst();
    first->SetRequestHandler([](const std::string&) { return std::string("{\"seen\": 1}\n"); });
    // Opened so that only the check of the peer stands between the other user and the program.
    ASSERT_EQ(::chmod(QFile::encodeName(Folder()).constData(), 0711), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(SocketPath()).constData(), 0777), 0);
    const std::string path = QFile::encodeName(SocketPath()).toStdString();
    struct Case {
        const char* name;
        std::string line;
    };
    // Both a wake-up and a request must end in outcome 1: the connection is closed without an
    // answer, before either kind of line is handled.
    const Case cases[] = {{"a wake-up", "wake-up\n"}, {"a request", "{\"version\": 1}\n"}};
    for (const Case& c : cases) {
        // 0: answered, 1: closed without an answer, 2: could not connect or send.
        const int outcome = AsOtherUserBesideServing([&path, &c] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
                ::send(fd, c.line.data(), c.line.size(), MSG_NOSIGNAL) != ssize_t(c.line.size()))
                return 2;
            const timeval wait{3, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            char byte = 0;
            return ::recv(fd, &byte, 1, 0) == 1 ? 0 : 1;
        });
        EXPECT_EQ(outcome, 1) << c.name;
    }
    // The refused wake-up never reached the callback, and every refused connection must end up
    // closed.
    EXPECT_EQ(m_wakeUps, 0);
    EXPECT_TRUE(ServeUntil([&] { return first->OpenConnections() == 0; }));
}

TEST_F(SingleInstanceTest, AClientThatNeverReadsCannotGrowTheProgram) {
    SingleInstance::Limits limits = QuickLimits();
    limits.idleTimeoutMs = 5000;
    auto first = StartFirst(limits);
    // Each answer is 4096 bytes with its newline, so every request the client leaves unread adds
    // that much unsent data.
    const std::string answer = std::string(4095, 'a') + "\n";
    first->SetRequestHandler([&answer](const std::string&) { return answer; });
    const int fd = ConnectRaw(SocketPath());
    ASSERT_GE(fd, 0);

    // A thousand requests of 14 bytes ask for 4 MB of answers, which the client does not read.
    const std::string request = "{\"version\":1}\n";
    int sent = 0;
    qint64 mostUnsent = 0;
    QElapsedTimer clock;
    clock.start();
    // Non-blocking sends alternate with serving, so the first answers while requests arrive. The
    // loop stops after 1000 sends or three seconds, and the peak of UnsentBytes is sampled on each
    // pass.
    while (sent < 1000 && clock.elapsed() < 3000) {
        if (::send(fd, request.data(), request.size(), MSG_DONTWAIT | MSG_NOSIGNAL) ==
            ssize_t(request.size()))
            ++sent;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        mostUnsent = std::max(mostUnsent, first->UnsentBytes());
    }
    ServeUntil([] { return false; }, 300);
    mostUnsent = std::max(mostUnsent, first->UnsentBytes());
    // The check allows one answer beyond maxUnsentBytes.
    EXPECT_LE(mostUnsent, limits.maxUnsentBytes + qint64(answer.size()));

    // Once the client reads, every request it managed to send is answered.
    int answers = 0;
    // Answers are counted by the newlines that arrive. Every request the client managed to send
    // must be answered, none dropped.
    ServeUntil([&] {
        char chunk[65536];
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got > 0)
            answers += int(std::count(chunk, chunk + got, '\n'));
        return answers == sent;
    });
    EXPECT_EQ(answers, sent);
    EXPECT_GT(sent, 0);

    // A client that ends with answers unsent leaves nothing behind.
    ::close(fd);
    const int quitter = ConnectRaw(SocketPath());
    ASSERT_GE(quitter, 0);
    // The quitter sends until more than half the cap is unsent, then closes without reading. The
    // first must free those answers together with the connection.
    ServeUntil([&] {
        (void)::send(quitter, request.data(), request.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        return first->UnsentBytes() > limits.maxUnsentBytes / 2;
    });
    EXPECT_GT(first->UnsentBytes(), 0);
    ::close(quitter);
    EXPECT_TRUE(
        ServeUntil([&] { return first->OpenConnections() == 0 && first->UnsentBytes() == 0; }));
}

}  // namespace
}  // namespace ostrel::platform

int main(int argc, char** argv) {
    // The application object exists before any test, because the Qt sockets and event loop used
    // here need it.
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
