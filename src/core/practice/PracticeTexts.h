#pragma once
// The texts of the training ground's clock and statistics labels.

#include <cstdint>
#include <string>

namespace pellumo::core {

// Hours, minutes and seconds of an elapsed time, each at least two digits: 75 gives "00:01:15",
// 3725 "01:02:05"; hours above 99 keep all their digits ("100:00:00").
std::string clockText(std::int64_t seconds);

// "练习时间:" followed by the clock text.
std::string timeLabelText(std::int64_t seconds);

// "总题数：3  答对次数：2  答错次数：1  正确率：66.67%": the rate rounded half up to two places and
// always written with two. With no answer judged yet the line has no rate, as there is none.
std::string statisticsLine(int rightCount, int wrongCount);

} // namespace pellumo::core
