#include "pages/window_profile_dialogs.h"

#include "pages/desktop_dialogs.h"
#include "pages/page_host.h"
#include "ui/attention_dlg.h"

namespace ostrel::pages {

namespace {

constexpr size_t kTextAddLabel = 141;
constexpr size_t kTextRenameLabel = 144;
constexpr size_t kTextEmptyName = 147;
constexpr const char16_t* kEmptyNameCaption = u"\u8b66\u544a!";
constexpr const char16_t* kProfileFilter = u"psf file(*.psf)";
constexpr const char16_t* kProfileSuffix = u"psf";

}  // namespace

std::optional<std::u16string> WindowProfileDialogs::AskName(bool adding,
                                                            const std::u16string& current) {
    if (m_desktop == nullptr) {
        return std::nullopt;
    }
    const std::u16string& label = m_host.Text(adding ? kTextAddLabel : kTextRenameLabel);
    std::u16string initial = adding ? std::u16string() : current;
    // An empty name is refused and asked for again, until a name or a cancel.
    for (;;) {
        std::optional<std::u16string> name =
            m_desktop->AskText(m_host.DialogOwner(), label, label, initial);
        if (!name || !name->empty()) {
            return name;
        }
        ShowMessage(kEmptyNameCaption, m_host.Text(kTextEmptyName));
        initial.clear();
    }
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
    return m_desktop->ChooseFileToSave(m_host.DialogOwner(), title, kProfileFilter, kProfileSuffix);
}

void WindowProfileDialogs::ShowMessage(const std::u16string& caption, const std::u16string& text) {
    ui::CAttentionDlg box(caption, text, m_host.DialogOwner());
    box.DoModal();
}

}  // namespace ostrel::pages
