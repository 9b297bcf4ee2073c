// The RTF reader and writer: the worksheet renderers' output, hand-written RTF of the kinds a
// word processor saves, broken input, and a round trip through the writer.

#include "core/render/OutputFont.h"
#include "core/render/RtfRenderer.h"
#include "gui/richtext/RtfReader.h"
#include "gui/richtext/RtfWriter.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QtTest>

#include <random>

using pellumo::gui::RtfReader;
using pellumo::gui::RtfWriter;

namespace {

// Expected texts and RTF font names are UTF-8 literals, and some are Chinese.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// Paragraphs joined by '\n'; line separators, tabs and no-break spaces are kept as they are.
QString documentText(const QTextDocument& document) {
    // An empty last block gives a trailing '\n'. For example, the renderers' output for "1＋2= "
    // reads as "1＋2= \n".
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks.append(block.text());
    return blocks.join(QLatin1Char('\n'));
}

// Describes a character as six fields separated by spaces: font family (or "-"), point size, the
// flags b/i/u/s (or "-"), foreground colour and background colour (each as #rrggbb, or "-" when
// there is no brush), and an alignment letter. For example, 宋体 at 14 points with no formatting is
// "宋体 14 - - - L". A weight of DemiBold or more counts as bold.
QString describe(const QTextCharFormat& f, const QTextBlockFormat& b) {
    const QString family = f.fontFamilies().toStringList().value(0, QStringLiteral("-"));
    QString flags;
    if (f.fontWeight() >= QFont::DemiBold)
        flags += QLatin1Char('b');
    if (f.fontItalic())
        flags += QLatin1Char('i');
    if (f.fontUnderline())
        flags += QLatin1Char('u');
    if (f.fontStrikeOut())
        flags += QLatin1Char('s');
    const auto brush = [](const QBrush& brush) {
        return brush.style() == Qt::NoBrush ? QStringLiteral("-") : brush.color().name();
    };
    // Only the horizontal bits count. Centre is tested before right and right before justify, and
    // left or no alignment gives L.
    const Qt::Alignment align = b.alignment() & Qt::AlignHorizontal_Mask;
    const QChar a = (align & Qt::AlignHCenter)   ? QLatin1Char('C')
                    : (align & Qt::AlignRight)   ? QLatin1Char('R')
                    : (align & Qt::AlignJustify) ? QLatin1Char('J')
                                                 : QLatin1Char('L');
    return QStringList{family,
                       QString::number(f.fontPointSize()),
                       flags.isEmpty() ? QStringLiteral("-") : flags,
                       brush(f.foreground()),
                       brush(f.background()),
                       QString(a)}
        .join(QLatin1Char(' '));
}

// The description of every character of the document (paragraph ends as "¶").
QStringList charDescriptions(const QTextDocument& document) {
    // Gives one entry per UTF-16 unit, plus "¶" between blocks but not after the last one. The
    // positions therefore match documentText's indices, where '\n' sits at the same places.
    QStringList out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            out.append(QStringLiteral("¶"));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString d = describe(fragment.charFormat(), block.blockFormat());
            for (qsizetype i = 0; i < fragment.length(); ++i)
                out.append(d);
        }
    }
    return out;
}

// The one description shared by all characters of the first occurrence of piece, or a note why not.
QString formatOf(const QTextDocument& document, const QString& piece) {
    // The index found in the text is used directly in the description list because the two are
    // aligned. When the piece is missing or its characters differ, the result names that case, and
    // QCOMPARE shows it in place of a misleading description.
    const QString text = documentText(document);
    const qsizetype at = text.indexOf(piece);
    if (at < 0)
        return QStringLiteral("<missing ") + piece + QLatin1Char('>');
    const QStringList all = charDescriptions(document);
    const QString first = all.value(at);
    for (qsizetype i = at; i < at + piece.size(); ++i)
        if (all.value(i) != first)
            return QStringLiteral("<mixed: ") + first + QStringLiteral(" / ") + all.value(i) +
                   QLatin1Char('>');
    return first;
}

// 'u' for each underlined character, '.' for the others, '\n' between paragraphs.
QString underlineMask(const QTextDocument& document) {
    QString mask;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            mask += QLatin1Char('\n');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            mask += QString(fragment.length(),
                            fragment.charFormat().fontUnderline() ? QLatin1Char('u') : QLatin1Char('.'));
        }
    }
    return mask;
}

