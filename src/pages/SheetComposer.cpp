#include "pages/SheetComposer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

#include "answersheet/AnswerSheetPainter.h"
#include "core/sheet/AnswerKey.h"
#include "pages/SplitDiagramPainter.h"
#include "pages/StackedText.h"
#include "pages/WorksheetPages.h"
#include "platform/Utf8Text.h"

namespace pellumo::gui {

namespace {

// Layout unit: a tenth of a point. Fonts are set by pixel size in this unit, so that measuring
// and painting agree on every device.
constexpr double kUnitsPerPoint = 10.0;
constexpr int kFooterPointSize = 9;
constexpr int kLargestTitleSize = 26;
// A title or name line too wide for the page shrinks down to this size at the most.
constexpr int kSmallestFittedSize = 6;
// Room a word problem leaves below its text for the working, and the most a filled page adds
// below a row, in lines.
constexpr int kWordProblemWorkingLines = 3;
constexpr double kMostExtraLinesPerRow = 4.0;
// The room between two rows, in lines: as a sheet is set, and the closest a sheet goes before it
// takes another page.
constexpr double kRowGapLines = 0.8;
constexpr double kCloseRowGapLines = 0.4;

// Writes the numbers of a vertical form or a long division in the painter's font.
struct FigureWriter {
    FigureWriter(QPainter& painter, const QFont& font, double spread = 1.0)
        : painter(painter), metrics(font), digit(metrics.horizontalAdvance(QLatin1Char('0')) * spread),
          line(metrics.lineSpacing()) {}

    // Characters centred in their digit columns, so the digits stand in columns in any font. In a
    // narrow-point figure a point takes no column: it stands on the line between two columns. A
    // box is drawn as a square of the column; the last `struck` digits are struck out.
    void drawNumber(double numbersLeft, const std::string& text, int lastColumn, double rowTop,
                    bool narrowPoints = false, int struck = 0) const {
        const QString number = qs(text);
        int column = lastColumn - core::figureColumnsOf(text, narrowPoints) + 1;
        const double baseline = rowTop + metrics.ascent();
        for (int j = 0; j < number.size(); ++j) {
            const QString ch = number.mid(j, 1);
            const double cellLeft = numbersLeft + column * digit;
            if (narrowPoints && ch == QLatin1String(".")) {
                painter.drawText(QPointF(cellLeft - metrics.horizontalAdvance(ch) / 2, baseline), ch);
                continue;
            }
            if (ch == qs(std::string(core::kFigureBox))) {
                const double side = std::min(digit * 0.9, line * 0.8);
                painter.drawRect(
                    QRectF(cellLeft + (digit - side) / 2, rowTop + (line - side) / 2, side, side));
            } else {
                painter.drawText(QPointF(cellLeft + (digit - metrics.horizontalAdvance(ch)) / 2, baseline),
                                 ch);
            }
            if (column > lastColumn - struck)
                painter.drawLine(QPointF(cellLeft + digit * 0.15, rowTop + line * 0.8),
                                 QPointF(cellLeft + digit * 0.85, rowTop + line * 0.2));
            ++column;
        }
    }
    // The rule under a row, from left to right.
    void drawRule(double left, double right, double rowTop) const {
        const double y = rowTop + line - line * 0.06;
        painter.drawLine(QPointF(left, y), QPointF(right, y));
    }

