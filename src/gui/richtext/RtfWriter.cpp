#include "gui/richtext/RtfWriter.h"

#include "gui/richtext/CodePage.h"

#include <QColor>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>

#ifndef _WIN32
#include <iconv.h>
#else
#include <windows.h>
#endif

#include <cmath>

namespace pellumo::gui {

namespace {

// One character's GBK bytes, empty when GBK has no form for it.
class GbkEncoder {
public:
    GbkEncoder() {
#ifndef _WIN32
        m_handle = iconv_open("CP936", "UTF-16LE");
        if (m_handle == reinterpret_cast<iconv_t>(-1))
            m_handle = iconv_open("GBK", "UTF-16LE");
#endif
    }
    ~GbkEncoder() {
#ifndef _WIN32
        if (m_handle != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_handle);
#endif
    }
    GbkEncoder(const GbkEncoder&) = delete;
    GbkEncoder& operator=(const GbkEncoder&) = delete;

    QByteArray encode(char16_t ch) {
        if (ch >= 0xD800 && ch <= 0xDFFF)
            return {};
#ifndef _WIN32
        if (m_handle == reinterpret_cast<iconv_t>(-1))
            return {};
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        char16_t unit = ch;
        char* in = reinterpret_cast<char*>(&unit);
        size_t inLeft = sizeof(unit);
        char buffer[8];
        char* out = buffer;
        size_t outLeft = sizeof(buffer);
        if (iconv(m_handle, &in, &inLeft, &out, &outLeft) == size_t(-1))
            return {};
        return QByteArray(buffer, qsizetype(sizeof(buffer) - outLeft));
#else
        char buffer[8];
        BOOL usedDefault = FALSE;
        const wchar_t unit = wchar_t(ch);
        const int n = WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, &unit, 1, buffer, sizeof(buffer),
                                          nullptr, &usedDefault);
        if (n <= 0 || usedDefault)
            return {};
        return QByteArray(buffer, n);
#endif
    }

private:
#ifndef _WIN32
    iconv_t m_handle = reinterpret_cast<iconv_t>(-1);
#endif
};

void appendHexByte(QByteArray& out, unsigned char byte) {
    static const char digits[] = "0123456789abcdef";
    out.append("\\'");
    out.append(digits[byte >> 4]);
    out.append(digits[byte & 15]);
}

class Writer {
public:
    explicit Writer(const QTextDocument& document) : m_document(document) {
        m_defaultFamily = document.defaultFont().family();
        if (m_defaultFamily.isEmpty())
            m_defaultFamily = QStringLiteral("宋体");
        m_defaultSize = document.defaultFont().pointSizeF() > 0 ? document.defaultFont().pointSizeF() : 12.0;
        fontIndex(m_defaultFamily);
        m_colors.append(QColor()); // entry 0: automatic
    }

    QByteArray write() {
        QByteArray body;
        bool first = true;
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            if (!first)
                body.append("\\par\r\n");
            first = false;
            writeBlock(block, body);
        }
        body.append("\r\n}");
        QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc2{\\fonttbl";
        for (int i = 0; i < m_fonts.size(); ++i) {
            out.append("{\\f" + QByteArray::number(i) + "\\fnil\\fcharset134 ");
            appendText(out, m_fonts[i], true);
            out.append(";}");
        }
        out.append("}\r\n{\\colortbl ;");
        for (int i = 1; i < m_colors.size(); ++i) {
            const QColor& c = m_colors[i];
            out.append("\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
                       "\\blue" + QByteArray::number(c.blue()) + ";");
        }
        out.append("}\r\n\\viewkind4\\uc2\r\n");
        out.append(body);
        return out;
    }

private:
    void writeBlock(const QTextBlock& block, QByteArray& out) {
        const QTextBlockFormat format = block.blockFormat();
        out.append("\\pard");
        const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            out.append("\\qc");
        else if (align & (Qt::AlignRight))
            out.append("\\qr");
        else if (align & Qt::AlignJustify)
            out.append("\\qj");
        if (format.topMargin() > 0)
            out.append("\\sb" + QByteArray::number(qRound(format.topMargin() * 15)));
        if (format.bottomMargin() > 0)
            out.append("\\sa" + QByteArray::number(qRound(format.bottomMargin() * 15)));
        bool wroteText = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            writeFormat(fragment.charFormat(), out);
            appendText(out, fragment.text(), false);
            wroteText = true;
        }
        if (!wroteText)
            writeFormat(block.charFormat(), out); // the size of an empty line
    }

