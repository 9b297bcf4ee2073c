/*
 * Writes the reader's decoded text into a QTextDocument through the shared cursor. append gathers
 * text into m_run while the character properties stay equal, and flushRun writes that run in one
 * char format. paragraph and picture flush first, so that written order follows reading order.
 * m_blockHasText records whether the current block has received content, which decides whether
 * applyBlockFormat also sets the block's char format. charFormat maps RTF properties to Qt formats
 * through the font and colour tables given at construction.
 */
#include "gui/richtext/RtfDocumentBuilder.h"

#include <QImage>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace pellumo::gui {

namespace {

// Paragraph spaces are given in twips; a pixel at 96 dpi is 15 of them.
constexpr double kTwipsPerPixel = 15.0;

Qt::Alignment qtAlignment(RtfAlignment align) {
    switch (align) {
    case RtfAlignment::Center:
        return Qt::AlignHCenter;
    case RtfAlignment::Right:
        return Qt::AlignRight;
    case RtfAlignment::Justify:
        return Qt::AlignJustify;
    case RtfAlignment::Left:
        // Left falls through to the shared return below.
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

void RtfDocumentBuilder::append(const QString& text, const RtfCharProps& chars) {
    // Equal properties extend the run, while a change writes the old run in its own format first.
    // For example, "ab" and then "c", all bold, give one insert of "abc".
    if (!m_run.isEmpty() && !(m_runProps == chars))
        flushRun();
    m_runProps = chars;
    m_run += text;
}

void RtfDocumentBuilder::flushRun() {
    if (m_run.isEmpty())
        return;
    // There is one insertText per run, in the format that all of its text shared.
    m_cursor.insertText(m_run, charFormat(m_runProps));
    m_run.clear();
    m_blockHasText = true;
}

void RtfDocumentBuilder::paragraph(const RtfGroupState& state) {
    // The run is written first, so that its text lands in the block being ended.
    flushRun();
    applyBlockFormat(state);
    // The new block starts with a default block format and the group's char format. Its own
    // paragraph properties are applied when it is ended, or at the end of the document.
    m_cursor.insertBlock(QTextBlockFormat(), charFormat(state.chars));
    m_blockHasText = false;
}

void RtfDocumentBuilder::applyBlockFormat(const RtfGroupState& state) {
    QTextBlockFormat format = m_cursor.blockFormat();
    format.setAlignment(qtAlignment(state.align));
    // Twips become pixels, so \sb300 gives a top margin of 20.
    format.setTopMargin(state.spaceBefore / kTwipsPerPixel);
    format.setBottomMargin(state.spaceAfter / kTwipsPerPixel);
    m_cursor.setBlockFormat(format);
    // Once text is written, its runs carry their own formats, so only an empty block takes the
    // group's.
    if (!m_blockHasText)
        m_cursor.setBlockCharFormat(charFormat(state.chars)); // the height of an empty line
}

void RtfDocumentBuilder::picture(const QByteArray& data, int widthTwips, int heightTwips) {
    QImage image;
    // Data that Qt cannot load is dropped before anything is written or flushed.
    if (!image.loadFromData(data) || image.isNull())
        return;
    flushRun();
    QTextDocument* document = m_cursor.document();
    // A name no picture of the document has yet (pasting adds to a document that may hold some).
    QUrl name;
    // m_pictureCount only grows, so each try uses a new number, and names the document already
    // holds are stepped over.
    do
        name = QUrl(QStringLiteral("rtfpicture:%1").arg(++m_pictureCount));
    while (document->resource(QTextDocument::ImageResource, name).isValid());
    // The image is registered under the name that the format below refers to.
    document->addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat format;
    format.setName(name.toString());
    // A given size is converted from twips, so 1440 twips gives 96 pixels, and 0 keeps the image's
    // own pixel size.
    format.setWidth(widthTwips > 0 ? widthTwips / kTwipsPerPixel : image.width());
    format.setHeight(heightTwips > 0 ? heightTwips / kTwipsPerPixel : image.height());
    m_cursor.insertImage(format);
    // A picture counts as content, so applyBlockFormat leaves the block's char format alone.
    m_blockHasText = true;
}

QTextCharFormat RtfDocumentBuilder::charFormat(const RtfCharProps& chars) const {
    // The format is built from scratch, so properties that are off are left unset rather than
    // cleared.
    QTextCharFormat format;
    // A font that the table gives no name to leaves the family unset.
    if (const QString* name = m_fonts.nameOf(m_fonts.effectiveFont(chars)))
        format.setFontFamilies(QStringList{*name});
    // Half-points become points, so \fs24 gives 12.
    format.setFontPointSize(chars.sizeHalf / 2.0);
    if (chars.bold)
        format.setFontWeight(QFont::Bold);
    if (chars.italic)
        format.setFontItalic(true);
    if (chars.underline)
        format.setFontUnderline(true);
    if (chars.strike)
        format.setFontStrikeOut(true);
    // An index that the colour table yields no colour for leaves the colour unset.
    if (const auto fg = m_colors.at(chars.foreground))
        format.setForeground(*fg);
    if (const auto bg = m_colors.at(chars.background))
        format.setBackground(*bg);
    return format;
}

} // namespace pellumo::gui
