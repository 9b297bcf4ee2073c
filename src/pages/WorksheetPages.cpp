/*
 * Turns the program's worksheet text into painted pages. The page layout and font helpers prepare
 * what paintWorksheet uses: it lays out each worksheet line with QTextLayout at the area's width,
 * underlining the runs marked for it, then places the wrapped rows from the top down and calls
 * newPage() whenever a row would cross the bottom. paintWorksheetOnPages feeds it a paged device's
 * own area and its newPage().
 */
#include "pages/WorksheetPages.h"

#include <QFontDatabase>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include "core/output/WorksheetLines.h"
#include "pages/FontLookup.h"

namespace pellumo::gui {

QPageLayout a4PageLayout(const MarginsTenthMm& margins, QPageLayout::Orientation orientation) {
    // Tenths of a millimetre to millimetres: 254 gives 25.4 mm.
    const auto mm = [](int tenths) { return tenths / 10.0; };
    // QPageLayout takes left, top, right, bottom.
    const QMarginsF marginsMm(mm(margins[2]), mm(margins[0]), mm(margins[3]), mm(margins[1]));
    return QPageLayout(QPageSize(QPageSize::A4), orientation, marginsMm, QPageLayout::Millimeter);
}

QFont worksheetFont(const QString& family, int pointSize) {
    QFont font(displayFamily(family));
    // A size of zero or less is raised to 1, because QFont does not accept a point size that is
    // not positive.
    font.setPointSize(pointSize > 0 ? pointSize : 1);
    return font;
}

QFont pageFont(const QString& family, int pointSize) {
    static const QStringList songStyle = {QStringLiteral("宋体"),        QStringLiteral("新宋体"),
                                          QStringLiteral("SimSun"),      QStringLiteral("NSimSun"),
                                          QStringLiteral("仿宋"),        QStringLiteral("仿宋_GB2312"),
                                          QStringLiteral("FangSong"),    QStringLiteral("楷体"),
                                          QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi")};
    static const QString ming = QStringLiteral("AR PL UMing CN");
    // The installed families are read only once per process, so a font installed while the program
    // runs is not seen.
    static const QStringList installed = QFontDatabase::families();
    // The Ming face is chosen only when all three hold: it is installed, the requested name is in
    // the Song-style list (ignoring case), and that name itself is not installed.
    if (installed.contains(ming) && songStyle.contains(family, Qt::CaseInsensitive) &&
        !installed.contains(family, Qt::CaseInsensitive)) {
        QFont font(ming);
        font.setPointSize(pointSize > 0 ? pointSize : 1);
        return font;
    }
    return worksheetFont(family, pointSize);
}

int paintWorksheet(QPainter& painter, const QRectF& area, const std::string& worksheet, const QFont& font,
                   const std::function<bool()>& newPage, int maxPages) {
    int pages = 1;
    qreal y = area.top();
    bool pageHasText = false;
    QTextOption option;
    // Lets a run with no spaces, such as a long line of Chinese, break anywhere instead of running
    // past the right edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // At least one unit wide, so that an area of zero width still lays out rows rather than none.
    const qreal width = qMax<qreal>(area.width(), 1.0);

    for (const core::WorksheetLine& line : core::worksheetLines(worksheet)) {
        QString text;
        QList<QTextLayout::FormatRange> underlined;
        for (const core::TextRun& run : line) {
            const QString piece = QString::fromStdString(run.text);
            if (run.underline) {
                QTextLayout::FormatRange range;
                // Each range is an offset into the joined line text, taken before the piece is
                // appended.
                range.start = static_cast<int>(text.size());
                range.length = static_cast<int>(piece.size());
                range.format.setFontUnderline(true);
                underlined.append(range);
            }
            text += piece;
        }
        QTextLayout layout(text, font, painter.device());
        layout.setTextOption(option);
        layout.setFormats(underlined);
        layout.beginLayout();
        // Every row gets the full width; the layout decides how many rows one worksheet line
        // needs.
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine())
            row.setLineWidth(width);
        layout.endLayout();

        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine row = layout.lineAt(i);
            // A row that does not fit starts the next page, unless it is alone on an empty page
            // (a font taller than the page is then drawn as far as it goes).
            if (pageHasText && y + row.height() > area.bottom()) {
                // Once the page limit is reached, painting stops without asking for a new page,
                // and the count returned shows where it stopped.
                if (maxPages > 0 && pages >= maxPages)
                    return pages;
                if (!newPage())
                    return pages;
                ++pages;
                y = area.top();
                pageHasText = false;
            }
            // position() is the row's offset inside its own layout; subtracting it puts the row's
            // top left at (area.left, y).
            row.draw(&painter, QPointF(area.left(), y) - row.position());
            y += row.height();
            pageHasText = true;
        }
    }
    return pages;
}

int paintWorksheetOnPages(QPagedPaintDevice& device, QPainter& painter, const std::string& worksheet,
                          const QFont& font) {
    // The device's own size is its page inside the margins, in device pixels.
    const QRectF area(0, 0, device.width(), device.height());
    return paintWorksheet(painter, area, worksheet, font, [&device] { return device.newPage(); });
}

} // namespace pellumo::gui
