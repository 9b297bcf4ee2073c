#include <gtest/gtest.h>

#include "core/sheet/SheetCode.h"

using namespace pellumo::core;

namespace {

SheetRecipe changedRecipe() {
    SheetRecipe recipe;
    recipe.seed = 123456789012345ULL;
    GenerationSettings& s = recipe.settings;
    s.problemClass = ProblemClass::WordProblems;
    s.formulaKind = 10;
    s.stepCount = 3;
    s.operandMinimum = 10;
    s.operandMaximum = 1000;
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

// A code holds no draw rule: its version gives one (the legacy draws for the codes of this format).
SheetRecipe asDecoded(SheetRecipe recipe) {
    recipe.settings.drawRule = drawRuleOfCodeVersion(kFirstSheetCodeVersion);
    return recipe;
}

} // namespace

TEST(SheetCode, defaultSheetHasAnEightLetterCodeInTwoGroups) {
    for (const std::uint64_t entropy : {0ULL, 1ULL, 255ULL, 0x123456789ABCDEFULL, ~0ULL}) {
        SheetRecipe recipe;
        recipe.seed = sheetSeedFrom(entropy);
        const std::string code = encodeSheetCode(recipe);
        ASSERT_EQ(code.size(), 9u) << code;
        EXPECT_EQ(code[4], '-');
        EXPECT_EQ(decodeSheetCode(code), asDecoded(recipe));
    }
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
        if (c == '-')
            typed += "  ";
        else
            typed += static_cast<char>(c == '1' ? 'l' : c == '0' ? 'o' : std::tolower(c));
    }
    EXPECT_EQ(decodeSheetCode(typed), asDecoded(recipe)) << code << " typed as " << typed;
}

TEST(SheetCode, aMistypedCodeIsRefusedNotReadAsAnotherSheet) {
    const std::string code = encodeSheetCode(changedRecipe());
    int accepted = 0;
    int tried = 0;
    const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '-')
            continue;
        for (char c : alphabet) {
            if (c == code[i])
                continue;
            std::string typo = code;
            typo[i] = c;
            ++tried;
            accepted += decodeSheetCode(typo).has_value();
        }
    }
    // One check byte: about one typo in 256 could pass; none of these give a different sheet
    // silently more often than that.
    EXPECT_LE(accepted, tried / 100) << accepted << " of " << tried;
    for (const char* bad : {"", "-", "A", "UUUU-UUUU", "!!!!", "编号"})
        EXPECT_FALSE(decodeSheetCode(bad)) << bad;
    EXPECT_FALSE(decodeSheetCode(std::string(1000, 'A')));
}

TEST(SheetCode, droppedOrAddedSymbolIsRefused) {
    const std::string code = encodeSheetCode(changedRecipe());
    EXPECT_FALSE(decodeSheetCode(code.substr(0, code.size() - 1)));
    EXPECT_FALSE(decodeSheetCode(code + "0"));
}

TEST(SheetCode, newSeedsStayInFourBytes) {
    for (std::uint64_t entropy : {0ULL, 1ULL, 0x123456789ABCDEFULL, ~0ULL})
        EXPECT_LT(sheetSeedFrom(entropy), 1ULL << 28);
}
