// Properties of the calculation-exercise generator over many seeded runs: which numbers and
// operators appear, the checks on each candidate, the worksheet layout, and how runs end.

#include <atomic>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/calculation/ExpressionGenerator.h"
#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/NumberHelpers.h"
#include "core/engine/RandomSource.h"
#include "core/generation/HeadlessHost.h"
#include "core/generation/Presets.h"
#include "core/generation/WorksheetFormatter.h"
#include "core/settings/GenerationSettings.h"
#include "core/settings/PanelModel.h"
#include "core/text/Gbk.h"

namespace pellumo::core {
namespace {

// Only runs whose limit is exactly this value are required to reach their count; tests that want a
// run to end by the attempt or stall rule pass a smaller limit instead.
constexpr std::int64_t kSafetyAttempts = 2000000; // keeps a faulty test from hanging

// Splits on every occurrence of a non-empty separator and keeps empty parts, so the result always
// has at least one element; for example "a= b= " split on "= " gives {"a", "b", ""}. An empty
// separator would never advance the start position.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

// Strips only spaces, CR and LF from both ends; text made only of those characters gives an empty
// string.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \r\n");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \r\n");
    return s.substr(first, last - first + 1);
}

// The exercises of a kind-0 worksheet in order (the text before each "= ").
std::vector<std::string> plainExercises(const std::string& worksheet) {
    // Each cell ends with "= ", so the parts before the last one are the exercises with any
    // padding or line end in front. For example "1＋2=    3＋4= \r\n" gives "1＋2", "   3＋4" and
    // "\r\n"; the last part is dropped and the others are trimmed.
    std::vector<std::string> exercises;
    auto parts = split(worksheet, "= ");
    parts.pop_back(); // after the last "= ": padding or line ends only
    // Trimming removes both the column padding and a "\r\n" that starts a new row before the
    // exercise.
    for (const auto& part : parts)
        exercises.push_back(trimmed(part));
    return exercises;
}

// Lines that hold something (kinds 1 and 8 are run one to a row).
std::vector<std::string> nonEmptyLines(const std::string& worksheet) {
    // The empty lines that blank-line modes put between rows are dropped, so each element is one
    // exercise line.
    std::vector<std::string> lines;
    for (const auto& line : split(worksheet, "\r\n")) {
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// Display signs back to the evaluator's ASCII operators.
std::string toAscii(const std::string& display) {
    // The parser below knows only the ASCII signs, so full-width display text must pass through
    // here first.
    std::string s = replaceAll(display, "＋", "+");
    s = replaceAll(s, "－", "-");
    s = replaceAll(s, "×", "*");
    return replaceAll(s, "÷", "/");
}

// A tokenised exercise. It is compared with what the generator is asked to produce, and some tests
// feed it back into workOut.
struct Parsed {
    // The numbers in the order they appear. An "x" takes a 0 here so that later indices stay
    // aligned.
    std::vector<double> numbers;
    std::vector<char> operators;
    std::string parentheses; // the positions of "(" and ")" as "o<n>" / "c<n>" marks
    int unknownIndex = -1;   // which number is "x"
};

// Tokens of an ASCII exercise: numbers, operators, parentheses and "x".
Parsed parse(const std::string& ascii) {
    Parsed p;
    std::size_t i = 0;
    while (i < ascii.size()) {
        const char c = ascii[i];
        if (c == '(') {
            // An opening mark records the index of the next number, because "(" comes before the
            // number it encloses. For example "(2+3)*4" gives "o0c1".
            p.parentheses += "o" + std::to_string(p.numbers.size());
            ++i;
        } else if (c == ')') {
            // A closing mark records the index of the number just read, because ")" follows it. A
            // ")" before any number would wrap around here.
            p.parentheses += "c" + std::to_string(p.numbers.size() - 1);
            ++i;
        } else if (c == 'x') {
            // The index is taken before the push, so it is the position the placeholder gets.
            p.unknownIndex = static_cast<int>(p.numbers.size());
            p.numbers.push_back(0);
            ++i;
        } else if (c == '+' || c == '-' || c == '*' || c == '/') {
            // A '-' is always read as an operator, so this parser handles exercise sides only.
            // Answers, which may be negative, are read with stod directly.
            p.operators.push_back(c);
            ++i;
        } else {
            std::size_t used = 0;
            // stod reports how many characters it consumed, so a decimal such as "3.25" is read as
            // one number. Any character it cannot read makes it throw.
            p.numbers.push_back(std::stod(ascii.substr(i), &used));
            i += used;
        }
    }
    return p;
}

bool isWholeNumber(double x) {
    // The tolerance absorbs floating-point error from division and decimal input, so 0.3 / 0.1
    // counts as whole.
    return std::fabs(x - std::round(x)) < 1e-9;
}

ExpressionRequest baseRequest() {
    // Only the attempt limit is set here. Each test switches operators and ranges relative to
    // ExpressionRequest's own defaults.
    ExpressionRequest r;
    r.maxAttempts = kSafetyAttempts;
    return r;
}

struct RunResult {
    std::string worksheet;
    // The string generate returns. Tests compare it with the last line of the worksheet.
    std::string last;
    GeneratorRunSummary summary;
    // Filled only by runPresetNamed, from the host's status text.
    std::string status;
};

// The generator's items, and the worksheet text the generation path makes of them.
RunResult run(const ExpressionRequest& request, std::uint64_t seed) {
    // A fixed seed makes each run repeat exactly, which the tests below depend on.
    RandomSource rng(seed);
    ExpressionGenerator generator(rng);
    SheetItems items;
    RunControl control;
    // Collects the items in acceptance order, so the text below is built the same way the
    // generation path builds it.
    control.itemAccepted = [&items](const SheetItem& item) { items.push_back(item); };
    RunResult result;
    result.last = generator.generate(request, control);
    // The layout (per row, column width, formula kind, blank lines) comes from the same request
    // that drove generation.
    result.worksheet = worksheetText(items, layoutOf(request));
    result.summary = generator.lastRun();
    // Only a run at the full safety limit is expected to reach its count. Lower limits are checked
    // by the tests that set them.
    if (request.maxAttempts == kSafetyAttempts) {
        EXPECT_FALSE(result.summary.attemptLimitReached) << "the run did not reach its count";
    }
    return result;
}

RunResult runPresetNamed(std::string_view name, int count, int perRow, std::uint64_t seed,
                         std::int64_t maxAttempts = kSafetyAttempts) {
    // Presets run through the host, so the worksheet text and the status come from the host's
    // state rather than from collected items.
    HeadlessHost host;
    RandomSource rng(seed);
    const PresetEntry* entry = findPreset(name);
    EXPECT_NE(entry, nullptr) << name;
    RunResult result;
    const RunSummary summary = runPreset(host, rng, *entry, count, perRow, maxAttempts);
    // Maps the preset run's summary onto the generator's summary fields, so both kinds of run are
    // checked the same way. A Stalled end counts as reaching the attempt limit.
    result.summary.accepted = summary.made;
    result.summary.attempts = summary.attempts;
    result.summary.attemptLimitReached = summary.end == RunEnd::Stalled;
    result.summary.stopped = summary.end == RunEnd::Stopped;
    result.worksheet = host.state().worksheet.text();
    result.status = host.status;
    return result;
}

// --- Presets -------------------------------------------------------------------------------

// Every sum within 10 (0 and 10 included as numbers): 66 exercises, all of them found.
TEST(Presets, tenAdditionFindsEverySumWithinTen) {
    std::set<std::string> expected;
    // For each first number a, b runs from 0 to 10 − a, which gives 11 + 10 + … + 1 = 66 pairs.
    for (int a = 0; a <= 10; ++a) {
        for (int b = 0; a + b <= 10; ++b)
            expected.insert(std::to_string(a) + "＋" + std::to_string(b));
    }
    ASSERT_EQ(expected.size(), 66u);
    // All five seeds must give the whole set, so the preset has to reach every sum regardless of
    // the draw order.
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        const auto result = runPresetNamed("十以内加", 66, 6, seed);
        EXPECT_FALSE(result.summary.attemptLimitReached);
        const auto exercises = plainExercises(result.worksheet);
        // Set equality also rules out any exercise outside the expected sums.
        EXPECT_EQ(std::set<std::string>(exercises.begin(), exercises.end()), expected);
    }
}

// Every sum within 20: 231 exercises (8＋5 and 9＋7 among them); asking for more ends by the
// stall rule with all 231.
TEST(Presets, twentyAdditionFindsEverySumWithinTwentyAndEndsByTheStallRule) {
    // Pairs a + b ≤ 20 with a, b ≥ 0 number 21·22/2 = 231, so asking for 240 must stall. The limit
    // of 60000 is below the safety value, so the run helper does not demand completion.
    const auto result = runPresetNamed("二十以内加", 240, 6, 7, 60000);
    EXPECT_TRUE(result.summary.attemptLimitReached);
    EXPECT_EQ(result.summary.accepted, 231);
    const auto exercises = plainExercises(result.worksheet);
    const std::set<std::string> distinct(exercises.begin(), exercises.end());
    EXPECT_EQ(distinct.size(), 231u);
    EXPECT_TRUE(distinct.count("8＋5") && distinct.count("9＋7") && distinct.count("20＋0"));
    for (const auto& e : exercises) {
        const auto p = parse(toAscii(e));
        // "8＋5" parses to {8, 5}, so the sum of the first two numbers is the exercise's value.
        EXPECT_LE(p.numbers[0] + p.numbers[1], 20) << e;
    }
    // The status text is compared byte for byte, so any change in the host's wording shows up
    // here.
    EXPECT_EQ(result.status, "这些设置下只能出231道不同的题（要求240道）");
}

TEST(Presets, multiplicationTableUsesNumbersOneToNineAndAllEightyOne) {
    const auto result = runPresetNamed("表内乘法", 81, 9, 3);
    EXPECT_FALSE(result.summary.attemptLimitReached);
    const auto exercises = plainExercises(result.worksheet);
    // There are 9 × 9 = 81 ordered pairs of 1 to 9, so 81 distinct exercises means every pair
    // appears.
    EXPECT_EQ(std::set<std::string>(exercises.begin(), exercises.end()).size(), 81u);
    for (const auto& e : exercises) {
        const auto p = parse(toAscii(e));
        ASSERT_EQ(p.operators, std::vector<char>{'*'}) << e;
        for (double n : p.numbers)
            EXPECT_TRUE(isWholeNumber(n) && n >= 1 && n <= 9) << e;
    }
}

TEST(Presets, tableDivisionHasDivisorAndQuotientOneToNine) {
    const auto result = runPresetNamed("表内除法", 81, 9, 11);
    EXPECT_FALSE(result.summary.attemptLimitReached);
    const auto exercises = plainExercises(result.worksheet);
    EXPECT_EQ(std::set<std::string>(exercises.begin(), exercises.end()).size(), 81u);
    for (const auto& e : exercises) {
        const auto p = parse(toAscii(e));
        ASSERT_EQ(p.operators, std::vector<char>{'/'}) << e;
        // For example 56 ÷ 8 gives 7. Both the divisor and this quotient must be whole and lie
        // from 1 to 9.
        const double quotient = p.numbers[0] / p.numbers[1];
        EXPECT_TRUE(p.numbers[1] >= 1 && p.numbers[1] <= 9) << e;
        EXPECT_TRUE(isWholeNumber(quotient) && quotient >= 1 && quotient <= 9) << e;
    }
}

TEST(Presets, mixedFourOperationsStayWithinAHundredWithWholeQuotients) {
    std::set<char> operatorsSeen;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        const auto result = runPresetNamed("百以内四则混合运算", 100, 4, seed);
        EXPECT_FALSE(result.summary.attemptLimitReached);
        for (const auto& e : plainExercises(result.worksheet)) {
            const auto p = parse(toAscii(e));
            // Every exercise of this preset has exactly two operators, that is, three numbers.
            ASSERT_EQ(p.operators.size(), 2u) << e;
            operatorsSeen.insert(p.operators.begin(), p.operators.end());
            // The arguments −1, −1 mean no parentheses. The steps are the intermediate values in
            // order of operations, and each must stay from 0 to 100 within a 1e-7 slack.
            const auto working = workOut(p.numbers, p.operators, -1, -1);
            EXPECT_FALSE(working.zeroDivisor) << e;
            EXPECT_TRUE(working.wholeQuotients) << e;
            for (double n : p.numbers)
                EXPECT_TRUE(n >= 0 && n <= 100) << e;
            for (double step : working.steps)
                EXPECT_TRUE(step >= -1e-7 && step <= 100 + 1e-7) << e;
        }
    }
    // Taken over all five seeds, each of the four operators must occur at least once.
    EXPECT_EQ(operatorsSeen, (std::set<char>{'+', '-', '*', '/'}));
}

TEST(Presets, menuHoldsEveryEntryOnce) {
    // Counting names through a set shows that no two entries share a name.
    std::set<std::string_view> names;
    for (const auto& entry : presetEntries())
        names.insert(entry.name);
    EXPECT_EQ(names.size(), presetEntries().size());
    EXPECT_EQ(presetEntries().size(), 21u);
    EXPECT_EQ(findPreset("百以内加减混合")->group, "百内");
    // An unknown name gives nullptr rather than an entry.
    EXPECT_EQ(findPreset("no such entry"), nullptr);
}

TEST(Presets, twoPresetsInARowContinueTheLastRowAndLeaveTheRunFlagAlone) {
    HeadlessHost host;
    RandomSource rng(5);
    // The same random source serves both runs, and the second run appends to the first run's
    // sheet.
    runPreset(host, rng, *findPreset("十以内加"), 10, 4, kSafetyAttempts);
    runPreset(host, rng, *findPreset("十以内减"), 10, 4, kSafetyAttempts);
    const std::string& text = host.state().worksheet.text();
    const auto lines = split(text, "\r\n");
    std::vector<std::size_t> cellsPerLine;
    // Each cell ends with "= ", so a line holds one cell fewer than its parts.
    for (const auto& line : lines)
        cellsPerLine.push_back(split(line, "= ").size() - 1);
    // 4, 4, then the first run's 2 and a full row of 4 of the second run, 4, 2.
    EXPECT_EQ(cellsPerLine, (std::vector<std::size_t>{4, 4, 6, 4, 2}));
    // The joined line holds the first run's last 2 cells (plus signs) followed by the second run's
    // first 4 (minus signs).
    const auto joined = split(lines[2], "= ");
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NE(joined[i].find(i < 2 ? "＋" : "－"), std::string::npos) << lines[2];
    // After the two runs, the running flag is cleared again and the finished flag is set.
    EXPECT_FALSE(host.state().flags.generationRunning);
    EXPECT_TRUE(host.state().flags.generationFinished);
}

// --- Numbers and operators --------------------------------------------------------------------

TEST(Numbers, wholeNumbersFromZeroToTwentyCoverTheWholeRangeAtEveryPosition) {
    auto request = baseRequest();
    // Three steps give four numbers per exercise.
    request.stepCount = 3;
    request.operandMaximum = 20;
    request.exerciseCount = 100;
    std::set<double> first, later;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        for (const auto& e : plainExercises(run(request, seed).worksheet)) {
            const auto p = parse(toAscii(e));
            ASSERT_EQ(p.numbers.size(), 4u);
            for (int i = 0; i < 4; ++i) {
                // The first two numbers and the later ones go into separate sets, because they are
                // drawn in different ways.
                EXPECT_TRUE(isWholeNumber(p.numbers[i]) && p.numbers[i] >= 0 && p.numbers[i] <= 20) << e;
                (i < 2 ? first : later).insert(p.numbers[i]);
            }
        }
    }
    // The digit-wise draw of the first two numbers reaches 3 … 9 and the maximum as well.
    std::set<double> all;
    for (int n = 0; n <= 20; ++n)
        all.insert(n);
    // Over 500 exercises, every whole number from 0 to 20 must appear among the first two numbers.
    EXPECT_EQ(first, all);
    EXPECT_TRUE(later.count(0) && later.count(5)) << "later numbers are drawn evenly from the whole range";
}

