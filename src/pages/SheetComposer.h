#pragma once
// The one page composer: lays a sheet out from its items as a grid of cells, so that columns line
// up in any font and no exercise is ever split, and paints its pages on any device: the PDF file,
// the printer, the print preview and the print window's canvas all show the same pages.
//
// A sheet is the title and name line (when chosen), the rows of exercises (for a sheet of
// sections, each section's heading and its own grid, in the same type size throughout), and a
// footer on every page with "第1页/共2页" and the sheet code. Each part takes the fewest pages at
// which every row fits: unless the size is fixed, the type steps down (to 五号 at the least) before
// a page is added; a page left with a lone remnant (fewer than three rows, or one exercise of a
// section) is balanced with the pages before it; a heading keeps at least one row with it. Vertical forms and
// vertical division are drawn with their lines and working room; word problems take the full width with room
// to work below. With answer boxes chosen, the sheet's pages are the answer sheet ("答题卡") of
// core::answerSheetLayout instead. The answer key has the same title with "（答案）", the same code and the
// same grid with the answers in place, on pages after the sheet or on its own.
//
// Layout is done once in tenths of a point on a high-resolution reference, then scaled to each
// device, so a page looks the same on screen, on paper and in the PDF.

#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/items/SheetItem.h"
#include "core/items/VerticalFigure.h"
#include "core/sheet/AnswerSheetLayout.h"
#include "core/sheet/GridPlan.h"
#include "core/sheet/SectionSpan.h"
#include "core/sheet/SheetOptions.h"

class QPainter;
class QPagedPaintDevice;
class QImage;

namespace pellumo::gui {

struct SheetPageSetup {
    QPageLayout layout; // A4 with the margins and the orientation
    QString fontFamily; // as chosen; a missing font is drawn in its installed stand-in
    int pointSize = 14; // the exercises' type size
    int perRow = 4;     // exercises a row, as asked
    // A sheet of sections: each section under its heading in a grid of its own, its own
    // exercises a row; none: the whole sheet is one grid.
    core::SectionSpans sections = {};
    // A size the teacher fixed is kept; otherwise the type steps down to 五号 before the sheet
    // takes another page.
    bool fixedSize = false;
};

// Which pages to compose.
enum class SheetPart {
    AsChosen, // the sheet, then the key when the options ask for it on pages after the sheet
    SheetOnly,
    KeyOnly, // the key as a file of its own
};

class SheetComposer {
public:
    SheetComposer(const core::SheetItems& items, const core::SheetOptions& options,
                  const SheetPageSetup& setup, SheetPart part = SheetPart::AsChosen);

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    // Where each exercise (or its answer) stands on a page: the item and its cell, in tenths of a
    // point from the printable area's top-left corner.
    struct PlacedItem {
        int item = -1;
        QRectF cell;
        bool key = false;
    };
    std::vector<PlacedItem> placedItems(int page) const;
    // What the status line says when the rows did not fit as asked (smaller type, fewer a row).
    QString notice() const { return m_notice; }
    const core::GridPlan& sheetPlan() const { return m_sheetPlan; }

    // Paints one page into target, the printable area in the painter's coordinates.
    void paintPage(QPainter& painter, int page, const QRectF& target) const;
    // Every page onto a PDF writer or a printer whose painter is active. Returns the pages painted.
    int paint(QPagedPaintDevice& device, QPainter& painter) const;
    // A picture of the page on white paper, width x height pixels, margins included.
    QImage pageImage(int page, int width, int height) const;

    // The whole page area, margins included, and the printable area in it, in tenths of a point.
    QRectF paperRect() const { return m_paper; }
    QRectF areaRect() const { return m_area; }
    const QPageLayout& pageLayout() const { return m_setup.layout; }

private:
    enum class BlockKind { Text, Figure, WordProblem, Diagram };
    struct Block {
        BlockKind kind = BlockKind::Text;
        QRectF rect;       // in tenths of a point, from the area's top-left corner
        QString text;      // Text; WordProblem: the problem
        QStringList lines; // WordProblem: the key's lines
        QFont font;
        Qt::Alignment alignment = Qt::AlignLeft;
        int item = -1; // Figure, Diagram
        bool key = false;
        // An exercise's text: its baseline below the top of its row (the same for every cell of
        // a row, taller when the row holds stacked fractions).
        double baseline = -1;
    };
    struct Page {
        std::vector<Block> blocks;
        int answerSheetPage = 0; // from 1: a page of the answer sheet, painted from m_answerSheet
    };

