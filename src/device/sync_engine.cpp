/*
 * Gathers edits into device updates and schedules the saves of the configuration. RequestFlush
 * adds change flags and restarts the flush timer, so all edits within its delay end in one
 * FlushChanges. That flush sends only the flagged groups plus the macros, clears the flags and
 * restarts the delayed save. OnTimer, called from the window's timer handler, runs the flush, the
 * hide watchdog and the delayed save, while PollDue paces the status queries.
 */
#include "device/sync_engine.h"

#include "device/device_link.h"
#include "device/link_window.h"
#include "device/scheduler.h"
#include "profile/config_store.h"

namespace ostrel {

SyncEngine::SyncEngine(DeviceLink& link, ConfigStore& config, Scheduler& scheduler,
                       LinkWindow& window)
    : m_link(link), m_config(config), m_scheduler(scheduler), m_window(window) {}

void SyncEngine::RequestFlush(unsigned flags) {
    m_changeFlags |= flags;
    m_scheduler.StartTimer(kTimerFlush, kFlushDelayMs);
}

void SyncEngine::RequestQuietFlush(unsigned flags) {
    m_quiet = true;
    RequestFlush(flags);
}

// The quiet mark also survives the early return, so the next flush stays quiet as well.
void SyncEngine::FlushChanges() {
    // While no mouse is reported online the flags wait for the next flush.
    if (!m_link.WindowActive())
        return;
    m_link.ForgetSentFrames();
    // Macro slots are assigned before any group is sent, and the macros go out whatever the flags
    // are.
    m_link.AssignMacroSlots();
    if (m_changeFlags & kChangeButtons)
        m_link.SendButtonAssignments();
    if (m_changeFlags & kChangeDeviceSettings)
        m_link.SendDeviceSettings();
    if (m_changeFlags & kChangePower)
        m_link.SendPowerSettings();
    if (m_changeFlags & kChangeMotionWakeup)
        m_link.SendMotionWakeup();
    m_changeFlags = 0;
    m_link.SendMacros(true);
    // Only a flush that sent frames and is not quiet restarts the poll counter and shows the
    // progress dialog; m_quiet is cleared either way.
    if (m_link.FramesSent() && !m_quiet) {
        SetPollCounter(0);
        m_window.ShowProgress(kTextProgress);
    }
    m_quiet = false;
    // Each flush that passes the window check schedules a save, even one that sent nothing.
    ScheduleSave();
    m_window.RefreshView();
}

bool SyncEngine::OnTimer(int id) {
    switch (id) {
        case kTimerFlush:
            m_scheduler.KillTimer(kTimerFlush);
            FlushChanges();
            return true;
        case kTimerHideWatchdog:
            // Only an inactive window is hidden; an active one becomes inactive only when the
            // last device goes, which hides it directly.
            if (m_link.WindowActive())
                m_scheduler.KillTimer(kTimerHideWatchdog);
            else
                m_window.Hide();
            return true;
        case kTimerDelayedSave:
            m_scheduler.KillTimer(kTimerDelayedSave);
            // The changes are still in memory: the next try writes them all again.
            if (!DelayedSave())
                m_scheduler.StartTimer(kTimerDelayedSave, kDelayedSaveMs);
            return true;
        default:
            return false;
    }
}

void SyncEngine::ScheduleSave() {
    m_savePending = true;
    m_scheduler.StartTimer(kTimerDelayedSave, kDelayedSaveMs);
}

// With nothing pending and no unsaved changes, the default SaveStatus is returned and nothing is
// written.
SaveStatus SyncEngine::SaveIfPending() {
    if (!m_savePending && !m_config.UnsavedChanges())
        return {};
    return DelayedSave();
}

void SyncEngine::SetPollCounter(int ticks) {
    m_pollCounter = ticks;
    if (m_pollCounterSet)
        m_pollCounterSet();
}

// Traced from 0, the first 20 calls raise the counter to 20 and return false. The 21st call finds
// it at 20, resets it and returns true.
bool SyncEngine::PollDue() {
    if (m_pollCounter < kPollEvery) {
        ++m_pollCounter;
        return false;
    }
    m_pollCounter = 0;
    return true;
}

SaveStatus SyncEngine::DelayedSave() {
    SaveStatus saved = m_config.SaveAll();
    // A failed save keeps the flag set, so SaveIfPending writes again at shutdown.
    m_savePending = !saved;
    return saved;
}

}  // namespace ostrel
