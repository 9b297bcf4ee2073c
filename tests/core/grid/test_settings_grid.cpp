// The settings panel over a grid of its choices, set through the panel model as a user sets the
// window's controls, then checked and run as the generate command runs them (headless, with an
// stall limit). Every combination must end in one of three ways: the run completes its count,
// the checks refuse it before it starts with a message, or the stall rule ends it because no
// further distinct exercise can be found. No exercise may divide by zero, and no number of an
// exercise may be negative unless the result range allows negative results.
//
// Every accepted exercise is recorded as an item: the items stand in the worksheet in order, each
// answer is right (the value, the hidden number that makes the equation exact, the comparison's
// sign, the column's result and partial products, the quotient and remainder of a division), with
// powers expanded to products and fractions evaluated as numbers, and no two exercises of a row
// touch.
//
// The grid is sampled with fixed seeds: every formula kind with every number type and the step
// counts 1, 2 and 10, each cell with a set of random choices for the other controls (the
// carrying, borrowing and division lists and "排除简单题" among them).

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/calculation/SheetRecording.h"
#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/Fraction.h"
#include "core/engine/NumberHelpers.h"
#include "core/engine/RandomSource.h"
#include "core/engine/RemainderAnswer.h"
#include "core/generation/GenerationRun.h"
#include "core/generation/HeadlessHost.h"
#include "core/kinds/KindCatalog.h"
#include "core/settings/CurriculumChoices.h"
#include "core/settings/PanelModel.h"
#include "core/settings/SettingsTables.h"
#include "core/settings/SettingsValidation.h"

using namespace pellumo::core;

