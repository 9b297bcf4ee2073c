#pragma once
// The settings panel as plain state: every list (entries, current position, enabled), check box
// and radio button (checked, enabled) and group box (enabled), with the interlock handlers that
// keep them consistent. The Qt panel mirrors it widget for widget, matched by objectName
// (controlName), and the CLI and the training ground drive it without a display.
//
// Two ways to change a control:
//  - the code setters (setCurrentIndex, setChecked, setEnabled, setEntries) change state only and
//    run no handler, as a program setting a widget does;
//  - the user events (select, click, setCheckedByUser) change state the way the user does and then
//    run the control's handler. They are refused, returning false, on a control that is not
//    effectively enabled or for a position outside the list, just as a widget offers no such event.
// The handlers are public too, so the window can run them after its own widget has changed.

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/kinds/Kind.h"
#include "core/settings/GenerationSettings.h"
#include "core/settings/SettingsTables.h"

namespace pellumo::core {

enum class Control {
    // group box problemClassGroup
    ComputationRadio,  // computationRadio
    WordProblemsRadio, // wordProblemsRadio
    // group box globalGroup "全局设置"
    StepCount,         // stepCountList
    OperandRangeCheck, // operandRangeCheck "运算数"
    OperandMinimum,    // operandMinimumList
    OperandMaximum,    // operandMaximumList
    ResultRangeCheck,  // resultRangeCheck "得数"
    ResultMinimum,     // resultMinimumList
    ResultMaximum,     // resultMaximumList
    NumberType,        // numberTypeList
    Precision,         // precisionList
    FormulaKind,       // formulaKindList
    ParenthesesCheck,  // parenthesesCheck
    ParenthesesMode,   // parenthesesModeList
    BracketsCheck,     // bracketsCheck
    Difficulty,        // difficultyList
    // group box layoutGroup, inside globalGroup
    ExerciseCount, // exerciseCountList
    PerRow,        // perRowList
    Spacing,       // spacingList
    // the four operation group boxes
    AdditionCheck,        // additionCheck, in additionGroup
    FirstAddendKind,      // firstAddendKindList
    SecondAddendKind,     // secondAddendKindList
    SubtractionCheck,     // subtractionCheck, in subtractionGroup
    MinuendKind,          // minuendKindList
    SubtrahendKind,       // subtrahendKindList
    MultiplicationCheck,  // multiplicationCheck, in multiplicationGroup
    FirstFactorKind,      // firstFactorKindList
    SecondFactorKind,     // secondFactorKindList
    DivisionCheck,        // divisionCheck, in divisionGroup
    DividendKind,         // dividendKindList
    DivisorKind,          // divisorKindList
    IntegerQuotientCheck, // integerQuotientCheck
    // outside any group box
    BlankLines,    // blankLinesList
    AutoCopyCheck, // autoCopyCheck "自动复制"
    // group box wordProblemsGroup "解决问题"
    Grade,       // gradeList
    Semester,    // semesterList
    Method,      // methodList
    ProblemType, // problemTypeList
    // group boxes
    GlobalGroup,         // globalGroup
    LayoutGroup,         // layoutGroup
    AdditionGroup,       // additionGroup
    SubtractionGroup,    // subtractionGroup
    MultiplicationGroup, // multiplicationGroup
    DivisionGroup,       // divisionGroup
    ProblemClassGroup,   // problemClassGroup
    WordProblemsGroup,   // wordProblemsGroup
    // curriculum choices
    CarryRule,        // "进位": 不限 / 进位 / 不进位, in globalGroup
    BorrowRule,       // "退位": 不限 / 退位 / 不退位, in globalGroup
    ExcludeEasyCheck, // "排除简单题", in globalGroup
    DivisionMode,     // 不限 / 整除 / 有余数, in divisionGroup
};

inline constexpr int kControlCount = static_cast<int>(Control::DivisionMode) + 1;

enum class ControlKind { List, CheckBox, RadioButton, GroupBox };

struct ControlInfo {
    Control id;
    std::string_view name; // the objectName of the widget
    ControlKind kind;
    std::optional<Control> container; // the group box that holds it
};

std::span<const ControlInfo> allControls();
const ControlInfo& controlInfo(Control c);
std::string_view controlName(Control c);
std::optional<Control> controlByName(std::string_view name);

// The eight operand-kind lists in the generators' order (OperandKindSlot).
std::span<const Control, 8> operandKindControls();

class PanelModel {
public:
    PanelModel(); // the state in which the window opens