    QPainter& painter;
    const QFontMetricsF metrics;
    const double digit;
    const double line;
};

// A vertical form: each row's sign at the left, its number in the digit columns, and the rules;
// the answer rows in the key only.
void paintVerticalForm(const FigureWriter& writer, const core::VerticalFigure& figure, QPointF topLeft,
                       bool key) {
    const QFontMetricsF& metrics = writer.metrics;
    const double left = topLeft.x();
    const double numbersLeft = left + metrics.horizontalAdvance(QStringLiteral("＋")) + writer.digit * 0.3;
    const double right = numbersLeft + (figure.columns + 0.3) * writer.digit;
    for (std::size_t r = 0; r < figure.rows.size(); ++r) {
        const core::FigureRow& row = figure.rows[r];
        if (row.answer && !key)
            continue;
        const double rowTop = topLeft.y() + static_cast<double>(r) * writer.line;
        if (!row.sign.empty())
            writer.painter.drawText(QPointF(left, rowTop + metrics.ascent()), qs(row.sign));
        writer.drawNumber(numbersLeft, row.shown(key), row.lastColumn, rowTop, figure.narrowPoints,
                          key ? row.struck : 0);
        if (row.ruleBelow)
            writer.drawRule(left, right, rowTop);
    }
}

// A long division: the quotient above (in the key), the divisor left of the bracket, the working
// below.
void paintDivision(const FigureWriter& writer, const core::VerticalFigure& figure, QPointF topLeft,
                   bool key) {
    QPainter& painter = writer.painter;
    const double digit = writer.digit;
    const double line = writer.line;
    const double left = topLeft.x();
    const QString divisor = qs(core::shownDivisor(figure, key));
    const double bracket = left + writer.metrics.horizontalAdvance(divisor) + digit * 0.5;
    const double numbersLeft = bracket + digit * 0.5;
    const double right = numbersLeft + (figure.columns + 0.3) * digit;
    if (key)
        writer.drawNumber(numbersLeft, figure.quotient, figure.quotientLastColumn, topLeft.y(),
                          figure.narrowPoints);
    const double dividendTop = topLeft.y() + line;
    painter.drawText(QPointF(left, dividendTop + writer.metrics.ascent()), divisor);
    const double bracketTop = dividendTop + line * 0.04;
    painter.drawLine(QPointF(bracket, bracketTop), QPointF(right, bracketTop));
    QPainterPath curve(QPointF(bracket, bracketTop));
    curve.quadTo(QPointF(bracket + digit * 0.25, dividendTop + line * 0.5),
                 QPointF(bracket - digit * 0.1, dividendTop + line));
    painter.drawPath(curve);
    for (std::size_t r = 0; r < figure.rows.size(); ++r) {
        const core::FigureRow& row = figure.rows[r];
        if (row.answer && !key)
            continue;
        const double rowTop = dividendTop + static_cast<double>(r) * line;
        writer.drawNumber(numbersLeft, row.shown(key), row.lastColumn, rowTop, figure.narrowPoints);
        if (row.ruleBelow)
            writer.drawRule(numbersLeft, right, rowTop);
    }
}

bool isFigure(const core::SheetItem& item) {
    return core::isFigureItem(item);
}

// The digit columns of a figure whose points stand between them are wider than a digit, so that
// a point has room between two digits.
double columnSpread(const core::VerticalFigure& figure) {
    return figure.narrowPoints ? 1.4 : 1.0;
}

bool isWordProblem(const core::SheetItem& item) {
    return item.placement == core::AnswerPlacement::WordProblem;
}

} // namespace

SheetComposer::SheetComposer(const core::SheetItems& items, const core::SheetOptions& options,
                             const SheetPageSetup& setup, SheetPart part)
    : m_items(items), m_options(options), m_setup(setup) {
    const QRectF paper = setup.layout.fullRect(QPageLayout::Point);
    const QRectF area = setup.layout.paintRect(QPageLayout::Point);
    m_paper = QRectF(0, 0, paper.width() * kUnitsPerPoint, paper.height() * kUnitsPerPoint);
    m_area = QRectF(area.left() * kUnitsPerPoint, area.top() * kUnitsPerPoint, area.width() * kUnitsPerPoint,
                    area.height() * kUnitsPerPoint);
    m_figures.resize(m_items.size());
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (isFigure(m_items[i]))
            m_figures[i] = core::verticalFigure(m_items[i]);
    }
    m_spans = core::spansCovering(setup.sections, m_items.size(), setup.perRow);

