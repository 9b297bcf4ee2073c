/*
 * Holds the settings panel as plain data. A table describes every control (name, kind, containing
 * group box) in enum order, so a Control indexes both the table and `m_states` directly. The code
 * setters only change a control's `State` and report it to the change listener. The user events
 * first check that the control is effectively enabled and the position is valid, then change it
 * and call `runHandler`, which dispatches to the interlock handlers. The handlers themselves use
 * the code setters, so one handler does not set off another unless it calls it by name.
 * `settings()` reads the finished state through the panel bindings, and each kind's own settings
 * are kept apart, keyed by kind name.
 */
#include "core/settings/PanelModel.h"

#include "core/engine/ColumnArithmetic.h"
#include "core/kinds/KindCatalog.h"
#include "core/settings/CurriculumChoices.h"
#include "core/settings/PanelBindings.h"
#include "core/settings/SettingsSchema.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pellumo::core {

namespace {

using K = ControlKind;
using C = Control;

// One row per control, holding its id, widget name, kind and containing group box.
// `isEffectivelyEnabled` follows the container chain: LayoutGroup sits inside GlobalGroup, so
// disabling GlobalGroup also blocks exerciseCountList, perRowList and spacingList. A new row must
// stand at its enumerator's position, and the array size comes from kControlCount.
constexpr std::array<ControlInfo, kControlCount> kControls{{
    {C::ComputationRadio, "computationRadio", K::RadioButton, C::ProblemClassGroup},
    {C::WordProblemsRadio, "wordProblemsRadio", K::RadioButton, C::ProblemClassGroup},
    {C::StepCount, "stepCountList", K::List, C::GlobalGroup},
    {C::OperandRangeCheck, "operandRangeCheck", K::CheckBox, C::GlobalGroup},
    {C::OperandMinimum, "operandMinimumList", K::List, C::GlobalGroup},
    {C::OperandMaximum, "operandMaximumList", K::List, C::GlobalGroup},
    {C::ResultRangeCheck, "resultRangeCheck", K::CheckBox, C::GlobalGroup},
    {C::ResultMinimum, "resultMinimumList", K::List, C::GlobalGroup},
    {C::ResultMaximum, "resultMaximumList", K::List, C::GlobalGroup},
    {C::NumberType, "numberTypeList", K::List, C::GlobalGroup},
    {C::Precision, "precisionList", K::List, C::GlobalGroup},
    {C::FormulaKind, "formulaKindList", K::List, C::GlobalGroup},
    {C::ParenthesesCheck, "parenthesesCheck", K::CheckBox, C::GlobalGroup},
    {C::ParenthesesMode, "parenthesesModeList", K::List, C::GlobalGroup},
    {C::BracketsCheck, "bracketsCheck", K::CheckBox, C::GlobalGroup},
    {C::Difficulty, "difficultyList", K::List, C::GlobalGroup},
    {C::ExerciseCount, "exerciseCountList", K::List, C::LayoutGroup},
    {C::PerRow, "perRowList", K::List, C::LayoutGroup},
    {C::Spacing, "spacingList", K::List, C::LayoutGroup},
    {C::AdditionCheck, "additionCheck", K::CheckBox, C::AdditionGroup},
    {C::FirstAddendKind, "firstAddendKindList", K::List, C::AdditionGroup},
    {C::SecondAddendKind, "secondAddendKindList", K::List, C::AdditionGroup},
    {C::SubtractionCheck, "subtractionCheck", K::CheckBox, C::SubtractionGroup},
    {C::MinuendKind, "minuendKindList", K::List, C::SubtractionGroup},
    {C::SubtrahendKind, "subtrahendKindList", K::List, C::SubtractionGroup},
    {C::MultiplicationCheck, "multiplicationCheck", K::CheckBox, C::MultiplicationGroup},
    {C::FirstFactorKind, "firstFactorKindList", K::List, C::MultiplicationGroup},
    {C::SecondFactorKind, "secondFactorKindList", K::List, C::MultiplicationGroup},
    {C::DivisionCheck, "divisionCheck", K::CheckBox, C::DivisionGroup},
    {C::DividendKind, "dividendKindList", K::List, C::DivisionGroup},
    {C::DivisorKind, "divisorKindList", K::List, C::DivisionGroup},
    {C::IntegerQuotientCheck, "integerQuotientCheck", K::CheckBox, C::DivisionGroup},
    {C::BlankLines, "blankLinesList", K::List, std::nullopt},
    {C::AutoCopyCheck, "autoCopyCheck", K::CheckBox, std::nullopt},
    {C::Grade, "gradeList", K::List, C::WordProblemsGroup},
    {C::Semester, "semesterList", K::List, C::WordProblemsGroup},
    {C::Method, "methodList", K::List, C::WordProblemsGroup},
    {C::ProblemType, "problemTypeList", K::List, C::WordProblemsGroup},
    {C::GlobalGroup, "globalGroup", K::GroupBox, std::nullopt},
    {C::LayoutGroup, "layoutGroup", K::GroupBox, C::GlobalGroup},
    {C::AdditionGroup, "additionGroup", K::GroupBox, std::nullopt},
    {C::SubtractionGroup, "subtractionGroup", K::GroupBox, std::nullopt},
    {C::MultiplicationGroup, "multiplicationGroup", K::GroupBox, std::nullopt},
    {C::DivisionGroup, "divisionGroup", K::GroupBox, std::nullopt},
    {C::ProblemClassGroup, "problemClassGroup", K::GroupBox, std::nullopt},
    {C::WordProblemsGroup, "wordProblemsGroup", K::GroupBox, std::nullopt},
    {C::CarryRule, "carryList", K::List, C::GlobalGroup},
    {C::BorrowRule, "borrowList", K::List, C::GlobalGroup},
    {C::ExcludeEasyCheck, "excludeEasyCheck", K::CheckBox, C::GlobalGroup},
    {C::DivisionMode, "divisionModeList", K::List, C::DivisionGroup},
}};

// The eight operand-kind lists, in the order `operandKindControls()` hands them out. The
// constructor, onNumberTypeChanged and onPrecisionChanged each walk all eight together, so they
// are always filled, emptied, enabled or disabled as one.
constexpr std::array<Control, 8> kOperandKindControls{
    C::FirstAddendKind, C::SecondAddendKind, C::MinuendKind,  C::SubtrahendKind,
    C::FirstFactorKind, C::SecondFactorKind, C::DividendKind, C::DivisorKind};

// The four operation check boxes, which onFormulaKindChanged enables or disables together.
constexpr std::array<Control, 4> kOperationChecks{C::AdditionCheck, C::SubtractionCheck,
                                                  C::MultiplicationCheck, C::DivisionCheck};

// The four operation group boxes, switched by the radio handlers; disabling a group blocks user
// events on every check box and list inside it.
constexpr std::array<Control, 4> kOperationGroups{C::AdditionGroup, C::SubtractionGroup,
                                                  C::MultiplicationGroup, C::DivisionGroup};

// The table must list the controls in enum order, so that a Control indexes it directly.
constexpr bool tableInEnumOrder() {
    // Compares each row's id with its position; the static_assert below turns a misplaced row into
    // a compile error instead of a wrong lookup.
    for (int i = 0; i < kControlCount; ++i)
        if (static_cast<int>(kControls[static_cast<std::size_t>(i)].id) != i)
            return false;
    return true;
}
static_assert(tableInEnumOrder());

// The panel has exactly two radio buttons, so any control other than ComputationRadio maps to
// ComputationRadio; only setChecked calls this, and only with a radio button.
Control partnerRadio(Control c) {
    return c == C::ComputationRadio ? C::WordProblemsRadio : C::ComputationRadio;
}

} // namespace

std::span<const ControlInfo> allControls() {
    return kControls;
}

// Indexes the table directly with no search and no bounds check; this is correct only because the
// table is proven to be in enum order.
const ControlInfo& controlInfo(Control c) {
    return kControls[static_cast<std::size_t>(c)];
}

std::string_view controlName(Control c) {
    return controlInfo(c).name;
}

// Linear search over the names; a name no row carries gives nullopt rather than a control.
std::optional<Control> controlByName(std::string_view name) {
    for (const ControlInfo& info : kControls)
        if (info.name == name)
            return info.id;
    return std::nullopt;
}

std::span<const Control, 8> operandKindControls() {
    return kOperandKindControls;
}

// Every State starts with index -1, unchecked and enabled, which is what the group boxes keep. The
// lambdas write fields directly without calling changed(), so no listener is told about the
// opening state. The values match what the handlers would leave: one step with parentheses
// disabled, whole numbers with empty precision and operand-kind lists, and computation with the
// word-problem lists disabled.
PanelModel::PanelModel() : m_states(kControlCount) {
    // Stores `index` as given, with none of the range check that setEntries applies, so each
    // position passed here must lie within its entry list.
    auto list = [this](Control c, const EntryList& entries, int index, bool enabled = true) {
        State& s = state(c);
        s.entries = entries;
        s.index = index;
        s.enabled = enabled;
    };
    auto box = [this](Control c, bool checked, bool enabled = true) {
        State& s = state(c);
        s.checked = checked;
        s.enabled = enabled;
    };

    // Both radio flags are written directly, leaving exactly one checked, the invariant that
    // setChecked then keeps.
    box(C::ComputationRadio, true);
    box(C::WordProblemsRadio, false);
    list(C::StepCount, stepCountEntries(), StepCountPosition::OneStep);
    box(C::OperandRangeCheck, true);
    list(C::OperandMinimum, operandMinimumEntries(), OperandMinimumPosition::Zero);
    list(C::OperandMaximum, maximumEntries(), MaximumPosition::Ten);
    box(C::ResultRangeCheck, false);
    list(C::ResultMinimum, resultMinimumEntries(), ResultMinimumPosition::Zero, false);
    list(C::ResultMaximum, maximumEntries(), MaximumPosition::Ten, false);
    list(C::NumberType, numberTypeEntries(), NumberType::Whole);
    list(C::Precision, {}, -1, false);
    list(C::FormulaKind, formulaKindEntries(), FormulaKind::Plain);
    box(C::ParenthesesCheck, false, false);
    list(C::ParenthesesMode, parenthesesModeEntries(), ParenthesesMode::Random, false);
    box(C::BracketsCheck, false, false);
    list(C::Difficulty, difficultyEntries(), Difficulty::Ordinary, false);
    list(C::ExerciseCount, exerciseCountEntries(), ExerciseCountPosition::Forty);
    list(C::PerRow, perRowEntries(), PerRowPosition::Four);
    list(C::Spacing, spacingEntries(), SpacingPosition::SixCharacters);
    box(C::AdditionCheck, true);
    box(C::SubtractionCheck, false);
    box(C::MultiplicationCheck, false);
    box(C::DivisionCheck, false);
    // Whole numbers have no operand kinds: empty lists with no selection, disabled, as
    // onNumberTypeChanged leaves them.
    for (Control c : kOperandKindControls)
        list(c, {}, -1, false);
    box(C::IntegerQuotientCheck, false, false);
    list(C::BlankLines, blankLineEntries(), BlankLinePosition::NoBlankLine);
    box(C::AutoCopyCheck, true);
    list(C::Grade, gradeEntries(), GradePosition::First, false);
    list(C::Semester, semesterEntries(), SemesterPosition::First, false);
    list(C::Method, {}, -1, false);
    list(C::ProblemType, {}, -1, false);
    list(C::CarryRule, carryEntries(), ColumnRule::Any);
    list(C::BorrowRule, borrowEntries(), ColumnRule::Any);
    box(C::ExcludeEasyCheck, false);
    list(C::DivisionMode, divisionModeEntries(), DivisionMode::Any, false);
}

