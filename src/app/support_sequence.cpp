/*
 * Counts key-downs that follow the letter sequence twice in a row.
 */
#include "app/support_sequence.h"

namespace ostrel::app {

// Only the view is kept, so the letters must outlive the object.
SupportSequence::SupportSequence(std::string_view letters) : m_letters(letters) {}

bool SupportSequence::OnKeyDown(int virtualKey) {
    if (m_letters.empty())
        return false;
    const int length = static_cast<int>(m_letters.size());
    // Letter keys have their upper-case character as virtual-key code.
    const int expected = m_letters[static_cast<size_t>(m_count % length)];
    if (virtualKey == expected) {
        ++m_count;
    } else if (virtualKey == m_letters[0]) {
        m_count = 1;
    } else {
        m_count = 0;
    }
    if (m_count < 2 * length)
        return false;
    m_count = 0;
    return true;
}

}  // namespace ostrel::app
