// The fair draws, read from the items of many seeded sheets: over ranges, operators and kinds,
// every number of the operand range comes up about as often as the others that can meet the
// settings, the operators share the exercises, and every item meets every setting (operand range,
// the result range at every step, never below zero, whole quotients, no easy step, no exercise
// twice on a sheet). An older sheet code keeps the legacy draws.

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
#include "core/generation/GenerationRun.h"
#include "core/generation/HeadlessHost.h"
#include "core/generation/RecipeRun.h"
#include "core/settings/GenerationSettings.h"
#include "core/settings/SettingsTables.h"
#include "core/sheet/SheetCode.h"
#include "core/text/Gbk.h"

namespace pellumo::core {
namespace {

struct Row {
    int minimum;
    int maximum;
    std::string ops; // ASCII signs
    int kind;
    int steps;
    int items; // items to read, over as many sheets as that takes
};

std::string rowName(const testing::TestParamInfo<Row>& info) {
    const Row& r = info.param;
    std::string ops;
    for (const char c : r.ops)
        ops += c == '+' ? "Add" : c == '-' ? "Sub" : c == '*' ? "Mul" : "Div";
    return "range" + std::to_string(r.minimum) + "to" + std::to_string(r.maximum) + "_" + ops + "_kind" +
           std::to_string(r.kind) + "_steps" + std::to_string(r.steps);
}

bool multiplies(const Row& r) {
    return r.ops.find('*') != std::string::npos || r.ops.find('/') != std::string::npos;
}

// The settings of a row: the operand range, a result range from 0 (up to the operand maximum for
// + and −, its square with × and ÷), the easy steps left out, sheets of 20 (10 for the smallest
// ranges, which hold few different exercises).
GenerationSettings settingsOf(const Row& r) {
    GenerationSettings s;
    s.formulaKind = r.kind;
    s.stepCount = r.steps;
    s.operandMinimum = r.minimum;
    s.operandMaximum = r.maximum;
    s.resultMinimum = 0;
    s.resultMaximum = multiplies(r) ? r.maximum * r.maximum : r.maximum;
    s.addition = r.ops.find('+') != std::string::npos;
    s.subtraction = r.ops.find('-') != std::string::npos;
    s.multiplication = r.ops.find('*') != std::string::npos;
    s.division = r.ops.find('/') != std::string::npos;
    s.excludeEasy = true;
    s.difficulty = r.kind == FormulaKind::Comparison ? Difficulty::Advanced : -1;
    s.exerciseCount = r.maximum <= 20 ? 10 : 20;
    s.exercisesPerRow = r.kind == FormulaKind::VerticalForm ? 5 : 4;
    return s;
}

using Chain = pellumo::test::DisplayChain;
using pellumo::test::chainOf;

// The calculations of an item, as the pupil meets them; its numbers drawn from the operand range.
struct ItemReading {
    std::vector<Chain> chains;
    std::vector<double> operands;
    std::vector<char> operators;
};

ItemReading readItem(const SheetItem& item) {
    ItemReading reading;
    if (item.placement == AnswerPlacement::VerticalForm ||
        item.placement == AnswerPlacement::VerticalDivision) {
        Chain chain;
        for (const std::string& operand : item.operands)
            chain.numbers.push_back(std::stod(operand));
        for (const std::string& op : item.operators)
            chain.operators.push_back(chainOf("1" + op + "1").operators.at(0));
        // A vertical chain is worked from the top down, one operator throughout.
        reading.chains.push_back(chain);
    } else if (item.placement == AnswerPlacement::ComparisonSign) {
        const auto blank = item.text.find("○");
        reading.chains.push_back(chainOf(item.text.substr(0, blank)));
        reading.chains.push_back(chainOf(item.text.substr(blank + std::string("○").size())));
    } else if (item.placement == AnswerPlacement::HiddenNumber) {
        const std::string left = item.text.substr(0, item.text.find('='));
        reading.chains.push_back(chainOf(replaceAll(left, "x", item.answer)));
    } else {
        reading.chains.push_back(chainOf(item.text));
    }
    for (const Chain& chain : reading.chains) {
        reading.operands.insert(reading.operands.end(), chain.numbers.begin(), chain.numbers.end());
        reading.operators.insert(reading.operators.end(), chain.operators.begin(), chain.operators.end());
    }
    return reading;
}

// What is wrong with an item for the row's settings; empty when nothing is.
std::string faultOf(const Row& row, const GenerationSettings& s, const SheetItem& item) {
    const ItemReading reading = readItem(item);
    const bool division = item.placement == AnswerPlacement::VerticalDivision;
    for (std::size_t i = 0; i < reading.operands.size(); ++i) {
        const double x = reading.operands[i];
        // A vertical division's divisor has one or two digits of its own.
        if (division && i == 1)
            continue;
        if (x < row.minimum || x > row.maximum || !nearlyEqual(x, std::round(x)))
            return "operand " + numberText(x) + " outside the range";
    }
    for (const Chain& chain : reading.chains) {
        if (chain.operators.empty())
            continue;
        const ExerciseWorking working = workOut(chain.numbers, chain.operators, chain.open, chain.close);
        if (working.zeroDivisor)
            return "division by zero";
        if (!working.wholeQuotients && !division)
            return "a quotient that is not whole";
        for (const WorkedOperation& step : working.operations) {
            if (isEasyStep(step))
                return "an easy step";
        }
        // The last value of a vertical chain, and every value met on the way, is a result.
        std::vector<double> values = working.steps;
        if (division)
            values = {std::floor(chain.numbers[0] / chain.numbers[1])};
        for (const double v : values) {
            if (lessThan(v, s.resultMinimum) || lessThan(s.resultMaximum, v))
                return "a value met on the way (" + numberText(v) + ") outside the result range";
        }
    }
    return {};
}

class FairDrawTable : public testing::TestWithParam<Row> {};

TEST_P(FairDrawTable, itemsMeetEverySettingAndShareTheRangeAndTheOperators) {
    const Row& row = GetParam();
    const GenerationSettings settings = settingsOf(row);
    std::map<long long, int> numberCounts;
    std::map<char, int> operatorItems;
    int itemsRead = 0;
    int faults = 0;
    std::string firstFault;
    for (std::uint64_t seed = 1; itemsRead < row.items && seed <= 5000; ++seed) {
        HeadlessHost host;
        RandomSource rng(seed);
        GenerationRun run(host, rng);
        run.setStallLimit(20000);
        const RunSummary summary = run.run(requestForSettings(settings));
        ASSERT_GT(summary.made, 0) << summary.message;
        std::set<std::string> onThisSheet;
        for (const SheetItem& item : host.state().items) {
            ++itemsRead;
            const std::string key = item.text + "|" + item.answer;
            if (!onThisSheet.insert(key).second && ++faults == 1)
                firstFault = item.text + ": twice on one sheet";
            if (const std::string fault = faultOf(row, settings, item); !fault.empty() && ++faults == 1)
                firstFault = item.text + " " + item.answer + ": " + fault;
            const ItemReading reading = readItem(item);
            for (const double x : reading.operands)
                ++numberCounts[std::llround(x)];
            for (const char op : std::set<char>(reading.operators.begin(), reading.operators.end()))
                ++operatorItems[op];
        }
    }
    EXPECT_EQ(faults, 0) << firstFault;
    ASSERT_GE(itemsRead, row.items);

    // Every operator takes its share of the items: 40 % to 60 % of two. Comparisons draw the
    // operators of two chains each and are left out.
    if (row.kind != FormulaKind::Comparison && row.steps == 1) {
        for (const char op : row.ops) {
            const double share = static_cast<double>(operatorItems[op]) / itemsRead;
            EXPECT_GE(share, 0.8 / static_cast<double>(row.ops.size())) << op;
            EXPECT_LE(share, 1.2 / static_cast<double>(row.ops.size())) << op;
        }
    }

    // No number is drawn more than three times its fair share among the numbers that come up at all
    // (read where the items are many enough for counts per number to mean something).
    if (row.items < 10000)
        return;
    long long total = 0;
    for (const auto& [number, count] : numberCounts)
        total += count;
    const double fairShare = static_cast<double>(total) / static_cast<double>(numberCounts.size());
    for (const auto& [number, count] : numberCounts)
        EXPECT_LE(count, 3 * fairShare) << "number " << number << " of " << numberCounts.size();
}

// The share rows: 10,000 single-step items of + and − over every range.
const Row kShareRows[] = {
    {0, 10, "+-", 0, 1, 10000},   {0, 20, "+-", 0, 1, 10000},   {0, 100, "+-", 0, 1, 10000},
    {10, 100, "+-", 0, 1, 10000}, {0, 1000, "+-", 0, 1, 10000}, {100, 1000, "+-", 0, 1, 10000},
};
INSTANTIATE_TEST_SUITE_P(Shares, FairDrawTable, testing::ValuesIn(kShareRows), rowName);

// The constraint rows: × and ÷, chains, equations, comparisons and vertical forms over the ranges.
std::vector<Row> constraintRows() {
    std::vector<Row> rows;
    const std::pair<int, int> ranges[] = {{0, 10}, {0, 20}, {0, 100}, {10, 100}, {0, 1000}, {100, 1000}};
    for (const auto& [minimum, maximum] : ranges) {
        rows.push_back({minimum, maximum, "*/", FormulaKind::Plain, 1, 2000});
        rows.push_back({minimum, maximum, "+-", FormulaKind::Plain, 3, 2000});
        rows.push_back({minimum, maximum, "+-*/", FormulaKind::Plain, 2, 500});
        rows.push_back({minimum, maximum, "+-", FormulaKind::Equation, 1, 2000});
        rows.push_back({minimum, maximum, "+-*/", FormulaKind::Comparison, 1, 2000});
        rows.push_back({minimum, maximum, "+-", FormulaKind::VerticalForm, 1, 2000});
        rows.push_back({minimum, maximum, "*/", FormulaKind::VerticalForm, 1, 2000});
    }
    return rows;
}
INSTANTIATE_TEST_SUITE_P(Constraints, FairDrawTable, testing::ValuesIn(constraintRows()), rowName);

// Over 10,000 items of 0至100, every number that can meet the settings comes up, and with 0至1000
// the one-digit numbers come up in proportion to their count.
TEST(FairDraws, everyNumberComesUpAndShortNumbersInProportion) {
    for (const int maximum : {100, 1000}) {
        GenerationSettings s;
        s.operandMaximum = maximum;
        s.subtraction = true;
        s.exerciseCount = 50;
        std::map<long long, int> counts;
        int numbers = 0;
        for (std::uint64_t seed = 1; numbers < 20000; ++seed) {
            HeadlessHost host;
            RandomSource rng(seed);
            GenerationRun(host, rng).run(requestForSettings(s));
            for (const SheetItem& item : host.state().items) {
                for (const double x : readItem(item).operands) {
                    ++counts[std::llround(x)];
                    ++numbers;
                }
            }
        }
        if (maximum == 100) {
            EXPECT_EQ(counts.size(), 101u);
        } else {
            int oneDigit = 0;
            for (int n = 0; n <= 9; ++n)
                oneDigit += counts[n];
            const double expected = numbers * 10.0 / 1001.0;
            EXPECT_GT(oneDigit, expected / 2);
            EXPECT_LT(oneDigit, expected * 2);
        }
    }
}

// With + and −, 进位, 退位 and the easy steps left out within 100, the sheet of 40 holds about as
// many of each; and with a setting that admits no division at all the run makes the others and
// says so.
TEST(FairDraws, operatorsShareTheSheetAndAnImpossibleOneIsNamed) {
    GenerationSettings s;
    s.operandMaximum = 100;
    s.resultMaximum = 100;
    s.subtraction = true;
    s.carryRule = 1;
    s.borrowRule = 1;
    s.excludeEasy = true;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        HeadlessHost host;
        RandomSource rng(seed);
        GenerationRun(host, rng).run(requestForSettings(s));
        int additions = 0;
        for (const SheetItem& item : host.state().items)
            additions += item.text.find("＋") != std::string::npos ? 1 : 0;
        ASSERT_EQ(host.state().items.size(), 40u);
        EXPECT_GE(additions, 18);
        EXPECT_LE(additions, 22);
    }

