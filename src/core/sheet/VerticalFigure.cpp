#include "core/sheet/VerticalFigure.h"

#include <algorithm>
#include <cstdint>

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
    const int n = static_cast<int>(dividend.size());
    auto digit = [&](int i) {
        return static_cast<std::uint64_t>(dividend[static_cast<std::size_t>(i)] - '0');
    };

    // The first partial dividend: the shortest head of the dividend that the divisor goes into.
    int i = 0;
    std::uint64_t current = digit(0);
    while (current < d && i < n - 1) {
        ++i;
        current = current * 10 + digit(i);
    }
    std::vector<FigureRow> rows;
    bool first = true;
    for (;;) {
        const std::uint64_t q = current / d;
        quotient += static_cast<char>('0' + q);
        if (q > 0) {
            if (!first)
                rows.push_back({std::to_string(current), i, {}, false, true});
            rows.push_back({std::to_string(q * d), i, {}, true, true});
            current -= q * d;
            first = false;
        }
        if (i == n - 1) {
            rows.push_back({std::to_string(current), i, {}, false, true});
            break;
        }
        ++i;
        current = current * 10 + digit(i);
    }
    // Leading zeros of the quotient are not written (1005÷5 is 201, not 0201).
    const auto nonZero = quotient.find_first_not_of('0');
    quotient = nonZero == std::string::npos ? "0" : quotient.substr(nonZero);
    quotientLastColumn = n - 1;
    return rows;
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

VerticalFigure verticalFigure(const SheetItem& item) {
    return item.placement == AnswerPlacement::VerticalDivision ? divisionFigure(item) : columnFigure(item);
}

} // namespace pellumo::core
