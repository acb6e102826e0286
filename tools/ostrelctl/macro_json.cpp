/*
 * Turns a parsed macro library header and its items into the JSON that `macro dump` prints. The
 * header's three fields and each item go on lines of their own. Each item is written compactly by
 * JsonLine from the object JsonItem builds. A folder carries only its name, location and flags. A
 * macro also gets its record's counts, its formatted action text, and its encoded events as a hex
 * string.
 */
#include "ostrelctl/macro_json.h"

#include "base/number_text.h"
#include "macro/macro_events.h"
#include "ostrelctl/json_writer.h"

namespace ostrelctl {
namespace {

using namespace ostrel;

// Locations may be negative (stage -1).
Json JsonLocation(const MacroLocation& l) {
    // Always four numbers: the stage, then the three indices, in that order.
    return Json::array({l.stage, l.stage0Index, l.stage1Index, l.stage2Index});
}

Json JsonItem(const MacroLocation& location, const MacroItem& item) {
    Json out = Json::object();
    out["name"] = JsonText(item.name);
    out["location"] = JsonLocation(location);
    out["folder"] = item.isFolder;
    out["open"] = item.isOpen;
    if (!item.isFolder) {
        const MacroRecord& m = item.macro;
        std::u16string events;
        // Each encoded byte becomes two hex digits, so a macro that encodes to 5 bytes shows 10
        // characters.
        for (uint8_t byte : EncodeMacroEvents(m))
            events += FormatHex2(byte);
        out["MacroKeyIndex"] = m.identifier;
        out["MacroKeyLoopType"] = m.loopMode;
        out["MacroKeyLoopNum"] = m.loopCount;
        out["MacroActionNum"] = m.actionCount;
        out["MacroCommandActionNum"] = m.eventCount;
        out["AllAction"] = JsonText(FormatAllAction(m));
        out["events"] = JsonText(events);
    }
    return out;
}

}  // namespace

std::string MacroFileToJson(const MacroFileHeader& header,
                            const std::vector<MacroFileItem>& items) {
    std::string out = "{\n";
    out += "  \"MacroKeyIndex\": " + JsonLine(header.nextIdentifier) + ",\n";
    out += "  \"location\": " + JsonLine(JsonLocation(header.location)) + ",\n";
    out += "  \"complete\": " + JsonLine(header.complete) + ",\n";
    out += "  \"items\": [";
    for (size_t i = 0; i < items.size(); ++i) {
        out +=
            (i == 0 ? "\n    " : ",\n    ") + JsonLine(JsonItem(items[i].first, items[i].second));
    }
    // With no items the array closes on the same line as "items": [.
    out += items.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

}  // namespace ostrelctl
