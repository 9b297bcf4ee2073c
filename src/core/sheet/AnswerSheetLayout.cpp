#include "core/sheet/AnswerSheetLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/engine/RemainderAnswer.h"

namespace pellumo::core {

namespace {

// Sizes in millimetres.
constexpr double kFrame = 18;        // content from the page's edges, inside the markers
constexpr double kDigitWidth = 7;    // a digit cell
constexpr double kDigitHeight = 9;   // (a fraction's cells are as wide and a little lower)
constexpr double kFractionCell = 8;  // height of a numerator or denominator cell
constexpr double kFractionBar = 2.5; // room for the bar between them
constexpr double kTickBox = 6;
constexpr double kSignLabel = 5; // the printed sign before its tick box
constexpr double kSignGap = 2;
constexpr double kRemainderGap = 9; // "……" between 商 and 余数
constexpr double kPointGap = 4;     // the printed decimal point between two digit cells
constexpr double kMinusGap = 1;     // between the "−" box and the digits
constexpr double kTextGap = 2;      // between an exercise's text and its cells
constexpr double kColumnGap = 5;
constexpr double kRowGap = 6;
constexpr double kHeadingHeight = 9;
constexpr double kFullWidthChar = 4.4; // estimated text widths at the sheet's type size
constexpr double kNarrowChar = 2.35;
constexpr double kTextLine = 7;
constexpr double kFigureWorking = 26; // room below a vertical form for the working
constexpr double kWordWorking = 18;   // room below a word problem for the working
constexpr double kFooterHeight = 6;
constexpr double kContentTop = 44; // below the QR and its quiet zone on every page
constexpr double kTitleTop = kFrame - 1;
constexpr double kTitleHeight = 9;
constexpr double kSeatTop = kTitleTop + kTitleHeight + 2; // below the title, title or not
constexpr int kMostGroupCells = 10;
constexpr double kMostSpread = 10; // "铺满整页": the most room added below a row

enum class AreaKind { Digits, Comparison, Remainder, Fraction };

AreaKind areaKind(const SheetItem& item) {
    if (item.placement == AnswerPlacement::ComparisonSign)
        return AreaKind::Comparison;
    if (item.answer.find(kRemainderMark) != std::string::npos)
        return AreaKind::Remainder;
    if (item.answer.find('/') != std::string::npos || item.text.find('/') != std::string::npos)
        return AreaKind::Fraction;
    return AreaKind::Digits;
}

int digitCount(std::string_view text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

// The parts of a fraction answer "1又3/4", "3/4" or "2": whole, numerator, denominator digits.
struct FractionParts {
    int whole = 0, numerator = 0, denominator = 0;
};

FractionParts fractionParts(const std::string& answer) {
    FractionParts parts;
    std::string_view rest = answer;
    const std::size_t mixed = rest.find("又");
    if (mixed != std::string_view::npos) {
        parts.whole = digitCount(rest.substr(0, mixed));
        rest.remove_prefix(mixed + std::string_view("又").size());
    }
    const std::size_t bar = rest.find('/');
    if (bar == std::string_view::npos) {
        parts.numerator = digitCount(rest); // a whole number is written as the numerator
        return parts;
    }
    parts.numerator = digitCount(rest.substr(0, bar));
    parts.denominator = digitCount(rest.substr(bar + 1));
    return parts;
}

bool isNegative(std::string_view answer) {
    return answer.starts_with("-") || answer.starts_with("－");
}

// The digits of a number before and after its decimal point ("-12.05": 2 and 2).
std::pair<int, int> decimalDigits(std::string_view answer) {
    const std::size_t point = answer.find('.');
    if (point == std::string_view::npos)
        return {digitCount(answer), 0};
    return {digitCount(answer.substr(0, point)), digitCount(answer.substr(point + 1))};
}

// The cells of a group: one more than the longest answer needs, so no answer fills a group
// exactly because it is the longest; at least two.
int groupCells(int longest) {
    return std::clamp(longest + 1, 2, kMostGroupCells);
}

// How many cells each group of a section's areas has.
struct GroupSizes {
    int digits = 2, quotient = 2, remainder = 2, whole = 0, fraction = 2;
    int decimals = 0;   // digits after the point; 0: the section has no decimal answer
    bool minus = false; // a "−" box: the section has a negative answer
};

GroupSizes groupSizes(const SheetItems& items, const SectionSpan& span) {
    int digits = 0, quotient = 0, remainder = 0, whole = 0, fraction = 0, decimals = 0;
    bool anyMixed = false, anyDecimal = false, anyNegative = false;
    for (std::size_t i = span.first; i < span.first + span.count; ++i) {
        const SheetItem& item = items[i];
        switch (areaKind(item)) {
        case AreaKind::Digits: {
            const auto [before, after] = decimalDigits(item.answer);
            digits = std::max(digits, before);
            decimals = std::max(decimals, after);
            anyDecimal = anyDecimal || item.answer.find('.') != std::string::npos;
            anyNegative = anyNegative || isNegative(item.answer);
            break;
        }
        case AreaKind::Remainder: {
            const std::size_t mark = item.answer.find(kRemainderMark);
            quotient = std::max(quotient, digitCount(std::string_view(item.answer).substr(0, mark)));
            remainder = std::max(remainder, digitCount(std::string_view(item.answer).substr(mark)));
            break;
        }
        case AreaKind::Fraction: {
            const FractionParts parts = fractionParts(item.answer);
            anyMixed = anyMixed || parts.whole > 0;
            whole = std::max(whole, parts.whole);
            fraction = std::max({fraction, parts.numerator, parts.denominator});
            break;
        }
        case AreaKind::Comparison:
            break;
        }
    }
    GroupSizes sizes;
    sizes.digits = groupCells(digits);
    sizes.quotient = groupCells(quotient);
    sizes.remainder = groupCells(remainder);
    sizes.whole = anyMixed ? groupCells(whole) : 0;
    sizes.fraction = groupCells(fraction);
    sizes.decimals = anyDecimal ? groupCells(decimals) : 0;
    sizes.minus = anyNegative;
    return sizes;
}

// Width of a text at the sheet's type size, estimated from its characters: a byte below 0x80 is
// a narrow character, any other character (Chinese, full-width signs) a full one.
double textWidth(std::string_view text) {
    double width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            width += kNarrowChar;
            ++i;
            continue;
        }
        width += kFullWidthChar;
        i += byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    }
    return width;
}

bool isWordProblem(const SheetItem& item) {
    return item.placement == AnswerPlacement::WordProblem;
}
bool isFigure(const SheetItem& item) {
    return item.placement == AnswerPlacement::VerticalForm ||
           item.placement == AnswerPlacement::VerticalDivision;
}

// The answer group of an item, its cells placed from (0, 0): its size and its cells.
struct Group {
    double width = 0, height = 0;
    std::vector<AnswerCell> cells;
    std::vector<RectMm> signLabels;
    RectMm separator;
};

void addRow(Group& group, int count, double x, double y, double height, AnswerCellRole role) {
    for (int c = 0; c < count; ++c)
        group.cells.push_back({1, {x + c * kDigitWidth, y, kDigitWidth, height}, role, {}});
}

Group answerGroup(const SheetItem& item, const GroupSizes& sizes) {
    Group group;
    switch (areaKind(item)) {
    case AreaKind::Digits: {
        double x = 0;
        if (sizes.minus) {
            addRow(group, 1, 0, 0, kDigitHeight, AnswerCellRole::Minus);
            x = kDigitWidth + kMinusGap;
        }
        addRow(group, sizes.digits, x, 0, kDigitHeight, AnswerCellRole::Digit);
        x += sizes.digits * kDigitWidth;
        if (sizes.decimals > 0) {
            group.separator = {x, 0, kPointGap, kDigitHeight};
            x += kPointGap;
            addRow(group, sizes.decimals, x, 0, kDigitHeight, AnswerCellRole::Decimal);
            x += sizes.decimals * kDigitWidth;
        }
        group.width = x;
        group.height = kDigitHeight;
        break;
    }
    case AreaKind::Remainder: {
        addRow(group, sizes.quotient, 0, 0, kDigitHeight, AnswerCellRole::Quotient);
        const double mark = sizes.quotient * kDigitWidth;
        group.separator = {mark, 0, kRemainderGap, kDigitHeight};
        addRow(group, sizes.remainder, mark + kRemainderGap, 0, kDigitHeight, AnswerCellRole::Remainder);
        group.width = mark + kRemainderGap + sizes.remainder * kDigitWidth;
        group.height = kDigitHeight;
        break;
    }
    case AreaKind::Fraction: {
        group.height = 2 * kFractionCell + kFractionBar;
        double x = 0;
        if (sizes.whole > 0) {
            addRow(group, sizes.whole, 0, (group.height - kDigitHeight) / 2, kDigitHeight,
                   AnswerCellRole::Whole);
            x = sizes.whole * kDigitWidth + kSignGap;
        }
        addRow(group, sizes.fraction, x, 0, kFractionCell, AnswerCellRole::Numerator);
        group.separator = {x, kFractionCell, sizes.fraction * kDigitWidth, kFractionBar};
        addRow(group, sizes.fraction, x, kFractionCell + kFractionBar, kFractionCell,
               AnswerCellRole::Denominator);
        group.width = x + sizes.fraction * kDigitWidth;
        break;
    }
    case AreaKind::Comparison: {
        static constexpr const char* kSigns[] = {">", "=", "<"};
        double x = 0;
        for (const char* sign : kSigns) {
            group.signLabels.push_back({x, 0, kSignLabel, kTickBox});
            group.cells.push_back({1, {x + kSignLabel, 0, kTickBox, kTickBox}, AnswerCellRole::Sign, sign});
            x += kSignLabel + kTickBox + kSignGap;
        }
        group.width = x - kSignGap;
        group.height = kTickBox;
        break;
    }
    }
    return group;
}

RectMm moved(RectMm rect, double dx, double dy) {
    rect.x += dx;
    rect.y += dy;
    return rect;
}

// Places the pages' rows top to bottom, starting a page when a row does not fit.
class Flow {
public:
    Flow(double top, double bottom) : m_top(top), m_bottom(bottom), m_y(top) {}
    // The page and top of a block of `height`; `keep` more millimetres must fit below it on the
    // same page (a heading keeps its first row).
    std::pair<int, double> place(double height, double keep = 0, bool heading = false) {
        if (m_y + height + keep > m_bottom && m_y > m_top) {
            ++m_page;
            m_y = m_top;
        }
        const std::pair<int, double> at{m_page, m_y};
        m_blocks.push_back({m_page, m_y + height, heading});
        m_y += height;
        return at;
    }
    int pages() const { return m_page; }
    int lastBlock() const { return static_cast<int>(m_blocks.size()) - 1; }