    m_sheetPlan = sheetPlanFor(false, m_setup.pointSize, m_spanPlans);
    // The notice names the first section whose rows did not fit the width as asked (a smaller
    // type chosen only to save a page is not a fault and goes unmentioned).
    for (std::size_t s = 0; s < m_spans.size(); ++s) {
        const core::GridPlan& plan = m_spanPlans[s];
        if (plan.shrunk || plan.fewerColumns) {
            m_notice = qs(plan.notice(std::max(1, m_spans[s].perRow), m_setup.pointSize));
            break;
        }
    }
    const QString title = qs(m_options.title);
    const QString keyTitle = (title.isEmpty() ? QString() : title) + qs(core::kKeyTitleSuffix);
    if (part != SheetPart::KeyOnly && m_options.answerBoxes)
        composeAnswerSheet();
    else if (part != SheetPart::KeyOnly)
        composePart(false, title);
    if (part == SheetPart::KeyOnly ||
        (part == SheetPart::AsChosen && m_options.answers == core::AnswerMode::Pages))
        composePart(true, keyTitle);
}

QFont SheetComposer::fontAt(int pointSize, bool bold) const {
    QFont font = pageFont(m_setup.fontFamily, 1);
    font.setPixelSize(std::max(1, static_cast<int>(pointSize * kUnitsPerPoint)));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold(bold);
    return font;
}

double SheetComposer::cellWidth(const core::SheetItem& item, bool key, const QFont& font) const {
    const QFontMetricsF metrics(font);
    const std::size_t index = static_cast<std::size_t>(&item - m_items.data());
    if (isFigure(item)) {
        const core::VerticalFigure& figure = m_figures[index];
        const double digit = metrics.horizontalAdvance(QLatin1Char('0')) * columnSpread(figure);
        const double left = figure.division ? std::max(metrics.horizontalAdvance(qs(figure.divisor)),
                                                       metrics.horizontalAdvance(qs(figure.keyDivisor))) +
                                                  digit
                                            : metrics.horizontalAdvance(QStringLiteral("＋")) + digit * 0.3;
        return left + (figure.columns + 0.5) * digit;
    }
    if (item.diagram.shown())
        return SplitDiagramPainter(item, key, font).width();
    return StackedText(qs(key ? core::keyText(item) : item.text)).width(font);
}

double SheetComposer::cellHeight(const core::SheetItem& item, bool key, const QFont& font,
                                 double width) const {
    const QFontMetricsF metrics(font);
    const double line = metrics.lineSpacing();
    const std::size_t index = static_cast<std::size_t>(&item - m_items.data());
    if (isFigure(item)) {
        const core::VerticalFigure& figure = m_figures[index];
        return (figure.sheetRows + (figure.division ? 1 : 0)) * line;
    }
    if (item.diagram.shown())
        return SplitDiagramPainter(item, key, font).height();
    if (isWordProblem(item)) {
        const QString numbered = QStringLiteral("%1. ").arg(numberInSection(index)) + qs(item.text);
        const QRectF text = metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, numbered);
        if (!key) // the sheet leaves room to work
            return text.height() + kWordProblemWorkingLines * line;
        // The key's lines below the problem: the steps when the template gives them, the formula
        // and the answer.
        return text.height() + (core::wordProblemKey(item).steps.empty() ? 2 : 3) * line;
    }
    // A fraction stacks its parts: the row is taller.
    if (StackedText(qs(key ? core::keyText(item) : item.text)).stacked())
        return std::max(line, StackedText::lineHeight(font));
    return line;
}

bool SheetComposer::spanHasWordProblems(const core::SectionSpan& span) const {
    for (std::size_t i = span.first; i < span.first + span.count; ++i) {
        if (isWordProblem(m_items[i]))
            return true;
    }
    return false;
}

std::size_t SheetComposer::numberInSection(std::size_t index) const {
    for (const core::SectionSpan& span : m_spans) {
        if (index >= span.first && index < span.first + span.count)
            return index - span.first + 1;
    }
    return index + 1;
}