TEST(Numbers, firstSubtractionNeverGoesBelowZeroButLaterOnesMay) {
    auto request = baseRequest();
    request.addition = false;
    request.subtraction = true;
    request.stepCount = 2;
    request.operandMaximum = 100;
    // This very low minimum lets results go negative, so any non-negativity seen must come from
    // the generator itself.
    request.resultMinimum = -100000000;
    request.resultMaximum = 100;
    request.exerciseCount = 100;
    bool negativeSeen = false;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        for (const auto& e : plainExercises(run(request, seed).worksheet)) {
            const auto p = parse(toAscii(e));
            // The first subtraction a − b always has a ≥ b.
            EXPECT_GE(p.numbers[0], p.numbers[1]) << e;
            // The whole value a − b − c must be negative in at least one exercise, which shows
            // that the later subtraction is not held at zero.
            negativeSeen = negativeSeen || p.numbers[0] - p.numbers[1] - p.numbers[2] < 0;
        }
    }
    EXPECT_TRUE(negativeSeen);
}

TEST(Numbers, integerQuotientMakesTheFirstDivisionEven) {
    auto request = baseRequest();
    request.addition = false;
    request.division = true;
    request.integerQuotient = true;
    request.operandMaximum = 100;
    request.exerciseCount = 100;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        for (const auto& e : plainExercises(run(request, seed).worksheet)) {
            const auto p = parse(toAscii(e));
            // Only the first division is checked. For example 84 ÷ 7 gives 12.
            EXPECT_TRUE(isWholeNumber(p.numbers[0] / p.numbers[1])) << e;
        }
    }
}

