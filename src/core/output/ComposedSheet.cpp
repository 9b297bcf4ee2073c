#include "core/output/ComposedSheet.h"

#include <algorithm>
#include <vector>

#include "core/items/VerticalFigure.h"
#include "core/output/DocxWriter.h"
#include "core/output/TxtWriter.h"
#include "core/sheet/AnswerKey.h"
#include "core/sheet/SplitDiagram.h"
#include "core/text/Gbk.h"

namespace pellumo::core {

namespace {

// One line of a cell: its text, right-aligned or not, underlined or not; a long division's line
// over the dividend is the bottom border of the quotient's paragraph, as wide as `ruleDigits`
// digits at the cell's right edge.
struct CellLine {
    std::string text;
    bool right = false;
    bool underline = false;
    int ruleDigits = 0;
};

// The width of a half-width digit in twips at a size in points (half an em).
int digitTwips(int points) {
    return points * 10;
}

using Cell = std::vector<CellLine>;

// U+2007 FIGURE SPACE: as wide as a digit, so shifted partial products keep their place.
constexpr std::string_view kFigureSpace = "\xE2\x80\x87";

std::string repeated(std::string_view piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

bool isWordProblemSheet(const SheetItems& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const SheetItem& item) { return item.placement == AnswerPlacement::WordProblem; });
}

// U+2008 PUNCTUATION SPACE: as wide as a point, the room before each digit of a narrow-point
// figure, where its point stands when one does.
constexpr std::string_view kPointSpace = "\xE2\x80\x88";

// A row of a figure as one right-aligned line: the characters, then figure spaces for the
// columns right of its last. In a narrow-point figure every column is a point's room and a digit
// (struck digits left out), so that points between columns keep the digits aligned.
std::string figureLine(const VerticalFigure& figure, const std::string& text, int lastColumn, int struck) {
    const int trailing = figure.columns - 1 - lastColumn;
    if (!figure.narrowPoints)
        return text + repeated(kFigureSpace, trailing);
    // Lines are right-aligned, so the room before a row's first digit is left out.
    std::string line, before;
    const int shown = figureColumnsOf(text, true) - struck;
    int placed = 0;
    for (const char c : text) {
        if (c == '.') {
            before = ".";
            continue;
        }
        line += before + (placed < shown ? std::string(1, c) : std::string(kFigureSpace));
        before = kPointSpace;
        ++placed;
    }
    return line + repeated(std::string(kPointSpace) + std::string(kFigureSpace), trailing);
}

Cell figureCell(const SheetItem& item, bool key) {
    const VerticalFigure figure = verticalFigure(item);
    const int digitWidth = figure.narrowPoints ? 2 : 1; // a narrow-point column is about two rooms
    Cell cell;
    if (figure.division) {
        cell.push_back(
            {key ? figureLine(figure, figure.quotient, figure.quotientLastColumn, 0) : std::string(), true,
             false, figure.columns * digitWidth + 1});
        cell.push_back(
            {shownDivisor(figure, key) + "）" +
                 figureLine(figure, figure.rows.front().shown(key), figure.rows.front().lastColumn, 0),
             true, false});
        for (std::size_t r = 1; r < figure.rows.size(); ++r) {
            const FigureRow& row = figure.rows[r];
            if (!key)
                break;
            cell.push_back({figureLine(figure, row.text, row.lastColumn, 0), true, row.ruleBelow});
        }
    } else {
        for (const FigureRow& row : figure.rows) {
            if (row.answer && !key) {
                cell.push_back({std::string(), true, false});
                continue;
            }
            const std::string sign = row.sign.empty() ? std::string() : row.sign + " ";
            cell.push_back({sign + figureLine(figure, row.shown(key), row.lastColumn, key ? row.struck : 0),
                            true, row.ruleBelow});
        }
    }
    while (static_cast<int>(cell.size()) < figure.sheetRows + (figure.division ? 1 : 0))
        cell.push_back({std::string(), true, false});
    return cell;
}

Cell itemCell(const SheetItem& item, bool key, std::size_t number) {
    if (item.diagram.shown()) {
        Cell cell;
        for (std::string& row : splitDiagramRows(item, key))
            cell.push_back({std::move(row), false, false});
        return cell;
    }
    if (isFigureItem(item))
        return figureCell(item, key);
    switch (item.placement) {
    case AnswerPlacement::WordProblem: {
        Cell cell{{std::to_string(number) + ". " + item.text, false, false}};
        if (key) {
            // The steps take the place of the blank line, so a key cell is as tall as the sheet's.
            const WordProblemKey answer = wordProblemKey(item);
            if (!answer.steps.empty())
                cell.push_back({answer.steps, false, false});
            cell.push_back({answer.formula, false, false});
            cell.push_back({answer.answer, false, false});
        }
        while (cell.size() < 4)
            cell.push_back({std::string(), false, false});
        return cell;
    }
    default:
        return {{key ? keyText(item) : item.text, false, false}};
    }
}

// The items of one section, and the exercises a row it is laid out with.
struct SectionItems {
    std::string heading;
    SheetItems items;
    int columns = 1;
};

std::vector<SectionItems> sectionsOf(const SheetItems& items, const SectionSpans& spans, int perRow) {
    std::vector<SectionItems> sections;
    for (const SectionSpan& span : spansCovering(spans, items.size(), perRow)) {
        SectionItems section;
        section.heading = span.heading;
        const auto first = items.begin() + static_cast<std::ptrdiff_t>(span.first);
        section.items.assign(first, first + static_cast<std::ptrdiff_t>(span.count));
        section.columns = isWordProblemSheet(section.items) ? 1 : std::clamp(span.perRow, 1, 10);
        sections.push_back(std::move(section));
    }
    return sections;
}

std::string keyTitle(const SheetOptions& options) {
    return options.title + kKeyTitleSuffix;
}

// --- Word ---------------------------------------------------------------------------------

std::string docxParagraph(const std::string& text, const OutputFont& font, std::string_view alignment,
                          bool underline = false, bool bold = false, int size = 0, int ruleIndent = -1) {
    OutputFont runFont = font;
    if (size > 0)
        runFont.size = size;
    const std::string runProperties = docxRunProperties(runFont);
    std::string p = "<w:p><w:pPr>";
    if (ruleIndent >= 0)
        p += "<w:pBdr><w:bottom w:val=\"single\" w:sz=\"8\" w:space=\"1\" w:color=\"auto\"/></w:pBdr>";
    p += "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>";
    if (ruleIndent >= 0)
        p += "<w:ind w:left=\"" + std::to_string(ruleIndent) + "\"/>";
    if (!alignment.empty())
        p += "<w:jc w:val=\"" + std::string(alignment) + "\"/>";
    p += "</w:pPr>";
    if (!text.empty()) {
        p += "<w:r><w:rPr>" + runProperties;
        if (bold)
            p += "<w:b/>";
        if (underline)
            p += "<w:u w:val=\"single\"/>";
        p += "</w:rPr><w:t xml:space=\"preserve\">" + docxXmlEscaped(text) + "</w:t></w:r>";
    }
    return p + "</w:p>";
}

// A borderless table as wide as the text area (A4 less 2 × 3.17 cm: 8306 twips).
std::string docxTable(const SectionItems& section, const OutputFont& font, bool key) {
    const int columns = section.columns;
    const SheetItems& items = section.items;
    const int width = 8306 / columns;
    std::string body =
        "<w:tbl><w:tblPr><w:tblW w:w=\"" + std::to_string(width * columns) +
        "\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/><w:tblBorders>"
        "<w:top w:val=\"nil\"/><w:left w:val=\"nil\"/><w:bottom w:val=\"nil\"/><w:right w:val=\"nil\"/>"
        "<w:insideH w:val=\"nil\"/><w:insideV w:val=\"nil\"/></w:tblBorders></w:tblPr><w:tblGrid>";
    for (int c = 0; c < columns; ++c)
        body += "<w:gridCol w:w=\"" + std::to_string(width) + "\"/>";
    body += "</w:tblGrid>";
    for (std::size_t first = 0; first < items.size(); first += static_cast<std::size_t>(columns)) {
        // Room to write below every row.
        body += "<w:tr><w:trPr><w:cantSplit/></w:trPr>";
        for (int c = 0; c < columns; ++c) {
            body += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(width) + "\" w:type=\"dxa\"/></w:tcPr>";
            const std::size_t index = first + static_cast<std::size_t>(c);
            if (index < items.size()) {
                for (const CellLine& line : itemCell(items[index], key, index + 1))
                    body += docxParagraph(
                        line.text, font, line.right ? "right" : "", line.underline, false, 0,
                        line.ruleDigits > 0 ? std::max(0, width - line.ruleDigits * digitTwips(font.size))
                                            : -1);
            }
            body += docxParagraph({}, font, {});
            body += "</w:tc>";
        }
        body += "</w:tr>";
    }
    body += "</w:tbl>";
    return body;
}

std::string docxPart(const ComposedSheet& sheet, bool key) {
    const OutputFont& font = sheet.font;
    std::string body;
    const std::string title = key ? keyTitle(sheet.options) : sheet.options.title;
    if (!title.empty())
        body += docxParagraph(title, font, "center", false, true, std::min(26, font.size + 6));
    // The name line keeps to one line between the document's margins (about 32 characters'
    // widths at most 12 points fit in 146 mm).
    if (sheet.options.header && !key)
        body += docxParagraph(kNameLine, font, "center", false, false, std::min(font.size, 12));
    if (!sheet.options.code.empty())
        body += docxParagraph("编号：" + sheet.options.code, font, "right", false, false, 9);
    body += docxParagraph({}, font, {});

    for (const SectionItems& section : sectionsOf(sheet.items, sheet.sections, sheet.perRow)) {
        if (!section.heading.empty())
            body += docxParagraph(section.heading, font, {}, false, true);
        if (!section.items.empty() || sheet.sections.empty())
            body += docxTable(section, font, key);
    }
    return body;
}

// --- RTF ----------------------------------------------------------------------------------

// UTF-8 text as RTF: ASCII as itself (RTF's own signs escaped), the rest as GBK bytes \'XX, and
// a character GBK cannot hold as \uN?.
std::string rtfText(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        length = std::min(length, text.size() - i);
        const std::string_view one = text.substr(i, length);
        i += length;
        if (lead < 0x80) {
            if (lead == '\\' || lead == '{' || lead == '}')
                out.push_back('\\');
            out.push_back(static_cast<char>(lead));
            continue;
        }
        static const char* hex = "0123456789abcdef";
        if (const auto gbk = toGbk(one)) {
            for (const char byte : *gbk) {
                const auto b = static_cast<unsigned char>(byte);
                out += "\\'";
                out.push_back(hex[b >> 4]);
                out.push_back(hex[b & 15]);
            }
            continue;
        }
        // The code point, as a signed 16-bit number where RTF wants one.
        char32_t code = 0;
        if (length == 2)
            code = ((lead & 0x1F) << 6) | (one[1] & 0x3F);
        else if (length == 3)
            code = ((lead & 0x0F) << 12) | ((one[1] & 0x3F) << 6) | (one[2] & 0x3F);
        else if (length == 4)
            code = ((lead & 0x07) << 18) | ((one[1] & 0x3F) << 12) | ((one[2] & 0x3F) << 6) | (one[3] & 0x3F);
        if (code > 0xFFFF)
            code = 0xFFFD;
        const int value = code > 0x7FFF ? static_cast<int>(code) - 0x10000 : static_cast<int>(code);
        out += "\\u" + std::to_string(value) + "?";
    }
    return out;
}

