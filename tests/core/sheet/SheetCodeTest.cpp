/*
 * Tests that encodeSheetCode turns a SheetRecipe (seed, code version, generation settings) into
 * text and that decodeSheetCode gives that recipe back as an optional, or nothing. Two helpers
 * build a recipe with every setting changed and the recipe a decoded code should equal. Current
 * short codes, version-1 and version-2 codes pinned to fixed strings, forgiving typing, and wide
 * seeds must come back. Typos, neighbour swaps, out-of-range settings, malformed text and dropped
 * or added symbols must be refused.
 */
#include <gtest/gtest.h>

#include "core/settings/SettingsTables.h"
#include "core/sheet/SheetCode.h"

using namespace pellumo::core;

namespace {

// Every setting changed, a column width no panel computes: a version-2 code.
SheetRecipe changedRecipe() {
    SheetRecipe recipe;
    recipe.codeVersion = kSecondSheetCodeVersion;
    // This seed is far above the 65,536 new seeds stay below, so the code must carry a wide seed.
    recipe.seed = 123456789012345ULL;
    GenerationSettings& s = recipe.settings;
    s.problemClass = ProblemClass::WordProblems;
    s.formulaKind = 10;
    s.stepCount = 3;
    s.operandMinimum = 10;
    s.operandMaximum = 1000;
    // A large negative minimum, so negative values must survive encoding.
    s.resultMinimum = -100000000;
    s.resultMaximum = 100;
    s.numberType = 1;
    s.precisionIndex = 2;
    s.decimalPlaces = -1;
    s.addition = false;
    s.subtraction = s.multiplication = s.division = true;
    s.operandKinds = {0, 1, 2, 3, 4, 5, 6, 7};
    s.integerQuotient = s.parentheses = s.brackets = true;
    s.parenthesesMode = 3;
    s.difficulty = 4;
    s.exerciseCount = 100000;
    s.exercisesPerRow = 10;
    s.spacing = 20;
    s.blankLineMode = 0;
    // Version 2 keeps this width even though no panel computes it: the round trip at
    // everySettingAndAWideSeedComeBack expects it back.
    s.columnWidth = 77;
    s.gradeIndex = 5;
    s.semesterIndex = 1;
    s.methodIndex = 2;
    s.problemTypeIndex = 12;
    s.carryRule = 1;
    s.borrowRule = 2;
    s.divisionMode = 2;
    s.excludeEasy = true;
    return recipe;
}

// A code holds no draw rule: its version (and the draw revision of the law kinds) gives one.
SheetRecipe asDecoded(SheetRecipe recipe) {
    // The decoder fills drawRule, and recipes compare whole, so the expected recipe must carry the
    // same derived rule.
    recipe.settings.drawRule =
        drawRuleOfCode(recipe.codeVersion, recipe.settings.formulaKind, drawRevisionOf(recipe.settings));
    return recipe;
}

} // namespace

TEST(SheetCode, defaultSheetHasAShortCodeOfAtMostSixLetters) {
    // The entropies include both ends of the 64-bit range.
    for (const std::uint64_t entropy : {0ULL, 1ULL, 255ULL, 0x123456789ABCDEFULL, ~0ULL}) {
        SheetRecipe recipe;
        recipe.seed = sheetSeedFrom(entropy);
        const std::string code = encodeSheetCode(recipe);
        // At most six letters plus one separator.
        EXPECT_LE(code.size(), 7u) << code;
        EXPECT_EQ(code[0], 'U');
        const auto decoded = decodeSheetCode(code);
        // Comparing the optional with a recipe fails on an empty result; ASSERT_TRUE then guards
        // the dereference below.
        EXPECT_EQ(decoded, recipe);
        ASSERT_TRUE(decoded);
        // Because decoded equals recipe, this also pins a default SheetRecipe's codeVersion to
        // kSheetCodeVersion.
        EXPECT_EQ(decoded->codeVersion, kSheetCodeVersion);
    }
}

// A version-2 code keeps giving its sheet (pinned: the default sheet of seed 2,500,000).
TEST(SheetCode, secondVersionCodesStillDecodeToTheirSheet) {
    SheetRecipe recipe;
    recipe.seed = 2500000;
    recipe.codeVersion = kSecondSheetCodeVersion;
    const std::string code = encodeSheetCode(recipe);
    // A pinned string: any change to the version-2 encoding of this recipe fails here.
    EXPECT_EQ(code, "M35S-G09S-TC0");
    EXPECT_EQ(decodeSheetCode(code), recipe);
}

// Codes handed out before the second version keep giving their sheet, and say their version.
TEST(SheetCode, firstVersionCodesStillDecodeToTheirSheet) {
    // A fixed first-version code must decode and re-encode to the same text.
    const auto readme = decodeSheetCode("R26V-E0DD");
    ASSERT_TRUE(readme);
    EXPECT_EQ(readme->codeVersion, kFirstSheetCodeVersion);
    EXPECT_EQ(encodeSheetCode(*readme), "R26V-E0DD");

    SheetRecipe first = changedRecipe();
    first.codeVersion = kFirstSheetCodeVersion;
    const std::string code = encodeSheetCode(first);
    // Here asDecoded is needed, because a version-1 code's draw rule comes from its version.
    EXPECT_EQ(decodeSheetCode(code), asDecoded(first)) << code;
    SheetRecipe second = first;
    second.codeVersion = kSecondSheetCodeVersion;
    // The same seed and settings give different text per version, so the version is part of the
    // code.
    EXPECT_NE(encodeSheetCode(second), code);
    EXPECT_EQ(decodeSheetCode(encodeSheetCode(second)), second);
}

