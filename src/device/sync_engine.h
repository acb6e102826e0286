#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "base/result.h"
#include "model/change_flags.h"

namespace ostrel {

class ConfigStore;
class DeviceLink;
class LinkWindow;
class Scheduler;

inline constexpr size_t kTextProgress = 146;
inline constexpr int kPollEvery = 20;  // ticks of the poll timer between two status queries

// Edits raise change flags and end, 20 ms after the last of them, in one flush of the
// differences; a flush schedules the save of the files ten seconds later. A save that fails stays
// pending and is tried again ten seconds later, and at shutdown. The main window's timer handler
// calls OnTimer. UI thread only.
class SyncEngine {
public:
    SyncEngine(DeviceLink& link, ConfigStore& config, Scheduler& scheduler, LinkWindow& window);

    // Raises `flags` and (re)starts the 20 ms flush timer: every edit handler uses this.
    void RequestFlush(unsigned flags);
    // RequestFlush for a device scan: the flush it ends in shows no progress dialog.
    void RequestQuietFlush(unsigned flags);
    // Raises `flags` only; the next flush, whoever starts it, sends them.
    void MarkChanges(unsigned flags) { m_changeFlags |= flags; }
    void FlushChanges();
    // Timers 30 (flush), 40 (hide while inactive) and 70 (delayed save); other ids are ignored.
    // Returns whether the timer was one of these.
    bool OnTimer(int id);
    // (Re)starts the ten seconds to the delayed save: a change the mouse made is saved like an
    // edit.
    void ScheduleSave();
    // The delayed save, done at once when it is pending or an earlier save of the configuration
    // failed (shutdown). Returns what became of the files; nothing written is an ok outcome.
    SaveStatus SaveIfPending();

    unsigned ChangeFlags() const { return m_changeFlags; }
    bool Quiet() const { return m_quiet; }
    bool SavePending() const { return m_savePending; }

    // The poll timer's ticks since the last status query; a flush that showed the progress dialog
    // starts them over, so the mouse is not asked while it applies the frames.
    int PollCounter() const { return m_pollCounter; }
    void SetPollCounter(int ticks);
    // Called whenever the counter is set from outside the ticks, so that the poll timer, which
    // sleeps until the next query while nothing else needs it, can be set anew.
    void OnPollCounterSet(std::function<void()> observer) {
        m_pollCounterSet = std::move(observer);
    }
    // Counts one tick of the poll timer; true (and the count starts over) once kPollEvery ticks
    // have passed since the last query.
    bool PollDue();

private:
    SaveStatus DelayedSave();

    DeviceLink& m_link;
    ConfigStore& m_config;
    Scheduler& m_scheduler;
    LinkWindow& m_window;
    unsigned m_changeFlags = 0;
    bool m_quiet = false;
    bool m_savePending = false;
    int m_pollCounter = 0;
    std::function<void()> m_pollCounterSet;
};

}  // namespace ostrel
