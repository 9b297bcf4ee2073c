#pragma once
// The fixed tables of the settings panel: the entry texts of every list, the number that each
// list position stands for, the decimal-places value and the column width. Lists are addressed by
// their 0-based position; a numeric setting never comes from parsing an entry's text.

#include <string>
#include <string_view>
#include <vector>

namespace pellumo::core {

// Positions of the formula-kind list `formulaKindList`.
namespace FormulaKind {
enum : int {
    Plain = 0,              // "纯数"
    Equation = 1,           // "方程"
    Letters = 2,            // "字母"
    AdditionLaws = 3,       // "加法交换、结合律"
    MultiplicationLaws = 4, // "乘法交换、结合律"
    Distributive = 5,       // "乘法分配律"
    SimplifiedAddSub = 6,   // "简便运算-加减"
    SimplifiedFourOps = 7,  // "简便运算-四则"
    FillInBlank = 8,        // "算式填空"
    Comparison = 9,         // "比大小"
    VerticalForm = 10,      // "竖式"
    NumberSplit = 11,       // "数的分与合", the first kind drawn through the kind catalog
};

// The kinds that hide one number of the exercise: the equation and the fill-in.
constexpr bool hidesNumber(int kind) {
    return kind == Equation || kind == FillInBlank;
}
// How such a kind writes the hidden number: "x" in an equation, "(  )" in a fill-in.
constexpr std::string_view hiddenNumberMark(int kind) {
    return kind == FillInBlank ? "(  )" : "x";
}
} // namespace FormulaKind

// Positions of the parentheses-mode list `parenthesesModeList`.
namespace ParenthesesMode {
enum : int {
    Random = 0,     // "随机添加"
    All = 1,        // "全部添加"
    AddSubOnly = 2, // "只括加减法"
    Nested = 3,     // "多重套括号"
};
} // namespace ParenthesesMode

// Positions of the difficulty list `difficultyList`.
namespace Difficulty {
enum : int {
    Mixed = 0,    // "混合难度"
    Ordinary = 1, // "普通难度"
    Medium = 2,   // "中等难度"
    Advanced = 3, // "高级难度"
    Super = 4,    // "超级难度"
};
} // namespace Difficulty

// Positions of the number-type list `numberTypeList`.
namespace NumberType {
enum : int { Whole = 0, Decimal = 1, Power = 2, Fraction = 3 };
}

using EntryList = std::vector<std::string>;

// Entry texts of the panel's lists, in list order.
const EntryList& stepCountEntries();         // "1步运算" … "10步运算"
const EntryList& operandMinimumEntries();    // table 1: "0至" … "10亿至"
const EntryList& maximumEntries();           // table 2: "9" … "10亿" (operand and result maximum)
const EntryList& resultMinimumEntries();     // table 3: "负数至" … "10亿至"
const EntryList& numberTypeEntries();        // "整数", "小数", "次方", "分数"
const EntryList& decimalPrecisionEntries();  // "随机", "最多1位" … "最多6位"
const EntryList& powerPrecisionEntries();    // "2次方", "3次方", "4次方", "n次方", "10的n次方"
const EntryList& fractionPrecisionEntries(); // "同分母", "异分母"
const EntryList& formulaKindEntries(); // the kind catalog's titles: "纯数" … "竖式", "数的分与合" …
const EntryList& parenthesesModeEntries(); // "随机添加", "全部添加", "只括加减法", "多重套括号"
const EntryList& difficultyEntries();      // "混合难度" … "超级难度"
const EntryList& exerciseCountEntries();    // "10道" … "100道"
const EntryList& perRowEntries();           // "1个" … "10个"
const EntryList& spacingEntries();          // "2字符间隔" … "20字符间隔"
const EntryList& blankLineEntries();        // "插入算式框" … "不空行"
const EntryList& decimalKindEntries();      // "一位小数" … "六位小数" (after "随机", "整数")
const EntryList& powerKindEntries();        // "2次方" … "10的n次方" (after "随机", "整数")
const EntryList& gradeEntries();            // "一年级" … "六年级"
const EntryList& semesterEntries();         // "上册", "下册"
const EntryList& methodEntries();           // "纯文", "纯图", "图文"
const EntryList& problemTypeFixedEntries(); // "加" … "四则", "随机"

// Named positions in the lists above, for the entries that the panel's start state and its
// handlers choose by position (the difficulty and parentheses-mode lists have theirs above).
namespace StepCountPosition {
enum : int { OneStep = 0, TwoSteps = 1 }; // "1步运算", "2步运算"
}
// Table 1. Tables 1 and 2 stand for the same bounds from "100至" and "100" on.
namespace OperandMinimumPosition {
enum : int { Zero = 0, Ten = 2, Hundred = 3 }; // "0至", "10至", "100至"
}
// Table 2, of both maximum lists.
namespace MaximumPosition {
enum : int { Ten = 1, Hundred = 3 }; // "10", "100"
}
// Table 3.
namespace ResultMinimumPosition {
enum : int { Zero = 1 }; // "0至"
}
namespace ExerciseCountPosition {
enum : int { Ten = 0, Forty = 3 }; // "10道", "40道"
}
namespace PerRowPosition {
enum : int { Four = 3 }; // "4个"
}
namespace SpacingPosition {
enum : int { SixCharacters = 2 }; // "6字符间隔"
}
namespace BlankLinePosition {
enum : int { NoBlankLine = 6 }; // "不空行"
}
// The eight operand-kind lists of decimals and powers begin with "随机".
namespace OperandKindPosition {
enum : int { Random = 0 };
}
namespace GradePosition {
enum : int { First = 0 }; // "一年级"
}
namespace SemesterPosition {
enum : int { First = 0 }; // "上册"
}

// Entries of `precisionList` for a number type (empty for whole numbers) and the index that the
// number-type handler selects in it (-1 when empty).
const EntryList& precisionEntries(int numberType);
int defaultPrecisionIndex(int numberType);

// Entries of the eight operand-kind lists for decimals or powers at a precision index: "随机",
// "整数", then for decimals all six place entries at index 0 or 6 and otherwise the first q; for
// powers the first q + 1 power entries. Empty for the other number types.
EntryList operandKindEntries(int numberType, int precisionIndex);

// The numbers behind the range lists. An index outside a table reads its nearest entry, so a
// list without a selection never yields an undefined number.
int operandMinimumValue(int index); // table 1
int maximumValue(int index);        // table 2
int resultMinimumValue(int index);  // table 3

// Numbers behind the other lists.
inline int stepCountValue(int index) {
    return index + 1;
}
inline int exerciseCountValue(int index) {
    return 10 * (index + 1);
}
inline int perRowValue(int index) {
    return index + 1;
}
inline int spacingValue(int index) {
    return index < 0 ? 0 : 2 * (index + 1);
}
// The list position of a spacing value (the inverse of spacingValue; -1 for no spacing).
inline int spacingIndex(int spacing) {
    return spacing / 2 - 1;
}

// The operand range the generators see while "运算数" is unchecked.
inline constexpr int kUncheckedOperandMinimum = 1;
inline constexpr int kUncheckedOperandMaximum = 999999999;

// 0 for whole numbers and fractions; for decimals and powers the precision index, with index 0
// giving -1 (a random count of places).
int decimalPlacesValue(int numberType, int precisionIndex);

// Width of one exercise column in bytes of code page 936:
// (d + p) × (s + 2) + s + g, d the digit count of the operand maximum's decimal text,
// p the decimal-places value (may be -1), s the step count, g the spacing.
int columnWidth(int operandMaximum, int decimalPlaces, int stepCount, int spacing);

// The column width that the generate command passes for the settings: columnWidth, widened where
// an exercise is longer than it counts, so that exercises never run together: a random count of
// places (-1) counted as six places; for kinds 1 and 8 also the "=" and the answer appended; for
// kind 9 both sides of the comparison at the chosen difficulty.
int exerciseColumnWidth(int formulaKind, int operandMaximum, int resultMinimum, int resultMaximum,
                        int decimalPlaces, int stepCount, int difficulty, int spacing);

} // namespace pellumo::core
