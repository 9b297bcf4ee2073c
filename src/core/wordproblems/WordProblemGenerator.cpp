#include "core/wordproblems/WordProblemGenerator.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <variant>

#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/NumberHelpers.h"
#include "core/engine/RandomSource.h"
#include "core/render/OutputFont.h"
#include "core/render/RtfText.h"
#include "core/text/Gbk.h"
#include "core/wordproblems/ChinesePunctuation.h"
#include "core/wordproblems/QuestionBank.h"
#include "core/wordproblems/TemplateQuantities.h"
#include "core/wordproblems/WordProblemAnswer.h"
#include "core/wordproblems/WordProblemFormula.h"
#include "core/wordproblems/WordProblemSelectors.h"

namespace pellumo::core {

namespace {

// Draws of numbers tried for one template before it counts as impossible at these settings.
constexpr int kStoryAttempts = 1000;
// Fills of one drawn template that may all repeat problems of the sheet before the template counts
// as used up for the run.
constexpr int kDuplicateRetries = 20;
constexpr int kMixedDifficulty = 0; // "混合难度": every difficulty

char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool matchesAt(std::string_view text, std::size_t at, std::string_view pattern) {
    if (text.size() - at < pattern.size())
        return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (asciiUpper(text[at + i]) != asciiUpper(pattern[i]))
            return false;
    }
    return true;
}

std::string placeholder(std::string_view kind, int index) {
    return "<" + std::string(kind) + std::to_string(index) + ">";
}

// A noun of the category for the grade (or for every grade), drawn from the pool; nullptr when
// the pool has none.
const NounEntry* drawNoun(RandomSource& random, const std::vector<NounEntry>& nouns,
                          const std::string& category, int grade) {
    std::vector<const NounEntry*> candidates;
    for (const auto& noun : nouns) {
        if ((noun.grade == grade || noun.grade == kAllGrades) &&
            (noun.category == category || noun.category2 == category))
            candidates.push_back(&noun);
    }
    if (candidates.empty())
        return nullptr;
    const auto k = randomBetween(random, 1, static_cast<std::int64_t>(candidates.size()));
    return candidates[static_cast<std::size_t>(k - 1)];
}

// Whether a template's difficulty code is one the request asks for: its own list position, or
// any of the three with "混合难度".
bool difficultyMatches(int difficultyCode, int requested) {
    if (requested == kMixedDifficulty)
        return difficultyCode >= 0 && difficultyCode < static_cast<int>(kDifficultyNames.size());
    return difficultyCode + 1 == requested;
}

// The chosen templates of the request's difficulty (numbered by the bank), each once.
std::vector<int> templatesOfDifficulty(const QuestionBank& bank, const std::vector<int>& templates,
                                       int difficulty) {
    std::vector<int> found;
    for (const int number : templates) {
        const auto record = bank.record(number);
        if (record && difficultyMatches(record->difficulty, difficulty) && !hasDamagedText(*record) &&
            std::find(found.begin(), found.end(), number) == found.end())
            found.push_back(number);
    }
    return found;
}

// A record the run may fill: a template of the request's grade, difficulty and semester. A record
// number kept from before a change of the bank may now point to a noun, so the kind is checked
// too.
// A damaged record (see hasDamagedText) never reaches a sheet.
bool templateQualifies(const BankRecord& record, const WordProblemRequest& request) {
    return record.isTemplate() && record.grade == request.grade &&
           difficultyMatches(record.difficulty, request.difficulty) && record.semester == request.semester &&
           !hasDamagedText(record);
}

QuantityLimits limitsOf(const WordProblemRequest& request) {
    return {request.operandMinimum, request.operandMaximum, request.decimalPlaces,
            static_cast<double>(request.resultMinimum), static_cast<double>(request.resultMaximum)};
}

// The candidates that qualify for the request now, each once.
std::vector<int> qualifyingTemplates(const QuestionBank& bank, const std::vector<int>& numbers,
                                     const WordProblemRequest& request) {
    std::vector<int> found;
    for (const int number : numbers) {
        if (const auto record = bank.record(number); record && templateQualifies(*record, request))
            found.push_back(number);
    }
    return found;
}

// The templates in a new random order: a sheet uses each once before any comes again.
void shuffleDeck(std::vector<int>& deck, RandomSource& random) {
    for (std::size_t i = deck.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(randomBetween(random, 1, static_cast<std::int64_t>(i)) - 1);
        std::swap(deck[i - 1], deck[j]);
    }
}

} // namespace