const EntryList& PanelModel::entries(Control c) const {
    return state(c).entries;
}

int PanelModel::currentIndex(Control c) const {
    return state(c).index;
}

// A typed bound takes precedence; otherwise the selected entry's text, or an empty string when
// nothing is selected.
std::string PanelModel::currentText(Control c) const {
    const State& s = state(c);
    if (!s.typed.empty())
        return s.typed;
    if (s.index < 0 || s.index >= static_cast<int>(s.entries.size()))
        return {};
    return s.entries[static_cast<std::size_t>(s.index)];
}

bool PanelModel::isChecked(Control c) const {
    return state(c).checked;
}

bool PanelModel::isEnabled(Control c) const {
    return state(c).enabled;
}

// Walks outward through the containers. For example, ExerciseCount checks itself, then
// LayoutGroup, then GlobalGroup, whose container is nullopt, and fails if any of them is disabled.
bool PanelModel::isEffectivelyEnabled(Control c) const {
    for (std::optional<Control> at = c; at; at = controlInfo(*at).container)
        if (!state(*at).enabled)
            return false;
    return true;
}

// The listener is optional; with none set, changes are simply not reported.
void PanelModel::changed(Control c) {
    if (m_listener)
        m_listener(c);
}

// Always reports the change, even if the entries are the same; an index outside the new list
// becomes -1, and any typed text is discarded.
void PanelModel::setEntries(Control c, EntryList entries, int index) {
    State& s = state(c);
    s.entries = std::move(entries);
    s.index = (index >= 0 && index < static_cast<int>(s.entries.size())) ? index : -1;
    s.typed.clear();
    changed(c);
}

