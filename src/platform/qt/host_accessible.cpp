/*
 * Exposes each host window's client-described controls to Qt accessibility, so screen readers can
 * walk, read and operate them. A factory makes one window interface per HostWidget. That interface
 * takes a snapshot of the client's accessible tree at most once per event-loop turn and indexes
 * its nodes by key. Part interfaces hold only a key and look their node up in that snapshot on
 * every call. Action, value and text requests are queued until the request returns, carried out
 * through the host as pointer gestures or text sets, and then Refresh compares the new tree with
 * what was last reported and sends the differences as Qt accessibility events.
 */
#include "platform/qt/host_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/qt/host_widget.h"
#include "platform/qt/qt_host.h"
#include "ui/accessible.h"
#include "ui/window_client.h"

namespace ostrel::platform {

namespace {

// Copies the UTF-16 code units as they are, so lengths and offsets stay counted in code units on
// both sides.
QString ToQString(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Each listed role has its Qt counterpart; a value outside the listed cases falls through to
// Client.
QAccessible::Role ToQtRole(ui::AccessibleRole role) {
    switch (role) {
        case ui::AccessibleRole::Frame:
            return QAccessible::Window;
        case ui::AccessibleRole::Dialog:
            return QAccessible::Dialog;
        case ui::AccessibleRole::PopupMenu:
            return QAccessible::PopupMenu;
        case ui::AccessibleRole::PushButton:
            return QAccessible::PushButton;
        case ui::AccessibleRole::CheckBox:
            return QAccessible::CheckBox;
        case ui::AccessibleRole::RadioButton:
            return QAccessible::RadioButton;
        case ui::AccessibleRole::PageTab:
            return QAccessible::PageTab;
        case ui::AccessibleRole::ComboBox:
            return QAccessible::ComboBox;
        case ui::AccessibleRole::Link:
            return QAccessible::Link;
        case ui::AccessibleRole::Slider:
            return QAccessible::Slider;
        case ui::AccessibleRole::Dial:
            return QAccessible::Dial;
        case ui::AccessibleRole::ScrollBar:
            return QAccessible::ScrollBar;
        case ui::AccessibleRole::ProgressBar:
            return QAccessible::ProgressBar;
        case ui::AccessibleRole::Label:
            return QAccessible::StaticText;
        case ui::AccessibleRole::Picture:
            return QAccessible::Graphic;
        case ui::AccessibleRole::List:
            return QAccessible::List;
        case ui::AccessibleRole::ListItem:
            return QAccessible::ListItem;
        case ui::AccessibleRole::MenuItem:
            return QAccessible::MenuItem;
        case ui::AccessibleRole::Separator:
            return QAccessible::Separator;
        case ui::AccessibleRole::EditableText:
            return QAccessible::EditableText;
    }
    return QAccessible::Client;
}

// ActionName feeds both actionNames and doAction, so the name a reader is offered is exactly the
// one doAction accepts; None gives an empty name.
QString ActionName(ui::AccessibleAction action) {
    switch (action) {
        case ui::AccessibleAction::Press:
            return QAccessibleActionInterface::pressAction();
        case ui::AccessibleAction::Toggle:
            return QAccessibleActionInterface::toggleAction();
        case ui::AccessibleAction::ShowMenu:
            return QAccessibleActionInterface::showMenuAction();
        case ui::AccessibleAction::None:
            break;
    }
    return {};
}

// The Qt states of a part's state bits.
QAccessible::State ToQtState(unsigned states) {
    QAccessible::State state;
    state.checkable = (states & ui::kAccessibleCheckable) != 0;
    state.checked = (states & ui::kAccessibleChecked) != 0;
    state.selectable = (states & ui::kAccessibleSelectable) != 0;
    state.selected = (states & ui::kAccessibleSelected) != 0;
    state.disabled = (states & ui::kAccessibleDisabled) != 0;
    state.expandable = (states & ui::kAccessibleExpandable) != 0;
    // Expanded counts only on an expandable part, and collapsed is set only for an expandable part
    // that is not expanded. For example, the bit Expanded without Expandable gives neither
    // expanded nor collapsed.
    state.expanded = state.expandable && (states & ui::kAccessibleExpanded) != 0;
    state.collapsed = state.expandable && !state.expanded;
    state.hasPopup = (states & ui::kAccessibleHasPopup) != 0;
    return state;
}

// Which states differ between two sets of bits, as Qt names them.
QAccessible::State ChangedStates(unsigned before, unsigned after) {
    // Only the five states that can change at run time are compared; the rest stay false, so a
    // state-change event names only these. For example, before = Checked and after = 0 gives
    // changed.checked alone.
    const QAccessible::State old = ToQtState(before);
    const QAccessible::State now = ToQtState(after);
    QAccessible::State changed;
    changed.checked = old.checked != now.checked;
    changed.selected = old.selected != now.selected;
    changed.disabled = old.disabled != now.disabled;
    changed.expanded = old.expanded != now.expanded;
    changed.collapsed = old.collapsed != now.collapsed;
    return changed;
}

// Declared ahead because the part's methods call into the window, which is defined after the part.
class HostWindowAccessible;

// One part of a host window. It holds only its key and asks the window for the part's present
// description on every call, so it is never out of date; it stays valid while the part is shown.
class HostPartAccessible : public QAccessibleInterface,
                           public QAccessibleActionInterface,
                           public QAccessibleValueInterface,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    // The window reference stays valid for the part's whole life, because the window deletes every
    // part it registered in Refresh or in its destructor.
    HostPartAccessible(HostWindowAccessible& window, ui::AccessibleKey key)
        : m_window(window), m_key(key) {}

    bool isValid() const override;
    // Parts have no QObject; the window's indexOfChild relies on this null to tell parts from
    // popups, which have one.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    // Edits from assistive technology arrive through the editable-text interface instead.
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& /*actionName*/) const override { return {}; }

