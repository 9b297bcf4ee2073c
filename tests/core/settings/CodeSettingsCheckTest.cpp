#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/settings/SettingsTables.h"
#include "core/settings/SettingsValidation.h"

using namespace pellumo::core;

namespace {

// A sheet code's settings, changed by one case, and the refusal message the check must give
// (empty: the settings pass).
struct CodeCase {
    const char* name;
    std::function<void(GenerationSettings&)> change;
    std::string message;
};

class CodeSettingsCheck : public testing::TestWithParam<CodeCase> {};

TEST_P(CodeSettingsCheck, refusesByTheGenerateCommandsRulesAndKeepsTheSettings) {
    GenerationSettings settings;
    GetParam().change(settings);
    const GenerateCheck check = checkCodeSettings(settings);
    if (GetParam().message.empty())
        EXPECT_FALSE(check.refusal) << check.refusal->message;
    else {
        ASSERT_TRUE(check.refusal);
        EXPECT_EQ(check.refusal->message, GetParam().message);
    }
    // No panel is read or corrected: the code's settings come back as they went in.
    EXPECT_EQ(check.settings.operandMinimum, settings.operandMinimum);
    EXPECT_EQ(check.settings.operandMaximum, settings.operandMaximum);
    EXPECT_EQ(check.settings.formulaKind, settings.formulaKind);
    EXPECT_EQ(check.settings.resultMinimum, settings.resultMinimum);
}

const std::string kNoOperation = "我不知道干什么";
const std::string kNoSuchKind = "暂时没有这项功能";
// A kind position past the catalog, as a code of a later version may hold.
constexpr int kLaterKind = 999;
const std::string kOperandRange = "运算数据起止设置错误，请重新设置";
const std::string kResultRange =
    "得数范围设置错误：这类题目的得数要大于起始值、小于终止值，起始值必须小于终止值，请重新设置";

void noOperation(GenerationSettings& s) {
    s.addition = s.subtraction = s.multiplication = s.division = false;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CodeSettingsCheck,
    testing::Values(
        CodeCase{"defaultsPass", [](GenerationSettings&) {}, ""},
        CodeCase{"noOperation", noOperation, kNoOperation},
        CodeCase{"verticalFormWithoutOperation",
                 [](GenerationSettings& s) {
                     noOperation(s);
                     s.formulaKind = FormulaKind::VerticalForm;
                 },
                 kNoOperation},
        CodeCase{"kindOfALaterVersion", [](GenerationSettings& s) { s.formulaKind = kLaterKind; },
                 kNoSuchKind},
        CodeCase{"lettersPass", [](GenerationSettings& s) { s.formulaKind = FormulaKind::Letters; }, ""},
        CodeCase{"numberSplitWithoutOperation",
                 [](GenerationSettings& s) {
                     noOperation(s);
                     s.formulaKind = FormulaKind::NumberSplit;
                 },
                 ""},
        CodeCase{"operandMaximumBelowMinimum",
                 [](GenerationSettings& s) {
                     s.operandMinimum = 100;
                     s.operandMaximum = 99;
                 },
                 kOperandRange},
        CodeCase{"resultMinimumAtMaximum",
                 [](GenerationSettings& s) {
                     s.formulaKind = FormulaKind::AdditionLaws;
                     s.resultMinimum = 50;
                     s.resultMaximum = 50;
                 },
                 kResultRange},
        CodeCase{"resultRangeOfAPlainKindPasses",
                 [](GenerationSettings& s) {
                     s.resultMinimum = 50;
                     s.resultMaximum = 50;
                 },
                 ""},
        // The rules run in the generate command's order: the first that fails is the one shown.
        CodeCase{"operationBeforeKind",
                 [](GenerationSettings& s) {
                     noOperation(s);
                     s.formulaKind = kLaterKind;
                 },
                 kNoOperation},
        CodeCase{"kindBeforeOperandRange",
                 [](GenerationSettings& s) {
                     s.formulaKind = kLaterKind;
                     s.operandMinimum = 100;
                     s.operandMaximum = 99;
                 },
                 kNoSuchKind},
        CodeCase{"operandRangeBeforeResultRange",
                 [](GenerationSettings& s) {
                     s.formulaKind = FormulaKind::VerticalForm;
                     s.operandMinimum = 100;
                     s.operandMaximum = 99;
                     s.resultMinimum = 50;
                     s.resultMaximum = 10;
                 },
                 kOperandRange},
        // A code holds no typed range bounds; a stray reason is not the code's to refuse.
        CodeCase{"typedRangeReasonIgnored", [](GenerationSettings& s) { s.rangeProblem = "x"; }, ""}),
    [](const testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

} // namespace
