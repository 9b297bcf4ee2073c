/*
 * Assembles the end-of-practice report from the time label, the statistics line and each distinct
 * exercise missed, in the order the entries come.
 */
#include "core/practice/PracticeReport.h"

#include <set>

#include "core/practice/PracticeTexts.h"

namespace pellumo::core {

std::string practiceReport(std::int64_t seconds, int rightCount, int wrongCount,
                           const std::vector<MistakeEntry>& missed) {
    std::string report = timeLabelText(seconds) + "\n" + statisticsLine(rightCount, wrongCount) + "\n\n";
    if (missed.empty())
        return report + "没有做错的题。";
    report += "做错的题：";
    // Repeats are recognised by exercise text. The first entry of an exercise supplies the right
    // answer shown.
    std::set<std::string> listed;
    for (const MistakeEntry& entry : missed) {
        if (!listed.insert(entry.exercise).second)
            continue;
        report += "\n" + entry.exercise + "  正确答案：" + entry.rightAnswer;
    }
    return report;
}

} // namespace pellumo::core
