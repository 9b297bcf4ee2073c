#pragma once
// An exercise's text as a textbook sets it: each fraction "3/4" stacked, the numerator over a bar
// over the denominator in a smaller type, and a mixed number "1又1/6" as its whole part before
// the stacked fraction; everything else as written. Measuring and drawing agree, so a page
// composer can plan its grid with the same widths it paints.

#include <QFont>
#include <QPointF>
#include <QString>

#include <vector>

class QPainter;

namespace pellumo::gui {

class StackedText {
public:
    explicit StackedText(const QString& text);

    // Whether the text holds a fraction (and so needs the taller row).
    bool stacked() const;
    double width(const QFont& font) const;
    // Drawn with its baseline at `baseline` (the baseline of the plain text around it).
    void draw(QPainter& painter, const QFont& font, QPointF baseline) const;

    // The height of a line holding stacked fractions, and where its baseline stands below the
    // line's top, in the font's pixels.
    static double lineHeight(const QFont& font);
    static double baselineOffset(const QFont& font);

private:
    struct Piece {
        QString text; // plain text, or the whole part of a mixed number
        QString numerator;
        QString denominator; // empty: the piece is plain text
    };
    std::vector<Piece> m_pieces;
};

} // namespace pellumo::gui