// Reports only a real change. A typed bound counts as one: with typed text and index -1,
// setCurrentIndex(c, -1) still clears the text and notifies.
void PanelModel::setCurrentIndex(Control c, int index) {
    State& s = state(c);
    const int next = (index >= 0 && index < static_cast<int>(s.entries.size())) ? index : -1;
    if (next == s.index && s.typed.empty())
        return;
    s.index = next;
    s.typed.clear();
    changed(c);
}

// For a radio button, `checked` names which of the pair ends up selected. For example,
// setChecked(WordProblemsRadio, false) selects ComputationRadio. Both flags are rewritten and both
// are reported, but only when the pair was not already in that state.
void PanelModel::setChecked(Control c, bool checked) {
    const ControlKind kind = controlInfo(c).kind;
    if (kind == K::RadioButton) {
        // One of the two radio buttons is always selected; unchecking one selects the other.
        const Control selected = checked ? c : partnerRadio(c);
        const Control other = partnerRadio(selected);
        if (!state(selected).checked || state(other).checked) {
            state(selected).checked = true;
            state(other).checked = false;
            changed(selected);
            changed(other);
        }
        return;
    }
    // Check boxes (and any other kind) report only when the flag actually flips.
    State& s = state(c);
    if (s.checked == checked)
        return;
    s.checked = checked;
    changed(c);
}

// Reports only when the flag flips, so repeated enables from the handlers stay silent.
void PanelModel::setEnabled(Control c, bool enabled) {
    State& s = state(c);
    if (s.enabled == enabled)
        return;
    s.enabled = enabled;
    changed(c);
}

// Refused for a non-list, a list blocked by itself or a group box, or a position outside the
// entries. The handler then runs even if the same entry is chosen again, although setCurrentIndex
// reports no change in that case.
bool PanelModel::select(Control list, int index) {
    if (controlInfo(list).kind != K::List || !isEffectivelyEnabled(list))
        return false;
    const State& s = state(list);
    if (index < 0 || index >= static_cast<int>(s.entries.size()))
        return false;
    setCurrentIndex(list, index);
    // A list's handler runs on every user choice, also when the same entry is chosen again.
    runHandler(list);
    return true;
}

