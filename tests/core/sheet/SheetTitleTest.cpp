/*
 * Checks the default sheet titles produced from settings as a parameterized test. Each TitleCase
 * starts from default GenerationSettings, applies one change, and gives the title
 * defaultSheetTitle must return. The case name also names the test instance.
 */
#include <gtest/gtest.h>

#include "core/settings/SettingsTables.h"
#include "core/sheet/SheetTitle.h"

using namespace pellumo::core;

namespace {

// The name must be unique and usable as a gtest parameter name.
struct TitleCase {
    const char* name;
    GenerationSettings settings;
    const char* title;
};

// A plain function pointer is taken, so only captureless lambdas convert to it.
GenerationSettings with(void (*change)(GenerationSettings&)) {
    GenerationSettings s;
    change(s);
    return s;
}

class SheetTitleTest : public testing::TestWithParam<TitleCase> {};

} // namespace

TEST_P(SheetTitleTest, titleFromSettings) {
    EXPECT_EQ(defaultSheetTitle(GetParam().settings), GetParam().title);
}

// The last argument turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Titles, SheetTitleTest,
    testing::Values(
        TitleCase{"additionWithin20", with([](GenerationSettings& s) { s.operandMaximum = 20; }),
                  "20以内加法练习"},
        TitleCase{"twoStepsAddSub", with([](GenerationSettings& s) {
                      s.stepCount = 2;
                      s.subtraction = true;
                      s.operandMaximum = 100;
                  }),
                  "两步加减混合运算"},
        TitleCase{"distributive",
                  with([](GenerationSettings& s) { s.formulaKind = FormulaKind::Distributive; }),
                  "乘法分配律"},
        TitleCase{"comparison", with([](GenerationSettings& s) { s.formulaKind = FormulaKind::Comparison; }),
                  "比大小"},
        TitleCase{"vertical", with([](GenerationSettings& s) { s.formulaKind = FormulaKind::VerticalForm; }),
                  "竖式计算"},
        TitleCase{"words", with([](GenerationSettings& s) { s.problemClass = ProblemClass::WordProblems; }),
                  "一年级上册 解决问题"},
        TitleCase{"fourOpsEquation", with([](GenerationSettings& s) {
                      s.formulaKind = FormulaKind::Equation;
                      s.subtraction = s.multiplication = s.division = true;
                      s.operandMaximum = 10000;
                  }),
                  "万以内四则运算（解方程）"}),
    [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });
