/*
 * Finds the range the settings keys give to an integer or real setting member. It returns the
 * widest range of the type when a member has no key or is marked SettingRange::Any.
 * IsInSettingRange applies the integer range and shows the refusal message itself.
 */
#include "shell/options/OptionSettingRange.h"

#include <limits>
#include <variant>

#include "document/SettingsKeys.h"
#include "foundation/Prompt.h"
#include "foundation/TextFormat.h"

namespace {

// The key of the member when it carries a range; null when it has none.
template <typename Member>
const SettingKey* FindRangedKey(Member member) {
    // A linear scan: the first key whose member pointer matches decides the result, even when that
    // key has no range.
    for (const SettingKey& key : GetSettingKeys()) {
        const auto* keyMember = std::get_if<Member>(&key.member);
        if (keyMember != nullptr && *keyMember == member) {
            // SettingRange::Any counts as having no range.
            return key.range == SettingRange::Any ? nullptr : &key;
        }
    }
    return nullptr;
}

}  // namespace

IntSettingRange GetIntSettingRange(int32_t HousSettings::*member) {
    if (const SettingKey* key = FindRangedKey(member)) {
        // The key's bounds are converted to int.
        return {static_cast<int>(key->minimum), static_cast<int>(key->maximum)};
    }
    // Without a range, every int passes.
    return {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
}

RealSettingRange GetRealSettingRange(float HousSettings::*member) {
    if (const SettingKey* key = FindRangedKey(member)) {
        return {key->minimum, key->maximum};
    }
    // lowest() is used rather than min(), because for float min() is the smallest positive value.
    return {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()};
}

bool IsInSettingRange(int32_t HousSettings::*member, int value) {
    const IntSettingRange range = GetIntSettingRange(member);
    // Both bounds are inclusive.
    if (value >= range.minimum && value <= range.maximum) {
        return true;
    }
    ShowMessage(FormatString("請輸入介於 %d 和 %d 之間的整數。", range.minimum, range.maximum),
                PromptButtons::Ok, PromptIcon::Warning);
    return false;
}