    // QAccessibleValueInterface
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    // Values are whole numbers: setCurrentValue rounds to an int before queueing.
    QVariant minimumStepSize() const override { return 1; }

    // QAccessibleTextInterface, for a text field: its text with the caret at the end and no
    // selection.
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    // The caret is reported at the end of the field, one past its last code unit.
    int cursorPosition() const override { return characterCount(); }
    void setCursorPosition(int /*position*/) override {}
    QString text(int startOffset, int endOffset) const override;
    // Counted in UTF-16 code units of the present field text; 0 for parts that are not text
    // fields.
    int characterCount() const override { return static_cast<int>(FieldText().size()); }
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // QAccessibleEditableTextInterface: each edit replaces the field's whole text, as typing it
    // would.
    void deleteText(int startOffset, int endOffset) override {
        // Deleting is replacing the range with nothing, so it goes through the same checks and
        // queueing as replaceText.
        replaceText(startOffset, endOffset, {});
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override;

    // Used by indexOfChild on both classes to match a part by key and owning window.
    const ui::AccessibleKey& Key() const { return m_key; }
    const HostWindowAccessible& Window() const { return m_window; }

private:
    const ui::AccessibleNode* Node() const;
    // The text of a text field; empty for other parts.
    QString FieldText() const;

    HostWindowAccessible& m_window;
    ui::AccessibleKey m_key;
};

// A host window: its role from its client, its name from its title (QAccessibleWidget), its
// children the client's parts and then the open popups it owns.
class HostWindowAccessible : public QAccessibleWidget {
public:
    // Qt's accessibility layer creates this through HostWindowFactory when it first asks for the
    // widget's interface.
    explicit HostWindowAccessible(HostWidget* widget) : QAccessibleWidget(widget) {}

