#pragma once
// The sheet code: a short text such as "7K3Q-92XD-4MB" from which the identical sheet is generated
// again. It holds the number that starts the random draws and every generation setting that
// differs from the panel's start state, written in Crockford's base-32 alphabet in groups of four.
// Typing is forgiving: case, "-" and spaces do not matter, and I, L and O read as 1, 1 and 0.
//
// Two versions are read. Codes of version 1 (made before version 2 existed) end in a check byte;
// a default sheet's code has eight letters. Codes of version 2, which every new sheet gets, end in
// a 16-bit CRC: any one wrong letter and any two neighbouring letters swapped are always caught,
// and a random change passes about once in 65,536. Their letter count (11, 14, 17, 19, 22 …) is
// one a version-1 code never has, so the two cannot be mistaken for each other; a default sheet's
// code has eleven letters. Both versions accept only settings that the panel or pellumo-cli can
// make; anything else is refused as a mistyped code.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/GenerationSettings.h"

namespace pellumo::core {

// The code versions; a decoded recipe says which one its code had, so that a sheet is made again
// by the draws of that version.
inline constexpr int kFirstSheetCodeVersion = 1;
inline constexpr int kSheetCodeVersion = 2; // what new sheets get

struct SheetRecipe {
    std::uint64_t seed = 0;
    GenerationSettings settings;         // autoCopy is not part of a sheet and decodes as the default
    int codeVersion = kSheetCodeVersion; // encodeSheetCode writes this version

    bool operator==(const SheetRecipe&) const = default;
};

std::string encodeSheetCode(const SheetRecipe& recipe);

// The one link between a code's version and how its sheet draws numbers: a code keeps giving the
// sheet it gave when it was made, so version 1 (made before the fair draws) gives Legacy. A sheet
// drawn by the legacy rule is therefore always written as a version-1 code.
DrawRule drawRuleOfCodeVersion(int version);

// The recipe of a code, or nothing when the code is mistyped or its settings are out of what the
// panel and pellumo-cli can set. Its settings draw by the rule of the code's version.
std::optional<SheetRecipe> decodeSheetCode(std::string_view code);

// A seed for a new sheet from any entropy (the clock): small enough that every default sheet's
// code has the same length.
std::uint64_t sheetSeedFrom(std::uint64_t entropy);

// A seed for a new sheet from the clock (sheetSeedFrom of its nanoseconds).
std::uint64_t newSheetSeed();

} // namespace pellumo::core