core::GridPlan SheetComposer::planFor(bool key, const core::SectionSpan& span, int pointSize) const {
    if (spanHasWordProblems(span)) {
        core::GridPlan plan;
        plan.pointSize = pointSize;
        plan.columns = 1;
        return plan;
    }
    const auto widest = [this, key, &span](int size) {
        const QFont font = fontAt(size);
        double width = 0;
        for (std::size_t i = span.first; i < span.first + span.count; ++i)
            width = std::max(width, cellWidth(m_items[i], key, font));
        return width;
    };
    const auto gap = [this](int size) {
        return QFontMetricsF(fontAt(size)).horizontalAdvance(QStringLiteral("　")) * 1.5;
    };
    return core::planGrid(span.perRow, pointSize, m_area.width(), widest, gap, m_setup.fixedSize);
}

// Every section in one type size: the smallest that any section needs, each section then with the
// columns that fit at that size. The plan of the whole sheet is that size and whether any
// section was shrunk or lost columns.
core::GridPlan SheetComposer::sheetPlanFor(bool key, int pointSize,
                                           std::vector<core::GridPlan>& spanPlans) const {
    spanPlans.clear();
    int size = pointSize;
    for (const core::SectionSpan& span : m_spans)
        size = std::min(size, planFor(key, span, pointSize).pointSize);
    core::GridPlan sheet;
    sheet.pointSize = size;
    sheet.shrunk = size < m_setup.pointSize;
    sheet.columns = 1;
    for (const core::SectionSpan& span : m_spans) {
        core::GridPlan plan = planFor(key, span, size);
        plan.shrunk = sheet.shrunk;
        sheet.fewerColumns = sheet.fewerColumns || plan.fewerColumns;
        sheet.columns = std::max(sheet.columns, plan.columns);
        spanPlans.push_back(plan);
    }
    return sheet;
}

SheetComposer::PartPlans SheetComposer::partPlans(bool key, int pointSize) const {
    PartPlans plans;
    plans.sheet = sheetPlanFor(key, pointSize, plans.spans);
    if (!key)
        return plans;
    // The key keeps the sheet's grid where its wider cells allow.
    for (std::size_t s = 0; s < plans.spans.size(); ++s)
        plans.spans[s].columns = std::min(plans.spans[s].columns, std::max(1, m_spanPlans[s].columns));
    return plans;
}

QFont SheetComposer::fittingFont(const QString& text, int pointSize, bool bold) const {
    QFont font = fontAt(pointSize, bold);
    while (pointSize > kSmallestFittedSize && QFontMetricsF(font).horizontalAdvance(text) > m_area.width())
        font = fontAt(--pointSize, bold);
    return font;
}

double SheetComposer::addPartHeader(Page& page, bool key, const QString& title, int pointSize) const {
    const double width = m_area.width();
    double y = 0;
    if (!title.isEmpty()) {
        // A long title (a typed one, a class set's variant and code) shrinks to the width rather
        // than running off the page.
        const QFont titleFont = fittingFont(title, std::min(kLargestTitleSize, pointSize + 6), true);
        const double height = QFontMetricsF(titleFont).lineSpacing();
        page.blocks.push_back(
            {BlockKind::Text, QRectF(0, y, width, height), title, {}, titleFont, Qt::AlignHCenter, -1, key});
        y += height * 1.3;
    }
    if (m_options.header && !key) {
        const QString nameLine = qs(core::kNameLine);
        const QFont lineFont = fittingFont(nameLine, pointSize, false);
        const double height = QFontMetricsF(lineFont).lineSpacing();
        page.blocks.push_back({BlockKind::Text,
                               QRectF(0, y, width, height),
                               nameLine,
                               {},
                               lineFont,
                               Qt::AlignHCenter,
                               -1,
                               key});
        y += height * 2.0;
    } else if (!title.isEmpty()) {
        y += QFontMetricsF(fontAt(pointSize)).lineSpacing() * 0.5;
    }
    return y;
}