    // Removes every part interface from Qt's registry, so none is left that refers to this
    // destroyed window.
    ~HostWindowAccessible() override {
        for (const auto& [key, id] : m_partIds) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    QAccessible::Role role() const override {
        // Without a client, because the widget has no host or the host has no client for it, the
        // window is reported as a plain Window.
        return Client() != nullptr ? ToQtRole(Snapshot().role) : QAccessible::Window;
    }

    QAccessibleInterface* parent() const override {
        // A popup belongs to the window that owns it, whose last parts the open popups are.
        const QWidget* w = widget();
        // Only a Popup-type widget with a parent widget is reparented; every other window keeps
        // QAccessibleWidget's usual parent.
        if (w->windowType() == Qt::Popup && w->parentWidget() != nullptr) {
            return QAccessible::queryAccessibleInterface(w->parentWidget());
        }
        return QAccessibleWidget::parent();
    }

    int childCount() const override {
        // Parts come first and popups after, the same order child and indexOfChild use.
        return static_cast<int>(Snapshot().children.size() + Popups().size());
    }

    // For example, with 3 parts and 2 popups, index 2 is the last part, index 3 is popup 0, index
    // 4 is popup 1, and index 5 gives null.
    QAccessibleInterface* child(int index) const override {
        const std::vector<ui::AccessibleNode>& parts = Snapshot().children;
        if (index < 0) {
            return nullptr;
        }
        if (static_cast<size_t>(index) < parts.size()) {
            return Part(parts[static_cast<size_t>(index)].key);
        }
        const std::vector<QWidget*> popups = Popups();
        const size_t popup = static_cast<size_t>(index) - parts.size();
        return popup < popups.size() ? QAccessible::queryAccessibleInterface(popups[popup])
                                     : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        const std::vector<ui::AccessibleNode>& parts = Snapshot().children;
        if (const auto* part = dynamic_cast<const HostPartAccessible*>(child)) {
            for (size_t i = 0; i < parts.size(); ++i) {
                // The window check stops a part of another window that happens to have an equal
                // key from matching here.
                if (&part->Window() == this && parts[i].key == part->Key()) {
                    return static_cast<int>(i);
                }
            }
            return -1;
        }
        const std::vector<QWidget*> popups = Popups();
        for (size_t i = 0; i < popups.size(); ++i) {
            // Popups are matched by their widget, the object their own interface reports.
            if (child->object() == popups[i]) {
                return static_cast<int>(parts.size() + i);
            }
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        // x and y are screen coordinates, the same space ScreenRect maps part rectangles into.
        const QPoint screen(x, y);
        // Popups lie above the window; among the parts the last drawn is on top.
        const std::vector<QWidget*> popups = Popups();
        for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
            if ((*it)->geometry().contains(screen)) {
                return QAccessible::queryAccessibleInterface(*it);
            }
        }
        const std::vector<ui::AccessibleNode>& parts = Snapshot().children;
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
            if (ScreenRect(it->rect).contains(screen)) {
                return Part(it->key);
            }
        }
        return nullptr;
    }

    // The part's present description, or null when it is gone or hidden.
    const ui::AccessibleNode* Node(const ui::AccessibleKey& key) const {
        // Called for its side effect: it rebuilds m_index if the snapshot was forgotten. The
        // returned pointer points into m_snapshot and is valid only until the next Forget.
        Snapshot();
        const auto found = m_index.find(key);
        return found != m_index.end() ? found->second.node : nullptr;
    }

    // The node that holds the part as a child; null for the window's own parts.
    const ui::AccessibleNode* ParentNode(const ui::AccessibleKey& key) const {
        Snapshot();
        const auto found = m_index.find(key);
        return found != m_index.end() ? found->second.parent : nullptr;
    }

    // The interface of a part, made and registered when first asked for.
    QAccessibleInterface* Part(const ui::AccessibleKey& key) const {
        // One interface per key: a reader asking twice for the same part gets the same object
        // until Refresh finds the part gone.
        const auto found = m_partIds.find(key);
        if (found != m_partIds.end()) {
            return QAccessible::accessibleInterface(found->second);
        }
        // The const_cast lets const lookups hand out parts, which keep a non-const window
        // reference so they can queue requests.
        auto* part = new HostPartAccessible(const_cast<HostWindowAccessible&>(*this), key);
        // Registering gives the part an id in Qt's registry; the id, not the pointer, is kept, and
        // the part is later freed only through deleteAccessibleInterface.
        m_partIds.emplace(key, QAccessible::registerAccessibleInterface(part));
        return part;
    }