// A check box toggles through setCheckedByUser. A radio button becomes selected and only its own
// handler runs, not its partner's; clicking the already selected radio runs that handler again.
// Lists and group boxes are refused.
bool PanelModel::click(Control c) {
    const ControlKind kind = controlInfo(c).kind;
    if (kind == K::CheckBox)
        return setCheckedByUser(c, !state(c).checked);
    if (kind != K::RadioButton || !isEffectivelyEnabled(c))
        return false;
    setChecked(c, true);
    runHandler(c);
    return true;
}

// The handler runs even when the box already had the requested state.
bool PanelModel::setCheckedByUser(Control c, bool checked) {
    if (controlInfo(c).kind != K::CheckBox || !isEffectivelyEnabled(c))
        return false;
    setChecked(c, checked);
    runHandler(c);
    return true;
}

// Only the four range lists accept typed text.
bool PanelModel::acceptsTypedText(Control c) {
    return c == C::OperandMinimum || c == C::OperandMaximum || c == C::ResultMinimum || c == C::ResultMaximum;
}

// Text that exactly matches an entry goes through select, so the handler runs and the result is
// select's. Any other text is stored with index -1 and reported, but no handler runs.
bool PanelModel::typeText(Control c, const std::string& text) {
    if (!acceptsTypedText(c) || !isEffectivelyEnabled(c))
        return false;
    const EntryList& list = state(c).entries;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == text)
            return select(c, static_cast<int>(i));
    }
    // A typed bound has no list position, so the handlers that move the other bound by positions
    // have nothing to compare; the generate command checks typed bounds instead.
    State& s = state(c);
    s.index = -1;
    s.typed = text;
    changed(c);
    return true;
}

// Typed text is parsed, with the second argument true only for the result minimum; otherwise the
// selected position is looked up in its list's value table. The default branch serves both maximum
// lists, which share one table.
std::optional<int> PanelModel::rangeValue(Control c) const {
    const State& s = state(c);
    if (!s.typed.empty())
        return parseTypedBound(s.typed, c == C::ResultMinimum);
    switch (c) {
    case C::OperandMinimum:
        return operandMinimumValue(s.index);
    case C::ResultMinimum:
        return resultMinimumValue(s.index);
    default:
        return maximumValue(s.index);
    }
}

// Dispatches a user event to its control's handler; a control with no case does nothing after its
// own change.
void PanelModel::runHandler(Control c) {
    switch (c) {
    case C::StepCount:
        onStepCountChanged();
        break;
    case C::ParenthesesCheck:
        onParenthesesClicked();
        break;
    case C::OperandRangeCheck:
        onOperandRangeClicked();
        break;
    case C::ResultRangeCheck:
        onResultRangeClicked();
        break;
    case C::OperandMinimum:
        onOperandMinimumChanged();
        break;
    case C::OperandMaximum:
        onOperandMaximumChanged();
        break;
    case C::DivisionCheck:
        onDivisionClicked();
        break;
    case C::IntegerQuotientCheck:
        onIntegerQuotientClicked();
        break;
    case C::DividendKind:
        onDividendKindChanged();
        break;
    case C::FormulaKind:
        onFormulaKindChanged();
        break;
    case C::ComputationRadio:
        onComputationChosen();
        break;
    case C::WordProblemsRadio:
        onWordProblemsChosen();
        break;
    case C::NumberType:
        onNumberTypeChanged();
        break;
    case C::Precision:
        onPrecisionChanged();
        break;
    case C::DivisionMode:
        onDivisionModeChanged();
        break;
    default:
        // The result range lists, the word-problem lists and the remaining boxes and lists have
        // no handler here; the result range is deliberately not kept ordered.
        break;
    }
}

// One step disables both parentheses and brackets; more steps re-enable only parentheses, and
// brackets keep whatever state they had. The parentheses mode list is governed by
// onParenthesesClicked, not here.
void PanelModel::onStepCountChanged() {
    if (stepCountValue(currentIndex(C::StepCount)) == 1) {
        setEnabled(C::ParenthesesCheck, false);
        setEnabled(C::BracketsCheck, false);
    } else {
        setEnabled(C::ParenthesesCheck, true);
    }
}

