/*
 * Keeps an A4-shaped picture in memory, white when cleared, and repaints the widget from it. Text
 * drawings record their origin and font; text drawings and page images both raise a draw counter,
 * so the last preview can be inspected after it is shown.
 */
#include "gui/output/PreviewCanvas.h"

#include <QPainter>

#include "pages/WorksheetPages.h"

namespace pellumo::gui {

PreviewCanvas::PreviewCanvas(QWidget* parent)
    : QWidget(parent), m_picture(kWidth, kHeight, QImage::Format_RGB32) {
    setFixedSize(kWidth, kHeight);
    m_picture.fill(Qt::white);
}

void PreviewCanvas::clear() {
    m_picture.fill(Qt::white);
    update();
}

void PreviewCanvas::drawWorksheet(const std::string& worksheet, const QFont& font, QPoint origin,
                                  int rightLimit, int bottomLimit) {
    m_textOrigin = origin;
    m_textFont = font;
    // Counted per drawing, whether text or a page image, so callers can tell that a redraw
    // happened.
    ++m_drawCount;
    QPainter painter(&m_picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    // Margins that leave no room still show the text, one narrow column from the corner.
    const QRectF area(origin.x(), origin.y(), qMax(1, rightLimit - origin.x()),
                      qMax(1, bottomLimit - origin.y()));
    // The canvas shows the first page.
    paintWorksheet(
        painter, area, worksheet, font, [] { return false; }, 1);
    update();
}

void PreviewCanvas::showPage(const QImage& page) {
    ++m_drawCount;
    // The old picture is wiped first, so nothing from an earlier text drawing remains around the
    // scaled page.
    m_picture.fill(Qt::white);
    QPainter painter(&m_picture);
    painter.drawImage(QRect(0, 0, kWidth, kHeight), page);
    update();
}

void PreviewCanvas::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
    painter.setPen(Qt::gray);
    // The gray frame is drawn on the widget only, not into m_picture, so picture() holds just the
    // drawn page.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace pellumo::gui