TEST(Numbers, decimalDivisionNeverHasADividendBelowTheDivisor) {
    auto request = baseRequest();
    request.choices.numberType = 1;     // "小数"
    request.choices.precisionIndex = 2; // "最多2位"
    request.choices.operandKinds = {0, 0, 0, 0, 0, 0, 0, 0};
    request.addition = false;
    request.division = true;
    request.decimalPlaces = 2;
    request.operandMaximum = 20;
    request.exerciseCount = 100;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        for (const auto& e : plainExercises(run(request, seed).worksheet)) {
            const auto p = parse(toAscii(e));
            // The 1e-7 slack lets a dividend equal to its divisor pass despite decimal rounding.
            EXPECT_GE(p.numbers[0], p.numbers[1] - 1e-7) << e;
        }
    }
}

TEST(Numbers, randomDecimalPlacesGiveDecimalsAndUnroundedAnswers) {
    // "小数" with "随机": the operand-kind entry "随机" draws 0 to 6 places. ("次方" now makes
    // powers; see the curriculum-form tests.)
    struct Case {
        int numberType;
        bool everyNumberDecimal;
    };
    // There is only one case, and its everyNumberDecimal is false, so the stricter check inside
    // never runs.
    for (const Case c : {Case{1, false}}) {
        // Kind 0 is checked for its numbers; kind 1 adds an answer after "=", which is checked as
        // well.
        for (int kind : {0, 1}) {
            auto request = baseRequest();
            request.choices.numberType = c.numberType;
            request.choices.precisionIndex = 0;
            request.choices.operandKinds = {0, 0, 0, 0, 0, 0, 0, 0};
            request.decimalPlaces = -1;
            request.formulaKind = kind;
            request.exercisesPerRow = 1;
            request.operandMaximum = 100;
            request.exerciseCount = 50;
            int numbers = 0, decimals = 0, wholeAnswers = 0;
            // With one exercise per row, each non-empty line is one exercise. sides[0] is the
            // exercise, and sides[1] the answer in kind 1.
            for (const auto& line : nonEmptyLines(run(request, 21).worksheet)) {
                const auto sides = split(line, "=");
                const auto p = parse(toAscii(trimmed(sides[0])));
                for (std::size_t i = 0; i < p.numbers.size(); ++i) {
                    // The placeholder 0 for "x" would count as a whole number, so it is skipped.
                    if (static_cast<int>(i) == p.unknownIndex)
                        continue;
                    const double n = p.numbers[i];
                    ++numbers;
                    decimals += isWholeNumber(n) ? 0 : 1;
                    // A number with at most six places becomes whole when multiplied by 1e6. For
                    // example 1.234567 gives 1234567.
                    EXPECT_LT(std::fabs(n * 1e6 - std::round(n * 1e6)), 1e-6)
                        << line << ": more than six places";
                    if (c.everyNumberDecimal) {
                        EXPECT_FALSE(isWholeNumber(n)) << line;
                    }
                }
                if (kind == 1)
                    wholeAnswers += isWholeNumber(std::stod(sides[1])) ? 1 : 0;
            }
            // More than a third of the drawn numbers must be non-whole.
            EXPECT_GT(decimals, numbers / 3) << "number type " << c.numberType;
            // Fewer than half of the 50 answers may be whole numbers.
            EXPECT_LT(wholeAnswers, 25) << "answers are the exact values, not rounded to tens";
        }
    }
}

