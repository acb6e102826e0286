/*
 * Stands in for the window system in tests: it keeps every window in a map keyed by handle, each
 * with its client, rectangle, state, timers and drawing surface, and passes simulated mouse,
 * keyboard and timer events to the clients. Mouse input goes through MouseTarget, which favours a
 * capturing window, then any open popups, then the top window under the pointer, unless the top
 * modal run blocks that window. Time moves only through Sleep and Advance: Advance fires timers
 * and hover reports in the order they fall due and delivers posted messages between them. A modal
 * run needs a handler installed first and ends only through EndModal. Actions go to a log, and
 * misuse goes to a failure list for tests to check.
 */
#include "headless_host.h"

#include <algorithm>

#include "ui/window_client.h"

namespace ostrel::testing {

namespace {

// Posted messages that keep posting more are a bug of the test or the code under test.
constexpr int kMaxPostedRounds = 10000;

}  // namespace

// Host-side record of one window; it owns the surface the window's client paints into, not the
// client itself.
struct HeadlessHost::Window {
    struct Timer {
        unsigned interval = 0;
        // Absolute time on the host clock when the timer next fires; sequence breaks ties between
        // timers due at the same time, the one set first going first.
        std::uint64_t due = 0;
        std::uint64_t sequence = 0;
    };

