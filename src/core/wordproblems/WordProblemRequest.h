#pragma once
// The parameters of one word-problem run, as the generate command passes them.

#include <cstdint>

namespace pellumo::core {

struct GenerationSettings;

struct WordProblemRequest {
    int grade = 1;         // 1 … 6
    int semester = 0;      // 0 上册, 1 下册
    int problemCount = 10; // 10 × (position of the count list + 1)
    int stepCount = 1;     // the size of the formula box of blank-line mode 0
    int blankLineMode = 6; // 0 "插入算式框", 1 "插入横线", 2 … 5 "空1行" … "空4行", 6 "不空行"
    double operandMinimum = 1;
    double operandMaximum = 999999999;
    int decimalPlaces = 0; // 0 whole numbers, n up to n places, -1 a random count of places
    // The panel's 得数 range: every result of a problem's formula and steps lies in it. No range
    // when resultMaximum is 0 or less.
    int resultMinimum = 0;
    int resultMaximum = 0;
    int difficulty = 1; // position in "混合难度", "普通难度", "中等难度", "高级难度", "超级难度"

    // Headless safety valve: the run ends after this many draws even if the count is not reached.
    // 0 means no limit, as in the window, where the user stops a run.
    std::int64_t maxDraws = 0;
};

// The request the generate command builds from the settings panel.
WordProblemRequest wordProblemRequestFrom(const GenerationSettings& settings);

} // namespace pellumo::core
