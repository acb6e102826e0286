/*
 * Implements a self-owned popup that draws itself. Open hands the object to its window, and Create
 * builds the items, lays them out, renders them into m_picture and shows the window, which OnPaint
 * then copies. Each mouse handler runs a virtual OnItem hook under a LifeGuard and renders again
 * only when the hook reports a change and the popup still exists. Closing goes through kMsgClose:
 * onClose, then DestroyWindow. OnWindowDestroyed marks every running guard gone and deletes the
 * popup when it owns itself.
 */
#include "ui/wnd_popup.h"

#include <algorithm>
#include <utility>

#include "ui/host.h"
#include "ui/skin_painter.h"
#include "ui/toolkit_context.h"

namespace ostrel::ui {

namespace {

constexpr ColorRef kSeparatorColor = Rgb(53, 160, 222);
constexpr ColorRef kItemText = Rgb(180, 180, 180);
constexpr ColorRef kHoveredItemText = Rgb(255, 255, 255);
// Centred on one line, with an ellipsis where the text does not fit.
constexpr unsigned kItemTextFlags = kDtCenter | kDtVCenter | kDtSingleLine | kDtWordEllipsis;
// The item text keeps this far from the item's sides.
constexpr int kTextInset = 2;
// Design pixels of the layout: the margin around the items and a separator's rows.
constexpr double kMargin = 1;
// A separator is drawn from 2 to 3 design pixels below its row top, and the next row starts 4
// design pixels down.
constexpr double kSeparatorTop = 2;
constexpr double kSeparatorBottom = 3;
constexpr double kSeparatorAdvance = 4;
constexpr int kIconColumn = 25;

}  // namespace

// Guards form a stack through outer, so handlers that nest each have their own guard and all of
// them can be marked.
CWndPopup::LifeGuard::LifeGuard(CWndPopup& popup) : popup(popup), outer(popup.m_guard) {
    popup.m_guard = this;
}

CWndPopup::LifeGuard::~LifeGuard() {
    // Once gone the popup may already be deleted, so the guard leaves it untouched.
    if (!gone) {
        popup.m_guard = outer;
    }
}

// The font follows the UI font setting with any weight.
CWndPopup::CWndPopup(int kind, int designWidth, int rowHeight)
    : m_kind(kind), m_designWidth(designWidth), m_rowHeight(rowHeight) {
    const UiFont& uiFont = UiFontSetting();
    m_font.Create(uiFont.height, kFontWeightDontCare, uiFont.charset, uiFont.face);
}

CWndPopup::CWndPopup(const PopupKindInfo& kind)
    : CWndPopup(kind.kind, kind.width, kind.rowHeight) {}

CWndPopup::~CWndPopup() {
    // The popup is being deleted directly while its window exists. Clearing m_ownsItself keeps
    // OnWindowDestroyed, should it run for this window, from deleting the object a second time.
    if (m_window != kNoWindow && HasCurrentHost()) {
        // Not through OnWindowDestroyed: the object is going already.
        m_ownsItself = false;
        CurrentHost().DestroyWindow(m_window);
    }
}

WindowHandle CWndPopup::Open(std::unique_ptr<CWndPopup> popup, WindowHandle owner,
                             const Rect& screenRect, PopupEvents events) {
    // On failure the unique_ptr still holds the popup and deletes it on return.
    if (!popup || !popup->Create(owner, screenRect, std::move(events))) {
        return kNoWindow;
    }
    // From here the window owns the popup, which deletes itself in OnWindowDestroyed.
    CWndPopup* open = popup.release();
    open->m_ownsItself = true;
    return open->m_window;
}

bool CWndPopup::Create(WindowHandle owner, const Rect& screenRect, PopupEvents events) {
    Host& host = CurrentHost();
    WindowOptions options;
    options.kind = WindowKind::Popup;
    options.owner = owner;
    m_window = host.CreateWindow(*this, options);
    if (m_window == kNoWindow) {
        return false;
    }
    m_owner = owner;
    m_events = std::move(events);
    m_position = {screenRect.left, screenRect.top};
    // Items come after the window exists, so each Layout resizes it. The picture is rendered
    // before the window is moved and shown, so the first paint has content.
    host.ResizeWindow(m_window, {screenRect.Width(), screenRect.Height()});
    BuildItems();
    Layout();
    Render();
    host.MoveWindow(m_window, m_position);
    host.ShowWindow(m_window, ShowMode::Show);
    return true;
}

void CWndPopup::LoadMenuSkin(const std::filesystem::path& item,
                             const std::filesystem::path& itemHover,
                             const std::filesystem::path& subMenu,
                             const std::filesystem::path& subMenuHover) {
    m_itemImage.LoadFile(item);
    m_itemHoverImage.LoadFile(itemHover);
    m_subMenuImage.LoadFile(subMenu);
    m_subMenuHoverImage.LoadFile(subMenuHover);
}

void CWndPopup::AddItem(int value, std::u16string text, int subMenu, PopupCode code) {
    Item item;
    item.value = value;
    item.text = std::move(text);
    item.subMenu = subMenu;
    item.code = code;
    m_items.push_back(std::move(item));
    Layout();
}

void CWndPopup::AddSeparator() {
    Item item;
    item.separator = 1;
    m_items.push_back(std::move(item));
    Layout();
}

// Example: scale 1.5, design width 200, row height 22. The margin is 1, the width 300 and items
// span 1..298 with rows 33 high. A separator spans y+3..y+4 and advances 6. The window grows to
// the last row plus the margin. Separators keep the margin even with full-width items.
void CWndPopup::Layout() {
    const double scale = UiScale();
    const int margin = static_cast<int>(kMargin * scale);
    const int width = static_cast<int>(m_designWidth * scale);
    const int itemLeft = m_fullWidth ? 0 : margin;
    const int itemRight = m_fullWidth ? width : static_cast<int>((m_designWidth - kMargin) * scale);
    int y = margin;
    for (Item& item : m_items) {
        if (item.separator) {
            item.rect = {margin, y + static_cast<int>(kSeparatorTop * scale),
                         static_cast<int>((m_designWidth - kMargin) * scale),
                         y + static_cast<int>(kSeparatorBottom * scale)};
            y += static_cast<int>(kSeparatorAdvance * scale);
        } else {
            const int height = static_cast<int>(m_rowHeight * scale);
            item.rect = {itemLeft, y, itemRight, y + height};
            y += height;
        }
    }
    if (m_window != kNoWindow) {
        CurrentHost().ResizeWindow(m_window, {width, y + margin});
    }
}

void CWndPopup::Render() {
    if (m_window == kNoWindow) {
        return;
    }
    const Rect client = CurrentHost().GetClientRect(m_window);
    // The picture is remade at the client size on each render.
    m_picture.Reset(client.Width(), client.Height());
    {
        // The painter is scoped so it finishes with the picture before the window is invalidated.
        SkinPainter painter(m_picture);
        DrawItems(painter, client);
    }
    ++m_renderCount;
    CurrentHost().InvalidateWindow(m_window);
}

void CWndPopup::DrawItems(SkinPainter& painter, const Rect& /*client*/) {
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        if (item.separator) {
            painter.FillRect(item.rect, kSeparatorColor);
            continue;
        }
        const bool hovered = static_cast<int>(i) == m_hover;
        // The picture depends on whether the item has a sub-menu and whether it is hovered. Its
        // m_skinSource part is stretched over the item rectangle.
        const SkinImage& picture = item.subMenu ? (hovered ? m_subMenuHoverImage : m_subMenuImage)
                                                : (hovered ? m_itemHoverImage : m_itemImage);
        painter.DrawImage(picture, item.rect, m_skinSource);
        const Rect text{item.rect.left + kTextInset, item.rect.top, item.rect.right - kTextInset,
                        item.rect.bottom};
        painter.DrawText(item.text, text, kItemTextFlags, hovered ? kHoveredItemText : kItemText,
                         m_font);
    }
}

