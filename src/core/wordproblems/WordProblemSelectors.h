#pragma once
// The word-problem lists of the main window as a model: the grade, semester, method and
// problem-type lists, and the record numbers and nouns that the generator draws from. The window
// only mirrors it: it passes the positions the user chose and shows the entries and positions
// that come back.
//
//   templateNumbers    record numbers of every template (标识 1), in bank order
//   nounPool           one NounEntry per noun record (标识 2), in bank order
//   selectedTemplates  the record numbers the current problem-type entry selects (a number may
//                      occur twice and is then drawn twice as often)
//
// The problem-type entries are the categories (类1) of the grade and semester's templates in order
// of first appearance, then "加", "减", "加减", "乘", "除", "乘除", "四则", "随机". A fixed entry
// selects by the operation codes the editor stores (加 0, 减 1, 加减 2 and also 0 and 1, 乘 3,
// 除 5, 乘除 7 and also 3 and 5, 四则 8); every entry also selects the templates whose category
// equals its text; "随机" selects every template, of every grade and semester.

#include <cstdint>
#include <string>
#include <vector>

#include "core/wordproblems/NounEntry.h"

namespace pellumo::core {

class QuestionBank;

class WordProblemSelectors {
public:
    // Entry code of a category taken from the bank, and of "随机".
    static constexpr int kCategoryCode = 99;
    static constexpr int kRandomCode = 100;

    // "解决问题" chosen: reads the whole bank, then runs the grade change.
    void chooseWordProblems(const QuestionBank& bank, int gradeIndex, int semesterIndex);
    // A grade chosen (position in "一年级" … "六年级"): new method and problem-type entries, both
    // lists on their first entry, then the template selection.
    void changeGrade(const QuestionBank& bank, int gradeIndex, int semesterIndex);
    // A semester chosen: the template selection alone; the problem-type entries stay.
    void changeSemester(const QuestionBank& bank, int semesterIndex);
    // A problem-type entry chosen.
    void chooseProblemType(const QuestionBank& bank, int typeIndex);
    // Reads the bank again when it changed since the lists were built, and rebuilds the entries
    // for the current grade and semester, keeping the current problem type when its entry is
    // still there (else the first entry). True when something was rebuilt.
    bool rebuildIfBankChanged(const QuestionBank& bank);

    int gradeIndex() const { return m_gradeIndex; }
    int semesterIndex() const { return m_semesterIndex; }
    int gradeCode() const { return m_gradeIndex + 1; }
    int problemTypeIndex() const { return m_typeIndex; }

    // Entries of `methodList` ("纯文", "纯图", "图文") and whether the list is enabled: only for
    // the first grade; for the others it stays on "纯文".
    const std::vector<std::string>& methodEntries() const { return m_methodEntries; }
    bool methodEnabled() const { return m_gradeIndex == 0; }
    // Entries of `problemTypeList`.
    const std::vector<std::string>& problemTypeEntries() const { return m_typeEntries; }
    // The code of an entry by its position: an operation code, kCategoryCode or kRandomCode.
    int problemTypeCode(int typeIndex) const;

    const std::vector<int>& templateNumbers() const { return m_templateNumbers; }
    const std::vector<NounEntry>& nounPool() const { return m_nounPool; }
    const std::vector<int>& selectedTemplates() const { return m_selectedTemplates; }

private:
    void readBank(const QuestionBank& bank);
    void selectTemplates(const QuestionBank& bank);

    int m_gradeIndex = 0;
    int m_semesterIndex = 0;
    int m_typeIndex = -1;
    int m_categoryCount = 0; // the first entries of the problem-type list that are categories
    std::vector<std::string> m_methodEntries;
    std::vector<std::string> m_typeEntries;
    std::vector<int> m_templateNumbers;
    std::vector<NounEntry> m_nounPool;
    std::vector<int> m_selectedTemplates;
    std::uint64_t m_bankChangeCount = 0;
    bool m_read = false;
};

} // namespace pellumo::core
