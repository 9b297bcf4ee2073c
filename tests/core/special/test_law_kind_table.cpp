// The law and simplified-calculation kinds (3 to 7) read from the items of many seeded sheets, over
// the operand ranges and their settings: every value met on the way lies in the result range (or
// not below zero without one), no easy step where they are left out, no exercise twice on a
// sheet, the numbers a kind draws freely inside the operand range and spread over it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../DisplayChain.h"
#include "core/calculation/ExpressionGenerator.h"
#include "core/calculation/StepRules.h"
#include "core/engine/NumberHelpers.h"
#include "core/engine/RandomSource.h"
#include "core/generation/HeadlessHost.h"
#include "core/generation/RecipeRun.h"
#include "core/settings/GenerationSettings.h"
#include "core/settings/SettingsTables.h"
#include "core/sheet/SheetCode.h"
#include "core/special/SpecialTypeGenerator.h"
#include "core/special/SpecialTypeRequest.h"
#include "core/text/Gbk.h"

namespace pellumo::core {
namespace {

struct Row {
    int minimum;
    int maximum;
    int kind;
    bool strict; // 排除简单题 and a result range from 0 (else neither)
    int places;  // decimal places of the numbers (kinds 4 and 5), 0 whole numbers
};

std::string rowName(const testing::TestParamInfo<Row>& info) {
    const Row& r = info.param;
    return "kind" + std::to_string(r.kind) + "_range" + std::to_string(r.minimum) + "to" +
           std::to_string(r.maximum) + (r.strict ? "_excludeEasyResultRange" : "_open") +
           (r.places > 0 ? "_places" + std::to_string(r.places) : "");
}

constexpr int kItems = 10000;

// The result range of a strict row: wide enough for every form of the kind within the range.
int resultMaximumOf(const Row& r) {
    if (r.kind == FormulaKind::AdditionLaws || r.kind == FormulaKind::SimplifiedAddSub)
        return 3 * r.maximum;
    if (r.kind == FormulaKind::MultiplicationLaws)
        return r.maximum * r.maximum * r.maximum; // three factors
    return 2 * r.maximum * r.maximum;
}

GenerationSettings settingsOf(const Row& r) {
    GenerationSettings s;
    s.formulaKind = r.kind;
    s.stepCount = 2;
    s.operandMinimum = r.minimum;
    s.operandMaximum = r.maximum;
    s.excludeEasy = r.strict;
    s.resultMinimum = 0;
    s.resultMaximum = r.strict ? resultMaximumOf(r) : 0;
    if (r.places > 0) {
        s.numberType = NumberType::Decimal;
        s.precisionIndex = r.places;
        s.decimalPlaces = r.places;
    }
    s.exerciseCount = 40;
    return s;
}

using Chain = pellumo::test::DisplayChain;
using pellumo::test::chainOf;

// What is wrong with an item for the row's settings; empty when nothing is.
std::string faultOf(const Row& row, const GenerationSettings& s, const SheetItem& item) {
    const Chain chain = chainOf(item.text);
    if (chain.numbers.size() != chain.operators.size() + 1 || chain.operators.empty())
        return "no calculation";
    const ExerciseWorking working = workOut(chain.numbers, chain.operators, chain.open, chain.close);
    if (working.zeroDivisor)
        return "division by zero";
    if (!nearlyEqual(working.value, std::stod(item.answer)))
        return "answer " + item.answer + " is not the value " + numberText(working.value);
    for (const WorkedOperation& step : working.operations) {
        if (s.excludeEasy && isEasyStep(step))
            return "an easy step";
    }
    for (const double v : working.steps) {
        if (s.resultMaximum > 0 ? lessThan(v, s.resultMinimum) || lessThan(s.resultMaximum, v)
                                : lessThan(v, 0))
            return "a value met on the way (" + numberText(v) + ") outside the result range";
    }
    for (const double x : chain.numbers) {
        if (lessThan(x, 0))
            return "a negative number";
        if (row.places == 0 && !nearlyEqual(x, std::round(x)))
            return "a number that is not whole";
    }
    return {};
}

// The lowest number that can meet a row's settings: 0 is an easy addend, 0 and 1 easy factors.
int lowestComingUp(const Row& r) {
    if (!r.strict)
        return 0;
    return r.kind == FormulaKind::AdditionLaws || r.kind == FormulaKind::SimplifiedAddSub ? 1 : 2;
}

// A number that the kind's structure puts there rather than a free draw: a factor of a friendly
// pair (25 and 4, 125 and 8, 5 and an even digit, each times a power of ten) in kind 4, a decimal
// part of a round number in kind 5, a neighbour of a round number (X - 1, X + 1) in kind 7.
bool isStructural(const Row& r, double number) {
    if (r.kind == FormulaKind::MultiplicationLaws) {
        for (const double friendly : {2.0, 4.0, 5.0, 6.0, 8.0, 25.0, 125.0}) {
            for (double scale = 1e-6; scale <= 1e9; scale *= 10) {
                if (nearlyEqual(number, friendly * scale))
                    return true;
            }
        }
    }
    // With decimal places the two parts of kind 5 are a round number's parts over 10^places.
    if (r.kind == FormulaKind::Distributive && r.places > 0)
        return !nearlyEqual(number, std::round(number));
    if (r.kind == FormulaKind::SimplifiedFourOps) {
        const double unit = r.maximum <= 100 ? 10 : r.maximum <= 1000 ? 100 : 1000;
        const double beside = std::fmod(number + 1, unit);
        return nearlyEqual(beside, 0) || nearlyEqual(beside, 2);
    }
    return false;
}

class LawKindTable : public testing::TestWithParam<Row> {};

TEST_P(LawKindTable, itemsMeetEverySetting) {
    const Row& row = GetParam();
    const GenerationSettings settings = settingsOf(row);
    const SpecialTypeRequest request = specialRequestFromSettings(settings);
    std::map<double, int> numberCounts;
    int itemsRead = 0, faults = 0, outside = 0;
    std::string firstFault;
    std::uint64_t seed = 1;
    for (; itemsRead < kItems && seed <= 2000; ++seed) {
        RandomSource rng(seed);
        std::vector<SheetItem> items;
        RunControl control{nullptr, 20000, [&](const SheetItem& item) { items.push_back(item); }, {}};
        SpecialTypeGenerator(rng).generate(request, control);
        ASSERT_FALSE(items.empty()) << "seed " << seed;
        std::set<std::string> onThisSheet;
        for (const SheetItem& item : items) {
            ++itemsRead;
            if (!onThisSheet.insert(item.text).second && ++faults == 1)
                firstFault = item.text + ": twice on one sheet";
            if (const std::string fault = faultOf(row, settings, item); !fault.empty() && ++faults == 1)
                firstFault = item.text + item.answer + ": " + fault;
            for (const double x : chainOf(item.text).numbers) {
                ++numberCounts[x];
                outside += (lessThan(x, row.minimum) || lessThan(row.maximum, x)) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(faults, 0) << firstFault;
    EXPECT_EQ(outside, 0) << "numbers outside the operand range";
    ASSERT_GE(itemsRead, kItems);

    // Every whole number of the range that can meet the settings comes up (decimal factors aside).
    if (row.places == 0) {
        const int lowest = std::max(row.minimum, lowestComingUp(row));
        for (int n = lowest; n <= row.maximum; ++n)
            EXPECT_TRUE(numberCounts.contains(n)) << n << " never comes up";
    }
    // No number the kind draws freely comes up more than three times its fair share among them.
    // Kind 6 builds its numbers from round numbers (de-rounded, split by fixed shares), so its
    // numbers are not drawn freely and only the coverage above holds for it.
    if (row.kind == FormulaKind::SimplifiedAddSub)
        return;
    // Decimal numbers are counted by their whole part: each of ten thousands comes up too seldom
    // for a share of its own.
    std::map<double, long long> freeCounts;
    for (const auto& [number, count] : numberCounts) {
        if (!isStructural(row, number))
            freeCounts[row.places > 0 ? std::floor(number) : number] += count;
    }
    ASSERT_FALSE(freeCounts.empty());
    long long total = 0;
    for (const auto& [number, count] : freeCounts)
        total += count;
    const double fairShare = static_cast<double>(total) / static_cast<double>(freeCounts.size());
    for (const auto& [number, count] : freeCounts)
        EXPECT_LE(count, 3 * fairShare) << "number " << numberText(number) << " of " << freeCounts.size();
}

// The rows of one kind: the six ranges, open (no result range, easy steps allowed) and strict
// (排除简单题 and a result range from 0); decimal factors for the multiplication kinds. One group
// per kind, so that the kinds run side by side.
std::vector<Row> rowsOf(int kind) {
    std::vector<Row> table;
    const std::pair<int, int> ranges[] = {{0, 10}, {0, 20}, {0, 100}, {10, 100}, {0, 1000}, {100, 1000}};
    for (const auto& [minimum, maximum] : ranges) {
        for (const bool strict : {false, true})
            table.push_back({minimum, maximum, kind, strict, 0});
    }
    if (kind == FormulaKind::MultiplicationLaws || kind == FormulaKind::Distributive) {
        for (const int places : {1, 2}) {
            for (const bool strict : {false, true})
                table.push_back({0, 100, kind, strict, places});
        }
    }
    return table;
}
INSTANTIATE_TEST_SUITE_P(AdditionLaws, LawKindTable, testing::ValuesIn(rowsOf(FormulaKind::AdditionLaws)),
                         rowName);
INSTANTIATE_TEST_SUITE_P(MultiplicationLaws, LawKindTable,
                         testing::ValuesIn(rowsOf(FormulaKind::MultiplicationLaws)), rowName);
INSTANTIATE_TEST_SUITE_P(Distributive, LawKindTable, testing::ValuesIn(rowsOf(FormulaKind::Distributive)),
                         rowName);
INSTANTIATE_TEST_SUITE_P(SimplifiedAddSub, LawKindTable,
                         testing::ValuesIn(rowsOf(FormulaKind::SimplifiedAddSub)), rowName);
INSTANTIATE_TEST_SUITE_P(SimplifiedFourOps, LawKindTable,
                         testing::ValuesIn(rowsOf(FormulaKind::SimplifiedFourOps)), rowName);

} // namespace
} // namespace pellumo::core

namespace pellumo::core {
namespace {

// A code made before the fair draws gives the sheet it gave for the law and simplified-calculation
// kinds too: its settings draw by the legacy rule. Pinned: version-1 codes and their sheets as
// made before these kinds drew fairly (kinds 3 to 7 on the panel's ranges, 6 exercises, seed 5).
TEST(LawKinds, anOlderCodeKeepsItsSheet) {
    const struct {
        const char* code;
        const char* sheet;
    } pinned[] = {
        {"0M10-C0R4-0Q40-270C-40M6-G",
         "68＋68＋2=138 13＋10＋0=23 5＋22＋48=75 14＋3＋46=63 4＋100＋16=120 50＋16＋24=90 "},
        {"0M10-G0R4-0Q40-270C-40ME-6", "100×25×400=1000000 125×6×8=6000 25×4×100=10000 100×20×500=1000000 "
                                       "4×2500×400=4000000 4×2500×1=10000 "},
        {"0M10-M0R4-0Q40-270C-40M5-P", "22×68－22×2=1452 69×10－69×0=690 7×28－28×3=112 27×44－3×44=1056 "
                                       "28×8－8×12=128 57×49＋49×13=3430 "},
        {"0M10-R0R4-0GA0-BJ01-3G62-0A2M",
         "13－3－1－0=9 61－39－2=20 23－10－0=13 25＋55－3－17=60 3－2－1＋7=7 165－54－46=65 "},
        {"0M10-W0R4-0Q40-270C-40MB-A", "71×3=213 12×9＋12=120 11×57=627 14×41=574 51×78=3978 20×79=1580 "},
    };
    for (const auto& [code, sheet] : pinned) {
        const auto recipe = decodeSheetCode(code);
        ASSERT_TRUE(recipe) << code;
        EXPECT_EQ(recipe->settings.drawRule, DrawRule::Legacy);
        HeadlessHost host;
        runRecipe(host, *recipe);
        std::string texts;
        for (const SheetItem& item : host.state().items)
            texts += item.text + item.answer + " ";
        EXPECT_EQ(texts, sheet) << code;
    }
}

} // namespace
} // namespace pellumo::core

namespace pellumo::core {
namespace {

std::string sheetText(const SheetRecipe& recipe) {
    HeadlessHost host;
    runRecipe(host, recipe);
    std::string texts;
    for (const SheetItem& item : host.state().items)
        texts += item.text + item.answer + " ";
    return texts;
}

// A code of version 2 or 3 made while these kinds drew by their first fair rule gives the sheet it
// gave: without a draw revision it draws by that rule. Pinned: short codes (pellumo-cli generate
// --kind N --count 6 --seed 5), the version-2 codes of the same recipes (which gave the same
// sheets), and their sheets as made then; each code is written again as itself.
TEST(LawKinds, aCodeOfTheFirstFairDrawsKeepsItsSheet) {
    const struct {
        const char* shortCode;
        const char* secondVersionCode;
        const char* sheet;
    } pinned[] = {
        {"U1NS-1D4W-94BD", "0M10-C0R4-0Q40-270C-40M0-14WG-0",
         "68＋68＋2=138 13＋10＋0=23 5＋22＋48=75 14＋28＋46=88 3＋97＋27=127 30＋8＋50=88 "},
        {"U1NS-4EMX-SWBC", "0M10-G0R4-0Q40-270C-40M0-1G7A-0",
         "67×25×400=670000 13×8×12500=1300000 28×125×8=28000 97×800×1250=97000000 26×80×125=260000 "
         "86×25×4=8600 "},
        {"U1NS-7G4Z-AMBH", "0M10-M0R4-0Q40-270C-40M0-0R2S-0",
         "22×68－22×2=1452 69×10－69×0=690 7×28－28×3=112 27×44－3×44=1056 28×8－8×12=128 "
         "57×49＋49×13=3430 "},
        {"U1NS-AHR8-VDZF", "0M10-R0R4-0GA0-BJ01-3G62-0A1A-240",
         "13－3－1－0=9 14－3－1=10 94－13－17=64 59－6－3=50 15＋35－6－4=40 19＋10＋10=39 "},
        {"U1NS-DK52-C4BA", "0M10-W0R4-0Q40-270C-40M0-0C8Y-0",
         "71×3=213 12×9＋12=120 11×57=627 14×41=574 51×78=3978 20×79=1580 "},
    };
    for (const auto& [shortCode, secondVersionCode, sheet] : pinned) {
        for (const char* code : {shortCode, secondVersionCode}) {
            const auto recipe = decodeSheetCode(code);
            ASSERT_TRUE(recipe) << code;
            EXPECT_EQ(recipe->settings.drawRule, DrawRule::FairFirst) << code;
            EXPECT_EQ(sheetText(*recipe), sheet) << code;
            EXPECT_EQ(encodeSheetCode(*recipe), code);
        }
    }
}

// A new code of these kinds carries the current draw revision: in both versions it gives back the
// sheet of the current fair draws, not that of the first ones.
TEST(LawKinds, aNewCodeGivesTheCurrentFairSheet) {
    for (const int kind :
         {FormulaKind::AdditionLaws, FormulaKind::MultiplicationLaws, FormulaKind::Distributive,
          FormulaKind::SimplifiedAddSub, FormulaKind::SimplifiedFourOps}) {
        SheetRecipe made;
        made.seed = 5;
        made.settings.formulaKind = kind;
        made.settings.exerciseCount = 6;
        const std::string current = sheetText(made);
        SheetRecipe first = made;
        first.settings.drawRule = DrawRule::FairFirst;
        EXPECT_NE(sheetText(first), current) << "kind " << kind;
        for (const int version : {kSecondSheetCodeVersion, kSheetCodeVersion}) {
            made.codeVersion = version;
            const std::string code = encodeSheetCode(made);
            const auto recipe = decodeSheetCode(code);
            ASSERT_TRUE(recipe) << code;
            EXPECT_EQ(recipe->codeVersion, version) << code;
            EXPECT_EQ(recipe->settings.drawRule, DrawRule::Fair) << code;
            EXPECT_EQ(sheetText(*recipe), current) << code;
        }
    }
}

} // namespace
} // namespace pellumo::core
