#pragma once
// The program-wide state of the sheet shown (worksheet, items, sections, output font, run flags)
// that a client of the sheet run (the window, the command line, the tests) keeps and fills with
// what a run made. The run itself never sees it: it returns a MadeSheet (RunSheet.h).

#include <atomic>

#include "core/items/SheetItem.h"
#include "core/render/OutputFont.h"
#include "core/render/Worksheet.h"
#include "core/sheet/SectionSpan.h"

namespace pellumo::core {

// The two program-wide flags of a run. The second is the stop flag of the running sheet's
// RunControl, which is read on the run's thread.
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

// The sheet shown, kept twice, together: as the worksheet text (the bytes that the files keep) and
// as one item per exercise (what keys, pages, the judge and JSON read). Both are emptied together
// and filled together. A sheet of sections also says where each section's items start; a sheet
// without sections has none.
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

// How a worksheet is rendered: plain, or with its underline markers (vertical forms) as underlines.
enum class RenderStyle { Plain, Underline };

} // namespace pellumo::core
