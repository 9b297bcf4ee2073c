// The output box: showing rendered worksheets, the default format, the display font, copy all,
// cut, paste and loading files.

#include "core/render/OutputFont.h"
#include "core/render/RtfRenderer.h"
#include "gui/richtext/OutputBox.h"
#include "gui/richtext/RtfReader.h"
#include "pages/FontLookup.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QtTest>

using pellumo::gui::displayFamily;
using pellumo::gui::OutputBox;
using pellumo::gui::RtfReader;

namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

std::string worksheetRtf(const char* worksheet, int size = 14, bool underline = false) {
    const pellumo::core::OutputFont font{"宋体", size};
    return underline ? pellumo::core::renderUnderline(worksheet, font)
                     : pellumo::core::renderPlain(worksheet, font);
}

// The format of the character at a position of the document.
QTextCharFormat formatAt(const QTextDocument& document, int position) {
    // QTextCursor takes a non-const document, but this cursor only reads a format.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    // A cursor's charFormat is the format of the character before it, so the cursor goes one past
    // the position: asking for position 0 puts it at 1 and gives the first character's format.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// Sample files are looked up under the test data folder's richtext directory.
QString dataFile(const char* name) {
    return QStringLiteral(PELLUMO_TEST_DATA "/richtext/") + QLatin1String(name);
}

} // namespace

class OutputBoxTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showRtf_replacesContentInTheRenderedFont();
    void showRtf_ofNonRtf_leavesBoxUnchanged();
    void setDefaultFormat_setsTypingFormatButKeepsShownWorksheet();
    void missingChineseFont_isShownWithInstalledCjkFontButKeptInRtf();
    void copyAll_putsRtfHtmlAndPlainTextOfEditedContent();
    void cutAll_copiesThenEmptiesAndCanBeUndone();
    void paste_keepsRtfFormattingAtCaret();
    void copySelection_putsOnlyTheSelectionAsRtf();
    void copiedRtf_readsAsTheRenderedRtf_data();
    void copiedRtf_readsAsTheRenderedRtf();
    void loadFile_showsTextAndRtf_data();
    void loadFile_showsTextAndRtf();
    void loadFile_refusesBadFilesAndKeepsContent_data();
    void loadFile_refusesBadFilesAndKeepsContent();
    void loadFile_longLine_isShownSplit_withEveryCharacter();
};

// The second sheet must replace the first entirely, and its 20-point size, not the first sheet's
// 14, must be on the text.
void OutputBoxTest::showRtf_replacesContentInTheRenderedFont() {
    OutputBox box;
    QVERIFY(box.showRtf(worksheetRtf("1＋2= ")));
    QVERIFY(box.showRtf(worksheetRtf("3×4=    5÷5=\r\n6－1=", 20)));
    // Line ends come back as \n, and the rendered sheet ends with one more paragraph, which gives
    // the final \n.
    QCOMPARE(box.toPlainText(), u8("3×4=    5÷5=\n6－1=\n"));
    const QTextCharFormat format = formatAt(*box.document(), 0);
    QCOMPARE(format.fontFamilies().toStringList(), QStringList{u8("宋体")});
    QCOMPARE(format.fontPointSize(), 20.0);
    // Showing a sheet is not an undoable edit, so undo cannot bring back the earlier sheet or an
    // empty box.
    QVERIFY(box.document()->isUndoAvailable() == false);
}

void OutputBoxTest::showRtf_ofNonRtf_leavesBoxUnchanged() {
    OutputBox box;
    QVERIFY(box.showRtf(worksheetRtf("1＋2= ")));
    // Text that is not RTF is refused with false, and the shown sheet stays.
    QVERIFY(!box.showRtf(std::string("1+2= plain")));
    QCOMPARE(box.toPlainText(), u8("1＋2= \n"));
}

