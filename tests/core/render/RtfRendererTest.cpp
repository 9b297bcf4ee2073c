#include <gtest/gtest.h>

#include <string>

#include "core/render/RtfRenderer.h"

using namespace pellumo::core;

namespace {

// Expected plain header for a 14-point font: code page 936, the font name written as escaped bytes
// in the font table, and \fs28 because RTF sizes are in half points (14 × 2).
const std::string kPlainHeader14 = "{\\rtf1\\ansi\\ansicpg936\\deff0\\nouicompat\\deflang1033\\deflangfe2052{"
                                   "\\fonttbl{\\f0\\fnil\\fcharset134 "
                                   "\\'CB\\'CE\\'CC\\'E5;}}\r\n"
                                   "{\\*\\generator Riched20 10.0.18362}\\viewkind4\\uc1\r\n"
                                   "\\pard\\f0\\fs28\\lang2052\r\n";
// Fixed plain trailer; it does not depend on the font or on the text.
const std::string kPlainTrailer = "\r\n\\pard\\sa200\\sl276\\slmult1\\fs22\\par\r\n}";

// The underline header differs from the plain one: \fprq2 in the font table, math properties,
// \nowidctlpar, and it ends in a space instead of CR LF, so the body follows on the same line.
const std::string kUnderlineHeader14 =
    "{\\rtf1\\ansi\\ansicpg936\\deff0\\nouicompat\\deflang1033\\deflangfe2052{\\fonttbl{\\f0\\fnil\\fprq2"
    "\\fcharset134 \\'CB\\'CE\\'CC\\'E5;}}\r\n"
    "{\\*\\generator Riched20 10.0.17134}{\\*\\mmathPr\\mdispDef1\\mwrapIndent1440 }\\viewkind4\\uc1 \r\n"
    "\\pard\\nowidctlpar\\f0\\fs28\\lang2052 ";
// Fixed underline trailer, closing with \strike and no CR LF before the last brace.
const std::string kUnderlineTrailer = "\\pard\\nowidctlpar\\sa200\\sl276\\slmult1\\strike\\par}";

// The font used by most cases, so that the header constants above match.
OutputFont songTi14() {
    return OutputFont{"宋体", 14};
}

// Each byte of the text in code page 936 becomes one \'hh escape: "1＋2= " gives six escapes, the
// full-width plus taking two of them. Empty text gives the header followed directly by the
// trailer.
TEST(RenderTemplates, plainIsHeaderBodyTrailerByteForByte) {
    EXPECT_EQ(renderPlain("1＋2= ", songTi14()),
              kPlainHeader14 + "\\'31\\'A3\\'AB\\'32\\'3D\\'20" + kPlainTrailer);
    EXPECT_EQ(renderPlain("", songTi14()), kPlainHeader14 + kPlainTrailer);
}

TEST(RenderTemplates, underlineIsHeaderBodyTrailerByteForByte) {
    EXPECT_EQ(renderUnderline("1＋2= ", songTi14()),
              kUnderlineHeader14 + "\\'31\\'A3\\'AB\\'32\\'3D\\'20" + kUnderlineTrailer);
    EXPECT_EQ(renderUnderline("", songTi14()), kUnderlineHeader14 + kUnderlineTrailer);
}

// One input text with the body each renderer must produce for it; the header and trailer are added
// by the test.
struct BodyCase {
    const char* text;
    const char* plainBody;
    const char* underlineBody;
};

class RenderBody : public testing::TestWithParam<BodyCase> {};

// Runs each text through both renderers, so the cases also show where the two differ.
TEST_P(RenderBody, escapesEveryByteAndTurnsCrLfIntoPar) {
    const auto& c = GetParam();
    EXPECT_EQ(renderPlain(c.text, songTi14()), kPlainHeader14 + c.plainBody + kPlainTrailer);
    EXPECT_EQ(renderUnderline(c.text, songTi14()), kUnderlineHeader14 + c.underlineBody + kUnderlineTrailer);
}

// Only a CR LF pair becomes \par plus CR LF, and a lone CR or LF stays an escaped byte. In
// "\r\r\n\n" just the middle pair is turned into \par. Braces and backslashes are escaped, so text
// cannot open or close an RTF group. For the emoji U+1F600 the UTF-16 units 0xD83D and 0xDE00,
// read as signed 16-bit values, are 55357 − 65536 = −10179 and 56832 − 65536 = −8704, each
// followed by "?".
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderBody,
    testing::Values(
        BodyCase{"a\r\nb", "\\'61\\par\r\n\\'62", "\\'61\\par\r\n\\'62"},
        BodyCase{"a\rb\nc", "\\'61\\'0D\\'62\\'0A\\'63", "\\'61\\'0D\\'62\\'0A\\'63"}, // lone CR, lone LF
        BodyCase{"\r\r\n\n", "\\'0D\\par\r\n\\'0A", "\\'0D\\par\r\n\\'0A"},
        BodyCase{"\r\n\r\n", "\\par\r\n\\par\r\n", "\\par\r\n\\par\r\n"},
        BodyCase{"{}\\", "\\'7B\\'7D\\'5C", "\\'7B\\'7D\\'5C"},
        // the markers are text for the plain renderer and underlining for the other one; the space
        // in front of " \ulnone " stays an escaped space inside the underlined stretch
        BodyCase{"\\ul 12 \\ulnone \r\n",
                 "\\'5C\\'75\\'6C\\'20\\'31\\'32\\'20\\'5C\\'75\\'6C\\'6E\\'6F\\'6E\\'65\\'20\\par\r\n",
                 "\\ul \\'31\\'32\\'20\\ulnone \\par\r\n"},
        BodyCase{"\\ul", "\\'5C\\'75\\'6C", "\\'5C\\'75\\'6C"},
        // characters that GBK cannot hold become \uN? with signed UTF-16 units
        BodyCase{"x😀", "\\'78\\u-10179?\\u-8704?", "\\'78\\u-10179?\\u-8704?"},
        BodyCase{"ŵ한\r\n", "\\u373?\\u-10916?\\par\r\n", "\\u373?\\u-10916?\\par\r\n"},
        BodyCase{"\xFF", "\\u-3?", "\\u-3?"})); // a byte that is not UTF-8 shows as U+FFFD

