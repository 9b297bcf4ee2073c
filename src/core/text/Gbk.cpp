/*
 * Converts between UTF-8 and GBK (CP936) through one iconv converter per direction and per thread,
 * each reset before use so no state carries between calls. encodeGbk is the core of the UTF-8
 * side: it hands out the runs it could convert and reports each character it could not. toGbk and
 * hexBytes are built on encodeGbk. fromGbk converts the other way and also builds the half-width
 * table. decodeUtf8 is the strict UTF-8 reader behind isValidUtf8, toHalfWidth, that table and the
 * error recovery, while the remaining helpers work on the UTF-8 bytes directly.
 */
#include "core/text/Gbk.h"

#include "core/text/IconvConverter.h"

#include <unordered_map>

namespace pellumo::core {

namespace {

constexpr const char* kGbkName = "CP936";

// One conversion descriptor per direction and thread, opened on first use.
IconvConverter& utf8ToGbk() {
    // thread_local gives each thread its own descriptor, since an iconv descriptor carries
    // conversion state between calls.
    thread_local IconvConverter converter(kGbkName, "UTF-8");
    return converter;
}

IconvConverter& gbkToUtf8() {
    thread_local IconvConverter converter("UTF-8", kGbkName);
    return converter;
}

// Decodes one UTF-8 character at the start of text. Returns its length, or 0 when the bytes
// there are not a well-formed character.
int decodeUtf8(std::string_view text, char32_t& codePoint) {
    if (text.empty())
        return 0;
    const auto b0 = static_cast<unsigned char>(text[0]);
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (b0 < 0x80) {
        codePoint = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        // minimum is the smallest code point that needs this many bytes, so overlong forms are
        // refused. For example, C0 80 decodes to 0, which is below 0x80, so the result is 0.
        length = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < static_cast<size_t>(length))
        return 0;
    for (int i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[static_cast<size_t>(i)]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Surrogates and values past U+10FFFF are not characters in UTF-8.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    codePoint = cp;
    return length;
}

// The half-width table, derived from the GBK bytes themselves: A3A1..A3FE become the ASCII
// character of the second byte minus 80 hex; A1A1 a space, A1AB "~", A1EE and A1EF "*".
const std::unordered_map<char32_t, char>& halfWidthTable() {
    // Built once, on the first call. An entry is added only when the two GBK bytes decode to
    // exactly one well-formed character, so a pair the system cannot convert is simply absent.
    static const std::unordered_map<char32_t, char> table = [] {
        std::unordered_map<char32_t, char> map;
        auto add = [&map](unsigned char lead, unsigned char trail, char ascii) {
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const auto utf8 = fromGbk(std::string_view(bytes, 2));
            char32_t cp = 0;
            if (utf8 && decodeUtf8(*utf8, cp) == static_cast<int>(utf8->size()))
                map.emplace(cp, ascii);
        };
        for (int trail = 0xA1; trail <= 0xFE; ++trail)
            add(0xA3, static_cast<unsigned char>(trail), static_cast<char>(trail - 0x80));
        add(0xA1, 0xA1, ' ');
        add(0xA1, 0xAB, '~');
        add(0xA1, 0xEE, '*');
        add(0xA1, 0xEF, '*');
        return map;
    }();
    return table;
}

} // namespace

bool encodeGbk(std::string_view utf8, const std::function<void(std::string_view gbk)>& bytes,
               const std::function<void(char32_t codePoint)>& unmappable) {
    IconvConverter& converter = utf8ToGbk();
    // With no converter, false comes back without either callback being called, so toGbk gives
    // nothing and hexBytes the empty text.
    if (!converter.valid())
        return false;
    converter.reset();
    bool complete = true;
    std::string out;
    std::string_view rest = utf8;
    while (!rest.empty()) {
        out.clear();
        const int err = converter.convert(rest, out);
        // The run converted before a failure is delivered first, so bytes() and unmappable() are
        // called in text order.
        if (!out.empty())
            bytes(out);
        if (err == 0)
            break;
        // The character at the front of rest has no GBK form, or the bytes are not UTF-8.
        char32_t cp = 0;
        const int length = decodeUtf8(rest, cp);
        // A byte that does not start a well-formed character is skipped alone and reported as
        // U+FFFD. A character GBK cannot hold is skipped whole.
        if (length == 0) {
            cp = 0xFFFD;
            rest.remove_prefix(1);
        } else {
            rest.remove_prefix(static_cast<size_t>(length));
        }
        complete = false;
        unmappable(cp);
        // A failed conversion may leave partial state, so the converter starts fresh after the
        // skipped input.
        converter.reset();
    }
    return complete;
}

std::optional<std::string> toGbk(std::string_view utf8) {
    std::string result;
    result.reserve(utf8.size());
    const bool complete = encodeGbk(
        utf8, [&result](std::string_view gbk) { result.append(gbk); }, [](char32_t) {});
    if (!complete)
        return std::nullopt;
    return result;
}

std::optional<std::string> fromGbk(std::string_view gbk) {
    IconvConverter& converter = gbkToUtf8();
    if (!converter.valid())
        return std::nullopt;
    converter.reset();
    std::string result;
    result.reserve(gbk.size() * 3 / 2);
    std::string_view rest = gbk;
    // Any invalid or truncated byte makes the whole result empty; nothing partial is returned.
    if (converter.convert(rest, result) != 0)
        return std::nullopt;
    return result;
}

bool isValidUtf8(std::string_view text) {
    while (!text.empty()) {
        char32_t cp = 0;
        const int length = decodeUtf8(text, cp);
        if (length == 0)
            return false;
        text.remove_prefix(static_cast<size_t>(length));
    }
    return true;
}

int gbkLength(std::string_view utf8) {
    int length = 0;
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        // Only lead bytes count and a continuation byte adds 0, so "a宋" gives 1 + 2 = 3. A
        // four-byte character also counts 2.
        if (b < 0x80)
            length += 1;
        else if ((b & 0xC0) != 0x80)
            length += 2;
    }
    return length;
}

std::string replaceAll(std::string_view text, std::string_view pattern, std::string_view replacement) {
    if (pattern.empty())
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    size_t start = 0;
    while (true) {
        const size_t found = text.find(pattern, start);
        if (found == std::string_view::npos)
            break;
        result.append(text.substr(start, found - start));
        result.append(replacement);
        // Resuming after the whole match keeps matches from overlapping: "aaa" with pattern "aa"
        // and replacement "b" gives "ba".
        start = found + pattern.size();
    }
    result.append(text.substr(start));
    return result;
}

std::string hexBytes(std::string_view utf8) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string result;
    encodeGbk(
        utf8,
        [&result](std::string_view gbk) {
            for (const char c : gbk) {
                const auto b = static_cast<unsigned char>(c);
                if (!result.empty())
                    result += ' ';
                result += kDigits[b >> 4];
                result += kDigits[b & 0x0F];
            }
        },
        [](char32_t) {});
    return result;
}