void OutputBoxTest::setDefaultFormat_setsTypingFormatButKeepsShownWorksheet() {
    OutputBox box;
    box.showRtf(worksheetRtf("1＋2= ", 14));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontUnderline(true);
    // Bold and underline are put in the typing format first, so the checks below show that
    // setDefaultFormat clears them.
    box.mergeCurrentCharFormat(bold);

    box.setDefaultFormat(u8("楷体"), 20);
    QCOMPARE(box.document()->defaultFont().family(), u8("楷体"));
    QCOMPARE(box.document()->defaultFont().pointSize(), 20);
    const QTextCharFormat typing = box.currentCharFormat();
    QCOMPARE(typing.fontFamilies().toStringList(), QStringList{u8("楷体")});
    QCOMPARE(typing.fontPointSize(), 20.0);
    QVERIFY(typing.fontWeight() < QFont::DemiBold);
    QVERIFY(!typing.fontUnderline());
    // The worksheet keeps the font it was rendered with.
    QCOMPARE(formatAt(*box.document(), 0).fontPointSize(), 14.0);
    QCOMPARE(formatAt(*box.document(), 0).fontFamilies().toStringList(), QStringList{u8("宋体")});

    // Typed at the caret, text takes the new default format.
    box.insertPlainText(QStringLiteral("x"));
    // The caret sat at the start, so the typed x comes before the sheet's first character.
    QCOMPARE(box.toPlainText().left(2), u8("x1"));
    QCOMPARE(formatAt(*box.document(), 0).fontPointSize(), 20.0);
    QVERIFY(formatAt(*box.document(), 0).fontWeight() < QFont::DemiBold);
}

void OutputBoxTest::missingChineseFont_isShownWithInstalledCjkFontButKeptInRtf() {
    // The check only has meaning where 宋体 is missing and some other CJK family is shown in its
    // place.
    if (QFontDatabase::families().contains(u8("宋体")))
        QSKIP("宋体 is installed here; no stand-in is needed");
    const QString shown = displayFamily(u8("宋体"));
    // If displayFamily gives back the requested name, no other CJK family was found to show.
    if (shown == u8("宋体"))
        QSKIP("no CJK font installed");
    QVERIFY(QFontDatabase::families().contains(shown));
    QVERIFY(QFontDatabase::writingSystems(shown).contains(QFontDatabase::SimplifiedChinese));

    OutputBox box;
    box.showRtf(worksheetRtf("1＋2= "));
    const QFont onScreen = formatAt(*box.document(), 0).font();
    // QFontInfo reports the family actually used on screen, not the one asked for.
    QCOMPARE(QFontInfo(onScreen).family(), shown);
    // The width checks apply only to monospaced families, taken here as those whose name contains
    // Mono.
    if (shown.contains(QStringLiteral("Mono"))) {
        // Columns line up by GBK bytes: an ASCII character is half a Chinese one.
        const QFontMetricsF metrics(onScreen);
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("12")), metrics.horizontalAdvance(u8("中")));
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("  ")), metrics.horizontalAdvance(u8("＋")));
    }
    // The copied worksheet still asks for 宋体 (GBK CB CE CC E5).
    QVERIFY(box.toRtf().contains("\\'cb\\'ce\\'cc\\'e5;"));
    // The family used on screen never appears in the copied RTF.
    QVERIFY(!box.toRtf().contains(shown.toUtf8()));
}

void OutputBoxTest::copyAll_putsRtfHtmlAndPlainTextOfEditedContent() {
    OutputBox box;
    box.showRtf(worksheetRtf("  12\r\n\\ul ＋ 3 \\ulnone \r\n  15", 14, true));
    box.moveCursor(QTextCursor::End);
    box.insertPlainText(u8("改"));
    QTextCursor caret = box.textCursor();
    caret.setPosition(2);
    box.setTextCursor(caret);

    // The clipboard is emptied first, so a format left from earlier cannot make the checks pass.
    QGuiApplication::clipboard()->clear();
    box.copyAll();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    QVERIFY(mime->hasFormat(QStringLiteral("text/rtf")));
    QVERIFY(mime->hasHtml());
    // The plain text ends with the typed 改, which follows the sheet's final paragraph break.
    QCOMPARE(mime->text(), u8("  12\n＋ 3 \n  15\n改"));
    QVERIFY(mime->html().contains(u8("改")));
    auto copied = RtfReader::read(mime->data(QStringLiteral("text/rtf")));
    QVERIFY(copied);
    QCOMPARE(copied->toPlainText(), box.toPlainText());
    const QTextBlock underlined = copied->findBlockByNumber(1);
    QVERIFY(underlined.begin().fragment().charFormat().fontUnderline());
    QCOMPARE(underlined.begin().fragment().charFormat().fontPointSize(), 14.0);
    // The caret is where it was; nothing is left selected.
    QCOMPARE(box.textCursor().position(), 2);
    QVERIFY(!box.textCursor().hasSelection());
}

