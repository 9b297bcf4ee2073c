#include "core/calculation/ExpressionGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "core/calculation/FractionExercise.h"
#include "core/calculation/PowerExercise.h"
#include "core/calculation/SheetRecording.h"
#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/NumberHelpers.h"
#include "core/engine/RandomSource.h"
#include "core/engine/RemainderAnswer.h"
#include "core/settings/CurriculumChoices.h"
#include "core/settings/GenerationSettings.h"
#include "core/settings/SettingsTables.h"
#include "core/text/DisplayForm.h"
#include "core/text/Gbk.h"

namespace pellumo::core {

namespace {

int rightListOf(char op) {
    switch (op) {
    case '+':
        return SecondAddend;
    case '-':
        return Subtrahend;
    case '*':
        return SecondFactor;
    default:
        return Divisor;
    }
}

// A number as the exercise writes it (the value of its text), which is what the pupil works with.
double writtenValue(double x) {
    return std::strtod(numberText(x).c_str(), nullptr);
}

bool isWhole(double x) {
    return nearlyEqual(x, std::round(x));
}

// A flat run of numbers and operators (no parentheses inside), worked out with × and ÷ first.
double workFlat(const double* numbers, const char* operators, int count, ExerciseWorking& working) {
    // Products and quotients first, left to right; the terms between + and − remain.
    std::vector<double> terms{numbers[0]};
    std::vector<char> termOperators;
    for (int i = 0; i < count; ++i) {
        const char op = operators[i];
        const double right = numbers[i + 1];
        if (op == '*' || op == '/') {
            double& term = terms.back();
            working.operations.push_back({op, term, right});
            if (op == '*') {
                term *= right;
            } else if (nearlyEqual(right, 0)) {
                working.zeroDivisor = true;
                term = 0;
            } else {
                term /= right;
                if (!isWhole(term))
                    working.wholeQuotients = false;
            }
            working.steps.push_back(term);
        } else {
            termOperators.push_back(op);
            terms.push_back(right);
        }
    }
    double value = terms[0];
    for (std::size_t j = 1; j < terms.size(); ++j) {
        working.operations.push_back({termOperators[j - 1], value, terms[j]});
        value = termOperators[j - 1] == '+' ? value + terms[j] : value - terms[j];
        working.steps.push_back(value);
    }
    return value;
}

// The evaluator's answer as a number. An empty answer (no expression) counts as 0, as the
// leading-number rule reads it; an answer that is no number ("Infinity", "NaN": a division by
// zero) makes the candidate no exercise.
bool finiteAnswer(const std::string& answer, double& value) {
    value = ExpressionEvaluator::leadingNumber(answer);
    std::size_t i = 0;
    while (i < answer.size() && (answer[i] == ' ' || answer[i] == '\t'))
        ++i;
    if (i == answer.size())
        return true;
    if (answer[i] == '+' || answer[i] == '-')
        ++i;
    if (i < answer.size() && answer[i] == '.')
        ++i;
    return i < answer.size() && answer[i] >= '0' && answer[i] <= '9';
}

} // namespace

bool isExpressionKind(int formulaKind) {
    return formulaKind == FormulaKind::Plain || formulaKind == FormulaKind::Equation ||
           formulaKind == FormulaKind::Letters || formulaKind == FormulaKind::FillInBlank;
}

ExerciseWorking workOut(const std::vector<double>& numbers, const std::vector<char>& operators, int open,
                        int close) {
    ExerciseWorking working;
    const int steps = static_cast<int>(operators.size());
    if (numbers.size() != operators.size() + 1)
        return working;
    if (open < 0 || close <= open || close > steps) {
        working.value = workFlat(numbers.data(), operators.data(), steps, working);
        return working;
    }
    const double group = workFlat(numbers.data() + open, operators.data() + open, close - open, working);
    std::vector<double> outerNumbers(numbers.begin(), numbers.begin() + open);
    outerNumbers.push_back(group);
    outerNumbers.insert(outerNumbers.end(), numbers.begin() + close + 1, numbers.end());
    std::vector<char> outerOperators(operators.begin(), operators.begin() + open);
    outerOperators.insert(outerOperators.end(), operators.begin() + close, operators.end());
    working.value = workFlat(outerNumbers.data(), outerOperators.data(),
                             static_cast<int>(outerOperators.size()), working);
    return working;
}

ExpressionGenerator::ExpressionGenerator(RandomSource& rng) : m_rng(rng) {}

int ExpressionGenerator::currentNumberType() const {
    return m_choices.numberType;
}

int ExpressionGenerator::operandPrecision() const {
    // Decimals with "随机" places: an operand-kind entry "随机" draws 0 to 6 places, as the lists
    // then offer all six place entries; taken literally (0 to 0 places) every number would be whole.
    const int precision = m_choices.precisionIndex;
    if (currentNumberType() == NumberType::Decimal && precision == 0)
        return 6;
    return precision;
}

// A number drawn by the operand-kind list `list` (an OperandKindSlot) in the operand range.
double ExpressionGenerator::listOperand(const ExpressionRequest& request, int list) {
    return randomOperand(m_rng, operandPrecision(), m_operandKinds[list], request.operandMinimum,
                         request.operandMaximum);
}

void ExpressionGenerator::drawFirstPair(const ExpressionRequest& request, char op) {
    const bool decimal = currentNumberType() == NumberType::Decimal;
    double& first = m_numbers[0];
    double& second = m_numbers[1];
    auto operand = [&](int list) { return listOperand(request, list); };
    switch (op) {
    case '+':
        if (decimal) {
            first = operand(FirstAddend);
            second = operand(SecondAddend);
        }
        break;
    case '*':
        if (decimal) {
            first = operand(FirstFactor);
            second = operand(SecondFactor);
        }
        break;
    case '-':
        if (decimal) {
            first = operand(Minuend);
            second = operand(Subtrahend);
        }
        // The first subtraction never goes below zero.
        if (lessThan(first, second))
            std::swap(first, second);
        break;
    case '/':
        drawFirstDivision(request);
        break;
    default:
        break;
    }
}

// The first pair of a division: with decimals drawn from the dividend and divisor lists, the
// dividend never less than the divisor; a division that must come out even (or leave a
// remainder) of whole numbers is drawn as such, an exact one of decimals never divides by 0.
void ExpressionGenerator::drawFirstDivision(const ExpressionRequest& request) {
    double& first = m_numbers[0];
    double& second = m_numbers[1];
    if (currentNumberType() == NumberType::Decimal) {
        first = listOperand(request, Dividend);
        second = listOperand(request, Divisor);
        // The dividend is never less than the divisor; a stop ends this loop at once.
        while (lessThan(first, second)) {
            if (!lessThan(second, request.operandMaximum))
                second -= 1;
            first = listOperand(request, Dividend);
            if (m_control->stopRequested())
                break;
            m_control->beat();
        }
    }
    const bool exact = request.integerQuotient || request.divisionMode == DivisionMode::Exact;
    // Fair draws: a division of whole numbers has a whole quotient even when not asked to come
    // out even, since the answer may have no places (divisions built from their quotient already do).
    const bool wholeAnswer =
        request.drawRule == DrawRule::Fair && request.decimalPlaces == 0 && !request.divisionsFromQuotient;
    if (request.decimalPlaces == 0 && (exact || m_remainderHere || wholeAnswer))
        drawWholeDivision(request);
    else if (exact) {
        if (!isPositive(first))
            first = 1;
        if (!isPositive(second))
            second = 1;
    }
}

// A division of whole numbers that comes out even, or, for a division with a remainder, leaves
// one (quotient at least 1). The dividend stays inside its range: the quotient is drawn from the
// multiples of the divisor that the range holds. A divisor with no such multiple refuses the attempt.
void ExpressionGenerator::drawWholeDivision(const ExpressionRequest& request) {
    const std::int64_t low = request.firstMinimum >= 0 ? request.firstMinimum : request.operandMinimum;
    const std::int64_t high = request.firstMaximum >= 0 ? request.firstMaximum : request.operandMaximum;
    double& first = m_numbers[0];
    double& second = m_numbers[1];
    const auto divisor = static_cast<std::int64_t>(std::llround(second));
    auto dividend = static_cast<std::int64_t>(std::llround(first));
    const bool inRange = dividend >= low && dividend <= high;
    if (m_remainderHere) {
        if (divisor < 2) {
            m_attemptRefused = true;
            return;
        }
        if (inRange && dividend > divisor && dividend % divisor != 0)
            return;
        const std::int64_t top = (high - 1) / divisor; // the largest quotient that leaves room for 1
        if (top < 1) {
            m_attemptRefused = true;
            return;
        }
        dividend = std::llround(rangeRandom(m_rng, request.drawRule, 1, top, 0, false)) * divisor +
                   randomBetween(m_rng, 1, divisor - 1);
        if (dividend < low || dividend > high)
            m_attemptRefused = true;
        first = static_cast<double>(dividend);
        return;
    }
    if (divisor < 1) {
        // Fair draws refuse the 0 instead of turning it into 1, which would make 1 twice as likely.
        if (request.drawRule == DrawRule::Fair) {
            m_attemptRefused = true;
            return;
        }
        second = 1;
        return drawWholeDivision(request);
    }
    if (inRange && dividend > 0 && dividend % divisor == 0)
        return;
    const std::int64_t quotientLow = std::max<std::int64_t>(1, (low + divisor - 1) / divisor);
    const std::int64_t quotientHigh = high / divisor;
    if (quotientLow > quotientHigh) {
        m_attemptRefused = true;
        return;
    }
    first = std::round(rangeRandom(m_rng, request.drawRule, quotientLow, quotientHigh, 0, false)) *
            static_cast<double>(divisor);
}

// Parentheses enclose at least two numbers and never the whole exercise; with one step there is
// no such pair, so none is drawn.
void ExpressionGenerator::drawParentheses(const ExpressionRequest& request) {
    const int steps = request.stepCount;
    m_open = m_close = -1;
    if (!request.parentheses || steps < 2)
        return;
    bool draw = false;
    if (request.parenthesesMode == ParenthesesMode::Random)
        draw = randomBetween(m_rng, 1, 3) == 2;
    else if (request.parenthesesMode == ParenthesesMode::All)
        draw = true;
    if (!draw)
        return;
    const int open = static_cast<int>(randomBetween(m_rng, 0, steps - 1));
    const int close = open != 0 ? static_cast<int>(randomBetween(m_rng, open + 1, steps))
                                : static_cast<int>(randomBetween(m_rng, 1, steps - 1));
    m_open = open;   // "(" before number open + 1
    m_close = close; // ")" after number close + 1
}

char ExpressionGenerator::drawOperator(const ExpressionRequest& request) {
    const auto count = static_cast<std::int64_t>(m_operatorList.size());
    if (request.drawRule == DrawRule::Legacy || count == 1)
        return m_operatorList[static_cast<std::size_t>(randomBetween(m_rng, 0, count - 1))];
    // Fair draws: an operator that is ahead of the least used one by more than one exercise's worth
    // of operators waits, so the exercises that are easy to find with one operator (a sum within
    // the range is found more often than a difference that borrows) do not crowd out the others.
    std::int64_t least = -1;
    for (std::size_t i = 0; i < m_operatorList.size(); ++i) {
        if (!m_operatorImpossible[i] && (least < 0 || m_operatorUses[i] < least))
            least = m_operatorUses[i];
    }
    m_eligibleOperators.clear();
    for (std::size_t i = 0; i < m_operatorList.size(); ++i) {
        if (!m_operatorImpossible[i] && m_operatorUses[i] <= least + request.stepCount)
            m_eligibleOperators.push_back(i);
    }
    if (m_eligibleOperators.empty()) // every operator found impossible: the stall rule ends the run
        return m_operatorList[static_cast<std::size_t>(randomBetween(m_rng, 0, count - 1))];
    const auto pick = randomBetween(m_rng, 0, static_cast<std::int64_t>(m_eligibleOperators.size()) - 1);
    return m_operatorList[m_eligibleOperators[static_cast<std::size_t>(pick)]];
}

void ExpressionGenerator::noteOperatorsAccepted() {
    for (const char op : m_operators) {
        for (std::size_t i = 0; i < m_operatorList.size(); ++i) {
            if (m_operatorList[i] == op)
                ++m_operatorUses[i];
        }
    }
}

void ExpressionGenerator::markStarvedOperators(const ExpressionRequest& request,
                                               std::int64_t sinceAcceptance) {
    if (request.drawRule == DrawRule::Legacy || m_operatorList.size() < 2 || sinceAcceptance == 0 ||
        sinceAcceptance % kOperatorTrialAttempts != 0)
        return;
    // Only while some operators wait: then every attempt of the stretch drew from the least used
    // ones, and not one exercise with them was found.
    std::int64_t least = -1;
    std::size_t usable = 0;
    for (std::size_t i = 0; i < m_operatorList.size(); ++i) {
        if (m_operatorImpossible[i])
            continue;
        ++usable;
        if (least < 0 || m_operatorUses[i] < least)
            least = m_operatorUses[i];
    }
    if (m_eligibleOperators.empty() || m_eligibleOperators.size() >= usable)
        return;
    for (std::size_t i = 0; i < m_operatorList.size(); ++i) {
        if (!m_operatorImpossible[i] && m_operatorUses[i] == least) {
            m_operatorImpossible[i] = true;
            m_summary.unavailableOperators += m_operatorList[i];
        }
    }
}

void ExpressionGenerator::drawAttempt(const ExpressionRequest& request) {
    const int steps = request.stepCount;
    const int places = request.decimalPlaces;
    m_numbers.assign(steps + 1, 0.0);
    m_operators.assign(steps, '+');

    // Numbers, digit count first. With a random count of places (-1) a number keeps the places it
    // was drawn with; rounding to -1 places would turn it into a multiple of ten.
    m_attemptRefused = false;
    for (int i = 0; i <= steps; ++i) {
        std::int64_t low = request.operandMinimum;
        std::int64_t high = request.operandMaximum;
        if (i == 0 && request.firstMinimum >= 0) {
            low = request.firstMinimum;
            high = request.firstMaximum;
        } else if (i == 1 && request.secondMinimum >= 0) {
            low = request.secondMinimum;
            high = request.secondMaximum;
        }
        const double x = rangeRandom(m_rng, request.drawRule, low, high, places, true);
        m_numbers[i] = places >= 0 ? roundHalfUp(x, places) : x;
    }

    drawParentheses(request);

    const bool withUnknown = FormulaKind::hidesNumber(request.formulaKind);
    m_remainderHere = request.divisionMode == DivisionMode::Remainder && steps == 1 && !withUnknown &&
                      request.decimalPlaces == 0;
    m_unknown = withUnknown ? static_cast<int>(randomBetween(m_rng, 1, steps + 1)) - 1 : -1;

    for (int p = 0; p < steps; ++p) {
        const char op = drawOperator(request);
        m_operators[p] = op;
        if (p == 0) {
            drawFirstPair(request, op);
        } else {
            m_numbers[p + 1] = listOperand(request, rightListOf(op));
        }
        if (op == '/' && request.divisionsFromQuotient)
            m_numbers[p] *= m_numbers[p + 1];
    }

    buildCandidate();
}

void ExpressionGenerator::buildCandidate() {
    m_candidate.clear();
    const int steps = static_cast<int>(m_operators.size());
    for (int i = 0; i <= steps; ++i) {
        if (i == m_open)
            m_candidate += '(';
        if (i == m_unknown) {
            m_candidate += 'x';
            m_hiddenValue = m_numbers[i];
        } else {
            m_candidate += numberText(m_numbers[i]);
        }
        if (i == m_close && i > 0)
            m_candidate += ')';
        if (i < steps)
            m_candidate += m_operators[i];
    }
}

bool ExpressionGenerator::RunShape::inResultRange(double x) const {
    return !lessThan(x, resultLow) && atMost(x, resultHigh);
}

bool ExpressionGenerator::prepareRun(const ExpressionRequest& request) {
    m_summary = {};
    m_candidate.clear();

    const std::string signs = request.operatorSigns();
    m_operatorList.assign(signs.begin(), signs.end());
    // Nothing to draw from: the generate command refuses such a run; a caller that does not gets
    // no run at all rather than a loop that can never accept anything.
    if (m_operatorList.empty() || request.stepCount < 1)
        return false;

    m_choices = request.choices;
    const auto& kinds = request.choices.operandKinds;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        m_operandKinds[i] = kinds[i] < 0 ? 0 : kinds[i];
    m_operatorUses.assign(m_operatorList.size(), 0);
    m_operatorImpossible.assign(m_operatorList.size(), false);
    m_eligibleOperators.clear();
    return true;
}

ExpressionGenerator::RunShape ExpressionGenerator::shapeOf(const ExpressionRequest& request) const {
    RunShape shape;
    shape.withUnknown = FormulaKind::hidesNumber(request.formulaKind);
    shape.checkResult = request.resultMaximum > 0;
    shape.resultLow = std::min(request.resultMinimum, request.resultMaximum);
    shape.resultHigh = std::max(request.resultMinimum, request.resultMaximum);
    // Fractions and powers are drawn whole by their builders; decimals and whole numbers here.
    const int numberType = request.choices.numberType;
    shape.numberForm = numberType == NumberType::Fraction || numberType == NumberType::Power
                           ? numberType
                           : NumberType::Whole;
    shape.precision = request.choices.precisionIndex;
    return shape;
}

ExpressionGenerator::Attempt ExpressionGenerator::attemptNumberForm(const ExpressionRequest& request,
                                                                    const RunShape& shape) {
    Attempt attempt;
    attempt.writtenAnswer = true;
    const std::optional<BuiltExercise> built = shape.numberForm == NumberType::Fraction
                                                   ? buildFractionExercise(m_rng, request, shape.precision)
                                                   : buildPowerExercise(m_rng, request, shape.precision);
    attempt.refused = !built;
    if (built) {
        m_candidate = built->display;
        attempt.value = built->value;
        attempt.answer = built->answer;
    }
    return attempt;
}

bool ExpressionGenerator::hiddenNumberValue(const ExpressionRequest& request, double& value) const {
    const std::string filled = replaceAll(m_candidate, "x", numberText(m_hiddenValue));
    bool usable = finiteAnswer(ExpressionEvaluator::evaluate(filled), value);
    if (request.decimalPlaces >= 0) {
        // The equation must hold with the numbers shown: "17÷x=2" (17÷8 rounded) is none.
        const double rounded = roundHalfUp(value, request.decimalPlaces);
        usable = usable && nearlyEqual(rounded, value);
        value = rounded;
    } else if (nearlyEqual(value, 0)) {
        value = 0; // an answer of 0 computed with rounding noise, such as -1.1e-16
    }
    // The given value is written as text: a value that its text does not hold exactly (too many
    // digits) would make the equation wrong as shown.
    return usable && nearlyEqual(std::strtod(numberText(value).c_str(), nullptr), value);
}

bool ExpressionGenerator::workingAcceptable(const ExpressionRequest& request, const RunShape& shape,
                                            bool remainder) const {
    // A division by 0 anywhere makes no exercise, whatever the evaluator's answer reads as.
    const ExerciseWorking working = workOut(m_numbers, m_operators, m_open, m_close);
    if (working.zeroDivisor ||
        !meetsStepRules(working.operations, request.carryRule, request.borrowRule, request.excludeEasy))
        return false;
    // Whole-number divisions asked to come out even do so at every position.
    const bool exactDivisions = request.integerQuotient || request.divisionMode != DivisionMode::Any;
    if (exactDivisions && !remainder && request.decimalPlaces == 0 && !working.wholeQuotients)
        return false;
    if (request.drawRule == DrawRule::Fair && !remainder && !fairWorking(request, shape, working))
        return false;
    if (request.checkWorkingSteps) {
        if (!working.wholeQuotients)
            return false;
        if (shape.checkResult) {
            for (double number : m_numbers) {
                if (!shape.inResultRange(number))
                    return false;
            }
            for (double step : working.steps) {
                if (!shape.inResultRange(step))
                    return false;
            }
        }
    }
    // The unknown must be the one number that makes the equation hold: "(  )×0=0" holds for every
    // number.
    if (shape.withUnknown) {
        std::vector<double> other = m_numbers;
        other[static_cast<std::size_t>(m_unknown)] += 1;
        const ExerciseWorking moved = workOut(other, m_operators, m_open, m_close);
        if (!moved.zeroDivisor && nearlyEqual(moved.value, working.value))
            return false;
    }
    return true;
}

bool ExpressionGenerator::fairWorking(const ExpressionRequest& request, const RunShape& shape,
                                      const ExerciseWorking& working) {
    // Every quotient ends within the decimal places the answers may have (a whole quotient with
    // none), so no answer is cut off ("86.1818182").
    const int places = request.decimalPlaces < 0 ? 6 : request.decimalPlaces;
    for (const WorkedOperation& step : working.operations) {
        if (step.op != '/' || nearlyEqual(step.right, 0))
            continue;
        const double quotient = step.left / step.right;
        if (!nearlyEqual(roundHalfUp(quotient, places), quotient))
            return false;
    }
    // Every value met on the way lies within the result range, or, without one that reaches below
    // zero, is not below zero.
    const bool negativesAsked = shape.checkResult && lessThan(shape.resultLow, 0);
    for (const double step : working.steps) {
        if (shape.checkResult && !shape.inResultRange(step))
            return false;
        if (!negativesAsked && lessThan(step, 0))
            return false;
    }
    return true;
}

ExpressionGenerator::Attempt ExpressionGenerator::attemptWholeOrDecimal(const ExpressionRequest& request,
                                                                        const RunShape& shape) {
    Attempt attempt;
    drawAttempt(request);
    // The value. The equation kinds give it as the answer, rounded to the decimal places (a random
    // count of places keeps the exact value).
    const bool usable = shape.withUnknown
                            ? hiddenNumberValue(request, attempt.value)
                            : finiteAnswer(ExpressionEvaluator::evaluate(m_candidate), attempt.value);
    attempt.refused = !usable || m_attemptRefused;
    // Fair draws: no number of the exercise, and no value given after "=", in exponent form
    // ("5e-005"): a pupil reads numbers written out.
    if (request.drawRule == DrawRule::Fair &&
        (m_candidate.find('e') != std::string::npos ||
         (shape.withUnknown && numberText(attempt.value).find('e') != std::string::npos)))
        attempt.refused = true;
    if (attempt.refused)
        return attempt;
    const bool remainder = m_remainderHere && m_operators[0] == '/';
    attempt.refused = !workingAcceptable(request, shape, remainder);
    if (remainder) {
        const auto dividend = std::llround(m_numbers[0]);
        const auto divisor = std::llround(m_numbers[1]);
        attempt.value = static_cast<double>(dividend / divisor); // the quotient meets the result range
        attempt.answer = remainderAnswer(dividend / divisor, dividend % divisor);
        attempt.writtenAnswer = true;
    }
    return attempt;
}

std::string ExpressionGenerator::displayText(const ExpressionRequest& request, const RunShape& shape,
                                             double value) const {
    // Fractions and powers are built in display form.
    if (shape.numberForm != NumberType::Whole)
        return m_candidate;
    // Full-width signs; the fill-in kind writes the unknown as "(  )", and the equation kinds end
    // with "=" and the value.
    std::string display =
        replaceAll(toDisplayForm(m_candidate), "x", FormulaKind::hiddenNumberMark(request.formulaKind));
    if (shape.withUnknown) {
        display += '=';
        display += numberText(value);
    }
    return display;
}

void ExpressionGenerator::acceptItem(const ExpressionRequest& request, const RunShape& shape,
                                     const Attempt& attempt) {
    m_candidate = displayText(request, shape, attempt.value);
    SheetItem item = shape.withUnknown
                         ? hiddenNumberItem(request.formulaKind, m_candidate, writtenValue(m_hiddenValue))
                         : calculationItem(request.formulaKind, m_candidate + "=", attempt.value);
    // Fractions, powers and remainders are answered exactly as their builders wrote them.
    if (attempt.writtenAnswer)
        item.answer = attempt.answer;
    m_control->accept(item);
}

bool ExpressionGenerator::runLimitReached(const ExpressionRequest& request, std::int64_t sinceAcceptance) {
    if (request.maxAttempts > 0 && m_summary.attempts >= request.maxAttempts &&
        m_summary.accepted < request.exerciseCount) {
        m_summary.attemptLimitReached = true;
        return true;
    }
    if (m_control->stallBudget > 0 && sinceAcceptance >= m_control->stallBudget) {
        m_summary.stalled = true;
        return true;
    }
    return false;
}

std::string ExpressionGenerator::generate(const ExpressionRequest& request, const RunControl& control) {
    m_control = &control;
    if (!prepareRun(request))
        return {};
    const RunShape shape = shapeOf(request);

    std::unordered_set<std::string> seenKeys;
    std::int64_t sinceAcceptance = 0;

    do {
        if (control.stopRequested()) {
            m_summary.stopped = true;
            break;
        }
        control.beat();
        ++m_summary.attempts;
        Attempt attempt = shape.numberForm != NumberType::Whole ? attemptNumberForm(request, shape)
                                                                : attemptWholeOrDecimal(request, shape);
        if (!attempt.refused && shape.checkResult && !shape.inResultRange(attempt.value))
            attempt.refused = true;

        ++sinceAcceptance;
        if (!attempt.refused) {
            // An equation is the same exercise only with the same value.
            std::string key = m_candidate + "= ";
            if (shape.withUnknown && shape.numberForm == NumberType::Whole)
                key += numberText(attempt.value);
            if (seenKeys.insert(std::move(key)).second) {
                ++m_summary.accepted;
                sinceAcceptance = 0;
                noteOperatorsAccepted();
                acceptItem(request, shape, attempt);
            }
        }
        markStarvedOperators(request, sinceAcceptance);
        if (runLimitReached(request, sinceAcceptance))
            break;
    } while (m_summary.accepted < request.exerciseCount);
    return m_candidate;
}

} // namespace pellumo::core