double SheetComposer::columnPitch(const core::SectionSpan& span, int columns, bool key, const QFont& font,
                                  double gap) const {
    const double width = m_area.width();
    double widest = 0;
    for (std::size_t i = span.first; i < span.first + span.count; ++i) {
        if (!isWordProblem(m_items[i]))
            widest = std::max(widest, cellWidth(m_items[i], key, font));
    }
    double pitch = width / columns;
    if (columns > 1 && pitch < widest + gap)
        pitch = std::max(widest + gap, (width - widest) / (columns - 1));
    return pitch;
}

void SheetComposer::spreadRows(std::vector<PlacedRow>& rows, double usable, double line, bool lastPage) {
    if (rows.empty())
        return;
    const double used = rows.back().y + rows.back().height;
    double extra = (usable - used) / static_cast<double>(rows.size());
    extra = std::clamp(extra, 0.0, line * kMostExtraLinesPerRow);
    if (lastPage && rows.size() < 3)
        extra = std::min(extra, line);
    for (std::size_t r = 0; r < rows.size(); ++r)
        rows[r].y += extra * static_cast<double>(r);
}

void SheetComposer::addRowBlocks(Page& page, const PlacedRow& row, bool key, const QFont& font,
                                 const QFont& headingFont) const {
    if (!row.heading.isEmpty()) {
        page.blocks.push_back({BlockKind::Text,
                               QRectF(0, row.y, m_area.width(), row.height),
                               row.heading,
                               {},
                               headingFont,
                               Qt::AlignLeft,
                               -1,
                               key});
        return;
    }
    // Every cell of a row on one baseline, lowered for stacked fractions.
    double baseline = QFontMetricsF(font).ascent();
    for (std::size_t k = 0; k < row.count; ++k) {
        const core::SheetItem& item = m_items[row.first + k];
        if (StackedText(qs(key ? core::keyText(item) : item.text)).stacked())
            baseline = std::max(baseline, StackedText::baselineOffset(font));
    }
    for (std::size_t k = 0; k < row.count; ++k) {
        const QRectF rect(static_cast<double>(k) * row.pitch, row.y, row.cell, row.height);
        Block block = itemBlock(row.first + k, rect, key, font);
        block.baseline = baseline;
        page.blocks.push_back(block);
    }
}

SheetComposer::Block SheetComposer::itemBlock(std::size_t index, const QRectF& rect, bool key,
                                              const QFont& font) const {
    const core::SheetItem& item = m_items[index];
    Block block;
    block.rect = rect;
    block.font = font;
    block.key = key;
    block.item = static_cast<int>(index);
    if (isFigure(item)) {
        block.kind = BlockKind::Figure;
    } else if (item.diagram.shown()) {
        block.kind = BlockKind::Diagram;
    } else if (isWordProblem(item)) {
        block.kind = BlockKind::WordProblem;
        // Numbered as the worksheet numbers them.
        block.text = QStringLiteral("%1. ").arg(numberInSection(index)) + qs(item.text);
        if (key) {
            // The steps, when the template gives them, take the place of the blank working line.
            const core::WordProblemKey answer = core::wordProblemKey(item);
            if (!answer.steps.empty())
                block.lines.append(qs(answer.steps));
            block.lines.append(qs(answer.formula));
            block.lines.append(qs(answer.answer));
        }
    } else {
        block.kind = BlockKind::Text;
        block.text = qs(key ? core::keyText(item) : item.text);
    }
    return block;
}

std::vector<SheetComposer::PlacedRow> SheetComposer::partRows(bool key, const PartPlans& plans) const {
    const double width = m_area.width();
    const QFont font = fontAt(plans.sheet.pointSize);
    const double gap = QFontMetricsF(font).horizontalAdvance(QStringLiteral("　")) * 1.5;
    const double headingHeight = QFontMetricsF(fontAt(plans.sheet.pointSize, true)).lineSpacing();
    std::vector<PlacedRow> rows;
    for (std::size_t s = 0; s < m_spans.size(); ++s) {
        const core::SectionSpan& span = m_spans[s];
        const int columns = std::max(1, plans.spans[s].columns);
        const double pitch = columnPitch(span, columns, key, font, gap);
        const double cell = columns == 1 ? width : pitch;
        if (!span.heading.empty())
            rows.push_back({0, 0, 0, headingHeight, 0, 0, qs(span.heading), s});
        const std::size_t end = span.first + span.count;
        for (std::size_t first = span.first; first < end; first += static_cast<std::size_t>(columns)) {
            const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(columns), end - first);
            double height = 0;
            for (std::size_t k = 0; k < count; ++k)
                height = std::max(height, cellHeight(m_items[first + k], key, font, cell));
            rows.push_back({first, count, 0, height, pitch, cell, {}, s});
        }
    }
    return rows;
}

