/*
 * Provides the common dialog machinery: window creation and teardown, first-time layout, painting,
 * mouse routing to owner-drawn controls, frame pictures, popup slots, a message map and
 * accessibility description. Create or DoModal makes the window through MakeWindow and then runs
 * OnInitDialog, which sizes the window, builds the controls through CreateControls, centres it and
 * only then shows it. OnPaint clears the invalid part and hands the rest to DrawContent, which
 * usually calls DrawControls. The mouse handlers share m_hot, m_pressed, m_pressedRect,
 * m_buttonDown, m_captured and m_tracking, so each handler relies on the state the others leave
 * behind.
 */
#include "ui/dlg_base.h"

#include <algorithm>
#include <utility>

#include "ui/accessible_control.h"
#include "ui/control_base.h"
#include "ui/host.h"
#include "ui/image_button.h"
#include "ui/open_dialog_list.h"
#include "ui/skin_painter.h"
#include "ui/skin_resources.h"
#include "ui/toolkit_context.h"

namespace ostrel::ui {

namespace {

// A minimised window paints one pixel and nothing else.
constexpr Point kMinimizedPixel{10, 10};
constexpr ColorRef kWhite = Rgb(255, 255, 255);
constexpr ColorRef kBlack = Rgb(0, 0, 0);

// Ten points of the dialog font, from the screen's pixels per logical inch.
constexpr int kDialogFontPoints = 10;
constexpr int kPointsPerInch = 72;

// Controls returns this for an index outside the collections, so callers always get a reference to
// an empty vector and never a null.
const CDlgBase::Collection kEmptyCollection;

}  // namespace

// Only records the template and parent and loads the icon; no window exists until Create or
// DoModal.
CDlgBase::CDlgBase(int templateId, WindowHandle parent)
    : m_templateId(templateId), m_parent(parent) {
    m_icon.LoadIconResource(kResourceAppIcon);
}

CDlgBase::~CDlgBase() {
    // Controls go first, in collection and element order, while the dialog is still whole.
    m_hot = nullptr;
    // Both mouse pointers are cleared before any control is freed, so neither is left pointing at
    // a destroyed control.
    m_pressed = nullptr;
    for (Collection& collection : m_collections) {
        for (auto& control : collection) {
            control.reset();
        }
        collection.clear();
    }
    // The saved handle is used here because m_window may already be kNoWindow after
    // OnWindowDestroyed; only a window that RegisterOpenDialog added is removed.
    if (m_registeredWindow != kNoWindow) {
        Toolkit().OpenDialogs().Remove(m_registeredWindow);
    }
    // A window still alive at deletion is destroyed only while a host is current; one already
    // destroyed left kNoWindow behind.
    if (m_window != kNoWindow && HasCurrentHost()) {
        CurrentHost().DestroyWindow(m_window);
    }
}

// Fails when a window already exists, so calling Create or DoModal on a live dialog makes no
// second window and does not rerun OnInitDialog.
bool CDlgBase::MakeWindow(bool modal) {
    if (m_window != kNoWindow) {
        return false;
    }
    // Both templates make a frameless top-level window. The main window's is the application's
    // own window in the task switcher; the shared one belongs to its parent.
    WindowOptions options;
    options.kind = WindowKind::Dialog;
    // The main template gets no owner; every other template is owned by the parent handle given to
    // the constructor.
    options.owner = m_templateId == kIdTemplateMain ? kNoWindow : m_parent;
    options.modal = modal;
    // Recorded for EndDialog, which ends a modal run but only hides a modeless window.
    m_modal = modal;
    m_window = CurrentHost().CreateWindow(*this, options);
    return m_window != kNoWindow;
}

// OnInitDialog runs after the window exists and before the modal loop; after RunModal returns the
// window is destroyed, so a later DoModal on the same object builds a new window while the old
// controls are still in the collections.
int CDlgBase::DoModal() {
    if (!MakeWindow(true)) {
        return kModalAbandoned;
    }
    OnInitDialog();
    const int code = CurrentHost().RunModal(m_window);
    DestroyWindow();
    return code;
}

// A modeless window lives until DestroyWindow or the destructor; EndDialog only hides it.
bool CDlgBase::Create() {
    if (!MakeWindow(false)) {
        return false;
    }
    OnInitDialog();
    return true;
}

void CDlgBase::DestroyWindow() {
    if (m_window == kNoWindow) {
        return;
    }
    // OnWindowDestroyed clears the handle.
    CurrentHost().DestroyWindow(m_window);
    // Cleared here as well, so the handle is kNoWindow when this returns whether or not the host
    // called back first.
    m_window = kNoWindow;
}

// Called by the host when the window goes; the mouse flags are reset so a later window does not
// start with a stale capture, tracking or held button.
void CDlgBase::OnWindowDestroyed() {
    m_window = kNoWindow;
    m_captured = false;
    m_tracking = false;
    m_buttonDown = false;
}

bool CDlgBase::OnInitDialog() {
    Host& host = CurrentHost();
    if (m_icon.IsLoaded()) {
        host.SetIcon(m_window, m_icon);
    }
    host.SetWindowText(m_window, Toolkit().WindowTitle());
    // The height comes from the logical DPI, for example 96 * 10 / 72 = 13 after integer division,
    // passed as -13.
    m_dialogFont.Create(-(host.LogicalDpi() * kDialogFontPoints / kPointsPerInch),
                        kFontWeightSemiBold, kDefaultCharset, UiFontSetting().face);
    host.SetTopmost(m_window, false);
    // The window takes the design size before CreateControls reads the client rectangle, so
    // controls are laid out for that size.
    host.ResizeWindow(m_window, {m_designWidth, m_designHeight});
    // Built and placed before it shows, so the window never appears half made or elsewhere.
    CreateControls(host.GetClientRect(m_window));
    CenterWindow();
    host.ShowWindow(m_window, m_initialShow);
    return true;
}

void CDlgBase::CenterWindow() {
    Host& host = CurrentHost();
    const Rect window = host.GetWindowRect(m_window);
    const Rect area = host.WorkArea();
    Rect around = area;
    if (m_parent != kNoWindow && host.IsWindow(m_parent) && host.IsVisible(m_parent) &&
        !host.IsMinimized(m_parent)) {
        around = host.GetWindowRect(m_parent);
    }
    // With no usable parent, a 1920-wide work area at 0 and an 800-wide window give x = (1920 -
    // 800) / 2 = 560; a 2000-wide window gives -40, clamped by min to -80 and then by max to 0.
    int x = around.left + (around.Width() - window.Width()) / 2;
    int y = around.top + (around.Height() - window.Height()) / 2;
    // Inside the work area where the window fits; its top-left corner stays reachable otherwise.
    x = std::max(std::min(x, area.right - window.Width()), area.left);
    y = std::max(std::min(y, area.bottom - window.Height()), area.top);
    host.MoveWindow(m_window, {x, y});
}

void CDlgBase::OnOK() {
    EndDialog(kIdOk);
}

void CDlgBase::OnCancel() {
    EndDialog(kIdCancel);
}

// A close request is handled as a cancel, so it goes through any OnCancel override.
void CDlgBase::OnClose() {
    OnCancel();
}

// Does nothing without a window; for a modal dialog the code becomes DoModal's return value.
void CDlgBase::EndDialog(int code) {
    if (m_window == kNoWindow) {
        return;
    }
    if (m_modal) {
        CurrentHost().EndModal(m_window, code);
    } else {
        CurrentHost().ShowWindow(m_window, ShowMode::Hide);
    }
}

void CDlgBase::OnKeyDown(const KeyEvent& key) {
    // The keyboard default of a dialog: Enter confirms, Escape cancels.
    if (key.virtualKey == kVkReturn) {
        OnOK();
    } else if (key.virtualKey == kVkEscape) {
        OnCancel();
    }
}

// Controls are drawn in collection order and then element order, so later ones paint over earlier
// ones where they overlap; null slots, hidden controls and those outside the clip are skipped.
void CDlgBase::DrawControls(SkinPainter& painter, const Rect& clip) {
    for (Collection& collection : m_collections) {
        for (size_t i = 0; i < collection.size(); ++i) {
            CControlBase* control = collection[i].get();
            if (control == nullptr || !control->IsDisplayed()) {
                continue;
            }
            if (control->GetBounds().Intersected(clip).IsEmpty()) {
                continue;
            }
            control->Draw(painter, clip);
        }
    }
}

// The bitmap lives only for this call; PrepareFrameSurface copies what it needs into
// m_frameSurface.
void CDlgBase::SetFrameBitmap(int resourceId) {
    SkinImage bitmap;
    const bool loaded = bitmap.LoadBitmapResource(resourceId);
    PrepareFrameSurface(bitmap, loaded);
}

void CDlgBase::SetFrameBitmapFile(const std::filesystem::path& file) {
    SkinImage bitmap;
    const bool loaded = bitmap.LoadBitmapFile(file);
    PrepareFrameSurface(bitmap, loaded);
}

// With the default 2254 by 1480 design and a 100 by 100 picture the design is larger, so the inset
// is min(100, 100, 100) = 100; a 3000 by 2000 picture gives 0, and a 60 by 400 one gives 60.
void CDlgBase::TakeFrameMeasures(const SkinImage& bitmap, bool loaded) {
    if (loaded) {
        m_frameBitmapWidth = bitmap.Width();
        m_frameBitmapHeight = bitmap.Height();
    }
    // A picture smaller than the dialog is shrunk by the inset; this runs with the size kept
    // from before when the load failed.
    if (m_designWidth <= m_frameBitmapWidth && m_designHeight <= m_frameBitmapHeight) {
        m_frameInset = 0;
    } else {
        m_frameInset = std::min({m_frameBitmapWidth, kMaxFrameInset, m_frameBitmapHeight});
    }
    if (!loaded) {
        return;
    }
    // When AverageColor gives nothing, the background colour keeps its earlier value.
    if (const auto average = bitmap.AverageColor()) {
        m_backgroundColor = *average;
    }
}

// A failed load leaves the surface as it was; only the measures may change.
void CDlgBase::PrepareFrameSurface(const SkinImage& bitmap, bool loaded) {
    TakeFrameMeasures(bitmap, loaded);
    if (!loaded) {
        return;
    }
    // The surface has the picture's own size; what the scaled picture puts beyond it is cut off.
    m_frameSurface.Reset(m_frameBitmapWidth, m_frameBitmapHeight);
    SkinPainter painter(m_frameSurface);
    // For a 1000 by 800 picture with inset 100 and scale 1.5 the destination is 1350 by 1050,
    // drawn into a 1000 by 800 surface.
    const double scale = UiScale();
    const Rect destination{0, 0, static_cast<int>((m_frameBitmapWidth - m_frameInset) * scale),
                           static_cast<int>((m_frameBitmapHeight - m_frameInset) * scale)};
    painter.StretchCopy(bitmap, destination, {0, 0, bitmap.Width(), bitmap.Height()});
}

// Copies only the overlap of the surface and the client to (0, 0): a 1000 by 800 surface in a 900
// by 900 client copies 900 by 800.
void CDlgBase::DrawFrameSurface(SkinPainter& painter, const Rect& client) const {
    painter.CopySurface(m_frameSurface, {0, 0},
                        {std::min(m_frameBitmapWidth, client.Width()),
                         std::min(m_frameBitmapHeight, client.Height())});
}

// The file is read on every call and nothing is kept, so each paint that uses this pays for the
// load.
bool CDlgBase::DrawFrameBitmapFile(SkinPainter& painter, const std::filesystem::path& file) const {
    SkinImage bitmap;
    if (!bitmap.LoadBitmapFile(file)) {
        return false;
    }
    painter.DrawBitmapStretched(bitmap, UiScale());
    return true;
}

// Null slots are skipped; with duplicate ids the earliest collection, then the earliest element,
// wins.
CControlBase* CDlgBase::FindControl(int id) const {
    for (const Collection& collection : m_collections) {
        for (const auto& control : collection) {
            if (control && control->Id() == id) {
                return control.get();
            }
        }
    }
    return nullptr;
}

// Indexes and the null check let this run over partly emptied collections.
void CDlgBase::ReleaseControlImages() {
    for (Collection& collection : m_collections) {
        for (size_t i = 0; i < collection.size(); ++i) {
            if (collection[i]) {
                collection[i]->ReleaseImages();
            }
        }
    }
}

// The raw pointer is taken before the move, since control is empty afterwards; the vector holds
// unique_ptrs, so growth moves pointers, not controls, and the returned pointer stays valid while
// the control is owned here.
CControlBase* CDlgBase::AddControl(int collection, std::unique_ptr<CControlBase> control) {
    if (collection < 0 || collection >= kCollectionCount) {
        return nullptr;
    }
    CControlBase* added = control.get();
    m_collections[static_cast<size_t>(collection)].push_back(std::move(control));
    return added;
}

CImageButton* CDlgBase::AddImageButton(int id, const Rect& rect, const std::u16string& caption,
                                       std::u16string_view normal, std::u16string_view hover) {
    // The button receives m_window as its parent, which is kNoWindow until MakeWindow has run.
    auto button = std::make_unique<CImageButton>(m_window, id, rect.left, rect.top, rect.right,
                                                 rect.bottom, caption, kDtCenter);
    button->LoadNormalImage(ProgramFile(normal));
    button->LoadHoverImage(ProgramFile(hover));
    // Index 0 is always in range, so AddControl returns the button just made and the downcast
    // matches its real type.
    return static_cast<CImageButton*>(AddControl(0, std::move(button)));
}

CImageButton* CDlgBase::AddCloseButton(const Rect& rect) {
    CImageButton* close =
        AddImageButton(kIdCloseButton, rect, u"", u"skins\\exit_nr.png", u"skins\\exit_ov.png");
    // The lambda captures this; the button is owned by this dialog's collections, so it does not
    // outlive the dialog.
    close->onClick = [this] { OnCloseControl(); };
    return close;
}

// With a UI scale of 1.5 and a client corner at (10, 20), Design(client, 100, 40, 300, 80) gives
// {160, 80, 460, 140}.
Rect CDlgBase::Design(const Rect& client, int left, int top, int right, int bottom) {
    return {client.left + Scaled(left), client.top + Scaled(top), client.left + Scaled(right),
            client.top + Scaled(bottom)};
}

const CDlgBase::Collection& CDlgBase::Controls(int collection) const {
    if (collection < 0 || collection >= kCollectionCount) {
        return kEmptyCollection;
    }
    return m_collections[static_cast<size_t>(collection)];
}

// A slot outside 0 to 10 is ignored without a report.
void CDlgBase::SetPopup(int slot, WindowHandle popup) {
    if (slot >= 0 && slot < kPopupSlotCount) {
        m_popups[static_cast<size_t>(slot)] = popup;
    }
}

WindowHandle CDlgBase::Popup(int slot) const {
    if (slot < 0 || slot >= kPopupSlotCount) {
        return kNoWindow;
    }
    return m_popups[static_cast<size_t>(slot)];
}

// Before the close, a pressed control that is not the hot one is reset and forgotten, as in
// OnLButtonDown; the close is posted, so the popup goes after this returns, and the slot is
// emptied in every in-range case.
void CDlgBase::ClosePopup(int slot) {
    if (slot < 0 || slot >= kPopupSlotCount) {
        return;
    }
    WindowHandle& popup = m_popups[static_cast<size_t>(slot)];
    if (popup != kNoWindow) {
        if (m_pressed != nullptr && m_pressed != m_hot) {
            m_pressed->OnReset(0);
            m_pressed = nullptr;
        }
        Host& host = CurrentHost();
        if (host.IsWindow(popup)) {
            host.PostMessage(popup, kMsgClose, 0, 0);
        }
    }
    popup = kNoWindow;
}

// Fails without a window, when already registered, or when the open-dialog list refuses the
// window.
bool CDlgBase::RegisterOpenDialog() {
    if (m_window == kNoWindow || m_registeredWindow != kNoWindow) {
        return false;
    }
    if (!Toolkit().OpenDialogs().Register(m_window)) {
        return false;
    }
    // Kept apart from m_window because the destructor needs it after OnWindowDestroyed has cleared
    // m_window.
    m_registeredWindow = m_window;
    return true;
}

// A second mapping for the same message replaces the first.
void CDlgBase::MapMessage(unsigned message, MessageHandler handler) {
    m_messageMap[message] = std::move(handler);
}

// Images are released before OnCancel, so any later paint of these controls has no pictures.
void CDlgBase::OnCloseControl() {
    ReleaseControlImages();
    OnCancel();
}

void CDlgBase::OnOkControl() {
    ReleaseControlImages();
    OnOK();
}

// A mapped handler takes precedence even for kMsgClose, so mapping kMsgClose replaces the OnClose
// default.
std::intptr_t CDlgBase::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    const auto handler = m_messageMap.find(message);
    if (handler != m_messageMap.end()) {
        // A copy: the handler may map messages itself.
        const MessageHandler call = handler->second;
        return call(wParam, lParam);
    }
    if (message == kMsgClose) {
        OnClose();
    }
    return 0;
}

