#pragma once
// Steps of the worksheet's layout that every generator's run shares: the gaps between the cells of
// a row and the line ends after a full row.

#include <string>

namespace pellumo::core {

// The fewest spaces between one exercise of a row (with its "=", "= " or answer) and the next, so
// that two exercises never run together whatever the column width.
inline constexpr int kMinimumCellGap = 2;

// Padding after a cell whose text is `length` bytes: spaces up to the column width (none when the
// text is as wide or wider). Its width goes into the next call of gapBefore.
int cellPadding(int columnWidth, int length);

// The spaces to put before the next cell of the same row when the padding after the cell before
// it is narrower than kMinimumCellGap. Spaces only ever go between two exercises, so a row's last
// cell, and a single exercise, end as they always did.
std::string gapBefore(int paddingBefore);

// "\r\n" plus the blank lines of the blank-line mode (2 "空1行" … 5 "空4行"; others none).
std::string rowEndText(int blankLineMode);

} // namespace pellumo::core
