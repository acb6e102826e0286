#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/result.h"
#include "model/change_flags.h"
#include "model/dpi_step_table.h"
#include "model/main_window_timers.h"
#include "model/profile_record.h"
#include "profile/profile_edits.h"
#include "ui/geometry.h"
#include "ui/host_types.h"

namespace ostrel::ui {
class CWndPopup;
struct PopupEvents;
}  // namespace ostrel::ui

namespace ostrel::pages {

// The six sections of the main window, each shown while its tab is checked.
enum class Section { Dpi, Lighting, Pointer, PollingRate, LiftOff, Debounce };
inline constexpr int kSectionCount = 6;

// What a page may ask of the main window. A page edits the current profile here and asks for a
// flush; it never touches the files or the mouse itself. UI thread only.
class PageHost {
public:
    virtual ~PageHost() = default;

    // The current profile; the reference holds until the current profile changes.
    virtual ProfileRecord& CurrentRecord() = 0;
    virtual size_t CurrentProfileSlot() const = 0;
    // The slots the profile tabs show, in display order.
    virtual std::vector<size_t> ShownProfileSlots() const = 0;
    virtual std::u16string ProfileName(size_t slot) const = 0;

    // Carries out an edit of the profiles (edits::..., made by a page or by a request): every page
    // shows it and the flush sends the groups it raised. A refused edit changes nothing. Returns
    // `edit`.
    virtual const edits::Outcome& TakeEdit(const edits::Outcome& edit) = 0;
    // The edits of the window's profile set, taken as above. A change of the set (apply, add,
    // rename, remove) is saved at once; a failed save reaches the user through the save notices
    // and comes back as a refusal with its reason, the change staying for the next save.
    virtual edits::Outcome SwitchProfile(size_t slot) = 0;
    virtual edits::Outcome ApplyProfileFile(size_t slot, const std::filesystem::path& file) = 0;
    virtual edits::Outcome AddProfile(const std::u16string& name) = 0;
    virtual edits::Outcome RenameProfile(size_t slot, const std::u16string& name) = 0;
    virtual edits::Outcome RemoveProfile(size_t slot) = 0;
    // Writes profile `slot` into `file` (an export).
    virtual Status ExportProfile(size_t slot, const std::filesystem::path& file) = 0;
    // The DPI steps of the mouse's sensor; a level's XYSetting entry indexes them.
    virtual const DpiStepTable& StepTable() const = 0;

    // Marks `changes` (kChange... bits) and (re)starts the 20 ms flush timer.
    virtual void RequestFlush(unsigned changes) = 0;
    // Marks `changes` and flushes at once.
    virtual void FlushNow(unsigned changes) = 0;
    // Marks `changes` without (re)starting the timer: a drag in progress waits for its release.
    virtual void MarkChanged(unsigned changes) = 0;
    // Every page shows the current profile again and the window repaints.
    virtual void RefreshView() = 0;
    // Shows or hides every control of `section`.
    virtual void ShowSection(Section section, bool shown) = 0;

    // Language string `entry`, empty for one the language does not have.
    virtual const std::u16string& Text(size_t entry) const = 0;
    // The window that owns the pages' dialogs.
    virtual ui::WindowHandle DialogOwner() const = 0;

    // Every page writes its controls into the current profile (the window's apply step).
    virtual void ApplyControls() = 0;
    // Opens `popup` in the window's popup slot `slot` (closing what it held) with its top-left
    // corner at `clientTopLeft` of the window; what it reports goes to `events`.
    virtual void OpenPopup(int slot, std::unique_ptr<ui::CWndPopup> popup, ui::Point clientTopLeft,
                           ui::PopupEvents events) = 0;
    // Closes every popup the window holds.
    virtual void ClosePopups() = 0;
    // Starts the window's one-shot timer `timer` (kTimer... of model/main_window_timers.h),
    // restarting it when it runs; when it fires it stops and goes to the pages' OnTimer.
    virtual void StartOneShotTimer(int timer, unsigned ms) = 0;
    // Stops timer `timer` before it fires; one that does not run is left alone.
    virtual void StopTimer(int timer) = 0;
};

}  // namespace ostrel::pages