std::string rtfParagraph(const std::string& text, std::string_view alignment, int halfPoints,
                         bool bold = false, bool underline = false, bool inTable = false,
                         int ruleIndent = -1) {
    std::string p = "\\pard";
    if (inTable)
        p += "\\intbl";
    p += std::string(alignment);
    // A rule under the paragraph from the indent to the right edge (long division's line).
    if (ruleIndent >= 0)
        p += "\\li" + std::to_string(ruleIndent) + "\\brdrb\\brdrs\\brdrw15\\brsp20";
    p += "\\fs" + std::to_string(halfPoints);
    if (bold)
        p += "\\b";
    if (underline)
        p += "\\ul";
    p += " " + rtfText(text);
    if (underline)
        p += "\\ulnone";
    if (bold)
        p += "\\b0";
    return p;
}

std::string rtfPart(const ComposedSheet& sheet, bool key) {
    const int halfPoints = 2 * sheet.font.size;
    std::string body;
    const std::string title = key ? keyTitle(sheet.options) : sheet.options.title;
    if (!title.empty())
        body += rtfParagraph(title, "\\qc", 2 * std::min(26, sheet.font.size + 6), true) + "\\par\r\n";
    if (sheet.options.header && !key)
        body += rtfParagraph(kNameLine, "\\qc", halfPoints) + "\\par\r\n";
    if (!sheet.options.code.empty())
        body += rtfParagraph("编号：" + sheet.options.code, "\\qr", 18) + "\\par\r\n";
    body += rtfParagraph({}, "\\ql", halfPoints) + "\\par\r\n";

    for (const SectionItems& section : sectionsOf(sheet.items, sheet.sections, sheet.perRow)) {
        if (!section.heading.empty())
            body += rtfParagraph(section.heading, "\\ql", halfPoints, true) + "\\par\r\n";
        const int columns = section.columns;
        const int width = 9638 / columns; // A4 less 2 cm margins, in twips
        for (std::size_t first = 0; first < section.items.size();
             first += static_cast<std::size_t>(columns)) {
            body += "\\trowd\\trgaph0\\trleft0\\trkeep";
            for (int c = 1; c <= columns; ++c)
                body += "\\cellx" + std::to_string(width * c);
            body += "\r\n";
            for (int c = 0; c < columns; ++c) {
                const std::size_t index = first + static_cast<std::size_t>(c);
                Cell cell;
                if (index < section.items.size())
                    cell = itemCell(section.items[index], key, index + 1);
                cell.push_back({});
                for (std::size_t l = 0; l < cell.size(); ++l) {
                    const CellLine& line = cell[l];
                    body += rtfParagraph(
                        line.text, line.right ? "\\qr" : "\\ql", halfPoints, false, line.underline, true,
                        line.ruleDigits > 0
                            ? std::max(0, width - line.ruleDigits * digitTwips(sheet.font.size))
                            : -1);
                    body += l + 1 < cell.size() ? "\\par\r\n" : "\\cell\r\n";
                }
            }
            body += "\\row\r\n";
        }
    }
    return body;
}