// Without a window, invalidation is a no-op, so controls may call this before the dialog shows.
void CDlgBase::InvalidateRect(const Rect& rect) {
    if (m_window != kNoWindow) {
        CurrentHost().InvalidateRect(m_window, rect);
    }
}

void CDlgBase::InvalidateWindow() {
    if (m_window != kNoWindow) {
        CurrentHost().InvalidateWindow(m_window);
    }
}

// A minimised window paints its single pixel and returns without touching the controls.
void CDlgBase::OnPaint(Surface& target, const Rect& invalid) {
    Host& host = CurrentHost();
    if (host.IsMinimized(m_window)) {
        SkinPainter(target).SetPixel(kMinimizedPixel.x, kMinimizedPixel.y, kWhite);
        return;
    }
    // The host's surface is already the window's back buffer: only the invalid part is drawn
    // again, from black as a fresh buffer would be, so a hover does not repaint the whole window.
    const Rect client = host.GetClientRect(m_window);
    const Rect area = invalid.Intersected(client);
    if (area.IsEmpty()) {
        return;
    }
    SkinPainter painter(target);
    painter.SetClip(area);
    painter.FillRect(area, kBlack);
    DrawContent(painter, client);
}

// A control takes part in mouse routing only when present, displayed and with a nonzero
// Interactive value.
bool CDlgBase::IsEligible(const CControlBase* control) const {
    return control != nullptr && control->IsDisplayed() && control->Interactive() != 0;
}

