/*
 * Reads and writes per-profile settings as decimal text in the record's settings table; the switch
 * helpers build on the number helpers, so only the number 1 reads as on.
 */
#include "pages/profile_fields.h"

#include "base/number_text.h"

namespace ostrel::pages {

int SettingNumber(const ProfileRecord& record, ProfileSetting setting) {
    return ParseDecimal(At(record.settings, setting).value);
}

void SetSettingNumber(ProfileRecord& record, ProfileSetting setting, int value) {
    At(record.settings, setting).value = FormatDecimal(value);
}

bool SettingIsOn(const ProfileRecord& record, ProfileSetting setting) {
    return SettingNumber(record, setting) == 1;
}

void SetSettingOn(ProfileRecord& record, ProfileSetting setting, bool on) {
    SetSettingNumber(record, setting, on ? 1 : 0);
}

}  // namespace ostrel::pages