namespace {

constexpr int kSamplesPerCell = 20;
constexpr std::int64_t kAttemptLimit = 800;
constexpr int kExerciseCountIndex = 0; // "10道"

// Records the text that each accepted exercise added to the worksheet (shown after each one).
class RecordingHost : public HeadlessHost {
public:
    RecordingHost() {
        onShown = [this](const std::string& added) { this->added.push_back(added); };
    }
    std::vector<std::string> added;
};

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A power written out as the product it stands for: "3的平方" "(3*3)", "0.2的立方" "(0.2*0.2*0.2)",
// "2的4次方" "(2*2*2*2)", a filled-in base "(3)的平方" "((3)*(3))", a filled-in exponent
// "10的(3)次方" "(10*10*10)".
std::string expandPowers(std::string text) {
    static const std::regex power(R"((\([0-9./]+\)|[0-9.]+)的(平方|立方|\(?([0-9]+)\)?次方))");
    std::smatch m;
    while (std::regex_search(text, m, power)) {
        const int exponent = m[2] == "平方" ? 2 : m[2] == "立方" ? 3 : std::stoi(m[3]);
        std::string product = "(" + m[1].str();
        for (int i = 1; i < exponent; ++i)
            product += "*" + m[1].str();
        text.replace(static_cast<std::size_t>(m.position(0)), static_cast<std::size_t>(m.length(0)),
                     product + ")");
    }
    return text;
}

// Display signs and layout marks back to the evaluator's ASCII. A fraction's bar "/" binds
// tighter than any operation, so each fraction is put in parentheses before "÷" becomes "/".
std::string toAscii(std::string text) {
    static const std::regex fraction(R"(([0-9]+)/([0-9]+))");
    text = expandPowers(std::regex_replace(text, fraction, "($1/$2)"));
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{{"＋", "+"},
                                                                                   {"－", "-"},
                                                                                   {"×", "*"},
                                                                                   {"÷", "/"},
                                                                                   {"（", "("},
                                                                                   {"）", ")"},
                                                                                   {"\\ulnone", " "},
                                                                                   {"\\ul", " "},
                                                                                   {"\r", " "},
                                                                                   {"\n", " "}})
        text = replaceAll(text, from, to);
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A written divisor of zero: "/" then blanks then a number whose value is 0 ("0", "0.0").
bool dividesByWrittenZero(const std::string& ascii) {
    for (std::size_t at = ascii.find('/'); at != std::string::npos; at = ascii.find('/', at + 1)) {
        std::size_t p = at + 1;
        while (p < ascii.size() && ascii[p] == ' ')
            ++p;
        const std::size_t start = p;
        while (p < ascii.size() && (isDigit(ascii[p]) || ascii[p] == '.'))
            ++p;
        if (p > start && std::stod(ascii.substr(start, p - start)) == 0)
            return true;
    }
    return false;
}

// A number below -tolerance written with its own minus sign: "-" at the start or right after an
// operator, "(", "=" or "○" (an answer, or the other side of an equation or a comparison).
bool writesNegativeNumber(const std::string& ascii, double tolerance) {
    char previous = '(';
    for (std::size_t i = 0; i < ascii.size(); ++i) {
        const char c = ascii[i];
        if (c == ' ')
            continue;
        if (c == '-' && std::string_view("(+-*/=").find(previous) != std::string_view::npos &&
            ExpressionEvaluator::leadingNumber(std::string_view(ascii).substr(i)) < -tolerance)
            return true;
        previous = ascii.compare(i, 3, "○") == 0 ? '=' : c;
    }
    return false;
}

// The pieces of an exercise that the evaluator can read: split at "=", "○" and wide gaps.
std::vector<std::string> evaluablePieces(const std::string& ascii) {
    std::vector<std::string> pieces;
    std::string current;
    const std::string text = replaceAll(replaceAll(ascii, "○", "="), "  ", "=");
    for (const char c : text + "=") {
        if (c == '=') {
            if (!ExpressionEvaluator::evaluate(current).empty())
                pieces.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    return pieces;
}

struct Choice {
    int formulaKind = 0;
    int stepIndex = 0;
    int numberType = 0;
    int precision = 0;
    bool operandRange = true;
    int operandMinimum = 0;
    int operandMaximum = 0;
    bool resultRange = false;
    int resultMinimum = 0;
    int resultMaximum = 0;
    int operations = 1; // bits: + - * /
    std::array<int, 8> operandKinds{};
    bool integerQuotient = false;
    bool parentheses = false;
    int parenthesesMode = 0;
    bool brackets = false;
    int difficulty = 0;
    int blankLines = 6;
    int carryRule = 0;
    int borrowRule = 0;
    int divisionMode = 0;
    bool excludeEasy = false;

    std::string describe() const {
        std::ostringstream out;
        out << "kind " << formulaKind << ", steps " << stepIndex + 1 << ", number type " << numberType
            << ", precision " << precision << ", operands " << (operandRange ? "on " : "off ")
            << operandMinimum << ".." << operandMaximum << ", results " << (resultRange ? "on " : "off ")
            << resultMinimum << ".." << resultMaximum << ", operations " << operations << ", kinds";
        for (const int k : operandKinds)
            out << ' ' << k;
        out << ", integer quotient " << integerQuotient << ", parentheses " << parentheses << " mode "
            << parenthesesMode << ", brackets " << brackets << ", difficulty " << difficulty
            << ", blank lines " << blankLines << ", carry " << carryRule << ", borrow " << borrowRule
            << ", division " << divisionMode << ", exclude easy " << excludeEasy;
        return out.str();
    }
};

// A few maxima for the operand and result ranges: "9", "10", "100", "1000", "10000" and the last.
int pickMaximum(std::mt19937& rng) {
    const int last = static_cast<int>(maximumEntries().size()) - 1;
    const std::array<int, 6> few{0, 1, 2, 3, 4, last};
    return few[std::uniform_int_distribution<std::size_t>(0, few.size() - 1)(rng)];
}

Choice drawChoice(std::mt19937& rng, int kind, int stepIndex, int numberType) {
    auto any = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    Choice c;
    c.formulaKind = kind;
    c.stepIndex = stepIndex;
    c.numberType = numberType;
    c.precision = any(8);
    c.operandRange = any(4) != 0;
    c.operandMinimum = any(static_cast<int>(operandMinimumEntries().size()));
    c.operandMaximum = pickMaximum(rng);
    c.resultRange = any(2) == 0;
    c.resultMinimum = any(static_cast<int>(resultMinimumEntries().size()));
    c.resultMaximum = pickMaximum(rng);
    c.operations = any(16);
    for (auto& k : c.operandKinds)
        k = any(8);
    c.integerQuotient = any(2) == 0;
    c.parentheses = any(2) == 0;
    c.parenthesesMode = any(4);
    c.brackets = any(2) == 0;
    c.difficulty = any(5);
    c.blankLines = any(7);
    c.carryRule = any(3);
    c.borrowRule = any(3);
    c.divisionMode = any(3);
    c.excludeEasy = any(2) == 0;
    return c;
}

// Sets the panel through user events, in the order a teacher works down the panel. An event on a
// disabled control is refused, as the window offers none; the choice then simply does not apply.
void applyToPanel(PanelModel& panel, const Choice& c) {
    auto selectWithin = [&panel](Control list, int index) {
        const int size = static_cast<int>(panel.entries(list).size());
        if (size > 0)
            panel.select(list, index % size);
    };
    panel.select(Control::NumberType, c.numberType);
    selectWithin(Control::Precision, c.precision);
    panel.select(Control::FormulaKind, c.formulaKind);
    selectWithin(Control::Difficulty, c.difficulty);
    panel.select(Control::StepCount, c.stepIndex);
    panel.setCheckedByUser(Control::OperandRangeCheck, c.operandRange);
    panel.select(Control::OperandMinimum, c.operandMinimum);
    panel.select(Control::OperandMaximum, c.operandMaximum);
    panel.setCheckedByUser(Control::ResultRangeCheck, c.resultRange);
    panel.select(Control::ResultMinimum, c.resultMinimum);
    panel.select(Control::ResultMaximum, c.resultMaximum);
    const std::array<Control, 4> boxes{Control::AdditionCheck, Control::SubtractionCheck,
                                       Control::MultiplicationCheck, Control::DivisionCheck};
    for (int i = 0; i < 4; ++i)
        panel.setCheckedByUser(boxes[static_cast<std::size_t>(i)], (c.operations >> i & 1) != 0);
    for (std::size_t i = 0; i < 8; ++i)
        selectWithin(operandKindControls()[i], c.operandKinds[i]);
    panel.setCheckedByUser(Control::IntegerQuotientCheck, c.integerQuotient);
    panel.setCheckedByUser(Control::ParenthesesCheck, c.parentheses);
    selectWithin(Control::ParenthesesMode, c.parenthesesMode);
    panel.setCheckedByUser(Control::BracketsCheck, c.brackets);
    selectWithin(Control::CarryRule, c.carryRule);
    selectWithin(Control::BorrowRule, c.borrowRule);
    selectWithin(Control::DivisionMode, c.divisionMode);
    panel.setCheckedByUser(Control::ExcludeEasyCheck, c.excludeEasy);
    panel.select(Control::ExerciseCount, kExerciseCountIndex);
    panel.select(Control::BlankLines, c.blankLines);
}

enum class Outcome { Refused, Completed, AttemptLimit };

struct RunResult {
    Outcome outcome = Outcome::Refused;
    std::string refusal; // the refusal's message
    std::vector<std::string> failures;
};

double numberOf(const std::string& text) {
    return std::stod(text);
}

// The value of an answer: a number, or a fraction ("7/6", "1又1/6").
double answerValue(const std::string& answer) {
    if (const auto fraction = Fraction::parse(answer))
        return fraction->value();
    return numberOf(answer);
}

// A fractional answer stands in lowest terms, improper above 1, as Fraction writes it.
bool fractionInLowestTerms(const std::string& answer) {
    if (answer.find('/') == std::string::npos)
        return true;
    const auto fraction = Fraction::parse(answer);
    return fraction && fraction->text() == answer;
}

// A remainder answer "q……r" of dividend ÷ divisor: dividend = q × divisor + r with 0 <= r <
// divisor, and r above 0 unless `zeroAllowed`.
bool remainderRight(const std::string& dividend, const std::string& divisor, const std::string& answer,
                    bool zeroAllowed) {
    const auto written = parseRemainderAnswer(answer);
    const std::int64_t a = std::stoll(dividend), b = std::stoll(divisor);
    const QuotientWithRemainder qr = written ? *written : QuotientWithRemainder{std::stoll(answer), 0};
    const bool remainderInRange = qr.remainder >= (zeroAllowed ? 0 : 1) && qr.remainder < b;
    return a == qr.quotient * b + qr.remainder && remainderInRange && qr.quotient >= 0 &&
           (written.has_value() == (qr.remainder != 0)) && dividend == std::to_string(a) &&
           divisor == std::to_string(b);
}

// Every answer is right: the value of the exercise, the number that makes the equation exact, the
// sign of the comparison, the column's result and its partial products.
// Fractions and powers are checked through their values, a fractional answer also for being in
// lowest terms; a division with a remainder by dividend = quotient × divisor + remainder.
void checkAnswers(const SheetItems& items, int divisionMode, std::vector<std::string>& failures) {
    for (const SheetItem& item : items) {
        const std::string ascii = toAscii(item.text);
        const auto fail = [&](const std::string& why) {
            failures.push_back(why + ": " + item.text + " answered " + item.answer);
        };
        if (item.answer.empty()) {
            fail("no answer");
            continue;
        }
        if (!fractionInLowestTerms(item.answer))
            fail("fraction not in lowest terms");
        switch (item.placement) {
        case AnswerPlacement::AfterEquals:
            if (item.answer.find(kRemainderMark) != std::string::npos) {
                // Only "a÷b=" of whole numbers, and only where the division list asks for remainders.
                static const std::regex division("([0-9]+)÷([0-9]+)=");
                std::smatch m;
                if (divisionMode != DivisionMode::Remainder || !std::regex_match(item.text, m, division) ||
                    !remainderRight(m[1], m[2], item.answer, false))
                    fail("wrong remainder");
            } else if (std::abs(ExpressionEvaluator::value(replaceAll(ascii, "=", "")) -
                                answerValue(item.answer)) > kTolerance) {
                fail("wrong value");
            }
            break;
        case AnswerPlacement::HiddenNumber: {
            const std::string filled = toAscii(replaceAll(
                replaceAll(item.text, "(  )", "(" + item.answer + ")"), "x", "(" + item.answer + ")"));
            const auto equals = filled.find('=');
            if (equals == std::string::npos ||
                std::abs(ExpressionEvaluator::value(filled.substr(0, equals)) -
                         ExpressionEvaluator::value(filled.substr(equals + 1))) > kTolerance)
                fail("equation not exact");
            break;
        }
        case AnswerPlacement::VerticalDivision:
            // "整除" exact, "有余数" a remainder of at least 1, "不限" either.
            if (item.operands.size() != 2 ||
                !remainderRight(item.operands[0], item.operands[1], item.answer,
                                divisionMode != DivisionMode::Remainder) ||
                (divisionMode == DivisionMode::Exact &&
                 item.answer.find(kRemainderMark) != std::string::npos))
                fail("wrong division");
            break;
        case AnswerPlacement::ComparisonSign: {
            const auto blank = ascii.find("○");
            const double left = ExpressionEvaluator::value(ascii.substr(0, blank));
            const double right = ExpressionEvaluator::value(ascii.substr(blank + std::string("○").size()));
            const std::string sign =
                left - right < -kTolerance ? "<" : (left - right > kTolerance ? ">" : "=");
            if (sign != item.answer)
                fail("wrong sign");
            break;
        }
        case AnswerPlacement::VerticalForm: {
            if (item.operands.size() != item.operators.size() + 1) {
                fail("operators do not match the operands");
                break;
            }
            double value = numberOf(item.operands[0]);
            for (std::size_t i = 0; i < item.operators.size(); ++i) {
                const double n = numberOf(item.operands[i + 1]);
                value = item.operators[i] == "＋"   ? value + n
                        : item.operators[i] == "－" ? value - n
                                                    : value * n;
            }
            if (std::abs(value - numberOf(item.answer)) > kTolerance * std::max(1.0, std::abs(value)))
                fail("wrong column result");
            if (!item.partialProducts.empty()) {
                // Without points: the partial products, each shifted by its digit, add up to the
                // product of the digit strings. The numbers above the last stand for their product
                // as an answer writes it.
                double above = 1;
                for (std::size_t i = 0; i + 1 < item.operands.size(); ++i)
                    above *= numberOf(item.operands[i]);
                const double multiplicand = numberOf(replaceAll(answerText(above), ".", ""));
                const double multiplier = numberOf(replaceAll(item.operands.back(), ".", ""));
                double sum = 0, shift = 1;
                for (const std::string& partial : item.partialProducts) {
                    sum += numberOf(partial) * shift;
                    shift *= 10;
                }
                const double product = multiplicand * multiplier;
                if (std::abs(sum - product) > std::max(0.5, std::abs(product) * 1e-12))
                    fail("partial products do not add up");
            }
            break;
        }
        default:
            fail("unexpected placement");
        }
    }
}

// No two exercises of a row touch: after each item's text (and its "=") at least two spaces or
// the end of the line.
void checkCellsApart(const std::string& worksheet, const SheetItems& items,
                     std::vector<std::string>& failures) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto found = worksheet.find(items[i].text, at);
        if (found == std::string::npos) {
            failures.push_back("item not in the worksheet, in order: " + items[i].text);
            return;
        }
        at = found + items[i].text.size();
        std::size_t spaces = 0;
        while (at + spaces < worksheet.size() && worksheet[at + spaces] == ' ')
            ++spaces;
        const bool lineEnds = at + spaces == worksheet.size() || worksheet[at + spaces] == '\r';
        if (!lineEnds && spaces < 2)
            failures.push_back("exercises run together: " +
                               worksheet.substr(found, items[i].text.size() + 12));
    }
}

// The numbers and operators of a vertical-form block match the items of its columns: the first
// row the first numbers, every later row each column's operator and its next number (the last
// row underlined). A division block: a blank quotient line over "divisor)dividend" per column.
void checkBlockColumns(const std::string& block, const SheetItem* columns, std::size_t count,
                       std::vector<std::string>& failures) {
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    for (std::size_t end = block.find("\r\n"); end != std::string::npos; end = block.find("\r\n", start)) {
        std::string line =
            replaceAll(replaceAll(block.substr(start, end - start), "\\ulnone", " "), "\\ul", " ");
        std::vector<std::string> words;
        std::istringstream in(line);
        for (std::string word; in >> word;)
            words.push_back(word);
        if (!words.empty())
            rows.push_back(words);
        start = end + 2;
    }
    const auto mismatch = [&](const std::string& what) { failures.push_back(what + ": " + block); };
    if (columns[0].placement == AnswerPlacement::VerticalDivision) {
        // The quotient line holds only its underline, so the one line with words is the dividends'.
        if (rows.size() != 1 || rows[0].size() != count)
            return mismatch("division block does not match its items");
        for (std::size_t c = 0; c < count; ++c)
            if (columns[c].placement != AnswerPlacement::VerticalDivision ||
                rows[0][c] != columns[c].operands[1] + ")" + columns[c].operands[0])
                return mismatch("division block does not match its items");
        return;
    }
    if (rows.size() != columns[0].operands.size())
        return mismatch("block rows do not match its items");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::size_t perColumn = r == 0 ? 1 : 2;
        if (rows[r].size() != perColumn * count)
            return mismatch("block row does not match its items");
        for (std::size_t c = 0; c < count; ++c) {
            const SheetItem& column = columns[c];
            const bool right = column.placement == AnswerPlacement::VerticalForm &&
                               column.operands.size() == rows.size() &&
                               rows[r][perColumn * c + perColumn - 1] == column.operands[r] &&
                               (r == 0 || rows[r][2 * c] == column.operators[r - 1]);
            if (!right)
                return mismatch(r + 1 == rows.size() ? "operator row does not match its items"
                                                     : "block row does not match its items");
        }
    }
}

