#pragma once
// Worksheet text to RTF bytes: every byte of the GBK text written as \'XX, CR LF as \par.
// renderUnderline also turns the markers "\ul " and "\ulnone " into underlining.
// A character that GBK cannot hold is written as \uN? and never dropped.

#include <string>
#include <string_view>

#include "core/render/OutputFont.h"

namespace pellumo::core {

std::string renderPlain(std::string_view text, const OutputFont& font);
std::string renderUnderline(std::string_view text, const OutputFont& font);

// Point sizes of the entries of the size list ("一号" … "72"), as the two handlers map them.
// sizeForFontListHandler gives -1 for the entries that keep the current size (indices 10 to 13);
// both give -1 for an index outside the list (no selection).
int sizeForFontListHandler(int sizeIndex);
int sizeForSizeListHandler(int sizeIndex);

} // namespace pellumo::core
