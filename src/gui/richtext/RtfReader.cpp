#include "gui/richtext/RtfReader.h"

#include "core/text/CodePage.h"
#include "gui/richtext/RtfControlWords.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace pellumo::gui {

namespace {

enum class Dest : unsigned char { Text, Skip, FontTable, ColorTable };

enum class Align : unsigned char { Left, Center, Right, Justify };

// Character properties; what a run of text shares.
struct CharProps {
    int font = -1; // RTF font number; -1 means the document's default font (\deff)
    int sizeHalf = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int foreground = -1; // colour table index, -1 automatic
    int background = -1; // colour table index, -1 none
    bool operator==(const CharProps&) const = default;
};

struct State {
    Dest dest = Dest::Text;
    CharProps chars;
    int unicodeSkip = 1; // \ucN
    Align align = Align::Left;
    int spaceBefore = 0; // twips
    int spaceAfter = 0;  // twips
};

struct FontEntry {
    int codePage = 0; // 0: the document's code page
    QString name;
    QString pendingName;
    bool named = false;
};

constexpr int maxWordLength = 32;
constexpr long long maxParam = 1'000'000'000;

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

class Parser {
public:
    Parser(QTextCursor& cursor, bool formatLastBlock) : m_cursor(cursor), m_formatLastBlock(formatLastBlock) {
        m_stack.reserve(64);
    }

    void run(QByteArrayView input) {
        const char* p = input.data();
        const char* const end = p + input.size();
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
                if (c != '\r' && c != '\n')
                    textByte(static_cast<unsigned char>(c));
            }
        }
        flushBytes();
        flushRun();
        if (m_formatLastBlock && !m_lastBlockFormatted)
            applyBlockFormat();
    }

