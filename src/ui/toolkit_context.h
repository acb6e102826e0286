#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/language_table.h"
#include "ui/open_dialog_list.h"

namespace ostrel::ui {

class Host;

// What the toolkit shares across the whole process, in one object: the host, the UI scale, the
// UI font, the language table its own dialogs take their texts from, the program folder, the
// open-dialog list and the title every window carries. A fresh context has UI scale 1, the
// default font, no host, no language table, no title and the executable's folder as the program
// folder. UI thread only.
class ToolkitContext {
public:
    ToolkitContext();

    // The host of the running program or test; it must be set before any dialog or control is
    // made and outlive them.
    Host* GetHost() const { return m_host; }
    void SetHost(Host* host) { m_host = host; }

    // 1.0, 1.5 or 2.0: every design coordinate is multiplied by it. A scale that is not positive
    // reads as 1.
    double UiScale() const { return m_uiScale; }
    void SetUiScale(double scale);

    const UiFont& Font() const { return m_font; }
    void SetFont(const UiFont& font) { m_font = font; }

    // The folder that holds the program and, below it, "skins".
    const std::filesystem::path& ProgramFolder() const { return m_programFolder; }
    void SetProgramFolder(const std::filesystem::path& folder) { m_programFolder = folder; }

    // The table must outlive its use; none reads as empty texts.
    const LanguageTable* Language() const { return m_language; }
    void SetLanguage(const LanguageTable* table) { m_language = table; }

    // Shows in the task switcher only; the application names its product here.
    const std::u16string& WindowTitle() const { return m_windowTitle; }
    void SetWindowTitle(std::u16string title) { m_windowTitle = std::move(title); }

    OpenDialogList& OpenDialogs() { return m_openDialogs; }

private:
    Host* m_host = nullptr;
    double m_uiScale = 1.0;
    UiFont m_font;
    std::filesystem::path m_programFolder;
    const LanguageTable* m_language = nullptr;
    std::u16string m_windowTitle;
    OpenDialogList m_openDialogs;
};

// The context of the process.
ToolkitContext& Toolkit();
// Replaces the context of the process with a fresh one (tests make many configurations in one
// process).
void ResetToolkit();

// Shorthands for what the controls and dialogs read from the context.
double UiScale();
// A design length times the UI scale, truncated as the dialogs do it.
int Scaled(int designPixels);
const UiFont& UiFontSetting();
const std::filesystem::path& ProgramFolder();
// Program folder + a name as the system writes it ("skins\\exit_nr.png"); backslashes become
// folder separators.
std::filesystem::path ProgramFile(std::u16string_view relativeName);
// Language string `n`, empty without a table or for a number outside it.
const std::u16string& LanguageText(size_t n);

}  // namespace ostrel::ui
