// The exercises a curriculum asks for, as properties over many seeds: carrying and borrowing on
// every step, divisions with a remainder, exact divisions inside the range, equations that hold,
// easy steps left out, fractions in lowest terms, powers computed exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/calculation/ExpressionGenerator.h"
#include "core/calculation/PowerExercise.h"
#include "core/engine/ColumnArithmetic.h"
#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/Fraction.h"
#include "core/engine/NumberHelpers.h"
#include "core/engine/RandomSource.h"
#include "core/engine/RemainderAnswer.h"
#include "core/generation/GradePresets.h"
#include "core/generation/HeadlessHost.h"
#include "core/settings/CurriculumChoices.h"
#include "core/settings/SettingsTables.h"
#include "core/text/Gbk.h"

namespace pellumo::core {
namespace {

// The attempt budget given to every request, large enough for the strict rules below to reach the
// 60 exercises that each test asserts.
constexpr std::int64_t kAttempts = 400000;

// Each of the signs + - * / turns on its operation only by appearing in ops, so "+-*" enables
// three of them; every request asks for 60 exercises, 5 per row.
ExpressionRequest request(const std::string& ops, int minimum, int maximum, int steps = 1) {
    ExpressionRequest r;
    r.addition = ops.find('+') != std::string::npos;
    r.subtraction = ops.find('-') != std::string::npos;
    r.multiplication = ops.find('*') != std::string::npos;
    r.division = ops.find('/') != std::string::npos;
    r.operandMinimum = minimum;
    r.operandMaximum = maximum;
    r.stepCount = steps;
    r.exerciseCount = 60;
    r.exercisesPerRow = 5;
    r.maxAttempts = kAttempts;
    return r;
}

struct RunItems {
    SheetItems items;
    GeneratorRunSummary summary;
};

// numberType 0 and precision -1 are passed as the defaults; items are collected in the order the
// generator accepts them, together with the summary of that run.
RunItems generate(ExpressionRequest r, std::uint64_t seed, int numberType = 0, int precision = -1) {
    r.choices.numberType = numberType;
    r.choices.precisionIndex = precision;
    RandomSource rng(seed);
    ExpressionGenerator generator(rng);
    SheetItems items;
    RunControl control;
    // The itemAccepted callback is the only route by which items leave the generator here.
    control.itemAccepted = [&items](const SheetItem& item) { items.push_back(item); };
    generator.generate(r, control);
    return {items, generator.lastRun()};
}

// The numbers and ASCII operators of an item's text ("35＋48－19=").
struct Chain {
    std::vector<double> numbers;
    std::vector<char> operators;
};
// Example: "35＋48－19=" becomes the numbers 35, 48, 19 and the operators +, -; the full-width signs
// are first replaced by their ASCII forms.
Chain chainOf(std::string text) {
    text = replaceAll(replaceAll(replaceAll(replaceAll(text, "＋", "+"), "－", "-"), "×", "*"), "÷", "/");
    Chain chain;
    std::string number;
    for (char c : text) {
        // Any other character, such as a space, a bracket or CJK text, is skipped without ending
        // the current number.
        if ((c >= '0' && c <= '9') || c == '.') {
            number += c;
        } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '=') {
            // The '=' also closes the last number; digits after it are never pushed unless another
            // sign follows, so the answer side is not read.
            chain.numbers.push_back(std::stod(number));
            number.clear();
            if (c != '=')
                chain.operators.push_back(c);
        }
    }
    return chain;
}

// --- Carrying and borrowing ---------------------------------------------------------------------

struct ColumnCase {
    const char* name;
    const char* ops;
    int maximum, steps, carry, borrow;
};

class CarryBorrow : public testing::TestWithParam<ColumnCase> {};

// carry and borrow are 0 for no rule, 1 when every + step must carry or every - step must borrow,
// and 2 when none may.
TEST_P(CarryBorrow, everyStepCarriesOrBorrowsAsChosen) {
    const ColumnCase c = GetParam();
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        ExpressionRequest r = request(c.ops, 0, c.maximum, c.steps);
        r.carryRule = c.carry;
        r.borrowRule = c.borrow;
        // The result maximum equals the operand maximum, so results stay in the same range as the
        // operands.
        r.resultMaximum = c.maximum;
        const RunItems run = generate(r, seed);
        ASSERT_EQ(run.items.size(), 60u) << "seed " << seed;
        for (const SheetItem& item : run.items) {
            const Chain chain = chainOf(item.text);
            const ExerciseWorking working = workOut(chain.numbers, chain.operators, -1, -1);
            // Every intermediate operation of a chain is checked, not only the first;
            // multiplication steps are left unchecked.
            for (const WorkedOperation& step : working.operations) {
                if (step.op == '+' && c.carry != 0) {
                    EXPECT_EQ(additionCarries(step.left, step.right), c.carry == 1) << item.text;
                }
                if (step.op == '-' && c.borrow != 0) {
                    EXPECT_EQ(subtractionBorrows(step.left, step.right), c.borrow == 1) << item.text;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, CarryBorrow,
                         testing::Values(ColumnCase{"carryWithin20", "+", 20, 1, 1, 0},
                                         ColumnCase{"noCarryWithin100", "+", 100, 1, 2, 0},
                                         ColumnCase{"borrowWithin20", "-", 20, 1, 0, 1},
                                         ColumnCase{"noBorrowWithin100", "-", 100, 1, 0, 2},
                                         ColumnCase{"mixedChainsWithin100", "+-", 100, 2, 1, 1},
                                         ColumnCase{"mixedWithTimes", "+-*", 1000, 2, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Forty distinct texts show that there are no repeats; each must also be one of the enumerated
// carrying sums whose result is at most 20.
TEST(CarryBorrowRange, carryingSumsWithinTwentyAreTheSmallOnesToo) {
    ExpressionRequest r = request("+", 0, 20);
    r.resultMaximum = 20;
    r.carryRule = 1;
    r.exerciseCount = 40;
    std::set<std::string> texts;
    for (const SheetItem& item : generate(r, 1).items)
        texts.insert(item.text);
    EXPECT_EQ(texts.size(), 40u);
    // 63 carrying sums exist within 20: 45 of two one-digit numbers and 18 that make 20 with a
    // carry from the units (5＋15, 11＋9).
    std::set<std::string> all;
    for (int a = 0; a <= 20; ++a)
        for (int b = 0; a + b <= 20; ++b)
            if (additionCarries(a, b))
                all.insert(std::to_string(a) + "＋" + std::to_string(b) + "=");
    EXPECT_EQ(all.size(), 63u);
    for (const auto& t : texts)
        EXPECT_TRUE(all.count(t)) << t;
}

// --- Division -----------------------------------------------------------------------------------

TEST(Remainders, answersSatisfyDividendEqualsQuotientTimesDivisorPlusRemainder) {
    // Five seeds of Remainder divisions with operands up to 100.
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        ExpressionRequest r = request("/", 0, 100);
        r.divisionMode = DivisionMode::Remainder;
        const RunItems run = generate(r, seed);
        ASSERT_EQ(run.items.size(), 60u);
        for (const SheetItem& item : run.items) {
            const Chain chain = chainOf(item.text);
            ASSERT_EQ(chain.operators, std::vector<char>{'/'});
            // Example: 47÷5 is answered "9……2", and 9 × 5 + 2 = 47; the answer must contain the
            // "……" separator.
            const auto parts = parseRemainderAnswer(item.answer);
            ASSERT_TRUE(parts) << item.answer;
            EXPECT_NE(item.answer.find("……"), std::string::npos);
            const auto dividend = static_cast<std::int64_t>(chain.numbers[0]);
            const auto divisor = static_cast<std::int64_t>(chain.numbers[1]);
            EXPECT_EQ(dividend, parts->quotient * divisor + parts->remainder) << item.text;
            // A remainder above 0 rules out exact divisions, and a quotient of at least 1 means
            // the dividend is never smaller than the divisor.
            EXPECT_GT(parts->remainder, 0);
            EXPECT_LT(parts->remainder, divisor);
            EXPECT_GE(parts->quotient, 1);
            EXPECT_LE(dividend, 100);
        }
    }
}

// The parameter is the step count, 1 or 2.
class ExactDivision : public testing::TestWithParam<int> {};

// "商为整数" and "整除": the dividend stays inside the operand range, every quotient is whole.
TEST_P(ExactDivision, dividendStaysInsideTheRange) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        ExpressionRequest r = request("/", 0, 100, GetParam());
        r.integerQuotient = true;
        r.divisionMode = DivisionMode::Exact;
        // Kind 8 writes the unknown as "(  )", as the equation tests below use it.
        r.formulaKind = 8;
        const RunItems run = generate(r, seed);
        ASSERT_EQ(run.items.size(), 60u);
        for (const SheetItem& item : run.items) {
            // Putting the answer into the blank and cutting at '=' leaves a chain chainOf can
            // read: "(  )÷4=5" with answer 20 becomes "20÷4=".
            std::string text = replaceAll(item.text, "(  )", item.answer);
            const Chain chain = chainOf(text.substr(0, text.find('=')) + "=");
            const ExerciseWorking working = workOut(chain.numbers, chain.operators, -1, -1);
            EXPECT_TRUE(working.wholeQuotients) << item.text;
            EXPECT_FALSE(working.zeroDivisor) << item.text;
            // Every number, the filled-in one included, must be at most 100.
            for (double n : chain.numbers)
                EXPECT_LE(n, 100) << item.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, ExactDivision, testing::Values(1, 2));

// --- Equations that hold ------------------------------------------------------------------------

struct EquationCase {
    const char* name;
    const char* ops;
    int kind, steps;
};

class Equations : public testing::TestWithParam<EquationCase> {};

// The hidden number put back makes the equation exact, and no other whole number does the same.
TEST_P(Equations, theHiddenNumberMakesTheEquationExactAndIsTheOnlyOne) {
    const EquationCase c = GetParam();
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        ExpressionRequest r = request(c.ops, 0, 20, c.steps);
        r.formulaKind = c.kind;
        const RunItems run = generate(r, seed);
        ASSERT_EQ(run.items.size(), 60u);
        for (const SheetItem& item : run.items) {
            ASSERT_EQ(item.placement, AnswerPlacement::HiddenNumber);
            // Kind 8 writes the unknown as "(  )", kind 1 as "x".
            const std::string unknown = c.kind == 8 ? "(  )" : "x";
            const auto equals = item.text.find('=');
            const std::string left = item.text.substr(0, equals);
            // The number after '=' is the result the equation shows.
            const double shown = std::stod(item.text.substr(equals + 1));
            // Puts the given text in place of the unknown and works out the left side alone.
            auto valueWith = [&](const std::string& hidden) {
                const Chain chain = chainOf(replaceAll(left, unknown, hidden) + "=");
                return workOut(chain.numbers, chain.operators, -1, -1);
            };
            const ExerciseWorking exact = valueWith(item.answer);
            EXPECT_FALSE(exact.zeroDivisor) << item.text;
            EXPECT_TRUE(nearlyEqual(exact.value, shown)) << item.text << " with " << item.answer;
            // Only the next whole number up is tried; it must either divide by zero or give a
            // different value.
            const ExerciseWorking other = valueWith(numberText(std::stod(item.answer) + 1));
            EXPECT_TRUE(other.zeroDivisor || !nearlyEqual(other.value, shown)) << item.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Equations,
                         testing::Values(EquationCase{"divisionEquation", "/", 1, 1},
                                         EquationCase{"divisionFillIn", "/", 8, 1},
                                         EquationCase{"timesAndDivisionFillIn", "*/", 8, 2},
                                         EquationCase{"allFour", "+-*/", 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Easy exercises out -------------------------------------------------------------------------

TEST(ExcludeEasy, noStepWithZeroOneOrEqualNumbers) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        // Two steps of all four operations within 10, with whole quotients; isEasyStep judges each
        // worked operation.
        ExpressionRequest r = request("+-*/", 0, 10, 2);
        r.excludeEasy = true;
        r.integerQuotient = true;
        const RunItems run = generate(r, seed);
        ASSERT_EQ(run.items.size(), 60u);
        for (const SheetItem& item : run.items) {
            const Chain chain = chainOf(item.text);
            for (const WorkedOperation& step : workOut(chain.numbers, chain.operators, -1, -1).operations)
                EXPECT_FALSE(isEasyStep(step)) << item.text;
        }
    }
}

// --- Fractions and powers -----------------------------------------------------------------------

struct FractionCase {
    const char* name;
    const char* ops;
    int denominators, steps, kind;
};

class Fractions : public testing::TestWithParam<FractionCase> {};

// Every answer is in lowest terms and equals the exercise worked out again with exact fractions.
TEST_P(Fractions, answersAreInLowestTermsAndExact) {
    const FractionCase c = GetParam();
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        ExpressionRequest r = request(c.ops, 0, 10, c.steps);
        r.formulaKind = c.kind;
        // c.denominators is passed as the precision choice under the Fraction number type.
        const RunItems run = generate(r, seed, NumberType::Fraction, c.denominators);
        ASSERT_EQ(run.items.size(), 60u);
        for (const SheetItem& item : run.items) {
            const auto answer = Fraction::parse(item.answer);
            ASSERT_TRUE(answer) << item.answer;
            // Parsing and printing again gives the lowest-terms text, so an answer like "6/8"
            // would print as "3/4" and fail.
            EXPECT_EQ(answer->text(), item.answer) << "not in lowest terms";
            // Re-work the exercise exactly: split at the signs, × and ÷ first.
            std::string text = item.text;
            std::string shown;
            // For the fill-in kind the result after '=' is kept to compare with, and the blank is
            // replaced by the answer.
            if (c.kind != 0) {
                shown = text.substr(text.find('=') + 1);
                text = replaceAll(text.substr(0, text.find('=')), c.kind == 8 ? "(  )" : "x", item.answer);
            } else {
                text = text.substr(0, text.find('='));
            }
            // Spaces around each sign let the text be split at ' ' into numbers and signs.
            for (const char* sign : {"＋", "－", "×", "÷"})
                text = replaceAll(text, sign, std::string(" ") + sign + " ");
            std::vector<Fraction> terms;
            std::vector<std::string> ops;
            std::string pendingOp;
            std::size_t at = 0;
            // × and ÷ fold into the last term at once, while + and − wait for a left-to-right
            // pass: "1/2 ＋ 1/3 × 3/4" gives terms 1/2, 1/4 and ops ＋, so 3/4.
            while (at < text.size()) {
                const auto next = text.find(' ', at);
                const std::string word = text.substr(at, next - at);
                // When no space is left, find returns npos, the substr runs to the end and the
                // loop stops after this word.
                at = next == std::string::npos ? text.size() : next + 1;
                if (word.empty())
                    continue;
                if (word == "＋" || word == "－" || word == "×" || word == "÷") {
                    pendingOp = word;
                    continue;
                }
                const auto f = Fraction::parse(word);
                ASSERT_TRUE(f) << word;
                if (pendingOp == "×") {
                    terms.back() = terms.back() * *f;
                } else if (pendingOp == "÷") {
                    terms.back() = terms.back() / *f;
                } else {
                    if (!pendingOp.empty())
                        ops.push_back(pendingOp);
                    terms.push_back(*f);
                }
                // Operands are proper fractions in lowest terms or whole numbers.
                EXPECT_EQ(f->text(), word);
                // Only the sameDenominators case checks that its fractional operands have a
                // denominator of at most 10.
                if (c.denominators == 0 && !f->isWhole() && c.kind == 0) {
                    EXPECT_LE(f->denominator(), 10);
                }
            }
            Fraction value = terms[0];
            for (std::size_t i = 1; i < terms.size(); ++i)
                value = ops[i - 1] == "＋" ? value + terms[i] : value - terms[i];
            // Plain exercises compare with the answer; fill-ins compare with the printed shown
            // result.
            if (c.kind == 0) {
                EXPECT_EQ(value, *answer) << item.text << " " << item.answer;
            } else {
                EXPECT_EQ(value.text(), shown) << item.text;
            }
            // No exercise may work out below zero.
            EXPECT_FALSE(value < Fraction(0)) << item.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, Fractions,
                         testing::Values(FractionCase{"sameDenominators", "+-", 0, 1, 0},
                                         FractionCase{"differentDenominators", "+-", 1, 1, 0},
                                         FractionCase{"timesAndDivision", "*/", 1, 1, 0},
                                         FractionCase{"mixedTwoSteps", "+-*/", 1, 2, 0},
                                         FractionCase{"fillIn", "+-", 1, 1, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// mixedText writes an improper fraction as a whole part, "又" and a proper part; parse accepts "又"
// or a space, and refuses a zero denominator or an improper part in a mixed number.
TEST(FractionText, lowestTermsImproperAndMixedForms) {
    EXPECT_EQ(Fraction(6, 8).text(), "3/4");
    EXPECT_EQ(Fraction(7, 6).text(), "7/6");
    EXPECT_EQ(Fraction(7, 6).mixedText(), "1又1/6");
    EXPECT_EQ(Fraction(4, 2).text(), "2");
    EXPECT_EQ(Fraction(1, 2) + Fraction(1, 3), Fraction(5, 6));
    EXPECT_EQ(Fraction(3, 4) / Fraction(3, 8), Fraction(2));
    EXPECT_EQ(Fraction::parse("1又1/2"), Fraction(3, 2));
    EXPECT_EQ(Fraction::parse("1 1/2"), Fraction(3, 2));
    EXPECT_FALSE(Fraction::parse("1/0"));
    EXPECT_FALSE(Fraction::parse("1又3/2"));
}

TEST(Powers, answersAreTheExactPowers) {
    for (int precision : {0, 1, 3}) {
        // 21 whole bases and 18 one-place decimals below 2: 39 distinct powers of each exponent.
        ExpressionRequest r = request("+", 0, 20);
        r.exerciseCount = 30;
        // Precision 0 gives squares and 1 gives cubes, each with its exponent fixed at precision +
        // 2; precision 3 is checked only through the exponent read from the text.
        const RunItems run = generate(r, 3, NumberType::Power, precision);
        ASSERT_EQ(run.items.size(), 30u);
        for (const SheetItem& item : run.items) {
            const auto mark = item.text.find("的");
            ASSERT_NE(mark, std::string::npos) << item.text;
            const double base = std::stod(item.text.substr(0, mark));
            const std::string name = item.text.substr(mark);
            // name.substr(3) drops the mark 的 as three UTF-8 bytes, so "的4次方=" reads as 4.
            const int exponent = name == "的平方=" ? 2 : name == "的立方=" ? 3 : std::stoi(name.substr(3));
            if (precision < 3) {
                EXPECT_EQ(exponent, precision + 2) << item.text;
            }
            // The answer is the power rounded half-up to 8 places, in numberText form.
            EXPECT_EQ(item.answer, numberText(roundHalfUp(std::pow(base, exponent), 8))) << item.text;
        }
    }
}

// The equation kinds hide the base: "x的平方=9", "(  )的立方=0.008", answered by the base.
TEST(Powers, equationKindsHideTheBase) {
    for (const int kind : {1, 8}) {
        ExpressionRequest r = request("+", 0, 20);
        r.formulaKind = kind;
        r.exerciseCount = 30;
        // Precision 1 with kinds 1 and 8 hides the base of a cube.
        const RunItems run = generate(r, 5, NumberType::Power, 1);
        ASSERT_EQ(run.items.size(), 30u);
        const std::string unknown = kind == 8 ? "(  )" : "x";
        for (const SheetItem& item : run.items) {
            EXPECT_EQ(item.placement, AnswerPlacement::HiddenNumber);
            ASSERT_TRUE(item.text.starts_with(unknown + "的立方=")) << item.text;
            const std::string power = item.text.substr(item.text.find('=') + 1);
            // The power after '=' must equal the answer cubed, rounded the same way.
            EXPECT_EQ(power, numberText(roundHalfUp(std::pow(std::stod(item.answer), 3), 8))) << item.text;
        }
    }
}

// A decimal base is drawn only where the operand range holds it.
TEST(Powers, basesStayInTheOperandRange) {
    struct Case {
        int minimum, maximum, count;
    };
    // From 1: 20 whole bases and the decimals 1.1 … 1.9; up to 1: 0, 1 and 0.1 … 0.9.
    for (const Case c : {Case{1, 20, 25}, Case{0, 1, 11}}) {
        ExpressionRequest r = request("+", c.minimum, c.maximum);
        r.exerciseCount = c.count;
        const RunItems run = generate(r, 9, NumberType::Power, 0);
        ASSERT_EQ(run.items.size(), static_cast<std::size_t>(c.count));
        for (const SheetItem& item : run.items) {
            const double base = std::stod(item.text.substr(0, item.text.find("的")));
            // The base must not be below the range minimum nor above its maximum, within the
            // tolerance of lessThan and atMost.
            EXPECT_TRUE(!lessThan(base, c.minimum) && atMost(base, c.maximum)) << item.text;
        }
    }
}

// "10的n次方": a power of ten, alone or times a digit, n from 2 to 8, answered by its value; the
// equation kinds hide the exponent ("10的x次方=1000") and are answered by it.
TEST(Powers, powersOfTenAndTheirHiddenExponents) {
    for (const int kind : {0, 1, 8}) {
        ExpressionRequest r = request("+", 0, 20);
        r.formulaKind = kind;
        r.exerciseCount = 40;
        const RunItems run = generate(r, 7, NumberType::Power, kPowersOfTenPrecision);
        ASSERT_EQ(run.items.size(), 40u);
        // The brackets are escaped for the regex; the hidden pattern is used only for kinds 1 and
        // 8.
        const std::string hidden = kind == 1 ? "x" : "\\(  \\)";
        // m[2] is the optional digit 2–9, and m[3] is the exponent for kind 0 or the shown value
        // otherwise: "3×10的4次方=" is answered "30000".
        const std::regex form(kind == 0 ? "(([2-9])×)?10的([2-8])次方="
                                        : "(([2-9])×)?10的" + hidden + "次方=(\\d+)");
        bool timesADigit = false;
        for (const SheetItem& item : run.items) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(item.text, m, form)) << item.text;
            const std::string digit = m[2].matched ? m[2].str() : "1";
            timesADigit = timesADigit || m[2].matched;
            if (kind == 0) {
                EXPECT_EQ(item.placement, AnswerPlacement::AfterEquals);
                EXPECT_EQ(item.answer, digit + std::string(std::stoul(m[3].str()), '0')) << item.text;
            } else {
                EXPECT_EQ(item.placement, AnswerPlacement::HiddenNumber);
                const int exponent = std::stoi(item.answer);
                EXPECT_TRUE(exponent >= 2 && exponent <= 8) << item.text;
                // For "10的x次方=1000" the answer 3 must give "1" followed by three zeros, which is
                // the shown value.
                EXPECT_EQ(m[3].str(), digit + std::string(static_cast<std::size_t>(exponent), '0'))
                    << item.text;
            }
        }
        // At least one of the 40 exercises must carry a digit factor.
        EXPECT_TRUE(timesADigit);
    }
}

} // namespace
} // namespace pellumo::core

namespace pellumo::core {
namespace {

// --- Presets by grade ---------------------------------------------------------------------------

TEST(GradePresets, everySemesterHasItsWorksheetsAndNamesAreFound) {
    // Twelve semesters, at least 24 presets, at least two per semester; "semester/name" finds the
    // very same preset object, a name alone is found as well, and an unknown name gives null.
    EXPECT_EQ(gradeSemesters().size(), 12u);
    EXPECT_GE(gradePresets().size(), 24u);
    for (std::string_view semester : gradeSemesters()) {
        const auto count = std::count_if(gradePresets().begin(), gradePresets().end(),
                                         [&](const GradePreset& p) { return p.semester == semester; });
        EXPECT_GE(count, 2) << semester;
    }
    for (const GradePreset& p : gradePresets())
        EXPECT_EQ(findGradePreset(std::string(p.semester) + "/" + std::string(p.name)), &p);
    EXPECT_NE(findGradePreset("十几减九"), nullptr);
    EXPECT_EQ(findGradePreset("没有这一项"), nullptr);
}

// Inclusive at both ends, with the tolerance of lessThan and atMost.
bool within(double x, int low, int high) {
    return !lessThan(x, low) && atMost(x, high);
}

class GradePresetLimits : public testing::TestWithParam<std::size_t> {};

// Every exercise of a preset stays inside its unit: its operators, the ranges of its numbers, its
// result range, its carrying and borrowing and its kind of division or number.
TEST_P(GradePresetLimits, exercisesStayInsideTheUnit) {
    // The parameter indexes gradePresets, and seed index + 1 gives each preset its own draws.
    const GradePreset& p = gradePresets()[GetParam()];
    const PresetValues& v = p.values;
    const GenerationSettings& s = v.settings;
    SCOPED_TRACE(std::string(p.semester) + "/" + std::string(p.name));
    HeadlessHost host;
    RandomSource rng(GetParam() + 1);
    // 30 exercises, 5 per row, 100000 attempts; at least 8 must be made, and the host must hold
    // exactly as many items as were made.
    const RunSummary summary = runGradePreset(host, rng, p, 30, 5, 100000);
    const SheetItems& items = host.state().items;
    ASSERT_GE(summary.made, 8);
    ASSERT_EQ(items.size(), static_cast<std::size_t>(summary.made));
    // A first or second operand range from the preset applies when its minimum is at least 0;
    // otherwise the settings' operand range is used.
    const auto range = [&](int i) {
        if (i == 0 && v.firstMinimum >= 0)
            return std::pair{v.firstMinimum, v.firstMaximum};
        if (i == 1 && v.secondMinimum >= 0)
            return std::pair{v.secondMinimum, v.secondMaximum};
        return std::pair{s.operandMinimum, s.operandMaximum};
    };
    for (const SheetItem& item : items) {
        SCOPED_TRACE(item.text + " " + item.answer);
        // Power sheets are checked only for their form: precision 0 gives squares,
        // kPowersOfTenPrecision powers of ten, and any other precision cubes.
        if (s.numberType == NumberType::Power) {
            const char* form = s.precisionIndex == 0                       ? "的平方"
                               : s.precisionIndex == kPowersOfTenPrecision ? "次方"
                                                                           : "的立方";
            EXPECT_NE(item.text.find(form), std::string::npos);
            continue;
        }
        // Fraction answers are checked for lowest terms, for not being negative and, when a result
        // maximum is set, for not exceeding it.
        if (s.numberType == NumberType::Fraction) {
            const auto answer = Fraction::parse(item.answer);
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->text(), item.answer);
            EXPECT_FALSE(*answer < Fraction(0));
            if (s.resultMaximum > 0) {
                EXPECT_FALSE(Fraction(s.resultMaximum) < *answer);
            }
            continue;
        }
        const Chain chain = chainOf(item.text);
        // The number of operators must equal the step count.
        ASSERT_EQ(chain.operators.size(), static_cast<std::size_t>(s.stepCount));
        for (char op : chain.operators)
            EXPECT_NE(v.operators().find(op), std::string::npos);
        for (std::size_t i = 0; i < chain.numbers.size(); ++i) {
            const double n = chain.numbers[i];
            // A dividend made from quotient × divisor has the places of both.
            const bool dividendFromQuotient =
                v.divisionsFromQuotient && i + 1 < chain.numbers.size() && chain.operators[i] == '/';
            if (!dividendFromQuotient) {
                // Rounding to the allowed decimal places must leave the number unchanged.
                EXPECT_TRUE(nearlyEqual(roundHalfUp(n, s.decimalPlaces), n)) << "places of " << n;
                const auto [low, high] = range(static_cast<int>(i));
                EXPECT_TRUE(within(n, low, high)) << n << " outside " << low << ":" << high;
            }
        }
        const ExerciseWorking working = workOut(chain.numbers, chain.operators, -1, -1);
        EXPECT_TRUE(meetsStepRules(working.operations, s.carryRule, s.borrowRule, false));
        // The dividend must equal quotient × divisor + remainder, and the quotient must lie in the
        // result range when one is set; the checks after this are skipped.
        if (s.divisionMode == DivisionMode::Remainder) {
            const auto parts = parseRemainderAnswer(item.answer);
            ASSERT_TRUE(parts);
            EXPECT_EQ(std::llround(chain.numbers[0]),
                      parts->quotient * std::llround(chain.numbers[1]) + parts->remainder);
            if (s.resultMaximum > 0) {
                EXPECT_TRUE(within(static_cast<double>(parts->quotient), s.resultMinimum, s.resultMaximum));
            }
            continue;
        }
        // Quotients must be whole unless decimal places are allowed.
        if (s.divisionMode == DivisionMode::Exact || v.divisionsFromQuotient) {
            EXPECT_TRUE(working.wholeQuotients || s.decimalPlaces > 0);
        }
        if (s.resultMaximum > 0) {
            EXPECT_TRUE(within(working.value, s.resultMinimum, s.resultMaximum)) << working.value;
        }
        // The answer text, read as a number, must equal the worked value.
        EXPECT_TRUE(nearlyEqual(std::stod(item.answer), working.value));
    }
}

// One test per preset, indexed from 0 up to the number of presets.
INSTANTIATE_TEST_SUITE_P(All, GradePresetLimits, testing::Range<std::size_t>(0, gradePresets().size()));

} // namespace
} // namespace pellumo::core
