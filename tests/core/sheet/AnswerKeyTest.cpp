/*
 * Checks how an answer key is written for a sheet item. keyText places the answer into the item's
 * text according to its AnswerPlacement. wordProblemKey builds the formula, answer and step lines
 * of a word problem by putting the item's numbers into the <SZn> placeholders of its formula,
 * showing display signs and working out each value. Parametrised cases pair an item with the exact
 * key text expected.
 */
#include <gtest/gtest.h>

#include "core/sheet/AnswerKey.h"

using namespace pellumo::core;

namespace {

SheetItem item(AnswerPlacement placement, std::string text, std::string answer) {
    SheetItem i;
    i.placement = placement;
    i.text = std::move(text);
    i.answer = std::move(answer);
    return i;
}

struct KeyCase {
    const char* name;
    SheetItem item;
    const char* key;
};

class KeyTextTest : public testing::TestWithParam<KeyCase> {};

// The question text is fixed and never appears in the key, which is built only from formula,
// numbers and unit.
SheetItem wordProblem(std::string formula, std::vector<double> numbers, std::string unit) {
    SheetItem i = item(AnswerPlacement::WordProblem, "小明有25个苹果，吃了8个，还剩几个？", "");
    i.formulaKind = kWordProblemKind;
    i.formula = std::move(formula);
    i.numbers = std::move(numbers);
    i.unit = std::move(unit);
    return i;
}

} // namespace

TEST_P(KeyTextTest, answerInPlace) {
    EXPECT_EQ(keyText(GetParam().item), GetParam().key);
}

// AfterEquals appends the answer. HiddenNumber fills a "(  )" blank, or appends "  x=4" to an
// equation. ComparisonSign replaces ○. For the word problem, 25 and 8 go into <SZ1>-<SZ2>, "-"
// shows as "－", and 25−8=17 gets the unit. An empty formula gives a placeholder and an empty
// answer.
INSTANTIATE_TEST_SUITE_P(
    Placements, KeyTextTest,
    testing::Values(KeyCase{"afterEquals", item(AnswerPlacement::AfterEquals, "6＋1=", "7"), "6＋1=7"},
                    KeyCase{"remainder", item(AnswerPlacement::AfterEquals, "17÷5=", "3……2"), "17÷5=3……2"},
                    KeyCase{"blank", item(AnswerPlacement::HiddenNumber, "(  )＋3=7", "4"), "(4)＋3=7"},
                    KeyCase{"equation", item(AnswerPlacement::HiddenNumber, "x＋3=7", "4"), "x＋3=7  x=4"},
                    KeyCase{"comparison", item(AnswerPlacement::ComparisonSign, "45○54", "<"), "45<54"},
                    KeyCase{"wordProblem", wordProblem("<SZ1>-<SZ2>", {25, 8}, "个"),
                            "列式：25－8=17  答：17个"},
                    KeyCase{"noFormula", wordProblem("", {25, 8}, "个"), "列式：（未设算式）  答："}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// <SZ10> and <SZ11> must be read as two-digit indices, not as <SZ1> followed by a digit. Signs
// already typed as ＋ and × stay, and (3+10)×2.5 = 32.5.
TEST(WordProblemKey, formulaTypedWithDisplaySignsAndManyPlaceholders) {
    std::vector<double> numbers(11, 1);
    numbers[0] = 3;
    numbers[9] = 10;
    numbers[10] = 2.5;
    const WordProblemKey key = wordProblemKey(wordProblem("(<SZ1>＋<SZ10>)×<SZ11>", numbers, "米"));
    EXPECT_EQ(key.formula, "列式：(3＋10)×2.5=32.5");
    EXPECT_EQ(key.answer, "答：32.5米");
}

TEST(WordProblemKey, aFormulaWithoutValueIsShownAsItStands) {
    // 5÷0 has no value, so the formula is shown without "=" and the answer line stays empty.
    const WordProblemKey key = wordProblemKey(wordProblem("<SZ1>/<SZ2>", {5, 0}, "个"));
    EXPECT_EQ(key.formula, "列式：5÷0");
    EXPECT_EQ(key.answer, "答：");
}

struct StepsCase {
    const char* name;
    std::string formula;
    std::vector<WorkingStep> steps;
    std::vector<double> numbers;
    const char* shown;
};

class WorkingStepsTest : public testing::TestWithParam<StepsCase> {};

// Each step with its result and unit; a later step shows what an earlier one worked out as its
// result, unless the earlier step's text is no part of its working.
TEST_P(WorkingStepsTest, showsEachStepWithItsResult) {
    // The item's unit 元 goes on the answer line. Each step carries its own unit, and an empty one
    // shows no parenthesis.
    SheetItem i = wordProblem(GetParam().formula, GetParam().numbers, "元");
    i.steps = GetParam().steps;
    EXPECT_EQ(wordProblemKey(i).steps, GetParam().shown);
    // With steps, keyText puts the steps line first, two spaces, then the formula and the answer.
    // Without steps, only the formula and the answer.
    const std::string before = GetParam().steps.empty() ? "" : std::string(GetParam().shown) + "  ";
    EXPECT_EQ(keyText(i), before + wordProblemKey(i).formula + "  " + wordProblemKey(i).answer);
}

// In "change", the first step's text <SZ1>*<SZ2> gives 12×5=60, and that 60 stands in for it in
// the second step: 100－60=40. In the last case, <SZ1>+<SZ2> is not a subexpression of
// <SZ3>*<SZ1>+<SZ2>, so the second step reads 3×1＋2=5.
INSTANTIATE_TEST_SUITE_P(
    Steps, WorkingStepsTest,
    testing::Values(StepsCase{"none", "<SZ1>-<SZ2>", {}, {25, 8}, ""},
                    StepsCase{"change",
                              "<SZ3>-<SZ1>*<SZ2>",
                              {{"<SZ1>*<SZ2>", "元"}, {"<SZ3>-<SZ1>*<SZ2>", "元"}},
                              {12, 5, 100},
                              "分步列式：12×5=60（元）  100－60=40（元）"},
                    StepsCase{"groupThenShare",
                              "(<SZ1>-<SZ2>)/<SZ3>",
                              {{"<SZ1>-<SZ2>", "张"}, {"(<SZ1>-<SZ2>)/<SZ3>", "张"}},
                              {69, 13, 2},
                              "分步列式：69－13=56（张）  56÷2=28（张）"},
                    StepsCase{"textThatIsNoPartOfTheWorking",
                              "<SZ3>*<SZ1>+<SZ2>",
                              {{"<SZ1>+<SZ2>", ""}, {"<SZ3>*<SZ1>+<SZ2>", ""}},
                              {1, 2, 3},
                              "分步列式：1＋2=3  3×1＋2=5"}),
    [](const testing::TestParamInfo<StepsCase>& info) { return std::string(info.param.name); });
