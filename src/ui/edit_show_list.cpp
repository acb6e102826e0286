/*
 * Builds the visible rows of the macro library tree and draws, scrolls and selects among them. The
 * rows are never stored: LibraryRows walks the library again for each draw, count, press and
 * lookup, so opening or closing a folder shows on the next paint. The list keeps only two indices
 * into that flat list, the first visible row and the selected row. SelectAt writes the matching
 * location into the library's selection so the two stay in step, and the mouse handlers flip a
 * folder's isOpen flag in the library itself.
 */
#include "ui/edit_show_list.h"

#include <algorithm>
#include <utility>

#include "ui/host.h"
#include "ui/skin_painter.h"
#include "ui/toolkit_context.h"

namespace ostrel::ui {

namespace {

constexpr ColorRef kListBackground = Rgb(75, 75, 75);
constexpr ColorRef kSelectedRow = Rgb(53, 160, 222);
constexpr ColorRef kNameColor = Rgb(255, 255, 255);
// Between the row and the list's sides, and between a folder picture and its name.
constexpr int kRowInset = 2;
constexpr int kFolderGap = 3;
// Half a row more than the height: a last row cut at the bottom still counts.
constexpr int kPartRow = 10;
// An open folder whose location stage is above this value is listed, but without its children.
constexpr int kDeepestFolderStage = 1;

// Depth first: each item is pushed before its children, so a folder's contents follow it directly
// and come before its next sibling. Locations that At does not resolve are skipped.
void AddRows(const MacroLibrary& library, const MacroLocation& rowPlace, int level,
             std::vector<LibraryRow>& rows) {
    for (const MacroLocation& place : library.RowOf(rowPlace)) {
        const MacroItem* item = library.At(place);
        if (item == nullptr) {
            continue;
        }
        rows.push_back({place, level, item->isFolder, item->isFolder && item->isOpen, item->name});
        if (item->isFolder && item->isOpen && place.stage <= kDeepestFolderStage) {
            AddRows(library, place.Child(0), level + 1, rows);
        }
    }
}

}  // namespace

std::vector<LibraryRow> LibraryRows(const MacroLibrary& library) {
    std::vector<LibraryRow> rows;
    // The walk starts at the top row, at level 0.
    AddRows(library, MacroLocation::Top(0), 0, rows);
    return rows;
}

// The rows are rebuilt and compared by location, so a selection inside a closed folder gives -1.
int SelectedLibraryRow(const MacroLibrary& library) {
    const std::vector<LibraryRow> rows = LibraryRows(library);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].location == library.selection) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

CEditShowList::CEditShowList(WindowHandle parent, int id, int left, int top, int right, int bottom,
                             std::u16string text, int visible, int shown, int disabled)
    : CControlBase(parent, id, left, top, right, bottom, std::move(text), visible, shown, disabled,
                   1) {}

bool CEditShowList::LoadFolderOpenImage(const std::filesystem::path& file) {
    return m_folderOpen.LoadFile(file);
}

bool CEditShowList::LoadFolderClosedImage(const std::filesystem::path& file) {
    return m_folderClosed.LoadFile(file);
}

// Scroll and selection are reset because the old indices referred to the previous tree.
void CEditShowList::Bind(MacroLibrary* library) {
    m_library = library;
    m_firstVisible = 0;
    m_selected = -1;
    InvalidateSelf();
}

int CEditShowList::RowCount() const {
    return m_library != nullptr ? static_cast<int>(LibraryRows(*m_library).size()) : 0;
}

int CEditShowList::RowPixels() const {
    // At least one pixel, so RowsThatFit and RowAt never divide by zero at a tiny scale.
    return std::max(1, Scaled(kRowHeight));
}

int CEditShowList::RowsThatFit() const {
    // Example at scale 1: a height of 110 gives (110 + 10) / 20 = 6 rows, the sixth of them half
    // shown, while a height of 105 gives 5.
    return (GetBounds().Height() + Scaled(kPartRow)) / RowPixels();
}

int CEditShowList::RowAt(int y) const {
    // Integer division of the offset from the list's top, plus the scroll. The result is not
    // bounds-checked; callers compare it with the row count.
    return (y - GetBounds().top) / RowPixels() + m_firstVisible;
}

void CEditShowList::SetFirstVisibleRow(int row) {
    if (row != m_firstVisible) {
        m_firstVisible = row;
        InvalidateSelf();
    }
}

void CEditShowList::SetSelectedRow(int row) {
    if (row != m_selected) {
        m_selected = row;
        InvalidateSelf();
    }
}

void CEditShowList::EnsureVisible() {
    const int rows = RowCount();
    const int fit = RowsThatFit();
    int first = m_firstVisible;
    if (m_selected < 0) {
        // With nothing selected, the current scroll is kept unless every row fits.
        if (rows <= fit) {
            first = 0;
        }
    } else if (m_selected < first) {
        first = m_selected;
    } else if (m_selected >= first + fit) {
        first = m_selected - fit + 1;
    }
    // Example: 12 rows, 5 fit, row 9 selected, first row 0. First becomes 9 - 5 + 1 = 5, and the
    // clamp to 12 - 5 = 7 keeps it. With fewer rows than fit, the bound goes negative and first
    // becomes 0.
    SetFirstVisibleRow(std::max(0, std::min(first, rows - fit)));
}

int CEditShowList::FolderImageWidth() const {
    // The closed picture is preferred; the open one is used when the closed one has no width, such
    // as when it is not loaded.
    return m_folderClosed.Width() > 0 ? m_folderClosed.Width() : m_folderOpen.Width();
}

