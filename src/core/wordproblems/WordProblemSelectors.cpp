/*
 * Builds the problem-type list and the template selection from a question bank. readBank copies
 * template record numbers and noun entries. changeGrade then rebuilds the category entries for the
 * grade and semester, appends the fixed entries and goes back to the first entry. selectTemplates
 * filters the stored numbers by the current entry's code. The grade, semester, type position and
 * bank change count persist between calls, so readBank must run before anything can be selected.
 */
#include "core/wordproblems/WordProblemSelectors.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/wordproblems/QuestionBank.h"

namespace pellumo::core {

namespace {

// Text and operation code of one fixed problem-type entry; these entries follow the categories.
struct FixedEntry {
    std::string_view text;
    int code;
};

// The operation codes are those of the editor's list "运算方法".
constexpr std::array<FixedEntry, 8> kFixedEntries{{{"加", 0},
                                                   {"减", 1},
                                                   {"加减", 2},
                                                   {"乘", 3},
                                                   {"除", 5},
                                                   {"乘除", 7},
                                                   {"四则", 8},
                                                   {"随机", WordProblemSelectors::kRandomCode}}};
// Codes whose entries also take the operations they combine: 2 takes 0 and 1, and 7 takes 3 and 5.
constexpr int kAddSubCode = 2;
constexpr int kMulDivCode = 7;

} // namespace

void WordProblemSelectors::chooseWordProblems(const QuestionBank& bank, int gradeIndex, int semesterIndex) {
    readBank(bank);
    changeGrade(bank, gradeIndex, semesterIndex);
}

void WordProblemSelectors::readBank(const QuestionBank& bank) {
    // Storing the change count lets rebuildIfBankChanged skip reading a bank that has not changed.
    m_bankChangeCount = bank.changeCount();
    m_read = true;
    m_templateNumbers.clear();
    m_nounPool.clear();
    const auto records = bank.snapshot();
    for (std::size_t i = 0; i < records->size(); ++i) {
        const auto& record = (*records)[i];
        // A damaged record's texts cannot be read; it never reaches a list or a sheet.
        if (hasDamagedText(record))
            continue;
        if (record.isNoun())
            m_nounPool.push_back(
                {record.grade, record.noun(), record.unit(), record.category(), record.category2()});
        else if (record.isTemplate())
            m_templateNumbers.push_back(static_cast<int>(i) + 1);
    }
}

void WordProblemSelectors::changeGrade(const QuestionBank& bank, int gradeIndex, int semesterIndex) {
    m_gradeIndex = gradeIndex;
    m_semesterIndex = semesterIndex;
    m_methodEntries = {"纯文", "纯图", "图文"};
    m_typeEntries.clear();
    // Only templates of the current grade code (index + 1) and semester add categories. Categories
    // that are empty after trimming are skipped, and a repeat keeps its first position.
    for (const int number : m_templateNumbers) {
        const auto record = bank.record(number);
        if (!record || !record->isTemplate() || record->grade != gradeCode() ||
            record->semester != m_semesterIndex)
            continue;
        auto category = trimBlanks(record->problemCategory());
        if (!category.empty() &&
            std::find(m_typeEntries.begin(), m_typeEntries.end(), category) == m_typeEntries.end())
            m_typeEntries.push_back(std::move(category));
    }
    // Entries below this count are categories and the eight fixed entries follow them, so
    // problemTypeCode maps any later position into kFixedEntries.
    m_categoryCount = static_cast<int>(m_typeEntries.size());
    for (const auto& entry : kFixedEntries)
        m_typeEntries.emplace_back(entry.text);
    m_typeIndex = 0;
    selectTemplates(bank);
}

void WordProblemSelectors::changeSemester(const QuestionBank& bank, int semesterIndex) {
    // The entries keep the categories built before; only the selection is redone for the new
    // semester.
    m_semesterIndex = semesterIndex;
    selectTemplates(bank);
}

void WordProblemSelectors::chooseProblemType(const QuestionBank& bank, int typeIndex) {
    m_typeIndex = typeIndex;
    selectTemplates(bank);
}

bool WordProblemSelectors::rebuildIfBankChanged(const QuestionBank& bank) {
    if (m_read && bank.changeCount() == m_bankChangeCount)
        return false;
    // The current entry's text is saved before the rebuild replaces the list; it is empty when the
    // position is out of range.
    const std::string current = m_typeIndex >= 0 && m_typeIndex < static_cast<int>(m_typeEntries.size())
                                    ? m_typeEntries[m_typeIndex]
                                    : "";
    const bool wasCategory = m_typeIndex < m_categoryCount;
    readBank(bank);
    changeGrade(bank, m_gradeIndex, m_semesterIndex);
    // Find the same entry again, among the categories or the fixed entries as it was before.
    const auto begin = m_typeEntries.begin() + (wasCategory ? 0 : m_categoryCount);
    const auto end = wasCategory ? m_typeEntries.begin() + m_categoryCount : m_typeEntries.end();
    const auto found = std::find(begin, end, current);
    // When the entry is gone, the position stays at 0, and the selection changeGrade already made
    // for that entry stands.
    if (found != end) {
        m_typeIndex = static_cast<int>(found - m_typeEntries.begin());
        selectTemplates(bank);
    }
    return true;
}

int WordProblemSelectors::problemTypeCode(int typeIndex) const {
    if (typeIndex < 0 || typeIndex >= static_cast<int>(m_typeEntries.size()))
        return kCategoryCode;
    if (typeIndex < m_categoryCount)
        return kCategoryCode;
    // With 3 categories, position 5 gives kFixedEntries[2], which is "加减" with code 2.
    return kFixedEntries[static_cast<std::size_t>(typeIndex - m_categoryCount)].code;
}

void WordProblemSelectors::selectTemplates(const QuestionBank& bank) {
    m_selectedTemplates.clear();
    if (m_typeIndex < 0 || m_typeIndex >= static_cast<int>(m_typeEntries.size()))
        return;
    const int code = problemTypeCode(m_typeIndex);
    if (code == kRandomCode) {
        m_selectedTemplates = m_templateNumbers;
        return;
    }
    const std::string& entry = m_typeEntries[static_cast<std::size_t>(m_typeIndex)];
    for (const int number : m_templateNumbers) {
        const auto record = bank.record(number);
        if (!record || !record->isTemplate() || record->grade != gradeCode() ||
            record->semester != m_semesterIndex)
            continue;
        // Categories are compared after trimming blanks, the same way they were when the entries
        // were built.
        const bool categoryMatches = trimBlanks(record->problemCategory()) == entry;
        const int operation = record->operation;
        // A template that matches both this check and the last one is pushed twice, for example a
        // "加减" category under code 2, and is then drawn twice as often.
        if (code == kAddSubCode && (categoryMatches || operation == 0 || operation == 1))
            m_selectedTemplates.push_back(number);
        if (code == kMulDivCode && (categoryMatches || operation == 3 || operation == 5))
            m_selectedTemplates.push_back(number);
        if (categoryMatches || operation == code)
            m_selectedTemplates.push_back(number);
    }
}

} // namespace pellumo::core