SheetComposer::PageRows SheetComposer::paginate(const std::vector<PlacedRow>& rows, double firstTop,
                                                double limit, double rowGap) const {
    PageRows pages(1);
    double y = firstTop;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        PlacedRow row = rows[r];
        // A heading never stands alone at the foot of a page: it goes with its first row.
        double needed = row.height;
        if (!row.heading.isEmpty() && r + 1 < rows.size() && rows[r + 1].heading.isEmpty())
            needed += rowGap + rows[r + 1].height;
        // A row that does not fit starts the next page, unless it is the first of its page.
        if (!pages.back().empty() && y + needed > limit) {
            pages.emplace_back();
            y = 0;
        }
        row.y = y;
        pages.back().push_back(row);
        y += row.height + rowGap;
    }
    return pages;
}

int SheetComposer::remnants(const PageRows& pages) {
    if (pages.size() < 2)
        return 0;
    // Exercises of each section on each page.
    std::vector<std::vector<std::size_t>> held(pages.size());
    std::size_t sections = 0;
    for (const auto& page : pages)
        for (const PlacedRow& row : page)
            sections = std::max(sections, row.section + 1);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        held[p].assign(sections, 0);
        for (const PlacedRow& row : pages[p])
            held[p][row.section] += row.count;
    }
    int lone = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        std::size_t itemRows = 0;
        for (const PlacedRow& row : pages[p])
            itemRows += row.heading.isEmpty() ? 1 : 0;
        bool single = false;
        for (std::size_t s = 0; s < sections; ++s) {
            if (held[p][s] != 1)
                continue;
            for (std::size_t q = 0; q < pages.size(); ++q)
                single = single || (q != p && held[q][s] > 0);
        }
        if (itemRows < 3 || single)
            ++lone;
    }
    return lone;
}

