#pragma once
// The short sheet code (version 3): "U", then the seed and the settings as one number in base 32,
// then one check letter. The number is built digit by digit from the settings table: each setting
// is a digit whose base is the count of values it can take given the settings before it (the
// operand kinds only where the number type has them, the difficulty only for 比大小 and word
// problems), and every list entry the panel offers is one value, the panel's start state the
// digit 0. A typed range bound, a count or a seed beyond the lists take a few letters more.
//
// The check letter is that of Damm's scheme over the 32 letters (the quasigroup x∘y = 2x + y of
// the field of 32 elements): any one wrong letter and any two neighbouring letters swapped change
// it, whatever the letters.
//
// What the code keeps is the sheet: a calculation sheet's code leaves out the word-problem lists
// (and the difficulty, but for 比大小), a word-problem sheet's code the calculation-only settings,
// and only decimals keep the operand-kind lists (codedSettings says what comes back).
// Settings that no panel gives (a column width or decimal places that do not follow from the
// other settings, an odd spacing, brackets, a negative operand bound) have no short code.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/GenerationSettings.h"

namespace pellumo::core {

struct ShortCodeRecipe {
    std::uint64_t seed = 0;
    GenerationSettings settings;
};

// The code of the seed and settings, or nothing when the settings have no short code.
std::optional<std::string> encodeShortSheetCode(std::uint64_t seed, const GenerationSettings& settings);

// True when the text is meant as a short code (its first letter, after spaces, is "U" or "u").
bool isShortSheetCode(std::string_view code);

// The seed and settings of a short code, or nothing when it is mistyped.
std::optional<ShortCodeRecipe> decodeShortSheetCode(std::string_view code);

// The settings a short code of `settings` gives back: the fields the sheet does not read set to
// their defaults, the derived ones computed again.
GenerationSettings codedSettings(const GenerationSettings& settings);

} // namespace pellumo::core
