#pragma once
// The one page layout of a worksheet, shared by the PDF file, the printer, the print preview and
// the print window's canvas: the lines from the top-left corner of the area, each kept as a line,
// a line too long for the width wrapped (never cut off), a new page when the next line would
// cross the bottom. The vertical form's markers become underlining.

#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <array>
#include <functional>
#include <string>

class QPainter;
class QPagedPaintDevice;

namespace pellumo::gui {

// Page margins in tenths of a millimetre: top, bottom, left, right (the print window's order).
using MarginsTenthMm = std::array<int, 4>;
inline constexpr MarginsTenthMm kDefaultMargins = {254, 254, 317, 317};

// A4 with the margins and the orientation.
QPageLayout a4PageLayout(const MarginsTenthMm& margins, QPageLayout::Orientation orientation);

// The font as it is drawn: the family, or the installed stand-in for it (as the output box shows
// "宋体" where it is missing), at the size in points.
QFont worksheetFont(const QString& family, int pointSize);

// The font of composed pages. A Song-style name ("宋体", "新宋体", "仿宋", "楷体", …) missing on
// the machine is drawn in a Ming face whose character map is exact ("AR PL UMing CN", Debian's
// fonts-arphic-uming) when it is installed: the CJK faces of the Noto family give the glyph of 二,
// 日 or 用 to a Kangxi radical too, so a PDF's text would read back as those radicals. Otherwise
// as worksheetFont.
QFont pageFont(const QString& family, int pointSize);

// Paints the worksheet into area (painter coordinates); newPage() moves to the next page and
// returns false when there is none. maxPages 0 means no limit; a positive limit stops there.
// Returns the number of pages painted on.
int paintWorksheet(QPainter& painter, const QRectF& area, const std::string& worksheet, const QFont& font,
                   const std::function<bool()>& newPage, int maxPages = 0);

// The whole worksheet onto a PDF writer or a printer whose painter is active: the area is the
// device's page inside its margins.
int paintWorksheetOnPages(QPagedPaintDevice& device, QPainter& painter, const std::string& worksheet,
                          const QFont& font);

} // namespace pellumo::gui