TEST(Numbers, answersThatComeToZeroAreWrittenAsZeroNotAsRoundingNoise) {
    // With random places the answer is not rounded, so 0.3-0.1-0.2 must still read "0", never
    // a tiny number in exponent form.
    auto request = baseRequest();
    request.choices.numberType = 1;
    request.choices.precisionIndex = 0;
    request.choices.operandKinds = {0, 0, 0, 0, 0, 0, 0, 0};
    request.addition = true;
    request.subtraction = true;
    request.decimalPlaces = -1;
    request.formulaKind = 8;
    request.stepCount = 3;
    request.exercisesPerRow = 1;
    request.operandMinimum = 0;
    // Operands and results from 0 to 1 with addition and subtraction make sums that cancel to zero
    // likely.
    request.operandMaximum = 1;
    request.resultMinimum = 0;
    request.resultMaximum = 1;
    request.exerciseCount = 100;
    // This limit differs from the safety value, so a run may stop short without failing the
    // helper's check.
    request.maxAttempts = 200000;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        for (const auto& line : nonEmptyLines(run(request, seed).worksheet)) {
            const auto answer = split(line, "=").back();
            // Exponent notation would put an 'e' into the answer text.
            EXPECT_EQ(answer.find('e'), std::string::npos) << line;
        }
    }
}

// --- Parentheses ---------------------------------------------------------------------------

