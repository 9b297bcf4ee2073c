// Rendering a worksheet of 100 exercises (four to a row), as the generators do after every
// accepted exercise.

#include <benchmark/benchmark.h>

#include <string>

#include "core/engine/NumberHelpers.h"
#include "core/engine/RandomSource.h"
#include "core/render/RtfRenderer.h"
#include "core/text/Gbk.h"

using namespace pellumo::core;

namespace {

// Builds the same worksheet on every run, since the seed is fixed at 7. Each cell is two numbers
// from digitwiseRandom joined by one of the four signs and followed by "= ". blankText pads the
// cell to 20 GBK columns, as measured by gbkLength, and every fourth cell ends its row with
// "\r\n".
std::string worksheet(int exercises) {
    RandomSource rng(7);
    const char* signs[] = {"＋", "－", "×", "÷"};
    const int columnWidth = 20;
    std::string text;
    for (int i = 1; i <= exercises; ++i) {
        std::string cell = numberText(digitwiseRandom(rng, 0, 100, 0, false)) + signs[rng.uniform(0, 3)] +
                           numberText(digitwiseRandom(rng, 0, 100, 0, false)) + "= ";
        text += cell + blankText(columnWidth - gbkLength(cell));
        if (i % 4 == 0)
            text += "\r\n";
    }
    return text;
}

void BM_RenderPlain100(benchmark::State& state) {
    const std::string text = worksheet(100);
    const OutputFont font{"宋体", 14};
    for (auto _ : state)
        benchmark::DoNotOptimize(renderPlain(text, font));
    // One item is one rendered worksheet; the bytes count the worksheet text once per render.
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_RenderPlain100);

} // namespace

BENCHMARK_MAIN();
