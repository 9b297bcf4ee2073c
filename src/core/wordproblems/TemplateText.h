#pragma once
// The rules for a template's text that the editor, the bank text import and pellumo-cli share:
// its minimum length and the form in which the bank stores it.

#include <string>
#include <string_view>

namespace pellumo::core {

// A template must be longer than this many bytes of code page 936 once its outer blanks are gone.
inline constexpr int kMinimumTemplateBytes = 14;

bool isTemplateTooShort(std::string_view text);

// The form in which a template is stored: full-width forms made half-width (see toHalfWidth),
// then the ASCII letters upper case. Blanks are kept.
std::string normalizeTemplateText(std::string_view text);

} // namespace pellumo::core