void OutputBoxTest::cutAll_copiesThenEmptiesAndCanBeUndone() {
    OutputBox box;
    box.showRtf(worksheetRtf("1＋2=    3＋4="));
    const QString before = box.toPlainText();
    // Cutting all both copies and empties the box.
    box.cutAll();
    QVERIFY(box.toPlainText().isEmpty());
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(mime->text(), before); // the text itself, not RTF markup
    QVERIFY(RtfReader::looksLikeRtf(mime->data(QStringLiteral("text/rtf"))));
    // Unlike showing a sheet, the cut is undoable, and undo brings back the whole text.
    box.undo();
    QCOMPARE(box.toPlainText(), before);
}

void OutputBoxTest::paste_keepsRtfFormattingAtCaret() {
    OutputBox box;
    box.setPlainText(QStringLiteral("ab"));
    auto* mime = new QMimeData;
    // Clipboard data holding RTF for bold red XY and the plain text "plain"; the paste must take
    // the RTF.
    mime->setData(QStringLiteral("text/rtf"), "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}{\\b\\cf1 XY}}");
    mime->setText(QStringLiteral("plain"));
    QGuiApplication::clipboard()->setMimeData(mime);
    QTextCursor caret = box.textCursor();
    caret.setPosition(1);
    box.setTextCursor(caret);
    box.pasteClipboard();
    QCOMPARE(box.toPlainText(), QStringLiteral("aXYb"));
    const QTextCharFormat pasted = formatAt(*box.document(), 1);
    QVERIFY(pasted.fontWeight() >= QFont::DemiBold);
    QCOMPARE(pasted.foreground().color(), QColor(255, 0, 0));
    // The caret ends after the two pasted characters: 1 plus 2 gives 3.
    QCOMPARE(box.textCursor().position(), 3);

    QGuiApplication::clipboard()->setText(QStringLiteral("T"));
    // With only plain text on the clipboard, the text is inserted at the caret, after XY.
    box.pasteClipboard();
    QCOMPARE(box.toPlainText(), QStringLiteral("aXYTb"));
}

void OutputBoxTest::copySelection_putsOnlyTheSelectionAsRtf() {
    OutputBox box;
    box.showRtf(worksheetRtf("1＋2=    3×4="));
    QTextCursor selection = box.textCursor();
    // "1＋2=" is four characters and four spaces follow, so positions 8 to 12 select exactly
    // "3×4=".
    selection.setPosition(8);
    selection.setPosition(12, QTextCursor::KeepAnchor);
    box.setTextCursor(selection);
    box.copy();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(mime->text(), u8("3×4="));
    auto copied = RtfReader::read(mime->data(QStringLiteral("text/rtf")));
    QVERIFY(copied);
    QCOMPARE(copied->toPlainText(), u8("3×4="));
    QCOMPARE(formatAt(*copied, 0).fontFamilies().toStringList(), QStringList{u8("宋体")});
    QCOMPARE(formatAt(*copied, 0).fontPointSize(), 14.0);
}

// The worksheet's RTF and the RTF that copying puts on the clipboard are written by different
// writers; read back, both give the same text in the same font, size and underlining.
void OutputBoxTest::copiedRtf_readsAsTheRenderedRtf_data() {
    QTest::addColumn<QByteArray>("worksheet");
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("underline");
    // Full-width signs, four-space gaps and a CRLF, as the generator writes them.
    QTest::newRow("signs") << QByteArray("1＋2=    3×4=\r\n5÷5=    6－1=") << u8("宋体") << 14 << false;
    // Braces and a backslash, which RTF must escape, in another font and size.
    QTest::newRow("asciiSpecials") << QByteArray("{a}\\b (  )+x=7") << u8("黑体") << 20 << false;
    // Characters the row name marks as outside GBK, including one beyond the BMP.
    QTest::newRow("outsideGbk") << QByteArray("😀 1＋2= € ẞ") << u8("宋体") << 9 << false;
    QTest::newRow("underlined") << QByteArray("  12\r\n\\ul ＋ 3 \\ulnone \r\n  15") << u8("宋体") << 26
                                << true;
    // A font name the row name marks as outside GBK, so the family itself must be written in an
    // escaped form.
    QTest::newRow("fontOutsideGbk") << QByteArray("1＋2=") << u8("Ẋ宋") << 12 << false;
}

