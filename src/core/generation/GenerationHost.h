#pragma once
// What the generation path (GenerationRun, the sheet of sections, the training ground's sheet)
// needs of the user interface while a run goes on; the generators themselves never see it (they
// get a RunControl). The main window implements it over its widgets; the CLI, the tests and the
// benchmarks use HeadlessHost. The program-wide state (worksheet,
// output font, run flags) lives in a ProgramState that the host hands out, so that a run started
// inside another run shares the same flags and worksheet.

#include <atomic>
#include <string>

#include "core/items/SheetItem.h"
#include "core/render/OutputFont.h"
#include "core/render/Worksheet.h"
#include "core/sheet/SectionSpan.h"

namespace pellumo::core {

// The two program-wide flags of a run. The second is the stop flag of the running generator's
// RunControl, which may be read on another thread.
struct RunFlags {
    bool generationRunning = false;              // the generate button acts as the stop button
    std::atomic<bool> generationFinished{false}; // a running generator leaves its loop at its next check

    RunFlags() = default;
    RunFlags(const RunFlags& other)
        : generationRunning(other.generationRunning), generationFinished(other.generationFinished.load()) {}
    RunFlags& operator=(const RunFlags& other) {
        generationRunning = other.generationRunning;
        generationFinished = other.generationFinished.load();
        return *this;
    }
};

// The sheet of the last run is kept twice, together: as the worksheet text (the bytes that the
// files keep) and as one item per accepted exercise (what keys, pages, the judge and JSON read).
// Both are emptied together and filled together, one exercise at a time. A sheet of sections
// also says where each section's items start; a sheet without sections has none.
struct ProgramState {
    Worksheet worksheet;
    SheetItems items;
    SectionSpans sections;
    OutputFont outputFont;
    RunFlags flags;

    void clearSheet() {
        worksheet.clear();
        items.clear();
        sections.clear();
    }
};

enum class RenderStyle { Plain, Underline };

class GenerationHost {
public:
    virtual ~GenerationHost() = default;

    virtual ProgramState& state() = 0;

    // Let the user interface handle pending events (a stop click arrives here).
    virtual void processEvents() = 0;

    // Show the whole worksheet, rendered in the output font with the given renderer. A host may
    // show the growth since its last call cheaply and the exact rendering once at settleDisplay.
    virtual void showWorksheet(RenderStyle style) = 0;
    // The run is finishing: the output box is to hold the exact rendering of what it showed last,
    // before it is copied.
    virtual void settleDisplay() {}
    // Show ready-made RTF bytes (one-off notices) in the output box.
    virtual void showRichText(const std::string& rtf) = 0;

    virtual bool autoCopy() const = 0; // "自动复制"

    // Copy the whole output box to the clipboard (the auto-copy step).
    virtual void copyAll() = 0;
    virtual void setStatus(const std::string& text) = 0;
    virtual void setGenerateCaption(const std::string& text) = 0;
    virtual void focusOutput() {}
    // A run ended by itself without its count (the stall rule): tell the user why, beyond the
    // status label (the window shows a message box).
    virtual void showRunMessage(const std::string& text) { (void)text; }
};

} // namespace pellumo::core
