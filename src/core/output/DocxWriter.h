#pragma once
// The Word file of a worksheet: a WordprocessingML package of our own (zipped with libzip) that
// Word, WPS and LibreOffice open. One paragraph per worksheet line, spaces kept, the whole text in
// the output font for Western and East-Asian characters, the size in half-points, A4 pages.
// The vertical form's underline markers become underlined runs.

#include <string>
#include <string_view>

#include "core/output/ExportBytes.h"
#include "core/render/OutputFont.h"

namespace pellumo::core {

ExportBytes docxFileBytes(std::string_view worksheet, const OutputFont& font);

// The package around a ready document body (paragraphs and tables of WordprocessingML), with the
// same styles, A4 section and font; for the composed sheet.
ExportBytes docxPackageBytes(std::string_view body, const OutputFont& font);
// Text escaped for XML character data; the run properties of the font.
std::string docxXmlEscaped(std::string_view text);
std::string docxRunProperties(const OutputFont& font);

} // namespace pellumo::core
