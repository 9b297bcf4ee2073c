#pragma once
// The calculation-exercise generator (formula kinds 0 "纯数", 1 "方程", 2 treated as 0, and
// 8 "算式填空"). One call runs an attempt loop: draw numbers and operators, check the value against
// the result range and the text against the exercises already made, and hand every accepted
// exercise to the run control as an item with its answer. It reads nothing but the request and
// the control, so the window, the training ground and the CLI share it.
//
//     ExpressionGenerator generator(rng);
//     std::string last = generator.generate(request, control);
//     if (generator.lastRun().attemptLimitReached) ...

#include <cstdint>
#include <string>
#include <vector>

#include "core/calculation/ExpressionRequest.h"
#include "core/calculation/GeneratorRunSummary.h"
#include "core/calculation/RunControl.h"
#include "core/calculation/StepRules.h"
#include "core/items/SheetItem.h"

namespace pellumo::core {

class RandomSource;
struct ExerciseWorking;

class ExpressionGenerator {
public:
    explicit ExpressionGenerator(RandomSource& rng);

    // Runs to the requested count, a stop, the attempt limit or the control's stall budget. Every
    // accepted exercise goes to the control as an item with its answer. Returns
    // the candidate text of the last attempt: after a completed run the last accepted exercise in
    // display form, with "=" and the answer for kinds 1 and 8. A request without any operator
    // allowed makes no attempt and returns the empty text.
    std::string generate(const ExpressionRequest& request, const RunControl& control);

    const GeneratorRunSummary& lastRun() const { return m_summary; }

private:
    // The fixed choices of a run, worked out once from the request and the panel.
    struct RunShape {
        bool withUnknown = false; // an equation kind: one number hidden, the value given
        bool checkResult = false;
        double resultLow = 0;
        double resultHigh = 0;
        int numberForm = 0; // NumberType: whole (also decimals), fraction or power
        int precision = 0;  // the precision position of the number type
        bool inResultRange(double x) const;
    };
    // What one attempt came to. `answer` is the item's answer where a builder wrote it.
    struct Attempt {
        double value = 0;
        bool refused = false;
        std::string answer;
        bool writtenAnswer = false;
    };

    // The operators and operand kinds of the run; false when nothing can be drawn.
    bool prepareRun(const ExpressionRequest& request);
    RunShape shapeOf(const ExpressionRequest& request) const;
    Attempt attemptNumberForm(const ExpressionRequest& request, const RunShape& shape);
    Attempt attemptWholeOrDecimal(const ExpressionRequest& request, const RunShape& shape);
    // The value given after "=" of an equation; false when the exercise cannot show it exactly.
    bool hiddenNumberValue(const ExpressionRequest& request, double& value) const;
    // The checks on how a pupil works the candidate out: divisors, step rules, even quotients,
    // working steps in the result range, and a hidden number that is the only one that fits.
    bool workingAcceptable(const ExpressionRequest& request, const RunShape& shape, bool remainder) const;
    std::string displayText(const ExpressionRequest& request, const RunShape& shape, double value) const;
    void acceptItem(const ExpressionRequest& request, const RunShape& shape, const Attempt& attempt);
    bool runLimitReached(const ExpressionRequest& request, std::int64_t sinceAcceptance);
    void drawAttempt(const ExpressionRequest& request);
    // The operator of one position: evenly from the allowed ones, with fair draws among those that
    // are not ahead in the exercises accepted so far.
    char drawOperator(const ExpressionRequest& request);
    void noteOperatorsAccepted();
    // Fair draws: an operator that waited for kOperatorTrialAttempts attempts in a row without one
    // exercise is one the settings do not admit; it is left out and the run summary names it.
    void markStarvedOperators(const ExpressionRequest& request, std::int64_t sinceAcceptance);
    // The checks of the fair draws on the working: quotients within the places, every step within
    // the result range and not below zero unless negative results are asked for.
    static bool fairWorking(const ExpressionRequest& request, const RunShape& shape,
                            const ExerciseWorking& working);
    double listOperand(const ExpressionRequest& request, int list);
    void drawParentheses(const ExpressionRequest& request);
    void drawFirstPair(const ExpressionRequest& request, char op);
    void drawFirstDivision(const ExpressionRequest& request);
    void drawWholeDivision(const ExpressionRequest& request);
    void buildCandidate();
    int operandPrecision() const;
    int currentNumberType() const;

    RandomSource& m_rng;
    const RunControl* m_control = nullptr;
    GeneratorRunSummary m_summary;
    bool m_attemptRefused = false; // the numbers drawn cannot make the exercise asked for
    bool m_remainderHere = false;  // this attempt is one division with a remainder
    RunChoices m_choices;          // the request's, for the whole run

    // State of one attempt, kept as members so their buffers are reused between attempts.
    std::vector<char> m_operatorList;
    std::vector<double> m_numbers; // s + 1 numbers, index 0 is number 1
    std::vector<char> m_operators; // s operators, index 0 stands between numbers 1 and 2
    int m_open = -1;               // "(" before the number with this index, -1 none
    int m_close = -1;              // ")" after the number with this index, -1 none
    int m_unknown = -1;            // index of the number written "x", -1 none
    double m_hiddenValue = 0;
    std::string m_candidate;
    int m_operandKinds[8] = {};

    // Fair draws: the uses of each operator of m_operatorList in the accepted exercises, the
    // operators found impossible, and the positions the last draw chose from.
    static constexpr std::int64_t kOperatorTrialAttempts = 20000;
    std::vector<std::int64_t> m_operatorUses;
    std::vector<bool> m_operatorImpossible;
    std::vector<std::size_t> m_eligibleOperators;
};

// The kinds this generator runs (0, 1, 2 and 8).
bool isExpressionKind(int formulaKind);

// Works an exercise out as a pupil does: the parenthesised group first, then × and ÷ from left to
// right, then + and −. Exposed for the checks of the generator and for tests.
struct ExerciseWorking {
    double value = 0;
    std::vector<double> steps; // every product, quotient and partial result, in the order met
    bool zeroDivisor = false;  // some division is by 0 (such a candidate is no exercise)
    bool wholeQuotients = true;
    std::vector<WorkedOperation> operations; // every operation with its values, in the order worked
};
ExerciseWorking workOut(const std::vector<double>& numbers, const std::vector<char>& operators, int open,
                        int close);

} // namespace pellumo::core
