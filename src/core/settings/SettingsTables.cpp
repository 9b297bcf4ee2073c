/*
 * Supplies the settings panel's fixed lists and the numbers behind them. Each entry list is a
 * function-local static that is built on the first call and returned by reference; the
 * formula-kind list is built from the kind catalog's titles. Range positions map to numbers
 * through three constant tables read by a clamped lookup. The precision and operand-kind lists
 * depend on the number type. The width functions turn settings into a column width in bytes, and
 * exerciseColumnWidth widens columnWidth for each formula kind.
 */
#include "core/settings/SettingsTables.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/kinds/KindCatalog.h"

namespace pellumo::core {

namespace {

// Makes count entries, first, first + step and so on, each followed by suffix: numbered("道", 10,
// 10, 10) gives 10道 through 100道.
EntryList numbered(const char* suffix, int first, int step, int count) {
    EntryList list;
    for (int i = 0; i < count; ++i)
        list.push_back(std::to_string(first + i * step) + suffix);
    return list;
}

constexpr std::array<int, 11> kOperandMinimum{0,      1,       10,       100,       1000,      10000,
                                              100000, 1000000, 10000000, 100000000, 1000000000};
constexpr std::array<int, 11> kMaximum{9,      10,      20,       100,       1000,      10000,
                                       100000, 1000000, 10000000, 100000000, 1000000000};
// One entry longer than table 1: position 0 is the negative bound behind 负数至, so each bound sits
// one position later than in table 1.
constexpr std::array<int, 12> kResultMinimum{-100000000, 0,      1,       10,       100,       1000,
                                             10000,      100000, 1000000, 10000000, 100000000, 1000000000};

template <std::size_t N> int lookup(const std::array<int, N>& table, int index) {
    // The index is clamped into the table, so -1 reads position 0 and 20 reads the last entry.
    return table[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))];
}

} // namespace

const EntryList& stepCountEntries() {
    static const EntryList list = numbered("步运算", 1, 1, 10);
    return list;
}

const EntryList& operandMinimumEntries() {
    static const EntryList list{"0至",    "1至",     "10至",     "100至", "1000至", "10000至",
                                "10万至", "100万至", "1000万至", "1亿至", "10亿至"};
    return list;
}

const EntryList& maximumEntries() {
    static const EntryList list{"9",    "10",    "20",     "100", "1000", "10000",
                                "10万", "100万", "1000万", "1亿", "10亿"};
    return list;
}

const EntryList& resultMinimumEntries() {
    static const EntryList list{"负数至",  "0至",    "1至",     "10至",     "100至", "1000至",
                                "10000至", "10万至", "100万至", "1000万至", "1亿至", "10亿至"};
    return list;
}

const EntryList& numberTypeEntries() {
    static const EntryList list{"整数", "小数", "次方", "分数"};
    return list;
}

const EntryList& decimalPrecisionEntries() {
    static const EntryList list{"随机", "最多1位", "最多2位", "最多3位", "最多4位", "最多5位", "最多6位"};
    return list;
}

const EntryList& powerPrecisionEntries() {
    static const EntryList list{"2次方", "3次方", "4次方", "n次方", "10的n次方"};
    return list;
}

const EntryList& fractionPrecisionEntries() {
    // Fraction exercises: one denominator for the whole exercise, or denominators that differ.
    static const EntryList list{"同分母", "异分母"};
    return list;
}

const EntryList& formulaKindEntries() {
    // Built once from the kind catalog, so a title's position in the catalog is its formula-kind
    // position.
    static const EntryList list = [] {
        EntryList titles;
        for (const Kind& kind : kindCatalog())
            titles.push_back(kind.title);
        return titles;
    }();
    return list;
}

const EntryList& parenthesesModeEntries() {
    static const EntryList list{"随机添加", "全部添加", "只括加减法", "多重套括号"};
    return list;
}

const EntryList& difficultyEntries() {
    static const EntryList list{"混合难度", "普通难度", "中等难度", "高级难度", "超级难度"};
    return list;
}

const EntryList& exerciseCountEntries() {
    static const EntryList list = numbered("道", 10, 10, 10);
    return list;
}

const EntryList& perRowEntries() {
    static const EntryList list = numbered("个", 1, 1, 10);
    return list;
}

const EntryList& spacingEntries() {
    static const EntryList list = numbered("字符间隔", 2, 2, 10);
    return list;
}

const EntryList& blankLineEntries() {
    static const EntryList list{"插入算式框", "插入横线", "空1行", "空2行", "空3行", "空4行", "不空行"};
    return list;
}

const EntryList& decimalKindEntries() {
    static const EntryList list{"一位小数", "二位小数", "三位小数", "四位小数", "五位小数", "六位小数"};
    return list;
}

const EntryList& powerKindEntries() {
    return powerPrecisionEntries();
}

const EntryList& gradeEntries() {
    static const EntryList list{"一年级", "二年级", "三年级", "四年级", "五年级", "六年级"};
    return list;
}

const EntryList& semesterEntries() {
    static const EntryList list{"上册", "下册"};
    return list;
}