    // "铺满整页": how far each block moves down so that the room left on its page is shared out
    // between the rows (never between a heading and its first row), at most `most` a row.
    std::vector<double> spread(double most) const {
        std::vector<double> shift(m_blocks.size(), 0);
        for (int page = 1; page <= m_page; ++page) {
            std::vector<std::size_t> on;
            for (std::size_t b = 0; b < m_blocks.size(); ++b)
                if (m_blocks[b].page == page)
                    on.push_back(b);
            if (on.empty())
                continue;
            int gaps = 0;
            for (std::size_t k = 1; k < on.size(); ++k)
                gaps += m_blocks[on[k - 1]].heading ? 0 : 1;
            const double room = m_bottom - m_blocks[on.back()].bottom;
            const double each = gaps > 0 ? std::min(most, room / (gaps + 1)) : 0;
            double moved = 0;
            for (std::size_t k = 0; k < on.size(); ++k) {
                if (k > 0 && !m_blocks[on[k - 1]].heading)
                    moved += each;
                shift[on[k]] = moved;
            }
        }
        return shift;
    }

private:
    struct Block {
        int page;
        double bottom;
        bool heading;
    };
    double m_top, m_bottom, m_y;
    int m_page = 1;
    std::vector<Block> m_blocks;
};

} // namespace

