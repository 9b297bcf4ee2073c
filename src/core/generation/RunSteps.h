#pragma once
// Steps that every generator's run shares: the line ends after a full row, and the finishing
// step (auto-copy, status text, flags, caption).

#include <string>

namespace pellumo::core {

class GenerationHost;

// The fewest spaces between one exercise of a row (with its "=", "= " or answer) and the next, so
// that two exercises never run together whatever the column width.
inline constexpr int kMinimumCellGap = 2;

// The spaces that pad a cell whose text is `length` bytes to the column width, and never fewer
// than kMinimumCellGap.
std::string cellPadding(int columnWidth, int length);

// "\r\n" plus the blank lines of the blank-line mode (2 "空1行" … 5 "空4行"; others none).
std::string rowEndText(int blankLineMode);

// Settle the display, copy if "自动复制" is checked and say so in the status label, clear generationRunning,
// set generationFinished, restore the caption "生成" and give the output box the focus.
void finishRun(GenerationHost& host);

} // namespace pellumo::core
