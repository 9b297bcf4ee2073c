#include "core/wordproblems/WordProblemGenerator.h"

#include <array>
#include <optional>

#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/NumberHelpers.h"
#include "core/engine/RandomSource.h"
#include "core/generation/GenerationHost.h"
#include "core/generation/RunSteps.h"
#include "core/render/OutputFont.h"
#include "core/render/RtfText.h"
#include "core/text/Gbk.h"
#include "core/wordproblems/ChinesePunctuation.h"
#include "core/wordproblems/QuestionBank.h"
#include "core/wordproblems/WordProblemAnswer.h"
#include "core/wordproblems/WordProblemFormula.h"
#include "core/wordproblems/WordProblemSelectors.h"

namespace pellumo::core {

namespace {

constexpr int kSubtractionRedraws = 200;
constexpr int kStoryRedraws = 1000;
constexpr int kOperationSubtract = 1;    // "减"
constexpr int kOperationAddSubtract = 2; // "加减"

// Whether the numbers drawn for <SZ1>… make a story of this operation possible: for "减" the
// first number is at least the sum of the others (what is taken away, one part after another),
// for "加减" at least the second. Other operations take any numbers.
bool subtractionStoryPossible(int operation,
                              const std::array<std::optional<double>, kPlaceholderIndexes + 1>& values) {
    if (!values[1])
        return true;
    double taken = 0;
    if (operation == kOperationSubtract) {
        for (int i = 2; i <= kPlaceholderIndexes; ++i)
            taken += values[static_cast<std::size_t>(i)].value_or(0);
    } else if (operation == kOperationAddSubtract) {
        taken = values[2].value_or(0);
    } else {
        return true;
    }
    return !lessThan(*values[1], taken);
}

// The drawn numbers as a list: <SZ1> at 0, up to the highest index drawn; 0 for a skipped index.
std::vector<double> numbersInOrder(const std::array<std::optional<double>, kPlaceholderIndexes + 1>& values) {
    std::vector<double> numbers;
    for (int i = kPlaceholderIndexes; i >= 1; --i) {
        if (values[static_cast<std::size_t>(i)]) {
            numbers.resize(static_cast<std::size_t>(i));
            break;
        }
    }
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = values[i + 1].value_or(0);
    return numbers;
}

// The value of an evaluable expression, or empty when it gives no number.
std::optional<double> valueOf(std::string_view expression) {
    const std::string text = ExpressionEvaluator::evaluate(expression);
    if (text.empty() || text.find_first_not_of("0123456789.-e+") != std::string::npos)
        return std::nullopt;
    return ExpressionEvaluator::leadingNumber(text);
}

// The decimal places of the numbers written in a formula ("3.14" has 2), added up: what they
// may add to an answer's places (π times a whole number has two).
int placesOfConstants(std::string_view expression) {
    int places = 0;
    for (std::size_t i = 0; i < expression.size(); ++i) {
        if (expression[i] == '<') {
            i = expression.find('>', i); // a placeholder's digit is no constant
            if (i == std::string_view::npos)
                break;
        } else if (expression[i] == '.') {
            while (i + 1 < expression.size() && expression[i + 1] >= '0' && expression[i + 1] <= '9') {
                ++places;
                ++i;
            }
        }
    }
    return places;
}

// Whether every step a pupil writes is above 0 (and, with wholeSteps, whole): each parenthesised
// group, and within the whole expression and each group every left-to-right partial result
// before a "+" or "-". So "<SZ1>+(<SZ1>-<SZ2>)" ("together, the second child has fewer") needs
// <SZ1> > <SZ2>, and "(<SZ2>/<SZ1>)*<SZ3>" ("at this speed") a whole speed.
bool everyStepSensible(std::string_view expression, bool wholeSteps) {
    const auto sensible = [wholeSteps](std::string_view step) {
        const auto value = valueOf(step);
        return value && isPositive(*value) && (!wholeSteps || nearlyEqual(*value, roundHalfUp(*value, 0)));
    };
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < expression.size(); ++i) {
        const char c = expression[i];
        if (c == '(') {
            starts.push_back(i + 1);
        } else if (c == ')' && starts.size() > 1) {
            if (!sensible(expression.substr(starts.back(), i - starts.back())))
                return false;
            starts.pop_back();
        } else if ((c == '+' || c == '-') && i > starts.back()) {
            // A sign right after an operator or a bracket is a unary sign, not a step.
            const auto before = expression.find_last_not_of(' ', i - 1);
            if (before == std::string_view::npos || before < starts.back())
                continue;
            const char b = expression[before];
            if (((b >= '0' && b <= '9') || b == ')' || b == '.') &&
                !sensible(expression.substr(starts.back(), i - starts.back())))
                return false;
        }
    }
    return sensible(expression);
}

// Whether the numbers drawn for a template with a formula tell a sensible story: every number
// and every step above 0 (nobody buys 0 pencils or has -2 left), and an answer that pupils can
// write: whole when the numbers are whole, unless the formula's own decimals (π as 3.14) give it
// places; decimal numbers may give twice their places (a product of two of them). Percentages
// of whole quantities are whole as well, as textbook problems choose them.
bool sensibleStory(const std::string& expression,
                   const std::array<std::optional<double>, kPlaceholderIndexes + 1>& values,
                   const std::vector<double>& numbers, int decimalPlaces) {
    for (const auto& value : values) {
        if (value && !isPositive(*value))
            return false;
    }
    const int numberPlaces = decimalPlaces < 0 ? 12 : 2 * decimalPlaces;
    const int places = numberPlaces + placesOfConstants(expression);
    // Steps inside a percentage ("1-20%" is 0.8) are no whole numbers either.
    const bool wholeSteps = places == 0 && expression.find('%') == std::string::npos;
    const std::string evaluable = evaluableFormula(expression, numbers);
    const auto answer = valueOf(evaluable);
    return answer && everyStepSensible(evaluable, wholeSteps) &&
           nearlyEqual(*answer, roundHalfUp(*answer, places));
}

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

// The answer space that follows a problem.
std::string answerSpace(int blankLineMode, int stepCount) {
    switch (blankLineMode) {
    case 0: {
        std::string box(10, ' ');
        for (int i = 0; i < stepCount; ++i)
            box += "□○";
        return box + "□=□\r\n\r\n";
    }
    case 1:
        return "\r\n" + std::string(10, ' ') + std::string(17, '_') + "\r\n\r\n";
    case 2:
    case 3:
    case 4:
    case 5:
        return rowEndText(blankLineMode).substr(2);
    default:
        return {};
    }
}

// The finishing step of a run that made no worksheet: no copy.
void finishWithoutCopy(GenerationHost& host, const std::string& status) {
    host.settleDisplay();
    host.setStatus(status);
    auto& flags = host.state().flags;
    flags.generationRunning = false;
    flags.generationFinished = true;
    host.setGenerateCaption("生成");
    host.focusOutput();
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

// The chosen templates of the request's difficulty (numbered by the bank).
std::vector<int> templatesOfDifficulty(const QuestionBank& bank, const std::vector<int>& templates,
                                       int difficulty) {
    std::vector<int> found;
    for (const int number : templates) {
        const auto record = bank.record(number);
        if (record && record->difficulty + 1 == difficulty && !hasDamagedText(*record))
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
           record.difficulty + 1 == request.difficulty && record.semester == request.semester &&
           !hasDamagedText(record);
}

// The problem numbered on the worksheet, the answer space of the blank-line mode after it, and
// its item.
void appendProblem(ProgramState& state, int number, const FilledWordProblem& problem,
                   const WordProblemRequest& request) {
    state.worksheet.append(std::to_string(number) + "." + problem.text + "\r\n");
    state.worksheet.append(answerSpace(request.blankLineMode, request.stepCount));
    state.items.push_back(wordProblemItem(problem));
}

bool anyTemplateQualifies(const QuestionBank& bank, const std::vector<int>& numbers,
                          const WordProblemRequest& request) {
    for (const int number : numbers) {
        if (const auto record = bank.record(number); record && templateQualifies(*record, request))
            return true;
    }
    return false;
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

WordProblemGenerator::WordProblemGenerator(GenerationHost& host, RandomSource& random,
                                           const QuestionBank& bank, std::vector<int> templates,
                                           std::vector<NounEntry> nouns)
    : m_host(host), m_random(random), m_bank(bank), m_templates(std::move(templates)),
      m_nouns(std::move(nouns)) {}

WordProblemGenerator::WordProblemGenerator(GenerationHost& host, RandomSource& random,
                                           const QuestionBank& bank, const WordProblemSelectors& selectors)
    : WordProblemGenerator(host, random, bank, selectors.selectedTemplates(), selectors.nounPool()) {}

void WordProblemGenerator::reportBankUnavailable(GenerationHost& host, const std::string& reason) {
    host.showRichText("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 " +
                      rtfText(kDefaultFontName) + ";}}\r\n\\pard\\sa200\\sl276\\slmult1\\b\\f0\\fs28 " +
                      rtfText("题库不可用") + "\\b0\\par\r\n\\pard\\sa200\\sl276\\slmult1\\fs22 " +
                      rtfText(reason) + "\\par\r\n}");
    finishWithoutCopy(host, "题库不可用");
}

FilledWordProblem WordProblemGenerator::fill(const BankRecord& record, const WordProblemRequest& request) {
    const std::string& text = record.text;
    const auto minimum = static_cast<std::int64_t>(request.operandMinimum);
    const auto maximum = static_cast<std::int64_t>(request.operandMaximum);
    const std::string expression = splitFormula(record.formula).expression;
    std::array<std::optional<double>, kPlaceholderIndexes + 1> values{};
    FilledWordProblem problem;
    const auto drawNumbers = [&] {
        for (int i = 1; i <= kPlaceholderIndexes; ++i) {
            if (!containsIgnoringCase(text, placeholder("SZ", i)))
                continue;
            double value = digitwiseRandom(m_random, minimum, maximum, request.decimalPlaces, true);
            // With a random count of places the drawn number keeps its places; rounding to -1
            // places would make every number a multiple of ten.
            if (request.decimalPlaces >= 0)
                value = roundHalfUp(value, request.decimalPlaces);
            values[static_cast<std::size_t>(i)] = value;
        }
        problem.numbers = numbersInOrder(values);
    };
    drawNumbers();
    if (expression.empty()) {
        // A subtraction story must not take away more than there is: numbers are drawn again
        // until the first one covers what the story subtracts, as far as the operand range allows.
        for (int redraw = 0;
             redraw < kSubtractionRedraws && !subtractionStoryPossible(record.operation, values); ++redraw)
            drawNumbers();
    } else {
        for (int redraw = 0; redraw < kStoryRedraws &&
                             !sensibleStory(expression, values, problem.numbers, request.decimalPlaces);
             ++redraw)
            drawNumbers();
    }
    std::string filled = text;
    for (int i = 1; i <= kPlaceholderIndexes; ++i) {
        if (const auto& value = values[static_cast<std::size_t>(i)])
            filled = replaceAllIgnoringCase(filled, placeholder("SZ", i), numberText(*value));
    }
    std::string unit = splitFormula(record.formula).unit;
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
    }
    problem.text = toChinesePunctuation(filled);
    problem.formula = expression;
    problem.unit = unit;
    return problem;
}

void WordProblemGenerator::generate(const WordProblemRequest& request) {
    m_stopReason.clear();
    auto& state = m_host.state();
    state.flags.generationFinished = false;

    // Damaged records are left out of the draws; the run names them once.
    if (const auto damaged = damagedRecordNumbers(*m_bank.snapshot()); !damaged.empty())
        m_host.showRunMessage(damagedRecordsSkippedNotice(damaged));
    const std::vector<int> candidates = templatesOfDifficulty(m_bank, m_templates, request.difficulty);
    if (candidates.empty()) {
        // A run that made nothing never says "出题完成".
        m_host.showRichText(noTemplatesNoticeRtf());
        m_stopReason = kNoTemplatesStatus;
        finishWithoutCopy(m_host, m_stopReason);
        return;
    }

    const auto anyQualifies = [&] { return anyTemplateQualifies(m_bank, candidates, request); };

    std::string stopStatus;
    std::uint64_t bankVersion = m_bank.changeCount();
    if (!anyQualifies())
        stopStatus = kNoMatchingTemplateStatus;

    int made = 0;
    std::int64_t draws = 0;
    while (stopStatus.empty()) {
        m_host.processEvents();
        if (state.flags.generationFinished)
            break;
        if (request.maxDraws > 0 && draws >= request.maxDraws) {
            stopStatus = kDrawLimitStatus;
            break;
        }
        ++draws;
        if (const auto version = m_bank.changeCount(); version != bankVersion) {
            bankVersion = version;
            if (!anyQualifies()) {
                stopStatus = kNoMatchingTemplateStatus;
                break;
            }
        }
        const auto k = randomBetween(m_random, 1, static_cast<std::int64_t>(candidates.size()));
        const auto record = m_bank.record(candidates[static_cast<std::size_t>(k - 1)]);
        if (!record || !templateQualifies(*record, request))
            continue;

        appendProblem(state, ++made, fill(*record, request), request);
        if (made >= request.problemCount)
            break;
    }

    m_host.showWorksheet(RenderStyle::Plain);
    m_stopReason = stopStatus;
    if (stopStatus.empty()) {
        finishRun(m_host);
    } else {
        finishWithoutCopy(m_host, stopStatus);
    }
}

} // namespace pellumo::core
