/*
 * Splits an exercise's text into plain runs and fractions, then measures and paints the pieces so
 * that width() and draw() advance x by the same amounts: each piece's plain text in the full font,
 * then, for a fraction, the wider of its two parts in the smaller part font plus a side pad on
 * each side. The vertical placement hangs off one axis a fixed proportion of the pixel size above
 * the baseline, and baselineOffset() and lineHeight() derive a row's extent from that same axis,
 * part gap and part digit height.
 */
#include "pages/StackedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>

#include <algorithm>

namespace pellumo::gui {

namespace {

// Proportions of the font's pixel size: the smaller type of a fraction's parts, the height of the
// bar above the baseline (the middle of "＋"), the room between the bar and each part.
constexpr double kPartScale = 0.78;
constexpr double kAxis = 0.36;
constexpr double kPartGap = 0.12;
// The room left and right of a fraction, so that neighbouring text does not touch it; the bar
// overhangs the wider part by half of it on each side.
constexpr double kSidePad = 0.12;

QFont partFont(const QFont& font) {
    QFont small = font;
    // Clamped to at least one pixel, so a very small font never yields a size of zero: a pixel
    // size of 1 gives 0.78, truncated to 0, raised to 1.
    small.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * kPartScale)));
    return small;
}

double pixels(const QFont& font) {
    // A font whose size was set in points reports pixelSize() as -1, so its point size stands in
    // and the proportions are then taken in points.
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}

// The height of a digit of the parts' type (its cap height).
double partDigitHeight(const QFont& font) {
    return QFontMetricsF(partFont(font)).capHeight();
}

} // namespace

StackedText::StackedText(const QString& text) {
    // The optional digits before 又 capture the whole part of a mixed number: "1又1/6" gives the
    // piece ("1", "1", "6") and a bare "3/4" gives ("", "3", "4"). The expression is static, so it
    // is compiled once.
    static const QRegularExpression fraction(QStringLiteral("(?:(\\d+)又)?(\\d+)/(\\d+)"));
    qsizetype at = 0;
    auto it = fraction.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // The text between the previous match and this one becomes a plain piece; two fractions
        // side by side leave no empty piece between them.
        if (match.capturedStart() > at)
            m_pieces.push_back({text.mid(at, match.capturedStart() - at), {}, {}});
        m_pieces.push_back({match.captured(1), match.captured(2), match.captured(3)});
        at = match.capturedEnd();
    }
    // The plain text after the last fraction; an empty text yields no pieces, and width() then
    // returns 0.
    if (at < text.size())
        m_pieces.push_back({text.mid(at), {}, {}});
}

bool StackedText::stacked() const {
    return std::any_of(m_pieces.begin(), m_pieces.end(),
                       [](const Piece& p) { return !p.denominator.isEmpty(); });
}

double StackedText::width(const QFont& font) const {
    const QFontMetricsF metrics(font);
    const QFontMetricsF parts(partFont(font));
    double width = 0;
    for (const Piece& piece : m_pieces) {
        width += metrics.horizontalAdvance(piece.text);
        // The same amount that draw() adds after the fraction: the inner width plus one pad on
        // each side.
        if (!piece.denominator.isEmpty())
            width += std::max(parts.horizontalAdvance(piece.numerator),
                              parts.horizontalAdvance(piece.denominator)) +
                     2 * kSidePad * pixels(font);
    }
    return width;
}

void StackedText::draw(QPainter& painter, const QFont& font, QPointF baseline) const {
    const QFontMetricsF metrics(font);
    const QFont small = partFont(font);
    const QFontMetricsF parts(small);
    const double px = pixels(font);
    // The bar's height. The numerator's baseline sits one part gap above it, and the denominator's
    // baseline sits one gap plus a digit height below it, so each part clears the bar by the same
    // room.
    const double axis = baseline.y() - kAxis * px;
    double x = baseline.x();
    for (const Piece& piece : m_pieces) {
        painter.setFont(font);
        painter.drawText(QPointF(x, baseline.y()), piece.text);
        x += metrics.horizontalAdvance(piece.text);
        if (piece.denominator.isEmpty())
            continue;
        const double numeratorWidth = parts.horizontalAdvance(piece.numerator);
        const double denominatorWidth = parts.horizontalAdvance(piece.denominator);
        const double inner = std::max(numeratorWidth, denominatorWidth);
        const double pad = kSidePad * px;
        painter.setFont(small);
        painter.drawText(QPointF(x + pad + (inner - numeratorWidth) / 2, axis - kPartGap * px),
                         piece.numerator);
        painter.drawText(
            QPointF(x + pad + (inner - denominatorWidth) / 2, axis + kPartGap * px + partDigitHeight(font)),
            piece.denominator);
        // The bar's pen is at least one pixel wide and grows with the font (16 px gives 1.0, 32 px
        // gives 2.0); the painter's own pen is put back afterwards.
        QPen pen = painter.pen();
        const QPen kept = pen;
        pen.setWidthF(std::max(1.0, px / 16.0));
        painter.setPen(pen);
        painter.drawLine(QPointF(x + pad * 0.5, axis), QPointF(x + pad * 1.5 + inner, axis));
        painter.setPen(kept);
        x += inner + 2 * pad;
    }
    // The last piece may have left the part font set, so the painter is handed back with the full
    // font.
    painter.setFont(font);
}

double StackedText::baselineOffset(const QFont& font) {
    // The numerator's top, with a little room above it.
    return (kAxis + kPartGap + 0.05) * pixels(font) + partDigitHeight(font);
}

double StackedText::lineHeight(const QFont& font) {
    // Below the baseline the row needs whichever is lower: the font's descent, or the
    // denominator's bottom, which lies (gap + 0.05 − axis)·px plus one digit height below the
    // baseline.
    const double below = std::max(QFontMetricsF(font).descent(),
                                  (kPartGap + 0.05 - kAxis) * pixels(font) + partDigitHeight(font));
    return baselineOffset(font) + below;
}

} // namespace pellumo::gui
