#include "core/sheet/SplitDiagram.h"

#include <algorithm>

#include "core/text/Gbk.h"

namespace pellumo::core {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string spaces(int count) {
    return std::string(static_cast<std::size_t>(std::max(0, count)), ' ');
}

} // namespace

std::optional<TextSpan> splitNumberSpan(const SheetItem& item) {
    if (!item.diagram.shown())
        return std::nullopt;
    const std::string& text = item.text;
    int index = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (!isDigit(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        if (index == item.diagram.number)
            return TextSpan{i, end - i};
        ++index;
        i = end;
    }
    return std::nullopt;
}

std::string diagramExercise(const SheetItem& item, bool key) {
    return key ? item.text + item.answer : item.text;
}

std::vector<std::string> splitDiagramRows(const SheetItem& item, bool key) {
    const std::optional<TextSpan> span = splitNumberSpan(item);
    if (!span)
        return {};
    const SplitDiagram& diagram = item.diagram;
    // The column under the middle of the branching number; the branches "／＼" stand on either
    // side of it, the left part ends at it and the right part starts two columns after.
    const int middle = gbkLength(std::string_view(item.text).substr(0, span->start)) +
                       (static_cast<int>(span->length) - 1) / 2;
    const std::string left = key ? diagram.parts[0] : kDiagramBlank;
    const std::string right = key ? diagram.parts[1] : kDiagramBlank;
    // A left part wider than the room before the number moves the whole diagram right.
    const int shift = std::max(0, gbkLength(left) - middle);
    const int column = middle + shift;
    std::vector<std::string> rows{spaces(shift) + diagramExercise(item, key), spaces(column - 1) + "／＼",
                                  spaces(column - gbkLength(left)) + left + "  " + right};
    for (const std::string& line : key ? diagram.lines : diagram.blankLines)
        rows.push_back(spaces(shift) + line);
    return rows;
}

} // namespace pellumo::core
