/*
 * Picks and vets the folder for the program's lock and socket. ChooseRuntimeFolder takes the
 * environment's runtime folder, or makes a per-user one in the temporary folder, and passes either
 * to CheckPrivateFolder. The first test that fails becomes the reason. The tests run in order, so
 * a link is reported as a link, never by its target's owner or mode.
 */
#include "platform/shell/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace ostrel::platform {

namespace fs = std::filesystem;

Status CheckPrivateFolder(const fs::path& folder, uid_t user) {
    const std::string named = "the runtime folder " + folder.string();
    struct stat status {};
    // lstat: a link is refused, whoever planted it, rather than followed.
    if (::lstat(folder.c_str(), &status) != 0) {
        // errno is copied first, so the message and the error code report the same failure.
        const int error = errno;
        return Status::Failure(named + ": " + std::strerror(error),
                               std::error_code(error, std::generic_category()));
    }
    if (S_ISLNK(status.st_mode))
        return Status::Failure(named + " is a symbolic link");
    if (!S_ISDIR(status.st_mode))
        return Status::Failure(named + " is no folder");
    if (status.st_uid != user) {
        return Status::Failure(named + " belongs to user " + std::to_string(status.st_uid) +
                               ", not to user " + std::to_string(user));
    }
    // All twelve permission bits are compared, set-id and sticky bits included. 0700 passes, while
    // 0755 or 01700 fail; the latter is printed as "1700".
    if ((status.st_mode & 07777) != S_IRWXU) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
        return Status::Failure(named + " has mode " + mode + ": others may enter it (0700 wanted)");
    }
    return Status::Ok();
}

Result<fs::path> ChooseRuntimeFolder() {
    const uid_t user = ::getuid();
    fs::path folder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] != '\0') {
        folder = runtime;
    } else {
        std::error_code error;
        const fs::path temporary = fs::temp_directory_path(error);
        // When the temporary folder cannot be found, /tmp is used; for user 1000 that gives
        // /tmp/ostrel-1000.
        folder = (error ? fs::path("/tmp") : temporary) / ("ostrel-" + std::to_string(user));
        // Made private from the start; one that exists already is checked below, whoever made
        // it, so another user's folder of that name is refused, never entered.
        if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
            const int failure = errno;
            return Result<fs::path>::Failure("cannot make the runtime folder " + folder.string() +
                                             ": " + std::strerror(failure));
        }
    }
    if (Status checked = CheckPrivateFolder(folder, user); !checked.ok())
        return Result<fs::path>::Failure(checked.reason());
    return folder;
}

}  // namespace ostrel::platform
