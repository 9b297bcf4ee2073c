#include "gui/richtext/OutputBox.h"

#include "core/render/OutputFont.h"
#include "core/text/CodePage.h"
#include "gui/richtext/RtfReader.h"
#include "gui/richtext/RtfWriter.h"
#include "pages/FontLookup.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <filesystem>
#include <optional>
#include <vector>

#include "core/text/BoundedInput.h"

namespace pellumo::gui {

namespace {

const QString rtfMime = QStringLiteral("text/rtf");
#ifdef Q_OS_WIN
const QString windowsRtfMime = QStringLiteral("application/x-qt-windows-mime;value=\"Rich Text Format\"");
#endif

bool looksBinary(QByteArrayView bytes) {
    qsizetype controls = 0;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0)
            return true;
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != '\v' && b != 0x1A &&
            b != 0x1B)
            ++controls;
    }
    return controls * 100 > bytes.size();
}

// A text file's content: UTF-16 or UTF-8 by their byte-order marks, otherwise UTF-8 when the
// bytes are valid UTF-8 and GBK when they are not.
std::optional<QString> decodeTextFile(QByteArrayView bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf16BE);
        return QString(utf16(bytes.sliced(2)));
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (looksBinary(bytes))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    const std::string decoded =
        core::CodePageDecoder().decode(936, std::string_view(bytes.constData(), size_t(bytes.size())));
    return QString::fromUtf8(decoded.data(), qsizetype(decoded.size()));
}

// Where the pieces of a paragraph of `length` characters begin, after its first: every `piece`
// characters, moved back by one where that would cut a surrogate pair.
template <typename StartsWithLowSurrogate>
std::vector<int> pieceStarts(int length, int piece, StartsWithLowSurrogate lowSurrogateAt) {
    std::vector<int> starts;
    for (int at = piece; at < length; at += piece)
        starts.push_back(lowSurrogateAt(at) ? at - 1 : at);
    return starts;
}

// Breaks every paragraph longer than `longest` characters into paragraphs of `piece` characters;
// true when there was one. Done before the document is shown, so the breaks cost no layout.
bool splitLongParagraphs(QTextDocument& document, int longest, int piece) {
    bool split = false;
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    for (QTextBlock block = document.lastBlock(); block.isValid(); block = block.previous()) {
        const int length = block.length() - 1; // without the paragraph end
        if (length <= longest)
            continue;
        split = true;
        const QString text = block.text();
        const std::vector<int> starts =
            pieceStarts(length, piece, [&text](int at) { return text.at(at).isLowSurrogate(); });
        // From the end of the paragraph backwards, so that earlier positions stay valid.
        for (auto at = starts.rbegin(); at != starts.rend(); ++at) {
            cursor.setPosition(block.position() + *at);
            cursor.insertBlock();
        }
    }
    document.setUndoRedoEnabled(undo);
    return split;
}

// The same for a plain text before it becomes a document: one pass over the text, where breaking
// the paragraphs of a document one by one costs far more on a text of megabytes.
QString splitLongLines(const QString& text, int longest, int piece, bool& split) {
    QString result;
    result.reserve(text.size() + text.size() / piece + 1);
    qsizetype lineStart = 0;
    while (lineStart <= text.size()) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        const QStringView line = QStringView(text).mid(lineStart, lineEnd - lineStart);
        if (line.size() > longest) {
            split = true;
            const std::vector<int> starts =
                pieceStarts(int(line.size()), piece, [line](int at) { return line.at(at).isLowSurrogate(); });
            int from = 0;
            for (const int at : starts) {
                result += line.mid(from, at - from);
                result += QLatin1Char('\n');
                from = at;
            }
            result += line.mid(from);
        } else {
            result += line;
        }
        if (lineEnd < text.size())
            result += QLatin1Char('\n');
        lineStart = lineEnd + 1;
    }
    return result;
}

QString withUnixLineEnds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

OutputBox::OutputBox(QWidget* parent) : QTextEdit(parent) {
    installDisplaySubstitutes();
    setAcceptRichText(true);
    setDefaultFormat(
        QString::fromUtf8(core::kDefaultFontName.data(), qsizetype(core::kDefaultFontName.size())), 14);
}

void OutputBox::setLines(Lines lines) {
    // Setting the mode lays the whole document out again, even when it does not change.
    const LineWrapMode mode = lines == Lines::KeptWhole ? QTextEdit::NoWrap : QTextEdit::WidgetWidth;
    if (lineWrapMode() != mode)
        setLineWrapMode(mode);
}

OutputBox::Lines OutputBox::lines() const {
    return lineWrapMode() == QTextEdit::NoWrap ? Lines::KeptWhole : Lines::Wrapped;
}

bool OutputBox::showRtf(const std::string& bytes, Lines lines) {
    return showRtf(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())), lines);
}

bool OutputBox::showRtf(const QByteArray& bytes, Lines lines) {
    // Parsed into a fresh document without a layout and swapped in: much cheaper than editing
    // the shown document, which matters when a run shows the worksheet after every exercise.
    std::unique_ptr<QTextDocument> document = RtfReader::read(bytes);
    if (!document)
        return false;
    setLines(lines);
    swapInDocument(document.release());
    return true;
}

void OutputBox::swapInDocument(QTextDocument* document) {
    // The box's first document belongs to the editor, which deletes it on the swap; the later
    // ones belong to the box and are deleted here.
    QTextDocument* previous = this->document();
    const bool ownsPrevious = previous && previous != document && previous->parent() == this;
    applyDefaultFormatTo(document);
    document->setParent(this);
    setDocument(document);
    applyDefaultFormatTo(document);
    if (ownsPrevious)
        delete previous;
    QTextCharFormat format;
    format.setFontFamilies(QStringList{m_family});
    format.setFontPointSize(m_pointSize);
    setCurrentCharFormat(format);
}