std::string replaceAllIgnoringCase(std::string_view text, std::string_view asciiPattern,
                                   std::string_view replacement) {
    if (asciiPattern.empty())
        return std::string(text);
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        // Every pattern byte is ASCII, so a match can never begin inside a multi-byte character.
        if (matchesAt(text, at, asciiPattern)) {
            out += replacement;
            at += asciiPattern.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

bool containsIgnoringCase(std::string_view text, std::string_view asciiPattern) {
    for (std::size_t at = 0; at + asciiPattern.size() <= text.size(); ++at) {
        if (matchesAt(text, at, asciiPattern))
            return true;
    }
    return false;
}

std::string noTemplatesNoticeRtf() {
    const std::string paragraph = "\\pard\\sa200\\sl276\\slmult1";
    std::string rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0\\nouicompat\\deflang1033\\deflangfe2052"
                      "{\\fonttbl{\\f0\\fnil\\fcharset134 " +
                      rtfText(kDefaultFontName) +
                      ";}}\r\n"
                      "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                      "{\\*\\generator Riched20 10.0.18362}\\viewkind4\\uc1 \r\n";
    rtf += paragraph + "\\qc\\cf1\\b\\f0\\fs32\\lang2052 " +
           rtfText("题库中没有相应的题目，请先添加相应的题库后再出题") + "\\par\r\n";
    rtf += paragraph + "\\cf0\\b\\fs22 " + rtfText("添加方法：") + "\\b0\\par\r\n";
    rtf +=
        paragraph + " " + rtfText("  点击“操作”菜单中的“编辑题库”或在这里右击，选择“编辑题库”") + "\\par\r\n";
    rtf += paragraph + "\\b " + rtfText("有关说明：") + "\\b0\\par\r\n";
    rtf += paragraph + " " + rtfText("  1、本软件所有的功能，都能正常使用，且没有任何限制。") + "\\par\r\n";
    rtf +=
        paragraph + " " +
        rtfText("  2、本软件提供全套的计算题出题功能以及一年级相关的解决问题题库，其它年级的不免费提供。") +
        "\\par\r\n";
    rtf += paragraph + " " + rtfText("  3、其它年级的相关题库可以自行添加后再使用出题功能，方便快捷。") +
           "\\par\r\n";
    rtf += "}";
    return rtf;
}

WordProblemGenerator::WordProblemGenerator(RandomSource& random, const QuestionBank& bank,
                                           std::vector<int> templates, std::vector<NounEntry> nouns)
    : m_random(random), m_bank(bank), m_templates(std::move(templates)), m_nouns(std::move(nouns)) {}

WordProblemGenerator::WordProblemGenerator(RandomSource& random, const QuestionBank& bank,
                                           const WordProblemSelectors& selectors)
    : WordProblemGenerator(random, bank, selectors.selectedTemplates(), selectors.nounPool()) {}

std::string WordProblemGenerator::bankUnavailableRtf(const std::string& reason) {
    return std::string("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 ") +
           rtfText(kDefaultFontName) + ";}}\r\n\\pard\\sa200\\sl276\\slmult1\\b\\f0\\fs28 " +
           rtfText("题库不可用") + "\\b0\\par\r\n\\pard\\sa200\\sl276\\slmult1\\fs22 " + rtfText(reason) +
           "\\par\r\n}";
}

std::optional<FilledWordProblem> WordProblemGenerator::fill(const BankRecord& record,
                                                            const WordProblemRequest& request) {
    auto compiled = TemplateQuantities::compile(record);
    const auto* quantities = std::get_if<TemplateQuantities>(&compiled);
    if (!quantities)
        return std::nullopt; // rules the editor would not have saved: the template is not used
    auto numbers = quantities->draw(m_random, limitsOf(request), kStoryAttempts);
    if (!numbers)
        return std::nullopt;
    FilledWordProblem problem;
    problem.numbers = std::move(*numbers);
    std::string filled = record.text;
    for (int i = 1; i <= kPlaceholderIndexes; ++i) {
        if (quantities->uses(i))
            filled = replaceAllIgnoringCase(filled, placeholder("SZ", i),
                                            numberText(problem.numbers[static_cast<std::size_t>(i - 1)]));
    }
    const FormulaParts formula = splitFormula(normalizeFormula(record.formula));
    std::string unit = formula.unit;
    for (const auto& step : splitSteps(record.steps)) {
        const FormulaParts parts = splitFormula(normalizeFormula(step));
        problem.steps.push_back({parts.expression, parts.unit});
    }
    for (int i = 1; i <= kPlaceholderIndexes; ++i) {
        const std::string& category = record.nounCategory(i);
        if (trimBlanks(category).empty())
            continue;
        const NounEntry* noun = drawNoun(m_random, m_nouns, category, request.grade);
        if (!noun)
            continue;
        filled = replaceAllIgnoringCase(filled, placeholder("MC", i), noun->noun);
        filled = replaceAllIgnoringCase(filled, placeholder("DW", i), noun->unit);
        unit = replaceAllIgnoringCase(unit, placeholder("DW", i), noun->unit);
        for (auto& step : problem.steps)
            step.unit = replaceAllIgnoringCase(step.unit, placeholder("DW", i), noun->unit);
    }
    problem.text = toChinesePunctuation(filled);
    problem.formula = formula.expression;
    problem.unit = unit;
    return problem;
}

void WordProblemGenerator::generate(const WordProblemRequest& request, const RunControl& control) {
    m_stopReason.clear();
    m_skippedNotice.clear();

    // Damaged records are left out of the draws; the run names them once.
    if (const auto damaged = damagedRecordNumbers(*m_bank.snapshot()); !damaged.empty())
        m_skippedNotice = damagedRecordsSkippedNotice(damaged);
    const std::vector<int> candidates = templatesOfDifficulty(m_bank, m_templates, request.difficulty);
    if (candidates.empty()) {
        // A run that made nothing never says "出题完成".
        m_stopReason = kNoTemplatesStatus;
        return;
    }

    // Every template of the grade, semester and difficulty, dealt in a random order: none comes
    // twice before all have come. A template that cannot make a problem at these settings leaves
    // the deck for the rest of the run.
    std::vector<int> eligible = qualifyingTemplates(m_bank, candidates, request);
    std::vector<int> deck;
    std::set<std::string> made;
    std::string stopStatus;
    std::uint64_t bankVersion = m_bank.changeCount();
    if (eligible.empty())
        stopStatus = kNoMatchingTemplateStatus;

    int count = 0;
    std::int64_t draws = 0;
    while (stopStatus.empty()) {
        control.beat();
        if (control.stopRequested())
            break;
        if (request.maxDraws > 0 && draws >= request.maxDraws) {
            stopStatus = kDrawLimitStatus;
            break;
        }
        ++draws;
        if (const auto version = m_bank.changeCount(); version != bankVersion) {
            bankVersion = version;
            eligible = qualifyingTemplates(m_bank, eligible, request);
            std::erase_if(deck, [&](int n) {
                return std::find(eligible.begin(), eligible.end(), n) == eligible.end();
            });
        }
        if (eligible.empty()) {
            stopStatus = kNoMatchingTemplateStatus;
            break;
        }
        if (deck.empty()) {
            deck = eligible;
            shuffleDeck(deck, m_random);
        }
        const int number = deck.back();
        deck.pop_back();
        const auto record = m_bank.record(number);
        std::optional<FilledWordProblem> problem;
        if (record && templateQualifies(*record, request)) {
            problem = fill(*record, request);
            for (int retry = 0; problem && made.contains(problem->text) && retry < kDuplicateRetries; ++retry)
                problem = fill(*record, request);
        }
        if (!problem || made.contains(problem->text)) {
            // It cannot make a problem at these settings, or none that the sheet does not have.
            const bool usedUp = problem.has_value();
            std::erase(eligible, number);
            if (eligible.empty())
                stopStatus = usedUp ? kTemplatesUsedUpStatus : kNoUsableTemplateStatus;
            continue;
        }
        made.insert(problem->text);
        control.accept(wordProblemItem(*problem));
        if (++count >= request.problemCount)
            break;
    }
    m_stopReason = stopStatus;
}

} // namespace pellumo::core