TEST(Parentheses, allPairsWithTwoStepsEncloseNumbersOneTwoOrTwoThree) {
    auto request = baseRequest();
    request.stepCount = 2;
    request.parentheses = true;
    // Mode 1 draws a pair in every exercise, as the modes test confirms.
    request.parenthesesMode = 1;
    request.subtraction = request.multiplication = true;
    request.operandMaximum = 100;
    request.exerciseCount = 100;
    std::map<std::string, int> seen;
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        for (const auto& e : plainExercises(run(request, seed).worksheet))
            ++seen[parse(toAscii(e)).parentheses];
    }
    // Three numbers give pairs over numbers 0 to 1, 1 to 2, or 0 to 2. The last encloses the whole
    // exercise, so only two patterns may occur.
    EXPECT_EQ(seen.size(), 2u);
    // Each pattern must occur in more than 50 of the 300 exercises.
    EXPECT_GT(seen["o0c1"], 50);
    EXPECT_GT(seen["o1c2"], 50);
}

TEST(Parentheses, modesDecideHowOftenAPairIsDrawn) {
    struct Case {
        int steps;
        int mode;
        double lowShare;
        double highShare;
    };
    const Case cases[] = {
        {1, 1, 0.0, 0.0},  // one step: no pair can enclose two numbers without the whole
        {3, 0, 0.2, 0.47}, // about one in three
        {3, 1, 1.0, 1.0},  // every exercise
        {3, 2, 0.0, 0.0},  // "只括加减法" draws none
        {3, 3, 0.0, 0.0},  // "多重套括号" draws none
    };
    for (const auto& c : cases) {
        auto request = baseRequest();
        request.stepCount = c.steps;
        request.parentheses = true;
        request.parenthesesMode = c.mode;
        request.operandMaximum = 1000;
        request.exerciseCount = 100;
        const auto exercises = plainExercises(run(request, 17).worksheet);
        int withPair = 0;
        for (const auto& e : exercises) {
            const auto p = parse(toAscii(e));
            withPair += p.parentheses.empty() ? 0 : 1;
            if (!p.parentheses.empty()) {
                // A pair from the first to the last number, such as "o0c3" with three steps, would
                // enclose the whole exercise and must never appear.
                EXPECT_NE(p.parentheses, "o0c" + std::to_string(c.steps)) << e;
            }
        }
        // The share is exercises with a pair divided by all exercises. With three steps in mode 0,
        // 33 of 100 gives 0.33.
        const double share = static_cast<double>(withPair) / static_cast<double>(exercises.size());
        EXPECT_GE(share, c.lowShare) << "steps " << c.steps << " mode " << c.mode;
        EXPECT_LE(share, c.highShare) << "steps " << c.steps << " mode " << c.mode;
    }
}

// --- Checks on the candidate -------------------------------------------------------------------

TEST(Checks, resultRangeIncludesItsBoundsInEitherOrder) {
    // The bounds are given in both orders. Both must yield results from 5 to 10.
    for (auto [low, high] : {std::pair{5, 10}, std::pair{10, 5}}) {
        auto request = baseRequest();
        request.subtraction = true;
        request.operandMaximum = 100;
        request.resultMinimum = low;
        request.resultMaximum = high;
        request.exerciseCount = 30;
        std::set<double> values;
        for (const auto& e : plainExercises(run(request, 9).worksheet)) {
            const double v = ExpressionEvaluator::value(toAscii(e));
            EXPECT_TRUE(v >= 5 && v <= 10) << e;
            values.insert(v);
        }
        // Reaching both 5 and 10 shows that the bounds themselves are allowed.
        EXPECT_TRUE(values.count(5) && values.count(10)) << low << " " << high;
    }
}

TEST(Checks, resultMaximumZeroSwitchesTheCheckOff) {
    auto request = baseRequest();
    request.operandMaximum = 100;
    request.resultMinimum = 50;
    // A maximum of 0 turns the result check off, so the minimum of 50 must not hold either.
    request.resultMaximum = 0;
    request.exerciseCount = 100;
    bool belowSeen = false;
    for (const auto& e : plainExercises(run(request, 4).worksheet))
        belowSeen = belowSeen || ExpressionEvaluator::value(toAscii(e)) < 50;
    EXPECT_TRUE(belowSeen);
}

TEST(Checks, divisionByZeroIsNeverAnExercise) {
    for (int kind : {0, 1}) {
        auto request = baseRequest();
        request.addition = true;
        request.subtraction = true;
        request.division = true;
        request.stepCount = 3;
        request.parentheses = true;
        request.parenthesesMode = 1;
        request.operandMinimum = 0;
        request.operandMaximum = 3; // later numbers are often 0
        request.exerciseCount = 100;
        request.exercisesPerRow = 1;
        request.formulaKind = kind;
        // Each exercise has up to three operators, with division and a pair.
        const auto result = run(request, 13);
        for (const auto& line : nonEmptyLines(result.worksheet)) {
            const auto exercise = trimmed(split(line, "=")[0]);
            const auto p = parse(toAscii(exercise));
            std::vector<double> numbers = p.numbers;
            // "x" stands for a number not on the sheet, so its 0 placeholder cannot be checked
            // here.
            if (p.unknownIndex >= 0)
                continue; // the hidden number is not on the sheet; checked through kind 0
            int open = -1, close = -1;
            if (!p.parentheses.empty()) {
                // The marks read "o<n>c<m>", so characters 1 and 3 are the single-digit indices
                // that three steps allow.
                open = p.parentheses[1] - '0';
                close = p.parentheses[3] - '0';
            }
            // The worked check uses the same pair as the sheet. No step may divide by zero.
            EXPECT_FALSE(workOut(numbers, p.operators, open, close).zeroDivisor) << line;
            const std::string answer = ExpressionEvaluator::evaluate(toAscii(exercise));
            // The evaluator's answer for the same text must be present and finite.
            EXPECT_TRUE(!answer.empty() && std::isfinite(std::stod(answer))) << line << " -> " << answer;
        }
    }
}

