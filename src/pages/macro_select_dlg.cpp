/*
 * Builds and runs the dialog that picks a macro from the library. CreateControls lays out a
 * caption, a tree list bound to the library, a vertical scroll bar and an OK button, and
 * OnInitDialog titles the window and shows the library's selection. The list moves the library's
 * own selection, and every click on it calls Refresh, which copies that selection back into the
 * list's highlighted row and resyncs the bar. The bar's arrows, page areas and drag, and the mouse
 * wheel, all go through ScrollTo. OK ends the dialog only for a selected macro.
 */
#include "pages/macro_select_dlg.h"

#include <algorithm>
#include <memory>

#include "macro/macro_texts.h"
#include "model/language_entries.h"
#include "ui/attention_dlg.h"
#include "ui/edit_show_list.h"
#include "ui/event.h"
#include "ui/host.h"
#include "ui/image_button.h"
#include "ui/skin_painter.h"
#include "ui/static_text.h"
#include "ui/toolkit_context.h"
#include "ui/vscroll_bar.h"

namespace ostrel::pages {
namespace {

constexpr ui::ColorRef kCaptionColor = ui::Rgb(0xB4, 0xB4, 0xB4);
constexpr ui::ColorRef kListBack = ui::Rgb(255, 255, 255);
// Rows a wheel notch scrolls, as in the macro manager.
constexpr int kWheelRows = 3;

// Resolves a picture under the program's skins folder, so Skin(u"foldr_open.png") names
// skins\foldr_open.png beside the program.
std::filesystem::path Skin(const char16_t* name) {
    return ui::ProgramFile(std::u16string(u"skins\\") + name);
}

}  // namespace

CMacroSelectDlg::CMacroSelectDlg(MacroLibrary& library, ui::WindowHandle parent)
    : CDlgBase(ui::kIdTemplateShared, parent), m_library(library) {
    // The 320 by 380 design size is stored scaled for the display.
    m_designWidth = ui::Scaled(kDesignWidth);
    m_designHeight = ui::Scaled(kDesignHeight);
}

bool CMacroSelectDlg::OnInitDialog() {
    // The macro manager's frame picture: this dialog shows the same library.
    SetFrameBitmapFile(Skin(u"Frame_Macro_Manager.bmp"));
    // The base initialisation runs only once the frame file is set; if it fails, the init returns
    // false and nothing below runs.
    if (!CDlgBase::OnInitDialog()) {
        return false;
    }
    ui::CurrentHost().SetWindowText(Handle(), ui::LanguageText(kTextMacroSelectCaption));
    // The program's exit closes it like every open dialog, so that its modal run ends.
    RegisterOpenDialog();
    // Refresh highlights the library's selection; EnsureVisible may then move the first visible
    // row, so the bar is synced again afterwards.
    Refresh();
    if (m_list != nullptr) {
        m_list->EnsureVisible();
        SyncScrollBar();
    }
    return true;
}

void CMacroSelectDlg::CreateControls(ui::Rect client) {
    const ui::WindowHandle window = Handle();
    // Design maps a rectangle in the 320-wide design space onto the client, so the close button
    // spans x 296 to 311.
    AddCloseButton(Design(client, kDesignWidth - 24, 4, kDesignWidth - 9, 19));

    const ui::Rect title = Design(client, 28, 4, 280, 24);
    AddControl(0, std::make_unique<ui::CStaticText>(
                      window, 0, title.left, title.top, title.right, title.bottom, kCaptionColor,
                      ui::kDtLeft | ui::kDtSingleLine | ui::kDtVCenter,
                      ui::LanguageText(kTextMacroSelectCaption)));

    const ui::Rect tree = Design(client, 15, 35, 291, 330);
    auto list = std::make_unique<ui::CEditShowList>(window, kIdMacroSelectList, tree.left, tree.top,
                                                    tree.right, tree.bottom, u"");
    list->LoadFolderOpenImage(Skin(u"foldr_open.png"));
    list->LoadFolderClosedImage(Skin(u"foldr_close.png"));
    list->Bind(&m_library);
    list->SetAccessibleName(ui::LanguageText(kTextMacroSelectCaption));
    // The list has moved the library's selection already; the dialog shows it.
    list->onClick = [this] { Refresh(); };
    list->onRightClick = [this](ui::Point) { Refresh(); };
    list->onDoubleClick = [this] { Refresh(); };
    // AddControl takes the list; the dialog keeps only this raw pointer to it.
    m_list = static_cast<ui::CEditShowList*>(AddControl(0, std::move(list)));

    // The bar sits just right of the list, at x 293 to 305, over the same rows, 35 to 330.
    const ui::Rect bar = Design(client, 293, 35, 305, 330);
    auto scroll = std::make_unique<ui::CVScrollBar>(window, kIdMacroSelectScroll, bar.left, bar.top,
                                                    bar.right, bar.bottom, u"");
    scroll->LoadArrowResources();
    scroll->SetAccessibleName(ui::LanguageText(kTextLibraryScrollBar));
    scroll->onPartPress = [this](int part) { OnScrollPress(part); };
    scroll->onChange = [this](int position) { ScrollTo(position); };
    m_scroll = static_cast<ui::CVScrollBar*>(AddControl(0, std::move(scroll)));

    const ui::Rect ok = Design(client, 225, 343, 305, 365);
    auto button =
        std::make_unique<ui::CImageButton>(window, ui::kIdOkButton, ok.left, ok.top, ok.right,
                                           ok.bottom, ui::LanguageText(kTextOk), ui::kDtCenter);
    button->LoadNormalImage(Skin(u"button2_nr.png"));
    button->LoadHoverImage(Skin(u"button2_ov.png"));
    // OK is checked before anything ends: without a macro the dialog stays as it was.
    button->onClick = [this] { OnOK(); };
    AddControl(0, std::move(button));
}

void CMacroSelectDlg::DrawContent(ui::SkinPainter& painter, const ui::Rect& client) {
    // Painted back to front, so the white fill under the list must come before DrawControls.
    painter.FillRect(client, m_backgroundColor);
    DrawFrameSurface(painter, client);
    if (m_list != nullptr) {
        painter.FillRect(m_list->GetBounds(), kListBack);
    }
    DrawControls(painter, client);
}

void CMacroSelectDlg::Refresh() {
    if (m_list == nullptr) {
        return;
    }
    // The highlighted row comes from the library's selection, not from the click, so the list and
    // the macro manager show the same entry.
    m_list->SetSelectedRow(ui::SelectedLibraryRow(m_library));
    SyncScrollBar();
    InvalidateWindow();
}

void CMacroSelectDlg::SyncScrollBar() {
    // Position, page size (rows that fit) and range (row count) go to the bar; both controls must
    // exist, which holds after CreateControls.
    m_scroll->SetScrollInfo(m_list->FirstVisibleRow(), m_list->RowsThatFit(), m_list->RowCount());
}

void CMacroSelectDlg::ScrollTo(int firstRow) {
    if (m_list == nullptr) {
        return;
    }
    // With 20 rows and 12 that fit, the last first row is 9; with 5 rows and 12 that fit, max
    // clamps it to 0, so the list cannot scroll.
    const int last = std::max(0, m_list->RowCount() - m_list->RowsThatFit() + 1);
    m_list->SetFirstVisibleRow(std::clamp(firstRow, 0, last));
    SyncScrollBar();
    // Only the list and the bar are repainted, not the whole window.
    InvalidateRect(m_list->GetBounds());
    InvalidateRect(m_scroll->GetBounds());
}

void CMacroSelectDlg::OnScrollPress(int part) {
    const int first = m_list->FirstVisibleRow();
    switch (part) {
        case ui::kScrollPartUpArrow:
            ScrollTo(first - 1);
            break;
        case ui::kScrollPartDownArrow:
            ScrollTo(first + 1);
            break;
        case ui::kScrollPartPageUp:
            // A page step moves the first row by the bar's page size.
            ScrollTo(first - m_scroll->Page());
            break;
        case ui::kScrollPartPageDown:
            ScrollTo(first + m_scroll->Page());
            break;
        // Any other part is ignored here.
        default:
            break;
    }
}

void CMacroSelectDlg::OnMouseWheel(unsigned /*flags*/, int delta, int x, int y) {
    if (m_list == nullptr) {
        return;
    }
    if (m_list->GetBounds().Contains({x, y}) || m_scroll->GetBounds().Contains({x, y})) {
        // One notch up (delta equal to kWheelDelta) moves the first row up 3; a delta smaller than
        // kWheelDelta divides to 0 and does not scroll.
        ScrollTo(m_list->FirstVisibleRow() - delta / ui::kWheelDelta * kWheelRows);
    }
}

void CMacroSelectDlg::OnOK() {
    const MacroItem* item = m_library.Selected();
    // A folder counts the same as no selection; the notice is modal, and the dialog keeps running
    // after it.
    if (item == nullptr || item->isFolder) {
        ui::CAttentionDlg box(ui::LanguageText(kTextNotice),
                              ui::LanguageText(kTextSelectMacroFirst), Handle());
        box.DoModal();
        return;
    }
    // onBind fires while the dialog and the library's selection are still in place, before the
    // images are released and the dialog ends.
    ui::FireEvent(onBind);
    ReleaseControlImages();
    EndDialog(ui::kIdOk);
}

}  // namespace ostrel::pages
