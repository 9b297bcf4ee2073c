/*
 * Builds bank records and checks them against the limits of the 16-field layout. makeTemplate and
 * makeNoun pack each kind's values into the shared categories array. fieldName and fieldCapacity
 * map a field number to its name and byte limit, and checkCapacities uses both: it converts each
 * text to GBK, measures it and reports the first field that fails, naming it through a FieldLabel
 * so the editor can use its own captions. The second block trims blanks and finds and reports
 * records whose texts are not valid UTF-8.
 */
#include "core/wordproblems/BankRecord.h"

#include <utility>

#include "core/text/Gbk.h"

namespace pellumo::core {

namespace {

// The names are in field-number order, so field n is entry n - 1. 册, field 13, sits between 文本 and
// 算式.
constexpr std::array<std::string_view, kFieldCount> kFieldNames{"标识", "年级", "运算", "难度", "类1", "类2",
                                                                "类3",  "类4",  "类5",  "类6",  "类7", "文本",
                                                                "册",   "算式", "数量", "分步"};

} // namespace

BankRecord BankRecord::makeTemplate(int grade, int semester, int difficulty, int operation,
                                    std::string problemCategory,
                                    const std::array<std::string, 6>& nounCategories, std::string text,
                                    std::string formula, std::string quantities, std::string steps) {
    BankRecord record;
    record.kind = kTemplateRecord;
    record.grade = grade;
    record.operation = operation;
    record.difficulty = difficulty;
    record.categories[0] = std::move(problemCategory);
    // The six noun categories take slots 1..6 after the problem category in slot 0, which fills
    // all seven 类 fields.
    for (std::size_t i = 0; i < nounCategories.size(); ++i)
        record.categories[i + 1] = nounCategories[i];
    record.text = std::move(text);
    record.semester = semester;
    record.formula = std::move(formula);
    record.quantities = std::move(quantities);
    record.steps = std::move(steps);
    return record;
}

BankRecord BankRecord::makeNoun(int grade, std::string noun, std::string unit, std::string category,
                                std::string category2) {
    BankRecord record;
    record.kind = kNounRecord;
    record.grade = grade;
    // The noun uses slots 0..3 (noun, unit, category, category2), and slots 4..6 stay empty.
    record.categories[0] = std::move(noun);
    record.categories[1] = std::move(unit);
    record.categories[2] = std::move(category);
    record.categories[3] = std::move(category2);
    return record;
}

std::string_view fieldName(int number) {
    // Numbers outside 1..16, such as 0 or 17, give the empty view.
    if (number < 1 || number > kFieldCount)
        return {};
    return kFieldNames[static_cast<std::size_t>(number - 1)];
}

int fieldCapacity(int number) {
    // Fields 5..11 are the categories. The integer fields 1..4 and 13 fall through to 0:
    // fieldCapacity(11) is 20, fieldCapacity(12) is 200 and fieldCapacity(13) is 0.
    if (number >= kFirstCategoryField && number < kFirstCategoryField + kCategoryFieldCount)
        return kCategoryCapacity;
    if (number == kTextField)
        return kTextCapacity;
    if (number == kFormulaField)
        return kFormulaCapacity;
    if (number == kQuantitiesField)
        return kQuantitiesCapacity;
    if (number == kStepsField)
        return kStepsCapacity;
    return 0;
}

// The record is unused. The signature matches FieldLabel so this can serve as the default label.
std::string bankFieldLabel(const BankRecord&, int number) {
    return std::string(fieldName(number));
}

std::optional<std::string> checkCapacities(const BankRecord& record, FieldLabel label) {
    const auto check = [&](int number, const std::string& value) -> std::optional<std::string> {
        // Text that GBK cannot hold is reported before its length, so a length message only counts
        // text that can be stored.
        if (!toGbk(value))
            return "“" + label(record, number) + "”中有无法保存的字符（不在GBK字符集中），请改用其他写法";
        const int length = gbkLength(value);
        const int capacity = fieldCapacity(number);
        // Lengths count GBK bytes, so a category of ten Chinese characters is 20 bytes and fits,
        // while eleven make 22 and are rejected.
        if (length > capacity)
            return "“" + label(record, number) + "”最多" + std::to_string(capacity) +
                   "个字节（一个汉字占2个字节），现在有" + std::to_string(length) + "个字节，请缩短后再保存";
        return std::nullopt;
    };
    // Each check returns at once, so one call reports at most one field.
    if (auto message = check(kTextField, record.text))
        return message;
    for (std::size_t i = 0; i < record.categories.size(); ++i) {
        if (auto message = check(kFirstCategoryField + static_cast<int>(i), record.categories[i]))
            return message;
    }
    if (auto message = check(kFormulaField, record.formula))
        return message;
    if (auto message = check(kQuantitiesField, record.quantities))
        return message;
    // The steps come last, and their result is returned as it is: nullopt when every field fits.
    return check(kStepsField, record.steps);
}

} // namespace pellumo::core

namespace pellumo::core {

std::string trimBlanks(std::string_view text) {
    // Only spaces and tabs are blanks, so newlines and the full-width space are kept.
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    // The test end > begin stops an all-blank text at begin, so "   " becomes empty.
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

bool hasDamagedText(const BankRecord& record) {
    for (const auto& category : record.categories) {
        if (!isValidUtf8(category))
            return true;
    }
    // One damaged category is enough, as is any of the four other texts.
    return !isValidUtf8(record.text) || !isValidUtf8(record.formula) || !isValidUtf8(record.quantities) ||
           !isValidUtf8(record.steps);
}

std::string damagedRecordNotice(int recordNumber) {
    return "（第" + std::to_string(recordNumber) + "条记录已损坏，文字无法读出）";
}

std::vector<int> damagedRecordNumbers(const std::vector<BankRecord>& records) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const BankRecord& record = records[i];
        // Only templates and nouns are reported. The numbers are positions in the vector counted
        // from 1.
        if ((record.isTemplate() || record.isNoun()) && hasDamagedText(record))
            numbers.push_back(static_cast<int>(i) + 1);
    }
    return numbers;
}

std::string damagedRecordsSkippedNotice(const std::vector<int>& numbers) {
    std::string listed;
    for (const int number : numbers)
        listed += (listed.empty() ? "" : "、") + std::to_string(number);
    return "题库第" + listed + "条记录已损坏，文字无法读出，出题时没有用它；可在题库编辑窗口中删除或重新输入";
}

} // namespace pellumo::core