void CWndPopup::DrawItemIcons(SkinPainter& painter, const Rect& /*client*/) {
    const double scale = UiScale();
    const int column = static_cast<int>(kIconColumn * scale);
    for (const Item& item : m_items) {
        if (item.separator || !item.icon.IsLoaded()) {
            continue;
        }
        const int width = static_cast<int>(item.icon.Width() * scale);
        const int height = static_cast<int>(item.icon.Height() * scale);
        // Example at scale 1: a 16×16 icon in a 22-row item sits 4 pixels in from the left and 3
        // pixels down.
        const int left = item.rect.left + (column - width) / 2;
        const int top = item.rect.top + (item.rect.Height() - height) / 2;
        painter.DrawImage(item.icon, {left, top, left + width, top + height});
    }
}

// No items by default; kinds with items add them here through AddItem and AddSeparator.
void CWndPopup::BuildItems() {}

bool CWndPopup::OnItemHover(int x, int y) {
    const Point point{x, y};
    // Staying inside the hovered item skips the scan.
    if (m_hover >= 0 && m_items[static_cast<size_t>(m_hover)].rect.Contains(point)) {
        return false;
    }
    const int before = m_hover;
    m_hover = -1;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!m_items[i].separator && m_items[i].rect.Contains(point)) {
            m_hover = static_cast<int>(i);
            break;
        }
    }
    // The picture is drawn again only when the hovered item changed.
    return m_hover != before;
}

