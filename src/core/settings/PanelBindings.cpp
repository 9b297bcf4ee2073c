/*
 * Builds the single table of panel bindings once and answers questions about it: which binding
 * belongs to a settings field, whether a range's check box reads as on for given settings, and
 * what value a binding reads from a PanelModel. The local helpers convert between list positions
 * and values for the lists whose position is not their value. The bind* helpers fill in a
 * PanelBinding of each kind.
 */
#include "core/settings/PanelBindings.h"

#include <cstddef>

#include "core/settings/SettingsTables.h"

namespace pellumo::core {

namespace {

// The position of a range list whose table value is `value`, or nothing.
template <int (*ValueAt)(int), const EntryList& (*Entries)()> std::optional<int> tablePosition(int value) {
    // A linear search that returns the first position whose table value matches. A typed value
    // lying between the entries gives nothing, so the panel keeps its own position.
    const std::size_t entries = Entries().size();
    for (std::size_t i = 0; i < entries; ++i) {
        if (ValueAt(static_cast<int>(i)) == value)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<int> stepCountPosition(int steps) {
    // The step list starts at one step: 1 is position 0 and 10 is position 9.
    return steps - 1;
}
std::optional<int> perRowPosition(int perRow) {
    // The same offset applies here: 4 per row is position 3.
    return perRow - 1;
}
// The panel's count list holds tens; another count stays with the section that asks for it.
std::optional<int> exerciseCountPosition(int count) {
    // A count of 40 is position 3, while 35 or 5 gives nothing.
    if (count % 10 == 0 && count >= 10)
        return count / 10 - 1;
    return std::nullopt;
}
// No spacing is no selection.
std::optional<int> spacingPosition(int spacing) {
    // Any positive spacing is looked up through spacingIndex; 0 or less has no position.
    if (spacing > 0)
        return spacingIndex(spacing);
    return std::nullopt;
}
// "进位", "退位" and the division list read a missing selection as 不限.
int noneAsFirst(int position) {
    // A list with no selection has position -1, which reads as 0, "不限". This is used as the value
    // of a position, so it acts when the panel is read.
    return position < 0 ? 0 : position;
}

PanelBinding bindCheck(std::string_view key, Control control) {
    PanelBinding binding;
    binding.key = key;
    binding.control = control;
    binding.kind = PanelBindingKind::Check;
    return binding;
}

// With both functions left null, the position and the value are the same in both directions.
PanelBinding bindList(std::string_view key, Control control, int (*valueAt)(int) = nullptr,
                      std::optional<int> (*positionOf)(int) = nullptr) {
    PanelBinding binding;
    binding.key = key;
    binding.control = control;
    binding.kind = PanelBindingKind::List;
    binding.valueAt = valueAt;
    binding.positionOf = positionOf;
    return binding;
}

PanelBinding bindRangeBound(std::string_view key, Control control, std::optional<int> (*positionOf)(int),
                            int (*valueAt)(int), Control rangeCheck, int unchecked, int fallback,
                            std::string_view rangeName) {
    // A range bound starts as a list binding, so its valueAt and positionOf serve both reading the
    // panel and putting values back on it.
    PanelBinding binding = bindList(key, control, valueAt, positionOf);
    binding.kind = PanelBindingKind::RangeBound;
    binding.rangeCheck = rangeCheck;
    binding.unchecked = unchecked;
    binding.fallback = fallback;
    binding.rangeName = rangeName;
    return binding;
}

// readBinding checks this value before the binding's kind, so it overrides a check box or list of
// any kind.
PanelBinding bindWhileEnabled(PanelBinding binding, int disabledValue) {
    binding.whileDisabled = disabledValue;
    return binding;
}

std::vector<PanelBinding> buildBindings() {
    // The word-problems radio button stands for the flag being on; the partner, the computation
    // button, is the one checked for off.
    PanelBinding wordProblems = bindCheck("wordProblems", Control::WordProblemsRadio);
    wordProblems.partner = Control::ComputationRadio;
    // The vector's order is the order in which the settings are read. Both operand bounds name
    // "运算数" and both result bounds name "得数". The result bounds use 0 as their unchecked value,
    // and each bound falls back to the value at its Zero or Ten position.
    std::vector<PanelBinding> bindings = {
        wordProblems,
        bindList("kind", Control::FormulaKind),
        bindList("steps", Control::StepCount, stepCountValue, stepCountPosition),
        bindRangeBound("operandMinimum", Control::OperandMinimum,
                       tablePosition<operandMinimumValue, operandMinimumEntries>, operandMinimumValue,
                       Control::OperandRangeCheck, kUncheckedOperandMinimum,
                       operandMinimumValue(OperandMinimumPosition::Zero), "运算数"),
        bindRangeBound("operandMaximum", Control::OperandMaximum, tablePosition<maximumValue, maximumEntries>,
                       maximumValue, Control::OperandRangeCheck, kUncheckedOperandMaximum,
                       maximumValue(MaximumPosition::Ten), "运算数"),
        bindRangeBound("resultMinimum", Control::ResultMinimum,
                       tablePosition<resultMinimumValue, resultMinimumEntries>, resultMinimumValue,
                       Control::ResultRangeCheck, 0, resultMinimumValue(ResultMinimumPosition::Zero), "得数"),
        bindRangeBound("resultMaximum", Control::ResultMaximum, tablePosition<maximumValue, maximumEntries>,
                       maximumValue, Control::ResultRangeCheck, 0, maximumValue(MaximumPosition::Ten),
                       "得数"),
        bindList("numberType", Control::NumberType),
        bindList("precision", Control::Precision),
        bindCheck("addition", Control::AdditionCheck),
        bindCheck("subtraction", Control::SubtractionCheck),
        bindCheck("multiplication", Control::MultiplicationCheck),
        bindCheck("division", Control::DivisionCheck),
        bindCheck("integerQuotient", Control::IntegerQuotientCheck),
        bindWhileEnabled(bindCheck("parentheses", Control::ParenthesesCheck), 0),
        bindList("parenthesesMode", Control::ParenthesesMode),
        bindWhileEnabled(bindCheck("brackets", Control::BracketsCheck), 0),
        bindWhileEnabled(bindList("difficulty", Control::Difficulty), -1),
        bindList("count", Control::ExerciseCount, exerciseCountValue, exerciseCountPosition),
        bindList("perRow", Control::PerRow, perRowValue, perRowPosition),
        bindList("spacing", Control::Spacing, spacingValue, spacingPosition),
        bindList("blankLines", Control::BlankLines),
        bindList("grade", Control::Grade),
        bindList("semester", Control::Semester),
        bindList("method", Control::Method),
        bindList("problemType", Control::ProblemType),
        bindList("carry", Control::CarryRule, noneAsFirst),
        bindList("borrow", Control::BorrowRule, noneAsFirst),
        bindList("divisionMode", Control::DivisionMode, noneAsFirst),
        bindCheck("excludeEasy", Control::ExcludeEasyCheck),
    };
    // All eight operand-kind lists share the key "operandKinds" and are told apart by their slot,
    // their position in operandKindControls.
    const auto kinds = operandKindControls();
    for (std::size_t slot = 0; slot < kinds.size(); ++slot) {
        PanelBinding kind = bindList("operandKinds", kinds[slot]);
        kind.slot = static_cast<int>(slot);
        bindings.push_back(kind);
    }
    return bindings;
}

} // namespace

const std::vector<PanelBinding>& panelBindings() {
    // Built on first use and kept for the rest of the program, so the pointers that panelBinding
    // returns stay valid.
    static const std::vector<PanelBinding> bindings = buildBindings();
    return bindings;
}

const PanelBinding* panelBinding(const SettingField& field) {
    for (const PanelBinding& binding : panelBindings()) {
        // Only the operand-kind bindings set a slot; every other binding keeps -1, so a match
        // needs both the key and the slot to agree.
        if (binding.key == field.key && binding.slot == field.slot)
            return &binding;
    }
    return nullptr;
}

// Both bounds of a range share their check box, so one bound differing is enough: a result maximum
// of 20 turns the result range on even with the minimum at 0.
bool rangeCheckedFor(const GenerationSettings& settings, Control check) {
    for (const PanelBinding& binding : panelBindings()) {
        if (binding.kind == PanelBindingKind::RangeBound && binding.rangeCheck == check &&
            settingField(binding.key, binding.slot)->get(settings) != binding.unchecked)
            return true;
    }
    return false;
}

int readBinding(const PanelModel& model, const PanelBinding& binding, std::string& problem) {
    // A disabled "小括号" reads as 0 whether it is checked or not, because this test comes before the
    // kind.
    if (binding.whileDisabled && !model.isEffectivelyEnabled(binding.control))
        return *binding.whileDisabled;
    switch (binding.kind) {
    case PanelBindingKind::Check:
        return model.isChecked(binding.control) ? 1 : 0;
    case PanelBindingKind::RangeBound:
        // With the range box unchecked, the list is not read at all: the operand minimum reads as
        // its unchecked value.
        if (!model.isChecked(binding.rangeCheck))
            return binding.unchecked;
        if (const std::optional<int> value = model.rangeValue(binding.control))
            return *value;
        // Only the first unreadable bound sets the message, so when both operand bounds are bad,
        // the minimum, which comes first in the table, is the one named.
        if (problem.empty())
            problem = typedBoundMessage(binding.rangeName, model.typedText(binding.control));
        return binding.fallback;
    case PanelBindingKind::List:
        break;
    }
    // A list's position is its value unless valueAt maps it. A list with no selection passes -1
    // here, which noneAsFirst turns into 0.
    const int position = model.currentIndex(binding.control);
    return binding.valueAt ? binding.valueAt(position) : position;
}

} // namespace pellumo::core
