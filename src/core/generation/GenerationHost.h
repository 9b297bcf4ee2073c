#pragma once
// What a generator needs of the user interface. The main window implements it over its widgets;
// the CLI, the tests and the benchmarks use HeadlessHost. The program-wide state (worksheet,
// output font, run flags) lives in a ProgramState that the host hands out, so that a run started
// inside another run shares the same flags and worksheet.

#include <array>
#include <string>

#include "core/render/OutputFont.h"
#include "core/render/Worksheet.h"
#include "core/sheet/SheetItem.h"

namespace pellumo::core {

// The two program-wide flags of a run.
struct RunFlags {
    bool generationRunning = false;  // the generate button acts as the stop button
    bool generationFinished = false; // a running generator leaves its loop at its next check
};

struct ProgramState {
    Worksheet worksheet;
    SheetItems items; // every accepted exercise with its answer, beside the worksheet text
    OutputFont outputFont;
    RunFlags flags;
};

enum class RenderStyle { Plain, Underline };

class GenerationHost {
public:
    virtual ~GenerationHost() = default;

    virtual ProgramState& state() = 0;

    // Let the user interface handle pending events (a stop click arrives here).
    virtual void processEvents() = 0;

    // Show the whole worksheet, rendered in the output font with the given renderer.
    virtual void showWorksheet(RenderStyle style) = 0;
    // Show ready-made RTF bytes (one-off notices) in the output box.
    virtual void showRichText(const std::string& rtf) = 0;

    // Live panel values, read while a run goes on.
    virtual int blankLineMode() const = 0;               // index of the blank-line list, 0..6
    virtual int numberType() const = 0;                  // index of the number-type list
    virtual int precisionIndex() const = 0;              // index of the precision list, -1 when empty
    virtual std::array<int, 8> operandKinds() const = 0; // the eight operand-kind lists, -1 when empty
    virtual int spacingIndex() const = 0;                // index of the spacing list, -1 with no selection
    virtual bool autoCopy() const = 0;                   // "自动复制"

    // Copy the whole output box to the clipboard (the auto-copy step).
    virtual void copyAll() = 0;
    virtual void setStatus(const std::string& text) = 0;
    virtual void setGenerateCaption(const std::string& text) = 0;
    virtual void focusOutput() {}
};

} // namespace pellumo::core
