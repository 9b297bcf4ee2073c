/*
 * Paints one answer-sheet page in a coordinate space of hundredths of a millimetre, which is
 * scaled onto the caller's paper rectangle. paintAnswerSheetPage draws the markers and the QR code
 * solid black, then on page 1 the title, the 学号 label, the name line and the seat cells. After
 * that come the headings, each item's text, sign captions, separator and answer boxes, and last
 * the footer. fitText and wrappedText shrink the type in 8% steps until the text fits.
 * answerSheetImage paints a page onto a white image at a given dpi and turns it grey.
 */
#include "answersheet/AnswerSheetPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>

#include "answersheet/QrCode.h"

namespace pellumo::answersheet {

namespace {

// The painter draws in hundredths of a millimetre, so whole-pixel font sizes stay fine.
constexpr double kUnits = 100;

// Millimetres to drawing units: a rectangle at x = 10 mm starts at 1000.
QRectF units(const core::RectMm& rect) {
    return QRectF(rect.x * kUnits, rect.y * kUnits, rect.w * kUnits, rect.h * kUnits);
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// One pixel of the font is one drawing unit, so a 4.2 mm height gives pixel size 420; sizes below
// one unit are raised to 1.
QFont fontOf(const AnswerSheetPrint& print, double heightMm, bool bold = false) {
    QFont font = print.fontFamily.isEmpty() ? QFont() : QFont(print.fontFamily);
    font.setPixelSize(std::max(1, static_cast<int>(heightMm * kUnits)));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold(bold);
    return font;
}

// Draws a line of text in its box, the type made smaller until it fits the width.
void fitText(QPainter& painter, const AnswerSheetPrint& print, const QRectF& box, const QString& text,
             double heightMm, Qt::Alignment alignment, bool bold = false) {
    // This font is used as it stands when heightMm is 1.5 or less and the loop never runs.
    // Otherwise the first size that fits is kept, for example 4.2, then 3.864, then 3.555 mm. If
    // nothing fits before the height falls to 1.5 mm, the last size tried is drawn even if the
    // text runs past the box.
    QFont font = fontOf(print, heightMm, bold);
    for (double height = heightMm; height > 1.5; height *= 0.92) {
        font = fontOf(print, height, bold);
        if (QFontMetricsF(font).horizontalAdvance(text) <= box.width())
            break;
    }
    painter.setFont(font);
    painter.drawText(box, alignment | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

// A word problem's text, wrapped in its box, smaller until it fits.
void wrappedText(QPainter& painter, const AnswerSheetPrint& print, const QRectF& box, const QString& text) {
    // Always draws exactly once: either at the first size whose wrapped height fits, or at the
    // last size whose next step would be 1.5 mm or less.
    for (double height = 4.2; height > 1.5; height *= 0.92) {
        const QFont font = fontOf(print, height);
        const QRectF needed =
            QFontMetricsF(font).boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        if (needed.height() <= box.height() || height * 0.92 <= 1.5) {
            painter.setFont(font);
            painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
            return;
        }
    }
}

// The sign printed before a comparison's tick box.
QString signCaption(const std::string& sign) {
    // Any sign other than ">" or "<" is shown as the full-width equals sign.
    if (sign == ">")
        return QStringLiteral("＞");
    if (sign == "<")
        return QStringLiteral("＜");
    return QStringLiteral("＝");
}

// The module size comes from the rectangle's width alone, so the symbol fills a square. With a 20
// mm rectangle and 25 modules, each module is 80 units. A symbol of size 0 draws nothing.
void paintQr(QPainter& painter, const core::RectMm& rect, const std::string& text) {
    const QrSymbol symbol = encodeQr(text);
    if (symbol.size == 0)
        return;
    const double module = rect.w * kUnits / symbol.size;
    for (int y = 0; y < symbol.size; ++y)
        for (int x = 0; x < symbol.size; ++x)
            if (symbol.dark(x, y))
                // A hair larger than a module, so neighbouring modules leave no seam.
                painter.drawRect(QRectF(rect.x * kUnits + x * module, rect.y * kUnits + y * module,
                                        module + 0.5, module + 0.5));
}

// Draws, with the current pen and brush, only the cells on the given page.
void paintCells(QPainter& painter, const std::vector<core::AnswerCell>& cells, int page) {
    for (const core::AnswerCell& cell : cells)
        if (cell.page == page)
            painter.drawRect(units(cell.rect));
}

} // namespace

void paintAnswerSheetPage(QPainter& painter, const AnswerSheetPrint& print, int page, const QRectF& paper) {
    const core::AnswerSheetLayout& layout = print.layout;
    // A page outside 1..pageCount paints nothing; save and restore hand the painter back with its
    // own transform, pen and brush.
    if (page < 1 || page > layout.pageCount)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(paper.topLeft());
    // Maps the paper's units onto the target: 210 mm paper onto 2480 pixels scales by 2480 / 21000
    // per unit.
    painter.scale(paper.width() / (layout.paperWidth * kUnits),
                  paper.height() / (layout.paperHeight * kUnits));

    // Markers and QR code: solid black, no outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const core::RectMm& marker : layout.markers)
        painter.drawRect(units(marker));
    // The QR text carries the code, the variant, the page and the page count, so the QR differs
    // from page to page.
    paintQr(painter, layout.qr, core::answerSheetQrText(print.code, print.variant, page, layout.pageCount));

    const QPen text(Qt::black);
    // Answer boxes are outlined 0.3 mm (30 units) wide in dark grey.
    const QPen box(QColor(40, 40, 40), 0.3 * kUnits);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(text);
    if (page == 1) {
        if (layout.title.w > 0 && !print.title.isEmpty())
            fitText(painter, print, units(layout.title), print.title, 6, Qt::AlignHCenter, true);
        fitText(painter, print, units(layout.seatLabel), QStringLiteral("学号"), 4, Qt::AlignLeft);
        if (layout.nameLine.w > 0 && !print.nameLine.isEmpty())
            fitText(painter, print, units(layout.nameLine), print.nameLine, 4, Qt::AlignLeft);
        painter.setPen(box);
        paintCells(painter, layout.seat, 1);
        painter.setPen(text);
    }
    for (const core::AnswerSheetHeading& heading : layout.headings)
        if (heading.page == page)
            fitText(painter, print, units(heading.rect), qs(heading.text), 4.6, Qt::AlignLeft, true);

    // Items and layout areas are paired by index, and only as far as the shorter of the two lists
    // goes.
    for (std::size_t i = 0; i < layout.items.size() && i < print.items.size(); ++i) {
        const core::AnswerArea& area = layout.items[i];
        if (area.page != page)
            continue;
        const core::SheetItem& item = print.items[i];
        painter.setPen(text);
        if (item.placement == core::AnswerPlacement::WordProblem) {
            wrappedText(painter, print, units(area.text), qs(item.text));
            // The "答：" label fills the strip from the text's left edge to the first answer cell,
            // on that cell's row.
            const core::RectMm& first = area.cells.front().rect;
            fitText(painter, print,
                    QRectF(area.text.x * kUnits, first.y * kUnits, (first.x - area.text.x) * kUnits,
                           first.h * kUnits),
                    QStringLiteral("答："), 4.2, Qt::AlignLeft);
        } else {
            fitText(painter, print, units(area.text), qs(item.text), 4.2, Qt::AlignLeft);
        }
        // Sign label s captions the sign of cell s.
        for (std::size_t s = 0; s < area.signLabels.size(); ++s)
            fitText(painter, print, units(area.signLabels[s]), signCaption(area.cells[s].sign), 4.2,
                    Qt::AlignHCenter);
        // The cells' roles decide the separator: a Decimal cell gives a dot 0.45 mm in radius,
        // centred and 1.2 mm above the separator's bottom; a Numerator cell gives a 0.4 mm
        // fraction bar across the middle; anything else gives "……".
        if (area.separator.w > 0) {
            const auto has = [&](core::AnswerCellRole role) {
                return std::any_of(area.cells.begin(), area.cells.end(),
                                   [role](const core::AnswerCell& cell) { return cell.role == role; });
            };
            if (has(core::AnswerCellRole::Decimal)) {
                // The decimal point, printed low between the two groups.
                const double radius = 0.45 * kUnits;
                painter.setPen(Qt::NoPen);
                painter.setBrush(Qt::black);
                painter.drawEllipse(QPointF((area.separator.x + area.separator.w / 2) * kUnits,
                                            (area.separator.bottom() - 1.2) * kUnits),
                                    radius, radius);
                // The brush goes back to none, so the boxes drawn next are outlines only.
                painter.setBrush(Qt::NoBrush);
            } else if (has(core::AnswerCellRole::Numerator)) {
                const double middle = (area.separator.y + area.separator.h / 2) * kUnits;
                painter.setPen(QPen(Qt::black, 0.4 * kUnits));
                painter.drawLine(QPointF(area.separator.x * kUnits, middle),
                                 QPointF(area.separator.right() * kUnits, middle));
            } else {
                fitText(painter, print, units(area.separator), QStringLiteral("……"), 4.2, Qt::AlignHCenter);
            }
        }
        painter.setPen(box);
        paintCells(painter, area.cells, page);
    }

    painter.setPen(text);
    // The footer: the page of the pages in the middle (at the left when a long code would run
    // into it) and the code at the right.
    const QString pageText = QStringLiteral("第%1页/共%2页").arg(page).arg(layout.pageCount);
    const QString codeText = print.code.empty() ? QString() : QStringLiteral("编号：%1").arg(qs(print.code));
    const QRectF footer = units(layout.footer);
    const QFontMetricsF metrics(fontOf(print, 3.6));
    // half is the room on each side of a centred page text. The page text stays centred only when
    // the code plus one full-width space fits in that room. For example, a 180 mm footer with a 30
    // mm page text leaves 75 mm; a 70 mm code with a 3.6 mm space fits, so the page text is
    // centred.
    const double half = (footer.width() - metrics.horizontalAdvance(pageText)) / 2;
    const bool centred =
        metrics.horizontalAdvance(codeText) + metrics.horizontalAdvance(QStringLiteral("　")) < half;
    fitText(painter, print, footer, pageText, 3.6, centred ? Qt::AlignHCenter : Qt::AlignLeft);
    if (!codeText.isEmpty())
        fitText(painter, print, footer, codeText, 3.6, Qt::AlignRight);
    painter.restore();
}

QImage answerSheetImage(const AnswerSheetPrint& print, int page, double dpi) {
    const double pixelsPerMm = dpi / 25.4;
    // Rounds to the nearest pixel: 210 mm at 300 dpi is 11.811 px/mm, or 2480.3, which gives 2480.
    QImage image(static_cast<int>(print.layout.paperWidth * pixelsPerMm + 0.5),
                 static_cast<int>(print.layout.paperHeight * pixelsPerMm + 0.5), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter is scoped so that it finishes with the image before the conversion to grey.
        QPainter painter(&image);
        paintAnswerSheetPage(
            painter, print, page,
            QRectF(0, 0, print.layout.paperWidth * pixelsPerMm, print.layout.paperHeight * pixelsPerMm));
    }
    return image.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace pellumo::answersheet