std::unique_ptr<QTextDocument> readOrFail(const QByteArray& rtf) {
    // On failure the reader's error text is printed, so a failing QVERIFY(document) shows why. The
    // null document is still returned for the caller to check.
    QString error;
    auto document = RtfReader::read(rtf, &error);
    if (!document)
        qWarning("not read: %s", qPrintable(error));
    return document;
}

QByteArray toBytes(const std::string& s) {
    // The renderers return std::string. The explicit size keeps any embedded NUL bytes.
    return QByteArray(s.data(), qsizetype(s.size()));
}

} // namespace

// Covers the renderers' output, hand-written RTF, broken and random input, refusal of non-RTF
// data, insertion at a cursor, write-then-read round trips, the writer's encoding, and pictures.
class RtfReaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rendererOutput_givesTextUnderlineAndFont_data();
    void rendererOutput_givesTextUnderlineAndFont();
    void handWrittenRtf_givesTextAndFormats_data();
    void handWrittenRtf_givesTextAndFormats();
    void brokenInput_isReadWithoutCrash_data();
    void brokenInput_isReadWithoutCrash();
    void randomBytes_neverCrash();
    void notRtf_isRefused();
    void insert_addsAtCursorKeepingSurroundings();
    void roundTrip_keepsTextAndFormats_data();
    void roundTrip_keepsTextAndFormats();
    void writer_writesUnicodeWithGbkFallbackAndChineseFontName();
    void pictures_areShownAtTheirSizeAndLeftOutOfCopies_data();
    void pictures_areShownAtTheirSizeAndLeftOutOfCopies();
};

void RtfReaderTest::rendererOutput_givesTextUnderlineAndFont_data() {
    // underlineRenderer chooses renderUnderline over renderPlain. mask is underlineMask's expected
    // result, with one letter per character.
    QTest::addColumn<bool>("underlineRenderer");
    QTest::addColumn<QString>("worksheet");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mask");

    // The renderers' trailer ends the last line with \par, so one empty paragraph follows.
    QTest::newRow("full-width signs") << false << u8("1＋2= ") << u8("1＋2= \n") << u8(".....\n");
    QTest::newRow("rows with CR LF") << false << u8("12＋3=   45－6=\r\n7×8=    9÷3=")
                                     << u8("12＋3=   45－6=\n7×8=    9÷3=\n")
                                     << u8(".............\n............\n");
    QTest::newRow("lone CR and LF are line ends too")
        << false << u8("a\rb\nc") << u8("a\nb\nc\n") << u8(".\n.\n.\n");
    QTest::newRow("blank lines") << false << u8("中\r\n\r\n文") << u8("中\n\n文\n") << u8(".\n\n.\n");
    QTest::newRow("markers are text for the plain renderer")
        << false << u8("\\ul 12 \\ulnone ") << u8("\\ul 12 \\ulnone \n") << u8("...............\n");
    QTest::newRow("vertical form underline") << true << u8("  12\r\n\\ul ＋ 3 \\ulnone \r\n  15")
                                             << u8("  12\n＋ 3 \n  15\n") << u8("....\nuuuu\n....\n");
    QTest::newRow("underline across a line end")
        << true << u8("\\ul 1\r\n2 \\ulnone 3") << u8("1\n2 3\n") << u8("u\nuu.\n");
    // Even an empty worksheet gives two blocks, the first empty and the one after the trailing
    // \par.
    QTest::newRow("empty worksheet") << true << QString() << u8("\n") << u8("\n");
}

void RtfReaderTest::rendererOutput_givesTextUnderlineAndFont() {
    QFETCH(bool, underlineRenderer);
    QFETCH(QString, worksheet);
    QFETCH(QString, text);
    QFETCH(QString, mask);

    const pellumo::core::OutputFont font{"宋体", 14};
    // toStdString yields UTF-8, which is what the renderers are given.
    const std::string utf8 = worksheet.toStdString();
    const std::string rtf = underlineRenderer ? pellumo::core::renderUnderline(utf8, font)
                                              : pellumo::core::renderPlain(utf8, font);
    auto document = readOrFail(toBytes(rtf));
    QVERIFY(document);
    QCOMPARE(documentText(*document), text);
    QCOMPARE(underlineMask(*document), mask);
    // Every character except the paragraph marks must begin "宋体 14 ", so the OutputFont reaches
    // every run.
    for (const QString& description : charDescriptions(*document)) {
        if (description == QStringLiteral("¶"))
            continue;
        QVERIFY2(description.startsWith(u8("宋体 14 ")), qPrintable(description));
    }
}