    // Part rectangles are in widget coordinates; only the corner is mapped. For example, rect
    // (10,20)-(40,60) in a widget whose origin is at screen (100,200) becomes QRect at (110,220)
    // sized 30x40.
    QRect ScreenRect(const ui::Rect& rect) const {
        const QWidget* w = widget();
        return {w->mapToGlobal(QPoint(rect.left, rect.top)), QSize(rect.Width(), rect.Height())};
    }

    // A hidden or minimized window takes no gestures or text, and its parts report invisible.
    bool Shown() const { return widget()->isVisible() && !widget()->isMinimized(); }

    // The part's default action, played after the request has returned.
    void QueueAction(const ui::AccessibleKey& key) {
        // The zero-delay timer runs after the current accessibility call has returned. Because its
        // context object is the widget, it is dropped if the widget is destroyed first.
        QTimer::singleShot(0, widget(), [this, key] {
            // Forgotten first so the node is read afresh when the action runs; the part may have
            // changed or gone since the request.
            Forget();
            const ui::AccessibleNode* node = Node(key);
            if (node == nullptr || node->action == ui::AccessibleAction::None || !Shown()) {
                return;
            }
            // Start and end at the same point: a click in place on the part.
            Play({node->actionPoint, node->actionPoint});
        });
    }

    void QueueValue(const ui::AccessibleKey& key, int value) {
        // The client turns the key and target value into a pointer gesture; no gesture means no
        // change is made.
        QTimer::singleShot(0, widget(), [this, key, value] {
            const ui::HostWindowClient* client = Client();
            if (client == nullptr || !Shown()) {
                return;
            }
            if (const std::optional<ui::PointerGesture> gesture =
                    client->AccessibleValueGesture(key, value)) {
                Play(*gesture);
            }
        });
    }

    void QueueText(const ui::AccessibleKey& key, const std::u16string& text) {
        // The text is captured by value, because the caller's string is gone by the time the timer
        // fires.
        QTimer::singleShot(0, widget(), [this, key, text] {
            ui::HostWindowClient* client = Client();
            if (client == nullptr || !Shown()) {
                return;
            }
            // Only a change the client accepted triggers a Refresh; a refused text is left
            // unreported.
            if (client->SetAccessibleText(key, text)) {
                Refresh();
            }
        });
    }