    GenerationSettings none;
    none.operandMinimum = 0;
    none.operandMaximum = 1;
    none.division = true;
    none.divisionMode = 2; // a remainder, which 0 and 1 cannot leave
    none.exerciseCount = 3;
    HeadlessHost host;
    RandomSource rng(1);
    const RunSummary summary = GenerationRun(host, rng).run(requestForSettings(none));
    EXPECT_EQ(summary.made, 3);
    EXPECT_EQ(summary.message, "这些设置下“÷”的题出不够，已用其他运算的题补足");
    EXPECT_EQ(host.status, summary.message);
    for (const SheetItem& item : host.state().items)
        EXPECT_EQ(item.text.find("÷"), std::string::npos);
}

// A vertical × puts the factor with more digits on top.
TEST(FairDraws, verticalMultiplicationHasTheLongerFactorOnTop) {
    GenerationSettings s;
    s.formulaKind = FormulaKind::VerticalForm;
    s.addition = false;
    s.multiplication = true;
    s.operandMaximum = 100;
    s.exerciseCount = 40;
    s.exercisesPerRow = 4;
    HeadlessHost host;
    RandomSource rng(7);
    GenerationRun(host, rng).run(requestForSettings(s));
    ASSERT_EQ(host.state().items.size(), 40u);
    for (const SheetItem& item : host.state().items) {
        ASSERT_EQ(item.operands.size(), 2u);
        EXPECT_GE(item.operands[0].size(), item.operands[1].size()) << item.text;
        // Partial products only under a multiplier of two or more digits.
        EXPECT_EQ(item.partialProducts.empty(), item.operands[1].size() < 2) << item.text;
    }
}

// A code made before the fair draws gives the sheet it gave: its settings draw by the legacy rule.
// Pinned: codes and their sheets as made before the fair draws (generate --ops +- --operands 0:100
// --count 12 --seed 5, and --kind 10 --ops '*' --operands 0:100 --count 4 --seed 3).
TEST(FairDraws, anOlderCodeKeepsItsSheet) {
    EXPECT_EQ(drawRuleOfCode(kFirstSheetCodeVersion, FormulaKind::Plain, 0), DrawRule::Legacy);
    const struct {
        const char* code;
        const char* sheet;
    } pinned[] = {
        {"0M2W-G08C-08E1-G810-NR",
         "100－2=98 6－0=6 35－0=35 4－3=1 100＋80=180 33＋100=133 100－14=86 0＋1=1 "
         "100－7=93 100－3=97 100＋100=200 9＋100=109 "},
        {"0C11-81E8-045G-0382-3G42-086J", "27×41=1107 42×100=4200 73×1=73 61×100=6100 "},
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
