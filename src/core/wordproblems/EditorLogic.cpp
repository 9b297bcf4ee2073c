#include "core/wordproblems/EditorLogic.h"

#include "core/text/Gbk.h"
#include "core/wordproblems/WordProblemFormula.h"

namespace pellumo::core {

bool isTemplateTooShort(std::string_view typed) {
    return gbkLength(trimBlanks(typed)) <= kMinimumTemplateBytes;
}

std::string normalizeTemplate(std::string_view typed) {
    std::string text = toHalfWidth(typed);
    // Bytes of a multi-byte UTF-8 character are all 80 hex or above, so only ASCII letters change.
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

void TemplateTextSets::erase(int grade, const std::string& text) {
    if (const auto it = m_sets.find(grade); it != m_sets.end())
        it->second.erase(text);
}

bool TemplateTextSets::contains(int grade, const std::string& text) const {
    const auto it = m_sets.find(grade);
    return it != m_sets.end() && it->second.contains(text);
}

std::string nounKey(int grade, std::string_view noun, std::string_view unit, std::string_view category) {
    // A separator that no typed text holds keeps "苹果个" + "" apart from "苹果" + "个".
    constexpr char kSeparator = '\x1f';
    std::string key = std::to_string(grade);
    for (std::string_view part : {noun, unit, category}) {
        key += kSeparator;
        key += part;
    }
    return key;
}

std::string nounKey(const BankRecord& noun) {
    return nounKey(noun.grade, noun.noun(), noun.unit(), noun.category());
}

int recordKindOf(EditorPage page) {
    return page == EditorPage::Problems ? kTemplateRecord : kNounRecord;
}

std::vector<int> listedRecordNumbers(const std::vector<BankRecord>& records, EditorPage page, int grade,
                                     int semester) {
    const int kind = recordKindOf(page);
    if (page == EditorPage::Nouns)
        semester = 0;
    std::vector<int> numbers;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const BankRecord& r = records[i];
        if (r.kind == kind && r.grade == grade && r.semester == semester)
            numbers.push_back(static_cast<int>(i) + 1);
    }
    return numbers;
}

namespace {

template <std::size_t N> std::string_view entryOf(const std::array<std::string_view, N>& table, int code) {
    return code >= 0 && code < static_cast<int>(N) ? table[static_cast<std::size_t>(code)]
                                                   : std::string_view{};
}

} // namespace

std::string_view gradeName(int code) {
    return entryOf(kGradeNames, code - 1);
}

std::string_view operationName(int code) {
    return code > 8 ? kOperationNames[8] : entryOf(kOperationNames, code);
}

std::string_view difficultyLetter(int code) {
    return entryOf(kDifficultyLetters, code);
}

std::string_view semesterLetter(int code) {
    return entryOf(kSemesterLetters, code);
}

std::array<std::string, 14> gridRowTexts(const BankRecord& record, int n, EditorPage page, int recordNumber) {
    std::array<std::string, 14> texts;
    texts[0] = std::to_string(n);
    texts[1] = gradeName(record.grade);
    texts[2] = semesterLetter(record.semester);
    texts[3] = difficultyLetter(record.difficulty);
    if (page == EditorPage::Problems)
        texts[4] = operationName(record.operation);
    if (hasDamagedText(record)) {
        // The template text on the problems page, the noun on the nouns page.
        texts[page == EditorPage::Problems ? 12 : 5] = damagedRecordNotice(recordNumber);
        return texts;
    }
    for (std::size_t i = 0; i < record.categories.size(); ++i)
        texts[5 + i] = record.categories[i];
    texts[12] = record.text;
    texts[13] = record.formula;
    return texts;
}

namespace {

std::optional<std::string> capacityProblem(const std::string& label, const std::string& value, int capacity) {
    if (!toGbk(value))
        return "“" + label + "”中有无法保存的字符（不在GBK字符集中），请改用其他写法";
    const int length = gbkLength(value);
    if (length > capacity)
        return "“" + label + "”最多" + std::to_string(capacity) + "个字节（一个汉字占2个字节），现在有" +
               std::to_string(length) + "个字节，请缩短后再保存";
    return std::nullopt;
}

} // namespace

std::optional<std::string> templateCapacityProblem(const BankRecord& record) {
    if (auto problem = capacityProblem("题目", record.text, kTextCapacity))
        return problem;
    if (auto problem = capacityProblem("题目类属", record.categories[0], kCategoryCapacity))
        return problem;
    for (std::size_t i = 1; i < record.categories.size(); ++i) {
        const std::string label = "第" + std::to_string(i) + "个名词属";
        if (auto problem = capacityProblem(label, record.categories[i], kCategoryCapacity))
            return problem;
    }
    if (auto problem = capacityProblem("算式", record.formula, kFormulaCapacity))
        return problem;
    return formulaProblem(record);
}

std::optional<std::string> nounCapacityProblem(const BankRecord& record) {
    static const std::array<std::string, 4> labels{"名词", "单位", "类属", "类属2"};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (auto problem = capacityProblem(labels[i], record.categories[i], kCategoryCapacity))
            return problem;
    }
    return std::nullopt;
}

} // namespace pellumo::core
