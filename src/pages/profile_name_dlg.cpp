#include "pages/profile_name_dlg.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "model/language_entries.h"
#include "ui/attention_dlg.h"
#include "ui/control_base.h"
#include "ui/skin_painter.h"
#include "ui/static_text.h"
#include "ui/toolkit_context.h"

namespace ostrel::pages {
namespace {

constexpr char16_t kFrame[] = u"skins\\Frame_common.bmp";
constexpr char16_t kEmptyNameCaption[] = u"\u8b66\u544a!";
// Light on the frame picture's dark body.
constexpr ui::ColorRef kLabelColor = ui::Rgb(225, 225, 225);

}  // namespace

CProfileNameDlg::CProfileNameDlg(size_t label, std::u16string initial, ui::WindowHandle parent)
    : CSmallEditDlg(kFrame, parent), m_label(label), m_initial(std::move(initial)) {}

void CProfileNameDlg::OnOkButton() {
    // The base's OK handler frees the button pictures before it asks, and a refused name keeps
    // the dialog open; OnOK frees them only when the dialog ends.
    OnOK();
}

void CProfileNameDlg::CreateBodyControls(const ui::Rect& client) {
    // The label in the caption bar and the box in the body, as the macro name dialogs have them.
    const ui::Rect label = Design(client, 12, 4, 390, 24);
    AddControl(0, std::make_unique<ui::CStaticText>(
                      Handle(), 0, label.left, label.top, label.right, label.bottom, kLabelColor,
                      ui::kDtLeft | ui::kDtSingleLine | ui::kDtVCenter, ui::LanguageText(m_label)));
    AddEditBox(Design(client, 40, 50, 389, 76), std::max(kMaxNameLength, m_initial.size()),
               ui::EditFilter::Any, m_initial, ui::LanguageText(m_label));
}

void CProfileNameDlg::OnOK() {
    const std::u16string typed = EditBox() != nullptr ? EditBox()->GetText() : std::u16string();
    if (typed.empty()) {
        ui::CAttentionDlg box(kEmptyNameCaption, ui::LanguageText(kTextEmptyProfileName), Handle());
        box.DoModal();
        return;
    }
    m_name = typed;
    ReleaseControlImages();
    EndDialog(ui::kIdOk);
}

CAddProfileDlg::CAddProfileDlg(ui::WindowHandle parent)
    : CProfileNameDlg(kTextAddLabel, u"", parent) {}

CEditProfileDlg::CEditProfileDlg(std::u16string current, ui::WindowHandle parent)
    : CProfileNameDlg(kTextRenameLabel, std::move(current), parent) {}

}  // namespace ostrel::pages