TEST(SheetCode, everySettingAndAWideSeedComeBack) {
    const SheetRecipe recipe = changedRecipe();
    const auto decoded = decodeSheetCode(encodeSheetCode(recipe));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, asDecoded(recipe));
}

TEST(SheetCode, typingIsForgiving) {
    SheetRecipe recipe;
    recipe.seed = 987654;
    recipe.settings.exercisesPerRow = 10;
    std::string code = encodeSheetCode(recipe);
    std::string typed;
    for (char c : code) {
        // Hyphens become two spaces, 1 becomes l, 0 becomes o, and every other character is
        // lowercased; decoding must still give the recipe.
        if (c == '-')
            typed += "  ";
        else
            typed += static_cast<char>(c == '1' ? 'l' : c == '0' ? 'o' : std::tolower(c));
    }
    EXPECT_EQ(decodeSheetCode(typed), asDecoded(recipe)) << code << " typed as " << typed;
}

// Every one-letter change and every swap of two neighbouring letters of codes of several lengths
// is refused: none gives another sheet.
TEST(SheetCode, everyOneLetterTypoAndNeighbourSwapIsRefused) {
    std::vector<SheetRecipe> recipes(4);
    recipes[0].seed = sheetSeedFrom(1);
    recipes[1].seed = 7;
    recipes[1].settings.exercisesPerRow = 10;
    recipes[2] = changedRecipe();
    recipes[3].seed = sheetSeedFrom(99);
    recipes[3].settings.formulaKind = 9;
    recipes[3].settings.difficulty = 2;
    // The width comes from exerciseColumnWidth, unlike the hand-set 77 of changedRecipe.
    recipes[3].settings.columnWidth = exerciseColumnWidth(9, 10, 0, 0, 0, 1, 2, 6);
    const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    for (const SheetRecipe& recipe : recipes) {
        std::string letters;
        for (const char c : encodeSheetCode(recipe)) {
            if (c != '-')
                letters += c;
        }
        // The hyphen-free letters must decode as well, so the loops below edit letters only.
        ASSERT_EQ(decodeSheetCode(letters), recipe);
        for (std::size_t i = 0; i < letters.size(); ++i) {
            for (const char c : alphabet) {
                if (c == letters[i])
                    continue;
                std::string typo = letters;
                typo[i] = c;
                EXPECT_FALSE(decodeSheetCode(typo)) << letters << " typed as " << typo;
            }
            // Swapping two equal neighbours leaves the text unchanged, so such pairs are skipped.
            if (i + 1 < letters.size() && letters[i] != letters[i + 1]) {
                std::string swapped = letters;
                std::swap(swapped[i], swapped[i + 1]);
                EXPECT_FALSE(decodeSheetCode(swapped)) << letters << " typed as " << swapped;
            }
        }
    }
}

// Settings no panel or command line can make are refused, however well the code is formed.
TEST(SheetCode, settingsBeyondWhatThePanelSetsAreRefused) {
    // The decoder refuses a count and width no panel reaches in both the current and the first
    // version.
    SheetRecipe huge;
    huge.seed = 5;
    huge.settings.exerciseCount = 20000;
    huge.settings.columnWidth = 100000;
    EXPECT_FALSE(decodeSheetCode(encodeSheetCode(huge)));
    huge.codeVersion = kFirstSheetCodeVersion;
    EXPECT_FALSE(decodeSheetCode(encodeSheetCode(huge)));
    SheetRecipe kinds;
    kinds.settings.operandKinds[0] = 20;
    EXPECT_FALSE(decodeSheetCode(encodeSheetCode(kinds)));
    SheetRecipe widest;
    widest.codeVersion = kSecondSheetCodeVersion;
    widest.settings.exerciseCount = 100000;
    // The largest version-2 count with a width computed from extreme arguments is accepted, so the
    // refusals above rest on the values.
    widest.settings.columnWidth = exerciseColumnWidth(9, 1000000000, -999999999, 1000000000, -1, 10, 4, 20);
    EXPECT_EQ(decodeSheetCode(encodeSheetCode(widest)), widest);
}

TEST(SheetCode, malformedTextIsRefused) {
    // Each of these is empty, a separator only, too short, or uses characters outside the code's
    // letters.
    for (const char* bad : {"", "-", "A", "UUUU-UUUU", "!!!!", "编号"})
        EXPECT_FALSE(decodeSheetCode(bad)) << bad;
    EXPECT_FALSE(decodeSheetCode(std::string(1000, 'A')));
}

TEST(SheetCode, droppedOrAddedSymbolIsRefused) {
    const std::string code = encodeSheetCode(changedRecipe());
    // Both a shortened and a lengthened code must fail, so the length is checked.
    EXPECT_FALSE(decodeSheetCode(code.substr(0, code.size() - 1)));
    EXPECT_FALSE(decodeSheetCode(code + "0"));
}

// New seeds stay below 65,536: one digit of a short code, about three letters.
TEST(SheetCode, newSeedsStayWithinOneShortCodeDigit) {
    for (std::uint64_t entropy : {0ULL, 1ULL, 0x123456789ABCDEFULL, ~0ULL})
        EXPECT_LT(sheetSeedFrom(entropy), 1ULL << 16);
}