const EntryList& methodEntries() {
    static const EntryList list{"纯文", "纯图", "图文"};
    return list;
}

const EntryList& problemTypeFixedEntries() {
    static const EntryList list{"加", "减", "加减", "乘", "除", "乘除", "四则", "随机"};
    return list;
}

const EntryList& precisionEntries(int numberType) {
    // Static, so the empty list that is returned by reference for whole numbers and unknown types
    // outlives the call.
    static const EntryList none;
    switch (numberType) {
    case NumberType::Decimal:
        return decimalPrecisionEntries();
    case NumberType::Power:
        return powerPrecisionEntries();
    case NumberType::Fraction:
        return fractionPrecisionEntries();
    default:
        return none;
    }
}

int defaultPrecisionIndex(int numberType) {
    switch (numberType) {
    case NumberType::Decimal:
        return 1; // "最多1位"
    case NumberType::Fraction:
    case NumberType::Power:
        return 0; // "2次方"
    default:
        return -1;
    }
}

EntryList operandKindEntries(int numberType, int precisionIndex) {
    EntryList list;
    const EntryList* tail = nullptr;
    int count = 0;
    if (numberType == NumberType::Decimal) {
        tail = &decimalKindEntries();
        // "随机" and "最多6位" both allow up to six places.
        count = (precisionIndex == 0 || precisionIndex == 6) ? 6 : precisionIndex;
    } else if (numberType == NumberType::Power) {
        tail = &powerKindEntries();
        // Power precision index q offers q + 1 entries: index 3 (n次方) offers 2次方 through n次方.
        count = precisionIndex + 1;
    } else {
        return list;
    }
    list = {"随机", "整数"};
    // Clamping keeps the copy inside the tail: a negative index copies nothing, and power index 4
    // copies all five entries.
    count = std::clamp(count, 0, static_cast<int>(tail->size()));
    list.insert(list.end(), tail->begin(), tail->begin() + count);
    return list;
}

int operandMinimumValue(int index) {
    return lookup(kOperandMinimum, index);
}
int maximumValue(int index) {
    return lookup(kMaximum, index);
}
int resultMinimumValue(int index) {
    return lookup(kResultMinimum, index);
}

int decimalPlacesValue(int numberType, int precisionIndex) {
    if (numberType == NumberType::Decimal || numberType == NumberType::Power)
        return precisionIndex == 0 ? -1 : precisionIndex;
    return 0;
}

int columnWidth(int operandMaximum, int decimalPlaces, int stepCount, int spacing) {
    // The maximum's decimal text is ASCII, so its characters are its bytes.
    const int digits = static_cast<int>(std::to_string(operandMaximum).size());
    // Example: maximum 100 (3 digits), 0 places, 1 step and spacing 6 give (3 + 0) × 3 + 1 + 6 =
    // 16.
    return (digits + decimalPlaces) * (stepCount + 2) + stepCount + spacing;
}

int exerciseColumnWidth(int formulaKind, int operandMaximum, int resultMinimum, int resultMaximum,
                        int decimalPlaces, int stepCount, int difficulty, int spacing) {
    // base keeps the raw places value, which may be -1; the width below uses the widened count,
    // and the larger of the two is returned.
    const int base = columnWidth(operandMaximum, decimalPlaces, stepCount, spacing);
    // A random count of places draws up to six.
    const int places = decimalPlaces < 0 ? 6 : decimalPlaces;
    const int digits = static_cast<int>(std::to_string(operandMaximum).size());
    const int number = digits + places;
    int width = columnWidth(operandMaximum, places, stepCount, spacing);
    if (formulaKind == FormulaKind::Equation || formulaKind == FormulaKind::FillInBlank) {
        // "=" and the answer: as long as the largest result the range admits, or an operand.
        const long long largest =
            resultMaximum > 0 ? std::max<long long>(resultMaximum, -static_cast<long long>(resultMinimum))
                              : operandMaximum;
        width += 1 + static_cast<int>(std::to_string(largest).size()) + places;
    } else if (formulaKind == FormulaKind::Comparison) {
        // Each side is a chain of numbers and signs (two bytes each); the blank "○" is two.
        int leftSteps = 0, rightSteps = 0;
        // Medium puts steps on the left only, mixed and advanced put them on both sides, and super
        // adds one more on each; ordinary and -1 leave both sides as single numbers.
        if (difficulty == Difficulty::Medium) {
            leftSteps = stepCount;
        } else if (difficulty == Difficulty::Mixed || difficulty == Difficulty::Advanced) {
            leftSteps = rightSteps = stepCount;
        } else if (difficulty >= Difficulty::Super) {
            leftSteps = rightSteps = stepCount + 1;
        }
        const auto side = [number](int steps) { return number * (steps + 1) + 2 * steps; };
        // With 3-digit numbers, 0 places, medium difficulty and one step: the left side is 3 × 2 +
        // 2 = 8, the right side 3, and the ○ adds 2, so 13 plus the spacing.
        width = std::max(width, side(leftSteps) + 2 + side(rightSteps) + spacing);
    }
    return std::max(base, width);
}

} // namespace pellumo::core
