/*
 * A table of control-notification handlers. Each entry covers an inclusive range of ids, one event
 * code and, optionally, one wParam. Add rejects an entry with an empty range, with no handler, or
 * that overlaps an existing entry. Because of that, Dispatch can call the first matching entry
 * knowing no other entry would take the notification.
 */
#include "ui/notification_map.h"

#include <algorithm>
#include <utility>

namespace ostrel::ui {

bool NotificationMap::Entry::Takes(int id, int eventCode,
                                   std::optional<std::uintptr_t> param) const {
    if (id < firstId || id > lastId || eventCode != code) {
        return false;
    }
    // An entry without a wParam takes every wParam. An entry with one takes only queries carrying
    // that same value, and a query without a wParam never matches it.
    return !wParam || wParam == param;
}

bool NotificationMap::Add(Entry entry) {
    if (entry.firstId > entry.lastId || !entry.handler) {
        return false;
    }
    const bool overlaps = std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        // The ranges 10–20 and 15–30 meet because 10 ≤ 30 and 15 ≤ 20.
        const bool idsMeet = e.firstId <= entry.lastId && entry.firstId <= e.lastId;
        // Two entries for different wParams of one id take different notifications.
        const bool paramsMeet = !e.wParam || !entry.wParam || e.wParam == entry.wParam;
        return idsMeet && e.code == entry.code && paramsMeet;
    });
    if (overlaps) {
        return false;
    }
    m_entries.push_back(std::move(entry));
    return true;
}

bool NotificationMap::Bind(int id, int code, Handler handler) {
    return Add({id, id, code, std::nullopt, std::move(handler)});
}

bool NotificationMap::BindWithParam(int id, std::uintptr_t wParam, int code, Handler handler) {
    return Add({id, id, code, wParam, std::move(handler)});
}

bool NotificationMap::BindRange(int firstId, int lastId, int code, Handler handler) {
    return Add({firstId, lastId, code, std::nullopt, std::move(handler)});
}

bool NotificationMap::Dispatch(const Notification& notification) const {
    for (const Entry& entry : m_entries) {
        if (entry.Takes(notification.id, notification.code, notification.wParam)) {
            // A copy: the handler may bind entries itself.
            const Handler handler = entry.handler;
            handler(notification);
            return true;
        }
    }
    return false;
}

bool NotificationMap::Handles(int id, int code, std::optional<std::uintptr_t> wParam) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.Takes(id, code, wParam); });
}

}  // namespace ostrel::ui
