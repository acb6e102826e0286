/*
 * Declares the macro import and export dialogs, which need the QtHost to turn a window handle into
 * a parent widget. Because the class holds only a reference to QtHost, a forward declaration is
 * enough.
 */
#pragma once

#include "pages/macro_manager_command.h"

namespace ostrel::platform {

class QtHost;

// The desktop's file dialogs for macro imports and exports, over the window that asks.
class QtMacroFileDialogs : public pages::MacroFileDialogs {
public:
    explicit QtMacroFileDialogs(QtHost& host) : m_host(host) {}

    std::optional<std::filesystem::path> OpenFile(ui::WindowHandle owner,
                                                  const std::u16string& title,
                                                  const std::u16string& extension) override;
    std::optional<std::filesystem::path> SaveFile(ui::WindowHandle owner,
                                                  const std::u16string& title,
                                                  const std::u16string& suggestedName,
                                                  const std::u16string& extension) override;

private:
    // Held by reference, so the host must outlive this object.
    QtHost& m_host;
};

}  // namespace ostrel::platform
