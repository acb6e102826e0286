/*
 * Updates the map of failing files from each save outcome and decides from it what to log and whom
 * to notify.
 */
#include "base/save_reporter.h"

#include "base/log.h"

namespace ostrel {

void SaveReporter::Record(const SaveStatus& outcome) {
    const SaveStatus::File* newlyFailing = nullptr;
    for (const SaveStatus::File& file : outcome.Files()) {
        if (file.status) {
            m_failing.erase(file.path);
            continue;
        }
        auto [known, inserted] = m_failing.try_emplace(file.path, file.status.reason());
        // A file that is still failing with a changed reason is logged again. Since it was not
        // newly inserted, it never triggers the notice.
        if (!inserted && known->second == file.status.reason())
            continue;
        known->second = file.status.reason();
        LogError("not saved: " + file.status.reason());
        if (inserted && newlyFailing == nullptr)
            newlyFailing = &file;
    }
    if (newlyFailing != nullptr && m_notify)
        m_notify(newlyFailing->path, newlyFailing->status);
}

void SaveReporter::RecordUnreadable(const std::filesystem::path& file, const Status& failure) {
    // Only the first report of each file is logged and told. A later report, even with a different
    // reason, is dropped.
    if (!m_unreadable.try_emplace(file, failure.reason()).second)
        return;
    LogError("not read: " + failure.reason());
    if (m_notifyUnreadable)
        m_notifyUnreadable(file, failure);
}

}  // namespace ostrel
