// Class sets: every variant differs from the others, and its code makes exactly that variant
// again; sets that cannot differ, cannot run or are stopped are refused as a whole.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/generation/ClassSet.h"
#include "core/generation/HeadlessHost.h"
#include "core/generation/RecipeRun.h"
#include "core/settings/PanelModel.h"
#include "core/settings/SettingsValidation.h"
#include "core/sheet/SheetCode.h"

using namespace pellumo::core;

namespace {

// Settings as a teacher sets them on the panel: a formula kind and, where given, a carry rule.
GenerationSettings panelSettings(int formulaKind, int carryRule = 0) {
    // The panel begins from its own defaults; only the formula kind is always set, and a carry
    // rule of 0 leaves the panel's default in place.
    PanelModel panel;
    EXPECT_TRUE(panel.select(Control::FormulaKind, formulaKind));
    if (carryRule != 0) {
        EXPECT_TRUE(panel.select(Control::CarryRule, carryRule));
    }
    // The settings are returned even when a refusal is reported, so the test goes on and fails
    // through the refusal message rather than stopping here.
    const GenerateCheck check = checkGenerateCommand(panel);
    EXPECT_FALSE(check.refusal) << (check.refusal ? check.refusal->message : std::string());
    return check.settings;
}

// The exercises of a sheet in order, as one text: two sheets with the same text hold the same
// exercises.
std::string exercisesOf(const SheetItems& items) {
    // A newline after each item keeps the boundaries between items, so two lists whose texts only
    // join up the same way still compare as different.
    std::string text;
    for (const SheetItem& item : items)
        text += item.text + '\n';
    return text;
}

// name becomes the suffix of the generated test name; copies is the set size asked for, from 4 up
// to the 60 of mostCopies.
struct SetCase {
    const char* name;
    int formulaKind;
    int carryRule;
    int copies;
};

class ClassSetOfSettings : public ::testing::TestWithParam<SetCase> {};

TEST_P(ClassSetOfSettings, variantsDifferAndEachCodeMakesItsVariantAgain) {
    const SetCase& c = GetParam();
    const GenerationSettings settings = panelSettings(c.formulaKind, c.carryRule);
    // Three set seeds, one of them large, each of which must give a full set that passes every
    // check below.
    for (const std::uint64_t setSeed : {1ULL, 77ULL, 20261216ULL}) {
        SCOPED_TRACE("set seed " + std::to_string(setSeed));
        // The request is {copies, naming, set seed}; the maker is called with a seed per variant
        // and returns that variant's sheet.
        const ClassSet set =
            makeClassSet({c.copies, VariantNaming::Numbered, setSeed}, recipeVariantMaker(settings));
        ASSERT_TRUE(set.ok()) << set.refusal;
        ASSERT_EQ(set.variants.size(), static_cast<std::size_t>(c.copies));

        std::set<std::string> codes;
        std::set<std::string> itemLists;
        for (std::size_t i = 0; i < set.variants.size(); ++i) {
            const ClassSetVariant& variant = set.variants[i];
            SCOPED_TRACE(variant.sheet.code);
            // Numbered labels count from 1, so the first variant is "第1份" and the eighth is "第8份".
            EXPECT_EQ(variant.label, "第" + std::to_string(i + 1) + "份");
            ASSERT_FALSE(variant.sheet.items.empty());
            codes.insert(variant.sheet.code);
            itemLists.insert(exercisesOf(variant.sheet.items));

            // The code alone, typed back, makes the same exercises in the same order.
            const auto recipe = decodeSheetCode(variant.sheet.code);
            ASSERT_TRUE(recipe);
            EXPECT_EQ(recipe->seed, variant.seed);
            EXPECT_EQ(recipe->settings, settings);
            // A fresh host for each rerun, so nothing from an earlier variant reaches the items or
            // worksheet text compared here.
            HeadlessHost host;
            runRecipe(host, *recipe);
            EXPECT_EQ(host.state().items, variant.sheet.items);
            EXPECT_EQ(host.state().worksheet.text(), variant.sheet.worksheet);
        }
        // Set sizes equal to the variant count mean no two codes and no two exercise lists are the
        // same.
        EXPECT_EQ(codes.size(), set.variants.size());
        EXPECT_EQ(itemLists.size(), set.variants.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClassSetOfSettings,
                         ::testing::Values(SetCase{"defaultSheet", 0, 0, 8}, SetCase{"equations", 1, 0, 5},
                                           SetCase{"comparisons", 9, 0, 5},
                                           SetCase{"verticalForms", 10, 0, 4},
                                           SetCase{"carryingAdditions", 0, 1, 6},
                                           SetCase{"mostCopies", 0, 0, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same request and seed must give the same code and items at each index, while seed 6 instead
// of 5 must change the code of every variant.
TEST(ClassSet, theSameSeedGivesTheSameSetAndAnotherSeedAnotherOne) {
    const VariantMaker make = recipeVariantMaker(panelSettings(0));
    const ClassSet first = makeClassSet({4, VariantNaming::Numbered, 5}, make);
    const ClassSet again = makeClassSet({4, VariantNaming::Numbered, 5}, make);
    const ClassSet other = makeClassSet({4, VariantNaming::Numbered, 6}, make);
    ASSERT_TRUE(first.ok() && again.ok() && other.ok());
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(first.variants[i].sheet.code, again.variants[i].sheet.code);
        EXPECT_EQ(first.variants[i].sheet.items, again.variants[i].sheet.items);
        EXPECT_NE(first.variants[i].sheet.code, other.variants[i].sheet.code);
    }
}

TEST(ClassSet, anABPairIsLabelledAAndB) {
    const ClassSet set = makeClassSet({2, VariantNaming::AB, 9}, recipeVariantMaker(panelSettings(0)));
    ASSERT_TRUE(set.ok()) << set.refusal;
    ASSERT_EQ(set.variants.size(), 2u);
    EXPECT_EQ(set.variants[0].label, "A卷");
    EXPECT_EQ(set.variants[1].label, "B卷");
    EXPECT_EQ(variantTitle("20以内加法练习", set.variants[1].label), "20以内加法练习（B卷）");
    EXPECT_EQ(variantTitle("", "第3份"), "第3份");
}

// Copies must lie between 2 and 60, and A/B naming needs exactly 2; the maker's call count shows
// that the refusal comes before any sheet is drawn.
TEST(ClassSet, requestsOutsideTheRangeAreRefusedBeforeAnySheetIsMade) {
    struct Bad {
        ClassSetRequest request;
        std::string refusal;
    };
    for (const Bad& bad : std::vector<Bad>{{{1, VariantNaming::Numbered, 0}, "份数应在2到60之间"},
                                           {{61, VariantNaming::Numbered, 0}, "份数应在2到60之间"},
                                           {{0, VariantNaming::Numbered, 0}, "份数应在2到60之间"},
                                           {{3, VariantNaming::AB, 0}, "A/B卷是两份"}}) {
        int made = 0;
        // The maker only counts its calls; its empty sheet is never meant to be used.
        const ClassSet set = makeClassSet(bad.request, [&made](std::uint64_t) {
            ++made;
            return VariantSheet{};
        });
        EXPECT_EQ(set.refusal, bad.refusal);
        EXPECT_TRUE(set.variants.empty());
        EXPECT_EQ(made, 0);
    }
}

// A maker of only three different sheets, whatever number starts the draws: the set draws again for a variant
// that repeats an earlier one, and refuses when no fourth different sheet exists.
VariantSheet oneOfThreeSheets(std::uint64_t seed) {
    VariantSheet sheet;
    SheetItem item;
    // seed % 3 gives only three different texts, such as "0＋1=", while the code is the seed's own
    // digits, so draws can repeat a text under a new code.
    item.text = std::to_string(seed % 3) + "＋1=";
    sheet.items = {item};
    sheet.code = std::to_string(seed);
    return sheet;
}

TEST(ClassSet, aRepeatedVariantIsDrawnAgainAndTooFewSheetsAreRefused) {
    std::vector<int> progress;
    const ClassSet three =
        makeClassSet({3, VariantNaming::Numbered, 42}, oneOfThreeSheets, [&](int made, int copies) {
            EXPECT_EQ(copies, 3);
            progress.push_back(made);
        });
    ASSERT_TRUE(three.ok()) << three.refusal;
    std::set<std::string> texts;
    for (const ClassSetVariant& variant : three.variants)
        texts.insert(variant.sheet.items.front().text);
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3}));

    const ClassSet four = makeClassSet({4, VariantNaming::Numbered, 42}, oneOfThreeSheets);
    // The refusal names the number of copies asked for, here 4.
    EXPECT_EQ(four.refusal, "这些设置下的题目太少，出不了4份不同的试卷，请放宽设置或增加题数");
    EXPECT_TRUE(four.variants.empty());
}

TEST(ClassSet, aSheetWithOneExerciseCannotMakeDifferentVariants) {
    // With an operand range holding only 0 and one exercise per sheet, every variant has the same
    // choices to draw from.
    GenerationSettings settings;
    settings.operandMinimum = 0;
    settings.operandMaximum = 0;
    settings.exerciseCount = 1;
    const ClassSet set = makeClassSet({2, VariantNaming::AB, 3}, recipeVariantMaker(settings, {}, 2000));
    EXPECT_FALSE(set.ok());
    EXPECT_TRUE(set.variants.empty());
}

TEST(ClassSet, settingsWithoutExercisesOrWithoutAGeneratorRefuseTheSet) {
    GenerationSettings noSum;
    noSum.operandMaximum = 10;
    // Operands of at most 10 cannot reach results from 100 to 200, so no exercise can be made at
    // all.
    noSum.resultMinimum = 100;
    noSum.resultMaximum = 200;
    const ClassSet none = makeClassSet({3, VariantNaming::Numbered, 1}, recipeVariantMaker(noSum, {}, 2000));
    // rfind with start 0 only matches at the beginning, so this checks that the refusal starts
    // with the given text.
    EXPECT_EQ(none.refusal.rfind("这些设置出不了题目", 0), 0u) << none.refusal;
    EXPECT_TRUE(none.variants.empty());

    GenerationSettings words;
    words.problemClass = ProblemClass::WordProblems;
    words.methodIndex = 0;
    const ClassSet noBank = makeClassSet({3, VariantNaming::Numbered, 1},
                                         recipeVariantMaker(words, {nullptr, nullptr, "找不到题库"}, 2000));
    EXPECT_FALSE(noBank.ok());
    EXPECT_TRUE(noBank.variants.empty());
}

TEST(ClassSet, aStoppedVariantStopsTheSet) {
    int made = 0;
    // The maker marks its second sheet as stopped; adding made to the seed gives each call a
    // different draw.
    const ClassSet set = makeClassSet({5, VariantNaming::Numbered, 1}, [&made](std::uint64_t seed) {
        VariantSheet sheet = oneOfThreeSheets(seed + static_cast<std::uint64_t>(made));
        if (++made == 2) {
            sheet.summary.end = RunEnd::Stopped;
            sheet.summary.message = stoppedMessage(1);
        }
        return sheet;
    });
    // The stopped sheet's message becomes the set's refusal, the variant already made is dropped
    // as well, and no third sheet is asked for.
    EXPECT_EQ(set.refusal, stoppedMessage(1));
    EXPECT_TRUE(set.variants.empty());
    EXPECT_EQ(made, 2);
}

TEST(ClassSet, variantsShortOfExercisesAreKeptWithTheRunsMessage) {
    // 0 to 3 plus 0 to 3: sixteen sums, forty asked; every variant holds them in its own order.
    GenerationSettings settings;
    settings.operandMaximum = 3;
    const ClassSet set =
        makeClassSet({4, VariantNaming::Numbered, 8}, recipeVariantMaker(settings, {}, 2000));
    ASSERT_TRUE(set.ok()) << set.refusal;
    // The set stays ok but carries the runs' shortfall notice: 16 made of the 40 asked, with the
    // advice for these settings.
    EXPECT_EQ(set.notice, stallMessage(16, 40, stallAdvice(settings)));
    std::set<std::string> lists;
    for (const ClassSetVariant& variant : set.variants) {
        EXPECT_EQ(variant.sheet.items.size(), 16u);
        lists.insert(exercisesOf(variant.sheet.items));
    }
    // Four different lists show that each variant holds the same 16 sums in its own order.
    EXPECT_EQ(lists.size(), 4u);
}

} // namespace
