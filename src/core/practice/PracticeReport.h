#pragma once
// The short report shown when the pupil presses "结束": the practice time, the counts and the rate
// (the statistics line), and the exercises answered wrong, each with the right answer.

#include <cstdint>
#include <string>
#include <vector>

#include "core/practice/MistakeEntry.h"

namespace pellumo::core {

// "练习时间:00:03:10\n总题数：12  答对次数：10  答错次数：2  正确率：83.33%\n\n做错的题：\n17－9= 正确答案：8
// …" or, with nothing missed, a line saying so. Each exercise is listed once however often it was answered
// wrong.
std::string practiceReport(std::int64_t seconds, int rightCount, int wrongCount,
                           const std::vector<MistakeEntry>& missed);

} // namespace pellumo::core
