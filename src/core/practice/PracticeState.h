#pragma once
// The state of practice in the training ground: the exercise being answered, the right and wrong
// answers since the last stop, and the 500 ms clock ticks since the last start. It outlives the
// window, so closing and reopening the window keeps all four.
//
// The exercises are the items of a practice sheet (PracticeRun.h), asked one at a time.
//
// Two states, told apart by the tick count alone: idle below one tick, running from the first
// tick on. A start right after a start (before the first tick) is therefore another start.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/items/SheetItem.h"

namespace pellumo::core {

class PracticeState {
public:
    const std::string& currentExercise() const { return m_exercise; }
    // The exercise as shown and its items, whose recorded answers the judge compares with.
    const SheetItems& currentItems() const { return m_items; }
    void setCurrentExercise(std::string exercise, SheetItems items) {
        m_exercise = std::move(exercise);
        m_items = std::move(items);
    }

    // The exercises made for practice and not asked yet, in the order of their sheet.
    void setPending(SheetItems items) {
        m_pending = std::move(items);
        m_nextPending = 0;
    }
    bool hasPending() const { return m_nextPending < m_pending.size(); }
    // The next pending item becomes the current exercise, shown as the sheet prints it; false when
    // none is left.
    bool takeNextPending();

    int rightCount() const { return m_right; }
    int wrongCount() const { return m_wrong; }
    int tickCount() const { return m_ticks; }
    bool isRunning() const { return m_ticks >= 1; }

    // Judges the typed text against the current exercise's recorded answer and counts the
    // answer. True when right; an empty answer, or no exercise, is never right.
    bool judge(std::string_view typed);

    // Start: the clock counts from zero; the counts carry on.
    void start() { m_ticks = 0; }
    // Stop: counts and clock back to zero.
    void stop();
    // One clock tick; the whole seconds elapsed since the start.
    void tick();
    std::int64_t elapsedSeconds() const { return m_ticks / 2; }

    std::string statisticsLine() const;
    std::string timeLabelText() const;

private:
    std::string m_exercise;
    SheetItems m_items;
    SheetItems m_pending;
    std::size_t m_nextPending = 0;
    int m_right = 0;
    int m_wrong = 0;
    int m_ticks = 0;
};

} // namespace pellumo::core
