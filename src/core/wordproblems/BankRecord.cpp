#include "core/wordproblems/BankRecord.h"

#include <utility>

#include "core/text/Gbk.h"

namespace pellumo::core {

namespace {

constexpr std::array<std::string_view, kFieldCount> kFieldNames{
    "标识", "年级", "运算", "难度", "类1", "类2", "类3", "类4", "类5", "类6", "类7", "文本", "册", "算式"};

} // namespace

BankRecord BankRecord::makeTemplate(int grade, int semester, int difficulty, int operation,
                                    std::string problemCategory,
                                    const std::array<std::string, 6>& nounCategories, std::string text,
                                    std::string formula) {
    BankRecord record;
    record.kind = kTemplateRecord;
    record.grade = grade;
    record.operation = operation;
    record.difficulty = difficulty;
    record.categories[0] = std::move(problemCategory);
    for (std::size_t i = 0; i < nounCategories.size(); ++i)
        record.categories[i + 1] = nounCategories[i];
    record.text = std::move(text);
    record.semester = semester;
    record.formula = std::move(formula);
    return record;
}

BankRecord BankRecord::makeNoun(int grade, std::string noun, std::string unit, std::string category,
                                std::string category2) {
    BankRecord record;
    record.kind = kNounRecord;
    record.grade = grade;
    record.categories[0] = std::move(noun);
    record.categories[1] = std::move(unit);
    record.categories[2] = std::move(category);
    record.categories[3] = std::move(category2);
    return record;
}

std::string_view fieldName(int number) {
    if (number < 1 || number > kFieldCount)
        return {};
    return kFieldNames[static_cast<std::size_t>(number - 1)];
}

int fieldCapacity(int number) {
    if (number >= 5 && number <= 11)
        return kCategoryCapacity;
    if (number == 12)
        return kTextCapacity;
    if (number == 14)
        return kFormulaCapacity;
    return 0;
}

std::optional<std::string> checkCapacities(const BankRecord& record) {
    auto check = [](int number, const std::string& value) -> std::optional<std::string> {
        const std::string name(fieldName(number));
        if (!toGbk(value))
            return "“" + name + "”中有GBK（代码页936）无法表示的字符";
        const int length = gbkLength(value);
        const int capacity = fieldCapacity(number);
        if (length > capacity)
            return "“" + name + "”最多" + std::to_string(capacity) + "个字节（一个汉字占2个字节），现在有" +
                   std::to_string(length) + "个字节";
        return std::nullopt;
    };
    for (std::size_t i = 0; i < record.categories.size(); ++i) {
        if (auto message = check(static_cast<int>(i) + 5, record.categories[i]))
            return message;
    }
    if (auto message = check(12, record.text))
        return message;
    return check(14, record.formula);
}

} // namespace pellumo::core

namespace pellumo::core {

std::string trimBlanks(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

bool hasDamagedText(const BankRecord& record) {
    for (const auto& category : record.categories) {
        if (!isValidUtf8(category))
            return true;
    }
    return !isValidUtf8(record.text) || !isValidUtf8(record.formula);
}

std::string damagedRecordNotice(int recordNumber) {
    return "（第" + std::to_string(recordNumber) + "条记录已损坏，文字无法读出）";
}

} // namespace pellumo::core
