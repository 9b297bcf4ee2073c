/*
 * Splits worksheet text into lines of runs, switching underlining on the exact marker strings
 * including their trailing space. It flattens those runs back to plain text, adding a rule line of
 * "-" under the underlined columns.
 */
#include "core/output/WorksheetLines.h"

#include "core/text/Gbk.h"

namespace pellumo::core {

namespace {

constexpr std::string_view kUnderlineOn = "\\ul ";
constexpr std::string_view kUnderlineOff = "\\ulnone ";

} // namespace

std::vector<WorksheetLine> worksheetLines(std::string_view worksheet) {
    // Starting with one empty line means an empty worksheet gives one empty line, and a trailing
    // line break gives an empty last line.
    std::vector<WorksheetLine> lines(1);
    bool underline = false;
    std::string pending;
    // Text collects in pending and becomes one run whenever the underline state or the line
    // changes, so no run is ever empty.
    auto flush = [&] {
        if (!pending.empty()) {
            lines.back().push_back({pending, underline});
            pending.clear();
        }
    };
    std::size_t i = 0;
    while (i < worksheet.size()) {
        const std::string_view rest = worksheet.substr(i);
        if (rest.starts_with(kUnderlineOn)) {
            flush();
            underline = true;
            i += kUnderlineOn.size();
        } else if (rest.starts_with(kUnderlineOff)) {
            flush();
            underline = false;
            i += kUnderlineOff.size();
        } else if (rest[0] == '\r' || rest[0] == '\n') {
            flush();
            lines.emplace_back();
            // "\r\n" counts as one break, while "\n\r" counts as two with an empty line between;
            // underlining is not reset at the break.
            i += rest.starts_with("\r\n") ? 2 : 1;
        } else {
            pending.push_back(rest[0]);
            ++i;
        }
    }
    flush();
    return lines;
}

std::string lineText(const WorksheetLine& line) {
    std::string text;
    for (const TextRun& run : line)
        text += run.text;
    return text;
}

std::string plainWorksheetText(std::string_view worksheet) {
    // Without any marker the text is returned as is, keeping its original line ends.
    if (worksheet.find(kUnderlineOn) == std::string_view::npos &&
        worksheet.find(kUnderlineOff) == std::string_view::npos)
        return std::string(worksheet);
    const std::vector<WorksheetLine> lines = worksheetLines(worksheet);
    std::string text;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        std::string rule;
        bool ruled = false;
        for (const TextRun& run : lines[l]) {
            text += run.text;
            const auto width = static_cast<std::size_t>(gbkLength(run.text));
            // Widths are in GBK bytes, so a Chinese character takes two columns; runs "12" plain
            // and "+34" underlined give the rule "  ---".
            rule.append(width, run.underline ? '-' : ' ');
            ruled = ruled || (run.underline && width > 0);
        }
        if (ruled) {
            while (!rule.empty() && rule.back() == ' ')
                rule.pop_back();
            // A rule line is added only when some underlined run had width; trailing spaces are
            // trimmed from it first.
            text += "\r\n" + rule;
        }
        if (l + 1 < lines.size())
            text += "\r\n";
    }
    return text;
}

} // namespace pellumo::core
