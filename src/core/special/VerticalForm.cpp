#include "core/special/VerticalForm.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/calculation/RunSteps.h"
#include "core/calculation/SheetRecording.h"
#include "core/calculation/StepRules.h"
#include "core/engine/NumberHelpers.h"
#include "core/settings/CurriculumChoices.h"
#include "core/settings/SettingsTables.h"
#include "core/special/SpecialRun.h"
#include "core/special/VerticalDivision.h"
#include "core/text/DisplayForm.h"
#include "core/text/Gbk.h"

namespace pellumo::core {

namespace {

constexpr const char* kPlus = "＋";
constexpr const char* kMinus = "－";
constexpr const char* kTimes = "×";
constexpr const char* kDivide = "÷";

// How often one column is drawn again before the attempt gives up; each draw is cheap, and giving
// up lets the loop process events, so a setting that admits no column never freezes the window.
constexpr int kColumnDraws = 100;

char asciiOperator(const std::string& op) {
    return op == kMinus ? '-' : op == kTimes ? '*' : op == kDivide ? '/' : '+';
}

// The steps of the chain as a pupil works them: the value so far with the next number.
std::vector<WorkedOperation> columnSteps(const VerticalColumn& column) {
    std::vector<WorkedOperation> steps;
    std::vector<double> numbers = column.operands;
    numbers.push_back(column.last);
    double value = numbers.front();
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        steps.push_back({asciiOperator(column.op), value, numbers[i]});
        value = verticalColumnValue({{value}, column.op, numbers[i]});
    }
    return steps;
}

// A value a pupil could be asked for: inside a result range that is on, otherwise not below zero.
bool isFitValue(const SpecialTypeRequest& request, double value) {
    if (request.resultMaximum > 0)
        return meetsResultRange(request, value);
    return !lessThan(value, 0);
}

bool isFitColumn(const VerticalColumn& column, const SpecialTypeRequest& request) {
    const std::vector<WorkedOperation> steps = columnSteps(column);
    if (!meetsStepRules(steps, request.carryRule, request.borrowRule, request.excludeEasy))
        return false;
    // Fair draws: every value written under a rule of the chain is one a pupil could be asked for,
    // not only the last.
    if (request.drawRule == DrawRule::Fair) {
        for (std::size_t i = 1; i < steps.size(); ++i) {
            if (!isFitValue(request, steps[i].left))
                return false;
        }
    }
    return isFitValue(request, verticalColumnValue(column));
}

// Digits of a number as written, without its point.
int digitCount(double x) {
    const std::string text = numberText(x);
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

// What makes a column the same exercise as another: its operator and its numbers.
std::string columnKey(const VerticalColumn& column) {
    std::string key = column.op;
    for (const double x : column.operands)
        key += numberText(x) + ",";
    return key + numberText(column.last);
}

// An operator of the list that is not ahead of the least used one in the columns accepted so far.
const std::string& drawBalancedOperator(SpecialRun& run, const std::vector<std::string>& operators) {
    std::int64_t least = -1;
    for (const std::string& op : operators) {
        const std::int64_t uses = run.columnOperatorUses[op];
        if (least < 0 || uses < least)
            least = uses;
    }
    std::vector<const std::string*> eligible;
    for (const std::string& op : operators) {
        if (run.columnOperatorUses[op] <= least + 1)
            eligible.push_back(&op);
    }
    const auto pick = randomBetween(run.rng, 0, static_cast<std::int64_t>(eligible.size()) - 1);
    return *eligible[static_cast<std::size_t>(pick)];
}

} // namespace

int verticalColumnWidth(int operandMaximum, int spacingIndex) {
    return 2 * static_cast<int>(numberText(operandMaximum).size()) + 2 * spacingIndex + 2;
}

int verticalMinimumWidth(int operandMaximum, int decimalPlaces) {
    const int places = decimalPlaces < 0 ? 6 : decimalPlaces;
    const int longest = static_cast<int>(numberText(operandMaximum).size()) + (places > 0 ? places + 1 : 0);
    // Operator row: the operator (2 bytes) and a space before the number, the underlined space
    // inside " \ulnone " after it, then the padding before the next column, at least the gap.
    return longest + 3 + 1 + kMinimumCellGap;
}

std::vector<std::string> verticalOperators(const SpecialTypeRequest& request) {
    std::vector<std::string> operators;
    for (const char sign : request.operatorSigns())
        operators.emplace_back(displaySign(sign));
    if (operators.empty())
        operators.emplace_back(kPlus);
    return operators;
}

double verticalColumnValue(const VerticalColumn& column) {
    std::vector<double> numbers = column.operands;
    numbers.push_back(column.last);
    double value = numbers.front();
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        if (column.op == kMinus)
            value -= numbers[i];
        else if (column.op == kTimes)
            value *= numbers[i];
        else
            value += numbers[i];
    }
    return value;
}

