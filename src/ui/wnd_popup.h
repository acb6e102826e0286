#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/event.h"
#include "ui/geometry.h"
#include "ui/host_types.h"
#include "ui/skin_font.h"
#include "ui/skin_image.h"
#include "ui/skin_surface.h"
#include "ui/window_client.h"

namespace ostrel::ui {

class SkinPainter;

// What a kind of popup is: its number, its width and its row height.
struct PopupKindInfo {
    int kind = 0;
    int width = 0;      // design pixels
    int rowHeight = 0;  // design pixels
};

// The three code bytes of a chosen function.
using PopupCode = std::array<std::uint8_t, 3>;

// What a popup hands its opener when an item is chosen.
struct PopupSelection {
    std::u16string name;
    PopupCode code{};
};

// What a popup tells its opener, given when it is opened; each is optional. They are called
// synchronously, and only while the owner's window exists: an opener that lives as long as that
// window (its dialog, a page of the main window) never hears from the popup once it is gone.
struct PopupEvents {
    // An item was chosen (the record is valid during the call only).
    std::function<void(const PopupSelection&)> onChoose;
    // The popup lost the activation (a click elsewhere, another window came to the front).
    std::function<void()> onDeactivate;
    // The popup was asked to close; its window goes right after the call.
    std::function<void()> onClose;
};

// A drop-down popup: a borderless topmost window at a screen position, drawn entirely by itself
// into one picture. It lays its items out in rows (separators are thin lines), follows the mouse
// over them, and tells its opener of the chosen item, of losing the activation and of closing
// through the PopupEvents it was opened with; kinds with reports of their own (a menu's hovered
// row) take their callbacks when they are made. The owner closes it by posting kMsgClose
// (CDlgBase::ClosePopup); it owns itself and goes with its window, which also goes with its
// owner. UI thread only.
class CWndPopup : public HostWindowClient {
public:
    static constexpr unsigned kHoverTimeMs = 50;

    struct Item {
        int separator = 0;
        int value = 0;  // the item's number in its popup, from 1
        SkinImage icon;
        std::u16string text;
        Rect rect;  // client coordinates
        int subMenu = 0;
        PopupCode code{};
    };

    // `designWidth` and `rowHeight` in design pixels.
    CWndPopup(int kind, int designWidth, int rowHeight);
    explicit CWndPopup(const PopupKindInfo& kind);
    ~CWndPopup() override;
    CWndPopup(const CWndPopup&) = delete;
    CWndPopup& operator=(const CWndPopup&) = delete;

    // Makes the window owned by `owner` at the top-left corner of `screenRect`, builds the
    // items, paints and shows it (which makes it active). On success the popup owns itself and
    // its window is returned; on failure the popup is deleted and kNoWindow returned.
    static WindowHandle Open(std::unique_ptr<CWndPopup> popup, WindowHandle owner,
                             const Rect& screenRect, PopupEvents events);

    // The four menu pictures: item, hovered item, item with a sub-menu, hovered item with a
    // sub-menu. Owners load them before Open.
    void LoadMenuSkin(const std::filesystem::path& item, const std::filesystem::path& itemHover,
                      const std::filesystem::path& subMenu,
                      const std::filesystem::path& subMenuHover);
    // The part of each menu picture that is stretched over an item: (0, 0, 190, 22) unless set.
    void SetSkinSource(const Rect& source) { m_skinSource = source; }
    // Items from the popup's left edge to its right one instead of one pixel in from each.
    void SetFullWidthItems(bool full) { m_fullWidth = full; }

    WindowHandle Handle() const { return m_window; }
    WindowHandle Owner() const { return m_owner; }
    int Kind() const { return m_kind; }
    Point Position() const { return m_position; }
    const std::vector<Item>& Items() const { return m_items; }
    int HoverIndex() const { return m_hover; }
    // How often the picture was drawn, and the picture itself.
    int RenderCount() const { return m_renderCount; }
    const Surface& Picture() const { return m_picture; }

    // Paints every item into the picture.
    virtual void DrawItems(SkinPainter& painter, const Rect& client);
    // Draws the item icons centred in a column of 25 design pixels at each item's left.
    virtual void DrawItemIcons(SkinPainter& painter, const Rect& client);
    // Adds the popup's items; called once, while the popup is made.
    virtual void BuildItems();
    // Each returns whether the picture changed. Hover: the item under the point becomes the
    // hovered one (none over a separator or outside). Press: a point off the hovered item drops
    // the hover. Release: on the hovered item it chooses the item; off it, it drops the hover.
    // Right release: nothing here.
    virtual bool OnItemHover(int x, int y);
    virtual bool OnItemPress(int x, int y);
    virtual bool OnItemRelease(int x, int y);
    virtual bool OnItemRightRelease(int x, int y);

    // HostWindowClient
    void OnPaint(Surface& target, const Rect& invalid) override;
    void OnMouseMove(unsigned flags, int x, int y) override;
    void OnMouseLeave() override;
    void OnMouseHover(unsigned flags, int x, int y) override;
    void OnLButtonDown(unsigned flags, int x, int y) override;
    void OnLButtonUp(unsigned flags, int x, int y) override;
    void OnRButtonUp(unsigned flags, int x, int y) override;
    void OnCaptureLost() override;
    void OnActivate(bool active) override;
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void OnWindowDestroyed() override;
    // A menu of its items: the hovered one selected, a click on an item chooses it.
    AccessibleWindow DescribeAccessible() const override;

protected:
    void AddItem(int value, std::u16string text, int subMenu = 0, PopupCode code = {});
    void AddSeparator();
    // Lays the items out and sizes the window to them.
    void Layout();
    // Draws the whole popup into its picture and hands it to the window.
    void Render();
    // Calls the callback `event` with `args`: nothing when it is empty or the owner's window is
    // gone. Subclasses report their own events through it.
    template <class Event, class... Args>
    void Report(const Event& event, Args&&... args) {
        if (OwnerExists()) {
            FireEvent(event, std::forward<Args>(args)...);
        }
    }
    // Fills the selection record from an item and reports onChoose.
    void ChooseItem(const Item& item);
    void SetHoverIndex(int index) { m_hover = index; }
    const SkinFont& Font() const { return m_font; }
    int DesignWidth() const { return m_designWidth; }

private:
    // Set while a mouse handler runs, so that it stops touching the popup once the popup is gone.
    struct LifeGuard {
        explicit LifeGuard(CWndPopup& popup);
        ~LifeGuard();
        CWndPopup& popup;
        LifeGuard* outer;
        bool gone = false;
    };

    bool Create(WindowHandle owner, const Rect& screenRect, PopupEvents events);
    Point CursorInClient() const;
    bool OwnerExists() const;

    bool m_tracking = false;
    bool m_buttonDown = false;
    bool m_captured = false;
    Point m_position;
    PopupEvents m_events;
    int m_kind;
    SkinFont m_font;

    int m_designWidth;
    int m_rowHeight;
    bool m_fullWidth = false;
    std::vector<Item> m_items;
    int m_hover = -1;
    SkinImage m_itemImage;
    SkinImage m_itemHoverImage;
    SkinImage m_subMenuImage;
    SkinImage m_subMenuHoverImage;
    Rect m_skinSource{0, 0, 190, 22};

    WindowHandle m_window = kNoWindow;
    WindowHandle m_owner = kNoWindow;
    Surface m_picture;
    int m_renderCount = 0;
    bool m_ownsItself = false;
    bool m_closing = false;
    LifeGuard* m_guard = nullptr;
};

}  // namespace ostrel::ui
