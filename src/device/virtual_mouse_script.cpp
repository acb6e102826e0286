/*
 * Turns a text script into timed events and plays them on the virtual mouse one at a time.
 * ParseMouseScript splits each line into words, skips blank and comment lines, checks the event
 * name and its value against a table of names and ranges, and stops at the first bad line with a
 * message naming it. The events come back sorted by time, with events of equal time kept in file
 * order. PlayMouseScriptEvent maps one event onto a VirtualMouse call; the caller decides when
 * each one is due.
 */
#include "device/virtual_mouse_script.h"

#include <algorithm>
#include <sstream>

#include "device/virtual_mouse.h"

namespace ostrel {
namespace {

struct KindName {
    const char* name;
    MouseScriptEvent::Kind kind;
    uint32_t maximum;  // of the value; 0: the event takes none
};

// A maximum of 0 means the event takes no value. Plug and unplug are listed with 0 but are handled
// before the value check, since they take an optional product word instead.
constexpr KindName kKinds[] = {
    {"dpi-button", MouseScriptEvent::Kind::DpiButton, 0},
    {"polling-button", MouseScriptEvent::Kind::PollingButton, 0},
    {"unplug", MouseScriptEvent::Kind::Unplug, 0},
    {"plug", MouseScriptEvent::Kind::Plug, 0},
    {"online", MouseScriptEvent::Kind::Online, 1},
    {"battery", MouseScriptEvent::Kind::Battery, 255},
    {"charge", MouseScriptEvent::Kind::Charge, 2},
};

// A whole decimal number with nothing around it.
bool ParseNumber(const std::string& text, uint32_t maximum, uint32_t& value) {
    // Nine digits at most keeps std::stoul within 32 bits, so it cannot overflow. Empty text fails
    // here.
    if (text.empty() || text.size() > 9)
        return false;
    // Only digits pass, so a sign, a space or a decimal point fails. For example "+5" or "-5" is
    // refused, and std::stoul never sees text it cannot read.
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    const unsigned long number = std::stoul(text);
    // Example: "256" for battery, whose maximum is 255, fails here.
    if (number > maximum)
        return false;
    value = static_cast<uint32_t>(number);
    return true;
}

// Value 0 (kScriptProductsAll) and any value other than the two named ones fall to the default, so
// they match every product.
bool ScriptNames(uint32_t which, uint16_t product) {
    switch (which) {
        case kScriptProductMouse:
            return product == kProductWired;
        case kScriptProductReceiver:
            return product == kProductReceiver;
        default:
            return true;
    }
}

}  // namespace

Result<std::vector<MouseScriptEvent>> ParseMouseScript(const std::string& text) {
    using Events = Result<std::vector<MouseScriptEvent>>;
    std::vector<MouseScriptEvent> events;
    std::istringstream lines(text);
    std::string line;
    // Every line is counted, skipped ones too, so "line N" in a message points at the real line of
    // the text.
    for (size_t number = 1; std::getline(lines, line); ++number) {
        // Drops the carriage return that CRLF line ends leave behind.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;)
            parts.push_back(word);
        // A line is a comment when its first word starts with "#", even after leading spaces.
        // parts[0] is never empty here, because the stream only yields non-empty words.
        if (parts.empty() || parts[0][0] == '#')
            continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        MouseScriptEvent event;
        // The time must be digits only. The nine-digit cap keeps it below UINT32_MAX / 2, so "-5
        // dpi-button" fails with this message.
        if (!ParseNumber(parts[0], UINT32_MAX / 2, event.atMs)) {
            return Events::Failure(where + "the time in milliseconds is missing");
        }
        if (parts.size() < 2)
            return Events::Failure(where + "the event is missing");
        const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                       [&](const KindName& k) { return parts[1] == k.name; });
        if (kind == std::end(kKinds))
            return Events::Failure(where + "unknown event \"" + parts[1] + "\"");
        event.kind = kind->kind;
        if (event.kind == MouseScriptEvent::Kind::Unplug ||
            event.kind == MouseScriptEvent::Kind::Plug) {
            // With no product word the value stays 0, which is kScriptProductsAll. "unplug mouse
            // extra" has four words, and "unplug foo" has an unknown word; both fail below.
            if (parts.size() == 3 && parts[2] == "mouse") {
                event.value = kScriptProductMouse;
            } else if (parts.size() == 3 && parts[2] == "receiver") {
                event.value = kScriptProductReceiver;
            } else if (parts.size() != 2) {
                return Events::Failure(where + "\"" + parts[1] +
                                       "\" takes nothing, \"mouse\" or \"receiver\"");
            }
            events.push_back(event);
            continue;
        }
        // Events without a value take exactly two words, the time and the name; the others take
        // three.
        const size_t expected = kind->maximum == 0 ? 2 : 3;
        // Example: "100 charge 3" fails with "takes a value from 0 to 2", and "100 dpi-button 1"
        // fails with "takes no value".
        if (parts.size() != expected ||
            (expected == 3 && !ParseNumber(parts[2], kind->maximum, event.value))) {
            return Events::Failure(where + "\"" + parts[1] + "\" takes " +
                                   (expected == 2
                                        ? std::string("no value")
                                        : "a value from 0 to " + std::to_string(kind->maximum)));
        }
        events.push_back(event);
    }
    // A stable sort keeps events with the same time in the order the lines gave them.
    std::stable_sort(
        events.begin(), events.end(),
        [](const MouseScriptEvent& a, const MouseScriptEvent& b) { return a.atMs < b.atMs; });
    return events;
}

void PlayMouseScriptEvent(VirtualMouse& mouse, const MouseScriptEvent& event,
                          const std::vector<uint16_t>& products) {
    using Kind = MouseScriptEvent::Kind;
    switch (event.kind) {
        case Kind::DpiButton:
            mouse.PressDpiButton();
            break;
        case Kind::PollingButton:
            mouse.PressPollingButton();
            break;
        case Kind::Unplug:
            // Only products in `products` are touched. "unplug receiver" on a mouse started with
            // only the wired product does nothing.
            for (uint16_t product : products) {
                if (ScriptNames(event.value, product))
                    mouse.Unplug(product);
            }
            break;
        case Kind::Plug:
            for (uint16_t product : products) {
                if (ScriptNames(event.value, product))
                    mouse.Plug(product);
            }
            break;
        case Kind::Online:
            mouse.SetMouseAwake(event.value != 0);
            break;
        case Kind::Battery:
            // The charge state is read back and passed again, so only the level changes; the
            // charge case below keeps the level in the same way.
            mouse.SetBattery(static_cast<uint8_t>(event.value), mouse.ChargeState());
            break;
        case Kind::Charge:
            mouse.SetBattery(mouse.BatteryLevel(), static_cast<uint8_t>(event.value));
            break;
    }
}

}  // namespace ostrel
