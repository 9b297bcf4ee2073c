// Short sheet codes: every typing slip of one letter is refused, a code gives back the sheet, and
// codes stay short for the panel's lists.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/engine/RandomSource.h"
#include "core/generation/HeadlessHost.h"
#include "core/generation/RecipeRun.h"
#include "core/settings/PanelModel.h"
#include "core/settings/SettingsTables.h"
#include "core/sheet/SheetCode.h"
#include "core/sheet/ShortSheetCode.h"

using namespace pellumo::core;

namespace {

using C = Control;

std::string lettersOf(const std::string& code) {
    std::string letters;
    std::copy_if(code.begin(), code.end(), std::back_inserter(letters), [](char c) { return c != '-'; });
    return letters;
}

int pick(RandomSource& rng, int count) {
    return static_cast<int>(rng.uniform(0, count - 1));
}

GenerationSettings panelSettings(const std::function<void(PanelModel&)>& choose) {
    PanelModel panel;
    choose(panel);
    return panel.settings();
}

} // namespace

// Every one-letter change (the "U" included, and into "U") and every swap of two neighbouring
// letters of a few codes is refused: none gives another sheet.
TEST(ShortSheetCode, everyOneLetterSlipAndNeighbourSwapIsRefused) {
    const std::vector<SheetRecipe> recipes = {
        {sheetSeedFrom(3), GenerationSettings{}},
        {65535, panelSettings([](PanelModel& p) {
             p.select(C::FormulaKind, FormulaKind::Comparison);
             p.select(C::Difficulty, Difficulty::Advanced);
             p.setCheckedByUser(C::SubtractionCheck, true);
         })},
        {123456789, panelSettings([](PanelModel& p) {
             p.typeText(C::OperandMaximum, "75");
             p.select(C::NumberType, NumberType::Decimal);
             p.select(C::FirstAddendKind, 3);
             p.select(C::PerRow, 9);
         })},
        {7, panelSettings([](PanelModel& p) {
             p.click(C::WordProblemsRadio);
             p.select(C::Grade, 4);
         })},
    };
    const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZU";
    for (const SheetRecipe& recipe : recipes) {
        const std::string letters = lettersOf(encodeSheetCode(recipe));
        ASSERT_EQ(letters[0], 'U');
        const auto decoded = decodeSheetCode(letters);
        ASSERT_TRUE(decoded) << letters;
        EXPECT_EQ(decoded->settings, codedSettings(recipe.settings)) << letters;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            for (const char c : alphabet) {
                if (c == letters[i])
                    continue;
                std::string slip = letters;
                slip[i] = c;
                EXPECT_FALSE(decodeSheetCode(slip)) << letters << " typed as " << slip;
            }
            if (i + 1 < letters.size() && letters[i] != letters[i + 1]) {
                std::string swapped = letters;
                std::swap(swapped[i], swapped[i + 1]);
                EXPECT_FALSE(decodeSheetCode(swapped)) << letters << " typed as " << swapped;
            }
        }
        // Upper or lower case, with or without the separators.
        std::string lower = encodeSheetCode(recipe);
        std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return std::tolower(c); });
        EXPECT_EQ(decodeSheetCode(lower), decoded) << lower;
    }
}

// Pinned short codes: a code handed out today gives the same sheet tomorrow.
TEST(ShortSheetCode, pinnedCodesDecodeToTheirSettings) {
    SheetRecipe plain;
    plain.seed = 4242;
    EXPECT_EQ(encodeSheetCode(plain), "U44J-1");
    const SheetRecipe within100{31000, panelSettings([](PanelModel& p) {
                                    p.select(C::OperandMaximum, MaximumPosition::Hundred);
                                    p.setCheckedByUser(C::SubtractionCheck, true);
                                    p.select(C::CarryRule, 1);
                                    p.select(C::BorrowRule, 1);
                                    p.setCheckedByUser(C::ExcludeEasyCheck, true);
                                })};
    EXPECT_EQ(encodeSheetCode(within100), "UN6P-F780-JPT");
    for (const SheetRecipe& recipe : {plain, within100}) {
        const auto decoded = decodeSheetCode(encodeSheetCode(recipe));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->seed, recipe.seed);
        EXPECT_EQ(decoded->settings, codedSettings(recipe.settings));
        EXPECT_EQ(decoded->settings.drawRule, DrawRule::Fair);
    }
}