void RtfReaderTest::handWrittenRtf_givesTextAndFormats_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    // Each probe is a piece of text and its expected description, split at the first '='.
    QTest::addColumn<QStringList>("probes"); // "piece=description"

    // The font name is written in hex escapes under \fcharset134, and the expected result reads it
    // as 宋体. \fs counts half-points, so \fs28 gives a size of 14.
    QTest::newRow("GBK bytes with ansicpg936 and fcharset134")
        << QByteArray("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 "
                      "\\'cb\\'ce\\'cc\\'e5;}}\\f0\\fs28 \\'d6\\'d0\\'ce\\'c4abc\\par}")
        << u8("中文abc\n") << QStringList{u8("中文abc=宋体 14 - - - L")};
    // Bytes of 0x80 and above without escapes are decoded with the document's \ansicpg. With no
    // font table, the family shows as "-" and the size as 12.
    QTest::newRow("raw GBK bytes") << QByteArray("{\\rtf1\\ansi\\ansicpg936 \xd6\xd0\xce\xc4}") << u8("中文")
                                   << QStringList{u8("中文=- 12 - - - L")};
    // Each font's \fcharset picks the code page for its own escapes, overriding the document's
    // \ansicpg1252.
    QTest::newRow("each font its own code page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                      "{\\f1\\fnil\\fcharset136 MingLiU;}{\\f2\\fnil\\fcharset128 MS Gothic;}}"
                      "\\f0 caf\\'e9 \\f1\\'a4\\'a4\\'a4\\'e5\\f2\\'82\\'a0}")
        << u8("café 中文あ")
        << QStringList{u8("café=Arial 12 - - - L"), u8("中文=MingLiU 12 - - - L"),
                       u8("あ=MS Gothic 12 - - - L")};
    QTest::newRow("unicode with uc1, uc0, uc2 and a surrogate pair")
        << QByteArray("{\\rtf1\\uc1\\u20013?\\u25991?{\\uc0\\u20013\\u25991 x}\\uc2\\u20013\\'d6\\'d0y"
                      "\\uc1\\u-10179?\\u-8704?}")
        << u8("中文中文x中y😀") << QStringList{};
    // The colour table's first entry is empty, so \cf0 and \highlight0 mean "no colour" ("-").
    // \cf1 gives a red foreground and \highlight2 gives a blue background.
    QTest::newRow("colours, bold, italic, strike")
        << QByteArray(
               "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
               "\\cf1 red\\cf0 auto {\\b bold}{\\i ital}{\\strike gone}\\highlight2 mark\\highlight0 end}")
        << u8("redauto bolditalgonemarkend")
        << QStringList{u8("red=- 12 - #ff0000 - L"), u8("auto=- 12 - - - L"), u8("bold=- 12 b - - L"),
                       u8("ital=- 12 i - - L"),      u8("gone=- 12 s - - L"), u8("mark=- 12 - - #0000ff L"),
                       u8("end=- 12 - - - L")};
    QTest::newRow("nested groups restore the outer format")
        << QByteArray("{\\rtf1{\\b A{\\i B{\\ul C\\ul0 D}E}F}G}") << u8("ABCDEFG")
        << QStringList{u8("A=- 12 b - - L"),  u8("B=- 12 bi - - L"), u8("C=- 12 biu - - L"),
                       u8("D=- 12 bi - - L"), u8("E=- 12 bi - - L"), u8("F=- 12 b - - L"),
                       u8("G=- 12 - - - L")};
    // The alignment carries across \par until \pard resets it to left.
    QTest::newRow("alignment of paragraphs")
        << QByteArray("{\\rtf1\\qc mid\\par\\pard left\\par\\qr right\\par\\qj just}")
        << u8("mid\nleft\nright\njust")
        << QStringList{u8("mid=- 12 - - - C"), u8("left=- 12 - - - L"), u8("right=- 12 - - - R"),
                       u8("just=- 12 - - - J")};
    // \deff1 makes Courier the default font. \fs21 gives 10.5 points. \plain resets the font, the
    // size (to 12) and bold together.
    QTest::newRow("font sizes, plain and the default font")
        << QByteArray("{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}\\fs20 ten\\fs21 half\\b\\f0 "
                      "bold\\plain plain}")
        << u8("tenhalfboldplain")
        << QStringList{u8("ten=Courier 10 - - - L"), u8("half=Courier 10.5 - - - L"),
                       u8("bold=Arial 10.5 b - - L"), u8("plain=Courier 12 - - - L")};
    // \~ reads as U+00A0, \_ as U+2011, \line as U+2028 inside the same paragraph, and \emdash as
    // U+2014. The optional hyphen \- leaves nothing, and the trailing \' with no digits is
    // dropped.
    QTest::newRow("escaped characters and special words")
        << QByteArray("{\\rtf1 a\\{b\\}c\\\\d\\~e\\_f\\tab g\\line h\\-i\\emdash\\'}")
        << u8("a{b}c\\d\u00A0e\u2011f\tg\u2028hi\u2014") << QStringList{};
    // The skipped destinations include \* groups with nested groups. \bin3 takes the three bytes
    // "{}\" after its space as data, so they neither open nor close a group. The following '}'
    // closes the blob group and "!" is text again.
    QTest::newRow("destinations that are not shown")
        << QByteArray("{\\rtf1{\\*\\generator Riched20 10.0;}{\\info{\\title T}{\\author A}}"
                      "{\\stylesheet{\\s0 Normal;}}{\\pict\\pngblip 89504e47}{\\*\\unknown zz{nested}}"
                      "text\\unknownword more{\\*\\blob\\bin3 {}\\}!}")
        << u8("textmore!") << QStringList{};
    // The font entries are separated by ';' without inner groups. The \par inside the table makes
    // no paragraph.
    QTest::newRow("font table without inner groups and a paragraph word inside it")
        << QByteArray("{\\rtf1{\\fonttbl\\f0\\fswiss Helvetica;\\f1\\par\\froman Times;}\\f1 x}") << u8("x")
        << QStringList{u8("x=Times 12 - - - L")};
    // The empty middle paragraph carries \fs40 on to "b", which gives 20 points.
    QTest::newRow("empty paragraph keeps its size")
        << QByteArray("{\\rtf1\\fs40 a\\par\\par b}") << u8("a\n\nb") << QStringList{u8("b=- 20 - - - L")};
}

