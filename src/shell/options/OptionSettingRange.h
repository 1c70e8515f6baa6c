#pragma once

#include <cstdint>
#include <string_view>

#include "document/HousSettings.h"

// The range the settings file keeps an integer setting in, so that a page
// refuses what a reload would change.
struct IntSettingRange {
    int minimum = 0;
    int maximum = 0;
};

IntSettingRange GetIntSettingRange(int32_t HousSettings::*member);

// The same for a real setting.
struct RealSettingRange {
    double minimum = 0.0;
    double maximum = 0.0;
};

RealSettingRange GetRealSettingRange(float HousSettings::*member);

// Whether the value lies in the setting's range; otherwise the one message
// of the refusal is shown.
bool IsInSettingRange(int32_t HousSettings::*member, int value);
