#pragma once
// The sheet code: a short text such as "7K3Q-92XD" from which the identical sheet is generated
// again. It holds the number that starts the random draws and every generation setting that differs from
// the panel's start state, then a check byte, written in Crockford's base-32 alphabet in groups of
// four. A default sheet has an eight-letter code; each changed setting adds about two bytes.
// Typing is forgiving: case, "-" and spaces do not matter, and I, L and O read as 1, 1 and 0.
// A mistyped code fails the check instead of giving another sheet.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/GenerationSettings.h"

namespace pellumo::core {

struct SheetRecipe {
    std::uint64_t seed = 0;
    GenerationSettings settings; // autoCopy is not part of a sheet and decodes as the default

    bool operator==(const SheetRecipe&) const = default;
};

std::string encodeSheetCode(const SheetRecipe& recipe);

// The versions of the sheet code. Codes of the format above carry no version of their own and are
// version 1.
inline constexpr int kFirstSheetCodeVersion = 1;

// The one link between a code's version and how its sheet draws numbers: a code keeps giving the
// sheet it gave when it was made, so every version made before the fair draws gives Legacy.
DrawRule drawRuleOfCodeVersion(int version);

// The recipe of a code, or nothing when the code is mistyped or its settings are out of range.
// Its settings draw by the rule of the code's version (drawRuleOfCodeVersion).
std::optional<SheetRecipe> decodeSheetCode(std::string_view code);

// A seed for a new sheet from any entropy (the clock): small enough that a default sheet's code
// stays eight letters long.
std::uint64_t sheetSeedFrom(std::uint64_t entropy);

// A seed for a new sheet from the clock (sheetSeedFrom of its nanoseconds).
std::uint64_t newSheetSeed();

} // namespace pellumo::core