// What a code leaves out is what the sheet does not read: the sheet of the decoded settings is
// the sheet of the settings the teacher had, exercise for exercise and byte for byte.
TEST(ShortSheetCode, theCodesSheetIsTheSheetThatWasMade) {
    const std::vector<GenerationSettings> sheets = {
        panelSettings([](PanelModel& p) {
            // The word-problem lists were visited before the teacher went back to calculations.
            p.click(C::WordProblemsRadio);
            p.select(C::Grade, 3);
            p.select(C::Semester, 1);
            p.click(C::ComputationRadio);
            p.select(C::OperandMaximum, MaximumPosition::Hundred);
            p.setCheckedByUser(C::SubtractionCheck, true);
        }),
        panelSettings([](PanelModel& p) {
            p.select(C::FormulaKind, FormulaKind::Comparison);
            p.select(C::Difficulty, Difficulty::Medium);
            p.select(C::FormulaKind, FormulaKind::VerticalForm);
            p.setCheckedByUser(C::MultiplicationCheck, true);
            p.select(C::OperandMaximum, MaximumPosition::Hundred);
        }),
    };
    for (const GenerationSettings& settings : sheets) {
        const SheetRecipe made{2024, settings};
        const auto decoded = decodeSheetCode(encodeSheetCode(made));
        ASSERT_TRUE(decoded);
        HeadlessHost first;
        HeadlessHost again;
        runRecipe(first, made);
        runRecipe(again, *decoded);
        ASSERT_FALSE(first.state().items.empty());
        EXPECT_EQ(again.state().items, first.state().items);
        EXPECT_EQ(again.state().worksheet.text(), first.state().worksheet.text());
    }
}

// Panels of list choices drawn at random (eight clicks and choices each): every one has a short
// code that gives its settings back, of at most 24 letters; it passes 16 only when the groups a
// sheet seldom changes (result range, curriculum, layout, number form, parentheses) are mostly
// changed together.
TEST(ShortSheetCode, randomPanelsOfListChoicesHaveShortCodes) {
    RandomSource rng(77);
    const std::vector<C> lists = {C::StepCount,       C::OperandMinimum,  C::OperandMaximum, C::ResultMinimum,
                                  C::ResultMaximum,   C::NumberType,      C::Precision,      C::FormulaKind,
                                  C::ParenthesesMode, C::Difficulty,      C::ExerciseCount,  C::PerRow,
                                  C::Spacing,         C::BlankLines,      C::CarryRule,      C::BorrowRule,
                                  C::DivisionMode,    C::FirstAddendKind, C::DivisorKind};
    const std::vector<C> boxes = {C::SubtractionCheck,     C::MultiplicationCheck, C::DivisionCheck,
                                  C::ParenthesesCheck,     C::ResultRangeCheck,    C::ExcludeEasyCheck,
                                  C::IntegerQuotientCheck, C::OperandRangeCheck};
    std::size_t longest = 0;
    std::size_t withinSixteen = 0;
    constexpr int kPanels = 3000;
    for (int panelNumber = 0; panelNumber < kPanels; ++panelNumber) {
        PanelModel panel;
        for (int action = 0; action < 8; ++action) {
            if (pick(rng, 3) == 0) {
                panel.click(boxes[pick(rng, static_cast<int>(boxes.size()))]);
            } else {
                const C list = lists[pick(rng, static_cast<int>(lists.size()))];
                const auto entries = static_cast<int>(panel.entries(list).size());
                if (entries > 0)
                    panel.select(list, pick(rng, entries));
            }
        }
        const GenerationSettings settings = panel.settings();
        const SheetRecipe recipe{sheetSeedFrom(pick(rng, 1 << 30)), settings};
        const std::string code = encodeSheetCode(recipe);
        const auto decoded = decodeSheetCode(code);
        ASSERT_TRUE(decoded) << code;
        ASSERT_EQ(decoded->codeVersion, kSheetCodeVersion) << code;
        EXPECT_EQ(decoded->settings, codedSettings(settings)) << code;
        const std::size_t letters = lettersOf(code).size();
        EXPECT_LE(letters, 24u) << code;
        longest = std::max(longest, letters);
        withinSixteen += letters <= 16 ? 1 : 0;
    }
    // Over 16 letters only when most of the groups are changed at once (18 at most in this
    // sample): 99 % of the panels stay within 16.
    EXPECT_GE(withinSixteen, kPanels * 99 / 100) << "longest " << longest;
}
