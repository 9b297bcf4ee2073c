// 乘数是整十数 in multiply-two-digit: the multipliers drawn, and the shortened figure that writes
// the zeros outside the alignment and brings the product's zeros down.

#include <gtest/gtest.h>

#include "KindTestSupport.h"
#include "core/items/VerticalFigure.h"

namespace pellumo::core {
namespace {

using test::drawMany;
using test::kindNamed;

int trailingZeros(const std::string& number) {
    int zeros = 0;
    for (auto c = number.rbegin(); c != number.rend() && *c == '0'; ++c)
        ++zeros;
    return zeros;
}

long long tenTo(int n) {
    long long p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

TEST(ShortenedMultiplication, tensMultipliersAreWrittenWithTheirZerosOutside) {
    const Kind& kind = kindNamed("multiply-two-digit");
    int total = 0;
    for (const int top : {0, 1}) {
        for (const int zeros : {0, 2}) {
            for (const SheetItem& item :
                 drawMany(kind, {{"top-digits", top}, {"zeros", zeros}, {"tens-multiplier", 1}}, 2500)) {
                ++total;
                const std::string &a = item.operands.at(0), &b = item.operands.at(1);
                const long long x = std::stoll(a), y = std::stoll(b);
                ASSERT_TRUE(y >= 20 && y <= 90 && y % 10 == 0) << item.text;
                ASSERT_EQ(a.size(), top == 0 ? 2u : 3u);
                if (zeros == 2) {
                    ASSERT_EQ(x % 10, 0);
                }
                ASSERT_EQ(std::stoll(item.answer), x * y);
                const VerticalFigure f = verticalFigure(item);
                ASSERT_EQ(f.rows.size(), 3u) << "a one-digit multiplier before the 0 has no partial products";
                // The digits before the zeros end in one column; the zeros stand right of it.
                const int align = f.rows[0].lastColumn - trailingZeros(a);
                EXPECT_EQ(f.rows[1].lastColumn - trailingZeros(b), align) << item.text;
                EXPECT_EQ(f.rows[1].lastColumn, align + 1);
                const FigureRow& product = f.rows[2];
                ASSERT_EQ(std::stoll(product.text), x * y);
                // The product of the digits before the zeros ends in the alignment column, the zeros
                // of both factors brought down after it.
                const int broughtDown = trailingZeros(a) + 1;
                EXPECT_EQ(product.lastColumn, align + broughtDown) << item.text;
                EXPECT_EQ(std::stoll(product.text.substr(0, product.text.size() - broughtDown)),
                          (x / tenTo(trailingZeros(a))) * (y / 10))
                    << item.text;
            }
        }
    }
    EXPECT_EQ(total, 10000);
}

} // namespace
} // namespace pellumo::core
