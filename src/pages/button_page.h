#pragma once

#include <array>
#include <cstddef>

#include "pages/main_window_page.h"

namespace ostrel::ui {
class CComboButton;
class CImageButton;
}  // namespace ostrel::ui

namespace ostrel::pages {

// The functions of the mouse's buttons: a drop-down per button beside its number on the mouse
// picture, and the button that opens the macro manager.
class ButtonPage : public MainWindowPage {
public:
    static constexpr size_t kFunctionCount = 9;

    struct Controls {
        // In button order; they share one notify message and tell themselves apart by their
        // ids, which they send as wParam.
        std::array<ui::CComboButton*, kFunctionCount> functions{};
        ui::CImageButton* macroManager = nullptr;
    };

    // The controls must outlive the page.
    explicit ButtonPage(const Controls& controls);

    // The function menus and the macro manager are not built yet: nothing is bound, so their
    // notifications reach no handler.
    void MapNotifications(ui::NotificationMap& map) override;

    const Controls& GetControls() const { return m_controls; }

private:
    Controls m_controls;
};

}  // namespace ostrel::pages
