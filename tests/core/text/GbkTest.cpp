/*
 * Checks the GBK helpers against fixed cases. gbkLength predicts the byte count that toGbk
 * produces. toGbk and fromGbk convert between UTF-8 and GBK, and return no value when a character
 * has no GBK form or the input is broken. encodeGbk runs the same conversion through two
 * callbacks. The other cases cover text helpers built on that code page: hex dumps of the GBK
 * bytes, whole-character replacement, full-width to half-width folding, blank padding and UTF-8
 * validation.
 */
#include <gtest/gtest.h>

#include "core/text/Gbk.h"

using namespace pellumo::core;

namespace {

struct LengthCase {
    const char* text;
    int length;
};

class GbkLength : public testing::TestWithParam<LengthCase> {};

// Each character counts as its GBK width: ASCII and control characters count one, full-width and
// Chinese characters count two, so "1＋2" gives 1 + 2 + 1 = 4.
TEST_P(GbkLength, countsOnePerAsciiAndTwoPerOtherCharacter) {
    EXPECT_EQ(gbkLength(GetParam().text), GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(Cases, GbkLength,
                         testing::Values(LengthCase{"", 0}, LengthCase{"12+34= ", 7}, LengthCase{"1＋2", 4},
                                         LengthCase{"宋体", 4}, LengthCase{"(  )", 4}, LengthCase{"\r\n", 2},
                                         LengthCase{"×÷", 4}));

TEST(GbkCodec, roundTripsChineseFullWidthAndAscii) {
    const std::string text = "小明有12个苹果，吃了3个＋（  ）×÷\r\n";
    const auto gbk = toGbk(text);
    ASSERT_TRUE(gbk.has_value());
    // The converted byte count must equal gbkLength, so gbkLength can measure text without
    // encoding it.
    EXPECT_EQ(gbk->size(), static_cast<size_t>(gbkLength(text)));
    EXPECT_EQ(fromGbk(*gbk), text);
}

TEST(GbkCodec, givesTheCodePageBytes) {
    EXPECT_EQ(toGbk("宋体"), std::string("\xCB\xCE\xCC\xE5"));
    EXPECT_EQ(toGbk("＋"), std::string("\xA3\xAB"));
    EXPECT_EQ(toGbk(""), std::string());
}

TEST(GbkCodec, refusesWhatItCannotConvert) {
    EXPECT_FALSE(toGbk("a😀b").has_value());      // no GBK form
    EXPECT_FALSE(toGbk("\xFF\xFE").has_value()); // not UTF-8
    EXPECT_FALSE(fromGbk("\x81").has_value());   // a lead byte without its second byte
}

TEST(GbkCodec, encodeReportsEachUnmappableCharacterInOrder) {
    std::string trace;
    // The first callback receives the converted bytes and the second the code point of each
    // character that cannot be converted. Here that gives 'a' as one byte, the emoji as 128512, 宋
    // as two bytes and the invalid byte 0xFF as 65533, the replacement character. The call returns
    // false because something was reported.
    const bool complete = encodeGbk(
        "a😀宋\xFF", [&](std::string_view gbk) { trace += "[" + std::to_string(gbk.size()) + "]"; },
        [&](char32_t cp) { trace += "<" + std::to_string(static_cast<unsigned long>(cp)) + ">"; });
    EXPECT_FALSE(complete);
    EXPECT_EQ(trace, "[1]<128512>[2]<65533>");
}

TEST(GbkCodec, utf16UnitsOfBmpAndSupplementaryCharacters) {
    // A character in the basic plane gives one UTF-16 unit; one outside it gives a surrogate pair
    // of two units.
    EXPECT_EQ(toUtf16Units(U'宋'), std::u16string(u"宋"));
    EXPECT_EQ(toUtf16Units(U'😀'), std::u16string(u"😀"));
}

struct HexCase {
    const char* text;
    const char* hex;
};

class HexBytes : public testing::TestWithParam<HexCase> {};

TEST_P(HexBytes, writesEachGbkByteAsTwoUpperCaseDigitsSeparatedBySpaces) {
    EXPECT_EQ(hexBytes(GetParam().text), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(Cases, HexBytes,
                         testing::Values(HexCase{"宋体", "CB CE CC E5"}, HexCase{"", ""},
                                         HexCase{"a\r\nb", "61 0D 0A 62"}, HexCase{"\r", "0D"},
                                         HexCase{"1＋2= ", "31 A3 AB 32 3D 20"}));

struct ReplaceCase {
    const char* text;
    const char* pattern;
    const char* replacement;
    const char* expected;
};

class ReplaceAll : public testing::TestWithParam<ReplaceCase> {};

// Matching resumes after the inserted replacement, so "aa" becomes "aaaa" without looping. The
// "啊啊" case requires matches to start on whole characters rather than anywhere in the GBK bytes.
TEST_P(ReplaceAll, replacesEveryNonOverlappingOccurrenceLeftToRight) {
    const auto& c = GetParam();
    EXPECT_EQ(replaceAll(c.text, c.pattern, c.replacement), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAll,
    testing::Values(ReplaceCase{"1+2+3", "+", "＋", "1＋2＋3"}, ReplaceCase{"aaa", "aa", "b", "ba"},
                    ReplaceCase{"aa", "a", "aa", "aaaa"}, // continues after the replacement
                    ReplaceCase{"abc", "", "x", "abc"},   // an empty pattern changes nothing
                    ReplaceCase{"", "a", "b", ""}, ReplaceCase{"12= ", "= ", "", "12"},
                    ReplaceCase{"啊啊", "“", "x", "啊啊"}, // GBK B0A1 B0A1 holds A1B0 across the join
                    ReplaceCase{"3×4÷2", "×", "*", "3*4÷2"}));

struct HalfWidthCase {
    const char* text;
    const char* expected;
};

class HalfWidth : public testing::TestWithParam<HalfWidthCase> {};

// Only full-width forms found in the code page fold. ×, ÷, Chinese text, plain ASCII and
// characters with no GBK form, such as the emoji, pass through unchanged.
TEST_P(HalfWidth, convertsTheFullWidthFormsOfTheCodePage) {
    EXPECT_EQ(toHalfWidth(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HalfWidth,
                         testing::Values(HalfWidthCase{"＜，？", "<,?"},
                                         HalfWidthCase{"１２＋３４＝", "12+34="},
                                         HalfWidthCase{"ａｂＭＣ", "abMC"}, HalfWidthCase{"　", " "},
                                         HalfWidthCase{"～", "~"}, HalfWidthCase{"☆★", "**"},
                                         HalfWidthCase{"￥", "$"}, // GBK A3A4 is the full-width yen
                                         HalfWidthCase{"×÷小明", "×÷小明"}, HalfWidthCase{"abc 1", "abc 1"},
                                         HalfWidthCase{"😀", "😀"}, HalfWidthCase{"", ""}));

// A count of zero or below gives an empty string rather than failing.
TEST(BlankText, givesNSpacesAndNothingBelowOne) {
    EXPECT_EQ(blankText(3), "   ");
    EXPECT_EQ(blankText(1), " ");
    EXPECT_EQ(blankText(0), "");
    EXPECT_EQ(blankText(-4), "");
}

// Overlong, truncated and surrogate sequences are all refused, while the empty string counts as
// valid.
TEST(Utf8, validityCheck) {
    EXPECT_TRUE(isValidUtf8("1＋2 宋体😀"));
    EXPECT_TRUE(isValidUtf8(""));
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));     // overlong
    EXPECT_FALSE(isValidUtf8("\xE5\xAE"));     // cut short
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80")); // surrogate
}

} // namespace
