#include "pages/button_page.h"

namespace ostrel::pages {

ButtonPage::ButtonPage(const Controls& controls) : m_controls(controls) {}

void ButtonPage::MapNotifications(ui::NotificationMap& /*map*/) {}

}  // namespace ostrel::pages
