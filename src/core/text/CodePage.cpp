/*
 * Decodes text in a Windows code page into UTF-8 through cached iconv converters, one per code
 * page. converterFor tries each iconv name of a page in order and remembers the outcome. For a
 * page that no name opens it stores null, so later lookups go straight to the Windows-1252
 * converter. decode appends to the caller's string and turns each undecodable byte into U+FFFD.
 * When even Windows-1252 is unknown, decode maps the bytes as Latin-1 by hand. codePageForCharset
 * turns an RTF charset number into the page to pass here.
 */
#include "core/text/CodePage.h"

#include <vector>

#include "core/text/IconvConverter.h"

namespace pellumo::core {

namespace {

constexpr int kWindowsLatin = 1252;
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD"; // U+FFFD

// The names under which iconv may know a code page, most specific first.
std::vector<std::string> iconvNames(int codePage) {
    // Unlisted pages are tried only as "CP" plus the number, so 1251 gives "CP1251".
    switch (codePage) {
    case 936:
        return {"CP936", "GBK", "GB18030"};
    case 950:
        return {"CP950", "BIG5", "BIG5-HKSCS"};
    case 932:
        return {"CP932", "SHIFT_JIS", "SJIS"};
    case 949:
        return {"CP949", "EUC-KR"};
    case 1361:
        return {"JOHAB"};
    case 10000:
        return {"MACINTOSH", "MAC"};
    case 28591:
        return {"ISO-8859-1"};
    case 65001:
        return {"UTF-8"};
    default:
        return {"CP" + std::to_string(codePage)};
    }
}

} // namespace

// Charset numbers not listed here give 0.
int codePageForCharset(int charset) {
    switch (charset) {
    case 0:
        return kWindowsLatin;
    case 2: // symbol fonts: their bytes are glyph numbers, shown through Latin-1
        return 28591;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

CodePageDecoder::CodePageDecoder() = default;
CodePageDecoder::~CodePageDecoder() = default;

IconvConverter* CodePageDecoder::converterFor(int codePage) {
    // A stored null sends the lookup on to Windows-1252, whose own entry is then found or built.
    if (const auto found = m_converters.find(codePage); found != m_converters.end())
        return found->second ? found->second.get() : converterFor(kWindowsLatin);
    std::unique_ptr<IconvConverter> converter;
    // The name list is never empty, so converter is set after the loop. When no name opens, the
    // last one tried is the one kept.
    for (const std::string& name : iconvNames(codePage)) {
        converter = std::make_unique<IconvConverter>("UTF-8", name.c_str());
        if (converter->valid())
            break;
    }
    if (!converter->valid() && codePage != kWindowsLatin) {
        // An unknown code page: read its bytes as Windows-1252 rather than lose them.
        m_converters.emplace(codePage, nullptr);
        return converterFor(kWindowsLatin);
    }
    // Reached for a page that opened, or for Windows-1252 itself even when it did not open, so a
    // failed Windows-1252 converter is cached and not tried again.
    return m_converters.emplace(codePage, std::move(converter)).first->second.get();
}

void CodePageDecoder::decode(int codePage, std::string_view bytes, std::string& utf8) {
    if (bytes.empty())
        return;
    IconvConverter* converter = converterFor(codePage);
    if (!converter->valid()) {
        // Not even Windows-1252 is known: Latin-1 keeps every byte as a character.
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x80) {
                utf8 += c;
            } else {
                // Two-byte UTF-8 of the byte's own value: 0xE9 gives C3 A9.
                utf8 += static_cast<char>(0xC0 | (b >> 6));
                utf8 += static_cast<char>(0x80 | (b & 0x3F));
            }
        }
        return;
    }
    converter->reset();
    while (!bytes.empty()) {
        if (converter->convert(bytes, utf8) == 0)
            break;
        // An invalid or truncated sequence: one replacement character, then go on after its byte.
        utf8 += kReplacementCharacter;
        // Only one byte is dropped, so a valid character that follows a bad byte is still decoded.
        bytes.remove_prefix(1);
        converter->reset();
    }
}

std::string CodePageDecoder::decode(int codePage, std::string_view bytes) {
    std::string utf8;
    decode(codePage, bytes, utf8);
    return utf8;
}

} // namespace pellumo::core
