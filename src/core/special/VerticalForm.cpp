#include "core/special/VerticalForm.h"

#include <algorithm>

#include "core/engine/NumberHelpers.h"
#include "core/generation/GenerationHost.h"
#include "core/generation/RunSteps.h"
#include "core/generation/SheetRecording.h"
#include "core/special/SpecialRun.h"
#include "core/text/Gbk.h"

namespace pellumo::core {

namespace {

constexpr const char* kPlus = "＋";
constexpr const char* kMinus = "－";
constexpr const char* kTimes = "×";

// How often one column is drawn again before the attempt gives up; each draw is cheap, and giving
// up lets the loop process events, so a setting that admits no column never freezes the window.
constexpr int kColumnDraws = 100;

// One item per column, each with its numbers top to bottom, its operator and its result.
void recordVerticalColumns(ProgramState& state, const std::vector<VerticalColumn>& columns) {
    for (const VerticalColumn& column : columns) {
        std::vector<double> numbers = column.operands;
        numbers.push_back(column.last);
        state.items.push_back(verticalColumnItem(numbers, column.op, verticalColumnValue(column)));
    }
}

bool isFitColumn(const VerticalColumn& column, const SpecialTypeRequest& request) {
    const double value = verticalColumnValue(column);
    if (request.resultMaximum > 0)
        return value - request.resultMinimum > kTolerance && value - request.resultMaximum < -kTolerance;
    return !lessThan(value, 0);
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
    if (request.addition)
        operators.emplace_back(kPlus);
    if (request.subtraction)
        operators.emplace_back(kMinus);
    if (request.multiplication)
        operators.emplace_back(kTimes);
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

std::string layoutVerticalBlock(const std::vector<VerticalColumn>& columns, int width) {
    std::string block;
    const std::size_t rows = columns.empty() ? 0 : columns.front().operands.size();
    for (std::size_t row = 0; row < rows; ++row) {
        for (const VerticalColumn& column : columns) {
            const std::string t = numberText(column.operands[row]);
            block += blankText(width - gbkLength(t));
            block += t;
        }
        block += "\r\n";
    }
    // The leading space balances the space inside " \ulnone ", so that every last number ends
    // where the numbers above it end.
    block += " ";
    for (const VerticalColumn& column : columns) {
        const std::string e = column.op + " " + numberText(column.last);
        block += blankText(width - gbkLength(e) - 1);
        block += "\\ul ";
        block += e;
        block += " \\ulnone ";
    }
    block += "\r\n";
    return block;
}

std::optional<std::vector<VerticalColumn>> drawVerticalColumns(SpecialRun& run,
                                                               const std::vector<std::string>& operators) {
    const SpecialTypeRequest& request = run.request;
    const auto draw = [&] {
        return digitwiseRandom(run.rng, request.operandMinimum, request.operandMaximum, request.decimalPlaces,
                               true);
    };
    const int steps = std::max(request.stepCount, 1);
    const int perRow = std::max(request.exercisesPerRow, 1);
    std::vector<VerticalColumn> columns(static_cast<std::size_t>(perRow));
    std::int64_t draws = 0;
    for (VerticalColumn& column : columns) {
        bool fit = false;
        for (int i = 0; i < kColumnDraws && !fit; ++i, ++draws) {
            column.operands.clear();
            for (int s = 0; s < steps; ++s)
                column.operands.push_back(draw());
            const auto index = randomBetween(run.rng, 1, static_cast<std::int64_t>(operators.size())) - 1;
            column.op = operators[static_cast<std::size_t>(index)];
            column.last = draw();
            fit = isFitColumn(column, request);
        }
        if (!fit) {
            countExtraDraws(run, draws - 1);
            return std::nullopt;
        }
    }
    countExtraDraws(run, draws - 1);
    return columns;
}

std::optional<std::string> buildVerticalBlock(SpecialRun& run, int width,
                                              const std::vector<std::string>& operators) {
    if (std::optional<std::vector<VerticalColumn>> columns = drawVerticalColumns(run, operators))
        return layoutVerticalBlock(*columns, width);
    return std::nullopt;
}

std::string runVerticalForm(SpecialRun& run) {
    const SpecialTypeRequest& request = run.request;
    GenerationHost& host = run.host;
    ProgramState& state = host.state();
    const int width = std::max(verticalColumnWidth(request.operandMaximum, host.spacingIndex()),
                               verticalMinimumWidth(request.operandMaximum, request.decimalPlaces));
    const std::vector<std::string> operators = verticalOperators(request);
    const int perRow = std::max(request.exercisesPerRow, 1);

    std::string candidate;
    while (takeAttempt(run)) {
        if (std::optional<std::vector<VerticalColumn>> columns = drawVerticalColumns(run, operators)) {
            candidate = layoutVerticalBlock(*columns, width);
            if (isNewCandidate(run, candidate)) {
                // A block always fills its row: no padding, and the row end follows at once.
                state.worksheet.append(candidate);
                state.worksheet.append(rowEndText(host.blankLineMode()));
                recordVerticalColumns(state, *columns);
                noteAcceptance(run);
                run.exercisesAccepted += perRow - 1;
                host.showWorksheet(RenderStyle::Underline);
                if (run.exercisesAccepted >= request.exerciseCount)
                    break;
            }
        }
        if (state.flags.generationFinished)
            break;
        host.processEvents();
    }
    return candidate;
}

} // namespace pellumo::core
