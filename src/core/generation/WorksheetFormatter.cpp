#include "core/generation/WorksheetFormatter.h"

#include <algorithm>

#include "core/calculation/ExpressionGenerator.h"
#include "core/calculation/RunSteps.h"
#include "core/generation/ProgramState.h"
#include "core/items/VerticalFigure.h"
#include "core/special/VerticalForm.h"
#include "core/text/Gbk.h"

namespace pellumo::core {

namespace {

bool isVertical(const SheetItem& item) {
    return item.placement == AnswerPlacement::VerticalForm ||
           item.placement == AnswerPlacement::VerticalDivision;
}

// The answer space that follows a word problem, by the blank-line mode: boxes for each step
// (mode 0), an answer line (1), blank lines (2 to 5) or none.
std::string wordProblemAnswerSpace(int blankLineMode, int stepCount) {
    switch (blankLineMode) {
    case 0: {
        std::string box(10, ' ');
        for (int i = 0; i < stepCount; ++i)
            box += "□○";
        return box + "□=□\r\n\r\n";
    }
    case 1:
        return "\r\n" + std::string(10, ' ') + std::string(17, '_') + "\r\n\r\n";
    case 2:
    case 3:
    case 4:
    case 5:
        return rowEndText(blankLineMode).substr(2);
    default:
        return {};
    }
}

} // namespace

SheetLayout layoutOf(const GeneratorRequest& request) {
    SheetLayout layout;
    std::visit(
        [&layout](const auto& r) {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, WordProblemRequest>) {
                layout.blankLineMode = r.blankLineMode;
                layout.wordStepCount = r.stepCount;
            } else if constexpr (std::is_same_v<R, KindRequest>) {
                // Laid out from its items once they are drawn (keptItemsLayout).
                layout.keptItems = true;
                layout.perRow = std::max(r.exercisesPerRow, 1);
                layout.blankLineMode = r.blankLineMode;
            } else if constexpr (!std::is_same_v<R, UnavailableRequest>) {
                layout.perRow = std::max(r.exercisesPerRow, 1);
                layout.columnWidth = r.columnWidth;
                layout.blankLineMode = r.choices.blankLineMode;
                layout.verticalWidth = std::max(verticalColumnWidth(r.operandMaximum, r.choices.spacingIndex),
                                                verticalMinimumWidth(r.operandMaximum, r.decimalPlaces));
                layout.divisionWidth = verticalDivisionWidth(r.operandMaximum, layout.verticalWidth);
            }
        },
        request);
    return layout;
}

SheetLayout keptItemsLayout(const SheetItems& items, int perRow, int blankLineMode) {
    SheetLayout layout;
    layout.keptItems = true;
    layout.perRow = std::max(perRow, 1);
    layout.blankLineMode = blankLineMode;
    // Word problems stand on lines of their own and take no column.
    layout.columnWidth = 0;
    for (const SheetItem& item : items)
        if (item.placement != AnswerPlacement::WordProblem)
            layout.columnWidth = std::max(layout.columnWidth, gbkLength(item.text) + kMinimumCellGap);
    return layout;
}

WorksheetFormatter::WorksheetFormatter(const SheetLayout& layout) : m_layout(layout) {
    m_layout.perRow = std::max(m_layout.perRow, 1);
}

std::string WorksheetFormatter::add(const SheetItem& item) {
    // Kept items drawn as figures stand side by side in rows of their own.
    if (m_layout.keptItems && isFigureItem(item))
        return endRow() + addToBlock(item);
    const std::string figures = m_layout.keptItems ? endFigureRow() : std::string();
    if (item.placement == AnswerPlacement::WordProblem)
        return figures + addWordProblem(item);
    if (!m_layout.keptItems && isVertical(item))
        return addToBlock(item);
    return figures + addCell(item);
}

std::string WorksheetFormatter::endFigureRow() {
    if (m_block.empty())
        return {};
    std::string text = figureRowText(m_block, false) + rowEndText(m_layout.blankLineMode);
    m_block.clear();
    return text;
}

std::string WorksheetFormatter::addCell(const SheetItem& item) {
    // A calculation of the calculation generator is written with a space after its "=", and its
    // padding counts from the text before the "=".
    const bool spaced = !m_layout.keptItems && isExpressionKind(item.formulaKind) &&
                        item.placement == AnswerPlacement::AfterEquals;
    ++m_column;
    std::string cell = m_column > 1 ? gapBefore(m_padding) : std::string();
    cell += item.text;
    if (spaced)
        cell += ' ';
    if (m_column < m_layout.perRow) {
        m_padding = cellPadding(m_layout.columnWidth, gbkLength(item.text) - (spaced ? 1 : 0));
        cell += blankText(m_padding);
    } else {
        cell += endRow();
    }
    return cell;
}

std::string WorksheetFormatter::addWordProblem(const SheetItem& item) {
    std::string text = endRow();
    text += std::to_string(++m_problemNumber) + "." + item.text + "\r\n";
    text += m_layout.keptItems ? "\r\n\r\n"
                               : wordProblemAnswerSpace(m_layout.blankLineMode, m_layout.wordStepCount);
    return text;
}

std::string WorksheetFormatter::addToBlock(const SheetItem& item) {
    m_block.push_back(item);
    if (static_cast<int>(m_block.size()) < m_layout.perRow)
        return {};
    if (m_layout.keptItems)
        return endFigureRow();
    // A block always fills its row: no padding, and the row end follows at once.
    std::string text = m_block.front().placement == AnswerPlacement::VerticalDivision
                           ? layoutDivisionItems(m_block, m_layout.divisionWidth)
                           : layoutVerticalItems(m_block, m_layout.verticalWidth);
    text += rowEndText(m_layout.blankLineMode);
    m_block.clear();
    return text;
}

std::string WorksheetFormatter::endRow() {
    if (m_column == 0)
        return {};
    m_column = 0;
    return rowEndText(m_layout.blankLineMode);
}

std::string WorksheetFormatter::finish() {
    // A run of the generators leaves its last row open (the next run of the sheet goes on from
    // it); kept items end it.
    return m_layout.keptItems ? endFigureRow() + endRow() : std::string();
}

std::string worksheetText(const SheetItems& items, const SheetLayout& layout) {
    WorksheetFormatter formatter(layout);
    std::string text;
    for (const SheetItem& item : items)
        text += formatter.add(item);
    text += formatter.finish();
    return text;
}

} // namespace pellumo::core

namespace pellumo::core {

void recordItemsAsSheet(ProgramState& state, const SheetItems& items, int perRow, int blankLineMode) {
    state.worksheet.append(worksheetText(items, keptItemsLayout(items, perRow, blankLineMode)));
    state.items.insert(state.items.end(), items.begin(), items.end());
}

} // namespace pellumo::core
