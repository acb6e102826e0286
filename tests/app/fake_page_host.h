/*
 * Stands in for PageHost with a single profile in slot 0 named "P". Edits of the profile set
 * return empty outcomes, and exporting always reports Ok. RequestFlush and FlushNow both append
 * their change flags to flushes, so a test sees what was flushed but not which way. RefreshView
 * only counts. Popups, timers, sections and controls do nothing, and every text is the same empty
 * string.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pages/page_host.h"
#include "ui/wnd_popup.h"

namespace ostrel::pages {

// The main window as the manager button sees it: one profile, flushes and refreshes counted.
class FakePageHost : public PageHost {
public:
    ProfileRecord& CurrentRecord() override { return record; }
    size_t CurrentProfileSlot() const override { return 0; }
    std::vector<size_t> ShownProfileSlots() const override { return {0}; }
    // The manager's button edits no profile set.
    const edits::Outcome& TakeEdit(const edits::Outcome& edit) override { return edit; }
    edits::Outcome SwitchProfile(size_t) override { return {}; }
    edits::Outcome ApplyProfileFile(size_t, const std::filesystem::path&) override { return {}; }
    edits::Outcome AddProfile(const std::u16string&) override { return {}; }
    edits::Outcome RenameProfile(size_t, const std::u16string&) override { return {}; }
    edits::Outcome RemoveProfile(size_t) override { return {}; }
    Status ExportProfile(size_t, const std::filesystem::path&) override { return Status::Ok(); }
    std::u16string ProfileName(size_t) const override { return u"P"; }
    // Returns the member table, which stays empty until a test fills steps.
    const DpiStepTable& StepTable() const override { return steps; }
    void RequestFlush(unsigned changes) override { flushes.push_back(changes); }
    void FlushNow(unsigned changes) override { flushes.push_back(changes); }
    void RefreshView() override { ++refreshes; }
    void ShowSection(Section, bool) override {}
    const std::u16string& Text(size_t) const override { return empty; }
    ui::WindowHandle DialogOwner() const override { return ui::kNoWindow; }
    void MarkChanged(unsigned) override {}
    void ApplyControls() override {}
    void OpenPopup(int, std::unique_ptr<ui::CWndPopup>, ui::Point, ui::PopupEvents) override {}
    void ClosePopups() override {}
    void StartOneShotTimer(int, unsigned) override {}
    void StopTimer(int) override {}

    ProfileRecord record;
    DpiStepTable steps;
    // Text returns a reference to this member, so it must live as long as the host.
    std::u16string empty;
    std::vector<unsigned> flushes;
    int refreshes = 0;
};

}  // namespace ostrel::pages