private:
    // ---- groups ----
    void pushGroup() {
        flushBytes();
        m_skipChars = 0;
        if (int(m_stack.size()) >= RtfReader::maxDepth) {
            ++m_overflow; // too deep: the group's content belongs to the deepest group kept
            return;
        }
        m_stack.push_back(m_state);
    }

    void popGroup() {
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
            flushRun();
            applyBlockFormat();
            m_lastBlockFormatted = true;
        }
        const Dest leaving = m_state.dest;
        m_state = m_stack.back();
        m_stack.pop_back();
        if (leaving == Dest::FontTable)
            finishFontName();
        if (m_stack.empty())
            m_done = true; // the outermost group is closed; what follows is not part of the document
    }

    // ---- control words and symbols ----
    const char* control(const char* p, const char* end) {
        if (p >= end)
            return end;
        const char c = *p;
        if (isLetter(c)) {
            const char* start = p;
            while (p < end && isLetter(*p))
                ++p;
            const std::string_view name(start, size_t(p - start));
            bool negative = false;
            bool hasParam = false;
            long long value = 0;
            if (p < end && *p == '-' && p + 1 < end && isDigit(p[1])) {
                negative = true;
                ++p;
            }
            while (p < end && isDigit(*p)) {
                hasParam = true;
                value = std::min(value * 10 + (*p - '0'), maxParam);
                ++p;
            }
            if (p < end && *p == ' ')
                ++p;
            const int param = int(negative ? -value : value);
            if (name == "bin" && hasParam && param > 0) {
                // Binary data: skip its bytes whatever they are.
                flushBytes();
                return p + std::min<long long>(param, end - p);
            }
            if (name.size() <= size_t(maxWordLength))
                word(name, hasParam, param);
            return p;
        }
        ++p;
        switch (c) {
        case '\'': {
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
            textByte(static_cast<unsigned char>(c));
            return p;
        case '*':
            flushBytes();
            m_state.dest = Dest::Skip; // an optional destination: none of them is shown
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
            if (m_state.dest == Dest::Text)
                paragraph();
            return p;
        default: // \- (optional hyphen), \: and anything unknown
            consumeSkip();
            return p;
        }
    }

    // The characters after \uN that stand in for it are dropped; true when this one was.
    bool consumeSkip() {
        if (m_skipChars <= 0)
            return false;
        --m_skipChars;
        return true;
    }

    void symbol(char16_t ch) {
        if (consumeSkip())
            return;
        appendChar(ch);
    }

    void word(std::string_view name, bool hasParam, int param) {
        if (m_state.dest == Dest::Skip)
            return;
        m_afterCr = false;
        if (consumeSkip())
            return;
        const WordInfo* info = findControlWord(name);
        if (!info)
            return;
        flushBytes();
        if (m_state.dest == Dest::FontTable)
            fontTableWord(info->word, param, hasParam);
        else if (m_state.dest == Dest::ColorTable)
            colorTableWord(info->word, param);
        else if (!characterWord(info->word, hasParam, param) && !paragraphWord(info->word, param))
            documentWord(*info, hasParam, param);
    }

    void colorTableWord(Word word, int param) {
        const int component = std::clamp(param, 0, 255);
        if (word == Word::Red)
            m_red = component, m_colorSet = true;
        else if (word == Word::Green)
            m_green = component, m_colorSet = true;
        else if (word == Word::Blue)
            m_blue = component, m_colorSet = true;
    }

    // A word that sets a character property; false for any other word.
    bool characterWord(Word word, bool hasParam, int param) {
        CharProps& chars = m_state.chars;
        const bool on = !hasParam || param != 0;
        switch (word) {
        case Word::Plain:
            chars = CharProps{};
            return true;
        case Word::Bold:
            chars.bold = on;
            return true;
        case Word::Italic:
            chars.italic = on;
            return true;
        case Word::Underline:
            chars.underline = on;
            return true;
        case Word::UnderlineNone:
            chars.underline = false;
            return true;
        case Word::Strike:
            chars.strike = on;
            return true;
        case Word::Font:
            chars.font = hasParam ? std::max(param, 0) : -1;
            return true;
        case Word::FontSize:
            chars.sizeHalf = param > 0 ? std::min(param, 3276) : 24;
            return true;
        case Word::Foreground:
            chars.foreground = hasParam ? param : -1;
            return true;
        case Word::Background:
            chars.background = hasParam && param > 0 ? param : -1;
            return true;
        default:
            return false;
        }
    }

    // A word that sets a paragraph property; false for any other word.
    bool paragraphWord(Word word, int param) {
        switch (word) {
        case Word::Pard:
            m_state.align = Align::Left;
            m_state.spaceBefore = m_state.spaceAfter = 0;
            return true;
        case Word::AlignCenter:
            m_state.align = Align::Center;
            return true;
        case Word::AlignRight:
            m_state.align = Align::Right;
            return true;
        case Word::AlignJustify:
            m_state.align = Align::Justify;
            return true;
        case Word::AlignLeft:
            m_state.align = Align::Left;
            return true;
        case Word::SpaceAfter:
            m_state.spaceAfter = std::clamp(param, 0, 31680);
            return true;
        case Word::SpaceBefore:
            m_state.spaceBefore = std::clamp(param, 0, 31680);
            return true;
        default:
            return false;
        }
    }

    // Code pages, tables, destinations, breaks and characters.
    void documentWord(const WordInfo& info, bool hasParam, int param) {
        switch (info.word) {
        case Word::Ansi:
            m_codePage = 1252;
            break;
        case Word::Mac:
            m_codePage = 10000;
            break;
        case Word::Pc:
            m_codePage = 437;
            break;
        case Word::Pca:
            m_codePage = 850;
            break;
        case Word::AnsiCpg:
            if (param > 0)
                m_codePage = param;
            break;
        case Word::Deff:
            m_defaultFont = param;
            break;
        case Word::FontTable:
            m_state.dest = Dest::FontTable;
            break;
        case Word::ColorTable:
            m_state.dest = Dest::ColorTable;
            m_colors.clear();
            m_red = m_green = m_blue = 0;
            m_colorSet = false;
            break;
        case Word::Skip:
            m_state.dest = Dest::Skip;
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
            m_state.unicodeSkip = std::clamp(param, 0, 16);
            break;
        case Word::Unicode:
            if (hasParam)
                unicode(param);
            break;
        default:
            break;
        }
    }

    void unicode(int param) {
        const int unit = param < 0 ? param + 65536 : param;
        if (unit >= 0 && unit <= 0xFFFF) {
            if (m_state.dest == Dest::FontTable)
                currentFont().pendingName.append(QChar(char16_t(unit)));
            else
                appendChar(char16_t(unit));
        }
        m_skipChars = m_state.unicodeSkip;
    }

    // ---- font table ----
    FontEntry& currentFont() { return m_fonts[m_fontEntry]; }

    void fontTableWord(Word word, int param, bool hasParam) {
        switch (word) {
        case Word::Font:
            finishFontName();
            m_fontEntry = std::max(param, 0);
            currentFont();
            break;
        case Word::Charset:
            if (const int cp = core::codePageForCharset(param))
                currentFont().codePage = cp;
            break;
        case Word::CodePage:
            if (param > 0)
                currentFont().codePage = param;
            break;
        case Word::Unicode:
            if (hasParam)
                unicode(param);
            break;
        case Word::UnicodeSkip:
            m_state.unicodeSkip = std::clamp(param, 0, 16);
            break;
        case Word::Skip:
            m_state.dest = Dest::Skip;
            break;
        default:
            break;
        }
    }

    void finishFontName() {
        flushBytes();
        FontEntry& font = currentFont();
        if (!font.named && !font.pendingName.trimmed().isEmpty()) {
            font.name = font.pendingName.trimmed();
            font.named = true;
        }
        font.pendingName.clear();
    }

    // ---- text ----
    void textByte(unsigned char byte) {
        if (m_state.dest == Dest::Skip)
            return;
        if (consumeSkip())
            return;
        switch (m_state.dest) {
        case Dest::FontTable:
            if (byte == ';') {
                finishFontName();
            } else if (byte >= 0x20) {
                m_bytes.append(char(byte));
            }
            return;
        case Dest::ColorTable:
            if (byte == ';') {
                m_colors.push_back(m_colorSet ? std::optional<QColor>(QColor(m_red, m_green, m_blue))
                                              : std::nullopt);
                m_red = m_green = m_blue = 0;
                m_colorSet = false;
            }
            return;
        default:
            break;
        }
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

    int codePageNow() {
        if (m_state.dest == Dest::FontTable) {
            const int cp = currentFont().codePage;
            return cp ? cp : m_codePage;
        }
        const auto found = m_fonts.find(effectiveFont(m_state.chars));
        if (found != m_fonts.end() && found->second.codePage)
            return found->second.codePage;
        return m_codePage;
    }

    // Bytes collected from text and \'XX escapes are decoded together, so that a double-byte
    // character written as two escapes comes out whole.
    void flushBytes() {
        if (m_bytes.isEmpty())
            return;
        if (m_state.dest == Dest::FontTable) {
            currentFont().pendingName += decodedBytes();
        } else if (m_state.dest == Dest::Text) {
            beginRun();
            m_run += decodedBytes();
        }
        m_bytes.clear();
    }

    QString decodedBytes() {
        const std::string utf8 =
            m_decoder.decode(codePageNow(), std::string_view(m_bytes.constData(), size_t(m_bytes.size())));
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    }

    void appendChar(char16_t ch) {
        flushBytes();
        if (m_state.dest != Dest::Text)
            return;
        beginRun();
        m_run.append(QChar(ch));
    }

    void beginRun() {
        if (!m_run.isEmpty() && !(m_runProps == m_state.chars))
            flushRun();
        m_runProps = m_state.chars;
    }

    void flushRun() {
        if (m_run.isEmpty())
            return;
        m_cursor.insertText(m_run, charFormat(m_runProps));
        m_run.clear();
        m_blockHasText = true;
    }

    void paragraph() {
        flushBytes();
        flushRun();
        applyBlockFormat();
        m_cursor.insertBlock(QTextBlockFormat(), charFormat(m_state.chars));
        m_blockHasText = false;
    }

    void applyBlockFormat() {
        QTextBlockFormat format = m_cursor.blockFormat();
        switch (m_state.align) {
        case Align::Left:
            format.setAlignment(Qt::AlignLeft);
            break;
        case Align::Center:
            format.setAlignment(Qt::AlignHCenter);
            break;
        case Align::Right:
            format.setAlignment(Qt::AlignRight);
            break;
        case Align::Justify:
            format.setAlignment(Qt::AlignJustify);
            break;
        }
        format.setTopMargin(m_state.spaceBefore / 15.0); // twips to pixels at 96 dpi
        format.setBottomMargin(m_state.spaceAfter / 15.0);
        m_cursor.setBlockFormat(format);
        if (!m_blockHasText)
            m_cursor.setBlockCharFormat(charFormat(m_state.chars)); // the height of an empty line
    }

    int effectiveFont(const CharProps& chars) const { return chars.font >= 0 ? chars.font : m_defaultFont; }

    std::optional<QColor> color(int index) const {
        if (index < 0 || index >= int(m_colors.size()))
            return std::nullopt;
        return m_colors[size_t(index)];
    }

    QTextCharFormat charFormat(const CharProps& chars) const {
        QTextCharFormat format;
        const auto font = m_fonts.find(effectiveFont(chars));
        if (font != m_fonts.end() && font->second.named)
            format.setFontFamilies(QStringList{font->second.name});
        format.setFontPointSize(chars.sizeHalf / 2.0);
        if (chars.bold)
            format.setFontWeight(QFont::Bold);
        if (chars.italic)
            format.setFontItalic(true);
        if (chars.underline)
            format.setFontUnderline(true);
        if (chars.strike)
            format.setFontStrikeOut(true);
        if (const auto fg = color(chars.foreground))
            format.setForeground(*fg);
        if (const auto bg = color(chars.background))
            format.setBackground(*bg);
        return format;
    }

    QTextCursor& m_cursor;
    const bool m_formatLastBlock;
    State m_state;
    std::vector<State> m_stack;
    int m_overflow = 0;
    bool m_done = false;
    int m_codePage = 1252;
    int m_defaultFont = 0;
    std::map<int, FontEntry> m_fonts;
    int m_fontEntry = 0;
    std::vector<std::optional<QColor>> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;
    int m_skipChars = 0;
    QByteArray m_bytes;
    QString m_run;
    CharProps m_runProps;
    bool m_blockHasText = false;
    bool m_afterCr = false;
    bool m_lastBlockFormatted = false;
    core::CodePageDecoder m_decoder;
};

} // namespace

bool RtfReader::looksLikeRtf(QByteArrayView bytes) {
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

std::unique_ptr<QTextDocument> RtfReader::read(QByteArrayView bytes, QString* error) {
    if (!looksLikeRtf(bytes)) {
        if (error)
            *error = QStringLiteral("内容不是RTF格式");
        return nullptr;
    }
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document.get());
    cursor.beginEditBlock();
    Parser parser(cursor, true);
    parser.run(bytes);
    cursor.endEditBlock();
    document->setUndoRedoEnabled(true);
    return document;
}

bool RtfReader::insert(QTextCursor& cursor, QByteArrayView bytes, QString* error) {
    if (!looksLikeRtf(bytes)) {
        if (error)
            *error = QStringLiteral("内容不是RTF格式");
        return false;
    }
    cursor.beginEditBlock();
    Parser parser(cursor, false);
    parser.run(bytes);
    cursor.endEditBlock();
    return true;
}

} // namespace pellumo::gui
