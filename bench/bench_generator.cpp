// 100-exercise worksheets of the calculation-exercise generator, headless: the time per worksheet
// and per attempt (a candidate drawn, evaluated and checked).

#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/calculation/ExpressionGenerator.h"
#include "core/engine/RandomSource.h"
#include "core/generation/GenerationRun.h"
#include "core/generation/HeadlessHost.h"

namespace {

using pellumo::core::ExpressionGenerator;
using pellumo::core::ExpressionRequest;
using pellumo::core::GenerationRun;
using pellumo::core::HeadlessHost;
using pellumo::core::RandomSource;

// The request a benchmark runs, plus choices that runWorksheets copies over request.choices before
// every worksheet; any nonzero numberType also sets all eight operand kinds to 0.
struct Setup {
    ExpressionRequest request;
    int numberType = 0;
    int precision = -1;
    bool render = false;
};

// The panel as it opens ("加法", 0 to 10, one step), 100 exercises.
Setup defaults() {
    // Only the exercise count and column width are set here; every other field keeps
    // ExpressionRequest's own defaults.
    Setup s;
    s.request.exerciseCount = 100;
    s.request.columnWidth = 13;
    return s;
}

// The one RandomSource lives across iterations, so each worksheet draws on from where the last one
// stopped instead of repeating the same sheet. The host, the request copy and the run are made
// fresh each time, so no state carries from one sheet to the next.
void runWorksheets(benchmark::State& state, const Setup& setup) {
    RandomSource rng(12345);
    std::int64_t attempts = 0;
    for (auto _ : state) {
        HeadlessHost host;
        ExpressionRequest request = setup.request;
        request.choices.numberType = setup.numberType;
        request.choices.precisionIndex = setup.precision;
        if (setup.numberType != 0)
            request.choices.operandKinds = {0, 0, 0, 0, 0, 0, 0, 0};
        host.renderOnShow = setup.render;
        GenerationRun run(host, rng);
        run.setStallLimit(0);
        attempts += run.run(request).attempts;
    }
    // kAvgIterations divides the total by the iteration count: 3 worksheets taking 450 attempts in
    // all report 150.
    state.counters["attempts_per_sheet"] =
        benchmark::Counter(static_cast<double>(attempts), benchmark::Counter::kAvgIterations);
    // kIsRate divides the attempts by the elapsed time, and kInvert turns that rate over, giving
    // the time per attempt.
    state.counters["time_per_attempt"] = benchmark::Counter(
        static_cast<double>(attempts), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Kind0_Defaults(benchmark::State& state) {
    runWorksheets(state, defaults());
}

void BM_Kind0_Defaults_Rendered(benchmark::State& state) {
    Setup s = defaults();
    s.render = true; // rendered after every exercise, as the window shows it
    runWorksheets(state, s);
}

void BM_Kind0_ThreeStepsParenthesesDecimals(benchmark::State& state) {
    Setup s = defaults();
    s.request.subtraction = s.request.multiplication = s.request.division = true;
    s.request.stepCount = 3;
    s.request.parentheses = true;
    s.request.parenthesesMode = 0;
    s.request.operandMaximum = 100;
    s.request.decimalPlaces = 2;
    s.numberType = 1; // "小数", "最多2位"
    s.precision = 2;
    // Comes to 5 * 5 + 3 + 6 = 34.
    s.request.columnWidth = (3 + 2) * (3 + 2) + 3 + 6;
    runWorksheets(state, s);
}

void BM_Kind1_Equation(benchmark::State& state) {
    Setup s = defaults();
    s.request.formulaKind = 1;
    s.request.subtraction = true;
    s.request.stepCount = 2;
    s.request.operandMaximum = 100;
    s.request.resultMaximum = 100;
    runWorksheets(state, s);
}

void BM_Kind8_FillIn(benchmark::State& state) {
    Setup s = defaults();
    s.request.formulaKind = 8;
    s.request.multiplication = true;
    s.request.stepCount = 2;
    s.request.operandMaximum = 100;
    runWorksheets(state, s);
}

// One iteration is one 100-exercise worksheet, so each of these reports microseconds per
// worksheet.
BENCHMARK(BM_Kind0_Defaults)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Kind0_Defaults_Rendered)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Kind0_ThreeStepsParenthesesDecimals)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Kind1_Equation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Kind8_FillIn)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