bool CWndPopup::OnItemPress(int x, int y) {
    // A press off the hovered item clears the hover. Nothing is redrawn from here.
    if (m_hover >= 0 && !m_items[static_cast<size_t>(m_hover)].rect.Contains({x, y})) {
        m_hover = -1;
    }
    return false;
}

bool CWndPopup::OnItemRelease(int x, int y) {
    if (m_hover < 0) {
        return false;
    }
    const Item& item = m_items[static_cast<size_t>(m_hover)];
    if (!item.rect.Contains({x, y})) {
        m_hover = -1;
        return true;
    }
    // After choosing, the result is false, so no render follows from this release.
    ChooseItem(item);
    return false;
}

bool CWndPopup::OnItemRightRelease(int /*x*/, int /*y*/) {
    return false;
}

void CWndPopup::ChooseItem(const Item& item) {
    // A copy of its own: the handler may end the popup and its items with it.
    const PopupSelection chosen{item.text, item.code};
    Report(m_events.onChoose, chosen);
}

bool CWndPopup::OwnerExists() const {
    // Report asks this before every callback, so an opener never hears from the popup after its
    // owner window is gone.
    return CurrentHost().IsWindow(m_owner);
}

Point CWndPopup::CursorInClient() const {
    const Host& host = CurrentHost();
    return host.ScreenToClient(m_window, host.GetCursorPos());
}

void CWndPopup::OnPaint(Surface& target, const Rect& /*invalid*/) {
    // The whole picture is copied whatever part is invalid.
    SkinPainter(target).CopySurface(m_picture, {0, 0}, {m_picture.Width(), m_picture.Height()});
}

void CWndPopup::OnMouseMove(unsigned /*flags*/, int x, int y) {
    // Tracking is armed once until a leave report clears m_tracking.
    if (!m_tracking) {
        m_tracking = CurrentHost().TrackMouse(m_window, kHoverTimeMs);
    }
    // While the button is held, the hover stays where the press left it.
    if (m_buttonDown) {
        return;
    }
    LifeGuard guard(*this);
    const bool changed = OnItemHover(x, y);
    if (!guard.gone && changed) {
        Render();
    }
}

void CWndPopup::OnMouseLeave() {
    m_tracking = false;
    if (m_buttonDown) {
        return;
    }
    // A leave comes without a position, so the cursor is read. Outside every item this clears the
    // hover.
    const Point cursor = CursorInClient();
    LifeGuard guard(*this);
    const bool changed = OnItemHover(cursor.x, cursor.y);
    if (!guard.gone && changed) {
        Render();
    }
}

