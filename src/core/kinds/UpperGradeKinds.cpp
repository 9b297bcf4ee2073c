/*
 * Builds the catalog entries for the grade 5 and 6 kinds. Each Kind is brace-initialised with -1,
 * a name, a Chinese title, its settings, a draw lambda and a judge. Each draw lambda reads the
 * chosen setting values by name and packs them, in the drawing function's own order, into that
 * function's settings. The fraction and ratio kinds share the helpers below, which turn a value
 * map into FractionSettings or RatioSettings. lettersKind stands apart from the list that
 * upperGradeKinds returns.
 */
#include "core/kinds/UpperGradeKinds.h"

#include "core/upperkinds/AlgebraKinds.h"
#include "core/upperkinds/DecimalKinds.h"
#include "core/upperkinds/ExactDecimal.h"
#include "core/upperkinds/FactorKinds.h"
#include "core/upperkinds/FractionKinds.h"
#include "core/upperkinds/KindAnswers.h"
#include "core/upperkinds/MeasureKinds.h"
#include "core/upperkinds/PuzzleKinds.h"
#include "core/upperkinds/RatioKinds.h"

namespace pellumo::core {

namespace {

// The settings of the catalog, read by name into the kinds' own settings.
KindSetting maximumSetting(int minimum, int maximum, int defaultValue, std::string title = "最大的数") {
    // Every caller's value is stored under "max", whatever its title, so ratioSettings and the
    // draw lambdas can read it by that one name.
    return numberSetting("max", std::move(title), minimum, maximum, defaultValue);
}

// Each field is taken only when the kind declares that setting, and keeps FractionSettings'
// default otherwise. For example, fraction-decimal declares only "direction", so its
// maxDenominator stays the default.
FractionSettings fractionSettings(const KindValues& v) {
    FractionSettings s;
    s.maxDenominator = v.count("max-denominator") ? v.at("max-denominator") : s.maxDenominator;
    s.operations = v.count("operation") ? v.at("operation") : s.operations;
    // Any nonzero flag value counts as true.
    s.threeTerms = v.count("three-terms") ? v.at("three-terms") != 0 : s.threeTerms;
    s.direction = v.count("direction") ? v.at("direction") : s.direction;
    return s;
}

// "max" is read without a check: all five kinds that call this declare a maximumSetting. "terms"
// is declared only by ratio-simplify; the others keep the default term forms.
RatioSettings ratioSettings(const KindValues& v) {
    RatioSettings s;
    s.maximum = v.at("max");
    s.termForms = v.count("terms") ? v.at("terms") : s.termForms;
    return s;
}

// 横式 or 竖式 for the kinds a textbook also sets in vertical form; 横式 by default, so that the
// sheets of codes made before the setting stay as they were.
KindSetting formSetting() {
    return choiceSetting("form", "形式", {"横式", "竖式"}, 0);
}

// A kind without the setting, or with choice 0 (横式), is horizontal; only choice 1, 竖式, is
// vertical.
bool isVertical(const KindValues& v) {
    return v.count("form") && v.at("form") == 1;
}

// A number when the answer is one ("17"), the collected term as written otherwise ("8x", where
// "8" is a near miss).
bool judgeLetters(const SheetItem& item, std::string_view typed) {
    // The choice is made from the stored answer, not from what was typed, so "8x" is always judged
    // as a word, even when the pupil types a number.
    return parseDecimal(item.answer) ? judgeNumber(item, typed) : judgeWord(item, typed);
}

} // namespace

// Here "form" is the 题型 choice (0 both, 1 value, 2 like terms), not the 横式/竖式 setting, so
// isVertical must not be applied to this kind.
Kind lettersKind() {
    return {
        -1,
        "letters",
        "用字母表示数",
        {choiceSetting("form", "题型", {"两种都有", "求式子的值", "合并同类项"}), maximumSetting(5, 20, 10)},
        [](const KindValues& v, RandomSource& rng) {
            // Values go in positionally: form first, then max.
            return drawLetters({v.at("form"), v.at("max")}, rng);
        },
        judgeLetters};
}

std::vector<Kind> upperGradeKinds() {
    // One setting object, copied into the four kinds that bound a denominator: reduce, common
    // denominator, unlike add and reciprocal.
    const KindSetting denominators = numberSetting("max-denominator", "最大的分母", 6, 30, 12);
    // Used only by fraction-decimal; choice 0 draws both directions.
    const std::vector<std::string> directions = {"两种都有", "化成小数", "化成分数"};
    return {
        {-1,
         "decimal-multiply",
         "小数乘法",
         {numberSetting("places", "小数位数", 1, 3, 2), numberSetting("digits", "第一个因数的位数", 2, 4, 3),
          flagSetting("whole-second", "第二个因数是整数", false), formSetting()},
         [](const KindValues& v, RandomSource& rng) {
             // The flag becomes a bool, and isVertical reads the formSetting appended to this
             // kind's settings.
             return drawDecimalMultiply(
                 {v.at("places"), v.at("digits"), v.at("whole-second") != 0, isVertical(v)}, rng);
         },
         judgeNumber},
        {-1,
         "decimal-divide",
         "小数除法",
         {choiceSetting("divisor", "除数", {"整数", "小数"}),
          numberSetting("places", "商的小数位数", 1, 3, 2), formSetting()},
         [](const KindValues& v, RandomSource& rng) {
             // Choice 1 (小数) sets the decimal-divisor flag; choice 0 gives an integer divisor.
             return drawDecimalDivide({v.at("divisor") == 1, v.at("places"), isVertical(v)}, rng);
         },
         judgeNumber},
        {-1,
         "quotient-approx",
         "商的近似值",
         {choiceSetting("places", "保留", {"整数", "一位小数", "两位小数"}, 2)},
         [](const KindValues& v, RandomSource& rng) { return drawQuotientApprox({v.at("places")}, rng); },
         judgeRounded},
        {-1,
         "recurring-decimal",
         "循环小数",
         {numberSetting("max-divisor", "最大的除数", 9, 99, 12)},
         [](const KindValues& v, RandomSource& rng) {
             // The max-divisor value is passed as the only field.
             return drawRecurringDecimal({v.at("max-divisor")}, rng);
         },
         judgeRecurring},
        {-1,
         "two-step-equation",
         "两步方程",
         {choiceSetting("form", "题型", {"全部", "ax±b=c", "a(x±b)=c", "ax±bx=c"}),
          maximumSetting(5, 100, 20, "最大的解")},
         [](const KindValues& v, RandomSource& rng) {
             // The settings list form before max, but the draw passes max first. The order of the
             // draw function's fields decides, not the order of the settings.
             return drawTwoStepEquation({v.at("max"), v.at("form")}, rng);
         },
         judgeNumber},
        {-1,
         "greatest-common-factor",
         "最大公因数",
         {maximumSetting(10, 200, 60)},
         [](const KindValues& v, RandomSource& rng) { return drawGreatestCommonFactor({v.at("max")}, rng); },
         judgeNumber},
        {-1,
         "least-common-multiple",
         "最小公倍数",
         {maximumSetting(10, 200, 30)},
         [](const KindValues& v, RandomSource& rng) { return drawLeastCommonMultiple({v.at("max")}, rng); },
         judgeNumber},
        {-1,
         "prime-check",
         "质数与合数",
         {maximumSetting(60, 200, 100)},
         [](const KindValues& v, RandomSource& rng) { return drawPrimeCheck({v.at("max")}, rng); },
         judgeWord},
        {-1,
         "prime-factorize",
         "分解质因数",
         {maximumSetting(60, 200, 100)},
         [](const KindValues& v, RandomSource& rng) { return drawPrimeFactorize({v.at("max")}, rng); },
         judgePrimeProduct},
        {-1,
         "fraction-reduce",
         "约分",
         {denominators},
         [](const KindValues& v, RandomSource& rng) { return drawFractionReduce(fractionSettings(v), rng); },
         judgeFractionInLowestTerms},
        {-1,
         "fraction-common-denominator",
         "通分",
         {denominators},
         [](const KindValues& v, RandomSource& rng) {
             // Only max-denominator is declared, so operation, three-terms and direction keep
             // their defaults.
             return drawCommonDenominator(fractionSettings(v), rng);
         },
         judgeNumberList},
        {-1,
         "fraction-decimal",
         "分数与小数互化",
         {choiceSetting("direction", "方向", directions)},
         [](const KindValues& v, RandomSource& rng) { return drawFractionDecimal(fractionSettings(v), rng); },
         judgeSameForm},
        {-1,
         "fraction-unlike-add",
         "异分母分数加减",
         {denominators, choiceSetting("operation", "运算", {"加减都有", "加法", "减法"}),
          flagSetting("three-terms", "三个分数", false)},
         [](const KindValues& v, RandomSource& rng) {
             // All of denominator, operation and three-terms are read here; direction stays at its
             // default.
             return drawUnlikeFractionSum(fractionSettings(v), rng);
         },
         judgeNumber},
        {-1,
         "reciprocal",
         "倒数",
         {denominators},
         [](const KindValues& v, RandomSource& rng) { return drawReciprocal(fractionSettings(v), rng); },
         judgeNumber},
        {-1,
         "percent-convert",
         "百分数与小数、分数互化",
         {choiceSetting("direction", "方向", {"两种都有", "化成百分数", "百分数化成小数或分数"})},
         [](const KindValues& v, RandomSource& rng) { return drawPercentConvert(fractionSettings(v), rng); },
         judgeSameForm},
        {-1,
         "percent-of",
         "求一个数是另一个数的百分之几",
         {maximumSetting(2, 20, 10, "数的大小")},
         [](const KindValues& v, RandomSource& rng) { return drawPercentOf(ratioSettings(v), rng); },
         judgeSameForm},
        {-1,
         "ratio-simplify",
         "化简比",
         {maximumSetting(2, 20, 12, "最简比的项最大"),
          choiceSetting("terms", "比的项", {"整数", "整数和小数", "整数、小数和分数"})},
         [](const KindValues& v, RandomSource& rng) { return drawRatioSimplify(ratioSettings(v), rng); },
         judgeRatio},
        {-1,
         "ratio-value",
         "求比值",
         {maximumSetting(2, 20, 12, "最简比的项最大")},
         [](const KindValues& v, RandomSource& rng) { return drawRatioValue(ratioSettings(v), rng); },
         judgeNumber},
        {-1,
         "ratio-share",
         "按比分配",
         {maximumSetting(2, 20, 9, "最简比的项最大")},
         [](const KindValues& v, RandomSource& rng) { return drawRatioShare(ratioSettings(v), rng); },
         judgeNumberList},
        {-1,
         "proportion-solve",
         "解比例",
         {maximumSetting(2, 20, 9, "最简比的项最大")},
         [](const KindValues& v, RandomSource& rng) { return drawProportionSolve(ratioSettings(v), rng); },
         judgeNumber},
        {-1,
         "circle",
         "圆的周长和面积",
         {choiceSetting("ask", "求", {"周长和面积", "周长", "面积"}),
          maximumSetting(10, 50, 10, "最大的半径或直径")},
         [](const KindValues& v, RandomSource& rng) {
             // ask 0 asks for both perimeter and area; max bounds the radius or diameter.
             return drawCircle({v.at("ask"), v.at("max")}, rng);
         },
         judgeNumber},
        {-1,
         "negative-compare",
         "负数比大小",
         {maximumSetting(5, 100, 20), flagSetting("decimals", "一位小数", false)},
         [](const KindValues& v, RandomSource& rng) {
             // The one-decimal flag becomes a bool.
             return drawNegativeCompare({v.at("max"), v.at("decimals") != 0}, rng);
         },
         judgeWord},
        {-1,
         "column-puzzle",
         "竖式谜",
         {choiceSetting("operation", "运算", {"加法", "减法", "乘一位数", "混合"}),
          numberSetting("digits", "位数", 2, 4, 3), numberSetting("hidden", "缺的数字", 1, 3, 2),
          formSetting()},
         [](const KindValues& v, RandomSource& rng) {
             // "operation" and "form" are separate keys, so adding formSetting does not clash with
             // the operation choice.
             return drawColumnPuzzle({v.at("operation"), v.at("digits"), v.at("hidden"), isVertical(v)}, rng);
         },
         judgeNumberList},
        {-1,
         "check-calculation",
         "验算",
         {choiceSetting("operation", "运算", {"加法", "减法", "乘法", "除法", "混合"}),
          numberSetting("digits", "位数", 2, 4, 3)},
         [](const KindValues& v, RandomSource& rng) {
             // No formSetting here, so this kind has only one layout.
             return drawCheckCalculation({v.at("operation"), v.at("digits")}, rng);
         },
         judgeNumber},
    };
}

} // namespace pellumo::core