TEST(Checks, workOutFollowsTheOrderOfOperations) {
    struct Case {
        std::vector<double> numbers;
        std::vector<char> operators;
        int open, close;
        double value;
        std::vector<double> steps;
        bool zeroDivisor;
        bool whole;
    };
    const Case cases[] = {
        {{2, 3, 4}, {'+', '*'}, -1, -1, 14, {12, 14}, false, true},
        {{2, 3, 4}, {'+', '*'}, 0, 1, 20, {5, 20}, false, true},
        {{20, 8, 5}, {'-', '+'}, -1, -1, 17, {12, 17}, false, true},
        {{5, 8, 10}, {'-', '+'}, -1, -1, 7, {-3, 7}, false, true},
        {{7, 2, 1}, {'/', '*'}, -1, -1, 3.5, {3.5, 3.5}, false, false},
        {{6, 3, 3}, {'/', '-'}, 1, 2, 0, {0, 0}, true, true},
        {{1, 5, 0}, {'+', '/'}, 1, 2, 1, {0, 1}, true, true},
    };
    for (const auto& c : cases) {
        const auto w = workOut(c.numbers, c.operators, c.open, c.close);
        // When a division by zero occurs the value is not checked, only the steps and flags.
        if (!c.zeroDivisor) {
            EXPECT_DOUBLE_EQ(w.value, c.value);
        }
        EXPECT_EQ(w.steps, c.steps);
        EXPECT_EQ(w.zeroDivisor, c.zeroDivisor);
        EXPECT_EQ(w.wholeQuotients, c.whole);
    }
}

// --- Unknowns ------------------------------------------------------------------------------

TEST(Unknowns, equationPutsXFirstOrSecondAndGivesTheValueOfTheWhole) {
    auto request = baseRequest();
    request.formulaKind = 1;
    request.addition = request.subtraction = request.multiplication = true;
    request.exercisesPerRow = 1;
    request.exerciseCount = 100;
    int first = 0, second = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        const auto result = run(request, seed);
        const auto lines = nonEmptyLines(result.worksheet);
        ASSERT_EQ(lines.size(), 100u);
        // generate returns the last accepted exercise line, the same text the sheet shows.
        EXPECT_EQ(result.last, lines.back());
        for (const auto& line : lines) {
            const auto sides = split(line, "=");
            ASSERT_EQ(sides.size(), 2u) << line;
            const auto p = parse(toAscii(sides[0]));
            const double answer = std::stod(sides[1]);
            // Two numbers, one of them "x", give one operator.
            ASSERT_EQ(p.numbers.size(), 2u);
            (p.unknownIndex == 0 ? first : second) += 1;
            // The hidden number that makes the equation true is one the generator can draw.
            const double known = p.numbers[p.unknownIndex == 0 ? 1 : 0];
            double hidden = 0;
            // The hidden value is rebuilt from the answer. "x-3=5" gives 8, "10-x=4" gives 10 − 4
            // = 6, and "x+4=9" gives 5.
            switch (p.operators[0]) {
            case '+':
                hidden = answer - known;
                break;
            case '-':
                hidden = p.unknownIndex == 0 ? answer + known : known - answer;
                break;
            default:
                // Multiplying by 0 leaves the hidden value undetermined, so 1 is used to pass the
                // check.
                hidden = known == 0 ? 1 : answer / known;
            }
            EXPECT_TRUE(isWholeNumber(hidden) && hidden >= 0 && hidden <= 10) << line;
        }
    }
    // Over 400 equations, "x" must be first more than 150 times and second more than 150 times.
    EXPECT_GT(first, 150);
    EXPECT_GT(second, 150);
}

TEST(Unknowns, fillInWritesTheBlankAndNeverRepeatsAnExercise) {
    auto request = baseRequest();
    request.formulaKind = 8;
    request.exercisesPerRow = 1;
    request.exerciseCount = 40;
    const auto result = run(request, 2);
    const auto lines = nonEmptyLines(result.worksheet);
    ASSERT_EQ(lines.size(), 40u);
    // A set of all 40 lines keeps every line distinct, so no fill-in exercise repeats.
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 40u);
    for (const auto& line : lines) {
        // The blank "(  )" takes the hidden number's place, and no "x" remains.
        EXPECT_NE(line.find("(  )"), std::string::npos) << line;
        EXPECT_EQ(line.find('x'), std::string::npos) << line;
    }
    EXPECT_EQ(result.last, lines.back());
}

TEST(Unknowns, negativeAnswersKeepTheAsciiMinus) {
    auto request = baseRequest();
    request.formulaKind = 1;
    request.addition = false;
    request.subtraction = true;
    request.stepCount = 2;
    // This very low minimum allows negative answers.
    request.resultMinimum = -100000000;
    request.resultMaximum = 100;
    request.exercisesPerRow = 1;
    request.exerciseCount = 60;
    int negatives = 0;
    for (const auto& line : nonEmptyLines(run(request, 8).worksheet)) {
        const auto answer = split(line, "=")[1];
        EXPECT_EQ(answer.find("－"), std::string::npos) << line;
        // The answer follows "=" directly, so its first character is the sign.
        negatives += answer[0] == '-' ? 1 : 0;
    }
    EXPECT_GT(negatives, 0);
}

// --- Layout --------------------------------------------------------------------------------

