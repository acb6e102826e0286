/*
 * Talks to the running program over its Unix stream socket and takes its lock file. AskProgram
 * connects, checks that the listener runs as the same user before sending anything, writes the
 * whole request line, then reads until the first newline within one overall deadline and parses
 * that line. It returns none when the request never reached a program, and a failure once a
 * program was reached but could not be used. ProgramLock holds a non-blocking exclusive flock on
 * an open descriptor until it is destroyed.
 */
#include "ostrelctl/program_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/shell/runtime_folder.h"

namespace ostrelctl {
namespace {

namespace fs = std::filesystem;
using ostrel::RemoteAnswer;
using Answer = ostrel::Result<RemoteAnswer>;

// Closes a descriptor at the end of its scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

ostrel::Result<fs::path> ProgramRuntimeFolder() {
    return ostrel::platform::ChooseRuntimeFolder();
}

std::optional<Answer> AskProgram(const fs::path& socketPath, const ostrel::RemoteRequest& request,
                                 int timeoutMs) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socketPath.string();
    // sun_path must also hold the terminating NUL, so a path exactly sizeof sun_path characters
    // long is rejected; the memcpy then copies size + 1 bytes, including that NUL.
    if (path.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // Descriptor closes the socket on every return below.
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.Get() < 0)
        return std::nullopt;
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return std::nullopt;
    // Only the user's own program may take the user's requests and answer them.
    ucred peer{};
    socklen_t peerSize = sizeof peer;
    // SO_PEERCRED reports the credentials of the process on the other end. From here on, problems
    // are failures rather than none, since a listener was reached.
    if (::getsockopt(socket.Get(), SOL_SOCKET, SO_PEERCRED, &peer, &peerSize) != 0)
        return Answer::Failure("cannot tell who serves " + path + ": " + std::strerror(errno));
    if (peer.uid != ::getuid()) {
        return Answer::Failure(path + " is served by user " + std::to_string(peer.uid) +
                               ", not by you; nothing was sent");
    }

    // A single deadline covers the whole read, so each poll waits only for the time left and
    // several partial chunks cannot stretch the wait past timeoutMs. remaining clamps at zero
    // because a negative poll timeout would mean waiting forever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const auto remaining = [&] {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        return static_cast<int>(std::max<int64_t>(0, left.count()));
    };
    const std::string line = ostrel::FormatRemoteRequest(request);
    size_t written = 0;
    while (written < line.size()) {
        // MSG_NOSIGNAL turns a peer that has already closed into an error return instead of a
        // SIGPIPE that would end this process.
        const ssize_t sent =
            ::send(socket.Get(), line.data() + written, line.size() - written, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        // The program closed the connection before taking the request: it never saw it.
        if (sent <= 0)
            return std::nullopt;
        written += static_cast<size_t>(sent);
    }
    std::string answer;
    while (answer.find('\n') == std::string::npos) {
        pollfd ready{socket.Get(), POLLIN, 0};
        const int polled = ::poll(&ready, 1, remaining());
        if (polled < 0 && errno == EINTR)
            continue;
        // Zero means the deadline passed. The message rounds down, so a timeout of 2500 ms reads
        // "2 s".
        if (polled <= 0)
            return Answer::Failure("the running ostrel did not answer within " +
                                   std::to_string(timeoutMs / 1000) + " s");
        char chunk[4096];
        const ssize_t got = ::recv(socket.Get(), chunk, sizeof chunk, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return Answer::Failure("the running ostrel closed the connection without answering");
        answer.append(chunk, static_cast<size_t>(got));
        // The size limit is checked after each chunk, so a peer that never sends a newline cannot
        // make the buffer grow without bound.
        if (answer.size() > ostrel::kRemoteRequestMaxBytes)
            return Answer::Failure("the running ostrel's answer is too long");
    }
    // Anything after the first newline is dropped. The line keeps its newline, which both the
    // comparison and the parser receive.
    answer.resize(answer.find('\n') + 1);
    // A program from before the request socket knows only its wake-up.
    if (answer == "error unknown request\n")
        return Answer::Failure(
            "the running ostrel is too old to take requests; end it and try again");
    auto parsed = ostrel::ParseRemoteAnswer(answer);
    if (!parsed)
        return Answer::Failure("the running ostrel's answer cannot be read: " + parsed.reason());
    return parsed;
}

ProgramLock::~ProgramLock() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool ProgramLock::TryTake(const fs::path& lockPath, std::string& reason) {
    // The runtime folder was checked when it was chosen (ProgramRuntimeFolder).
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        reason = "cannot open the lock file " + lockPath.string() + ": " + std::strerror(errno);
        return false;
    }
    // With LOCK_NB, a lock held by another process fails at once with EWOULDBLOCK, and reason is
    // left untouched so the caller can tell contention from a real error. The descriptor is closed
    // on either failure, so m_descriptor stays -1.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK)
            reason = "cannot lock " + lockPath.string() + ": " + std::strerror(error);
        return false;
    }
    // The lock lasts as long as this descriptor stays open; closing it in the destructor releases
    // it.
    m_descriptor = fd;
    return true;
}

}  // namespace ostrelctl
