#pragma once
// Worksheets of the special exercise kinds: 3 "加法交换、结合律", 4 "乘法交换、结合律",
// 5 "乘法分配律", 6 "简便运算-加减", 7 "简便运算-四则", 9 "比大小", 10 "竖式" and
// 11 "分解与组成" (a notice only).
//
// Use: empty the worksheet, set generationRunning, then
//     SpecialTypeGenerator generator(host, rng);
//     std::string last = generator.generate(request);
//     if (generator.lastRun().attemptLimitReached) ...
// The run appends to host.state().worksheet, shows it after every accepted exercise, processes
// events once per attempt (a stop sets generationFinished), and ends with the finishing step
// (auto-copy, status text, flags, caption). It returns the last exercise in display form without
// "=" (the training ground judges it); the generate command ignores it.

#include <string>

#include "core/generation/GeneratorRunSummary.h"
#include "core/special/SpecialTypeRequest.h"

namespace pellumo::core {

class GenerationHost;
class RandomSource;

class SpecialTypeGenerator {
public:
    SpecialTypeGenerator(GenerationHost& host, RandomSource& rng) : m_host(host), m_rng(rng) {}

    std::string generate(const SpecialTypeRequest& request);

    const GeneratorRunSummary& lastRun() const { return m_summary; }

private:
    GenerationHost& m_host;
    RandomSource& m_rng;
    GeneratorRunSummary m_summary;
};

// The kinds this generator runs (3 to 7 and 9 to 11).
bool isSpecialKind(int formulaKind);

} // namespace pellumo::core
