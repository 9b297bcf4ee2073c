/*
 * Builds the title a sheet gets from its generation settings when none was typed.
 * `defaultSheetTitle` checks three cases in order: word problems are named by grade and semester,
 * the fixed formula kinds get set titles, and catalog kinds that draw use their own title. Every
 * other case goes to `calculationTitle`, which joins the step word, range, number type and
 * operations, then adds a suffix for the formula kind. `presetSheetTitle` names sheets made from
 * ready-made entries.
 */
#include "core/sheet/SheetTitle.h"

#include <array>

#include "core/kinds/KindCatalog.h"
#include "core/settings/SettingsTables.h"

namespace pellumo::core {

namespace {

// Index 0 is an unused empty entry, so 1 to 10 map straight to words; any other count falls back
// to digits, e.g. 12 gives "12步".
std::string stepName(int steps) {
    static const std::array<const char*, 11> names = {"",     "一步", "两步", "三步", "四步", "五步",
                                                      "六步", "七步", "八步", "九步", "十步"};
    return steps >= 1 && steps <= 10 ? names[static_cast<std::size_t>(steps)] : std::to_string(steps) + "步";
}

// "加", "加减", "乘除", "四则" … for the operations chosen.
std::string operationsName(const GenerationSettings& s) {
    // Any three operations count as "四则", so addition, subtraction and multiplication without
    // division still give "四则".
    const int count = int(s.addition) + int(s.subtraction) + int(s.multiplication) + int(s.division);
    if (count >= 3)
        return "四则";
    std::string name;
    if (s.addition)
        name += "加";
    if (s.subtraction)
        name += "减";
    if (s.multiplication)
        name += "乘";
    if (s.division)
        name += "除";
    return name;
}

// "20以内", "万以内", or nothing when the operands are not limited.
std::string rangeName(const GenerationSettings& s) {
    // Zero, negative or unchecked maxima add no range words; the named powers of ten get words,
    // and any other value is written in digits, e.g. 20 gives "20以内".
    if (s.operandMaximum <= 0 || s.operandMaximum >= kUncheckedOperandMaximum)
        return {};
    switch (s.operandMaximum) {
    case 10000:
        return "万以内";
    case 100000:
        return "十万以内";
    case 1000000:
        return "百万以内";
    case 10000000:
        return "千万以内";
    case 100000000:
        return "亿以内";
    default:
        return std::to_string(s.operandMaximum) + "以内";
    }
}

std::string numberName(const GenerationSettings& s) {
    switch (s.numberType) {
    case NumberType::Decimal:
        return "小数";
    case NumberType::Power:
        return "乘方";
    case NumberType::Fraction:
        return "分数";
    default:
        return {};
    }
}

std::string calculationTitle(const GenerationSettings& s) {
    const std::string ops = operationsName(s);
    std::string title;
    // Only single-step titles carry the range; multi-step titles start with the step word instead.
    if (s.stepCount <= 1) {
        // "20以内加法练习", "100以内加减法练习", "小数乘法练习"
        title = rangeName(s) + numberName(s) + (ops == "四则" ? "四则运算" : ops + "法");
    } else {
        // "两步加减混合运算", "三步加法运算"
        const bool mixed = ops.size() > std::string("加").size();
        title = stepName(s.stepCount) + numberName(s) +
                (ops == "四则" ? "四则混合运算" : ops + (mixed ? "混合运算" : "法运算"));
    }
    switch (s.formulaKind) {
    case FormulaKind::Equation:
        return title + "（解方程）";
    case FormulaKind::FillInBlank:
        return title + "（填空）";
    default:
        // Only single-step titles without the equation or fill-in suffix end in "练习".
        return s.stepCount <= 1 ? title + "练习" : title;
    }
}

} // namespace

std::string defaultSheetTitle(const GenerationSettings& s) {
    if (s.problemClass == ProblemClass::WordProblems) {
        const EntryList& grades = gradeEntries();
        const EntryList& semesters = semesterEntries();
        std::string title;
        // An index outside its table is skipped, not read; if both are skipped, the title is just
        // "解决问题".
        if (s.gradeIndex >= 0 && s.gradeIndex < static_cast<int>(grades.size()))
            title += grades[static_cast<std::size_t>(s.gradeIndex)];
        if (s.semesterIndex >= 0 && s.semesterIndex < static_cast<int>(semesters.size()))
            title += semesters[static_cast<std::size_t>(s.semesterIndex)];
        return title.empty() ? "解决问题" : title + " 解决问题";
    }
    switch (s.formulaKind) {
    case FormulaKind::AdditionLaws:
        return "加法交换律和结合律";
    case FormulaKind::MultiplicationLaws:
        return "乘法交换律和结合律";
    case FormulaKind::Distributive:
        return "乘法分配律";
    case FormulaKind::SimplifiedAddSub:
        return "简便运算（加减）";
    case FormulaKind::SimplifiedFourOps:
        return "简便运算（四则）";
    case FormulaKind::Comparison:
        return "比大小";
    case FormulaKind::VerticalForm:
        return "竖式计算";
    default:
        // Catalog kinds without a draw function fall through to the composed calculation title.
        if (const Kind* kind = kindById(s.formulaKind); kind && kind->draw)
            return kind->title;
        return calculationTitle(s);
    }
}

std::string presetSheetTitle(std::string_view semester, std::string_view name) {
    // An empty semester marks a "常用" entry, which gets "练习" after its name; otherwise the semester
    // and name are joined with a space.
    if (semester.empty())
        return std::string(name) + "练习";
    return std::string(semester) + " " + std::string(name);
}

} // namespace pellumo::core
