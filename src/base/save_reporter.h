#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "base/result.h"

namespace ostrel {

// Where the outcomes of the saves of the user's files meet, so that a failure is never silent
// and never repeated without end. Every file that fails is logged as an error, again only when
// its reason changes. The user is told once: a save in which files start failing calls `notify`
// once, with the first of them; a file that keeps failing is not reported again until a save of
// it has succeeded. UI thread only.
class SaveReporter {
public:
    using Notify = std::function<void(const std::filesystem::path& file, const Status& failure)>;

    // What tells the user; without one (tools, shutdown) failures are only logged.
    void SetNotify(Notify notify) { m_notify = std::move(notify); }

    void Record(const SaveStatus& outcome);

    // A file that exists but could not be read, which the program leaves as it is: logged, and
    // the user told once per file through `notifyUnreadable`.
    void SetNotifyUnreadable(Notify notify) { m_notifyUnreadable = std::move(notify); }
    void RecordUnreadable(const std::filesystem::path& file, const Status& failure);

    // Whether the last save of `file` failed.
    bool Failing(const std::filesystem::path& file) const { return m_failing.count(file) != 0; }
    bool AnyFailing() const { return !m_failing.empty(); }

private:
    Notify m_notify;
    Notify m_notifyUnreadable;
    std::map<std::filesystem::path, std::string> m_unreadable;  // file -> the reason told
    std::map<std::filesystem::path, std::string> m_failing;     // file -> the reason last logged
};

}  // namespace ostrel
