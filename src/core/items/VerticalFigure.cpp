#include "core/items/VerticalFigure.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/text/Gbk.h"

namespace pellumo::core {

namespace {

bool isWholeNumber(const std::string& text) {
    return !text.empty() && text.size() <= 18 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int fractionDigits(const std::string& text) {
    const auto point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// Numbers aligned on the decimal point: a number with fewer decimals ends further left.
void alignRows(std::vector<FigureRow>& rows, int& columns) {
    int decimals = 0;
    int integerWidth = 0;
    for (const FigureRow& row : rows) {
        const int f = fractionDigits(row.text);
        decimals = std::max(decimals, f);
        integerWidth = std::max(integerWidth, static_cast<int>(row.text.size()) - (f > 0 ? f + 1 : 0));
    }
    const int pointColumns = decimals > 0 ? decimals + 1 : 0;
    columns = std::max(columns, integerWidth + pointColumns);
    for (FigureRow& row : rows) {
        const int f = fractionDigits(row.text);
        const int missing = decimals > 0 ? (f > 0 ? decimals - f : decimals + 1) : 0;
        row.lastColumn += columns - 1 - missing;
    }
}

// The working of long division over the digit columns of `digits` by `d`: the rows below the
// dividend and the quotient digit of every column (0 before the first partial dividend), with up
// to `mostAppended` zeros appended after the last column while a remainder is left (the
// remainder row ends the working). Nothing when a remainder is left after them (and any were
// allowed).
struct LongDivisionWork {
    std::vector<FigureRow> rows;
    std::string quotient; // one digit a column, from column 0
};

std::optional<LongDivisionWork> workLongDivision(std::string digits, std::uint64_t d, int mostAppended) {
    auto digit = [&](int i) { return static_cast<std::uint64_t>(digits[static_cast<std::size_t>(i)] - '0'); };
    // The first partial dividend: the shortest head of the dividend that the divisor goes into.
    int i = 0;
    std::uint64_t current = digit(0);
    while (current < d && i < static_cast<int>(digits.size()) - 1) {
        ++i;
        current = current * 10 + digit(i);
    }
    LongDivisionWork work;
    work.quotient.assign(static_cast<std::size_t>(i), '0');
    int appended = 0;
    bool first = true;
    for (;;) {
        const std::uint64_t q = current / d;
        work.quotient += static_cast<char>('0' + q);
        if (q > 0) {
            if (!first)
                work.rows.push_back({std::to_string(current), i, {}, false, true});
            work.rows.push_back({std::to_string(q * d), i, {}, true, true});
            current -= q * d;
            first = false;
        }
        if (i == static_cast<int>(digits.size()) - 1) {
            if (current == 0 || appended == mostAppended) {
                if (current != 0 && mostAppended > 0)
                    return std::nullopt;
                work.rows.push_back({std::to_string(current), i, {}, false, true});
                return work;
            }
            digits.push_back('0');
            ++appended;
        }
        ++i;
        current = current * 10 + digit(i);
    }
}

} // namespace

std::vector<FigureRow> longDivisionRows(const std::string& dividend, const std::string& divisor,
                                        std::string& quotient, int& quotientLastColumn) {
    quotient.clear();
    quotientLastColumn = 0;
    if (!isWholeNumber(dividend) || !isWholeNumber(divisor))
        return {};
    const std::uint64_t d = std::stoull(divisor);
    if (d == 0)
        return {};
    LongDivisionWork work = *workLongDivision(dividend, d, 0);
    // Leading zeros of the quotient are not written (1005÷5 is 201, not 0201).
    const auto nonZero = work.quotient.find_first_not_of('0');
    quotient = nonZero == std::string::npos ? "0" : work.quotient.substr(nonZero);
    quotientLastColumn = static_cast<int>(dividend.size()) - 1;
    return std::move(work.rows);
}

namespace {

// A long division: the dividend, then the working of each quotient digit, the quotient above.
VerticalFigure divisionFigure(const SheetItem& item) {
    VerticalFigure figure;
    figure.division = true;
    const std::string dividend = item.operands.size() > 0 ? item.operands[0] : std::string();
    figure.divisor = item.operands.size() > 1 ? item.operands[1] : std::string();
    figure.columns = static_cast<int>(dividend.size());
    figure.rows.push_back({dividend, figure.columns - 1, {}, false, false});
    std::vector<FigureRow> working =
        longDivisionRows(dividend, figure.divisor, figure.quotient, figure.quotientLastColumn);
    if (working.empty()) {
        // A dividend with decimals: the quotient as the item gives it, over the last digit.
        figure.quotient = item.answer;
        figure.quotientLastColumn = figure.columns - 1;
    }
    figure.rows.insert(figure.rows.end(), working.begin(), working.end());
    // Room for the working of a division with every quotient digit a step: two rows a digit
    // and the remainder.
    figure.sheetRows =
        std::max(static_cast<int>(figure.rows.size()), 1 + 2 * static_cast<int>(figure.quotient.size()) + 1);
    return figure;
}

// A vertical form: the operands, the partial products of a multiplication, the result.
VerticalFigure columnFigure(const SheetItem& item) {
    VerticalFigure figure;
    // The operands top to bottom, each after the first with its operator.
    for (std::size_t k = 0; k < item.operands.size(); ++k) {
        FigureRow row{item.operands[k], 0, {}, false, false};
        if (k > 0 && k - 1 < item.operators.size())
            row.sign = item.operators[k - 1];
        figure.rows.push_back(row);
    }
    if (!figure.rows.empty())
        figure.rows.back().ruleBelow = true;
    // Partial products of a multiplier of two or more digits: each one place further left, then a
    // rule and the product.
    const std::size_t partials = item.partialProducts.size() >= 2 ? item.partialProducts.size() : 0;
    for (std::size_t k = 0; k < partials; ++k) {
        FigureRow row{item.partialProducts[k], -static_cast<int>(k), {}, false, true};
        row.ruleBelow = k + 1 == partials;
        figure.rows.push_back(row);
    }
    figure.rows.push_back({item.answer, 0, {}, false, true});

    int columns = 0;
    for (const FigureRow& row : figure.rows)
        columns = std::max(columns, static_cast<int>(row.text.size()) - row.lastColumn);
    // Shifted partial products keep their own place; the others are aligned on the point.
    std::vector<FigureRow> aligned;
    for (const FigureRow& row : figure.rows) {
        if (row.lastColumn == 0)
            aligned.push_back(row);
    }
    alignRows(aligned, columns);
    std::size_t next = 0;
    for (FigureRow& row : figure.rows) {
        if (row.lastColumn == 0)
            row = aligned[next++];
        else
            row.lastColumn += columns - 1;
    }
    figure.columns = columns;
    figure.sheetRows = static_cast<int>(figure.rows.size());
    return figure;
}

} // namespace

namespace {

// A number of the figure read as its digits and its places: "2.35" is 235 with 2 places.
struct DigitNumber {
    std::string digits;
    int places = 0;
};

std::optional<DigitNumber> digitNumber(const std::string& text) {
    DigitNumber number;
    const auto point = text.find('.');
    number.digits = text;
    if (point != std::string::npos) {
        number.digits.erase(point, 1);
        number.places = static_cast<int>(text.size() - point - 1);
    }
    if (!isWholeNumber(number.digits) || (point != std::string::npos && number.places == 0))
        return std::nullopt;
    return number;
}

// The digits with a point before the last `places` of them, a 0 written before a point that
// would stand first (75 with 3 places is "0.075"); leading zeros before the ones dropped.
std::string withPoint(std::string digits, int places) {
    while (static_cast<int>(digits.size()) < places + 1)
        digits.insert(digits.begin(), '0');
    while (static_cast<int>(digits.size()) > places + 1 && digits.front() == '0')
        digits.erase(digits.begin());
    if (places > 0)
        digits.insert(digits.size() - static_cast<std::size_t>(places), ".");
    return digits;
}

// Moves every row right so that the leftmost character stands in column 0; sets the width.
void placeFromZero(VerticalFigure& figure) {
    int first = 0, last = 0;
    for (const FigureRow& row : figure.rows) {
        for (const std::string* text : {&row.text, &row.keyText}) {
            first = std::min(first, row.lastColumn - figureColumnsOf(*text, figure.narrowPoints) + 1);
        }
        last = std::max(last, row.lastColumn);
    }
    for (FigureRow& row : figure.rows)
        row.lastColumn -= first;
    figure.columns = last - first + 1;
}

// A multiplication of two numbers as the textbooks write it (see the header); nothing when a
// number is not a plain decimal or the product has more digits than the arithmetic holds.
std::optional<VerticalFigure> multiplicationFigure(const SheetItem& item) {
    if (item.operands.size() != 2 || item.operators.size() != 1 || item.operators[0] != "×")
        return std::nullopt;
    const auto top = digitNumber(item.operands[0]);
    const auto bottom = digitNumber(item.operands[1]);
    if (!top || !bottom || top->digits.size() + bottom->digits.size() > 18)
        return std::nullopt;
    VerticalFigure figure;
    figure.narrowPoints = top->places + bottom->places > 0;
    // Shortened: a whole multiplier ending in 0 leaves its zeros and the top's outside.
    std::string coreTop = top->digits, coreBottom = bottom->digits;
    int zerosTop = 0, zerosBottom = 0;
    const bool shortened = !figure.narrowPoints && coreBottom.size() >= 2 && coreBottom.back() == '0' &&
                           coreBottom.find_first_not_of('0') != std::string::npos &&
                           coreTop.find_first_not_of('0') != std::string::npos;
    if (shortened) {
        for (; coreTop.back() == '0'; ++zerosTop)
            coreTop.pop_back();
        for (; coreBottom.back() == '0'; ++zerosBottom)
            coreBottom.pop_back();
    }
    figure.rows.push_back({item.operands[0], zerosTop, {}, false, false});
    figure.rows.push_back({item.operands[1], zerosBottom, item.operators[0], true, false});
    std::vector<std::string> partials;
    if (shortened) {
        const std::uint64_t multiplicand = std::stoull(coreTop);
        for (auto digit = coreBottom.rbegin(); digit != coreBottom.rend(); ++digit)
            partials.push_back(std::to_string(multiplicand * static_cast<std::uint64_t>(*digit - '0')));
    } else {
        partials = item.partialProducts;
    }
    if (partials.size() >= 2) {
        for (std::size_t k = 0; k < partials.size(); ++k)
            figure.rows.push_back({partials[k], -static_cast<int>(k), {}, k + 1 == partials.size(), true});
    }
    const std::string product = std::to_string(std::stoull(coreTop) * std::stoull(coreBottom));
    FigureRow result{
        withPoint(product, top->places + bottom->places), zerosTop + zerosBottom, {}, false, true};
    if (shortened) {
        result.text = product + std::string(static_cast<std::size_t>(zerosTop + zerosBottom), '0');
    } else if (figure.narrowPoints) {
        // The zeros at the end of the places are struck out, as the product is written.
        for (auto c = result.text.rbegin(); c != result.text.rend() && *c == '0'; ++c)
            ++result.struck;
    }
    figure.rows.push_back(result);
    placeFromZero(figure);
    figure.sheetRows = static_cast<int>(figure.rows.size());
    return figure;
}

// A division with a decimal dividend, divisor or quotient (see the header); nothing when the
// numbers are not plain decimals or the division does not end within six appended zeros.
std::optional<VerticalFigure> decimalDivisionFigure(const SheetItem& item) {
    if (item.operands.size() < 2 || item.answer.find("……") != std::string::npos)
        return std::nullopt;
    const auto dividend = digitNumber(item.operands[0]);
    const auto divisor = digitNumber(item.operands[1]);
    if (!dividend || !divisor ||
        (dividend->places == 0 && divisor->places == 0 && item.answer.find('.') == std::string::npos))
        return std::nullopt;
    // The divisor made whole: both points move right by the divisor's places.
    std::string digits = dividend->digits;
    int places = dividend->places - divisor->places;
    for (; places < 0; ++places)
        digits.push_back('0');
    const std::string rewritten = withPoint(digits, places);
    digits = digitNumber(rewritten)->digits;
    const std::string wholeDivisor = withPoint(divisor->digits, 0);
    if (digits.size() > 17 || wholeDivisor.size() > 17 || std::stoull(wholeDivisor) == 0)
        return std::nullopt;
    const std::uint64_t d = std::stoull(wholeDivisor);

    VerticalFigure figure;
    figure.division = true;
    figure.narrowPoints = true;
    figure.divisor = item.operands[1];
    if (wholeDivisor != item.operands[1])
        figure.keyDivisor = wholeDivisor;
    const int ones = static_cast<int>(digits.size()) - places - 1; // the column of the ones
    FigureRow dividendRow{item.operands[0], static_cast<int>(digits.size()) - 1, {}, false, false};
    if (rewritten != item.operands[0])
        dividendRow.keyText = rewritten;
    figure.rows.push_back(dividendRow);

    // Long division over the columns, a 0 appended while a remainder is left after the last.
    constexpr int kMostAppended = 6;
    const std::optional<LongDivisionWork> work = workLongDivision(digits, d, kMostAppended);
    if (!work)
        return std::nullopt;
    figure.rows.insert(figure.rows.end(), work->rows.begin(), work->rows.end());
    const std::string& quotient = work->quotient;
    // Zeros before the ones are not written; the ones' 0 before a point is.
    const auto nonZero = quotient.find_first_not_of('0');
    const int from = std::min(nonZero == std::string::npos ? ones : static_cast<int>(nonZero), ones);
    figure.quotient = withPoint(quotient.substr(static_cast<std::size_t>(from)),
                                static_cast<int>(quotient.size()) - ones - 1);
    figure.quotientLastColumn = static_cast<int>(quotient.size()) - 1;
    figure.columns = static_cast<int>(quotient.size());
    figure.sheetRows =
        std::max(static_cast<int>(figure.rows.size()), 1 + 2 * static_cast<int>(figure.quotient.size()) + 1);
    return figure;
}

// The missing digits of a puzzle's row filled in from the answer's digits, in order.
std::string filledRow(std::string row, const std::vector<std::string>& digits, std::size_t& next) {
    for (auto at = row.find(kFigureBox); at != std::string::npos && next < digits.size();
         at = row.find(kFigureBox, at + 1))
        row.replace(at, kFigureBox.size(), digits[next++]);
    return row;
}

// A column puzzle: its two numbers, the rule and the result, boxes where digits are missing;
// the key fills the boxes.
VerticalFigure puzzleFigure(const SheetItem& item) {
    VerticalFigure figure;
    std::vector<std::string> digits;
    for (std::size_t start = 0; start < item.answer.size();) {
        const std::size_t end = std::min(item.answer.find(' ', start), item.answer.size());
        if (end > start)
            digits.push_back(item.answer.substr(start, end - start));
        start = end + 1;
    }
    std::size_t next = 0;
    for (std::size_t k = 0; k < item.operands.size(); ++k) {
        FigureRow row{item.operands[k], 0, k == 1 ? item.operators[0] : std::string(), k == 1, false};
        row.keyText = filledRow(item.operands[k], digits, next);
        figure.rows.push_back(row);
    }
    placeFromZero(figure);
    figure.sheetRows = static_cast<int>(figure.rows.size());
    return figure;
}

bool isPuzzle(const SheetItem& item) {
    return item.placement == AnswerPlacement::Blanks && item.operands.size() == 3 &&
           item.operators.size() == 1;
}

std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace

VerticalFigure verticalFigure(const SheetItem& item) {
    if (isPuzzle(item))
        return puzzleFigure(item);
    if (item.placement == AnswerPlacement::VerticalDivision) {
        if (auto figure = decimalDivisionFigure(item))
            return *figure;
        return divisionFigure(item);
    }
    if (auto figure = multiplicationFigure(item))
        return *figure;
    return columnFigure(item);
}

bool isFigureItem(const SheetItem& item) {
    return item.placement == AnswerPlacement::VerticalForm ||
           item.placement == AnswerPlacement::VerticalDivision || isPuzzle(item);
}

int figureColumnsOf(const std::string& text, bool narrowPoints) {
    int columns = 0;
    for (const std::string& c : characters(text))
        columns += narrowPoints && c == "." ? 0 : 1;
    return columns;
}

const std::string& shownDivisor(const VerticalFigure& figure, bool key) {
    return key && !figure.keyDivisor.empty() ? figure.keyDivisor : figure.divisor;
}

namespace {

// The digit area of one row: two bytes a column, a point or a space before each digit.
std::string textColumns(const std::string& text, int lastColumn, int columns, bool narrowPoints, int struck) {
    std::vector<std::string> cells(static_cast<std::size_t>(columns), "  ");
    const std::vector<std::string> chars = characters(text);
    int column = lastColumn - figureColumnsOf(text, narrowPoints) + 1;
    std::string before = " ";
    const int shownColumns = figureColumnsOf(text, narrowPoints) - struck;
    int placed = 0;
    for (const std::string& c : chars) {
        if (narrowPoints && c == ".") {
            before = ".";
            continue;
        }
        if (column >= 0 && column < columns && placed < shownColumns)
            cells[static_cast<std::size_t>(column)] = gbkLength(c) >= 2 ? c : before + c;
        before = " ";
        ++column;
        ++placed;
    }
    std::string out;
    for (const std::string& cell : cells)
        out += cell;
    return out;
}

std::string textLine(const std::string& left, int leftWidth, const std::string& area, bool underline) {
    std::string line = blankText(leftWidth - gbkLength(left)) + left;
    return underline ? line + "\\ul " + area + "\\ulnone " : line + area;
}

// The bytes left of the digit area: the sign and a space, or the divisor and its bracket.
int leftWidth(const VerticalFigure& figure) {
    if (!figure.division)
        return 3;
    return std::max(gbkLength(figure.divisor), gbkLength(figure.keyDivisor)) + 1;
}

} // namespace

int figureTextWidth(const VerticalFigure& figure) {
    return leftWidth(figure) + 2 * figure.columns;
}

std::vector<std::string> figureTextLines(const VerticalFigure& figure, bool key, int width) {
    std::vector<std::string> lines;
    const int left = leftWidth(figure) + std::max(0, width - figureTextWidth(figure));
    const int columns = figure.columns;
    const std::string empty(static_cast<std::size_t>(2 * columns), ' ');
    if (figure.division) {
        const std::string quotient =
            key ? textColumns(figure.quotient, figure.quotientLastColumn, columns, true, 0) : empty;
        lines.push_back(textLine({}, left, quotient, true));
    }
    for (std::size_t r = 0; r < figure.rows.size(); ++r) {
        const FigureRow& row = figure.rows[r];
        std::string area = row.answer && !key ? empty
                                              : textColumns(row.shown(key), row.lastColumn, columns,
                                                            figure.narrowPoints, key ? row.struck : 0);
        std::string leftText = figure.division && r == 0 ? shownDivisor(figure, key) + ")"
                               : row.sign.empty()        ? std::string()
                                                         : row.sign + " ";
        lines.push_back(textLine(leftText, left, area, row.ruleBelow && (key || !row.answer)));
    }
    while (static_cast<int>(lines.size()) < figure.sheetRows + (figure.division ? 1 : 0))
        lines.push_back(blankText(left) + empty);
    return lines;
}

std::string figureRowText(const SheetItems& items, bool key) {
    constexpr int kFigureGap = 4;
    std::vector<VerticalFigure> figures;
    int width = 0;
    for (const SheetItem& item : items) {
        figures.push_back(verticalFigure(item));
        width = std::max(width, figureTextWidth(figures.back()));
    }
    width += kFigureGap;
    std::vector<std::vector<std::string>> lines;
    std::size_t height = 0;
    for (const VerticalFigure& figure : figures) {
        lines.push_back(figureTextLines(figure, key, width));
        height = std::max(height, lines.back().size());
    }
    std::string text;
    for (std::size_t l = 0; l < height; ++l) {
        for (const std::vector<std::string>& column : lines)
            text += l < column.size() ? column[l] : blankText(width);
        text += "\r\n";
    }
    return text;
}

} // namespace pellumo::core