void CEditShowList::SelectAt(int y) {
    const std::vector<LibraryRow> rows =
        m_library != nullptr ? LibraryRows(*m_library) : std::vector<LibraryRow>{};
    const int row = RowAt(y);
    if (row >= 0 && row < static_cast<int>(rows.size())) {
        m_selected = row;
        m_library->selection = rows[static_cast<size_t>(row)].location;
    } else {
        m_selected = -1;
        if (m_library != nullptr) {
            m_library->selection = MacroLocation::Nothing();
        }
    }
}

void CEditShowList::Draw(SkinPainter& painter, Rect /*clip*/) {
    const Rect bounds = GetBounds();
    // The last row may be cut off by the list's bottom edge.
    const ClipScope inside(painter, bounds);
    painter.FillRect(bounds, kListBackground);
    if (m_library == nullptr) {
        return;
    }
    const std::vector<LibraryRow> rows = LibraryRows(*m_library);
    const double scale = UiScale();
    const int rowPixels = RowPixels();
    const int inset = Scaled(kRowInset);
    // The indent per level is the picture width plus the gap, in design pixels, scaled once. For
    // example, a 16 px picture at scale 1.5 gives (16 + 3) × 1.5 = 28 px.
    const int levelIndent = static_cast<int>((FolderImageWidth() + kFolderGap) * scale);
    const int fit = RowsThatFit();
    // Only the rows that fit from the first visible one are drawn. Indices past the end are
    // skipped, so a short list leaves plain background.
    for (int i = 0; i < fit; ++i) {
        const int index = m_firstVisible + i;
        if (index < 0 || index >= static_cast<int>(rows.size())) {
            continue;
        }
        const LibraryRow& row = rows[static_cast<size_t>(index)];
        Rect rect{bounds.left + inset, bounds.top + i * rowPixels, bounds.right - inset,
                  bounds.top + (i + 1) * rowPixels};
        if (index == m_selected) {
            painter.FillRect(rect, kSelectedRow);
        }
        rect.left += levelIndent * row.level;
        if (row.isFolder) {
            const SkinImage& picture = row.isOpen ? m_folderOpen : m_folderClosed;
            // The picture is placed one scaled pixel below the row's top.
            const int top = rect.top + Scaled(1);
            painter.DrawImage(
                picture, {rect.left, top, rect.left + static_cast<int>(picture.Width() * scale),
                          top + static_cast<int>(picture.Height() * scale)});
            // A folder's name starts one more indent to the right, past its picture.
            rect.left += levelIndent;
        }
        painter.DrawText(row.name, rect, kDtWordEllipsis | kDtSingleLine | kDtVCenter, kNameColor,
                         Font());
    }
}

bool CEditShowList::OnMouseMove(unsigned /*flags*/, int x, int y) {
    return StandardMouseMove(x, y);
}

bool CEditShowList::OnLButtonDown(unsigned /*flags*/, int x, int y) {
    if (Disabled() || !Contains(x, y)) {
        return false;
    }
    SetState(kStatePressed);
    SelectAt(y);
    // A selection here means SelectAt found rows, so the library is bound.
    if (m_selected >= 0) {
        std::vector<LibraryRow> rows = LibraryRows(*m_library);
        const LibraryRow& row = rows[static_cast<size_t>(m_selected)];
        // The toggle area is measured from the list's left edge: picture width × scale × (level +
        // 1). With a 16 px picture, scale 1 and level 1, it is the first 32 px.
        const int hitWidth = static_cast<int>(FolderImageWidth() * UiScale() * (row.level + 1));
        if (row.isFolder && x - GetBounds().left < hitWidth) {
            if (MacroItem* item = m_library->At(row.location)) {
                item->isOpen = !item->isOpen;
            }
        }
    }
    return true;
}

bool CEditShowList::OnLButtonUp(unsigned /*flags*/, int x, int y) {
    return StandardLButtonUp(x, y);
}

bool CEditShowList::OnLButtonDblClk(unsigned /*flags*/, int x, int y) {
    if (Disabled()) {
        return false;
    }
    if (!Contains(x, y)) {
        // Outside the list, the state returns to normal and SetState's result is passed back.
        return SetState(kStateNormal);
    }
    SetState(kStateHover);
    const std::vector<LibraryRow> rows =
        m_library != nullptr ? LibraryRows(*m_library) : std::vector<LibraryRow>{};
    const int index = RowAt(y);
    if (index < 0 || index >= static_cast<int>(rows.size())) {
        return true;
    }
    // Only folders open and close; a macro row is reported all the same.
    if (MacroItem* item = m_library->At(rows[static_cast<size_t>(index)].location);
        item != nullptr && item->isFolder) {
        item->isOpen = !item->isOpen;
    }
    // Repaints whether or not a folder was toggled, since the hover state changed.
    InvalidateSelf();
    FireEvent(onDoubleClick);
    return true;
}

bool CEditShowList::OnRButtonUp(unsigned /*flags*/, int x, int y) {
    if (Disabled() || !Contains(x, y)) {
        return false;
    }
    SelectAt(y);
    InvalidateSelf();
    // The selection is made before the event, so the handler sees the clicked row as selected.
    FireEvent(onRightClick, Point{x, y});
    return true;
}

// A set onRightClick also counts as a handler.
bool CEditShowList::HasEventHandlers() const {
    return CControlBase::HasEventHandlers() || onRightClick;
}

void CEditShowList::ReleaseImages() {
    m_folderOpen.Release();
    m_folderClosed.Release();
}

}  // namespace ostrel::ui