    // A row of exercises, or a section's heading (no exercises, `heading` set), as placed on a page.
    struct PlacedRow {
        std::size_t first;
        std::size_t count;
        double y;
        double height;
        double pitch;
        double cell;
        QString heading;
        std::size_t section = 0;
    };
    using PageRows = std::vector<std::vector<PlacedRow>>;
    // The grids a part is laid out in: the type size of the whole part and each section's columns.
    struct PartPlans {
        core::GridPlan sheet;
        std::vector<core::GridPlan> spans;
    };

    void composePart(bool key, const QString& title);
    // The sheet as an answer sheet ("答题卡"): its pages come from the answer-sheet layout.
    void composeAnswerSheet();
    // The grids of a part at a type size; the key keeps the sheet's columns where its cells allow.
    PartPlans partPlans(bool key, int pointSize) const;
    // The part's rows at the plans' size, one list a page; `limit` is the height a page may fill.
    std::vector<PlacedRow> partRows(bool key, const PartPlans& plans) const;
    PageRows paginate(const std::vector<PlacedRow>& rows, double firstTop, double limit, double rowGap) const;
    // How many pages hold a lone remnant: fewer than three rows of exercises, or a single exercise
    // of a section that continues on another page.
    static int remnants(const PageRows& pages);
    // The title and the name line atop a part's first page; returns the height they take.
    double addPartHeader(Page& page, bool key, const QString& title, int pointSize) const;
    // The font of a line that shrinks to the width rather than wrapping, from `pointSize` down.
    QFont fittingFont(const QString& text, int pointSize, bool bold) const;
    // The column pitch of a section: the width shared out, but never less than its widest
    // exercise and a gap.
    double columnPitch(const core::SectionSpan& span, int columns, bool key, const QFont& font,
                       double gap) const;
    // "铺满整页": the room left on a page shared out below its rows, so the pupil has room to
    // write; the last page of a part is spread the same way, within bounds.
    static void spreadRows(std::vector<PlacedRow>& rows, double usable, double line, bool lastPage);
    void addRowBlocks(Page& page, const PlacedRow& row, bool key, const QFont& font,
                      const QFont& headingFont) const;
    Block itemBlock(std::size_t index, const QRectF& rect, bool key, const QFont& font) const;
    core::GridPlan planFor(bool key, const core::SectionSpan& span, int pointSize) const;
    core::GridPlan sheetPlanFor(bool key, int pointSize, std::vector<core::GridPlan>& spanPlans) const;
    double cellWidth(const core::SheetItem& item, bool key, const QFont& font) const;
    double cellHeight(const core::SheetItem& item, bool key, const QFont& font, double width) const;
    bool spanHasWordProblems(const core::SectionSpan& span) const;
    // The number of a word problem within its section, as the worksheet numbers it.
    std::size_t numberInSection(std::size_t index) const;
    QFont fontAt(int pointSize, bool bold = false) const;
    void paintBlock(QPainter& painter, const Block& block) const;
    void paintFigure(QPainter& painter, const Block& block) const;

    core::SheetItems m_items;
    core::SheetOptions m_options;
    SheetPageSetup m_setup;
    std::vector<core::VerticalFigure> m_figures; // by item, for vertical forms and division
    QRectF m_paper;
    QRectF m_area;
    core::SectionSpans m_spans; // every item in exactly one span
    core::GridPlan m_sheetPlan;
    std::vector<core::GridPlan> m_spanPlans; // the sheet's grid of each span
    QString m_notice;
    std::vector<Page> m_pages;
    std::optional<core::AnswerSheetLayout> m_answerSheet;
};

} // namespace pellumo::gui
