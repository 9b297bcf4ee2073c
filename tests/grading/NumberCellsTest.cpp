// Answers of several parts read from a straightened page: a negative number's "−" box, digits
// before and after a printed decimal point, and a fraction's whole part, numerator and
// denominator. Each case writes held-out digits into the cells and checks the verdict: the
// expected one, or 待确认 (a person decides) when the reader is unsure, never the opposite.

#include <gtest/gtest.h>

#include <random>

#include "GradingFixture.h"
#include "grading/PageFinder.h"
#include "grading/PageGrader.h"

using namespace pellumo;
using namespace pellumo::grading;
using namespace pellumo::grading::testing;

namespace {

struct NumberCase {
    const char* expected;
    std::vector<std::string> written; // per cell of the area, left to right
    Verdict verdict;
};

// One exercise's cells at the top of a page: roles in order, 7 x 9 mm each.
KeyItem itemWith(const std::vector<CellRole>& roles, const std::string& expected) {
    KeyItem item{1, "练习", expected, "计算", {}};
    double x = 30;
    for (size_t c = 0; c < roles.size(); ++c) {
        if (c > 0 && roles[c] != roles[c - 1])
            x += 4; // the gap of a decimal point, a fraction's parts apart
        item.cells.push_back({x, 60, 7, 9, roles[c], {}});
        x += 7;
    }
    return item;
}

// The page as the grader sees it once straightened: the item's printed cells, and in each the
// held-out digit (the random source chooses one handwritten sample of it) or a pen's minus sign.
Verdict gradeWritten(const std::vector<std::vector<DigitSample>>& byDigit, const DigitReader& reader,
                     const KeyItem& item, const std::vector<std::string>& written, std::uint32_t seed) {
    PageKey key;
    key.items.push_back(item);
    cv::Mat page(int(key.heightMm * kPagePixelsPerMm), int(key.widthMm * kPagePixelsPerMm), CV_8U,
                 cv::Scalar(235));
    for (size_t c = 0; c < item.cells.size(); ++c) {
        const KeyCell& cell = item.cells[c];
        const cv::Rect box = pagePixels(cell.x, cell.y, cell.w, cell.h);
        cv::rectangle(page, box, cv::Scalar(40), 2);
        const std::string write = c < written.size() ? written[c] : std::string();
        cv::Mat inside = page(box);
        if (write == "-") {
            cv::line(inside, {12, box.height / 2}, {box.width - 12, box.height / 2 + 1}, cv::Scalar(30), 4);
        } else if (!write.empty()) {
            const auto& samples = byDigit[size_t(write[0] - '0')];
            writeDigit(inside, samples[(seed * 7 + c) % samples.size()], {6, 14}, 2.2);
        }
    }
    const GradedPage graded = gradePage(page, key, reader);
    return graded.answers.at(0).verdict;
}

class NumberCells : public ::testing::Test {
protected:
    void SetUp() override {
        reader = shippedReader();
        ASSERT_TRUE(reader);
        byDigit = heldOutByDigit();
    }
    void check(const std::vector<CellRole>& roles, const std::vector<NumberCase>& cases) {
        int decided = 0;
        for (const NumberCase& c : cases) {
            for (std::uint32_t seed = 1; seed <= 3; ++seed) {
                const Verdict verdict =
                    gradeWritten(byDigit, *reader, itemWith(roles, c.expected), c.written, seed);
                SCOPED_TRACE(std::string(c.expected) + " seed " + std::to_string(seed));
                if (verdict != Verdict::Unsure) {
                    EXPECT_EQ(verdict, c.verdict);
                    ++decided;
                }
            }
        }
        // Most are decided: the cells are read, not all left to the teacher.
        EXPECT_GE(decided * 3, int(cases.size()) * 3 * 2); // two thirds of the 3 writings of each case
    }
    std::optional<DigitReader> reader;
    std::vector<std::vector<DigitSample>> byDigit;
};

TEST_F(NumberCells, negativeAndDecimalNumbers) {
    using R = CellRole;
    const std::vector<CellRole> roles{R::Minus,   R::Digit,   R::Digit,  R::Digit,
                                      R::Decimal, R::Decimal, R::Decimal};
    check(roles, {
                     {"-2.5", {"-", "2", "", "", "5", "", ""}, Verdict::Right},
                     {"－2.5", {"-", "", "", "2", "5", "", ""}, Verdict::Right}, // digits right-aligned
                     {"-2.5", {"", "2", "", "", "5", "", ""}, Verdict::Wrong},   // the sign left out
                     {"2.5", {"-", "2", "", "", "5", "", ""}, Verdict::Wrong},   // a sign too many
                     {"3.05", {"", "3", "", "", "0", "5", ""}, Verdict::Right},
                     {"3.05", {"", "3", "", "", "5", "0", ""}, Verdict::Wrong},
                     {"4.2", {"", "4", "", "", "2", "0", ""}, Verdict::Right}, // "4.20" is 4.2
                     {"4.2", {"", "4", "2", "", "", "", ""}, Verdict::Wrong},  // the point missed: 42
                     {"17", {"", "1", "7", "", "", "", ""}, Verdict::Right},   // nothing after the point
                     {"17", {"", "1", "7", "", "0", "", ""}, Verdict::Right},  // 17.0
                     {"-1.75", {}, Verdict::Empty},
                 });
}

TEST_F(NumberCells, fractionsAndMixedNumbers) {
    using R = CellRole;
    const std::vector<CellRole> roles{R::Whole,     R::Whole,       R::Numerator,
                                      R::Numerator, R::Denominator, R::Denominator};
    check(roles, {
                     {"1又2/5", {"1", "", "2", "", "5", ""}, Verdict::Right},
                     {"1又2/5", {"", "", "2", "", "5", ""}, Verdict::Wrong}, // the whole part left out
                     {"3/4", {"", "", "3", "", "4", ""}, Verdict::Right},
                     {"3/4", {"", "", "4", "", "3", ""}, Verdict::Wrong},
                     {"2", {"", "", "2", "", "", ""}, Verdict::Right}, // a whole number as the numerator
                     {"2", {"2", "", "", "", "", ""}, Verdict::Right}, // or in the whole part's cells
                     {"5/8", {}, Verdict::Empty},
                 });
}

} // namespace