void PanelModel::onParenthesesClicked() {
    setEnabled(C::ParenthesesMode, isChecked(C::ParenthesesCheck));
}

// Both bound lists follow the check box together.
void PanelModel::onOperandRangeClicked() {
    const bool on = isChecked(C::OperandRangeCheck);
    setEnabled(C::OperandMinimum, on);
    setEnabled(C::OperandMaximum, on);
}

void PanelModel::onResultRangeClicked() {
    const bool on = isChecked(C::ResultRangeCheck);
    setEnabled(C::ResultMinimum, on);
    setEnabled(C::ResultMaximum, on);
}

// Compares list positions, not values, and acts only from the Hundred position up. With the
// minimum at position p and the maximum at p or below, the maximum moves to p+1, or to its last
// position when p+1 is past the end.
void PanelModel::onOperandMinimumChanged() {
    const int i = currentIndex(C::OperandMinimum);
    if (i >= OperandMinimumPosition::Hundred && i >= currentIndex(C::OperandMaximum)) {
        // "10亿至" has no larger maximum after it: the maximum stays on its last entry ("10亿"),
        // which equals the minimum, rather than losing its selection.
        const int last = static_cast<int>(entries(C::OperandMaximum).size()) - 1;
        setCurrentIndex(C::OperandMaximum, std::min(i + 1, last));
    }
}

// Two rules. At or above the Hundred position, a minimum not below the maximum drops to one
// position beneath it. Below Hundred, a minimum at Hundred or above falls back to Zero. These
// changes use setCurrentIndex, so onOperandMinimumChanged does not run afterwards.
void PanelModel::onOperandMaximumChanged() {
    const int j = currentIndex(C::OperandMaximum);
    if (j >= MaximumPosition::Hundred && currentIndex(C::OperandMinimum) >= j)
        setCurrentIndex(C::OperandMinimum, j - 1);
    if (j < MaximumPosition::Hundred && currentIndex(C::OperandMinimum) >= OperandMinimumPosition::Hundred)
        setCurrentIndex(C::OperandMinimum, OperandMinimumPosition::Zero);
}

// Both controls are inside DivisionGroup, so they also stay blocked while that group is disabled.
void PanelModel::onDivisionClicked() {
    setEnabled(C::IntegerQuotientCheck, isChecked(C::DivisionCheck));
    setEnabled(C::DivisionMode, isChecked(C::DivisionCheck));
}

// "商为整数" and the division list's "整除" are one choice shown twice: each follows the other.
void PanelModel::onIntegerQuotientClicked() {
    // Every click resets the dividend kind to Random. A checked box forces Exact; an unchecked box
    // moves Exact to Any but leaves any other mode as it was.
    setCurrentIndex(C::DividendKind, OperandKindPosition::Random);
    if (isChecked(C::IntegerQuotientCheck))
        setCurrentIndex(C::DivisionMode, DivisionMode::Exact);
    else if (currentIndex(C::DivisionMode) == DivisionMode::Exact)
        setCurrentIndex(C::DivisionMode, DivisionMode::Any);
}

void PanelModel::onDividendKindChanged() {
    // Any dividend kind past Random unchecks the box through setChecked, so
    // onIntegerQuotientClicked does not run; the Exact mode is cleared here by hand instead.
    if (currentIndex(C::DividendKind) > OperandKindPosition::Random) {
        setChecked(C::IntegerQuotientCheck, false);
        if (currentIndex(C::DivisionMode) == DivisionMode::Exact)
            setCurrentIndex(C::DivisionMode, DivisionMode::Any);
    }
}

