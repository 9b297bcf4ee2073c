#pragma once
// Templates are stored half-width (the editor's rule), so a filled problem holds "," and "?"
// inside Chinese sentences. Problems are shown with the full-width marks a Chinese text uses.

#include <string>
#include <string_view>

namespace pellumo::core {

// ", ? ! : ; ( )" become "，？！：；（）" and "." becomes "。"; a "." or ":" between two digits
// (3.5, 8:30) stays as it is. Every other character stays.
std::string toChinesePunctuation(std::string_view text);

} // namespace pellumo::core
