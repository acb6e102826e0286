#pragma once

#include <string>

#include "model/profile_record.h"
#include "model/settings_table.h"

namespace ostrel::pages {

// A per-profile setting read as the files hold a number ("%d"); text that is no number reads as
// 0.
int SettingNumber(const ProfileRecord& record, ProfileSetting setting);
// Writes `value` as "%d".
void SetSettingNumber(ProfileRecord& record, ProfileSetting setting, int value);
// Whether a switch setting is on: its number is 1.
bool SettingIsOn(const ProfileRecord& record, ProfileSetting setting);
// Writes "1" for on and "0" for off.
void SetSettingOn(ProfileRecord& record, ProfileSetting setting, bool on);

}  // namespace ostrel::pages