void RtfReaderTest::handWrittenRtf_givesTextAndFormats() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QFETCH(QStringList, probes);

    auto document = readOrFail(rtf);
    QVERIFY(document);
    QCOMPARE(documentText(*document), text);
    for (const QString& probe : probes) {
        const qsizetype eq = probe.indexOf(QLatin1Char('='));
        QCOMPARE(formatOf(*document, probe.left(eq)), probe.mid(eq + 1));
    }
}

void RtfReaderTest::brokenInput_isReadWithoutCrash_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    // With 100000 levels, the nesting goes far deeper than any real document.
    const int deep = 100000;
    QTest::newRow("group never closed") << QByteArray("{\\rtf1 abc{\\b def") << u8("abcdef");
    // The text after the brace that closes the outermost group is not read.
    QTest::newRow("too many closing braces") << QByteArray("{\\rtf1 abc}}}} def") << u8("abc");
    QTest::newRow("truncated escape") << QByteArray("{\\rtf1 ab\\'") << u8("ab");
    QTest::newRow("half an escape") << QByteArray("{\\rtf1 ab\\'4") << u8("ab");
    // The escape is left out when no hex digits follow, and "zz" is kept as text.
    QTest::newRow("escape without hex digits") << QByteArray("{\\rtf1 ab\\'zz}") << u8("abzz");
    // The lone lead byte of a two-byte character reads as U+FFFD.
    QTest::newRow("half a GBK character at the end")
        << QByteArray("{\\rtf1\\ansicpg936 ab\\'d6}") << u8("ab\uFFFD");
    QTest::newRow("backslash at the very end") << QByteArray("{\\rtf1 ab\\") << u8("ab");
    QTest::newRow("u without a number") << QByteArray("{\\rtf1 a\\u b}") << u8("ab");
    // The value is too large and is dropped along with its one fallback character "?".
    QTest::newRow("u with a huge number") << QByteArray("{\\rtf1 a\\u99999999999999999999?b}") << u8("ab");
    QTest::newRow("huge font size and colour index")
        << QByteArray("{\\rtf1\\fs99999999999 a\\cf999999 b\\f-5 c}") << u8("abc");
    QTest::newRow("huge skip count") << QByteArray("{\\rtf1\\uc99999 \\u20013 abcdefghijklmnopqrstuvwxyz}")
                                     << u8("中qrstuvwxyz");
    // The length runs past the end, so everything after \bin is taken as data.
    QTest::newRow("binary length beyond the end") << QByteArray("{\\rtf1 a\\bin999999999 xyz}") << u8("a");
    // The 100000-letter control word is ignored together with the space that ends it.
    QTest::newRow("very long control word")
        << (QByteArray("{\\rtf1 \\") + QByteArray(100000, 'a') + QByteArray(" x}")) << u8("x");
    QTest::newRow("100000 nested groups")
        << (QByteArray("{\\rtf1 ") + QByteArray(deep, '{') + "x" + QByteArray(deep, '}') + "y}") << u8("xy");
    QTest::newRow("100000 groups never closed")
        << (QByteArray("{\\rtf1 ") + QByteArray(deep, '{') + "x") << u8("x");
    QTest::newRow("100000 nested bold groups")
        << (QByteArray("{\\rtf1 ") + QByteArray("{\\b ").repeated(deep) + "x") << u8("x");
    // The explicit length keeps the NUL byte in the input. NUL and 0x01 are dropped, and 0x7f is
    // kept as text.
    QTest::newRow("NUL and control bytes") << QByteArray("{\\rtf1 a\0\x01\x7f b}", 13) << u8("a\u007f b");
}

