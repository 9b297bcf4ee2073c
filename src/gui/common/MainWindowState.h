#pragma once
// What the windows opened from the main window (save, print, training ground, editor) read of its
// state, without reaching into its widgets: the program-wide records (worksheet, output font, run
// flags), the formula kind now chosen on the panel, the program's folder, the size list that
// the training ground switches while it is open, the last sheet with the sheet choices, and the
// settings remembered between runs.

#include <QString>

#include "core/generation/ProgramState.h"
#include "core/sheet/SheetPlan.h"
#include "platform/SheetChoices.h"

namespace pellumo::gui {

class RememberedSettings;

class MainWindowState {
public:
    virtual ~MainWindowState() = default;

    virtual core::ProgramState& programState() = 0;
    // Position of `formulaKindList` (10 "竖式" is the kind that save and print refuse).
    virtual int currentFormulaKind() const = 0;
    virtual QString programFolder() const = 0;

    // Position of `sizeList`, and choosing one as the user does: the output font takes the
    // size and the worksheet is shown again in it.
    virtual int sizeIndex() const = 0;
    virtual void chooseSizeIndex(int index) = 0;

    // The last sheet's items, default title, code and row width.
    virtual SheetRecord sheetRecord() const = 0;
    // The sheet choices of the save, print and class-set windows, remembered.
    virtual SheetChoices& sheetChoices() = 0;

    // The sections of the sheet being put together; none while there are none.
    virtual const core::SheetPlan* sheetPlan() const { return nullptr; }

    // Where the windows keep what they remember between runs; none: nothing is remembered.
    virtual RememberedSettings* rememberedSettings() { return nullptr; }
};

} // namespace pellumo::gui
