// Short sheet codes: every typing slip of one letter is refused, a code gives back the sheet, and
// codes stay short for the panel's lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>

#include "core/engine/RandomSource.h"
#include "core/generation/HeadlessHost.h"
#include "core/generation/RecipeRun.h"
#include "core/kinds/KindCatalog.h"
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

// The panel with the most choices made: 比大小 of decimals, every operation, every list at its
// last entry (what the lists then offer), every seldom-changed group changed.
GenerationSettings widestPanel() {
    return panelSettings([](PanelModel& p) {
        p.select(C::FormulaKind, FormulaKind::Comparison);
        p.select(C::NumberType, NumberType::Decimal);
        p.select(C::Precision, 0);
        for (const C box : {C::SubtractionCheck, C::MultiplicationCheck, C::DivisionCheck,
                            C::ResultRangeCheck, C::ExcludeEasyCheck})
            p.click(box);
        p.select(C::StepCount, 9);
        p.click(C::ParenthesesCheck);
        for (const C list :
             {C::OperandMaximum, C::ResultMaximum, C::ResultMinimum, C::ParenthesesMode, C::Difficulty,
              C::ExerciseCount, C::PerRow, C::Spacing, C::BlankLines, C::CarryRule, C::BorrowRule,
              C::FirstAddendKind, C::SecondAddendKind, C::MinuendKind, C::SubtrahendKind, C::FirstFactorKind,
              C::SecondFactorKind, C::DivisorKind})
            p.select(list, static_cast<int>(p.entries(list).size()) - 1);
        p.select(C::OperandMinimum, static_cast<int>(p.entries(C::OperandMinimum).size()) - 2);
        p.select(C::DivisionMode, 2);
    });
}

const Kind& kindNamed(const std::string& name) {
    const auto& catalog = kindCatalog();
    return *std::find_if(catalog.begin(), catalog.end(), [&](const Kind& k) { return k.name == name; });
}

// A calculation sheet of a catalog kind with some of its own settings changed on the panel.
GenerationSettings kindSheet(const Kind& kind, const KindValues& values) {
    return panelSettings([&](PanelModel& p) {
        p.select(C::FormulaKind, kind.id);
        for (const auto& [name, value] : values)
            p.setKindValue(kind, name, value);
    });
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
        // A catalog kind's own settings: 凑十法's 方法 and 填写过程.
        {40000, kindSheet(kindNamed("make-ten"), {{"method", 1}, {"fill-working", 1}})},
        {9, kindSheet(kindNamed("number-split"), {{"total-max", 20}, {"form", 0}})},
        {65000, widestPanel()},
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
    const std::size_t bound = shortCodeBound(false).letters;
    std::map<std::size_t, int> lengths;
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
        EXPECT_LE(letters, bound) << code;
        longest = std::max(longest, letters);
        withinSixteen += letters <= 16 ? 1 : 0;
        ++lengths[letters];
    }
    std::cout << "code lengths over " << kPanels << " panels (letters: panels):";
    for (const auto& [letters, panels] : lengths)
        std::cout << " " << letters << ": " << panels;
    std::cout << "; measured bound " << bound << "\n";
    // Over 16 letters only when most of the groups are changed at once (18 at most in this
    // sample): 99 % of the panels stay within 16.
    EXPECT_GE(withinSixteen, kPanels * 99 / 100) << "longest " << longest;
}

// The longest code measured over every shape of the settings (class, formula kind, step count,
// number form), every list at its widest base and every seldom-changed group changed: the most
// letters any panel of list choices can need, and with every typed number at the end of its range.
// A measure that missed a setting or a shape would let some code pass it: the random panels above
// and the catalog kinds below are held to it.
TEST(ShortSheetCode, theLongestCodeIsMeasuredOverEveryShape) {
    const ShortCodeBound lists = shortCodeBound(false);
    const ShortCodeBound typed = shortCodeBound(true);
    std::cout << "longest short code: " << lists.letters << " letters from the lists, " << typed.letters
              << " with typed numbers, over " << lists.shapes << " shapes; widest: kind "
              << lists.widest.formulaKind << ", number type " << lists.widest.numberType << "\n";
    // Every formula kind is a shape of its own, and each calculation kind of the panel with each
    // of its fifteen number forms.
    EXPECT_GT(lists.shapes, formulaKindEntries().size() + 11 * 15);
    EXPECT_GE(typed.letters, lists.letters);
    // The widest: 比大小 of decimals, with its difficulty, the eight operand-kind lists of eight
    // entries each and every group changed. Its settings and starting number need about 100 bits,
    // more than 16 letters hold, so the computed longest code is the bound a code keeps.
    EXPECT_EQ(lists.widest.formulaKind, FormulaKind::Comparison);
    EXPECT_EQ(lists.widest.numberType, NumberType::Decimal);
    EXPECT_LE(lists.letters, 23u);
    EXPECT_LE(typed.letters, 55u);
    // The panel with every list at its end comes within a letter of the measure: it is what the
    // lists can need, not a loose bound.
    const std::string widest = encodeSheetCode({65535, widestPanel()});
    std::cout << "widest panel's code: " << widest << "\n";
    EXPECT_LE(lettersOf(widest).size(), lists.letters);
    EXPECT_GE(lettersOf(widest).size() + 1, lists.letters);
}

// Every catalog kind's own settings go into the short code, whichever settings a kind describes:
// each setting at its lowest and its highest value, and all of them at their highest at once,
// come back from the code, within the measured bound.
TEST(ShortSheetCode, catalogKindsKeepTheirOwnSettings) {
    const std::size_t bound = shortCodeBound(false).letters;
    int kinds = 0;
    for (const Kind& kind : kindCatalog()) {
        if (!kind.draw)
            continue;
        ++kinds;
        std::vector<KindValues> choices;
        KindValues highest;
        for (const KindSetting& setting : kind.settings) {
            choices.push_back({{setting.name, setting.lowest()}});
            choices.push_back({{setting.name, setting.highest()}});
            highest[setting.name] = setting.highest();
        }
        choices.push_back(highest);
        for (const KindValues& values : choices) {
            const SheetRecipe recipe{sheetSeedFrom(static_cast<std::uint64_t>(kind.id) * 7919),
                                     kindSheet(kind, values)};
            ASSERT_EQ(recipe.settings.formulaKind, kind.id);
            const std::string code = encodeSheetCode(recipe);
            const auto decoded = decodeSheetCode(code);
            ASSERT_TRUE(decoded) << kind.title << " " << code;
            EXPECT_EQ(decoded->codeVersion, kSheetCodeVersion) << kind.title << " " << code;
            EXPECT_EQ(decoded->settings, codedSettings(recipe.settings)) << kind.title << " " << code;
            EXPECT_EQ(completeValues(kind, decoded->settings.kindValues),
                      completeValues(kind, recipe.settings.kindValues))
                << kind.title << " " << code;
            EXPECT_LE(lettersOf(code).size(), bound) << kind.title << " " << code;
        }
    }
    EXPECT_GT(kinds, 0);
    // The sheet itself: 破十法 only, with its working, from the code as from the panel.
    const SheetRecipe made{1234, kindSheet(kindNamed("make-ten"), {{"method", 1}, {"fill-working", 1}})};
    const auto decoded = decodeSheetCode(encodeSheetCode(made));
    ASSERT_TRUE(decoded);
    HeadlessHost first;
    HeadlessHost again;
    runRecipe(first, made);
    runRecipe(again, *decoded);
    ASSERT_FALSE(first.state().items.empty());
    EXPECT_EQ(again.state().items, first.state().items);
}
