#pragma once

#include <string_view>

namespace ostrel::app {

// The hidden key sequence that shows the technical-support line: five different letters typed
// twice in the same order. Fed with every key-down of the main window.
class SupportSequence {
public:
    // `letters`: the five upper-case letters of the sequence.
    explicit SupportSequence(std::string_view letters);

    // Enter and Escape (and any key that is not the next letter) start over; returns true when
    // the tenth letter completes the sequence (which starts over as well).
    bool OnKeyDown(int virtualKey);
    int Count() const { return m_count; }

private:
    std::string_view m_letters;
    int m_count = 0;
};

}  // namespace ostrel::app