namespace {

// One column of a block as shown: the numbers top to bottom (the last beside the operator).
struct ShownColumn {
    const std::vector<std::string>& numbers;
    const std::string& op;
};

std::string layoutShownColumns(const std::vector<ShownColumn>& columns, int width) {
    std::string block;
    const std::size_t rows = columns.empty() ? 0 : columns.front().numbers.size() - 1;
    for (std::size_t row = 0; row < rows; ++row) {
        for (const ShownColumn& column : columns) {
            // The numbers between the first and the last carry the operator too.
            const std::string t = (row > 0 ? column.op + " " : std::string()) + column.numbers[row];
            block += blankText(width - gbkLength(t));
            block += t;
        }
        block += "\r\n";
    }
    // The leading space balances the space inside " \ulnone ", so that every last number ends
    // where the numbers above it end.
    block += " ";
    for (const ShownColumn& column : columns) {
        const std::string e = column.op + " " + column.numbers.back();
        block += blankText(width - gbkLength(e) - 1);
        block += "\\ul ";
        block += e;
        block += " \\ulnone ";
    }
    block += "\r\n";
    return block;
}

} // namespace

std::string layoutVerticalBlock(const std::vector<VerticalColumn>& columns, int width) {
    std::vector<std::vector<std::string>> numbers;
    numbers.reserve(columns.size());
    for (const VerticalColumn& column : columns) {
        numbers.emplace_back();
        for (const double operand : column.operands)
            numbers.back().push_back(numberText(operand));
        numbers.back().push_back(numberText(column.last));
    }
    std::vector<ShownColumn> shown;
    for (std::size_t i = 0; i < columns.size(); ++i)
        shown.push_back({numbers[i], columns[i].op});
    return layoutShownColumns(shown, width);
}

std::string layoutVerticalItems(const SheetItems& columns, int width) {
    static const std::string kNoOperator;
    std::vector<ShownColumn> shown;
    for (const SheetItem& item : columns)
        shown.push_back({item.operands, item.operators.empty() ? kNoOperator : item.operators.front()});
    return layoutShownColumns(shown, width);
}

std::string layoutDivisionItems(const SheetItems& divisions, int width) {
    std::string quotientRow, dividendRow;
    for (const SheetItem& item : divisions) {
        VerticalDivisionExercise exercise;
        exercise.dividend = std::strtoll(item.operands.at(0).c_str(), nullptr, 10);
        exercise.divisor = std::strtoll(item.operands.at(1).c_str(), nullptr, 10);
        const VerticalDivisionLines lines = layoutVerticalDivision(exercise, width);
        quotientRow += lines.quotientLine;
        dividendRow += lines.dividendLine;
    }
    return quotientRow + "\r\n" + dividendRow + "\r\n";
}

int verticalDivisionWidth(int operandMaximum, int columnWidth) {
    return std::max(columnWidth, static_cast<int>(numberText(operandMaximum).size()) + 3 + kMinimumCellGap);
}

std::optional<std::vector<VerticalColumn>> drawVerticalColumns(SpecialRun& run,
                                                               const std::vector<std::string>& operators) {
    const SpecialTypeRequest& request = run.request;
    const auto draw = [&] {
        return rangeRandom(run.rng, request.drawRule, request.operandMinimum, request.operandMaximum,
                           request.decimalPlaces, true);
    };
    const int steps = std::max(request.stepCount, 1);
    const int perRow = std::max(request.exercisesPerRow, 1);
    const bool fair = request.drawRule == DrawRule::Fair;
    std::vector<VerticalColumn> columns(static_cast<std::size_t>(perRow));
    std::vector<std::string> keys;
    std::int64_t draws = 0;
    for (VerticalColumn& column : columns) {
        bool fit = false;
        for (int i = 0; i < kColumnDraws && !fit; ++i, ++draws) {
            column.operands.clear();
            for (int s = 0; s < steps; ++s)
                column.operands.push_back(draw());
            // Fair draws: an operator ahead of the least used one waits for the first half of the
            // draws, so that the operators share the columns; then every operator may come, so a
            // setting that admits none of one operator does not stop the others.
            column.op =
                fair && i < kColumnDraws / 2
                    ? drawBalancedOperator(run, operators)
                    : operators[static_cast<std::size_t>(
                          randomBetween(run.rng, 1, static_cast<std::int64_t>(operators.size())) - 1)];
            column.last = draw();
            // The factor with more digits stands on top, as the textbooks write it (33 over 3).
            if (fair && column.op == kTimes && steps == 1 &&
                digitCount(column.last) > digitCount(column.operands[0]))
                std::swap(column.last, column.operands[0]);
            fit = isFitColumn(column, request);
            // Fair draws: no column twice on the sheet.
            if (fit && fair) {
                std::string key = columnKey(column);
                fit =
                    !run.seenColumns.contains(key) && std::find(keys.begin(), keys.end(), key) == keys.end();
                if (fit)
                    keys.push_back(std::move(key));
            }
        }
        if (!fit) {
            countExtraDraws(run, draws - 1);
            return std::nullopt;
        }
    }
    countExtraDraws(run, draws - 1);
    run.seenColumns.insert(keys.begin(), keys.end());
    for (const VerticalColumn& column : columns)
        ++run.columnOperatorUses[column.op];
    return columns;
}