    // Reading.
    const EntryList& entries(Control c) const;
    int currentIndex(Control c) const; // -1 with no selection
    std::string currentText(Control c) const;
    bool isChecked(Control c) const;
    bool isEnabled(Control c) const;            // the control's own flag
    bool isEffectivelyEnabled(Control c) const; // its own flag and that of every group box around it

    // Setting from code: no handler runs. A position outside the list leaves it without selection.
    void setEntries(Control c, EntryList entries, int index);
    void setCurrentIndex(Control c, int index);
    void setChecked(Control c, bool checked); // for a radio button, also unchecks its partner
    void setEnabled(Control c, bool enabled);

    // User events: change the control, then run its handler. False when refused (control not
    // effectively enabled, position outside the list, wrong kind of control).
    bool select(Control list, int index);
    bool click(Control checkBoxOrRadio); // a check box toggles; a radio button becomes selected
    bool setCheckedByUser(Control checkBox, bool checked);
    // A bound typed into one of the four range lists. The text of an entry selects that entry (and
    // runs its handler); any other text is kept as typed, with no entry selected, and read as a
    // number when the settings are read. False for another control or one not enabled.
    bool typeText(Control rangeList, const std::string& text);

    // The typed text of a range list ("" when an entry is selected).
    const std::string& typedText(Control c) const { return state(c).typed; }
    static bool acceptsTypedText(Control c);
    // The number a range list stands for: its typed bound or its entry's table value. A typed
    // text that is no number reads as nothing.
    std::optional<int> rangeValue(Control rangeList) const;

    // Handlers, run after the control's new state is in place.
    void onStepCountChanged();       // stepCountList
    void onParenthesesClicked();     // parenthesesCheck
    void onOperandRangeClicked();    // operandRangeCheck
    void onResultRangeClicked();     // resultRangeCheck
    void onOperandMinimumChanged();  // operandMinimumList
    void onOperandMaximumChanged();  // operandMaximumList
    void onDivisionClicked();        // divisionCheck
    void onIntegerQuotientClicked(); // integerQuotientCheck
    void onDividendKindChanged();    // dividendKindList
    void onFormulaKindChanged();     // formulaKindList
    void onComputationChosen();      // computationRadio
    void onNumberTypeChanged();      // numberTypeList
    void onPrecisionChanged();       // precisionList
    // wordProblemsRadio: the switching of controls only; reading the bank and filling `methodList`
    // and `problemTypeList` is left to the word-problem selectors.
    void onWordProblemsChosen();
    void onDivisionModeChanged(); // the division list: 整除 is "商为整数"

    // The panel read as the generate command reads it, column width included, and the own
    // settings of the kind chosen.
    GenerationSettings settings() const;

    // The own settings of the catalog's kinds (the form beside the kind list), each kind's kept
    // apart, so that choosing another kind and coming back finds them as they were. Values are
    // checked when a run reads them (out of range: the default).
    int kindValue(const Kind& kind, const KindSetting& setting) const;
    void setKindValue(const Kind& kind, const std::string& setting, int value);
    // The values of the kind chosen as GenerationSettings::kindValues hold them.
    KindValues currentKindValues() const;
    void setCurrentKindValues(const KindValues& values);

    // Called with each control whose state (entries, position, checked, enabled) has changed.
    void setChangeListener(std::function<void(Control)> listener) { m_listener = std::move(listener); }

private:
    std::map<std::string, KindValues> m_kindValues; // by kind name

    struct State {
        EntryList entries;
        int index = -1;
        std::string typed; // a typed bound of a range list, with index -1
        bool checked = false;
        bool enabled = true;
    };

    State& state(Control c) { return m_states[static_cast<std::size_t>(c)]; }
    const State& state(Control c) const { return m_states[static_cast<std::size_t>(c)]; }
    void changed(Control c);
    void runHandler(Control c);

    std::vector<State> m_states;
    std::function<void(Control)> m_listener;
};

} // namespace pellumo::core