void RtfReaderTest::brokenInput_isReadWithoutCrash() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    auto document = readOrFail(rtf);
    QVERIFY(document);
    QCOMPARE(documentText(*document), text);
}

// The fixed seed makes a failing draw repeatable.
void RtfReaderTest::randomBytes_neverCrash() {
    // Random bytes, and random sequences of RTF's own tokens, which reach far more of the reader.
    std::mt19937 random(20240601);
    const QList<QByteArray> tokens = {"{",
                                      "}",
                                      "\\",
                                      "\\'",
                                      "\\'d6",
                                      "\\u",
                                      "\\u-",
                                      "\\uc3 ",
                                      "\\b",
                                      "\\b0",
                                      "\\f",
                                      "\\fs",
                                      "\\cf",
                                      "\\par",
                                      "\\*",
                                      "\\bin",
                                      "5",
                                      "-",
                                      " ",
                                      ";",
                                      "\\'0d",
                                      "a",
                                      "\\fonttbl",
                                      "\\colortbl",
                                      "\\red",
                                      "\\pict",
                                      "\\ansicpg936",
                                      "\\fcharset134",
                                      "\xd6",
                                      "\\qc"};
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> token(0, int(tokens.size()) - 1);
    // Even draws are 2000 random bytes and odd draws are 1000 random tokens, 150 draws of each
    // kind. Every draw must give a document that the writer turns back into readable RTF.
    for (int draw = 0; draw < 300; ++draw) {
        QByteArray rtf("{\\rtf1 ");
        if (draw % 2 == 0) {
            for (int i = 0; i < 2000; ++i)
                rtf.append(char(byte(random)));
        } else {
            for (int i = 0; i < 1000; ++i)
                rtf.append(tokens[token(random)]);
        }
        auto document = RtfReader::read(rtf);
        QVERIFY(document);
        // Whatever was read can be written and read again.
        QVERIFY(RtfReader::read(RtfWriter::write(*document)));
    }
}