void CDlgBase::OnMouseMove(unsigned flags, int x, int y) {
    Host& host = CurrentHost();
    const Point point{x, y};
    if (!m_tracking) {
        // Retried on every move until the host accepts, since leave and hover reports depend on
        // it.
        m_tracking = host.TrackMouse(m_window, kHoverTimeMs);
    }
    // While the mouse stays inside the hot control only that control sees the move; m_hot is
    // checked again because the handler may clear it.
    if (m_hot != nullptr && m_hot->GetBounds().Contains(point) && m_tracking) {
        m_lastMousePoint = point;
        if (m_hot->OnMouseMove(flags, x, y) && m_hot != nullptr) {
            InvalidateRect(m_hot->GetBounds());
        }
        return;
    }
    // A pressed control keeps the hover while the button is held.
    if (m_buttonDown) {
        return;
    }
    m_lastMousePoint = point;
    CControlBase* previous = m_hot;
    CControlBase* found = nullptr;
    if (m_tracking) {
        // Every eligible control sees the move, so each can drop its own hover look; the last
        // hit in drawing order wins. Indexes, not iterators: a handler may add controls.
        for (Collection& collection : m_collections) {
            for (size_t i = 0; i < collection.size(); ++i) {
                CControlBase* control = collection[i].get();
                if (!IsEligible(control)) {
                    continue;
                }
                control->OnMouseMove(flags, x, y);
                if (control->GetBounds().Contains(point)) {
                    found = control;
                }
            }
        }
    }
    // The old hot control is repainted even when the same control is found again, so both old and
    // new looks are refreshed.
    if (previous != nullptr) {
        InvalidateRect(previous->GetBounds());
    }
    if (found != nullptr) {
        m_hot = found;
        InvalidateRect(m_hot->GetBounds());
    } else {
        m_hot = nullptr;
    }
}

