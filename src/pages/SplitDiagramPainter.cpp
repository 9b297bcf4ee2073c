/*
 * Measures and draws a split diagram under one exercise: the exercise line, two branches from the
 * number being split down to two boxes, then the working lines. The constructor takes every size
 * from the font once, and height() and the drawing offsets read those stored values. In the key
 * the boxes hold the parts and the answer lines replace the blank ones.
 */
#include "pages/SplitDiagramPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>

#include "core/sheet/SplitDiagram.h"
#include "platform/Utf8Text.h"

namespace pellumo::gui {

namespace {
// The rows below the exercise before the working lines: the branches, then the boxes.
constexpr double kBranchRows = 1.0;
constexpr double kBoxRows = 1.0;
} // namespace

SplitDiagramPainter::SplitDiagramPainter(const core::SheetItem& item, bool key, const QFont& font)
    : m_font(font), m_key(key), m_exercise(qs(core::diagramExercise(item, key))) {
    const QFontMetricsF metrics(font);
    m_line = metrics.lineSpacing();
    for (const std::string& part : item.diagram.parts)
        m_parts.append(qs(part));
    for (const std::string& line : key ? item.diagram.lines : item.diagram.blankLines)
        m_lines.append(qs(line));
    const std::optional<core::TextSpan> span = core::splitNumberSpan(item);
    if (span) {
        const double before = metrics.horizontalAdvance(qs(item.text.substr(0, span->start)));
        // m_centre is the middle of the number being split, measured from the text's left edge;
        // the branches fan out from there.
        m_centre = before + metrics.horizontalAdvance(qs(item.text.substr(span->start, span->length))) / 2;
    }
    const double digit = metrics.horizontalAdvance(QLatin1Char('0'));
    m_box = digit * 3.0;
    m_spread = m_box * 0.75;
    // Shift the drawing right when the left box would start before the cell's edge: a box 30 wide
    // with spread 22.5 and centre 20 gives a shift of 15 + 22.5 - 20 = 17.5.
    m_shift = std::max(0.0, m_box / 2 + m_spread - m_centre);
    // The width must reach the right box's outer edge as well as the end of the exercise.
    m_width = std::max(metrics.horizontalAdvance(m_exercise), m_centre + m_spread + m_box / 2);
    for (const QString& line : m_lines)
        m_width = std::max(m_width, metrics.horizontalAdvance(line));
    m_width += m_shift;
}

double SplitDiagramPainter::height() const {
    // One row for the exercise, one for the branches, one for the boxes, then one for each working
    // line; two lines give five rows.
    return (1 + kBranchRows + kBoxRows + m_lines.size()) * m_line;
}

void SplitDiagramPainter::draw(QPainter& painter, QPointF topLeft) const {
    const QFontMetricsF metrics(m_font);
    painter.save();
    painter.setFont(m_font);
    const double left = topLeft.x() + m_shift;
    const double top = topLeft.y();
    painter.drawText(QPointF(left, top + metrics.ascent()), m_exercise);

    QPen pen(Qt::black);
    pen.setWidthF(std::max(4.0, m_font.pixelSize() / 16.0));
    painter.setPen(pen);
    const double centre = left + m_centre;
    const double branchTop = top + metrics.ascent() + metrics.descent() * 0.6;
    const double boxTop = top + (1 + kBranchRows) * m_line;
    const double boxHeight = m_line * 0.92;
    for (int side = 0; side < 2; ++side) {
        const double middle = centre + (side == 0 ? -m_spread : m_spread);
        // Each branch starts a little to its own side of the centre (8% of a box width), so the
        // two lines do not meet in a point.
        painter.drawLine(QPointF(centre + (side == 0 ? -1 : 1) * m_box * 0.08, branchTop),
                         QPointF(middle, boxTop));
        const QRectF box(middle - m_box / 2, boxTop, m_box, boxHeight);
        painter.drawRect(box);
        if (m_key && side < m_parts.size())
            painter.drawText(box, Qt::AlignCenter, m_parts[side]);
    }
    double y = boxTop + kBoxRows * m_line;
    for (const QString& line : m_lines) {
        painter.drawText(QPointF(left, y + metrics.ascent()), line);
        y += m_line;
    }
    painter.restore();
}

} // namespace pellumo::gui
