#include "gui/richtext/RtfParser.h"

#include "gui/richtext/RtfFormatWords.h"
#include "gui/richtext/RtfReader.h"

#include <QChar>

#include <algorithm>

namespace pellumo::gui {

namespace {

// Control words longer than this are not RTF's; they are read past and ignored.
constexpr int kMaxWordLength = 32;
// Parameters are held below this, so that absurd digits cannot overflow.
constexpr long long kMaxParam = 1'000'000'000;

// The code pages of \ansi (the default), \mac, \pc and \pca.
constexpr int kAnsiCodePage = 1252;
constexpr int kMacCodePage = 10000;
constexpr int kPcCodePage = 437;
constexpr int kPcaCodePage = 850;

// This is only reserved capacity; the stack still grows up to RtfReader::maxDepth.
constexpr std::size_t kUsualDepth = 64;

// Pictures larger than this (in bytes of data) are not shown.
constexpr qsizetype kMaxPictureBytes = 16 * 1024 * 1024;

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // -1 marks a byte that is not a hex digit, which callers use to drop broken escapes and stray
    // picture characters.
    return -1;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

RtfParser::RtfParser(QTextCursor& cursor, bool formatLastBlock)
    : m_formatLastBlock(formatLastBlock), m_codePage(kAnsiCodePage), m_document(cursor, m_fonts, m_colors) {
    m_stack.reserve(kUsualDepth);
}

void RtfParser::run(QByteArrayView input) {
    const char* p = input.data();
    const char* const end = p + input.size();
    // Reading stops at the end of input or once the outermost group has closed.
    while (p < end && !m_done) {
        const char c = *p;
        if (c == '{') {
            ++p;
            pushGroup();
        } else if (c == '}') {
            ++p;
            popGroup();
        } else if (c == '\\') {
            p = control(p + 1, end);
        } else {
            ++p;
            // Raw line ends are only layout in RTF, so a paragraph needs \par or an escaped line
            // end.
            if (c != '\r' && c != '\n')
                textByte(static_cast<unsigned char>(c));
        }
    }
    // Pending bytes and the open run are written even when the input ends with groups still open.
    flushBytes();
    m_document.flushRun();
    // Without a closing outer brace, popGroup never formatted the last block, so it is formatted
    // here with the state in force at the end.
    if (m_formatLastBlock && !m_lastBlockFormatted)
        m_document.applyBlockFormat(m_state);
}

// ---- groups ----

void RtfParser::pushGroup() {
    // Pending bytes belong to the state before the change, so they are decoded first.
    flushBytes();
    m_skipChars = 0;
    if (int(m_stack.size()) >= RtfReader::maxDepth) {
        // A group past the limit shares the deepest kept state, and the counter lets its '}' match
        // without popping.
        ++m_overflow; // too deep: the group's content belongs to the deepest group kept
        return;
    }
    m_stack.push_back(m_state);
}

void RtfParser::popGroup() {
    flushBytes();
    m_skipChars = 0;
    if (m_overflow > 0) {
        --m_overflow;
        return;
    }
    if (m_stack.empty()) {
        m_done = true; // a closing brace without its group: the document ends here
        return;
    }
    if (m_stack.size() == 1 && m_formatLastBlock) {
        // The last paragraph takes the paragraph properties in force where the document ends.
        m_document.flushRun();
        m_document.applyBlockFormat(m_state);
        m_lastBlockFormatted = true;
    }
    // The destination is read before the restore, so that the end of a table or picture group is
    // seen.
    const RtfDestination leaving = m_state.dest;
    m_state = m_stack.back();
    m_stack.pop_back();
    if (leaving == RtfDestination::FontTable)
        finishFontName();
    if (leaving == RtfDestination::Picture && m_state.dest != RtfDestination::Picture)
        finishPicture();
    if (m_stack.empty())
        m_done = true; // the outermost group is closed; what follows is not part of the document
}

// ---- control words and symbols ----

const char* RtfParser::control(const char* p, const char* end) {
    if (p >= end)
        return end;
    if (isLetter(*p))
        return controlWord(p, end);
    return controlSymbol(*p, p + 1, end);
}

const char* RtfParser::controlWord(const char* p, const char* end) {
    const char* start = p;
    while (p < end && isLetter(*p))
        ++p;
    const std::string_view name(start, size_t(p - start));
    bool negative = false;
    bool hasParam = false;
    long long value = 0;
    // '-' is a sign only when a digit follows it; otherwise it is read next as a text byte.
    if (p < end && *p == '-' && p + 1 < end && isDigit(p[1])) {
        negative = true;
        ++p;
    }
    while (p < end && isDigit(*p)) {
        hasParam = true;
        // The value is held at kMaxParam, so \fs99999999999 reads as 1000000000.
        value = std::min(value * 10 + (*p - '0'), kMaxParam);
        ++p;
    }
    // One space ends the word and belongs to it, while any further spaces are text.
    if (p < end && *p == ' ')
        ++p;
    const int param = int(negative ? -value : value);
    // The bytes of \bin are raw, so they are stepped over before any of them can look like a brace
    // or a backslash. A count that runs past the input ends reading there.
    if (name == "bin" && hasParam && param > 0) {
        // Binary data: skip its bytes whatever they are.
        flushBytes();
        return p + std::min<long long>(param, end - p);
    }
    if (name.size() <= size_t(kMaxWordLength))
        word(name, hasParam, param);
    return p;
}

// `c` is the character after the backslash; `p` stands after it.
const char* RtfParser::controlSymbol(char c, const char* p, const char* end) {
    switch (c) {
    case '\'': {
        // The two hex digits of \'hh make one byte, which is decoded later with its neighbours.
        const int high = p < end ? hexValue(p[0]) : -1;
        const int low = p + 1 < end ? hexValue(p[1]) : -1;
        if (high < 0 || low < 0)
            return high < 0 ? p : p + 1; // a broken escape is dropped
        textByte(static_cast<unsigned char>(high * 16 + low));
        return p + 2;
    }
    case '{':
    case '}':
    case '\\':
        // Escaped braces and backslashes are ordinary text bytes.
        textByte(static_cast<unsigned char>(c));
        return p;
    case '*':
        flushBytes();
        m_state.dest = RtfDestination::Skip; // an optional destination: none of them is shown
        return p;
    case '~':
        symbol(0x00A0);
        return p;
    case '_':
        symbol(0x2011);
        return p;
    case '\r':
    case '\n':
        if (consumeSkip())
            return p;
        if (m_state.dest == RtfDestination::Text)
            paragraph();
        return p;
    default: // \- (optional hyphen), \: and anything unknown
        consumeSkip();
        return p;
    }
}

// The characters after \uN that stand in for it are dropped; true when this one was.
bool RtfParser::consumeSkip() {
    if (m_skipChars <= 0)
        return false;
    --m_skipChars;
    return true;
}

void RtfParser::symbol(char16_t ch) {
    if (consumeSkip())
        return;
    appendChar(ch);
}

void RtfParser::word(std::string_view name, bool hasParam, int param) {
    if (m_state.dest == RtfDestination::Skip)
        return;
    // A word between \'0d and \'0a separates them, so the \'0a makes a paragraph of its own.
    m_afterCr = false;
    if (consumeSkip())
        return;
    const WordInfo* info = findControlWord(name);
    if (!info)
        return;
    flushBytes();
    // In text, character words are tried first, then paragraph words, then the rest.
    if (m_state.dest == RtfDestination::FontTable)
        fontTableWord(info->word, param, hasParam);
    else if (m_state.dest == RtfDestination::Picture)
        pictureWord(info->word, param);
    else if (m_state.dest == RtfDestination::ColorTable)
        m_colors.setComponent(info->word, param);
    else if (!applyCharacterWord(m_state.chars, info->word, hasParam, param) &&
             !applyParagraphWord(m_state, info->word, param))
        documentWord(*info, hasParam, param);
}

// Code pages, tables, destinations, breaks and characters.
void RtfParser::documentWord(const WordInfo& info, bool hasParam, int param) {
    switch (info.word) {
    case Word::Ansi:
        m_codePage = kAnsiCodePage;
        break;
    case Word::Mac:
        m_codePage = kMacCodePage;
        break;
    case Word::Pc:
        m_codePage = kPcCodePage;
        break;
    case Word::Pca:
        m_codePage = kPcaCodePage;
        break;
    case Word::AnsiCpg:
        // 0 or a negative value keeps the current code page.
        if (param > 0)
            m_codePage = param;
        break;
    case Word::Deff:
        // Text whose \f is unset takes this font's name and code page.
        m_fonts.setDefaultFont(param);
        break;
    case Word::FontTable:
        m_state.dest = RtfDestination::FontTable;
        break;
    case Word::ColorTable:
        m_state.dest = RtfDestination::ColorTable;
        // A second colour table replaces the first rather than adding to it.
        m_colors.clear();
        break;
    case Word::Skip:
        m_state.dest = RtfDestination::Skip;
        break;
    case Word::Picture:
        m_state.dest = RtfDestination::Picture;
        // Anything left from an earlier picture is discarded.
        m_picture = {};
        break;
    case Word::Par:
        paragraph();
        break;
    case Word::Line:
        appendChar(QChar::LineSeparator);
        break;
    case Word::Tab:
        appendChar(u'\t');
        break;
    case Word::Char:
        appendChar(info.ch);
        break;
    case Word::UnicodeSkip:
        m_state.unicodeSkip = unicodeSkipCount(param);
        break;
    case Word::Unicode:
        if (hasParam)
            unicode(param);
        break;
    default:
        break;
    }
}

void RtfParser::fontTableWord(Word word, int param, bool hasParam) {
    switch (word) {
    case Word::Font:
        // The previous entry's name is ended before another entry is chosen.
        finishFontName();
        m_fonts.select(param);
        break;
    case Word::Charset:
        // A charset that maps to no code page leaves the font's code page unchanged.
        if (const int cp = core::codePageForCharset(param))
            m_fonts.current().codePage = cp;
        break;
    case Word::CodePage:
        if (param > 0)
            m_fonts.current().codePage = param;
        break;
    case Word::Unicode:
        if (hasParam)
            unicode(param);
        break;
    case Word::UnicodeSkip:
        m_state.unicodeSkip = unicodeSkipCount(param);
        break;
    case Word::Skip:
        m_state.dest = RtfDestination::Skip;
        break;
    default:
        break;
    }
}

void RtfParser::unicode(int param) {
    const int unit = param < 0 ? param + 65536 : param; // RTF writes units above 32767 as negatives
    if (unit >= 0 && unit <= 0xFFFF) {
        if (m_state.dest == RtfDestination::FontTable)
            m_fonts.current().pendingName.append(QChar(char16_t(unit)));
        else
            appendChar(char16_t(unit));
    }
    m_skipChars = m_state.unicodeSkip;
}

void RtfParser::finishFontName() {
    // The name's last bytes are decoded in the entry's code page before the entry closes.
    flushBytes();
    m_fonts.finishName();
}

// ---- pictures ----

void RtfParser::pictureWord(Word word, int param) {
    switch (word) {
    case Word::PngBlip:
    case Word::JpegBlip:
        // Without \pngblip or \jpegblip the hex digits are ignored and nothing is shown.
        m_picture.known = true;
        break;
    case Word::PictureWidthGoal:
        m_picture.widthGoal = std::max(param, 0);
        break;
    case Word::PictureHeightGoal:
        m_picture.heightGoal = std::max(param, 0);
        break;
    case Word::PictureScaleX:
        // Scales are held between 1 and 1000 percent.
        m_picture.scaleX = std::clamp(param, 1, 1000);
        break;
    case Word::PictureScaleY:
        m_picture.scaleY = std::clamp(param, 1, 1000);
        break;
    case Word::Skip:
        m_state.dest = RtfDestination::Skip;
        break;
    default:
        break; // other formats (metafiles, bitmaps) are read past and not shown
    }
}

void RtfParser::pictureByte(unsigned char byte) {
    const int value = hexValue(char(byte));
    // Non-hex bytes between digits are skipped, and data past kMaxPictureBytes is dropped.
    if (value < 0 || !m_picture.known || m_picture.data.size() >= kMaxPictureBytes)
        return;
    // Digits pair into bytes, high nibble first, so "a1b2" gives 0xA1 and 0xB2.
    if (m_picture.pendingNibble < 0) {
        m_picture.pendingNibble = value;
        return;
    }
    m_picture.data.append(char(m_picture.pendingNibble * 16 + value));
    m_picture.pendingNibble = -1;
}

void RtfParser::finishPicture() {
    // Goal sizes are scaled by percent, so \picwgoal2880 with \picscalex50 gives 1440 twips. No
    // goal passes 0, and the builder then uses the image's own size.
    if (m_picture.known && !m_picture.data.isEmpty())
        m_document.picture(m_picture.data, m_picture.widthGoal * m_picture.scaleX / 100,
                           m_picture.heightGoal * m_picture.scaleY / 100);
    // The picture state is reset whether or not anything was shown.
    m_picture = {};
}

// ---- text ----

void RtfParser::textByte(unsigned char byte) {
    if (m_state.dest == RtfDestination::Skip)
        return;
    if (consumeSkip())
        return;
    if (m_state.dest == RtfDestination::Picture) {
        pictureByte(byte);
        return;
    }
    if (m_state.dest != RtfDestination::Text) {
        tableByte(byte);
        return;
    }
    // \'0d\'0a makes one paragraph, because the \n right after \r is dropped; \'0d or \'0a alone
    // makes one too.
    const bool afterCr = m_afterCr;
    m_afterCr = byte == '\r';
    if (byte == '\t') {
        appendChar(u'\t');
    } else if (byte == '\r' || (byte == '\n' && !afterCr)) {
        paragraph(); // an escaped line end (\'0d, \'0a or both) is a real one
    } else if (byte >= 0x20) {
        m_bytes.append(char(byte));
    }
}

// A byte of the font table (a name, ended by ";") or of the colour table (";" ends an entry).
void RtfParser::tableByte(unsigned char byte) {
    if (m_state.dest == RtfDestination::FontTable) {
        if (byte == ';')
            finishFontName();
        else if (byte >= 0x20)
            m_bytes.append(char(byte));
    } else if (byte == ';') {
        m_colors.endEntry();
    }
}

int RtfParser::codePageNow() {
    // The entry being read gives the code page inside the font table, and the effective font gives
    // it in text. 0 from either falls back to the document's code page.
    const int fontCodePage = m_state.dest == RtfDestination::FontTable
                                 ? m_fonts.current().codePage
                                 : m_fonts.codePageOf(m_fonts.effectiveFont(m_state.chars));
    return fontCodePage ? fontCodePage : m_codePage;
}

// Bytes collected from text and \'XX escapes are decoded together, so that a double-byte
// character written as two escapes comes out whole.
void RtfParser::flushBytes() {
    if (m_bytes.isEmpty())
        return;
    // Bytes under any other destination are discarded rather than decoded.
    if (m_state.dest == RtfDestination::FontTable)
        m_fonts.current().pendingName += decodedBytes();
    else if (m_state.dest == RtfDestination::Text)
        m_document.append(decodedBytes(), m_state.chars);
    m_bytes.clear();
}

QString RtfParser::decodedBytes() {
    // The decoder returns UTF-8, which is converted to a QString here.
    const std::string utf8 =
        m_decoder.decode(codePageNow(), std::string_view(m_bytes.constData(), size_t(m_bytes.size())));
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

void RtfParser::appendChar(char16_t ch) {
    // Flushing first keeps the byte text ahead of this character in the run.
    flushBytes();
    if (m_state.dest != RtfDestination::Text)
        return;
    m_document.append(QString(QChar(ch)), m_state.chars);
}

void RtfParser::paragraph() {
    // The bytes are decoded in the current state before the paragraph ends.
    flushBytes();
    m_document.paragraph(m_state);
}

} // namespace pellumo::gui