void SheetComposer::composePart(bool key, const QString& title) {
    const double usable = m_area.height() - QFontMetricsF(fontAt(kFooterPointSize)).lineSpacing() * 2;
    struct Layout {
        PartPlans plans;
        PageRows pages;
        Page header;
        double rowGap = 0;
        double line = 0;
    };
    const auto layoutAt = [&](int size, double gapLines) {
        Layout layout;
        layout.plans = partPlans(key, size);
        const int pointSize = layout.plans.sheet.pointSize;
        layout.line = QFontMetricsF(fontAt(pointSize)).lineSpacing();
        layout.rowGap = layout.line * gapLines;
        const double top = addPartHeader(layout.header, key, title, pointSize);
        layout.pages = paginate(partRows(key, layout.plans), top, usable, layout.rowGap);
        return layout;
    };

    // The fewest pages: the chosen size, then (unless it is fixed) each smaller print size down to
    // 五号, and last the rows closer together; the largest size that reaches the fewest pages is
    // kept. ("铺满整页" spreads the rows again where a page has room.)
    Layout best = layoutAt(m_setup.pointSize, kRowGapLines);
    if (!m_setup.fixedSize) {
        for (const int size : core::printSizes()) {
            if (size >= best.plans.sheet.pointSize || size < core::kSmallestShrinkSize ||
                best.pages.size() == 1)
                continue;
            Layout smaller = layoutAt(size, kRowGapLines);
            if (smaller.pages.size() < best.pages.size())
                best = std::move(smaller);
        }
    }
    if (best.pages.size() > 1) {
        Layout closer = layoutAt(best.plans.sheet.pointSize, kCloseRowGapLines);
        if (closer.pages.size() < best.pages.size())
            best = std::move(closer);
    }
    // A lone remnant: share the rows out over the same number of pages, each page filled no higher
    // than the lowest height that still keeps that number.
    if (remnants(best.pages) > 0) {
        const std::vector<PlacedRow> rows = partRows(key, best.plans);
        const double top = best.pages.front().empty() ? 0 : best.pages.front().front().y;
        double low = 0;
        double high = usable;
        for (int step = 0; step < 40; ++step) {
            const double middle = (low + high) / 2;
            if (paginate(rows, top, middle, best.rowGap).size() <= best.pages.size())
                high = middle;
            else
                low = middle;
        }
        PageRows balanced = paginate(rows, top, high, best.rowGap);
        if (balanced.size() == best.pages.size() && remnants(balanced) < remnants(best.pages))
            best.pages = std::move(balanced);
    }
    if (!key) {
        m_sheetPlan = best.plans.sheet;
        m_spanPlans = best.plans.spans;
    }

    const int pointSize = best.plans.sheet.pointSize;
    const QFont font = fontAt(pointSize);
    const QFont headingFont = fontAt(pointSize, true);
    for (std::size_t p = 0; p < best.pages.size(); ++p) {
        std::vector<PlacedRow>& rows = best.pages[p];
        // "铺满整页" spreads the sheet's rows within their pages; the key stays packed.
        if (m_options.fillPage && !key)
            spreadRows(rows, usable, best.line, p + 1 == best.pages.size());
        Page page = p == 0 ? std::move(best.header) : Page();
        for (const PlacedRow& row : rows)
            addRowBlocks(page, row, key, font, headingFont);
        m_pages.push_back(std::move(page));
    }
}

std::vector<SheetComposer::PlacedItem> SheetComposer::placedItems(int page) const {
    std::vector<PlacedItem> placed;
    if (page < 0 || page >= pageCount())
        return placed;
    for (const Block& block : m_pages[static_cast<std::size_t>(page)].blocks) {
        if (block.item >= 0)
            placed.push_back({block.item, block.rect, block.key});
    }
    return placed;
}

void SheetComposer::composeAnswerSheet() {
    const QRectF paper = m_setup.layout.fullRect(QPageLayout::Millimeter);
    m_answerSheet =
        core::answerSheetLayout(m_items, core::answerSheetRequest(m_options, m_setup.perRow, m_setup.sections,
                                                                  paper.width(), paper.height()));
    for (int page = 1; page <= m_answerSheet->pageCount; ++page)
        m_pages.push_back({{}, page});
}

