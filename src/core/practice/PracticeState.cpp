/*
 * Keeps the training ground's counters and current exercise. Pending sheet items are moved into
 * the current exercise one by one, and each judgement counts as right or wrong.
 */
#include "core/practice/PracticeState.h"

#include <limits>

#include "core/practice/AnswerJudge.h"
#include "core/practice/PracticeTexts.h"

namespace pellumo::core {

namespace {

void countUp(int& counter) {
    // The counter stops at the largest int instead of overflowing.
    if (counter < std::numeric_limits<int>::max())
        ++counter;
}

} // namespace

bool PracticeState::takeNextPending() {
    if (!hasPending())
        return false;
    // The item is moved out, and the index moves past it, so a moved-from slot is never taken
    // again.
    SheetItem item = std::move(m_pending[m_nextPending++]);
    m_exercise = item.text;
    m_items = {std::move(item)};
    return true;
}

bool PracticeState::judge(std::string_view typed) {
    // Every call counts, so answering the same exercise twice counts twice.
    const bool right = isAnswerRight(m_items, typed);
    countUp(right ? m_right : m_wrong);
    return right;
}

void PracticeState::stop() {
    m_right = 0;
    m_wrong = 0;
    // With the ticks at zero the state reads as idle again.
    m_ticks = 0;
}

void PracticeState::tick() {
    countUp(m_ticks);
}

std::string PracticeState::statisticsLine() const {
    return core::statisticsLine(m_right, m_wrong);
}

std::string PracticeState::timeLabelText() const {
    return core::timeLabelText(elapsedSeconds());
}

} // namespace pellumo::core
