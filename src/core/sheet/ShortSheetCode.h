#pragma once
// Short sheet codes, the third form of the program's codes: the letter "U", then the starting
// number and the panel's choices packed into one number written in base 32, then a check letter.
// The number is built digit by digit from the settings table: each setting is a digit whose base
// is the count of values it can take given the settings before it (the operand kinds only where
// the number type has them, the difficulty only for 比大小 and word problems), and every list
// entry the panel offers is one value, the panel's start state the digit 0. A typed range bound,
// a count or a seed beyond the lists take a few letters more.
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

// The short code that makes this sheet again, or nothing when these choices cannot be packed
// into one (see above).
std::optional<std::string> encodeShortSheetCode(std::uint64_t seed, const GenerationSettings& settings);

// True when the text is meant as a short code (its first letter, after spaces, is "U" or "u").
bool isShortSheetCode(std::string_view code);

// The seed and settings of a short code, or nothing when it is mistyped.
std::optional<ShortCodeRecipe> decodeShortSheetCode(std::string_view code);

// The most letters a short code can take (the "U" and the check letter included), measured over
// every shape of the settings (calculation or word problems, each formula kind, step count and
// number form), every other setting at the widest base it is written in and every group of
// seldom-changed settings as changed, with a seed of the program (below 65,536). With
// `typedNumbers`, every range bound, count and problem type is also typed at the widest end of
// its range.
struct ShortCodeBound {
    std::size_t letters = 0;
    GenerationSettings widest; // the shape that needs them
    std::size_t shapes = 0;    // shapes measured
};
ShortCodeBound shortCodeBound(bool typedNumbers);

// The settings a short code of `settings` gives back: the fields the sheet does not read set to
// their defaults, the derived ones computed again.
GenerationSettings codedSettings(const GenerationSettings& settings);

} // namespace pellumo::core