void OutputBoxTest::copiedRtf_readsAsTheRenderedRtf() {
    QFETCH(QByteArray, worksheet);
    QFETCH(QString, font);
    QFETCH(int, size);
    QFETCH(bool, underline);
    const pellumo::core::OutputFont outputFont{font.toStdString(), size};
    const std::string text = worksheet.toStdString();
    const std::string rendered = underline ? pellumo::core::renderUnderline(text, outputFont)
                                           : pellumo::core::renderPlain(text, outputFont);
    OutputBox box;
    QVERIFY(box.showRtf(rendered));
    QGuiApplication::clipboard()->clear();
    box.copyAll();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    // Both RTFs are read back through the same reader, so differences come from the writers and
    // not from how they are read.
    const auto fromRenderer = RtfReader::read(QByteArray::fromStdString(rendered));
    const auto fromClipboard = RtfReader::read(mime->data(QStringLiteral("text/rtf")));
    QVERIFY(fromRenderer && fromClipboard);
    // The renderer's last paragraph is an empty one in another size; the copy ends with the text.
    QString expected = fromRenderer->toPlainText();
    // Trailing newlines are dropped from both, since only the renderer's text ends with an extra
    // paragraph.
    while (expected.endsWith(QLatin1Char('\n')))
        expected.chop(1);
    QString copied = fromClipboard->toPlainText();
    while (copied.endsWith(QLatin1Char('\n')))
        copied.chop(1);
    QCOMPARE(copied, expected);
    // Paragraph breaks are skipped, because the text formats are compared character by character.
    for (int i = 0; i < expected.size(); ++i) {
        if (expected.at(i) == QLatin1Char('\n'))
            continue;
        const QTextCharFormat a = formatAt(*fromRenderer, i);
        const QTextCharFormat b = formatAt(*fromClipboard, i);
        // Both readings must name exactly the requested family, with no other family added to it.
        QCOMPARE(b.fontFamilies().toStringList(), QStringList{font});
        QCOMPARE(a.fontFamilies().toStringList(), QStringList{font});
        QCOMPARE(b.fontPointSize(), a.fontPointSize());
        QCOMPARE(b.fontUnderline(), a.fontUnderline());
    }
}

void OutputBoxTest::loadFile_showsTextAndRtf_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    // The three text encodings must all read as the same worksheet.
    const QString worksheet = u8("一年级口算练习\n1＋2=    3×4=\n");
    QTest::newRow("GBK text") << dataFile("gbk.txt") << worksheet;
    QTest::newRow("UTF-8 text") << dataFile("utf8.txt") << worksheet;
    QTest::newRow("UTF-16 text with byte-order mark") << dataFile("utf16.txt") << worksheet;
    QTest::newRow("RTF of a word processor")
        << dataFile("sample.rtf") << u8("口算练习\nName: \t\t 分数: \n12＋3= x\n");
}

// Loading reports success and an error text; on failure the error is printed with the failed
// check.
void OutputBoxTest::loadFile_showsTextAndRtf() {
    QFETCH(QString, path);
    QFETCH(QString, text);
    OutputBox box;
    const auto result = box.loadFile(path);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(box.toPlainText(), text);
    if (path.endsWith(QStringLiteral(".rtf"))) {
        // The sample's title is bold 16-point 宋体 and centred; further on, 分数 is red, the tab is
        // underlined and the x is struck out.
        const QTextCharFormat title = formatAt(*box.document(), 0);
        QVERIFY(title.fontWeight() >= QFont::DemiBold);
        QCOMPARE(title.fontPointSize(), 16.0);
        QCOMPARE(title.fontFamilies().toStringList(), QStringList{u8("宋体")});
        QCOMPARE(box.document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
        // indexOf returns a qsizetype, which formatAt takes as an int.
        const int score = int(text.indexOf(u8("分数")));
        QCOMPARE(formatAt(*box.document(), score).foreground().color(), QColor(255, 0, 0));
        QVERIFY(formatAt(*box.document(), int(text.indexOf(u8("\t")))).fontUnderline());
        QVERIFY(formatAt(*box.document(), int(text.indexOf(u8("x")))).fontStrikeOut());
    } else {
        // Plain text takes the box's default format.
        QCOMPARE(QFont(box.document()->defaultFont()).family(), box.defaultFamily());
    }
}

void OutputBoxTest::loadFile_refusesBadFilesAndKeepsContent_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << QStringLiteral("missing");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("binary") << QStringLiteral("binary");
    QTest::newRow("huge") << QStringLiteral("huge");
    QTest::newRow("device") << QStringLiteral("device");
}