// While a button is held the hot control is kept, so the release still reaches it.
void CDlgBase::OnMouseLeave() {
    m_tracking = false;
    if (m_buttonDown) {
        return;
    }
    if (m_hot != nullptr) {
        Host& host = CurrentHost();
        const Point cursor = host.ScreenToClient(m_window, host.GetCursorPos());
        if (host.IsMaximized(m_window) && m_hot->GetBounds().Contains(cursor)) {
            m_lastMousePoint = cursor;
        } else {
            m_lastMousePoint = {-1, -1};
        }
        // A point of (-1, -1) lies outside every control, so the control drops its hover look; in
        // a maximised window with the cursor still on it, the real point keeps it.
        m_hot->OnMouseMove(0, m_lastMousePoint.x, m_lastMousePoint.y);
        if (m_hot != nullptr) {
            InvalidateRect(m_hot->GetBounds());
        }
    }
    m_hot = nullptr;
}

// The parameters are ignored; the current cursor position decides whether the hot control is
// repainted.
void CDlgBase::OnMouseHover(unsigned /*flags*/, int /*x*/, int /*y*/) {
    if (m_hot == nullptr) {
        return;
    }
    Host& host = CurrentHost();
    const Point cursor = host.ScreenToClient(m_window, host.GetCursorPos());
    if (m_hot->GetBounds().Contains(cursor)) {
        m_lastMousePoint = cursor;
        InvalidateRect(m_hot->GetBounds());
    }
}