    void writeFormat(const QTextCharFormat& format, QByteArray& out) {
        QString family;
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty())
            family = families.first();
        if (family.isEmpty())
            family = m_defaultFamily;
        const double size = format.fontPointSize() > 0 ? format.fontPointSize() : m_defaultSize;
        out.append("\\plain\\f" + QByteArray::number(fontIndex(family)) + "\\fs" +
                   QByteArray::number(qMax(1, int(std::lround(size * 2)))));
        if (format.fontWeight() >= QFont::DemiBold)
            out.append("\\b");
        if (format.fontItalic())
            out.append("\\i");
        if (format.fontUnderline())
            out.append("\\ul");
        if (format.fontStrikeOut())
            out.append("\\strike");
        if (format.foreground().style() != Qt::NoBrush)
            out.append("\\cf" + QByteArray::number(colorIndex(format.foreground().color())));
        if (format.background().style() != Qt::NoBrush)
            out.append("\\highlight" + QByteArray::number(colorIndex(format.background().color())));
        out.append("\\uc2 "); // after \plain, for readers that reset it there
    }

    int fontIndex(const QString& family) {
        const int found = int(m_fonts.indexOf(family));
        if (found >= 0)
            return found;
        m_fonts.append(family);
        return int(m_fonts.size() - 1);
    }

    int colorIndex(const QColor& color) {
        const QColor opaque = QColor(color.red(), color.green(), color.blue());
        for (int i = 1; i < m_colors.size(); ++i)
            if (m_colors[i] == opaque)
                return i;
        m_colors.append(opaque);
        return int(m_colors.size() - 1);
    }

    // Text with RTF's special characters escaped. Non-ASCII goes as \uN plus its two GBK bytes,
    // or "??" where GBK has no double-byte form; font names in the table use plain GBK escapes,
    // which is how word processors write them.
    void appendText(QByteArray& out, const QString& text, bool fontName) {
        for (const QChar qc : text) {
            const char16_t ch = qc.unicode();
            if (ch == '\\' || ch == '{' || ch == '}') {
                out.append('\\');
                out.append(char(ch));
            } else if (ch == '\t') {
                out.append("\\tab ");
            } else if (ch == QChar::LineSeparator || ch == '\n' || ch == '\r') {
                out.append("\\line ");
            } else if (ch == QChar::Nbsp) {
                out.append("\\~");
            } else if (ch >= 0x20 && ch < 0x7F) {
                out.append(char(ch));
            } else if (ch < 0x20) {
                // other control characters are not text
            } else {
                const QByteArray gbk = m_gbk.encode(ch);
                if (fontName && !gbk.isEmpty()) {
                    for (char b : gbk)
                        appendHexByte(out, static_cast<unsigned char>(b));
                    continue;
                }
                const int signedUnit = ch > 0x7FFF ? int(ch) - 65536 : int(ch);
                // Every \uN is followed by two fallback bytes (the writer sets \uc2).
                out.append("\\u" + QByteArray::number(signedUnit));
                if (gbk.size() == 2) {
                    appendHexByte(out, static_cast<unsigned char>(gbk[0]));
                    appendHexByte(out, static_cast<unsigned char>(gbk[1]));
                } else {
                    out.append("??");
                }
            }
        }
    }

    const QTextDocument& m_document;
    QString m_defaultFamily;
    double m_defaultSize = 12.0;
    QList<QString> m_fonts;
    QList<QColor> m_colors;
    GbkEncoder m_gbk;
};

} // namespace

QByteArray RtfWriter::write(const QTextDocument& document) {
    return Writer(document).write();
}

QByteArray RtfWriter::write(const QTextDocumentFragment& fragment, const QFont& defaultFont) {
    QTextDocument document;
    document.setDefaultFont(defaultFont);
    QTextCursor cursor(&document);
    cursor.insertFragment(fragment);
    return write(document);
}

} // namespace pellumo::gui
