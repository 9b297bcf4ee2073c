/*
 * Turns bytes in a Windows code page into UTF-16 text. codePageForCharset maps an RTF charset
 * number to a code page. A CodePageDecoder opens one converter per code page on first use and
 * keeps it in m_converters, so one decoder can serve a document that switches code pages. On
 * Windows the code-page API converts; elsewhere iconv converts to UTF-16LE and turns rejected
 * bytes into U+FFFD. isValid decodes with a throwaway decoder and checks the result.
 */
#include "gui/richtext/CodePage.h"

#include <QStringDecoder>

#include <cerrno>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace pellumo::gui {

// Charsets that are not listed give 0, while listed charset 0 itself gives 1252, so only the
// default branch returns 0.
int codePageForCharset(int charset) {
    switch (charset) {
    case 0:
        return 1252;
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

namespace {

constexpr char16_t replacementChar = 0xFFFD;

#ifndef _WIN32
// The iconv names are tried in order because systems spell the same code page differently. An
// empty list makes converterFor try the generic "CP<number>" name.
std::vector<const char*> iconvNames(int codePage) {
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
        return {};
    }
}
#endif

} // namespace

struct CodePageDecoder::Converter {
    int codePage = 1252;
#ifndef _WIN32
    // -1 is iconv_open's failure value and means "not opened"; the destructor checks it before
    // closing.
    iconv_t handle = reinterpret_cast<iconv_t>(-1);
    ~Converter() {
        if (handle != reinterpret_cast<iconv_t>(-1))
            iconv_close(handle);
    }
#endif
};

CodePageDecoder::CodePageDecoder() = default;
CodePageDecoder::~CodePageDecoder() = default;

CodePageDecoder::Converter* CodePageDecoder::converterFor(int codePage) {
    // A cached null entry marks a code page whose converter could not be opened; the 1252
    // converter serves it.
    auto found = m_converters.find(codePage);
    if (found != m_converters.end())
        return found->second ? found->second.get() : converterFor(1252);
    auto converter = std::make_unique<Converter>();
    converter->codePage = codePage;
#ifndef _WIN32
    std::vector<const char*> names = iconvNames(codePage);
    // This is declared outside the loop because names may hold its constData pointer until
    // iconv_open reads it. For example, 1253 has no list and tries "CP1253".
    const QByteArray generic = "CP" + QByteArray::number(codePage);
    if (names.empty())
        names.push_back(generic.constData());
    for (const char* name : names) {
        converter->handle = iconv_open("UTF-16LE", name);
        if (converter->handle != reinterpret_cast<iconv_t>(-1))
            break;
    }
    // 1252 is kept even when it cannot be opened, which ends the recursion; decode then reads it
    // as Latin-1.
    if (converter->handle == reinterpret_cast<iconv_t>(-1) && codePage != 1252) {
        // An unknown code page: read its bytes as Windows-1252 rather than lose them.
        Converter* fallback = converterFor(1252);
        // Stored as null, so later calls for this code page skip the failed iconv_open attempts.
        m_converters.emplace(codePage, nullptr);
        return fallback;
    }
#endif
    Converter* result = converter.get();
    m_converters.emplace(codePage, std::move(converter));
    return result;
}

void CodePageDecoder::decode(int codePage, QByteArrayView bytes, QString& out) {
    if (bytes.isEmpty())
        return;
    Converter* converter = converterFor(codePage);
#ifdef _WIN32
    const UINT cp = static_cast<UINT>(converter->codePage);
    // The first call only measures the UTF-16 length. out grows by that length, and the second
    // call writes straight into the new tail. A length of 0 or less falls back to Latin-1.
    const int length = MultiByteToWideChar(cp, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    if (length <= 0) {
        out += QString::fromLatin1(bytes);
        return;
    }
    const qsizetype start = out.size();
    out.resize(start + length);
    MultiByteToWideChar(cp, 0, bytes.data(), int(bytes.size()),
                        reinterpret_cast<wchar_t*>(out.data() + start), length);
#else
    if (converter->handle == reinterpret_cast<iconv_t>(-1)) {
        out += QString::fromLatin1(bytes);
        return;
    }
    // Resets the conversion state, which a cached handle would otherwise carry over from an
    // earlier call.
    iconv(converter->handle, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    char16_t buffer[1024];
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(buffer);
        size_t outLeft = sizeof(buffer);
        const size_t result = iconv(converter->handle, &in, &inLeft, &outPtr, &outLeft);
        // errno is read at once, before the append can change it.
        const int error = result == size_t(-1) ? errno : 0;
        out.append(reinterpret_cast<const QChar*>(buffer),
                   qsizetype((sizeof(buffer) - outLeft) / sizeof(char16_t)));
        if (result != size_t(-1))
            break;
        // E2BIG only means the 1024-unit buffer is full; what fit has been appended, so the loop
        // runs again. For example, 3000 ASCII bytes take passes of 1024, 1024 and 952 units.
        if (error == E2BIG)
            continue;
        // An invalid or truncated sequence: one replacement character, then go on after its byte.
        out.append(QChar(replacementChar));
        // Skipping a single byte ensures progress; a longer bad sequence can give one U+FFFD per
        // byte.
        ++in;
        --inLeft;
        iconv(converter->handle, nullptr, nullptr, nullptr, nullptr);
    }
#endif
}

QString CodePageDecoder::decode(int codePage, QByteArrayView bytes) {
    QString out;
    decode(codePage, bytes, out);
    return out;
}

bool CodePageDecoder::isValid(int codePage, QByteArrayView bytes) {
    // UTF-8 is judged by Qt's decoder error flag. Other code pages go through a fresh decoder, and
    // the result is searched for U+FFFD.
    if (codePage == 65001) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(bytes);
        return !utf8.hasError();
    }
    CodePageDecoder decoder;
    return !decoder.decode(codePage, bytes).contains(QChar(replacementChar));
}

} // namespace pellumo::gui
