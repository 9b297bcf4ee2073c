#pragma once
// Text as RTF, in the forms the program writes. Every RTF it makes is a code page 936 document
// (\ansicpg936); a character that GBK cannot hold is never dropped but written as \uN.
//
//   appendRtfBytes   every GBK byte as \'XX (upper-case hex), CR LF as \par, \uN? where GBK has no
//                    form: the worksheet's bytes.
//   rtfText          ASCII as itself (\, { and } escaped), other GBK bytes as \'xx (lower-case),
//                    \uN followed by one or two "?" where GBK has no form: notices and font names.
//   rtfUnicodeUnit   one UTF-16 unit as \uN followed by its two GBK bytes as \'xx, or "??" where GBK
//                    has no double-byte form (a document written with \uc2): the clipboard's text.

#include <string>
#include <string_view>

namespace pellumo::core {

void appendRtfBytes(std::string& out, std::string_view utf8);

// How many "?" follow a \uN: the \ucN of the document.
enum class RtfFallback { OneByte = 1, TwoBytes = 2 };
std::string rtfText(std::string_view utf8, RtfFallback fallback = RtfFallback::OneByte);

std::string rtfUnicodeUnit(char16_t unit);

} // namespace pellumo::core