void RtfReaderTest::notRtf_isRefused() {
    // The inputs refused here are empty data, plain text, a misspelled \rtx1 and a missing opening
    // brace. Each refusal must come with an error text.
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("hello"), QByteArray("{\\rtx1 a}"), QByteArray("\\rtf1 {a}")}) {
        QString error;
        QVERIFY(!RtfReader::read(bytes, &error));
        QVERIFY(!error.isEmpty());
    }
    // A UTF-8 byte order mark and whitespace before "{\rtf1" are accepted.
    QVERIFY(RtfReader::read(QByteArray("\xEF\xBB\xBF \r\n{\\rtf1 a}")));
}

void RtfReaderTest::insert_addsAtCursorKeepingSurroundings() {
    QTextDocument document;
    document.setPlainText(QStringLiteral("left right"));
    QTextCursor cursor(&document);
    // Position 5 is just after "left ". After the insert, the cursor stands after the four
    // inserted characters, at 9.
    cursor.setPosition(5);
    QVERIFY(RtfReader::insert(cursor, "{\\rtf1 {\\b BOLD}}"));
    QCOMPARE(document.toPlainText(), QStringLiteral("left BOLDright"));
    // Field 2 of the description is the flag field, so "b" means bold only.
    QCOMPARE(formatOf(document, QStringLiteral("BOLD")).section(QLatin1Char(' '), 2, 2), QStringLiteral("b"));
    QCOMPARE(cursor.position(), 9);
    // Text that is not RTF is refused and leaves the document unchanged.
    QVERIFY(!RtfReader::insert(cursor, "plain"));
    QCOMPARE(document.toPlainText(), QStringLiteral("left BOLDright"));
}

void RtfReaderTest::roundTrip_keepsTextAndFormats_data() {
    QTest::addColumn<QByteArray>("rtf");
    const pellumo::core::OutputFont font{"宋体", 14};
    // Both renderers' output is checked, and so is a hand-written document that mixes code pages,
    // colours, alignments, escapes, a surrogate pair and an empty last-but-one paragraph.
    QTest::newRow("vertical form") << toBytes(
        pellumo::core::renderUnderline(u8("  12\r\n\\ul ＋ 3 \\ulnone \r\n  15").toStdString(), font));
    QTest::newRow("worksheet") << toBytes(
        pellumo::core::renderPlain(u8("1＋2=   3×4=\r\n5÷1=").toStdString(), font));
    QTest::newRow("everything") << QByteArray(
        "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}{\\f1 Arial;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
        "\\qc\\f0\\fs28 \\'d6\\'d0{\\b\\cf1 B}{\\i\\highlight2 I}{\\ul U}{\\strike S}\\par"
        "\\pard\\qr\\f1\\fs21 a\\{b\\}c\\\\d\\tab e\\line f\\~g \\u-10179?\\u-8704?\\u233?\\par"
        "\\pard\\qj\\fs40\\par last}");
}

void RtfReaderTest::roundTrip_keepsTextAndFormats() {
    QFETCH(QByteArray, rtf);
    auto first = readOrFail(rtf);
    QVERIFY(first);
    const QByteArray written = RtfWriter::write(*first);
    auto second = readOrFail(written);
    QVERIFY(second);
    QCOMPARE(documentText(*second), documentText(*first));
    // The texts, the per-character descriptions and the block counts must match after one write
    // and a second read.
    QCOMPARE(charDescriptions(*second), charDescriptions(*first));
    // Empty paragraphs keep their size (the height of a blank line).
    for (QTextBlock a = first->begin(), b = second->begin(); a.isValid() && b.isValid();
         a = a.next(), b = b.next())
        if (a.text().isEmpty())
            QCOMPARE(b.charFormat().fontPointSize(), a.charFormat().fontPointSize());
    QCOMPARE(second->blockCount(), first->blockCount());
}

void RtfReaderTest::writer_writesUnicodeWithGbkFallbackAndChineseFontName() {
    QTextDocument document;
    QFont font(u8("宋体"));
    font.setPointSize(14);
    document.setDefaultFont(font);
    QTextCursor cursor(&document);
    cursor.insertText(u8("中a😀{"));
    // The writer takes the document's default font of 宋体 at 14 points, which must appear as \fs28
    // and as a font table entry with \fcharset134 and hex-escaped bytes.
    const QByteArray rtf = RtfWriter::write(document);
    QVERIFY2(rtf.contains("\\fcharset134 \\'cb\\'ce\\'cc\\'e5;"), rtf.constData());
    QVERIFY2(rtf.contains("\\u20013\\'d6\\'d0a\\u-10179??\\u-8704??\\{"), rtf.constData());
    QVERIFY(rtf.contains("\\fs28"));
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936"));
    QVERIFY(rtf.endsWith("}"));
    // A reader that knows no \u sees the GBK bytes.
    QVERIFY(!rtf.contains(u8("中").toUtf8()));
}

