#pragma once
// A GenerationHost without a display, for the CLI, the tests and the benchmarks. Panel values are
// plain fields; onProcessEvents lets a test act in the middle of a run (a stop, a nested run).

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
    int blankLineMode() const override { return blankLines; }
    int numberType() const override { return numberTypeIndex; }
    int precisionIndex() const override { return precision; }
    std::array<int, 8> operandKinds() const override { return kinds; }
    int spacingIndex() const override { return spacing; }
    bool autoCopy() const override { return autoCopyChecked; }
    void copyAll() override;
    void setStatus(const std::string& text) override { status = text; }
    void setGenerateCaption(const std::string& text) override { caption = text; }
    void showRunMessage(const std::string& text) override { runMessage = text; }

    // Panel values (the panel's defaults when the window opens).
    int blankLines = 6;
    int numberTypeIndex = 0;
    int precision = -1;
    std::array<int, 8> kinds{-1, -1, -1, -1, -1, -1, -1, -1};
    int spacing = 2;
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