void PanelModel::onDivisionModeChanged() {
    // Acts only when the list and the box disagree. Choosing Exact with the box unchecked checks
    // it; choosing Any with the box checked unchecks it; either way the dividend kind returns to
    // Random. A remainder mode with the box unchecked changes nothing.
    const bool exact = currentIndex(C::DivisionMode) == DivisionMode::Exact;
    if (exact != isChecked(C::IntegerQuotientCheck)) {
        setChecked(C::IntegerQuotientCheck, exact);
        setCurrentIndex(C::DividendKind, OperandKindPosition::Random); // as a click on "商为整数" does
    }
}

void PanelModel::onFormulaKindChanged() {
    // Difficulty is disabled first and re-enabled only for Comparison at the end. The kinds from
    // AdditionLaws to SimplifiedFourOps form a range in the enum. For these kinds, a one-step
    // setting is raised by hand to two steps, a Hundred maximum and enabled parentheses, since
    // onStepCountChanged does not run. Addition is then checked and all four checks are locked.
    const int k = currentIndex(C::FormulaKind);
    setEnabled(C::Difficulty, false);
    if (k >= FormulaKind::AdditionLaws && k <= FormulaKind::SimplifiedFourOps) {
        if (stepCountValue(currentIndex(C::StepCount)) == 1) {
            setCurrentIndex(C::StepCount, StepCountPosition::TwoSteps);
            setCurrentIndex(C::OperandMaximum, MaximumPosition::Hundred);
            setEnabled(C::ParenthesesCheck, true);
            setEnabled(C::ParenthesesMode, true);
        }
        // Checking addition guarantees at least one operation; the other checks keep their flags
        // while locked.
        setChecked(C::AdditionCheck, true);
        for (Control op : kOperationChecks)
            setEnabled(op, false);
        if (k == FormulaKind::SimplifiedAddSub &&
            currentIndex(C::OperandMinimum) < OperandMinimumPosition::Ten) {
            // Raising the minimum to Ten uses a code setter, so the minimum handler is called
            // explicitly to move the maximum if they now collide.
            setCurrentIndex(C::OperandMinimum, OperandMinimumPosition::Ten);
            onOperandMinimumChanged();
        }
    } else {
        setChecked(C::AdditionCheck, true);
        for (Control op : kOperationChecks)
            setEnabled(op, true);
    }
    if (k == FormulaKind::Comparison)
        setEnabled(C::Difficulty, true);
}

// Re-enables the computation controls, disables the word-problem lists and Difficulty, and resets
// the exercise count and blank lines to their opening positions, even when this radio was already
// selected.
void PanelModel::onComputationChosen() {
    for (Control c : {C::Grade, C::Method, C::ProblemType, C::Semester, C::Difficulty})
        setEnabled(c, false);
    for (Control g : kOperationGroups)
        setEnabled(g, true);
    for (Control c : {C::FormulaKind, C::PerRow, C::Spacing})
        setEnabled(c, true);
    setCurrentIndex(C::ExerciseCount, ExerciseCountPosition::Forty);
    setCurrentIndex(C::BlankLines, BlankLinePosition::NoBlankLine);
}

// Disabling the four operation groups blocks user events on every operation check and operand-kind
// list inside them, while their flags stay as they were.
void PanelModel::onWordProblemsChosen() {
    for (Control c : {C::Grade, C::Method, C::ProblemType, C::Semester, C::BlankLines, C::Difficulty})
        setEnabled(c, true);
    setCurrentIndex(C::ExerciseCount, ExerciseCountPosition::Ten);
    // The generate command refuses to run while no operation is checked.
    setChecked(C::AdditionCheck, true);
    setEnabled(C::FormulaKind, false);
    for (Control g : kOperationGroups)
        setEnabled(g, false);
    setEnabled(C::PerRow, false);
    setEnabled(C::Spacing, false);
}

