/*
 * Formats the practice clock and the statistics line with its rate.
 */
#include "core/practice/PracticeTexts.h"

#include "core/engine/NumberHelpers.h"

namespace pellumo::core {

namespace {

std::string twoDigits(std::int64_t value) {
    std::string text = std::to_string(value);
    // Pads to two digits only; hours can be longer, so 360000 seconds give "100:00:00".
    return text.size() < 2 ? "0" + text : text;
}

} // namespace

std::string clockText(std::int64_t seconds) {
    if (seconds < 0)
        seconds = 0;
    return twoDigits(seconds / 3600) + ":" + twoDigits(seconds % 3600 / 60) + ":" + twoDigits(seconds % 60);
}

std::string timeLabelText(std::int64_t seconds) {
    return "练习时间:" + clockText(seconds);
}

std::string statisticsLine(int rightCount, int wrongCount) {
    // The sum is taken in 64 bits so that two counts near the int maximum do not overflow.
    const std::int64_t total = static_cast<std::int64_t>(rightCount) + wrongCount;
    std::string line = "总题数：" + numberText(total) + "  答对次数：" + numberText(rightCount) +
                       "  答错次数：" + numberText(wrongCount);
    if (total == 0)
        return line;
    // The rate is rounded half up to two places and then padded to exactly two decimals. For 10
    // right out of 12 it is 83.33, and a rate text "100" becomes "100.00".
    std::string rate =
        numberText(roundHalfUp(static_cast<double>(rightCount) / static_cast<double>(total) * 100.0, 2));
    auto point = rate.find('.');
    if (point == std::string::npos) {
        rate += '.';
        point = rate.size() - 1;
    }
    while (rate.size() - point - 1 < 2)
        rate += '0';
    return line + "  正确率：" + rate + "%";
}

} // namespace pellumo::core