// The generate command's checks in its order, then the generation path.
RunResult runAsGenerateCommand(PanelModel& panel, std::uint64_t seed) {
    RunResult result;
    const GenerateCheck check = checkGenerateCommand(panel);
    if (check.refusal) {
        if (check.refusal->message.empty())
            result.failures.push_back("a refusal without a message");
        result.outcome = Outcome::Refused;
        result.refusal = check.refusal->message;
        return result;
    }
    const GenerationSettings& settings = check.settings;

    RecordingHost host;
    host.state().flags.generationRunning = true;
    RandomSource rng(seed);
    GenerationRun run(host, rng);
    run.setStallLimit(kAttemptLimit);
    run.setStallAdvice(stallAdvice(settings));
    const RunSummary summary = run.run(requestForSettings(settings));
    const int kind = settings.formulaKind;
    const int accepted = summary.made;
    const bool limit = summary.end == RunEnd::Stalled;

    if (host.state().flags.generationRunning || !host.state().flags.generationFinished ||
        host.caption != "生成" || host.status.empty())
        result.failures.push_back("the run did not finish cleanly (status \"" + host.status + "\")");
    if (accepted == 0 && host.status.starts_with("出题完成"))
        result.failures.push_back("a run that made nothing says it is done");
    // Vertical-form blocks are whole rows, so a run may make up to a row less one more than asked.
    const int extra = kind == FormulaKind::VerticalForm ? settings.exercisesPerRow - 1 : 0;
    if (accepted >= settings.exerciseCount && accepted <= settings.exerciseCount + extra && !limit) {
        result.outcome = Outcome::Completed;
    } else if (limit && accepted < settings.exerciseCount) {
        result.outcome = Outcome::AttemptLimit;
        if (host.status != summary.message || summary.message.empty())
            result.failures.push_back("a stalled run does not say so: " + host.status);
    } else {
        result.failures.push_back("made " + std::to_string(accepted) + " of " +
                                  std::to_string(settings.exerciseCount) + " exercises, limit " +
                                  std::to_string(limit));
    }

    // The items and the worksheet hold the same exercises, and every answer is right.
    const SheetItems& items = host.state().items;
    checkAnswers(items, settings.divisionMode, result.failures);
    if (kind == FormulaKind::VerticalForm) {
        const auto perRow = static_cast<std::size_t>(settings.exercisesPerRow);
        if (items.size() != host.added.size() * perRow)
            result.failures.push_back("vertical form: items do not match the blocks");
        else
            for (std::size_t b = 0; b < host.added.size(); ++b)
                checkBlockColumns(host.added[b], &items[b * perRow], perRow, result.failures);
    } else {
        if (items.size() != host.added.size())
            result.failures.push_back("items do not match the exercises shown");
        checkCellsApart(host.state().worksheet.text(), items, result.failures);
    }

    // Without a result range, or with one from "负数至", a later subtraction may go below zero.
    const bool negativeAllowed = settings.resultMaximum <= 0 || settings.resultMinimum < 0;
    for (const std::string& added : host.added) {
        const std::string ascii = toAscii(added);
        if (dividesByWrittenZero(ascii))
            result.failures.push_back("divides by zero: " + added);
        for (const std::string& piece : evaluablePieces(ascii)) {
            const std::string value = ExpressionEvaluator::evaluate(piece);
            if (value == "NaN" || value.find("Infinity") != std::string::npos)
                result.failures.push_back("divides by zero: " + added);
        }
        if (!negativeAllowed && writesNegativeNumber(ascii, kTolerance))
            result.failures.push_back("negative number: " + added);
        // The numbers of a calculation exercise are drawn from the operand range: only its answer
        // may be negative.
        const bool calculation =
            kind == FormulaKind::Plain || kind == FormulaKind::Equation || kind == FormulaKind::FillInBlank;
        if (calculation && writesNegativeNumber(ascii.substr(0, ascii.find('=')), kTolerance))
            result.failures.push_back("negative operand: " + added);
    }
    return result;
}

