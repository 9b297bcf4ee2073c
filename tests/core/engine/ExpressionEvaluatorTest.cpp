#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/NumberHelpers.h"
#include "core/engine/RandomSource.h"

using namespace pellumo::core;

namespace {

struct EvalCase {
    const char* expression;
    const char* answer;
};

class Evaluate : public testing::TestWithParam<EvalCase> {};

TEST_P(Evaluate, givesTheAnswerText) {
    EXPECT_EQ(ExpressionEvaluator::evaluate(GetParam().expression), GetParam().answer)
        << "for " << GetParam().expression;
}

INSTANTIATE_TEST_SUITE_P(Arithmetic, Evaluate,
                         testing::Values(EvalCase{"1+2*3", "7"}, EvalCase{"(1+2)*3", "9"},
                                         EvalCase{"10-4-3", "3"}, EvalCase{"48/4/2", "6"},
                                         EvalCase{"2*6/4", "3"}, EvalCase{"7/2", "3.5"},
                                         EvalCase{"12-20", "-8"}, EvalCase{"35+-40+60", "55"},
                                         EvalCase{"-3*-2", "6"}, EvalCase{"+5-+2", "3"},
                                         EvalCase{"-(2+3)*2", "-10"}, EvalCase{"3e-005*2", "0.00006"},
                                         EvalCase{"1.5E+2/3", "50"}, EvalCase{".5+5.", "5.5"},
                                         EvalCase{"((((7))))", "7"}, EvalCase{"2*(3+(4-1)*2)/3", "6"},
                                         EvalCase{" 1 +\r\n 2 \t* 3 ", "7"}, EvalCase{"0*-1", "0"}));

INSTANTIATE_TEST_SUITE_P(AnswerText, Evaluate,
                         testing::Values(EvalCase{"0.1+0.2", "0.3"}, EvalCase{"1/3", "0.333333333333333"},
                                         EvalCase{"2/3", "0.666666666666667"}, EvalCase{"-1/4", "-0.25"},
                                         EvalCase{"1.10*1", "1.1"}, EvalCase{"0.000001*1", "0.000001"},
                                         EvalCase{"1/10000000", "1e-7"}, EvalCase{"15/100000000", "1.5e-7"},
                                         EvalCase{"123456789*1000", "123456789000"},
                                         EvalCase{"999999999999999+0", "999999999999999"},
                                         EvalCase{"100000000000000000000*1", "100000000000000000000"},
                                         EvalCase{"100000000000000000000*10", "1e+21"},
                                         EvalCase{"1.5e300*1", "1.5e+300"}, EvalCase{"1e999", "Infinity"},
                                         EvalCase{"1e-999", "0"}));

INSTANTIATE_TEST_SUITE_P(NotANumber, Evaluate,
                         testing::Values(EvalCase{"1/0", "Infinity"}, EvalCase{"-1/0", "-Infinity"},
                                         EvalCase{"0/0", "NaN"}, EvalCase{"5/(3-3)+1", "Infinity"},
                                         EvalCase{"1/0-1/0", "NaN"}));

INSTANTIATE_TEST_SUITE_P(NotAnExpression, Evaluate,
                         testing::Values(EvalCase{"", ""}, EvalCase{"   ", ""}, EvalCase{"25○52", ""},
                                         EvalCase{"3x+1", ""}, EvalCase{"1+2=", ""}, EvalCase{"(1+2", ""},
                                         EvalCase{"1+2)", ""}, EvalCase{"()", ""}, EvalCase{"1+", ""},
                                         EvalCase{"*2", ""}, EvalCase{"1 2", ""}, EvalCase{"2(3)", ""},
                                         EvalCase{"1.2.3", ""}, EvalCase{"3e", ""}, EvalCase{"3e+", ""},
                                         EvalCase{".", ""}, EvalCase{"0x10", ""}, EvalCase{"Infinity", ""},
                                         EvalCase{"1＋2", ""}, EvalCase{"2^3", ""}));

TEST(EvaluateLimits, deepNestingIsRefusedWithoutCrashing) {
    const auto nested = [](int depth) {
        return std::string(static_cast<size_t>(depth), '(') + "1" +
               std::string(static_cast<size_t>(depth), ')');
    };
    EXPECT_EQ(ExpressionEvaluator::evaluate(nested(100)), "1");
    EXPECT_EQ(ExpressionEvaluator::evaluate(nested(100000)), "");
    EXPECT_EQ(ExpressionEvaluator::evaluate(std::string(100000, '(')), "");
    EXPECT_EQ(ExpressionEvaluator::evaluate(std::string(100000, '-') + "1"), "");
    EXPECT_EQ(ExpressionEvaluator::evaluate("--1"), "1");
}

TEST(EvaluateLimits, anyTextOfExpressionCharactersGivesAnAnswerOrNothing) {
    static constexpr char kAlphabet[] = "0123456789.+-*/()e ";
    RandomSource rng(2024);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const auto length = rng.uniform(0, 24);
        for (std::int64_t j = 0; j < length; ++j)
            text += kAlphabet[rng.uniform(0, sizeof kAlphabet - 2)];
        const std::string answer = ExpressionEvaluator::evaluate(text);
        if (answer.empty() || answer == "NaN" || answer.find("Infinity") != std::string::npos)
            continue;
        // A finite answer reads back as a number with the same text.
        const double value = ExpressionEvaluator::leadingNumber(answer);
        ASSERT_TRUE(std::isfinite(value)) << text;
        ASSERT_EQ(ExpressionEvaluator::evaluate(answer), answer) << text;
    }
}

TEST(EvaluateGeneratedExercises, valueMatchesTheArithmeticOfTheOperands) {
    RandomSource rng(77);
    for (int i = 0; i < 2000; ++i) {
        const double a = digitwiseRandom(rng, 0, 1000, -1, true);
        const double b = digitwiseRandom(rng, 0, 100, 2, true);
        const double c = randomOperand(rng, 0, 3, 1, 50);
        const std::string text = numberText(a) + "+" + numberText(b) + "*(" + numberText(c) + "-" +
                                 numberText(b) + ")/" + numberText(c);
        const double expected = a + b * (c - b) / c;
        ASSERT_TRUE(nearlyEqual(ExpressionEvaluator::value(text), expected)) << text;
    }
}

struct LeadingCase {
    const char* text;
    double value;
};

class LeadingNumber : public testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingNumber, readsTheLeadingDecimalNumber) {
    EXPECT_DOUBLE_EQ(ExpressionEvaluator::leadingNumber(GetParam().text), GetParam().value)
        << "for " << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, LeadingNumber,
                         testing::Values(LeadingCase{"12", 12}, LeadingCase{"-4", -4},
                                         LeadingCase{"+2.5", 2.5}, LeadingCase{"  0.5", 0.5},
                                         LeadingCase{"3e-005", 0.00003}, LeadingCase{"1.5e+21", 1.5e21},
                                         LeadingCase{"12abc", 12}, LeadingCase{"7e", 7},
                                         LeadingCase{"7e+x", 7}, LeadingCase{".25", 0.25}, LeadingCase{"", 0},
                                         LeadingCase{"Infinity", 0}, LeadingCase{"-Infinity", 0},
                                         LeadingCase{"NaN", 0}, LeadingCase{"abc", 0}, LeadingCase{"-", 0},
                                         LeadingCase{".", 0}, LeadingCase{"1.2.3", 1.2}));

} // namespace