void OutputBox::applyDefaultFormatTo(QTextDocument* document) const {
    QFont font(m_family);
    font.setPointSize(m_pointSize);
    document->setDefaultFont(font);
}

void OutputBox::appendWorksheetText(std::string_view text, bool underlineMarkers) {
    static constexpr std::string_view kUnderlineOn = "\\ul ";
    static constexpr std::string_view kUnderlineOff = "\\ulnone ";
    QTextCharFormat format;
    format.setFontFamilies(QStringList{m_family});
    format.setFontPointSize(m_pointSize);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    std::size_t start = 0;
    const auto flush = [&](std::size_t end) {
        if (end > start) {
            QString piece = QString::fromUtf8(text.data() + start, qsizetype(end - start));
            piece.remove(QLatin1Char('\r'));
            cursor.insertText(piece, format); // "\n" starts a new paragraph
        }
    };
    for (std::size_t at = 0; underlineMarkers && at < text.size();) {
        const bool on = text.compare(at, kUnderlineOn.size(), kUnderlineOn) == 0;
        const bool off = !on && text.compare(at, kUnderlineOff.size(), kUnderlineOff) == 0;
        if (!on && !off) {
            ++at;
            continue;
        }
        flush(at);
        format.setFontUnderline(on);
        at += on ? kUnderlineOn.size() : kUnderlineOff.size();
        start = at;
    }
    flush(text.size());
    cursor.endEditBlock();
}

void OutputBox::setDefaultFormat(const QString& family, int pointSize) {
    if (!family.isEmpty())
        m_family = family;
    if (pointSize > 0)
        m_pointSize = pointSize;
    applyDefaultFormatTo(document());
    // Typing goes on in the default format; a selection keeps its own formatting.
    if (!textCursor().hasSelection()) {
        QTextCharFormat format;
        format.setFontFamilies(QStringList{m_family});
        format.setFontPointSize(m_pointSize);
        format.setFontWeight(QFont::Normal);
        format.setFontItalic(false);
        format.setFontUnderline(false);
        format.setFontStrikeOut(false);
        format.clearForeground();
        setCurrentCharFormat(format);
    }
}

QByteArray OutputBox::toRtf() const {
    return RtfWriter::write(*document());
}

QMimeData* OutputBox::contentMimeData() const {
    auto* mime = new QMimeData;
    const QByteArray rtf = toRtf();
    mime->setData(rtfMime, rtf);
#ifdef Q_OS_WIN
    mime->setData(windowsRtfMime, rtf);
#endif
    mime->setHtml(document()->toHtml());
    mime->setText(document()->toPlainText());
    return mime;
}

void OutputBox::copyAll() {
    QGuiApplication::clipboard()->setMimeData(contentMimeData());
}

void OutputBox::cutAll() {
    copyAll();
    // Removed through a cursor, so that the cut can be undone like any edit.
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    setTextCursor(cursor);
}

void OutputBox::pasteClipboard() {
    paste();
}

QMimeData* OutputBox::createMimeDataFromSelection() const {
    QMimeData* mime = QTextEdit::createMimeDataFromSelection();
    const QTextDocumentFragment selection = textCursor().selection();
    if (!selection.isEmpty()) {
        QFont font(m_family);
        font.setPointSize(m_pointSize);
        const QByteArray rtf = RtfWriter::write(selection, font);
        mime->setData(rtfMime, rtf);
#ifdef Q_OS_WIN
        mime->setData(windowsRtfMime, rtf);
#endif
    }
    return mime;
}

bool OutputBox::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasFormat(rtfMime) || QTextEdit::canInsertFromMimeData(source);
}

void OutputBox::insertFromMimeData(const QMimeData* source) {
    QByteArray rtf = source->data(rtfMime);
#ifdef Q_OS_WIN
    if (rtf.isEmpty())
        rtf = source->data(windowsRtfMime);
#endif
    if (!rtf.isEmpty() && RtfReader::looksLikeRtf(rtf)) {
        QTextCursor cursor = textCursor();
        cursor.removeSelectedText();
        RtfReader::insert(cursor, rtf);
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

LoadResult OutputBox::loadFile(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    const core::BoundedRead read =
        core::readBoundedFile(std::filesystem::path(path.toStdU16String()), std::size_t{maxFileSize});
    if (!read.ok())
        return {false, QStringLiteral("无法打开“%1”：%2").arg(shown, QString::fromStdString(read.error))};
    const QByteArray bytes = QByteArray::fromRawData(read.bytes.data(), qsizetype(read.bytes.size()));

    std::unique_ptr<QTextDocument> document;
    if (RtfReader::looksLikeRtf(bytes)) {
        QString error;
        document = RtfReader::read(bytes, &error);
        if (!document)
            return {false, QStringLiteral("无法显示RTF文件“%1”：%2").arg(shown, error)};
    } else {
        const std::optional<QString> text = decodeTextFile(bytes);
        if (!text)
            return {false, QStringLiteral("文件“%1”不是文本或RTF文件，无法显示。").arg(shown)};
        document = std::make_unique<QTextDocument>();
        applyDefaultFormatTo(document.get());
        bool split = false;
        document->setPlainText(splitLongLines(withUnixLineEnds(*text), maxShownParagraph, shownPiece, split));
        setLines(Lines::Wrapped);
        swapInDocument(document.release());
        return {true, {}, split};
    }
    const bool split = splitLongParagraphs(*document, maxShownParagraph, shownPiece);
    setLines(Lines::Wrapped);
    swapInDocument(document.release());
    return {true, {}, split};
}

} // namespace pellumo::gui
