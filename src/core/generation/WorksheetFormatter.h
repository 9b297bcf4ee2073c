#pragma once
// The one formatter of the worksheet text: the bytes that the files keep (rows of cells padded
// with spaces, "\r\n" line ends, the vertical form's underline markers), made from a run's items
// and the layout of the run. Generators give items only; the text of a sheet is the text of its
// runs one after the other. Items are added one at a time, so a display can show the growth.
//
//     WorksheetFormatter formatter(layoutOf(request));
//     for (const SheetItem& item : items)
//         text += formatter.add(item);
//     text += formatter.finish();

#include <string>

#include "core/generation/GeneratorRequest.h"
#include "core/items/SheetItem.h"

namespace pellumo::core {

struct SheetLayout {
    int perRow = 1;
    int columnWidth = 12; // bytes of code page 936 that a calculation takes before its padding
    int blankLineMode = 6;
    int verticalWidth = 0; // the field of a vertical column (kind 10)
    int divisionWidth = 0; // the field of a vertical division
    int wordStepCount = 1; // the answer boxes of a word problem with blank-line mode 0
    // Items kept from an earlier sheet: every cell as its text, no space after "=", vertical forms
    // (and column puzzles in vertical form) as figures side by side (VerticalFigure.h), word
    // problems with three line ends, and a last row that is not full still ended.
    bool keptItems = false;
};

// The layout of a run of the request.
SheetLayout layoutOf(const GeneratorRequest& request);

// The layout of items kept from an earlier sheet, `perRow` to a row: one column width for the
// whole sheet, the widest exercise in a cell and the gap after it.
SheetLayout keptItemsLayout(const SheetItems& items, int perRow, int blankLineMode);

class WorksheetFormatter {
public:
    explicit WorksheetFormatter(const SheetLayout& layout);

    // The bytes the item adds to the text. A vertical form's block comes whole with its last item
    // (a block holds one row of items); the items before it add nothing.
    std::string add(const SheetItem& item);
    // The bytes that end the run.
    std::string finish();

private:
    std::string addCell(const SheetItem& item);
    std::string addWordProblem(const SheetItem& item);
    std::string addToBlock(const SheetItem& item);
    std::string endFigureRow(); // the figures kept so far as a row, when there are any
    std::string endRow();

    SheetLayout m_layout;
    int m_column = 0;
    int m_padding = 0; // after the last cell of the row so far
    int m_problemNumber = 0;
    SheetItems m_block;
};

// The whole text of a run's items.
std::string worksheetText(const SheetItems& items, const SheetLayout& layout);

struct ProgramState;

// Items that already exist (kept from an earlier sheet) recorded as a sheet of their own, added
// to the state's items with their text in the kept-items layout (keptItemsLayout).
void recordItemsAsSheet(ProgramState& state, const SheetItems& items, int perRow, int blankLineMode);

} // namespace pellumo::core
