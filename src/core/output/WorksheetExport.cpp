#include "core/output/WorksheetExport.h"

#include "core/output/DocxWriter.h"
#include "core/output/TxtWriter.h"
#include "core/render/RtfRenderer.h"

namespace pellumo::core {

std::string_view extensionOf(ExportType type) {
    switch (type) {
    case ExportType::Word:
        return ".DOC";
    case ExportType::Txt:
        return ".TXT";
    case ExportType::Rtf:
        return ".RTF";
    case ExportType::Pdf:
        return ".PDF";
    }
    return {};
}

std::string_view completionText(ExportType type) {
    switch (type) {
    case ExportType::Word:
        return "保存为Word文档完成";
    case ExportType::Txt:
        return "保存为TXT文件完成";
    case ExportType::Rtf:
        return "保存为RTF文件完成";
    case ExportType::Pdf:
        return "保存为PDF文件完成";
    }
    return {};
}

ExportBytes worksheetFileBytes(ExportType type, std::string_view worksheet, const OutputFont& font) {
    switch (type) {
    case ExportType::Word:
        return docxFileBytes(worksheet, font);
    case ExportType::Txt:
        return txtFileBytes(worksheet);
    case ExportType::Rtf:
        return {renderUnderline(worksheet, font), {}};
    case ExportType::Pdf:
        break;
    }
    return {{}, "PDF文件由显示部分生成。"};
}

WriteOutcome exportWorksheet(const std::filesystem::path& target, ExportType type, std::string_view worksheet,
                             const OutputFont& font) {
    const ExportBytes bytes = worksheetFileBytes(type, worksheet, font);
    if (!bytes.ok())
        return {false, bytes.error};
    return writeFileAtomically(target, bytes.bytes);
}

} // namespace pellumo::core
