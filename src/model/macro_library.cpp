/*
 * Keeps the three-stage macro tree as a map from one integer key to its item, so only occupied
 * places are stored and map order equals file order. KeyOf and LocationOfKey convert between
 * locations and keys by treating the stage and the three indices as base-60 digits. Row queries,
 * subtree removal and searches therefore become key-range scans over the ordered map. The
 * MacroLocation helpers build sibling and child locations in normalized form, so their keys fall
 * inside the expected ranges.
 */
#include "model/macro_library.h"

#include <utility>

namespace ostrel {
namespace {

// One stage spans 60 × 60 × 60 = 216000 keys, one top-level place 3600 and one stage-1 place 60.
constexpr uint32_t kRow = kMacroRowPlaces;
constexpr uint32_t kStage1Span = kRow;               // keys one stage-1 place covers
constexpr uint32_t kStage0Span = kRow * kRow;        // keys one top-level place covers
constexpr uint32_t kStageSpan = kRow * kRow * kRow;  // keys of a whole stage

bool IndexInRange(int32_t index) {
    return index >= 0 && index < kMacroRowPlaces;
}

// A range of keys, both ends included.
struct KeyRange {
    uint32_t first;
    uint32_t last;
};

}  // namespace

// Stage -1 passes here, so Nothing() is in range but is not a place.
bool MacroLocation::InRange() const {
    return stage >= kNoStage && stage < kMacroStageCount && IndexInRange(stage0Index) &&
           IndexInRange(stage1Index) && IndexInRange(stage2Index);
}

bool MacroLocation::IsPlace() const {
    return InRange() && stage != kNoStage;
}

// Any stage other than 0 or 1 reads stage2Index, which is why this is only for places.
int32_t MacroLocation::Index() const {
    return stage == 0 ? stage0Index : stage == 1 ? stage1Index : stage2Index;
}

// Normalizing first zeroes the deeper indices, so the sibling's key lies in the same row's key
// range.
MacroLocation MacroLocation::Sibling(int32_t index) const {
    MacroLocation sibling = Normalized();
    (stage == 0   ? sibling.stage0Index
     : stage == 1 ? sibling.stage1Index
                  : sibling.stage2Index) = index;
    return sibling;
}

MacroLocation MacroLocation::Child(int32_t index) const {
    MacroLocation child = Normalized();
    child.stage = stage + 1;
    (stage == 0 ? child.stage1Index : child.stage2Index) = index;
    return child;
}

// A Nothing location keeps stage -1 with all indices 0.
MacroLocation MacroLocation::Normalized() const {
    return {stage, stage >= 0 ? stage0Index : 0, stage >= 1 ? stage1Index : 0,
            stage >= 2 ? stage2Index : 0};
}

MacroItem MacroItem::Folder(std::u16string name, bool open) {
    MacroItem item;
    item.name = std::move(name);
    item.isFolder = true;
    item.isOpen = open;
    return item;
}

MacroItem MacroItem::Macro(MacroRecord record) {
    MacroItem item;
    item.name = record.name;
    item.macro = std::move(record);
    return item;
}

void MacroLibrary::Clear() {
    m_items.clear();
    nextIdentifier = 0;
    selection = MacroLocation::Nothing();
}

// Example: stage 1, top index 2 and stage-1 index 5 give 216000 + 2 × 3600 + 5 × 60 = 223500.
uint32_t MacroLibrary::KeyOf(const MacroLocation& place) {
    const MacroLocation p = place.Normalized();
    return uint32_t(p.stage) * kStageSpan + uint32_t(p.stage0Index) * kStage0Span +
           uint32_t(p.stage1Index) * kStage1Span + uint32_t(p.stage2Index);
}

// Reverses KeyOf: 223500 / 216000 = 1, 223500 / 3600 % 60 = 62 % 60 = 2, 223500 / 60 % 60 = 3725 %
// 60 = 5, and 223500 % 60 = 0.
MacroLocation MacroLibrary::LocationOfKey(uint32_t key) {
    return {int32_t(key / kStageSpan), int32_t(key / kStage0Span % kRow),
            int32_t(key / kStage1Span % kRow), int32_t(key % kRow)};
}

const MacroItem* MacroLibrary::At(const MacroLocation& location) const {
    if (!location.IsPlace())
        return nullptr;
    const auto found = m_items.find(KeyOf(location));
    return found == m_items.end() ? nullptr : &found->second;
}

// Reuses the const lookup and drops const from its result, since this library itself is not const.
MacroItem* MacroLibrary::At(const MacroLocation& location) {
    return const_cast<MacroItem*>(std::as_const(*this).At(location));
}

bool MacroLibrary::Place(const MacroLocation& location, MacroItem item) {
    if (!location.IsPlace() || item.name.empty())
        return false;
    // A macro never counts as open, and its record's name is kept equal to the item's name.
    if (!item.isFolder) {
        item.isOpen = false;
        item.macro.name = item.name;
    }
    // Replaces an occupant without touching the places under it.
    m_items.insert_or_assign(KeyOf(location), std::move(item));
    return true;
}

bool MacroLibrary::Remove(const MacroLocation& location) {
    if (!location.IsPlace())
        return false;
    const MacroLocation place = location.Normalized();
    // The place itself is erased first, then its subtree; the result is true if either step erased
    // anything.
    bool removed = m_items.erase(KeyOf(place)) != 0;
    // A folder's subtree: its rows at the deeper stages are contiguous key ranges.
    std::vector<KeyRange> below;
    // A top-level place owns 3600 keys at each deeper stage; index 2, for example, owns 223200 to
    // 226799 at stage 1.
    const uint32_t top = uint32_t(place.stage0Index) * kStage0Span;
    if (place.stage == 0) {
        below.push_back({kStageSpan + top, kStageSpan + top + kStage0Span - 1});
        below.push_back({2 * kStageSpan + top, 2 * kStageSpan + top + kStage0Span - 1});
    } else if (place.stage == 1) {
        // A stage-1 place owns only the 60 keys of its own stage-2 row; a stage-2 place has
        // nothing below it.
        const uint32_t first = 2 * kStageSpan + top + uint32_t(place.stage1Index) * kStage1Span;
        below.push_back({first, first + kStage1Span - 1});
    }
    for (const KeyRange& range : below) {
        const auto begin = m_items.lower_bound(range.first);
        const auto end = m_items.upper_bound(range.last);
        removed = removed || begin != end;
        m_items.erase(begin, end);
    }
    // Drops the selection when it pointed into what was just removed.
    if (removed && At(selection) == nullptr)
        selection = MacroLocation::Nothing();
    return removed;
}

bool MacroLibrary::Rename(const MacroLocation& location, std::u16string name) {
    MacroItem* item = At(location);
    if (item == nullptr || name.empty())
        return false;
    // A folder's record is left alone; only a macro carries the name in both places.
    if (!item->isFolder)
        item->macro.name = name;
    item->name = std::move(name);
    return true;
}

std::vector<MacroLocation> MacroLibrary::RowOf(const MacroLocation& place) const {
    std::vector<MacroLocation> row;
    if (!place.IsPlace())
        return row;
    // Siblings 0 and 59 bound the row's key range, and upper_bound keeps an occupant at index 59.
    const auto begin = m_items.lower_bound(KeyOf(place.Sibling(0)));
    const auto end = m_items.upper_bound(KeyOf(place.Sibling(kMacroRowPlaces - 1)));
    for (auto it = begin; it != end; ++it)
        row.push_back(LocationOfKey(it->first));
    return row;
}

std::optional<int32_t> MacroLibrary::FirstFreeIndex(const MacroLocation& place) const {
    // Walks the occupied indices in order and stops at the first gap: indices 0, 1 and 3 give 2.
    // For a non-place the row is empty, and the IsPlace check returns none.
    int32_t index = 0;
    for (const MacroLocation& used : RowOf(place)) {
        if (used.Index() != index)
            break;
        ++index;
    }
    if (index >= kMacroRowPlaces || !place.IsPlace())
        return std::nullopt;
    return index;
}

bool MacroLibrary::RowHasName(const MacroLocation& place, std::u16string_view name) const {
    for (const MacroLocation& used : RowOf(place)) {
        // RowOf yields only occupied places, so At never returns null here.
        if (At(used)->name == name)
            return true;
    }
    return false;
}

std::vector<const MacroItem*> MacroLibrary::MacrosAtOrUnder(const MacroLocation& place) const {
    std::vector<const MacroItem*> macros;
    const MacroItem* item = At(place);
    if (item == nullptr)
        return macros;
    if (!item->isFolder)
        macros.push_back(item);
    // A stage-2 place has no children; stages 0 and 1 recurse through their child row, so a
    // top-level folder collects its whole subtree depth first.
    if (place.stage + 1 >= kMacroStageCount)
        return macros;
    for (const MacroLocation& child : RowOf(place.Child(0))) {
        for (const MacroItem* macro : MacrosAtOrUnder(child))
            macros.push_back(macro);
    }
    return macros;
}

std::optional<MacroLocation> MacroLibrary::FindMacro(uint32_t identifier) const {
    // The key order is stage by stage, which is the order of the slot assignment's search.
    for (const auto& [key, item] : m_items) {
        // Folders are skipped even if their record holds the identifier.
        if (!item.isFolder && item.macro.identifier == identifier)
            return LocationOfKey(key);
    }
    return std::nullopt;
}

MacroRecord* MacroLibrary::CurrentMacro() {
    // Null when nothing is selected, when the selected place is free, or when it holds a folder.
    MacroItem* item = At(selection);
    return item != nullptr && !item->isFolder ? &item->macro : nullptr;
}

}  // namespace ostrel
