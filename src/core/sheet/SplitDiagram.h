#pragma once
// 凑十法/破十法's branching diagram (SplitDiagram in SheetItem.h) as pieces both the page painter
// and the text files use: where the branching number stands in the exercise, and the diagram as
// rows of text for files that have no lines to draw (TXT, RTF, Word).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/items/SheetItem.h"

namespace pellumo::core {

// The bytes of the exercise's text that the branching number takes.
struct TextSpan {
    std::size_t start = 0;
    std::size_t length = 0;
};

// Where the branching number stands in `item.text`; nothing when the item has no diagram or its
// text has no such number.
std::optional<TextSpan> splitNumberSpan(const SheetItem& item);

// The exercise line as the sheet or the key shows it above the diagram ("9＋4=", "9＋4=13").
std::string diagramExercise(const SheetItem& item, bool key);

// The blank a part takes on the sheet.
inline constexpr const char* kDiagramBlank = "(  )";

// The diagram in rows of text, columns counted in GBK bytes as the worksheet counts them:
//   9＋4=13
//     ／＼
//     1  3
//   9＋1=10
//   10＋3=13
// The sheet shows "(  )" for the parts and the working lines' blanks. Empty when the item has no
// diagram.
std::vector<std::string> splitDiagramRows(const SheetItem& item, bool key);

} // namespace pellumo::core
