/*
 * Implements the editor rules that need no window: choosing which bank records a grid page lists,
 * turning a record into its sixteen grid cell texts, mapping codes to their table entries, and
 * naming fields after editor controls. The capacity checks pass editorFieldLabel to
 * checkCapacities, so their messages name the editor's controls and fall back to bankFieldLabel
 * for other fields.
 */
#include "core/wordproblems/EditorLogic.h"

#include "core/text/Gbk.h"
#include "core/wordproblems/TemplateQuantities.h"
#include "core/wordproblems/WordProblemFormula.h"

namespace pellumo::core {

int recordKindOf(EditorPage page) {
    return page == EditorPage::Problems ? kTemplateRecord : kNounRecord;
}

std::vector<int> listedRecordNumbers(const std::vector<BankRecord>& records, EditorPage page, int grade,
                                     int semester) {
    const int kind = recordKindOf(page);
    // Nouns are stored with semester 0, so the chosen semester is ignored for them; otherwise
    // choosing semester 1 would list no noun.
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

// Returns the empty view for a code outside 0 … N-1 instead of indexing out of range.
template <std::size_t N> std::string_view entryOf(const std::array<std::string_view, N>& table, int code) {
    return code >= 0 && code < static_cast<int>(N) ? table[static_cast<std::size_t>(code)]
                                                   : std::string_view{};
}

} // namespace

std::string_view gradeName(int code) {
    // Grade codes start at 1, so code 1 reads table entry 0 and code 0 gives the empty text.
    return entryOf(kGradeNames, code - 1);
}

std::string_view operationName(int code) {
    // Every code above 8 reads the last entry, and a negative code still gives the empty text.
    return code > 8 ? kOperationNames[8] : entryOf(kOperationNames, code);
}

std::string_view difficultyLetter(int code) {
    return entryOf(kDifficultyLetters, code);
}

std::string_view semesterLetter(int code) {
    return entryOf(kSemesterLetters, code);
}

std::array<std::string, kGridColumnCount> gridRowTexts(const BankRecord& record, int n, EditorPage page,
                                                       int recordNumber) {
    std::array<std::string, kGridColumnCount> texts;
    texts[0] = std::to_string(n);
    texts[1] = gradeName(record.grade);
    texts[2] = semesterLetter(record.semester);
    texts[3] = difficultyLetter(record.difficulty);
    // Only the problems page shows an operation; column 4 stays empty for nouns.
    if (page == EditorPage::Problems)
        texts[4] = operationName(record.operation);
    // For a damaged record the categories, text, formula, quantities and steps are left empty, so
    // only the code columns and the notice show.
    if (hasDamagedText(record)) {
        // The template text on the problems page, the noun on the nouns page.
        texts[page == EditorPage::Problems ? 12 : 5] = damagedRecordNotice(recordNumber);
        return texts;
    }
    // Categories fill the columns from 5 in order, and columns 12 … 15 are then written with the
    // text fields.
    for (std::size_t i = 0; i < record.categories.size(); ++i)
        texts[5 + i] = record.categories[i];
    texts[12] = record.text;
    texts[13] = record.formula;
    texts[14] = record.quantities;
    texts[15] = record.steps;
    return texts;
}

std::string editorFieldLabel(const BankRecord& record, int number) {
    if (record.isNoun()) {
        static constexpr std::array<std::string_view, 4> kNounLabels{"名词", "单位", "类属", "类属2"};
        // Noun fields are counted from kFirstCategoryField: that number is 名词, the next 单位, and
        // then 类属 and 类属2.
        const int index = number - kFirstCategoryField;
        if (index >= 0 && index < static_cast<int>(kNounLabels.size()))
            return std::string(kNounLabels[static_cast<std::size_t>(index)]);
    } else if (number == kTextField) {
        return "题目";
    } else if (number == kFirstCategoryField) {
        return "题目类属";
    } else if (number > kFirstCategoryField && number < kFirstCategoryField + kCategoryFieldCount) {
        return "第" + std::to_string(number - kFirstCategoryField) + "个名词属";
    } else if (number == kFormulaField) {
        return "算式";
    } else if (number == kQuantitiesField) {
        return "数量";
    } else if (number == kStepsField) {
        return "分步";
    }
    // Any field without an editor control of its own keeps the bank's label.
    return bankFieldLabel(record, number);
}

std::optional<std::string> templateCapacityProblem(const BankRecord& record) {
    // The checks run in order and report only the first problem found: capacities first, then
    // formulaProblem, then templateRulesProblem.
    if (auto problem = checkCapacities(record, editorFieldLabel))
        return problem;
    if (auto problem = formulaProblem(record))
        return problem;
    return templateRulesProblem(record);
}

std::optional<std::string> nounCapacityProblem(const BankRecord& record) {
    // Only capacities are checked for a noun, because nouns have no formula, rules or steps.
    return checkCapacities(record, editorFieldLabel);
}

} // namespace pellumo::core