std::string blankText(int n) {
    return n < 1 ? std::string() : std::string(static_cast<size_t>(n), ' ');
}

std::string toHalfWidth(std::string_view utf8) {
    const auto& table = halfWidthTable();
    std::string result;
    result.reserve(utf8.size());
    std::string_view rest = utf8;
    while (!rest.empty()) {
        char32_t cp = 0;
        const int length = decodeUtf8(rest, cp);
        // A malformed byte is copied unchanged, and scanning goes on at the next byte.
        if (length == 0) {
            result += rest.front();
            rest.remove_prefix(1);
            continue;
        }
        // ASCII never goes through the table; it is copied as it is.
        if (cp >= 0x80) {
            if (const auto it = table.find(cp); it != table.end()) {
                result += it->second;
                rest.remove_prefix(static_cast<size_t>(length));
                continue;
            }
        }
        result.append(rest.substr(0, static_cast<size_t>(length)));
        rest.remove_prefix(static_cast<size_t>(length));
    }
    return result;
}

std::u16string toUtf16Units(char32_t codePoint) {
    if (codePoint < 0x10000)
        return std::u16string(1, static_cast<char16_t>(codePoint));
    const char32_t v = codePoint - 0x10000;
    // For U+1F600, v = 0xF600, so the high unit is 0xD800 + 0x3D = 0xD83D and the low unit is
    // 0xDC00 + 0x200 = 0xDE00.
    return {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
}

} // namespace pellumo::core