// Whole numbers empty and disable Precision and all eight kind lists. Any other type enables them,
// fills Precision for that type at its default position (-1 if that default falls outside the
// list), and then refills the kind lists through onPrecisionChanged.
void PanelModel::onNumberTypeChanged() {
    const int type = currentIndex(C::NumberType);
    if (type == NumberType::Whole) {
        setEntries(C::Precision, {}, -1);
        setEnabled(C::Precision, false);
        for (Control c : kOperandKindControls) {
            setEntries(c, {}, -1);
            setEnabled(c, false);
        }
        return;
    }
    setEnabled(C::Precision, true);
    for (Control c : kOperandKindControls)
        setEnabled(c, true);
    setEntries(C::Precision, precisionEntries(type), defaultPrecisionIndex(type));
    onPrecisionChanged();
}

void PanelModel::onPrecisionChanged() {
    // Only Decimal and Power rebuild the eight lists, from the type and precision, each at
    // position 0, or -1 when the list comes back empty. Whole returns here too.
    const int type = currentIndex(C::NumberType);
    if (type != NumberType::Decimal && type != NumberType::Power)
        return; // fractions keep whatever operand-kind entries the lists had
    const EntryList kinds = operandKindEntries(type, currentIndex(C::Precision));
    for (Control c : kOperandKindControls) {
        setEnabled(c, true);
        setEntries(c, kinds, 0);
    }
}

// Starts from a default GenerationSettings. Each binding writes one field, and readBinding may
// record a problem in `s.rangeProblem`. Derived settings are completed only after every panel
// field is in place.
GenerationSettings PanelModel::settings() const {
    GenerationSettings s;
    // Every field the panel shows, through its binding (PanelBindings.h).
    for (const PanelBinding& binding : panelBindings())
        settingField(binding.key, binding.slot)->set(s, readBinding(*this, binding, s.rangeProblem));
    // Typed result bounds are meant as written: a minimum above the maximum is a mistake.
    const bool typedResult = !typedText(C::ResultMinimum).empty() || !typedText(C::ResultMaximum).empty();
    // Checks only typed result bounds, with the check box on and no earlier problem. For example,
    // a typed minimum of 50 and maximum of 20 sets this message, while two selected entries are
    // never compared here.
    if (isChecked(C::ResultRangeCheck) && typedResult && s.rangeProblem.empty() &&
        s.resultMinimum > s.resultMaximum)
        s.rangeProblem = "得数范围的起始值大于终止值，请重新输入";
    // "商为整数" is the division list's 整除.
    if (s.integerQuotient)
        s.divisionMode = static_cast<int>(DivisionMode::Exact);
    s.autoCopy = isChecked(C::AutoCopyCheck);
    completeDerivedSettings(s);
    s.kindValues = currentKindValues();
    return s;
}

// Falls back to the setting's default when the kind has never stored anything or lacks this
// setting; a stored value is returned as it is.
int PanelModel::kindValue(const Kind& kind, const KindSetting& setting) const {
    const auto values = m_kindValues.find(kind.name);
    if (values == m_kindValues.end())
        return setting.defaultValue;
    const auto found = values->second.find(setting.name);
    return found == values->second.end() ? setting.defaultValue : found->second;
}

// Creates the kind's map on first use and overwrites any earlier value.
void PanelModel::setKindValue(const Kind& kind, const std::string& setting, int value) {
    m_kindValues[kind.name][setting] = value;
}

// The formula-kind position is used as the catalog id. There are no values when no kind has that
// id or the kind has no `draw`, or when it has stored nothing yet.
KindValues PanelModel::currentKindValues() const {
    const Kind* kind = kindById(currentIndex(C::FormulaKind));
    if (!kind || !kind->draw)
        return {};
    const auto values = m_kindValues.find(kind->name);
    return values == m_kindValues.end() ? KindValues{} : values->second;
}

// Replaces the kind's entire map, dropping settings that are not in `values`; without a drawable
// kind at the current position, nothing is stored.
void PanelModel::setCurrentKindValues(const KindValues& values) {
    if (const Kind* kind = kindById(currentIndex(C::FormulaKind)); kind && kind->draw)
        m_kindValues[kind->name] = values;
}

} // namespace pellumo::core
