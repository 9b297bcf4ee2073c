#pragma once
// 凑十法/破十法's branching diagram on the page: the exercise, two lines from below the branching
// number down to two boxes for its parts, then the working lines. The sheet leaves the boxes and
// the working's blanks empty; the key writes the parts in the boxes and the working filled in.
// Measuring and drawing share one geometry, so a page composer plans its grid with the widths it
// paints.

#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>

#include "core/items/SheetItem.h"

class QPainter;

namespace pellumo::gui {

class SplitDiagramPainter {
public:
    SplitDiagramPainter(const core::SheetItem& item, bool key, const QFont& font);

    double width() const { return m_width; }
    double height() const;
    // Drawn with the exercise's line at `topLeft`.
    void draw(QPainter& painter, QPointF topLeft) const;

private:
    QFont m_font;
    bool m_key;
    QString m_exercise;
    QStringList m_parts;
    QStringList m_lines;
    double m_line = 0;
    double m_shift = 0;  // how far everything moves right so that the left box fits
    double m_centre = 0; // the middle of the branching number, from the exercise's left
    double m_spread = 0; // from the centre to the middle of either box
    double m_box = 0;    // a box's width
    double m_width = 0;
};

} // namespace pellumo::gui