const char* answerCellRoleName(AnswerCellRole role) {
    switch (role) {
    case AnswerCellRole::Digit:
        return "digit";
    case AnswerCellRole::Sign:
        return "sign";
    case AnswerCellRole::Quotient:
        return "quotient";
    case AnswerCellRole::Remainder:
        return "remainder";
    case AnswerCellRole::Whole:
        return "whole";
    case AnswerCellRole::Numerator:
        return "numerator";
    case AnswerCellRole::Denominator:
        return "denominator";
    case AnswerCellRole::Decimal:
        return "decimal";
    case AnswerCellRole::Minus:
        return "minus";
    }
    return "digit";
}

std::string answerSheetQrText(const std::string& code, int variant, int page, int pages) {
    return "PLM1|" + code + "|" + std::to_string(variant) + "|" + std::to_string(page) + "|" +
           std::to_string(pages);
}

AnswerSheetRequest answerSheetRequest(const SheetOptions& options, int perRow, const SectionSpans& sections,
                                      double paperWidth, double paperHeight) {
    AnswerSheetRequest request;
    request.paperWidth = paperWidth;
    request.paperHeight = paperHeight;
    request.title = options.title;
    request.header = options.header;
    request.perRow = perRow;
    request.sections = sections;
    return request;
}

AnswerSheetLayout answerSheetLayout(const SheetItems& items, const AnswerSheetRequest& request) {
    AnswerSheetLayout layout;
    const double width = request.paperWidth;
    const double height = request.paperHeight;
    layout.paperWidth = width;
    layout.paperHeight = height;
    const double far = kMarkerInset + kMarkerSide;
    layout.markers = {RectMm{kMarkerInset, kMarkerInset, kMarkerSide, kMarkerSide},
                      RectMm{width - far, kMarkerInset, kMarkerSide, kMarkerSide},
                      RectMm{kMarkerInset, height - far, kMarkerSide, kMarkerSide},
                      RectMm{width - far, height - far, kMarkerSide, kMarkerSide}};
    layout.qr = {width - kFrame - kQrSide, kFrame - 2, kQrSide, kQrSide};
    const double left = kFrame;
    const double right = width - kFrame;
    const double beforeQr = layout.qr.x - 4;

    // Page 1's head: the title, then the 学号 cells and the name line, all left of the QR code.
    // The 学号 row stands at the same place with or without a title, so the grader, which does
    // not know the title, reads the cells exactly where they were printed.
    if (!request.title.empty())
        layout.title = {left, kTitleTop, beforeQr - left, kTitleHeight};
    const double y = kSeatTop;
    layout.seatLabel = {left, y, 10, kDigitHeight};
    for (int c = 0; c < kSeatCells; ++c)
        layout.seat.push_back(
            {1, {left + 10 + c * kDigitWidth, y, kDigitWidth, kDigitHeight}, AnswerCellRole::Digit, {}});
    if (request.header) {
        const double nameLeft = left + 10 + kSeatCells * kDigitWidth + 4;
        layout.nameLine = {nameLeft, y, beforeQr - nameLeft, kDigitHeight};
    }
    layout.footer = {left, height - kFrame - kFooterHeight, right - left, kFooterHeight};

    const double usable = right - left;
    Flow flow(kContentTop, layout.footer.y - 2);
    layout.items.resize(items.size());
    std::vector<int> itemBlocks(items.size(), -1), headingBlocks;
    for (const SectionSpan& span : spansCovering(request.sections, items.size(), request.perRow)) {
        if (span.count == 0)
            continue;
        const GroupSizes sizes = groupSizes(items, span);
        std::vector<Group> groups;
        double textColumn = 0, groupColumn = 0;
        for (std::size_t i = span.first; i < span.first + span.count; ++i) {
            groups.push_back(answerGroup(items[i], sizes));
            if (!isWordProblem(items[i])) {
                textColumn = std::max(textColumn, textWidth(items[i].text));
                groupColumn = std::max(groupColumn, groups.back().width);
            }
        }
        // As many exercises a row as fit the width, at most perRow; a word problem takes a row
        // of its own, the full width.
        const double slot = textColumn + kTextGap + groupColumn;
        const int columns = std::clamp(static_cast<int>((usable + kColumnGap) / (slot + kColumnGap)), 1,
                                       std::max(1, span.perRow));
        const double pitch = (usable + kColumnGap) / columns;
        std::vector<std::vector<std::size_t>> rows; // offsets in the span
        for (std::size_t k = 0; k < span.count; ++k) {
            const bool alone = isWordProblem(items[span.first + k]);
            if (rows.empty() || alone || isWordProblem(items[span.first + rows.back().front()]) ||
                rows.back().size() == static_cast<std::size_t>(columns))
                rows.emplace_back();
            rows.back().push_back(k);
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // A row is as tall as its tallest answer group or its text, with room to work below
            // a vertical form or a word problem.
            double line = kTextLine, below = 0, textHeight = 0;
            for (const std::size_t k : rows[r]) {
                const SheetItem& item = items[span.first + k];
                line = std::max(line, groups[k].height);
                if (isFigure(item))
                    below = std::max(below, kFigureWorking);
                if (isWordProblem(item))
                    textHeight = std::max(1.0, std::ceil(textWidth(item.text) / usable)) * kTextLine;
            }
            const double height = textHeight + (textHeight > 0 ? kWordWorking : 0) + line + below + kRowGap;
            std::pair<int, double> at;
            if (r == 0 && !span.heading.empty()) {
                at = flow.place(kHeadingHeight, height, true);
                headingBlocks.push_back(flow.lastBlock());
                layout.headings.push_back(
                    {at.first, {left, at.second, usable, kHeadingHeight - 2}, span.heading});
            }
            at = flow.place(height);
            const auto [page, top] = at;
            for (const std::size_t k : rows[r])
                itemBlocks[span.first + k] = flow.lastBlock();
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                const std::size_t index = span.first + rows[r][c];
                const Group& group = groups[rows[r][c]];
                AnswerArea& area = layout.items[index];
                area.page = page;
                const double x = left + static_cast<double>(c) * pitch;
                double groupX = 0, groupY = 0;
                if (isWordProblem(items[index])) {
                    area.text = {x, top, usable, textHeight};
                    area.working = {x, area.text.bottom(), usable, kWordWorking};
                    // "答：" then the cells, below the working room.
                    groupX = x + 2 * kFullWidthChar;
                    groupY = area.working.bottom() + (line - group.height) / 2;
                } else {
                    area.text = {x, top + (line - kTextLine) / 2, textColumn, kTextLine};
                    groupX = x + textColumn + kTextGap;
                    groupY = top + (line - group.height) / 2;
                    if (isFigure(items[index]))
                        area.working = {x, top + line, pitch - kColumnGap, below};
                }
                for (AnswerCell cell : group.cells) {
                    cell.page = page;
                    cell.rect = moved(cell.rect, groupX, groupY);
                    area.cells.push_back(cell);
                }
                for (const RectMm& label : group.signLabels)
                    area.signLabels.push_back(moved(label, groupX, groupY));
                area.separator = group.separator.w > 0 ? moved(group.separator, groupX, groupY) : RectMm{};
            }
        }
    }
    layout.pageCount = flow.pages();
    if (request.fillPage) {
        const std::vector<double> shift = flow.spread(kMostSpread);
        for (std::size_t h = 0; h < layout.headings.size(); ++h)
            layout.headings[h].rect.y += shift[static_cast<std::size_t>(headingBlocks[h])];
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (itemBlocks[i] < 0)
                continue;
            const double dy = shift[static_cast<std::size_t>(itemBlocks[i])];
            AnswerArea& area = layout.items[i];
            area.text.y += dy;
            area.working.y += dy;
            area.separator.y += dy;
            for (AnswerCell& cell : area.cells)
                cell.rect.y += dy;
            for (RectMm& label : area.signLabels)
                label.y += dy;
        }
    }
    return layout;
}

} // namespace pellumo::core
