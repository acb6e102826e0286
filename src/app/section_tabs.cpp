#include "app/section_tabs.h"

namespace ostrel::app {
namespace {

constexpr int kIdDpi = 3001;
constexpr int kIdLighting = 3002;
constexpr int kIdPollingRate = 3004;
constexpr int kIdLiftOff = 3011;

// Which open tab stays beside the clicked one, first match wins.
std::array<int, 3> PriorityList(int clickedId) {
    switch (clickedId) {
        case kIdDpi:
            return {kIdLighting, kIdPollingRate, kIdLiftOff};
        case kIdLighting:
            return {kIdDpi, kIdPollingRate, kIdLiftOff};
        case kIdPollingRate:
            return {kIdDpi, kIdLighting, kIdLiftOff};
        default:  // pointer, lift-off, debounce
            return {kIdDpi, kIdLighting, kIdPollingRate};
    }
}

}  // namespace

std::optional<int> SectionTabIndex(int id) {
    for (int i = 0; i < kSectionTabCount; ++i)
        if (kSectionTabIds[i] == id)
            return i;
    return std::nullopt;
}

SectionTabState SectionTabsAfterClick(int clickedId, SectionTabState state) {
    const std::optional<int> clicked = SectionTabIndex(clickedId);
    if (!clicked || !state[*clicked])
        return state;
    for (int candidate : PriorityList(clickedId)) {
        const int kept = *SectionTabIndex(candidate);
        if (!state[kept])
            continue;
        for (int i = 0; i < kSectionTabCount; ++i)
            state[i] = i == *clicked || i == kept;
        return state;
    }
    return state;
}

}  // namespace ostrel::app
