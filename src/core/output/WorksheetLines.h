#pragma once
// The worksheet as lines of styled runs, for the writers that lay text out themselves (Word
// document, PDF, printer). Lines end at "\r\n" (a lone CR or LF also ends a line); the vertical
// form's markers "\ul " and "\ulnone " switch underlining on and off, as the underline renderer
// reads them, and are not part of the text. Underlining carries over a line end, as in RTF.

#include <string>
#include <string_view>
#include <vector>

namespace pellumo::core {

struct TextRun {
    std::string text; // UTF-8
    bool underline = false;
    bool operator==(const TextRun&) const = default;
};

using WorksheetLine = std::vector<TextRun>;

std::vector<WorksheetLine> worksheetLines(std::string_view worksheet);

// The line's text without styling.
std::string lineText(const WorksheetLine& line);

// The worksheet as plain text for a text file: the underline markers taken out, and under every
// line with underlined text a line of "-" beneath exactly the underlined columns (widths counted
// in GBK bytes, as the worksheet lines its columns up), so a vertical form keeps its rule. A
// worksheet without markers comes back unchanged; one with them gets "\r\n" line ends.
std::string plainWorksheetText(std::string_view worksheet);

} // namespace pellumo::core