std::optional<std::string> buildVerticalBlock(SpecialRun& run, int width,
                                              const std::vector<std::string>& operators) {
    if (std::optional<std::vector<VerticalColumn>> columns = drawVerticalColumns(run, operators))
        return layoutVerticalBlock(*columns, width);
    return std::nullopt;
}

std::optional<VerticalBlock> buildDivisionBlock(SpecialRun& run, int width) {
    const SpecialTypeRequest& request = run.request;
    const int perRow = std::max(request.exercisesPerRow, 1);
    VerticalBlock block;
    std::string quotientRow, dividendRow;
    std::vector<std::string> keys;
    std::int64_t draws = 0;
    for (int c = 0; c < perRow; ++c) {
        std::optional<VerticalDivisionExercise> exercise;
        for (int i = 0; i < kColumnDraws && !exercise; ++i, ++draws) {
            exercise = drawVerticalDivision(run.rng, request.operandMinimum, request.operandMaximum,
                                            request.divisionMode, request.drawRule);
            // Fair draws: no division twice on the sheet.
            if (exercise && request.drawRule == DrawRule::Fair) {
                std::string key =
                    kDivide + numberText(exercise->dividend) + "," + numberText(exercise->divisor);
                if (run.seenColumns.contains(key) || std::find(keys.begin(), keys.end(), key) != keys.end()) {
                    exercise.reset();
                    continue;
                }
                keys.push_back(std::move(key));
            }
            if (exercise && request.excludeEasy &&
                isEasyStep(
                    {'/', static_cast<double>(exercise->dividend), static_cast<double>(exercise->divisor)}))
                exercise.reset();
            // The quotient meets the result range, strictly inside it as every vertical form.
            if (exercise && !meetsResultRange(request, static_cast<double>(exercise->quotient)))
                exercise.reset();
        }
        if (!exercise) {
            countExtraDraws(run, draws - 1);
            return std::nullopt;
        }
        if (request.drawRule == DrawRule::Fair)
            run.seenColumns.insert(keys.back());
        const VerticalDivisionLines lines = layoutVerticalDivision(*exercise, width);
        quotientRow += lines.quotientLine;
        dividendRow += lines.dividendLine;
        block.items.push_back(verticalDivisionItem(*exercise));
    }
    countExtraDraws(run, draws - 1);
    block.text = quotientRow + "\r\n" + dividendRow + "\r\n";
    return block;
}

SheetItem verticalDivisionItem(const VerticalDivisionExercise& exercise) {
    SheetItem item;
    item.formulaKind = FormulaKind::VerticalForm;
    item.placement = AnswerPlacement::VerticalDivision;
    item.operands = {numberText(exercise.dividend), numberText(exercise.divisor)};
    item.operators = {kDivide};
    item.text = item.operands[0] + kDivide + item.operands[1] + "=";
    item.answer = verticalDivisionAnswer(exercise);
    return item;
}

std::string runVerticalForm(SpecialRun& run) {
    const SpecialTypeRequest& request = run.request;
    const int width = std::max(verticalColumnWidth(request.operandMaximum, request.choices.spacingIndex),
                               verticalMinimumWidth(request.operandMaximum, request.decimalPlaces));
    const std::vector<std::string> operators = verticalOperators(request);
    const int perRow = std::max(request.exercisesPerRow, 1);
    // With "÷" a block is a division block as often as "÷" would be picked among the operators;
    // the other blocks pick from the rest.
    std::vector<std::string> columnOperators = operators;
    const bool withDivision = columnOperators.back() == kDivide;
    if (withDivision)
        columnOperators.pop_back();
    // A division needs room for a two-digit divisor, the bracket and the dividend.
    const int divisionWidth = verticalDivisionWidth(request.operandMaximum, width);

    std::string candidate;
    while (takeAttempt(run)) {
        const bool divisionBlock =
            withDivision && (columnOperators.empty() ||
                             randomBetween(run.rng, 1, static_cast<std::int64_t>(operators.size())) ==
                                 static_cast<std::int64_t>(operators.size()));
        std::optional<VerticalBlock> block;
        if (divisionBlock) {
            block = buildDivisionBlock(run, divisionWidth);
        } else if (std::optional<std::vector<VerticalColumn>> columns =
                       drawVerticalColumns(run, columnOperators)) {
            block = VerticalBlock{layoutVerticalBlock(*columns, width), {}};
            for (const VerticalColumn& column : *columns) {
                std::vector<double> numbers = column.operands;
                numbers.push_back(column.last);
                block->items.push_back(verticalColumnItem(numbers, column.op, verticalColumnValue(column)));
            }
        }
        if (block) {
            candidate = block->text;
            if (isNewCandidate(run, candidate)) {
                for (const SheetItem& item : block->items)
                    run.control.accept(item);
                noteAcceptance(run);
                run.exercisesAccepted += perRow - 1;
                if (run.exercisesAccepted >= request.exerciseCount)
                    break;
            }
        }
        if (run.control.stopRequested())
            break;
        run.control.beat();
    }
    return candidate;
}

} // namespace pellumo::core
