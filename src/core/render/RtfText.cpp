#include "core/render/RtfText.h"

#include <cstdint>

#include "core/text/Gbk.h"

namespace pellumo::core {

namespace {

constexpr char kUpperDigits[] = "0123456789ABCDEF";
constexpr char kLowerDigits[] = "0123456789abcdef";

// The high nibble comes first, then the low one: 0xB0 gives \'B0 with the upper-case digits.
void appendHexByte(std::string& out, unsigned char byte, const char* digits) {
    out += "\\'";
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

void appendUnicode(std::string& out, char16_t unit, std::string_view fallback) {
    out += "\\u";
    out += std::to_string(static_cast<std::int16_t>(unit));
    out += fallback;
}

void appendUnicode(std::string& out, char32_t codePoint, RtfFallback fallback) {
    const std::string_view marks = fallback == RtfFallback::TwoBytes ? "??" : "?";
    for (const char16_t unit : toUtf16Units(codePoint))
        appendUnicode(out, unit, marks);
}

// The UTF-8 bytes of a character of the basic plane.
std::string utf8Of(char16_t unit) {
    std::string bytes;
    // One byte below 0x80, two below 0x800, otherwise three: 0x4E2D gives E4 B8 AD.
    if (unit < 0x80) {
        bytes += static_cast<char>(unit);
    } else if (unit < 0x800) {
        bytes += static_cast<char>(0xC0 | (unit >> 6));
        bytes += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        bytes += static_cast<char>(0xE0 | (unit >> 12));
        bytes += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (unit & 0x3F));
    }
    return bytes;
}

} // namespace

void appendRtfBytes(std::string& out, std::string_view utf8) {
    bool pendingCr = false; // a CR written as \'0D that a following LF turns into \par
    encodeGbk(
        utf8,
        [&](std::string_view gbk) {
            for (const char c : gbk) {
                const auto b = static_cast<unsigned char>(c);
                // When an LF follows a CR, the four characters \'0D just written are cut off and
                // \par with CR LF is written in their place. A lone CR or LF stays as its hex
                // escape.
                if (b == 0x0A && pendingCr) {
                    out.resize(out.size() - 4);
                    out += "\\par\r\n";
                    pendingCr = false;
                    continue;
                }
                appendHexByte(out, b, kUpperDigits);
                pendingCr = b == 0x0D;
            }
        },
        [&](char32_t codePoint) {
            pendingCr = false;
            appendUnicode(out, codePoint, RtfFallback::OneByte);
        });
}

std::string rtfText(std::string_view utf8, RtfFallback fallback) {
    std::string out;
    encodeGbk(
        utf8,
        [&](std::string_view gbk) {
            for (const char c : gbk) {
                const auto b = static_cast<unsigned char>(c);
                if (b >= 0x80) {
                    appendHexByte(out, b, kLowerDigits);
                    continue;
                }
                // Backslash and braces are RTF syntax, so each gets a backslash in front: "{a}"
                // becomes "\{a\}".
                if (c == '\\' || c == '{' || c == '}')
                    out += '\\';
                out += c;
            }
        },
        [&](char32_t codePoint) { appendUnicode(out, codePoint, fallback); });
    return out;
}

std::string rtfUnicodeUnit(char16_t unit) {
    std::string out;
    appendUnicode(out, unit, std::string_view());
    const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
    const auto gbk = surrogate ? std::nullopt : toGbk(utf8Of(unit));
    if (gbk && gbk->size() == 2) {
        appendHexByte(out, static_cast<unsigned char>((*gbk)[0]), kLowerDigits);
        appendHexByte(out, static_cast<unsigned char>((*gbk)[1]), kLowerDigits);
    } else {
        out += "??";
    }
    return out;
}

} // namespace pellumo::core
