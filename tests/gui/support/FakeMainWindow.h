#pragma once
// The main window's state as the save and print windows see it, without a main window.

#include <QString>

#include "core/generation/ProgramState.h"
#include "gui/common/MainWindowState.h"

namespace pellumo::testsupport {

class FakeMainWindow : public gui::MainWindowState {
public:
    core::ProgramState& programState() override { return state; }
    int currentFormulaKind() const override { return kind; }
    QString programFolder() const override { return folder; }
    int sizeIndex() const override { return 6; }
    void chooseSizeIndex(int) override {}
    gui::SheetRecord sheetRecord() const override { return sheet; }
    gui::SheetChoices& sheetChoices() override { return choices; }

    core::ProgramState state;
    gui::SheetRecord sheet;
    gui::SheetChoices choices;
    int kind = 0;
    QString folder;
};

} // namespace pellumo::testsupport