std::string escapedFontName(const std::string& name) {
    return rtfText(name);
}

// --- Text ---------------------------------------------------------------------------------

std::string padded(const std::string& text, int width) {
    return text + std::string(static_cast<std::size_t>(std::max(0, width - gbkLength(text))), ' ');
}

} // namespace

namespace {

// The lines of an item's cell in plain text: a branching diagram's rows, or its one line.
std::vector<std::string> textCellLines(const SheetItem& item, bool key) {
    if (item.diagram.shown())
        return splitDiagramRows(item, key);
    return {key ? keyText(item) : item.text};
}

// Rows of cells padded to one width in GBK bytes, "\r\n" after every line; a row of cells of
// several lines (branching diagrams) is followed by a blank line.
std::string textRows(const SheetItems& items, int perRow, bool key) {
    const int columns = isWordProblemSheet(items) ? 1 : std::clamp(perRow, 1, 10);
    std::vector<std::vector<std::string>> cells;
    int width = 0;
    for (const SheetItem& item : items) {
        cells.push_back(textCellLines(item, key));
        for (const std::string& line : cells.back())
            width = std::max(width, gbkLength(line));
    }
    width += 4;
    std::string rows;
    for (std::size_t first = 0; first < items.size(); first += static_cast<std::size_t>(columns)) {
        const std::size_t count =
            std::min<std::size_t>(static_cast<std::size_t>(columns), items.size() - first);
        std::size_t height = 1;
        for (std::size_t k = 0; k < count; ++k)
            height = std::max(height, cells[first + k].size());
        for (std::size_t l = 0; l < height; ++l) {
            std::string row;
            for (std::size_t k = 0; k < count; ++k) {
                const std::vector<std::string>& cell = cells[first + k];
                const std::string text = l < cell.size() ? cell[l] : std::string();
                row += k + 1 < count ? padded(text, width) : text;
            }
            if (height > 1)
                row.erase(row.find_last_not_of(' ') + 1);
            rows += row + "\r\n";
        }
        if (height > 1)
            rows += "\r\n";
    }
    return rows;
}

std::string textRows(const SheetItems& items, int perRow, const SectionSpans& sections, bool key) {
    if (sections.empty())
        return textRows(items, perRow, key);
    std::string text;
    bool firstSection = true;
    for (const SectionItems& section : sectionsOf(items, sections, perRow)) {
        if (!firstSection)
            text += "\r\n";
        firstSection = false;
        if (!section.heading.empty())
            text += section.heading + "\r\n";
        text += textRows(section.items, section.columns, key);
    }
    return text;
}

bool hasDiagrams(const SheetItems& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const SheetItem& item) { return item.diagram.shown(); });
}

} // namespace