struct Cell {
    int formulaKind;
    int stepIndex;
    int numberType;
};

std::vector<Cell> allCells() {
    std::vector<Cell> cells;
    for (int kind = 0; kind < static_cast<int>(formulaKindEntries().size()); ++kind)
        for (const int steps : {1, 2, 10})
            for (int type = 0; type < static_cast<int>(numberTypeEntries().size()); ++type)
                cells.push_back({kind, steps - 1, type});
    return cells;
}

class SettingsGrid : public ::testing::TestWithParam<int> {};

TEST_P(SettingsGrid, everyCombination_completesOrIsRefusedOrStopsAtTheLimit_withSoundExercises) {
    const int kind = GetParam();
    std::map<Outcome, int> outcomes;
    std::map<std::string, int> refusals;
    int combinations = 0;
    for (const Cell& cell : allCells()) {
        if (cell.formulaKind != kind)
            continue;
        std::mt19937 rng(static_cast<unsigned>(1000 * kind + 100 * cell.stepIndex + cell.numberType));
        for (int sample = 0; sample < kSamplesPerCell; ++sample) {
            const Choice choice = drawChoice(rng, cell.formulaKind, cell.stepIndex, cell.numberType);
            PanelModel panel;
            applyToPanel(panel, choice);
            const RunResult result = runAsGenerateCommand(panel, rng());
            ++combinations;
            ++outcomes[result.outcome];
            if (!result.refusal.empty())
                ++refusals[result.refusal];
            for (const std::string& failure : result.failures)
                ADD_FAILURE() << failure << "\n  with " << choice.describe();
        }
    }
    std::cout << "kind " << kind << ": " << combinations << " combinations, " << outcomes[Outcome::Completed]
              << " completed, " << outcomes[Outcome::Refused] << " refused, "
              << outcomes[Outcome::AttemptLimit] << " at the attempt limit\n";
    for (const auto& [message, count] : refusals)
        std::cout << "  refused " << count << "x: " << message << "\n";
}

// The formula kinds of the calculation generators; the kinds drawn through the kind catalog (用字母表示数,
// 数的分与合 on) read their own settings, not the panel's, and have tests of their own.
std::vector<int> calculationGeneratorKinds() {
    std::vector<int> kinds;
    for (int kind = 0; kind < FormulaKind::NumberSplit; ++kind) {
        if (const Kind* entry = kindById(kind); entry && !entry->draw)
            kinds.push_back(kind);
    }
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(EveryFormulaKind, SettingsGrid, ::testing::ValuesIn(calculationGeneratorKinds()),
                         [](const auto& info) { return "kind" + std::to_string(info.param); });

} // namespace