void OutputBoxTest::loadFile_refusesBadFilesAndKeepsContent() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // For "missing" this path is never created, so loading it must fail.
    QString path = dir.filePath(kind + QStringLiteral(".dat"));
    if (kind == QStringLiteral("device")) {
        path = QStringLiteral("/dev/zero"); // endless: must be refused before reading
    } else if (kind == QStringLiteral("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(kind));
        path = dir.filePath(kind);
    } else if (kind == QStringLiteral("binary")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A short run of bytes that is not text in any encoding the loader reads.
        file.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20));
    } else if (kind == QStringLiteral("huge")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte over the limit is enough to be refused.
        QVERIFY(file.resize(OutputBox::maxFileSize + 1)); // sparse: no disk space used
    }

    OutputBox box;
    box.showRtf(worksheetRtf("1＋2= "));
    const auto result = box.loadFile(path);
    QVERIFY(!result.ok);
    // The error names the file in the system's own separators, so the user can find it.
    QVERIFY(result.error.contains(QDir::toNativeSeparators(path)));
    // A refused load leaves the sheet shown before untouched.
    QCOMPARE(box.toPlainText(), u8("1＋2= \n"));
}

void OutputBoxTest::loadFile_longLine_isShownSplit_withEveryCharacter() {
    // One line over the split length, of whole pieces and a half, with a character outside the BMP
    // (a surrogate pair) across the first piece boundary; then a line just at the split length,
    // which stays whole, and a short line.
    const int piece = OutputBox::shownPiece;
    const int pieces = OutputBox::maxShownParagraph / piece + 2;
    // piece - 1 CJK characters and then one character written as a surrogate pair, so the pair
    // takes the last unit of the first piece and the first unit of the second.
    QString line = QString(piece - 1, QChar(0x4E00)) + QString::fromUcs4(U"\U0002A6A5");
    // The line totals piece × pieces + piece / 2 units: with a piece of 4, say, and pieces of 4,
    // it is 3 + 2 + 13 = 18 = 16 + 2, giving four whole pieces and a half, so five blocks.
    line += QString(piece * (pieces - 1) - 1 + piece / 2, QLatin1Char('7'));
    // A line of exactly the longest length kept whole must not be split.
    const QString whole(OutputBox::maxShownParagraph, QLatin1Char('8'));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("long.txt"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((line + QLatin1Char('\n') + whole + QStringLiteral("\n短行")).toUtf8());
    }
    OutputBox box;
    const auto result = box.loadFile(path);
    QVERIFY2(result.ok, qPrintable(result.error));
    QVERIFY(result.linesSplit);
    // The long line gives pieces + 1 blocks, and the whole line and the short line one each.
    QCOMPARE(box.document()->blockCount(), pieces + 1 + 2);
    QTextBlock block = box.document()->begin();
    for (int i = 0; i < pieces + 1; ++i, block = block.next())
        QVERIFY(block.length() - 1 <= piece + 1); // a surrogate pair is never cut
    // The next block after the pieces is the line at the limit, unsplit.
    QCOMPARE(block.text(), whole);
    // Once the breaks are removed, the pieces join back into the original lines, so no character
    // is lost or added.
    QCOMPARE(box.toPlainText().remove(QLatin1Char('\n')), line + whole + u8("短行"));
    // 0xD869 is the first half of the pair written above; a first piece ending in it would mean
    // the pair was cut.
    QVERIFY(!box.document()->begin().text().endsWith(QChar(0xD869)));
    // Like showing a sheet, loading a file is not undoable.
    QVERIFY(!box.document()->isUndoAvailable());

    // An RTF paragraph over the split length is split the same way.
    const QString rtfPath = dir.filePath(QStringLiteral("long.rtf"));
    {
        QFile file(rtfPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A single RTF paragraph of exactly pieces × piece digits, with no character longer than
        // one unit.
        file.write("{\\rtf1 " + QByteArray(piece * pieces, '9') + "\\par}");
    }
    QVERIFY(box.loadFile(rtfPath).linesSplit);
    for (QTextBlock rtfBlock = box.document()->begin(); rtfBlock.isValid(); rtfBlock = rtfBlock.next())
        QVERIFY(rtfBlock.length() - 1 <= piece);
    QCOMPARE(box.toPlainText().remove(QLatin1Char('\n')), QString(piece * pieces, QLatin1Char('9')));

    const QString shortPath = dir.filePath(QStringLiteral("short.txt"));
    {
        QFile file(shortPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("1+2=\n3+4="));
    }
    // A file whose lines are all short reports no splitting; with no trailing newline it gives
    // exactly two blocks.
    QVERIFY(!box.loadFile(shortPath).linesSplit);
    QCOMPARE(box.document()->blockCount(), 2);
}

// Runs every test slot of OutputBoxTest inside a full application, which the clipboard and fonts
// need.
QTEST_MAIN(OutputBoxTest)
#include "test_output_box.moc"