    ui::HostWindowClient* client = nullptr;
    ui::WindowHandle owner = ui::kNoWindow;
    ui::WindowKind kind = ui::WindowKind::Dialog;
    ui::Rect rect;
    bool visible = false;
    bool minimized = false;
    bool maximized = false;
    bool topmost = false;
    double opacity = 1.0;
    std::u16string text;
    std::uint64_t order = 0;  // stacking: higher is nearer the user
    std::map<unsigned, Timer> timers;
    bool trackLeave = false;
    bool trackHover = false;
    unsigned hoverMs = 0;
    // Set only while hover tracking is armed; Advance reports hover once when the clock reaches
    // it.
    std::optional<std::uint64_t> hoverDue;
    // Set by EndModal and consumed by RunModal, which returns it and clears it.
    std::optional<int> endCode;
    ui::Surface surface;
};

HeadlessHost::HeadlessHost() = default;

HeadlessHost::~HeadlessHost() = default;

// Used only in log and failure text, for example handle 7 appears as "#7".
std::string HeadlessHost::Name(ui::WindowHandle window) {
    return "#" + std::to_string(window);
}

HeadlessHost::Window* HeadlessHost::Find(ui::WindowHandle window) const {
    const auto found = m_windows.find(window);
    return found == m_windows.end() ? nullptr : found->second.get();
}

// New windows take the next handle and the next stacking order, so each opens above all windows
// made before it; popups and overlays start topmost.
ui::WindowHandle HeadlessHost::CreateWindow(ui::HostWindowClient& client,
                                            const ui::WindowOptions& options) {
    const ui::WindowHandle handle = m_nextHandle++;
    auto window = std::make_unique<Window>();
    window->client = &client;
    window->owner = options.owner;
    window->kind = options.kind;
    window->topmost =
        options.kind == ui::WindowKind::Popup || options.kind == ui::WindowKind::Overlay;
    window->order = m_nextOrder++;
    m_windows.emplace(handle, std::move(window));
    m_log.push_back("create " + Name(handle) +
                    (options.owner != ui::kNoWindow ? " owner " + Name(options.owner) : ""));
    return handle;
}

// Owned windows are destroyed first, depth first through the recursion; the window is looked up
// again afterwards because a client callback during that may already have removed it.
void HeadlessHost::DestroyWindow(ui::WindowHandle window) {
    if (Find(window) == nullptr) {
        return;
    }
    std::vector<ui::WindowHandle> owned;
    for (const auto& [handle, w] : m_windows) {
        if (w->owner == window) {
            owned.push_back(handle);
        }
    }
    for (ui::WindowHandle handle : owned) {
        DestroyWindow(handle);
    }
    const auto found = m_windows.find(window);
    if (found == m_windows.end()) {
        return;
    }
    // The record leaves the map before the client is told, so calls the client makes from
    // OnWindowDestroyed find the window gone.
    std::unique_ptr<Window> w = std::move(found->second);
    m_windows.erase(found);
    m_textInput.erase(window);
    m_log.push_back("destroy " + Name(window));
    if (m_capture == window) {
        m_capture = ui::kNoWindow;
    }
    if (m_moving == window) {
        m_moving = ui::kNoWindow;
    }
    if (m_pointerWindow == window) {
        m_pointerWindow = ui::kNoWindow;
    }
    ForgetPopup(window);
    // Losing the active window hands activation to its owner, but only when that owner still
    // exists and is visible.
    if (m_active == window) {
        m_active = ui::kNoWindow;
        if (const Window* owner = Find(w->owner); owner != nullptr && owner->visible) {
            Activate(w->owner);
        }
    }
    w->client->OnWindowDestroyed();
}

bool HeadlessHost::IsWindow(ui::WindowHandle window) const {
    return Find(window) != nullptr;
}

void HeadlessHost::SetWindowText(ui::WindowHandle window, const std::u16string& text) {
    if (Window* w = Find(window)) {
        w->text = text;
    }
}

void HeadlessHost::SetIcon(ui::WindowHandle window, const ui::SkinImage& /*icon*/) {
    if (Find(window) != nullptr) {
        m_log.push_back("icon " + Name(window));
    }
}

ui::Rect HeadlessHost::GetWindowRect(ui::WindowHandle window) const {
    const Window* w = Find(window);
    return w != nullptr ? w->rect : ui::Rect{};
}

void HeadlessHost::MoveWindow(ui::WindowHandle window, ui::Point topLeft) {
    if (Window* w = Find(window)) {
        // Offsetting by the difference to the new corner keeps the width and height, e.g. a
        // 100-wide window at left 10 moved to 40 spans 40 to 140.
        w->rect = w->rect.Offset(topLeft.x - w->rect.left, topLeft.y - w->rect.top);
        m_log.push_back("move " + Name(window) + " to " + std::to_string(topLeft.x) + "," +
                        std::to_string(topLeft.y));
    }
}

void HeadlessHost::ResizeWindow(ui::WindowHandle window, ui::Size size) {
    if (Window* w = Find(window)) {
        // Negative sizes become zero, so the rectangle never turns inside out.
        w->rect.right = w->rect.left + std::max(size.width, 0);
        w->rect.bottom = w->rect.top + std::max(size.height, 0);
        m_log.push_back("size " + Name(window) + " " + std::to_string(size.width) + "x" +
                        std::to_string(size.height));
    }
}

void HeadlessHost::ShowWindow(ui::WindowHandle window, ui::ShowMode mode) {
    Window* w = Find(window);
    if (w == nullptr) {
        return;
    }
    switch (mode) {
        // Hiding also drops the window from the open popups and, when it was active, leaves no
        // window active without choosing another.
        case ui::ShowMode::Hide:
            w->visible = false;
            m_log.push_back("hide " + Name(window));
            ForgetPopup(window);
            if (m_active == window) {
                m_active = ui::kNoWindow;
                w->client->OnActivate(false);
            }
            break;
        // Show raises the window, then either opens it as a popup or makes it active; showing an
        // open popup again only raises it.
        case ui::ShowMode::Show:
            w->visible = true;
            w->minimized = false;
            m_log.push_back("show " + Name(window));
            Raise(window);
            if (w->kind == ui::WindowKind::Popup) {
                // A popup stacks on the open ones and takes no activation from them.
                if (std::find(m_popups.begin(), m_popups.end(), window) == m_popups.end()) {
                    m_popups.push_back(window);
                    w->client->OnActivate(true);
                }
            } else {
                Activate(window);
            }
            break;
        // Raised and visible, but activation stays where it was.
        case ui::ShowMode::ShowNoActivate:
            w->visible = true;
            m_log.push_back("show " + Name(window) + " inactive");
            Raise(window);
            break;
        // A minimised window stays in the visible state but WindowAt skips it, and its stacking
        // order is not changed.
        case ui::ShowMode::Minimize:
            w->visible = true;
            w->minimized = true;
            m_log.push_back("minimize " + Name(window));
            break;
    }
}

bool HeadlessHost::IsVisible(ui::WindowHandle window) const {
    const Window* w = Find(window);
    return w != nullptr && w->visible;
}

bool HeadlessHost::IsMinimized(ui::WindowHandle window) const {
    const Window* w = Find(window);
    return w != nullptr && w->minimized;
}

bool HeadlessHost::IsMaximized(ui::WindowHandle window) const {
    const Window* w = Find(window);
    return w != nullptr && w->maximized;
}

void HeadlessHost::SetMaximized(ui::WindowHandle window, bool maximized) {
    if (Window* w = Find(window)) {
        w->maximized = maximized;
    }
}

void HeadlessHost::SetTopmost(ui::WindowHandle window, bool topmost) {
    if (Window* w = Find(window)) {
        w->topmost = topmost;
    }
}

void HeadlessHost::BringToFront(ui::WindowHandle window) {
    if (Find(window) != nullptr) {
        Raise(window);
        Activate(window);
    }
}

// Takes a fresh order from the shared counter, so the raised window stacks above every other
// window of the same topmost class.
void HeadlessHost::Raise(ui::WindowHandle window) {
    if (Window* w = Find(window)) {
        w->order = m_nextOrder++;
    }
}

void HeadlessHost::SetOpacity(ui::WindowHandle window, double opacity) {
    if (Window* w = Find(window)) {
        w->opacity = opacity;
    }
}

double HeadlessHost::Opacity(ui::WindowHandle window) const {
    const Window* w = Find(window);
    return w != nullptr ? w->opacity : 0.0;
}

bool HeadlessHost::IsTopmost(ui::WindowHandle window) const {
    const Window* w = Find(window);
    return w != nullptr && w->topmost;
}

// An invalidation with no rectangle stands for the whole window; tests drain the list through
// TakeInvalidations.
void HeadlessHost::InvalidateWindow(ui::WindowHandle window) {
    if (Find(window) != nullptr) {
        m_invalidations.push_back({window, std::nullopt});
    }
}

void HeadlessHost::InvalidateRect(ui::WindowHandle window, const ui::Rect& rect) {
    if (Find(window) != nullptr) {
        m_invalidations.push_back({window, rect});
    }
}

// Swapping hands back everything gathered and leaves the list empty for the next step of the test.
std::vector<Invalidation> HeadlessHost::TakeInvalidations() {
    std::vector<Invalidation> taken;
    taken.swap(m_invalidations);
    return taken;
}

// Intervals below the toolkit minimum are raised to it; setting an id again replaces its timer and
// gives it a new sequence, so it goes after timers set earlier that fall due at the same time.
bool HeadlessHost::SetTimer(ui::WindowHandle window, unsigned id, unsigned intervalMs) {
    Window* w = Find(window);
    if (w == nullptr) {
        return false;
    }
    const unsigned interval = std::max(intervalMs, ui::kMinimumTimerMs);
    w->timers[id] = {interval, m_now.load() + interval, m_timerSequence++};
    return true;
}

bool HeadlessHost::KillTimer(ui::WindowHandle window, unsigned id) {
    Window* w = Find(window);
    return w != nullptr && w->timers.erase(id) > 0;
}

bool HeadlessHost::HasTimer(ui::WindowHandle window, unsigned id) const {
    const Window* w = Find(window);
    return w != nullptr && w->timers.count(id) > 0;
}

// Delivered at once to the client; an unknown window gets 0.
std::intptr_t HeadlessHost::SendMessage(ui::WindowHandle window, unsigned message,
                                        std::uintptr_t wParam, std::intptr_t lParam) {
    Window* w = Find(window);
    return w != nullptr ? w->client->OnMessage(message, wParam, lParam) : 0;
}

// Queued under the mutex so other threads can post; the window is not checked here, and messages
// for a window gone by delivery time are dropped.
bool HeadlessHost::PostMessage(ui::WindowHandle window, unsigned message, std::uintptr_t wParam,
                               std::intptr_t lParam) {
    std::lock_guard<std::mutex> lock(m_postedMutex);
    m_posted.push_back({window, message, wParam, lParam, false});
    return true;
}

void HeadlessHost::PostQuit() {
    std::lock_guard<std::mutex> lock(m_postedMutex);
    m_posted.push_back({ui::kNoWindow, 0, 0, 0, true});
}

// Each round swaps the whole queue out, so messages posted while a batch runs wait for the next
// round, and each batch is handled in posting order.
void HeadlessHost::DeliverPosted() {
    for (int round = 0; round < kMaxPostedRounds; ++round) {
        std::vector<Posted> batch;
        {
            std::lock_guard<std::mutex> lock(m_postedMutex);
            batch.swap(m_posted);
        }
        if (batch.empty()) {
            return;
        }
        for (const Posted& posted : batch) {
            // A quit gives every window in a modal run the abandoned code, and all later RunModal
            // calls return abandoned at once.
            if (posted.quit) {
                m_quitting = true;
                for (ui::WindowHandle modal : m_modalStack) {
                    if (Window* w = Find(modal)) {
                        w->endCode = ui::kModalAbandoned;
                    }
                }
            } else if (Window* w = Find(posted.window)) {
                w->client->OnMessage(posted.message, posted.wParam, posted.lParam);
            }
        }
    }
    m_failures.push_back("posted messages keep posting more");
}

// The order matters: a code already set by EndModal ends the run before anything else, then a quit
// abandons it, and only then is the handler needed to drive the run.
int HeadlessHost::RunModal(ui::WindowHandle window) {
    Window* w = Find(window);
    if (w == nullptr) {
        return ui::kModalAbandoned;
    }
    m_log.push_back("modal " + Name(window));
    auto finish = [this, window](int code) {
        m_log.push_back("end " + Name(window) + " " + std::to_string(code));
        return code;
    };
    if (w->endCode) {
        const int code = *w->endCode;
        w->endCode.reset();
        return finish(code);
    }
    if (m_quitting) {
        return finish(ui::kModalAbandoned);
    }
    if (!m_modalHandler) {
        m_failures.push_back("modal run of " + Name(window) + " with no modal handler");
        return finish(ui::kModalAbandoned);
    }
    // A modal run takes the capture from any other window, telling it through OnCaptureLost.
    if (m_capture != ui::kNoWindow && m_capture != window) {
        TakeCaptureFrom(m_capture);
    }
    // While the handler runs, the window sits at the top of the modal stack, so Blocked keeps
    // input from every window it does not own.
    m_modalStack.push_back(window);
    // A copy: the handler may install another one for the runs it starts.
    const ModalHandler handler = m_modalHandler;
    handler(*this, window);
    m_modalStack.erase(std::remove(m_modalStack.begin(), m_modalStack.end(), window),
                       m_modalStack.end());
    // The handler may destroy the window, which ends the run as abandoned; a window still there
    // must have an end code, or the run is a failure.
    w = Find(window);
    if (w == nullptr) {
        return finish(ui::kModalAbandoned);
    }
    if (!w->endCode) {
        m_failures.push_back("modal run of " + Name(window) + " never ended");
        return finish(ui::kModalAbandoned);
    }
    const int code = *w->endCode;
    w->endCode.reset();
    return finish(code);
}

void HeadlessHost::EndModal(ui::WindowHandle window, int code) {
    if (Window* w = Find(window)) {
        w->endCode = code;
    }
}

std::optional<int> HeadlessHost::PendingEndCode(ui::WindowHandle window) const {
    const Window* w = Find(window);
    return w != nullptr ? w->endCode : std::nullopt;
}

// A window taking capture from another tells the old holder through OnCaptureLost; an unknown
// window leaves capture unchanged.
void HeadlessHost::SetCapture(ui::WindowHandle window) {
    if (Find(window) == nullptr) {
        return;
    }
    if (m_capture != ui::kNoWindow && m_capture != window) {
        TakeCaptureFrom(m_capture);
    }
    m_capture = window;
}

void HeadlessHost::ReleaseCapture() {
    m_capture = ui::kNoWindow;
    // The pointer may have left the window while it held the capture.
    PointerOver(WindowAt(m_cursor));
}

void HeadlessHost::TakeCaptureFrom(ui::WindowHandle window) {
    m_capture = ui::kNoWindow;
    if (Window* w = Find(window)) {
        w->client->OnCaptureLost();
    }
}

ui::WindowHandle HeadlessHost::GetCapture() const {
    return m_capture;
}

// Arms both the leave report and a hover report due hoverMs from now; any mouse move over the
// window pushes the hover time back.
bool HeadlessHost::TrackMouse(ui::WindowHandle window, unsigned hoverMs) {
    Window* w = Find(window);
    if (w == nullptr) {
        return false;
    }
    w->trackLeave = true;
    w->trackHover = true;
    w->hoverMs = hoverMs;
    w->hoverDue = m_now.load() + hoverMs;
    return true;
}

ui::Point HeadlessHost::GetCursorPos() const {
    return m_cursor;
}

// Only a move started with the left button down drags the window; MouseMoveScreen then shifts it
// with the cursor until LButtonUp ends the move.
void HeadlessHost::StartSystemMove(ui::WindowHandle window, ui::Point /*clientPoint*/) {
    if (Find(window) == nullptr) {
        return;
    }
    ++m_systemMoveCount;
    m_log.push_back("system move " + Name(window));
    // The move lasts while the button that started it is held.
    if (m_leftDown) {
        m_moving = window;
    }
}

ui::Rect HeadlessHost::WorkArea() const {
    return m_workArea;
}

int HeadlessHost::LogicalDpi() const {
    return m_dpi;
}

// Only the clock moves; no timer fires and no posted message is delivered until Advance runs.
void HeadlessHost::Sleep(unsigned ms) {
    ++m_sleepCount;
    m_sleptMs += ms;
    m_now += ms;
}

// The 64-bit clock is cut to 32 bits, so the tick count wraps after 2^32 milliseconds.
std::uint32_t HeadlessHost::TickCount() const {
    return static_cast<std::uint32_t>(m_now.load());
}

// Walks up the owner chain, so ownership through a middle window counts: when A owns B and B owns
// C, Owns(A, C) is true; a window does not own itself.
bool HeadlessHost::Owns(ui::WindowHandle owner, ui::WindowHandle window) const {
    for (const Window* w = Find(window); w != nullptr; w = Find(w->owner)) {
        if (w->owner == owner) {
            return true;
        }
    }
    return false;
}

// Only the newest modal window and the windows it owns, directly or not, get input while a modal
// run is open.
bool HeadlessHost::Blocked(ui::WindowHandle window) const {
    if (m_modalStack.empty()) {
        return false;
    }
    const ui::WindowHandle modal = m_modalStack.back();
    return window != modal && !Owns(modal, window);
}

// Among visible, not minimised windows containing the point, a topmost one beats any other, and
// within the same class the higher order wins.
ui::WindowHandle HeadlessHost::WindowAt(ui::Point screen) const {
    ui::WindowHandle best = ui::kNoWindow;
    const Window* bestWindow = nullptr;
    for (const auto& [handle, w] : m_windows) {
        if (!w->visible || w->minimized || !w->rect.Contains(screen)) {
            continue;
        }
        const bool above = bestWindow == nullptr || w->topmost > bestWindow->topmost ||
                           (w->topmost == bestWindow->topmost && w->order > bestWindow->order);
        if (above) {
            best = handle;
            bestWindow = w.get();
        }
    }
    return best;
}

// Only the window being left is told, and only when it asked for leave tracking; its hover
// tracking ends with it, so it must call TrackMouse again to get either report.
void HeadlessHost::PointerOver(ui::WindowHandle window) {
    if (window == m_pointerWindow) {
        return;
    }
    const ui::WindowHandle left = m_pointerWindow;
    m_pointerWindow = window;
    Window* w = Find(left);
    if (w != nullptr && w->trackLeave) {
        w->trackLeave = false;
        w->trackHover = false;
        w->hoverDue.reset();
        w->client->OnMouseLeave();
    }
}

// Searched newest first, so the topmost of overlapping popups takes the point.
ui::WindowHandle HeadlessHost::PopupAt(ui::Point screen) const {
    for (auto it = m_popups.rbegin(); it != m_popups.rend(); ++it) {
        if (const Window* w = Find(*it); w != nullptr && w->rect.Contains(screen)) {
            return *it;
        }
    }
    return ui::kNoWindow;
}

void HeadlessHost::ForgetPopup(ui::WindowHandle window) {
    m_popups.erase(std::remove(m_popups.begin(), m_popups.end(), window), m_popups.end());
}

// Returns whether the press goes on to a window. A press outside every popup closes only the
// newest; with two popups open the first such press closes one and is swallowed, and the second
// closes the other and passes on.
bool HeadlessHost::PressPassesPopups(ui::Point screen) {
    if (m_popups.empty() || m_capture != ui::kNoWindow || PopupAt(screen) != ui::kNoWindow) {
        return true;
    }
    const ui::WindowHandle top = m_popups.back();
    m_popups.pop_back();
    m_log.push_back("popup closed " + Name(top));
    if (Window* w = Find(top)) {
        w->visible = false;
        w->client->OnActivate(false);
    }
    // The press that closed the last popup goes on to the window under the pointer.
    return m_popups.empty();
}

// Also records the cursor. Capture takes every event; while popups are open only they get the
// mouse, and a point outside them reaches nothing.
ui::WindowHandle HeadlessHost::MouseTarget(ui::Point screen) {
    m_cursor = screen;
    if (m_capture != ui::kNoWindow) {
        return m_capture;
    }
    if (!m_popups.empty()) {
        const ui::WindowHandle popup = PopupAt(screen);
        PointerOver(popup);
        return popup;
    }
    const ui::WindowHandle under = WindowAt(screen);
    PointerOver(under);
    if (under == ui::kNoWindow) {
        return ui::kNoWindow;
    }
    if (Blocked(under)) {
        m_log.push_back("blocked " + Name(under));
        return ui::kNoWindow;
    }
    return under;
}

// The previous window hears of its loss before the new one of its gain; the new one is told only
// if activation is still its own after that first callback.
void HeadlessHost::Activate(ui::WindowHandle window) {
    if (m_active == window) {
        return;
    }
    // A popup's activation is its own (it opens active and closes inactive); the window below
    // keeps the keyboard focus meanwhile.
    if (const Window* w = Find(window); w != nullptr && w->kind == ui::WindowKind::Popup) {
        return;
    }
    const ui::WindowHandle previous = m_active;
    m_active = window;
    if (Window* w = Find(previous)) {
        w->client->OnActivate(false);
    }
    if (Window* w = Find(window); w != nullptr && m_active == window) {
        w->client->OnActivate(true);
    }
}

unsigned HeadlessHost::MouseFlags() const {
    return (m_leftDown ? ui::kMouseLeftButton : 0u) | (m_rightDown ? ui::kMouseRightButton : 0u);
}

ui::Point HeadlessHost::ToClient(ui::WindowHandle window, ui::Point screen) const {
    const Window* w = Find(window);
    return w != nullptr ? ui::Point{screen.x - w->rect.left, screen.y - w->rect.top} : screen;
}

void HeadlessHost::MouseMove(ui::WindowHandle window, int x, int y) {
    MouseMoveScreen(ClientToScreen(window, {x, y}));
}

// During a system move the window follows the cursor delta and no client sees the move.
void HeadlessHost::MouseMoveScreen(ui::Point screen) {
    if (Window* moving = Find(m_moving)) {
        moving->rect = moving->rect.Offset(screen.x - m_cursor.x, screen.y - m_cursor.y);
        m_cursor = screen;
        return;
    }
    const ui::WindowHandle target = MouseTarget(screen);
    Window* w = Find(target);
    if (w == nullptr) {
        return;
    }
    // Each move over a hover-tracked window pushes its hover report back by the full delay, so
    // hover is reported only after the pointer rests.
    if (w->trackHover) {
        w->hoverDue = m_now.load() + w->hoverMs;
    }
    const ui::Point client = ToClient(target, screen);
    w->client->OnMouseMove(MouseFlags(), client.x, client.y);
}

// The button state is set before the client is called, so MouseFlags reports the left button as
// held; the window is activated before it sees the press.
void HeadlessHost::LButtonDown(ui::WindowHandle window, int x, int y) {
    m_leftDown = true;
    const ui::Point screen = ClientToScreen(window, {x, y});
    if (!PressPassesPopups(screen)) {
        m_cursor = screen;
        return;
    }
    const ui::WindowHandle target = MouseTarget(screen);
    if (Find(target) == nullptr) {
        return;
    }
    Activate(target);
    // Looked up again because activation callbacks may have destroyed the target.
    if (Window* w = Find(target)) {
        const ui::Point client = ToClient(target, screen);
        w->client->OnLButtonDown(MouseFlags(), client.x, client.y);
    }
}

void HeadlessHost::LButtonUp(ui::WindowHandle window, int x, int y) {
    m_leftDown = false;
    const ui::Point screen = ClientToScreen(window, {x, y});
    if (m_moving != ui::kNoWindow) {
        // The system move ends with the button; the dialog never sees that release.
        MouseMoveScreen(screen);
        m_log.push_back("move ended " + Name(m_moving));
        m_moving = ui::kNoWindow;
        return;
    }
    const ui::WindowHandle target = MouseTarget(screen);
    if (Window* w = Find(target)) {
        const ui::Point client = ToClient(target, screen);
        w->client->OnLButtonUp(MouseFlags(), client.x, client.y);
    }
}

// Unlike a single press, a double click does not activate the window under it.
void HeadlessHost::LButtonDblClk(ui::WindowHandle window, int x, int y) {
    m_leftDown = true;
    const ui::Point screen = ClientToScreen(window, {x, y});
    if (!PressPassesPopups(screen)) {
        m_cursor = screen;
        return;
    }
    const ui::WindowHandle target = MouseTarget(screen);
    if (Window* w = Find(target)) {
        const ui::Point client = ToClient(target, screen);
        w->client->OnLButtonDblClk(MouseFlags(), client.x, client.y);
    }
}

void HeadlessHost::RButtonUp(ui::WindowHandle window, int x, int y) {
    m_rightDown = false;
    const ui::Point screen = ClientToScreen(window, {x, y});
    // The right press that went before this release closes popups as a left press does.
    if (!PressPassesPopups(screen)) {
        m_cursor = screen;
        return;
    }
    const ui::WindowHandle target = MouseTarget(screen);
    if (Window* w = Find(target)) {
        const ui::Point client = ToClient(target, screen);
        w->client->OnRButtonUp(MouseFlags(), client.x, client.y);
    }
}

void HeadlessHost::Wheel(ui::WindowHandle window, int delta, int x, int y) {
    const ui::Point screen = ClientToScreen(window, {x, y});
    const ui::WindowHandle target = MouseTarget(screen);
    if (Window* w = Find(target)) {
        const ui::Point client = ToClient(target, screen);
        w->client->OnMouseWheel(MouseFlags(), delta, client.x, client.y);
    }
}

// Moving first updates the pointer window and leave reports as a real pointer would before the
// press.
void HeadlessHost::Click(ui::WindowHandle window, int x, int y) {
    MouseMove(window, x, y);
    LButtonDown(window, x, y);
    LButtonUp(window, x, y);
}

bool HeadlessHost::StartKeyCapture(ui::WindowHandle window) {
    if (Find(window) == nullptr)
        return false;
    m_keyCapture = window;
    return true;
}

void HeadlessHost::StopKeyCapture() {
    m_keyCapture = ui::kNoWindow;
}

// The low bits of the tick count go into lParam, with a flag set for a release; the message is
// posted, so the capturing window sees it only at the next delivery.
void HeadlessHost::CaptureKey(int virtualKey, bool release) {
    if (m_keyCapture == ui::kNoWindow)
        return;
    const std::intptr_t lParam = static_cast<std::intptr_t>(TickCount() & ui::kKeyCaptureTimeMask) |
                                 (release ? ui::kKeyCaptureRelease : 0);
    PostMessage(m_keyCapture, ui::kMsgKeyCapture, static_cast<std::uintptr_t>(virtualKey), lParam);
}

namespace {

// Any of these three codes counts as shift: pressing one sets the held state, and releasing any
// one clears it even if another is still held.
bool IsShiftKey(int virtualKey) {
    return virtualKey == 0x10 || virtualKey == 0xA0 || virtualKey == 0xA1;
}

}  // namespace

// Key capture gets the key even when no window takes it; the newest popup takes the keyboard
// before the active window.
void HeadlessHost::KeyDown(int virtualKey) {
    m_shiftDown = m_shiftDown || IsShiftKey(virtualKey);
    CaptureKey(virtualKey, false);
    // Open popups take the keyboard.
    const ui::WindowHandle target = m_popups.empty() ? m_active : m_popups.back();
    if (Window* w = Find(target); w != nullptr && !Blocked(target)) {
        w->client->OnKeyDown({virtualKey, false, TickCount(), m_shiftDown});
    }
}

void HeadlessHost::KeyUp(int virtualKey) {
    if (IsShiftKey(virtualKey)) {
        m_shiftDown = false;
    }
    CaptureKey(virtualKey, true);
    const ui::WindowHandle target = m_popups.empty() ? m_active : m_popups.back();
    if (Window* w = Find(target); w != nullptr && !Blocked(target)) {
        w->client->OnKeyUp({virtualKey, false, TickCount(), m_shiftDown});
    }
}

// The target is found again for each UTF-16 unit, so a callback that opens or closes a popup
// redirects the rest; typing stops at the first unit with no target or a blocked one.
void HeadlessHost::TypeText(const std::u16string& text) {
    for (const char16_t unit : text) {
        const ui::WindowHandle target = m_popups.empty() ? m_active : m_popups.back();
        Window* w = Find(target);
        if (w == nullptr || Blocked(target)) {
            return;
        }
        w->client->OnMessage(ui::kMsgChar, unit, 0);
    }
}

void HeadlessHost::SetTextInput(ui::WindowHandle window, bool on) {
    if (on && Find(window) != nullptr) {
        m_textInput.insert(window);
    } else {
        m_textInput.erase(window);
    }
}

// Sent at once; the client decides whether to close.
void HeadlessHost::RequestClose(ui::WindowHandle window) {
    if (Window* w = Find(window)) {
        w->client->OnMessage(ui::kMsgClose, 0, 0);
    }
}

// Each pass delivers posted messages, then fires the single event due earliest: among timers the
// earliest, ties going to the one set first, while a hover report replaces the timer found so far
// only when strictly earlier. With a 100 ms timer set at 0, Advance(250) fires it at 100 and 200
// and leaves the clock at 250.
void HeadlessHost::Advance(unsigned ms) {
    const std::uint64_t end = m_now.load() + ms;
    for (;;) {
        DeliverPosted();
        // The next thing due: a timer (earliest, then first set) or a hover report.
        ui::WindowHandle dueWindow = ui::kNoWindow;
        std::optional<unsigned> dueTimer;
        std::uint64_t dueTime = 0;
        std::uint64_t dueSequence = 0;
        bool found = false;
        for (const auto& [handle, w] : m_windows) {
            for (const auto& [id, timer] : w->timers) {
                if (!found || timer.due < dueTime ||
                    (timer.due == dueTime && timer.sequence < dueSequence)) {
                    found = true;
                    dueWindow = handle;
                    dueTimer = id;
                    dueTime = timer.due;
                    dueSequence = timer.sequence;
                }
            }
            if (w->trackHover && w->hoverDue && (!found || *w->hoverDue < dueTime)) {
                found = true;
                dueWindow = handle;
                dueTimer.reset();
                dueTime = *w->hoverDue;
                dueSequence = 0;
            }
        }
        if (!found || dueTime > end) {
            break;
        }
        // A timer already overdue fires at the present time; the clock never moves back.
        m_now = std::max(m_now.load(), dueTime);
        Window* w = Find(dueWindow);
        if (dueTimer) {
            // The next due time is set before OnTimer, so the callback may kill or reset the timer
            // and its change stands.
            Window::Timer& timer = w->timers[*dueTimer];
            timer.due = m_now.load() + timer.interval;
            w->client->OnTimer(*dueTimer);
        } else {
            // Hover fires once per TrackMouse, and only when the cursor is still inside the
            // window's rectangle.
            w->trackHover = false;
            w->hoverDue.reset();
            if (w->rect.Contains(m_cursor)) {
                const ui::Point client = ToClient(dueWindow, m_cursor);
                w->client->OnMouseHover(MouseFlags(), client.x, client.y);
            }
        }
    }
    m_now = std::max(m_now.load(), end);
    DeliverPosted();
}

// The surface is reset only when the window's size changed, so the client paints over what it drew
// last time; a copy is returned so later paints leave the result unchanged, and the window is
// looked up again because OnPaint may destroy it.
QImage HeadlessHost::Render(ui::WindowHandle window) {
    Window* w = Find(window);
    if (w == nullptr) {
        return QImage();
    }
    const ui::Rect client{0, 0, w->rect.Width(), w->rect.Height()};
    if (w->surface.Width() != client.Width() || w->surface.Height() != client.Height()) {
        w->surface.Reset(client.Width(), client.Height());
    }
    w->client->OnPaint(w->surface, client);
    w = Find(window);
    return w != nullptr ? w->surface.Image().copy() : QImage();
}

ui::HostWindowClient* HeadlessHost::Client(ui::WindowHandle window) const {
    const Window* w = Find(window);
    return w != nullptr ? w->client : nullptr;
}

std::u16string HeadlessHost::WindowText(ui::WindowHandle window) const {
    const Window* w = Find(window);
    return w != nullptr ? w->text : std::u16string();
}

}  // namespace ostrel::testing
