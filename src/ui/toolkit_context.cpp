/*
 * Holds the single ToolkitContext of the process and the shorthands that read it. The context is
 * built on the first call to Toolkit(). ResetToolkit swaps in a fresh context while the object
 * itself stays the same one.
 */
#include "ui/toolkit_context.h"

#include <system_error>

#include "base/utf.h"

namespace ostrel::ui {

namespace {

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    // Reads the Linux link to the running executable. If that fails, the current folder is used,
    // and if that also fails the path is empty.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error);
    }
    return exe.parent_path();
}

}  // namespace

ToolkitContext::ToolkitContext() : m_programFolder(ExecutableFolder()) {}

void ToolkitContext::SetUiScale(double scale) {
    // A NaN scale also fails the test and reads as 1.
    m_uiScale = scale > 0 ? scale : 1.0;
}

ToolkitContext& Toolkit() {
    static ToolkitContext context;
    return context;
}

void ResetToolkit() {
    // Every field is replaced and the executable folder is read again; references from earlier
    // Toolkit() calls now see the fresh values.
    Toolkit() = ToolkitContext();
}

double UiScale() {
    return Toolkit().UiScale();
}

int Scaled(int designPixels) {
    // At 1.5, 429 gives 643.5 and is truncated to 643.
    return static_cast<int>(designPixels * Toolkit().UiScale());
}

const UiFont& UiFontSetting() {
    return Toolkit().Font();
}

const std::filesystem::path& ProgramFolder() {
    return Toolkit().ProgramFolder();
}

std::filesystem::path ProgramFile(std::u16string_view relativeName) {
    std::u16string name(relativeName);
    // Example: "skins\\exit_nr.png" becomes ProgramFolder/skins/exit_nr.png.
    for (char16_t& c : name) {
        if (c == u'\\') {
            c = u'/';
        }
    }
    return ProgramFolder() / PathFromText(name);
}

const std::u16string& LanguageText(size_t n) {
    // Static, so the returned reference stays valid after the call returns.
    static const std::u16string kEmpty;
    const LanguageTable* table = Toolkit().Language();
    return table != nullptr ? table->Text(n) : kEmpty;
}

}  // namespace ostrel::ui
