#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "assign/button_functions.h"
#include "model/language_entries.h"
#include "ui/small_dlg.h"

namespace ostrel::ui {
class CStaticText;
}

namespace ostrel::pages {

inline constexpr int kIdFireFirstField = 2012;
inline constexpr int kIdFireSecondField = 2013;
// The dialog's own window timer that brings a field above 255 back to "255".
inline constexpr unsigned kTimerFireFieldClamp = 1;
inline constexpr unsigned kFireFieldClampMs = 100;
// Three digits hold every value a field may keep; the timer clamps what is bigger.
inline constexpr size_t kFireFieldLength = 3;

// Asks for the two values of a fire key: the first (5 to 255) and the second (0 to 255), typed as
// digits into two fields. A click on a field or Tab chooses the field the keys go to. Other
// characters are refused with a notice; Enter and Escape do nothing, so that only the buttons end
// the dialog.
class CFireKeyDlg : public ui::CSmallDlg {
public:
    explicit CFireKeyDlg(ui::WindowHandle parent);
    ~CFireKeyDlg() override;

    bool OnInitDialog() override;
    // OK ends the dialog only with valid values; otherwise the notice says why and it stays.
    void OnOK() override;
    void OnKeyDown(const ui::KeyEvent& key) override;
    void OnLButtonDown(unsigned flags, int x, int y) override;
    void OnTimer(unsigned id) override;
    void OnWindowDestroyed() override;
    void DrawContent(ui::SkinPainter& painter, const ui::Rect& client) override;

    // After OK: the fire key for the button.
    const std::optional<ButtonSelection>& Result() const { return m_result; }
    const std::u16string& FieldText(size_t field) const { return m_texts[field]; }
    // The field keys go to: 0 the first value, 1 the second.
    size_t ActiveField() const { return m_active; }
    void SetActiveField(size_t field);

protected:
    void CreateBodyControls(const ui::Rect& client) override;
    void OnOkButton() override;

private:
    void ShowNotice(size_t text);
    void ShowField(size_t field);
    void StopTimer();

    std::array<std::u16string, 2> m_texts;
    std::array<ui::CStaticText*, 2> m_fields{};
    std::array<ui::Rect, 2> m_fieldBoxes{};
    size_t m_active = 0;
    bool m_timerRunning = false;
    std::optional<ButtonSelection> m_result;
};

}  // namespace ostrel::pages
