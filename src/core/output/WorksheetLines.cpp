#include "core/output/WorksheetLines.h"

namespace pellumo::core {

namespace {

constexpr std::string_view kUnderlineOn = "\\ul ";
constexpr std::string_view kUnderlineOff = "\\ulnone ";

} // namespace

std::vector<WorksheetLine> worksheetLines(std::string_view worksheet) {
    std::vector<WorksheetLine> lines(1);
    bool underline = false;
    std::string pending;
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

} // namespace pellumo::core