void CDlgBase::OnLButtonDown(unsigned flags, int x, int y) {
    Host& host = CurrentHost();
    const Point point{x, y};
    if (m_buttonDown || m_captured) {
        // The release of the last press never came (a modal run opened on that press took it).
        // Finish that press as released outside and find the control under the mouse again;
        // otherwise this press would move the window, and so would every later one.
        OnLButtonUp(flags, kNoRect.left, kNoRect.top);
        OnMouseMove(flags, x, y);
    }
    // A leftover pressed control that is not under the mouse is reset so it does not stay drawn as
    // pressed.
    if (m_pressed != nullptr && m_pressed != m_hot) {
        m_pressed->OnReset(0);
        m_pressed = nullptr;
    }
    // Capture makes the release arrive here even when the mouse leaves the window before it.
    if (m_hot != nullptr && m_hot->GetBounds().Contains(point)) {
        m_buttonDown = true;
        m_pressed = m_hot;
        m_pressedRect = m_hot->GetBounds();
        if (m_hot->OnLButtonDown(flags, x, y) && m_hot != nullptr) {
            InvalidateRect(m_hot->GetBounds());
        }
        if (!m_captured) {
            host.SetCapture(m_window);
            m_captured = true;
            return;
        }
    }
    // The bare background moves the window.
    m_pressedRect = kNoRect;
    host.StartSystemMove(m_window, point);
}

