/*
 * Turns a profile record or a list of setting entries into JSON text for the dump commands. Small
 * helpers map a colour to six hex digits, a byte sequence to an array of numbers, a setting entry
 * to a two-element array and a key slot to an object whose macro actions are joined into one hex
 * string. ProfileToJson gathers the scalar and array fields into one object, then writes it out by
 * hand, one field per line, followed by a "keys" array with one slot per line. SettingsToJson
 * writes its whole object on a single line.
 */
#include "ostrelctl/profile_json.h"

#include "base/number_text.h"
#include "ostrelctl/json_writer.h"

namespace ostrelctl {
namespace {

using namespace ostrel;

// Two hex digits per channel, in red, green, blue order, so every colour is exactly six
// characters.
Json JsonColor(ColorValue color) {
    return JsonText(FormatHex2(RedOf(color)) + FormatHex2(GreenOf(color)) +
                    FormatHex2(BlueOf(color)));
}

template <class Colors>
Json JsonColors(const Colors& colors) {
    Json values = Json::array();
    for (ColorValue color : colors)
        values.push_back(JsonColor(color));
    return values;
}

template <class Numbers>
Json JsonNumbers(const Numbers& numbers) {
    Json values = Json::array();
    for (auto number : numbers)
        values.push_back(number);
    return values;
}

Json JsonPairs(const std::vector<SettingEntry>& entries) {
    Json pairs = Json::array();
    for (const SettingEntry& entry : entries)
        pairs.push_back(Json::array({JsonText(entry.key), JsonText(entry.value)}));
    return pairs;
}

// Each byte of each action becomes two hex digits, with nothing marking where one action ends and
// the next begins; two three-byte actions give twelve digits. MacroActionNum carries the action
// count alongside.
Json JsonKeySlot(const KeySlot& slot) {
    std::u16string actions;
    for (const MacroAction& action : slot.macro.actions) {
        for (uint8_t byte : action)
            actions += FormatHex2(byte);
    }
    Json out = Json::object();
    out["name"] = JsonText(slot.name);
    out["code"] = JsonNumbers(slot.code);
    out["MacroKeyIndex"] = slot.MacroKeyIndex;
    out["MacroKeyName"] = JsonText(slot.macro.name);
    out["MacroActionNum"] = slot.macro.actionCount;
    out["AllAction"] = JsonText(actions);
    return out;
}

}  // namespace

std::string ProfileToJson(const ProfileRecord& r) {
    Json selected = Json::array();
    Json fixed = Json::array();
    // Lighting1ColorSelected and Lighting1FixedColor become arrays of kEffectCount inner arrays,
    // one per effect index.
    for (size_t effect = 0; effect < kEffectCount; ++effect) {
        selected.push_back(JsonNumbers(r.Lighting1ColorSelected[effect]));
        fixed.push_back(JsonColors(r.Lighting1FixedColor[effect]));
    }
    Json fields = Json::object();
    // The settings are copied into a vector because JsonPairs takes only a vector.
    fields["settings"] = JsonPairs({r.settings.begin(), r.settings.end()});
    fields["DPIOffOnFlagValue"] = r.DPIOffOnFlagValue;
    fields["XYSetting"] = JsonNumbers(r.XYSetting);
    fields["CurrentDPILevelValue"] = r.CurrentDPILevelValue;
    fields["DPILevelIndication"] = JsonColors(r.DPILevelIndication);
    fields["AngleSnapValue"] = r.AngleSnapValue;
    fields["LiftDetectionValue"] = r.LiftDetectionValue;
    fields["PollingRateName"] = JsonText(r.PollingRateName);
    fields["PollingRateValue"] = JsonNumbers(r.PollingRateValue);
    fields["Lighting1Name"] = JsonText(r.Lighting1Name);
    fields["Lighting1ModeValue"] = JsonNumbers(r.Lighting1ModeValue);
    fields["Lighting1OffOn"] = r.Lighting1OffOn;
    fields["Lighting1Speed"] = JsonNumbers(r.Lighting1Speed);
    fields["Lighting1Brightness"] = JsonNumbers(r.Lighting1Brightness);
    fields["Lighting1ColorSelected"] = selected;
    fields["Lighting1FixedColor"] = fixed;
    fields["Lighting1Direction"] = JsonNumbers(r.Lighting1Direction);
    fields["Lighting2Name"] = JsonText(r.Lighting2Name);
    fields["Lighting2ModeValue"] = JsonNumbers(r.Lighting2ModeValue);
    fields["Lighting2OffOn"] = r.Lighting2OffOn;
    fields["Lighting2Speed"] = r.Lighting2Speed;
    fields["Lighting2Brightness"] = r.Lighting2Brightness;
    fields["Lighting2FixedColor"] = JsonColor(r.Lighting2FixedColor);

    // One field a line and one key slot a line, so that a diff of two dumps reads field by field.
    std::string out = "{\n";
    // Every field line ends in a comma; this stays valid JSON because the "keys" entry is always
    // written after the last field.
    for (const auto& [key, value] : fields.items())
        out += "  " + JsonLine(Json(key)) + ": " + JsonLine(value) + ",\n";
    out += "  \"keys\": [\n";
    // All slots but the last get a trailing comma; with no slots the array is written as an empty
    // pair of brackets.
    for (size_t i = 0; i < r.keys.size(); ++i)
        out += "    " + JsonLine(JsonKeySlot(r.keys[i])) + (i + 1 < r.keys.size() ? ",\n" : "\n");
    out += "  ]\n}\n";
    return out;
}

std::string SettingsToJson(const std::vector<SettingEntry>& entries) {
    // The object and its entries share one line, ended by a newline.
    return JsonLine(Json::object({{"entries", JsonPairs(entries)}})) + "\n";
}

}  // namespace ostrelctl
