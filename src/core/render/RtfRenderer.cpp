/*
 * Wraps worksheet text in a complete RTF document built from one of two template sets, plain or
 * underlined. The shared `render` writes the first header, the escaped font name, the second
 * header, the size, the third header, the escaped body and the trailer, in that order. It also
 * maps the positions of the two size lists to point sizes.
 */
#include "core/render/RtfRenderer.h"

#include <array>
#include <cstdint>

#include "core/engine/NumberHelpers.h"
#include "core/render/FontSizes.h"
#include "core/render/RtfText.h"
#include "core/text/Gbk.h"

namespace pellumo::core {

namespace {

// The two templates around a worksheet. <font> and <size> stand for the escaped font name and
// the size in half-points; "\r\n" is CR LF.
constexpr std::string_view kPlainHeader1 =
    R"({\rtf1\ansi\ansicpg936\deff0\nouicompat\deflang1033\deflangfe2052{\fonttbl{\f0\fnil\fcharset134 )";
constexpr std::string_view kPlainHeader2 = ";}}\r\n"
                                           R"({\*\generator Riched20 10.0.18362}\viewkind4\uc1)"
                                           "\r\n"
                                           R"(\pard\f0\fs)";
constexpr std::string_view kPlainHeader3 = "\\lang2052\r\n";
constexpr std::string_view kPlainTrailer = "\r\n"
                                           R"(\pard\sa200\sl276\slmult1\fs22\par)"
                                           "\r\n}";

constexpr std::string_view kUnderlineHeader1 =
    R"({\rtf1\ansi\ansicpg936\deff0\nouicompat\deflang1033\deflangfe2052{\fonttbl{\f0\fnil\fprq2\fcharset134 )";
constexpr std::string_view kUnderlineHeader2 =
    ";}}\r\n"
    R"({\*\generator Riched20 10.0.17134}{\*\mmathPr\mdispDef1\mwrapIndent1440 }\viewkind4\uc1 )"
    "\r\n"
    R"(\pard\nowidctlpar\f0\fs)";
constexpr std::string_view kUnderlineHeader3 = "\\lang2052 ";
constexpr std::string_view kUnderlineTrailer = R"(\pard\nowidctlpar\sa200\sl276\slmult1\strike\par})";

// The escaped forms of the underline markers "\ul " and "\ulnone ".
constexpr std::string_view kEscapedUnderlineOn = R"(\'5C\'75\'6C\'20)";
constexpr std::string_view kEscapedUnderlineOff = R"(\'5C\'75\'6C\'6E\'6F\'6E\'65\'20)";

std::string render(std::string_view text, const OutputFont& font, std::string_view header1,
                   std::string_view header2, std::string_view header3, std::string_view trailer,
                   bool underline) {
    std::string out;
    // Only a capacity hint: each GBK byte of the body becomes the four characters \'XX, and a
    // longer result still grows.
    out.reserve(header1.size() + header2.size() + 64 + text.size() * 4 + trailer.size());
    out += header1;
    appendRtfBytes(out, font.name);
    out += header2;
    // The template ends in \fs, which takes half-points, so the default 9 points is written as 18.
    out += numberText(static_cast<std::int64_t>(font.size) * 2);
    out += header3;
    // The body is escaped on its own so that the markers, which arrive as escaped bytes, are
    // turned back into control words only in the body and never in the font name or the templates.
    if (underline) {
        std::string body;
        body.reserve(text.size() * 4);
        appendRtfBytes(body, text);
        out += replaceAll(replaceAll(body, kEscapedUnderlineOn, "\\ul "), kEscapedUnderlineOff, "\\ulnone ");
    } else {
        // Without underlining, nothing needs replacing, so the escaped text goes straight into the
        // result.
        appendRtfBytes(out, text);
    }
    out += trailer;
    return out;
}

} // namespace

std::string renderPlain(std::string_view text, const OutputFont& font) {
    return render(text, font, kPlainHeader1, kPlainHeader2, kPlainHeader3, kPlainTrailer, false);
}

std::string renderUnderline(std::string_view text, const OutputFont& font) {
    return render(text, font, kUnderlineHeader1, kUnderlineHeader2, kUnderlineHeader3, kUnderlineTrailer,
                  true);
}

// Goes through the named-size table: position 0 gives 26 points, 9 gives 8, and 10 or more gives
// -1.
int sizeForFontListHandler(int sizeIndex) {
    return namedFontSizePoints(sizeIndex);
}

// This handler has its own table: position 0 gives 20, 10 gives 28, 13 gives 72, and any other
// position gives -1.
int sizeForSizeListHandler(int sizeIndex) {
    static constexpr std::array<int, 14> kSizes = {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 28, 36, 48, 72};
    if (sizeIndex >= 0 && sizeIndex < static_cast<int>(kSizes.size()))
        return kSizes[static_cast<size_t>(sizeIndex)];
    return -1;
}

} // namespace pellumo::core
