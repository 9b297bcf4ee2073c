#pragma once
// The sheet code: a short text such as "U7K3-Q92X" from which the identical sheet is generated
// again. It holds the number that starts the random draws and the generation settings, in
// Crockford's base-32 alphabet in groups of four. Typing is forgiving: case, "-" and spaces do not
// matter, and I, L and O read as 1, 1 and 0.
//
// Three versions are read. Codes of version 3, which every new sheet gets, begin with "U" (a
// letter the earlier versions never have) and end in one check letter that catches any one wrong
// letter and any two neighbouring letters swapped (ShortSheetCode.h); most panels take at most 16
// letters, any choice of the panel's lists at most 23 (shortCodeBound). Codes of version 2 end in
// a 16-bit CRC, codes of version 1 (the oldest) in a check byte; both keep giving their sheets. All versions
// accept only settings that the panel or pellumo-cli can make; anything else is refused as a mistyped code.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/GenerationSettings.h"

namespace pellumo::core {

// The code versions; a decoded recipe says which one its code had, so that a sheet is made again
// by the draws of that version.
inline constexpr int kFirstSheetCodeVersion = 1;
inline constexpr int kSecondSheetCodeVersion = 2;
inline constexpr int kSheetCodeVersion = 3; // what new sheets get

struct SheetRecipe {
    std::uint64_t seed = 0;
    GenerationSettings settings; // autoCopy is not part of a sheet and decodes as the default
    // encodeSheetCode writes this version; version 3 writes a version-2 code for settings that
    // no panel gives (the short code has no room for them, see ShortSheetCode.h).
    int codeVersion = kSheetCodeVersion;

    bool operator==(const SheetRecipe&) const = default;
};

std::string encodeSheetCode(const SheetRecipe& recipe);

// The law and simplified-calculation kinds (加法交换、结合律 to 简便运算-四则) changed their fair
// draws after codes of versions 2 and 3 were made for them. Their codes now carry a draw revision:
// none (or 0) for the first fair draws, kCurrentDrawRevision for the current ones.
inline constexpr int kCurrentDrawRevision = 1;
bool drawsByRevision(int formulaKind);

// The draw revision a code of these settings carries: kCurrentDrawRevision for the current fair
// draws of a kind that draws by revision, otherwise 0 (nothing is written).
int drawRevisionOf(const GenerationSettings& settings);

// The one link between a code and how its sheet draws numbers: a code keeps giving the sheet it
// gave when it was made, so version 1 (made before the fair draws) gives Legacy, and a code of a
// kind that draws by revision without the current revision gives FairFirst. A sheet drawn by the
// legacy rule is therefore always written as a version-1 code, one drawn by FairFirst as a code
// without a revision.
DrawRule drawRuleOfCode(int version, int formulaKind, int drawRevision);

// The recipe of a code, or nothing when the code is mistyped or its settings are out of what the
// panel and pellumo-cli can set. Its settings draw by the rule of the code (drawRuleOfCode).
std::optional<SheetRecipe> decodeSheetCode(std::string_view code);

// A seed for a new sheet from any entropy (the clock): below 65,536, so that it takes three
// letters of a short code.
std::uint64_t sheetSeedFrom(std::uint64_t entropy);

// A seed for a new sheet from the clock (sheetSeedFrom of its nanoseconds).
std::uint64_t newSheetSeed();

} // namespace pellumo::core
