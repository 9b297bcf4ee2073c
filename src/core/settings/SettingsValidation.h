#pragma once
// The checks that the generate command makes on the settings before a run. Each check is a pure
// function that returns the refusal to show, or nothing when the settings pass. New checks take
// the same shape: a function of the settings returning std::optional<Refusal>.

#include <optional>
#include <string>

#include "core/settings/GenerationSettings.h"

namespace pellumo::core {

struct Kind;

class PanelModel;

enum class RefusalIcon { None, Information, Error };

// How the refusal reaches the user.
enum class RefusalPresentation {
    MessageBox, // a modal message box with title, message and icon
    OutputText, // the message is rendered with the underline renderer into the output box
};

// What the generate command changes on the panel along with the refusal.
enum class PanelCorrection {
    None,
    OperandMinimumToZero, // select "0至" in `operandMinimumList` (from code: no handler runs)
};

struct Refusal {
    RefusalPresentation presentation = RefusalPresentation::MessageBox;
    std::string title;
    std::string message;
    RefusalIcon icon = RefusalIcon::None;
    std::string statusText; // for the status label; empty: the label is left alone
    PanelCorrection correction = PanelCorrection::None;

    bool operator==(const Refusal&) const = default;
};

// None of "加法", "减法", "乘法", "除法" is checked: "我不知道干什么" ("重要提示"). Then the check
// below, so that every caller of this one also refuses a vertical form without its operations.
// The kind of the kind catalog that a calculation sheet of these settings draws, reading its own
// settings rather than the panel's operations and ranges; nullptr for the numbered formula kinds
// and for word problems.
const Kind* ownSettingsKind(const GenerationSettings& settings);

std::optional<Refusal> checkOperationChosen(const GenerationSettings& settings);

// Calculations of the kind "竖式" with none of the four operations checked: no block can be built,
// and the run would never end. Refused with a message ("重要提示"). (Only reachable by callers that
// skip checkOperationChosen.)
std::optional<Refusal> checkVerticalFormOperations(const GenerationSettings& settings);

// Calculation exercises of a kind position the kind catalog does not have (a code or a sheet file
// of a later version): "暂时没有这项功能" in the output box. Word problems are not refused for a
// kind left behind in the disabled kind list.
std::optional<Refusal> checkFormulaKindAvailable(const GenerationSettings& settings);

// The operand maximum below the operand minimum: "运算数据起止设置错误，请重新设置" ("一般错误"),
// the status "设置错误", and the minimum list back on "0至".
std::optional<Refusal> checkOperandRange(const GenerationSettings& settings);

// The special kinds with a result check (all but "比大小" and "分解与组成") accept a result only
// strictly inside the result range, so a minimum at or above the maximum admits nothing and the
// run could never finish: "得数范围设置错误…" ("一般错误"), the status "设置错误".
std::optional<Refusal> checkResultRange(const GenerationSettings& settings);

// A range bound typed into a range list that is no whole number of 0 to 999999999 (or a typed
// result range whose minimum is above its maximum): the reason ("一般错误"), the status "设置错误".
std::optional<Refusal> checkTypedRanges(const GenerationSettings& settings);

// Before reading the settings the generate command lets a minimum and maximum that stand on the
// same position settle through the operand-minimum handler ("100至" with "100" becomes "1000").
void settleEqualOperandBounds(PanelModel& panel);

// Carry out the refusal's panel correction.
void applyCorrection(PanelModel& panel, PanelCorrection correction);

// The generate command's checks, in its order: an operation chosen, the equal operand bounds
// settled, the formula kind available, the operand range, the result range. The settings are
// those read after settling; a refusal's panel correction has been carried out. The window and
// the CLI both refuse through this, so they refuse the same settings with the same messages.
struct GenerateCheck {
    GenerationSettings settings;
    std::optional<Refusal> refusal;
};
GenerateCheck checkGenerateCommand(PanelModel& panel);

// The settings a sheet code holds, checked by the generate command's rules that apply without a
// panel: an operation chosen, the formula kind available, the operand range, the result range, in
// that order. There is no panel to settle or correct, and a code holds no typed range bounds. The
// settings come back unchanged.
GenerateCheck checkCodeSettings(const GenerationSettings& settings);

} // namespace pellumo::core
