#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ostrel::ui {

// One notification of a control: the control's id (the message number), wParam and the event
// code (lParam).
struct Notification {
    int id = 0;
    std::uintptr_t wParam = 0;
    int code = 0;
};

// Where the control notifications of a dialog go: each entry binds a control id, or a range of
// ids, and one event code to a handler; an entry may also ask for one wParam, for controls that
// share an id and tell themselves apart by it. Codes that no entry binds are ignored, as a
// handler ignores the codes it does not list. UI thread only.
class NotificationMap {
public:
    using Handler = std::function<void(const Notification&)>;

    // Binds (`id`, `code`). Returns false and binds nothing when an entry already takes a
    // notification this one would: each notification has at most one handler.
    bool Bind(int id, int code, Handler handler);
    // Binds (`id`, `code`) for notifications that carry `wParam` only.
    bool BindWithParam(int id, std::uintptr_t wParam, int code, Handler handler);
    // Binds every id from `firstId` to `lastId` (inclusive) with `code`; the handler tells them
    // apart by Notification::id.
    bool BindRange(int firstId, int lastId, int code, Handler handler);

    // Calls the handler of the notification and returns true; false when no entry takes it.
    bool Dispatch(const Notification& notification) const;
    // Whether an entry takes the notification (id, code) with `wParam`; without `wParam` only
    // entries that take any wParam count.
    bool Handles(int id, int code, std::optional<std::uintptr_t> wParam = std::nullopt) const;

private:
    struct Entry {
        int firstId;
        int lastId;
        int code;
        std::optional<std::uintptr_t> wParam;
        Handler handler;

        bool Takes(int id, int eventCode, std::optional<std::uintptr_t> param) const;
    };

    bool Add(Entry entry);

    std::vector<Entry> m_entries;
};

}  // namespace ostrel::ui