TEST(Layout, cellsArePaddedToTheColumnWidthInGbkBytesExceptTheLastOfARow) {
    auto request = baseRequest();
    request.stepCount = 2;
    request.subtraction = true;
    request.operandMaximum = 100;
    request.exerciseCount = 10;
    request.exercisesPerRow = 4;
    request.columnWidth = 14;
    // Ten exercises at four per row fill rows of 4, 4 and 2.
    const auto text = run(request, 6).worksheet;
    const auto lines = split(text, "\r\n");
    // The last row is partial and has no line end, so splitting on "\r\n" leaves three parts, not
    // four.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines.back(), "") << "a last partial row has no line end";
    std::vector<std::size_t> cells;
    for (const auto& line : lines) {
        auto parts = split(line, "= ");
        cells.push_back(parts.size() - 1);
        // The line is compared by address to pick out the last line, which is partial and
        // unpadded.
        if (&line != &lines.back()) {
            EXPECT_EQ(parts.back(), "") << "the last cell of a full row ends with \"= \" and no padding";
        }
        // Every cell but the last one: exercise + "= " + spaces, as wide as the column width + 2.
        std::size_t start = 0;
        // The last cell of each line is skipped, because it carries no padding.
        for (std::size_t i = 0; i + 1 < cells.back(); ++i) {
            const auto end = line.find("= ", start);
            // The first non-space after "= " is where the next exercise begins.
            auto next = line.find_first_not_of(' ', end + 2);
            const std::string cell = line.substr(start, next - start);
            const std::string exercise = line.substr(start, end - start);
            // Widths are counted in GBK bytes, where a full-width sign counts 2. For "12＋34" (6
            // bytes) the cell is 6 padded to 14, plus "= ", giving 16 bytes.
            EXPECT_EQ(gbkLength(cell), std::max(14, gbkLength(exercise)) + 2) << line;
            start = next;
        }
    }
    EXPECT_EQ(cells, (std::vector<std::size_t>{4, 4, 2}));
}

TEST(Layout, narrowColumnsKeepTwoSpacesBetweenExercisesAndEquationCellsPadAfterTheAnswer) {
    auto request = baseRequest();
    request.stepCount = 3;
    request.operandMaximum = 1000;
    request.exerciseCount = 2;
    request.exercisesPerRow = 2;
    // Three-step exercises from up to 1000 are wider than 3, so there is no padding at all.
    request.columnWidth = 3;
    const auto plain = run(request, 1).worksheet;
    const auto exercises = plainExercises(plain);
    // The exercises never run together: at least two spaces follow "= ".
    EXPECT_EQ(plain, exercises[0] + "=   " + exercises[1] + "= \r\n");

    request.formulaKind = 1;
    request.columnWidth = 30;
    const auto equation = run(request, 1).worksheet;
    // The exercise contains no space, so the first space is the padding after the answer. The
    // first non-space after it starts the second cell.
    const auto firstCellEnd = equation.find_first_not_of(' ', equation.find(' '));
    // In equation sheets the exercise together with its answer fills the column width of 30 bytes.
    EXPECT_EQ(gbkLength(equation.substr(0, firstCellEnd)), 30);
    // The only row is full, so it ends with a line end.
    EXPECT_EQ(equation.substr(equation.size() - 2), "\r\n");
}

TEST(Layout, blankLineModesAddLinesAfterEachFullRow) {
    // Extra blank lines after each full row for modes 0 to 6: modes 0, 1 and 6 add none, and modes
    // 2 to 5 add 1 to 4.
    const int extraLines[] = {0, 0, 1, 2, 3, 4, 0};
    for (int mode = 0; mode <= 6; ++mode) {
        auto request = baseRequest();
        request.choices.blankLineMode = mode;
        request.operandMaximum = 100;
        request.exerciseCount = 5;
        request.exercisesPerRow = 2;
        const auto text = run(request, 3).worksheet;
        // A full row ends with "= \r\n" followed by the mode's extra line ends.
        const std::string rowEnd = "= \r\n" + [&] {
            std::string s;
            for (int i = 0; i < extraLines[mode]; ++i)
                s += "\r\n";
            return s;
        }();
        // Five exercises at two per row give two full rows and one row of 1, so there are exactly
        // three parts.
        const auto rows = split(text, rowEnd);
        EXPECT_EQ(rows.size(), 3u) << "mode " << mode;
        EXPECT_EQ(rows.back().find("\r\n"), std::string::npos) << "mode " << mode;
        // No stray line end begins the second row, so the blank lines after a full row come out
        // exactly.
        EXPECT_EQ(rows[1].substr(0, 2).find("\r\n"), std::string::npos) << "mode " << mode;
    }
}

// --- Runs ------------------------------------------------------------------------------------

TEST(Runs, sameSeedGivesTheSameWorksheet) {
    auto request = baseRequest();
    request.stepCount = 3;
    request.subtraction = request.multiplication = request.division = true;
    request.operandMaximum = 1000;
    request.parentheses = true;
    EXPECT_EQ(run(request, 42).worksheet, run(request, 42).worksheet);
    // A different seed must change the sheet.
    EXPECT_NE(run(request, 42).worksheet, run(request, 43).worksheet);
}

