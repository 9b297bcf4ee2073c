#pragma once
// A GenerationHost without a display, for the CLI, the tests and the benchmarks. Panel values are
// plain fields (the auto-copy box); onProcessEvents lets a test act in the middle of a run (a stop, a nested
// run).

#include <functional>
#include <string>

#include "core/generation/GenerationHost.h"

namespace pellumo::core {

class HeadlessHost : public GenerationHost {
public:
    ProgramState& state() override { return m_state; }
    void processEvents() override;
    void showWorksheet(RenderStyle style) override;
    void showRichText(const std::string& rtf) override;
    bool autoCopy() const override { return autoCopyChecked; }
    void copyAll() override;
    void setStatus(const std::string& text) override { status = text; }
    void setGenerateCaption(const std::string& text) override { caption = text; }
    void showRunMessage(const std::string& text) override { runMessage = text; }

    bool autoCopyChecked = false;
    // When set, showWorksheet renders the worksheet into shownRtf (off by default: rendering after
    // every exercise is wasted work without a display).
    bool renderOnShow = false;

    // What the run left behind.
    std::string status;
    std::string runMessage;
    std::string caption = "生成";
    std::string shownRtf;
    std::string clipboard;
    long processEventsCalls = 0;
    long showCalls = 0;
    std::function<void(HeadlessHost&)> onProcessEvents;

private:
    ProgramState m_state;
};

} // namespace pellumo::core