// The font name goes into the table as escaped bytes. The size is doubled into half points: 72
// gives \fs144 and 9 gives \fs18.
TEST(RenderHeader, fontNameAndSizeInHalfPoints) {
    const std::string rtf = renderPlain("x", OutputFont{"Arial", 72});
    EXPECT_NE(rtf.find("\\fcharset134 \\'41\\'72\\'69\\'61\\'6C;}}"), std::string::npos);
    EXPECT_NE(rtf.find("\\pard\\f0\\fs144\\lang2052\r\n"), std::string::npos);
    const std::string underlined = renderUnderline("x", OutputFont{"黑体", 9});
    EXPECT_NE(underlined.find("\\fcharset134 \\'BA\\'DA\\'CC\\'E5;}}"), std::string::npos);
    EXPECT_NE(underlined.find("\\fs18\\lang2052 "), std::string::npos);
}

// A list position and the point size each handler must give for it; −1 means the position has no
// size.
struct SizeCase {
    int index;
    int fontListSize;
    int sizeListSize;
};

class SizeTables : public testing::TestWithParam<SizeCase> {};

TEST_P(SizeTables, mapTheSizeEntriesToPoints) {
    const auto c = GetParam();
    EXPECT_EQ(sizeForFontListHandler(c.index), c.fontListSize);
    EXPECT_EQ(sizeForSizeListHandler(c.index), c.sizeListSize);
}

// The font list's positions 0 to 9 give 26 down to 8 in steps of two, and it has nothing past 9.
// The size list gives 20 down to 11 for positions 0 to 9, then 28, 36, 48 and 72 for 10 to 13.
// Both give −1 for −1 and for 14.
INSTANTIATE_TEST_SUITE_P(Entries, SizeTables,
                         testing::Values(SizeCase{0, 26, 20}, SizeCase{1, 24, 19}, SizeCase{2, 22, 18},
                                         SizeCase{3, 20, 17}, SizeCase{4, 18, 16}, SizeCase{5, 16, 15},
                                         SizeCase{6, 14, 14}, SizeCase{7, 12, 13}, SizeCase{8, 10, 12},
                                         SizeCase{9, 8, 11}, SizeCase{10, -1, 28}, SizeCase{11, -1, 36},
                                         SizeCase{12, -1, 48}, SizeCase{13, -1, 72}, SizeCase{-1, -1, -1},
                                         SizeCase{14, -1, -1}));

} // namespace
