/*
 * Carries out the main window's own commands on behalf of COstrelDlg, reaching the link,
 * configuration, engine, pages and shell through the window it is built with. BindControls
 * connects the reset, mouse-settings and shop-link clicks to these methods, and ShowProductTexts
 * fills in texts that never change. The factory reset checks the link state, asks for
 * confirmation, sends the reset, resets and saves the current profile, and then asks the engine to
 * flush. The DPI display and the support key sequence are kept as members and fed from window
 * messages and key presses.
 */
#include "app/main_window_commands.h"

#include "app/firmware_reset_dlg.h"
#include "app/main_window_layout.h"
#include "app/ostrel_dlg.h"
#include "app/product_config.h"
#include "app/shell_services.h"
#include "base/log.h"
#include "base/utf.h"
#include "device/device_discovery.h"
#include "model/settings_table.h"
#include "ostrel_version.h"
#include "profile/profile_edits.h"
#include "ui/attention_dlg.h"
#include "ui/control_base.h"
#include "ui/image_button.h"
#include "ui/link_button.h"
#include "ui/static_text.h"

namespace ostrel::app {

MainWindowCommands::MainWindowCommands(COstrelDlg& window)
    : m_window(window), m_display(window.Handle()), m_support(kSupportLetters) {}

MainWindowCommands::~MainWindowCommands() = default;

void MainWindowCommands::BindControls(const WindowControls& controls) {
    // Each click handler captures this, so the handlers call back into this object.
    controls.header.factoryReset->onClick = [this] { OnFactoryReset(); };
    controls.pointer.systemSettings->onClick = [this] { OnMouseSettings(); };
    controls.header.shopLink->onClick = [this] { OnShopLink(); };
}

void MainWindowCommands::ShowProductTexts(const WindowControls& controls) {
    // The version label, a colon and the program version, with no space between them.
    controls.version->SetText(m_window.Language().Text(kTextVersionLabel) + u":" +
                              Utf8ToUtf16(kProgramVersion));
    const std::string_view address = kShopAddress;
    controls.header.shopLink->SetText(Utf8ToUtf16(address));
    // The shop link is shown only when an address is built in; an empty address hides it.
    controls.header.shopLink->SetVisible(address.empty() ? 0 : 1);
}

void MainWindowCommands::OnFactoryReset() {
    // Behind the receiver a sleeping mouse loses the reset, and the profile would say it holds
    // the defaults: the reset waits until the mouse is online.
    const DeviceLink& link = m_window.Link();
    // Only a receiver-only link with the mouse asleep is refused. A wired link, or no link at all,
    // goes on to the confirmation.
    if (!link.WiredHandle().IsOpen() && link.ReceiverHandle().IsOpen() && !link.MouseOnline()) {
        ui::CAttentionDlg box(m_window.Language().Text(kTextNotice),
                              m_window.Language().Text(kTextMouseOffline), m_window.Handle());
        box.DoModal();
        return;
    }
    CFirmwareResetDlg confirm(m_window.Handle());
    // Any answer other than OK leaves the mouse and the profile untouched.
    if (confirm.DoModal() != ui::kIdOk)
        return;
    // The mouse does not answer the reset; without a mouse the profile is still reset.
    const Status sent = m_window.Link().SendFactoryReset();
    // A failed send is only logged; the profile is still reset and saved below.
    if (!sent)
        LogWarning(sent.reason());
    ConfigStore& config = m_window.Config();
    const size_t slot = config.CurrentProfile();
    const edits::Outcome reset = edits::ResetProfile(config, slot);
    const std::filesystem::path path = config.ProfileSlotPath(slot);
    // The save result, good or bad, is recorded against the slot's file path.
    m_window.Saves().Record(SaveStatus(path, config.SaveProfileFile(slot, path)));
    // A mouse that took the reset holds the defaults; the flush sends whatever still differs.
    if (sent)
        m_window.Link().SeedShadows();
    m_window.Engine().RequestFlush(reset.changes);
    m_window.RefreshView();
    m_window.ShowProgress(kTextResetProgress);
}

void MainWindowCommands::OnFlushAndHide() {
    // The flush comes first, so that pending changes are sent before the window is hidden.
    m_window.Engine().FlushChanges();
    m_window.HideMainWindow();
}

void MainWindowCommands::OnMouseSettings() {
    // A notice appears only when the desktop's mouse settings could not be opened.
    if (m_window.Shell().OpenMouseSettings())
        return;
    ui::CAttentionDlg box(m_window.Language().Text(kTextNotice),
                          m_window.Language().Text(kTextNoMouseSettings), m_window.Handle());
    box.DoModal();
}

void MainWindowCommands::OnShopLink() {
    const std::string_view address = kShopAddress;
    if (!address.empty())
        m_window.Shell().OpenAddress(std::string(address));
}

void MainWindowCommands::OnDpiDisplayMessage(std::uintptr_t wParam) {
    if (wParam != 1)
        return;
    const ConfigStore& config = m_window.Config();
    // The text comes from the current profile, the DPI page's working position and the
    // configuration's step table, and the display uses the language's font.
    m_display.Show(DpiDisplayTextFor(config.Profile(config.CurrentProfile()),
                                     m_window.Pages().Dpi().WorkingPosition(), config.StepTable()),
                   m_window.Language().font);
}

void MainWindowCommands::OnKeyDown(int virtualKey) {
    // The sequence reports true only when it has just been completed, and only then is the support
    // line shown.
    if (!m_support.OnKeyDown(virtualKey))
        return;
    ui::CAttentionDlg box(m_window.Language().Text(kTextNotice), Utf8ToUtf16(kSupportLine),
                          m_window.Handle());
    box.DoModal();
}

}  // namespace ostrel::app