// Capture is released first, so the host's release cannot come back through OnCaptureLost.
void CDlgBase::OnLButtonUp(unsigned flags, int x, int y) {
    const Point point{x, y};
    if (m_captured) {
        m_captured = false;
        CurrentHost().ReleaseCapture();
    }
    m_buttonDown = false;
    if (m_hot != nullptr) {
        const Rect bounds = m_hot->GetBounds();
        const bool changed = m_hot->OnLButtonUp(flags, x, y);
        // A handler may have cleared the hot control.
        if (m_hot != nullptr) {
            if (changed) {
                if (m_hot->RepaintsWindow()) {
                    InvalidateWindow();
                } else {
                    InvalidateRect(bounds);
                }
            }
            // A release inside the pressed rectangle or the control keeps it hot; elsewhere the
            // hot control and last point are cleared.
            if (m_pressedRect.Contains(point) || bounds.Contains(point)) {
                m_lastMousePoint = point;
            } else {
                m_lastMousePoint = {-1, -1};
                m_hot = nullptr;
            }
        }
    }
    // Both are reset on every release, so a double click is marked only until the next release.
    m_doubleClicked = false;
    m_pressedRect = kNoRect;
}

// Acts only when a control is hot and some control's bounds hold the point; the hot control gets
// the double click, and the first such control's bounds become the pressed rectangle.
void CDlgBase::OnLButtonDblClk(unsigned flags, int x, int y) {
    if (m_hot == nullptr) {
        return;
    }
    const Point point{x, y};
    for (const Collection& collection : m_collections) {
        for (const auto& control : collection) {
            if (control && control->GetBounds().Contains(point)) {
                const Rect bounds = control->GetBounds();
                m_hot->OnLButtonDblClk(flags, x, y);
                m_pressedRect = bounds;
                m_doubleClicked = true;
                return;
            }
        }
    }
}