    // Compares what the window shows now with what assistive technology was last told and tells
    // it the difference.
    void Refresh() {
        // Forgotten first so the comparison uses the tree as it stands now, not a snapshot taken
        // earlier in this turn.
        Forget();
        const ui::AccessibleWindow& now = Snapshot();
        std::map<ui::AccessibleKey, Reported> reported;
        std::map<ui::AccessibleKey, std::vector<ui::AccessibleKey>> childKeys;
        // The empty key stands for the window itself as the parent of its top-level parts.
        Collect(now.children, {}, reported, childKeys);
        std::vector<QWidget*> popups = Popups();
        // The first call only records the tree: nothing was reported before, so there is nothing
        // to compare against.
        if (m_hasReported) {
            for (const auto& [key, part] : reported) {
                const auto before = m_reported.find(key);
                const auto id = m_partIds.find(key);
                // Parts that are new, or that no reader has asked an interface for, get no change
                // events; their first description will already be current.
                if (before == m_reported.end() || id == m_partIds.end()) {
                    continue;
                }
                QAccessibleInterface* iface = QAccessible::accessibleInterface(id->second);
                if (before->second.states != part.states) {
                    QAccessibleStateChangeEvent event(
                        iface, ChangedStates(before->second.states, part.states));
                    QAccessible::updateAccessibility(&event);
                }
                if (before->second.name != part.name) {
                    QAccessibleEvent event(iface, QAccessible::NameChanged);
                    QAccessible::updateAccessibility(&event);
                }
                // A value event is sent only when the part still has a value; losing the value
                // sends nothing.
                if (before->second.value != part.value && part.value) {
                    QAccessibleValueChangeEvent event(iface, part.value->current);
                    QAccessible::updateAccessibility(&event);
                }
                if (before->second.fieldText != part.fieldText) {
                    // The update reports the whole old text replaced by the whole new text at
                    // offset 0, since the fields report no finer edits.
                    QAccessibleTextUpdateEvent event(iface, 0, ToQString(before->second.fieldText),
                                                     ToQString(part.fieldText));
                    QAccessible::updateAccessibility(&event);
                }
            }
            // Parts that went: their interfaces go with them.
            for (auto it = m_partIds.begin(); it != m_partIds.end();) {
                if (reported.count(it->first) == 0) {
                    QAccessibleEvent event(QAccessible::accessibleInterface(it->second),
                                           QAccessible::ObjectDestroyed);
                    QAccessible::updateAccessibility(&event);
                    QAccessible::deleteAccessibleInterface(it->second);
                    it = m_partIds.erase(it);
                } else {
                    ++it;
                }
            }
            // A change in the order or set of top-level parts, or in the open popups, is sent as a
            // reorder of the window itself.
            if (m_childKeys[{}] != childKeys[{}] || popups != m_reportedPopups) {
                QAccessibleEvent event(widget(), QAccessible::ObjectReorder);
                QAccessible::updateAccessibility(&event);
            }
            // Each nested parent whose child key list changed gets its own reorder, but only if an
            // interface was handed out for it.
            for (const auto& [parent, keys] : childKeys) {
                if (parent == ui::AccessibleKey{} || m_childKeys[parent] == keys) {
                    continue;
                }
                if (const auto id = m_partIds.find(parent); id != m_partIds.end()) {
                    QAccessibleEvent event(QAccessible::accessibleInterface(id->second),
                                           QAccessible::ObjectReorder);
                    QAccessible::updateAccessibility(&event);
                }
            }
        }
        // Recorded on every call, including the first, so the next Refresh compares against this
        // tree.
        m_hasReported = true;
        m_reported = std::move(reported);
        m_childKeys = std::move(childKeys);
        m_reportedPopups = std::move(popups);
    }

private:
    // Both pointers point into m_snapshot; parent is null for the window's top-level parts.
    struct Entry {
        const ui::AccessibleNode* node = nullptr;
        const ui::AccessibleNode* parent = nullptr;
    };
    // What assistive technology was last told of a part.
    struct Reported {
        unsigned states = 0;
        std::u16string name;
        std::optional<ui::AccessibleValue> value;
        std::u16string fieldText;
    };

    // Walks the tree depth-first, recording each node's child keys under its parent's key. The map
    // references stay valid across the recursive inserts. Field text is kept only for text fields,
    // so a changed valueText on other parts sends no text event.
    static void Collect(const std::vector<ui::AccessibleNode>& nodes,
                        const ui::AccessibleKey& parent,
                        std::map<ui::AccessibleKey, Reported>& reported,
                        std::map<ui::AccessibleKey, std::vector<ui::AccessibleKey>>& childKeys) {
        std::vector<ui::AccessibleKey>& keys = childKeys[parent];
        for (const ui::AccessibleNode& node : nodes) {
            keys.push_back(node.key);
            reported[node.key] = {
                node.states, node.name, node.value,
                node.role == ui::AccessibleRole::EditableText ? node.valueText : std::u16string()};
            Collect(node.children, node.key, reported, childKeys);
        }
    }

    // The factory makes these only for HostWidget objects, so the downcast holds.
    HostWidget* Widget() const { return static_cast<HostWidget*>(widget()); }

