#pragma once
// Turns the problem templates chosen by the selectors into the items of a sheet of word problems.
// Each problem fills the placeholders of one drawn template: <SZ1> … <SZ6> with random numbers
// (the same number for every occurrence of one placeholder), <MC1> … <MC6> with a noun of the
// template's category for that index (a noun of the grade or of every grade) and <DW1> … <DW6>
// with that noun's unit. Placeholders are found without regard to the case of their letters.
//
// Templates are dealt like cards: every template of the grade, semester and difficulty ("混合难度":
// all three difficulties) comes once, in a random order, before any comes again, and a problem
// already on the sheet is never taken twice: a template whose fills only repeat the sheet's
// problems is used up for the run.
//
// The run reads the control's stop flag once per draw and ends when the count is reached, when the
// user stops it, when no chosen template can be drawn for the grade and semester or make a problem
// at these settings (the status label says so), or, for headless callers, after request.maxDraws
// draws.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculation/RunControl.h"
#include "core/wordproblems/FilledWordProblem.h"
#include "core/wordproblems/NounEntry.h"
#include "core/wordproblems/WordProblemRequest.h"

namespace pellumo::core {

class QuestionBank;
class RandomSource;
class WordProblemSelectors;
struct BankRecord;

// Status texts of a run that could not make problems.
inline constexpr const char* kNoMatchingTemplateStatus = "所选题型中没有本年级、本册的题目，已停止出题";
inline constexpr const char* kDrawLimitStatus = "抽题次数已到上限，已停止出题";
inline constexpr const char* kNoTemplatesStatus = "题库中没有相应的题目";
inline constexpr const char* kTemplatesUsedUpStatus = "所选的题目能出的题都已出过，再出就会重复，已停止出题";
inline constexpr const char* kNoUsableTemplateStatus =
    "所选的题目在这样的数的范围里出不了题（见各题的数量规定和得数范围），已停止出题";

class WordProblemGenerator {
public:
    // templates: the selectors' selectedTemplates; nouns: their nounPool. The bank and the random
    // source must outlive the generator.
    WordProblemGenerator(RandomSource& random, const QuestionBank& bank, std::vector<int> templates,
                         std::vector<NounEntry> nouns);
    WordProblemGenerator(RandomSource& random, const QuestionBank& bank,
                         const WordProblemSelectors& selectors);

    // Every problem made goes to the control as an item with its answer.
    void generate(const WordProblemRequest& request, const RunControl& control);

    // Why the last run ended before its count by itself (one of the status texts above); empty
    // when it reached its count or the user stopped it.
    const std::string& stopReason() const { return m_stopReason; }
    // The notice naming the damaged records the last run left out; empty when there were none.
    const std::string& skippedNotice() const { return m_skippedNotice; }

    // The notice for the output box when the bank could not be opened.
    static std::string bankUnavailableRtf(const std::string& reason);

    // One problem made from a template: numbers drawn by the template's quantity rules or in the
    // request's operand range until they tell a sensible story (TemplateQuantities.h), nouns from
    // the pool, the text shown with Chinese punctuation, and the formula, steps, numbers and unit
    // from which its answer is computed (see WordProblemAnswer.h). Empty when no draw passes at
    // these settings.
    std::optional<FilledWordProblem> fill(const BankRecord& record, const WordProblemRequest& request);

private:
    RandomSource& m_random;
    const QuestionBank& m_bank;
    std::vector<int> m_templates;
    std::vector<NounEntry> m_nouns;
    std::string m_stopReason;
    std::string m_skippedNotice;
};

// The notice shown when no template matches the difficulty: red centred bold title, then how to
// add templates and a few remarks, as RTF in code page 936.
std::string noTemplatesNoticeRtf();

// Every occurrence of an ASCII pattern replaced, its letters matched without regard to case.
std::string replaceAllIgnoringCase(std::string_view text, std::string_view asciiPattern,
                                   std::string_view replacement);
bool containsIgnoringCase(std::string_view text, std::string_view asciiPattern);

} // namespace pellumo::core