void CWndPopup::OnMouseHover(unsigned /*flags*/, int /*x*/, int /*y*/) {
    const Point cursor = CursorInClient();
    LifeGuard guard(*this);
    const bool changed = OnItemHover(cursor.x, cursor.y);
    if (!guard.gone && changed) {
        Render();
    }
}

void CWndPopup::OnLButtonDown(unsigned /*flags*/, int x, int y) {
    m_buttonDown = true;
    // Capture sends the release here even when it happens outside the popup.
    CurrentHost().SetCapture(m_window);
    m_captured = true;
    LifeGuard guard(*this);
    const bool changed = OnItemPress(x, y);
    if (!guard.gone && changed) {
        Render();
    }
}

void CWndPopup::OnLButtonUp(unsigned /*flags*/, int x, int y) {
    // Capture is released before the hook, which may end the popup.
    if (m_captured) {
        m_captured = false;
        CurrentHost().ReleaseCapture();
    }
    m_buttonDown = false;
    LifeGuard guard(*this);
    const bool changed = OnItemRelease(x, y);
    if (!guard.gone && changed) {
        Render();
    }
}

void CWndPopup::OnRButtonUp(unsigned /*flags*/, int x, int y) {
    LifeGuard guard(*this);
    const bool changed = OnItemRightRelease(x, y);
    if (!guard.gone && changed) {
        Render();
    }
}

void CWndPopup::OnCaptureLost() {
    // With capture lost no release will come, so hover tracking resumes.
    m_captured = false;
    m_buttonDown = false;
}

void CWndPopup::OnActivate(bool active) {
    // Losing activation while closing is not reported as a deactivation.
    if (!active && !m_closing) {
        Report(m_events.onDeactivate);
    }
}

std::intptr_t CWndPopup::OnMessage(unsigned message, std::uintptr_t /*wParam*/,
                                   std::intptr_t /*lParam*/) {
    if (message == kMsgClose) {
        // m_closing is set first so the deactivation that closing can bring is not reported.
        m_closing = true;
        LifeGuard guard(*this);
        Report(m_events.onClose);
        // onClose may itself destroy the window. The guard then skips a second DestroyWindow.
        if (!guard.gone) {
            // The popup is deleted with its window; nothing of it may be touched after this.
            CurrentHost().DestroyWindow(m_window);
        }
    }
    return 0;
}

void CWndPopup::OnWindowDestroyed() {
    // With m_window cleared, the destructor does not destroy the window again.
    m_window = kNoWindow;
    for (LifeGuard* guard = m_guard; guard != nullptr; guard = guard->outer) {
        guard->gone = true;
    }
    if (m_ownsItself) {
        // Deleting must be the last step; nothing of the object is touched after it.
        delete this;
    }
}

AccessibleWindow CWndPopup::DescribeAccessible() const {
    AccessibleWindow window;
    window.role = AccessibleRole::PopupMenu;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        AccessibleNode node;
        // Each part is keyed by the popup and the item's index.
        node.key = {this, static_cast<int>(i)};
        node.rect = item.rect;
        if (item.separator) {
            node.role = AccessibleRole::Separator;
        } else {
            node.role = AccessibleRole::MenuItem;
            node.name = item.text;
            node.states = kAccessibleSelectable |
                          (static_cast<int>(i) == m_hover ? kAccessibleSelected : 0u) |
                          (item.subMenu ? kAccessibleHasPopup : 0u);
            node.action = AccessibleAction::Press;
            // Example: an item 1,1..199,23 is pressed at (100, 12).
            node.actionPoint = {(item.rect.left + item.rect.right) / 2,
                                (item.rect.top + item.rect.bottom) / 2};
        }
        window.children.push_back(std::move(node));
    }
    return window;
}

}  // namespace ostrel::ui
