/*
 * Shows the profile commands' dialogs over the host's dialog owner: name dialogs and the message
 * box from the program, and open and save questions through the desktop dialogs when they are set.
 */
#include "pages/window_profile_dialogs.h"

#include <memory>

#include "pages/desktop_dialogs.h"
#include "pages/page_host.h"
#include "pages/profile_name_dlg.h"
#include "ui/attention_dlg.h"

namespace ostrel::pages {

namespace {

constexpr const char16_t* kProfileFilter = u"psf file(*.psf)";
constexpr const char16_t* kProfileSuffix = u"psf";

}  // namespace

std::optional<std::u16string> WindowProfileDialogs::AskName(bool adding,
                                                            const std::u16string& current) {
    // The dialog itself refuses an empty name and asks again.
    std::unique_ptr<CProfileNameDlg> dialog;
    // Adding gets a dialog without a starting name, while editing passes the current one.
    if (adding) {
        dialog = std::make_unique<CAddProfileDlg>(m_host.DialogOwner());
    } else {
        dialog = std::make_unique<CEditProfileDlg>(current, m_host.DialogOwner());
    }
    // Any result other than OK, a cancel for instance, means no name.
    if (dialog->DoModal() != ui::kIdOk) {
        return std::nullopt;
    }
    return dialog->Name();
}

std::optional<std::filesystem::path> WindowProfileDialogs::ChooseFileToImport(
    const std::u16string& title) {
    if (m_desktop == nullptr) {
        return std::nullopt;
    }
    return m_desktop->ChooseFileToOpen(m_host.DialogOwner(), title, kProfileFilter);
}

std::optional<std::filesystem::path> WindowProfileDialogs::ChooseFileToExport(
    const std::u16string& title) {
    if (m_desktop == nullptr) {
        return std::nullopt;
    }
    // Export differs from import only in also passing the psf suffix along with the filter.
    return m_desktop->ChooseFileToSave(m_host.DialogOwner(), title, kProfileFilter, kProfileSuffix);
}

void WindowProfileDialogs::ShowMessage(const std::u16string& caption, const std::u16string& text) {
    ui::CAttentionDlg box(caption, text, m_host.DialogOwner());
    // The box is modal, and its answer is ignored.
    box.DoModal();
}

}  // namespace ostrel::pages
