#include "app/section_tabs.h"

#include "pages/header_page.h"

namespace ostrel::app {

// The tabs are in the order of the pages' sections.
static_assert(kSectionTabCount == pages::kSectionCount);

std::optional<int> SectionTabIndex(int id) {
    for (int i = 0; i < kSectionTabCount; ++i)
        if (kSectionTabIds[i] == id)
            return i;
    return std::nullopt;
}

SectionTabState SectionTabsAfterClick(int clickedId, SectionTabState state) {
    const std::optional<int> clicked = SectionTabIndex(clickedId);
    if (!clicked)
        return state;
    return pages::SectionsAfterClick(static_cast<pages::Section>(*clicked), state);
}

}  // namespace ostrel::app
