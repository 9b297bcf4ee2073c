#pragma once
// Turns the problem templates chosen by the selectors into a numbered worksheet of word problems.
// Each problem fills the placeholders of one drawn template: <SZ1> … <SZ6> with random numbers
// (the same number for every occurrence of one placeholder), <MC1> … <MC6> with a noun of the
// template's category for that index (a noun of the grade or of every grade) and <DW1> … <DW6>
// with that noun's unit. Placeholders are found without regard to the case of their letters.
// After each problem comes the answer space of the blank-line mode.
//
// The run processes the host's events once per draw and ends when the count is reached, when the
// user stops it, when no chosen template can ever be drawn for the grade and semester (the status
// label says so), or, for headless callers, after request.maxDraws draws.

#include <string>
#include <string_view>
#include <vector>

#include "core/wordproblems/FilledWordProblem.h"
#include "core/wordproblems/NounEntry.h"
#include "core/wordproblems/WordProblemRequest.h"

namespace pellumo::core {

class GenerationHost;
class QuestionBank;
class RandomSource;
class WordProblemSelectors;
struct BankRecord;

// Status texts of a run that could not make problems.
inline constexpr const char* kNoMatchingTemplateStatus = "所选题型中没有本年级、本册的题目，已停止出题";
inline constexpr const char* kDrawLimitStatus = "抽题次数已到上限，已停止出题";
inline constexpr const char* kNoTemplatesStatus = "题库中没有相应的题目";

class WordProblemGenerator {
public:
    // templates: the selectors' selectedTemplates; nouns: their nounPool. The bank, the host and
    // the random source must outlive the generator.
    WordProblemGenerator(GenerationHost& host, RandomSource& random, const QuestionBank& bank,
                         std::vector<int> templates, std::vector<NounEntry> nouns);
    WordProblemGenerator(GenerationHost& host, RandomSource& random, const QuestionBank& bank,
                         const WordProblemSelectors& selectors);

    void generate(const WordProblemRequest& request);

    // Why the last run ended before its count by itself (one of the status texts above); empty
    // when it reached its count or the user stopped it.
    const std::string& stopReason() const { return m_stopReason; }

    // When the bank could not be opened: shows why in the output box and ends the run.
    static void reportBankUnavailable(GenerationHost& host, const std::string& reason);

    // One problem made from a template: numbers drawn in the request's operand range, nouns from
    // the pool, the text shown with Chinese punctuation, and the formula, numbers and unit from
    // which its answer is computed (see WordProblemAnswer.h). With a formula the numbers are
    // drawn again (as far as the operand range allows) until they make a sensible story: every
    // number, every step of the formula and the answer above 0; the answer (and with whole
    // numbers every step) whole when the numbers are whole, unless the formula's own decimals
    // (π as 3.14) give it places.
    FilledWordProblem fill(const BankRecord& record, const WordProblemRequest& request);

private:
    GenerationHost& m_host;
    RandomSource& m_random;
    const QuestionBank& m_bank;
    std::vector<int> m_templates;
    std::vector<NounEntry> m_nouns;
    std::string m_stopReason;
};

// The notice shown when no template matches the difficulty: red centred bold title, then how to
// add templates and a few remarks, as RTF in code page 936.
std::string noTemplatesNoticeRtf();

// Every occurrence of an ASCII pattern replaced, its letters matched without regard to case.
std::string replaceAllIgnoringCase(std::string_view text, std::string_view asciiPattern,
                                   std::string_view replacement);
bool containsIgnoringCase(std::string_view text, std::string_view asciiPattern);

} // namespace pellumo::core
