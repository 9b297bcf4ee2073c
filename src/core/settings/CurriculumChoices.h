#pragma once
// The panel's choices for the exercises a curriculum asks for: carrying ("进位") and borrowing
// ("退位"), division with or without a remainder, and range bounds typed as whole numbers instead
// of chosen from the range lists ("50" for "50以内", "30至" for "30至").

#include <optional>
#include <string>
#include <string_view>

#include "core/settings/SettingsTables.h"

namespace pellumo::core {

// The division list "除法": 0 "不限", 1 "整除" (the same as "商为整数"), 2 "有余数".
namespace DivisionMode {
enum : int { Any = 0, Exact = 1, Remainder = 2 };
}

const EntryList& carryEntries();        // "不限", "进位", "不进位" (ColumnRule order)
const EntryList& borrowEntries();       // "不限", "退位", "不退位"
const EntryList& divisionModeEntries(); // "不限", "整除", "有余数"

// The largest bound that may be typed.
inline constexpr int kTypedBoundLimit = 999999999;

// A typed bound: digits (a leading "-" only where negatives are allowed, for the result minimum),
// spaces around them, and the entry's own ending "至" (minimum lists) or "以内" (maximum lists).
// Empty for anything else or for a value beyond ±999999999.
std::optional<int> parseTypedBound(std::string_view text, bool allowNegative);

// The message for a typed bound that is not a whole number ("运算数" or "得数" names the range).
std::string typedBoundMessage(std::string_view rangeName, std::string_view text);

} // namespace pellumo::core
