/*
 * Flushes one path by opening a read-only descriptor of its own and calling fsync on it; a failure
 * to open or to sync becomes a failed Status that names the path and the system's message.
 */
#include "platform/shell/file_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace ostrel::platform {

Status SyncToDisk(const std::filesystem::path& path) {
    // With O_NOFOLLOW, a symbolic link at `path` fails to open instead of its target being
    // flushed.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0) {
        const std::error_code error(errno, std::generic_category());
        return Status::Failure(path.string() + ": cannot be flushed: " + error.message(), error);
    }
    Status result = Status::Ok();
    if (::fsync(descriptor) != 0) {
        const std::error_code error(errno, std::generic_category());
        result = Status::Failure(path.string() + ": cannot be flushed: " + error.message(), error);
    }
    ::close(descriptor);  // read only: closing it loses nothing
    return result;
}

}  // namespace ostrel::platform
