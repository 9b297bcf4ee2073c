#pragma once
// What the generate command reads from the settings panel at the moment of the click, every
// number already turned from a list position into its value (see SettingsTables.h). The defaults
// are what the panel gives when the window opens.

#include <array>
#include <string>

#include "core/engine/DrawRule.h"
#include "core/kinds/KindSetting.h"

namespace pellumo::core {

enum class ProblemClass {
    Computation,  // "计算题"
    WordProblems, // "解决问题"
};

// The eight operand-kind lists in the order the generators number them (1 to 8).
enum OperandKindSlot : int {
    FirstAddend = 0,  // `firstAddendKindList`
    SecondAddend = 1, // `secondAddendKindList`
    Minuend = 2,      // `minuendKindList`
    Subtrahend = 3,   // `subtrahendKindList`
    FirstFactor = 4,  // `firstFactorKindList`
    SecondFactor = 5, // `secondFactorKindList`
    Dividend = 6,     // `dividendKindList`
    Divisor = 7,      // `divisorKindList`
};

struct GenerationSettings {
    ProblemClass problemClass = ProblemClass::Computation;
    int formulaKind = 0;     // position in `formulaKindList` (see FormulaKind)
    int stepCount = 1;       // 1 … 10
    int operandMinimum = 0;  // 1 while "运算数" is unchecked
    int operandMaximum = 10; // 999999999 while "运算数" is unchecked
    int resultMinimum = 0;   // 0 while "得数" is unchecked
    int resultMaximum = 0;   // 0 while "得数" is unchecked; 0 or less: no result check
    int numberType = 0;      // see NumberType
    int precisionIndex = -1; // position in `precisionList`, -1 while it is empty
    int decimalPlaces = 0;   // 0 whole numbers, n places, -1 a random count
    bool addition = true;
    bool subtraction = false;
    bool multiplication = false;
    bool division = false;
    std::array<int, 8> operandKinds{-1, -1, -1, -1, -1, -1, -1, -1}; // by OperandKindSlot; -1 empty
    bool integerQuotient = false; // "商为整数", its checked state even while disabled
    bool parentheses = false;     // "小括号", false while the box is disabled
    int parenthesesMode = 0; // 0 "随机添加", 1 "全部添加", 2 "只括加减法", 3 "多重套括号"
    bool brackets = false;   // "中括号", false while the box is disabled
    int difficulty = -1;     // -1 while `difficultyList` is disabled, else its position
    int exerciseCount = 40;
    int exercisesPerRow = 4;
    int spacing = 6;       // 0 with no selection
    int blankLineMode = 6; // position in `blankLinesList`
    bool autoCopy = true;
    int columnWidth = 13; // bytes of code page 936

    // Positions of the word-problem lists (the word-problem request reads them); -1 with none.
    int gradeIndex = 0;
    int semesterIndex = 0;
    int methodIndex = -1;
    int problemTypeIndex = -1;

    // Curriculum choices: carrying ("进位") and borrowing ("退位") as ColumnRule values, the
    // division list as a DivisionMode (整除 also while "商为整数" is checked), "排除简单题".
    int carryRule = 0;
    int borrowRule = 0;
    int divisionMode = 0;
    bool excludeEasy = false;
    // The own settings of a kind drawn through the kind catalog, by name (defaults where missing).
    KindValues kindValues;
    // How the numbers are drawn: Fair for every new sheet, Legacy for the sheet of an older code.
    // Not a panel setting; the sheet code's version decides it (drawRuleOfCode).
    DrawRule drawRule = DrawRule::Fair;
    // Why a typed range bound cannot be read (empty when every bound is a number); the generate
    // command refuses the run with it.
    std::string rangeProblem;

    bool operator==(const GenerationSettings&) const = default;
};

} // namespace pellumo::core