// A PNG picture in the help document's form ({\pict\pngblip ... hex}) is shown at its goal size
// (twips; 15 to a pixel) or its own; a broken or unknown picture, or one in an ignored
// destination, is left out with the text around it kept. Copies carry the text only.
void RtfReaderTest::pictures_areShownAtTheirSizeAndLeftOutOfCopies_data() {
    // A 6×4 PNG is made in memory and hex-encoded the way a \pict group carries it.
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray hex = png.toHex();

    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QSizeF>("shown"); // empty: no picture
    const QByteArray open = "{\\rtf1\\ansi a";
    // The goal sizes are in twips at 15 to a pixel, so 1500 / 15 = 100 and 600 / 15 = 40.
    QTest::newRow("goal size") << open + "{\\pict\\pngblip\\picw6\\pich4\\picwgoal1500\\pichgoal600\r\n" +
                                      hex + "}b}"
                               << QSizeF(100, 40);
    // \picscalex50 halves the width, 100 to 50, while the height stays 40.
    QTest::newRow("scaled") << open + "{\\pict\\pngblip\\picwgoal1500\\pichgoal600\\picscalex50 " + hex +
                                   "}b}"
                            << QSizeF(50, 40);
    QTest::newRow("own size") << open + "{\\pict\\pngblip " + hex + "}b}" << QSizeF(6, 4);
    // The \* group inside \pict is skipped, and the picture is still read.
    QTest::newRow("nested group kept out")
        << open + "{\\pict{\\*\\blipuid 0011}\\pngblip " + hex + "}b}" << QSizeF(6, 4);
    QTest::newRow("truncated data") << open + "{\\pict\\pngblip " + hex.left(hex.size() / 2) + "}b}"
                                    << QSizeF();
    QTest::newRow("metafile") << open + "{\\pict\\wmetafile8 " + hex + "}b}" << QSizeF();
    QTest::newRow("ignored destination")
        << open + "{\\*\\shppict{\\pict\\pngblip " + hex + "}}b}" << QSizeF();
    // For this input, and every row without a picture, only the text's start "a" is checked.
    QTest::newRow("unclosed") << open + "{\\pict\\pngblip " + hex << QSizeF();
}

void RtfReaderTest::pictures_areShownAtTheirSizeAndLeftOutOfCopies() {
    QFETCH(QByteArray, rtf);
    QFETCH(QSizeF, shown);
    auto document = readOrFail(rtf);
    QVERIFY(document);
    QList<QTextImageFormat> images;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                images.append(it.fragment().charFormat().toImageFormat());
    // The object replacement character that stands for the picture is removed, so the text can be
    // compared with "ab".
    const QString text = document->toPlainText().remove(QChar::ObjectReplacementCharacter);
    if (shown.isEmpty()) {
        QVERIFY(images.isEmpty());
        QVERIFY(text.startsWith(u8("a")));
        return;
    }
    QCOMPARE(text, u8("ab"));
    QCOMPARE(images.size(), 1);
    QCOMPARE(QSizeF(images[0].width(), images[0].height()), shown);
    // The stored image keeps its own 6×4 pixels, whatever size it is shown at.
    const QVariant picture = document->resource(QTextDocument::ImageResource, QUrl(images[0].name()));
    QCOMPARE(picture.value<QImage>().size(), QSize(6, 4));
    // Copies written by RtfWriter leave out the picture, so reading one back gives only the text
    // "ab".
    QVERIFY(!RtfWriter::write(*document).contains("\\pict"));
    auto copied = RtfReader::read(RtfWriter::write(*document));
    QCOMPARE(copied->toPlainText(), u8("ab"));
}

QTEST_MAIN(RtfReaderTest)
#include "test_rtf_reader.moc"
