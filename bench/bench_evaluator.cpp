// Throughput of the expression evaluator on exercise texts as the generators write them,
// next to muparser on the same texts. Each text is parsed and evaluated once per item.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/NumberHelpers.h"
#include "core/engine/RandomSource.h"

#ifdef PELLUMO_HAVE_MUPARSER
#include <muParser.h>
#endif

using namespace pellumo::core;

namespace {

// Exercise texts with 1 to 10 operators: whole numbers and decimals written by numberText, the
// four ASCII operators, and for some texts one or two pairs of parentheses around a stretch.
const std::vector<std::string>& corpus() {
    static const std::vector<std::string> texts = [] {
        RandomSource rng(20240601);
        std::vector<std::string> out;
        const char ops[] = {'+', '-', '*', '/'};
        for (int i = 0; i < 2000; ++i) {
            const int operators = static_cast<int>(rng.uniform(1, 10));
            const int operands = operators + 1;
            std::vector<std::string> numbers;
            for (int k = 0; k < operands; ++k) {
                const bool decimal = rng.uniform(0, 3) == 0;
                numbers.push_back(numberText(digitwiseRandom(rng, 0, 1000, decimal ? -1 : 0, decimal)));
            }
            // Up to two pairs of parentheses, the second one inside the first.
            std::vector<int> opens(static_cast<size_t>(operands)), closes(static_cast<size_t>(operands));
            if (operands >= 3 && rng.uniform(0, 1) == 1) {
                const auto a = rng.uniform(0, operands - 2);
                const auto b = rng.uniform(a + 1, operands - 1);
                ++opens[static_cast<size_t>(a)], ++closes[static_cast<size_t>(b)];
                if (b - a >= 2 && rng.uniform(0, 1) == 1) {
                    const auto c = rng.uniform(a, b - 1);
                    const auto d = rng.uniform(c + 1, c == a ? b - 1 : b);
                    ++opens[static_cast<size_t>(c)], ++closes[static_cast<size_t>(d)];
                }
            }
            std::string text;
            for (size_t k = 0; k < static_cast<size_t>(operands); ++k) {
                if (k > 0)
                    text += ops[rng.uniform(0, 3)];
                text.append(static_cast<size_t>(opens[k]), '(');
                text += numbers[k];
                text.append(static_cast<size_t>(closes[k]), ')');
            }
            out.push_back(text);
        }
        return out;
    }();
    return texts;
}

void BM_Evaluator(benchmark::State& state) {
    const auto& texts = corpus();
    for (auto _ : state) {
        for (const auto& text : texts)
            benchmark::DoNotOptimize(ExpressionEvaluator::evaluate(text));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_Evaluator);

#ifdef PELLUMO_HAVE_MUPARSER
void BM_Muparser(benchmark::State& state) {
    const auto& texts = corpus();
    mu::Parser parser;
    for (auto _ : state) {
        for (const auto& text : texts) {
            parser.SetExpr(text);
            benchmark::DoNotOptimize(parser.Eval());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_Muparser);
#endif

// Console output as usual, and the items per second of each benchmark kept for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            const auto it = run.counters.find("items_per_second");
            if (it != run.counters.end())
                itemsPerSecond[run.run_name.function_name] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> itemsPerSecond;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto ours = reporter.itemsPerSecond.find("BM_Evaluator");
    const auto theirs = reporter.itemsPerSecond.find("BM_Muparser");
    if (ours != reporter.itemsPerSecond.end() && theirs != reporter.itemsPerSecond.end() &&
        theirs->second > 0)
        std::printf("evaluator %.0f items/s, muparser %.0f items/s, ratio %.2f\n", ours->second,
                    theirs->second, ours->second / theirs->second);
    return 0;
}
