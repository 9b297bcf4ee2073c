#pragma once
// A client of the sheet run without a display, for the CLI, the tests and the benchmarks: it runs
// a SheetRequest on this thread with its state's stop flag and keeps what a window would show
// (status, caption, clipboard, message, the rendering of the sheet) as plain fields. onHeartbeat
// lets a test act in the middle of a run (a stop, a nested run).

#include <cstddef>
#include <functional>
#include <string>

#include "core/generation/ProgramState.h"
#include "core/generation/RunSheet.h"

namespace pellumo::core {

class RandomSource;

class HeadlessHost {
public:
    virtual ~HeadlessHost() = default;

    ProgramState& state() { return m_state; }
    const ProgramState& state() const { return m_state; }

    // Runs the request, appends what it made to the state's sheet (the caller empties it first
    // when it is to start afresh) and finishes as the window does: the notice or the rendering,
    // the auto-copy, the status, the flags, the caption and the message.
    MadeSheet run(const SheetRequest& request, RandomSource& rng);

    // Called once per attempt of a run.
    virtual void heartbeat();
    // Exercises recorded by runs of this host so far.
    std::size_t itemsMade() const { return m_itemsMade; }

    bool autoCopyChecked = false;
    // When set, the finished sheet is rendered into shownRtf (off by default: rendering is wasted
    // work without a display).
    bool renderOnShow = false;

    // What the run left behind.
    std::string status;
    std::string runMessage;
    std::string caption = "生成";
    std::string shownRtf;
    std::string clipboard;
    long heartbeats = 0;
    long showCalls = 0; // the sheet shown grown by an exercise, or rewritten
    std::function<void(HeadlessHost&)> onHeartbeat;
    // Called with the text an exercise added each time the sheet shown grows by one.
    std::function<void(const std::string& added)> onShown;

private:
    ProgramState m_state;
    std::size_t m_itemsMade = 0;
};

} // namespace pellumo::core