std::string keyTextRows(const SheetItems& items, int perRow, const SectionSpans& sections) {
    return textRows(items, perRow, sections, true);
}

std::string keyTextRows(const SheetItems& items, int perRow) {
    return textRows(items, perRow, true);
}

ExportBytes composedDocxBytes(const ComposedSheet& sheet) {
    std::string body;
    if (sheet.keyOnly) {
        body = docxPart(sheet, true);
    } else {
        body = docxPart(sheet, false);
        if (sheet.options.answers == AnswerMode::Pages)
            body += "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>" + docxPart(sheet, true);
    }
    return docxPackageBytes(body, sheet.font);
}

ExportBytes composedDocxBytes(const std::vector<ComposedSheet>& parts) {
    if (parts.empty())
        return {{}, "没有要保存的试卷。"};
    std::string body;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        if (p > 0)
            body += "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
        body += docxPart(parts[p], parts[p].keyOnly);
    }
    return docxPackageBytes(body, parts.front().font);
}

ExportBytes composedRtfBytes(const ComposedSheet& sheet) {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl{\\f0\\fnil\\fcharset134 " +
        escapedFontName(sheet.font.name) +
        ";}}\r\n\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\\viewkind4\\uc1\r\n";
    if (sheet.keyOnly) {
        rtf += rtfPart(sheet, true);
    } else {
        rtf += rtfPart(sheet, false);
        if (sheet.options.answers == AnswerMode::Pages) {
            // The key's first paragraph starts a page: a "\page" right after a table is lost in
            // LibreOffice, a paragraph's own page break before it holds in every reader.
            std::string key = rtfPart(sheet, true);
            key.insert(std::string_view("\\pard").size(), "\\pagebb");
            rtf += key;
        }
    }
    rtf += "\\pard\\par\r\n}";
    return {rtf, {}};
}

ExportBytes composedTxtBytes(const ComposedSheet& sheet) {
    return txtFileBytes(composedText(sheet));
}

std::string composedText(const ComposedSheet& sheet) {
    std::string text;
    const bool key = sheet.keyOnly;
    const std::string title = key ? keyTitle(sheet.options) : sheet.options.title;
    if (!title.empty())
        text += title + "\r\n";
    if (sheet.options.header && !key)
        text += std::string(kNameLine) + "\r\n";
    if (!sheet.options.code.empty())
        text += "编号：" + sheet.options.code + "\r\n";
    text += "\r\n";
    if (key) {
        text += keyTextRows(sheet.items, sheet.perRow, sheet.sections);
    } else {
        // The worksheet's lines hold an exercise each; branching diagrams need rows of their own.
        text += hasDiagrams(sheet.items) ? textRows(sheet.items, sheet.perRow, sheet.sections, false)
                                         : std::string(sheet.worksheet);
        if (sheet.options.answers == AnswerMode::Pages) {
            text += "\r\n\r\n" + keyTitle(sheet.options) + "\r\n\r\n";
            text += keyTextRows(sheet.items, sheet.perRow, sheet.sections);
        }
    }
    return text;
}

} // namespace pellumo::core
