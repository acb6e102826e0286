#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/change_flags.h"
#include "model/dpi_step_table.h"
#include "model/profile_record.h"

namespace ostrel {

class ConfigStore;

namespace edits {

// The edits of the profiles, one rule each for every path that makes them (the program's socket,
// ostrelctl working alone, and the window's handlers), so that an edit gives the same change, the
// same change flags and the same answer whichever path made it. An edit changes the store or the
// record in memory only: the caller raises the change flags for its flush, which sends what
// differs to the mouse, and saves the files. UI thread only, as the store.

// Whose an edit's refusal is: the user's (a value, a slot or a file that cannot be taken), or the
// mouse's (its sensor gave no DPI steps).
enum class Fault { Input, Mouse };

struct Outcome {
    // Set when the edit was refused; nothing was changed then.
    std::optional<Fault> refused;
    // Refused: one line saying why.
    std::string reason;
    // Done: the kChange... flags the next flush must send (0: nothing of the mouse changed).
    unsigned changes = 0;
    // Done: the answer for a script, a JSON object's text such as {"level":1,"dpi":1300}.
    std::string answer;

    explicit operator bool() const { return !refused; }
};

// The position (0-7) of `level` (1-8) among the levels enabled in `enabledMask` (bit n: level
// n + 1), which is what CurrentDPILevelValue holds; none when the level is off or out of range.
std::optional<uint8_t> DpiLevelPosition(uint8_t enabledMask, uint8_t level);

// Makes the shown profile `slot` the current one (the setting and the profile the views and saves
// take). A slot that is not shown is refused. Raises every group: the flush sends what the new
// profile changes (nothing when it holds what the mouse does). Answer {"profile": slot}.
Outcome SwitchProfile(ConfigStore& config, size_t slot);

// Replaces profile `slot` (0-4) with the profile file `file`, read without asking for write access
// and parsed whole before the slot is touched: a file that cannot be read or parsed changes
// nothing and is refused naming the file (and the line that failed). The current slot raises every
// group, so the mouse gets the new profile; another slot raises none. Answer {"slot", "name"}.
Outcome ApplyProfileFile(ConfigStore& config, size_t slot, const std::filesystem::path& file);

// Puts profile `slot` (0-4) back to the defaults; it keeps its name. The current slot raises every
// group: the flush sends the defaults wherever the shadows differ from them. Answer {"slot"}.
Outcome ResetProfile(ConfigStore& config, size_t slot);

// The profile set's own edits, which the mouse does not hold (no change flags); their callers
// save the configuration and the profiles at once.
// Shows a new profile with the defaults and `name` in the first hidden slot. Refused when all five
// are shown or the name is empty. Answer {"slot", "name"}.
Outcome AddProfile(ConfigStore& config, const std::u16string& name);
// Names profile `slot` (0-4) `name`; an empty name is refused. Answer {"slot", "name"}.
Outcome RenameProfile(ConfigStore& config, size_t slot, const std::u16string& name);
// Hides the shown profile `slot`: the tabs after it move up and it goes to the end of the list.
// The current profile and a hidden one are refused. Answer {"slot"}.
Outcome RemoveProfile(ConfigStore& config, size_t slot);

// Makes level `level` (1-8) the current DPI level; a level that is off is refused. Raises the
// device settings. Answer {"dpiLevel": level}.
Outcome SelectDpiLevel(ProfileRecord& record, uint8_t level);

// Gives level `level` (1-8) the step a wanted `dpi` selects: the first step whose DPI reaches it,
// the highest step above them all (as the DPI value dialog takes a typed value). Refused for the
// mouse when `steps` is empty. Raises the device settings. Answer {"level", "dpi"} with the DPI
// of the step taken.
Outcome SetDpiLevelValue(ProfileRecord& record, const DpiStepTable& steps, uint8_t level,
                         uint32_t dpi);

// The settings of the performance and power sections, in the units the window shows. Each stores
// what the section's control stores and raises the group that carries it.
// 125, 250, 500 or 1000 Hz, stored as the rate buttons store it. Device settings. Answer
// {"pollingRate": hz}.
Outcome SetPollingRate(ProfileRecord& record, uint32_t hz);
// "low" or "high". Device settings. Answer {"liftOff": "low"|"high"}.
Outcome SetLiftOff(ProfileRecord& record, std::string_view distance);
// 0 to 30 ms in steps of 2, as the slider offers. Device settings. Answer {"debounce": ms}.
Outcome SetDebounce(ProfileRecord& record, uint32_t ms);
// 3 to 10 minutes, as the dial offers. Power. Answer {"powerDown": minutes}.
Outcome SetPowerDownTime(ProfileRecord& record, uint32_t minutes);
// Power. Answer {"movingLight": on}.
Outcome SetMovingLight(ProfileRecord& record, bool on);
// Motion wake-up. Answer {"motionWakeup": on}.
Outcome SetMotionWakeup(ProfileRecord& record, bool on);

}  // namespace edits
}  // namespace ostrel
