/*
 * Turns a QTextDocument into RTF bytes through a one-shot Writer. The Writer walks the blocks and
 * their fragments and puts paragraph and character control words into a body buffer. On the way it
 * collects each font family and colour the first time it meets it. Only after the body is done are
 * the font and colour tables written, with the body appended after them. Font 0 is the document's
 * default family, and colour entry 0 stands for the automatic colour. A fragment is written by
 * copying it into a temporary document that carries the given default font.
 */
#include "gui/richtext/RtfWriter.h"

#include "core/render/OutputFont.h"
#include "core/render/RtfText.h"
#include "platform/Utf8Text.h"

#include <QColor>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>

#include <cmath>

namespace pellumo::gui {

namespace {

void append(QByteArray& out, const std::string& bytes) {
    out.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

class Writer {
public:
    explicit Writer(const QTextDocument& document) : m_document(document) {
        m_defaultFamily = document.defaultFont().family();
        if (m_defaultFamily.isEmpty())
            m_defaultFamily = qs(core::kDefaultFontName);
        // A non-positive point size, as for a font set in pixels, falls back to 12 points.
        m_defaultSize = document.defaultFont().pointSizeF() > 0 ? document.defaultFont().pointSizeF() : 12.0;
        // Registering the default family first makes it font 0, which is the font the header's
        // \deff0 names.
        fontIndex(m_defaultFamily);
        m_colors.append(QColor()); // entry 0: automatic
    }

    QByteArray write() {
        QByteArray body;
        bool first = true;
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            // Blocks are separated by \par, so N blocks give N-1 of them and the last paragraph
            // has no trailing mark.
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
        // The lone ';' is the empty colour entry 0, so loop indices from 1 match the numbers used
        // by \cf and \highlight.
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
        // \pard resets paragraph properties, so one paragraph's alignment or spacing does not
        // carry into the next; left alignment needs no word.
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
            // Pictures (the help's) are shown, not copied: only text goes out.
            if (!fragment.isValid() || fragment.charFormat().isImageFormat())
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
        // \plain clears the previous run's attributes, so each run states all of its own. \fs
        // counts half-points: 10.5 points gives \fs21, and a tiny size that rounds to 0 is held at
        // 1.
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
        // Alpha is dropped, so colours that differ only in transparency share one entry; the
        // search starts at 1, so the automatic entry is never reused.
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
        if (fontName) {
            // Font names are converted from UTF-8 by core::rtfText rather than escaped character
            // by character.
            append(out, core::rtfText(text.toStdString(), core::RtfFallback::TwoBytes));
            return;
        }
        for (const QChar qc : text) {
            const char16_t ch = qc.unicode();
            if (ch == '\\' || ch == '{' || ch == '}') {
                out.append('\\');
                out.append(char(ch));
            } else if (ch == '\t') {
                out.append("\\tab ");
            } else if (ch == QChar::LineSeparator || ch == '\n' || ch == '\r') {
                // Carriage returns and line feeds inside a block become line breaks rather than
                // new paragraphs.
                out.append("\\line ");
            } else if (ch == QChar::Nbsp) {
                out.append("\\~");
            } else if (ch >= 0x20 && ch < 0x7F) {
                out.append(char(ch));
            } else if (ch >= 0x7F) {
                // Every \uN is followed by two fallback bytes (the writer sets \uc2).
                append(out, core::rtfUnicodeUnit(ch));
            }
            // other control characters are not text
        }
    }

    const QTextDocument& m_document;
    QString m_defaultFamily;
    double m_defaultSize = 12.0;
    QList<QString> m_fonts;
    QList<QColor> m_colors;
};

} // namespace

QByteArray RtfWriter::write(const QTextDocument& document) {
    return Writer(document).write();
}

QByteArray RtfWriter::write(const QTextDocumentFragment& fragment, const QFont& defaultFont) {
    QTextDocument document;
    // The default font set here is what the Writer reads as m_defaultFamily and m_defaultSize.
    document.setDefaultFont(defaultFont);
    QTextCursor cursor(&document);
    cursor.insertFragment(fragment);
    return write(document);
}

} // namespace pellumo::gui