    // Null when the widget is not attached to a host.
    ui::HostWindowClient* Client() const {
        const HostWidget* w = Widget();
        return w->Host() != nullptr ? w->Host()->Client(w->Handle()) : nullptr;
    }

    std::vector<QWidget*> Popups() const {
        const HostWidget* w = Widget();
        return w->Host() != nullptr ? w->Host()->OwnedPopups(w->Handle()) : std::vector<QWidget*>{};
    }

    // The client's description, taken once per turn of the event loop: a reader walking the
    // window asks for many parts in a row, and the window changes only between events.
    const ui::AccessibleWindow& Snapshot() const {
        // The description is copied into m_snapshot and the index rebuilt. One zero-delay timer
        // per turn then clears it; m_forgetQueued keeps repeated snapshots in the same turn from
        // queueing more timers.
        if (!m_snapshot) {
            const ui::HostWindowClient* client = Client();
            m_snapshot = client != nullptr ? client->DescribeAccessible() : ui::AccessibleWindow{};
            m_index.clear();
            Index(m_snapshot->children, nullptr);
            if (!m_forgetQueued) {
                m_forgetQueued = true;
                QTimer::singleShot(0, widget(), [this] {
                    m_forgetQueued = false;
                    Forget();
                });
            }
        }
        return *m_snapshot;
    }

    void Index(const std::vector<ui::AccessibleNode>& nodes,
               const ui::AccessibleNode* parent) const {
        // Every node at every depth is indexed, so lookups by key find nested parts as well as
        // top-level ones.
        for (const ui::AccessibleNode& node : nodes) {
            m_index[node.key] = {&node, parent};
            Index(node.children, &node);
        }
    }

    // Const because the const lookups above call it through Snapshot's caching.
    void Forget() const {
        m_snapshot.reset();
        m_index.clear();
    }

    // Plays a gesture through the host as the user's pointer would, then tells what changed.
    void Play(const ui::PointerGesture& gesture) {
        HostWidget* w = Widget();
        if (w->Host() == nullptr) {
            return;
        }
        // QPointer becomes null if the widget is deleted during the gesture; the host is checked
        // again in case the widget was detached from it.
        const QPointer<QWidget> alive(w);
        w->Host()->PlayGesture(w->Handle(), gesture);
        // The click may have ended the window, and this interface with it.
        if (alive && Widget()->Host() != nullptr) {
            Refresh();
        }
    }

