#pragma once
// Worksheets of the special exercise kinds: 3 "加法交换、结合律", 4 "乘法交换、结合律",
// 5 "乘法分配律", 6 "简便运算-加减", 7 "简便运算-四则", 9 "比大小", 10 "竖式" and
// 11 "分解与组成" (a notice only).
//
//     SpecialTypeGenerator generator(rng);
//     std::string last = generator.generate(request, control);
//     if (generator.lastRun().attemptLimitReached) ...
// Every accepted exercise goes to the control as an item with its answer; the control's stop
// flag is read once per attempt. It returns the last exercise in display form without "="; the
// generate command ignores it.

#include <string>

#include "core/calculation/GeneratorRunSummary.h"
#include "core/calculation/RunControl.h"
#include "core/special/SpecialTypeRequest.h"

namespace pellumo::core {

class RandomSource;

class SpecialTypeGenerator {
public:
    explicit SpecialTypeGenerator(RandomSource& rng) : m_rng(rng) {}

    std::string generate(const SpecialTypeRequest& request, const RunControl& control);

    const GeneratorRunSummary& lastRun() const { return m_summary; }

private:
    RandomSource& m_rng;
    GeneratorRunSummary m_summary;
};

// The kinds this generator runs (3 to 7 and 9 to 11).
bool isSpecialKind(int formulaKind);

} // namespace pellumo::core
