/*
 * The checked state of each section tab is the only record of which sections are open. The
 * constructor checks the DPI and lighting tabs. A tab click reads every tab's state, runs
 * SectionsAfterClick over them and writes the result back. RefreshView then shows each section
 * while its tab is checked. The page also sends the apply command and shows the battery state from
 * the poll tick.
 */
#include "pages/header_page.h"

#include "base/number_text.h"
#include "ui/battery.h"
#include "ui/check_button.h"
#include "ui/control_base.h"
#include "ui/image_button.h"
#include "ui/link_button.h"
#include "ui/static_text.h"

namespace ostrel::pages {

namespace {

constexpr int kChargeCharging = 1;

// For each section, the other sections that stay open with it, the first open one found.
constexpr std::array<std::array<Section, 3>, kSectionCount> kKeptWith = {{
    {Section::Lighting, Section::PollingRate, Section::LiftOff},  // Dpi
    {Section::Dpi, Section::PollingRate, Section::LiftOff},       // Lighting
    {Section::Dpi, Section::Lighting, Section::PollingRate},      // Pointer
    {Section::Dpi, Section::Lighting, Section::LiftOff},          // PollingRate
    {Section::Dpi, Section::Lighting, Section::PollingRate},      // LiftOff
    {Section::Dpi, Section::Lighting, Section::PollingRate},      // Debounce
}};

constexpr Section kStartSections[] = {Section::Dpi, Section::Lighting};

// This relies on Section values matching the order of the tab array and of kKeptWith's rows.
size_t IndexOf(Section section) {
    return static_cast<size_t>(section);
}

}  // namespace

OpenSections SectionsAfterClick(Section clicked, OpenSections open) {
    // Example: DPI is opened while Lighting and PollingRate are open. DPI's list begins with
    // Lighting, so Lighting stays open and PollingRate closes. A tab that is now closed returns
    // `open` unchanged.
    if (!open[IndexOf(clicked)]) {
        return open;
    }
    for (Section kept : kKeptWith[IndexOf(clicked)]) {
        if (!open[IndexOf(kept)]) {
            continue;
        }
        for (size_t i = 0; i < open.size(); ++i) {
            // Only the clicked section and the one kept partner stay open; every other section
            // closes.
            open[i] = i == IndexOf(clicked) || i == IndexOf(kept);
        }
        break;
    }
    return open;
}

HeaderPage::HeaderPage(PageHost& host, const Controls& controls)
    : m_host(host), m_controls(controls) {
    for (ui::CCheckButton* tab : m_controls.sectionTabs) {
        // A tab shows or hides a whole section.
        tab->SetRepaintsWindow(true);
    }
    for (Section section : kStartSections) {
        m_controls.sectionTabs[IndexOf(section)]->SetChecked(1);
    }
}

void HeaderPage::BindControls() {
    for (int i = 0; i < kSectionCount; ++i) {
        const auto section = static_cast<Section>(i);
        // Each callback holds `this`, so the page must outlive the tabs' callbacks.
        m_controls.sectionTabs[static_cast<size_t>(i)]->onClick = [this, section] {
            OnSectionTab(section);
        };
    }
    m_controls.apply->onClick = [this] { OnApply(); };
}

bool HeaderPage::IsSectionOpen(Section section) const {
    return m_controls.sectionTabs[IndexOf(section)]->Checked() != 0;
}

void HeaderPage::RefreshView() {
    for (int i = 0; i < kSectionCount; ++i) {
        const auto section = static_cast<Section>(i);
        m_host.ShowSection(section, IsSectionOpen(section));
    }
}

void HeaderPage::OnSectionTab(Section clicked) {
    // The states are read after the clicked tab has toggled itself.
    OpenSections open{};
    for (int i = 0; i < kSectionCount; ++i) {
        open[static_cast<size_t>(i)] = IsSectionOpen(static_cast<Section>(i));
    }
    const OpenSections after = SectionsAfterClick(clicked, open);
    for (size_t i = 0; i < after.size(); ++i) {
        m_controls.sectionTabs[i]->SetChecked(after[i] ? 1 : 0);
    }
    // The host's refresh shows and hides the sections to match the new tab states.
    m_host.RefreshView();
}

void HeaderPage::OnApply() {
    m_host.FlushNow(kChangeAll);
}

void HeaderPage::ShowBattery(int level, int chargeState, int animationStep) {
    m_controls.battery->SetLevel(level);
    m_controls.battery->SetMode(chargeState);
    m_controls.battery->SetChargeLevel(animationStep);
    m_controls.batteryPercent->SetText(FormatDecimal(level) + u"%");
    // The percentage is shown in every charge state except charging.
    m_controls.batteryPercent->SetVisible(chargeState == kChargeCharging ? 0 : 1);
}

}  // namespace ostrel::pages