    // Mutable so that const reader calls can fill and drop the cache.
    mutable std::optional<ui::AccessibleWindow> m_snapshot;
    mutable std::map<ui::AccessibleKey, Entry> m_index;
    mutable bool m_forgetQueued = false;
    // Keys of parts handed out as interfaces, with their registry ids.
    mutable std::map<ui::AccessibleKey, QAccessible::Id> m_partIds;
    // False until the first Refresh; until then no change events are sent.
    bool m_hasReported = false;
    std::map<ui::AccessibleKey, Reported> m_reported;
    std::map<ui::AccessibleKey, std::vector<ui::AccessibleKey>> m_childKeys;
    std::vector<QWidget*> m_reportedPopups;
};

const ui::AccessibleNode* HostPartAccessible::Node() const {
    return m_window.Node(m_key);
}

bool HostPartAccessible::isValid() const {
    // A part is valid only while its key is in the present snapshot, which covers both removed and
    // hidden parts.
    return Node() != nullptr;
}

QWindow* HostPartAccessible::window() const {
    return m_window.window();
}

// Children are searched last to first, so the one drawn on top wins where rectangles overlap.
QAccessibleInterface* HostPartAccessible::childAt(int x, int y) const {
    const ui::AccessibleNode* node = Node();
    if (node == nullptr) {
        return nullptr;
    }
    for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) {
        if (m_window.ScreenRect(it->rect).contains(x, y)) {
            return m_window.Part(it->key);
        }
    }
    return nullptr;
}

QAccessibleInterface* HostPartAccessible::parent() const {
    const ui::AccessibleNode* parent = m_window.ParentNode(m_key);
    // A top-level part's parent is the window itself; a nested part's parent is the interface for
    // the node holding it.
    return parent != nullptr ? m_window.Part(parent->key)
                             : const_cast<HostWindowAccessible*>(&m_window);
}

QAccessibleInterface* HostPartAccessible::child(int index) const {
    const ui::AccessibleNode* node = Node();
    // Out-of-range indexes, negative ones included, and vanished parts give null.
    if (node == nullptr || index < 0 || static_cast<size_t>(index) >= node->children.size()) {
        return nullptr;
    }
    return m_window.Part(node->children[static_cast<size_t>(index)].key);
}

int HostPartAccessible::childCount() const {
    const ui::AccessibleNode* node = Node();
    return node != nullptr ? static_cast<int>(node->children.size()) : 0;
}

int HostPartAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* part = dynamic_cast<const HostPartAccessible*>(child);
    const ui::AccessibleNode* node = Node();
    // A child of another window, or an interface that is not a part, is never found here.
    if (part == nullptr || node == nullptr || &part->Window() != &m_window) {
        return -1;
    }
    for (size_t i = 0; i < node->children.size(); ++i) {
        if (node->children[i].key == part->Key()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

QString HostPartAccessible::text(QAccessible::Text t) const {
    const ui::AccessibleNode* node = Node();
    if (node == nullptr) {
        return {};
    }
    switch (t) {
        case QAccessible::Name:
            return ToQString(node->name);
        case QAccessible::Value:
            // A value text is preferred; otherwise the number is shown. For example, a slider at
            // 42 with empty valueText reads "42". Description returns the same valueText.
            if (!node->valueText.empty()) {
                return ToQString(node->valueText);
            }
            return node->value ? QString::number(node->value->current) : QString();
        case QAccessible::Description:
            return ToQString(node->valueText);
        default:
            return {};
    }
}

QString HostPartAccessible::FieldText() const {
    const ui::AccessibleNode* node = Node();
    return node != nullptr && node->role == ui::AccessibleRole::EditableText
               ? ToQString(node->valueText)
               : QString();
}

// Offsets are clamped into the field. For "hello", text(2, -1) gives "llo", because a negative end
// means the end, and text(4, 2) gives "", because the start is clamped down to 2.
QString HostPartAccessible::text(int startOffset, int endOffset) const {
    const QString all = FieldText();
    if (endOffset < 0 || endOffset > all.size()) {
        endOffset = static_cast<int>(all.size());
    }
    startOffset = std::clamp(startOffset, 0, endOffset);
    return all.mid(startOffset, endOffset - startOffset);
}

// Non-fields, disabled fields and vanished parts ignore edits. Otherwise the whole new text is
// built and queued. For example, "hello" with replaceText(1, 3, "EY") queues "hEYlo".
void HostPartAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    const ui::AccessibleNode* node = Node();
    if (node == nullptr || node->role != ui::AccessibleRole::EditableText ||
        (node->states & ui::kAccessibleDisabled) != 0) {
        return;
    }
    QString all = FieldText();
    endOffset = std::clamp(endOffset, 0, static_cast<int>(all.size()));
    startOffset = std::clamp(startOffset, 0, endOffset);
    all.replace(startOffset, endOffset - startOffset, text);
    m_window.QueueText(m_key, all.toStdU16String());
}

QRect HostPartAccessible::rect() const {
    const ui::AccessibleNode* node = Node();
    return node != nullptr ? m_window.ScreenRect(node->rect) : QRect();
}

QAccessible::Role HostPartAccessible::role() const {
    const ui::AccessibleNode* node = Node();
    return node != nullptr ? ToQtRole(node->role) : QAccessible::NoRole;
}

QAccessible::State HostPartAccessible::state() const {
    const ui::AccessibleNode* node = Node();
    if (node == nullptr) {
        QAccessible::State gone;
        // A vanished part reports only invalid, with every other state false.
        gone.invalid = true;
        return gone;
    }
    QAccessible::State state = ToQtState(node->states);
    state.invisible = !m_window.Shown();
    if (node->role == ui::AccessibleRole::EditableText) {
        // Every text field is focusable, but it is editable only while it is enabled.
        state.editable = (node->states & ui::kAccessibleDisabled) == 0;
        state.focusable = true;
    }
    return state;
}

// Each interface is offered only when the present node supports it: an action, a value, or a text
// field for text, and an enabled text field for editing.
void* HostPartAccessible::interface_cast(QAccessible::InterfaceType type) {
    const ui::AccessibleNode* node = Node();
    if (node == nullptr) {
        return nullptr;
    }
    if (type == QAccessible::ActionInterface && node->action != ui::AccessibleAction::None) {
        return static_cast<QAccessibleActionInterface*>(this);
    }
    if (type == QAccessible::ValueInterface && node->value) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    if (node->role == ui::AccessibleRole::EditableText) {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface &&
            (node->states & ui::kAccessibleDisabled) == 0) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
    }
    return nullptr;
}

QStringList HostPartAccessible::actionNames() const {
    const ui::AccessibleNode* node = Node();
    if (node == nullptr || node->action == ui::AccessibleAction::None) {
        return {};
    }
    return {ActionName(node->action)};
}

void HostPartAccessible::doAction(const QString& actionName) {
    const ui::AccessibleNode* node = Node();
    if (node != nullptr && node->action != ui::AccessibleAction::None &&
        actionName == ActionName(node->action)) {
        m_window.QueueAction(m_key);
    }
}

QVariant HostPartAccessible::currentValue() const {
    const ui::AccessibleNode* node = Node();
    return node != nullptr && node->value ? QVariant(node->value->current) : QVariant();
}

// Non-numbers, NaN, infinities and read-only values are ignored.
void HostPartAccessible::setCurrentValue(const QVariant& value) {
    const ui::AccessibleNode* node = Node();
    bool isNumber = false;
    const double wanted = value.toDouble(&isNumber);
    if (node == nullptr || !node->value || !node->value->settable || !isNumber ||
        !std::isfinite(wanted)) {
        return;
    }
    // Within the range first, so that a huge request does not overflow the conversion.
    const double kept = std::clamp(wanted, static_cast<double>(node->value->minimum),
                                   static_cast<double>(node->value->maximum));
    // std::lround rounds halves away from zero. For example, with a range of 0 to 100, a request
    // of 2.5 queues 3 and 1e300 queues 100.
    m_window.QueueValue(m_key, static_cast<int>(std::lround(kept)));
}

QVariant HostPartAccessible::maximumValue() const {
    const ui::AccessibleNode* node = Node();
    return node != nullptr && node->value ? QVariant(node->value->maximum) : QVariant();
}

QVariant HostPartAccessible::minimumValue() const {
    const ui::AccessibleNode* node = Node();
    return node != nullptr && node->value ? QVariant(node->value->minimum) : QVariant();
}

QAccessibleInterface* HostWindowFactory(const QString& /*className*/, QObject* object) {
    // Objects that are not host widgets get null, so this factory makes interfaces only for host
    // windows.
    auto* widget = dynamic_cast<HostWidget*>(object);
    return widget != nullptr ? new HostWindowAccessible(widget) : nullptr;
}

}  // namespace

void InstallHostAccessibility() {
    // Needed before any host window is queried; HostWindowFactory makes the window interface for
    // each host widget it is asked about.
    QAccessible::installFactory(HostWindowFactory);
}

void NotifyAccessibleChanges(QWidget* window) {
    // Nothing is done while no assistive technology is active, so no snapshot is built and no
    // events are sent.
    if (window == nullptr || !QAccessible::isActive()) {
        return;
    }
    if (auto* iface =
            dynamic_cast<HostWindowAccessible*>(QAccessible::queryAccessibleInterface(window))) {
        iface->Refresh();
    }
}

}  // namespace ostrel::platform
