/*
 * Builds the numbered heading of a sheet section, and picks the words a section's heading gets
 * from its settings.
 */
#include "core/sheet/SheetPlan.h"

#include <array>

#include "core/settings/SettingsTables.h"
#include "core/sheet/SheetTitle.h"

namespace pellumo::core {

std::string chineseNumeral(int number) {
    static const std::array<const char*, 10> digits = {"",   "一", "二", "三", "四",
                                                       "五", "六", "七", "八", "九"};
    // Only 1 to 99 get Chinese numerals; 0, negatives and 100 or more come back as decimal digits.
    if (number <= 0 || number >= 100)
        return std::to_string(number);
    const int tens = number / 10;
    const int ones = number % 10;
    std::string text;
    // A tens digit of 1 is left out: 10 gives "十" and 15 gives "十五", while 21 gives "二十一".
    if (tens > 0)
        text = std::string(tens > 1 ? digits[static_cast<std::size_t>(tens)] : "") + "十";
    return text + digits[static_cast<std::size_t>(ones)];
}

std::string sectionHeading(std::size_t index, const std::string& name, int count) {
    return chineseNumeral(static_cast<int>(index) + 1) + "、" + name + "（共" + std::to_string(count) +
           "题）";
}

std::string defaultSectionName(const GenerationSettings& s) {
    // Word problems are named before the formula kind is looked at.
    if (s.problemClass == ProblemClass::WordProblems)
        return "解决问题";
    switch (s.formulaKind) {
    case FormulaKind::Plain:
    case FormulaKind::Letters:
        return s.stepCount <= 1 ? "口算" : "脱式计算";
    case FormulaKind::Equation:
        return "解方程";
    case FormulaKind::FillInBlank:
        return "填空";
    default:
        return defaultSheetTitle(s);
    }
}

} // namespace pellumo::core