void CDlgBase::OnRButtonUp(unsigned flags, int x, int y) {
    // Right clicks reach only the controls of the first collection.
    const Point point{x, y};
    for (const auto& control : m_collections[0]) {
        if (control && control->GetBounds().Contains(point)) {
            if (m_hot != nullptr) {
                m_hot->OnRButtonUp(flags, x, y);
            }
            return;
        }
    }
}

void CDlgBase::OnCaptureLost() {
    // The host took the capture away (a modal run began); the release will not come here.
    m_captured = false;
}

AccessibleWindow CDlgBase::DescribeAccessible() const {
    AccessibleWindow window;
    // The main template is described as a frame; every other template as a dialog.
    window.role = m_templateId == kIdTemplateMain ? AccessibleRole::Frame : AccessibleRole::Dialog;
    for (const Collection& collection : m_collections) {
        for (const auto& control : collection) {
            if (!control || !control->IsDisplayed()) {
                continue;
            }
            std::optional<AccessibleNode> node = DescribeControl(*control);
            if (!node) {
                continue;
            }
            // Only a close control of a non-main dialog with no name of its own is named, with the
            // language text.
            if (node->name.empty() && control->Id() == kIdCloseButton &&
                m_templateId != kIdTemplateMain) {
                node->name = LanguageText(kTextCloseWindow);
            }
            window.children.push_back(std::move(*node));
        }
    }
    return window;
}

// The key's owner is matched by address against displayed controls, and only for a negative index;
// an owner no longer in any collection gives nullopt.
std::optional<PointerGesture> CDlgBase::AccessibleValueGesture(const AccessibleKey& key,
                                                               int value) const {
    for (const Collection& collection : m_collections) {
        for (const auto& control : collection) {
            if (control && control.get() == key.owner && key.index < 0 && control->IsDisplayed()) {
                return ValueGesture(*control, value);
            }
        }
    }
    return std::nullopt;
}

}  // namespace ostrel::ui