TEST(Runs, aStopKeepsTheExercisesAcceptedSoFar) {
    // The stop flag is set while the 12th attempt goes on, as another thread would set it.
    std::atomic<bool> stop{false};
    SheetItems items;
    int beats = 0;
    RunControl control;
    control.stop = &stop;
    control.itemAccepted = [&items](const SheetItem& item) { items.push_back(item); };
    // The heartbeat fires once per attempt, so the flag is set during the 12th attempt.
    control.heartbeat = [&] {
        if (++beats == 12)
            stop = true;
    };
    auto request = baseRequest();
    request.operandMaximum = 100;
    RandomSource rng(1);
    ExpressionGenerator generator(rng);
    generator.generate(request, control);
    const auto& summary = generator.lastRun();
    EXPECT_TRUE(summary.stopped);
    // The attempt in progress when the flag is set still counts, so the run stops at 12 attempts.
    EXPECT_EQ(summary.attempts, 12); // the attempt in progress is completed
    EXPECT_GT(summary.accepted, 0);
    // Every accepted exercise reached the control before the stop.
    EXPECT_EQ(items.size(), static_cast<std::size_t>(summary.accepted));
}

TEST(Runs, aPresetInsideARunAppendsAndStopsTheOuterRun) {
    HeadlessHost host;
    host.autoCopyChecked = true;
    bool nested = false;
    // On the third heartbeat a preset runs inside the outer run, with its own random source.
    host.onHeartbeat = [&](HeadlessHost& h) {
        if (h.heartbeats == 3 && !nested) {
            nested = true;
            RandomSource inner(99);
            runPreset(h, inner, *findPreset("表内乘法"), 10, 4, kSafetyAttempts);
        }
    };
    auto request = baseRequest();
    request.operandMaximum = 1000;
    RandomSource rng(1);
    GenerationRun outer(host, rng);
    // The preset inside the run makes the outer run end as Stopped.
    const RunSummary summary = outer.run(request);
    EXPECT_EQ(summary.end, RunEnd::Stopped);
    const auto exercises = plainExercises(host.state().worksheet.text());
    // The sheet text and the host's items still match after the preset and the outer run have both
    // appended.
    EXPECT_EQ(exercises.size(), host.state().items.size());
    // The preset alone adds 10 exercises.
    EXPECT_GE(exercises.size(), 10u);
    // With auto-copy checked, the clipboard holds the final sheet text.
    EXPECT_EQ(host.clipboard, host.state().worksheet.text());
}

TEST(Runs, attemptLimitEndsTheRunWithWhatWasFound) {
    auto request = baseRequest();
    request.operandMaximum = 9; // 1 … 9: few exercises exist
    request.operandMinimum = 1;
    request.resultMaximum = 3;
    request.exerciseCount = 40;
    request.maxAttempts = 5000;
    const auto result = run(request, 1);
    EXPECT_TRUE(result.summary.attemptLimitReached);
    EXPECT_EQ(result.summary.attempts, 5000);
    // With operands from 1 to 9 and results of at most 3, only 1+1, 1+2 and 2+1 qualify, so 3 are
    // found before the 5000 attempts run out.
    EXPECT_EQ(result.summary.accepted, 3); // 1+1, 1+2, 2+1
}

TEST(Runs, noOperatorMakesNoAttempt) {
    auto request = baseRequest();
    request.addition = false;
    RandomSource rng(1);
    ExpressionGenerator generator(rng);
    int accepted = 0;
    RunControl control;
    control.itemAccepted = [&accepted](const SheetItem&) { ++accepted; };
    // With no operator switched on, generate returns an empty string and makes no attempt.
    EXPECT_EQ(generator.generate(request, control), "");
    EXPECT_EQ(generator.lastRun().attempts, 0);
    EXPECT_EQ(accepted, 0);
}

TEST(Runs, handsEveryAcceptedExerciseToTheControlAndBeatsOncePerAttempt) {
    auto request = baseRequest();
    request.exerciseCount = 7;
    int accepted = 0;
    std::int64_t beats = 0;
    RunControl control;
    control.itemAccepted = [&accepted](const SheetItem&) { ++accepted; };
    control.heartbeat = [&beats] { ++beats; };
    RandomSource rng(2);
    ExpressionGenerator generator(rng);
    generator.generate(request, control);
    EXPECT_EQ(accepted, 7);
    // The heartbeat count equals the attempt count, because each attempt beats once, including
    // rejected ones.
    EXPECT_EQ(beats, generator.lastRun().attempts);
}

TEST(Settings, requestFromThePanelSettings) {
    PanelModel panel;
    // The fields not set below keep the panel's defaults, which the expectations for the operand
    // range, the exercise count and the count per row reflect.
    GenerationSettings s = panel.settings();
    s.subtraction = true;
    s.stepCount = 3;
    s.parentheses = true;
    s.parenthesesMode = 1;
    s.resultMinimum = 5;
    s.resultMaximum = 100;
    s.decimalPlaces = -1;
    s.integerQuotient = true;
    s.formulaKind = 8;
    const auto r = expressionRequestFromSettings(s);
    EXPECT_TRUE(r.addition && r.subtraction && !r.multiplication && !r.division);
    EXPECT_TRUE(r.parentheses);
    EXPECT_EQ(r.parenthesesMode, 1);
    EXPECT_EQ(r.stepCount, 3);
    EXPECT_EQ(r.operandMinimum, 0);
    EXPECT_EQ(r.operandMaximum, 10);
    EXPECT_EQ(r.resultMinimum, 5);
    EXPECT_EQ(r.resultMaximum, 100);
    EXPECT_EQ(r.exerciseCount, 40);
    EXPECT_EQ(r.exercisesPerRow, 4);
    EXPECT_EQ(r.columnWidth, s.columnWidth);
    EXPECT_EQ(r.decimalPlaces, -1);
    EXPECT_TRUE(r.integerQuotient);
    EXPECT_EQ(r.formulaKind, 8);
    EXPECT_FALSE(r.divisionsFromQuotient || r.checkWorkingSteps);
    EXPECT_EQ(r.maxAttempts, 0);
}

} // namespace
} // namespace pellumo::core
