#pragma once

#include <array>
#include <optional>

namespace ostrel::app {

// The six section tabs of the main window; each shows its section while it is checked.
inline constexpr int kSectionTabCount = 6;
inline constexpr std::array<int, kSectionTabCount> kSectionTabIds = {3001, 3002, 3003,
                                                                     3004, 3011, 3012};

// Which tabs are checked, in the order of kSectionTabIds.
using SectionTabState = std::array<bool, kSectionTabCount>;

// The tabs after a click on `clickedId`, which has already toggled itself in `state`: a tab that
// was checked keeps the first checked tab of its priority list open beside it and closes the
// rest, so that at most two sections stay open; with none of its list open nothing else changes,
// and a tab that was unchecked changes no other. An id that is no section tab changes nothing.
SectionTabState SectionTabsAfterClick(int clickedId, SectionTabState state);

// The position of `id` in kSectionTabIds.
std::optional<int> SectionTabIndex(int id);

}  // namespace ostrel::app
