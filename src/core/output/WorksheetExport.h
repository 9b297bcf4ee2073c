#pragma once
// The save window's file types and the writers behind them, without a display: the Word
// document, the GBK text file and the RTF file. (The PDF needs a font engine and is written on
// the display side.) Every file is written through writeFileAtomically.

#include <filesystem>
#include <string_view>

#include "core/output/AtomicFileWriter.h"
#include "core/output/ExportBytes.h"
#include "core/render/OutputFont.h"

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

} // namespace pellumo::core
