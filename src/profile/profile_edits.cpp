/*
 * Carries out each profile edit on the ConfigStore or a ProfileRecord and builds its Outcome.
 * Every edit checks its input first and returns through Refused before changing anything. An edit
 * that is taken goes through Done, which pairs the change flags the caller must raise with a
 * compact JSON answer. The show list, the DPI level mask and the settings table are read through
 * the store's range-checked accessors, and numeric settings are written as decimal text.
 */
#include "profile/profile_edits.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "base/number_text.h"
#include "base/text_file.h"
#include "base/utf.h"
#include "model/settings_table.h"
#include "profile/config_store.h"
#include "profile/profile_file.h"

namespace ostrel::edits {
namespace {

// Members keep the order they are added in: scripts read the fields in that order.
using Json = nlohmann::ordered_json;

// One entry per polling-rate index; SetPollingRate stores the index, not the hertz value.
struct PollingRate {
    uint32_t hz;
    const char16_t* name;  // what the rate buttons store in PollingRateName
};
// By polling-rate index.
constexpr std::array<PollingRate, 4> kPollingRates = {
    {{125, u"125HZ"}, {250, u"250HZ"}, {500, u"500HZ"}, {1000, u"1000HZ"}}};

// LiftDetectionHeight: 1 is the low distance, 2 the high one.
constexpr int kLiftLow = 1;
constexpr int kLiftHigh = 2;
// KeyDebounce: even milliseconds up to the slider's end.
constexpr uint32_t kDebounceMaxMs = 30;
constexpr uint32_t kDebounceStepMs = 2;
// PowerDownTime: the dial's minutes.
constexpr uint32_t kPowerDownFirst = 3;
constexpr uint32_t kPowerDownLast = 10;

Outcome Refused(Fault fault, std::string reason) {
    Outcome outcome;
    outcome.refused = fault;
    outcome.reason = std::move(reason);
    return outcome;
}

// dump(-1) writes the compact form with no indentation or line breaks, as in {"slot":2}.
Outcome Done(unsigned changes, const Json& answer) {
    Outcome outcome;
    outcome.changes = changes;
    // Never throws: should a text be no UTF-8, it is replaced.
    outcome.answer = answer.dump(-1, ' ', false, Json::error_handler_t::replace);
    return outcome;
}

// Profile settings are text: 30 is stored as "30".
void SetSettingNumber(ProfileRecord& record, ProfileSetting setting, int64_t value) {
    At(record.settings, setting).value = FormatDecimal(value);
}

// Only the first ProfileShowCount positions count as shown. A slot of 5 or more is never among
// them, so callers that use this need no separate range check.
bool IsShown(const ConfigStore& config, size_t slot) {
    for (size_t position = 0; position < config.ProfileShowCount(); ++position) {
        if (config.ProfileShowList(position) == slot)
            return true;
    }
    return false;
}

std::string LevelText(uint8_t level) {
    return "DPI level " + std::to_string(level);
}

}  // namespace

// Counts the enabled levels below `level`. With mask 0x0B (levels 1, 2 and 4 on) and level 4, bits
// 0 and 1 are set and bit 2 is not, so the position is 2. Level 3 gives none, because its bit is
// clear.
std::optional<uint8_t> DpiLevelPosition(uint8_t enabledMask, uint8_t level) {
    if (level < 1 || level > kDpiLevelCount || (enabledMask & (1u << (level - 1))) == 0)
        return std::nullopt;
    uint8_t position = 0;
    for (uint8_t below = 0; below + 1 < level; ++below) {
        if ((enabledMask & (1u << below)) != 0)
            ++position;
    }
    return position;
}

Outcome SwitchProfile(ConfigStore& config, size_t slot) {
    if (!IsShown(config, slot))
        return Refused(Fault::Input, "profile " + std::to_string(slot) + " is not shown");
    config.SetCurrentProfile(slot);
    // The saves write the index the views take back into the setting.
    config.SetCurrentProfileIndex(slot);
    // Every group: the profiles may differ in any of them, the power settings too.
    return Done(kChangeAll, {{"profile", slot}});
}

Outcome ApplyProfileFile(ConfigStore& config, size_t slot, const std::filesystem::path& file) {
    if (slot >= kProfileCount)
        return Refused(Fault::Input, "profile " + std::to_string(slot) + " does not exist");
    // The file is only read: one the user may not write is still a profile to take.
    const auto lines = ReadTextFile(file, FileAccess::ReadOnly);
    if (!lines)
        return Refused(Fault::Input, lines.reason());
    // The whole file is parsed into a separate record, so a failure at any line leaves the slot as
    // it was.
    auto parsed = ParseProfileFile(*lines);
    if (!parsed)
        return Refused(Fault::Input, file.string() + ": " + parsed.reason());
    config.Profile(slot) = std::move(*parsed);
    const std::string name =
        Utf16ToUtf8(At(config.Profile(slot).settings, ProfileSetting::ProfileName).value);
    // The mouse holds the current profile: it gets the new one as a switch to it would send it.
    const unsigned changes = slot == config.CurrentProfile() ? kChangeAll : 0u;
    return Done(changes, {{"slot", slot}, {"name", name}});
}

Outcome ResetProfile(ConfigStore& config, size_t slot) {
    if (slot >= kProfileCount)
        return Refused(Fault::Input, "profile " + std::to_string(slot) + " does not exist");
    // The name is taken before the reset, which would otherwise replace it with the default name.
    const std::u16string name =
        At(config.Profile(slot).settings, ProfileSetting::ProfileName).value;
    config.ResetProfileToDefaults(slot);
    At(config.Profile(slot).settings, ProfileSetting::ProfileName).value = name;
    const unsigned changes = slot == config.CurrentProfile() ? kChangeAll : 0u;
    return Done(changes, {{"slot", slot}});
}

Outcome AddProfile(ConfigStore& config, const std::u16string& name) {
    const size_t shown = config.ProfileShowCount();
    if (shown >= kProfileCount)
        return Refused(Fault::Input, "all five profiles are shown");
    if (name.empty())
        return Refused(Fault::Input, "a profile needs a name");
    // The show list holds the shown slots first, so the entry at position `shown` is the first
    // hidden one. With the list 0, 2, 4, 1, 3 and three shown, slot 1 is added.
    const size_t slot = config.ProfileShowList(shown);
    config.SetProfileShowCount(shown + 1);
    // The reset keeps the slot from bringing back what it held before it was hidden.
    config.ResetProfileToDefaults(slot);
    At(config.Profile(slot).settings, ProfileSetting::ProfileName).value = name;
    return Done(0, {{"slot", slot}, {"name", Utf16ToUtf8(name)}});
}

Outcome RenameProfile(ConfigStore& config, size_t slot, const std::u16string& name) {
    if (slot >= kProfileCount)
        return Refused(Fault::Input, "profile " + std::to_string(slot) + " does not exist");
    if (name.empty())
        return Refused(Fault::Input, "a profile needs a name");
    At(config.Profile(slot).settings, ProfileSetting::ProfileName).value = name;
    return Done(0, {{"slot", slot}, {"name", Utf16ToUtf8(name)}});
}

Outcome RemoveProfile(ConfigStore& config, size_t slot) {
    // This is checked before IsShown, so the current profile always gets this reason.
    if (slot == config.CurrentProfile())
        return Refused(Fault::Input, "the current profile cannot be removed");
    if (!IsShown(config, slot))
        return Refused(Fault::Input, "profile " + std::to_string(slot) + " is not shown");
    // The whole list is copied, hidden entries too, so they keep their order behind the shown
    // ones.
    std::vector<size_t> order;
    for (size_t position = 0; position < kProfileCount; ++position)
        order.push_back(config.ProfileShowList(position));
    const size_t shown = config.ProfileShowCount();
    const auto end = order.begin() + static_cast<std::ptrdiff_t>(shown);
    // The removed slot goes to the end of the list, behind the slots hidden before it.
    const auto removed = std::find(order.begin(), end, slot);
    // IsShown proved that `slot` lies before `end`. With the list 0, 2, 4, 1, 3 and three shown,
    // removing 2 gives 0, 4, 1, 3, 2 with two shown.
    std::rotate(removed, removed + 1, order.end());
    config.SetProfileShowCount(shown - 1);
    for (size_t position = 0; position < kProfileCount; ++position)
        config.SetProfileShowList(position, order[position]);
    return Done(0, {{"slot", slot}});
}

Outcome SelectDpiLevel(ProfileRecord& record, uint8_t level) {
    const std::optional<uint8_t> position = DpiLevelPosition(record.DPIOffOnFlagValue, level);
    // The reason tells an existing level that is off apart from a number outside 1 to 8.
    if (!position) {
        return Refused(Fault::Input, level >= 1 && level <= kDpiLevelCount
                                         ? LevelText(level) + " is off"
                                         : LevelText(level) + " does not exist");
    }
    // As the mouse's own DPI button: it counts its current level among the enabled ones.
    record.CurrentDPILevelValue = *position;
    return Done(kChangeDeviceSettings, {{"dpiLevel", level}});
}

Outcome SetDpiLevelValue(ProfileRecord& record, const DpiStepTable& steps, uint8_t level,
                         uint32_t dpi) {
    if (level < 1 || level > kDpiLevelCount)
        return Refused(Fault::Input, LevelText(level) + " does not exist");
    if (steps.count == 0)
        return Refused(Fault::Mouse, "the sensor has no DPI steps");
    // The stored value is a step index, so the answer gives the DPI of that step, which can be
    // above the wanted `dpi`.
    const uint32_t step = steps.StepAtOrAbove(dpi);
    // Levels count from 1 and the array from 0: level 1 is XYSetting[0].
    record.XYSetting[level - 1u] = static_cast<uint16_t>(step);
    return Done(kChangeDeviceSettings, {{"level", level}, {"dpi", steps.DpiOfStep(step)}});
}

Outcome SetPollingRate(ProfileRecord& record, uint32_t hz) {
    for (size_t index = 0; index < kPollingRates.size(); ++index) {
        if (kPollingRates[index].hz != hz)
            continue;
        // Only the first byte carries the rate: 500 Hz is index 2, stored as {2, 0, 0} with the
        // name "500HZ".
        record.PollingRateValue = {static_cast<uint8_t>(index), 0, 0};
        record.PollingRateName = kPollingRates[index].name;
        return Done(kChangeDeviceSettings, {{"pollingRate", hz}});
    }
    return Refused(Fault::Input,
                   "polling rate " + std::to_string(hz) + " Hz is none of 125, 250, 500 and 1000");
}

Outcome SetLiftOff(ProfileRecord& record, std::string_view distance) {
    if (distance != "low" && distance != "high") {
        return Refused(Fault::Input,
                       "lift-off \"" + std::string(distance) + "\" is neither low nor high");
    }
    SetSettingNumber(record, ProfileSetting::LiftDetectionHeight,
                     distance == "low" ? kLiftLow : kLiftHigh);
    return Done(kChangeDeviceSettings, {{"liftOff", std::string(distance)}});
}

Outcome SetDebounce(ProfileRecord& record, uint32_t ms) {
    // 0 passes; 7 fails as odd, and 32 fails as above 30.
    if (ms > kDebounceMaxMs || ms % kDebounceStepMs != 0) {
        return Refused(Fault::Input,
                       "debounce " + std::to_string(ms) + " ms is not an even number from 0 to 30");
    }
    SetSettingNumber(record, ProfileSetting::KeyDebounce, ms);
    return Done(kChangeDeviceSettings, {{"debounce", ms}});
}

Outcome SetPowerDownTime(ProfileRecord& record, uint32_t minutes) {
    // Both ends are taken: 3 and 10 pass, while 2 and 11 are refused.
    if (minutes < kPowerDownFirst || minutes > kPowerDownLast) {
        return Refused(Fault::Input,
                       "power-down time " + std::to_string(minutes) + " min is not from 3 to 10");
    }
    SetSettingNumber(record, ProfileSetting::PowerDownTime, minutes);
    return Done(kChangePower, {{"powerDown", minutes}});
}

Outcome SetMovingLight(ProfileRecord& record, bool on) {
    // The moving light and the power-down time raise the power group; motion wake-up has its own
    // flag.
    SetSettingNumber(record, ProfileSetting::MoveLightingOnOffMode, on ? 1 : 0);
    return Done(kChangePower, {{"movingLight", on}});
}

Outcome SetMotionWakeup(ProfileRecord& record, bool on) {
    SetSettingNumber(record, ProfileSetting::MotionWakeup, on ? 1 : 0);
    return Done(kChangeMotionWakeup, {{"motionWakeup", on}});
}

}  // namespace ostrel::edits
