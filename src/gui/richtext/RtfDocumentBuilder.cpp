#include "gui/richtext/RtfDocumentBuilder.h"

#include <QTextBlockFormat>
#include <QTextCursor>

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
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

void RtfDocumentBuilder::append(const QString& text, const RtfCharProps& chars) {
    if (!m_run.isEmpty() && !(m_runProps == chars))
        flushRun();
    m_runProps = chars;
    m_run += text;
}

void RtfDocumentBuilder::flushRun() {
    if (m_run.isEmpty())
        return;
    m_cursor.insertText(m_run, charFormat(m_runProps));
    m_run.clear();
    m_blockHasText = true;
}

void RtfDocumentBuilder::paragraph(const RtfGroupState& state) {
    flushRun();
    applyBlockFormat(state);
    m_cursor.insertBlock(QTextBlockFormat(), charFormat(state.chars));
    m_blockHasText = false;
}

void RtfDocumentBuilder::applyBlockFormat(const RtfGroupState& state) {
    QTextBlockFormat format = m_cursor.blockFormat();
    format.setAlignment(qtAlignment(state.align));
    format.setTopMargin(state.spaceBefore / kTwipsPerPixel);
    format.setBottomMargin(state.spaceAfter / kTwipsPerPixel);
    m_cursor.setBlockFormat(format);
    if (!m_blockHasText)
        m_cursor.setBlockCharFormat(charFormat(state.chars)); // the height of an empty line
}

QTextCharFormat RtfDocumentBuilder::charFormat(const RtfCharProps& chars) const {
    QTextCharFormat format;
    if (const QString* name = m_fonts.nameOf(m_fonts.effectiveFont(chars)))
        format.setFontFamilies(QStringList{*name});
    format.setFontPointSize(chars.sizeHalf / 2.0);
    if (chars.bold)
        format.setFontWeight(QFont::Bold);
    if (chars.italic)
        format.setFontItalic(true);
    if (chars.underline)
        format.setFontUnderline(true);
    if (chars.strike)
        format.setFontStrikeOut(true);
    if (const auto fg = m_colors.at(chars.foreground))
        format.setForeground(*fg);
    if (const auto bg = m_colors.at(chars.background))
        format.setBackground(*bg);
    return format;
}

} // namespace pellumo::gui
