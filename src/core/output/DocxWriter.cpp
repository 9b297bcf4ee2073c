/*
 * Builds a Word (.docx) package from text. The text is either the worksheet's own lines, which
 * worksheetBody turns into paragraphs of underlined or plain runs, or a body of WordprocessingML
 * paragraphs composed elsewhere. docxPackageBytes wraps the body in document.xml with the page
 * settings and adds styles.xml, whose defaults carry the font and spacing. It also adds the
 * content types and the two relationship files, then zips the five parts. docxXmlEscaped and
 * docxRunProperties hand out the same escaping and font markup for composed bodies. A failure
 * comes back as a user-facing message in ExportBytes instead of bytes.
 */
#include "core/output/DocxWriter.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/output/WorksheetLines.h"
#include "core/output/ZipArchive.h"
#include "core/text/Gbk.h"

namespace pellumo::core {

namespace {

constexpr std::string_view kXmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
constexpr std::string_view kMainNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Text for XML character data and attribute values. Characters that XML 1.0 cannot hold (C0
// controls other than tab) never occur in worksheets and are left out.
std::string xmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        // The quote is escaped so the same text can go into double-quoted attributes, as the font
        // name does in w:rFonts.
        case '"':
            out += "&quot;";
            break;
        default:
            // Bytes of 0x20 and above pass through, which keeps every byte of a multi-byte UTF-8
            // character (each is 0x80 or more). Other controls, newline and carriage return among
            // them, are dropped.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
                out.push_back(c);
        }
    }
    return out;
}

std::string fontProperties(const OutputFont& font) {
    const std::string name = xmlEscaped(font.name);
    // Word gives sizes in half-points, so a 12-point font is written as 24.
    const std::string halfPoints = std::to_string(2 * font.size);
    // The one name fills all four font slots, so Latin, East Asian and complex-script text all use
    // it.
    return "<w:rFonts w:ascii=\"" + name + "\" w:hAnsi=\"" + name + "\" w:eastAsia=\"" + name + "\" w:cs=\"" +
           name + "\"/><w:sz w:val=\"" + halfPoints + "\"/><w:szCs w:val=\"" + halfPoints +
           "\"/><w:lang w:val=\"en-US\" w:eastAsia=\"zh-CN\"/>";
}

// Every part that docxPackageBytes zips needs a type here: the .rels and plain .xml parts by
// extension, the document and styles by override.
std::string contentTypes() {
    return std::string(kXmlDeclaration) +
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" "
           "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/word/document.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/"
           ">"
           "<Override PartName=\"/word/styles.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
           "</Types>";
}

// The package's only relationship names word/document.xml as the main document.
std::string packageRelationships() {
    return std::string(kXmlDeclaration) +
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" "
           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
           "Target=\"word/document.xml\"/></Relationships>";
}

// This is relative to word/, so the target styles.xml is word/styles.xml.
std::string documentRelationships() {
    return std::string(kXmlDeclaration) +
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" "
           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
           "Target=\"styles.xml\"/></Relationships>";
}

// Lines follow each other without paragraph spacing, single-spaced, as the worksheet is laid out.
constexpr std::string_view kParagraphProperties =
    "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>";

// The defaults hold the font and the spacing, so paragraphs and runs without their own properties
// still take them.
std::string styles(const OutputFont& font) {
    return std::string(kXmlDeclaration) + "<w:styles xmlns:w=\"" + std::string(kMainNamespace) +
           "\"><w:docDefaults><w:rPrDefault><w:rPr>" + fontProperties(font) +
           "</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr>" + std::string(kParagraphProperties) +
           "</w:pPr></w:pPrDefault></w:docDefaults>"
           "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
           "<w:qFormat/></w:style></w:styles>";
}

std::string worksheetBody(std::string_view worksheet, const OutputFont& font) {
    const std::string runProperties = fontProperties(font);
    std::string body;
    for (const WorksheetLine& line : worksheetLines(worksheet)) {
        body += "<w:p><w:pPr>";
        body += kParagraphProperties;
        // The paragraph mark gets the font too, which sizes a line with no runs like the others.
        body += "<w:rPr>" + runProperties + "</w:rPr></w:pPr>";
        for (const TextRun& run : line) {
            body += "<w:r><w:rPr>" + runProperties;
            if (run.underline)
                body += "<w:u w:val=\"single\"/>";
            body += "</w:rPr>";
            // A tab is its own element in WordprocessingML.
            std::size_t start = 0;
            // For example, "a\tb" gives a piece "a", then a tab, then "b" before the loop stops. A
            // run of just "\t" gives only the tab, because empty pieces are skipped.
            for (;;) {
                const std::size_t tab = run.text.find('\t', start);
                const std::string_view piece = std::string_view(run.text).substr(
                    start, tab == std::string::npos ? std::string::npos : tab - start);
                if (!piece.empty())
                    body += "<w:t xml:space=\"preserve\">" + xmlEscaped(piece) + "</w:t>";
                if (tab == std::string::npos)
                    break;
                body += "<w:tab/>";
                start = tab + 1;
            }
            body += "</w:r>";
        }
        body += "</w:p>";
    }
    return body;
}

// The page size of 11906 by 16838 twips is A4.
std::string document(std::string_view body) {
    // A4 with Word's usual margins: 2.54 cm top and bottom, 3.17 cm left and right.
    return std::string(kXmlDeclaration) + "<w:document xmlns:w=\"" + std::string(kMainNamespace) +
           "\"><w:body>" + std::string(body) +
           "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
           "<w:pgMar w:top=\"1440\" w:right=\"1800\" w:bottom=\"1440\" w:left=\"1800\" w:header=\"851\" "
           "w:footer=\"992\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
}

} // namespace

std::string docxXmlEscaped(std::string_view text) {
    return xmlEscaped(text);
}

std::string docxRunProperties(const OutputFont& font) {
    return fontProperties(font);
}

ExportBytes docxFileBytes(std::string_view worksheet, const OutputFont& font) {
    // Worksheet text is checked here as well as in docxPackageBytes, so its message is given
    // before any body is built.
    if (!isValidUtf8(worksheet))
        return {{}, "工作表的内容不是有效的文字，无法保存为Word文档。"};
    return docxPackageBytes(worksheetBody(worksheet, font), font);
}

ExportBytes docxPackageBytes(std::string_view body, const OutputFont& font) {
    ExportBytes result;
    // Composed bodies reach this without docxFileBytes's check. The font name is checked too,
    // since it is written into styles.xml.
    if (!isValidUtf8(body) || !isValidUtf8(font.name)) {
        result.error = "工作表的内容不是有效的文字，无法保存为Word文档。";
        return result;
    }
    // [Content_Types].xml first, as readers expect.
    const std::vector<ZipEntry> parts = {
        {"[Content_Types].xml", contentTypes()},
        {"_rels/.rels", packageRelationships()},
        {"word/document.xml", document(body)},
        {"word/styles.xml", styles(font)},
        {"word/_rels/document.xml.rels", documentRelationships()},
    };
    // When zipArchive yields nothing, the result carries only the message and its bytes are left
    // unset.
    std::optional<std::string> archive = zipArchive(parts);
    if (archive)
        result.bytes = std::move(*archive);
    else
        result.error = "无法生成Word文档的压缩包。";
    return result;
}

} // namespace pellumo::core