void SheetComposer::paintPage(QPainter& painter, int page, const QRectF& target) const {
    if (page < 0 || page >= pageCount())
        return;
    if (const int sheetPage = m_pages[static_cast<std::size_t>(page)].answerSheetPage; sheetPage > 0) {
        // The answer sheet is laid out on the whole paper, margins included.
        const double scale = target.width() / m_area.width();
        const QRectF paper(target.left() - m_area.left() * scale, target.top() - m_area.top() * scale,
                           m_paper.width() * scale, m_paper.height() * scale);
        const answersheet::AnswerSheetPrint print{*m_answerSheet,
                                                  m_items,
                                                  qs(m_options.title),
                                                  m_options.header ? qs(core::kNameLine) : QString(),
                                                  m_options.code,
                                                  m_options.variant,
                                                  pageFont(m_setup.fontFamily, 1).family()};
        answersheet::paintAnswerSheetPage(painter, print, sheetPage, paper);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(target.topLeft());
    painter.scale(target.width() / m_area.width(), target.height() / m_area.height());
    painter.setPen(Qt::black);
    for (const Block& block : m_pages[static_cast<std::size_t>(page)].blocks)
        paintBlock(painter, block);

    // Footer: the page of the pages, and the code that makes the sheet again.
    const QFont footerFont = fontAt(kFooterPointSize);
    const QFontMetricsF metrics(footerFont);
    const QRectF footer(0, m_area.height() - metrics.lineSpacing(), m_area.width(), metrics.lineSpacing());
    painter.setFont(footerFont);
    const QString pageText = QStringLiteral("第%1页/共%2页").arg(page + 1).arg(pageCount());
    const QString codeText =
        m_options.code.empty() ? QString() : QStringLiteral("编号：%1").arg(qs(m_options.code));
    // The page number in the middle, unless a long code would run into it: then at the left.
    const double half = (m_area.width() - metrics.horizontalAdvance(pageText)) / 2;
    const bool centred =
        metrics.horizontalAdvance(codeText) + metrics.horizontalAdvance(QStringLiteral("　")) < half;
    painter.drawText(footer, (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, pageText);
    if (!codeText.isEmpty())
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, codeText);
    painter.restore();
}

void SheetComposer::paintBlock(QPainter& painter, const Block& block) const {
    painter.setFont(block.font);
    switch (block.kind) {
    case BlockKind::Text: {
        const QFontMetricsF metrics(block.font);
        double x = block.rect.left();
        if (block.alignment & Qt::AlignHCenter)
            x += (block.rect.width() - metrics.horizontalAdvance(block.text)) / 2;
        // One line, never wrapped: the grid was planned so that it fits. An exercise's fractions
        // are stacked.
        if (block.item >= 0)
            StackedText(block.text).draw(painter, block.font, QPointF(x, block.rect.top() + block.baseline));
        else
            painter.drawText(QPointF(x, block.rect.top() + metrics.ascent()), block.text);
        break;
    }
    case BlockKind::WordProblem: {
        const QFontMetricsF metrics(block.font);
        const QRectF text =
            metrics.boundingRect(QRectF(0, 0, block.rect.width(), 1e9), Qt::TextWordWrap, block.text);
        painter.drawText(QRectF(block.rect.left(), block.rect.top(), block.rect.width(), text.height()),
                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, block.text);
        double y = block.rect.top() + text.height() + metrics.ascent();
        for (const QString& line : block.lines) {
            painter.drawText(QPointF(block.rect.left() + metrics.horizontalAdvance(QStringLiteral("　")), y),
                             line);
            y += metrics.lineSpacing();
        }
        break;
    }
    case BlockKind::Figure:
        paintFigure(painter, block);
        break;
    case BlockKind::Diagram:
        SplitDiagramPainter(m_items[static_cast<std::size_t>(block.item)], block.key, block.font)
            .draw(painter, block.rect.topLeft());
        break;
    }
}

void SheetComposer::paintFigure(QPainter& painter, const Block& block) const {
    const core::VerticalFigure& figure = m_figures[static_cast<std::size_t>(block.item)];
    QPen pen(Qt::black);
    pen.setWidthF(std::max(4.0, block.font.pixelSize() / 16.0));
    painter.setPen(pen);
    const FigureWriter writer(painter, block.font, columnSpread(figure));
    if (figure.division)
        paintDivision(writer, figure, block.rect.topLeft(), block.key);
    else
        paintVerticalForm(writer, figure, block.rect.topLeft(), block.key);
}

int SheetComposer::paint(QPagedPaintDevice& device, QPainter& painter) const {
    // The device's own size is its page inside the margins, in device pixels.
    const QRectF target(0, 0, device.width(), device.height());
    for (int page = 0; page < pageCount(); ++page) {
        if (page > 0 && !device.newPage())
            return page;
        paintPage(painter, page, target);
    }
    return pageCount();
}

QImage SheetComposer::pageImage(int page, int width, int height) const {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The paper scaled to fit, centred.
    const double scale = std::min(width / m_paper.width(), height / m_paper.height());
    const QPointF origin((width - m_paper.width() * scale) / 2, (height - m_paper.height() * scale) / 2);
    const QRectF target(origin.x() + m_area.left() * scale, origin.y() + m_area.top() * scale,
                        m_area.width() * scale, m_area.height() * scale);
    paintPage(painter, page, target);
    return image;
}

} // namespace pellumo::gui
