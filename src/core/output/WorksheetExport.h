#pragma once
// The save window's file types and the writers behind them, without a display: the Word
// document, the GBK text file and the RTF file. (The PDF needs a font engine and is written on
// the display side.) Every file is written through writeFileAtomically.

#include <filesystem>
#include <string_view>

#include "core/items/SheetItem.h"
#include "core/output/AtomicFileWriter.h"
#include "core/output/ExportBytes.h"
#include "core/render/OutputFont.h"
#include "core/sheet/SectionSpan.h"
#include "core/sheet/SheetOptions.h"

namespace pellumo::core {

// The entries of the save window's type list, by position.
enum class ExportType { Word = 0, Txt = 1, Rtf = 2, Pdf = 3 };

// ".DOC", ".TXT", ".RTF", ".PDF" (upper case, as the saved files are named).
std::string_view extensionOf(ExportType type);
// The status text after a successful save ("保存为TXT文件完成", ...).
std::string_view completionText(ExportType type);

// The file's bytes: Word, TXT or RTF (the RTF is the underline renderer's output, byte for byte).
// PDF is refused here.
ExportBytes worksheetFileBytes(ExportType type, std::string_view worksheet, const OutputFont& font);

// The bytes above written to target.
WriteOutcome exportWorksheet(const std::filesystem::path& target, ExportType type, std::string_view worksheet,
                             const OutputFont& font);

// A generated sheet as the save window and the CLI write it: the worksheet text with its items,
// the teacher's choices, and the layout values the key needs.
struct SheetFile {
    std::string_view worksheet;
    const SheetItems& items;
    SheetOptions options;
    int perRow = 4;
    int formulaKind = 0;
    OutputFont font;
    // A sheet of sections: where each section starts (its vertical forms count as the kind's).
    SectionSpans sections = {};
};

// The file's bytes for the sheet: the worksheet's own bytes when nothing is chosen (so the files
// stay as they always were), the composed sheet otherwise, or the answer key alone (keyOnly).
// Vertical forms: the RTF is on A4 paper and the TXT holds the text without underline markers.
// PDF is refused here.
ExportBytes sheetFileBytes(ExportType type, const SheetFile& sheet, bool keyOnly = false);

WriteOutcome exportSheet(const std::filesystem::path& target, ExportType type, const SheetFile& sheet,
                         bool keyOnly = false);

// The file beside target that holds the answer key: "练习.DOC" gives "练习（答案）.DOC".
std::filesystem::path answerFilePath(const std::filesystem::path& target);

} // namespace pellumo::core
