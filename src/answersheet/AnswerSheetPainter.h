#pragma once
// Paints the pages of an answer sheet ("答题卡") from its layout: the corner markers, the QR
// code, the title, the 学号 cells and the name line on page 1, every exercise's text and its
// answer boxes, section headings and the footer. Needs a QGuiApplication (fonts); no widgets.

#include <QImage>
#include <QRectF>
#include <QString>

#include "core/items/SheetItem.h"
#include "core/sheet/AnswerSheetLayout.h"

class QPainter;

namespace pellumo::answersheet {

struct AnswerSheetPrint {
    const core::AnswerSheetLayout& layout;
    const core::SheetItems& items;
    QString title;
    QString nameLine;   // empty: none
    std::string code;   // the sheet code of the footer and the QR code
    int variant = 0;    // 0 for a single sheet, 1..N in a class set
    QString fontFamily; // empty: the application's font
};

// Paints page `page` (from 1) with the whole paper, margins included, at `paper` in the
// painter's coordinates.
void paintAnswerSheetPage(QPainter& painter, const AnswerSheetPrint& print, int page, const QRectF& paper);

// The page as an 8-bit grey image at `dpi` dots per inch.
QImage answerSheetImage(const AnswerSheetPrint& print, int page, double dpi);

} // namespace pellumo::answersheet
