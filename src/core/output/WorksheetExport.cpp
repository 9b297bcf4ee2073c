/*
 * Maps the save window's file types to extensions, status texts and byte writers, and writes the
 * chosen bytes through writeFileAtomically. worksheetFileBytes serves the bare worksheet text.
 * sheetFileBytes keeps that path when no composed option is chosen and no key is asked. Otherwise
 * it builds a ComposedSheet and hands it to the composed writers. PDF gives an error on both
 * paths, so no bytes are written for it here.
 */
#include "core/output/WorksheetExport.h"

#include <algorithm>

#include "core/items/VerticalFigure.h"
#include "core/output/ComposedSheet.h"
#include "core/output/DocxWriter.h"
#include "core/output/TxtWriter.h"
#include "core/output/WorksheetLines.h"
#include "core/render/RtfRenderer.h"
#include "core/settings/SettingsTables.h"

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
    // A value outside the enumerators, such as an out-of-range list position cast to ExportType,
    // gives an empty view.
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
        // The renderer's RTF is used unchanged here; the A4 paper size is added only in
        // sheetFileBytes.
        return {renderUnderline(worksheet, font), {}};
    case ExportType::Pdf:
        break;
    }
    // Reached for PDF and for any value outside the enumerators; the error makes ok() false, so
    // the export functions write nothing.
    return {{}, "PDF文件由显示部分生成。"};
}

WriteOutcome exportWorksheet(const std::filesystem::path& target, ExportType type, std::string_view worksheet,
                             const OutputFont& font) {
    const ExportBytes bytes = worksheetFileBytes(type, worksheet, font);
    // A refused worksheet, such as a TXT with a character GBK cannot hold, returns its error text
    // and leaves the target untouched.
    if (!bytes.ok())
        return {false, bytes.error};
    return writeFileAtomically(target, bytes.bytes);
}

namespace {

// The underline renderer's RTF on A4 paper (vertical forms are laid out for it).
std::string onA4(std::string rtf) {
    const auto at = rtf.find("\\viewkind4");
    // The paper size goes just before the first \viewkind4 control word; output without one is
    // returned unchanged, with the reader's default paper.
    if (at != std::string::npos)
        rtf.insert(at, "\\paperw11906\\paperh16838");
    return rtf;
}

} // namespace

ExportBytes sheetFileBytes(ExportType type, const SheetFile& sheet, bool keyOnly) {
    // A sheet with vertical forms anywhere (a sheet of sections among them) holds their underline
    // markers.
    const bool vertical = sheet.formulaKind == FormulaKind::VerticalForm ||
                          std::any_of(sheet.items.begin(), sheet.items.end(), isFigureItem);
    // Only an uncomposed sheet without keyOnly takes the worksheet's own bytes; anything else goes
    // through ComposedSheet.
    if (!keyOnly && !sheet.options.composed()) {
        if (vertical && type == ExportType::Txt)
            return worksheetFileBytes(type, plainWorksheetText(sheet.worksheet), sheet.font);
        if (vertical && type == ExportType::Rtf)
            return {onA4(renderUnderline(sheet.worksheet, sheet.font)), {}};
        return worksheetFileBytes(type, sheet.worksheet, sheet.font);
    }
    // The composed writers get text with the underline markers replaced by "-" rule lines whenever
    // vertical forms are present.
    const std::string plain = vertical ? plainWorksheetText(sheet.worksheet) : std::string(sheet.worksheet);
    const ComposedSheet composed{sheet.items, sheet.options, plain,         sheet.perRow,
                                 sheet.font,  keyOnly,       sheet.sections};
    switch (type) {
    case ExportType::Word:
        return composedDocxBytes(composed);
    case ExportType::Txt:
        return composedTxtBytes(composed);
    case ExportType::Rtf:
        return composedRtfBytes(composed);
    case ExportType::Pdf:
        break;
    }
    return {{}, "PDF文件由显示部分生成。"};
}

WriteOutcome exportSheet(const std::filesystem::path& target, ExportType type, const SheetFile& sheet,
                         bool keyOnly) {
    const ExportBytes bytes = sheetFileBytes(type, sheet, keyOnly);
    if (!bytes.ok())
        return {false, bytes.error};
    return writeFileAtomically(target, bytes.bytes);
}

std::filesystem::path answerFilePath(const std::filesystem::path& target) {
    std::filesystem::path key = target;
    // Built from UTF-8 pieces so the full-width brackets survive on every platform; stem and
    // extension split at the last dot, and a target without an extension just gets the suffix.
    key.replace_filename(
        std::filesystem::path(target.stem().u8string() + u8"（答案）" + target.extension().u8string()));
    return key;
}

} // namespace pellumo::core
